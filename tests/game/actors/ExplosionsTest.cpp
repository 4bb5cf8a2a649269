/*
 * Checks what a blast does to enemies, props, barrels, the player and the camera, with the real
 * physics and managers. The tests share one pattern: place bodies at rest around a point, call
 * AddExplosion, run one pass and read the result. That single pass matters, because a blast acts
 * on its first tick and later ticks only let it burn out, while friction would change the speeds.
 * The parameterised tests put their cases just inside and just outside each range, and add one
 * behind the wall where walls count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ExplosionsScene.h"
#include "game/actors/Barrel.h"
#include "game/actors/Player.h"
#include "game/screens/ScoreSystem.h"

namespace {

constexpr double kTick = 1.0 / 60.0;
// The wall block of the fixture spans x 880-920 at this height.
const Vector2d kBeforeWallPx(860.0, 500.0);

// The offset is added to the blast point, so a case can move to the wall without new distances.
struct KillCase {
    const char* name;
    Vector2d blast;
    Vector2d offset;  // enemy minus blast
    bool dies;
};

class BlastKills : public ::testing::TestWithParam<KillCase> {};

TEST_P(BlastKills, OnlyEnemiesCloserThan80PixelsInTheOpen) {
    ExplosionsScene scene;
    Enemy& enemy = scene.EnemyAt(0);
    Vector2d blast = GetParam().blast;
    // PlaceEnemy also moves the spawn point and target here, so the enemy has no reason to walk
    // off before the blast acts.
    ExplosionsScene::PlaceEnemy(enemy, blast + GetParam().offset);
    scene.TheLevel().explosions->AddExplosion(blast.x, blast.y);
    scene.Run(1);
    EXPECT_EQ(enemy.IsDead(), GetParam().dies);
    // Counting the log line shows that the enemy dies exactly once and that no other enemy of the
    // fixture is caught.
    EXPECT_EQ(scene.LogCount("Enemy killed!"), GetParam().dies ? 1 : 0);
}

// The diagonal offset has length 55.86 x 1.414 = 79, so the range is a circle and not a box.
// Behind the wall the enemy stands at x 930, past the block's far side at 920, and lives although
// 70 px is in range.
INSTANTIATE_TEST_SUITE_P(
    Distances, BlastKills,
    ::testing::Values(KillCase{"At79", ExplosionsScene::kOpenPx, {79.0, 0.0}, true},
                      KillCase{"At81", ExplosionsScene::kOpenPx, {81.0, 0.0}, false},
                      KillCase{"DiagonallyAt79", ExplosionsScene::kOpenPx, {55.86, 55.86}, true},
                      KillCase{"RightOnTheBlast", ExplosionsScene::kOpenPx, {0.0, 0.0}, true},
                      // 70 px, but through the wall block.
                      KillCase{"BehindTheWall", kBeforeWallPx, {70.0, 0.0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Blast, KillsScoreDoubleAndThrowRagdollsAway) {
    ExplosionsScene scene;
    Enemy& pistol = scene.EnemyAt(0);
    Enemy& shotgun = scene.EnemyAt(2);
    Vector2d blast = ExplosionsScene::kOpenPx;
    // The two stand at right angles as seen from the blast, so the ragdolls' directions cannot be
    // mixed up.
    ExplosionsScene::PlaceEnemy(pistol, blast + Vector2d(50.0, 0.0));
    ExplosionsScene::PlaceEnemy(shotgun, blast + Vector2d(0.0, -60.0));
    scene.TheLevel().explosions->AddExplosion(blast.x, blast.y);
    scene.Run(1);

    // The size is asserted because the entries are indexed next.
    ASSERT_EQ(scene.Score().pendingKills.size(), 2u);
    EXPECT_EQ(scene.Score().pendingKills[0].points, 30);  // a pistol gunner's 15, doubled
    EXPECT_EQ(scene.Score().pendingKills[1].points, 60);  // a shotgunner's 30, doubled
    // Each ragdoll's torso is thrown away from the blast (at 800 px/s; the limbs it drags
    // along share that in the first step).
    ASSERT_EQ(scene.Particles().GetRagdolls().size(), 2u);
    Vector2d first = VelocityPx(scene.Particles().GetRagdolls()[0]->GetTorso());
    Vector2d second = VelocityPx(scene.Particles().GetRagdolls()[1]->GetTorso());
    EXPECT_GT(first.x, 150.0);
    // The sideways part may be up to 30% of the outward speed, which leaves room for the pull of
    // the limbs.
    EXPECT_LT(std::fabs(first.y), first.x * 0.3);
    EXPECT_LT(second.y, -150.0);
    EXPECT_LT(std::fabs(second.x), -second.y * 0.3);
}

TEST(Blast, ActsOnlyOnItsFirstTickAndLasts19Ticks) {
    ExplosionsScene scene;
    Vector2d blast = ExplosionsScene::kOpenPx;
    scene.TheLevel().explosions->AddExplosion(blast.x, blast.y);
    scene.Run(1);
    // An enemy that walks into a blast already under way is not hurt by it.
    Enemy& enemy = scene.EnemyAt(0);
    // 20 px is deep inside the kill range, so only the blast's age can spare this enemy.
    ExplosionsScene::PlaceEnemy(enemy, blast + Vector2d(20.0, 0.0));
    int passes = scene.RunUntil([&] { return scene.Blasts().GetBlasts().empty(); }, 40);
    EXPECT_EQ(passes, 18);  // 19 ticks with the first
    EXPECT_FALSE(enemy.IsDead());
    // The scorch mark outlives its blast and stays until the level is reset.
    EXPECT_EQ(scene.Blasts().GetScorchMarks().size(), 1u);

    scene.TheLevel().Reset();
    EXPECT_TRUE(scene.Blasts().GetScorchMarks().empty());
}

struct PushCase {
    const char* name;
    Vector2d blast;
    Vector2d offset;       // crate minus blast
    double expectedSpeed;  // px/s after the step
};

class BlastPushes : public ::testing::TestWithParam<PushCase> {};

// Speeds are in px/s: at 25 px the push is 5000 / 25 = 200 m/s^2, for 1/60 s 3.33 m/s, which is
// 333 px/s. The result does not depend on the crate's mass, as the strength is given per unit of
// mass.
TEST_P(BlastPushes, PropsWithAClearLineAwayFromIt) {
    ExplosionsScene scene;
    Prop& crate = scene.PropAt(0);
    Vector2d blast = GetParam().blast;
    ExplosionsScene::PlaceBody(crate.GetBody(), blast + GetParam().offset);
    scene.TheLevel().explosions->AddExplosion(blast.x, blast.y);
    scene.Run(1);
    Vector2d v = VelocityPx(crate.GetBody());
    // The tolerance is 2% and a fixed 0.01 px/s, which keeps the check usable when the expected
    // speed is 0.
    EXPECT_NEAR(v.Length(), GetParam().expectedSpeed, GetParam().expectedSpeed * 0.02 + 0.01);
    // A crate that was not pushed has no direction, and dividing by its speed of 0 would give NaN.
    if (GetParam().expectedSpeed > 0) {
        // Along the line from the blast.
        Vector2d u = GetParam().offset * (1.0 / GetParam().offset.Length());
        // This is the cosine between velocity and offset; 1 means straight away from the blast.
        EXPECT_NEAR((v.x * u.x + v.y * u.y) / v.Length(), 1.0, 0.01);
    }
}

// 5000 / distance per unit of mass for one step: 100 m/s^2 at 50 px sends a prop off at
// 1.67 m/s.
INSTANTIATE_TEST_SUITE_P(
    Lines, BlastPushes,
    ::testing::Values(
        PushCase{"At50", ExplosionsScene::kOpenPx, {50.0, 0.0}, 5000.0 / 50.0 / 60.0 * 100.0},
        PushCase{"At25TwiceAsHard", ExplosionsScene::kOpenPx, {0.0, 25.0}, 5000.0 / 25.0 / 60.0 * 100.0},
        PushCase{"At99", ExplosionsScene::kOpenPx, {-70.0, -70.0}, 5000.0 / 98.99 / 60.0 * 100.0},
        PushCase{"At101", ExplosionsScene::kOpenPx, {101.0, 0.0}, 0.0},
        PushCase{"BehindTheWall", kBeforeWallPx, {80.0, 0.0}, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// With the crate's centre on the blast point the distance is 0, so there is no line to push along
// and 5000 / distance has no value.
TEST(Blast, APropRightOnItFliesOffSomeWayWithoutNaN) {
    ExplosionsScene scene;
    Prop& crate = scene.PropAt(0);
    Vector2d blast = ExplosionsScene::kOpenPx;
    ExplosionsScene::PlaceBody(crate.GetBody(), blast);
    scene.TheLevel().explosions->AddExplosion(blast.x, blast.y);
    scene.Run(1);
    Vector2d v = VelocityPx(crate.GetBody());
    // Asserted first, because a comparison with NaN fails without saying why.
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    // At most the strength at 1 px; a draw of (0, 0) would leave it at rest.
    EXPECT_LE(v.Length(), 5000.0 / 60.0 * 100.0 + 1.0);
}

TEST(Blast, NeverPushesNorHurtsThePlayer) {
    ExplosionsScene scene;
    // 20 px is well inside both the range that kills enemies and the one that pushes props.
    scene.PlacePlayer(ExplosionsScene::kOpenPx + Vector2d(20.0, 0.0));
    Vector2d before = scene.PlayerCentre();
    scene.TheLevel().explosions->AddExplosion(ExplosionsScene::kOpenPx.x, ExplosionsScene::kOpenPx.y);
    scene.Run(1);
    EXPECT_EQ(scene.ThePlayer().health, 100);
    EXPECT_LT((scene.PlayerCentre() - before).Length(), 0.01);
    EXPECT_EQ(scene.LogCount("Player hit!"), 0);
}

TEST(Blast, AStruckExplosiveBarrelBlowsUpOnceAndLeavesAScorchMark) {
    ExplosionsScene scene;
    // The cast to a reference throws if the fixture's third prop is not a barrel, so a changed
    // fixture shows at once.
    auto& barrel = dynamic_cast<Barrel&>(scene.PropAt(2));
    Prop& crate = scene.PropAt(0);
    Vector2d at = ExplosionsScene::kOpenPx;
    ExplosionsScene::PlaceBody(barrel.GetBody(), at);
    // A crate thrown hard at the barrel from 40 px.
    ExplosionsScene::PlaceBody(crate.GetBody(), at - Vector2d(40.0, 0.0));
    // 1500 px/s is 25 px a tick, so the crate covers the 40 px gap within two ticks, before
    // friction matters.
    crate.GetBody()->SetLinearVelocity(1500.0, 0.0);
    int passes = scene.RunUntil([&] { return barrel.GetKind() == Barrel::kExploded; }, 10);
    ASSERT_GT(passes, 0);
    // 30 passes outlast the 19 ticks of a blast, so a second explosion would have left its own
    // scorch mark by now.
    scene.Run(30);
    EXPECT_EQ(scene.Blasts().GetScorchMarks().size(), 1u);
    // The player still stands in the fixture's far corner, where the scene put them.
    EXPECT_EQ(scene.ThePlayer().health, 100);
}

struct ShakeCase {
    const char* name;
    std::vector<Vector2d> blastOffsets;  // from the player
    double shake;                        // what the blasts add
};

class BlastShake : public ::testing::TestWithParam<ShakeCase> {};

// The second pass is there to show that the blast, still burning, adds no more shake.
TEST_P(BlastShake, ShakesTheCameraOnceByDistance) {
    ExplosionsScene scene;
    Vector2d player = ExplosionsScene::kOpenPx;
    scene.PlacePlayer(player);
    // The blasts are added before any pass runs, so they act in the same tick and their shakes add
    // up.
    for (const Vector2d& offset : GetParam().blastOffsets) {
        scene.TheLevel().explosions->AddExplosion(player.x + offset.x, player.y + offset.y);
    }
    scene.Run(1);
    // The player's own tick then takes off one tick of shake.
    double expected = GetParam().shake > 0 ? GetParam().shake - kTick : 0.0;
    EXPECT_NEAR(scene.ThePlayer().shake, expected, 1e-9);
    double afterFirst = scene.ThePlayer().shake;
    scene.Run(1);
    // Less or equal rather than less, because a shake of 0 stays at 0.
    EXPECT_LE(scene.ThePlayer().shake, afterFirst);
}

// The shake is 10 / distance x 5 below 200 px and at most 1: 0.5 at 100 px, about 0.25 at 199 px
// and nothing at 200. Two blasts at 150 px give 0.33 each, 0.67 together. A blast right on the
// player gives the full 1.
INSTANTIATE_TEST_SUITE_P(
    Distances, BlastShake,
    ::testing::Values(ShakeCase{"OnThePlayer", {{0.0, 0.0}}, 1.0}, ShakeCase{"At100", {{100.0, 0.0}}, 0.5},
                      ShakeCase{"At199", {{0.0, 199.0}}, 10.0 / 199.0 * 5.0},
                      ShakeCase{"At200", {{200.0, 0.0}}, 0.0},
                      ShakeCase{"TwoAt150AddUp", {{150.0, 0.0}, {-150.0, 0.0}}, 2.0 * 10.0 / 150.0 * 5.0},
                      ShakeCase{"TwoAt100AreCapped", {{100.0, 0.0}, {0.0, 100.0}}, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
