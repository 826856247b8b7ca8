#include "recorder/DataBuffer.h"

#include "vtlog/Log.h"

#include <cstdio>
#include <cstring>

namespace {

// Copies n bytes into the ring at position, wrapping to the start; answers the new position, which
// may equal the capacity exactly (the next copy then starts at 0).
uint32_t copyIn(std::vector<uint8_t>& ring, uint32_t position, uint8_t const* source, uint32_t n) {
    auto const capacity = static_cast<uint32_t>(ring.size());
    if (position + uint64_t(n) > capacity) {
        uint32_t const tail = capacity - position;
        std::memcpy(ring.data() + position, source, tail);
        std::memcpy(ring.data(), source + tail, n - tail);
        return n - tail;
    }
    std::memcpy(ring.data() + position, source, n);
    return position + n;
}

uint32_t copyOut(std::vector<uint8_t> const& ring, uint32_t position, uint8_t* destination, uint32_t n) {
    auto const capacity = static_cast<uint32_t>(ring.size());
    if (position + uint64_t(n) > capacity) {
        uint32_t const tail = capacity - position;
        std::memcpy(destination, ring.data() + position, tail);
        std::memcpy(destination + tail, ring.data(), n - tail);
        return n - tail;
    }
    std::memcpy(destination, ring.data() + position, n);
    return position + n;
}

} // namespace

DataBuffer::DataBuffer(uint32_t capacity) : m_capacity(capacity), m_storage(capacity, 0) {
    pthread_mutex_init(&m_mutex, nullptr);
}

DataBuffer::~DataBuffer() {
    pthread_mutex_destroy(&m_mutex);
}

int DataBuffer::write(void const* source, uint32_t byteCount) {
    if (m_capacity == 0 || byteCount == 0)
        return 0;
    pthread_mutex_lock(&m_mutex);
    auto const* bytes = static_cast<uint8_t const*>(source);
    // Of a block larger than the ring only its newest bytes can be kept.
    uint32_t kept = byteCount;
    if (kept > m_capacity) {
        bytes += kept - m_capacity;
        kept = m_capacity;
    }
    m_writePosition = copyIn(m_storage, m_writePosition, bytes, kept);
    if (uint64_t(m_used) + byteCount > m_capacity) {
        // The ring is full: its oldest byte is the one just after the newest.
        VtLog::warn("DataBuffer overflow");
        m_used = m_capacity;
        m_readPosition = m_writePosition;
    } else {
        m_used += byteCount;
    }
    pthread_mutex_unlock(&m_mutex);
    return 0;
}

int DataBuffer::read(void* destination, uint32_t maxBytes, uint32_t* taken) {
    pthread_mutex_lock(&m_mutex);
    uint32_t const n = m_used < maxBytes ? m_used : maxBytes;
    if (n > 0)
        m_readPosition = copyOut(m_storage, m_readPosition, static_cast<uint8_t*>(destination), n);
    m_used -= n;
    *taken = n;
    pthread_mutex_unlock(&m_mutex);
    return 0;
}

uint32_t DataBuffer::available() {
    pthread_mutex_lock(&m_mutex);
    uint32_t const used = m_used;
    pthread_mutex_unlock(&m_mutex);
    return used;
}
