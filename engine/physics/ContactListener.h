#pragma once

class PhysicsActor;

/// Receives the contact events of the body it is stored on, after the physics step that
/// found them. Implementers give every operation a body, empty when they do not care.
class ContactListener {
public:
    virtual ~ContactListener();
    /// `own` (this listener's actor) started touching `other`.
    virtual void BeginContact(PhysicsActor* own, PhysicsActor* other) = 0;
    /// `own` stopped touching `other`.
    virtual void EndContact(PhysicsActor* own, PhysicsActor* other) = 0;
    /// The summed normal impulse of one solved contact of `own`, in the library's units.
    virtual void ContactImpulse(PhysicsActor* own, double impulse) = 0;
};
