#include "game/actors/Grenade.h"

#include <algorithm>
#include <cmath>

#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/Sound.h"
#include "engine/StateHash.h"
#include "engine/physics/BodyStateHash.h"
#include "engine/physics/CollisionCategories.h"
#include "engine/physics/PhysicsActor.h"
#include "game/actors/ExplosionRequests.h"
#include "game/actors/Player.h"
#include "game/level/LevelEnemy.h"

namespace {
constexpr double kWidthPx = 10.0;
constexpr double kHeightPx = 7.0;
constexpr double kThrowForce = 30000.0;
// Torques in the physics world's units: a spin on the throw, a bigger one on a relaunch.
constexpr float kThrowSpin = 20.0f;
constexpr float kRelaunchSpin = 500.0f;
// The grenade counts as a projectile while this drains.
constexpr double kThrowCharge = 500.0;
constexpr double kTick = 1.0 / 60.0;
// Each hit of the blast stands for this many pixels closer than the hurt radius.
constexpr double kPixelsPerHit = 5.0;
const Rect kDarkFrame{0, 0, 7, 11};
const Rect kLitFrame{7, 0, 14, 11};
constexpr double kDarkAfter = 16.0;
constexpr double kBeepAfter = 32.0;
constexpr double kBlinkAcceleration = 1.0 / 30.0;
// The fuse end of the sprite, in the body's frame: where the trail is drawn from.
const Vector2d kFuseEndPx(-1.0, -4.0);
constexpr size_t kTrailShown = 40;
constexpr uint32_t kTrailRed = 0x000000FF;
const Vector2d kGone(-1000.0, -1000.0);
}  // namespace

Grenade::Grenade(Player* player, PhysicsActor* levelOutline, ExplosionRequests* explosions, Sound* beep,
                 const Vector2d& positionPx, const Vector2d& direction)
    : Prop(player, levelOutline, String("<Grenade id=[0")), m_Explosions(explosions), m_Beep(beep) {
    double angle = (GameEngine::Random() % 100) / 50;
    CreateBoxBody(positionPx, angle, b2_dynamicBody, kWidthPx, kHeightPx, 0.1, 0.7, 1.0);
    double length = direction.Length();
    if (length >= 0.001) {
        m_Body->ApplyForce(direction.x / length * kThrowForce, direction.y / length * kThrowForce, 0.0, 0.0);
    }
    m_Body->GetBody()->ApplyTorque(kThrowSpin, true);
    m_Body->SetName(String("GRENADE"));
    m_Body->SetCollisionFilter(CollisionCategory::Grenade, CollisionMask::Grenade, 0);
    throwCharge = kThrowCharge;
    frameRect = kDarkFrame;
    spriteOffset = Matrix2x3::CreateTranslationMatrix(-3, -5);
}

Grenade::~Grenade() = default;

void Grenade::Tick(bool) {
    if (!m_Body) return;
    if (GameEngine::GetSingleton()->IsMouseButtonPressed(VK_LBUTTON) && IsHeld()) {
        // It spins away when launched.
        m_Body->GetBody()->ApplyTorque(kRelaunchSpin, true);
    }
    // An exploded grenade is out of the world: nothing of the device reaches it.
    if (exploded) return;
    Prop::Tick(false);
    Prop::Tick(false);
    if (fuse > 0)
        fuse -= kTick;
    else
        Explode();
    if (exploded) return;
    Blink();
    b2Vec2 fuseEnd = m_Body->GetBody()->GetWorldPoint(PixelsToMetres(kFuseEndPx.x, kFuseEndPx.y));
    trail.push_back(Vector2d(fuseEnd.x * PixelsPerMetre, fuseEnd.y * PixelsPerMetre));
}

void Grenade::Blink() {
    if (blinkCounter > kDarkAfter) frameRect = kDarkFrame;
    if (blinkCounter > kBeepAfter) {
        if (m_Beep) {
            m_Beep->Stop();
            if (!GameEngine::GetSingleton()->m_SoundEffectsMuted) m_Beep->Play();
        }
        blinkCounter = 0.0;
        frameRect = kLitFrame;
    }
}

void Grenade::Explode() {
    HurtPlayer();
    Vector2d centre = BodyCentre();
    if (m_Explosions) m_Explosions->AddExplosion(centre.x, centre.y);
    if (IsHeld() && m_Player) {
        m_Player->grabState = GrabIdle;
        m_Player->SetGrabState(GrabIdle);
        m_Player->PlayDropSound();
    }
    holdJoint.reset();
    b2Body* body = m_Body->GetBody();
    body->SetTransform(PixelsToMetres(kGone.x, kGone.y), body->GetAngle());
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    // Out of the world for good: it no longer meets the other grenades.
    body->SetEnabled(false);
    exploded = true;
}

void Grenade::HurtPlayer() {
    if (!m_Player) return;
    Vector2d playerPx = m_Player->GetPosition();
    Vector2d d = BodyCentre() - playerPx;
    double dist = d.Length();
    if (!(dist < kHurtRadiusPx)) return;
    Vector2d point, normal;
    double fraction = 0.0;
    if (m_LevelOutline && m_LevelOutline->Raycast(playerPx, BodyCentre(), point, normal, fraction)) return;
    // One hit per 5 px closer than the radius, rounded up: 20 at the centre, 1 at 95-100 px.
    double n = (kHurtRadiusPx - dist) / kPixelsPerHit;
    int hits = 0;
    do {
        m_Player->Hit(d * -1.0);
        ++hits;
    } while (n > hits);
}

void Grenade::ReceiveEnemies(const std::vector<LevelEnemy*>& enemies) {
    if (exploded || !m_Body) return;
    Vector2d centre = BodyCentre();
    for (LevelEnemy* enemy : enemies) {
        if (enemy && (enemy->GetPosition() - centre).Length() < kScareRadiusPx) enemy->ScareAwayFrom(centre);
    }
}

void Grenade::Paint() {
    if (!exploded) {
        Prop::Paint();
        PaintTrail();
    }
    blinkSpeed += kBlinkAcceleration;
    blinkCounter += blinkSpeed;
}

void Grenade::PaintTrail() {
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetWorldMatrix(Matrix2x3());
    size_t shown = std::min(kTrailShown, trail.size());
    const Vector2d* points = trail.data() + (trail.size() - shown);
    // The oldest segment is invisible, the others nearly opaque; thin at the tail.
    for (size_t j = 0; j + 1 < shown; ++j) {
        uint32_t alpha = static_cast<uint32_t>((256 - j % 256) % 256);
        engine->SetColor((alpha << 24) | kTrailRed);
        engine->DrawLine(points[j], points[j + 1], static_cast<double>(j) / 20.0);
    }
}

void Grenade::AddStateToHash(StateHash& hash) const {
    Prop::AddStateToHash(hash);
    hash.Add(fuse);
    hash.Add(exploded);
    hash.Add(blinkSpeed);
    hash.Add(blinkCounter);
    hash.Add(static_cast<int>(trail.size()));
    AddBodyToHash(hash, *m_Body->GetBody());
}
