/*
 * Grabs three key combinations on an X connection of its own and turns their presses into printed
 * words or the end of the loop. The constructor hands the connection to m_connection and the loop
 * only after every grab succeeded; otherwise it leaves the reason in m_why. From then on the loop
 * calls handleEvents, which passes each matching key press to pressed.
 */
#include "process/HotKeys.h"

#include "process/RunLoop.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <array>

namespace VtRecorder {

namespace {

// Xlib's default handler ends the process on any error: a key another client holds must only fail
// the grab.
int grabFailures = 0;
int countError(Display*, XErrorEvent*) {
    ++grabFailures;
    return 0;
}

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

} // namespace

// Ids run from 1 to 3 and index keyCodes directly, so slot 0 stays zero.
struct HotKeys::Connection {
    std::unique_ptr<Display, DisplayCloser> display;
    // Key code of each id's arrow key, by id.
    std::array<KeyCode, 4> keyCodes{};
};

HotKeys::HotKeys(RunLoop& loop, std::ostream& out) : m_loop(loop), m_out(out) {
    auto connection = std::make_unique<Connection>();
    connection->display.reset(XOpenDisplay(nullptr));
    Display* const display = connection->display.get();
    if (display == nullptr) {
        m_why = "cannot open the X display for the hot keys";
        return;
    }
    connection->keyCodes[kPause] = XKeysymToKeycode(display, XK_Left);
    connection->keyCodes[kUnpause] = XKeysymToKeycode(display, XK_Right);
    connection->keyCodes[kQuit] = XKeysymToKeycode(display, XK_Up);

    // Caps Lock and Num Lock must not hide the keys.
    unsigned const lockVariants[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};
    // The error handler belongs to the whole process, so it is replaced only for the duration of
    // the grabs.
    XErrorHandler const previous = XSetErrorHandler(countError);
    grabFailures = 0;
    for (int screen = 0; screen < ScreenCount(display); ++screen) {
        Window const root = RootWindow(display, screen);
        // Twelve grabs per screen, four for each key: a grab matches its modifiers exactly, so one
        // for Mod4Mask alone would miss a press made with Num Lock on.
        for (int id = kPause; id <= kQuit; ++id) {
            for (unsigned const lock : lockVariants)
                XGrabKey(display, connection->keyCodes[id], Mod4Mask | lock, root, False, GrabModeAsync,
                         GrabModeAsync);
        }
    }
    // XGrabKey only queues its request. This round trip brings any refusal to countError while it
    // is still installed and before the count is read.
    XSync(display, False);
    XSetErrorHandler(previous);
    // One refusal gives up all three keys: the local connection closes on return, and the server
    // then drops the grabs that did succeed.
    if (grabFailures > 0) {
        m_why = "another program holds one of the hot keys";
        return;
    }
    m_connection = std::move(connection);
    m_loop.addReadWatch(ConnectionNumber(display), [this] { handleEvents(); });
}

// Defaulted here, where Connection is a complete type, as unique_ptr needs that to delete it.
HotKeys::~HotKeys() = default;

void HotKeys::handleEvents() {
    Display* const display = m_connection->display.get();
    // Empties the queue: Xlib may read several events off the socket at once, and the descriptor
    // does not become readable again for those left behind.
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != KeyPress)
            continue;
        for (int id = kPause; id <= kQuit; ++id) {
            if (event.xkey.keycode == m_connection->keyCodes[id])
                pressed(id);
        }
    }
}

void HotKeys::pressed(int id) {
    switch (id) {
    case kPause:
        m_out << "pause" << std::endl;
        break;
    case kUnpause:
        m_out << "unpause" << std::endl;
        break;
    case kQuit:
        m_loop.quit();
        break;
    default:
        break;
    }
}

} // namespace VtRecorder
