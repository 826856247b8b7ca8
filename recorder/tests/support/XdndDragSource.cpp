/*
 * Plays the source side of an XDND drag on a thread and an X connection of its own. start hands
 * the path to the thread, where run opens the connection and lets one XdndSession press the
 * button, own the selection, talk to the windows along the path and end with a drop or a leave.
 * The session has no separate event loop: requests for the data are served only while it waits for
 * a target's status or finished message. Results go straight into m_outcome, which is complete
 * once m_finished turns true.
 */
#include "support/XdndDragSource.h"

#include "support/XvfbServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <poll.h>

namespace KryCaptureTest {

namespace {

using Clock = std::chrono::steady_clock;

// The highest version announced. A target with a lower one, 4 say, is addressed with its own
// number, and one below 3 is passed over as if it took no drags.
constexpr long kXdndVersion = 5;
constexpr int kSourceSide = 24;

// One drag's conversation with the server, on the drag's thread.
struct XdndSession {
    Display* display;
    // Both references are to members of the XdndDragSource, whose destructor joins the thread, so
    // they outlive the session.
    std::vector<XdndDragSource::Offer> const& offers;
    XdndDragSource::Outcome& outcome;
    Window root = 0;
    Window source = 0;
    // Server time of the button press; taking the selection, the positions and the drop all carry
    // this one stamp.
    Time time = CurrentTime;
    Atom aware, selection, enter, position, status, leave, drop, finished, actionCopy, typeList, targets;
    std::vector<Atom> offered;

    XdndSession(Display* d, std::vector<XdndDragSource::Offer> const& o, XdndDragSource::Outcome& out)
        : display(d), offers(o), outcome(out), root(DefaultRootWindow(d)) {
        auto atom = [d](char const* name) { return XInternAtom(d, name, False); };
        aware = atom("XdndAware");
        selection = atom("XdndSelection");
        enter = atom("XdndEnter");
        position = atom("XdndPosition");
        status = atom("XdndStatus");
        leave = atom("XdndLeave");
        drop = atom("XdndDrop");
        finished = atom("XdndFinished");
        actionCopy = atom("XdndActionCopy");
        typeList = atom("XdndTypeList");
        targets = atom("TARGETS");
        for (XdndDragSource::Offer const& offer : offers)
            offered.push_back(atom(offer.type.c_str()));
    }

    // The next event, waiting at most until the deadline; false when none came.
    bool nextEvent(XEvent* event, Clock::time_point deadline) {
        // XPending comes before the poll because Xlib may already have read events into its own
        // queue, where the socket no longer shows them. It also flushes requests not yet sent. A
        // queued event is therefore returned even when the deadline has passed.
        while (!XPending(display)) {
            auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            pollfd waiting{ConnectionNumber(display), POLLIN, 0};
            poll(&waiting, 1, int(std::min<long long>(left.count(), 100)));
        }
        XNextEvent(display, event);
        return true;
    }

    // A target's request for the data of one type, answered at once.
    void serve(XSelectionRequestEvent const& request) {
        XSelectionEvent notice{};
        notice.type = SelectionNotify;
        notice.display = display;
        notice.requestor = request.requestor;
        notice.selection = request.selection;
        notice.target = request.target;
        notice.time = request.time;
        // None tells the requestor that it gets no data. The property is filled in only once the
        // data is written, so an unknown type or another selection is refused but still answered.
        notice.property = None;
        // A requestor that names no property gets the data under the target's own atom, as the
        // ICCCM has it for older clients.
        Atom const property = request.property != None ? request.property : request.target;
        if (request.selection == selection) {
            char* name = XGetAtomName(display, request.target);
            std::string const type = name ? name : "";
            if (name)
                XFree(name);
            // Noted before the type is looked up, so the list also holds TARGETS and types that
            // are refused.
            outcome.requested.push_back(type);
            if (request.target == targets) {
                std::vector<Atom> all = offered;
                all.push_back(targets);
                XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<unsigned char const*>(all.data()), int(all.size()));
                notice.property = property;
            }
            for (XdndDragSource::Offer const& offer : offers)
                if (offer.type == type) {
                    XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace,
                                    reinterpret_cast<unsigned char const*>(offer.data.data()),
                                    int(offer.data.size()));
                    notice.property = property;
                    break;
                }
        }
        // Sent after XChangeProperty, since the requestor reads the property as soon as this
        // notice arrives.
        XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&notice));
        XFlush(display);
    }

    // Serves the target's requests until a message of the type reaches the source window.
    bool waitForMessage(Atom type, XClientMessageEvent* message, std::chrono::milliseconds timeout) {
        // One deadline for the whole wait: serving requests does not extend it. Events that are
        // neither requests nor the awaited message are dropped.
        Clock::time_point const deadline = Clock::now() + timeout;
        XEvent event;
        while (nextEvent(&event, deadline)) {
            if (event.type == SelectionRequest)
                serve(event.xselectionrequest);
            else if (event.type == ClientMessage && event.xclient.message_type == type) {
                *message = event.xclient;
                return true;
            }
        }
        return false;
    }

    // Waits for an event of this type on the source window and drops everything else, selection
    // requests included. It therefore suits only the steps before the source owns the selection.
    bool waitForEvent(int type, XEvent* event, std::chrono::milliseconds timeout) {
        Clock::time_point const deadline = Clock::now() + timeout;
        while (nextEvent(event, deadline))
            if (event->type == type && event->xany.window == source)
                return true;
        return false;
    }

    // Every XDND message from the source carries its window in the first slot, so callers pass
    // just the other four values.
    void send(Window target, Atom type, long l1, long l2, long l3, long l4) {
        XClientMessageEvent message{};
        message.type = ClientMessage;
        message.display = display;
        message.window = target;
        message.message_type = type;
        message.format = 32;
        message.data.l[0] = long(source);
        message.data.l[1] = l1;
        message.data.l[2] = l2;
        message.data.l[3] = l3;
        message.data.l[4] = l4;
        XSendEvent(display, target, False, NoEventMask, reinterpret_cast<XEvent*>(&message));
        XFlush(display);
    }

    // The XDND version a window takes drags of; 0 when it takes none.
    long awareVersion(Window window) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        long version = 0;
        // Xlib hands out 32-bit items as an array of unsigned long, even where long has 64 bits,
        // hence the cast below. A missing property or one of another type leaves the count at 0
        // and the version at 0.
        if (XGetWindowProperty(display, window, aware, 0, 1, False, XA_ATOM, &type, &format, &count,
                               &remaining, &data) == Success &&
            data && count == 1 && format == 32)
            version = long(*reinterpret_cast<unsigned long*>(data));
        if (data)
            XFree(data);
        return version;
    }

    // The window that takes drags under the root point, looked for from the top-level window down.
    Window targetAt(int x, int y, long* version) {
        Window parent = root;
        for (int depth = 0; depth < 16; ++depth) {
            Window child = None;
            int cx = 0, cy = 0;
            // Gives the child of parent under the point, so each round goes one level down. A
            // window manager's frame without XdndAware is passed through to the client window
            // inside it. The outermost window that has the property wins.
            if (!XTranslateCoordinates(display, root, parent, x, y, &cx, &cy, &child) || child == None)
                return None;
            if (long const v = awareVersion(child); v > 0) {
                *version = v;
                return child;
            }
            parent = child;
        }
        return None;
    }

    void run(std::vector<std::pair<int, int>> path) {
        // The pointer never leaves the screen: points beyond its edges are taken at the edge.
        int const screenWidth = DisplayWidth(display, DefaultScreen(display));
        int const screenHeight = DisplayHeight(display, DefaultScreen(display));
        for (auto& [x, y] : path) {
            x = std::clamp(x, 1, screenWidth - 2);
            y = std::clamp(y, 1, screenHeight - 2);
        }
        auto const [x0, y0] = path.front();
        XSetWindowAttributes attributes{};
        // Keeps the window manager from moving or framing the window, so that it lies centred on
        // the first point and the press there hits it.
        attributes.override_redirect = True;
        attributes.background_pixel = 0x808080;
        attributes.event_mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | StructureNotifyMask;
        source = XCreateWindow(display, root, x0 - kSourceSide / 2, y0 - kSourceSide / 2, kSourceSide,
                               kSourceSide, 0, CopyFromParent, InputOutput, CopyFromParent,
                               CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
        XMapRaised(display, source);
        XEvent event;
        if (!waitForEvent(MapNotify, &event, std::chrono::seconds(5))) {
            outcome.failure = "the source window did not show";
            return;
        }
        // The press on the source's own window: the server grabs the pointer for it, as for a file
        // manager, so the windows the drag passes see no pointer events of their own.
        XTestFakeMotionEvent(display, -1, x0, y0, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XSync(display, False);
        if (!waitForEvent(ButtonPress, &event, std::chrono::seconds(5))) {
            outcome.failure = "the press did not reach the source window";
            // Lets the button go again, or it would stay held on the shared server for whatever
            // runs next.
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
            XSync(display, False);
            return;
        }
        time = event.xbutton.time;
        XSetSelectionOwner(display, selection, source, time);
        // An enter message has room for three types. With four or more the full list must be on
        // the source window before the first enter is sent.
        if (offered.size() > 3)
            XChangeProperty(display, source, typeList, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char const*>(offered.data()), int(offered.size()));

        Window target = None;
        bool accepted = false;
        XClientMessageEvent answer{};
        // The first point served for the press, so a path of one point reaches no target and ends
        // without a drop or a failure.
        for (std::size_t step = 1; step < path.size(); ++step) {
            auto const [x, y] = path[step];
            XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
            XSync(display, False);
            long version = 0;
            Window const under = targetAt(x, y, &version);
            if (under != target) {
                if (target != None)
                    send(target, leave, 0, 0, 0, 0);
                // When nothing was found version is still 0, so this gives None as well. The new
                // target has accepted nothing yet, whatever the last one said.
                target = version >= 3 ? under : None;
                accepted = false;
                if (target != None) {
                    long const more = offered.size() > 3 ? 1 : 0;
                    auto type = [this](std::size_t i) { return i < offered.size() ? long(offered[i]) : 0L; };
                    // Version in the top byte, the flag for more than three types in bit 0:
                    // version 5 with four offers gives 5 * 16777216 + 1 = 83886081. Unused type
                    // slots are 0.
                    send(target, enter, std::min(version, kXdndVersion) << 24 | more, type(0), type(1),
                         type(2));
                }
            }
            if (target == None)
                continue;
            outcome.reachedTarget = true;
            // Root x in the high 16 bits and y in the low: (300, 200) becomes 300 * 65536 + 200 =
            // 19661000.
            send(target, position, 0, long(x) << 16 | long(y), long(time), long(actionCopy));
            // The next position waits for this answer, so outcome.accepted gets one entry per
            // position answered.
            if (!waitForMessage(status, &answer, std::chrono::seconds(15))) {
                outcome.failure = "the target did not answer a position";
                break;
            }
            // Bit 0 is the target's yes or no. Only the answer to the last position decides
            // whether a drop follows.
            accepted = (answer.data.l[1] & 1) != 0;
            outcome.accepted.push_back(accepted);
        }
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
        if (target != None && accepted && outcome.failure.empty()) {
            send(target, drop, 0, long(time), 0, 0);
            outcome.dropped = true;
            // The target usually fetches the data between drop and finished, and this wait is what
            // serves it.
            if (waitForMessage(finished, &answer, std::chrono::seconds(30)))
                outcome.finishedAccepted = (answer.data.l[1] & 1) != 0;
            else
                outcome.failure = "the target did not finish the drop";
        } else if (target != None) {
            // Also taken after a position went unanswered, so the target is told that the drag is
            // over.
            send(target, leave, 0, 0, 0, 0);
        }
    }
};

} // namespace

XdndDragSource::XdndDragSource(std::vector<Offer> offers) : m_offers(std::move(offers)) {}

// Blocks until the drag has ended, which may take as long as its waits for the target.
XdndDragSource::~XdndDragSource() {
    if (m_thread.joinable())
        m_thread.join();
}

XdndDragSource::Offer XdndDragSource::uriList(std::vector<std::string> const& paths) {
    Offer offer{"text/uri-list", {}};
    static char const hex[] = "0123456789ABCDEF";
    for (std::string const& path : paths) {
        offer.data += "file://";
        for (unsigned char const c : path) {
            bool const plain = std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
            if (plain) {
                offer.data += char(c);
            } else {
                offer.data += '%';
                offer.data += hex[c >> 4];
                offer.data += hex[c & 15];
            }
        }
        offer.data += "\r\n";
    }
    return offer;
}

void XdndDragSource::start(std::vector<std::pair<int, int>> path) {
    // Call it once per object: assigning to a thread that is still joinable ends the program. The
    // lambda is mutable so that the path can be moved on rather than copied.
    m_thread = std::thread([this, path = std::move(path)]() mutable { run(std::move(path)); });
}

void XdndDragSource::run(std::vector<std::pair<int, int>> path) {
    Display* const display =
        XvfbServer::shared().running() ? XOpenDisplay(XvfbServer::shared().display().c_str()) : nullptr;
    if (!display) {
        m_outcome.failure = "no X server";
    } else if (path.empty()) {
        m_outcome.failure = "no points to drag along";
    } else {
        XdndSession session(display, m_offers, m_outcome);
        session.run(path);
        if (session.source != None)
            XDestroyWindow(display, session.source);
        XSync(display, False);
    }
    if (display)
        XCloseDisplay(display);
    // Set last and on every way through, so a reader who sees true also sees all that was written
    // to m_outcome.
    m_finished = true;
}

} // namespace KryCaptureTest
