#include "recorder/SideDataPollers.h"

#include "recorder/platform/ButtonCounters.h"
#include "recorder/platform/PointerState.h"
#include "recorder/platform/WindowList.h"

namespace KryCapture {

CursorLocationPoller::CursorLocationPoller(MouseLocationCapture* location, HandlerType* handler,
                                           CaptureClock& clock)
    : RingPoller(handler, clock), m_location(VtBase::ObjectRef<MouseLocationCapture>::retain(location)) {}

CursorLocationPoller::~CursorLocationPoller() = default;

void CursorLocationPoller::sample(CGPoint& value) {
    m_location->update();
    value = CGPoint{m_location->x(), m_location->y()};
}

FrontMostWindowPoller::FrontMostWindowPoller(HandlerType* handler, CaptureClock& clock)
    : RingPoller(handler, clock), m_windows(std::make_unique<platform::WindowList>()) {}

FrontMostWindowPoller::~FrontMostWindowPoller() = default;

void FrontMostWindowPoller::sample(CGRect& value) {
    value = CGRect{};
    int32_t const front = m_windows->frontProcessPid();
    if (front == 0)
        return;
    for (platform::WindowInfo const& window : m_windows->onScreenWindows()) {
        if (window.ownerPid != front)
            continue;
        if (window.bounds.y == 0 && window.bounds.height < 100)
            continue;
        value = window.bounds;
        return;
    }
}

CursorActionPoller::CursorActionPoller(HandlerType* handler, CaptureClock& clock)
    : RingPoller(handler, clock), m_counters(std::make_unique<platform::ButtonCounters>()),
      m_keys(std::make_unique<platform::PointerState>()) {}

CursorActionPoller::~CursorActionPoller() = default;

void CursorActionPoller::sample(int& value) {
    uint32_t counts[4];
    m_counters->read(counts);
    if (m_firstPoll) {
        std::copy(counts, counts + 4, m_lastCounts);
        m_firstPoll = false;
        value = FirstPoll;
        return;
    }
    int code = 0;
    int const bits[4] = {LeftDown, LeftUp, RightDown, RightUp};
    for (int i = 0; i < 4; ++i) {
        if (counts[i] != m_lastCounts[i])
            code |= bits[i];
        m_lastCounts[i] = counts[i];
    }
    if (code != 0) {
        uint32_t const keys = m_keys->modifiers();
        if (keys & platform::ControlKey)
            code |= Control;
        else if (keys & platform::SuperKey)
            code |= Command;
        else if (keys & platform::ShiftKey)
            code |= Shift;
        else if (keys & platform::AltKey)
            code |= Option;
    }
    value = code;
}

} // namespace KryCapture
