#pragma once

/// A 2D vector of doubles; the game uses it for pixel positions and directions.
struct Vector2d {
    double x = 0.0;
    double y = 0.0;

    Vector2d() = default;
    Vector2d(double xValue, double yValue) : x(xValue), y(yValue) {}

    Vector2d operator-(const Vector2d& other) const { return {x - other.x, y - other.y}; }
    Vector2d operator+(const Vector2d& other) const { return {x + other.x, y + other.y}; }
    Vector2d operator*(double factor) const { return {x * factor, y * factor}; }
    bool operator==(const Vector2d& other) const = default;

    double Length() const;
    /// The unit vector along this one; (0, 0) when it is shorter than a thousandth, so a
    /// direction from a zero distance never turns into NaN.
    Vector2d NormalisedOrZero() const;
    /// Signed angle in radians from this vector to `other`: positive when the cross product
    /// is positive, negative otherwise (so parallel and opposite vectors give the negative).
    double AngleWith(const Vector2d& other) const;
};
