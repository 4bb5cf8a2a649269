#pragma once
#include <box2d/box2d.h>

#include "engine/StateHash.h"

/// Adds a body's pose and motion (position, angle, linear and angular velocity, in the
/// physics world's units) to a replay's hash: what the engine hashes for every body, and
/// what an actor adds for its own.
inline void AddBodyToHash(StateHash& hash, const b2Body& body) {
    hash.Add(static_cast<double>(body.GetPosition().x));
    hash.Add(static_cast<double>(body.GetPosition().y));
    hash.Add(static_cast<double>(body.GetAngle()));
    hash.Add(static_cast<double>(body.GetLinearVelocity().x));
    hash.Add(static_cast<double>(body.GetLinearVelocity().y));
    hash.Add(static_cast<double>(body.GetAngularVelocity()));
}
