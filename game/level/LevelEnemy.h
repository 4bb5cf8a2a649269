#pragma once

class PhysicsActor;
class StateHash;

/// What the level needs of one of its enemies: the enemy kinds plug in behind it. The level
/// ticks, paints and resets every enemy in object-file order, dead ones too.
class LevelEnemy {
public:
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
};
