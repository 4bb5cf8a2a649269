/*
 * Paints the arena and checks single pixels of the frame, to show that sprites appear where their
 * bodies lie. Tests take the colour of bare ground as a reference, place or move actors through
 * the scene, run passes, and compare pixels under the bodies with that colour. The fixture starts
 * the camera on (300, 300) at 3x; tests that move the camera convert points with the scene's own
 * mapping instead of the fixed one here. Body positions are read after the last pass, so that they
 * belong to the frame being sampled.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ActorScene.h"
#include "engine/Bitmap.h"
#include "engine/Keys.h"
#include "engine/physics/PhysicsActor.h"
#include "game/actors/Barrel.h"
#include "game/actors/Crate.h"
#include "game/actors/CustomProp.h"
#include "game/actors/DummyObject.h"
#include "game/actors/Medkit.h"

namespace {

// The screen centre in pixels, which must agree with the point the scene's view matrix puts the
// camera on.
constexpr int kCentreX = 426;
constexpr int kCentreY = 240;
constexpr double kZoom = 3.0;

/// Where a world point appears with the camera on (300, 300) at 3x.
int ScreenX(double x) {
    // World x 240 is 60 px left of the camera, so it lands at 426 - 180 = 246; x 380 lands at 666.
    return static_cast<int>(kCentreX + (x - 300.0) * kZoom);
}
int ScreenY(double y) {
    return static_cast<int>(kCentreY + (y - 300.0) * kZoom);
}

int Brightness(uint32_t argb) {
    return RedOf(argb) + GreenOf(argb) + BlueOf(argb);
}

/// Saves the frame where KORVEL_SCREENSHOT_DIR points, for a person to look at.
void SaveForALook(const ActorScene& scene, const std::string& name) {
    // With the variable unset getenv gives null and no picture is written.
    if (const char* folder = std::getenv("KORVEL_SCREENSHOT_DIR")) {
        EXPECT_TRUE(scene.SaveFrame(std::string(folder) + "/" + name + ".png"));
    }
}

class ActorLookTest : public ::testing::Test {
protected:
    ActorLookTest()
        : crates(String("Resources/Textures/std_crate.png")),
          barrels(String("Resources/Textures/std_barrel.png")),
          medkits(String("Resources/Textures/std_medkit.png")),
          saw(String("Resources/Textures/std_saw.png")) {
        // The camera is set first, then one pass paints a frame, so a test can read bare ground
        // before it adds anything.
        scene.LookAt({300.0, 300.0}, kZoom);
        scene.Run(1);
    }
    Player* player() { return &scene.ThePlayer(); }

    template <typename Kind>
    Kind* Place(std::unique_ptr<Kind> prop, Bitmap* texture) {
        // The bitmap has to be set before the move, which leaves prop empty.
        prop->SetBitmap(texture);
        return scene.Add(std::move(prop));
    }

    ActorScene scene;  // first: the pictures need its engine and folder
    Bitmap crates, barrels, medkits, saw;
};

TEST_F(ActorLookTest, PropsAndThePlayerAreDrawnWhereTheyLie) {
    // Taken before any prop exists, at pixel (666, 360), which must still show the same colour at
    // the end.
    uint32_t ground = scene.Headless().ReadPixel(ScreenX(380), ScreenY(340));
    for (int kind = 0; kind <= 2; ++kind) {
        Place(
            std::make_unique<Crate>(player(), scene.Outline(), kind, Vector2d(240.0 + 30 * kind, 250.0), 0.0),
            &crates);
    }
    for (int kind = 0; kind <= 2; ++kind) {
        Place(std::make_unique<Barrel>(player(), scene.Outline(), kind, Vector2d(240.0 + 25 * kind, 345.0)),
              &barrels);
    }
    Place(std::make_unique<Medkit>(player(), scene.Outline(), Vector2d(340.0, 250.0), 0.4), &medkits);
    scene.Add(std::make_unique<CustomProp>(player(), scene.Outline(), &saw, String("saw"),
                                           Vector2d(380.0, 250.0), 0.2));
    scene.Add(std::make_unique<DummyObject>(player(), scene.Outline(), 4, Vector2d(400.0, 330.0)));
    // It starts 50 px to the right of the player, the way the scene aims at first, so the right
    // button can catch it.
    Crate* held =
        Place(std::make_unique<Crate>(player(), scene.Outline(), 1, Vector2d(350.0, 300.0), 0.0), &crates);
    scene.Hold(VK_RBUTTON);
    // RunUntil gives -1 at its limit, so a crate that is never caught ends the test here.
    ASSERT_GT(scene.RunUntil([&] { return held->IsHeld(); }, 240), 0);
    scene.AimAlong({1.0, 0.4});
    scene.Hold('W');
    scene.Run(8);
    scene.Hold('W', false);
    SaveForALook(scene, "actors-holding");

    // Every sprite covers its body's centre; the ground between them stays bare.
    EXPECT_EQ(scene.Headless().ReadPixel(ScreenX(380), ScreenY(340)), ground);
    for (double x : {240.0, 270.0, 300.0})
        EXPECT_NE(scene.Headless().ReadPixel(ScreenX(x), ScreenY(250)), ground);
    for (double x : {240.0, 265.0, 290.0})
        EXPECT_NE(scene.Headless().ReadPixel(ScreenX(x), ScreenY(345)), ground);
    EXPECT_NE(scene.Headless().ReadPixel(ScreenX(340), ScreenY(250)), ground);
    // The crate has followed the aim and the player has walked, so both places are read from the
    // bodies rather than from the starting coordinates.
    Vector2d crate = held->GetBody()->GetPosition();
    EXPECT_NE(scene.Headless().ReadPixel(ScreenX(crate.x), ScreenY(crate.y)), ground);
    Vector2d body = player()->GetBody()->GetPosition();
    EXPECT_NE(scene.Headless().ReadPixel(ScreenX(body.x), ScreenY(body.y)), ground);
}

TEST_F(ActorLookTest, ALaunchedPropCastsAShadowThatClosesInAsItSlows) {
    Crate* crate =
        Place(std::make_unique<Crate>(player(), scene.Outline(), 0, Vector2d(340.0, 300.0), 0.0), &crates);
    scene.Hold(VK_RBUTTON);
    ASSERT_GT(scene.RunUntil([&] { return crate->IsHeld(); }, 240), 0);
    scene.Run(5);
    // Sampled 40 px below the player while the crate is still held to the right, before the aim
    // swings it down there.
    uint32_t ground = scene.Headless().ReadPixel(ScreenX(300), ScreenY(340));
    scene.AimAlong({0.0, 1.0});
    scene.Run(20);
    scene.Hold(VK_LBUTTON);
    scene.Run(1);
    scene.Hold(VK_LBUTTON, false);
    // Follow the crate: it flies 25 px a tick.
    scene.LookAt(crate->GetBody()->GetPosition() + Vector2d(0.0, 25.0), kZoom);
    // The camera was set before this pass moves the crate, hence the added tick of flight.
    scene.Run(1);
    SaveForALook(scene, "actors-launched");
    // The shadow lies throwCharge / 7 (about 14 px) down and to the right of the crate.
    Vector2d at = crate->GetBody()->GetPosition();
    double offset = crate->throwCharge / 7.0;
    // A throwCharge above 91 passes; the 14 px mentioned above belong to a charge near 98.
    ASSERT_GT(offset, 13.0);
    Vector2d shadowAt = scene.ToScreen(at + Vector2d(offset, offset + 4.0));
    uint32_t shadow = scene.Headless().ReadPixel(int(shadowAt.x), int(shadowAt.y));
    // The ground colour 0xFF304030 sums to 48 + 64 + 48 = 160, so the shadow must lie between 40
    // and 160: darker than the ground, yet not solid black.
    EXPECT_LT(Brightness(shadow), Brightness(ground));
    EXPECT_GT(Brightness(shadow), Brightness(ground) / 4);
    Vector2d crateAt = scene.ToScreen(at);
    EXPECT_NE(scene.Headless().ReadPixel(int(crateAt.x), int(crateAt.y)), ground);
}

TEST_F(ActorLookTest, AWalkingPlayerShowsItsFeetBehindTheAim) {
    uint32_t ground = scene.Headless().ReadPixel(10, 10);
    scene.Hold('S');
    for (int pass = 0; pass < 30; ++pass) {
        // 250 / 60 is about 4.17 px, one tick of walking; leading by it keeps the player centred
        // in the frame the next pass paints.
        scene.LookAt(player()->GetBody()->GetPosition() + Vector2d(0.0, 250.0 / 60.0), kZoom);
        scene.Run(1);
    }
    SaveForALook(scene, "actors-walking");
    // Walking down while aiming right: the feet centre is 9 px behind the body (to the left)
    // and the stride frame spans 6 px left and 2 px right of it.
    Vector2d feet = player()->GetBody()->GetPosition() - Vector2d(9.0 + 2.0, 0.0);
    // Measured from the body the stride frame spans -15 to -7 px, so -11 is its middle. The 21
    // samples lie 3 screen pixels apart and four hits are enough, which tolerates gaps in the
    // sprite.
    int covered = 0;
    for (int dy = -10; dy <= 10; ++dy) {
        Vector2d at = scene.ToScreen(feet + Vector2d(0.0, dy));
        if (scene.Headless().ReadPixel(int(at.x), int(at.y)) != ground) ++covered;
    }
    EXPECT_GT(covered, 3);
    // 20 px to the left is 5 px past the frame's outer edge at -15, so the ground must show again.
    Vector2d clear = scene.ToScreen(player()->GetBody()->GetPosition() - Vector2d(20.0, 0.0));
    EXPECT_EQ(scene.Headless().ReadPixel(int(clear.x), int(clear.y)), ground);
}

}  // namespace
