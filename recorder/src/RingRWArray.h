// A fixed ring of sample slots with one cursor for the sampling side and one for the writing side.
// The cursors are guarded by the ring's lock; the slots' contents by their handshakes.
#pragma once

#include "vtbase/Object.h"
#include "vtbase/ObjectRef.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace KryCapture {

template <typename T> class RingRWArray : public VtBase::Object {
public:
    explicit RingRWArray(int32_t n) : m_items(static_cast<size_t>(n)) {}

    void setAt(int32_t i, T* buffer) {
        std::lock_guard lock(m_mutex);
        m_items[size_t(i)] = VtBase::ObjectRef<T>::retain(buffer);
    }

    // The sampling side: the slot at the read cursor, which then moves on.
    T* takeRead() {
        std::lock_guard lock(m_mutex);
        T* item = m_items[size_t(m_readIndex)].get();
        stepReadLocked();
        return item;
    }
    void stepRead() {
        std::lock_guard lock(m_mutex);
        stepReadLocked();
    }
    // The writing side: the slot at the write cursor, which then moves on.
    T* nextWrite() {
        std::lock_guard lock(m_mutex);
        T* item = m_items[size_t(m_writeIndex)].get();
        m_writeIndex = (m_writeIndex + 1) % int32_t(m_items.size());
        return item;
    }
    // Both cursors back to the first slot, for a new recording.
    void rewind() {
        std::lock_guard lock(m_mutex);
        m_readIndex = m_writeIndex = 0;
        m_lastRead = -1;
    }

    int32_t size() const { return int32_t(m_items.size()); }
    T* at(int32_t i) const { return m_items[size_t(i)].get(); }

private:
    void stepReadLocked() {
        m_lastRead = m_readIndex;
        m_readIndex = (m_readIndex + 1) % int32_t(m_items.size());
    }

    std::vector<VtBase::ObjectRef<T>> m_items;
    int32_t m_readIndex = 0;
    int32_t m_writeIndex = 0;
    int32_t m_lastRead = -1;
    std::mutex m_mutex;
};

} // namespace KryCapture
