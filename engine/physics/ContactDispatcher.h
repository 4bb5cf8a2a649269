#pragma once
#include <vector>

class b2Contact;
struct b2ContactImpulse;
class ContactListener;
class PhysicsActor;

/// The engine's three contact queues. Physics callbacks only queue records; Deliver hands
/// them to the listeners after the game's tick, never inside a step. Records that name an
/// actor destroyed before delivery are neutralised by `Forget`, so they never reach anyone.
class ContactDispatcher {
public:
    struct ContactRecord {
        ContactListener* listener = nullptr;  // null once the record was forgotten
        PhysicsActor* own = nullptr;
        PhysicsActor* other = nullptr;
    };
    struct ImpulseRecord {
        ContactListener* listenerA = nullptr;
        ContactListener* listenerB = nullptr;
        double impulseA = 0.0;
        double impulseB = 0.0;
        PhysicsActor* actorA = nullptr;
        PhysicsActor* actorB = nullptr;
    };

    /// Impulses at or below this are not reported.
    static constexpr double kImpulseThreshold = 1e-5;

    /// One record per fixture whose body has a listener (both fixtures must have actors).
    void OnBeginContact(b2Contact* contact);
    /// As begin; fixtures of a destroyed actor have no actor, so nothing is queued for them.
    void OnEndContact(b2Contact* contact);
    /// One record when the summed normal impulse exceeds the threshold and a body listens.
    void OnPostSolve(b2Contact* contact, const b2ContactImpulse* impulse);
    /// Delivers begin, then end, then impulse records in queue order and empties the queues.
    /// Handlers may destroy actors: their remaining records are skipped.
    void Deliver();
    /// Stops every queued record that names `actor` from being delivered: contact records
    /// are dropped, and the actor's half of an impulse record is cleared.
    void Forget(const PhysicsActor* actor);

    const std::vector<ContactRecord>& GetBeginQueue() const { return m_Begin; }
    const std::vector<ContactRecord>& GetEndQueue() const { return m_End; }
    const std::vector<ImpulseRecord>& GetImpulseQueue() const { return m_Impulse; }

private:
    static void QueueBothSides(b2Contact* contact, std::vector<ContactRecord>& queue);
    static void DeliverContactRecords(std::vector<ContactRecord>& queue, bool begin);
    void DeliverImpulseRecords();

    std::vector<ContactRecord> m_Begin;
    std::vector<ContactRecord> m_End;
    std::vector<ImpulseRecord> m_Impulse;
};
