/*
 * Measures vectors and the signed angle between them.
 */
#include "engine/Vector2d.h"

#include <cmath>

double Vector2d::Length() const {
    return std::sqrt(x * x + y * y);
}

Vector2d Vector2d::NormalisedOrZero() const {
    double length = Length();
    if (length < 0.001) return {0.0, 0.0};
    return {x / length, y / length};
}

double Vector2d::AngleWith(const Vector2d& other) const {
    Vector2d a = NormalisedOrZero();
    Vector2d b = other.NormalisedOrZero();
    // The cosine is deliberately not clamped before arccos.
    double angle = std::acos(a.x * b.x + a.y * b.y);
    // acos gives 0 to pi without a direction, so the cross product supplies the sign: (1, 0) to
    // (0, 1) has cross 1 and gives +pi/2, the reverse -pi/2.
    double cross = x * other.y - y * other.x;
    return cross > 0 ? angle : -angle;
}
