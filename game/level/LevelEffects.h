#pragma once
#include "engine/Vector2d.h"

class PhysicsActor;
class Player;
class StateHash;

/// The level's particle manager: casings, bullet hits and the ragdolls of the dead.
class LevelEffects {
public:
    /// Ragdoll kinds 0-5 are the enemy kinds; these are the others.
    static constexpr int kPlayerRagdoll = 6;
    static constexpr int kAntlionRagdoll = 7;

    virtual ~LevelEffects() = default;
    /// One step of `step` seconds.
    virtual void Tick(double step) = 0;
    /// Draws every effect under the caller's view matrix.
    virtual void Paint() = 0;
    /// Removes every effect (level restart).
    virtual void Clear() = 0;
    /// A ragdoll that only lies in the world (cannot be grabbed). `cause` 1 is an explosion
    /// death. Position in pixels, velocity in pixels per second, angle in radians.
    virtual void AddRagdoll(int kind, int cause, const Vector2d& positionPx, const Vector2d& velocityPx,
                            double angle) = 0;
    /// A ragdoll whose torso the grab device can pull and throw (an overcharged level's dead).
    /// `player` and `levelOutline` are not owned; the other arguments as for `AddRagdoll`.
    virtual void AddGrabbableRagdoll(int kind, int cause, Player* player, PhysicsActor* levelOutline,
                                     const Vector2d& positionPx, const Vector2d& velocityPx,
                                     double angle) = 0;
    /// A spent casing thrown out near the shooter's centre (pixels).
    virtual void AddCasing(double xPx, double yPx) = 0;
    /// Sparks where a bullet met a wall; they fan out on the side opposite to `normal`.
    virtual void AddBulletHit(const Vector2d& positionPx, const Vector2d& normal) = 0;
    /// Adds the effects' game state to a replay's hash.
    virtual void AddStateToHash(StateHash& hash) const = 0;
};
