// The program entry: the game object, handed to the engine, run to the end; or, asked on
// the command line, the same run recorded into a replay or played back from one.
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

#include "engine/GameEngine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlPlatform.h"
#include "game/editor/Editor.h"
#include "game/screens/CommandLine.h"
#include "game/screens/Korvel.h"
#include "game/screens/ReplaySession.h"

namespace {
int PlayNormally(const std::string& startLevel) {
    GameEngine* engine = GameEngine::GetSingleton();
    // Every path of the game ("Resources/...", "Levels/...") is relative to the program.
    engine->GetPlatform().ChangeToExecutableFolder();
    engine->SetGame(new Korvel(String(startLevel.c_str())));
    return engine->Run();
}

int RecordOrReplay(const CommandLine& commandLine) {
    // The replay file is named from where the game was started, not from its own folder.
    std::error_code ignored;
    std::string replayPath = std::filesystem::absolute(commandLine.GetReplayPath(), ignored).string();
    auto backend = std::make_unique<SdlPlatform>();
    backend->ChangeToExecutableFolder();
    if (commandLine.GetMode() == CommandLine::Mode::Record)
        return ReplaySession::Record(std::move(backend), replayPath, std::cerr, {},
                                     commandLine.GetStartLevel());
    ReplayPlayer::Options options;
    options.realTime = true;
    options.forwardAudio = true;
    return ReplaySession::PlayFile(std::move(backend), replayPath, options, std::cout, std::cerr);
}
}  // namespace

int main(int argc, char** argv) {
    // Stop at once when the heap is found corrupted, rather than run on.
    mallopt(M_CHECK_ACTION, 3);
    Korvel::SetEditorFactory([] { return std::make_unique<Editor>(); });
    CommandLine commandLine;
    std::string error;
    if (!commandLine.Parse(argc, argv, error)) {
        std::fprintf(stderr, "korvel: %s\n%s", error.c_str(), CommandLine::Usage("korvel").c_str());
        return 2;
    }
    if (commandLine.WantsHelp()) {
        std::printf("%s", CommandLine::Usage("korvel").c_str());
        return 0;
    }
    if (commandLine.GetMode() == CommandLine::Mode::Play) return PlayNormally(commandLine.GetStartLevel());
    return RecordOrReplay(commandLine);
}
