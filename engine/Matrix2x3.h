#pragma once
#include "engine/Vector2d.h"

/// A 2D affine transform of doubles for row vectors: (x, y) maps to
/// (x*m11 + y*m21 + dx, x*m12 + y*m22 + dy). A * B applies A first, then B.
struct Matrix2x3 {
    double m11 = 1.0, m12 = 0.0, m21 = 0.0, m22 = 1.0, dx = 0.0, dy = 0.0;

    Matrix2x3() = default;
    Matrix2x3(double a11, double a12, double a21, double a22, double tx, double ty)
        : m11(a11), m12(a12), m21(a21), m22(a22), dx(tx), dy(ty) {}

    static Matrix2x3 CreateIdentityMatrix() { return {}; }
    /// Rotation by `angle` radians (clockwise on screen, as y points down).
    static Matrix2x3 CreateRotationMatrix(double angle);
    static Matrix2x3 CreateTranslationMatrix(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }
    static Matrix2x3 CreateTranslationMatrix(const Vector2d& t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Matrix2x3 CreateScalingMatrix(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix2x3 CreateScalingMatrix(double s) { return {s, 0, 0, s, 0, 0}; }

    Matrix2x3 operator*(const Matrix2x3& other) const;
    bool operator==(const Matrix2x3& other) const = default;

    Vector2d TransformPoint(const Vector2d& point) const;
    double Determinant() const { return m11 * m22 - m12 * m21; }
    /// The inverse transform; a singular matrix gives the identity.
    Matrix2x3 Inverse() const;
};
