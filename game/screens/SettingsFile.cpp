#include "game/screens/SettingsFile.h"

#include <fstream>

#include "engine/GameEngine.h"
#include "game/level/TextFile.h"

namespace {
// A line that cannot be read is empty; a file carried over from Windows keeps its CR.
std::string ReadLine(std::istream& in) {
    std::string line;
    if (!std::getline(in, line)) return {};
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}
}  // namespace

SettingsFile::Flags SettingsFile::Read(const std::string& path) {
    std::ifstream file(path);
    Flags flags;
    flags.musicMuted = ReadLine(file) != "music";
    flags.soundEffectsMuted = ReadLine(file) != "fx";
    flags.azertyLayout = ReadLine(file) != "qwerty";
    return flags;
}

std::string SettingsFile::Format(const Flags& flags) {
    std::string text;
    text += flags.musicMuted ? "" : "music";
    text += '\n';
    text += flags.soundEffectsMuted ? "" : "fx";
    text += '\n';
    text += flags.azertyLayout ? "azerty" : "qwerty";
    text += '\n';
    return text;
}

bool SettingsFile::Write(const std::string& path, const Flags& flags) {
    // Truncating the real file first would lose every setting if the write failed half way.
    return TextFile::Replace(path, Format(flags));
}

SettingsFile::Flags SettingsFile::FromEngine() {
    GameEngine* engine = GameEngine::GetSingleton();
    return Flags{engine->m_MusicMuted, engine->m_SoundEffectsMuted, engine->m_AzertyLayout};
}

void SettingsFile::ApplyToEngine(const Flags& flags) {
    GameEngine* engine = GameEngine::GetSingleton();
    engine->m_MusicMuted = flags.musicMuted;
    engine->m_SoundEffectsMuted = flags.soundEffectsMuted;
    engine->m_AzertyLayout = flags.azertyLayout;
}
