#pragma once
#include <memory>

#include "engine/Vector2d.h"
#include "engine/physics/ContactListener.h"
#include "game/actors/EnemyBullets.h"
#include "game/level/LevelEnemy.h"

class Bitmap;
class LevelEffects;
class LevelExplosions;
class PhysicsActor;
class Player;
class ScoreSystem;
class SoundPool;
struct EnemySpawn;
struct EnemyKind;

/// Every hostile person of a level: three gunners, a stunstick fighter and two zombies, one
/// class with a kind table. A small heavy disc pushed by forces with a four-state brain
/// (idle, wandering, chasing and attacking, dead), a line-of-sight test against the level
/// outline, its own bullets, the level's sounds, and a death that scores and leaves a
/// ragdoll. Thrown props, blasts and saws kill it.
class Enemy : public LevelEnemy, public ContactListener {
public:
    static constexpr int kKindCount = 6;
    /// Values of `state`; 2 is never entered (it only has a pose).
    static constexpr int kIdle = 0;
    static constexpr int kChasing = 1;
    static constexpr int kAlerted = 2;
    static constexpr int kWandering = 3;
    static constexpr int kDead = 4;
    /// Farther than this (px) from the player an enemy is dormant.
    static constexpr double kDormantDistancePx = 500.0;
    /// Line of sight reaches no farther than this (px).
    static constexpr double kSightDistancePx = 350.0;
    /// A thrown prop kills when its speed (px/s) times its mass (kg x 10000) exceeds this.
    static constexpr double kKillingMomentum = 40000.0;

    /// An enemy of `spawn.kind` (0-5) at `spawn.positionPx`. Every pointer of the spawn is
    /// not owned and must outlive the enemy; the score system may be null.
    explicit Enemy(const EnemySpawn& spawn);
    ~Enemy() override;
    Enemy(const Enemy&) = delete;
    Enemy& operator=(const Enemy&) = delete;

    void Tick() override;
    void Paint() override;
    /// Back at the spawn point, idle, without bullets. A frozen enemy's body stays out of
    /// the world until it thaws; ammunition and timers keep their values.
    void Reset() override;
    bool IsDead() const override { return state == kDead; }
    bool IsFrozen() const override { return frozen; }
    void SetFrozen(bool value) override { frozen = value; }
    PhysicsActor* GetBody() const override { return m_Body.get(); }
    void AddStateToHash(StateHash& hash) const override;
    void Kill(int cause, const Vector2d& direction) override;
    Vector2d GetPosition() const override;
    void ScareAwayFrom(const Vector2d& grenadePx) override;

    /// A thrown prop fast and heavy enough kills; any bump stops a wanderer.
    void BeginContact(PhysicsActor* own, PhysicsActor* other) override;
    void EndContact(PhysicsActor* own, PhysicsActor* other) override;
    void ContactImpulse(PhysicsActor* own, double impulse) override;

    /// How many of the two rays of a 20 px wide corridor to `pointPx` the level outline
    /// blocks: 0 means visible; 2 as well at 350 px or more.
    int LineOfSight(const Vector2d& pointPx) const;
    /// Pushes the body towards (or away from) `targetPx` with `strength`. True, and no push,
    /// when it is nearer than `arrivalPx` or a grenade pushed it this step.
    bool Move(double strength, double arrivalPx, const Vector2d& targetPx, bool towards);
    /// The enemy's bullets in flight.
    const EnemyBullets& Bullets() const { return m_Bullets; }
    /// The pose column of the sprite sheet drawn now (0 walking, 1 attacking, 2 alert,
    /// 3 looking around).
    int PoseColumn() const;

    Vector2d target;
    Vector2d spawnPosition;
    int kind = 0;
    double reactionTimer = 0.0;
    double reactionDelay = 0.0;
    double fireTimer = 0.0;
    double fireInterval = 0.0;
    int magazineSize = 1;
    int ammo = 1;
    double reloadTimer = 0.0;
    double reloadTime = 0.0;
    int keepDistance = 0;
    double moveStrength = 0.0;
    double idleTimer = 0.0;
    int state = kIdle;
    double walkPhase = 0.0;
    double grenadeTimer = 0.0;
    bool grenadePushed = false;
    bool frozen = false;

private:
    const EnemyKind& Kind() const;
    Vector2d BodyCentre() const;
    /// The body's velocity in pixels per second.
    Vector2d Velocity() const;
    double DrawIdleTime() const;

    void TickIdle(const Vector2d& playerPx, bool playerInSight);
    void TickWandering(const Vector2d& playerPx, bool playerInSight);
    void TickChasing(const Vector2d& playerPx, bool playerInSight, double playerDistance);
    void TickGrenade(const Vector2d& playerPx, bool playerInSight);
    void Alert();
    void StartWandering();
    void FaceTarget();
    void Attack();
    void AttackByKind();
    void FireBullet(double spread);
    void Strike(int hits);
    void AlertSound();
    void Chatter();
    void ThrowRagdoll(int cause, const Vector2d& direction);
    void PlayPoolSound(int id);
    void PaintFeet();
    void PaintBody();

    LevelEffects* m_Effects = nullptr;
    SoundPool* m_Sounds = nullptr;
    PhysicsActor* m_LevelOutline = nullptr;
    std::unique_ptr<PhysicsActor> m_Body;
    Player* m_Player = nullptr;
    Bitmap* m_Sprite = nullptr;
    Bitmap* m_FeetSprite = nullptr;
    EnemyBullets m_Bullets;
    ScoreSystem* m_Score = nullptr;
    LevelExplosions* m_Explosions = nullptr;
    bool m_Overcharged = false;
};
