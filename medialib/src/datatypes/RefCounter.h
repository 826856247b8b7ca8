// Intrusive, thread-safe reference count for objects held through refcount_ptr (the vector nodes of
// callout drawings). Derive from it virtually and create the object with new: the last release
// deletes it. retain/release may be called from any thread.
#pragma once

#include <cstdint>
#include <memory>

namespace VtMediaLib {

class RefCounter {
public:
    class RefCounterImpl;

    // A new object has no owner yet: the count starts at 0 and the first refcount_ptr makes it 1.
    RefCounter();
    // A copy is a new object with its own owners; nothing of the count is copied.
    RefCounter(RefCounter const&);
    RefCounter& operator=(RefCounter const&) { return *this; }
    virtual ~RefCounter();

    void retain() const;
    // Deletes the object when the count drops to 0 or below; the deletion runs after the count's
    // mutex has been let go, on the calling thread.
    void release() const;
    std::int32_t refCount() const;

private:
    std::unique_ptr<RefCounterImpl> m_impl;
};

} // namespace VtMediaLib
