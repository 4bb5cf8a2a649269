#pragma once
#include <vector>

#include "engine/Vector2d.h"

class LevelEffects;
class PhysicsActor;
class Player;
class ScoreSystem;
class SoundPool;
class StateHash;

/// One enemy's bullets in flight: simulated points that step along a straight line, hit
/// the player near them and end at the first wall of the level outline on their path. They
/// keep flying after their shooter died.
class EnemyBullets {
public:
    /// One bullet. Positions in pixels, velocity in pixels per tick, age and lifetime in
    /// ticks; `normal` faces away from the shooter at the wall the bullet will reach.
    struct Bullet {
        Vector2d position;
        Vector2d velocity;
        Vector2d normal;
        int age = 0;
        int lifetime = 0;
        bool reachesWall = false;
    };

    /// A bullet that meets no wall lives this many ticks (then it just vanishes).
    static constexpr int kLongestLifetime = 500;
    /// Health lost per bullet is the player's; the score loses this much.
    static constexpr int kScorePenalty = 10;
    /// The player is hit within this many pixels on both axes.
    static constexpr double kHitRadiusPx = 10.0;

    /// Fires from `muzzlePx` with `velocityPx` per tick. The bullet's life ends where the
    /// ray from the muzzle first meets `levelOutline` (not owned; may be null: no wall).
    void Fire(const Vector2d& muzzlePx, const Vector2d& velocityPx, const PhysicsActor* levelOutline);
    /// One step: every bullet moves; one that hits the player costs health, a hit flash and
    /// score points; one that reached its wall sparks and goes. Null arguments are skipped.
    void Update(Player* player, ScoreSystem* score, SoundPool* sounds, LevelEffects* effects);
    /// Each bullet as a short white streak with a black head, in world pixels.
    void Paint() const;
    /// Removes every bullet.
    void Clear() { m_Bullets.clear(); }
    void AddStateToHash(StateHash& hash) const;
    const std::vector<Bullet>& GetBullets() const { return m_Bullets; }

private:
    /// Moves the bullet one step; true when it is done (hit the player or reached its end).
    bool Advance(Bullet& bullet, Player* player, ScoreSystem* score, SoundPool* sounds,
                 LevelEffects* effects);

    std::vector<Bullet> m_Bullets;
};
