#include "medialib/datatypes/RefCounter.h"

#include <mutex>

namespace VtMediaLib {

class RefCounter::RefCounterImpl {
public:
    std::int32_t count = 0;
    std::mutex mutex;
};

RefCounter::RefCounter() : m_impl(std::make_unique<RefCounterImpl>()) {}

RefCounter::RefCounter(RefCounter const&) : m_impl(std::make_unique<RefCounterImpl>()) {}

RefCounter::~RefCounter() = default;

void RefCounter::retain() const {
    std::lock_guard lock(m_impl->mutex);
    ++m_impl->count;
}

void RefCounter::release() const {
    bool last = false;
    {
        std::lock_guard lock(m_impl->mutex);
        --m_impl->count;
        last = m_impl->count <= 0;
    }
    if (last)
        delete this; // intrusive ownership: the object was made with new and is shared by count
}

std::int32_t RefCounter::refCount() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->count;
}

} // namespace VtMediaLib
