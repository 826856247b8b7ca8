#include "recorder/platform/CursorVisibility.h"

#include "recorder/platform/ScreenCast.h"

namespace KryCapture::platform {

bool cursorIsVisible() {
    // Where the desktop draws the pointer into the shared screen (or hides it), there is no pointer
    // of its own to show over the pictures.
    if (waylandSession()) {
        ScreenCast& cast = ScreenCast::instance();
        return cast.running() && cast.cursorApart();
    }
    return true;
}

} // namespace KryCapture::platform
