#pragma once
#include <string>

/// "Resources/settings.txt": three lines, "music" / "fx" / "qwerty" when on, an empty
/// line / an empty line / "azerty" when off. Read by the shell at start-up, written by
/// the options screen when it closes.
class SettingsFile {
public:
    /// The engine's three option flags.
    struct Flags {
        bool musicMuted = true;
        bool soundEffectsMuted = true;
        bool azertyLayout = true;
        bool operator==(const Flags&) const = default;
    };

    /// Whole-line, case-sensitive comparison; a missing file or line counts as off (muted,
    /// muted, AZERTY). A carriage return before the line feed is ignored.
    static Flags Read(const std::string& path);
    /// Writes the three lines, each ending in a line feed. The old file is replaced only
    /// once the new one is complete; false (and the old file kept) when that fails.
    static bool Write(const std::string& path, const Flags& flags);
    /// The three lines exactly as written.
    static std::string Format(const Flags& flags);

    static Flags FromEngine();
    static void ApplyToEngine(const Flags& flags);
};
