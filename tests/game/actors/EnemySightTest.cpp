/*
 * Checks when an enemy wakes and when it notices the player. The first half places the player at
 * set distances or behind a wall, runs the level and reads the enemy's state and idle timer. The
 * second half skips the simulation and asks LineOfSight directly how many of its rays are blocked.
 * Both use a pistol enemy, and the limits are tested one pixel to either side.
 */
#include <gtest/gtest.h>

#include "EnemyFightScene.h"

namespace {
constexpr int kPistol = 0;

// One distance with its two expected results; spots implies awake, since a dormant enemy does not
// look.
struct DistanceCase {
    const char* name;
    double distancePx;
    bool awake;
    bool spots;
};

class EnemyDistances : public ::testing::TestWithParam<DistanceCase> {};
}  // namespace

TEST_P(EnemyDistances, FarEnemiesDozeAndSightEndsAt350Pixels) {
    EnemyFightScene scene("lineup");
    Enemy& pistol = scene.OfKind(kPistol);
    scene.ThePlayer().godMode = true;
    scene.PlacePlayerNear(pistol, Vector2d(GetParam().distancePx, 0));
    // The timer tells dozing from idling, because both leave the state at kIdle.
    double idleBefore = pistol.idleTimer;
    scene.Run(30);
    if (GetParam().awake && !GetParam().spots) {
        // 30 passes of 1/60 s take 0.5 s off the timer.
        EXPECT_NEAR(pistol.idleTimer, idleBefore - 30.0 / 60.0, 1e-9) << "an awake idler counts down";
    }
    if (!GetParam().awake) {
        // Exact equality is right here: a timer that is not touched keeps every bit.
        EXPECT_EQ(pistol.idleTimer, idleBefore) << "a dormant enemy does nothing at all";
    }
    EXPECT_EQ(pistol.state, GetParam().spots ? Enemy::kChasing : Enemy::kIdle);
}

// Both limits are exclusive: 499 px is awake but 500 is not, and 349 px is seen but 350 is not.
INSTANTIATE_TEST_SUITE_P(Enemy, EnemyDistances,
                         ::testing::Values(DistanceCase{"Dormant", 500.0, false, false},
                                           DistanceCase{"AwakeButBlind", 499.0, true, false},
                                           DistanceCase{"AtTheEdgeOfSight", 350.0, true, false},
                                           DistanceCase{"JustInSight", 349.0, true, true},
                                           DistanceCase{"Close", 60.0, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnemySight, AWallHidesThePlayerUntilTheyStepOutFromBehindIt) {
    EnemyFightScene scene("wall");
    Enemy& pistol = scene.OfKind(kPistol);
    scene.ThePlayer().godMode = true;
    scene.PlacePlayer(Vector2d(1000, 500));  // 200 px away, the wall in between
    scene.Run(60);
    EXPECT_EQ(pistol.state, Enemy::kIdle);
    // No casings on the ground means that no shot was fired during the whole second, not just that
    // the state ended as idle.
    EXPECT_TRUE(scene.Effects().casings.empty());
    scene.PlacePlayer(Vector2d(800, 300));  // 200 px away in the open
    // The distance is the same 200 px as before, so the clear line alone makes the difference, and
    // one pass is enough.
    scene.Run(1);
    EXPECT_EQ(pistol.state, Enemy::kChasing);
}

namespace {
struct SightCase {
    const char* name;
    Vector2d enemyPx;
    Vector2d pointPx;
    int blockedRays;
};

class EnemyLineOfSight : public ::testing::TestWithParam<SightCase> {};
}  // namespace

// A result of 0 means a clear view and 2 a fully blocked one; no pass is run, so the enemy stays
// exactly where it is put.
TEST_P(EnemyLineOfSight, CountsTheBlockedRaysOfATwentyPixelCorridor) {
    EnemyFightScene scene("wall");  // the wall spans x 880-920, y 300-700
    Enemy& pistol = scene.OfKind(kPistol);
    EnemyFightScene::PlaceEnemy(pistol, GetParam().enemyPx);
    EXPECT_EQ(pistol.LineOfSight(GetParam().pointPx), GetParam().blockedRays);
}

// The rays run 10 px to either side of the centre line. At y 705 they lie at 695 and 715, and the
// wall ends at 700, so one is blocked; at y 712 they lie at 702 and 722 and both pass. A target
// 350 px away counts as fully blocked even over open ground, while 349 px is clear.
INSTANTIATE_TEST_SUITE_P(Enemy, EnemyLineOfSight,
                         ::testing::Values(SightCase{"ThroughTheWall", {800, 500}, {1000, 500}, 2},
                                           SightCase{"OneRayGrazesTheCorner", {800, 705}, {1000, 705}, 1},
                                           SightCase{"PastTheCorner", {800, 712}, {1000, 712}, 0},
                                           SightCase{"OpenGroundJustInRange", {800, 500}, {800, 151}, 0},
                                           SightCase{"OpenGroundOutOfRange", {800, 500}, {800, 150}, 2},
                                           SightCase{"ItsOwnCentre", {800, 500}, {800, 500}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });
