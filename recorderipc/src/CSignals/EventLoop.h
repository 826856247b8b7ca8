// The command loop in use: between commands it runs the recorder's wait
// function, or without one sleeps until the wake-up signal. Owned by the
// recorder's main program; run() belongs to one thread, abortRun() to any.
#pragma once

#include "recorderipc/EventLoop.h"

#include <atomic>

namespace VtRecorderIPC::CSignals {

class EventLoop : public VtRecorderIPC::EventLoop {
public:
    // Sleep between commands when no wait function is set; the wake-up signal
    // cuts it short.
    static constexpr long kIdleSleepSeconds = 36000;

    static std::unique_ptr<EventLoop> create(RecorderControl* control);

    // Installs the process-wide wake-up signal handler.
    explicit EventLoop(RecorderControl* control);

    void run() override;
    void setEventLoopWaitFunction(EventLoopWaitFunction* waitFunction) override;
    void setEventLoopExitCondition(EventLoopExitCondition* exitCondition) override;
    void abortRun() override;

private:
    void finishAfterQuit();

    RecorderControl* m_control;
    EventLoopWaitFunction* m_waitFunction = nullptr;
    EventLoopExitCondition* m_exitCondition = nullptr;
    // Set once "quit" has been taken: a further abortRun() from the wait
    // function must not queue messages that nobody will read.
    std::atomic<bool> m_quitReceived{false};
};

} // namespace VtRecorderIPC::CSignals
