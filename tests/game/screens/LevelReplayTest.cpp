#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "ScriptedKeys.h"
#include "engine/Keys.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/replay/ReplayReader.h"
#include "engine/replay/ReplayWriter.h"
#include "game/level/LevelTestFolder.h"
#include "game/screens/ReplaySession.h"
#include "support/HeadlessEngine.h"
#include "support/TempFolder.h"

namespace {
// A run of the fixture level "arena", started straight into it as `korvel --level arena`
// does: walk towards the crates, pull one in and launch it, pause and rewind, then eject to
// the menu and quit from there. One tick per pass; the cursor sits right of the player.
struct LevelReplayTest : ::testing::Test {
    LevelTestFolder folder;
    TempFolder replays{"korvel-level-replays"};
    std::string replayPath = replays.File("arena.krp");

    void SetUp() override {
        KeepGraphicsDriversLoaded();
        folder.Write("Resources/settings.txt", "music\nfx\nqwerty\n");
    }

    static void Hold(HeadlessPlatform& platform, const std::vector<int>& keys, int ticks) {
        for (int i = 0; i < ticks; ++i) platform.QueueKeyTable(KeyTableWith(keys));
    }

    static void QueueArenaRun(HeadlessPlatform& platform) {
        Hold(platform, {}, 70);              // start-up reads and the level's load countdown
        Hold(platform, {'D'}, 25);           // towards the crates
        Hold(platform, {VK_RBUTTON}, 90);    // pull one in and hold it
        QueuePress(platform, {VK_LBUTTON});  // launch
        Hold(platform, {}, 40);
        QueuePress(platform, {VK_ESCAPE});  // pause: PLAY, REWIND, EJECT
        Hold(platform, {}, 5);
        QueuePress(platform, {'S'});
        QueuePress(platform, {VK_RETURN});  // REWIND
        Hold(platform, {}, 30);
        QueuePress(platform, {VK_ESCAPE});
        QueuePress(platform, {'S'});
        QueuePress(platform, {'S'});
        QueuePress(platform, {VK_RETURN});  // EJECT to the main menu
        Hold(platform, {}, 10);
        QueuePress(platform, {'W'});  // up from the first entry: quit
        QueuePress(platform, {VK_RETURN});
    }

    int Record() {
        auto platform = std::make_unique<HeadlessPlatform>();
        platform->SetClockAutoAdvance(1.0 / 60.0);
        platform->SetMousePosition(1500, 540);
        QueueArenaRun(*platform);
        std::ostringstream errors;
        int code = ReplaySession::Record(std::move(platform), replayPath, errors, {}, "arena");
        EXPECT_EQ(errors.str(), "");
        return code;
    }

    // Walks in, pulls, launches, then fights on (or lies dead) until the window is closed.
    int RecordFight(const std::string& level, int passes) {
        auto platform = std::make_unique<HeadlessPlatform>();
        HeadlessPlatform* headless = platform.get();
        headless->SetClockAutoAdvance(1.0 / 60.0);
        headless->SetMousePosition(1500, 400);
        Hold(*headless, {}, 70);
        Hold(*headless, {'D'}, 25);
        Hold(*headless, {VK_RBUTTON}, 90);
        QueuePress(*headless, {VK_LBUTTON});
        int pass = 0;
        std::ostringstream errors;
        int code = ReplaySession::Record(
            std::move(platform), replayPath, errors,
            [&] {
                if (++pass == passes) headless->QueueEvent(PlatformEventType::Close);
            },
            level);
        EXPECT_EQ(errors.str(), "");
        return code;
    }

    int PlayBack(const std::string& path, std::string& out) const {
        std::ostringstream outStream, errorStream;
        ReplayPlayer::Options options;
        options.smallBackBuffer = true;
        int code = ReplaySession::PlayFile(std::make_unique<HeadlessPlatform>(), path, options, outStream,
                                           errorStream);
        out = outStream.str() + errorStream.str();
        return code;
    }
};
}  // namespace

TEST_F(LevelReplayTest, ARunThroughALevelReplaysToItsHashAndTheLaunchMatters) {
    ASSERT_EQ(Record(), 0);
    ReplayFile replay;
    std::string error;
    ASSERT_TRUE(ReplayReader::ReadFile(replayPath, replay, error)) << error;
    EXPECT_EQ(replay.startLevel, "arena");
    EXPECT_GT(replay.endTick, 280);

    std::string out;
    EXPECT_EQ(PlayBack(replayPath, out), 0) << out;
    EXPECT_NE(out.find("replay matches"), std::string::npos) << out;
    // Rewound and ejected before the exit: no level was finished.
    EXPECT_EQ(out.find("level finished"), std::string::npos) << out;

    // Without the launch the crate stays in hand: the run drifts from its first checkpoint
    // after the click.
    bool removed = false;
    for (ReplayPass& pass : replay.passes)
        for (ReplayTick& read : pass.ticks)
            std::erase_if(read.keyChanges, [&](const ReplayKeyChange& change) {
                bool launch = change.key == VK_LBUTTON;
                removed |= launch;
                return launch;
            });
    ASSERT_TRUE(removed);
    std::string altered = replays.File("no-launch.krp");
    {
        std::ofstream file(altered, std::ios::binary);
        ReplayWriter::Write(file, replay);
    }
    EXPECT_EQ(PlayBack(altered, out), 1) << out;
    EXPECT_NE(out.find("replay differs at tick"), std::string::npos) << out;
}

TEST_F(LevelReplayTest, FightsWithBladesBurrowsAndRoofsReplayToTheirHashes) {
    struct Case {
        const char* fixture;  // under tests/fixtures
        const char* level;
    };
    // Every enemy kind with grenades and a barrel; a saw line, an antlion field and a roof.
    for (const Case& c : {Case{"fight/zoo", "zoo"}, Case{"saws/yard", "yard"}}) {
        SCOPED_TRACE(c.level);
        std::filesystem::copy(std::filesystem::path(KORVEL_FIXTURES_DIR) / c.fixture,
                              folder.Root() / "Levels" / c.level, std::filesystem::copy_options::recursive);
        ASSERT_EQ(RecordFight(c.level, 400), 0);
        ReplayFile replay;
        std::string error;
        ASSERT_TRUE(ReplayReader::ReadFile(replayPath, replay, error)) << error;
        EXPECT_GE(replay.endTick, 390);
        std::string out;
        EXPECT_EQ(PlayBack(replayPath, out), 0) << out;
        EXPECT_NE(out.find("replay matches"), std::string::npos) << out;
    }
}

TEST_F(LevelReplayTest, AReplayThatStartsOutsideTheLevelsFolderIsRefused) {
    ASSERT_EQ(Record(), 0);
    ReplayFile replay;
    std::string error;
    ASSERT_TRUE(ReplayReader::ReadFile(replayPath, replay, error)) << error;
    replay.startLevel = "../Resources";
    std::string altered = replays.File("escape.krp");
    {
        std::ofstream file(altered, std::ios::binary);
        ReplayWriter::Write(file, replay);
    }
    std::string out;
    EXPECT_EQ(PlayBack(altered, out), ReplaySession::kReplayFileError) << out;
    EXPECT_NE(out.find("not a level folder name"), std::string::npos) << out;
}
