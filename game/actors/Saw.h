#pragma once
#include <memory>
#include <vector>

#include "game/actors/Prop.h"
#include "game/level/LevelSaw.h"

class SoundPool;

/// A circular saw blade the grab device picks up and launches. While its throw charge lasts
/// it passes through enemies and kills every one it comes within 20 px of, so one throw can
/// cut a row of them; when it strikes a wall it sticks 10 px into it and touches nothing
/// until the device pulls it out again. It never touches props or enemies.
class Saw : public Prop, public LevelSaw {
public:
    /// An enemy closer than this (px) to a flying blade is cut.
    static constexpr double kCutRadiusPx = 20.0;
    /// How deep (px) a blade sinks into the wall it strikes.
    static constexpr double kStickDepthPx = 10.0;

    /// A blade at `positionPx` turned by `angle` radians. `player` and `levelOutline` are not
    /// owned and must outlive the saw.
    Saw(Player* player, PhysicsActor* levelOutline, const Vector2d& positionPx, double angle = 0.0);
    ~Saw() override;

    /// The level's sound pool for the stick sound (not owned; null plays nothing).
    void SetSounds(SoundPool* sounds) { m_Sounds = sounds; }

    Prop& AsProp() override { return *this; }
    /// The prop's tick; a caught blade gets its normal filter back; a flying one cuts.
    void CutEnemies(const std::vector<std::unique_ptr<LevelEnemy>>& enemies) override;
    /// A flying blade that strikes the level outline sticks in it.
    void BeginContact(PhysicsActor* own, PhysicsActor* other) override;
    /// Back at its marker, clean, with its normal filter.
    void Reset() override;
    /// The prop's state and whether the blade is stuck in a wall.
    void AddStateToHash(StateHash& hash) const override;

    /// True once the blade has cut something since it was placed or reset.
    bool IsBloody() const { return frameRect.left == kBloodyFrame.left; }
    /// True while it is stuck in a wall (it touches nothing).
    bool IsStuck() const;

private:
    static constexpr Rect kCleanFrame{0, 0, 20, 20};
    static constexpr Rect kBloodyFrame{20, 0, 40, 20};

    void SetNormalFilter();
    /// The way into the wall: away from the player (zero when the player is on the blade).
    Vector2d IntoWallDirection() const;

    SoundPool* m_Sounds = nullptr;
};
