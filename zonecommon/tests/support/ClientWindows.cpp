/*
 * Makes top-level X windows over a connection of its own and blocks until the window manager has
 * taken them or let them go. create sets the hints and properties, maps the window and then polls
 * through waitFor; destroy and the destructor use the same poll for the way out. The manager's
 * progress is read from the properties it publishes, and the geometry calls combine those with the
 * server's coordinates. The list of windows holds what the destructor still has to destroy. Calls
 * that touch a window need an open connection.
 */
#include "support/ClientWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace ZonecommonTest {

namespace {

// Gives the item at index of a 32-bit property, or -1 when the property is absent, has another
// format or is too short. At most 16 items are read.
long cardinalProperty(::Display* display, Window window, char const* name, int index) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    long value = -1;
    // Xlib hands back 32-bit items as an array of long, even where long is 64 bits wide, so the
    // data is indexed as long.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 16, False, AnyPropertyType,
                           &type, &format, &count, &remaining, &data) == Success &&
        data != nullptr && format == 32 && static_cast<int>(count) > index)
        value = reinterpret_cast<long*>(data)[index];
    // Freed outside the branch above, since a buffer can also come back when the format or the
    // count did not fit.
    if (data != nullptr)
        XFree(data);
    return value;
}

// Searches the root window's list of managed windows, reading at most 4096 entries. A missing list
// counts as not found, and a property of another type yields a count of 0.
bool inClientList(::Display* display, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display),
                           XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False), 0, 4096, False,
                           XA_WINDOW, &type, &format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        for (unsigned long i = 0; i < count; ++i)
            found = found || static_cast<Window>(reinterpret_cast<long*>(data)[i]) == window;
    }
    if (data != nullptr)
        XFree(data);
    return found;
}

} // namespace

ClientWindows::ClientWindows() : m_display(XOpenDisplay(nullptr)) {}

ClientWindows::~ClientWindows() {
    if (m_display == nullptr)
        return;
    // All windows are destroyed before any is waited for, so the manager can work on them
    // together.
    for (Window window : m_windows)
        XDestroyWindow(m_display, window);
    XSync(m_display, False);
    // The connection closes once the window manager has let the windows go: the next client to
    // connect gets this one's ids, and a manager still busy with a window of the same id would act on
    // the newcomer's (an override-redirect window came back unmapped at the old window's place).
    for (Window window : m_windows)
        waitFor(window, false);
    XCloseDisplay(m_display);
}

Window ClientWindows::create(ClientSpec const& spec) {
    XSetWindowAttributes attributes{};
    attributes.background_pixel = spec.colour;
    int depth = CopyFromParent;
    Visual* visual = CopyFromParent;
    unsigned long mask = CWBackPixel;
    XVisualInfo argb{};
    // When the screen offers no 32-bit visual, the window falls back to its parent's depth and
    // visual.
    if (spec.argb && XMatchVisualInfo(m_display, DefaultScreen(m_display), 32, TrueColor, &argb)) {
        depth = 32;
        visual = argb.visual;
        // A window whose depth differs from its parent's needs its own colormap and border pixel;
        // inheriting them would make the server refuse it with BadMatch.
        attributes.colormap = XCreateColormap(m_display, DefaultRootWindow(m_display), visual, AllocNone);
        attributes.border_pixel = 0;
        mask |= CWColormap | CWBorderPixel;
    }
    Window const window = XCreateWindow(m_display, DefaultRootWindow(m_display), spec.content.x(),
                                        spec.content.y(), static_cast<unsigned>(spec.content.width()),
                                        static_cast<unsigned>(spec.content.height()), 0, depth, InputOutput,
                                        visual, mask, &attributes);
    XSizeHints hints{};
    // The user flags mark the position and size as chosen by the user, which asks the manager to
    // keep them and not place the window itself.
    hints.flags = USPosition | USSize | PPosition | PSize;
    hints.x = spec.content.x();
    hints.y = spec.content.y();
    hints.width = spec.content.width();
    hints.height = spec.content.height();
    XSetWMNormalHints(m_display, window, &hints);
    if (!spec.title.isEmpty()) {
        QByteArray const title = spec.title.toUtf8();
        XChangeProperty(m_display, window, XInternAtom(m_display, "_NET_WM_NAME", False),
                        XInternAtom(m_display, "UTF8_STRING", False), 8, PropModeReplace,
                        reinterpret_cast<unsigned char const*>(title.constData()),
                        static_cast<int>(title.size()));
    }
    if (!spec.className.isEmpty()) {
        // Both strings are named variables because the hint stores bare pointers that must stay
        // valid through the call. "Shown" gives the instance "shown" and the class "Shown".
        QByteArray instance = spec.className.toLower().toUtf8();
        QByteArray className = spec.className.toUtf8();
        XClassHint classHint{instance.data(), className.data()};
        XSetClassHint(m_display, window, &classHint);
    }
    // Held as long because Xlib reads format 32 data as longs; the type atom below follows the
    // same rule.
    long const pid = spec.pid != 0 ? spec.pid : static_cast<long>(::getpid());
    XChangeProperty(m_display, window, XInternAtom(m_display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char const*>(&pid), 1);
    if (spec.type != nullptr) {
        long const type = static_cast<long>(XInternAtom(m_display, spec.type, False));
        XChangeProperty(m_display, window, XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<unsigned char const*>(&type), 1);
    }
    // Mapped only after the hints and properties are in place, because a manager reads them when
    // it takes the window on.
    XMapRaised(m_display, window);
    XSync(m_display, False);
    // Recorded before the wait, so a window that the manager did not take in time is still
    // destroyed at the end, although the caller gets None.
    m_windows.push_back(window);
    if (!waitFor(window, true))
        return None;
    return window;
}

// Polls for up to five seconds and returns false on timeout. Arrival needs three signs together:
// viewable, listed and given frame extents. Departure needs only that the window has left the
// list.
bool ClientWindows::waitFor(Window window, bool managed) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(m_display, window, &attributes);
        bool const viewable = attributes.map_state == IsViewable;
        bool const listed = inClientList(m_display, window);
        // Index 3 is the last of the four extents, so finding it means the whole set is there. An
        // extent of 0 counts as framed.
        bool const framed = cardinalProperty(m_display, window, "_NET_FRAME_EXTENTS", 3) >= 0;
        if (managed ? (viewable && listed && framed) : !listed) {
            // Let the frame settle where the window manager puts it.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            XSync(m_display, False);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void ClientWindows::destroy(Window window) {
    XDestroyWindow(m_display, window);
    XSync(m_display, False);
    // Forgotten here so that the destructor does not destroy the same id again.
    std::erase(m_windows, window);
    waitFor(window, false);
}

QRect ClientWindows::contentOf(Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, window, &attributes);
    int x = 0, y = 0;
    Window child = None;
    // The attributes give a position relative to the parent, which is the manager's frame once it
    // has reparented the window, so the content's origin is translated to root coordinates.
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

// Grows the content by the extents, which the property stores as left, right, top, bottom. With
// content (400, 300, 320, 200) and extents 1, 1, 20, 5 the frame is (399, 280, 322, 225).
QRect ClientWindows::frameOf(Window window) {
    QRect const content = contentOf(window);
    long const left = cardinalProperty(m_display, window, "_NET_FRAME_EXTENTS", 0);
    long const right = cardinalProperty(m_display, window, "_NET_FRAME_EXTENTS", 1);
    long const top = cardinalProperty(m_display, window, "_NET_FRAME_EXTENTS", 2);
    long const bottom = cardinalProperty(m_display, window, "_NET_FRAME_EXTENTS", 3);
    return content.adjusted(static_cast<int>(-left), static_cast<int>(-top), static_cast<int>(right),
                            static_cast<int>(bottom));
}

void ClientWindows::addPatch(Window window, QRect rect, uint32_t colour) {
    XSetWindowAttributes attributes{};
    attributes.background_pixel = colour;
    // The patch is not added to the window list, because the server destroys a child along with
    // its parent.
    Window const patch =
        XCreateWindow(m_display, window, rect.x(), rect.y(), static_cast<unsigned>(rect.width()),
                      static_cast<unsigned>(rect.height()), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWBackPixel, &attributes);
    XMapWindow(m_display, patch);
    XSync(m_display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

void ClientWindows::iconify(Window window) {
    // This only sends the manager a request, so the loop below watches for the window to stop
    // being viewable. After five seconds it gives up without reporting it.
    XIconifyWindow(m_display, window, DefaultScreen(m_display));
    XSync(m_display, False);
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(m_display, window, &attributes);
        if (attributes.map_state != IsViewable)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

} // namespace ZonecommonTest
