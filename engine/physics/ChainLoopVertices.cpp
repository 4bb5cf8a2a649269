#include "engine/physics/ChainLoopVertices.h"

#include <cmath>

#include "engine/physics/PhysicsActor.h"

bool ChainLoopVertices::Prepare(const std::vector<Vector2d>& pointsPx, std::vector<b2Vec2>& vertices) {
    vertices.clear();
    size_t count = pointsPx.size();
    if (count == 0) return false;
    Vector2d closing = pointsPx.back() - pointsPx.front();
    if (count > 1 && closing.x * closing.x + closing.y * closing.y < kClosingDistanceSquaredPx) --count;

    vertices.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (!IsUsable(pointsPx[i])) {
            vertices.clear();
            return false;
        }
        b2Vec2 vertex = PixelsToMetres(pointsPx[i].x, pointsPx[i].y);
        if (!vertices.empty() && TooClose(vertices.back(), vertex)) continue;
        vertices.push_back(vertex);
    }
    // The loop joins the last vertex to the first: that edge must not be degenerate either.
    while (vertices.size() > 1 && TooClose(vertices.back(), vertices.front())) vertices.pop_back();
    if (vertices.size() < 3) {
        vertices.clear();
        return false;
    }
    return true;
}

bool ChainLoopVertices::IsUsable(const Vector2d& pointPx) {
    return std::isfinite(pointPx.x) && std::isfinite(pointPx.y) && std::fabs(pointPx.x) <= kMaxCoordinatePx &&
           std::fabs(pointPx.y) <= kMaxCoordinatePx;
}

bool ChainLoopVertices::TooClose(const b2Vec2& a, const b2Vec2& b) {
    // The same test the library asserts on, in the same single precision.
    return b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop;
}
