#pragma once
#include <box2d/box2d.h>

class PhysicsActor;

/// Owns one joint of the engine's world and destroys it with itself. Joint wrappers are
/// meant to die before the actors they join; if an actor goes first, the library removes
/// the joint with the body and the wrapper only forgets it.
class PhysicsJoint {
public:
    virtual ~PhysicsJoint();
    PhysicsJoint(const PhysicsJoint&) = delete;
    PhysicsJoint& operator=(const PhysicsJoint&) = delete;

    /// The library joint, or null when none could be made (the same actor twice, or a
    /// missing actor) or it was destroyed with one of its bodies.
    b2Joint* GetLibraryJoint() const { return m_Joint; }

    /// The wrapper that owns `joint`, or null for a joint made without one.
    static PhysicsJoint* OwnerOf(b2Joint* joint);
    /// Called when a body of the joint is destroyed: the library destroys the joint itself.
    void ForgetJoint() { m_Joint = nullptr; }

protected:
    PhysicsJoint() = default;
    /// Fills in the two bodies, lets them not collide with each other, and creates the joint.
    void Create(b2JointDef& def, const PhysicsActor* actorA, const PhysicsActor* actorB);

private:
    b2Joint* m_Joint = nullptr;
};
