/*
 * Makes pictures of single windows, and of a set of windows over the desktop, from the pixmaps the
 * Composite extension keeps or, without them, from the screen. One process-wide state records
 * which way is open, and both picture builders ask for it before they read a window. On the pixmap
 * way a client's id first leads to its top-level window, whose pixmap holds the decorations too.
 * Windows can close at any moment, so the X requests on them run under error traps, and a failure
 * leaves out that one picture.
 */
#include "zonecommon/windows/WindowLevelHelpers.h"

#include "vtlog/Log.h"
#include "zonecommon/geometry/RectHelpers.h"
#include "zonecommon/platform/X11Connection.h"
#include "zonecommon/platform/X11Images.h"
#include "zonecommon/platform/X11WindowList.h"
#include "zonecommon/windows/WindowListConversion.h"

// Xlib after Qt: its macros (Bool, Status) break Qt's headers.
#include <QPainter>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xcomposite.h>
#include <string>

namespace Zonecommon {

namespace {

struct CompositeState {
    bool available = false;
    // Set after the first success, also when a compositor does the redirecting; later calls then
    // skip both the question for a compositor and the request.
    bool redirected = false;
};

// The server is asked once, on the first call, and the answer holds for the rest of the process,
// even when there was no display then.
CompositeState& compositeState() {
    static CompositeState state = [] {
        CompositeState made;
        Display* display = X11Connection::shared().display();
        int event = 0;
        int error = 0;
        int major = 0;
        int minor = 2;
        // Naming a window's pixmap came with Composite 0.2, so 0.1 counts as unavailable, while
        // 0.2 and 1.0 pass.
        made.available = display != nullptr && XCompositeQueryExtension(display, &event, &error) &&
                         XCompositeQueryVersion(display, &major, &minor) && (major > 0 || minor >= 2);
        return made;
    }();
    return state;
}

// A compositor that redirects the windows itself keeps their pixmaps already.
bool compositorRunning(X11Connection& x) {
    // A compositing manager owns the selection of this name for its screen, "_NET_WM_CM_S0" for
    // screen 0; no owner means that none runs.
    std::string const name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(x.display()));
    return XGetSelectionOwner(x.display(), x.atom(name.c_str())) != None;
}

// Cuts the window's frame out of the root as it looks now, so whatever lies over the window is in
// the picture as well.
QImage pictureFromScreen(WindowInfo const& window, ScreenList const& screens) {
    QRectF const windowServer = RectHelpers::flippedRect(window.frame(), screens.primaryHeight());
    return X11Images::grabRoot(screens.devicePixelsFromRoot(screens.rootFromWindowServer(windowServer)));
}

// Copies a top-level window's own pixmap; the result is null when the window is gone, is not
// viewable or has no pixmap to name.
QImage pictureFromPixmap(Display* display, Window topLevel) {
    X11ErrorTrap trap(display);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, topLevel, &attributes) == 0 || trap.failedUpToReply() ||
        attributes.map_state != IsViewable)
        return {};
    // The server refuses this for a window that is not viewable or not redirected. The request has
    // no reply, so a refusal shows only through the trap.
    Pixmap const pixmap = XCompositeNameWindowPixmap(display, topLevel);
    if (trap.failed())
        return {};
    // The pixmap includes the border, while the attributes give the inside: a width of 300 with a
    // border of 2 makes 304.
    int const border = attributes.border_width;
    QImage picture =
        X11Images::grabDrawable(pixmap, attributes.width + 2 * border, attributes.height + 2 * border,
                                attributes.depth, attributes.visual);
    // Gives back this client's name for the pixmap; the window keeps its contents.
    XFreePixmap(display, pixmap);
    return picture;
}

} // namespace

bool WindowLevelHelpers::keepWindowPicturesAvailable() {
    auto& x = X11Connection::shared();
    auto& state = compositeState();
    if (!state.available)
        return false;
    if (!state.redirected && !compositorRunning(x)) {
        X11ErrorTrap trap(x.display());
        // Automatic redirection lets the server go on drawing the windows to the screen itself, so
        // no compositor is needed.
        XCompositeRedirectSubwindows(x.display(), x.root(), CompositeRedirectAutomatic);
        if (trap.failed()) {
            VtLog::warn("region selection: the server refused to keep window pictures; covered windows show "
                        "what covers them");
            return false;
        }
    }
    state.redirected = true;
    return true;
}

std::vector<WindowInfo> WindowLevelHelpers::onScreenWindowInfos(ScreenList const& screens) {
    std::vector<WindowInfo> windows;
    // Each dictionary adds one description or none, in list order, so the result stays front to
    // back.
    for (auto const& dictionary : X11WindowList::copyWindowList(screens))
        convertWindowDictionary(dictionary, windows, screens.primaryHeight());
    return windows;
}

void WindowLevelHelpers::fillInImageForWindowInfos(std::vector<WindowInfo>& windows) {
    auto& x = X11Connection::shared();
    Display* display = x.display();
    if (display == nullptr)
        return;
    bool const pixmaps = keepWindowPicturesAvailable();
    ScreenList const screens = ScreenList::current();
    for (auto& window : windows) {
        QImage picture;
        if (pixmaps) {
            Window topLevel = None;
            {
                // The descriptions hold client ids, but the picture wanted is the frame's, so the
                // top-level window is looked up first. This trap ends with the block, before
                // pictureFromPixmap sets its own.
                X11ErrorTrap trap(display);
                topLevel = X11WindowList::topLevelWindowOf(display, static_cast<Window>(window.windowID()));
                if (trap.failedUpToReply())
                    topLevel = None;
            }
            if (topLevel != None)
                picture = pictureFromPixmap(display, topLevel);
        } else {
            picture = pictureFromScreen(window, screens);
        }
        // A null picture is stored too, and replaces one from an earlier pass.
        window.setImage(picture);
    }
}

namespace {

// The desktop background the root window shows, when a desktop tool published it.
QImage rootBackground(Display* display, Window root, QRect rootRect) {
    X11ErrorTrap trap(display);
    auto const published =
        X11WindowList::longProperty(display, root, XInternAtom(display, "_XROOTPMAP_ID", False), XA_PIXMAP);
    // Anything but exactly one item counts as nothing published.
    Pixmap const pixmap = published.size() == 1 ? static_cast<Pixmap>(published.front()) : None;
    if (pixmap == None)
        return {};
    Window unusedRoot = None;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    // The property can outlive its pixmap; the error for a dead id then means no background.
    if (XGetGeometry(display, pixmap, &unusedRoot, &x, &y, &width, &height, &border, &depth) == 0 ||
        trap.failed())
        return {};
    QImage const whole =
        X11Images::grabDrawable(pixmap, static_cast<int>(width), static_cast<int>(height),
                                static_cast<int>(depth), DefaultVisual(display, DefaultScreen(display)));
    // The copy has the size of rootRect even where that reaches past the pixmap.
    return whole.isNull() ? QImage() : whole.copy(rootRect);
}

// A background set on the root alone (a colour or a tile, as xsetroot sets it) cannot be read back,
// and the root's own picture holds the windows over it: a window of the root's depth at the bottom of
// the stack whose background is its parent's shows it, and the server keeps that window's picture
// whole however much of it other windows cover. It looks like the root itself while it is there.
QImage backgroundUnderTheWindows(Display* display, Window root, QRect rootRect) {
    if (rootRect.isEmpty() || !WindowLevelHelpers::keepWindowPicturesAvailable())
        return {};
    X11ErrorTrap trap(display);
    XSetWindowAttributes attributes{};
    // A parent-relative background needs the parent's depth, which CopyFromParent gives below.
    attributes.background_pixmap = ParentRelative;
    // Keeps the window manager from framing or placing the window, and lets the map request take
    // effect at once.
    attributes.override_redirect = True;
    Window const under =
        XCreateWindow(display, root, rootRect.x(), rootRect.y(), static_cast<unsigned>(rootRect.width()),
                      static_cast<unsigned>(rootRect.height()), 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWBackPixmap | CWOverrideRedirect, &attributes);
    if (trap.failedUpToReply() || under == None)
        return {};
    // Lowered before it is mapped, so that it does not flash up over the other windows.
    XLowerWindow(display, under);
    XMapWindow(display, under);
    // After this the window is mapped, as pictureFromPixmap demands.
    XSync(display, False);
    QImage const picture = pictureFromPixmap(display, under);
    XDestroyWindow(display, under);
    XSync(display, False);
    // A picture of another size would not line up with the rectangle, so it counts as none.
    return picture.size() == rootRect.size() ? picture : QImage();
}

} // namespace

QImage WindowLevelHelpers::imageOfWindows(std::vector<WindowDictionary> const& windows, QRectF rect,
                                          ScreenList const& screens) {
    auto& x = X11Connection::shared();
    Display* display = x.display();
    QRectF const windowServer = RectHelpers::flippedRect(rect, screens.primaryHeight());
    // In the server's device pixels, as the windows' own pictures are.
    QRect const rootRect = screens.devicePixelsFromRoot(screens.rootFromWindowServer(windowServer));
    QImage picture(rootRect.size(), QImage::Format_RGB32);
    // A rectangle without area makes a null canvas, and the result is then null, not black.
    if (picture.isNull())
        return {};
    picture.fill(Qt::black);
    if (display == nullptr)
        return picture;
    QPainter painter(&picture);
    QImage background = rootBackground(display, x.root(), rootRect);
    if (background.isNull())
        background = backgroundUnderTheWindows(display, x.root(), rootRect);
    if (!background.isNull())
        painter.drawImage(0, 0, background);
    bool const pixmaps = keepWindowPicturesAvailable();
    // Walked from the end of the front-to-back list, so that nearer windows cover those behind
    // them.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        // These bounds are in window-server coordinates already and are not flipped, unlike the
        // rectangle above.
        QRect const frame = screens.devicePixelsFromRoot(screens.rootFromWindowServer(window->bounds));
        QImage shown;
        if (pixmaps) {
            Window topLevel = None;
            {
                X11ErrorTrap trap(display);
                topLevel = X11WindowList::topLevelWindowOf(display, static_cast<Window>(window->number));
                if (trap.failed())
                    topLevel = None;
            }
            if (topLevel != None)
                shown = pictureFromPixmap(display, topLevel);
        } else {
            shown = X11Images::grabRoot(frame);
        }
        // Both corners count device pixels from the root's origin, so their difference is the
        // place on the canvas: a frame at (100, 50) in a rectangle at (80, 60) lands at (20, -10),
        // and the painter clips the rest.
        if (!shown.isNull())
            painter.drawImage(frame.topLeft() - rootRect.topLeft(), shown);
    }
    return picture;
}

} // namespace Zonecommon
