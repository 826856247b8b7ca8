/*
 * Packets pass through a queue guarded by m_lock. push(), end() and attach() each change the state
 * under the lock, release it and then call notify(), upon which the consumer collects the packets
 * with takeAll().
 */
#include "export/ElementaryStream.h"

namespace VtRenderLib {

ElementaryStream::~ElementaryStream() {
    StreamConsumer* consumer;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        consumer = m_consumer;
        // Cleared under the lock, so a later notify() finds no consumer.
        m_consumer = nullptr;
    }
    if (consumer)
        consumer->streamGone(*this);
}

void ElementaryStream::setExtradata(std::vector<std::uint8_t> extradata) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_format.extradata = std::move(extradata);
}

void ElementaryStream::push(EncodedPacket packet) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_packets.push_back(std::move(packet));
    }
    notify();
}

void ElementaryStream::end() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_ended = true;
    }
    notify();
}

bool ElementaryStream::ended() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_ended;
}

std::deque<EncodedPacket> ElementaryStream::takeAll() {
    std::lock_guard<std::mutex> lock(m_lock);
    std::deque<EncodedPacket> packets;
    // The swap empties the queue in one step and keeps the packet order; a second call gets an
    // empty deque.
    packets.swap(m_packets);
    return packets;
}

void ElementaryStream::attach(StreamConsumer* consumer) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_consumer = consumer;
    }
    // Announces packets, or an end, that came before the consumer did.
    notify();
}

// Waiting packets stay queued, and the destructor will not call streamGone() on a detached
// consumer.
void ElementaryStream::detach() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_consumer = nullptr;
}

void ElementaryStream::notify() {
    StreamConsumer* consumer;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        consumer = m_consumer;
    }
    // Called with the lock released: the consumer calls takeAll(), which would deadlock on this
    // non-recursive mutex.
    if (consumer)
        consumer->streamHasData(*this);
}

} // namespace VtRenderLib
