/*
 * Scatters sparks once at creation, then moves them in straight lines at constant speed; Tick
 * advances them and the age, while Paint only reads and stops drawing once the lifetime is
 * reached.
 */
#include "game/actors/BulletHit.h"

#include <algorithm>

#include "engine/GameEngine.h"

namespace {
constexpr uint32_t kDarkSpark = 0x000000;
constexpr uint32_t kLightSpark = 0xC8C8C8;  // (200, 200, 200)
constexpr double kSparkLength = 2.0;

Vector2d UnitOrZero(const Vector2d& v) {
    double length = v.Length();
    if (length < 0.001) return {0.0, 0.0};
    return v * (1.0 / length);
}
}  // namespace

BulletHit::BulletHit(const Vector2d& positionPx, const Vector2d& normal) : position(positionPx) {
    // Across the wall and away from it: a fan on the side opposite to the normal.
    Vector2d across(-normal.y, normal.x);
    // For a normal of (0, -1), across is (1, 0) and away is (0, 1), so u = (0.6, 0.8) gives the
    // direction (0.6, 0.8). f is never negative, which keeps the fan on one side.
    Vector2d away(-normal.x, -normal.y);
    for (Spark& spark : sparks) {
        double e = GameEngine::Random() % 600 - 300;
        double f = GameEngine::Random() % 300;
        Vector2d u = UnitOrZero(Vector2d(e, f));
        spark.direction = across * u.x + away * u.y;
        spark.position = positionPx;
        spark.speed = (GameEngine::Random() % 300) / 100.0 + 0.2;
        spark.dark = GameEngine::Random() % 2 == 1;
    }
}

BulletHit::~BulletHit() = default;

void BulletHit::Tick() {
    for (Spark& spark : sparks) spark.position = spark.position + spark.direction * spark.speed;
    age += 1.0;
}

int BulletHit::Alpha() const {
    // At age 5 the sum is 1.0 and gives 255; at age 9, the last one painted, it is 0.6 and gives
    // 153.
    return static_cast<int>(255.0 * std::min(1.0, 1.0 - age / lifetime + 0.5));
}

void BulletHit::Paint() const {
    if (!(age < lifetime)) return;
    GameEngine* engine = GameEngine::GetSingleton();
    uint32_t alpha = static_cast<uint32_t>(std::clamp(Alpha(), 0, 255)) << 24;
    for (const Spark& spark : sparks) {
        engine->SetColor(alpha | (spark.dark ? kDarkSpark : kLightSpark));
        engine->DrawLine(spark.position, spark.position + spark.direction * kSparkLength, 1.0);
    }
}
