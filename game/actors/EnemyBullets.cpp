/*
 * Flies an enemy's bullets as plain data without physics bodies. Fire casts one ray against the
 * level outline and stores the flight time to the wall, so Update only has to move, age and test
 * each bullet against the player. Update must run once per tick, because velocities and lifetimes
 * are counted in its calls.
 */
#include "game/actors/EnemyBullets.h"

#include <algorithm>
#include <cmath>

#include "engine/GameEngine.h"
#include "engine/StateHash.h"
#include "engine/physics/PhysicsActor.h"
#include "game/actors/Player.h"
#include "game/level/LevelEffects.h"
#include "game/level/SoundPool.h"
#include "game/screens/ScoreSystem.h"

namespace {
constexpr uint32_t kStreakColour = 0xFFFFFFFF;
constexpr uint32_t kHeadColour = 0xFF000000;
constexpr double kStrokePx = 1.5;
constexpr double kHitFlashSeconds = 0.5;

// Tests a square, not a circle: each axis must differ by less than the radius.
bool WithinHitRadius(const Vector2d& a, const Vector2d& b) {
    return std::fabs(a.x - b.x) < EnemyBullets::kHitRadiusPx &&
           std::fabs(a.y - b.y) < EnemyBullets::kHitRadiusPx;
}
}  // namespace

void EnemyBullets::Fire(const Vector2d& muzzlePx, const Vector2d& velocityPx,
                        const PhysicsActor* levelOutline) {
    Bullet bullet;
    bullet.position = muzzlePx;
    bullet.velocity = velocityPx;
    bullet.lifetime = kLongestLifetime;
    // The first wall from the muzzle ends the flight; its normal faces the shooter, and the
    // sparks must fly back towards the shooter, so the stored normal is turned around.
    Vector2d farPoint = muzzlePx + velocityPx * kLongestLifetime;
    Vector2d point, normal;
    double fraction = 0.0;
    if (levelOutline && levelOutline->Raycast(muzzlePx, farPoint, point, normal, fraction)) {
        // With a longest lifetime of 100, a wall at fraction 0.25 would give 25. Advance ends the
        // bullet once its age exceeds that, on step 26, so it has just passed the wall; a wall
        // right at the muzzle gives 0 and ends it on the first step.
        bullet.lifetime = static_cast<int>(std::floor(fraction * kLongestLifetime));
        bullet.normal = normal * -1.0;
        bullet.reachesWall = true;
    }
    m_Bullets.push_back(bullet);
}

void EnemyBullets::Update(Player* player, ScoreSystem* score, SoundPool* sounds, LevelEffects* effects) {
    // Survivors are moved up in place, keeping their order; nothing the handlers call
    // touches this list.
    size_t kept = 0;
    for (size_t i = 0; i < m_Bullets.size(); ++i) {
        if (Advance(m_Bullets[i], player, score, sounds, effects)) continue;
        if (kept != i) m_Bullets[kept] = m_Bullets[i];
        ++kept;
    }
    m_Bullets.resize(kept);
}

// Returns true when the bullet is to be removed. A bullet can hit the player and the wall in the
// same step, and then both effects happen. One that runs out without a wall vanishes silently.
bool EnemyBullets::Advance(Bullet& bullet, Player* player, ScoreSystem* score, SoundPool* sounds,
                           LevelEffects* effects) {
    bullet.age += 1;
    bullet.position = bullet.position + bullet.velocity;
    bool hitPlayer = false;
    if (player) {
        // The point half a step back catches a player the bullet would jump over.
        hitPlayer = WithinHitRadius(player->GetPosition(), bullet.position) ||
                    WithinHitRadius(player->GetPosition(), bullet.position - bullet.velocity * 0.5);
    }
    if (hitPlayer) {
        player->Hit(bullet.velocity);
        if (score) {
            score->hitFlash = kHitFlashSeconds;
            // The penalty never takes the score below zero.
            score->score = std::max(0, score->score - kScorePenalty);
        }
    }
    bool spent = bullet.lifetime < bullet.age;
    if (spent && bullet.reachesWall) {
        if (sounds) sounds->PlayNext(sounds->bulletImpact);
        if (effects) effects->AddBulletHit(bullet.position, bullet.normal);
    }
    return hitPlayer || spent;
}

void EnemyBullets::Paint() const {
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetWorldMatrix(Matrix2x3());
    for (const Bullet& bullet : m_Bullets) {
        engine->SetColor(kStreakColour);
        engine->DrawLine(bullet.position, bullet.position - bullet.velocity, kStrokePx);
        // Scaling by 2 / speed makes the head 2 px long at any speed; a bullet that barely moves
        // is skipped to avoid dividing by zero.
        double speed = bullet.velocity.Length();
        if (speed < 0.001) continue;
        engine->SetColor(kHeadColour);
        engine->DrawLine(bullet.position, bullet.position - bullet.velocity * (2.0 / speed), kStrokePx);
    }
}

void EnemyBullets::AddStateToHash(StateHash& hash) const {
    // The count goes in first, so the hash also covers how many bullets follow.
    hash.Add(static_cast<int>(m_Bullets.size()));
    for (const Bullet& bullet : m_Bullets) {
        hash.Add(bullet.position);
        hash.Add(bullet.velocity);
        hash.Add(bullet.normal);
        hash.Add(bullet.age);
        hash.Add(bullet.lifetime);
        hash.Add(bullet.reachesWall);
    }
}
