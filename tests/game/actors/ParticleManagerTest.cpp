/*
 * Checks the traces a fight leaves behind: casings, sparks of bullet hits, ragdolls, blasts and
 * grenades. Most tests add effects straight to a scene's particle manager, run whole ticks and
 * read its lists, while one lets an enemy shoot so that positions and normals come from real
 * bullets. The last plays a whole fight twice and compares hashes of the level, so state that
 * differs between two equal runs shows up there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ExplosionsScene.h"
#include "game/actors/Player.h"

namespace {

const Vector2d kOpenPx(1200.0, 500.0);

TEST(Casings, LandWithin16PixelsOfTheShooterAndPointRightAndDown) {
    ExplosionsScene scene;
    // So many are needed for the spread check below: if they fall evenly over 32 px, one casing
    // misses the outer 2 px of a side 15 times in 16, but 500 in a row practically never do.
    for (int i = 0; i < 500; ++i) scene.Particles().AddCasing(kOpenPx.x, kOpenPx.y);
    ASSERT_EQ(scene.Particles().GetCasings().size(), 500u);
    double smallestX = 1e9, largestX = -1e9;
    for (const auto& casing : scene.Particles().GetCasings()) {
        EXPECT_GE(casing->end.x, kOpenPx.x - 16.0);
        EXPECT_LE(casing->end.x, kOpenPx.x + 15.99 + 1e-9);
        EXPECT_GE(casing->end.y, kOpenPx.y - 16.0);
        EXPECT_LE(casing->end.y, kOpenPx.y + 15.99 + 1e-9);
        // The end is the scattered point; the start is 2 px from it, never to its left or above
        // it.
        Vector2d along = casing->start - casing->end;
        EXPECT_NEAR(along.Length(), 2.0, 1e-9);
        EXPECT_GE(along.x, 0.0);
        EXPECT_GE(along.y, 0.0);
        smallestX = std::min(smallestX, casing->end.x);
        largestX = std::max(largestX, casing->end.x);
    }
    // They spread over the whole span.
    EXPECT_LT(smallestX, kOpenPx.x - 14.0);
    EXPECT_GT(largestX, kOpenPx.x + 14.0);
    scene.Run(120);
    EXPECT_EQ(scene.Particles().GetCasings().size(), 500u);  // casings never go by themselves
}

// The parameter is the normal passed to AddBulletHit, a unit vector in each case.
class Sparks : public ::testing::TestWithParam<Vector2d> {};

TEST_P(Sparks, TenFanOutOnTheSideOppositeToTheNormal) {
    ExplosionsScene scene;
    Vector2d n = GetParam();
    for (int i = 0; i < 50; ++i) scene.Particles().AddBulletHit(kOpenPx, n);
    for (const auto& impact : scene.Particles().GetImpacts()) {
        ASSERT_EQ(impact->sparks.size(), 10u);
        for (const BulletHit::Spark& spark : impact->sparks) {
            EXPECT_NEAR(spark.direction.Length(), 1.0, 1e-9);
            // A dot product of at most 0 puts the spark in the half plane facing away from the
            // normal; for (1, 0) that means no spark moves right.
            EXPECT_LE(spark.direction.x * n.x + spark.direction.y * n.y, 1e-9);
            EXPECT_GE(spark.speed, 0.2);
            EXPECT_LE(spark.speed, 3.19 + 1e-9);
            EXPECT_EQ(spark.position, kOpenPx);
        }
    }
    scene.Run(1);
    const BulletHit& first = *scene.Particles().GetImpacts()[0];
    for (const BulletHit::Spark& spark : first.sparks) {
        Vector2d moved = spark.position - kOpenPx;
        // Speed is in pixels a tick, so one tick moves a spark by exactly its speed along its unit
        // direction.
        EXPECT_NEAR(moved.Length(), spark.speed, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Normals, Sparks,
                         ::testing::Values(Vector2d(1.0, 0.0), Vector2d(0.0, -1.0), Vector2d(-0.6, 0.8)));

TEST(Impacts, FadeAfterFiveTicksAndGoAtTen) {
    ExplosionsScene scene;
    scene.Particles().AddBulletHit(kOpenPx, Vector2d(0.0, 1.0));
    // Indexed by age. Past age 5 a tenth of 255 goes each tick, with the fraction dropped: age 6
    // gives 229.5, so 229, and age 9 gives 153. The impact is removed at age 10, while still about
    // half opaque.
    const int expected[] = {255, 255, 255, 255, 255, 255, 229, 204, 178, 153};
    for (int age = 0; age < 10; ++age) {
        ASSERT_EQ(scene.Particles().GetImpacts().size(), 1u) << "at age " << age;
        EXPECT_EQ(scene.Particles().GetImpacts()[0]->Alpha(), expected[age]) << "at age " << age;
        EXPECT_EQ(scene.Particles().GetImpacts()[0]->age, age);
        scene.Run(1);
    }
    EXPECT_TRUE(scene.Particles().GetImpacts().empty());
}

TEST(Impacts, AddedWhileOthersExpireNoneIsSkipped) {
    ExplosionsScene scene;
    for (int i = 0; i < 12; ++i) {
        scene.Particles().AddBulletHit(kOpenPx, Vector2d(1.0, 0.0));
        scene.Run(1);
    }
    // Added one a tick: the ten youngest are left, ages 1 to 10 short of their end.
    ASSERT_EQ(scene.Particles().GetImpacts().size(), 9u);
    // The oldest comes first, and even the newest has been through one tick, so the ages run from
    // 9 down to 1. An impact passed over while an expired one was being removed would lag a tick
    // and break the sequence.
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(scene.Particles().GetImpacts()[i]->age, 9.0 - i);
}

TEST(Effects, AnEnemysShotsLeaveCasingsBesideItAndSparksThatFaceIt) {
    ExplosionsScene scene;
    // Keeps the player alive as a target for as long as the gunner needs.
    scene.ThePlayer().godMode = true;
    Enemy& gunner = scene.EnemyAt(0);
    ExplosionsScene::PlaceEnemy(gunner, {1300.0, 500.0});
    // The others stay far off, dormant.
    ExplosionsScene::PlaceEnemy(scene.EnemyAt(1), {100.0, 100.0});
    ExplosionsScene::PlaceEnemy(scene.EnemyAt(2), {100.0, 200.0});
    scene.PlacePlayer({1450.0, 500.0});
    int passes = scene.RunUntil([&] { return !scene.Particles().GetImpacts().empty(); }, 600);
    ASSERT_GT(passes, 0) << "no bullet reached a wall";
    ASSERT_FALSE(scene.Particles().GetCasings().empty());
    for (const auto& casing : scene.Particles().GetCasings()) {
        // The farthest corner of the 16 px scatter is about 22.6 px away; the other 20 px are
        // slack, as the gunner's position is read after the shots and not at each of them.
        EXPECT_LT((casing->end - gunner.GetPosition()).Length(), 16.0 * std::sqrt(2.0) + 20.0);
    }
    // The bullets fly right into the room's outer wall at x = 1600; the sparks fly back.
    const BulletHit& impact = *scene.Particles().GetImpacts()[0];
    EXPECT_NEAR(impact.position.x, 1600.0, 15.0);
    // Sparks leave on the side opposite to the normal, so flying left fits a normal that points
    // right, into the wall.
    for (const BulletHit::Spark& spark : impact.sparks) EXPECT_LE(spark.direction.x, 1e-9);
}

TEST(Effects, ARestartClearsEverything) {
    ExplosionsScene scene;
    // Taken before the restart and read after it, so the test relies on Reset emptying this same
    // manager rather than replacing it.
    ParticleManager& particles = scene.Particles();
    particles.AddCasing(kOpenPx.x, kOpenPx.y);
    particles.AddBulletHit(kOpenPx, Vector2d(1.0, 0.0));
    particles.AddRagdoll(3, 0, kOpenPx, Vector2d(100.0, 0.0), 1.0);
    particles.AddGrabbableRagdoll(4, 1, &scene.ThePlayer(), scene.TheLevel().levelBody.get(), kOpenPx,
                                  Vector2d(), 0.0);
    scene.TheLevel().explosions->AddExplosion(kOpenPx.x, kOpenPx.y);
    scene.DropGrenade(kOpenPx);
    scene.Run(1);
    scene.TheLevel().Reset();
    EXPECT_TRUE(particles.GetCasings().empty());
    EXPECT_TRUE(particles.GetImpacts().empty());
    EXPECT_TRUE(particles.GetRagdolls().empty());
    EXPECT_TRUE(particles.GetRagdollProps().empty());
    EXPECT_TRUE(scene.Blasts().GetBlasts().empty());
    EXPECT_TRUE(scene.Blasts().GetScorchMarks().empty());
    EXPECT_TRUE(scene.Blasts().GetGrenades().empty());
}

/// A short fight of blasts, a grenade, ragdolls and effects; the level's hash after it.
std::vector<uint64_t> PlayFight(bool oneMoreCasing) {
    ExplosionsScene scene;
    scene.ThePlayer().godMode = true;
    ExplosionsScene::PlaceEnemy(scene.EnemyAt(0), {1200.0, 450.0});
    ExplosionsScene::PlaceEnemy(scene.EnemyAt(1), {1250.0, 520.0});
    scene.PlacePlayer({1000.0, 500.0});
    std::vector<uint64_t> hashes;
    scene.Run(30);
    scene.TheLevel().explosions->AddExplosion(1220.0, 480.0);
    scene.DropGrenade({1100.0, 600.0});
    // Added before the first hash. Casings do not expire, so this one still counts in the last
    // hash, the one compared for a difference.
    if (oneMoreCasing) scene.Particles().AddCasing(900.0, 500.0);
    for (int i = 0; i < 3; ++i) {
        // The hashes are taken after 70, 110 and 150 ticks in all, so a mismatch also tells
        // roughly when two runs parted.
        scene.Run(40);
        hashes.push_back(scene.LevelHash());
    }
    return hashes;
}

TEST(Effects, AFightReplaysToTheSameHashAndEveryEffectCounts) {
    std::vector<uint64_t> first = PlayFight(false);
    std::vector<uint64_t> again = PlayFight(false);
    std::vector<uint64_t> other = PlayFight(true);
    EXPECT_EQ(first, again);
    EXPECT_NE(first.back(), other.back());
}

}  // namespace
