/*
 * Drives the options screen with scripted keys and checks the engine's flags, the song's voice,
 * the selected item and the saved settings. OptionsFixture hosts the screen in a headless engine;
 * StartOptions must come first, and a confirm counts once WaitPastTheGuard has run. Destroying the
 * engine closes the screen, which is the moment the settings are written. The SettingsFile tests
 * need no engine: they read and write small files in a test folder directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "MenuTestFolder.h"
#include "ScreenHost.h"
#include "ScriptedKeys.h"
#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/Sound.h"
#include "game/screens/Options.h"
#include "game/screens/SettingsFile.h"
#include "support/FileSizeLimit.h"
#include "support/HeadlessEngine.h"

namespace {
// A second of quiet 16-bit mono tone, so the test has a song of its own to start and stop.
void WriteTestSong(const std::filesystem::path& path) {
    // One second at 22050 frames of 2 bytes each makes 44100 data bytes.
    const uint32_t rate = 22050, frames = rate, dataBytes = frames * 2;
    std::ofstream file(path, std::ios::binary);
    // Both helpers write the integer's bytes as they lie in memory, which is the order WAV wants
    // on a little-endian machine.
    auto put32 = [&](uint32_t v) { file.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](uint16_t v) { file.write(reinterpret_cast<const char*>(&v), 2); };
    file.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte head: 36 header bytes plus 44100 data bytes gives
    // 44136.
    put32(36 + dataBytes);
    file.write("WAVEfmt ", 8);
    put32(16);
    put16(1);  // PCM
    put16(1);
    put32(rate);
    // Bytes per second: 22050 frames of one 2-byte sample. The next two fields, bytes per frame
    // and bits per sample, must agree with it.
    put32(rate * 2);
    put16(2);
    put16(16);
    file.write("data", 4);
    put32(dataBytes);
    // A ramp from -1000 to 960 that repeats every 50 frames, so 441 times a second. The
    // subtraction is unsigned and wraps for small values; the cast to int16_t brings the negative
    // sample back, so i = 0 gives -1000.
    for (uint32_t i = 0; i < frames; ++i)
        put16(static_cast<uint16_t>(static_cast<int16_t>((i % 50) * 40 - 1000)));
}

// The folder comes first so the screen writes its settings file inside it.
struct OptionsFixture : ::testing::Test {
    MenuTestFolder folder;
    std::unique_ptr<Sound> song;
    ScreenHost<Options>* host = nullptr;
    std::unique_ptr<HeadlessEngine> headless;

    // The factory runs while HeadlessEngine is being constructed, so `song` and `host->screen` are
    // set when this returns. The flags are applied before the screen is made because it decides at
    // opening whether to play the song.
    void StartOptions(SettingsFile::Flags flags = {false, false, false}) {
        WriteTestSong(folder.ResourcePath("test_song.wav"));
        host = new ScreenHost<Options>(
            [this, flags] {
                song = std::make_unique<Sound>(String("Resources/test_song.wav"));
                SettingsFile::ApplyToEngine(flags);
                return std::make_unique<Options>(song.get());
            },
            480, 270);
        headless = std::make_unique<HeadlessEngine>(host);
    }
    void TearDown() override {
        headless.reset();  // the screen (which writes the file) goes before the song
        song.reset();
    }
    GameEngine& Engine() const { return headless->Engine(); }
    Options& Screen() const { return *host->screen; }
    /// Runs one tick with those keys down, then one with every key up.
    void Press(std::initializer_list<int> keys) const {
        QueuePress(headless->Platform(), keys);
        // Two ticks use up exactly the two queued tables, so the next press starts with every key
        // up.
        headless->RunTicks(2);
    }
    // The guard still swallows a confirm in the eleventh tick and lets one through in the
    // sixteenth, so a shorter wait here could make later confirms vanish.
    void WaitPastTheGuard() const { headless->RunTicks(15); }
    SettingsFile::Flags EngineFlags() const { return SettingsFile::FromEngine(); }
};
}  // namespace

TEST_F(OptionsFixture, ConfirmInTheOpeningTickIsIgnoredAndLaterToggles) {
    StartOptions();
    headless->Platform().QueueKeyTable(KeyTableWith({VK_RETURN}));
    headless->RunTicks(1);
    EXPECT_FALSE(Engine().m_MusicMuted);
    headless->RunTicks(9);  // about 0.17 s: still guarded
    Press({VK_SPACE});
    EXPECT_FALSE(Engine().m_MusicMuted);
    WaitPastTheGuard();
    Press({VK_RETURN});
    EXPECT_TRUE(Engine().m_MusicMuted);
    Press({VK_SPACE});
    EXPECT_FALSE(Engine().m_MusicMuted);
}

TEST_F(OptionsFixture, OpeningPlaysTheSongUnlessTheMusicIsMuted) {
    StartOptions({true, false, false});
    EXPECT_EQ(song->GetVoice(), nullptr);
    // Same order as TearDown, screen before song, so that a second screen can be opened in the
    // same test.
    headless.reset();
    song.reset();
    StartOptions({false, false, false});
    EXPECT_NE(song->GetVoice(), nullptr);
}

TEST_F(OptionsFixture, TheMusicSwitchStopsAndRestartsTheSong) {
    StartOptions();
    WaitPastTheGuard();
    ASSERT_NE(song->GetVoice(), nullptr);
    Press({VK_RETURN});
    EXPECT_TRUE(Engine().m_MusicMuted);
    EXPECT_EQ(song->GetVoice(), nullptr);
    Press({VK_RETURN});
    EXPECT_FALSE(Engine().m_MusicMuted);
    EXPECT_NE(song->GetVoice(), nullptr);
}

TEST_F(OptionsFixture, EachItemSwitchesItsOwnFlag) {
    StartOptions();
    WaitPastTheGuard();
    // The steps build on each other: selection and flags carry over. One Down from item 0 reaches
    // the effects, so the second step keeps the music muted and adds the muted effects.
    struct {
        int moves;  // presses of Down before the confirm
        SettingsFile::Flags after;
    } steps[] = {
        {0, {true, false, false}},  // music
        {1, {true, true, false}},   // sound effects
        {1, {true, true, true}},    // layout
        {1, {false, true, true}},   // down from the layout wraps to music
    };
    for (const auto& step : steps) {
        for (int i = 0; i < step.moves; ++i) Press({VK_DOWN});
        Press({VK_RETURN});
        EXPECT_EQ(EngineFlags(), step.after) << "item " << Screen().GetSelectedItem();
    }
}

TEST_F(OptionsFixture, SelectionWrapsAndFollowsTheLayout) {
    StartOptions({false, false, true});
    // With AZERTY on, Z moves up and W does nothing. From item 0, Up wraps to 2, Down returns to
    // 0, Z goes to 2, W stays there, S wraps to 0, and S with Z cancel out. Moves need no wait, as
    // the guard holds back confirms.
    struct {
        std::initializer_list<int> keys;
        int expected;
    } steps[] = {{{VK_UP}, 2}, {{VK_DOWN}, 0}, {{'Z'}, 2}, {{'W'}, 2}, {{'S'}, 0}, {{'S', 'Z'}, 0}};
    for (const auto& step : steps) {
        Press(step.keys);
        EXPECT_EQ(Screen().GetSelectedItem(), step.expected);
    }
}

TEST_F(OptionsFixture, ClosingWritesTheFlagsInTheShellsFormat) {
    StartOptions({true, false, true});
    headless.reset();
    // A switched-off music or effects line is left empty instead of dropped, so the layout stays
    // on the third line.
    EXPECT_EQ(folder.ReadResource("settings.txt"), "\nfx\nazerty\n");
    EXPECT_FALSE(std::filesystem::exists(folder.ResourcePath("settings.txt.new")));
}

TEST(SettingsFileTest, EveryCombinationReadsBackUnchanged) {
    MenuTestFolder folder;
    // Bit 0 is the music, bit 1 the effects and bit 2 the layout: 5 stands for {true, false,
    // true}.
    for (int bits = 0; bits < 8; ++bits) {
        SettingsFile::Flags flags{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        ASSERT_TRUE(SettingsFile::Write("./Resources/settings.txt", flags));
        EXPECT_EQ(SettingsFile::Read("Resources/settings.txt"), flags) << bits;
    }
}

TEST(SettingsFileTest, ReadingComparesWholeLinesExactly) {
    MenuTestFolder folder;
    struct {
        const char* content;  // null: no file
        SettingsFile::Flags flags;
    } cases[] = {
        {"music\nfx\nqwerty\n", {false, false, false}},
        {"Music\nfx\nqwerty\n", {true, false, false}},  // case-sensitive
        {"music \nFX\nqwerty", {true, true, false}},    // the last line needs no line end
        {"music\r\nfx\r\nqwerty\r\n", {false, false, false}},
        {"\nfx\nazerty\n", {true, false, true}},
        {"music\n", {false, true, true}},  // missing lines count as off
        {"", {true, true, true}},
        {nullptr, {true, true, true}},
    };
    for (const auto& c : cases) {
        // Each case starts without a file, so the null case does not read what the case before it
        // left.
        std::filesystem::remove(folder.ResourcePath("settings.txt"));
        if (c.content) folder.WriteResource("settings.txt", c.content);
        EXPECT_EQ(SettingsFile::Read("Resources/settings.txt"), c.flags)
            << (c.content ? c.content : "(missing)");
    }
}

TEST(SettingsFileTest, AFailedWriteKeepsTheOldFile) {
    MenuTestFolder folder;
    folder.WriteResource("settings.txt", "music\nfx\nqwerty\n");
    {
        // No byte fits on the disk: the new file cannot be written, the old one is not touched.
        FileSizeLimit full(0);
        EXPECT_FALSE(SettingsFile::Write("./Resources/settings.txt", {true, true, true}));
    }
    // The size limit has ended with its scope, and the old content must still be whole.
    EXPECT_EQ(folder.ReadResource("settings.txt"), "music\nfx\nqwerty\n");
    EXPECT_FALSE(SettingsFile::Write("./NoSuchFolder/settings.txt", {true, true, true}));
}
