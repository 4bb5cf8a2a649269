/*
 * Drives one enemy with a small state machine and draws it. Each Tick flies the bullets, slows the
 * body, tests the sight line to the player and hands over to the handler of the current state,
 * which steers through the shared `target` with FaceTarget and Move. Alert switches to chasing,
 * where Attack runs the reaction, firing and reload timers. BeginContact calls Kill for a thrown
 * prop with enough momentum; Kill only switches the body off, so Reset can bring the same enemy
 * back.
 */
#include "game/actors/Enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/Bitmap.h"
#include "engine/GameEngine.h"
#include "engine/StateHash.h"
#include "engine/physics/BodyStateHash.h"
#include "engine/physics/CollisionCategories.h"
#include "engine/physics/PhysicsActor.h"
#include "game/actors/EnemyKind.h"
#include "game/actors/Player.h"
#include "game/actors/Prop.h"
#include "game/level/LevelActorFactory.h"
#include "game/level/LevelEffects.h"
#include "game/level/LevelExplosions.h"
#include "game/level/SoundPool.h"
#include "game/screens/ScoreSystem.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
// Timers lose this much per Tick, so they measure real seconds only while Tick runs 60 times a
// second.
constexpr double kTickSeconds = 1.0 / 60.0;
// Equal to kSightHalfWidthPx, so the two sight rays run along the edges of the disc.
constexpr double kBodyRadiusPx = 10.0;
constexpr double kBodyFriction = 0.7;
constexpr double kBodyDensity = 8.0;
// Applied per tick, this gives the constant pushes of Move a top speed and stops an unpushed body:
// after 22 ticks about a tenth of its speed is left.
constexpr double kVelocityKept = 0.9;
// At 100 px/s the phase grows by 0.2 a tick, so the feet change frame every five ticks.
constexpr double kWalkPhasePerSpeed = 1.0 / 500.0;
constexpr double kChaseDistancePx = 300.0;
constexpr double kChatterDistancePx = 450.0;
constexpr double kArrivalPx = 20.0;
constexpr double kWanderStrength = 5.0;
constexpr double kChaseStrength = 10.0;
constexpr double kForcePerStrength = 8.0;
// Half the width of the corridor that must be clear to see the player.
constexpr double kSightHalfWidthPx = 10.0;
constexpr int kWanderTries = 100;
// The full width of the square a wander target is drawn from, so 200 px to either side. Its
// corners are about 283 px away, within kSightDistancePx.
constexpr int kWanderRangePx = 400;
constexpr double kGrenadeDelaySeconds = 0.5;
constexpr double kMeleeReachPx = 30.0;
constexpr double kHitFlashSeconds = 0.5;
constexpr double kMuzzlePx = 25.0;
// Pixels per tick, not per second: EnemyBullets adds the velocity once per update.
constexpr double kBulletSpeedPx = 14.0;
constexpr double kKillShake = 0.1;
constexpr double kRagdollSpeedPx = 400.0;
constexpr double kPropBounceForce = 50000.0;
// The feet sit 2 px behind a gunner's centre along the motion, 1 px ahead of a fighter's.
constexpr double kGunnerFeetBehindPx = 2.0;
constexpr double kFighterFeetAheadPx = 1.0;
constexpr double kFeetMinimumSpeed = 0.6;
constexpr int kFeetFrameWidth = 8;
constexpr int kFeetFrameHeight = 23;
constexpr int kFeetFrames = 9;
constexpr int kPoseWidth = 14;
constexpr int kPoseHeight = 40;
constexpr double kSpriteCentreX = 7.0;
constexpr double kSpriteCentreY = 12.0;

// SoundPool ids.
constexpr int kChatterSound = 0;
constexpr int kChatterZombieSound = 1;
constexpr int kChatterFastSound = 2;
constexpr int kDieSound = 3;
constexpr int kDieZombieSound = 4;
constexpr int kAlertSound = 5;
constexpr int kAlertZombieSound = 6;
constexpr int kAlertFastSound = 7;
constexpr int kStunstickKind = 3;
constexpr int kZombieKind = 4;
constexpr int kFastZombieKind = 5;

// Rounding can leave a unit vector's component slightly above 1, for which acos gives NaN; the
// clamp keeps that out of the body's angle and the bullets' velocity.
double ClampedAcos(double value) {
    return std::acos(std::clamp(value, -1.0, 1.0));
}

bool IsFighter(int kind) {
    return kind >= kStunstickKind;
}

// Wraps the growing phase onto the frames: 9.4 becomes 9 and then frame 0. The last step covers a
// negative phase, for which fmod gives a negative remainder.
int FeetFrameOf(double walkPhase) {
    double whole = std::floor(walkPhase);
    int frame = static_cast<int>(std::fmod(whole, static_cast<double>(kFeetFrames)));
    return frame < 0 ? frame + kFeetFrames : frame;
}
}  // namespace

// The kind is clamped first because it selects both the table row and the sprite row: 9 becomes 5
// and -1 becomes 0. The body belongs to the enemy, which also listens to its contacts.
Enemy::Enemy(const EnemySpawn& spawn)
    : target(spawn.positionPx),
      spawnPosition(spawn.positionPx),
      kind(std::clamp(spawn.kind, 0, kKindCount - 1)),
      m_Effects(spawn.effects),
      m_Sounds(spawn.sounds),
      m_LevelOutline(spawn.levelBody),
      m_Player(spawn.player),
      m_Sprite(spawn.texture),
      m_FeetSprite(spawn.feetTexture),
      m_Score(spawn.scoreSystem),
      m_Explosions(spawn.explosions),
      m_Overcharged(spawn.overCharge) {
    double angle = GameEngine::Random() / 100.0;
    m_Body = std::make_unique<PhysicsActor>(spawn.positionPx, angle, b2_dynamicBody);
    m_Body->AddCircleFixture(kBodyRadiusPx, 0.0, 0.0, 0.0, kBodyFriction, kBodyDensity);
    // Contacts must not spin the disc, since its angle is the direction the enemy faces and
    // FaceTarget sets it.
    m_Body->GetBody()->SetFixedRotation(true);
    m_Body->GetBody()->SetBullet(true);
    m_Body->SetName(String("enemy"));
    m_Body->SetCollisionFilter(CollisionCategory::Enemy, CollisionMask::Enemy, 0);
    m_Body->SetContactListener(this);

    // Enemies of one kind differ by the random shares added to the row's keepDistance and
    // moveStrength, so a group does not move in step.
    const EnemyKind& row = Kind();
    keepDistance = row.keepDistance + (row.keepDistanceVaries ? GameEngine::Random() % 20 : 0);
    moveStrength = row.moveStrength + GameEngine::Random() % 20;
    reactionDelay = row.reactionDelay;
    fireInterval = row.fireInterval;
    magazineSize = row.magazineSize;
    reloadTime = row.reloadTime;
    // The timers start full, so the first attack waits for the reaction delay and then for a whole
    // fire interval.
    reactionTimer = reactionDelay;
    fireTimer = fireInterval;
    ammo = magazineSize;
    reloadTimer = reloadTime;
    idleTimer = DrawIdleTime();
}

Enemy::~Enemy() {
    // No event may reach the enemy while its body goes.
    if (m_Body) m_Body->SetContactListener(nullptr);
    m_Body.reset();
}

const EnemyKind& Enemy::Kind() const {
    return EnemyKindOf(kind);
}

Vector2d Enemy::BodyCentre() const {
    b2Vec2 centre = m_Body->GetBody()->GetWorldCenter();
    return {centre.x * PixelsPerMetre, centre.y * PixelsPerMetre};
}

Vector2d Enemy::Velocity() const {
    b2Vec2 v = m_Body->GetBody()->GetLinearVelocity();
    return {v.x * PixelsPerMetre, v.y * PixelsPerMetre};
}

Vector2d Enemy::GetPosition() const {
    return m_Body ? BodyCentre() : Vector2d(0.0, 0.0);
}

double Enemy::DrawIdleTime() const {
    // 1.0 to 4.9 seconds.
    return (GameEngine::Random() % 40 - 20) / 10.0 + 3.0;
}

// The order matters. Bullets come before the dead check, so shots already fired fly on after their
// shooter dies, while freezing stops them in the air. The body is slowed before the distance
// check, so an enemy that goes dormant still loses its speed instead of drifting on.
void Enemy::Tick() {
    if (!frozen) {
        m_Bullets.Update(m_Player, m_Score, m_Sounds, m_Effects);
        // Set by ScareAwayFrom, it blocks a second scare until this line clears it; the state
        // handlers below then run with it cleared.
        grenadePushed = false;
    }
    if (state == kDead || frozen || !m_Player) return;
    Vector2d v = Velocity();
    m_Body->SetLinearVelocity(v.x * kVelocityKept, v.y * kVelocityKept);

    Vector2d playerPx = m_Player->GetPosition();
    double playerDistance = (playerPx - BodyCentre()).Length();
    if (playerDistance >= kDormantDistancePx) return;
    walkPhase += Velocity().Length() * kWalkPhasePerSpeed;

    // Zero blocked rays means visible. The result is taken once and shared by the state handler
    // and TickGrenade, so both act on the same answer.
    bool playerInSight = LineOfSight(playerPx) == 0;
    switch (state) {
        case kIdle:
            TickIdle(playerPx, playerInSight);
            break;
        case kWandering:
            TickWandering(playerPx, playerInSight);
            break;
        case kChasing:
            TickChasing(playerPx, playerInSight, playerDistance);
            break;
        default:
            break;
    }
    TickGrenade(playerPx, playerInSight);
}

// Arms the grenade timer anew for kinds that throw, so each alert allows one more grenade. Callers
// set `target` themselves afterwards.
void Enemy::Alert() {
    AlertSound();
    if (Kind().throwsGrenades) grenadeTimer = kGrenadeDelaySeconds;
    state = kChasing;
}

void Enemy::TickIdle(const Vector2d& playerPx, bool playerInSight) {
    if (playerInSight && m_Player->health > 0) {
        Alert();
        target = playerPx;
    }
    // Even an enemy that has just spotted the player starts a wander when its idle time is
    // up; its next tick spots the player again.
    if (idleTimer > 0) {
        idleTimer -= kTickSeconds;
    } else if (idleTimer < 0) {
        if (GameEngine::Random() % 2 == 1) Chatter();
        idleTimer = DrawIdleTime();
        StartWandering();
    }
}

// Draws random points around the body until one has a clear corridor, so the walk there is not
// through a wall. If all 100 tries fail, the state is still wandering and the old target stays.
void Enemy::StartWandering() {
    state = kWandering;
    Vector2d centre = BodyCentre();
    for (int attempt = 0; attempt < kWanderTries; ++attempt) {
        double x = centre.x + GameEngine::Random() % kWanderRangePx - kWanderRangePx / 2;
        double y = centre.y + GameEngine::Random() % kWanderRangePx - kWanderRangePx / 2;
        if (LineOfSight(Vector2d(x, y)) == 0) {
            target = Vector2d(x, y);
            return;
        }
    }
}

void Enemy::TickWandering(const Vector2d& playerPx, bool playerInSight) {
    FaceTarget();
    if (playerInSight && m_Player->health > 0) {
        // The old target, read as a vector from the level origin, offsets the new one.
        Vector2d offset = target.NormalisedOrZero() * kArrivalPx;
        Alert();
        target = playerPx + offset;
    }
    // This also runs in the tick that spots the player: if the new target is already within 20 px,
    // the enemy goes idle at once and TickIdle has to spot the player again.
    if (Move(moveStrength * kWanderStrength, kArrivalPx, target, true)) {
        state = kIdle;
        idleTimer = DrawIdleTime();
    }
}

// Sight reaches 350 px but the chase only 300. With the player visible at 320 px, the enemy
// neither attacks nor updates its target; it walks to the last one, turns idle there, and TickIdle
// then raises the alert again with the current position.
void Enemy::TickChasing(const Vector2d& playerPx, bool playerInSight, double playerDistance) {
    FaceTarget();
    if (playerInSight && playerDistance < kChaseDistancePx) {
        target = playerPx;
        // Within keepDistance Move gives no push and the result is ignored, so the enemy stands
        // its ground and goes on attacking.
        Move(moveStrength * kChaseStrength, keepDistance, target, true);
        Attack();
        if (grenadeTimer > 0) grenadeTimer -= kTickSeconds;
        return;
    }
    // Out of sight: to the last place seen, and the reaction starts over.
    bool arrived = Move(moveStrength * kChaseStrength, kArrivalPx, target, true);
    reactionTimer = reactionDelay;
    if (arrived) state = kIdle;
}

// Runs after the state handler. A dead player ends the chase, and as TickIdle and TickWandering
// ask for health above 0, it does not start again.
void Enemy::TickGrenade(const Vector2d& playerPx, bool playerInSight) {
    if (m_Player->health <= 0 && state == kChasing) {
        state = kIdle;
        idleTimer = DrawIdleTime();
    } else if (grenadeTimer < 0 && playerInSight) {
        Vector2d centre = BodyCentre();
        if (m_Explosions) m_Explosions->ThrowGrenade(m_LevelOutline, m_Player, centre, playerPx - centre);
        // Zero means disarmed: TickChasing counts down only above 0 and the throw needs a value
        // below 0, so nothing more is thrown until Alert sets the timer again.
        grenadeTimer = 0;
    }
}

// The return value means "no need to go on", which wandering and chasing take as arrival. A target
// exactly at the centre has no direction, so no force is applied even when the arrival distance is
// 0.
bool Enemy::Move(double strength, double arrivalPx, const Vector2d& targetPx, bool towards) {
    Vector2d d = targetPx - BodyCentre();
    if (d.Length() < arrivalPx || grenadePushed) return true;
    if (!towards) d = d * -1.0;
    Vector2d u = d.NormalisedOrZero();
    double force = strength * kForcePerStrength;
    if (u.x != 0.0 || u.y != 0.0) m_Body->ApplyForce(u.x * force, u.y * force, 0.0, 0.0);
    return false;
}

// The arrival distance of 0 means closeness to the grenade never cancels the push. The flag is set
// after Move, because Move refuses to push once it is set.
void Enemy::ScareAwayFrom(const Vector2d& grenadePx) {
    if (!m_Body) return;
    Move(moveStrength * kChaseStrength, 0.0, grenadePx, false);
    grenadePushed = true;
}

// The angle is measured from straight down, with y growing downwards. For a target due right, u is
// (1, 0) and phi is pi/2, so a gunner is turned by -pi/2; a fighter's phi drops to 0, as its
// picture already faces right. The position is handed back unchanged, so only the angle moves.
void Enemy::FaceTarget() {
    Vector2d d = target - BodyCentre();
    Vector2d u = d.NormalisedOrZero();
    // Gunners are drawn facing down, fighters facing right.
    double phi = ClampedAcos(u.y);
    if (d.x <= 0) phi = -phi;
    if (IsFighter(kind)) phi -= kPi / 2;
    b2Body* body = m_Body->GetBody();
    body->SetTransform(body->GetPosition(), static_cast<float>(-phi));
    body->SetAwake(true);
}

// Casts two parallel rays, each 10 px to one side of the line to the point. With the point 100 px
// straight above, `away` is (0, 100) and `side` is (-10, 0). Only the level outline is tested, so
// props and other enemies do not hide the player. Callers treat a single blocked ray as out of
// sight.
int Enemy::LineOfSight(const Vector2d& pointPx) const {
    Vector2d centre = BodyCentre();
    Vector2d away = centre - pointPx;
    double distance = away.Length();
    if (distance >= kSightDistancePx) return 2;
    // From its own centre there is nothing to look through.
    if (distance < 0.001 || !m_LevelOutline) return 0;
    Vector2d side = Vector2d(-away.y, away.x) * (kSightHalfWidthPx / distance);
    Vector2d point, normal;
    double fraction = 0.0;
    int blocked = 0;
    if (m_LevelOutline->Raycast(centre + side, pointPx + side, point, normal, fraction)) ++blocked;
    if (m_LevelOutline->Raycast(centre - side, pointPx - side, point, normal, fraction)) ++blocked;
    return blocked;
}

// Called only while the player is in sight and in chase range, so all three timers stand still
// otherwise, a reload included. Only the reaction timer is set back when the player gets away; a
// half-done fire interval or reload resumes where it stopped.
void Enemy::Attack() {
    if (reactionTimer > 0) {
        reactionTimer -= kTickSeconds;
        return;
    }
    reactionTimer = 0;
    if (ammo > 0) {
        if (fireTimer <= 0) {
            AttackByKind();
            fireTimer = fireInterval;
            ammo -= 1;
        } else {
            fireTimer -= kTickSeconds;
        }
    }
    // The shot that empties the magazine starts the reload in the same tick.
    if (ammo == 0) {
        if (reloadTimer > 0) {
            reloadTimer -= kTickSeconds;
        } else {
            ammo = magazineSize;
            reloadTimer = reloadTime;
        }
    }
}

// Both branches cost Attack one round, fighters included. A gunner's shot makes one sound and one
// casing however many bullets it fires, and each bullet draws its own spread.
void Enemy::AttackByKind() {
    const EnemyKind& row = Kind();
    if (row.IsGunner()) {
        if (m_Sounds) m_Sounds->PlayAttackSound(kind);
        for (int i = 0; i < row.bulletsPerShot; ++i) FireBullet(row.spread);
        Vector2d centre = BodyCentre();
        if (m_Effects) m_Effects->AddCasing(centre.x, centre.y);
        return;
    }
    // A blow out of reach still counts as an attack.
    Strike(row.meleeHits);
}

// theta counts upwards as positive while y grows downwards, hence the sign change here and the
// sin(-theta) below. A player straight below gives theta = -pi/2 and a velocity of (0, 14). The
// random factor runs from -0.5 to 0.49, so a spread of 0.2 turns the shot by at most 0.1 radians.
// The muzzle lies 25 px out, clear of the 10 px body.
void Enemy::FireBullet(double spread) {
    Vector2d centre = BodyCentre();
    Vector2d d = m_Player->GetPosition() - centre;
    Vector2d u = d.NormalisedOrZero();
    Vector2d muzzle = centre + u * kMuzzlePx;
    double theta = ClampedAcos(u.x);
    if (!(d.y < 0)) theta = -theta;
    theta += ((GameEngine::Random() % 100 - 50) / 100.0) * spread;
    Vector2d velocity(std::cos(theta) * kBulletSpeedPx, std::sin(-theta) * kBulletSpeedPx);
    m_Bullets.Fire(muzzle, velocity, m_LevelOutline);
}

// The reach is measured between the centres of the two bodies. Each hit is a separate call with a
// zero vector, so a blow carries no direction. Fast zombies borrow the attack sound of the other
// zombie kind.
void Enemy::Strike(int hits) {
    Vector2d reach = m_Player->GetBody()->GetPosition() - m_Body->GetPosition();
    if (reach.Length() >= kMeleeReachPx) return;
    for (int i = 0; i < hits; ++i) m_Player->Hit(Vector2d(0.0, 0.0));
    if (m_Score) m_Score->hitFlash = kHitFlashSeconds;
    if (m_Sounds) m_Sounds->PlayAttackSound(kind == kFastZombieKind ? kZombieKind : kind);
}

void Enemy::PlayPoolSound(int id) {
    if (m_Sounds) m_Sounds->PlaySound(id);
}

// The first draw silences half of the alerts; a kind 4 zombie then needs a second draw, leaving
// about one alert in eight audible. Stunstick fighters match no branch and stay silent.
void Enemy::AlertSound() {
    if (GameEngine::Random() % 2 != 0) return;
    if (kind < kStunstickKind) {
        PlayPoolSound(kAlertSound);
    } else if (kind == kZombieKind) {
        if (GameEngine::Random() % 4 == 1) PlayPoolSound(kAlertZombieSound);
    } else if (kind == kFastZombieKind) {
        PlayPoolSound(kAlertFastSound);
    }
}

// Uses m_Player unchecked, so it may be called only from the tick, which returns early without a
// player.
void Enemy::Chatter() {
    if (state == kDead) return;
    if ((m_Player->GetPosition() - BodyCentre()).Length() >= kChatterDistancePx) return;
    if (kind == kZombieKind) {
        if (GameEngine::Random() % 4 == 1) PlayPoolSound(kChatterZombieSound);
    } else if (kind == kFastZombieKind) {
        PlayPoolSound(kChatterFastSound);
    } else if (GameEngine::Random() % 2 == 1 && !(kind == kStunstickKind && m_Overcharged)) {
        PlayPoolSound(kChatterSound);
    }
}

void Enemy::BeginContact(PhysicsActor* own, PhysicsActor* other) {
    if (!own || !other || state == kDead) return;
    b2Body* body = other->GetBody();
    if (other->PhysicsActorName == "PROP" && body) {
        // The step that found the contact has already slowed the prop: judge the blow by
        // the speed it flew at (the current one for a prop launched in that very step).
        double speed = body->GetLinearVelocity().Length() * PixelsPerMetre;
        if (auto* prop = dynamic_cast<Prop*>(PhysicsActor::ListenerOf(body)))
            speed = std::max(speed, prop->SpeedBeforeStep());
        double mass = body->GetMass() * PixelsPerMetre * PixelsPerMetre;
        // With mass in kg x 10000, a 0.01 kg prop counts as 100: at 500 px/s it makes 50000 and
        // kills, at 400 px/s it makes exactly 40000 and does not.
        if (speed * mass > kKillingMomentum) {
            // Points from the player to the enemy. The ragdoll flies along it, and the prop is
            // stopped and pushed the opposite way, back towards the player.
            Vector2d u = m_Player ? (BodyCentre() - m_Player->GetPosition()).NormalisedOrZero() : Vector2d();
            Kill(kKilledByImpact, u);
            other->SetLinearVelocity(0.0, 0.0);
            if (u.x != 0.0 || u.y != 0.0)
                other->ApplyForce(-u.x * kPropBounceForce, -u.y * kPropBounceForce, 0, 0);
        }
    }
    // A wanderer stops when it bumps into anything.
    if (state == kWandering) state = kIdle;
}

void Enemy::EndContact(PhysicsActor*, PhysicsActor*) {}
void Enemy::ContactImpulse(PhysicsActor*, double) {}

// The dead check makes a kill count once, even when several blows land together. A blast doubles
// the kind's points. The body is disabled rather than destroyed, because Reset, GetPosition and
// the state hash still use it.
void Enemy::Kill(int cause, const Vector2d& direction) {
    if (state == kDead || !m_Body) return;
    Vector2d centre = BodyCentre();
    int points = Kind().points * (cause == kKilledByBlast ? 2 : 1);
    if (m_Score) m_Score->AddKill(points, centre);
    if (m_Player) m_Player->shake += kKillShake;
    state = kDead;
    ThrowRagdoll(cause, direction);
    m_Body->GetBody()->SetEnabled(false);
    PlayPoolSound(kind == kZombieKind || kind == kFastZombieKind ? kDieZombieSound : kDieSound);
    GameEngine::GetSingleton()->Print(std::string("\nEnemy killed!\n"));
}

// psi turns `across` into an angle with the same upward-positive sign as in FireBullet. A body
// moving right has across = (0, 1) and gets -pi/2; one standing still has a zero vector and gets
// -pi/2 as well.
void Enemy::ThrowRagdoll(int cause, const Vector2d& direction) {
    if (!m_Effects) return;
    Vector2d v = Velocity();
    // The ragdoll lies across the way the body was moving.
    Vector2d across = Vector2d(-v.y, v.x).NormalisedOrZero();
    double psi = ClampedAcos(across.x);
    if (!(v.x < 0)) psi = -psi;
    Vector2d centre = BodyCentre();
    Vector2d velocity = direction * kRagdollSpeedPx;
    if (m_Overcharged)
        m_Effects->AddGrabbableRagdoll(kind, cause, m_Player, m_LevelOutline, centre, velocity, psi);
    else
        m_Effects->AddRagdoll(kind, cause, centre, velocity, psi);
}

// Also revives a dead enemy, since Kill left its body in place. The body keeps its angle, and
// SetTransform takes metres, so the spawn point is converted.
void Enemy::Reset() {
    if (!m_Body) return;
    b2Body* body = m_Body->GetBody();
    // A frozen enemy stays out of the world until the cheat thaws it.
    if (!frozen) body->SetEnabled(true);
    body->SetTransform(PixelsToMetres(spawnPosition.x, spawnPosition.y), body->GetAngle());
    m_Body->SetLinearVelocity(0.0, 0.0);
    state = kIdle;
    m_Bullets.Clear();
}

// An idle time of 3.5 s shows column 3 for 1.5 s, column 0 for the next second and column 2 for
// the last one. Wandering falls to the default, column 0.
int Enemy::PoseColumn() const {
    switch (state) {
        case kIdle:
            return idleTimer > 2 ? 3 : idleTimer > 1 ? 0 : 2;
        case kChasing:
            return 1;
        case kAlerted:
            return 2;
        default:
            return 0;
    }
}

// Bullets are drawn before the dead check, since they outlive the shooter. Feet come before the
// body so that the body covers them.
void Enemy::Paint() {
    m_Bullets.Paint();
    if (state == kDead || !m_Body) return;
    if (Velocity().Length() > kFeetMinimumSpeed) PaintFeet();
    PaintBody();
}

void Enemy::PaintFeet() {
    if (!m_FeetSprite) return;
    GameEngine* engine = GameEngine::GetSingleton();
    Vector2d v = Velocity();
    Vector2d u = v.NormalisedOrZero();
    Vector2d feetCentre =
        IsFighter(kind) ? BodyCentre() + u * kFighterFeetAheadPx : BodyCentre() - u * kGunnerFeetBehindPx;
    int frame = FeetFrameOf(walkPhase);
    Rect source{kFeetFrameWidth * frame, 0, kFeetFrameWidth * frame + kFeetFrameWidth, kFeetFrameHeight};
    // The player's feet, centred on the given point (no offset along an aim).
    for (const Matrix2x3& transform : Player::FeetTransforms(feetCentre, v, Vector2d(0.0, 0.0))) {
        engine->SetWorldMatrix(transform);
        engine->DrawBitmap(m_FeetSprite, source);
    }
}

// The sheet has one column per pose and one row per kind: kind 2 while chasing takes x 14 to 28
// and y 80 to 120. The matrices first bring the sprite's centre to the origin, so that it turns
// about the body's centre and not about its corner.
void Enemy::PaintBody() {
    if (!m_Sprite) return;
    GameEngine* engine = GameEngine::GetSingleton();
    int column = PoseColumn();
    Rect source{kPoseWidth * column, kPoseHeight * kind, kPoseWidth * column + kPoseWidth,
                kPoseHeight * kind + kPoseHeight};
    engine->SetWorldMatrix(Matrix2x3::CreateTranslationMatrix(-kSpriteCentreX, -kSpriteCentreY) *
                           Matrix2x3::CreateRotationMatrix(m_Body->GetBody()->GetAngle()) *
                           Matrix2x3::CreateTranslationMatrix(BodyCentre()));
    engine->DrawBitmap(m_Sprite, source);
}

// keepDistance and moveStrength are included because they hold random shares; the delays and the
// magazine size are left out, as the constructor copies them from the row that `kind` selects.
void Enemy::AddStateToHash(StateHash& hash) const {
    hash.Add(kind);
    hash.Add(state);
    hash.Add(target);
    hash.Add(spawnPosition);
    hash.Add(reactionTimer);
    hash.Add(fireTimer);
    hash.Add(ammo);
    hash.Add(reloadTimer);
    hash.Add(keepDistance);
    hash.Add(moveStrength);
    hash.Add(idleTimer);
    hash.Add(walkPhase);
    hash.Add(grenadeTimer);
    hash.Add(grenadePushed);
    hash.Add(frozen);
    hash.Add(m_Overcharged);
    const b2Body* body = m_Body->GetBody();
    hash.Add(body->IsEnabled());
    AddBodyToHash(hash, *body);
    m_Bullets.AddStateToHash(hash);
}
