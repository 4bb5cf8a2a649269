/*
 * Checks that PolygonTriangulator cuts an outline into triangles, returned as triples of indices
 * into the input points. Coverage is judged by area: the triangles must add up to the area of the
 * outline itself, which gaps or overlaps would upset. An outline without area succeeds with an
 * empty list, while unusable points or an outline that cannot be cut to the end return false.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/PolygonTriangulator.h"

namespace {
double TriangleArea(const Vector2d& a, const Vector2d& b, const Vector2d& c) {
    // The absolute value makes the result independent of the triangle's winding, which these tests
    // leave open.
    return std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

// Shoelace formula; the modulo joins the last point to the first. For the square of side 10 the
// edge terms are 0, 100, 100 and 0, half of which is 100.
double PolygonArea(const std::vector<Vector2d>& points) {
    double sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector2d& p = points[i];
        const Vector2d& q = points[(i + 1) % points.size()];
        sum += p.x * q.y - q.x * p.y;
    }
    return std::abs(sum) / 2;
}

double CoveredArea(const std::vector<Vector2d>& points, const std::vector<int>& triangles) {
    double area = 0;
    // Written as `i + 2 < size` because `size - 2` would wrap round for an empty list.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        area += TriangleArea(points[triangles[i]], points[triangles[i + 1]], points[triangles[i + 2]]);
    }
    return area;
}

struct Shape {
    const char* name;
    std::vector<Vector2d> points;
    // A simple polygon of n points gives n - 2 triangles, fewer if corners fall on a line. The
    // star has 10 points but a minimum of 7, as four of its corners lie on y = -3.
    size_t minimumTriangles;
};

TEST(PolygonTriangulatorTest, SimplePolygonsAreCoveredExactlyInEitherWinding) {
    std::vector<Shape> shapes = {
        {"triangle", {{0, 0}, {10, 0}, {0, 10}}, 1},
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2},
        {"U", {{0, 0}, {2, 0}, {2, 6}, {6, 6}, {6, 0}, {8, 0}, {8, 8}, {0, 8}}, 6},
        {"arrow", {{0, 0}, {10, 5}, {0, 10}, {3, 5}}, 2},
        {"star",
         {{0, -10}, {2, -3}, {10, -3}, {4, 2}, {6, 10}, {0, 5}, {-6, 10}, {-4, 2}, {-10, -3}, {-2, -3}},
         7},
        {"spiral",
         {{0, 0}, {10, 0}, {10, 10}, {2, 10}, {2, 4}, {6, 4}, {6, 6}, {4, 6}, {4, 8}, {8, 8}, {8, 2}, {0, 2}},
         10},
    };
    for (const Shape& shape : shapes) {
        for (bool reversed : {false, true}) {
            std::vector<Vector2d> points = shape.points;
            // The indices refer to the list as passed in, so the areas below are taken from the
            // reversed copy too.
            if (reversed) std::reverse(points.begin(), points.end());
            std::vector<int> triangles;
            ASSERT_TRUE(
                PolygonTriangulator::Triangulate(points.data(), static_cast<int>(points.size()), triangles))
                << shape.name;
            // Collinear corners left over while cutting are dropped, so there may be fewer than n - 2.
            EXPECT_LE(triangles.size(), (points.size() - 2) * 3) << shape.name << " reversed " << reversed;
            EXPECT_GE(triangles.size(), shape.minimumTriangles * 3) << shape.name;
            EXPECT_NEAR(CoveredArea(points, triangles), PolygonArea(points), 1e-9) << shape.name;
            for (size_t i = 0; i < triangles.size(); i += 3) {
                // A triangle without area would not change the sum, so the area check alone would
                // miss it.
                EXPECT_GT(
                    TriangleArea(points[triangles[i]], points[triangles[i + 1]], points[triangles[i + 2]]), 0)
                    << shape.name;
            }
        }
    }
}

TEST(PolygonTriangulatorTest, RepeatedAndCollinearPointsAddNoTriangles) {
    // A square with a repeated corner, a point midway along an edge and the first point again at the end.
    std::vector<Vector2d> points = {{0, 0}, {5, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    std::vector<int> triangles;
    ASSERT_TRUE(PolygonTriangulator::Triangulate(points.data(), static_cast<int>(points.size()), triangles));
    // Five distinct points remain, giving at most 5 - 2 = 3 triangles, or 9 indices; dropping the
    // midpoint (5,0) leaves two triangles.
    EXPECT_LE(triangles.size(), 9u);
    EXPECT_NEAR(CoveredArea(points, triangles), 100.0, 1e-9);
    for (int index : triangles)
        EXPECT_NE(index, 3) << "the repeated corner and the closing point are skipped";
    for (int index : triangles) EXPECT_NE(index, 6);
}

TEST(PolygonTriangulatorTest, OutlinesWithoutAreaSucceedWithNothingToFill) {
    // Two points, one point repeated, three points on a line and no points at all. With a count of
    // zero the data pointer may be null and the call must still succeed, unlike null with a count
    // of 3.
    std::vector<std::vector<Vector2d>> flat = {
        {{0, 0}, {10, 10}},
        {{3, 3}, {3, 3}, {3, 3}},
        {{0, 0}, {5, 5}, {10, 10}},
        {},
    };
    for (const auto& points : flat) {
        std::vector<int> triangles;
        EXPECT_TRUE(
            PolygonTriangulator::Triangulate(points.data(), static_cast<int>(points.size()), triangles));
        EXPECT_TRUE(triangles.empty());
    }
}

TEST(PolygonTriangulatorTest, PointsThatAreNotNumbersFailAndLeaveTheOutputAlone) {
    // The 7 is a marker: a failed call must neither clear the list nor append to it.
    std::vector<int> triangles = {7};
    Vector2d withNan[3] = {{0, 0}, {NAN, 1}, {1, 1}};
    Vector2d withInfinity[3] = {{0, 0}, {INFINITY, 1}, {1, 1}};
    EXPECT_FALSE(PolygonTriangulator::Triangulate(withNan, 3, triangles));
    EXPECT_FALSE(PolygonTriangulator::Triangulate(withInfinity, 3, triangles));
    EXPECT_FALSE(PolygonTriangulator::Triangulate(nullptr, 3, triangles));
    EXPECT_EQ(triangles, std::vector<int>{7});
}

TEST(PolygonTriangulatorTest, AnOutlineCrossingItselfWithoutEarsFails) {
    // The outline crosses itself; after two ears every corner left is reflex or holds a point.
    std::vector<Vector2d> points = {{6, 0}, {4, 8}, {6, 6}, {8, 2}, {6, 5}, {2, 2}};
    std::vector<int> triangles;
    // Six points can need up to four triangles; the two ears cut before the search gets stuck must
    // not reach the output.
    EXPECT_FALSE(PolygonTriangulator::Triangulate(points.data(), static_cast<int>(points.size()), triangles));
    EXPECT_TRUE(triangles.empty()) << "no partial fill";
}
}  // namespace
