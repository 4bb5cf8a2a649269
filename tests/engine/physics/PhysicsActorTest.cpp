/*
 * Drives the pixel-facing actor and then reads the physics library's own body and fixtures, at 100
 * pixels to the metre with angles in radians. Tests build an actor, add box, circle or chain
 * shapes, and look at the fixture list; applied forces show only after Step() has run the world.
 * Outlines come from point lists or SVG files and turn into pairs of loops, so their fixture
 * counts are twice the usable loops. Broken numbers and files are fed in too, with the expected
 * fallback or refusal spelled out.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "PhysicsTestWorld.h"
#include "engine/physics/CollisionCategories.h"
#include "engine/physics/PhysicsActor.h"

namespace {
class PhysicsActorTest : public PhysicsTestWorld {};

int FixtureCount(const PhysicsActor& actor) {
    int count = 0;
    for (b2Fixture* f = actor.GetBody()->GetFixtureList(); f; f = f->GetNext()) ++count;
    return count;
}

// 150 px gives 1.5 m and -250 px gives -2.5 m, so y keeps its sign. The angle passes through
// unscaled, and GetPosition() converts back to pixels.
TEST_F(PhysicsActorTest, BodyStartsAtThePositionInMetres) {
    PhysicsActor actor({150, -250}, 0.5, b2_kinematicBody);
    EXPECT_FLOAT_EQ(actor.GetBody()->GetPosition().x, 1.5f);
    EXPECT_FLOAT_EQ(actor.GetBody()->GetPosition().y, -2.5f);
    EXPECT_FLOAT_EQ(actor.GetBody()->GetAngle(), 0.5f);
    EXPECT_EQ(actor.GetBody()->GetType(), b2_kinematicBody);
    EXPECT_NEAR(actor.GetPosition().x, 150, 1e-4);
    EXPECT_NEAR(actor.GetPosition().y, -250, 1e-4);
    EXPECT_EQ(actor.GetBody()->GetUserData().pointer, 0u);
}

// 1e300 is finite as a double, but even as 1e298 metres it is far beyond the float range of about
// 3.4e38. The library asserts that a new body's position and angle are valid, so bad values must
// be replaced before the body is made.
TEST_F(PhysicsActorTest, NonFinitePositionFromABrokenFilePlacesTheBodyAtTheOrigin) {
    PhysicsActor actor({std::numeric_limits<double>::quiet_NaN(), 1e300},
                       std::numeric_limits<double>::infinity(), b2_dynamicBody);
    EXPECT_EQ(actor.GetPosition(), Vector2d(0, 0));
    EXPECT_EQ(actor.GetBody()->GetAngle(), 0.0f);
}

struct DensityCase {
    b2BodyType type;
    float expectedDensity;
};

class PhysicsActorDensity : public PhysicsActorTest, public testing::WithParamInterface<DensityCase> {};

TEST_P(PhysicsActorDensity, BoxFixtureTakesPixelSizesAndTheActorsDefaults) {
    PhysicsActor actor({0, 0}, 0, GetParam().type);
    actor.AddBoxFixture(40, 20, 0.3, 0.6, 2);
    b2Fixture* fixture = actor.GetBody()->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    auto* box = static_cast<b2PolygonShape*>(fixture->GetShape());
    ASSERT_EQ(box->m_count, 4);
    // Corners lie half a size from the centre: 40 px is 0.4 m, so x is 0.2. The absolute value
    // keeps the check independent of which corner comes first.
    EXPECT_FLOAT_EQ(std::fabs(box->m_vertices[0].x), 0.2f);
    EXPECT_FLOAT_EQ(std::fabs(box->m_vertices[0].y), 0.1f);
    EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.3f);
    EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.6f);
    EXPECT_FLOAT_EQ(fixture->GetDensity(), GetParam().expectedDensity);
    EXPECT_EQ(fixture->GetFilterData().categoryBits, CollisionCategory::Level);
    EXPECT_EQ(fixture->GetFilterData().maskBits, CollisionMask::Everything);
    EXPECT_EQ(fixture->GetFilterData().groupIndex, 0);
    EXPECT_FALSE(fixture->IsSensor());
    EXPECT_EQ(PhysicsActor::FromFixture(fixture), &actor);
}

// The density asked for is 2 in each case, but only the dynamic body keeps it.
INSTANTIATE_TEST_SUITE_P(BodyTypes, PhysicsActorDensity,
                         testing::Values(DensityCase{b2_dynamicBody, 2.0f}, DensityCase{b2_staticBody, 0.0f},
                                         DensityCase{b2_kinematicBody, 0.0f}));

TEST_F(PhysicsActorTest, CircleFixtureIsOffsetInTheBodyFrame) {
    PhysicsActor actor({0, 0}, 0, b2_dynamicBody);
    actor.AddCircleFixture(25, 10, -30, 0, 0, 1);
    auto* circle = static_cast<b2CircleShape*>(actor.GetBody()->GetFixtureList()->GetShape());
    EXPECT_FLOAT_EQ(circle->m_radius, 0.25f);
    EXPECT_FLOAT_EQ(circle->m_p.x, 0.1f);
    EXPECT_FLOAT_EQ(circle->m_p.y, -0.3f);
}

TEST_F(PhysicsActorTest, NoCollisionAndSensorFlagsApplyToNewFixtures) {
    PhysicsActor actor({0, 0}, 0, b2_dynamicBody);
    // The flags take effect when a fixture is made, so they are set before AddBoxFixture(). The
    // category stays at Level; only the mask is emptied.
    actor.NoCollision = true;
    actor.IsSensor = true;
    actor.AddBoxFixture(10, 10, 0, 0, 1);
    b2Fixture* fixture = actor.GetBody()->GetFixtureList();
    EXPECT_EQ(fixture->GetFilterData().categoryBits, CollisionCategory::Level);
    EXPECT_EQ(fixture->GetFilterData().maskBits, CollisionMask::Nothing);
    EXPECT_TRUE(fixture->IsSensor());
}

// SetNoCollision() writes category and mask together: 0x0001 with 0x0000 when on, 0x0001 with
// 0xFFFF when off. It doesn't bring back the filter set before it, so code with its own filter has
// to set that again.
TEST_F(PhysicsActorTest, SetNoCollisionAndSetCollisionFilterChangeEveryFixture) {
    PhysicsActor actor({0, 0}, 0, b2_dynamicBody);
    actor.AddBoxFixture(10, 10, 0, 0, 1);
    actor.AddCircleFixture(5, 20, 0, 0, 0, 1);
    actor.SetCollisionFilter(CollisionCategory::Prop, CollisionMask::Prop, 0);
    actor.SetNoCollision(true);
    for (b2Fixture* f = actor.GetBody()->GetFixtureList(); f; f = f->GetNext()) {
        EXPECT_EQ(f->GetFilterData().categoryBits, 0x0001);
        EXPECT_EQ(f->GetFilterData().maskBits, 0x0000);
    }
    actor.SetNoCollision(false);
    EXPECT_FALSE(actor.NoCollision);
    for (b2Fixture* f = actor.GetBody()->GetFixtureList(); f; f = f->GetNext()) {
        EXPECT_EQ(f->GetFilterData().categoryBits, 0x0001);
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
    }
}

// The library guards polygons with assertions, so a flat box handed over as it is could abort the
// program. Four calls leave three fixtures: one shape is refused and the others are still added.
TEST_F(PhysicsActorTest, DegenerateBoxesFromBrokenFilesDoNotEndTheProcess) {
    PhysicsActor actor({0, 0}, 0, b2_dynamicBody);
    actor.AddBoxFixture(0, 0, 0, 0, 1);
    actor.AddBoxFixture(-20, 10, 0, 0, 1);
    actor.AddBoxFixture(std::numeric_limits<double>::quiet_NaN(), 10, 0, 0, 1);
    actor.AddCircleFixture(-5, 0, 0, 0, 0, 1);
    EXPECT_EQ(FixtureCount(actor), 3);
    EXPECT_GT(actor.GetBody()->GetMass(), 0.0f);
    Step();
}

TEST_F(PhysicsActorTest, NameIsStoredNarrowAndReadBackWide) {
    PhysicsActor actor({0, 0}, 0, b2_staticBody);
    actor.SetName(String(L"PROP"));
    EXPECT_EQ(actor.PhysicsActorName, "PROP");
    EXPECT_EQ(actor.GetName(), String("PROP"));
}

struct ChainClosingCase {
    double lastOffsetPx;
    int expectedVertices;
};

class PhysicsActorChainClosing : public PhysicsActorTest,
                                 public testing::WithParamInterface<ChainClosingCase> {};

// The loop closes itself, so a last point almost on top of the first has to be dropped: the
// library asserts that neighbouring chain vertices are not too close together.
TEST_P(PhysicsActorChainClosing, LoopHasTheExpectedVertices) {
    PhysicsActor level({0, 0}, 0, b2_staticBody);
    std::vector<Vector2d> points = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, GetParam().lastOffsetPx}};
    ASSERT_TRUE(level.AddChainFixture(0, points, 0.5, 1));
    // Each loop is made once in each winding.
    ASSERT_EQ(FixtureCount(level), 2);
    for (b2Fixture* f = level.GetBody()->GetFixtureList(); f; f = f->GetNext()) {
        auto* chain = static_cast<b2ChainShape*>(f->GetShape());
        // Children are edges, and a closed loop has as many edges as distinct vertices: four
        // corners are stored as five vertices and give four children.
        EXPECT_EQ(chain->GetChildCount(), GetParam().expectedVertices);
        // The loop form: the first vertex repeats after the last.
        EXPECT_EQ(chain->m_vertices[0], chain->m_vertices[chain->m_count - 1]);
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.5f);
        EXPECT_EQ(PhysicsActor::FromFixture(f), &level);
    }
}

// 0.3 px is 0.003 m, below the library's slop of 0.005 m, so the fifth point merges into the
// first. 1 px is 0.01 m, above it, so all five stay.
INSTANTIATE_TEST_SUITE_P(LastPoint, PhysicsActorChainClosing,
                         testing::Values(ChainClosingCase{0.3, 4}, ChainClosingCase{1.0, 5}));

// A loop needs at least three distinct points. The second outline has four, but its 0.1 px sides
// are 0.001 m, under the slop. A refusal leaves neither winding behind.
TEST_F(PhysicsActorTest, RefusedChainMakesNoFixture) {
    PhysicsActor level({0, 0}, 0, b2_staticBody);
    EXPECT_FALSE(level.AddChainFixture(0, {{0, 0}, {10, 0}}, 0, 1));
    EXPECT_FALSE(level.AddChainFixture(0, {{0, 0}, {0.1, 0}, {0.1, 0.1}, {0, 0.1}}, 0, 1));
    EXPECT_EQ(FixtureCount(level), 0);
}

struct WallCase {
    bool clockwise;
    bool fromInside;
};

class PhysicsActorOutlineSides : public PhysicsActorTest, public testing::WithParamInterface<WallCase> {};

// A chain edge stops bodies from one side only, and the order of its points decides which. With a
// single winding, two of these four cases would let the ball through.
TEST_P(PhysicsActorOutlineSides, OutlineBlocksABodyFromEitherSideWhicheverWayItWasDrawn) {
    PhysicsActor level({0, 0}, 0, b2_staticBody);
    ASSERT_TRUE(level.AddChainFixture(0, Square({0, 0}, 400, GetParam().clockwise), 0, 1));
    // A ball heads for the left wall (x = 0) from one side.
    double startX = GetParam().fromInside ? 100 : -100;
    auto ball = MakeCircle({startX, 200}, 10);
    ball->SetLinearVelocity(GetParam().fromInside ? -300 : 300, 0);
    // Without a wall the ball's centre would cross x = 0 after a third of a second, 100 px at 300
    // px/s. The 120 steps must cover more time than that, or the check proves nothing.
    Step(120);
    if (GetParam().fromInside) {
        EXPECT_GT(ball->GetPosition().x, 0);
    } else {
        EXPECT_LT(ball->GetPosition().x, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(WindingAndSide, PhysicsActorOutlineSides,
                         testing::Values(WallCase{true, true}, WallCase{true, false}, WallCase{false, true},
                                         WallCase{false, false}));

class PhysicsActorOutlineRays : public PhysicsActorTest, public testing::WithParamInterface<WallCase> {};

// Rays also pass through an edge from behind, so these cases rest on the paired loops too. The 200
// px ray meets x = 0 halfway, hence 0.5, and the normal points back to its start.
TEST_P(PhysicsActorOutlineRays, RaysHitTheOutlineFromEitherSideWithTheNormalFacingThem) {
    PhysicsActor level({0, 0}, 0, b2_staticBody);
    ASSERT_TRUE(level.AddChainFixture(0, Square({0, 0}, 400, GetParam().clockwise), 0, 1));
    Vector2d from = GetParam().fromInside ? Vector2d(100, 200) : Vector2d(-100, 200);
    Vector2d to = GetParam().fromInside ? Vector2d(-100, 200) : Vector2d(100, 200);
    Vector2d point, normal;
    double fraction = -1;
    ASSERT_TRUE(level.Raycast(from, to, point, normal, fraction));
    EXPECT_NEAR(fraction, 0.5, 1e-5);
    EXPECT_NEAR(point.x, 0, 1e-3);
    EXPECT_NEAR(point.y, 200, 1e-3);
    EXPECT_NEAR(normal.x, GetParam().fromInside ? 1 : -1, 1e-6);
    EXPECT_NEAR(normal.y, 0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(WindingAndSide, PhysicsActorOutlineRays,
                         testing::Values(WallCase{true, true}, WallCase{true, false}, WallCase{false, true},
                                         WallCase{false, false}));

// The library puts new fixtures at the head of the list, so the near circle, added last, comes
// first there and the farther hit must not replace it. The near edge is at 50 - 10 = 40 px, and 40
// / 200 = 0.2; the far circle would give 0.45.
TEST_F(PhysicsActorTest, RaycastKeepsTheNearestHitAndLeavesOutputsOnAMiss) {
    PhysicsActor actor({0, 0}, 0, b2_staticBody);
    actor.AddCircleFixture(10, 100, 0, 0, 0, 1);
    actor.AddCircleFixture(10, 50, 0, 0, 0, 1);
    Vector2d point(-1, -1), normal(-1, -1);
    double fraction = -1;
    ASSERT_TRUE(actor.Raycast({0, 0}, {200, 0}, point, normal, fraction));
    EXPECT_NEAR(point.x, 40, 1e-3);
    EXPECT_NEAR(fraction, 0.2, 1e-5);
    EXPECT_NEAR(normal.x, -1, 1e-6);

    // The odd starting values make any write visible. The first ray passes 90 px clear of both
    // circles, and the second stops at x = 30, 10 px short of the near one.
    Vector2d untouchedPoint(7, 7), untouchedNormal(8, 8);
    double untouchedFraction = 9;
    EXPECT_FALSE(actor.Raycast({0, 100}, {200, 100}, untouchedPoint, untouchedNormal, untouchedFraction));
    EXPECT_FALSE(actor.Raycast({0, 0}, {30, 0}, untouchedPoint, untouchedNormal, untouchedFraction));
    EXPECT_EQ(untouchedPoint, Vector2d(7, 7));
    EXPECT_EQ(untouchedNormal, Vector2d(8, 8));
    EXPECT_EQ(untouchedFraction, 9);
}

// Offsets are relative to the body, the tested point is in world pixels. The box covers x from 90
// to 110 and the circle 145 to 155, so 125 falls in the gap.
TEST_F(PhysicsActorTest, ContainsPointTestsEveryFixture) {
    PhysicsActor actor({100, 100}, 0, b2_staticBody);
    actor.AddBoxFixture(20, 20, 0, 0, 1);
    actor.AddCircleFixture(5, 50, 0, 0, 0, 1);
    EXPECT_TRUE(actor.ContainsPoint({105, 95}));
    EXPECT_TRUE(actor.ContainsPoint({152, 100}));
    EXPECT_FALSE(actor.ContainsPoint({125, 100}));
}

// No step is run, so there are no contacts to read and the answer has to come from the shapes. The
// near circle begins at x = 45, inside the box edge at 50.
TEST_F(PhysicsActorTest, IsOverlappingComparesEveryChildShape) {
    PhysicsActor area({0, 0}, 0, b2_staticBody);
    area.AddBoxFixture(100, 100, 0, 0, 1);
    auto near = MakeCircle({55, 0}, 10, b2_kinematicBody);
    auto far = MakeCircle({200, 0}, 10, b2_kinematicBody);
    EXPECT_TRUE(area.IsOverlapping(near.get()));
    EXPECT_FALSE(area.IsOverlapping(far.get()));
    // A chain has one child per edge, and only the left wall at x = 195 cuts the far circle, which
    // spans 190 to 210.
    PhysicsActor outline({0, 0}, 0, b2_staticBody);
    ASSERT_TRUE(outline.AddChainFixture(0, Square({195, -50}, 100, true), 0, 1));
    EXPECT_TRUE(outline.IsOverlapping(far.get()));
}

// The library wakes a body by itself only for a velocity other than zero, so stopping a sleeping
// body needs an explicit wake.
TEST_F(PhysicsActorTest, ZeroVelocityWakesASleepingBody) {
    auto ball = MakeCircle({0, 0}, 10);
    ball->GetBody()->SetAwake(false);
    ASSERT_FALSE(ball->GetBody()->IsAwake());
    ball->SetLinearVelocity(0, 0);
    EXPECT_TRUE(ball->GetBody()->IsAwake());
    ball->GetBody()->SetAwake(false);
    ball->SetAngularVelocity(0);
    EXPECT_TRUE(ball->GetBody()->IsAwake());
}

TEST_F(PhysicsActorTest, VelocitiesArePixelsPerSecondAndStaticBodiesIgnoreThem) {
    auto ball = MakeCircle({0, 0}, 10);
    ball->SetLinearVelocity(250, -100);
    ball->SetAngularVelocity(1.5);
    EXPECT_FLOAT_EQ(ball->GetBody()->GetLinearVelocity().x, 2.5f);
    EXPECT_FLOAT_EQ(ball->GetBody()->GetLinearVelocity().y, -1.0f);
    EXPECT_FLOAT_EQ(ball->GetBody()->GetAngularVelocity(), 1.5f);
    auto wall = MakeBox({0, 0}, 10, b2_staticBody);
    wall->SetLinearVelocity(250, 0);
    EXPECT_EQ(wall->GetBody()->GetLinearVelocity().x, 0.0f);
}

// The accumulated force is private to the library: one step with no damping shows it
// as the change of velocity, f / m x dt, and the torque as I^-1 x torque x dt.
TEST_F(PhysicsActorTest, ApplyForceAtTheCentreAddsTheForceInWorldUnitsAndNoTorque) {
    auto crate = MakeBox({0, 0}, 20);
    // The library drops a force on a sleeping body unless the call wakes it, so without the wake
    // the step would show no change.
    crate->GetBody()->SetAwake(false);
    crate->ApplyForce(100, 0, 0, 0);
    EXPECT_TRUE(crate->GetBody()->IsAwake());
    float dt = static_cast<float>(Engine().GetPhysicsTimeStep());
    float mass = crate->GetBody()->GetMass();
    Step();
    // Force is divided by 10000, the pixel scale applied twice, so 100 becomes 0.01. The box has
    // mass 0.2 x 0.2 = 0.04, giving 0.25 x dt. The exact zeros that follow hold only while the
    // world adds no gravity.
    EXPECT_NEAR(crate->GetBody()->GetLinearVelocity().x, 0.01f / mass * dt, 1e-7);
    EXPECT_EQ(crate->GetBody()->GetLinearVelocity().y, 0.0f);
    EXPECT_EQ(crate->GetBody()->GetAngularVelocity(), 0.0f);
}

TEST_F(PhysicsActorTest, ApplyForceAtAnOffsetAddsTheTorqueAboutTheCentreOfMass) {
    auto crate = MakeBox({0, 0}, 20);
    crate->ApplyForce(100, 0, 0, 10);
    float dt = static_cast<float>(Engine().GetPhysicsTimeStep());
    // cross((0, 0.1), (0.01, 0)) = -0.001
    float expected = -0.001f / crate->GetBody()->GetInertia() * dt;
    Step();
    // The inertia is 0.04 x (0.04 + 0.04) / 12, about 0.000267, so the spin is about -3.75 x dt. A
    // relative tolerance fits whatever the time step is.
    EXPECT_NEAR(crate->GetBody()->GetAngularVelocity(), expected, std::fabs(expected) * 1e-4);
}

TEST_F(PhysicsActorTest, ApplyForceLeavesStaticAndKinematicBodiesAlone) {
    auto wall = MakeBox({0, 0}, 20, b2_kinematicBody);
    wall->ApplyForce(1e6, 0, 0, 0);
    Step();
    EXPECT_EQ(wall->GetBody()->GetLinearVelocity().x, 0.0f);
}

TEST_F(PhysicsActorTest, SvgFixturesMakeEveryUsableChainAndReportTheOthers) {
    PhysicsActor level({0, 0}, 0, b2_staticBody);
    testing::internal::CaptureStderr();
    bool result = level.AddSVGFixtures(0, 0, String(KORVEL_FIXTURES_DIR "/svg/level_outline.svg"), 1);
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(result);
    // Two usable loops, each in both windings; the third is smaller than the library allows.
    EXPECT_EQ(FixtureCount(level), 4);
    // The refused loop is reported once, not once per winding, and on stderr rather than in a
    // message box. It doesn't turn the result false either.
    EXPECT_EQ(errors, "svg Chain creation failed\n");
    EXPECT_TRUE(Headless().MessageBoxes().empty());
}

// The name becomes both the test's name and the end of the temporary file's name, so it must be
// unique and free of spaces and punctuation.
struct OutlineFileCase {
    const char* name;
    std::string pathData;
    int fixtures;
    int failures;
};

std::string ManySquares(int count) {
    std::string data;
    for (int i = 0; i < count; ++i) data += "M " + std::to_string(i * 30) + ",0 l 20,0 l 0,20 l -20,0 z ";
    return data;
}

class PhysicsActorOutlineFiles : public PhysicsActorTest,
                                 public testing::WithParamInterface<OutlineFileCase> {};

TEST_P(PhysicsActorOutlineFiles, MakesTheUsableChainsAndReportsTheRest) {
    std::string path = (std::filesystem::temp_directory_path() /
                        (std::string("korvel_") + std::to_string(getpid()) + GetParam().name))
                           .string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the actor reads it.
    std::ofstream(path) << "<svg>\n<path d=\"" << GetParam().pathData << "\"/>\n</svg>\n";
    PhysicsActor level({0, 0}, 0, b2_staticBody);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(level.AddSVGFixtures(0, 0, String(path.c_str()), 1));
    std::string errors = testing::internal::GetCapturedStderr();
    std::filesystem::remove(path);
    EXPECT_EQ(FixtureCount(level), GetParam().fixtures);
    size_t failures = 0;
    for (size_t at = errors.find("svg Chain creation failed\n"); at != std::string::npos;
         at = errors.find("svg Chain creation failed\n", at + 1)) {
        ++failures;
    }
    EXPECT_EQ(failures, static_cast<size_t>(GetParam().failures));
}

// 1e400 is beyond a double and 1e200 beyond a float, so each costs one loop, while the small
// triangle in the first case still gives two fixtures. 5e6 px is 50000 m, which is accepted.
INSTANTIATE_TEST_SUITE_P(
    BadInput, PhysicsActorOutlineFiles,
    testing::Values(OutlineFileCase{"InfiniteCoordinates", "M 0,0 L 1e400,0 L 10,10 Z M 0,0 L 9,0 L 9,9 Z", 2,
                                    1},
                    OutlineFileCase{"HugeCoordinates", "M 0,0 L 1e200,0 L 10,10 Z", 0, 1},
                    OutlineFileCase{"FarButUsable", "M -5e6,-5e6 L 5e6,-5e6 L 5e6,5e6 Z", 2, 0},
                    OutlineFileCase{"ThousandsOfSubpaths", ManySquares(2000), 4000, 0}),
    [](const testing::TestParamInfo<OutlineFileCase>& info) { return std::string(info.param.name); });

// The call returns true although nothing was read, so a caller that needs walls has to look at the
// fixtures.
TEST_F(PhysicsActorTest, SvgFixturesFromAMissingFileLeaveNoWalls) {
    PhysicsActor level({0, 0}, 0, b2_staticBody);
    EXPECT_TRUE(level.AddSVGFixtures(0, 0, String("Levels/none/hit.svg"), 1));
    EXPECT_EQ(FixtureCount(level), 0);
    ASSERT_EQ(Headless().MessageBoxes().size(), 1u);
    EXPECT_EQ(Headless().MessageBoxes()[0].text, "Failed to load geometry from file Levels/none/hit.svg");
}

TEST_F(PhysicsActorTest, DestroyingTheActorRemovesItsBody) {
    auto ball = MakeCircle({0, 0}, 10);
    ASSERT_EQ(World()->GetBodyCount(), 1);
    ball.reset();
    EXPECT_EQ(World()->GetBodyCount(), 0);
}
}  // namespace
