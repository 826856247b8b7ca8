/*
 * Counts left and right button presses and releases by listening to XInput2 raw events on a
 * display connection of its own. The constructor selects the events for the root window; read then
 * drains what has queued up and copies out the totals. Nothing runs in between, so the events wait
 * for the next read.
 */
#include "recorder/platform/ButtonCounters.h"

#include "recorder/platform/X11Common.h"

#include <X11/extensions/XInput2.h>

namespace KryCapture::platform {

struct ButtonCounters::Impl {
    DisplayPtr display = openDisplay();
    int opcode = 0;
    bool listening = false;
    uint32_t counts[4] = {0, 0, 0, 0};
    std::optional<uint32_t> firstTime;

    Impl() {
        if (!display)
            return;
        int event = 0, error = 0;
        if (!XQueryExtension(display.get(), "XInputExtension", &opcode, &event, &error))
            return;
        // Raw events reach a client that announces 2.1 even while another client grabs the
        // pointer; with 2.0 those clicks would be missed.
        int major = 2, minor = 1;
        if (XIQueryVersion(display.get(), &major, &minor) != Success)
            return;
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
        XISetMask(bits, XI_RawButtonPress);
        XISetMask(bits, XI_RawButtonRelease);
        XISelectEvents(display.get(), DefaultRootWindow(display.get()), &mask, 1);
        listening = !syncFailed(display.get());
    }

    void drain() {
        firstTime.reset();
        // A round trip: every event the server made before it is queued here now.
        XSync(display.get(), False);
        while (XPending(display.get()) > 0) {
            XEvent event;
            XNextEvent(display.get(), &event);
            XGenericEventCookie* cookie = &event.xcookie;
            // The order of the tests matters: data is fetched only for matching events, and when
            // that fails there is nothing to free.
            if (cookie->type != GenericEvent || cookie->extension != opcode ||
                !XGetEventData(display.get(), cookie))
                continue;
            auto const* raw = static_cast<XIRawEvent const*>(cookie->data);
            bool const press = cookie->evtype == XI_RawButtonPress;
            // Button 1 is the left button, 3 the right one.
            bool const counted = raw->detail == 1 || raw->detail == 3;
            if (raw->detail == 1)
                ++counts[press ? 0 : 1];
            else if (raw->detail == 3)
                ++counts[press ? 2 : 3];
            if (counted && !firstTime)
                firstTime = uint32_t(raw->time);
            XFreeEventData(display.get(), cookie);
        }
    }
};

ButtonCounters::ButtonCounters() : m_impl(std::make_unique<Impl>()) {}
ButtonCounters::~ButtonCounters() = default;

std::optional<uint32_t> ButtonCounters::firstEventTime() const {
    return m_impl->firstTime;
}

// The totals are never reset, so a caller compares two reads: left down 3 and then 5 means two new
// presses.
void ButtonCounters::read(uint32_t counts[4]) {
    if (m_impl->listening)
        m_impl->drain();
    for (int i = 0; i < 4; ++i)
        counts[i] = m_impl->counts[i];
}

} // namespace KryCapture::platform
