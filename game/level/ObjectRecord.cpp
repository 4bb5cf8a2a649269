#include "game/level/ObjectRecord.h"

#include <numbers>

namespace {
constexpr double kPixelsPerMetre = 100.0;
}

ObjectRecord ObjectRecord::FromBody(const String& prefix, const Vector2d& positionMetres,
                                    double angleRadians) {
    return {prefix, positionMetres * kPixelsPerMetre, angleRadians * 180.0 / std::numbers::pi};
}
