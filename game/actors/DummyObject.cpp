#include "game/actors/DummyObject.h"

#include "engine/Bitmap.h"
#include "engine/physics/PhysicsActor.h"

namespace {
constexpr int kSidePx = 20;

bool HasPicture(int markerId) {
    return markerId >= DummyObject::kFirstMarkerId && markerId <= DummyObject::kLastMarkerId;
}
}  // namespace

DummyObject::DummyObject(Player* player, PhysicsActor* levelOutline, int markerId, const Vector2d& positionPx)
    : Prop(player, levelOutline, String("<Dummy id=[") + String(markerId)), m_MarkerId(markerId) {
    CreateBoxBody(positionPx, 0.0, b2_staticBody, kSidePx, kSidePx, 0.3, 0.7, 1.0, true);
    m_OwnSprite = std::make_unique<Bitmap>(String("Resources/dummies.png"));
    SetBitmap(m_OwnSprite.get());
    // Only ids with a picture get a frame; the rectangle of any other id would lie off the
    // sheet (and, for huge ids, overflow).
    if (HasPicture(markerId)) frameRect = {0, kSidePx * markerId, kSidePx, kSidePx * markerId + kSidePx};
    spriteOffset = Matrix2x3::CreateTranslationMatrix(-10, -10);
}

DummyObject::~DummyObject() = default;

void DummyObject::Paint() {
    if (HasPicture(m_MarkerId)) Prop::Paint();
}
