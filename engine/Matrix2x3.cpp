/*
 * Builds, chains and inverts affine transforms held as a 2x2 part plus an offset.
 */
#include "engine/Matrix2x3.h"

#include <cmath>

Matrix2x3 Matrix2x3::CreateRotationMatrix(double angle) {
    double c = std::cos(angle), s = std::sin(angle);
    return {c, s, -s, c, 0, 0};
}

Matrix2x3 Matrix2x3::operator*(const Matrix2x3& b) const {
    return {m11 * b.m11 + m12 * b.m21, m11 * b.m12 + m12 * b.m22,
            m21 * b.m11 + m22 * b.m21, m21 * b.m12 + m22 * b.m22,
            dx * b.m11 + dy * b.m21 + b.dx, dx * b.m12 + dy * b.m22 + b.dy};
}

Vector2d Matrix2x3::TransformPoint(const Vector2d& p) const {
    return {p.x * m11 + p.y * m21 + dx, p.x * m12 + p.y * m22 + dy};
}

Matrix2x3 Matrix2x3::Inverse() const {
    double det = Determinant();
    if (det == 0.0 || !std::isfinite(det)) return {};
    double i11 = m22 / det, i12 = -m12 / det, i21 = -m21 / det, i22 = m11 / det;
    // The new offset is the old one sent through the inverted 2x2 part and negated. Scale 2 with
    // dx 6 gives i11 0.5 and dx -3: x = 1 goes to 8, and 8 * 0.5 - 3 is 1 again.
    return {i11, i12, i21, i22, -(dx * i11 + dy * i21), -(dx * i12 + dy * i22)};
}
