#pragma once
#include <array>

#include "engine/Vector2d.h"

/// Ten sparks where a bullet met a wall, flying out on the side the bullet came from and
/// fading over ten ticks.
class BulletHit {
public:
    struct Spark {
        Vector2d direction;  // unit length
        Vector2d position;   // pixels
        double speed = 0.0;  // pixels per tick
        bool dark = false;
    };
    static constexpr int kSparkCount = 10;
    /// Ticks an impact lives.
    static constexpr double kLifetime = 10.0;

    /// Sparks at `positionPx` fanning out on the side opposite to the wall's `normal` (unit
    /// length); a zero normal leaves them in place.
    BulletHit(const Vector2d& positionPx, const Vector2d& normal);
    virtual ~BulletHit();

    /// One tick: every spark moves by its speed; the impact ages.
    void Tick();
    /// True once its lifetime is over (the manager then removes it).
    bool IsOver() const { return lifetime <= age; }
    /// The alpha the sparks are drawn with now: full for five ticks, then fading to 153.
    int Alpha() const;
    /// Each spark as a 2 px line, black or light grey, under the caller's view matrix.
    void Paint() const;

    Vector2d position;
    std::array<Spark, kSparkCount> sparks;
    double lifetime = kLifetime;
    double age = 0.0;
};
