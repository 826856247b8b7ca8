// A message queue without a thread: the caller that waits for a reply owns one, registers it as the
// listener of an actor's reply code and blocks in poll until the reply arrives. Any thread may hand
// it messages; the waiting thread polls it.
#pragma once

#include "cueline/MessageReceiver.h"

#include <memory>

namespace Cueline {

class MessageQueue;

class Receiver : public MessageReceiver {
public:
    Receiver();
    // Replies still queued are destroyed unread, and their payloads are freed.
    ~Receiver() override;

    Receiver(Receiver const&) = delete;
    Receiver& operator=(Receiver const&) = delete;

    void receive(Message* message) override;

    bool poll(Message* out);
    bool nonWaitPoll(Message* out);

private:
    std::unique_ptr<MessageQueue> m_queue;
};

} // namespace Cueline
