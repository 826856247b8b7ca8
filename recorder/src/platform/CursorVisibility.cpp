#include "recorder/platform/CursorVisibility.h"

namespace KryCapture::platform {

bool cursorIsVisible() {
    return true;
}

} // namespace KryCapture::platform
