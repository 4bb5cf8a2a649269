#pragma once
#include "engine/physics/PhysicsJoint.h"

/// A pin between two actors' bodies, without limit or motor (ragdoll limbs).
class PhysicsRevoluteJoint : public PhysicsJoint {
public:
    /// Anchors in pixels in each body's own frame; `referenceAngle` in radians.
    PhysicsRevoluteJoint(PhysicsActor* actorA, PhysicsActor* actorB, double anchorAXPx, double anchorAYPx,
                         double anchorBXPx, double anchorBYPx, double referenceAngle);
    ~PhysicsRevoluteJoint() override;

    /// The library joint (limits are set on it), or null when none could be made.
    b2RevoluteJoint* GetJoint() const { return static_cast<b2RevoluteJoint*>(GetLibraryJoint()); }
};
