#pragma once
#include <memory>
#include <vector>

class LevelEnemy;
class Prop;

/// What the level needs of a saw blade beyond the prop it is: it cuts the enemies it flies
/// through. The level draws, resets and saves it as a prop.
class LevelSaw {
public:
    virtual ~LevelSaw() = default;
    /// The saw as a prop (owned by the saw itself).
    virtual Prop& AsProp() = 0;
    /// One step: the prop's own tick, then cuts the enemies it touches.
    virtual void CutEnemies(const std::vector<std::unique_ptr<LevelEnemy>>& enemies) = 0;
};
