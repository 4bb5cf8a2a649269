/*
 * Steps like a plain prop until a player below full health holds it, then heals the player, lets
 * go and parks its body outside the level instead of deleting it.
 */
#include "game/actors/Medkit.h"

#include "engine/physics/PhysicsActor.h"
#include "game/actors/Player.h"

namespace {
constexpr int kWidthPx = 12;
constexpr int kHeightPx = 14;
constexpr int kFullHealth = 100;
}  // namespace

Medkit::Medkit(Player* player, PhysicsActor* levelOutline, const Vector2d& positionPx, double angleRadians)
    : Prop(player, levelOutline, String("<Medkit id=[0")) {
    // Medkits keep the default filter: they touch everything.
    CreateBoxBody(positionPx, angleRadians, b2_dynamicBody, kWidthPx, kHeightPx, 0.3, 0.7, 1.0);
    frameRect = {0, 0, kWidthPx, kHeightPx};
    // Half of 12 by 14, so the sprite's centre sits on the body's.
    spriteOffset = Matrix2x3::CreateTranslationMatrix(-6, -7);
}

Medkit::~Medkit() = default;

void Medkit::Tick(bool) {
    Prop::Tick(false);
    if (!IsHeld() || m_Player->health >= kFullHealth) return;
    m_Player->Heal();
    // Dropped before the move below, or the joint would still tie the distant body to the player.
    holdJoint.reset();
    m_Player->grabState = GrabPulling;
    m_Player->SetGrabState(GrabPulling);
    b2Body* body = m_Body->GetBody();
    body->SetTransform(PixelsToMetres(kOffLevelPx, kOffLevelPx), body->GetAngle());
    body->SetAwake(true);
}
