/*
 * Keeps the two ends of a casing and draws the line between them.
 */
#include "game/actors/BulletCasing.h"

#include "engine/GameEngine.h"

namespace {
// Red sits in the lowest byte: 0x82 is 130, 0x6F is 111.
constexpr uint32_t kBrass = 0xFF256F82;  // (130, 111, 37), opaque
}

BulletCasing::BulletCasing(const Vector2d& endPx, const Vector2d& startPx) : end(endPx), start(startPx) {}

BulletCasing::~BulletCasing() = default;

void BulletCasing::Paint() const {
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetColor(kBrass);
    engine->DrawLine(start, end, 1.0);
}
