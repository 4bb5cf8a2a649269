/*
 * Starts the real game shell in a private folder and checks its start-up state, the way between
 * menu and options, quitting, and how it copes with missing or odd files. ShellFixture writes the
 * settings, progress and welcome files, then hands a new Korvel to the headless engine, which
 * starts it. Tests choose a menu entry by setting selectedEntry and confirm it with a key. The
 * tests outside the fixture prepare their own folder, since they need a file to be absent or of an
 * unusual kind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "MenuTestFolder.h"
#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/Sound.h"
#include "engine/audio/Voice.h"
#include "game/screens/Korvel.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Options.h"
#include "support/HeadlessEngine.h"

namespace {
constexpr int kPlaying = 2;

// The real game in a private runtime folder: its own settings and progress files, the
// generated pictures and sounds.
struct ShellFixture : ::testing::Test {
    MenuTestFolder folder;
    Korvel* game = nullptr;
    std::unique_ptr<HeadlessEngine> headless;

    // The settings are read by line: music, effects, keyboard layout. An empty first line mutes
    // the music, as the muted test does. All three files must be in place before the engine is
    // made.
    void StartGame(const std::string& settings = "music\nfx\nqwerty\n") {
        folder.WriteResource("settings.txt", settings);
        folder.WriteResource("maxlevel.txt", "1");
        folder.WriteResource("welcome.txt", "Welcome to Korvel\nKeep moving\n");
        game = new Korvel();
        headless = std::make_unique<HeadlessEngine>(game);
    }
    void Press(int key) {
        HeadlessPlatform::KeyTable keys{};
        // 0x80 is the key-down bit, as in a Windows keyboard state table. The empty braces leave
        // all the other keys up.
        keys[key] = 0x80;
        headless->Platform().QueueKeyTable(keys);
        headless->RunTicks(1);
        headless->RunTicks(1);  // released again
    }
    int SongState() const {
        Voice* voice = game->GetMenuSong()->GetVoice();
        // Having no voice is reported as 0, which differs from kPlaying, so callers need no null
        // check.
        return voice ? voice->GetState() : 0;
    }
};
}  // namespace

TEST_F(ShellFixture, StartOpensTheMainMenuWithHardPixelsAndTheMenuSong) {
    StartGame();
    GameEngine& engine = headless->Engine();
    EXPECT_NE(game->GetMainMenu(), nullptr);
    EXPECT_EQ(game->GetOptions(), nullptr);
    EXPECT_EQ(engine.GetWidth(), 1920);
    EXPECT_EQ(engine.GetHeight(), 1080);
    EXPECT_EQ(engine.GetTitle(), String("Korvel"));
    EXPECT_EQ(engine.GetBitmapInterpolationMode(), BitmapInterpolationMode::NearestNeighbor);
    EXPECT_FALSE(headless->Platform().IsCursorVisible());
    EXPECT_NE(headless->Log().find("Welcome to Korvel\nKeep moving\n"), std::string::npos);
    EXPECT_FALSE(engine.m_MusicMuted);
    EXPECT_FALSE(engine.m_SoundEffectsMuted);
    EXPECT_FALSE(engine.m_AzertyLayout);
    // Checked before the state, so that a sound file that failed to load is not mistaken for a
    // song that was not started.
    ASSERT_TRUE(game->GetMenuSong()->HasData());
    EXPECT_EQ(SongState(), kPlaying);
}

TEST_F(ShellFixture, OptionsOpenOnConfirmAndEscapeLeadsBackWithTheSongPlayingOn) {
    StartGame();
    // Kept for comparison after the round trip: the same voice still playing shows that the song
    // ran on through both screens.
    Voice* songVoice = game->GetMenuSong()->GetVoice();
    game->GetMainMenu()->selectedEntry = 3;
    Press(VK_RETURN);
    EXPECT_EQ(game->GetMainMenu(), nullptr);
    ASSERT_NE(game->GetOptions(), nullptr);
    Press(VK_ESCAPE);
    EXPECT_EQ(game->GetOptions(), nullptr);
    ASSERT_NE(game->GetMainMenu(), nullptr);
    // The menu was entered at 3 and comes back at 0, since returning builds a new MainMenu instead
    // of bringing the old one back.
    EXPECT_EQ(game->GetMainMenu()->selectedEntry, 0);
    EXPECT_EQ(game->GetMenuSong()->GetVoice(), songVoice);  // never restarted on the menus
    EXPECT_EQ(SongState(), kPlaying);
}

TEST_F(ShellFixture, SpaceConfirmsToo) {
    StartGame();
    game->GetMainMenu()->selectedEntry = 3;
    Press(VK_SPACE);
    EXPECT_NE(game->GetOptions(), nullptr);
}

TEST_F(ShellFixture, QuitEndsTheLoopAndEndDeletesEveryScreen) {
    StartGame();
    game->GetMainMenu()->selectedEntry = 4;
    // Press is not used here because its second tick would run after the quit request. One tick
    // delivers the key, and the loop passes below do the rest.
    HeadlessPlatform::KeyTable keys{};
    keys[VK_RETURN] = 0x80;
    headless->Platform().QueueKeyTable(keys);
    headless->RunTicks(1);
    GameEngine& engine = headless->Engine();
    // The limit of ten passes turns a lost quit request into a failed check instead of a test that
    // never ends.
    int passes = 0;
    while (engine.RunLoopPass() && passes < 10) ++passes;
    EXPECT_LT(passes, 10);
    EXPECT_EQ(headless->ShutDown(), 0);
    // The Korvel object can still be read after ShutDown, so its getters show that the pointers
    // were cleared along with the screens.
    EXPECT_EQ(game->GetMainMenu(), nullptr);
    EXPECT_EQ(game->GetMenuSong(), nullptr);
}

TEST_F(ShellFixture, MutedMusicLeavesTheMenuSongSilent) {
    StartGame("\nfx\nqwerty\n");
    EXPECT_TRUE(headless->Engine().m_MusicMuted);
    EXPECT_EQ(SongState(), 0);
}

TEST(ShellSettingsTest, AMissingSettingsFileMutesEverythingAndPicksAzerty) {
    MenuTestFolder folder;  // holds no settings file
    HeadlessEngine headless(HeadlessEngine::NotStarted{});
    // The game lives on the stack and no engine runs it, so the test calls Initialize and End
    // itself. Being declared after the engine, it is also destroyed before it.
    Korvel game;
    GameSettings settings;
    game.Initialize(settings);
    GameEngine& engine = headless.Engine();
    EXPECT_TRUE(engine.m_MusicMuted);
    EXPECT_TRUE(engine.m_SoundEffectsMuted);
    EXPECT_TRUE(engine.m_AzertyLayout);
    EXPECT_TRUE(settings.m_EnableConsole);
    EXPECT_TRUE(settings.m_EnableVSync);
    game.End();
}

TEST_F(ShellFixture, TheStateHashFollowsTheScreenItsEntryAndTheFlags) {
    StartGame();
    GameEngine& engine = headless->Engine();
    uint64_t onMenu = engine.ComputeStateHash();
    EXPECT_EQ(engine.ComputeStateHash(), onMenu);  // hashing itself changes nothing
    // Changed without running a tick, so the entry alone accounts for the new hash.
    game->GetMainMenu()->selectedEntry = 3;
    uint64_t onOptionsEntry = engine.ComputeStateHash();
    EXPECT_NE(onOptionsEntry, onMenu);
    Press(VK_RETURN);
    ASSERT_NE(game->GetOptions(), nullptr);
    uint64_t onOptions = engine.ComputeStateHash();
    EXPECT_NE(onOptions, onOptionsEntry);
    // Again no tick runs in between: flipping this one flag must be enough to change the hash.
    engine.m_AzertyLayout = !engine.m_AzertyLayout;
    EXPECT_NE(engine.ComputeStateHash(), onOptions);
}

TEST(ShellWelcomeTest, OnlyARegularFileOfASaneSizeIsEchoed) {
    struct WelcomeCase {
        const char* name;
        std::function<void(const MenuTestFolder&)> make;
    };
    // The first three are not regular files, and the two links have to be judged by the device
    // they lead to. The last is a regular file of 1,048,576 letters and a newline, so only a limit
    // on size can keep it out.
    const WelcomeCase cases[] = {
        {"fifo", [](const MenuTestFolder& f) { mkfifo(f.ResourcePath("welcome.txt").c_str(), 0600); }},
        {"urandom",
         [](const MenuTestFolder& f) {
             std::filesystem::create_symlink("/dev/urandom", f.ResourcePath("welcome.txt"));
         }},
        {"zero",
         [](const MenuTestFolder& f) {
             std::filesystem::create_symlink("/dev/zero", f.ResourcePath("welcome.txt"));
         }},
        {"huge",
         [](const MenuTestFolder& f) { f.WriteResource("welcome.txt", std::string(1 << 20, 'w') + "\n"); }},
    };
    for (const WelcomeCase& c : cases) {
        // Each case needs a new folder, because neither mkfifo nor create_symlink replaces an
        // existing file. Declared before the engine, it also outlives it.
        MenuTestFolder folder;
        folder.WriteResource("settings.txt", "music\nfx\nqwerty\n");
        c.make(folder);
        Korvel* game = new Korvel();
        HeadlessEngine headless(game);  // a FIFO would block here for ever, /dev/zero eat the memory
        EXPECT_NE(game->GetMainMenu(), nullptr) << c.name;
        // The limit is far below the huge file's size, so echoing even a large part of it would
        // fail here.
        EXPECT_LT(headless.Log().size(), 4096u) << c.name;
    }
}
