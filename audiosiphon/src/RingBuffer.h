// A fixed ring of decoded chunks between one decoding thread (the producer, which alone advances the
// write index) and one copying thread (the consumer, which alone advances the read index). Each index
// is published with release ordering after the chunk it covers is complete. clear(), which moves the
// read index from the producer's side and resets every chunk, and the consumer's copies both run
// under consumerMutex(), so that a copy never reads a chunk that is being reset.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace AudioSiphon {

template <class T> class RingBuffer {
public:
    RingBuffer(std::function<T*()> const& factory, std::function<void(T*)> reset,
               std::function<void(T*)> destroy, std::int32_t capacity)
        : m_capacity(capacity), m_reset(std::move(reset)), m_destroy(std::move(destroy)) {
        m_entries.reserve(static_cast<std::size_t>(capacity));
        try {
            for (std::int32_t i = 0; i < capacity; ++i)
                m_entries.push_back(factory());
        } catch (...) {
            destroyAll();
            throw;
        }
    }
    ~RingBuffer() { destroyAll(); }
    RingBuffer(RingBuffer const&) = delete;
    RingBuffer& operator=(RingBuffer const&) = delete;

    std::int32_t capacity() const { return m_capacity; }
    std::uint32_t readIndex() const { return m_read.load(std::memory_order_acquire); }
    std::uint32_t writeIndex() const { return m_write.load(std::memory_order_acquire); }

    bool isEmpty() const { return readIndex() == writeIndex(); }
    // At most capacity - 1 chunks hold audio.
    bool isFull() const { return (readIndex() + m_capacity - 1) % m_capacity == writeIndex(); }
    // Decoded chunks from the read index on.
    std::uint32_t filledCount() const { return (writeIndex() + m_capacity - readIndex()) % m_capacity; }

    T* entry(std::uint32_t index) const { return m_entries[index]; }
    T* readEntry() const { return m_entries[readIndex()]; }
    T* writeEntry() const { return m_entries[writeIndex()]; }

    void advanceRead() { m_read.store((readIndex() + 1) % m_capacity, std::memory_order_release); }
    void advanceWrite() { m_write.store((writeIndex() + 1) % m_capacity, std::memory_order_release); }

    // Producer side: empties the ring and resets every chunk.
    void clear() {
        std::lock_guard<std::mutex> lock(m_consumerMutex);
        m_read.store(writeIndex(), std::memory_order_release);
        for (T* chunk : m_entries)
            m_reset(chunk);
    }

    std::mutex& consumerMutex() { return m_consumerMutex; }

private:
    void destroyAll() {
        for (T* chunk : m_entries)
            m_destroy(chunk);
        m_entries.clear();
    }

    std::vector<T*> m_entries;
    std::int32_t m_capacity;
    std::atomic<std::uint32_t> m_read{0};
    std::atomic<std::uint32_t> m_write{0};
    std::function<void(T*)> m_reset;
    std::function<void(T*)> m_destroy;
    std::mutex m_consumerMutex;
};

} // namespace AudioSiphon
