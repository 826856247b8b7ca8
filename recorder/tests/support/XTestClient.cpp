/*
 * Plays the part of a user and of other programs on the X display of the shared test server: it
 * makes and paints windows, sets cursors, fakes mouse and key input through XTEST and resizes the
 * screen through RandR. The public methods share one connection held by Impl, which also caches
 * graphics contexts and cursors by window. Many of them end in XSync, so the server has carried
 * out the requests when they return. That says nothing about whether another program has read the
 * resulting events; waitUntilTaken() finds that out by pinging the window with the focus. Apart
 * from connected(), the methods need an open display.
 */
#include "support/XTestClient.h"

#include "support/XvfbServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>
#include <algorithm>
#include <chrono>
#include <map>
#include <poll.h>
#include <set>
#include <thread>
#include <unistd.h>

namespace KryCaptureTest {

namespace {

// Global because an Xlib error handler is a plain function without an argument of its own.
// CountedErrors resets it, so two of its objects must not overlap.
int g_windowErrors = 0;

// Counts the errors of the requests made while it lives instead of ending the program with the first:
// a window asked about may go at any moment.
class CountedErrors {
public:
    explicit CountedErrors(Display* display) : m_display(display) {
        // X errors arrive later than the requests that cause them. This sync delivers those of
        // earlier requests to the old handler before counting starts.
        XSync(display, False);
        g_windowErrors = 0;
        m_previous = XSetErrorHandler([](Display*, XErrorEvent*) {
            ++g_windowErrors;
            return 0;
        });
    }
    ~CountedErrors() {
        // Errors still under way must reach the counting handler; after the next line they would
        // go to the previous one, and Xlib's default handler ends the program.
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    CountedErrors(CountedErrors const&) = delete;
    CountedErrors& operator=(CountedErrors const&) = delete;

    int count() {
        // Without the round trip, errors of requests without a reply, such as XSendEvent, might
        // not have arrived yet.
        XSync(m_display, False);
        return g_windowErrors;
    }

private:
    Display* m_display;
    int (*m_previous)(Display*, XErrorEvent*) = nullptr;
};

} // namespace

// The colour as 0xAARRGGBB, either opaque or 0 where the mask is off. A foreground of 215, 0, 60
// gives 0xFFD7003C. The point must lie inside the cursor, as the index is not checked.
uint32_t TestCursor::argbAt(int x, int y) const {
    size_t const i = size_t(y) * size_t(width) + size_t(x);
    if (!mask[i])
        return 0;
    Rgb const c = shape[i] ? foreground : background;
    return 0xFF000000u | uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | uint32_t(c.blue);
}

// Cursors that differ by n in hot spot, outline and colours. For n = 1 the hot spot is (3, 3) and
// the mask covers x + y < 21; in row 0, x = 6 is foreground (6 / 2 = 3, divisible by 3) and x = 4
// is background. Colour values stay within a byte for n from 0 to 4; at 5, 60 * n wraps.
TestCursor TestCursor::numbered(int n) {
    TestCursor cursor;
    cursor.hotX = 2 + n;
    cursor.hotY = 1 + 2 * n;
    cursor.shape.resize(size_t(cursor.width * cursor.height));
    cursor.mask.resize(cursor.shape.size());
    for (int y = 0; y < cursor.height; ++y)
        for (int x = 0; x < cursor.width; ++x) {
            size_t const i = size_t(y * cursor.width + x);
            cursor.mask[i] = x + y < 20 + n;
            cursor.shape[i] = ((x / (n + 1)) + y) % 3 == 0;
        }
    cursor.foreground = Rgb{uint8_t(255 - 40 * n), 0, uint8_t(60 * n)};
    cursor.background = Rgb{uint8_t(30 * n), 255, 255};
    return cursor;
}

struct XTestClient::Impl {
    // The shared server is started first: it names the display.
    Display* display = XvfbServer::shared().running() ? XOpenDisplay(nullptr) : nullptr;
    // One context for each window drawn on, made on first use and freed by destroyWindow() or at
    // the end.
    std::map<unsigned long, GC> contexts;
    std::map<unsigned long, Cursor> cursors;

    ~Impl() {
        // Without a display nothing was put into the maps, and Xlib must not be called on a null
        // display.
        if (display == nullptr)
            return;
        for (auto& [window, gc] : contexts)
            XFreeGC(display, gc);
        for (auto& [window, cursor] : cursors)
            XFreeCursor(display, cursor);
        XCloseDisplay(display);
    }

    GC contextFor(unsigned long window) {
        auto found = contexts.find(window);
        if (found != contexts.end())
            return found->second;
        GC gc = XCreateGC(display, window, 0, nullptr);
        contexts[window] = gc;
        return gc;
    }

    unsigned long pixelOf(Rgb c) {
        // Depth 24 TrueColor: red, green, blue in the high to low bytes.
        return (unsigned long)c.red << 16 | (unsigned long)c.green << 8 | c.blue;
    }

    // Serials of the pings this client sends; the answers of other clients' pings reach it too.
    long nextPing = long(getpid() % 32768) << 16;

    bool answersPings(Window window) {
        Atom* protocols = nullptr;
        int count = 0;
        // Fails for a window without the WM_PROTOCOLS property; protocols then holds no list to
        // free.
        if (!XGetWMProtocols(display, window, &protocols, &count))
            return false;
        Atom const ping = XInternAtom(display, "_NET_WM_PING", False);
        bool const answers = std::find(protocols, protocols + count, ping) != protocols + count;
        XFree(protocols);
        return answers;
    }

    // The window of the program that gets the keys: the one that holds the keyboard focus (the one under
    // the pointer while the focus follows it), or its nearest parent that answers pings; 0 when neither
    // does.
    Window pingTarget() {
        CountedErrors errors(display);
        Window const root = DefaultRootWindow(display);
        Window focus = None;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        // PointerRoot is a marker, not a window: keys go where the pointer is. The loop steps from
        // the root into the child under the pointer until there is no further child.
        if (focus == PointerRoot) {
            focus = root;
            for (;;) {
                Window pointerRoot = 0, child = 0;
                int rootX = 0, rootY = 0, x = 0, y = 0;
                unsigned buttons = 0;
                if (!XQueryPointer(display, focus, &pointerRoot, &child, &rootX, &rootY, &x, &y, &buttons) ||
                    child == None)
                    break;
                focus = child;
            }
        }
        // Climbs from the focus towards the root, since toolkits may put the focus on an inner
        // window while the top-level one carries the protocols. With no focus at all, or the root
        // itself, the loop does not run and the answer is 0.
        for (Window window = focus; window != None && window != root;) {
            // A counted error means that a window vanished during the walk, so what was learnt
            // about it does not hold and 0 is answered.
            if (answersPings(window))
                return errors.count() == 0 ? window : 0;
            Window treeRoot = 0, parent = 0;
            Window* children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(display, window, &treeRoot, &parent, &children, &count))
                return 0;
            if (children)
                XFree(children);
            if (parent == root)
                // A window of its own (one the window manager leaves alone, say) answers for none:
                // another window of the same program does, in turn with the same events.
                return errors.count() == 0 ? pingingWindowOfProgram(pidOf(window)) : 0;
            window = parent;
        }
        return 0;
    }

    // The process that says it made the window (its _NET_WM_PID); 0 when it says none.
    unsigned long pidOf(Window window) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        unsigned long pid = 0;
        // Xlib hands out format 32 items as longs, eight bytes each on 64-bit Linux, hence the
        // read through unsigned long. The checks on count and format reject a missing or
        // differently shaped property.
        if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                               XA_CARDINAL, &type, &format, &count, &remaining, &data) == Success &&
            count == 1 && format == 32)
            pid = *reinterpret_cast<unsigned long*>(data);
        if (data != nullptr)
            XFree(data);
        return pid;
    }

    // A window of the process that answers pings: a child of the root, or a window the window manager
    // framed; 0 when there is none.
    Window pingingWindowOfProgram(unsigned long pid) {
        // Windows that name no process also give 0 in pidOf(), so searching for 0 would match
        // unrelated ones.
        if (pid == 0)
            return 0;
        Window found = 0;
        // The lambda receives itself as lookInside because it cannot name itself. The root is
        // looked into at depth 1 and its children at depth 2, so the search covers children and
        // grandchildren of the root: plain windows, and those inside a window manager's frame.
        auto const look = [&](Window window, auto const& lookInside, int depth) -> void {
            Window treeRoot = 0, parent = 0;
            Window* children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(display, window, &treeRoot, &parent, &children, &count))
                return;
            for (unsigned i = 0; i < count && found == 0; ++i) {
                if (pidOf(children[i]) == pid && answersPings(children[i]))
                    found = children[i];
                else if (depth < 2)
                    lookInside(children[i], lookInside, depth + 1);
            }
            if (children)
                XFree(children);
        };
        look(DefaultRootWindow(display), look, 1);
        return found;
    }

    bool exists(Window window) {
        CountedErrors errors(display);
        XWindowAttributes attributes;
        // Needs both: the call fails for a window already gone, and a counted error shows one that
        // went meanwhile.
        return XGetWindowAttributes(display, window, &attributes) && errors.count() == 0;
    }

    // Sends the window a ping: its serial, or 0 when the window has gone.
    long ping(Window window) {
        CountedErrors errors(display);
        // The process id in the upper bits keeps clients apart: pid 40000 gives 7232 << 16 =
        // 473956352, so its first ping is 473956353. The start stays below 2^31, which matters
        // because a client message carries only 32 bits of each long.
        long const serial = ++nextPing;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(display, "_NET_WM_PING", False));
        event.xclient.data.l[1] = serial;
        event.xclient.data.l[2] = long(window);
        // With an empty event mask the server sends the event to the client that created the
        // window.
        XSendEvent(display, window, False, NoEventMask, &event);
        return errors.count() == 0 ? serial : 0;
    }

    // Takes the answers to pings sent back to the root, and whatever else reached this client about the
    // root meanwhile: whether one of them answers a ping of the serials.
    bool answered(std::set<long> const& serials) {
        Window const root = DefaultRootWindow(display);
        Atom const protocols = XInternAtom(display, "WM_PROTOCOLS", False);
        Atom const ping = XInternAtom(display, "_NET_WM_PING", False);
        bool found = false;
        XEvent event;
        auto const fromRoot = [](Display*, XEvent* e, XPointer arg) -> Bool {
            return e->xany.window == *reinterpret_cast<Window*>(arg) ? True : False;
        };
        Window rootArgument = root;
        // Does not block, and takes only events of the root; those of other windows stay queued,
        // such as the MapNotify createWindow() waits for. It goes on after a match so that no root
        // events pile up.
        while (XCheckIfEvent(display, &event, fromRoot, reinterpret_cast<XPointer>(&rootArgument))) {
            if (event.type == ClientMessage && event.xclient.message_type == protocols &&
                Atom(event.xclient.data.l[0]) == ping && serials.count(event.xclient.data.l[1]))
                found = true;
        }
        return found;
    }

    // Reads the first 32-bit item of a property on the root window; 0 when it is absent, empty or
    // of another format. activate() compares the result with a window id.
    unsigned long rootProperty(char const* name) {
        Atom atom = XInternAtom(display, name, False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        unsigned long value = 0;
        if (XGetWindowProperty(display, DefaultRootWindow(display), atom, 0, 1, False, AnyPropertyType, &type,
                               &format, &count, &remaining, &data) == Success &&
            count == 1 && format == 32)
            value = *reinterpret_cast<unsigned long*>(data);
        if (data != nullptr)
            XFree(data);
        return value;
    }
};

XTestClient::XTestClient() : m_impl(std::make_unique<Impl>()) {}
XTestClient::~XTestClient() = default;

bool XTestClient::connected() const {
    return m_impl->display != nullptr;
}

unsigned long XTestClient::createWindow(int x, int y, int width, int height, bool managed) {
    Display* display = m_impl->display;
    XSetWindowAttributes attributes{};
    // An override-redirect window is mapped by the server directly, without the window manager
    // placing or framing it.
    attributes.override_redirect = managed ? False : True;
    attributes.background_pixel = 0;
    attributes.event_mask = StructureNotifyMask | ExposureMask;
    Window window = XCreateWindow(display, DefaultRootWindow(display), x, y, unsigned(width),
                                  unsigned(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                  CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    // A long even though the property has 32-bit items: Xlib expects format 32 data as an array of
    // longs.
    long pid = long(getpid());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&pid), 1);
    if (managed) {
        // Ask the window manager for the place too, so the content lands where asked.
        XSizeHints hints{};
        hints.flags = USPosition | PPosition;
        hints.x = x;
        hints.y = y;
        XSetWMNormalHints(display, window, &hints);
    }
    XMapRaised(display, window);
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    XEvent event;
    bool mapped = false;
    // Mapping may go through the window manager and so takes time, and what is drawn on an
    // unmapped window is lost. Hence the wait, up to five seconds, for the MapNotify selected
    // above.
    while (!mapped && std::chrono::steady_clock::now() < deadline) {
        if (XCheckTypedWindowEvent(display, window, MapNotify, &event))
            mapped = true;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    XSync(display, False);
    return window;
}

void XTestClient::raise(unsigned long window) {
    XRaiseWindow(m_impl->display, window);
    XFlush(m_impl->display);
}

void XTestClient::destroyWindow(unsigned long window) {
    // The cached context goes with the window, or a later window given the same id would be handed
    // a freed entry's successor by mistake; the map must not keep a context for a window that is
    // gone.
    auto gc = m_impl->contexts.find(window);
    if (gc != m_impl->contexts.end()) {
        XFreeGC(m_impl->display, gc->second);
        m_impl->contexts.erase(gc);
    }
    XDestroyWindow(m_impl->display, window);
    XSync(m_impl->display, False);
}

void XTestClient::windowBounds(unsigned long window, int* x, int* y, int* width, int* height) {
    XWindowAttributes attributes;
    XGetWindowAttributes(m_impl->display, window, &attributes);
    // The position in the attributes is relative to the parent, which is the frame when a window
    // manager has framed the window. Translating the window's own (0, 0) gives its place on the
    // screen, without the frame.
    Window child = 0;
    XTranslateCoordinates(m_impl->display, window, DefaultRootWindow(m_impl->display), 0, 0, x, y, &child);
    *width = attributes.width;
    *height = attributes.height;
}

bool XTestClient::isMaximised(unsigned long window) {
    Display* display = m_impl->display;
    Atom const vertical = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    Atom const horizontal = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    bool vert = false, horz = false;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), 0, 64, False,
                           XA_ATOM, &type, &format, &count, &remaining, &data) == Success &&
        format == 32) {
        auto const* atoms = reinterpret_cast<Atom const*>(data);
        vert = std::find(atoms, atoms + count, vertical) != atoms + count;
        horz = std::find(atoms, atoms + count, horizontal) != atoms + count;
    }
    if (data != nullptr)
        XFree(data);
    // The two directions are separate states, and a window stretched in only one does not count as
    // maximised.
    return vert && horz;
}

bool XTestClient::activate(unsigned long window) {
    Display* display = m_impl->display;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // from a pager: the window manager obeys at once
    event.xclient.data.l[1] = CurrentTime;
    // The request goes to the root with the substructure masks because that is where a window
    // manager listens for it.
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XSync(display, False);
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Sending is only a request. The window manager names the active window on the root once it
    // has acted, so that property is polled every 20 ms, for five seconds at most.
    while (std::chrono::steady_clock::now() < deadline) {
        if (m_impl->rootProperty("_NET_ACTIVE_WINDOW") == window)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void XTestClient::fillRect(unsigned long window, int x, int y, int width, int height, Rgb colour) {
    GC gc = m_impl->contextFor(window);
    XSetForeground(m_impl->display, gc, m_impl->pixelOf(colour));
    XFillRectangle(m_impl->display, window, gc, x, y, unsigned(width), unsigned(height));
    XSync(m_impl->display, False);
}

// One colour for each cell of 32 by 16 pixels. Point (40, 20) with seed 1 is in column 1, row 1
// and gives red 48, green 60, blue 59. Larger values wrap at 256. A test can work out the expected
// colour of a pixel from this without reading the window.
Rgb XTestClient::patternAt(int x, int y, int seed) {
    int const column = x / 32, row = y / 16;
    return Rgb{uint8_t(column * 37 + seed * 11), uint8_t(row * 53 + seed * 7),
               uint8_t((column + row) * 29 + seed)};
}

void XTestClient::drawPattern(unsigned long window, int width, int height, int seed) {
    // Drawn off screen and copied in one request: the server may serve another client between two of
    // this client's requests (sooner on a busy machine), and a grab there would see half a pattern.
    Display* display = m_impl->display;
    // The pixmap has the default depth because the window's context is used on it, and a context
    // works only on drawables of the depth it was made for.
    Pixmap picture = XCreatePixmap(display, window, unsigned(width), unsigned(height),
                                   unsigned(DefaultDepth(display, DefaultScreen(display))));
    GC gc = m_impl->contextFor(window);
    // The steps are the cell size of patternAt(), so asking for the corner gives the colour of the
    // whole cell. Cells that reach past the edge are clipped by the pixmap.
    for (int y = 0; y < height; y += 16)
        for (int x = 0; x < width; x += 32) {
            XSetForeground(display, gc, m_impl->pixelOf(patternAt(x, y, seed)));
            XFillRectangle(display, picture, gc, x, y, 32, 16);
        }
    XCopyArea(display, picture, window, gc, 0, 0, unsigned(width), unsigned(height), 0, 0);
    XFreePixmap(display, picture);
    XSync(display, False);
}

void XTestClient::setCursor(unsigned long window, TestCursor const& cursor) {
    Display* display = m_impl->display;
    // Rows are padded to whole bytes: a width of 20 takes 3.
    int const bytesPerRow = (cursor.width + 7) / 8;
    std::vector<char> shapeBits(size_t(bytesPerRow * cursor.height)), maskBits(shapeBits.size());
    for (int y = 0; y < cursor.height; ++y)
        for (int x = 0; x < cursor.width; ++x) {
            size_t const i = size_t(y * cursor.width + x);
            // In X bitmap data the lowest bit is the leftmost pixel: x = 10 is bit 2, value 4, of
            // the row's second byte.
            char const bit = char(1 << (x % 8));
            if (cursor.shape[i] && cursor.mask[i])
                shapeBits[size_t(y * bytesPerRow + x / 8)] |= bit;
            if (cursor.mask[i])
                maskBits[size_t(y * bytesPerRow + x / 8)] |= bit;
        }
    Pixmap shape = XCreateBitmapFromData(display, window, shapeBits.data(), unsigned(cursor.width),
                                         unsigned(cursor.height));
    Pixmap mask = XCreateBitmapFromData(display, window, maskBits.data(), unsigned(cursor.width),
                                        unsigned(cursor.height));
    auto colour = [](Rgb c) {
        XColor x{};
        // Spreads 8 bits over the full 16-bit range: 255 * 257 = 65535, while 0 stays 0.
        x.red = uint16_t(c.red * 257);
        x.green = uint16_t(c.green * 257);
        x.blue = uint16_t(c.blue * 257);
        x.flags = DoRed | DoGreen | DoBlue;
        return x;
    };
    XColor foreground = colour(cursor.foreground), background = colour(cursor.background);
    Cursor made = XCreatePixmapCursor(display, shape, mask, &foreground, &background, unsigned(cursor.hotX),
                                      unsigned(cursor.hotY));
    // The server keeps what the cursor needs, so both pixmaps can go as soon as it is made.
    XFreePixmap(display, shape);
    XFreePixmap(display, mask);
    XDefineCursor(display, window, made);
    // The old cursor is freed only after the window has been given the new one; the map then holds
    // the one to free next time or at the end.
    auto old = m_impl->cursors.find(window);
    if (old != m_impl->cursors.end())
        XFreeCursor(display, old->second);
    m_impl->cursors[window] = made;
    XSync(display, False);
}

void XTestClient::moveTo(int x, int y) {
    // Screen -1 means the screen the pointer is on; x and y are root coordinates.
    XTestFakeMotionEvent(m_impl->display, -1, x, y, CurrentTime);
    XSync(m_impl->display, False);
}

void XTestClient::buttonDown(int button) {
    XTestFakeButtonEvent(m_impl->display, unsigned(button), True, CurrentTime);
    XSync(m_impl->display, False);
}

void XTestClient::buttonUp(int button) {
    XTestFakeButtonEvent(m_impl->display, unsigned(button), False, CurrentTime);
    XSync(m_impl->display, False);
}

void XTestClient::click(int button) {
    buttonDown(button);
    buttonUp(button);
}

void XTestClient::keyDown(std::string const& key) {
    // The name is a keysym name without the XK_ prefix, such as "Return" or "a". Only a physical
    // key is pressed, so a shifted character needs its own keyDown() of "Shift_L" around it.
    KeyCode code = XKeysymToKeycode(m_impl->display, XStringToKeysym(key.c_str()));
    XTestFakeKeyEvent(m_impl->display, code, True, CurrentTime);
    XSync(m_impl->display, False);
}

void XTestClient::keyUp(std::string const& key) {
    KeyCode code = XKeysymToKeycode(m_impl->display, XStringToKeysym(key.c_str()));
    XTestFakeKeyEvent(m_impl->display, code, False, CurrentTime);
    XSync(m_impl->display, False);
}

void XTestClient::sync() {
    XSync(m_impl->display, False);
}

namespace {
// How long the focus may be on a window that does not answer pings before the wait gives up on it.
constexpr std::chrono::seconds kFocusBackLimit{5};
} // namespace

// Finds out whether the focused program has read the input faked so far. The ping is sent after
// that input and queues behind it, so an answer shows that the earlier events were taken. A second
// round asks the window focused after the first answer, for example a dialog the keys opened. Yes
// stands for answered, NoPingableFocus for nobody to ask in the first round, and NoAnswer for the
// limit running out.
XTestClient::Taken XTestClient::waitUntilTaken(std::chrono::milliseconds limit) {
    Display* display = m_impl->display;
    Window const root = DefaultRootWindow(display);
    // The answers go to the root, to the clients that hear of its changes (Qt's) or of its children's
    // (other toolkits').
    XWindowAttributes rootAttributes{};
    XGetWindowAttributes(display, root, &rootAttributes);
    // XSelectInput replaces this client's whole mask, so the present one is kept in and put back
    // at the end.
    XSelectInput(display, root,
                 rootAttributes.your_event_mask | StructureNotifyMask | SubstructureNotifyMask);
    XSync(display, False);
    auto const deadline = std::chrono::steady_clock::now() + limit;
    Taken taken = Taken::Yes;
    for (int round = 0; round < 2 && taken == Taken::Yes; ++round) {
        Window target = m_impl->pingTarget();
        // Keys that went to a window no ping reaches (another program's overlay) are taken once the
        // focus has come back to a program that answers.
        auto const backBy = std::min(deadline, std::chrono::steady_clock::now() + kFocusBackLimit);
        // Only the first round waits for a focus that can be asked, until the limit or
        // kFocusBackLimit, whichever comes first. The empty set matches no serial: that call only
        // clears the root's events.
        while (round == 0 && target == 0 && std::chrono::steady_clock::now() < backBy) {
            m_impl->answered({});
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 20);
            target = m_impl->pingTarget();
        }
        long const serial = target ? m_impl->ping(target) : 0;
        if (serial == 0) {
            // Once the program has answered, the focus it gave away afterwards took nothing of ours.
            taken = round == 0 ? Taken::NoPingableFocus : Taken::Yes;
            break;
        }
        // Holds the serials of all pings of this round, so a late answer from an earlier target
        // still counts after the focus has moved.
        std::set<long> serials = {serial};
        auto nextLook = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
        for (;;) {
            // Looked at before the deadline, so an answer that arrived just in time is not
            // reported as missing.
            if (m_impl->answered(serials))
                break;
            auto const now = std::chrono::steady_clock::now();
            if (now >= deadline) {
                taken = Taken::NoAnswer;
                break;
            }
            if (now >= nextLook) {
                // A window that went before it answered never will: ask the one that holds the focus now.
                nextLook = now + std::chrono::milliseconds(250);
                Window const focused = m_impl->pingTarget();
                // Switches when another window can be asked, or when the old target is gone. If
                // the focus is merely somewhere that does not answer while the target still
                // exists, its answer is still awaited.
                if (focused != target && (focused != 0 || !m_impl->exists(target))) {
                    target = focused;
                    long const again = target ? m_impl->ping(target) : 0;
                    if (again == 0) {
                        taken = round == 0 ? Taken::NoPingableFocus : Taken::Yes;
                        break;
                    }
                    serials.insert(again);
                }
            }
            if (XQLength(display) > 0)
                continue;
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::min(deadline, nextLook) - std::chrono::steady_clock::now());
            // Sleeps until the server sends something or the next check is due. At least 1 ms: a
            // negative time would make poll wait without end, and 0 would make the loop spin.
            poll(&connection, 1, int(std::max<long long>(1, left.count())));
        }
    }
    XSelectInput(display, root, rootAttributes.your_event_mask);
    XSync(display, False);
    // Clears out answers and root changes that came in before the mask was restored, so the next
    // call does not begin with them.
    m_impl->answered({});
    return taken;
}

bool XTestClient::resizeScreen(int width, int height) {
    Display* display = m_impl->display;
    Window const root = DefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResources(display, root);
    if (!resources || resources->noutput < 1 || resources->ncrtc < 1) {
        if (resources)
            XRRFreeScreenResources(resources);
        return false;
    }
    std::string name = std::to_string(width) + "x" + std::to_string(height);
    XRRModeInfo mode{};
    mode.width = static_cast<unsigned>(width);
    mode.height = static_cast<unsigned>(height);
    mode.hTotal = mode.width;
    mode.vTotal = mode.height;
    // Totals equal to the visible size leave no blanking, so this clock means 60 frames a second:
    // 1920 x 1080 gives 124416000.
    mode.dotClock = 60ul * mode.width * mode.height;
    mode.name = name.data();
    mode.nameLength = static_cast<unsigned>(name.size());
    // The server's own mode of that size, else a new one on the output.
    RRMode id = 0;
    for (int i = 0; i < resources->nmode; ++i)
        if (resources->modes[i].width == mode.width && resources->modes[i].height == mode.height)
            id = resources->modes[i].id;
    if (!id) {
        id = XRRCreateMode(display, root, &mode);
        // An output accepts a mode only once it is on its list, so this comes before the
        // configuration below.
        XRRAddOutputMode(display, resources->outputs[0], id);
    }
    // The screen must hold the output's mode at every step: it grows before the mode changes and
    // shrinks after.
    XWindowAttributes current{};
    XGetWindowAttributes(display, root, &current);
    // The larger of old and new in each direction: going from 1920x1080 to 1080x1920 passes
    // through 1920x1920, which holds both modes.
    int const grownWidth = std::max(width, current.width);
    int const grownHeight = std::max(height, current.height);
    XRRSetScreenSize(display, root, grownWidth, grownHeight, grownWidth * 254 / 960, grownHeight * 254 / 960);
    XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, resources->crtcs[0]);
    // Drives the first output from the first controller at (0, 0), keeping its rotation when that
    // could be read.
    Status const status = XRRSetCrtcConfig(display, resources, resources->crtcs[0], CurrentTime, 0, 0, id,
                                           crtc ? crtc->rotation : RR_Rotate_0, resources->outputs, 1);
    if (crtc)
        XRRFreeCrtcInfo(crtc);
    XRRFreeScreenResources(resources);
    if (status != RRSetConfigSuccess)
        return false;
    // A screen of 96 dots an inch.
    XRRSetScreenSize(display, root, width, height, width * 254 / 960, height * 254 / 960);
    XSync(display, False);
    return true;
}

} // namespace KryCaptureTest
