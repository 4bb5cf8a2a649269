#pragma once
#include <memory>
#include <vector>

#include "engine/Vector2d.h"
#include "game/level/LevelExplosions.h"

class Bitmap;
class Grenade;
class PhysicsActor;
class Sound;

/// The level's explosion manager: every live grenade, the blasts of barrels and grenades
/// with the scorch marks they leave, and the camera shake near a fresh blast. A blast acts
/// once, on its first tick: it pushes the props around it and kills the enemies the level
/// outline does not shield. It never touches the player; a grenade hurts the player itself.
class Explosions : public LevelExplosions {
public:
    /// One blast: where it is and how many ticks it has left (18 on its first tick).
    struct Blast {
        Vector2d positionPx;
        double counter = 0.0;
    };
    /// A blast pushes props closer than this (pixels)...
    static constexpr double kPushRadiusPx = 100.0;
    /// ...and kills enemies closer than this.
    static constexpr double kKillRadiusPx = 80.0;
    /// The counter of a blast that has not acted yet.
    static constexpr double kFirstTickCounter = 18.0;

    /// `levelOutline` (the blasts' cover) and `grenadeTexture` are not owned and must
    /// outlive the manager; either may be null (no cover, undrawn grenades).
    Explosions(PhysicsActor* levelOutline, Bitmap* grenadeTexture);
    ~Explosions() override;
    Explosions(const Explosions&) = delete;
    Explosions& operator=(const Explosions&) = delete;

    void AddExplosion(double x, double y) override;
    void Tick(const std::vector<std::unique_ptr<Prop>>& props,
              const std::vector<std::unique_ptr<LevelEnemy>>& enemies) override;
    void ThrowGrenade(PhysicsActor* levelOutline, Player* player, const Vector2d& startPx,
                      const Vector2d& direction) override;
    /// Up to 1.0: 10 / distance for each blast of this step closer than 200 px, capped at 0.2
    /// before the factor 5 (a point on the blast itself gets the cap).
    double ShakeAt(const Vector2d& pointPx) const override;
    void PaintScorchMarks() override;
    void Paint() override;
    void Clear() override;
    void AddStateToHash(StateHash& hash) const override;

    /// The blasts still showing, oldest first.
    const std::vector<Blast>& GetBlasts() const { return m_Blasts; }
    /// One mark per blast since the last `Clear`, in pixels.
    const std::vector<Vector2d>& GetScorchMarks() const { return m_ScorchMarks; }
    /// Live and exploded grenades (the exploded ones stay, inert, until `Clear`).
    const std::vector<std::unique_ptr<Grenade>>& GetGrenades() const { return m_Grenades; }

private:
    void ApplyBlast(const Vector2d& centrePx, const std::vector<std::unique_ptr<Prop>>& props,
                    const std::vector<std::unique_ptr<LevelEnemy>>& enemies);
    void PushProp(const Vector2d& centrePx, Prop& prop);
    void KillEnemy(const Vector2d& centrePx, LevelEnemy& enemy);
    bool IsShielded(const Vector2d& fromPx, const Vector2d& toPx) const;
    void TickGrenades(const std::vector<std::unique_ptr<LevelEnemy>>& enemies);

    std::vector<Blast> m_Blasts;
    std::vector<Vector2d> m_ScorchMarks;
    std::unique_ptr<Bitmap> m_ScorchTexture;
    std::unique_ptr<Bitmap> m_ExplosionTexture;
    Bitmap* m_GrenadeTexture = nullptr;
    std::unique_ptr<Sound> m_ExplosionSound;
    std::vector<std::unique_ptr<Grenade>> m_Grenades;
    PhysicsActor* m_LevelOutline = nullptr;
    std::unique_ptr<Sound> m_BeepSound;
};
