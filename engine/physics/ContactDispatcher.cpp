#include "engine/physics/ContactDispatcher.h"

#include <box2d/box2d.h>

#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsActor.h"

void ContactDispatcher::OnBeginContact(b2Contact* contact) {
    QueueBothSides(contact, m_Begin);
}

void ContactDispatcher::OnEndContact(b2Contact* contact) {
    QueueBothSides(contact, m_End);
}

void ContactDispatcher::QueueBothSides(b2Contact* contact, std::vector<ContactRecord>& queue) {
    PhysicsActor* actorA = PhysicsActor::FromFixture(contact->GetFixtureA());
    PhysicsActor* actorB = PhysicsActor::FromFixture(contact->GetFixtureB());
    // A fixture without actor belongs to one being destroyed: no handler may see it.
    if (!actorA || !actorB) return;
    if (ContactListener* listener = PhysicsActor::ListenerOf(contact->GetFixtureA()->GetBody())) {
        queue.push_back({listener, actorA, actorB});
    }
    if (ContactListener* listener = PhysicsActor::ListenerOf(contact->GetFixtureB()->GetBody())) {
        queue.push_back({listener, actorB, actorA});
    }
}

void ContactDispatcher::OnPostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    int32 points = contact->GetManifold()->pointCount;
    double total = 0.0;
    if (points >= 1) total += impulse->normalImpulses[0];
    if (points >= 2) total += impulse->normalImpulses[1];
    if (!(total > kImpulseThreshold)) return;
    ImpulseRecord record;
    record.listenerA = PhysicsActor::ListenerOf(contact->GetFixtureA()->GetBody());
    record.listenerB = PhysicsActor::ListenerOf(contact->GetFixtureB()->GetBody());
    record.actorA = PhysicsActor::FromFixture(contact->GetFixtureA());
    record.actorB = PhysicsActor::FromFixture(contact->GetFixtureB());
    // A side without actor is not delivered; a record nobody would receive is not kept.
    if (!record.actorA) record.listenerA = nullptr;
    if (!record.actorB) record.listenerB = nullptr;
    if (!record.listenerA && !record.listenerB) return;
    record.impulseA = record.impulseB = total;
    m_Impulse.push_back(record);
}

void ContactDispatcher::Deliver() {
    DeliverContactRecords(m_Begin, true);
    DeliverContactRecords(m_End, false);
    DeliverImpulseRecords();
}

void ContactDispatcher::DeliverContactRecords(std::vector<ContactRecord>& queue, bool begin) {
    // By index and copy: a handler may destroy actors (which edits records in place) or
    // disable bodies (which queues new end records, delivered in this same pass).
    for (size_t i = 0; i < queue.size(); ++i) {
        ContactRecord record = queue[i];
        if (!record.listener) continue;
        if (begin) {
            record.listener->BeginContact(record.own, record.other);
        } else {
            record.listener->EndContact(record.own, record.other);
        }
    }
    queue.clear();
}

void ContactDispatcher::DeliverImpulseRecords() {
    for (size_t i = 0; i < m_Impulse.size(); ++i) {
        // Side A's handler may destroy actor B: read B's half again after it returns.
        ImpulseRecord record = m_Impulse[i];
        if (record.listenerA) record.listenerA->ContactImpulse(record.actorA, record.impulseA);
        record = m_Impulse[i];
        if (record.listenerB) record.listenerB->ContactImpulse(record.actorB, record.impulseB);
    }
    m_Impulse.clear();
}

void ContactDispatcher::Forget(const PhysicsActor* actor) {
    for (std::vector<ContactRecord>* queue : {&m_Begin, &m_End}) {
        for (ContactRecord& record : *queue) {
            if (record.own == actor || record.other == actor) record = ContactRecord();
        }
    }
    for (ImpulseRecord& record : m_Impulse) {
        if (record.actorA == actor) {
            record.listenerA = nullptr;
            record.actorA = nullptr;
        }
        if (record.actorB == actor) {
            record.listenerB = nullptr;
            record.actorB = nullptr;
        }
    }
}
