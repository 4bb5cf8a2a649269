/*
 * Checks overlays that cover part of a level and fade while the player stands under them, from the
 * record in the level's data through to the pixels on screen. Most tests load the roof fixture
 * into a scene, place the player, run the game tick by tick and then read the overlay's fields or
 * rendered pixels. Some rewrite a fixture file through a callback handed to the scene, which has
 * to act before the level loads. The test that expects loading to fail builds its folder, engine
 * and player by hand instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SawsScene.h"
#include "engine/Bitmap.h"
#include "engine/platform/HeadlessPlatform.h"
#include "support/CallbackGame.h"

namespace {
// The "roof" fixture: a 120 x 80 roof at (400.7, 300.2) and a 256 x 64 sign of four frames
// at (600, 120) whose companion says 64 px frames, opacity down to 0.3, 2 frames a second;
// a gunner dozes outside the yard so that it is never cleared (no banner over it).
constexpr size_t kRoof = 0;
constexpr size_t kSign = 1;
// The record's 400.7 and 300.2 come out as 400 and 300: the fraction is dropped, as rounding would
// have given 401.
const Vector2d kRoofCentre{400.0, 300.0};
const Vector2d kSignCentre{600.0, 120.0};
// Beside each overlay, with it in view.
const Vector2d kBesideTheRoof{400.0, 380.0};
const Vector2d kBesideTheSign{520.0, 120.0};
// The sign's frames are filled with these, in order (0xAARRGGBB).
const uint32_t kFrameColours[] = {0xFFDC2828, 0xFF28C83C, 0xFF2850DC, 0xFFE6D228};

// Each channel may be off by up to 7 and alpha is ignored.
bool IsColour(uint32_t pixel, uint32_t colour) {
    return std::abs(RedOf(pixel) - RedOf(colour)) < 8 && std::abs(GreenOf(pixel) - GreenOf(colour)) < 8 &&
           std::abs(BlueOf(pixel) - BlueOf(colour)) < 8;
}
// The roof's tiles are red-brown; the ground is green.
bool IsRoofTile(uint32_t pixel) {
    return RedOf(pixel) > GreenOf(pixel) + 40;
}
}  // namespace

TEST(HiddenBitmap, ARoofFadesOutInSeventeenTicksUnderThePlayerAndBackInAfter) {
    SawsScene scene("roof");
    ASSERT_EQ(scene.TheLevel().fadingBitmaps.size(), 2u);
    HiddenBitmap& roof = scene.OverlayAt(kRoof);
    EXPECT_FALSE(roof.IsAnimated());
    EXPECT_EQ(roof.GetArea()->GetPosition(), kRoofCentre) << "placed at whole pixels";
    EXPECT_EQ(roof.halfSize, Vector2d(60.0, 40.0));
    // At (355, 325) this is 15 px inside the left and bottom edges and away from the centre, where
    // the player is put later, so that the sample shows roof or ground rather than the player.
    const Vector2d onTheRoof = kRoofCentre + Vector2d(-45.0, 25.0);
    scene.PlacePlayer(kBesideTheRoof);
    scene.Run(30);
    EXPECT_DOUBLE_EQ(roof.opacity, 1.0);
    EXPECT_TRUE(IsRoofTile(scene.PixelAtWorld(onTheRoof))) << std::hex << scene.PixelAtWorld(onTheRoof);

    scene.PlacePlayer(kRoofCentre);
    // Opacity falls by 0.06 a tick, so 16 ticks take off 0.96 and leave 0.04. The 17th would reach
    // -0.02 and is held at 0, hence the exact comparison after it; the way back is held at 1 in
    // the same manner.
    scene.Run(16);
    EXPECT_NEAR(roof.opacity, 0.04, 1e-9);
    EXPECT_NEAR(roof.GetPicture()->GetOpacity(), 0.04, 1e-9);
    scene.Run(1);
    EXPECT_EQ(roof.opacity, 0.0) << "without a companion it fades out completely";
    scene.Run(1);
    EXPECT_FALSE(IsRoofTile(scene.PixelAtWorld(onTheRoof))) << "a faded roof is not drawn";

    scene.PlacePlayer(kBesideTheRoof);
    scene.Run(16);
    EXPECT_NEAR(roof.opacity, 0.96, 1e-9);
    scene.Run(1);
    EXPECT_EQ(roof.opacity, 1.0);
}

TEST(HiddenBitmap, ItNeverBlocksThePlayer) {
    SawsScene scene("roof");
    HiddenBitmap& roof = scene.OverlayAt(kRoof);
    EXPECT_TRUE(roof.GetArea()->GetBody()->GetFixtureList()->IsSensor());
    scene.PlacePlayer({250.0, 300.0});
    scene.Hold('D');
    // The roof spans x 340 to 460, so going from 250 to beyond 500 crosses all of it. The check of
    // y afterwards shows that the player was not pushed aside either.
    EXPECT_GT(scene.RunUntil([&] { return scene.PlayerCentre().x > 500.0; }, 120), 0)
        << "it walks right through";
    EXPECT_NEAR(scene.PlayerCentre().y, 300.0, 1.0);
}

TEST(HiddenBitmap, ItHonoursItsMinimumOpacity) {
    SawsScene scene("roof");
    HiddenBitmap& sign = scene.OverlayAt(kSign);
    EXPECT_DOUBLE_EQ(sign.minOpacity, 0.3);
    scene.PlacePlayer(kSignCentre);
    // At 0.06 a tick, 12 ticks would bring 1.0 down to 0.28, so the floor of 0.3 is met early and
    // the remaining ticks show that it holds.
    scene.Run(60);
    EXPECT_DOUBLE_EQ(sign.opacity, 0.3);
    // Still drawn, faintly: 0.3 of the frame over 0.7 of the ground, the ground read two
    // checker squares further right.
    const Vector2d onTheSign = kSignCentre + Vector2d(25.0, 25.0);
    // The ground under the sign cannot be read by itself. This point, at x 689, lies past the
    // sign's right edge at 632, and an even number of squares keeps the checker colour the same.
    uint32_t ground = scene.PixelAtWorld(onTheSign + Vector2d(64.0, 0.0));
    uint32_t frame = kFrameColours[sign.CurrentFrame()];
    uint32_t pixel = scene.PixelAtWorld(onTheSign);
    EXPECT_NEAR(RedOf(pixel), 0.3 * RedOf(frame) + 0.7 * RedOf(ground), 6.0);
    EXPECT_NEAR(GreenOf(pixel), 0.3 * GreenOf(frame) + 0.7 * GreenOf(ground), 6.0);
    EXPECT_NEAR(BlueOf(pixel), 0.3 * BlueOf(frame) + 0.7 * BlueOf(ground), 6.0);
}

TEST(HiddenBitmap, ItAnimatesFromItsCompanionFile) {
    SawsScene scene("roof");
    HiddenBitmap& sign = scene.OverlayAt(kSign);
    ASSERT_TRUE(sign.IsAnimated());
    EXPECT_EQ(sign.frameWidth, 64);
    EXPECT_EQ(sign.frameCount, 4);
    // The size follows one 64 px frame, not the 256 px strip.
    EXPECT_EQ(sign.halfSize, Vector2d(32.0, 32.0));
    EXPECT_DOUBLE_EQ(sign.animSpeed, 2.0);
    const b2Shape* area = sign.GetArea()->GetBody()->GetFixtureList()->GetShape();
    b2AABB box;
    area->ComputeAABB(&box, sign.GetArea()->GetBody()->GetTransform(), 0);
    // The library rounds a box's corners by a pixel all round.
    EXPECT_NEAR((box.upperBound.x - box.lowerBound.x) * PixelsPerMetre, 64.0 + 2.0, 0.1) << "one frame wide";

    scene.PlacePlayer(kBesideTheSign);
    scene.Run(40);  // the camera settles on the player
    // At two frames a second each frame shows for 30 ticks, then the next, round the strip.
    std::vector<int> frames;
    // At 30 ticks a frame, 150 ticks cross about five changes, enough for the four required below
    // wherever in a frame the loop starts.
    for (int pass = 0; pass < 150; ++pass) {
        scene.Run(1);
        frames.push_back(sign.CurrentFrame());
        EXPECT_TRUE(IsColour(scene.PixelAtWorld(kSignCentre), kFrameColours[frames.back()]))
            << "pass " << pass;
    }
    // Holds the ticks at which the frame changed, not lengths. Only gaps between two changes are
    // measured, so the first and last frames, which the loop may cut short, do not count.
    std::vector<int> runs;
    for (size_t i = 1; i < frames.size(); ++i) {
        if (frames[i] == frames[i - 1]) continue;
        EXPECT_EQ(frames[i], (frames[i - 1] + 1) % 4);
        runs.push_back(static_cast<int>(i));
    }
    ASSERT_GE(runs.size(), 4u);
    // One tick of slack, since adding a thirtieth of a frame each tick need not land exactly on a
    // whole number.
    for (size_t i = 1; i < runs.size(); ++i) EXPECT_NEAR(runs[i] - runs[i - 1], 30, 1);
}

TEST(HiddenBitmap, ItStartsAtOneOfTheFirstTenFrameSteps) {
    std::vector<bool> seen(4, false);
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SawsScene scene("roof");
        // A fresh sign on the already seeded generator.
        GameEngine::SeedRandom(seed);
        // Seeding after the scene is built keeps numbers drawn during loading from shifting this
        // sign's draw. Being declared after the scene, the sign is also destroyed before it.
        HiddenBitmap sign(String("roof"), String("sign"), nullptr, kSignCentre, 0.0);
        EXPECT_GE(sign.animTime, 0.0);
        EXPECT_LT(sign.animTime, 4.0);
        EXPECT_EQ(sign.animTime, std::floor(sign.animTime)) << "a whole frame step";
        seen[sign.CurrentFrame()] = true;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 4) << "every frame can come first";
}

namespace {
// One companion file and the overlay it must lead to. The text gives, a line each, the frame width
// in pixels, the lowest opacity and the speed in frames a second. The half width is 128 for the
// whole picture and 32 for one 64 px frame.
struct CompanionFileCase {
    const char* name;
    const char* text;
    bool animated;
    double minOpacity;
    double halfWidth;
};

class BadCompanion : public ::testing::TestWithParam<CompanionFileCase> {};
}  // namespace

TEST_P(BadCompanion, AnOddCompanionFileStillGivesAWorkingOverlay) {
    const CompanionFileCase& c = GetParam();
    SawsScene scene("roof", 640, 360,
                    [&](const LevelTestFolder& folder) { folder.Write("Levels/roof/sign.txt", c.text); });
    HiddenBitmap& sign = scene.OverlayAt(kSign);
    EXPECT_EQ(sign.IsAnimated(), c.animated);
    EXPECT_DOUBLE_EQ(sign.minOpacity, c.minOpacity);
    EXPECT_EQ(sign.halfSize, Vector2d(c.halfWidth, 32.0));
    scene.PlacePlayer(kSignCentre);
    std::vector<int> frames;
    for (int pass = 0; pass < 100; ++pass) {
        scene.Run(1);
        ASSERT_TRUE(std::isfinite(sign.animTime));
        // The time has to be wrapped into the strip whatever the speed: at 1e300 a single step
        // goes far beyond it, and at -3 it passes below 0. Otherwise the frame number would fall
        // outside the strip.
        ASSERT_GE(sign.animTime, 0.0);
        ASSERT_LT(sign.animTime, static_cast<double>(sign.frameCount));
        frames.push_back(sign.CurrentFrame());
        ASSERT_GE(frames.back(), 0);
        ASSERT_LT(frames.back(), sign.frameCount);
    }
    EXPECT_GE(sign.opacity, c.minOpacity);
    EXPECT_LE(sign.opacity, 1.0);
    if (!c.animated) {
        EXPECT_EQ(sign.frameCount, 1);
        EXPECT_EQ(sign.frameWidth, 256) << "the whole picture";
    }
}

INSTANTIATE_TEST_SUITE_P(
    HiddenBitmap, BadCompanion,
    ::testing::Values(CompanionFileCase{"FramesWiderThanThePicture", "300\n0.5\n1\n", false, 0.5, 128.0},
                      CompanionFileCase{"FramesOfNoWidth", "0\n0.2\n1\n", false, 0.2, 128.0},
                      CompanionFileCase{"FramesOfNegativeWidth", "-64\n0\n1\n", false, 0.0, 128.0},
                      CompanionFileCase{"NoNumbers", "wide\nfaint\nfast\n", false, 0.0, 128.0},
                      CompanionFileCase{"Empty", "", false, 0.0, 128.0},
                      CompanionFileCase{"OpacityAboveOne", "64\n1.7\n2\n", true, 1.0, 32.0},
                      CompanionFileCase{"OpacityBelowZero", "64\n-0.5\n2\n", true, 0.0, 32.0},
                      CompanionFileCase{"Backwards", "64\n0\n-3\n", true, 0.0, 32.0},
                      CompanionFileCase{"HugeSpeed", "64\n0\n1e300\n", true, 0.0, 32.0},
                      CompanionFileCase{"WindowsLineEnds", "64\r\n0.25\r\n2\r\n", true, 0.25, 32.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HiddenBitmap, ABackwardsAnimationRunsTheStripTheOtherWay) {
    SawsScene scene("roof", 640, 360, [](const LevelTestFolder& folder) {
        folder.Write("Levels/roof/sign.txt", "64\n0\n-3\n");
    });
    HiddenBitmap& sign = scene.OverlayAt(kSign);
    int before = sign.CurrentFrame();
    scene.Run(20);  // one frame at three frames a second
    // Adding 3 modulo 4 is one step back without a negative remainder: from frame 0 it gives 3.
    EXPECT_EQ(sign.CurrentFrame(), (before + 3) % 4);
}

TEST(HiddenBitmap, ATextureNameThatLeavesTheFolderCountsAsAMissingPicture) {
    LevelTestFolder folder;
    // The fixture is copied under both names so that the picture the record points to does exist;
    // the refusal therefore comes from the name and not from an absent file.
    SawsScene::CopyFixture(folder, "roof", "roof");
    SawsScene::CopyFixture(folder, "roof", "sneaky");
    folder.Write("Levels/sneaky/levelData.txt", "<HiddenBitmap id=[../roof/roof] x=[50] y=[50] rot=[0] />\n");
    HeadlessEngine engine(new CallbackGame);
    Player player;
    EXPECT_THROW(Level(String("sneaky"), &player, false, nullptr), PlatformExit);
    ASSERT_FALSE(engine.MessageBoxes().empty());
    EXPECT_EQ(engine.MessageBoxes().back().text, "IMAGE LOADING ERROR File Levels/sneaky/../roof/roof.png");
}

TEST(HiddenBitmap, ARoofTurnsWithItsRecord) {
    SawsScene scene("roof", 640, 360, [](const LevelTestFolder& folder) {
        folder.Write("Levels/roof/levelData.txt", "<HiddenBitmap id=[roof] x=[400] y=[300] rot=[90] />\n");
    });
    HiddenBitmap& roof = scene.OverlayAt(0);
    EXPECT_NEAR(roof.GetArea()->GetBody()->GetAngle(), 3.14159265358979 / 2, 1e-6);
    // Turned, the 120 x 80 roof covers 80 px across and 120 px down.
    EXPECT_TRUE(roof.GetArea()->ContainsPoint({400.0, 355.0}));
    // Both points lie 55 px from the centre. With the unturned half sizes of 60 and 40, each of
    // these two checks would come out the other way.
    EXPECT_FALSE(roof.GetArea()->ContainsPoint({455.0, 300.0}));
}
