#include "game/screens/LevelFinishWatcher.h"

#include "game/level/Level.h"
#include "game/screens/Korvel.h"
#include "game/screens/LevelManager.h"

std::string LevelFinishWatcher::Check(const Korvel& game) {
    LevelManager* play = game.GetLevelPlay();
    const Level* level = play ? play->GetLevel() : nullptr;
    // A finished level stays finished until the next one replaces it, so a level is named
    // once however many passes its finish fade takes.
    bool finished = level && level->finished;
    bool newlyFinished = finished && !m_InFinish;
    m_InFinish = finished;
    return newlyFinished ? level->levelName.ToUtf8() : std::string();
}
