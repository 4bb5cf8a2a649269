#include "engine/Vector2d.h"

#include <cmath>

double Vector2d::Length() const { return std::sqrt(x * x + y * y); }

namespace {
// Vectors shorter than a thousandth count as zero, so the angle stays defined.
Vector2d NormalisedOrZero(const Vector2d& v) {
    double length = v.Length();
    if (length < 0.001) return {0.0, 0.0};
    return {v.x / length, v.y / length};
}
}  // namespace

double Vector2d::AngleWith(const Vector2d& other) const {
    Vector2d a = NormalisedOrZero(*this);
    Vector2d b = NormalisedOrZero(other);
    // The cosine is deliberately not clamped before arccos.
    double angle = std::acos(a.x * b.x + a.y * b.y);
    double cross = x * other.y - y * other.x;
    return cross > 0 ? angle : -angle;
}
