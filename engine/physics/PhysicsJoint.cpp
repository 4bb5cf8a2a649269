/*
 * Links a wrapper and its Box2D joint both ways: the wrapper holds the joint's pointer, and the
 * joint's user data points back to the wrapper.
 */
#include "engine/physics/PhysicsJoint.h"

#include "engine/physics/PhysicsActor.h"

PhysicsJoint::~PhysicsJoint() {
    if (m_Joint) m_Joint->GetBodyA()->GetWorld()->DestroyJoint(m_Joint);
}

PhysicsJoint* PhysicsJoint::OwnerOf(b2Joint* joint) {
    return reinterpret_cast<PhysicsJoint*>(joint->GetUserData().pointer);
}

void PhysicsJoint::Create(b2JointDef& def, const PhysicsActor* actorA, const PhysicsActor* actorB) {
    // The library ends the process on a joint from a body to itself.
    if (!actorA || !actorB || actorA->GetBody() == actorB->GetBody()) return;
    def.bodyA = actorA->GetBody();
    def.bodyB = actorB->GetBody();
    def.collideConnected = false;
    // Has to be set before CreateJoint, which takes the user data from the definition.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_Joint = actorA->GetBody()->GetWorld()->CreateJoint(&def);
}
