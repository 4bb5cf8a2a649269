/*
 * Tests how enemies switch between idling, wandering and chasing, and where they stop and look.
 * The tests place the player by an enemy, run passes and read the enemy's public state. Its target
 * field carries the goal of each move: the last sight of the player in a chase, a chosen point in
 * a wander.
 */
#include <gtest/gtest.h>

#include "EnemyFightScene.h"

namespace {
constexpr int kPistol = 0;

double DistanceToPlayer(EnemyFightScene& scene, const Enemy& enemy) {
    return (scene.PlayerCentre() - enemy.GetPosition()).Length();
}
}  // namespace

TEST(EnemyChase, AGunnerClosesInAndKeepsItsDistance) {
    EnemyFightScene scene("lineup");
    Enemy& pistol = scene.OfKind(kPistol);
    // Long fire could otherwise kill the player, and a dead player ends the chase.
    scene.ThePlayer().godMode = true;
    scene.PlacePlayerNear(pistol, Vector2d(340, 0));
    scene.Run(300);
    EXPECT_EQ(pistol.state, Enemy::kChasing);
    // The distance differs between 190 and 209, so the checks below use the enemy's own value:
    // with 200 it must end between 175 and 201 px away.
    ASSERT_GE(pistol.keepDistance, 190);
    ASSERT_LE(pistol.keepDistance, 209);
    double distance = DistanceToPlayer(scene, pistol);
    EXPECT_LT(distance, pistol.keepDistance + 1.0) << "it came closer";
    EXPECT_GT(distance, pistol.keepDistance - 25.0) << "but not all the way";
    EXPECT_LT(SpeedOfBody(pistol.GetBody()), 5.0) << "and stands there";
}

TEST(EnemyChase, FightersRunUpToThePlayer) {
    EnemyFightScene scene("lineup");
    Enemy& zombie = scene.OfKind(5);
    scene.ThePlayer().godMode = true;
    scene.PlacePlayerNear(zombie, Vector2d(0, 300));
    // Far closer than the 190 px at which a gunner may stop.
    EXPECT_GT(scene.RunUntil([&] { return DistanceToPlayer(scene, zombie) < 30.0; }, 300), 0);
    EXPECT_EQ(zombie.state, Enemy::kChasing);
}

TEST(EnemyChase, ALostPlayerIsSoughtWhereLastSeen) {
    EnemyFightScene scene("wall");  // the enemy at (800, 500), the wall at x 880-920, y 300-700
    Enemy& pistol = scene.OfKind(kPistol);
    scene.ThePlayer().godMode = true;
    scene.PlacePlayer(Vector2d(800, 250));
    // A result of 1 means that the very first pass noticed the player.
    ASSERT_EQ(scene.RunUntil([&] { return pistol.state == Enemy::kChasing; }, 3), 1);
    Vector2d lastSeen = pistol.target;
    // The straight line from (800, 500) to here crosses the wall, so the target must stay at the
    // old place near (800, 250).
    scene.PlacePlayer(Vector2d(1000, 500));  // behind the wall
    int back = scene.RunUntil([&] { return pistol.state == Enemy::kIdle; }, 600);
    ASSERT_GT(back, 0);
    EXPECT_LT((pistol.GetPosition() - lastSeen).Length(), 20.0);
    EXPECT_EQ(pistol.target, lastSeen);
}

TEST(EnemyChase, EnemiesGiveUpOnADeadPlayer) {
    EnemyFightScene scene("lineup");
    Enemy& pistol = scene.OfKind(kPistol);
    scene.PlacePlayerNear(pistol, Vector2d(200, 0));
    ASSERT_EQ(scene.RunUntil([&] { return pistol.state == Enemy::kChasing; }, 3), 1);
    // Set directly between two passes, so that a single pass must be enough for the enemy to
    // notice.
    scene.ThePlayer().health = 0;
    scene.Run(1);
    EXPECT_EQ(pistol.state, Enemy::kIdle);
    // Casings serve as the count of shots, because the recorder never removes them, while bullets
    // vanish.
    size_t shots = scene.Effects().casings.size();
    scene.Run(120);
    EXPECT_EQ(scene.Effects().casings.size(), shots) << "nobody shoots at the dead";
}

TEST(EnemyChase, AnIdlerWandersToAPlaceItCanSeeAndStopsThere) {
    EnemyFightScene scene("wall");
    Enemy& pistol = scene.OfKind(kPistol);
    scene.PlacePlayer(Vector2d(800, 850));  // 350 px below: awake, but out of sight
    // Less than one pass of 1/60 s, so the wander starts at once.
    pistol.idleTimer = 0.01;
    ASSERT_GT(scene.RunUntil([&] { return pistol.state == Enemy::kWandering; }, 5), 0);
    Vector2d goal = pistol.target;
    EXPECT_LE(std::abs(goal.x - 800), 200.0);
    EXPECT_LE(std::abs(goal.y - 500), 200.0);
    EXPECT_EQ(pistol.LineOfSight(goal), 0);
    EXPECT_GT(scene.RunUntil([&] { return pistol.state == Enemy::kIdle; }, 600), 0);
    // The timer is read on the pass that ended the walk, when it has just been set anew to between
    // 1 and 4.9 seconds.
    EXPECT_GE(pistol.idleTimer, 1.0 - 1e-9);
    EXPECT_LE(pistol.idleTimer, 4.9 + 1e-9);
}

TEST(EnemyChase, GunnersFaceDownTheirAimAndFightersFaceRight) {
    EnemyFightScene scene("lineup");
    Enemy& pistol = scene.OfKind(kPistol);
    Enemy& stunstick = scene.OfKind(3);
    scene.ThePlayer().godMode = true;
    // Straight to the right of each: a gunner's picture (facing down) turns by -90 degrees,
    // a fighter's (facing right) not at all.
    scene.PlacePlayerNear(pistol, Vector2d(200, 0));
    scene.Run(3);
    // With y pointing down, a picture facing (0, 1) turned by -90 degrees faces (1, 0), towards
    // the player.
    EXPECT_NEAR(pistol.GetBody()->GetBody()->GetAngle(), -3.14159265 / 2, 0.05);
    scene.PlacePlayerNear(stunstick, Vector2d(200, 0));
    scene.Run(3);
    EXPECT_NEAR(stunstick.GetBody()->GetBody()->GetAngle(), 0.0, 0.05);
}
