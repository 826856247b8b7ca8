#include "vtbase/Object.h"

namespace VtBase {

Object* Object::retain() {
    // A new hold is only ever taken through one that exists already, so the count needs no ordering
    // here; the release below orders every holder's writes before the delete.
    m_retainCount.fetch_add(1, std::memory_order_relaxed);
    return this;
}

void Object::release() {
    // Release publishes this holder's writes to the one that deletes; acquire lets the deleting
    // thread see every other holder's writes before the destructor runs.
    if (m_retainCount.fetch_sub(1, std::memory_order_acq_rel) <= 1)
        delete this;
}

} // namespace VtBase
