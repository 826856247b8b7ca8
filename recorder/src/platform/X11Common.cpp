#include "recorder/platform/X11Common.h"

#include <atomic>
#include <mutex>

namespace KryCapture::platform {

namespace {

// The serial of the last failed request per connection would need a table; the connections of this
// layer each serve one thread, so remembering the failing display is enough.
std::atomic<Display*> lastFailedDisplay{nullptr};

int recordError(Display* display, XErrorEvent*) {
    lastFailedDisplay = display;
    return 0;
}

} // namespace

DisplayPtr openDisplay() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        XInitThreads();
        XSetErrorHandler(recordError);
    });
    return DisplayPtr(XOpenDisplay(nullptr));
}

bool syncFailed(Display* display) {
    Display* expected = display;
    lastFailedDisplay.compare_exchange_strong(expected, nullptr);
    XSync(display, False);
    expected = display;
    return lastFailedDisplay.compare_exchange_strong(expected, nullptr);
}

} // namespace KryCapture::platform
