#pragma once
#include <string>

#include "engine/RegularFile.h"

/// "Resources/settings.txt": three lines, "music" / "fx" / "qwerty" when on, an empty
/// line / an empty line / "azerty" when off. Read by the shell at start-up, written by
/// the options screen when it closes.
///
/// A file that exists but cannot be read is never written over: the player's settings are
/// kept for when it can be read again. Saving re-reads the file and changes only the
/// switches this copy of the game changed, so a second copy running from the same folder
/// does not revert what the first saved.
class SettingsFile {
public:
    /// The engine's three option flags.
    struct Flags {
        bool musicMuted = true;
        bool soundEffectsMuted = true;
        bool azertyLayout = true;
        bool operator==(const Flags&) const = default;
    };
    /// Settings files are three short lines; anything larger is not one.
    static constexpr size_t kMaxFileBytes = 64u << 10;

    /// The file at `path`, named so in the console lines.
    explicit SettingsFile(std::string path);

    /// The flags in the file; the defaults (muted, muted, AZERTY) when it is missing, or when
    /// it exists but cannot be read, which a console line then says.
    Flags Load() const;
    /// Writes `current` over the file as it is now, keeping the switches that `current` does
    /// not change from `base` (the flags this copy of the game started from) as the file has
    /// them. A file that exists but cannot be read is left as it is. False when nothing was
    /// written; each failure is a console line, the first one also a warning box.
    bool Save(const Flags& base, const Flags& current);

    /// Whole-line, case-sensitive comparison; a missing file or line counts as off (muted,
    /// muted, AZERTY). A carriage return before the line feed is ignored. `problem` tells
    /// why a file could not be read (RegularFile::Problem::Missing when there is none).
    static Flags Read(const std::string& path, RegularFile::Problem* problem = nullptr);
    /// Writes the three lines, each ending in a line feed. The old file is replaced only
    /// once the new one is complete; false (the old file kept, the reason in `reason`) when
    /// that fails.
    static bool Write(const std::string& path, const Flags& flags, std::string* reason = nullptr);
    /// The three lines exactly as written.
    static std::string Format(const Flags& flags);
    /// `onDisk` with every switch that differs between `base` and `current` taken from `current`.
    static Flags Merge(const Flags& onDisk, const Flags& base, const Flags& current);

    static Flags FromEngine();
    static void ApplyToEngine(const Flags& flags);

private:
    void ReportSaveFailure(const std::string& text);

    std::string m_Path;
    bool m_FailureShown = false;
};
