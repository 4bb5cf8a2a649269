/*
 * Adds rolling and one-time exploding to a prop. Tick steps the base prop first, then, unless the
 * barrel is held, scrolls the strip and turns the body; Paint reads the scroll to pick the visible
 * window. A hard contact moves kind 0 to kind 3, which also selects another row of the texture,
 * and Reset takes that back. The kind thus serves as both look and explosion state.
 */
#include "game/actors/Barrel.h"

#include <algorithm>
#include <cmath>

#include "engine/GameEngine.h"
#include "engine/StateHash.h"
#include "engine/physics/CollisionCategories.h"
#include "engine/physics/PhysicsActor.h"
#include "game/actors/ExplosionRequests.h"

namespace {
constexpr int kWidthPx = 11;
constexpr int kHeightPx = 20;
// A contact harder than this sets off an explosive barrel.
constexpr double kExplodingImpulse = 0.12;
// The barrel's strip repeats horizontally; the roll phase scrolls a window over x 1-31.
constexpr double kRollPerSpeed = 0.01;
constexpr double kRollPhaseEnd = 31.0;
constexpr double kRollPhaseStart = 1.0;
constexpr double kTurnMinimumSpeed = 0.1;
constexpr double kTurnDivisor = 5.0;
constexpr uint32_t kBorderColour = 0xFF000000;

// A request for 3, the exploded look, also becomes blue, so no barrel starts out exploded.
int KnownKind(int kind) {
    return kind >= Barrel::kExplosive && kind <= Barrel::kWhite ? kind : Barrel::kBlue;
}

Rect RowOf(int kind) {
    return {0, kHeightPx * kind, kWidthPx, kHeightPx * kind + kHeightPx};
}
}  // namespace

Barrel::Barrel(Player* player, PhysicsActor* levelOutline, int barrelKind, const Vector2d& positionPx)
    : Prop(player, levelOutline, String("<Barrel id=[") + String(KnownKind(barrelKind))),
      m_Kind(KnownKind(barrelKind)) {
    CreateBoxBody(positionPx, 0.0, b2_dynamicBody, kWidthPx, kHeightPx, 0.3, 0.7, 1.0);
    m_Body->SetCollisionFilter(CollisionCategory::Prop, CollisionMask::Prop, 0);
    frameRect = RowOf(m_Kind);
    spriteOffset = Matrix2x3::CreateTranslationMatrix(-5, -10);
}

Barrel::~Barrel() = default;

void Barrel::SetExplosions(ExplosionRequests* explosions) {
    m_Explosions = explosions;
}

void Barrel::ContactImpulse(PhysicsActor*, double impulse) {
    // The negated comparison also turns away a NaN impulse. Once the kind is 3, further contacts
    // stop here and ask for no second blast until Reset.
    if (m_Kind != kExplosive || !(impulse > kExplodingImpulse) || IsHeld()) return;
    Vector2d centre = BodyCentre();
    if (m_Explosions) m_Explosions->AddExplosion(centre.x, centre.y);
    m_Kind = kExploded;
    frameRect = RowOf(kExploded);
}

void Barrel::Tick(bool) {
    Prop::Tick(false);
    if (IsHeld()) return;
    Roll();
    if (Speed() > kTurnMinimumSpeed) TurnIntoMotion();
}

void Barrel::Roll() {
    m_RollPhase -= Speed() * kRollPerSpeed;
    if (m_RollPhase > kRollPhaseEnd) m_RollPhase = 0;
    // The phase starts at 0, so the first Roll sets it to 31. From there a speed of 50 takes off
    // 0.5 per tick until it falls below 1 and jumps back to 31.
    if (m_RollPhase < kRollPhaseStart) m_RollPhase = kRollPhaseEnd;
}

// The angle between the barrel's own x axis and its motion sets the torque: at angle 0, moving
// straight down gives acos(0), about 1.57, and a speed of 10 then gives about -3.14 before
// scaling. Dividing by the length requires a moving barrel, so Tick calls this only above the
// minimum speed.
void Barrel::TurnIntoMotion() {
    b2Body* body = m_Body->GetBody();
    double angle = body->GetAngle();
    b2Vec2 v = body->GetLinearVelocity();
    double speed = Speed();
    double length = v.Length();
    double cosine = (std::cos(angle) * v.x + std::sin(angle) * v.y) / length;
    double torque = -std::acos(std::clamp(cosine, -1.0, 1.0)) * speed / kTurnDivisor;
    body->ApplyTorque(static_cast<float>(torque / (PixelsPerMetre * PixelsPerMetre)), true);
}

void Barrel::Reset() {
    Prop::Reset();
    if (m_Kind == kExploded) {
        m_Kind = kExplosive;
        frameRect = RowOf(kExplosive);
    }
}

void Barrel::Paint() {
    GameEngine* engine = GameEngine::GetSingleton();
    b2Body* body = m_Body->GetBody();
    engine->SetWorldMatrix(spriteOffset * Matrix2x3::CreateRotationMatrix(body->GetAngle()) *
                           Matrix2x3::CreateTranslationMatrix(BodyCentre()));
    engine->SetColor(kBorderColour);
    engine->FillRect(-1, -1, kWidthPx + 1, kHeightPx + 1);
    if (!m_Sprite) return;
    int scroll = static_cast<int>(m_RollPhase);
    engine->DrawBitmap(
        m_Sprite, Rect{frameRect.left + scroll, frameRect.top, frameRect.right + scroll, frameRect.bottom});
}

void Barrel::AddStateToHash(StateHash& hash) const {
    Prop::AddStateToHash(hash);
    hash.Add(m_Kind);
    hash.Add(m_RollPhase);
}
