// Anything that can be handed a message: actors and reply receivers. Implementations decide which
// threads may call receive; those of this library accept it from any thread.
#pragma once

namespace Cueline {

struct Message;

class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;

    // Takes the message over; a queueing receiver leaves *message with code 0 and no payload.
    virtual void receive(Message* message) = 0;
};

} // namespace Cueline
