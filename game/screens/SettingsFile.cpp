/*
 * Keeps three option switches in step between memory and a text file of three lines. Loading and
 * saving both parse the file through Read, whose problem code separates a missing file from an
 * unreadable one. Save then merges this run's changes into what the file holds now and has the
 * result written in one replacement. The engine's flags are copied in and out separately, so
 * neither loading nor saving touches them.
 */
#include "game/screens/SettingsFile.h"

#include <utility>
#include <vector>

#include "engine/GameEngine.h"
#include "game/level/TextFile.h"

namespace {
void PrintLine(const std::string& text) {
    GameEngine::GetSingleton()->Print(text + "\n");
}
}  // namespace

SettingsFile::SettingsFile(std::string path) : m_Path(std::move(path)) {}

SettingsFile::Flags SettingsFile::Load() const {
    RegularFile::Problem problem = RegularFile::Problem::None;
    Flags flags = Read(m_Path, &problem);
    // A missing file is no cause for a message: Read has already turned its empty text into the
    // defaults, since an empty line matches none of the three words.
    if (problem != RegularFile::Problem::None && problem != RegularFile::Problem::Missing) {
        PrintLine(m_Path + " is " + RegularFile::Describe(problem) +
                  ": the game runs with the default settings and leaves the file as it is.");
    }
    return flags;
}

bool SettingsFile::Save(const Flags& base, const Flags& current) {
    RegularFile::Problem problem = RegularFile::Problem::None;
    Flags onDisk = Read(m_Path, &problem);
    // Without a file there is nothing to merge with, so all of `current` is written.
    Flags merged = current;
    if (problem == RegularFile::Problem::None) {
        merged = Merge(onDisk, base, current);
    } else if (problem != RegularFile::Problem::Missing) {
        ReportSaveFailure(m_Path + " is " + RegularFile::Describe(problem) +
                          ": the settings were not saved and the file is left as it is.");
        return false;
    }
    std::string reason;
    if (!Write(m_Path, merged, &reason)) {
        ReportSaveFailure(m_Path + " could not be saved (" + reason +
                          "): the changed settings last until the game ends.");
        return false;
    }
    // The two differ only where the file held another value for a switch this run left alone. That
    // value goes to the file but not back to the caller, whose flags stay as they were.
    if (merged != current) {
        PrintLine(m_Path + " was changed by another copy of the game: its other settings are kept.");
    }
    return true;
}

void SettingsFile::ReportSaveFailure(const std::string& text) {
    PrintLine(text);
    // The flag belongs to this object and is not reset by a later successful save, so repeated
    // failures reach only the console.
    if (m_FailureShown) return;
    m_FailureShown = true;
    GameEngine::GetSingleton()->ShowWarning(String(text.c_str()));
}

SettingsFile::Flags SettingsFile::Read(const std::string& path, RegularFile::Problem* problem) {
    std::string text;
    // A file that cannot be read gives three empty lines, as a missing one does.
    TextFile::ReadAll(path, text, kMaxFileBytes, problem);
    std::vector<std::string> lines = TextFile::SplitLines(text);
    // Surplus lines are dropped here too, and indexes 0 to 2 exist whatever the file holds.
    lines.resize(3);  // a line that is not there is empty
    // Anything but the exact word leaves a flag true: "Music" counts as muted, and an unknown
    // third line as AZERTY.
    return Flags{lines[0] != "music", lines[1] != "fx", lines[2] != "qwerty"};
}

// The inverse of Read: {false, true, true} becomes "music\n\nazerty\n". The empty line must stay,
// because Read tells the switches apart by line position alone.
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

bool SettingsFile::Write(const std::string& path, const Flags& flags, std::string* reason) {
    // Truncating the real file first would lose every setting if the write failed half way.
    return TextFile::Replace(path, Format(flags), reason);
}

// Example: base is all true, another copy has saved musicMuted = false, and here only azertyLayout
// went to false. The result is {false, true, false}. A switch changed and changed back equals
// `base`, so the file's value wins.
SettingsFile::Flags SettingsFile::Merge(const Flags& onDisk, const Flags& base, const Flags& current) {
    Flags merged = onDisk;
    if (current.musicMuted != base.musicMuted) merged.musicMuted = current.musicMuted;
    if (current.soundEffectsMuted != base.soundEffectsMuted)
        merged.soundEffectsMuted = current.soundEffectsMuted;
    if (current.azertyLayout != base.azertyLayout) merged.azertyLayout = current.azertyLayout;
    return merged;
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
