/*
 * Receives command codes from the per-user queue one at a time and passes each to the recorder's
 * control until a quit comes. While the queue is empty, the thread either runs the wait function
 * repeatedly or sleeps on the wake-up signal, and the message count decides whether there is work.
 * After the quit the same thread keeps running the wait function until the exit condition agrees.
 */
#include "recorderipc/CSignals/EventLoop.h"

#include "recorderipc/EventLoopExitCondition.h"
#include "recorderipc/EventLoopWaitFunction.h"
#include "recorderipc/internal/ChannelNames.h"
#include "recorderipc/internal/CommandDispatch.h"
#include "recorderipc/internal/CommandQueue.h"
#include "recorderipc/platform/WakeSignal.h"
#include "vtlog/Log.h"

#include <cstdint>

namespace VtRecorderIPC::CSignals {

using internal::CommandDispatch;
using internal::CommandQueue;

std::unique_ptr<EventLoop> EventLoop::create(RecorderControl* control) {
    return std::make_unique<EventLoop>(control);
}

EventLoop::EventLoop(RecorderControl* control) : m_control(control) {
    // SIGURG is ignored by default, so one sent before this leaves no trace; run() still finds
    // that command because it checks the count before waiting.
    platform::WakeSignal::installHandler();
}

void EventLoop::setEventLoopWaitFunction(EventLoopWaitFunction* waitFunction) {
    m_waitFunction = waitFunction;
    if (m_waitFunction != nullptr)
        m_waitFunction->wakeOn(platform::WakeSignal::descriptor());
}

void EventLoop::setEventLoopExitCondition(EventLoopExitCondition* exitCondition) {
    m_exitCondition = exitCondition;
}

void EventLoop::run() {
    const std::string name = internal::ChannelNames::commandQueue();
    try {
        std::unique_ptr<CommandQueue::Queue> queue = CommandQueue::open(name);
        bool running = true;
        while (running) {
            if (queue->get_num_msg() == 0) {
                if (m_waitFunction != nullptr) {
                    // The wait may end for reasons of its own, so the count is read again after
                    // each drain: a command queued before the drain is seen here.
                    while (queue->get_num_msg() == 0) {
                        m_waitFunction->execute();
                        // What woke the wait is taken now: the next wait stops only for a later one.
                        platform::WakeSignal::drain();
                    }
                } else {
                    // This can return with the queue still empty, after a time-out for instance;
                    // receive() below then blocks until a message comes.
                    platform::WakeSignal::sleepUnless([&queue] { return queue->get_num_msg() != 0; },
                                                      kIdleSleepSeconds);
                }
            }

            std::uint32_t code = 0;
            CommandQueue::Queue::size_type received = 0;
            unsigned int priority = 0;
            // receive() throws if the buffer is smaller than the queue's message size, so code
            // must stay as wide as kMessageSize.
            queue->receive(&code, sizeof code, received, priority);
            if (CommandDispatch::dispatch(*m_control, code, received) == CommandDispatch::Outcome::Quit) {
                running = false;
                m_quitReceived = true;
                finishAfterQuit();
            }
        }
    } catch (boost::interprocess::interprocess_exception const& error) {
        // The error line tells whoever watches the recorder why the channel broke.
        CommandQueue::Queue::remove(name.c_str());
        VtLog::error(error.what());
        throw;
    }
}

void EventLoop::finishAfterQuit() {
    if (m_waitFunction == nullptr || m_exitCondition == nullptr) {
        return;
    }
    // Asked before the first wait, so a recorder that is already finished leaves without another
    // execute().
    while (!m_exitCondition->canExit()) {
        m_waitFunction->execute();
        // A command sent after the quit is not read: its wake-up must not cut the next wait short.
        platform::WakeSignal::drain();
    }
}

void EventLoop::abortRun() {
    if (m_quitReceived) {
        return;
    }
    // Uses a queue object of its own, sharing none with run(); it throws if the queue does not
    // exist.
    std::unique_ptr<CommandQueue::Queue> queue = CommandQueue::open(internal::ChannelNames::commandQueue());
    CommandQueue::sendBlocking(*queue, internal::kQuitCode);
}

} // namespace VtRecorderIPC::CSignals
