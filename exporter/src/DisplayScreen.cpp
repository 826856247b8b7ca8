/*
 * Opens a display connection for a single query and asks RandR which CRTC drives an output and how
 * large it is. Unique pointers with Xlib deleters own every answer, so each early return releases
 * what was fetched. The core protocol's screen size is the last resort.
 */
#include "DisplayScreen.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <memory>

namespace VtExporter {

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
struct ResourcesFree {
    void operator()(XRRScreenResources* resources) const { XRRFreeScreenResources(resources); }
};
struct OutputFree {
    void operator()(XRROutputInfo* output) const { XRRFreeOutputInfo(output); }
};
struct CrtcFree {
    void operator()(XRRCrtcInfo* crtc) const { XRRFreeCrtcInfo(crtc); }
};

// The size of the picture the output shows; none when it shows none.
std::optional<std::pair<int, int>> outputSize(Display* display, XRRScreenResources* resources, RROutput id) {
    std::unique_ptr<XRROutputInfo, OutputFree> const output(XRRGetOutputInfo(display, resources, id));
    // An unplugged output can keep its CRTC until the layout is reconfigured, so both are checked;
    // an unknown connection state still passes.
    if (!output || output->crtc == 0 || output->connection == RR_Disconnected)
        return std::nullopt;
    std::unique_ptr<XRRCrtcInfo, CrtcFree> const crtc(XRRGetCrtcInfo(display, resources, output->crtc));
    if (!crtc || crtc->width == 0 || crtc->height == 0)
        return std::nullopt;
    // Rotation is already applied: a 1920 x 1080 mode turned a quarter gives 1080 x 1920.
    return std::pair<int, int>(int(crtc->width), int(crtc->height));
}

} // namespace

std::optional<std::pair<int, int>> primaryScreenPixels() {
    std::unique_ptr<Display, DisplayCloser> const display(XOpenDisplay(nullptr));
    if (!display)
        return std::nullopt;
    int const screen = DefaultScreen(display.get());
    Window const root = RootWindow(display.get(), screen);
    int event = 0;
    int error = 0;
    if (XRRQueryExtension(display.get(), &event, &error)) {
        // Reads the server's current configuration without the slow hardware probe of
        // XRRGetScreenResources.
        std::unique_ptr<XRRScreenResources, ResourcesFree> const resources(
            XRRGetScreenResourcesCurrent(display.get(), root));
        if (resources) {
            // None, which is 0, means no primary is set and leads straight to the loop.
            if (RROutput const primary = XRRGetOutputPrimary(display.get(), root))
                if (auto const size = outputSize(display.get(), resources.get(), primary))
                    return size;
            for (int i = 0; i < resources->noutput; ++i)
                if (auto const size = outputSize(display.get(), resources.get(), resources->outputs[i]))
                    return size;
        }
    }
    // This spans all monitors: two of 1920 x 1080 side by side give 3840 x 1080.
    return std::pair<int, int>(DisplayWidth(display.get(), screen), DisplayHeight(display.get(), screen));
}

} // namespace VtExporter
