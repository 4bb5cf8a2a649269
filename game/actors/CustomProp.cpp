/*
 * Turns a texture, or an existing ragdoll body, into a prop. A prop given a fallen picture and
 * allowed to fall swaps both body and picture once it moves faster than the fall speed; Reset
 * builds the upright ones again. Since falling and resetting replace the body, a pointer to the
 * old one must not be kept across them.
 */
#include "game/actors/CustomProp.h"

#include "engine/Bitmap.h"
#include "engine/StateHash.h"
#include "engine/physics/CollisionCategories.h"
#include "engine/physics/PhysicsActor.h"

namespace {
constexpr double kRestitution = 0.1;
constexpr double kFriction = 0.7;
constexpr double kUprightDensity = 1.5;
constexpr double kFallenDensity = 1.0;
}  // namespace

CustomProp::CustomProp(Player* player, PhysicsActor* levelOutline, Bitmap* texture, const String& textureName,
                       const Vector2d& positionPx, double angle)
    : Prop(player, levelOutline, String("<Custom id=[") + textureName),
      m_NormalTexture(texture),
      m_TextureName(textureName) {
    int width = texture ? texture->GetWidth() : 0;
    int height = texture ? texture->GetHeight() : 0;
    CreateBoxBody(positionPx, angle, b2_dynamicBody, width, height, kRestitution, kFriction, kUprightDensity);
    m_Body->SetCollisionFilter(CollisionCategory::Prop, CollisionMask::Prop, 0);
    ShowTexture(texture);
}

CustomProp::CustomProp(Player* player, PhysicsActor* levelOutline, std::unique_ptr<PhysicsActor> existingBody)
    : Prop(player, levelOutline, String("<Custom id=[Ragdoll")), m_TextureName("Ragdoll") {
    AdoptBody(std::move(existingBody));
    if (!m_Body) return;
    m_Body->SetCollisionFilter(CollisionCategory::Prop, CollisionMask::Prop, 0);
    // The caller gives no position, so the pose the body has now becomes the one to return to.
    spawnPosition = m_Body->GetPosition();
    spawnAngle = m_Body->GetBody()->GetAngle();
}

CustomProp::~CustomProp() = default;

void CustomProp::ShowTexture(Bitmap* texture) {
    m_Sprite = texture;
    int width = texture ? texture->GetWidth() : 0;
    int height = texture ? texture->GetHeight() : 0;
    frameRect = {0, 0, width, height};
    CentreSprite(width, height);
}

// Needs a non-null texture: Tick checks the fallen one before FallOver, and Reset leaves early
// without a normal one.
std::unique_ptr<PhysicsActor> CustomProp::MakeBody(const Bitmap* texture, double density,
                                                   const Vector2d& positionPx, double angle) {
    auto body = std::make_unique<PhysicsActor>(positionPx, angle, b2_dynamicBody);
    body->AddBoxFixture(texture->GetWidth(), texture->GetHeight(), kRestitution, kFriction, density);
    body->SetCollisionFilter(CollisionCategory::Prop, CollisionMask::Prop, 0);
    return body;
}

// Only stores the picture; nothing changes on screen until the prop falls, which also needs
// EnableFalling.
void CustomProp::SetBitmap(Bitmap* bitmap) {
    m_FallenTexture = bitmap;
}

void CustomProp::EnableFalling() {
    m_CanFall = true;
}

void CustomProp::Tick(bool overcharged) {
    Prop::Tick(overcharged);
    if (m_CanFall && m_FallenTexture && !IsHeld() && Speed() > kFallSpeed) FallOver();
}

void CustomProp::FallOver() {
    // Velocity, position and angle are taken from the old body before ReplaceBody, so the new box
    // carries on from the same place and motion.
    b2Body* old = m_Body->GetBody();
    b2Vec2 velocity = old->GetLinearVelocity();
    std::unique_ptr<PhysicsActor> body =
        MakeBody(m_FallenTexture, kFallenDensity, m_Body->GetPosition(), old->GetAngle());
    body->SetLinearVelocity(velocity.x * PixelsPerMetre, velocity.y * PixelsPerMetre);
    body->SetName(String("PROP"));
    ReplaceBody(std::move(body));
    ShowTexture(m_FallenTexture);
    m_CanFall = false;
    m_HasFallen = true;
}

void CustomProp::Reset() {
    // The joint holds the body about to be replaced, so it has to go first.
    holdJoint.reset();
    if (!m_NormalTexture) {
        // A ragdoll part has no upright shape of its own to rebuild.
        Prop::Reset();
        return;
    }
    std::unique_ptr<PhysicsActor> body =
        MakeBody(m_NormalTexture, kUprightDensity, spawnPosition, spawnAngle);
    body->SetLinearVelocity(0.0, 0.0);
    ReplaceBody(std::move(body));
    ShowTexture(m_NormalTexture);
    // Falling is armed again only if it was used up, so a prop that was never allowed to fall
    // stays that way. The flag must be read before it is cleared.
    if (m_HasFallen) m_CanFall = true;
    m_HasFallen = false;
}

void CustomProp::AddStateToHash(StateHash& hash) const {
    Prop::AddStateToHash(hash);
    hash.Add(m_CanFall);
    hash.Add(m_HasFallen);
}
