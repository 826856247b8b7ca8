// A thread-safe first-in, first-out list of messages: the inbox of every actor and reply receiver,
// owned by it. Any thread may push; several may poll, each message going to exactly one of them.
#pragma once

#include <cstdint>
#include <memory>

namespace Cueline {

struct Message;

class MessageQueue {
public:
    MessageQueue();
    // Messages still queued are destroyed unread, and their payloads are freed.
    ~MessageQueue();

    MessageQueue(MessageQueue const&) = delete;
    MessageQueue& operator=(MessageQueue const&) = delete;

    // Queues a copy of *message and clears the caller's code and payload (sender and type name stay).
    void push(Message* message);

    // Blocks until a message is queued and moves the front one into *out. An idle poller sleeps and
    // looks again at least every 100 ms. Any payload *out held before is overwritten, not freed.
    bool poll(Message* out);
    // Moves the front message into *out if there is one; otherwise returns false, *out untouched.
    bool nonWaitPoll(Message* out);

    int numMessages() const;
    int numMessagesOfType(std::int32_t code) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Cueline
