/*
 * Feeds argument lists to CommandLine::Parse and checks the mode, paths and start level it yields,
 * or the exact message with which it refuses them. The Parse helper supplies the program name and
 * bundles result, object and message, so each test lists just the arguments a player would type.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/screens/CommandLine.h"

namespace {
// `error` is compared only where `ok` is false.
struct Parsed {
    bool ok;
    CommandLine commandLine;
    std::string error;
};

Parsed Parse(std::vector<const char*> arguments) {
    // Parse takes its arguments as main does, with the program's name in front. The vector is a
    // copy, so the caller's list stays as it was.
    arguments.insert(arguments.begin(), "korvel");
    Parsed parsed;
    parsed.ok = parsed.commandLine.Parse(static_cast<int>(arguments.size()), arguments.data(), parsed.error);
    return parsed;
}
}  // namespace

TEST(CommandLine, NoArgumentsPlaysAsEver) {
    Parsed parsed = Parse({});
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.commandLine.GetMode(), CommandLine::Mode::Play);
    EXPECT_FALSE(parsed.commandLine.WantsHelp());
}

TEST(CommandLine, RecordAndReplayTakeAFile) {
    Parsed record = Parse({"--record", "run.krp"});
    ASSERT_TRUE(record.ok);
    EXPECT_EQ(record.commandLine.GetMode(), CommandLine::Mode::Record);
    EXPECT_EQ(record.commandLine.GetReplayPath(), "run.krp");
    Parsed replay = Parse({"--replay", "/tmp/a b.krp"});
    ASSERT_TRUE(replay.ok);
    EXPECT_EQ(replay.commandLine.GetMode(), CommandLine::Mode::Replay);
    EXPECT_EQ(replay.commandLine.GetReplayPath(), "/tmp/a b.krp");
    EXPECT_TRUE(Parse({"--help"}).commandLine.WantsHelp());
}

TEST(CommandLine, WrongArgumentsAreRefusedWithTheReason) {
    // Messages are compared word for word, so rewording one in CommandLine means changing it here
    // too.
    struct Case {
        std::vector<const char*> arguments;
        const char* error;
    };
    // An empty FILE is refused like an absent one, and a repeated option like two that exclude
    // each other. "../Resources" fails because a level has to be a plain folder name, not a path.
    const Case cases[] = {
        {{"--lvl", "1"}, "unknown argument '--lvl'"},
        {{"--level"}, "--level needs a NAME"},
        {{"--level", "../Resources"}, "\"../Resources\" is not a level folder name"},
        {{"--level", "a", "--level", "b"}, "only one --level"},
        {{"--replay", "a", "--level", "1"},
         "--level cannot go with --replay: a replay starts where it was recorded"},
        {{"run.krp"}, "unknown argument 'run.krp'"},
        {{"--record"}, "--record needs a FILE"},
        {{"--replay", ""}, "--replay needs a FILE"},
        {{"--record", "a", "--replay", "b"}, "only one of --record and --replay, once"},
        {{"--record", "a", "--record", "b"}, "only one of --record and --replay, once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        Parsed parsed = Parse(c.arguments);
        EXPECT_FALSE(parsed.ok);
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(CommandLine, LevelStartsStraightIntoAFolderAndCanBeRecorded) {
    Parsed play = Parse({"--level", "arena"});
    ASSERT_TRUE(play.ok);
    EXPECT_EQ(play.commandLine.GetMode(), CommandLine::Mode::Play);
    EXPECT_EQ(play.commandLine.GetStartLevel(), "arena");
    // Recording and a start level combine, whereas --replay with --level is refused above.
    Parsed record = Parse({"--record", "run.krp", "--level", "3"});
    ASSERT_TRUE(record.ok);
    EXPECT_EQ(record.commandLine.GetMode(), CommandLine::Mode::Record);
    EXPECT_EQ(record.commandLine.GetStartLevel(), "3");
    // Without --level the start level is the empty string.
    EXPECT_EQ(Parse({}).commandLine.GetStartLevel(), "");
}

TEST(CommandLine, UsageListsEveryOption) {
    std::string usage = CommandLine::Usage("korvel");
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the first line.
    EXPECT_EQ(usage.rfind("usage: korvel [options]\n", 0), 0u);
    for (const char* line : {"  --level NAME", "  --record FILE", "  --replay FILE", "  --help"})
        EXPECT_NE(usage.find(line), std::string::npos) << line;
}
