#include <gtest/gtest.h>

#include <cmath>

#include "ExplosionsScene.h"
#include "engine/Keys.h"
#include "engine/physics/CollisionCategories.h"
#include "game/actors/Player.h"

namespace {

// Far from the fixture's objects and the wall; the player stands here unless a test moves it.
const Vector2d kPlayerPx(300.0, 500.0);

class GrenadeTest : public ::testing::Test {
protected:
    GrenadeTest() { scene.PlacePlayer(kPlayerPx); }

    /// Hits taken, counted by the log lines of god mode (so the player cannot die of them).
    int GodModeHits() { return scene.LogCount("I AM INVINCIBLE!"); }

    ExplosionsScene scene;
};

TEST_F(GrenadeTest, ExplodesThreeSecondsAfterTheThrowWhereItLies) {
    scene.ThePlayer().godMode = true;
    Grenade& grenade = scene.DropGrenade(kPlayerPx + Vector2d(300.0, 0.0));
    int passes = scene.RunUntil([&] { return !scene.Blasts().GetBlasts().empty(); }, 400);
    // 180 ticks of fuse, then the blast on the next.
    EXPECT_GE(passes, 180);
    EXPECT_LE(passes, 182);
    EXPECT_TRUE(grenade.IsExploded());
    EXPECT_EQ(scene.Blasts().GetScorchMarks().size(), 1u);
    Vector2d blast = scene.Blasts().GetBlasts()[0].positionPx;
    EXPECT_NEAR(blast.x, kPlayerPx.x + 300.0, 0.5);
    EXPECT_NEAR(blast.y, kPlayerPx.y, 0.5);
    EXPECT_EQ(GodModeHits(), 0);  // 300 px away
}

TEST_F(GrenadeTest, AnExplodedGrenadeLeavesTheWorldAndStaysInertUntilCleared) {
    Grenade& grenade = scene.DropGrenade(kPlayerPx + Vector2d(300.0, 0.0));
    grenade.fuse = 0.0;
    scene.Run(1);
    ASSERT_TRUE(grenade.IsExploded());
    const b2Body* body = grenade.GetBody()->GetBody();
    EXPECT_FALSE(body->IsEnabled());
    EXPECT_NEAR(body->GetPosition().x * PixelsPerMetre, -1000.0, 0.01);
    EXPECT_NEAR(body->GetPosition().y * PixelsPerMetre, -1000.0, 0.01);
    // It never explodes again.
    scene.Run(60);
    EXPECT_EQ(scene.Blasts().GetScorchMarks().size(), 1u);
    EXPECT_EQ(scene.Blasts().GetGrenades().size(), 1u);
    scene.TheLevel().Reset();
    EXPECT_TRUE(scene.Blasts().GetGrenades().empty());
}

TEST_F(GrenadeTest, AnEnemysThrowRunsOutOfChargeBeforeItsFirstStepAndSlidesToRest) {
    scene.ThePlayer().godMode = true;
    Vector2d start = kPlayerPx + Vector2d(200.0, -200.0);
    scene.Blasts().ThrowGrenade(scene.TheLevel().levelBody.get(), &scene.ThePlayer(), start,
                                Vector2d(1.0, 0.0));
    Grenade& grenade = *scene.Blasts().GetGrenades().back();
    EXPECT_EQ(grenade.GetBody()->PhysicsActorName, "GRENADE");
    EXPECT_EQ(grenade.throwCharge, 500.0);
    // Its first prop tick sees it at rest: the charge drops below 0 at once and, on the
    // second prop tick of the same step, to 0. It was never a projectile.
    scene.Run(1);
    EXPECT_EQ(grenade.throwCharge, 0.0);
    EXPECT_EQ(grenade.GetBody()->PhysicsActorName, "GRENADE");
    // The throw's force then sends it off at about 714 px/s (30000 on 70 px-mass units).
    Vector2d v = VelocityPx(grenade.GetBody());
    EXPECT_NEAR(v.x, 30000.0 / grenade.Mass() / 60.0 * 100.0, 5.0);
    EXPECT_NEAR(v.y, 0.0, 1.0);
    scene.Run(1);
    EXPECT_EQ(grenade.GetBody()->PhysicsActorName, "NULL");
    // Ground friction acts twice a step on a live grenade: 10 % of its speed each tick.
    Vector2d slower = VelocityPx(grenade.GetBody());
    EXPECT_NEAR(slower.x, v.x * 0.9, v.x * 0.01);
    scene.Run(100);
    EXPECT_LT(SpeedPx(grenade.GetBody()), 1.0);
    Vector2d rest = grenade.GetBody()->GetPosition();
    ASSERT_TRUE(std::isfinite(rest.x) && std::isfinite(rest.y));
    EXPECT_NEAR(rest.x - start.x - 30.0, v.x / 60.0 / 0.1, 15.0);  // about 120 px on
    EXPECT_EQ(grenade.throwCharge, 0.0);
    EXPECT_FALSE(grenade.IsExploded());
}

TEST_F(GrenadeTest, TheBeepComesFasterAsTheGrenadeAges) {
    Grenade& grenade = scene.DropGrenade(kPlayerPx + Vector2d(300.0, 0.0));
    std::vector<int> litAt;
    for (int pass = 1; pass <= 170; ++pass) {
        bool wasLit = grenade.frameRect.left == 7;
        scene.Run(1);
        if (!wasLit && grenade.frameRect.left == 7) litAt.push_back(pass);
    }
    ASSERT_GE(litAt.size(), 4u);
    int firstGap = litAt[1] - litAt[0];
    int lastGap = litAt.back() - litAt[litAt.size() - 2];
    EXPECT_LT(lastGap, firstGap);
    EXPECT_GT(grenade.GetTrail().size(), 160u);
}

struct HurtCase {
    const char* name;
    Vector2d offset;  // grenade minus player
    int hits;
};

class GrenadeHurts : public GrenadeTest, public ::testing::WithParamInterface<HurtCase> {};

TEST_P(GrenadeHurts, ThePlayerOneHitPerFivePixelsCloserThan100) {
    scene.ThePlayer().godMode = true;
    Grenade& grenade = scene.DropGrenade(kPlayerPx + GetParam().offset);
    grenade.fuse = 0.0;
    scene.Run(1);
    ASSERT_TRUE(grenade.IsExploded());
    EXPECT_EQ(GodModeHits(), GetParam().hits);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, GrenadeHurts,
    ::testing::Values(HurtCase{"AtTheCentre", {0.0, 0.0}, 20}, HurtCase{"InTheHands", {25.0, 0.0}, 15},
                      HurtCase{"At79_9", {79.9, 0.0}, 5}, HurtCase{"At80_1", {0.0, 80.1}, 4},
                      HurtCase{"At96", {-96.0, 0.0}, 1}, HurtCase{"At100_5", {100.5, 0.0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GrenadeTest, TheWallShieldsThePlayer) {
    scene.PlacePlayer({860.0, 500.0});  // the wall block spans x 880-920
    scene.ThePlayer().godMode = true;
    Grenade& grenade = scene.DropGrenade({940.0, 500.0});
    grenade.fuse = 0.0;
    scene.Run(1);
    ASSERT_TRUE(grenade.IsExploded());
    EXPECT_EQ(GodModeHits(), 0);
}

TEST_F(GrenadeTest, AGrenadeInHandExplodesKillsThePlayerAndDrops) {
    Grenade& grenade = scene.DropGrenade(kPlayerPx + Vector2d(60.0, 0.0));
    scene.Hold(VK_RBUTTON);
    int passes = scene.RunUntil([&] { return grenade.IsHeld(); }, 120);
    ASSERT_GT(passes, 0) << "never caught";
    EXPECT_EQ(scene.ThePlayer().grabState, GrabHolding);
    grenade.fuse = 0.0;
    scene.Run(1);
    scene.Hold(VK_RBUTTON, false);
    EXPECT_TRUE(grenade.IsExploded());
    EXPECT_FALSE(grenade.IsHeld());
    EXPECT_EQ(scene.ThePlayer().grabState, GrabIdle);
    EXPECT_EQ(scene.ThePlayer().health, 0);  // 15 hits at 25 px
    EXPECT_GE(scene.LogCount("Player hit!"), 4);
    EXPECT_EQ(scene.Blasts().GetScorchMarks().size(), 1u);
    // The dead player lies as a ragdoll of its own kind.
    ASSERT_EQ(scene.Particles().GetRagdolls().size(), 1u);
    EXPECT_EQ(scene.Particles().GetRagdolls()[0]->GetKind(), LevelEffects::kPlayerRagdoll);
}

TEST_F(GrenadeTest, CaughtAndThrownBackItFliesAlongTheAimAndKillsThere) {
    scene.ThePlayer().godMode = true;
    Enemy& enemy = scene.EnemyAt(0);
    ExplosionsScene::PlaceEnemy(enemy, {1500.0, 900.0});
    Grenade& grenade = scene.DropGrenade(kPlayerPx + Vector2d(60.0, 0.0));
    scene.Hold(VK_RBUTTON);
    ASSERT_GT(scene.RunUntil([&] { return grenade.IsHeld(); }, 120), 0);
    scene.Hold(VK_RBUTTON, false);
    scene.Run(1);
    ASSERT_TRUE(grenade.IsHeld());
    scene.Hold(VK_LBUTTON);
    scene.Run(1);
    scene.Hold(VK_LBUTTON, false);
    EXPECT_FALSE(grenade.IsHeld());
    // Launched like any prop: 1500 px/s along the aim, spinning.
    Vector2d v = VelocityPx(grenade.GetBody());
    EXPECT_NEAR(v.x, 1500.0, 30.0);
    EXPECT_NEAR(v.y, 0.0, 30.0);
    EXPECT_GT(std::fabs(grenade.GetBody()->GetBody()->GetAngularVelocity()), 1.0);
    scene.Run(60);
    Vector2d rest = grenade.GetBody()->GetPosition();
    EXPECT_GT(rest.x - scene.PlayerCentre().x, 200.0);
    // An enemy walking up to where it lies dies in its blast; the player, far off, is unhurt.
    ExplosionsScene::PlaceEnemy(enemy, rest + Vector2d(0.0, 40.0));
    grenade.fuse = 0.0;
    scene.Run(1);
    EXPECT_TRUE(grenade.IsExploded());
    EXPECT_FALSE(enemy.IsDead());  // the blast it asked for acts on the next tick
    scene.Run(1);
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_EQ(GodModeHits(), 0);
}

TEST_F(GrenadeTest, ScaresEnemiesWithin100PixelsAway) {
    // The player is too far for the enemies to notice; only the grenade moves them.
    Vector2d at = {1200.0, 500.0};
    Enemy& near = scene.EnemyAt(0);
    Enemy& far = scene.EnemyAt(1);
    ExplosionsScene::PlaceEnemy(near, at + Vector2d(90.0, 0.0));
    ExplosionsScene::PlaceEnemy(far, at + Vector2d(0.0, -110.0));
    Grenade& grenade = scene.DropGrenade(at);
    scene.Run(30);
    EXPECT_FALSE(grenade.IsExploded());
    EXPECT_GT(near.GetPosition().x - at.x, 95.0);
    EXPECT_NEAR(near.GetPosition().y, at.y, 0.5);
    EXPECT_NEAR(far.GetPosition().x, at.x, 0.01);
    EXPECT_NEAR(far.GetPosition().y, at.y - 110.0, 0.01);
}

TEST_F(GrenadeTest, TwoGrenadesPushAnEnemyOnlyOnceAStep) {
    Vector2d at = {1200.0, 500.0};
    Enemy& once = scene.EnemyAt(0);
    Enemy& twice = scene.EnemyAt(1);
    ExplosionsScene::PlaceEnemy(once, at + Vector2d(50.0, 0.0));
    ExplosionsScene::PlaceEnemy(twice, at + Vector2d(50.0, 200.0));
    twice.moveStrength = once.moveStrength;
    scene.DropGrenade(at);
    scene.DropGrenade(at + Vector2d(0.0, 200.0));
    scene.DropGrenade(at + Vector2d(0.0, 200.0));
    scene.Run(1);
    EXPECT_NEAR(SpeedPx(once.GetBody()), SpeedPx(twice.GetBody()), 0.01);
    EXPECT_GT(SpeedPx(once.GetBody()), 1.0);
}

}  // namespace
