/*
 * Runs a loose object that the player can pull in, hold, drop and launch. Each Tick first updates
 * the throw charge and ground friction, then lets go of a held prop if asked or forced to, or
 * pulls a free one towards a player whose device is pulling; a pull that ends close enough becomes
 * a catch. holdJoint tells whether the prop is held, and throwCharge whether it is in flight and
 * how far off its shadow falls. Tick, Paint and Reset do nothing until a derived class has
 * supplied a body.
 */
#include "game/actors/Prop.h"

#include <algorithm>
#include <cmath>

#include "engine/Bitmap.h"
#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/StateHash.h"
#include "engine/physics/PhysicsActor.h"
#include "game/actors/Player.h"

namespace {
// Ground friction of the top-down world: speed decays by e^-3 per second.
constexpr double kGroundFriction = 0.03;
constexpr double kSpinDecay = 0.9;
// The throw charge drains by this over the speed (px/s) each tick.
constexpr double kChargeDrain = 1000.0;
constexpr double kLaunchCharge = 100.0;
// One step of this force per unit of pixel mass sends a prop off at 1500 px/s.
constexpr double kLaunchForce = 900.0;
constexpr double kOverchargedLaunch = 6.0;
constexpr double kOverchargedPull = 4.0;
constexpr double kLaunchShake = 0.1;
// The tick that sets this already counts it down to 19; Pull works again 20 ticks after the drop
// or launch.
constexpr double kDropCooldownTicks = 20.0;
constexpr double kPullRangePx = 500.0;
constexpr double kCatchRangePx = 35.0;
constexpr double kCoreCone = 0.2;
// A held prop sits this far in front of the player's centre.
constexpr double kHoldDistancePx = 25.0;
// Forces that divide by a squared distance are not applied closer than this.
constexpr double kSmallestSquaredDistance = 0.001;
constexpr uint32_t kShadowColour = 0x80000000;  // black at alpha 128
constexpr double kShadowShrink = 7.0;

/// The angle between two unit (or zero) vectors, safe against rounding past +-1.
double AngleBetween(const Vector2d& a, const Vector2d& b) {
    // A zero vector gives a dot product of 0 and so an angle of about 1.57, outside the default
    // pull cone of 0.6. Without the clamp, a product slightly above 1 would make acos return NaN.
    return std::fabs(std::acos(std::clamp(a.x * b.x + a.y * b.y, -1.0, 1.0)));
}

/// Truncates to a multiple of a third of a pixel, so a resting sprite does not shimmer.
double SnapToThirds(double value) {
    return std::trunc(value * 3.0) / 3.0;
}
}  // namespace

Prop::Prop(Player* player, PhysicsActor* levelOutline, const String& recordPrefix)
    : m_LevelOutline(levelOutline), m_Player(player), m_RecordPrefix(recordPrefix) {}

Prop::~Prop() {
    // The joint goes before the body it holds.
    holdJoint.reset();
    m_Body.reset();
}

void Prop::CreateBoxBody(const Vector2d& positionPx, double angle, b2BodyType type, double widthPx,
                         double heightPx, double restitution, double friction, double density, bool sensor) {
    auto body = std::make_unique<PhysicsActor>(positionPx, angle, type);
    body->IsSensor = sensor;
    body->AddBoxFixture(widthPx, heightPx, restitution, friction, density);
    AdoptBody(std::move(body));
    // AdoptBody leaves the spawn pose alone, so a class that adopts a body of its own must set
    // these two itself.
    spawnPosition = positionPx;
    spawnAngle = angle;
}

void Prop::AdoptBody(std::unique_ptr<PhysicsActor> body) {
    m_Body = std::move(body);
    if (m_Body) m_Body->SetContactListener(this);
}

void Prop::ReplaceBody(std::unique_ptr<PhysicsActor> body) {
    holdJoint.reset();
    m_Body.reset();
    AdoptBody(std::move(body));
}

void Prop::BeginContact(PhysicsActor*, PhysicsActor*) {}
void Prop::EndContact(PhysicsActor*, PhysicsActor*) {}
void Prop::ContactImpulse(PhysicsActor*, double) {}
void Prop::EnableFalling() {}
void Prop::SetBitmap(Bitmap* bitmap) {
    m_Sprite = bitmap;
}
void Prop::SetExplosions(ExplosionRequests*) {}
void Prop::ReceiveEnemies(const std::vector<LevelEnemy*>&) {}

// Needs a body, as do Mass and Speed: none of them checks for one, so the caller must.
Vector2d Prop::BodyCentre() const {
    return m_Body->GetPosition();
}

double Prop::Mass() const {
    return m_Body->GetBody()->GetMass() * PixelsPerMetre * PixelsPerMetre;
}

double Prop::Speed() const {
    b2Vec2 v = m_Body->GetBody()->GetLinearVelocity();
    return v.Length() * PixelsPerMetre;
}

bool Prop::IsBlockedFromPlayer() const {
    if (!m_LevelOutline || !m_Player) return false;
    Vector2d point, normal;
    double fraction = 0.0;
    return m_LevelOutline->Raycast(BodyCentre(), m_Player->GetPosition(), point, normal, fraction);
}

void Prop::Tick(bool overcharged) {
    if (!m_Body) return;
    m_SpeedBeforeStep = Speed();
    // Runs before the grab device, so a launch later in this tick keeps its full charge of 100
    // until the next one.
    UpdateThrowState();
    GameEngine* engine = GameEngine::GetSingleton();
    if (holdJoint && m_Player) {
        bool rightClick = engine->IsMouseButtonPressed(VK_RBUTTON);
        if (rightClick || IsBlockedFromPlayer() || m_Player->health <= 0) Drop(rightClick);
        if (engine->IsMouseButtonPressed(VK_LBUTTON)) Launch(overcharged);
    }
    if (m_Player && m_Player->grabState == GrabPulling && !holdJoint) Pull(overcharged);
    if (grabCooldown > 0) grabCooldown -= 1;
}

// Ground friction spares a prop in flight. A charge that falls below zero needs two more ticks to
// end the flight: 0.5 at 1000 px/s becomes -0.5, then 0, and the tick after that brings back
// friction and the name "NULL".
void Prop::UpdateThrowState() {
    if (throwCharge == 0 && !holdJoint) {
        m_Body->SetName(String("NULL"));
        b2Vec2 v = m_Body->GetBody()->GetLinearVelocity();
        double friction = kGroundFriction * Mass() * PixelsPerMetre;
        m_Body->ApplyForce(-v.x * friction, -v.y * friction, 0.0, 0.0);
        m_Body->SetAngularVelocity(m_Body->GetBody()->GetAngularVelocity() * kSpinDecay);
    } else if (throwCharge > 0) {
        // Fast props fly for longer: at 1500 px/s a tick costs 0.67, so a charge of 100 lasts
        // about 150 ticks; at 500 px/s it costs 2 and lasts 50.
        double speed = Speed();
        // A prop stopped dead is no projectile any more: the charge runs out at once.
        if (speed < 0.001)
            throwCharge = -1.0;
        else
            throwCharge -= kChargeDrain / speed;
    } else {
        throwCharge = 0;
    }
}

void Prop::Drop(bool byRightClick) {
    holdJoint.reset();
    m_Player->grabState = GrabIdle;
    m_Player->SetGrabState(GrabIdle);
    grabCooldown = kDropCooldownTicks;
    m_Player->PlayDropSound();
    if (byRightClick) m_Player->ConsumeRightPress();
}

void Prop::Launch(bool overcharged) {
    m_Player->shake += kLaunchShake;
    holdJoint.reset();
    m_Player->grabState = GrabLaunching;
    m_Player->SetGrabState(GrabLaunching);
    grabCooldown = kDropCooldownTicks;
    // Clears the motion the prop had while held, so the launch speed comes from the force alone.
    m_Body->SetLinearVelocity(0.0, 0.0);
    double strength = Mass() * kLaunchForce * (overcharged ? kOverchargedLaunch : 1.0);
    m_Body->ApplyForce(m_Player->facing.x * strength, m_Player->facing.y * strength, 0.0, 0.0);
    throwCharge = kLaunchCharge;
    m_Body->SetName(String("PROP"));
}

void Prop::Pull(bool overcharged) {
    Vector2d d = BodyCentre() - m_Player->GetPosition();
    double dist = d.Length();
    Vector2d u = d.NormalisedOrZero();
    double a = AngleBetween(u, m_Player->facing.NormalisedOrZero());
    // Written as a negated test, so a NaN angle also ends the pull. The raycast comes last and is
    // spared for props that are out of reach.
    if (!(a < pullCone && dist < kPullRangePx && grabCooldown < 1) || IsBlockedFromPlayer()) return;

    double squaredDistance = dist * dist;
    if (squaredDistance >= kSmallestSquaredDistance) {
        double k = Mass() * 10000.0 / squaredDistance;
        // The cones nest, so their factors multiply: at 100 px the base force equals Mass(),
        // within 0.4 rad it is twice that, within 0.2 rad 16 times, and overcharged 64 times.
        if (a < innerPullCone) k *= 2;
        if (a < kCoreCone) k *= 8;
        if (overcharged) k *= kOverchargedPull;
        m_Body->ApplyForce(-u.x * k, -u.y * k, 0.0, 0.0);
    }
    if (dist < kCatchRangePx && grabCooldown <= 0) Catch();
}

void Prop::Catch() {
    m_Body->SetLinearVelocity(0.0, 0.0);
    holdJoint = std::make_unique<PhysicsPrismaticJoint>(m_Player->GetBody(), m_Body.get(), kHoldDistancePx,
                                                        0.0, 0.0, 0.0, 1.0, 1.0);
    // Limits of 0 to 0 leave the joint no travel along its axis, so the prop stays at the hold
    // distance.
    if (b2PrismaticJoint* joint = holdJoint->GetJoint()) {
        joint->EnableLimit(true);
        joint->SetLimits(0.0f, 0.0f);
    }
    m_Player->grabState = GrabHolding;
    m_Player->SetGrabState(GrabHolding);
    m_Body->SetName(String("NULL"));
}

void Prop::Reset() {
    if (!m_Body) return;
    m_Body->GetBody()->SetTransform(PixelsToMetres(spawnPosition.x, spawnPosition.y),
                                    static_cast<float>(spawnAngle));
    m_Body->SetLinearVelocity(0.0, 0.0);
    m_Body->SetAngularVelocity(0.0);
    // Must be gone before the next physics step, in which the joint would drag the prop back
    // towards the player.
    holdJoint.reset();
}

void Prop::CentreSprite(int width, int height) {
    spriteOffset = Matrix2x3::CreateTranslationMatrix(-(width / 2), -(height / 2));
}

void Prop::Paint() {
    if (!m_Body) return;
    GameEngine* engine = GameEngine::GetSingleton();
    Vector2d centre = BodyCentre();
    Matrix2x3 world = Matrix2x3::CreateRotationMatrix(m_Body->GetBody()->GetAngle()) *
                      Matrix2x3::CreateTranslationMatrix(SnapToThirds(centre.x), SnapToThirds(centre.y));
    if (throwCharge > 0) {
        // The shift is applied after the rotation, so the shadow falls down and to the right
        // whatever the prop's angle. It starts about 14 px off at full charge and slides under the
        // prop as the charge runs out.
        double c = throwCharge / kShadowShrink;
        engine->SetWorldMatrix(world * Matrix2x3::CreateTranslationMatrix(c, c));
        engine->SetColor(kShadowColour);
        engine->FillEllipse(0.0, 0.0, (frameRect.right - frameRect.left) / 2,
                            (frameRect.bottom - frameRect.top) / 2);
    }
    if (!m_Sprite) return;
    // The offset comes first, in the sprite's own frame, so the sprite turns about the body's
    // centre.
    engine->SetWorldMatrix(spriteOffset * world);
    engine->DrawBitmap(m_Sprite, frameRect);
}

void Prop::AddStateToHash(StateHash& hash) const {
    hash.Add(grabCooldown);
    hash.Add(throwCharge);
    hash.Add(IsHeld());
    hash.Add(spawnPosition);
    hash.Add(spawnAngle);
    hash.Add(frameRect.left);
    hash.Add(frameRect.top);
    hash.Add(frameRect.right);
    hash.Add(frameRect.bottom);
    // Of the body only the name goes in, not its pose or speed.
    if (m_Body) hash.Add(std::string_view(m_Body->PhysicsActorName));
}
