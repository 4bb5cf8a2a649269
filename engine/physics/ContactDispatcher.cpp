#include "engine/physics/ContactDispatcher.h"

// Filled in with the physics actors; until then no contact is queued.
void ContactDispatcher::OnBeginContact(b2Contact*) {}
void ContactDispatcher::OnEndContact(b2Contact*) {}
void ContactDispatcher::OnPostSolve(b2Contact*, const b2ContactImpulse*) {}
void ContactDispatcher::Deliver() {}
