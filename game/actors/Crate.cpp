/*
 * Sets up a prop in its constructor alone: the kind picks the box, the density, the texture area
 * and the offset that centres the picture on the body.
 */
#include "game/actors/Crate.h"

#include "engine/physics/CollisionCategories.h"
#include "engine/physics/PhysicsActor.h"

namespace {
constexpr int kSmallSide = 20;
constexpr int kBigKind = 2;

int KnownKind(int kind) {
    return kind >= 0 && kind <= kBigKind ? kind : 0;
}
}  // namespace

// The kind is checked twice because the base class is built, with its name, before m_Kind exists.
Crate::Crate(Player* player, PhysicsActor* levelOutline, int crateKind, const Vector2d& positionPx,
             double angle)
    : Prop(player, levelOutline, String("<Crate id=[") + String(KnownKind(crateKind))),
      m_Kind(KnownKind(crateKind)) {
    if (m_Kind == kBigKind) {
        CreateBoxBody(positionPx, angle, b2_dynamicBody, kSmallSide, 2 * kSmallSide, 0.1, 0.7, 0.6);
        frameRect = {kSmallSide, 0, 2 * kSmallSide, 2 * kSmallSide};
        spriteOffset = Matrix2x3::CreateTranslationMatrix(-10, -20);
    } else {
        CreateBoxBody(positionPx, angle, b2_dynamicBody, kSmallSide, kSmallSide, 0.1, 0.7, 1.0);
        // The small looks are stacked in the left column: kind 1 takes y from 20 to 40.
        frameRect = {0, kSmallSide * m_Kind, kSmallSide, kSmallSide * m_Kind + kSmallSide};
        spriteOffset = Matrix2x3::CreateTranslationMatrix(-10, -10);
    }
    m_Body->SetCollisionFilter(CollisionCategory::Prop, CollisionMask::Prop, 0);
}

Crate::~Crate() = default;
