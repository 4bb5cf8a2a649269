#pragma once
#include <cstddef>
#include <vector>

#include "engine/Vector2d.h"

/// Splits a simple polygon into triangles by ear clipping, so concave fills need no
/// stencil tricks from the renderer.
class PolygonTriangulator {
public:
    /// Appends index triples into `points` covering the polygon (either winding). A polygon
    /// with no area yields no triangles and succeeds. False (and `triangles` untouched) when
    /// a point is not finite or the outline crosses itself so that no ear can be cut.
    static bool Triangulate(const Vector2d* points, int count, std::vector<int>& triangles);

private:
    static std::vector<int> DistinctCorners(const Vector2d* points, int count);
    static double SignedDoubleArea(const Vector2d* points, const std::vector<int>& ring);
    static bool IsEar(const Vector2d* points, const std::vector<int>& ring, size_t corner, double epsilon);
};
