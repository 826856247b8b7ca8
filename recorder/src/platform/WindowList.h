// The display server's top-level windows as a window manager lists them: the front process and the
// on-screen windows front to back with their owners and bounds. Over a connection of the object's
// own; one thread at a time. Without a window manager the lists are empty.
#pragma once

#include "recorder/CaptureGeometry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace KryCapture::platform {

struct WindowInfo {
    int32_t ownerPid = 0;
    // Global display coordinates, top-left origin; the client area without the frame.
    CGRect bounds;
};

class WindowList {
public:
    WindowList();
    ~WindowList();

    // The process of the active window; 0 when there is none or it does not say.
    int32_t frontProcessPid();
    // Mapped client windows, front first.
    std::vector<WindowInfo> onScreenWindows();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace KryCapture::platform
