/*
 * Covers the chosen screens with one frameless window each, puts a view from the factory into it,
 * and follows the pointer across them. The constructor builds windows first and views second;
 * showing, polling and input grabbing start only when their methods are called. m_windows and
 * m_windowFrames run in step, so an index found in one is used in the other. Pointer positions
 * come from a timer, from a passed event or, on Wayland, from the views' own events, and all end
 * in takePolledLocation, which tells moved from unmoved. Frames and reported positions count y
 * upward, while window geometry uses root coordinates, hence the conversions between them.
 */
#include "zonepicker/windows/MultiScreenWindowManager.h"

#include "zonecommon/geometry/RectHelpers.h"
#include "zonecommon/hud/SimpleBorderlessWindow.h"
#include "zonecommon/platform/X11Connection.h"
#include "zonepicker/entry/SelectionDefaults.h"
#include "zonepicker/platform/InputGrab.h"

#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace Zonepicker {

// Cuts toward zero rather than down: 100.7 gives 100, and -0.5 gives 0, not -1.
QPointF integralPoint(double x, double y) {
    return {std::trunc(x), std::trunc(y)};
}

MultiScreenWindowManager::MultiScreenWindowManager(SelectorViewFactory viewFactory,
                                                   std::shared_ptr<CaptureOptions> options,
                                                   Zonecommon::ScreenList screens)
    : m_viewFactory(std::move(viewFactory)), m_screens(std::move(screens)) {
    // Must be read before findWindows, which picks the screens by this mode.
    if (auto mode = SelectionDefaults::integerForKey(SelectionDefaults::displayDebugMode))
        m_displayDebugMode = *mode;
    findWindows();
    if (qGuiApp != nullptr) {
        connect(qGuiApp, &QGuiApplication::screenAdded, this, [this] { screenChanged(); });
        connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] { screenChanged(); });
        connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] { screenChanged(); });
    }
    // Comes after findWindows because every view is created with its window as parent.
    createViewsWithOptions(options);
}

MultiScreenWindowManager::~MultiScreenWindowManager() {
    stopPollingMouseLocation();
    if (m_systemUIMode != 0)
        InputGrab::release();
    // The views can outlive this object until the event loop deletes their windows, so they must
    // not keep it as their next responder.
    for (SelectorView* view : m_views)
        view->setNextResponder(nullptr);
    // A manager may go inside one of its windows' events: the windows go once that event is done.
    for (QWidget* window : m_windows) {
        window->hide();
        window->deleteLater();
    }
}

void MultiScreenWindowManager::findWindows() {
    m_windows.clear();
    m_windowFrames.clear();
    auto const& screens = m_screens.screens();
    if (screens.empty())
        return;
    m_rectFramePrimaryScreen = screens.front().frame;
    // Mode 1 or -1 takes the first screen only, 2 or -2 all but the first, any other value all of
    // them. With a single screen, 2 and -2 start at index 1 and so make no window.
    int const mode = m_displayDebugMode;
    size_t first = 0;
    size_t last = screens.size() - 1;
    if (mode == 1 || mode == -1)
        last = 0;
    if (mode == 2 || mode == -2)
        first = 1;
    for (size_t index = first; index <= last && index < screens.size(); ++index) {
        // A negative mode on a lone screen shrinks the covered area: 1920 by 1080 becomes 640 by
        // 540 from the same origin, leaving the rest of the screen uncovered.
        QRectF frame = screens[index].frame;
        if (mode < 0 && screens.size() <= 1)
            frame = QRectF(frame.x(), frame.y(), frame.width() / 3, frame.height() / 2);
        QRectF const root = m_screens.rootFromWindowServer(
            Zonecommon::RectHelpers::flippedRect(frame, m_screens.primaryHeight()));
        auto* window = new Zonecommon::SimpleBorderlessWindow(root.toRect());
        window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::X11BypassWindowManagerHint);
        window->setGeometry(root.toRect());
        m_windows.push_back(window);
        // Keeps the unrounded, y-upward frame, not the window's root geometry; views and the
        // pointer arithmetic start from it.
        m_windowFrames.push_back(frame);
    }
}

void MultiScreenWindowManager::createViewsWithOptions(std::shared_ptr<CaptureOptions> const& options) {
    if (!m_viewFactory)
        return;
    for (size_t index = 0; index < m_windows.size(); ++index) {
        QWidget* window = m_windows[index];
        QRectF const frame = m_windowFrames[index];
        SelectorView* view =
            m_viewFactory(QRectF(0, 0, frame.width(), frame.height()), options, m_screens, window);
        // One failed view empties the whole list, so the manager works with a view for every
        // window or with none.
        if (view == nullptr) {
            m_views.clear();
            return;
        }
        view->setNextResponder(this);
        // With y upward, QRectF's topLeft, which is simply (x, y), is the lower left corner of the
        // screen.
        view->setWindowOrigin(frame.topLeft());
        // Brings the view's pointer events to eventFilter before the view handles them; the
        // Wayland pointer position depends on it.
        view->installEventFilter(this);
        window->setFocusProxy(view);
        m_views.push_back(view);
    }
}

void MultiScreenWindowManager::showWindows() {
    bool const wayland = Zonecommon::X11Connection::waylandClient();
    for (size_t index = 0; index < m_windows.size(); ++index) {
        QWidget* window = m_windows[index];
        if (wayland) {
            // A Wayland client places no window itself: it asks for a screen and fills it.
            if (window->windowHandle() == nullptr)
                window->winId();
            // The screen is looked up by the centre of the frame, since a point on an edge could
            // belong to a neighbour. If no screen holds it, the window still goes full screen,
            // without a screen of its choice.
            QRectF const root = m_screens.rootFromWindowServer(
                Zonecommon::RectHelpers::flippedRect(m_windowFrames[index], m_screens.primaryHeight()));
            if (QScreen* screen = QGuiApplication::screenAt(root.center().toPoint()))
                window->windowHandle()->setScreen(screen);
            window->showFullScreen();
        } else {
            window->show();
        }
        window->raise();
        window->activateWindow();
    }
    // Done after the loop, as each window there is activated in turn.
    if (!m_views.empty())
        m_views.front()->setFocus();
}

void MultiScreenWindowManager::closeWindows() {
    for (QWidget* window : m_windows)
        window->close();
}

// True only when every window ignores the mouse, and so also when there are no windows.
bool MultiScreenWindowManager::windowsIgnoresMouseEvents() const {
    for (QWidget* window : m_windows)
        if (!window->testAttribute(Qt::WA_TransparentForMouseEvents))
            return false;
    return true;
}

void MultiScreenWindowManager::setWindowsIgnoresMouseEvents(bool ignores) {
    for (QWidget* window : m_windows) {
        window->setAttribute(Qt::WA_TransparentForMouseEvents, ignores);
        for (SelectorView* view : m_views)
            if (view->window() == window)
                view->setAttribute(Qt::WA_TransparentForMouseEvents, ignores);
    }
}

void MultiScreenWindowManager::startPollingMouseLocation() {
    // A second start replaces the running timer instead of adding another.
    stopPollingMouseLocation();
    m_pollMouseTimer = new QTimer(this);
    m_pollMouseTimer->setInterval(50);
    connect(m_pollMouseTimer, &QTimer::timeout, this, [this] { pollMouse(); });
    m_pollMouseTimer->start();
    // Gives the first position at once instead of after the first 50 ms.
    pollMouse();
}

void MultiScreenWindowManager::stopPollingMouseLocation() {
    if (m_pollMouseTimer == nullptr)
        return;
    m_pollMouseTimer->stop();
    // Deferred deletion lets polling be stopped from within the timer's own timeout.
    m_pollMouseTimer->deleteLater();
    m_pollMouseTimer = nullptr;
}

// A set source wins and its point is returned unconverted, so it must already count y upward.
QPointF MultiScreenWindowManager::mouseLocation() const {
    if (m_mouseLocationSource)
        return m_mouseLocationSource();
    // On Wayland the application's own idea of the pointer is where it last moved over one of its
    // windows, in that window's coordinates, until it moves over the selection's; a window that
    // appears under a pointer at rest is told only where the pointer entered it, if at all.
    if (m_pointerSeenAt)
        return m_screens.cocoaFromRootPoint(*m_pointerSeenAt);
    return m_screens.cocoaFromRootPoint(QPointF(QCursor::pos()));
}

// False only on Wayland with no source set and before the first pointer event over a view; until
// then pollMouse reports nothing rather than a stale place.
bool MultiScreenWindowManager::pointerKnown() const {
    return m_mouseLocationSource || m_pointerSeenAt || !Zonecommon::X11Connection::waylandClient();
}

// Only notes the position and returns false on every path, so the view still gets the event. The
// type check comes first because the later cast holds only for enter and mouse events.
bool MultiScreenWindowManager::eventFilter(QObject* watched, QEvent* event) {
    QEvent::Type const type = event->type();
    if (type != QEvent::Enter && type != QEvent::MouseMove && type != QEvent::MouseButtonPress &&
        type != QEvent::MouseButtonRelease)
        return false;
    if (!Zonecommon::X11Connection::waylandClient())
        return false;
    auto const found = std::find(m_views.begin(), m_views.end(), watched);
    if (found == m_views.end())
        return false;
    SelectorView* view = *found;
    auto const window = std::find(m_windows.begin(), m_windows.end(), view->window());
    if (window == m_windows.end())
        return false;
    QRectF const frame = m_windowFrames[std::size_t(window - m_windows.begin())];
    QRectF const root = m_screens.rootFromWindowServer(
        Zonecommon::RectHelpers::flippedRect(frame, m_screens.primaryHeight()));
    QPointF const local = static_cast<QSinglePointEvent*>(event)->position();
    bool const first = !m_pointerSeenAt;
    // Built from the window's known place plus the point inside it: a window at root (1920, 0) and
    // a point at (100, 50) give (2020, 50). It is stored before pointerFound runs, so
    // mouseLocation already answers there.
    m_pointerSeenAt = root.topLeft() + view->mapTo(view->window(), local);
    if (first)
        pointerFound();
    // The crosshair goes to the pointer at once, not at the next poll.
    if ((first || type == QEvent::Enter) && polling())
        pollMouse();
    return false;
}

void MultiScreenWindowManager::pollMouse() {
    if (!pointerKnown())
        return;
    takePolledLocation(mouseLocation());
}

void MultiScreenWindowManager::pollMouseAt(QSinglePointEvent const* event) {
    // On Wayland the views' filter has just taken the pointer's place from this very event; elsewhere
    // asking the server would tell where the pointer is now.
    if (Zonecommon::X11Connection::waylandClient()) {
        pollMouse();
        return;
    }
    // Here the event's own position is used even if a mouse location source is set.
    takePolledLocation(m_screens.cocoaFromRootPoint(event->globalPosition()));
}

void MultiScreenWindowManager::takePolledLocation(QPointF location) {
    QPointF const truncated = integralPoint(location.x(), location.y());
    // The point (100.7, 250.4) becomes (100, 249): cut to whole numbers, then one lower. Movement
    // within the same whole point therefore counts as unchanged.
    m_ptCurrentMouseLocation = QPointF(truncated.x(), truncated.y() - 1);
    if (m_ptCurrentMouseLocation == m_ptLastMouseLocation)
        polledLocationUnchanged();
    else
        polledMouseLocationChangedWithPoint(m_ptCurrentMouseLocation);
    // Updated last, so that while the change is being handled it still holds the previous
    // position.
    m_ptLastMouseLocation = m_ptCurrentMouseLocation;
}

// Mode 0 releases the input and any other grabs it for the first window; repeating the current
// mode does nothing. The stored mode also tells the destructor whether to release.
void MultiScreenWindowManager::setSystemUIMode(int mode, unsigned) {
    if (mode == m_systemUIMode)
        return;
    m_systemUIMode = mode;
    if (mode == 0) {
        InputGrab::release();
    } else if (!m_windows.empty()) {
        InputGrab::grab(m_windows.front());
    }
}

} // namespace Zonepicker
