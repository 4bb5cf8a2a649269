#pragma once

/// What an explosive barrel asks of the level's explosion manager: a blast at a point.
/// The level's `Explosions` implements it; tests record the calls.
class ExplosionRequests {
public:
    virtual ~ExplosionRequests() = default;
    /// Starts one explosion centred at the pixel point (x, y).
    virtual void AddExplosion(double x, double y) = 0;
};
