/*
 * Passes each message straight to an owned queue, so other threads can call receive while one is
 * blocked in poll.
 */
#include "cueline/Receiver.h"

#include "cueline/MessageQueue.h"

namespace Cueline {

Receiver::Receiver() : m_queue(std::make_unique<MessageQueue>()) {}

Receiver::~Receiver() = default;

void Receiver::receive(Message* message) {
    m_queue->push(message);
}

bool Receiver::poll(Message* out) {
    return m_queue->poll(out);
}

bool Receiver::nonWaitPoll(Message* out) {
    return m_queue->nonWaitPoll(out);
}

} // namespace Cueline
