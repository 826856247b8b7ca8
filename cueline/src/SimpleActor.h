// An actor with the standard thread body: it takes its messages one at a time, handles the control
// codes 'quit', 'rels' and 'retn' itself and passes every other message to handleMessage. Owned like
// any Actor; init, handleMessage and quit run only on the actor's own thread.
#pragma once

#include "cueline/Actor.h"

#include <cstdint>

namespace Cueline {

class SimpleActor : public Actor {
public:
    SimpleActor() = default;

protected:
    // Names the thread, calls init and handles messages until a 'quit' or 'rels' comes that no
    // 'retn' holds back;
    // then calls quit and returns. Messages queued behind the stopping one stay unread. A subclass may
    // override it to do something first on its thread and then call SimpleActor::run.
    void run() override;

    // Called once, on the actor's thread, when it stops; most actors pass 'quit' on down their chain.
    virtual void quit() = 0;
    // Called for every message that is not a control code. The handler takes the payload (see
    // Message); a payload it leaves in the message is freed when it returns.
    virtual void handleMessage(Message* message) = 0;
    // Called once, on the actor's thread, before the first message.
    virtual void init() = 0;

private:
    bool m_running = true;
    // Raised by 'retn'; each raise makes the actor wait for one more 'quit' or 'rels'.
    std::int32_t m_holdCount = 0;
};

} // namespace Cueline
