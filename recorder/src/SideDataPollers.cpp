/*
 * Fills the ring slots of three pollers with the cursor's place, the front window's bounds and
 * mouse button changes. The base class's poll() calls each sample() on the polling thread, between
 * stamping the slot and marking it full. The button poller also compares with the counts of the
 * previous poll and leaves an event age, which poll() takes off the stamp right afterwards.
 */
#include "recorder/SideDataPollers.h"

#include "recorder/platform/ButtonCounters.h"
#include "recorder/platform/PointerState.h"
#include "recorder/platform/WindowList.h"

#include <ctime>
#include <optional>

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
    // Slots are reused, so an older rectangle has to be cleared before the early return or a
    // search without a match.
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

namespace {

// How long ago the display server stamped an event at `serverTime`: its clock counts the
// milliseconds of this machine's monotonic clock (wrapping at 32 bits). 0 for a stamp that is not
// of the last ten seconds, as from a server on another machine.
double secondsSince(uint32_t serverTime) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    auto const nowMs = uint32_t(uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u);
    // Unsigned subtraction survives the wrap: a stamp of 4294967290 read at 4 gives an age of 10
    // ms. A stamp slightly ahead of now gives a huge age and so falls to 0.
    uint32_t const age = nowMs - serverTime;
    return age <= 10000u ? age / 1000.0 : 0.0;
}

} // namespace

void CursorActionPoller::sample(int& value) {
    uint32_t counts[4];
    m_counters->read(counts);
    m_eventAge = 0;
    // The first poll only records the starting counts, so clicks made earlier do not show up as
    // changes. FirstPoll is not zero, so keepSample() lets it through to the handler.
    if (m_firstPoll) {
        std::copy(counts, counts + 4, m_lastCounts);
        m_firstPoll = false;
        value = FirstPoll;
        return;
    }
    int code = 0;
    // The order must match that of the counters. A left press and release between two polls gives
    // 1 | 2 = 3, and 35 with Control held.
    int const bits[4] = {LeftDown, LeftUp, RightDown, RightUp};
    for (int i = 0; i < 4; ++i) {
        if (counts[i] != m_lastCounts[i])
            code |= bits[i];
        m_lastCounts[i] = counts[i];
    }
    if (code != 0) {
        if (std::optional<uint32_t> const first = m_counters->firstEventTime())
            m_eventAge = secondsSince(*first);
        uint32_t const keys = m_keys->modifiers();
        // At most one modifier is reported; with several held, the first in this chain wins.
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
