/*
 * Tests how enemy bullets fly, hit, expire and cost the player health and score. Two tests drive a
 * bullet list of their own, where one Update call is one tick; the others let an enemy of the
 * scene shoot and poll with RunUntil, which runs a pass, checks, and returns the pass number or
 * -1. The player starts with 100 health and loses 25 per hit, so 75 and 50 stand for one and two
 * hits.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EnemyFightScene.h"

namespace {
constexpr int kPistol = 0;

struct PassCase {
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    double offsetPx;  // how far beside the player's centre the bullet passes
    bool hits;
};

class EnemyBulletHits : public ::testing::TestWithParam<PassCase> {};
}  // namespace

TEST_P(EnemyBulletHits, ABulletHitsWithinTenPixelsOnBothAxes) {
    EnemyFightScene scene("lineup");
    Vector2d player(3500, 700);
    scene.PlacePlayer(player);
    // Belongs to no enemy, so the shots of the scene's enemies can't end up in it and blur the
    // check for emptiness.
    EnemyBullets bullets;
    // From 100 px to the left at 14 px a tick the x offsets run ... -16, -2, 12, so a single step
    // falls within ten pixels and the y offset alone decides. The null level body leaves out
    // walls.
    bullets.Fire(player + Vector2d(-100, GetParam().offsetPx), Vector2d(14, 0), nullptr);
    // A miss travels 280 px, ending 180 px beyond the player, and is still far from the end of its
    // lifetime.
    for (int tick = 0; tick < 20; ++tick)
        bullets.Update(&scene.ThePlayer(), &scene.Score(), nullptr, nullptr);
    EXPECT_EQ(scene.ThePlayer().health, GetParam().hits ? 75 : 100);
    EXPECT_EQ(bullets.GetBullets().empty(), GetParam().hits) << "a bullet that hit is gone";
    // The hit direction is the bullet's whole velocity, not a unit vector, and stays zero after a
    // miss.
    EXPECT_EQ(scene.ThePlayer().lastHitDirection, GetParam().hits ? Vector2d(14, 0) : Vector2d(0, 0));
}

INSTANTIATE_TEST_SUITE_P(Enemy, EnemyBulletHits,
                         ::testing::Values(PassCase{"JustInsideBelow", 9.9, true},
                                           PassCase{"JustInsideAbove", -9.9, true},
                                           PassCase{"AtTenPixels", 10.0, false},
                                           PassCase{"Wide", 30.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyBullets, EachHitCostsTenPointsButTheScoreStopsAtZero) {
    EnemyFightScene scene("lineup");
    Enemy& pistol = scene.OfKind(kPistol);
    scene.Score().score = 15;
    scene.PlacePlayerNear(pistol, Vector2d(150, 0));
    // RunUntil stops on the very pass of the first hit, so the score is read before a second one:
    // 15 - 10 = 5.
    ASSERT_GT(scene.RunUntil([&] { return scene.ThePlayer().health == 75; }, 200), 0);
    EXPECT_EQ(scene.Score().score, 5);
    EXPECT_GT(scene.Score().hitFlash, 0.45);
    ASSERT_GT(scene.RunUntil([&] { return scene.ThePlayer().health == 50; }, 200), 0);
    // Another ten points off 5 would give -5; the score is held at zero.
    EXPECT_EQ(scene.Score().score, 0);
    EXPECT_EQ(scene.LogCount("Player hit!"), 2);
}

TEST(EnemyBullets, ABulletStopsAtTheFirstWallFromTheMuzzle) {
    EnemyFightScene scene("twowalls");  // walls at x 600-610 and 1000-1010, the outline at 1600
    Enemy& pistol = scene.OfKind(kPistol);
    scene.ThePlayer().godMode = true;
    scene.PlacePlayerNear(pistol, Vector2d(150, 0));
    ASSERT_GT(scene.RunUntil([&] { return !pistol.Bullets().GetBullets().empty(); }, 200), 0);
    // Out of the line of fire (and out of sight) before the bullet arrives.
    scene.PlacePlayer(Vector2d(450, 900));
    // A copy, because the list changes while the passes below run.
    EnemyBullets::Bullet first = pistol.Bullets().GetBullets()[0];
    EXPECT_TRUE(first.reachesWall);
    // 275 / 14 is 19.6, rounded down: after 19 ticks the bullet is at 325 + 266 = 591, and a
    // twentieth would put it at 605, inside the wall.
    EXPECT_EQ(first.lifetime, 19) << "(600 - 325) / 14 ticks to the first wall";
    double farthest = 0;
    scene.RunUntil(
        [&] {
            // Sampled after every pass, since nothing is left to measure once the list is empty.
            for (const auto& bullet : pistol.Bullets().GetBullets())
                farthest = std::max(farthest, bullet.position.x);
            return pistol.Bullets().GetBullets().empty();
        },
        100);
    EXPECT_LT(farthest, 600.0) << "the bullet is never seen past the wall";
    ASSERT_EQ(scene.Effects().bulletHits.size(), 1u);
    const auto& hit = scene.Effects().bulletHits[0];
    EXPECT_GE(hit.position.x, 600.0);
    // The hit may lie at most one 14 px step behind the wall's face at 600.
    EXPECT_LT(hit.position.x, 614.0);
    // The wall faces the shooter; the stored normal points on, so the sparks fly back.
    EXPECT_GT(hit.normal.x, 0.99);
}

TEST(EnemyBullets, ABulletThatMeetsNoWallVanishesAfterFiveHundredTicks) {
    EnemyFightScene scene("lineup");  // 7200 px long: the far point stays inside
    scene.PlacePlayer(Vector2d(3500, 1100));
    EnemyBullets bullets;
    bullets.Fire(Vector2d(100, 600), Vector2d(14, 0), scene.TheLevel().levelBody.get());
    ASSERT_EQ(bullets.GetBullets().size(), 1u);
    EXPECT_FALSE(bullets.GetBullets()[0].reachesWall);
    EXPECT_EQ(bullets.GetBullets()[0].lifetime, 500);
    // The 500 updates use up the lifetime and bring the bullet to 100 + 500 * 14 = 7100, still
    // short of the level's end. Only the update after them removes it.
    for (int tick = 0; tick < 500; ++tick) bullets.Update(nullptr, nullptr, nullptr, &scene.Effects());
    EXPECT_EQ(bullets.GetBullets().size(), 1u);
    bullets.Update(nullptr, nullptr, nullptr, &scene.Effects());
    EXPECT_TRUE(bullets.GetBullets().empty());
    EXPECT_TRUE(scene.Effects().bulletHits.empty()) << "no wall, no sparks";
}

TEST(EnemyBullets, ABulletFliesOnAfterItsShooterDies) {
    EnemyFightScene scene("lineup");
    Enemy& pistol = scene.OfKind(kPistol);
    scene.PlacePlayerNear(pistol, Vector2d(200, 0));
    ASSERT_GT(scene.RunUntil([&] { return !pistol.Bullets().GetBullets().empty(); }, 200), 0);
    // Killed with the shot still in the air: the bullets belong to the enemy, so a dead enemy must
    // go on moving them. At 14 px a tick 200 px take about 15 passes, half the limit below.
    pistol.Kill(LevelEnemy::kKilledByImpact, Vector2d(-1, 0));
    ASSERT_TRUE(pistol.IsDead());
    EXPECT_GT(scene.RunUntil([&] { return scene.ThePlayer().health < 100; }, 30), 0);
    EXPECT_EQ(scene.ThePlayer().health, 75);
    EXPECT_TRUE(pistol.Bullets().GetBullets().empty());
    scene.Run(200);
    EXPECT_EQ(scene.ThePlayer().health, 75) << "the dead shoot no more";
}

TEST(EnemyBullets, ShotsEjectCasingsAtTheShooter) {
    EnemyFightScene scene("lineup");
    Enemy& shotgun = scene.OfKind(1);
    scene.ThePlayer().godMode = true;
    scene.PlacePlayerNear(shotgun, Vector2d(200, 0));
    ASSERT_GT(scene.RunUntil([&] { return !scene.Effects().casings.empty(); }, 200), 0);
    EXPECT_EQ(scene.Effects().casings.size(), 1u) << "one casing for five pellets";
    // Read on the pass of the shot, before a pellet can reach the player.
    EXPECT_EQ(shotgun.Bullets().GetBullets().size(), 5u);
    EXPECT_LT((scene.Effects().casings[0] - shotgun.GetPosition()).Length(), 20.0);
}
