#pragma once
#include "engine/Vector2d.h"

/// The unit vector along `v`, or (0, 0) when `v` is shorter than a thousandth of a pixel:
/// a direction taken from two points that may coincide.
inline Vector2d UnitDirectionOrZero(const Vector2d& v) {
    double length = v.Length();
    if (length < 0.001) return {0.0, 0.0};
    return {v.x / length, v.y / length};
}
