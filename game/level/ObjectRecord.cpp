/*
 * Turns a physics body's pose into an object record, scaling metres to pixels and radians to
 * degrees, so pi/2 becomes 90.
 */
#include "game/level/ObjectRecord.h"

#include <numbers>

#include "engine/physics/PhysicsActor.h"

ObjectRecord ObjectRecord::FromBody(const String& prefix, const Vector2d& positionMetres,
                                    double angleRadians) {
    return {prefix, positionMetres * PixelsPerMetre, angleRadians * 180.0 / std::numbers::pi};
}
