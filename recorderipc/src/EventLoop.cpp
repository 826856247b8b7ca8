/*
 * Binds the loop's factory to the CSignals implementation, passing the control pointer straight
 * through.
 */
#include "recorderipc/EventLoop.h"

#include "recorderipc/CSignals/EventLoop.h"

namespace VtRecorderIPC {

std::unique_ptr<EventLoop> EventLoop::create(RecorderControl* control) {
    return CSignals::EventLoop::create(control);
}

} // namespace VtRecorderIPC
