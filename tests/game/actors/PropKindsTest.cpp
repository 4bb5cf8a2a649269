/*
 * Builds barrels, crates, medkits, markers, bitmap placeholders and custom props, and checks their
 * frames, shapes, filters and behaviour. Some props are plain locals whose constructor results or
 * directly called methods are examined, with no tick run. Others are handed to the scene, which
 * then updates and draws them along with the player, so that rolling, grabbing and falling can be
 * observed. Value tables cover valid kinds, unknown ones and the limits of int. Sizes are in
 * pixels at 100 to the metre, so an area in square pixels is divided by 10000 before it is
 * compared with a Box2D mass.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ActorScene.h"
#include "RecordingExplosions.h"
#include "engine/Bitmap.h"
#include "engine/physics/PhysicsActor.h"
#include "game/actors/Barrel.h"
#include "game/actors/Crate.h"
#include "game/actors/CustomProp.h"
#include "game/actors/DummyObject.h"
#include "game/actors/HiddenBitmapDummy.h"
#include "game/actors/Medkit.h"

namespace fs = std::filesystem;

namespace {

// Checks the edges one by one so that a failure shows which edge is off.
void ExpectRect(const Rect& r, int left, int top, int right, int bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

/// The box fixture's size in pixels, from its polygon's extent.
Vector2d BoxSizeOf(const PhysicsActor* body) {
    // The cast is unchecked: the body's first fixture must be a polygon, or the memory is read as
    // the wrong type.
    const auto* box = static_cast<const b2PolygonShape*>(body->GetBody()->GetFixtureList()->GetShape());
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    // Vertices are in the body's own coordinates, so the result does not change when the prop is
    // turned. Box2D keeps a polygon's thin skin apart from them, so it does not enlarge the size.
    for (int i = 0; i < box->m_count; ++i) {
        minX = std::min(minX, double(box->m_vertices[i].x));
        maxX = std::max(maxX, double(box->m_vertices[i].x));
        minY = std::min(minY, double(box->m_vertices[i].y));
        maxY = std::max(maxY, double(box->m_vertices[i].y));
    }
    return {(maxX - minX) * PixelsPerMetre, (maxY - minY) * PixelsPerMetre};
}

class PropKindsTest : public ::testing::Test {
protected:
    // The scene has already run one tick when a test body starts to add its props.
    PropKindsTest() { scene.Run(1); }
    Player* player() { return &scene.ThePlayer(); }

    /// Copies a built picture into the test's level folder under `name`.
    void CopyPicture(const std::string& from, const std::string& levelFile) {
        fs::create_directories(fs::path("Levels/lvl"));
        // Without options copy_file throws if the target exists, so a given picture name can be
        // copied only once into the same folder.
        fs::copy_file(fs::path(KORVEL_GAME_DIR) / from, fs::path("Levels/lvl") / levelFile);
    }
    void WriteLevelFile(const std::string& name, const std::string& text) {
        fs::create_directories(fs::path("Levels/lvl"));
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before a prop reads it.
        std::ofstream(fs::path("Levels/lvl") / name) << text;
    }

    ActorScene scene;
};

struct BarrelKindCase {
    const char* name;
    int kind;
    int expectedKind;
};

class BarrelKindTest : public PropKindsTest, public ::testing::WithParamInterface<BarrelKindCase> {};

TEST_P(BarrelKindTest, UnknownKindsBecomeBlue) {
    const BarrelKindCase& c = GetParam();
    Barrel barrel(player(), scene.Outline(), c.kind, {400.0, 300.0});
    EXPECT_EQ(barrel.GetKind(), c.expectedKind);
    // Frames are stacked in one column, 11 wide and 20 high: kind 2 spans 40 to 60. An unknown
    // kind such as 3 must show the frame of kind 1.
    ExpectRect(barrel.frameRect, 0, 20 * c.expectedKind, 11, 20 * c.expectedKind + 20);
    // The record carries the corrected kind, so a barrel asked for as kind 3 is written with id 1.
    EXPECT_EQ(barrel.GetRecordPrefix(), String("<Barrel id=[") + String(c.expectedKind));
    Vector2d size = BoxSizeOf(barrel.GetBody());
    EXPECT_NEAR(size.x, 11.0, 1e-3);
    EXPECT_NEAR(size.y, 20.0, 1e-3);
    b2Filter filter = barrel.GetBody()->GetBody()->GetFixtureList()->GetFilterData();
    EXPECT_EQ(filter.categoryBits, 0x0004);
    // 0x002D is 0x01 + 0x04 + 0x08 + 0x20. It contains the barrel's own category, so barrels meet
    // one another, and 0x08, the player's.
    EXPECT_EQ(filter.maskBits, 0x002D);
    EXPECT_EQ(barrel.spawnPosition, Vector2d(400.0, 300.0));
}

// INT_MAX and INT_MIN would overflow in a frame computed as 20 x kind, so the kind has to be
// replaced before it is used.
INSTANTIATE_TEST_SUITE_P(Kinds, BarrelKindTest,
                         ::testing::Values(BarrelKindCase{"Explosive", 0, 0}, BarrelKindCase{"Blue", 1, 1},
                                           BarrelKindCase{"White", 2, 2}, BarrelKindCase{"Three", 3, 1},
                                           BarrelKindCase{"Large", INT_MAX, 1},
                                           BarrelKindCase{"Negative", -1, 1},
                                           BarrelKindCase{"MostNegative", INT_MIN, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// One strength of hit on one kind of barrel, with the number of blasts expected after two such
// hits.
struct ImpulseCase {
    const char* name;
    int kind;
    double impulse;
    bool held;
    size_t blasts;
};

class BarrelImpulseTest : public PropKindsTest, public ::testing::WithParamInterface<ImpulseCase> {};

TEST_P(BarrelImpulseTest, OnlyAFreeExplosiveBarrelStruckAbove012AsksForABlast) {
    const ImpulseCase& c = GetParam();
    RecordingExplosions explosions;
    Barrel barrel(player(), scene.Outline(), c.kind, {420.0, 310.0});
    // The barrel keeps using this recorder. It is declared before the barrel and so is destroyed
    // after it.
    barrel.SetExplosions(&explosions);
    if (c.held) {
        // Filling holdJoint is enough to make the barrel count as held, without a pull through the
        // grab device.
        barrel.holdJoint = std::make_unique<PhysicsPrismaticJoint>(player()->GetBody(), barrel.GetBody(),
                                                                   25.0, 0.0, 0.0, 0.0, 1.0, 1.0);
    }
    barrel.ContactImpulse(barrel.GetBody(), c.impulse);
    // The second hit must not ask again: the first has already turned the kind to kExploded, so a
    // hard hit still gives one request.
    barrel.ContactImpulse(barrel.GetBody(), c.impulse);
    // This has to stop the test on a mismatch, because requests[0] is read below and an empty list
    // has no such element.
    ASSERT_EQ(explosions.requests.size(), c.blasts);
    if (c.blasts) {
        EXPECT_NEAR(explosions.requests[0].x, 420.0, 1e-3);
        EXPECT_NEAR(explosions.requests[0].y, 310.0, 1e-3);
        EXPECT_EQ(barrel.GetKind(), Barrel::kExploded);
    } else {
        EXPECT_EQ(barrel.GetKind(), c.kind);
    }
}

// The limit itself does not set the barrel off: 0.12 gives no blast, 0.1201 gives one. Held
// barrels and the other kinds withstand even 5.0.
INSTANTIATE_TEST_SUITE_P(Hits, BarrelImpulseTest,
                         ::testing::Values(ImpulseCase{"JustBelow", 0, 0.12, false, 0},
                                           ImpulseCase{"JustAbove", 0, 0.1201, false, 1},
                                           ImpulseCase{"Hard", 0, 5.0, false, 1},
                                           ImpulseCase{"Held", 0, 5.0, true, 0},
                                           ImpulseCase{"Blue", 1, 5.0, false, 0},
                                           ImpulseCase{"White", 2, 5.0, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropKindsTest, ABarrelWithoutAnExplosionManagerStillBurnsOut) {
    Barrel barrel(player(), scene.Outline(), Barrel::kExplosive, {420.0, 310.0});
    // SetExplosions was not called, so the barrel has nobody to ask for a blast and must still
    // change its kind.
    barrel.ContactImpulse(barrel.GetBody(), 1.0);
    EXPECT_EQ(barrel.GetKind(), Barrel::kExploded);
}

TEST_F(PropKindsTest, ARollingBarrelTurnsByItsAngleToTheMotionAndScrollsItsStrip) {
    // The scene takes ownership and updates the barrel each tick; the raw pointer is only for
    // looking at it.
    auto* barrel = scene.Add(std::make_unique<Barrel>(player(), scene.Outline(), 1, Vector2d(600.0, 600.0)));
    b2Body* body = barrel->GetBody()->GetBody();
    // Heading (1, 0), rolling down: a quarter turn away, so a torque of -(pi / 2) x 300 / 5.
    barrel->GetBody()->SetLinearVelocity(0.0, 300.0);
    scene.Run(1);
    // The torque is -1.571 x 300 / 5 = -94.2 in pixel units. Dividing by 10000, the square of 100
    // px per metre, gives about -0.0094.
    double torque = -M_PI / 2 * 300.0 / 5.0 / 10000.0;
    // Torque over inertia is the angular acceleration, and one tick of 1/60 s of it is all the
    // spin that a barrel starting at rest can have.
    EXPECT_NEAR(body->GetAngularVelocity(), torque / body->GetInertia() * (1.0 / 60.0), 1e-3);
    EXPECT_LT(body->GetAngularVelocity(), 0.0f);

    // The start values lie outside the strip's range on the wrong sides, so the first reading
    // replaces both.
    double lowest = 100, highest = -100;
    for (int pass = 0; pass < 60; ++pass) {
        scene.Run(1);
        lowest = std::min(lowest, barrel->GetRollPhase());
        highest = std::max(highest, barrel->GetRollPhase());
    }
    EXPECT_GE(lowest, 0.0);
    // The phase has to wrap within 0 to 31 however far the barrel rolls; the next check shows that
    // it moved at all.
    EXPECT_LE(highest, 31.0);
    EXPECT_GT(highest - lowest, 5.0);
    EXPECT_TRUE(std::isfinite(body->GetAngle()));
}

TEST_F(PropKindsTest, AHeldBarrelDoesNotRoll) {
    auto* barrel = scene.Add(std::make_unique<Barrel>(player(), scene.Outline(), 1, Vector2d(360.0, 300.0)));
    // Key code 2 is the right mouse button, which works the grab device.
    scene.Hold(2);
    ASSERT_GT(scene.RunUntil([&] { return barrel->IsHeld(); }, 240), 0);
    double phase = barrel->GetRollPhase();
    scene.Hold('S');
    scene.Run(30);
    // Walking down drags the barrel along for half a second, yet the phase must be the very same
    // number, as a held barrel's strip does not scroll.
    EXPECT_EQ(barrel->GetRollPhase(), phase);
}

// What one requested kind should become: the kind kept, its part of the picture, its box in pixels
// and its density.
struct CrateKindCase {
    const char* name;
    int kind;
    int expectedKind;
    Rect frame;
    Vector2d size;
    double density;
};

class CrateKindTest : public PropKindsTest, public ::testing::WithParamInterface<CrateKindCase> {};

TEST_P(CrateKindTest, EachKindHasItsFrameAndShapeAndUnknownKindsAreSmall) {
    const CrateKindCase& c = GetParam();
    Crate crate(player(), scene.Outline(), c.kind, {400.0, 300.0}, 0.5);
    EXPECT_EQ(crate.GetKind(), c.expectedKind);
    ExpectRect(crate.frameRect, c.frame.left, c.frame.top, c.frame.right, c.frame.bottom);
    EXPECT_EQ(crate.GetRecordPrefix(), String("<Crate id=[") + String(c.expectedKind));
    Vector2d size = BoxSizeOf(crate.GetBody());
    EXPECT_NEAR(size.x, c.size.x, 1e-3);
    EXPECT_NEAR(size.y, c.size.y, 1e-3);
    // A big crate has 20 x 40 / 10000 = 0.08 square metres at density 0.6, so a mass of 0.048,
    // against 0.04 for a small one.
    EXPECT_NEAR(crate.GetBody()->GetBody()->GetMass(), c.size.x * c.size.y / 10000.0 * c.density, 1e-6);
    Vector2d placed = crate.spriteOffset.TransformPoint({0.0, 0.0});
    // The picture's top left corner sits half a size up and left of the body, which centres the
    // picture on it.
    EXPECT_EQ(placed, Vector2d(-c.size.x / 2, -c.size.y / 2));
    EXPECT_EQ(crate.spawnPosition, Vector2d(400.0, 300.0));
    EXPECT_EQ(crate.spawnAngle, 0.5);
    EXPECT_NEAR(crate.GetBody()->GetBody()->GetAngle(), 0.5, 1e-6);
}

// Unknown crate kinds fall back to 0, whereas unknown barrel kinds become 1.
INSTANTIATE_TEST_SUITE_P(Kinds, CrateKindTest,
                         ::testing::Values(CrateKindCase{"Small", 0, 0, {0, 0, 20, 20}, {20, 20}, 1.0},
                                           CrateKindCase{
                                               "SmallVariant", 1, 1, {0, 20, 20, 40}, {20, 20}, 1.0},
                                           CrateKindCase{"Big", 2, 2, {20, 0, 40, 40}, {20, 40}, 0.6},
                                           CrateKindCase{"Three", 3, 0, {0, 0, 20, 20}, {20, 20}, 1.0},
                                           CrateKindCase{"Negative", -1, 0, {0, 0, 20, 20}, {20, 20}, 1.0},
                                           CrateKindCase{"Huge", INT_MAX, 0, {0, 0, 20, 20}, {20, 20}, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropKindsTest, ResetPutsAPropBackAtItsSpawnPoseAtRestAndLetsGo) {
    auto* crate =
        scene.Add(std::make_unique<Crate>(player(), scene.Outline(), 0, Vector2d(360.0, 300.0), 0.25));
    scene.Hold(2);
    // By the time it is caught the crate has been pulled away from its spawn, so Reset has a
    // position, a turn, a spin and a joint to undo.
    ASSERT_GT(scene.RunUntil([&] { return crate->IsHeld(); }, 240), 0);
    crate->GetBody()->SetAngularVelocity(3.0);
    crate->Reset();
    EXPECT_FALSE(crate->IsHeld());
    EXPECT_NEAR(crate->GetBody()->GetPosition().x, 360.0, 1e-3);
    EXPECT_NEAR(crate->GetBody()->GetPosition().y, 300.0, 1e-3);
    EXPECT_NEAR(crate->GetBody()->GetBody()->GetAngle(), 0.25, 1e-6);
    EXPECT_EQ(SpeedOf(crate->GetBody()), 0.0);
    EXPECT_EQ(crate->GetBody()->GetBody()->GetAngularVelocity(), 0.0f);
    // The player's device is the level's to reset.
    EXPECT_EQ(player()->grabState, GrabHolding);
}

TEST_F(PropKindsTest, AMedkitsAngleIsInRadians) {
    Medkit medkit(player(), scene.Outline(), {400.0, 300.0}, 1.0);
    // One radian is about 57 degrees. Had the value been taken as degrees, the body would stand at
    // about 0.017.
    EXPECT_NEAR(medkit.GetBody()->GetBody()->GetAngle(), 1.0, 1e-6);
    EXPECT_EQ(medkit.spawnAngle, 1.0);
    ExpectRect(medkit.frameRect, 0, 0, 12, 14);
    EXPECT_EQ(medkit.GetRecordPrefix(), String("<Medkit id=[0"));
    b2Filter filter = medkit.GetBody()->GetBody()->GetFixtureList()->GetFilterData();
    EXPECT_EQ(filter.categoryBits, 0x0001);
    // These are Box2D's default filter values, so a medkit does not share the barrels' prop
    // category.
    EXPECT_EQ(filter.maskBits, 0xFFFF);
}

TEST_F(PropKindsTest, DummyMarkersShowTheirPictureAndOtherIdsKeepTheirIdButDrawNothing) {
    for (int id = 0; id <= 9; ++id) {
        DummyObject dummy(player(), scene.Outline(), id, {400.0, 300.0});
        // Markers are 20 x 20 in one column, so id 9 spans 180 to 200, the last picture.
        ExpectRect(dummy.frameRect, 0, 20 * id, 20, 20 * id + 20);
        EXPECT_EQ(dummy.GetRecordPrefix(), String("<Dummy id=[") + String(id));
    }
    for (int id : {10, 12, -1, INT_MAX, INT_MIN}) {
        DummyObject dummy(player(), scene.Outline(), id, {400.0, 300.0});
        EXPECT_EQ(dummy.GetMarkerId(), id);
        EXPECT_EQ(dummy.GetRecordPrefix(), String("<Dummy id=[") + String(id));
        // Other ids get an empty frame, which draws nothing, while the id itself is kept so that
        // the record is written back unchanged.
        ExpectRect(dummy.frameRect, 0, 0, 0, 0);
    }
    DummyObject start(player(), scene.Outline(), 4, {400.0, 300.0});
    b2Body* body = start.GetBody()->GetBody();
    EXPECT_EQ(body->GetType(), b2_staticBody);
    // A static sensor reports overlaps but neither moves nor pushes anything away.
    EXPECT_TRUE(body->GetFixtureList()->IsSensor());
}

TEST_F(PropKindsTest, AMarkerWithoutPictureLeavesTheGroundBare) {
    // The camera centres the player (300, 300) on the screen centre (426, 240).
    scene.Add(std::make_unique<DummyObject>(player(), scene.Outline(), 4, Vector2d(400.0, 300.0)));
    scene.Add(std::make_unique<DummyObject>(player(), scene.Outline(), 12, Vector2d(300.0, 400.0)));
    scene.Run(1);
    // World offsets from the player carry over to the screen: (400, 300) appears at (526, 240) and
    // (300, 400) at (426, 340). The bare ground is sampled 60 px above the player, away from both
    // markers.
    uint32_t ground = scene.Headless().ReadPixel(426, 240 - 60);
    EXPECT_NE(scene.Headless().ReadPixel(426 + 100, 240), ground);
    EXPECT_EQ(scene.Headless().ReadPixel(426, 240 + 100), ground);
}

struct FrameWidthCase {
    const char* name;
    const char* line;
    int expected;
};

class FrameWidthTest : public ::testing::TestWithParam<FrameWidthCase> {};

TEST_P(FrameWidthTest, OnlyAWidthThatFitsThePictureIsUsed) {
    const FrameWidthCase& c = GetParam();
    // The second argument is the picture's width, which is also the answer whenever the line holds
    // no usable frame width.
    EXPECT_EQ(HiddenBitmapDummy::FrameWidthFrom(String(c.line), 256), c.expected);
}

// Leading blanks and trailing text are accepted, so " 32px" gives 32. Zero, negative numbers,
// widths above 256 and a number too large for int all give the full 256.
INSTANTIATE_TEST_SUITE_P(
    Lines, FrameWidthTest,
    ::testing::Values(FrameWidthCase{"Frame", "64", 64}, FrameWidthCase{"WithTrailingText", " 32px", 32},
                      FrameWidthCase{"Whole", "256", 256}, FrameWidthCase{"Wider", "300", 256},
                      FrameWidthCase{"Zero", "0", 256}, FrameWidthCase{"Negative", "-5", 256},
                      FrameWidthCase{"Saturated", "99999999999", 256},
                      FrameWidthCase{"NoNumber", "wide", 256}, FrameWidthCase{"NoFile", "", 256}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropKindsTest, AFadingBitmapPlaceholderTakesItsFrameFromTheCompanionFile) {
    CopyPicture("Resources/Textures/std_crate.png", "roof.png");
    CopyPicture("Resources/Textures/std_crate.png", "shed.png");
    // The first line is the frame width. The picture is 40 x 40, so 20 leaves a frame 20 wide and
    // still 40 high.
    WriteLevelFile("roof.txt", "20\n0.3\n2\n");
    HiddenBitmapDummy roof(player(), scene.Outline(), String("roof"), String("lvl"), {500.0, 500.0});
    EXPECT_EQ(roof.GetFrameWidth(), 20);
    ExpectRect(roof.frameRect, 0, 0, 20, 40);
    // The offset is half the frame and not half the picture: -10 and not -20 across.
    EXPECT_EQ(roof.spriteOffset.TransformPoint({0, 0}), Vector2d(-10, -20));
    Vector2d size = BoxSizeOf(roof.GetBody());
    EXPECT_NEAR(size.x, 20.0, 1e-3);
    EXPECT_NEAR(size.y, 40.0, 1e-3);
    EXPECT_EQ(roof.GetRecordPrefix(), String("<HiddenBitmap id=[roof"));
    EXPECT_TRUE(roof.GetBody()->GetBody()->GetFixtureList()->IsSensor());

    HiddenBitmapDummy shed(player(), scene.Outline(), String("shed"), String("lvl"), {500.0, 500.0});
    // No shed.txt was written, so the frame is the whole picture.
    EXPECT_EQ(shed.GetFrameWidth(), 40);
}

TEST_F(PropKindsTest, APlaceholderNameOutsideTheLevelFolderIsAMissingPicture) {
    // The picture really exists one folder up, so the failure below comes from the name and not
    // from an absent file.
    CopyPicture("Resources/Textures/std_crate.png", "../secret.png");
    EXPECT_THROW(HiddenBitmapDummy(player(), scene.Outline(), String("../secret"), String("lvl"), {0, 0}),
                 PlatformExit);
    ASSERT_EQ(scene.Headless().MessageBoxes().size(), 1u);
    EXPECT_EQ(scene.Headless().MessageBoxes()[0].text, "IMAGE LOADING ERROR File Levels/lvl/../secret.png");
    // The level name is checked as well as the picture name. The message boxes add up, which is
    // why two are expected afterwards.
    EXPECT_THROW(HiddenBitmapDummy(player(), scene.Outline(), String("secret"), String(".."), {0, 0}),
                 PlatformExit);
    EXPECT_EQ(scene.Headless().MessageBoxes().size(), 2u);
}

// Holds two pictures of different sizes, so a frame or a box shows which of them a prop is using.
class CustomPropTest : public PropKindsTest {
protected:
    CustomPropTest()
        : upright(String("Resources/Textures/std_crate.png")),
          fallen(String("Resources/Textures/std_medkit.png")) {}

    CustomProp* AddRock(const Vector2d& at) {
        return scene.Add(
            std::make_unique<CustomProp>(player(), scene.Outline(), &upright, String("rock"), at, 0.3));
    }

    Bitmap upright;  // 40 x 40
    Bitmap fallen;   // 12 x 14
};

TEST_F(CustomPropTest, ACustomPropIsShapedLikeItsTexture) {
    CustomProp* rock = AddRock({800.0, 800.0});
    EXPECT_EQ(rock->GetRecordPrefix(), String("<Custom id=[rock"));
    ExpectRect(rock->frameRect, 0, 0, 40, 40);
    Vector2d size = BoxSizeOf(rock->GetBody());
    EXPECT_NEAR(size.x, 40.0, 1e-3);
    // 40 x 40 px is 0.16 square metres, and at density 1.5 the mass is 0.24.
    EXPECT_NEAR(rock->GetBody()->GetBody()->GetMass(), 0.16 * 1.5, 1e-6);
    EXPECT_EQ(rock->spawnAngle, 0.3);
}

TEST_F(CustomPropTest, WithoutAFallenTextureItNeverFallsOver) {
    CustomProp* rock = AddRock({800.0, 800.0});
    // Allowing the fall is not enough by itself: without a second picture there is nothing to fall
    // over into.
    rock->EnableFalling();
    PhysicsActor* body = rock->GetBody();
    body->SetLinearVelocity(2000.0, 0.0);
    scene.Run(10);
    // The same pointer shows that the body was not rebuilt, although 2000 px/s is far above the
    // speed at which props fall.
    EXPECT_EQ(rock->GetBody(), body);
    EXPECT_FALSE(rock->HasFallen());
}

TEST_F(CustomPropTest, ItFallsOverOnceAbove300PixelsPerSecondAndStandsUpOnReset) {
    CustomProp* rock = AddRock({800.0, 800.0});
    rock->EnableFalling();
    // With falling enabled, this supplies the picture for the fallen state and leaves the upright
    // one on show.
    rock->SetBitmap(&fallen);
    ExpectRect(rock->frameRect, 0, 0, 40, 40);  // still upright

    // Ground friction takes 5% a tick: 300 px/s drops below the line before the check.
    rock->GetBody()->SetLinearVelocity(300.0, 0.0);
    scene.Run(3);
    EXPECT_FALSE(rock->HasFallen());

    rock->GetBody()->SetLinearVelocity(400.0, 0.0);
    // After friction 400 px/s is still 380, above the line of 300, so one tick is enough.
    scene.Run(1);
    ASSERT_TRUE(rock->HasFallen());
    EXPECT_FALSE(rock->CanFall());
    ExpectRect(rock->frameRect, 0, 0, 12, 14);
    // The body is fetched from the prop again, as falling gives it a box of the fallen picture's
    // size.
    Vector2d size = BoxSizeOf(rock->GetBody());
    EXPECT_NEAR(size.x, 12.0, 1e-3);
    EXPECT_NEAR(size.y, 14.0, 1e-3);
    // The speed must survive the change of shape, or the prop would stop dead as it tips over.
    EXPECT_GT(SpeedOf(rock->GetBody()), 300.0);
    b2Filter filter = rock->GetBody()->GetBody()->GetFixtureList()->GetFilterData();
    EXPECT_EQ(filter.categoryBits, 0x0004);
    // The new shape needs the prop filter as well, or the fallen prop would collide by different
    // rules from the upright one.
    EXPECT_EQ(filter.maskBits, 0x002D);

    rock->Reset();
    EXPECT_FALSE(rock->HasFallen());
    // Reset also makes the prop ready to fall again, though falling was enabled just once, at the
    // start.
    EXPECT_TRUE(rock->CanFall());
    ExpectRect(rock->frameRect, 0, 0, 40, 40);
    EXPECT_NEAR(BoxSizeOf(rock->GetBody()).x, 40.0, 1e-3);
    EXPECT_NEAR(rock->GetBody()->GetPosition().x, 800.0, 1e-3);
    EXPECT_NEAR(rock->GetBody()->GetBody()->GetAngle(), 0.3, 1e-6);
    EXPECT_EQ(SpeedOf(rock->GetBody()), 0.0);
}

TEST_F(CustomPropTest, ARagdollPartCanBeGrabbedAndIsDrawnByItsRagdoll) {
    auto torso = std::make_unique<PhysicsActor>(Vector2d(360.0, 300.0), 0.0, b2_dynamicBody);
    torso->AddBoxFixture(16, 18, 0.1, 0.7, 1.0);
    // The body is moved into the prop, so torso is null from here on and must be reached through
    // GetBody().
    auto* part = scene.Add(std::make_unique<CustomProp>(player(), scene.Outline(), std::move(torso)));
    EXPECT_EQ(part->GetRecordPrefix(), String("<Custom id=[Ragdoll"));
    EXPECT_EQ(part->GetBody()->GetBody()->GetFixtureList()->GetFilterData().maskBits, 0x002D);
    scene.Hold(2);
    EXPECT_GT(scene.RunUntil([&] { return part->IsHeld(); }, 240), 0);
    part->Reset();
    EXPECT_FALSE(part->IsHeld());
}

}  // namespace
