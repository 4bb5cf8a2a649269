#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "SawsScene.h"

namespace {
// Frames go to this folder when the variable names one (for people to look at).
void SaveFrameIfAsked(SawsScene& scene, const std::string& name) {
    const char* folder = std::getenv("KORVEL_SAWS_FRAMES");
    if (folder && *folder) {
        EXPECT_TRUE(scene.SaveFrame(std::string(folder) + "/" + name + ".png"));
    }
}

// The yard's ground is a green checker: anything drawn over it is not mostly green.
bool IsGround(uint32_t pixel) {
    return GreenOf(pixel) > RedOf(pixel) + 15 && GreenOf(pixel) > BlueOf(pixel) + 15;
}

bool IsRoofTile(uint32_t pixel) {
    return RedOf(pixel) > GreenOf(pixel) + 40;
}

// The yard at full size, looked at through the level play screen.
struct Yard {
    Yard() : scene("yard", 1920, 1080) {
        scene.ThePlayer().godMode = true;
        scene.AimAlong({1.0, 0.0});
    }
    // The player at `positionPx`, the camera settled on it.
    void Stand(const Vector2d& positionPx) {
        scene.PlacePlayer(positionPx);
        scene.Run(40);
    }
    SawsScene scene;
};
}  // namespace

TEST(SawAntlionRoofLook, ASawCuttingThroughALineOfGunners) {
    Yard yard;
    SawsScene& scene = yard.scene;
    yard.Stand({100.0, 150.0});
    // Frozen, the gunners hold their fire (no red hit screen over the frame).
    scene.TheLevel().ToggleEnemiesFrozen();
    for (int i = 0; i < 3; ++i) SawsScene::PlaceEnemy(scene.EnemyAt(i), {260.0 + 35.0 * i, 150.0});
    Saw& saw = scene.SawAt(0);
    SawsScene::PlaceBody(saw.GetBody(), {145.0, 150.0});
    ASSERT_TRUE(scene.PullIn());
    scene.Launch();
    ASSERT_GT(scene.RunUntil([&] { return CentreOf(saw.GetBody()).x > 200.0; }, 10), 0);
    EXPECT_FALSE(IsGround(scene.PixelAtWorld(CentreOf(saw.GetBody()))))
        << "the blade is drawn where it flies";
    ASSERT_GT(scene.RunUntil([&] { return scene.EnemyAt(1).IsDead(); }, 10), 0);
    SaveFrameIfAsked(scene, "saw_line");
    EXPECT_TRUE(saw.IsBloody());
    scene.Run(30);
    SaveFrameIfAsked(scene, "saw_line_after");
    EXPECT_TRUE(saw.IsStuck()) << "in the yard's east wall";
}

TEST(SawAntlionRoofLook, AnAntlionFieldBuriedThenUp) {
    Yard yard;
    SawsScene& scene = yard.scene;
    yard.Stand({380.0, 540.0});
    SaveFrameIfAsked(scene, "antlions_buried");
    for (size_t i = 0; i < 3; ++i) {
        Antlion& antlion = scene.AntlionAt(i);
        ASSERT_EQ(antlion.state, Antlion::kBuried);
        EXPECT_FALSE(IsGround(scene.PixelAtWorld(antlion.spawnPosition))) << "a mound over burrow " << i;
    }
    yard.scene.PlacePlayer({600.0, 420.0});
    ASSERT_GT(scene.RunUntil([&] { return scene.AntlionAt(0).state == Antlion::kFlying; }, 10), 0);
    scene.Run(8);
    SaveFrameIfAsked(scene, "antlions_flying");
    for (size_t i = 0; i < 3; ++i) {
        Antlion& antlion = scene.AntlionAt(i);
        EXPECT_NE(antlion.state, Antlion::kBuried) << i;
        EXPECT_FALSE(IsGround(scene.PixelAtWorld(CentreOf(antlion.GetBody()))))
            << "antlion " << i << " is drawn";
    }
    scene.Run(60);
    SaveFrameIfAsked(scene, "antlions_biting");
}

TEST(SawAntlionRoofLook, ARoofHidesTheCrateUnderItUntilThePlayerWalksIn) {
    Yard yard;
    SawsScene& scene = yard.scene;
    const Vector2d crate{250.0, 420.0};
    yard.Stand({250.0, 520.0});
    SaveFrameIfAsked(scene, "roof_closed");
    EXPECT_TRUE(IsRoofTile(scene.PixelAtWorld(crate + Vector2d(-40.0, 25.0))));
    yard.Stand({215.0, 400.0});
    SaveFrameIfAsked(scene, "roof_open");
    EXPECT_FALSE(IsRoofTile(scene.PixelAtWorld(crate + Vector2d(-40.0, 25.0)))) << "the ground shows through";
    EXPECT_EQ(scene.OverlayAt(0).opacity, 0.0);
}
