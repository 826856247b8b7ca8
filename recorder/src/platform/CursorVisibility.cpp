#include "recorder/platform/CursorVisibility.h"

#include "recorder/platform/ScreenCast.h"

namespace KryCapture::platform {

bool cursorIsVisible() {
    // Where the desktop draws the pointer into the shared screen (or hides it), there is no pointer
    // of its own to show over the pictures; nor is there while the pointer is off the shared window,
    // or before the stream has shown where it is.
    if (waylandSession()) {
        ScreenCast& cast = ScreenCast::instance();
        return cast.running() && cast.cursorApart() && cast.pointerOverSource();
    }
    return true;
}

} // namespace KryCapture::platform
