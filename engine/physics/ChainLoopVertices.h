#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "engine/Vector2d.h"

/// Turns a list of pixel points into the vertices of a closed physics chain, or refuses
/// it. The physics library ends the process on a degenerate loop, so every list passes
/// through here first.
class ChainLoopVertices {
public:
    /// Squared pixel distance below which a last point repeats the first and is dropped.
    static constexpr double kClosingDistanceSquaredPx = 0.1;
    /// Coordinates beyond this many pixels (or not finite) make the list unusable.
    static constexpr double kMaxCoordinatePx = 1.0e8;

    /// Fills `vertices` (metres) and returns true when at least three distinct vertices
    /// remain after dropping a repeated last point and points closer than the library's
    /// linear slop to their predecessor.
    static bool Prepare(const std::vector<Vector2d>& pointsPx, std::vector<b2Vec2>& vertices);

private:
    static bool IsUsable(const Vector2d& pointPx);
    static bool TooClose(const b2Vec2& a, const b2Vec2& b);
};
