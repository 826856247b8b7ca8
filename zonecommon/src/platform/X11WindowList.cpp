#include "zonecommon/platform/X11WindowList.h"

#include "zonecommon/platform/X11Connection.h"
#include "zonecommon/windows/WindowLevels.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <memory>

namespace Zonecommon {

namespace {

struct XFreeDeleter {
    void operator()(void* data) const {
        if (data != nullptr)
            XFree(data);
    }
};

// A property's items of the given format (32 gives longs, 8 gives bytes); empty when it is missing.
template <typename Item> std::vector<Item> property(Display* display, Window window, Atom name, Atom type) {
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(display, window, name, 0, 1 << 20, False, type, &actualType, &actualFormat, &count,
                           &remaining, &raw) != Success)
        return {};
    std::unique_ptr<unsigned char, XFreeDeleter> data(raw);
    int const wanted = sizeof(Item) == 1 ? 8 : 32;
    if (raw == nullptr || actualFormat != wanted)
        return {};
    auto const* items = reinterpret_cast<Item const*>(raw);
    return std::vector<Item>(items, items + count);
}

std::optional<QString> textProperty(Display* display, Window window, Atom name, Atom type) {
    auto const bytes = property<char>(display, window, name, type);
    if (bytes.empty())
        return std::nullopt;
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

int32_t levelOf(X11Connection& x, Window window, bool overrideRedirect) {
    if (overrideRedirect)
        return WindowLevel::status;
    Display* display = x.display();
    for (long type : property<long>(display, window, x.atom("_NET_WM_WINDOW_TYPE"), XA_ATOM)) {
        Atom const atom = static_cast<Atom>(type);
        if (atom == x.atom("_NET_WM_WINDOW_TYPE_DESKTOP"))
            return WindowLevel::desktop;
        if (atom == x.atom("_NET_WM_WINDOW_TYPE_DOCK"))
            return WindowLevel::dock;
        if (atom == x.atom("_NET_WM_WINDOW_TYPE_NOTIFICATION"))
            return WindowLevel::status;
    }
    return WindowLevel::normal;
}

bool isShown(X11Connection& x, Window window, XWindowAttributes const& attributes) {
    if (attributes.map_state != IsViewable)
        return false;
    for (long state : property<long>(x.display(), window, x.atom("_NET_WM_STATE"), XA_ATOM))
        if (static_cast<Atom>(state) == x.atom("_NET_WM_STATE_HIDDEN"))
            return false;
    return true;
}

} // namespace

std::vector<WindowDictionary> X11WindowList::copyWindowList(ScreenList const& screens) {
    auto& x = X11Connection::shared();
    Display* display = x.display();
    if (display == nullptr)
        return {};
    X11ErrorTrap trap(display);
    Window const root = x.root();
    auto const stacking = property<long>(display, root, x.atom("_NET_CLIENT_LIST_STACKING"), XA_WINDOW);
    std::vector<WindowDictionary> windows;
    // The stacking list runs bottom to top; the selection wants the front window first.
    for (auto it = stacking.rbegin(); it != stacking.rend(); ++it) {
        Window const window = static_cast<Window>(*it);
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, window, &attributes) == 0 || trap.failedUpToReply())
            continue;
        int rootX = 0;
        int rootY = 0;
        Window child = None;
        if (!XTranslateCoordinates(display, window, root, 0, 0, &rootX, &rootY, &child) ||
            trap.failedUpToReply())
            continue;
        WindowDictionary dictionary;
        long left = 0, right = 0, top = 0, bottom = 0;
        auto const extents = property<long>(display, window, x.atom("_NET_FRAME_EXTENTS"), XA_CARDINAL);
        if (extents.size() == 4) {
            left = extents[0];
            right = extents[1];
            top = extents[2];
            bottom = extents[3];
        }
        QRectF const rootFrame(rootX - left, rootY - top, attributes.width + left + right,
                               attributes.height + top + bottom);
        // The server counts device pixels; the selection counts points.
        dictionary.bounds = screens.windowServerFromRoot(screens.rootFromDevicePixels(rootFrame));
        dictionary.number = static_cast<int32_t>(window);
        dictionary.layer = levelOf(x, window, attributes.override_redirect != 0);
        dictionary.sharingState = isShown(x, window, attributes) ? 1 : 0;
        dictionary.name = textProperty(display, window, x.atom("_NET_WM_NAME"), x.atom("UTF8_STRING"));
        if (!dictionary.name)
            dictionary.name = textProperty(display, window, XA_WM_NAME, XA_STRING);
        XClassHint hint{};
        if (XGetClassHint(display, window, &hint) != 0) {
            if (hint.res_class != nullptr)
                dictionary.ownerName = QString::fromUtf8(hint.res_class);
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        auto const pid = property<long>(display, window, x.atom("_NET_WM_PID"), XA_CARDINAL);
        dictionary.ownerPID = pid.empty() ? 0 : static_cast<int32_t>(pid.front());
        // A client that went while it was read is left out rather than described by halves. (The last
        // request, the process id's, waited for its reply.)
        if (trap.failedUpToReply())
            continue;
        windows.push_back(std::move(dictionary));
    }
    return windows;
}

bool X11WindowList::activateClientOf(int32_t pid, QString const& title) {
    auto& x = X11Connection::shared();
    Display* display = x.display();
    if (display == nullptr || pid <= 0)
        return false;
    Window target = None;
    {
        X11ErrorTrap trap(display);
        auto const stacking =
            property<long>(display, x.root(), x.atom("_NET_CLIENT_LIST_STACKING"), XA_WINDOW);
        for (auto it = stacking.rbegin(); it != stacking.rend() && target == None; ++it) {
            Window const window = static_cast<Window>(*it);
            auto const owner = property<long>(display, window, x.atom("_NET_WM_PID"), XA_CARDINAL);
            if (owner.empty() || owner.front() != pid)
                continue;
            if (!title.isEmpty() &&
                textProperty(display, window, x.atom("_NET_WM_NAME"), x.atom("UTF8_STRING"))
                        .value_or(QString()) != title)
                continue;
            target = window;
        }
    }
    if (target == None)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = x.atom("_NET_ACTIVE_WINDOW");
    event.xclient.format = 32;
    // Source 2: a pager acting for the user, which window managers do not second-guess.
    event.xclient.data.l[0] = 2;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, x.root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
    return true;
}

unsigned long X11WindowList::topLevelWindowOf(_XDisplay* display, unsigned long window) {
    Window const root = DefaultRootWindow(display);
    Window current = window;
    for (;;) {
        Window rootReturn = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, current, &rootReturn, &parent, &children, &count) == 0)
            return None;
        if (children != nullptr)
            XFree(children);
        if (parent == root || parent == None)
            return current;
        current = parent;
    }
}

std::vector<unsigned long> X11WindowList::viewableWindows(std::vector<unsigned long> const& windows) {
    std::vector<unsigned long> viewable;
    Display* display = X11Connection::shared().display();
    if (display == nullptr)
        return viewable;
    auto const isViewable = [display](unsigned long window) {
        X11ErrorTrap trap(display);
        XWindowAttributes attributes{};
        // A window that is gone is off the screen too.
        return XGetWindowAttributes(display, window, &attributes) != 0 && !trap.failedUpToReply() &&
               attributes.map_state == IsViewable;
    };
    for (unsigned long const window : windows) {
        // The window manager takes its frame off the screen after the client window has gone: until
        // then the frame's title bar and borders still show where the window was.
        unsigned long const frame = [&] {
            X11ErrorTrap trap(display);
            unsigned long const found = topLevelWindowOf(display, window);
            return trap.failedUpToReply() ? 0ul : found;
        }();
        if (isViewable(window) || (frame != 0 && frame != window && isViewable(frame)))
            viewable.push_back(window);
    }
    return viewable;
}

std::vector<long> X11WindowList::longProperty(_XDisplay* display, unsigned long window, unsigned long name,
                                              unsigned long type) {
    return property<long>(display, window, name, type);
}

} // namespace Zonecommon
