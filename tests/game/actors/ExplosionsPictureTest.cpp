/*
 * Paints a staged fight and checks by pixel brightness and colour that blasts, scorch marks and
 * casings show up on screen. The fixture's constructor sets the stage around one blast point, and
 * the tests then run passes, save a frame and sample pixels of that same frame. Samples are
 * compared with the ground before the blast or between colour channels, so no exact colour is
 * fixed. The saved frames are for people and are not compared with anything.
 */
#include <gtest/gtest.h>

#include <string>

#include "ExplosionsScene.h"
#include "game/actors/Barrel.h"
#include "game/actors/Player.h"
#include "game/screens/LevelManager.h"

namespace {

const Vector2d kBlastPx(500.0, 300.0);

// The sum of the three channels, from 0 to 765; alpha is left out.
int Brightness(uint32_t argb) {
    return RedOf(argb) + GreenOf(argb) + BlueOf(argb);
}

/// A fight on the fixture's ground painted frame by frame: gunners shooting (casings and
/// sparks), a blast that kills two of them (ragdolls, a scorch mark) and a grenade in
/// flight. The frames are written to the test's temporary folder for people to look at.
class ExplosionsPicture : public ::testing::Test {
protected:
    ExplosionsPicture() {
        scene.ThePlayer().godMode = true;
        scene.PlacePlayer({420.0, 320.0});
        scene.AimAlong({1.0, -0.2});
        // The first two enemies stand about 42 px and 53 px from the blast point, inside the 80 px
        // in which a blast kills. The third is 150 px away, so it survives to throw the grenade
        // later.
        ExplosionsScene::PlaceEnemy(scene.EnemyAt(0), kBlastPx + Vector2d(30.0, -30.0));
        ExplosionsScene::PlaceEnemy(scene.EnemyAt(1), kBlastPx + Vector2d(40.0, 35.0));
        ExplosionsScene::PlaceEnemy(scene.EnemyAt(2), {620.0, 390.0});
        ExplosionsScene::PlaceBody(scene.PropAt(2).GetBody(), kBlastPx + Vector2d(-25.0, 10.0));
        ExplosionsScene::PlaceBody(scene.PropAt(0).GetBody(), kBlastPx + Vector2d(-10.0, 60.0));
    }

    /// The screen pixel over a world point in the last frame.
    uint32_t PixelAt(const Vector2d& worldPx) {
        Vector2d screen = scene.Play().Play().ViewMatrix().TransformPoint(worldPx);
        return scene.Play().Headless().ReadPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    void Save(const std::string& name) {
        std::string path = ::testing::TempDir() + "korvel-effects-" + name + ".png";
        // A frame that cannot be written fails the test, but the run goes on to the pixel checks.
        EXPECT_TRUE(scene.SaveFrame(path));
        std::printf("frame: %s\n", path.c_str());
    }

    ExplosionsScene scene;
};

TEST_F(ExplosionsPicture, ABlastFlaresThenLeavesAScorchMarkRagdollsAndCasings) {
    scene.Run(45);
    Save("shooting");
    // Read before the blast from the same point, so that flare and scorch mark are measured
    // against the real ground.
    uint32_t groundBefore = PixelAt(kBlastPx);
    EXPECT_FALSE(scene.Particles().GetCasings().empty());

    scene.TheLevel().explosions->AddExplosion(kBlastPx.x, kBlastPx.y);
    // Four passes are well inside the blast's 19 ticks, so the flare is still on screen.
    scene.Run(4);
    Save("blast");
    uint32_t flare = PixelAt(kBlastPx);
    EXPECT_GT(Brightness(flare), Brightness(groundBefore) + 60);

    // With the four passes before, 44 have gone by, so the flare is over and the scorch mark lies
    // open.
    scene.Run(40);
    Save("after");
    uint32_t scorched = PixelAt(kBlastPx);
    EXPECT_LT(Brightness(scorched), Brightness(groundBefore) - 30);
    EXPECT_EQ(scene.Particles().GetRagdolls().size(), 2u);

    Enemy& thrower = scene.EnemyAt(2);
    scene.TheLevel().explosions->ThrowGrenade(scene.TheLevel().levelBody.get(), &scene.ThePlayer(),
                                              thrower.GetPosition(),
                                              scene.PlayerCentre() - thrower.GetPosition());
    scene.Run(8);
    Save("grenade");
    // The trail needs several ticks to grow, which is why the grenade flies for eight passes
    // first.
    EXPECT_GT(scene.Blasts().GetGrenades().back()->GetTrail().size(), 5u);
}

TEST_F(ExplosionsPicture, CloseUpOfCasingsSparksAndARagdoll) {
    scene.Play().Play().zoom = 8.0;
    Vector2d at = scene.PlayerCentre() + Vector2d(40.0, 0.0);
    for (int i = 0; i < 12; ++i) scene.Particles().AddCasing(at.x, at.y);
    scene.Particles().AddRagdoll(0, 0, at + Vector2d(0.0, 25.0), Vector2d(), 0.3);
    scene.Run(20);
    // Brass where a casing lies.
    const BulletCasing& casing = *scene.Particles().GetCasings()[0];
    // The midpoint between the casing's two ends lies on its body, whichever way it came to rest.
    uint32_t brass = PixelAt((casing.start + casing.end) * 0.5);
    // Brass is yellowish, so red has to stand clearly above blue; grey ground would have the two
    // nearly equal.
    EXPECT_GT(RedOf(brass), BlueOf(brass) + 40);
    scene.Particles().AddBulletHit(at + Vector2d(-10.0, -20.0), Vector2d(0.0, -1.0));
    scene.Run(3);
    Save("closeup");
}

}  // namespace
