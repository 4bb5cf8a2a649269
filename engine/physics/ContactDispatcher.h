#pragma once

class b2Contact;
struct b2ContactImpulse;

/// The engine's three contact queues. Physics callbacks only queue records; Deliver hands
/// them to the listeners after the game's tick.
class ContactDispatcher {
public:
    void OnBeginContact(b2Contact* contact);
    void OnEndContact(b2Contact* contact);
    void OnPostSolve(b2Contact* contact, const b2ContactImpulse* impulse);
    /// Delivers begin, then end, then impulse records in queue order and empties the queues.
    void Deliver();
};
