#include <gtest/gtest.h>

#include <memory>

#include "engine/Keys.h"
#include "engine/Sound.h"
#include "engine/audio/Voice.h"
#include "game/level/Level.h"
#include "game/level/LevelTestFolder.h"
#include "game/screens/Korvel.h"
#include "game/screens/LevelManager.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Options.h"
#include "game/screens/ScriptedKeys.h"
#include "support/HeadlessEngine.h"

namespace {
constexpr int kNewGameEntry = 1;
constexpr int kPlaying = 2;

// The real game in a runtime folder that holds the fixture levels.
struct LevelShell : ::testing::Test {
    LevelTestFolder folder;
    Korvel* game = nullptr;
    std::unique_ptr<HeadlessEngine> headless;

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
        Voice* voice = game->GetMenuSong()->GetVoice();
        return voice && voice->GetState() == kPlaying;
    }
};
}  // namespace

TEST_F(LevelShell, NewGameStartsTheFirstLevelAndEjectReturnsToTheMenuWithItsSong) {
    StartGame(new Korvel());
    ASSERT_TRUE(MenuSongPlays());
    game->GetMainMenu()->selectedEntry = kNewGameEntry;
    Press(VK_RETURN);
    ASSERT_NE(game->GetLevelPlay(), nullptr);
    EXPECT_EQ(game->GetMainMenu(), nullptr);
    EXPECT_FALSE(MenuSongPlays());
    headless->RunTicks(1);
    ASSERT_NE(game->GetLevelPlay()->GetLevel(), nullptr);
    EXPECT_EQ(game->GetLevelPlay()->GetLevel()->levelName, String("1"));

    Press(VK_ESCAPE);
    Press('S');
    Press('S');
    Press(VK_RETURN);  // EJECT
    EXPECT_EQ(game->GetLevelPlay(), nullptr);
    ASSERT_NE(game->GetMainMenu(), nullptr);
    EXPECT_TRUE(MenuSongPlays());
}

TEST_F(LevelShell, ReturningFromALevelWithMusicMutedLeavesItSilent) {
    StartGame(new Korvel(String("room")), "\nfx\nqwerty\n");
    headless->RunTicks(1);
    ASSERT_NE(game->GetLevelPlay(), nullptr);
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
    headless->RunTicks(1);
    ASSERT_NE(game->GetLevelPlay()->GetLevel(), nullptr);
    EXPECT_EQ(game->GetLevelPlay()->GetLevel()->levelName, String("room"));
}

TEST_F(LevelShell, TheEndingLeadsToTheOptionsScreenAndNotTheMenu) {
    StartGame(new Korvel(String("room")));
    headless->RunTicks(1);
    game->GetLevelPlay()->StartLevel(String("0"));
    headless->RunTicks(2);
    EXPECT_EQ(game->GetLevelPlay(), nullptr);
    EXPECT_NE(game->GetOptions(), nullptr);
    EXPECT_EQ(game->GetMainMenu(), nullptr);
}
