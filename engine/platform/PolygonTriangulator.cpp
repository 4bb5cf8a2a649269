/*
 * Cuts a simple polygon into triangles by ear clipping. Triangulate first reduces the input to a
 * ring of indices without repeated neighbours, winds it positively, then removes one corner at a
 * time until three are left. Both the ear test and the point-in-triangle test rely on that
 * winding. The triangles are indices into the caller's points, three for each triangle.
 */
#include "engine/platform/PolygonTriangulator.h"

#include <algorithm>
#include <cmath>

namespace {
// Twice the signed area of abc, above 0 for a positive turn at b: (0,0), (1,0), (0,1) gives 1.
double Cross(const Vector2d& a, const Vector2d& b, const Vector2d& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Inside or on the border of the positively wound triangle abc.
bool InTriangle(const Vector2d& p, const Vector2d& a, const Vector2d& b, const Vector2d& c, double epsilon) {
    return Cross(a, b, p) >= -epsilon && Cross(b, c, p) >= -epsilon && Cross(c, a, p) >= -epsilon;
}
}  // namespace

// Appends to `triangles` only on success, so a false return leaves the list as it was. Empty, tiny
// and flat polygons succeed with nothing added.
bool PolygonTriangulator::Triangulate(const Vector2d* points, int count, std::vector<int>& triangles) {
    if (count <= 0) return count == 0;
    if (points == nullptr) return false;
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return false;
    }
    std::vector<int> ring = DistinctCorners(points, count);
    if (ring.size() < 3) return true;

    double minX = points[ring[0]].x, maxX = minX, minY = points[ring[0]].y, maxY = minY;
    for (int index : ring) {
        minX = std::min(minX, points[index].x);
        maxX = std::max(maxX, points[index].x);
        minY = std::min(minY, points[index].y);
        maxY = std::max(maxY, points[index].y);
    }
    double extent = std::max(maxX - minX, maxY - minY);
    // Cross products scale with the square of the polygon's size; so does the tolerance.
    double epsilon = extent * extent * 1e-12;
    double area = SignedDoubleArea(points, ring);
    if (std::abs(area) <= epsilon) return true;
    // Reversing the ring flips the sign of each turn, so convex corners test positive below.
    if (area < 0) std::reverse(ring.begin(), ring.end());

    std::vector<int> result;
    // Each triangle uses up one corner, so n corners give at most n - 2 triangles: a square needs
    // room for 6 indices.
    result.reserve((ring.size() - 2) * 3);
    size_t corner = 0;
    size_t cornersTriedSinceLastCut = 0;
    while (ring.size() > 3) {
        // A whole lap without a cut means no corner will ever qualify, as can happen when edges
        // cross; without this exit the loop would not end.
        if (cornersTriedSinceLastCut > ring.size()) return false;
        size_t previous = (corner + ring.size() - 1) % ring.size();
        size_t next = (corner + 1) % ring.size();
        // These refer to the points, not to the ring, so erasing from the ring leaves them valid.
        const Vector2d& a = points[ring[previous]];
        const Vector2d& b = points[ring[corner]];
        const Vector2d& c = points[ring[next]];
        double turn = Cross(a, b, c);
        bool collinear = std::abs(turn) <= epsilon;
        if (collinear || IsEar(points, ring, corner, epsilon)) {
            // A corner on a straight run covers nothing: drop it without a triangle.
            if (!collinear) result.insert(result.end(), {ring[previous], ring[corner], ring[next]});
            ring.erase(ring.begin() + static_cast<long>(corner));
            // After the erase, `corner` already names the following corner; it wraps only when the
            // last one was removed.
            if (corner >= ring.size()) corner = 0;
            cornersTriedSinceLastCut = 0;
            continue;
        }
        corner = next;
        ++cornersTriedSinceLastCut;
    }
    // The last three corners can lie on one line and then add no triangle.
    if (std::abs(Cross(points[ring[0]], points[ring[1]], points[ring[2]])) > epsilon) {
        result.insert(result.end(), {ring[0], ring[1], ring[2]});
    }
    triangles.insert(triangles.end(), result.begin(), result.end());
    return true;
}

// Keeps original indices and drops repeats of a neighbour, including a closing copy of the first
// point: A, B, B, C, A becomes 0, 1, 3.
std::vector<int> PolygonTriangulator::DistinctCorners(const Vector2d* points, int count) {
    std::vector<int> ring;
    ring.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (!ring.empty() && points[ring.back()] == points[i]) continue;
        ring.push_back(i);
    }
    while (ring.size() > 1 && points[ring.back()] == points[ring.front()]) ring.pop_back();
    return ring;
}

// The shoelace sum, whose sign gives the winding: the unit square from (0,0) through (1,0) gives
// 2.
double PolygonTriangulator::SignedDoubleArea(const Vector2d* points, const std::vector<int>& ring) {
    double sum = 0.0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Vector2d& p = points[ring[i]];
        const Vector2d& q = points[ring[(i + 1) % ring.size()]];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum;
}

bool PolygonTriangulator::IsEar(const Vector2d* points, const std::vector<int>& ring, size_t corner,
                                double epsilon) {
    size_t previous = (corner + ring.size() - 1) % ring.size();
    size_t next = (corner + 1) % ring.size();
    const Vector2d& a = points[ring[previous]];
    const Vector2d& b = points[ring[corner]];
    const Vector2d& c = points[ring[next]];
    if (Cross(a, b, c) <= epsilon) return false;  // a reflex corner is never an ear
    for (size_t i = 0; i < ring.size(); ++i) {
        if (i == previous || i == corner || i == next) continue;
        const Vector2d& p = points[ring[i]];
        // A corner that only touches a vertex of the ear (a pinch) does not block it.
        if (p == a || p == b || p == c) continue;
        // Another corner inside or on the border means that cutting here could cover ground
        // outside the polygon.
        if (InTriangle(p, a, b, c, epsilon)) return false;
    }
    return true;
}
