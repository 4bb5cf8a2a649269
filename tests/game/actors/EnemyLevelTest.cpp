/*
 * Tests enemies as part of a level: how they are spawned and counted, frozen, reset and scared by
 * grenades, when they throw grenades themselves, and whether a fight repeats exactly. Death and
 * freezing both take an enemy's body out of the physics world, so several tests combine the two
 * with a reset to show that undoing one does not undo the other. The factory's list of enemies
 * only points to them; the level owns them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyFightScene.h"

namespace {
constexpr int kPistol = 0;

// The inner body is Box2D's own; a disabled one neither moves nor collides.
bool BodyEnabled(const Enemy& enemy) {
    return enemy.GetBody()->GetBody()->IsEnabled();
}
}  // namespace

TEST(EnemyInLevel, EveryEnemyMarkerSpawnsItsKindAndKeepsTheLevelOpen) {
    EnemyFightScene scene("lineup");
    std::vector<int> kinds;
    // The factory notes enemies in the order it makes them, so this also fixes the order in which
    // the level's markers are read.
    for (Enemy* enemy : scene.factory.enemies) kinds.push_back(enemy->kind);
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(scene.factory.enemies[5]->GetPosition(), Vector2d(6500, 300));
    EXPECT_EQ(scene.factory.enemies[5]->GetBody()->PhysicsActorName, "enemy");
    EXPECT_FALSE(scene.TheLevel().cleared);
    EXPECT_EQ(scene.Score().foesLeft, 6);
    for (Enemy* enemy : scene.factory.enemies) enemy->Kill(LevelEnemy::kKilledByImpact, Vector2d(1, 0));
    // The level is marked as cleared and the foes are counted anew during a pass, not by Kill.
    scene.Run(1);
    EXPECT_TRUE(scene.TheLevel().cleared);
    EXPECT_EQ(scene.Score().foesLeft, 0);
}

TEST(EnemyInLevel, TheDefaultFactoryMakesRealEnemies) {
    // Without a factory the level has to use its own default one.
    DirectFightLevel made("zoo", nullptr);
    ASSERT_EQ(made.level->enemies.size(), 6u);
    // The level holds its enemies as LevelEnemy, so only the cast shows that the real class was
    // made.
    EXPECT_NE(dynamic_cast<Enemy*>(made.level->enemies[0].get()), nullptr);
}

TEST(EnemyInLevel, FrozenEnemiesDoNothingAndTheirBulletsHang) {
    EnemyFightScene scene("lineup");
    Enemy& pistol = scene.OfKind(kPistol);
    scene.ThePlayer().godMode = true;
    scene.PlacePlayerNear(pistol, Vector2d(300, 0));
    ASSERT_GT(scene.RunUntil([&] { return !pistol.Bullets().GetBullets().empty(); }, 200), 0);
    // A copy of the position, to compare with after the freeze.
    Vector2d bullet = pistol.Bullets().GetBullets()[0].position;
    size_t shots = scene.Effects().casings.size();
    scene.TheLevel().ToggleEnemiesFrozen();
    EXPECT_TRUE(pistol.IsFrozen());
    EXPECT_FALSE(BodyEnabled(pistol));
    scene.Run(120);
    EXPECT_EQ(scene.Effects().casings.size(), shots);
    // Still one after two seconds: the frozen bullet neither hit nor expired, and no new shot
    // joined it.
    ASSERT_EQ(pistol.Bullets().GetBullets().size(), 1u);
    EXPECT_EQ(pistol.Bullets().GetBullets()[0].position, bullet);
    scene.TheLevel().ToggleEnemiesFrozen();
    EXPECT_TRUE(BodyEnabled(pistol));
    // Thawing must bring back the behaviour as well as the body, so a further shot has to follow.
    EXPECT_GT(scene.RunUntil([&] { return scene.Effects().casings.size() > shots; }, 100), 0);
}

TEST(EnemyInLevel, AResetBringsTheDeadBackButLeavesTheFrozenOutOfTheWorld) {
    EnemyFightScene scene("lineup");
    Enemy& pistol = scene.OfKind(kPistol);
    Enemy& shotgun = scene.OfKind(1);
    scene.ThePlayer().godMode = true;
    scene.PlacePlayerNear(pistol, Vector2d(200, 0));
    // A bullet must be in the air before the kill, so that the reset has one to clear away.
    ASSERT_GT(scene.RunUntil([&] { return !pistol.Bullets().GetBullets().empty(); }, 200), 0);
    pistol.Kill(LevelEnemy::kKilledByImpact, Vector2d(1, 0));
    scene.TheLevel().Reset();
    EXPECT_FALSE(pistol.IsDead());
    EXPECT_EQ(pistol.state, Enemy::kIdle);
    EXPECT_TRUE(BodyEnabled(pistol));
    EXPECT_TRUE(pistol.Bullets().GetBullets().empty());
    EXPECT_NEAR((pistol.GetPosition() - pistol.spawnPosition).Length(), 0.0, 1e-3);

    scene.TheLevel().ToggleEnemiesFrozen();
    // The reset comes while the enemies are frozen. It must leave the freeze alone; only the next
    // toggle puts the body back into the world.
    scene.TheLevel().Reset();
    EXPECT_FALSE(BodyEnabled(shotgun)) << "still frozen";
    EXPECT_TRUE(shotgun.IsFrozen());
    scene.TheLevel().ToggleEnemiesFrozen();
    EXPECT_TRUE(BodyEnabled(shotgun));
}

TEST(EnemyInLevel, ADeadEnemyStaysOutOfTheWorldWhenThawed) {
    EnemyFightScene scene("lineup");
    Enemy& pistol = scene.OfKind(kPistol);
    pistol.Kill(LevelEnemy::kKilledByImpact, Vector2d(1, 0));
    scene.TheLevel().ToggleEnemiesFrozen();
    // The first toggle freezes, this one thaws. Thawing enables the bodies of living enemies, so
    // it has to pass over the dead.
    scene.TheLevel().ToggleEnemiesFrozen();
    EXPECT_FALSE(BodyEnabled(pistol));
}

namespace {
struct ThrowCase {
    const char* name;
    int kind;
    bool throws;
};

class EnemyGrenades : public ::testing::TestWithParam<ThrowCase> {};
}  // namespace

TEST_P(EnemyGrenades, ShotgunsAndSubMachineGunsThrowOneGrenadePerAlert) {
    EnemyFightScene scene("lineup");
    Enemy& enemy = scene.OfKind(GetParam().kind);
    scene.ThePlayer().godMode = true;
    scene.PlacePlayerNear(enemy, Vector2d(200, 0));
    // About four times the wait of a thrower. For the other kinds the limit runs out and the
    // result is -1.
    int thrown = scene.RunUntil([&] { return !scene.Explosions().grenades.empty(); }, 120);
    if (!GetParam().throws) {
        EXPECT_EQ(thrown, -1);
        return;
    }
    // Half a second of close sight after the alert.
    EXPECT_GE(thrown, 31);
    EXPECT_LE(thrown, 33);
    const FightExplosions::Throw& grenade = scene.Explosions().grenades[0];
    EXPECT_LT((grenade.start - enemy.GetPosition()).Length(), 5.0);
    // The direction is no unit vector but keeps roughly the length of the way to the player, 200
    // px here.
    EXPECT_GT(grenade.direction.x, 150.0);
    // Ten times the first wait with the player still in sight: the alert never ended, so no second
    // grenade may follow.
    scene.Run(300);
    EXPECT_EQ(scene.Explosions().grenades.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Enemy, EnemyGrenades,
                         ::testing::Values(ThrowCase{"Pistol", 0, false}, ThrowCase{"Shotgun", 1, true},
                                           ThrowCase{"SubMachineGun", 2, true},
                                           ThrowCase{"Zombie", 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyInLevel, AGrenadeScaresAnEnemyOncePerStep) {
    EnemyFightScene scene("lineup");
    Enemy& pistol = scene.OfKind(kPistol);
    Vector2d before = pistol.GetPosition();
    pistol.ScareAwayFrom(before + Vector2d(50, 0));
    pistol.ScareAwayFrom(before + Vector2d(0, 50));  // a second grenade of the same step
    EXPECT_TRUE(pistol.grenadePushed);
    // The push shows up as a velocity only after a physics step.
    scene.Run(1);
    b2Vec2 velocity = pistol.GetBody()->GetBody()->GetLinearVelocity();
    EXPECT_LT(velocity.x, 0.0f) << "pushed away from the first grenade";
    // The second grenade lay below and would have pushed the enemy upwards.
    EXPECT_NEAR(velocity.y, 0.0f, 1e-6f) << "the second did not push";
    pistol.ScareAwayFrom(pistol.GetPosition());  // a grenade right on it: no direction, no force
    EXPECT_TRUE(std::isfinite(pistol.GetPosition().x));
}

TEST(EnemyInLevel, TheSameFightGivesTheSameHash) {
    // Each call builds a new scene, so equal hashes show that nothing carries over from one fight
    // to the next.
    auto fight = [](double distancePx) {
        EnemyFightScene scene("lineup");
        scene.ThePlayer().godMode = true;
        scene.PlacePlayerNear(scene.OfKind(2), Vector2d(distancePx, 0));
        scene.Run(150);
        // Makes sure that shots are part of what is hashed. It can't be an ASSERT, which returns
        // without a value and so does not fit a function that returns one.
        EXPECT_FALSE(scene.OfKind(2).Bullets().GetBullets().empty());
        return scene.LevelHash();
    };
    uint64_t first = fight(200.0);
    EXPECT_EQ(fight(200.0), first);
    // Ten pixels of difference must show, or a hash that missed the fight would pass the check
    // above.
    EXPECT_NE(fight(210.0), first);
}
