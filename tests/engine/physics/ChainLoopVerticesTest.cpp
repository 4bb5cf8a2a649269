/*
 * Checks how a list of points in pixels is turned into vertices in metres for a closed Box2D chain
 * loop. Prepare either fills the vector and returns true or returns false and leaves it empty. The
 * tests cover which points are dropped as duplicates, the unit conversion, the minimum edge length
 * the library insists on, and the inputs that are refused.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/physics/ChainLoopVertices.h"

namespace {
using Points = std::vector<Vector2d>;

struct ClosingCase {
    const char* name;
    Points points;
    // The count after dropping. A loop joins its last vertex to its first by itself, so a list
    // that repeats the first point at the end loses that repeat: four points give 3.
    size_t vertices;
};

class ChainLoopClosing : public testing::TestWithParam<ClosingCase> {};

TEST_P(ChainLoopClosing, KeepsTheExpectedVertexCount) {
    const ClosingCase& c = GetParam();
    std::vector<b2Vec2> vertices;
    ASSERT_TRUE(ChainLoopVertices::Prepare(c.points, vertices));
    EXPECT_EQ(vertices.size(), c.vertices);
}

// At 100 pixels to the metre, 0.3 px is 0.003 m and is dropped, while 1 px is 0.01 m and stays. In
// NearDuplicateInTheMiddle the gap is about 0.28 px, or 0.0028 m. RunOfDuplicates shrinks from six
// points to (0, 0), (50, 0) and (50, 50).
INSTANTIATE_TEST_SUITE_P(
    LastPoint, ChainLoopClosing,
    testing::Values(
        ClosingCase{"RepeatsTheFirstWithinAThirdOfAPixel", {{0, 0}, {100, 0}, {100, 100}, {0.3, 0}}, 3},
        ClosingCase{"RepeatsTheFirstExactly", {{0, 0}, {100, 0}, {100, 100}, {0, 0}}, 3},
        ClosingCase{"EndsOnePixelAway", {{0, 0}, {100, 0}, {100, 100}, {1, 0}}, 4},
        ClosingCase{"OpenTriangle", {{0, 0}, {100, 0}, {100, 100}}, 3},
        // Closer than the library's 0.005 m to the previous point: dropped, not fatal.
        ClosingCase{"NearDuplicateInTheMiddle", {{0, 0}, {100, 0}, {100.2, 0.2}, {100, 100}}, 3},
        ClosingCase{"RunOfDuplicates", {{0, 0}, {0, 0}, {0, 0}, {50, 0}, {50, 0}, {50, 50}}, 3}),
    [](const testing::TestParamInfo<ClosingCase>& info) { return std::string(info.param.name); });

TEST(ChainLoopVertices, ConvertsPixelsToMetres) {
    std::vector<b2Vec2> vertices;
    // The negative y stays negative: the conversion divides by 100 and does not flip the axis.
    ASSERT_TRUE(ChainLoopVertices::Prepare({{100, 200}, {300, 200}, {300, -50}}, vertices));
    EXPECT_FLOAT_EQ(vertices[0].x, 1.0f);
    EXPECT_FLOAT_EQ(vertices[0].y, 2.0f);
    EXPECT_FLOAT_EQ(vertices[2].y, -0.5f);
}

TEST(ChainLoopVertices, NoEdgeOfTheLoopIsShorterThanTheLinearSlop) {
    // The last point is 0.4 px from the first: kept by the closing rule, too close for the library.
    std::vector<b2Vec2> vertices;
    ASSERT_TRUE(ChainLoopVertices::Prepare({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0.4}}, vertices));
    for (size_t i = 0; i < vertices.size(); ++i) {
        // The modulo brings in the edge from the last vertex back to the first, the one at risk
        // here: 0.4 px is 0.004 m, below the slop of 0.005 m. The comparison is strict because
        // Box2D asserts the same for neighbouring vertices.
        EXPECT_GT(b2DistanceSquared(vertices[i], vertices[(i + 1) % vertices.size()]),
                  b2_linearSlop * b2_linearSlop);
    }
    EXPECT_EQ(vertices.size(), 4u);
}

struct RefusedCase {
    const char* name;
    Points points;
};

class ChainLoopRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(ChainLoopRefused, GivesNoVertices) {
    // Starts with a vertex in it, so the test shows that a refusal clears the vector and does not
    // merely leave it untouched.
    std::vector<b2Vec2> vertices = {b2Vec2(1, 1)};
    EXPECT_FALSE(ChainLoopVertices::Prepare(GetParam().points, vertices));
    EXPECT_TRUE(vertices.empty());
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Comparisons with NaN are false, so a distance check alone cannot be relied on to catch such a
// point.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The finite cases up to AllWithinHalfAPixel have fewer than three distinct points:
// TriangleClosedOnItself ends 0.1 px from its start, which leaves two. 1e300 is finite as a double
// but does not fit the float that Box2D stores.
INSTANTIATE_TEST_SUITE_P(
    Degenerate, ChainLoopRefused,
    testing::Values(RefusedCase{"Empty", {}}, RefusedCase{"OnePoint", {{5, 5}}},
                    RefusedCase{"TwoPoints", {{0, 0}, {10, 0}}},
                    RefusedCase{"TriangleClosedOnItself", {{0, 0}, {10, 0}, {0, 0.1}}},
                    RefusedCase{"AllWithinHalfAPixel", {{0, 0}, {0.2, 0}, {0.2, 0.2}, {0, 0.2}}},
                    RefusedCase{"Infinite", {{0, 0}, {kInfinity, 0}, {10, 10}}},
                    RefusedCase{"NotANumber", {{0, 0}, {10, kNaN}, {10, 10}}},
                    RefusedCase{"BeyondSinglePrecision", {{0, 0}, {1e300, 0}, {10, 10}}}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });
}  // namespace
