/*
 * Keeps messages in arrival order under one mutex and hands each to a single poller, together with
 * its payload. push copies the message into the list and empties the caller's. poll and
 * nonWaitPoll both take the front through moveFrontInto, but on an empty list the first waits and
 * the second returns false.
 */
#include "cueline/MessageQueue.h"

#include "cueline/Message.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace Cueline {

namespace {
// An idle poller looks at its list again this often even without a signal.
constexpr std::chrono::milliseconds kPollWakeInterval{100};
} // namespace

struct MessageQueue::Impl {
    std::deque<Message> messages;
    mutable std::mutex mutex;
    std::condition_variable signal;

    // Caller holds `mutex` and the list is not empty.
    void moveFrontInto(Message* out) {
        Message& front = messages.front();
        out->sender = front.sender;
        out->code = front.code;
        // A payload still in `out` is overwritten, not freed, so the caller must have taken it
        // before polling again.
        out->payload = front.payload;
        out->payloadDeleter = front.payloadDeleter;
        front.payload = nullptr;
        out->typeName = std::move(front.typeName);
        messages.pop_front();
    }
};

MessageQueue::MessageQueue() : m_impl(std::make_unique<Impl>()) {}

MessageQueue::~MessageQueue() {
    for (Message& message : m_impl->messages)
        message.freePayload();
}

void MessageQueue::push(Message* message) {
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        m_impl->messages.push_back(*message);
        // Cleared only after push_back has succeeded: if the copy throws, the caller still owns
        // the payload.
        message->code = 0;
        message->payload = nullptr;
    }
    m_impl->signal.notify_one();
}

bool MessageQueue::poll(Message* out) {
    std::unique_lock<std::mutex> lock(m_impl->mutex);
    // Checked again after every wake-up, which may be a timeout, spurious, or come after another
    // poller took the message.
    while (m_impl->messages.empty())
        m_impl->signal.wait_for(lock, kPollWakeInterval);
    m_impl->moveFrontInto(out);
    return true;
}

bool MessageQueue::nonWaitPoll(Message* out) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    if (m_impl->messages.empty())
        return false;
    m_impl->moveFrontInto(out);
    return true;
}

int MessageQueue::numMessages() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return static_cast<int>(m_impl->messages.size());
}

int MessageQueue::numMessagesOfType(std::int32_t code) const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return static_cast<int>(std::count_if(m_impl->messages.begin(), m_impl->messages.end(),
                                          [code](Message const& m) { return m.code == code; }));
}

} // namespace Cueline
