#pragma once
#include <memory>

#include "engine/Vector2d.h"
#include "engine/physics/ContactListener.h"
#include "game/level/LevelAntlion.h"

class Bitmap;
class LevelEffects;
class PhysicsActor;
class Player;
class ScoreSystem;
class SoundPool;
struct AntlionSpawn;
struct Rect;

/// A burrowing, flying foe. It waits under the ground, touching nothing, until the player
/// comes within 200 px of its burrow in plain sight; then it digs up, flies at the player,
/// bites at close range, rests, hops about and chases again. Only a hard-thrown prop kills
/// it; it then leaves a ragdoll lying at rest.
class Antlion : public LevelAntlion, public ContactListener {
public:
    /// Values of `state`; 2 is never used.
    static constexpr int kBuried = 0;
    static constexpr int kResting = 1;
    static constexpr int kFlying = 3;
    static constexpr int kAttacking = 4;
    static constexpr int kDead = 5;
    /// A buried antlion digs up when the player comes this close (px) to its burrow.
    static constexpr double kWakeDistancePx = 200.0;
    /// A thrown prop kills when its speed (px/s) times its mass (kg x 10000) exceeds this.
    static constexpr double kKillingMomentum = 60000.0;
    /// Points of a kill.
    static constexpr int kPoints = 30;

    /// An antlion buried at `spawn.positionPx` (truncated to whole pixels). The pointers of
    /// the spawn are not owned and must outlive it; the score system may be null.
    explicit Antlion(const AntlionSpawn& spawn);
    ~Antlion() override;
    Antlion(const Antlion&) = delete;
    Antlion& operator=(const Antlion&) = delete;

    /// One step of `step` seconds: sight, then what its state does. Nothing once dead.
    void Tick(double step) override;
    /// The burrow, drawn right over the ground in every state.
    void PaintUnderLayer() override;
    /// The mound, the resting, flying or attacking antlion; nothing once dead.
    void Paint(double levelTime) override;
    /// Buried again at its burrow, touching nothing. A frozen antlion's body stays out of
    /// the world until it thaws.
    void Reset() override;
    bool IsDead() const override { return state == kDead; }
    bool IsFrozen() const override { return frozen; }
    void SetFrozen(bool value) override { frozen = value; }
    PhysicsActor* GetBody() const override { return m_Body.get(); }
    void AddStateToHash(StateHash& hash) const override;

    /// A prop thrown hard enough kills it and is stopped and knocked back.
    void BeginContact(PhysicsActor* own, PhysicsActor* other) override;
    void EndContact(PhysicsActor* own, PhysicsActor* other) override;
    void ContactImpulse(PhysicsActor* own, double impulse) override;

    /// The body centre in pixels.
    Vector2d BodyCentre() const;

    Vector2d spawnPosition;
    int state = kBuried;
    Vector2d target;
    double biteCooldown = 0.0;
    double restTimer = 0.0;
    bool frozen = false;

private:
    /// Casts a ray to the player; when clear, a near living player becomes the target.
    bool LookForPlayer();
    void TickBuried(bool playerSeen);
    void TickFlying();
    void TickAttacking(double step, bool playerSeen);
    void TickResting(double step, bool playerSeen);
    void Bite();
    /// Up to three random points near by; the first in clear sight becomes the target.
    void Hop();
    void FlyTowardsTarget();
    void SlowDown(double kept);
    bool IsClearLineTo(const Vector2d& pointPx) const;
    void Die();
    void PlayPoolSound(int id);
    /// Draws `source` of the texture turned towards the target, its point (17, 12) on `anchorPx`.
    void DrawTurned(const Rect& source, const Vector2d& anchorPx);

    std::unique_ptr<PhysicsActor> m_Body;
    PhysicsActor* m_LevelOutline = nullptr;
    Player* m_Player = nullptr;
    Bitmap* m_Texture = nullptr;
    SoundPool* m_Sounds = nullptr;
    ScoreSystem* m_Score = nullptr;
    LevelEffects* m_Effects = nullptr;
};
