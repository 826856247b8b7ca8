// What the X11 layer's files share: a connection to the server of $DISPLAY held with its deleter, and
// an error handler that records X errors instead of ending the process. Each user of the layer owns
// its own connection and uses it from one thread. Only files of this folder include it.
#pragma once

#include <X11/Xlib.h>
#include <memory>

namespace KryCapture::platform {

struct DisplayCloser {
    void operator()(Display* display) const {
        if (display != nullptr)
            XCloseDisplay(display);
    }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// A new connection to $DISPLAY, or null when there is no server. Installs the error handler first.
DisplayPtr openDisplay();

// Runs the requests queued on the connection and answers whether any of them raised an X error.
// Errors of other connections are not counted.
bool syncFailed(Display* display);

} // namespace KryCapture::platform
