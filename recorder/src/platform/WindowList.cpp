/*
 * Reads the properties a window manager keeps on the X root window and turns them into process ids
 * and window bounds. Both queries start from a window id or list read by longProperty, then ask
 * the server about those windows one at a time. A window can vanish between two requests, so a
 * failed request yields 0 or skips that window, and syncFailed then clears the recorded error.
 */
#include "recorder/platform/WindowList.h"

#include "recorder/platform/X11Common.h"

#include <X11/Xatom.h>

namespace KryCapture::platform {

namespace {

struct XFreer {
    void operator()(unsigned char* data) const {
        if (data != nullptr)
            XFree(data);
    }
};

// The 32-bit items of a window property of that type, as longs (Xlib's format 32).
std::vector<unsigned long> longProperty(Display* display, Window window, Atom property, Atom type) {
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* raw = nullptr;
    // Reads at most 65536 items from offset 0. The return value covers a failed request, such as a
    // destroyed window; a property that is not set still returns Success, with actualType None.
    if (XGetWindowProperty(display, window, property, 0, 65536, False, type, &actualType, &actualFormat,
                           &count, &remaining, &raw) != Success)
        return {};
    // Owned before the next check, so the early return frees the buffer too.
    std::unique_ptr<unsigned char, XFreer> data(raw);
    if (actualType != type || actualFormat != 32 || data == nullptr)
        return {};
    auto const* items = reinterpret_cast<unsigned long const*>(data.get());
    return std::vector<unsigned long>(items, items + count);
}

} // namespace

struct WindowList::Impl {
    DisplayPtr display = openDisplay();
    Atom activeWindow = None;
    Atom clientListStacking = None;
    Atom wmPid = None;

    Impl() {
        if (!display)
            return;
        // False creates an atom the server does not know yet, so these are valid even with no
        // window manager running.
        activeWindow = XInternAtom(display.get(), "_NET_ACTIVE_WINDOW", False);
        clientListStacking = XInternAtom(display.get(), "_NET_CLIENT_LIST_STACKING", False);
        wmPid = XInternAtom(display.get(), "_NET_WM_PID", False);
    }

    int32_t pidOf(Window window) {
        auto pid = longProperty(display.get(), window, wmPid, XA_CARDINAL);
        return pid.empty() ? 0 : int32_t(pid[0]);
    }
};

WindowList::WindowList() : m_impl(std::make_unique<Impl>()) {}
WindowList::~WindowList() = default;

int32_t WindowList::frontProcessPid() {
    Display* display = m_impl->display.get();
    if (display == nullptr)
        return 0;
    auto active = longProperty(display, DefaultRootWindow(display), m_impl->activeWindow, XA_WINDOW);
    if (active.empty() || active[0] == None)
        return 0;
    int32_t pid = m_impl->pidOf(Window(active[0]));
    syncFailed(display);
    return pid;
}

std::vector<WindowInfo> WindowList::onScreenWindows() {
    std::vector<WindowInfo> windows;
    Display* display = m_impl->display.get();
    if (display == nullptr)
        return windows;
    Window root = DefaultRootWindow(display);
    auto stacking = longProperty(display, root, m_impl->clientListStacking, XA_WINDOW);
    // The stacking list runs bottom to top.
    for (auto it = stacking.rbegin(); it != stacking.rend(); ++it) {
        Window window = Window(*it);
        XWindowAttributes attributes;
        // A minimised window stays in the stacking list but is not viewable, so it is left out
        // here.
        if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
            continue;
        int x = 0, y = 0;
        Window child = 0;
        // attributes.x and y are relative to the parent, often the window manager's frame, so the
        // window's own origin is translated to the root.
        if (!XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child))
            continue;
        WindowInfo info;
        info.ownerPid = m_impl->pidOf(window);
        info.bounds = CGRect{float(x), float(y), float(attributes.width), float(attributes.height)};
        windows.push_back(info);
    }
    // A window destroyed while it was listed raises errors that only mean it is gone.
    syncFailed(display);
    return windows;
}

} // namespace KryCapture::platform
