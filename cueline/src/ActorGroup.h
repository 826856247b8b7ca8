// An actor that spreads its messages in turn over a fixed pool of 1 to 32 worker actors, each with its
// own thread, and learns once when all of them have stopped. The creator owns the group (which owns its
// workers), starts it, stops it with 'quit' and joins it; any thread may hand it messages.
#pragma once

#include "cueline/SimpleActor.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Cueline {

class ActorGroup : public SimpleActor {
public:
    // Throws std::invalid_argument unless 1 <= actorCount <= 32: the workers' stop codes are told
    // apart by the low five bits.
    explicit ActorGroup(int actorCount);
    // Join the group before destroying it; this deletes the workers.
    ~ActorGroup() override;

    int numActors() const;

protected:
    // Starts the workers, in index order, after the group's own thread.
    void startHook() override;
    // Joins the workers, in index order, before the group's own thread.
    void joinHook() override;
    // Sends every worker 'quit' behind the messages already queued for it.
    void quit() override;
    // Passes the message on to the next worker in turn; also takes the workers' stop reports, on their
    // threads.
    void handleMessage(Message* message) override;

    // Handles one message on a worker's thread; up to actorCount of these run at once, so a subclass
    // guards whatever state they share.
    virtual void handleSubActorMessage(Message* message) = 0;
    // Called once, on the thread of the last worker to stop, when every worker has stopped.
    virtual void allSubActorsQuit() = 0;

private:
    class SubActor;

    const std::int32_t m_actorCount;
    std::vector<std::unique_ptr<SubActor>> m_actors;
    std::size_t m_nextActor = 0;     // only the group's thread touches it
    std::atomic<int> m_quitCount{0}; // raised by the workers' stop reports, on their threads
};

} // namespace Cueline
