// The pollers of the cursor, mouse button and front-most window side streams. Each samples on its
// polling input's timer thread and hands its samples to its handler (a stream data file writer) on
// the input's write thread; the builder makes them and sets their handlers before recording.
#pragma once

#include "recorder/CaptureClock.h"
#include "recorder/CaptureGeometry.h"
#include "recorder/MouseLocationCapture.h"
#include "recorder/RingPoller.h"
#include "vtbase/ObjectRef.h"

#include <cstdint>
#include <memory>

namespace KryCapture {

namespace platform {
class ButtonCounters;
class PointerState;
class WindowList;
} // namespace platform

class CursorLocationPoller : public RingPoller<CursorLocationPoller, CGPoint> {
public:
    // Both are retained.
    CursorLocationPoller(MouseLocationCapture* location, HandlerType* handler,
                         CaptureClock& clock = CaptureClock::system());
    ~CursorLocationPoller() override;

protected:
    void sample(CGPoint& value) override;

private:
    VtBase::ObjectRef<MouseLocationCapture> m_location;
};

class FrontMostWindowPoller : public RingPoller<FrontMostWindowPoller, CGRect> {
public:
    explicit FrontMostWindowPoller(HandlerType* handler, CaptureClock& clock = CaptureClock::system());
    ~FrontMostWindowPoller() override;

protected:
    // The first on-screen window of the front process that is not a menu-bar-like strip at the top
    // edge; (0, 0, 0, 0) when there is none.
    void sample(CGRect& value) override;

private:
    std::unique_ptr<platform::WindowList> m_windows;
};

// Mouse button codes: which buttons changed since the previous poll, with the modifier key held.
class CursorActionPoller : public RingPoller<CursorActionPoller, int> {
public:
    enum Code : int {
        LeftDown = 1,
        LeftUp = 2,
        RightDown = 4,
        RightUp = 8,
        Shift = 16,
        Control = 32,
        Option = 64,
        Command = 128,
        FirstPoll = 256
    };

    explicit CursorActionPoller(HandlerType* handler, CaptureClock& clock = CaptureClock::system());
    ~CursorActionPoller() override;

protected:
    void sample(int& value) override;
    // A change is stamped with the display server's time of its first button event: a poll that a
    // busy machine holds up still puts the click where it happened.
    double sampledBeforePoll() const override { return m_eventAge; }
    // Polls without button activity are not written.
    bool keepSample(int const& value) override { return value != 0; }

private:
    bool m_firstPoll = true;
    double m_eventAge = 0;
    uint32_t m_lastCounts[4] = {0, 0, 0, 0};
    std::unique_ptr<platform::ButtonCounters> m_counters;
    std::unique_ptr<platform::PointerState> m_keys;
};

} // namespace KryCapture
