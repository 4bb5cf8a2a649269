#pragma once

class PhysicsActor;
class StateHash;

/// What the level needs of one antlion: it digs up under the ground, flies and bites.
class LevelAntlion {
public:
    virtual ~LevelAntlion() = default;
    /// One step of `step` seconds; the level skips frozen antlions.
    virtual void Tick(double step) = 0;
    /// The layer drawn right over the ground (its burrow).
    virtual void PaintUnderLayer() = 0;
    /// The antlion itself as its state draws it; `levelTime` in seconds drives some states.
    virtual void Paint(double levelTime) = 0;
    /// Back to its spawn state (level restart).
    virtual void Reset() = 0;
    /// True once it died.
    virtual bool IsDead() const = 0;
    /// The frozen flag of the cheat menu; the level switches the body itself.
    virtual bool IsFrozen() const = 0;
    virtual void SetFrozen(bool frozen) = 0;
    /// The antlion's body, owned by it; null when it has none.
    virtual PhysicsActor* GetBody() const = 0;
    /// Adds the antlion's game state to a replay's hash.
    virtual void AddStateToHash(StateHash& hash) const = 0;
};
