/*
 * Checks how ScoreSystem turns kills into a banked score, moving popups, a counting display and
 * the red screen. The fixture's tests call AddKill and Tick themselves with chosen steps, so the
 * combo and animation times are exact, and they read the score's fields directly. The last test
 * runs a level instead, to see the combo banked at the exit and the best score written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/actors/Player.h"
#include "game/level/LevelPlayScene.h"
#include "game/level/LevelTestFolder.h"
#include "game/screens/ScoreSystem.h"
#include "support/CallbackGame.h"
#include "support/HeadlessEngine.h"

namespace {
// A score system inside a started engine (it loads its pictures), with a player whose
// health it reads.
struct ScoreFixture : ::testing::Test {
    LevelTestFolder folder;
    HeadlessEngine engine{new CallbackGame};
    std::unique_ptr<Player> player = std::make_unique<Player>();
    std::unique_ptr<ScoreSystem> score = std::make_unique<ScoreSystem>(player.get());

    void TickSeconds(double seconds, double step = 0.25) {
        // The small margin prevents an extra tick when rounding leaves `t` just below the end.
        // With the default step, 3.75 seconds make 15 ticks.
        for (double t = 0; t < seconds - 1e-9; t += step) score->Tick(step);
    }
    void TearDown() override {
        // The score goes first because it was given a plain pointer to the player.
        score.reset();
        player.reset();
    }
};
}  // namespace

TEST_F(ScoreFixture, ThreeKillsBankTheirSumTimesThreeFourSecondsAfterTheLast) {
    // The kills come at 0, 1 and 4.5 seconds. Each gap is shorter than four seconds, so the combo
    // goes on although more than four seconds have passed since the first kill.
    score->AddKill(15, Vector2d(100, 100));
    TickSeconds(1);
    score->AddKill(30, Vector2d(200, 100));
    TickSeconds(3.5);
    score->AddKill(40, Vector2d(300, 100));
    EXPECT_EQ(score->comboCount, 3);
    TickSeconds(3.75);
    EXPECT_EQ(score->score, 0) << "still waiting for a fourth kill";
    EXPECT_EQ(score->pendingKills.size(), 3u);
    // Completes the four seconds since the third kill: 85 points times 3 gives 255.
    TickSeconds(0.25);
    EXPECT_EQ(score->score, (15 + 30 + 40) * 3);
    EXPECT_TRUE(score->pendingKills.empty());
    EXPECT_EQ(score->comboCount, 0);
    EXPECT_EQ(score->comboTimer, 0.0);
    EXPECT_EQ(score->highScore, 255) << "a new best shows at once";
}

TEST_F(ScoreFixture, TheMultiplierStopsAtNineWhileLaterKillsStillCount) {
    // Twelve kills of 10 give 120 points, and the multiplier held at 9 makes 1080.
    for (int i = 0; i < 12; ++i) score->AddKill(10, Vector2d(0, 0));
    EXPECT_EQ(score->comboCount, 9);
    TickSeconds(4);
    EXPECT_EQ(score->score, 12 * 10 * 9);
}

TEST_F(ScoreFixture, ASingleKillBanksItsPointsOnce) {
    score->AddKill(25, Vector2d(0, 0));
    TickSeconds(4);
    EXPECT_EQ(score->score, 25);
}

TEST_F(ScoreFixture, PopupsStackDownTheRightEdgeInScreenPixels) {
    score->AddKill(5, Vector2d(10, 20));
    score->AddKill(40, Vector2d(10, 20));
    ASSERT_EQ(score->pendingKills.size(), 2u);
    // The expected places hang on the right edge: the first popup ends at width - 160, 160 and the
    // second at width - 190, 190.
    const double width = engine.Engine().GetWidth();
    // The view matrix is the identity outside a level's paint: world and screen agree.
    EXPECT_EQ(score->pendingKills[0].start, Vector2d(10, 20));
    EXPECT_EQ(score->pendingKills[0].start + score->pendingKills[0].travel,
              Vector2d(width - 2 * 30 - 100, 160));
    EXPECT_EQ(score->pendingKills[1].start + score->pendingKills[1].travel,
              Vector2d(width - 3 * 30 - 100, 190));
    score->Tick(0.5);
    // After half a second the popup is halfway down, at 90, but has covered just a quarter of its
    // way across.
    EXPECT_DOUBLE_EQ(score->pendingKills[0].current.y, 20 + (160 - 20) * 0.5);
    EXPECT_DOUBLE_EQ(score->pendingKills[0].current.x, 10 + (width - 160 - 10) * 0.25)
        << "it swings out late";
}

TEST_F(ScoreFixture, TheDisplayCatchesUpByTenThenByOne) {
    score->score = 200;
    score->Tick(0.01);
    EXPECT_EQ(score->displayedScore, 10);
    // With the first tick this makes 15 steps of ten, up to 150. The gap is then exactly 50, no
    // longer more than 50, so the next tick adds one.
    for (int i = 0; i < 14; ++i) score->Tick(0.01);
    EXPECT_EQ(score->displayedScore, 150) << "fast while more than 50 behind";
    score->Tick(0.01);
    EXPECT_EQ(score->displayedScore, 151);
    // The target is now 51 below the display, but the step down is still one.
    score->score = 100;
    score->Tick(0.01);
    EXPECT_EQ(score->displayedScore, 150) << "a lost score counts down one by one";
}

TEST_F(ScoreFixture, TheRedScreenPulsesAtOneHitFromDeath) {
    // At 50 health there is no pulse, so any opacity comes from the hit flash, at twice its
    // remaining time: 0.3 gives 0.6.
    player->health = 50;
    for (int i = 0; i < 10; ++i) {
        score->Tick(0.05);
        EXPECT_EQ(score->RedScreenOpacity(), 0.0);
    }
    score->hitFlash = 0.3;
    EXPECT_DOUBLE_EQ(score->RedScreenOpacity(), 0.6);
    score->hitFlash = 0.0;
    player->health = 25;
    double lowest = 1.0, highest = 0.0;
    // One second of ticks has to show the pulse both close to 0 and close to its top of 0.5.
    for (int i = 0; i < 60; ++i) {
        score->Tick(1.0 / 60.0);
        lowest = std::min(lowest, score->RedScreenOpacity());
        highest = std::max(highest, score->RedScreenOpacity());
    }
    EXPECT_LT(lowest, 0.05);
    EXPECT_GT(highest, 0.45);
    EXPECT_LE(highest, 0.5);
}

TEST_F(ScoreFixture, TheHitFlashRunsOutAndNeverGoesNegative) {
    score->hitFlash = 0.5;
    score->Tick(0.4);
    EXPECT_NEAR(score->hitFlash, 0.1, 1e-12);
    // Just 0.1 is left, so this longer step would reach -0.3 without the stop at zero.
    score->Tick(0.4);
    EXPECT_EQ(score->hitFlash, 0.0);
}

TEST(ScoreAtTheExit, ARunningComboIsBankedTheMomentThePlayerReachesTheExit) {
    LevelPlayScene scene("room");
    ScoreSystem& score = scene.Score();
    score.AddKill(20, Vector2d(0, 0));
    score.AddKill(30, Vector2d(0, 0));
    scene.PlacePlayer(scene.TheLevel().exitPosition);
    // Banking must not wait for the combo's four seconds: (20 + 30) * 2 gives 100 at once.
    scene.Run(1);
    ASSERT_TRUE(scene.TheLevel().finished);
    EXPECT_EQ(score.score, 100);
    EXPECT_TRUE(score.pendingKills.empty());
    // When the fade ends the banked combo is what the best score compares.
    scene.Run(130);
    // The best score is saved as 100 although the running score is already back at 0.
    EXPECT_EQ(scene.Folder().Read("Levels/room/highScore.txt"), "100");
    EXPECT_EQ(score.score, 0);
}
