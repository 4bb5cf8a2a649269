#pragma once
#include "engine/Vector2d.h"

/// A spent casing on the floor: a short brass line that never moves.
class BulletCasing {
public:
    /// A casing from `startPx` to `endPx` (pixels).
    BulletCasing(const Vector2d& endPx, const Vector2d& startPx);
    virtual ~BulletCasing();

    /// A 1 px brass line under the caller's view matrix.
    void Paint() const;

    Vector2d end;
    Vector2d start;
};
