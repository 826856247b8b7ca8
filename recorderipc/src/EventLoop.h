// The recorder's command loop: reads the editor's commands from the per-user
// queue and calls the RecorderControl for each. Owned by the recorder's main
// program; run() and everything it calls happen on the calling thread.
#pragma once

#include <memory>

namespace VtRecorderIPC {

class RecorderControl;
class EventLoopWaitFunction;
class EventLoopExitCondition;

class EventLoop {
public:
    // The implementation in use (CSignals::EventLoop). `control` must not be
    // null and must outlive the loop.
    static std::unique_ptr<EventLoop> create(RecorderControl* control);

    virtual ~EventLoop() = default;

    // Serves commands until "quit"; errors leave as exceptions.
    virtual void run() = 0;
    // Neither pointer is owned; set them before run().
    virtual void setEventLoopWaitFunction(EventLoopWaitFunction* waitFunction) = 0;
    virtual void setEventLoopExitCondition(EventLoopExitCondition* exitCondition) = 0;
    // Queues a "quit" for the running loop; callable from any thread.
    virtual void abortRun() = 0;

protected:
    EventLoop() = default;
    EventLoop(EventLoop const&) = delete;
    EventLoop& operator=(EventLoop const&) = delete;
};

} // namespace VtRecorderIPC
