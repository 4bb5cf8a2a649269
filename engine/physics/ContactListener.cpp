/*
 * Gives the interface's virtual destructor its one out-of-line default definition.
 */
#include "engine/physics/ContactListener.h"

ContactListener::~ContactListener() = default;
