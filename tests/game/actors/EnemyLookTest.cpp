/*
 * Plays fights in the "zoo" fixture at 1920 x 1080 and checks how enemies and bullets are drawn by
 * reading single pixels of the headless screen. A world point goes through the engine's view
 * matrix to find its pixel, so the pass that draws the frame has to run before the pixel is read.
 * The player is put in god mode at the start so that enemy fire does not disturb the scene. Frames
 * can also be saved as pictures, but no check compares them with a stored one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "EnemyFightScene.h"
#include "engine/platform/HeadlessPlatform.h"

namespace {
// Frames go to this folder when the variable names one (for people to look at).
std::string FrameFolder() {
    // getenv returns null for an unset variable and a std::string must not be built from null, so
    // that case becomes an empty string, which SaveFrameIfAsked takes as "save nothing".
    const char* folder = std::getenv("KORVEL_ENEMY_FRAMES");
    return folder ? folder : "";
}

void SaveFrameIfAsked(EnemyFightScene& scene, const std::string& name) {
    std::string folder = FrameFolder();
    if (!folder.empty()) {
        EXPECT_TRUE(scene.SaveFrame(folder + "/" + name + ".png"));
    }
}

Vector2d ScreenPoint(EnemyFightScene& scene, const Vector2d& worldPx) {
    return scene.Play().Engine().GetViewMatrix().TransformPoint(worldPx);
}

// The casts drop the fraction, so a point at 960.7 reads column 960.
uint32_t PixelAt(EnemyFightScene& scene, const Vector2d& screenPx) {
    return scene.Play().Headless().ReadPixel(static_cast<int>(screenPx.x), static_cast<int>(screenPx.y));
}
}  // namespace

TEST(EnemyLook, EveryKindIsDrawnWhereItStandsAndTheDeadAreNot) {
    EnemyFightScene scene("zoo", 1920, 1080);
    scene.Play().Platform().SetMousePosition(960, 540);
    scene.ThePlayer().godMode = true;
    // Frozen enemies stay where they stand, so a pixel that differs later comes from the kill and
    // not from an enemy walking off.
    scene.TheLevel().ToggleEnemiesFrozen();
    scene.Run(120);  // the camera settles on the player and the level's first flash fades
    SaveFrameIfAsked(scene, "enemies_standing");
    std::vector<uint32_t> alive;
    for (Enemy* enemy : scene.factory.enemies)
        alive.push_back(PixelAt(scene, ScreenPoint(scene, enemy->GetPosition())));
    for (Enemy* enemy : scene.factory.enemies) enemy->Kill(LevelEnemy::kKilledByImpact, Vector2d(0, -1));
    scene.Run(1);
    // alive[i] belongs to enemies[i], so the factory's list must keep its order and length between
    // the two loops.
    for (size_t i = 0; i < alive.size(); ++i) {
        Enemy& enemy = *scene.factory.enemies[i];
        EXPECT_NE(PixelAt(scene, ScreenPoint(scene, enemy.GetPosition())), alive[i]) << "kind " << enemy.kind;
    }
}

TEST(EnemyLook, AFightShowsBulletsInFlight) {
    EnemyFightScene scene("zoo", 1920, 1080);
    scene.Play().Platform().SetMousePosition(960, 540);
    scene.ThePlayer().godMode = true;
    Enemy& smg = scene.OfKind(2);
    // A bullet that has left the gun (a fresh one lies under its shooter's picture).
    auto flying = [&]() -> const EnemyBullets::Bullet* {
        for (const auto& bullet : smg.Bullets().GetBullets()) {
            if (bullet.age >= 3) return &bullet;
        }
        return nullptr;
    };
    // This has to be an ASSERT: after a timeout flying() is null, and it is dereferenced just
    // below.
    ASSERT_GT(scene.RunUntil([&] { return flying() != nullptr; }, 200), 0);
    SaveFrameIfAsked(scene, "enemies_fighting");
    // It is drawn as a white streak behind its point.
    const EnemyBullets::Bullet& bullet = *flying();
    // The sample is taken 0.6 of the velocity back from the bullet's point, inside the streak
    // rather than at its tip.
    Vector2d streak = ScreenPoint(scene, bullet.position - bullet.velocity * 0.6);
    uint32_t pixel = PixelAt(scene, streak);
    EXPECT_GT(RedOf(pixel), 200);
    EXPECT_GT(GreenOf(pixel), 200);
    EXPECT_GT(BlueOf(pixel), 200);
    scene.Run(40);
    SaveFrameIfAsked(scene, "enemies_closing_in");
}

TEST(EnemyLook, AFightWithTheLevelsOwnEffects) {
    EnemyFightScene scene("zoo", 1920, 1080, true);
    scene.Play().Platform().SetMousePosition(960, 540);
    scene.ThePlayer().godMode = true;
    scene.Run(45);
    SaveFrameIfAsked(scene, "fight_grenade_thrown");
    // The sub-machine gunner falls to a blast at its feet.
    Enemy& smg = scene.OfKind(2);
    scene.TheLevel().explosions->AddExplosion(smg.GetPosition().x, smg.GetPosition().y + 20);
    scene.Run(4);
    SaveFrameIfAsked(scene, "fight_blast");
    EXPECT_TRUE(smg.IsDead());
    bool doubled = false;
    // Other enemies may be among the kills, so the whole list is searched for one worth 2 x 40 =
    // 80 points.
    for (const auto& kill : scene.Score().pendingKills) doubled = doubled || kill.points == 80;
    EXPECT_TRUE(doubled) << "a blast doubles the gunner's 40 points";
    scene.Run(60);
    SaveFrameIfAsked(scene, "fight_after");
}
