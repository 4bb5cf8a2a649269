/*
 * Tests what kills an enemy and what its death sets off. Enemies die by a direct call to Kill, by
 * a crate that physics drives into them, or by one the player hurls with the grab device. Kill
 * itself logs the death, shakes the player, queues a score entry and asks the effects for one
 * ragdoll, so these can be checked at once; the number of foes left follows with the next pass.
 */
#include <gtest/gtest.h>

#include "EnemyFightScene.h"
#include "engine/Keys.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/actors/Prop.h"

namespace {
constexpr int kPistol = 0;
constexpr double kPi = 3.14159265358979323846;

// A crate of the level flying at the enemy from the left, a projectile for as long as the
// test runs.
Prop& ThrowCrateAt(EnemyFightScene& scene, const Enemy& enemy, double gapPx, double speedPx) {
    Level& level = scene.TheLevel();
    level.AddCrate(0.0, 0, enemy.GetPosition() - Vector2d(gapPx, 0));
    // AddCrate appends, so the last prop is the new one. The level owns it, and the returned
    // reference must not outlive the scene.
    Prop& crate = *level.props.back();
    crate.GetBody()->SetLinearVelocity(speedPx, 0.0);
    crate.GetBody()->SetName(String("PROP"));
    crate.throwCharge = 1e9;
    return crate;
}

struct CrateCase {
    const char* name;
    // Measured from the enemy's position, not from its edge.
    double gapPx;
    double speedPx;
    bool kills;
};

class EnemyStruckByCrate : public ::testing::TestWithParam<CrateCase> {};
}  // namespace

TEST_P(EnemyStruckByCrate, AThrownCrateKillsAboveFortyThousand) {
    EnemyFightScene scene("lineup");
    Enemy& pistol = scene.OfKind(kPistol);
    scene.PlacePlayerNear(pistol, Vector2d(0, 700));  // far below: the enemy dozes
    Prop& crate = ThrowCrateAt(scene, pistol, GetParam().gapPx, GetParam().speedPx);
    // Mass times speed puts the two cases on either side of forty thousand: 400 * 1500 = 600,000
    // and 400 * 10 = 4,000. A crate of another mass could move a case across the limit, so the
    // mass is pinned first.
    ASSERT_NEAR(crate.Mass(), 400.0, 1e-3);
    // A third of a second. The fast crate needs about three passes for its 60 px; the slow one
    // moves only some 3 px in all, which is why it starts so close.
    scene.Run(20);
    EXPECT_EQ(pistol.IsDead(), GetParam().kills);
    EXPECT_EQ(scene.Effects().ragdolls.size(), GetParam().kills ? 1u : 0u);
    if (GetParam().kills) {
        EXPECT_FALSE(pistol.GetBody()->GetBody()->IsEnabled());
        EXPECT_LT(SpeedOfBody(crate.GetBody()), 500.0) << "the crate is stopped and knocked back";
    }
}

INSTANTIATE_TEST_SUITE_P(Enemy, EnemyStruckByCrate,
                         ::testing::Values(CrateCase{"Thrown", 60.0, 1500.0, true},
                                           CrateCase{"Nudged", 21.0, 10.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyKills, ADeadEnemyIgnoresProps) {
    EnemyFightScene scene("lineup");
    Enemy& pistol = scene.OfKind(kPistol);
    scene.PlacePlayerNear(pistol, Vector2d(0, 700));
    pistol.Kill(LevelEnemy::kKilledByImpact, Vector2d(0, -1));
    ASSERT_EQ(scene.Score().pendingKills.size(), 1u);
    Prop& crate = ThrowCrateAt(scene, pistol, 60.0, 1500.0);
    // Box2D reports no contacts for a disabled body, and death disables it. The call is made by
    // hand to reach the enemy's own handling of a contact after death.
    pistol.BeginContact(pistol.GetBody(), crate.GetBody());
    EXPECT_NEAR(SpeedOfBody(crate.GetBody()), 1500.0, 1.0) << "a contact with the dead does nothing";
    scene.Run(10);
    // Ten passes at 1500 px/s are 250 px, from 60 px left of the enemy to about 190 px right of
    // it. A crate stopped by the body would not get past the 60.
    EXPECT_GT(crate.GetBody()->GetPosition().x, pistol.GetPosition().x + 60) << "it flies through the body";
    EXPECT_EQ(scene.Effects().ragdolls.size(), 1u);
    EXPECT_EQ(scene.Score().pendingKills.size(), 1u);
    EXPECT_EQ(scene.LogCount("Enemy killed!"), 1);
}

TEST(EnemyKills, AnyBumpStopsAWanderer) {
    EnemyFightScene scene("lineup");
    Enemy& pistol = scene.OfKind(kPistol);
    pistol.state = Enemy::kWandering;
    // The enemy's own body comes first, the other one second. The level body is no thrown prop, so
    // the bump stops the walk without killing.
    pistol.BeginContact(pistol.GetBody(), scene.TheLevel().levelBody.get());
    EXPECT_EQ(pistol.state, Enemy::kIdle);
}

namespace {
struct KillCase {
    const char* name;
    int kind;
    int cause;
    // Depends on both kind and cause: a pistol enemy brings 15 for cause 0 but 30 for cause 1, a
    // blast.
    int points;
};

class EnemyDeaths : public ::testing::TestWithParam<KillCase> {};
}  // namespace

TEST_P(EnemyDeaths, ADeathScoresLogsAndAsksForARagdoll) {
    const KillCase& death = GetParam();
    EnemyFightScene scene("lineup");
    Enemy& enemy = scene.OfKind(death.kind);
    // Read before the kill, because the ragdoll must appear where the enemy stood.
    Vector2d where = enemy.GetPosition();
    enemy.Kill(death.cause, Vector2d(0.6, 0.8));
    enemy.Kill(death.cause, Vector2d(0.6, 0.8));  // the second does nothing
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_EQ(scene.LogCount("\nEnemy killed!\n"), 1);
    // No pass has run yet, so the entry comes from Kill itself, and a second call that counted
    // would make it two.
    ASSERT_EQ(scene.Score().pendingKills.size(), 1u);
    EXPECT_EQ(scene.Score().pendingKills[0].points, death.points);
    EXPECT_NEAR(scene.ThePlayer().shake, 0.1, 1e-9);
    ASSERT_EQ(scene.Effects().ragdolls.size(), 1u);
    const FightEffects::Ragdoll& ragdoll = scene.Effects().ragdolls[0];
    EXPECT_EQ(ragdoll.kind, death.kind);
    EXPECT_EQ(ragdoll.cause, death.cause);
    EXPECT_NEAR((ragdoll.position - where).Length(), 0.0, 1e-3);
    // The direction of the kill times 400: (0.6, 0.8) becomes (240, 320).
    EXPECT_NEAR(ragdoll.velocity.x, 240.0, 1e-9);
    EXPECT_NEAR(ragdoll.velocity.y, 320.0, 1e-9);
    EXPECT_NEAR(ragdoll.angle, -kPi / 2, 1e-9) << "a body at rest lies across the y axis";
    EXPECT_TRUE(scene.Effects().grabbableRagdolls.empty());
    // The level held six enemies; the score learns of the death only when a pass runs.
    scene.Run(1);
    EXPECT_EQ(scene.Score().foesLeft, 5);
}

INSTANTIATE_TEST_SUITE_P(Enemy, EnemyDeaths,
                         ::testing::Values(KillCase{"Pistol", 0, 0, 15}, KillCase{"PistolInABlast", 0, 1, 30},
                                           KillCase{"Shotgun", 1, 0, 30},
                                           KillCase{"SubMachineGunInABlast", 2, 1, 80},
                                           KillCase{"Stunstick", 3, 0, 5}, KillCase{"Zombie", 4, 1, 10},
                                           KillCase{"FastZombie", 5, 0, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyKills, AMovingBodyLiesAcrossItsWay) {
    EnemyFightScene scene("lineup");
    Enemy& pistol = scene.OfKind(kPistol);
    pistol.GetBody()->SetLinearVelocity(-100.0, 0.0);
    pistol.Kill(LevelEnemy::kKilledByImpact, Vector2d(-1, 0));
    ASSERT_EQ(scene.Effects().ragdolls.size(), 1u);
    // The angle is the heading less a quarter turn. Moving left is a heading of pi, which leaves
    // pi / 2; a body at rest counts as heading 0 and gets -pi / 2, as in the test above.
    EXPECT_NEAR(scene.Effects().ragdolls[0].angle, kPi / 2, 1e-6);
}

TEST(EnemyKills, AnOverchargedLevelLeavesGrabbableRagdolls) {
    EnemyFightScene scene("overcharged");
    ASSERT_TRUE(scene.TheLevel().OverCharge);
    Enemy& pistol = scene.OfKind(kPistol);
    pistol.Kill(LevelEnemy::kKilledByBlast, Vector2d(1, 0));
    // The grabbable ragdoll replaces the plain one; it does not come on top of it.
    EXPECT_TRUE(scene.Effects().ragdolls.empty());
    ASSERT_EQ(scene.Effects().grabbableRagdolls.size(), 1u);
    EXPECT_EQ(scene.Effects().grabbableRagdolls[0].cause, 1);
    EXPECT_EQ(scene.Effects().grabbableRagdolls[0].velocity, Vector2d(400, 0));
}

TEST(EnemyKills, KillsWithoutAScoreSystemStillLeaveRagdolls) {
    // Declared before the level, so it is destroyed after it: the level is given a plain pointer
    // to this factory.
    FightFactory factory;
    DirectFightLevel made("lineup", &factory);
    Level& level = *made.level;
    Player& player = *made.player;
    ASSERT_EQ(factory.enemies.size(), 6u);
    Enemy& pistol = *factory.enemies[0];
    // Shot at point blank and killed, with nobody keeping score.
    b2Body* body = player.GetBody()->GetBody();
    // Box2D counts in metres, so the pixel position must be converted. The player stands 100 px to
    // the right of the gunner.
    body->SetTransform(PixelsToMetres(pistol.GetPosition().x + 100, pistol.GetPosition().y), 0);
    for (int tick = 0; tick < 60; ++tick) {
        // No play screen drives this level, so the test advances the level and then the physics
        // itself, both by 1/60 s. Sixty turns give the gunner one second to shoot and hit.
        level.Tick(1.0 / 60);
        made.engine.Engine().GetWorld()->Step(1.0f / 60, 6, 2);
    }
    EXPECT_LT(player.health, 100);
    pistol.Kill(LevelEnemy::kKilledByImpact, Vector2d(1, 0));
    EXPECT_EQ(factory.effects->ragdolls.size(), 1u);
}

TEST(EnemyKills, TheGrabDeviceHurlsACrateThatKills) {
    EnemyFightScene scene("lineup");
    Enemy& pistol = scene.OfKind(kPistol);
    Player& player = scene.ThePlayer();
    player.godMode = true;
    HeadlessPlatform& platform = scene.Play().Platform();
    // Aim right, at the gunner 200 px away, with a crate just in front.
    platform.SetMousePosition(static_cast<int>(player.screenCentre.x) + 200,
                              static_cast<int>(player.screenCentre.y));
    scene.PlacePlayerNear(pistol, Vector2d(-200, 0));
    scene.TheLevel().AddCrate(0.0, 0, scene.PlayerCentre() + Vector2d(45, 0));
    platform.SetKeyDown(VK_RBUTTON, true);
    // The crate must be held before the buttons change, or there would be nothing to hurl.
    ASSERT_GT(scene.RunUntil([&] { return player.grabState == GrabHolding; }, 60), 0);
    platform.SetKeyDown(VK_RBUTTON, false);
    // Right is released and left pressed before the same pass, so that the pass finds the crate
    // still in hand and hurls it.
    platform.SetKeyDown(VK_LBUTTON, true);
    scene.Run(1);
    platform.SetKeyDown(VK_LBUTTON, false);
    EXPECT_GT(scene.RunUntil([&] { return pistol.IsDead(); }, 30), 0);
    EXPECT_EQ(scene.LogCount("Enemy killed!"), 1);
    ASSERT_EQ(scene.Effects().ragdolls.size(), 1u);
    // Ragdolls start at 400 px/s, so more than 390 along x means a direction within about 13
    // degrees of straight right.
    EXPECT_GT(scene.Effects().ragdolls[0].velocity.x, 390.0) << "thrown on, away from the player";
}
