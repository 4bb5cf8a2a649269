#pragma once
#include "engine/String.h"
#include "engine/Vector2d.h"

/// One object as the object file writer needs it: the prefix its class fixes ("<Barrel id=[1")
/// and where its body lies now.
struct ObjectRecord {
    String prefix;
    Vector2d positionPx;
    double rotationDegrees = 0.0;

    /// A record from a physics body's position (metres) and angle (radians).
    static ObjectRecord FromBody(const String& prefix, const Vector2d& positionMetres, double angleRadians);
};
