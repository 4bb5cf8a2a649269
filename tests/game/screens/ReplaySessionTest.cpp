/*
 * Records one scripted run of the game and checks that playing the replay gives the same state,
 * exit code and output. SetUpTestSuite records once and keeps the replay's bytes, the saved
 * settings and the exit code in static members, which the tests then just read. SetUp gives each
 * test its own player files and its own copy of the replay, so a test may alter or cut it freely.
 * Playback goes through PlayBack, whose result is 0 for a match, 1 for a difference and
 * kReplayFileError for a replay that cannot be used.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "MenuTestFolder.h"
#include "ScriptedKeys.h"
#include "engine/Keys.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/replay/ReplayReader.h"
#include "engine/replay/ReplayWriter.h"
#include "game/screens/ReplaySession.h"
#include "support/HeadlessEngine.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {
const std::string kSettings = "music\nfx\nqwerty\n";

// The real game recorded headless through a scripted menu run: three steps down to the
// options, effects switched off there, back, one step up to quit. The clock moves 1.3 steps
// per pass, so passes run one or two ticks; a focus loss, a repaint, typed characters and a
// wheel notch come between ticks.
struct ReplaySessionTest : ::testing::Test {
    MenuTestFolder folder;
    TempFolder replays{"korvel-replays"};
    // Built from `replays`, so it has to be declared after it.
    std::string replayPath = replays.File("menu.krp");

    // Recording takes seconds (every pass paints the menu): the tests share one.
    static std::string s_RecordedReplay;
    static std::string s_SettingsAfterRecording;
    static int s_RecordCode;

    static void SetUpTestSuite() {
        KeepGraphicsDriversLoaded();
        MenuTestFolder recordingFolder;
        WritePlayerFiles(recordingFolder);
        TempFolder recordings{"korvel-recording"};
        std::string path = recordings.File("menu.krp");
        // The code is kept here and checked in SetUp, so a failed recording fails every test
        // instead of letting them play a broken replay.
        s_RecordCode = RecordMenuRun(path);
        std::ifstream in(path, std::ios::binary);
        s_RecordedReplay.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Read now, because the recording folder object ends with this function.
        s_SettingsAfterRecording = recordingFolder.ReadResource("settings.txt");
    }

    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test's body.
        ASSERT_EQ(s_RecordCode, 0);
        WritePlayerFiles(folder);
        // The temporary stream closes at the end of the statement, so the replay is complete on
        // disk before a test opens it.
        std::ofstream(replayPath, std::ios::binary) << s_RecordedReplay;
    }

    static void WritePlayerFiles(const MenuTestFolder& target) {
        target.WriteResource("settings.txt", kSettings);
        target.WriteResource("maxlevel.txt", "3");
    }

    static void QueueIdle(HeadlessPlatform& platform, int ticks) {
        for (int i = 0; i < ticks; ++i) platform.QueueKeyTable(KeyTableWith({}));
    }

    // Each queued table serves one read of the keys, so the order and the counts are the script's
    // timing. After the two starting reads the tables add up to 128 ticks, enough for the end tick
    // to pass 120 as the first test demands. Shortening a wait can break that check.
    static void QueueMenuRun(HeadlessPlatform& platform) {
        QueueIdle(platform, 2);  // the engine's two reads while it starts
        QueueIdle(platform, 10);
        // Three steps lead from entry 0 to entry 3, the options. S moves down in both layouts.
        for (int i = 0; i < 3; ++i) QueuePress(platform, {'S'});
        QueueIdle(platform, 5);
        QueuePress(platform, {VK_RETURN});  // options
        QueueIdle(platform, 20);            // past the options' confirm guard
        QueuePress(platform, {VK_DOWN});
        QueuePress(platform, {VK_SPACE});  // effects off
        QueueIdle(platform, 5);
        QueuePress(platform, {VK_ESCAPE});  // back to the menu: the settings file is written
        QueueIdle(platform, 70);
        QueuePress(platform, {'W'});  // up from the first entry: quit
        QueuePress(platform, {VK_RETURN});
    }

    static int RecordMenuRun(const std::string& path) {
        auto platform = std::make_unique<HeadlessPlatform>();
        // Record takes over the platform, so this plain pointer is kept for queueing events from
        // the callback while the recording runs.
        HeadlessPlatform* headless = platform.get();
        // Ten passes make 13 steps, so about three passes in ten run two ticks. The first test
        // looks for such a pass in the replay.
        headless->SetClockAutoAdvance(1.3 / 60.0);
        QueueMenuRun(*headless);
        int pass = 0;
        std::ostringstream errors;
        int code = ReplaySession::Record(std::move(platform), path, errors, [&] {
            // At 1.3 ticks a pass, pass 30 falls near tick 39 and pass 45 near tick 58. Both lie
            // in idle stretches of the script, away from its key presses.
            if (++pass == 30) {
                headless->QueueEvent(PlatformEventType::Deactivate);
                headless->QueueEvent(PlatformEventType::Activate);
                headless->QueueEvent(PlatformEventType::Character, 'x');
                headless->QueueEvent(PlatformEventType::Wheel, -120);
            }
            if (pass == 45) headless->QueueEvent(PlatformEventType::Paint);
        });
        EXPECT_EQ(errors.str(), "");
        return code;
    }

    ReplayFile ReadReplay(const std::string& path) const {
        ReplayFile replay;
        std::string error;
        // ASSERT cannot be used in a function that returns a value, so after a failed read the
        // caller still gets the replay as far as it was filled.
        EXPECT_TRUE(ReplayReader::ReadFile(path, replay, error)) << error;
        return replay;
    }

    // Both strings are overwritten on each call, so one pair can serve several playbacks.
    int PlayBack(const std::string& path, std::string& out, std::string& errors) const {
        std::ostringstream outStream, errorStream;
        // As tools/replay plays: the picture small, since nothing of it reaches the state.
        ReplayPlayer::Options options;
        options.smallBackBuffer = true;
        int code = ReplaySession::PlayFile(std::make_unique<HeadlessPlatform>(), path, options, outStream,
                                           errorStream);
        out = outStream.str();
        errors = errorStream.str();
        return code;
    }

    void WriteReplay(const std::string& path, const ReplayFile& replay) const {
        // The stream closes when the function returns, so the replay can be played straight after.
        std::ofstream out(path, std::ios::binary);
        ReplayWriter::Write(out, replay);
    }
};

std::string ReplaySessionTest::s_RecordedReplay;
std::string ReplaySessionTest::s_SettingsAfterRecording;
// Starts as a failure, so SetUp stops the tests unless a recording really returned 0.
int ReplaySessionTest::s_RecordCode = -1;

std::string HashLine(uint64_t hash) {
    return "state hash: " + ReplayWriter::HashText(hash) + "\n";
}
}  // namespace

TEST_F(ReplaySessionTest, AScriptedMenuRunReplaysToTheRecordedHash) {
    // The recorded run is a normal run: leaving the options saved the switched-off effects.
    EXPECT_EQ(s_SettingsAfterRecording, "music\n\nqwerty\n");

    ReplayFile replay = ReadReplay(replayPath);
    // The stored files are those from before the run: the effects are still on here although the
    // recording ended with them off.
    EXPECT_EQ(replay.files[0].content, kSettings);
    EXPECT_EQ(replay.files[1].content, "3");
    EXPECT_FALSE(replay.musicMuted);
    EXPECT_FALSE(replay.soundEffectsMuted);
    EXPECT_GT(replay.endTick, 120);
    // One checkpoint for each full interval; integer division drops the unfinished rest. With 60
    // ticks between checkpoints, an end tick of 128 gives 2.
    EXPECT_EQ(static_cast<int64_t>(replay.checkpoints.size()),
              replay.endTick / ReplayFile::kCheckpointInterval);
    bool twoTickPass = false, characterSeen = false, quitSeen = false;
    for (const ReplayPass& pass : replay.passes) {
        twoTickPass |= pass.ticks.size() == 2;
        characterSeen |=
            pass.isEvent && pass.event.type == PlatformEventType::Character && pass.event.value == 'x';
        quitSeen |= pass.isEvent && pass.event.type == PlatformEventType::Quit;
    }
    EXPECT_TRUE(twoTickPass);
    EXPECT_TRUE(characterSeen);
    EXPECT_TRUE(quitSeen);

    std::string out, errors;
    EXPECT_EQ(PlayBack(replayPath, out, errors), 0) << out << errors;
    // The whole output is compared, so any extra line printed by playback fails here.
    EXPECT_EQ(out, HashLine(replay.endHash) + "replay matches\n");
    EXPECT_EQ(errors, "");
}

TEST_F(ReplaySessionTest, PlaybackStartsFromTheStoredFilesAndNeverWritesThePlayersOwn) {
    // The player's files have moved on since: playback must still start from the stored ones.
    folder.WriteResource("settings.txt", "\n\nazerty\n");
    folder.WriteResource("maxlevel.txt", "9");
    // Moving the time an hour back makes any later write visible, even where the file system keeps
    // coarse times.
    fs::last_write_time(folder.ResourcePath("settings.txt"),
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    // Read back instead of reusing the computed value, since the file system may round it.
    auto settingsTime = fs::last_write_time(folder.ResourcePath("settings.txt"));
    fs::path workingFolder = fs::current_path();

    std::string out, errors;
    EXPECT_EQ(PlayBack(replayPath, out, errors), 0) << out << errors;
    EXPECT_NE(out.find("replay matches"), std::string::npos);
    EXPECT_EQ(folder.ReadResource("settings.txt"), "\n\nazerty\n");
    EXPECT_EQ(folder.ReadResource("maxlevel.txt"), "9");
    EXPECT_EQ(fs::last_write_time(folder.ResourcePath("settings.txt")), settingsTime);
    EXPECT_EQ(fs::current_path(), workingFolder);
}

TEST_F(ReplaySessionTest, ChangingOneRecordedKeyChangesTheHash) {
    ReplayFile replay = ReadReplay(replayPath);
    // The first step down becomes a key the menu ignores: the run then ends elsewhere.
    bool changed = false;
    int64_t tick = 0, changedTick = 0;
    for (ReplayPass& pass : replay.passes) {
        for (ReplayTick& read : pass.ticks) {
            // Counted before the changes are looked at, so the first tick is 1 and `changedTick`
            // is the tick that reads the altered key.
            ++tick;
            for (ReplayKeyChange& change : read.keyChanges) {
                // 0x80 marks a key going down. Just the first press is altered; the release of S
                // that follows stays as recorded.
                if (!changed && change.key == 'S' && change.value == 0x80) {
                    change.key = 'Q';
                    changed = true;
                    changedTick = tick;
                }
            }
        }
    }
    ASSERT_TRUE(changed);
    std::string altered = replays.File("altered.krp");
    WriteReplay(altered, replay);

    std::string out, errors;
    EXPECT_EQ(PlayBack(altered, out, errors), 1) << errors;
    EXPECT_EQ(out.find(HashLine(replay.endHash)), std::string::npos) << out;
    // Integer division finds the checkpoint at or before the change, and one more interval gives
    // the next: a change at tick 11 gives 60. That is the first place where the difference can be
    // noticed.
    std::string firstCheckpoint = std::to_string((changedTick / 60 + 1) * 60);
    EXPECT_NE(out.find("replay differs at tick " + firstCheckpoint + "\n"), std::string::npos) << out;
}

TEST_F(ReplaySessionTest, ATruncatedOrForeignReplayIsRefusedWithExitCodeTwo) {
    std::ifstream in(replayPath, std::ios::binary);
    // The extra parentheses keep the compiler from reading this line as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string settingsBefore = folder.ReadResource("settings.txt");

    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    std::string newer = text;
    // Both headers have the same length, so nothing but the version digit changes.
    newer.replace(0, std::string("korvel-replay 1").size(), "korvel-replay 2");
    // The cuts cover a large loss and the loss of just the last three characters, which must be
    // noticed too.
    const Case cases[] = {
        {"CutInHalf", text.substr(0, text.size() / 2), "truncated"},
        {"LastLineCut", text.substr(0, text.size() - 3), "truncated"},
        {"OtherVersion", newer, "replay format version 2; this game plays version 1"},
        {"NotAReplay", "music\nfx\n", "not a Korvel replay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = replays.File(std::string(c.name) + ".krp");
        std::ofstream(path, std::ios::binary) << c.text;
        std::string out, errors;
        EXPECT_EQ(PlayBack(path, out, errors), ReplaySession::kReplayFileError);
        // No state hash may be printed for a refused replay, and the message has to name the path
        // it is about.
        EXPECT_EQ(out, "");
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_NE(errors.find(path), std::string::npos) << errors;
    }
    std::string out, errors;
    EXPECT_EQ(PlayBack(replays.File("missing.krp"), out, errors), ReplaySession::kReplayFileError);
    EXPECT_NE(errors.find("cannot be opened"), std::string::npos);
    EXPECT_EQ(folder.ReadResource("settings.txt"), settingsBefore);
}

TEST_F(ReplaySessionTest, AReplayFileThatCannotBeWrittenEndsWithCodeTwo) {
    std::ostringstream errors;
    // The parent folders do not exist, so the replay cannot be created whatever rights the user
    // has.
    int code = ReplaySession::Record(std::make_unique<HeadlessPlatform>(),
                                     replays.File("no/such/folder/x.krp"), errors);
    EXPECT_EQ(code, ReplaySession::kReplayFileError);
    EXPECT_NE(errors.str().find("cannot write the replay"), std::string::npos);
}
