/*
 * Parses the program's arguments into a play mode, a replay path, a start level and a help flag.
 * Parse looks each argument up in the option table, fetches its value when the row names one, and
 * passes both to Apply, which validates and stores them. Usage prints from the same table, so help
 * and accepted names stay in step. Parsing stops at the first error, and options applied before it
 * keep their effect.
 */
#include "game/screens/CommandLine.h"

#include "engine/String.h"
#include "game/level/LevelFolder.h"

namespace {
struct OptionRow {
    std::string_view name;
    std::string_view valueName;  // empty: the option takes no value
    std::string_view help;
};

constexpr OptionRow kOptions[] = {
    {"--level", "NAME", "start straight into the level folder Levels/NAME"},
    {"--record", "FILE", "play, and record the run into FILE"},
    {"--replay", "FILE", "play back the run recorded in FILE"},
    {"--help", "", "show this help"},
};

// Matches the whole argument exactly, so "--level=NAME" is unknown; the value has to be a separate
// argument.
const OptionRow* FindOption(std::string_view name) {
    for (const OptionRow& row : kOptions)
        if (row.name == name) return &row;
    return nullptr;
}
}  // namespace

bool CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        const OptionRow* option = FindOption(argument);
        if (option == nullptr) {
            error = "unknown argument '" + std::string(argument) + "'";
            return false;
        }
        std::string value;
        if (!option->valueName.empty()) {
            if (i + 1 >= argc) {
                error = std::string(option->name) + " needs a " + std::string(option->valueName);
                return false;
            }
            // Takes the next argument whatever it looks like and steps past it: "--record --help"
            // records into a file named "--help".
            value = argv[++i];
        }
        if (!Apply(option->name, value, error)) return false;
    }
    // Checked after the loop so that the pair is refused in either order.
    if (m_Mode == Mode::Replay && !m_StartLevel.empty()) {
        error = "--level cannot go with --replay: a replay starts where it was recorded";
        return false;
    }
    return true;
}

bool CommandLine::Apply(std::string_view option, const std::string& value, std::string& error) {
    if (option == "--level") {
        if (!m_StartLevel.empty()) {
            error = "only one --level";
            return false;
        }
        if (!LevelFolder::IsSafeName(String(value.c_str()))) {
            error = "\"" + value + "\" is not a level folder name";
            return false;
        }
        m_StartLevel = value;
        return true;
    }
    if (option == "--help") {
        m_WantsHelp = true;
        return true;
    }
    if (option == "--record" || option == "--replay") {
        // A mode other than Play means one of the two was already given, so this catches both a
        // repeat and a mix.
        if (m_Mode != Mode::Play) {
            error = "only one of --record and --replay, once";
            return false;
        }
        if (value.empty()) {
            error = std::string(option) + " needs a FILE";
            return false;
        }
        m_Mode = option == "--record" ? Mode::Record : Mode::Replay;
        m_ReplayPath = value;
    }
    // An option that has a table row but no branch above ends up here and is accepted without
    // effect, so a new row needs its branch too.
    return true;
}

std::string CommandLine::Usage(std::string_view program) {
    std::string usage = "usage: " + std::string(program) + " [options]\n";
    for (const OptionRow& row : kOptions) {
        std::string left = "  " + std::string(row.name);
        if (!row.valueName.empty()) left += " " + std::string(row.valueName);
        // Pads the left part so the help texts line up at column 20: "  --level NAME" has 14
        // characters and gets 6 spaces. A left part of 20 or more would run straight into its help
        // text.
        if (left.size() < 20) left.resize(20, ' ');
        usage += left + std::string(row.help) + "\n";
    }
    return usage;
}
