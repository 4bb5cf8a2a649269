#pragma once
#include "game/actors/Prop.h"

/// A medkit: caught by a hurt player it heals them and leaves the level.
class Medkit : public Prop {
public:
    /// A medkit at `positionPx` turned by `angleRadians`.
    Medkit(Player* player, PhysicsActor* levelOutline, const Vector2d& positionPx, double angleRadians);
    ~Medkit() override;

    /// The prop's step; held by a player below full health: heals, goes off the level and
    /// the device goes back to pulling.
    void Tick(bool overcharged) override;

    /// Where a used medkit waits until the level restarts (off the level).
    static constexpr double kOffLevelPx = -500.0;
};
