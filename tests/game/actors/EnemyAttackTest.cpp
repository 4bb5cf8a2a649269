/*
 * Measures in ticks how enemies attack: the gaps between shots, the pause for a reload, the first
 * reaction and the time between blows. Each test puts the player beside one enemy of the "lineup"
 * fixture and runs single passes, noticing a shot by a new casing and a blow by lost health or, in
 * god mode, by the log. The expected numbers sit in the case tables, so a change to a weapon's
 * timing shows up there.
 */
#include <gtest/gtest.h>

#include "EnemyFightScene.h"

namespace {
// The ticks between one attack and the next, over `attacks` attacks.
std::vector<int> Gaps(const std::vector<int>& ticks) {
    std::vector<int> gaps;
    // Starts at the second entry, so an empty or single-shot list gives no gaps.
    for (size_t i = 1; i < ticks.size(); ++i) gaps.push_back(ticks[i] - ticks[i - 1]);
    return gaps;
}

struct GunCase {
    const char* name;
    int kind;
    int magazine;
    int shotGap;
    int reloadGap;
    size_t bulletsPerShot;
};

class EnemyGunTiming : public ::testing::TestWithParam<GunCase> {};
}  // namespace

TEST_P(EnemyGunTiming, ShotsAndReloadFollowTheFireTimer) {
    const GunCase& gun = GetParam();
    EnemyFightScene scene("lineup");
    Enemy& enemy = scene.OfKind(gun.kind);
    scene.ThePlayer().godMode = true;
    scene.PlacePlayerNear(enemy, Vector2d(200, 0));
    std::vector<int> shotTicks;
    // Two shots beyond the magazine take in the reload and one ordinary gap after it; the tick
    // limit ends the loop for an enemy that never fires.
    for (int tick = 1; shotTicks.size() < static_cast<size_t>(gun.magazine) + 2 && tick < 2000; ++tick) {
        size_t before = scene.Effects().casings.size();
        size_t bulletsBefore = enemy.Bullets().GetBullets().size();
        scene.Run(1);
        if (scene.Effects().casings.size() > before) {
            shotTicks.push_back(tick);
            // One bullet may vanish in the same pass as the shot, hence the - 1: a shotgun's 5
            // bullets must raise the count by at least 4.
            EXPECT_GE(enemy.Bullets().GetBullets().size(), bulletsBefore + gun.bulletsPerShot - 1);
        }
    }
    std::vector<int> expected(gun.magazine + 1, gun.shotGap);
    // The gap after the magazine's last shot is the reload. A pistol with 7 rounds fires 9 shots
    // here, giving six gaps of 26, then 98, then 26.
    expected[gun.magazine - 1] = gun.reloadGap;
    EXPECT_EQ(Gaps(shotTicks), expected);
}

INSTANTIATE_TEST_SUITE_P(Enemy, EnemyGunTiming,
                         ::testing::Values(GunCase{"Pistol", 0, 7, 26, 98, 1},
                                           GunCase{"Shotgun", 1, 6, 32, 92, 5},
                                           GunCase{"SubMachineGun", 2, 30, 8, 129, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyGunTiming, APistolWaitsItsReactionAndOneIntervalBeforeTheFirstShot) {
    EnemyFightScene scene("lineup");
    Enemy& pistol = scene.OfKind(0);
    scene.ThePlayer().godMode = true;
    scene.PlacePlayerNear(pistol, Vector2d(200, 0));
    int spotted = scene.RunUntil([&] { return pistol.state == Enemy::kChasing; }, 5);
    ASSERT_EQ(spotted, 1);
    // Counted from the pass after the player was spotted, so 7 + 26 = 33.
    int firstShot = scene.RunUntil([&] { return !scene.Effects().casings.empty(); }, 200);
    // 0.1 s of reaction (7 ticks), then a full 0.4 s interval (26 ticks).
    EXPECT_EQ(firstShot, 33);
}

namespace {
struct BlowCase {
    const char* name;
    int kind;
    int blowGap;
    int healthAfterOneBlow;
};

class EnemyBlows : public ::testing::TestWithParam<BlowCase> {};
}  // namespace

TEST_P(EnemyBlows, FightersStrikeOnTheirTimerAndZombiesHitTwice) {
    const BlowCase& fighter = GetParam();
    EnemyFightScene scene("lineup");
    Enemy& enemy = scene.OfKind(fighter.kind);
    scene.PlacePlayerNear(enemy, Vector2d(22, 0));
    int first = scene.RunUntil([&] { return scene.ThePlayer().health < 100; }, 200);
    ASSERT_GT(first, 0);
    // A zombie's two hits land in the same pass: health drops from 100 straight to 50, while the
    // stunstick's single hit leaves 75.
    EXPECT_EQ(scene.ThePlayer().health, fighter.healthAfterOneBlow);
    // The score has ticked once since the blow.
    EXPECT_NEAR(scene.Score().hitFlash, 0.5 - 1.0 / 60.0, 1e-6);
    int health = scene.ThePlayer().health;
    // Switched on after the first blow, so the log holds no earlier line and its first one marks
    // the second blow.
    scene.ThePlayer().godMode = true;
    int second = scene.RunUntil([&] { return scene.LogCount("I AM INVINCIBLE!") > 0; }, 200);
    EXPECT_EQ(second, fighter.blowGap);
    EXPECT_EQ(scene.ThePlayer().health, health);
}

INSTANTIATE_TEST_SUITE_P(Enemy, EnemyBlows,
                         ::testing::Values(BlowCase{"Stunstick", 3, 49, 75}, BlowCase{"Zombie", 4, 49, 50},
                                           BlowCase{"FastZombie", 5, 26, 50}),
                         [](const auto& info) { return std::string(info.param.name); });
