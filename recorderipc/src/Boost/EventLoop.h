// The blocking variant of the command loop: it takes one from the shared
// counter before each receive and ends at once on "quit". Exported beside the
// CSignals loop; EventLoop::create never returns it. run() belongs to one thread.
#pragma once

#include "recorderipc/EventLoop.h"

namespace VtRecorderIPC::Boost {

class EventLoop : public VtRecorderIPC::EventLoop {
public:
    static std::unique_ptr<EventLoop> create(RecorderControl* control);

    explicit EventLoop(RecorderControl* control);

    void run() override;
    void setEventLoopWaitFunction(EventLoopWaitFunction* waitFunction) override;
    // This loop has no exit phase and no way to be stopped from outside: both do nothing.
    void setEventLoopExitCondition(EventLoopExitCondition* exitCondition) override;
    void abortRun() override;

private:
    EventLoopWaitFunction* m_waitFunction = nullptr;
    RecorderControl* m_control;
};

} // namespace VtRecorderIPC::Boost
