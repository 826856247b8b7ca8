/*
 * Receives command codes from the named queue and hands each to the recorder control, on the
 * thread that calls run(). Each pass runs the optional wait function, takes one from the shared
 * counter, receives one message and dispatches it.
 */
#include "recorderipc/Boost/EventLoop.h"

#include "recorderipc/EventLoopWaitFunction.h"
#include "recorderipc/internal/ChannelNames.h"
#include "recorderipc/internal/CommandDispatch.h"
#include "recorderipc/internal/CommandQueue.h"
#include "recorderipc/internal/MessageCounter.h"
#include "vtlog/Log.h"

#include <cstdint>

namespace VtRecorderIPC::Boost {

using internal::CommandDispatch;
using internal::CommandQueue;

std::unique_ptr<EventLoop> EventLoop::create(RecorderControl* control) {
    return std::make_unique<EventLoop>(control);
}

// Only the pointer is kept and run() dereferences it, so the control must be non-null and outlive
// the loop.
EventLoop::EventLoop(RecorderControl* control) : m_control(control) {}

void EventLoop::setEventLoopWaitFunction(EventLoopWaitFunction* waitFunction) {
    m_waitFunction = waitFunction;
}

void EventLoop::setEventLoopExitCondition(EventLoopExitCondition*) {}

void EventLoop::abortRun() {}

void EventLoop::run() {
    const std::string name = internal::ChannelNames::commandQueue();
    try {
        std::unique_ptr<CommandQueue::Queue> queue = CommandQueue::open(name);
        bool running = true;
        while (running) {
            {
                // Opened by name on each pass and closed again before the receive.
                internal::MessageCounter counter(internal::ChannelNames::counter());
                if (m_waitFunction != nullptr) {
                    m_waitFunction->execute();
                }
                counter.take();
            }

            std::uint32_t code = 0;
            CommandQueue::Queue::size_type received = 0;
            unsigned int priority = 0;
            queue->receive(&code, sizeof code, received, priority);
            // Any outcome but Continue ends the loop, and later messages stay unread.
            running =
                CommandDispatch::dispatch(*m_control, code, received) == CommandDispatch::Outcome::Continue;
        }
    } catch (boost::interprocess::interprocess_exception const& error) {
        // Interprocess errors remove the queue's name before they reach the caller; other
        // exceptions pass straight through.
        CommandQueue::Queue::remove(name.c_str());
        VtLog::error(error.what());
        throw;
    }
}

} // namespace VtRecorderIPC::Boost
