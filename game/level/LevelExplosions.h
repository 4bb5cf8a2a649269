#pragma once
#include <memory>
#include <vector>

#include "engine/Vector2d.h"
#include "game/actors/ExplosionRequests.h"

class LevelEnemy;
class PhysicsActor;
class Player;
class Prop;
class StateHash;

/// The level's explosion manager: blasts asked for by barrels and grenades, their scorch
/// marks, and how hard the camera shakes near them.
class LevelExplosions : public ExplosionRequests {
public:
    /// One step: new blasts push the props and kill the enemies around them.
    virtual void Tick(const std::vector<std::unique_ptr<Prop>>& props,
                      const std::vector<std::unique_ptr<LevelEnemy>>& enemies) = 0;
    /// An enemy's grenade, thrown from `startPx` along `direction` (any length). `levelOutline`
    /// and `player` are not owned.
    virtual void ThrowGrenade(PhysicsActor* levelOutline, Player* player, const Vector2d& startPx,
                              const Vector2d& direction) = 0;
    /// How much shake (seconds) a blast of this step adds at `pointPx`.
    virtual double ShakeAt(const Vector2d& pointPx) const = 0;
    /// The ground layer: scorch marks, drawn right over the ground.
    virtual void PaintScorchMarks() = 0;
    /// The top layer: blasts and grenades.
    virtual void Paint() = 0;
    /// Removes every blast, mark and grenade (level restart).
    virtual void Clear() = 0;
    /// Adds the blasts' game state to a replay's hash.
    virtual void AddStateToHash(StateHash& hash) const = 0;
};
