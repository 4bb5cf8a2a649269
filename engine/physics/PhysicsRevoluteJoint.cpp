/*
 * Builds a Box2D revolute joint definition from pixel anchors and an angle, and leaves the bodies
 * and the creation to the base class.
 */
#include "engine/physics/PhysicsRevoluteJoint.h"

#include "engine/physics/PhysicsActor.h"

PhysicsRevoluteJoint::PhysicsRevoluteJoint(PhysicsActor* actorA, PhysicsActor* actorB, double anchorAXPx,
                                           double anchorAYPx, double anchorBXPx, double anchorBYPx,
                                           double referenceAngle) {
    b2RevoluteJointDef def;
    def.localAnchorA = PixelsToMetres(anchorAXPx, anchorAYPx);
    def.localAnchorB = PixelsToMetres(anchorBXPx, anchorBYPx);
    // The joint angle is B's angle minus A's minus this value, so limits count from it.
    def.referenceAngle = static_cast<float>(referenceAngle);
    def.enableLimit = false;
    def.enableMotor = false;
    Create(def, actorA, actorB);
}

PhysicsRevoluteJoint::~PhysicsRevoluteJoint() = default;
