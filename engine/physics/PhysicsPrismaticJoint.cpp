/*
 * Turns pixel anchors and an axis into a Box2D prismatic joint definition, which the base class
 * completes with the two bodies and creates.
 */
#include "engine/physics/PhysicsPrismaticJoint.h"

#include "engine/physics/PhysicsActor.h"

PhysicsPrismaticJoint::PhysicsPrismaticJoint(PhysicsActor* actorA, PhysicsActor* actorB, double anchorAXPx,
                                             double anchorAYPx, double anchorBXPx, double anchorBYPx,
                                             double axisX, double axisY) {
    b2PrismaticJointDef def;
    def.localAnchorA = PixelsToMetres(anchorAXPx, anchorAYPx);
    def.localAnchorB = PixelsToMetres(anchorBXPx, anchorBYPx);
    // Normalize rescales in place and returns the old length: (3, 4) gives 5 and becomes (0.6,
    // 0.8). The negated test also catches a NaN length.
    b2Vec2 axis(static_cast<float>(axisX), static_cast<float>(axisY));
    // A zero axis has no direction; the slider then runs along A's x axis.
    if (!(axis.Normalize() > b2_epsilon)) axis.Set(1.0f, 0.0f);
    def.localAxisA = axis;
    def.referenceAngle = 0.0f;
    def.enableLimit = false;
    def.enableMotor = false;
    Create(def, actorA, actorB);
}

PhysicsPrismaticJoint::~PhysicsPrismaticJoint() = default;
