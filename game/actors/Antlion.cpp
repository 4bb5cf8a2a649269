/*
 * Runs a small state machine on top of one circular physics body. Each tick first tests the line
 * of sight, which may refresh target, and then runs the handler of the state it entered with, so a
 * state change takes effect a tick later. The handlers steer towards target and not at the player,
 * so a hidden player is chased to the last place seen. Contacts arrive separately through
 * BeginContact, which can end the cycle by way of Die; Reset buries the same body again. Painting
 * reads state and target and changes neither.
 */
#include "game/actors/Antlion.h"

#include <algorithm>
#include <cmath>

#include "engine/AbstractGame.h"
#include "engine/GameEngine.h"
#include "engine/Matrix2x3.h"
#include "engine/StateHash.h"
#include "engine/physics/BodyStateHash.h"
#include "engine/physics/CollisionCategories.h"
#include "engine/physics/PhysicsActor.h"
#include "game/actors/Player.h"
#include "game/actors/Prop.h"
#include "game/actors/UnitDirection.h"
#include "game/level/LevelActorFactory.h"
#include "game/level/LevelEffects.h"
#include "game/level/SoundPool.h"
#include "game/screens/ScoreSystem.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRadiusPx = 10.0;
constexpr double kRestitution = 0.2;
constexpr double kFriction = 0.7;
constexpr double kDensity = 8.0;
// A seen player closer than this (px) becomes the target.
constexpr double kTargetDistancePx = 400.0;
// Flight turns into attack below 100 px, and attack falls back to flight only above 200 px. The
// gap keeps the state from flipping: at 150 px a flyer goes on flying and an attacker goes on
// attacking.
constexpr double kStartAttackPx = 100.0;
constexpr double kLoseTargetPx = 200.0;
constexpr double kBiteReachPx = 20.0;
constexpr double kArrivedPx = 10.0;
// A resting antlion attacks again when the player comes this close (px) to its burrow.
constexpr double kRestingWatchPx = 300.0;
constexpr double kBiteCooldownSeconds = 1.0;
constexpr double kRestSeconds = 1.0;
constexpr double kHitFlashSeconds = 0.5;
constexpr int kBitePenalty = 10;
constexpr double kFlyForce = 21000.0;
// Shares of the velocity kept per tick, not per second, so the tick length affects how quickly it
// slows. At 0.9, a speed of 100 drops to 90, then 81, if nothing pushes.
constexpr double kFlyingKept = 0.99;
constexpr double kAttackingKept = 0.9;
constexpr double kRestingKept = 0.8;
constexpr int kHopTries = 3;
constexpr int kHopRange = 200;
constexpr double kPropBounceForce = 10000.0;
// Its ragdoll lies at rest a quarter turn round, however it was flying.
constexpr double kRagdollAngle = -kPi / 2;

// SoundPool ids.
constexpr int kDigUpSound = 8;
constexpr int kDieSound = 10;
constexpr int kAttackSound = 11;

// Pictures of the antlion texture (left, top, right, bottom) and where they sit.
constexpr Rect kBurrow{116, 0, 166, 50};
constexpr double kBurrowHalfPx = 25.0;
constexpr Rect kMound{0, 0, 40, 40};
constexpr double kMoundHalfPx = 20.0;
constexpr Rect kRestingFrame{0, 73, 35, 98};
constexpr Rect kFlyingShadow{37, 0, 72, 29};
const Vector2d kShadowOffset{5.0, 5.0};
constexpr int kFrameWidth = 35;
constexpr int kFlyingTop = 39;
constexpr int kFlyingBottom = 68;
constexpr int kAttackTop = 73;
constexpr int kAttackBottom = 98;
constexpr int kAnimationFrames = 3;
constexpr double kFlyingFramesPerSecond = 24.0;
constexpr double kAttackFramesPerSecond = 12.0;
// The point of a turned picture that lands on its anchor.
const Vector2d kPictureAnchor{17.0, 12.0};

double Distance(const Vector2d& a, const Vector2d& b) {
    return (a - b).Length();
}

// The frame of a looping animation at `seconds`; stays in range for any time.
int AnimationFrame(double seconds, double framesPerSecond) {
    // The remainder is taken as a double, since a huge frame count would not fit an int. 0.1 s at
    // 24 frames per second gives floor(2.4) = 2; -0.05 s gives -2, which wraps to frame 1.
    double frames = std::floor(seconds * framesPerSecond);
    if (!std::isfinite(frames)) return 0;
    double frame = std::fmod(frames, kAnimationFrames);
    return static_cast<int>(frame < 0 ? frame + kAnimationFrames : frame) % kAnimationFrames;
}

// A draw from -0.5 to 1.49 px: the flying antlion's buzz.
double Jitter() {
    return (GameEngine::Random() % 200) / 100.0 - 0.5;
}
}  // namespace

Antlion::Antlion(const AntlionSpawn& spawn)
    : spawnPosition(std::trunc(spawn.positionPx.x), std::trunc(spawn.positionPx.y)),
      m_LevelOutline(spawn.levelBody),
      m_Player(spawn.player),
      m_Texture(spawn.texture),
      m_Sounds(spawn.sounds),
      m_Score(spawn.scoreSystem),
      m_Effects(spawn.effects) {
    m_Body = std::make_unique<PhysicsActor>(spawnPosition, 0.0, b2_dynamicBody);
    m_Body->AddCircleFixture(kRadiusPx, 0.0, 0.0, kRestitution, kFriction, kDensity);
    // A bullet body gets continuous collision against moving bodies too, so a fast antlion does
    // not pass through one between steps.
    m_Body->GetBody()->SetBullet(true);
    m_Body->SetContactListener(this);
    // Buried, it touches nothing.
    m_Body->SetNoCollision(true);
}

// Defined here because the unique_ptr needs the full PhysicsActor type, which the header only
// declares.
Antlion::~Antlion() = default;

Vector2d Antlion::BodyCentre() const {
    b2Vec2 centre = m_Body->GetBody()->GetWorldCenter();
    return Vector2d(centre.x * PixelsPerMetre, centre.y * PixelsPerMetre);
}

bool Antlion::IsClearLineTo(const Vector2d& pointPx) const {
    if (!m_LevelOutline) return true;
    Vector2d point, normal;
    double fraction = 0.0;
    // Only the level outline can block the line; props and other bodies do not. The hit point,
    // normal and fraction are discarded.
    return !m_LevelOutline->Raycast(BodyCentre(), pointPx, point, normal, fraction);
}

// The result says only that the line is clear: it is true even for a dead or distant player.
// target moves only when the player is also alive and nearer than 400 px, and otherwise keeps its
// last value.
bool Antlion::LookForPlayer() {
    if (!m_Player) return false;
    Vector2d playerPx = m_Player->GetPosition();
    if (!IsClearLineTo(playerPx)) return false;
    if (Distance(playerPx, BodyCentre()) < kTargetDistancePx && m_Player->health > 0)
        target = m_Player->GetPosition();
    return true;
}

void Antlion::Tick(double step) {
    if (state == kDead) return;
    bool playerSeen = LookForPlayer();
    switch (state) {
        case kBuried:
            TickBuried(playerSeen);
            break;
        case kFlying:
            TickFlying();
            break;
        case kAttacking:
            TickAttacking(step, playerSeen);
            break;
        case kResting:
            TickResting(step, playerSeen);
            break;
        default:
            break;
    }
}

void Antlion::TickBuried(bool playerSeen) {
    if (!m_Player || !playerSeen) return;
    if (Distance(m_Player->GetPosition(), spawnPosition) >= kWakeDistancePx) return;
    state = kFlying;
    PlayPoolSound(kDigUpSound);
    // Dug up, it collides like an enemy.
    m_Body->NoCollision = false;
    m_Body->SetCollisionFilter(CollisionCategory::Enemy, CollisionMask::Enemy, 0);
}

void Antlion::TickFlying() {
    if (m_Sounds) m_Sounds->PlayAntlionFly(false);
    if (Distance(target, BodyCentre()) < kStartAttackPx && m_Player && m_Player->health > 0) {
        state = kAttacking;
        if (m_Sounds) m_Sounds->PlayAntlionFly(true);
    }
    FlyTowardsTarget();
    SlowDown(kFlyingKept);
}

void Antlion::TickAttacking(double step, bool playerSeen) {
    if (!m_Player || m_Player->health <= 0) {
        // The rest timer keeps whatever it had.
        state = kResting;
        return;
    }
    // A bite needs the cooldown to be exactly 0, and the else branch provides that after the
    // subtraction has overshot. With steps of 0.4 s it runs 1.0, 0.6, 0.2, -0.2, 0, so the next
    // bite can come on the fourth tick.
    if (biteCooldown > 0)
        biteCooldown -= step;
    else
        biteCooldown = 0;
    if (Distance(target, BodyCentre()) > kLoseTargetPx) state = kFlying;
    if (playerSeen && biteCooldown == 0 && Distance(target, BodyCentre()) < kBiteReachPx) Bite();
    FlyTowardsTarget();
    SlowDown(kAttackingKept);
    if (Distance(BodyCentre(), target) < kArrivedPx) {
        state = kResting;
        restTimer = kRestSeconds;
    }
}

// Needs a non-null player, which TickAttacking has checked. The vector passed to Hit runs from the
// antlion to the player. The score stops at zero: 7 points become 0, not -3.
void Antlion::Bite() {
    m_Player->Hit(m_Player->GetPosition() - BodyCentre());
    if (m_Score) {
        m_Score->hitFlash = kHitFlashSeconds;
        m_Score->score = std::max(0, m_Score->score - kBitePenalty);
    }
    biteCooldown = kBiteCooldownSeconds;
    PlayPoolSound(kAttackSound);
}

void Antlion::TickResting(double step, bool playerSeen) {
    restTimer -= step;
    SlowDown(kRestingKept);
    // The watch is centred on the burrow, not on the body: a player next to a strayed antlion does
    // not trigger this branch while 300 px or more from the burrow.
    if (m_Player && playerSeen && m_Player->health > 0 &&
        Distance(m_Player->GetPosition(), spawnPosition) < kRestingWatchPx)
        state = kAttacking;
    if (restTimer <= 0) {
        Hop();
        restTimer = kRestSeconds;
    }
}

void Antlion::Hop() {
    Vector2d centre = BodyCentre();
    for (int attempt = 0; attempt < kHopTries; ++attempt) {
        // Each offset is a whole number from -100 to 99 px: a draw of 0 gives -100, 199 gives 99.
        double dx = GameEngine::Random() % kHopRange - kHopRange / 2;
        double dy = GameEngine::Random() % kHopRange - kHopRange / 2;
        // A point hidden behind a wall is kept as the target only if no try finds a clear one.
        target = centre + Vector2d(dx, dy);
        if (IsClearLineTo(target)) {
            state = kAttacking;
            return;
        }
    }
}

void Antlion::FlyTowardsTarget() {
    Vector2d u = UnitDirectionOrZero(target - BodyCentre());
    if (u.x == 0.0 && u.y == 0.0) return;
    m_Body->ApplyForce(u.x * kFlyForce, u.y * kFlyForce, 0.0, 0.0);
}

void Antlion::SlowDown(double kept) {
    b2Body* body = m_Body->GetBody();
    b2Vec2 v = body->GetLinearVelocity();
    body->SetLinearVelocity(b2Vec2(static_cast<float>(v.x * kept), static_cast<float>(v.y * kept)));
}

void Antlion::BeginContact(PhysicsActor* own, PhysicsActor* other) {
    if (!own || !other || other->PhysicsActorName != "PROP") return;
    b2Body* propBody = other->GetBody();
    if (!propBody) return;
    // The step that found the contact has already slowed the prop: judge the blow by the
    // speed it flew at.
    double speed = propBody->GetLinearVelocity().Length() * PixelsPerMetre;
    if (auto* prop = dynamic_cast<Prop*>(PhysicsActor::ListenerOf(propBody)))
        speed = std::max(speed, prop->SpeedBeforeStep());
    // The scaling turns the mass into the unit of kKillingMomentum. At 100 pixels per metre, 0.04
    // kg becomes 400, so 150 px/s gives 60000, the limit itself, and spares the antlion, while 151
    // px/s kills it.
    double mass = propBody->GetMass() * PixelsPerMetre * PixelsPerMetre;
    if (speed * mass <= kKillingMomentum) return;
    b2Vec2 propCentre = propBody->GetWorldCenter();
    // A prop right on the antlion's centre has no way to be knocked back: it just stops.
    Vector2d u = UnitDirectionOrZero(BodyCentre() - Vector2d(propCentre.x, propCentre.y) * PixelsPerMetre);
    if (state != kDead) Die();
    // The old velocity is cleared before the push, so the rebound does not depend on how fast the
    // prop came in. u runs from the prop to the antlion, hence the minus signs.
    other->SetLinearVelocity(0.0, 0.0);
    other->ApplyForce(-u.x * kPropBounceForce, -u.y * kPropBounceForce, 0.0, 0.0);
}

void Antlion::EndContact(PhysicsActor*, PhysicsActor*) {}
void Antlion::ContactImpulse(PhysicsActor*, double) {}

// Disables the body instead of destroying it, so Reset can use it again; its centre stays readable
// for the score and the ragdoll.
void Antlion::Die() {
    PlayPoolSound(kDieSound);
    state = kDead;
    m_Body->SetLinearVelocity(0.0, 0.0);
    m_Body->SetNoCollision(true);
    m_Body->GetBody()->SetEnabled(false);
    Vector2d centre = BodyCentre();
    if (m_Score) m_Score->AddKill(kPoints, centre);
    if (m_Effects)
        m_Effects->AddRagdoll(LevelEffects::kAntlionRagdoll, 0, centre, Vector2d(0.0, 0.0), kRagdollAngle);
}

void Antlion::Reset() {
    state = kBuried;
    b2Body* body = m_Body->GetBody();
    body->SetTransform(PixelsToMetres(spawnPosition.x, spawnPosition.y), body->GetAngle());
    m_Body->SetLinearVelocity(0.0, 0.0);
    m_Body->SetAngularVelocity(0.0);
    body->SetAwake(true);
    // Collision goes off before the body is enabled, so it re-enters the world already touching
    // nothing.
    m_Body->SetNoCollision(true);
    // A frozen antlion comes back to the world when the level thaws it.
    if (!frozen) body->SetEnabled(true);
}

void Antlion::PlayPoolSound(int id) {
    if (m_Sounds) m_Sounds->PlaySound(id);
}

void Antlion::DrawTurned(const Rect& source, const Vector2d& anchorPx) {
    Vector2d u = UnitDirectionOrZero(target - BodyCentre());
    // Facing right when it sits right on its target.
    double theta = std::acos(std::clamp(u.x, -1.0, 1.0));
    // acos yields 0 to pi and cannot tell up from down, so the sign comes from u.y: a target
    // straight above has u = (0, -1) and gives -pi/2.
    if (u.y < 0) theta = -theta;
    GameEngine* engine = GameEngine::GetSingleton();
    // Applied from left to right: the anchor point moves to the origin, the picture turns about
    // it, and then it moves into place.
    engine->SetWorldMatrix(Matrix2x3::CreateTranslationMatrix(-kPictureAnchor.x, -kPictureAnchor.y) *
                           Matrix2x3::CreateRotationMatrix(theta) *
                           Matrix2x3::CreateTranslationMatrix(anchorPx));
    engine->DrawBitmap(m_Texture, source);
}

void Antlion::PaintUnderLayer() {
    if (!m_Texture) return;
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetWorldMatrix(
        Matrix2x3::CreateTranslationMatrix(spawnPosition.x - kBurrowHalfPx, spawnPosition.y - kBurrowHalfPx));
    engine->DrawBitmap(m_Texture, kBurrow);
}

void Antlion::Paint(double levelTime) {
    if (!m_Texture) return;
    GameEngine* engine = GameEngine::GetSingleton();
    Vector2d centre = BodyCentre();
    switch (state) {
        case kBuried:
            engine->SetWorldMatrix(Matrix2x3::CreateTranslationMatrix(spawnPosition.x - kMoundHalfPx,
                                                                      spawnPosition.y - kMoundHalfPx));
            engine->DrawBitmap(m_Texture, kMound);
            break;
        case kResting:
            DrawTurned(kRestingFrame, centre);
            break;
        case kFlying: {
            DrawTurned(kFlyingShadow, centre + kShadowOffset);
            int frame = AnimationFrame(levelTime, kFlyingFramesPerSecond);
            // Drawn in two statements so that x takes the earlier random value; as arguments of
            // one call, their order would be unspecified. The shadow above is left out of the
            // buzz.
            double jitterX = Jitter();
            double jitterY = Jitter();
            DrawTurned({kFrameWidth * frame, kFlyingTop, kFrameWidth * frame + kFrameWidth, kFlyingBottom},
                       centre + Vector2d(jitterX, jitterY));
            break;
        }
        case kAttacking: {
            int frame = AnimationFrame(levelTime, kAttackFramesPerSecond);
            DrawTurned({kFrameWidth * frame, kAttackTop, kFrameWidth * frame + kFrameWidth, kAttackBottom},
                       centre);
            break;
        }
        default:
            // Dead (and the unused state 2): nothing.
            break;
    }
}

void Antlion::AddStateToHash(StateHash& hash) const {
    hash.Add(state);
    hash.Add(spawnPosition);
    hash.Add(target);
    hash.Add(biteCooldown);
    hash.Add(restTimer);
    hash.Add(frozen);
    const b2Body* body = m_Body->GetBody();
    hash.Add(body->IsEnabled());
    AddBodyToHash(hash, *body);
    hash.Add(static_cast<int>(body->GetFixtureList()->GetFilterData().maskBits));
}
