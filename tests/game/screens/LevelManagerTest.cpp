/*
 * Plays whole levels through LevelPlayScene, which sets up the level folder, the engine and the
 * scripted input, and watches the level play around them: progress, the end of a run, pause,
 * cheats, camera and replay. Finishing a level first changes the level name and only on a later
 * tick loads the next level or sets exitRequest, so the tests run extra ticks between the two.
 * Progress is checked through the text files in the scene's folder, the rest through the public
 * state of the level play. Key presses are either single presses or queued key tables, one for
 * each tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Keys.h"
#include "engine/Matrix2x3.h"
#include "engine/StateHash.h"
#include "game/level/LevelPlayScene.h"
#include "game/level/ScriptedActors.h"

namespace {
// Turns a word of the unlock sequence into its key. Any word not listed ends up as 'A', so a new
// word in the sequence needs its own line here.
int KeyOfWord(const String& word) {
    if (word == String("UP")) return VK_UP;
    if (word == String("DOWN")) return VK_DOWN;
    if (word == String("LEFT")) return VK_LEFT;
    if (word == String("RIGHT")) return VK_RIGHT;
    return word == String("B") ? 'B' : 'A';
}

void Type(LevelPlayScene& scene, const std::vector<String>& words) {
    for (const String& word : words) scene.Press({KeyOfWord(word)});
}

// A small window: these tests look at the flow, not at the pictures.
constexpr int kSmallWidth = 640, kSmallHeight = 360;

// Stands on the exit and plays until the level play has asked for the next level.
void FinishLevel(LevelPlayScene& scene) {
    // TheLevel() is used here, so a level must be loaded before this is called.
    scene.PlacePlayer(scene.TheLevel().exitPosition);
    String name = scene.Play().levelName;
    for (int pass = 0; pass < 200; ++pass) {
        scene.Run(1);
        // The changed name is the sign that the level ended; the next level is not loaded yet. A
        // level that names itself as the next one would never be noticed here.
        if (!(scene.Play().levelName == name)) return;
    }
    // FAIL returns from this helper only; the calling test goes on with its own checks.
    FAIL() << "the level did not end";
}
}  // namespace

// Both values are file contents, compared as text.
struct MaxLevelCase {
    const char* name;
    const char* stored;
    const char* expected;
};

class LevelProgression : public ::testing::TestWithParam<MaxLevelCase> {};

TEST_P(LevelProgression, FinishingRaisesTheUnlockedLevelOnlyWhenTheNextIsHigher) {
    LevelPlayScene scene("room", nullptr, kSmallWidth, kSmallHeight);  // followed by level 4
    // Written after the scene has opened the level, so the stored value has to be read when the
    // level ends. With "4" next, "2" is raised to "4", while "4" and "5" stay.
    scene.Folder().Write("Resources/maxlevel.txt", GetParam().stored);
    FinishLevel(scene);
    EXPECT_EQ(scene.Folder().Read("Resources/maxlevel.txt"), GetParam().expected);
    EXPECT_EQ(scene.Play().levelName, String("4"));
    // Gives the load its tick; until then only the name has changed.
    scene.Run(2);
    ASSERT_NE(scene.Play().GetLevel(), nullptr);
    EXPECT_EQ(scene.TheLevel().levelName, String("4"));
}

INSTANTIATE_TEST_SUITE_P(Stored, LevelProgression,
                         ::testing::Values(MaxLevelCase{"FiveStays", "5", "5"},
                                           MaxLevelCase{"TwoBecomesFour", "2", "4"},
                                           MaxLevelCase{"FourStays", "4", "4"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelProgressionEnd, ANextLevelWithTrailingTextCountsByItsNumber) {
    LevelPlayScene scene("room", nullptr, kSmallWidth, kSmallHeight);
    scene.Folder().Write("Levels/room/nextLevel.txt", "7abc");
    FinishLevel(scene);
    // Only the comparison goes by the number 7; the file receives the text of nextLevel.txt
    // unchanged.
    EXPECT_EQ(scene.Folder().Read("Resources/maxlevel.txt"), "7abc");
}

struct EndCase {
    const char* name;
    const char* next;  // null: no nextLevel.txt
    // 0 while the run goes on, 1 for the menu, 2 for the ending.
    int exitRequest;
};

class LevelRunEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(LevelRunEnd, NoneGoesToTheMenuAndZeroToTheEnding) {
    // Opens without a level, so the copy can be made and changed before StartLevel asks for it.
    LevelPlayScene scene("", nullptr, kSmallWidth, kSmallHeight);
    scene.Folder().CopyLevel("room", "last");
    // The copy brings along the next level of "room", so the case without a file has to remove it.
    if (GetParam().next)
        scene.Folder().Write("Levels/last/nextLevel.txt", GetParam().next);
    else
        std::filesystem::remove("Levels/last/nextLevel.txt");
    scene.Play().StartLevel(String("last"));
    // StartLevel only asks for the level; this tick loads it, and FinishLevel needs it loaded.
    scene.Run(1);
    FinishLevel(scene);
    EXPECT_EQ(scene.Play().exitRequest, 0) << "the load waits a tick";
    scene.Run(1);
    EXPECT_EQ(scene.Play().exitRequest, GetParam().exitRequest);
    EXPECT_EQ(scene.Play().GetLevel(), nullptr);
    scene.Run(3);  // ticking on after the run ended touches no level
    EXPECT_EQ(scene.Play().exitRequest, GetParam().exitRequest);
}

INSTANTIATE_TEST_SUITE_P(Next, LevelRunEnd,
                         ::testing::Values(EndCase{"Missing", nullptr, 1}, EndCase{"None", "NONE", 1},
                                           EndCase{"Zero", "0", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelPause, EachEscapePressTogglesPauseOnceAndFreezesTheWorld) {
    LevelPlayScene scene("room");
    HeadlessPlatform& platform = scene.Platform();
    platform.QueueKeyTable(KeyTableWith({VK_ESCAPE}));
    platform.QueueKeyTable(KeyTableWith({VK_ESCAPE}));
    platform.QueueKeyTable(KeyTableWith({VK_ESCAPE}));
    // Releases the key, so that the Escape further down counts as a new press.
    platform.QueueKeyTable(KeyTableWith({}));
    scene.Run(4);
    EXPECT_TRUE(scene.Play().paused) << "held for three ticks, pressed once";
    double levelTime = scene.TheLevel().time;
    double playTime = scene.Play().timeInLevel;
    scene.Run(5);
    // Two clocks are compared: the level's own stands still during the pause, while timeInLevel
    // runs on.
    EXPECT_EQ(scene.TheLevel().time, levelTime) << "the level does not tick while paused";
    EXPECT_GT(scene.Play().timeInLevel, playTime) << "the tape effects go on";
    scene.Press({VK_ESCAPE});
    EXPECT_FALSE(scene.Play().paused);
    EXPECT_GT(scene.TheLevel().time, levelTime);
}

TEST(LevelPause, RewindRestartsTheLevelAndEjectLeavesForTheMenu) {
    LevelPlayScene scene("room");
    // About 112 pixels from the start at (100, 150), so being within 5 of it later proves the
    // restart.
    scene.PlacePlayer(Vector2d(200, 200));
    scene.Press({VK_ESCAPE});
    scene.Press({VK_DOWN});
    EXPECT_EQ(scene.Play().pauseSelection, 1);
    scene.Press({VK_RETURN});
    EXPECT_FALSE(scene.Play().paused);
    EXPECT_NE(scene.Headless().Log().find("RESETTING LEVEL!"), std::string::npos);
    EXPECT_LT((scene.PlayerCentre() - Vector2d(100, 150)).Length(), 5.0) << "back at the start";
    scene.Press({VK_ESCAPE});
    scene.Press({'S'});
    // Rewind is entry 1 and eject entry 2, so two steps reach it only if the selection begins at 0
    // again after the rewind. S and Space do here what Down and Return did above.
    scene.Press({'S'});
    scene.Press({VK_SPACE});
    EXPECT_EQ(scene.Play().exitRequest, 1);
}

TEST(LevelCheats, TheSequenceUnlocksSixEntriesThatWrap) {
    LevelPlayScene scene("room");
    Type(scene, LevelManager::UnlockSequence());
    EXPECT_TRUE(scene.Play().cheatsUnlocked);
    EXPECT_TRUE(scene.Play().paused);
    // The typed keys are dropped on success, and the pause menu opens with the longer list.
    EXPECT_TRUE(scene.Play().cheatKeys.empty());
    // An assertion that stops the test, because entry 5 is read next.
    ASSERT_EQ(scene.Play().menuEntries.size(), 6u);
    EXPECT_EQ(scene.Play().menuEntries[5], String("B2D DEBUG"));
    EXPECT_EQ(scene.Play().pausePanel.bottom, 1080 / 2 + 250 + 100);
    scene.Press({VK_UP});
    EXPECT_EQ(scene.Play().pauseSelection, 5) << "up from PLAY wraps to the last entry";
    scene.Press({VK_DOWN});
    EXPECT_EQ(scene.Play().pauseSelection, 0);
    // GODMODE is entry 3.
    for (int i = 0; i < 3; ++i) scene.Press({'S'});
    scene.Press({VK_RETURN});
    EXPECT_TRUE(scene.ThePlayer().godMode);
}

TEST(LevelCheats, AMistypedSequenceWaitsForARewind) {
    LevelPlayScene scene("room");
    std::vector<String> wrong = LevelManager::UnlockSequence();
    // One wrong word among the ten is enough, since the typed list is compared as a whole.
    wrong[4] = String("B");
    Type(scene, wrong);
    EXPECT_FALSE(scene.Play().cheatsUnlocked);
    EXPECT_EQ(scene.Play().cheatKeys.size(), 10u);
    // The right words now follow ten others, which makes 20 entries that can't equal the sequence.
    // Only the rewind below empties the list and gives a new try.
    Type(scene, LevelManager::UnlockSequence());
    EXPECT_FALSE(scene.Play().cheatsUnlocked) << "the list only grows";
    EXPECT_EQ(scene.Play().cheatKeys.size(), 20u);

    scene.Press({VK_ESCAPE});
    scene.Press({'S'});  // REWIND
    scene.Press({VK_RETURN});
    EXPECT_TRUE(scene.Play().cheatKeys.empty());
    Type(scene, LevelManager::UnlockSequence());
    EXPECT_TRUE(scene.Play().cheatsUnlocked);
}

TEST(LevelCheats, FreezingTogglesTheFoesOnlyOnceUnlocked) {
    // Declared before the scene, so it is destroyed after it and outlives the level that uses its
    // actors.
    ScriptedFactory factory;
    LevelPlayScene scene("overcharge", &factory);
    scene.Press({'F'});
    EXPECT_FALSE(factory.enemies[0]->frozen);
    Type(scene, LevelManager::UnlockSequence());
    scene.Press({VK_ESCAPE});  // the unlock paused the game
    ASSERT_FALSE(scene.Play().paused);
    scene.Press({'F'});
    EXPECT_TRUE(factory.enemies[0]->frozen);
    // Freezing also takes the foe's body out of the physics, not just its own ticking.
    EXPECT_FALSE(factory.enemies[0]->GetBody()->GetBody()->IsEnabled());
}

TEST(LevelCamera, ZoomEaseAndLeadTowardsTheCursor) {
    LevelPlayScene scene("room");
    LevelManager& play = scene.Play();
    EXPECT_EQ(play.zoom, 3.0);
    scene.Platform().SetMousePosition(1460, 540);
    scene.PlacePlayer(Vector2d(100, 150));
    // Lets the camera come to rest on the player before its place on screen is measured.
    scene.Run(40);
    EXPECT_NEAR(play.cameraPosition.x, scene.PlayerCentre().x, 1e-6);
    // The view puts the camera point at the centre, led 40 % of the way to the cursor.
    Vector2d onScreen = play.ViewMatrix().TransformPoint(play.cameraPosition);
    // The cursor is 500 pixels right of the centre at 960, so the camera point moves 200 to the
    // left, to 760.
    EXPECT_NEAR(onScreen.x, 960 - 0.4 * 500, 1e-6);
    EXPECT_NEAR(onScreen.y, 540, 1e-6);
    // A jump of 100 pixels is eased a quarter per frame.
    Vector2d start = play.cameraPosition;
    scene.PlacePlayer(start + Vector2d(100, 0));
    scene.Run(1);
    EXPECT_NEAR(play.cameraPosition.x, start.x + 25, 0.5);
    scene.Run(1);
    // The second frame takes a quarter of the 75 pixels left, 18.75, for 43.75 in all.
    EXPECT_NEAR(play.cameraPosition.x, start.x + 25 + 75 * 0.25, 0.5);
}

TEST(LevelReplay, TheSameScriptedPlayEndsInTheSameHash) {
    auto play = [](bool turnBack) {
        LevelPlayScene scene("arena", nullptr, kSmallWidth, kSmallHeight);
        scene.Platform().SetMousePosition(600, 180);
        for (int i = 0; i < 40; ++i) scene.Platform().QueueKeyTable(KeyTableWith({'D'}));
        scene.Platform().QueueKeyTable(KeyTableWith({}));
        // Runs exactly as many ticks as tables are queued, 40 with D and one release; the 32 below
        // are 30 + 1 + 1. Changing one count without the other would shift the input against the
        // ticks.
        scene.Run(41);
        for (int i = 0; i < 30; ++i) scene.Platform().QueueKeyTable(KeyTableWith({VK_RBUTTON}));
        scene.Platform().QueueKeyTable(KeyTableWith({VK_LBUTTON}));
        scene.Platform().QueueKeyTable(KeyTableWith({}));
        scene.Run(32);
        // This single press comes before the rewind and still has to change the result, so the
        // hash must hold more than the restarted level's opening state.
        if (turnBack) scene.Press({'A'});
        scene.Press({VK_ESCAPE});
        scene.Press({VK_DOWN});
        scene.Press({VK_RETURN});
        scene.Run(20);
        StateHash hash;
        scene.Engine().GetGame()->AddStateToHash(hash);
        // Game and level play go into one hash, so a difference in either shows.
        scene.Play().AddStateToHash(hash);
        return hash.Value();
    };
    uint64_t first = play(false);
    EXPECT_EQ(play(false), first);
    EXPECT_NE(play(true), first);
}
