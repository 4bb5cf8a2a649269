#pragma once
#include "engine/Vector2d.h"

class PhysicsActor;
class StateHash;

/// What the level and its blasts need of one of its enemies: the enemy kinds plug in behind
/// it. The level ticks, paints and resets every enemy in object-file order, dead ones too.
class LevelEnemy {
public:
    /// `Kill` causes: a blast doubles the points.
    static constexpr int kKilledByImpact = 0;
    static constexpr int kKilledByBlast = 1;

    virtual ~LevelEnemy() = default;
    /// One step of the enemy's behaviour.
    virtual void Tick() = 0;
    /// Draws the enemy (its dead body too) under the caller's view matrix.
    virtual void Paint() = 0;
    /// Back to its spawn state, alive (level restart).
    virtual void Reset() = 0;
    /// True once it was killed (its dead state).
    virtual bool IsDead() const = 0;
    /// The frozen flag of the cheat menu; the level switches the body itself.
    virtual bool IsFrozen() const = 0;
    virtual void SetFrozen(bool frozen) = 0;
    /// The enemy's body, owned by the enemy; null when it has none.
    virtual PhysicsActor* GetBody() const = 0;
    /// Adds the enemy's game state to a replay's hash.
    virtual void AddStateToHash(StateHash& hash) const = 0;
    /// Kills it: its points (doubled for `kKilledByBlast`) to the score, a ragdoll thrown at
    /// 400 px/s times `direction`, its body out of the world. Nothing when already dead.
    virtual void Kill(int cause, const Vector2d& direction) = 0;
    /// The body centre in pixels; (0, 0) without a body.
    virtual Vector2d GetPosition() const = 0;
    /// A live grenade at `grenadePx` pushes the enemy away; only the first grenade of a step
    /// does (the enemy's own tick lets the next step's grenades push again).
    virtual void ScareAwayFrom(const Vector2d& grenadePx) = 0;
};
