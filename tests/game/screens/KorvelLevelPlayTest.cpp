/*
 * Runs the whole game shell over a folder of fixture levels and checks which screen follows which,
 * and whether the menu song sounds on the way. A test picks a menu entry or raises a screen's exit
 * flag directly, runs a tick or two, and then reads the shell's getters. A getter gives null for a
 * screen that is not open, so the tests check both the screen that came and the one that went.
 * LevelShell has to write the settings before it makes the engine, because the shell reads them as
 * it starts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Keys.h"
#include "engine/Sound.h"
#include "engine/audio/Voice.h"
#include "game/level/Level.h"
#include "game/level/LevelTestFolder.h"
#include "game/screens/Intro.h"
#include "game/screens/Korvel.h"
#include "game/screens/LevelBrowser.h"
#include "game/screens/LevelManager.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Options.h"
#include "game/screens/ScriptedKeys.h"
#include "support/HeadlessEngine.h"

namespace {
constexpr int kLevelBrowserEntry = 0;
constexpr int kNewGameEntry = 1;
// MenuSongPlays compares this with Voice::GetState, so it must equal the state of a voice that is
// sounding.
constexpr int kPlaying = 2;

// The real game in a runtime folder that holds the fixture levels.
struct LevelShell : ::testing::Test {
    LevelTestFolder folder;
    Korvel* game = nullptr;
    std::unique_ptr<HeadlessEngine> headless;

    // The caller has already constructed the Korvel when the settings are written. That works
    // because the file is read during start-up, which happens when the HeadlessEngine is made.
    void StartGame(Korvel* made, const std::string& settings = "music\nfx\nqwerty\n") {
        folder.Write("Resources/settings.txt", settings);
        game = made;
        headless = std::make_unique<HeadlessEngine>(game);
    }
    void Press(int key) {
        QueuePress(headless->Platform(), {key});
        headless->RunTicks(2);
    }
    bool MenuSongPlays() const {
        // A song that was never started or has been stopped may have no voice, and that counts as
        // not playing.
        Voice* voice = game->GetMenuSong()->GetVoice();
        return voice && voice->GetState() == kPlaying;
    }
};
}  // namespace

TEST_F(LevelShell, NewGameOpensTheIntroThenTheFirstLevelAndEjectReturnsToTheMenuWithItsSong) {
    StartGame(new Korvel());
    ASSERT_TRUE(MenuSongPlays());
    game->GetMainMenu()->selectedEntry = kNewGameEntry;
    Press(VK_RETURN);
    ASSERT_NE(game->GetIntro(), nullptr);
    EXPECT_FALSE(game->GetIntro()->isEnding);
    EXPECT_EQ(game->GetMainMenu(), nullptr);
    EXPECT_FALSE(MenuSongPlays());

    // The intro raises `finished` in its paint; the shell acts on it after the intro's tick.
    game->GetIntro()->finished = true;
    headless->RunTicks(1);
    EXPECT_EQ(game->GetIntro(), nullptr);
    ASSERT_NE(game->GetLevelPlay(), nullptr);
    // The level is read one tick after its screen appears. In the browser test the second of the
    // two ticks plays the same part.
    headless->RunTicks(1);
    ASSERT_NE(game->GetLevelPlay()->GetLevel(), nullptr);
    EXPECT_EQ(game->GetLevelPlay()->GetLevel()->levelName, String("1"));
    EXPECT_FALSE(MenuSongPlays());

    // Escape opens the level's own menu, and two steps down reach the entry that leaves. The song
    // was silent from the intro onwards, so it has to be started again on this way back.
    Press(VK_ESCAPE);
    Press('S');
    Press('S');
    Press(VK_RETURN);  // EJECT
    EXPECT_EQ(game->GetLevelPlay(), nullptr);
    ASSERT_NE(game->GetMainMenu(), nullptr);
    EXPECT_TRUE(MenuSongPlays());
}

TEST_F(LevelShell, TheBrowserStartsOnlyAnOpenLevelAndConfirmBeatsBack) {
    StartGame(new Korvel());
    game->GetMainMenu()->selectedEntry = kLevelBrowserEntry;
    Press(VK_RETURN);
    ASSERT_NE(game->GetLevelBrowser(), nullptr);
    EXPECT_EQ(game->GetMainMenu(), nullptr);
    EXPECT_TRUE(MenuSongPlays());

    // Campaign level 2 is still locked: confirming on it changes nothing.
    Press('D');
    // A locked level is reported as a String holding the text NULL, not as a null pointer.
    ASSERT_EQ(game->GetLevelBrowser()->GetSelectedLevel(), String("NULL"));
    Press(VK_RETURN);
    ASSERT_NE(game->GetLevelBrowser(), nullptr);
    EXPECT_EQ(game->GetLevelPlay(), nullptr);

    Press('A');
    ASSERT_EQ(game->GetLevelBrowser()->GetSelectedLevel(), String("1"));
    // Both keys go into one table, so the shell sees them in the same tick. If back won, the main
    // menu would be open afterwards.
    QueuePress(headless->Platform(), {VK_RETURN, VK_ESCAPE});
    headless->RunTicks(2);
    EXPECT_EQ(game->GetLevelBrowser(), nullptr);
    EXPECT_EQ(game->GetMainMenu(), nullptr);
    ASSERT_NE(game->GetLevelPlay(), nullptr);
    ASSERT_NE(game->GetLevelPlay()->GetLevel(), nullptr);
    EXPECT_EQ(game->GetLevelPlay()->GetLevel()->levelName, String("1"));
    EXPECT_FALSE(MenuSongPlays());
}

TEST_F(LevelShell, BackFromTheBrowserReopensTheMenu) {
    StartGame(new Korvel());
    game->GetMainMenu()->selectedEntry = kLevelBrowserEntry;
    Press(VK_RETURN);
    ASSERT_NE(game->GetLevelBrowser(), nullptr);
    Press(VK_ESCAPE);
    EXPECT_EQ(game->GetLevelBrowser(), nullptr);
    ASSERT_NE(game->GetMainMenu(), nullptr);
    EXPECT_TRUE(MenuSongPlays());
}

TEST_F(LevelShell, ReturningFromALevelWithMusicMutedLeavesItSilent) {
    StartGame(new Korvel(String("room")), "\nfx\nqwerty\n");
    headless->RunTicks(1);
    ASSERT_NE(game->GetLevelPlay(), nullptr);
    // Sets the exit flag directly instead of walking the level's menu. The way back to the menu
    // normally starts the song, so it must respect the mute as well.
    game->GetLevelPlay()->exitRequest = 1;
    headless->RunTicks(1);
    ASSERT_NE(game->GetMainMenu(), nullptr);
    EXPECT_FALSE(MenuSongPlays());
}

TEST_F(LevelShell, AStartLevelOpensStraightIntoThatLevelWithoutTheMenuSong) {
    StartGame(new Korvel(String("room")));
    EXPECT_EQ(game->GetMainMenu(), nullptr);
    ASSERT_NE(game->GetLevelPlay(), nullptr);
    EXPECT_FALSE(MenuSongPlays());
    // The screen exists as soon as the game has started, but its level is looked at only after the
    // first tick.
    headless->RunTicks(1);
    ASSERT_NE(game->GetLevelPlay()->GetLevel(), nullptr);
    EXPECT_EQ(game->GetLevelPlay()->GetLevel()->levelName, String("room"));
}

TEST_F(LevelShell, TheEndingIntroLeadsToTheOptionsScreenAndNotTheMenu) {
    StartGame(new Korvel(String("room")));
    headless->RunTicks(1);
    // The level name "0" stands for the end of the campaign: the shell closes the level screen and
    // opens the ending intro.
    game->GetLevelPlay()->StartLevel(String("0"));
    headless->RunTicks(2);
    EXPECT_EQ(game->GetLevelPlay(), nullptr);
    ASSERT_NE(game->GetIntro(), nullptr);
    EXPECT_TRUE(game->GetIntro()->isEnding);
    EXPECT_EQ(game->GetMainMenu(), nullptr);

    // The opening raises the same flag and goes on to the first level. Here isEnding is true, and
    // the shell opens the options instead.
    game->GetIntro()->finished = true;
    headless->RunTicks(1);
    EXPECT_EQ(game->GetIntro(), nullptr);
    EXPECT_NE(game->GetOptions(), nullptr);
    EXPECT_EQ(game->GetMainMenu(), nullptr);
}
