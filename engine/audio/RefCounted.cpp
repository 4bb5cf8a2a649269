/*
 * Deletes the object when the count before the decrement was 1.
 */
#include "engine/audio/RefCounted.h"

void RefCounted::Release() {
    if (m_References.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}
