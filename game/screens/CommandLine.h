#pragma once
#include <string>
#include <string_view>

/// The game's command line. With no arguments the game plays as it always has; each option
/// is one row of the table in CommandLine.cpp and one branch of Apply.
class CommandLine {
public:
    enum class Mode { Play, Record, Replay };

    /// False with `error` set for an unknown argument, a missing value or options that
    /// exclude each other; the game then shows Usage and ends with code 2.
    bool Parse(int argc, const char* const* argv, std::string& error);
    /// One line per option, for `program`.
    static std::string Usage(std::string_view program);

    Mode GetMode() const { return m_Mode; }
    /// The replay file of --record or --replay, as given.
    const std::string& GetReplayPath() const { return m_ReplayPath; }
    /// The level folder of --level (a safe folder name), or empty for the main menu.
    const std::string& GetStartLevel() const { return m_StartLevel; }
    bool WantsHelp() const { return m_WantsHelp; }

private:
    bool Apply(std::string_view option, const std::string& value, std::string& error);

    Mode m_Mode = Mode::Play;
    std::string m_ReplayPath;
    std::string m_StartLevel;
    bool m_WantsHelp = false;
};
