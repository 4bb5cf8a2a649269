#pragma once
#include "engine/physics/PhysicsJoint.h"

/// A slider between two actors' bodies, without limit or motor (a prop held by the player).
class PhysicsPrismaticJoint : public PhysicsJoint {
public:
    /// Anchors in pixels in each body's own frame; the axis in A's frame (normalised here).
    PhysicsPrismaticJoint(PhysicsActor* actorA, PhysicsActor* actorB, double anchorAXPx, double anchorAYPx,
                          double anchorBXPx, double anchorBYPx, double axisX, double axisY);
    ~PhysicsPrismaticJoint() override;

    /// The library joint (the translation limit is set on it), or null when none could be made.
    b2PrismaticJoint* GetJoint() const { return static_cast<b2PrismaticJoint*>(GetLibraryJoint()); }
};
