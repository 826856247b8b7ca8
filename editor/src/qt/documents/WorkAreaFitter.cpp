#include "editor/qt/documents/WorkAreaFitter.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

namespace VtEditor {

namespace {

// A window manager that frames windows has done so by the second placement it makes.
constexpr int kPlacementsBeforeFrame = 2;
// How long the window manager's placements of one change may lie apart.
constexpr std::chrono::milliseconds kSettlingTime(150);

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// The frame the X11 window manager announces around the window (_NET_FRAME_EXTENTS: left, right,
// top, bottom), in device pixels; none off X11 or before the window is framed.
std::optional<QMargins> announcedFrameExtents(QWidget const& window) {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    QWindow const* handle = window.windowHandle();
    // Only a window the server knows already: asking another for its id would make it.
    if (connection == nullptr || handle == nullptr || handle->handle() == nullptr)
        return std::nullopt;
    // The application has one connection to the server, for as long as it runs.
    static xcb_atom_t const extentsAtom = [connection] {
        static char const name[] = "_NET_FRAME_EXTENTS";
        ReplyPtr<xcb_intern_atom_reply_t> const atom(xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr));
        return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    }();
    if (extentsAtom == XCB_ATOM_NONE)
        return std::nullopt;
    ReplyPtr<xcb_get_property_reply_t> const property(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, xcb_window_t(handle->winId()), extentsAtom, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    if (!property || property->format != 32 || xcb_get_property_value_length(property.get()) != 16)
        return std::nullopt;
    auto const* extents = static_cast<uint32_t const*>(xcb_get_property_value(property.get()));
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

// The room the area leaves a window inside a frame of these margins.
QSize roomInFrame(QRect const& area, QMargins const& frame) {
    return QSize(std::max(0, area.width() - frame.left() - frame.right()),
                 std::max(0, area.height() - frame.top() - frame.bottom()));
}

} // namespace

WorkAreaFitter::WorkAreaFitter(QWidget* window) : QObject(window), m_window(window) {
    m_settled.setSingleShot(true);
    m_settled.setInterval(kSettlingTime);
    connect(&m_settled, &QTimer::timeout, this, &WorkAreaFitter::fit);
    window->installEventFilter(this);
}

void WorkAreaFitter::fitWhenFramed() {
    m_armed = true;
    m_unframedPlacements = 0;
    if (m_window && m_window->isVisible())
        scheduleFit();
}

void WorkAreaFitter::setLeastSize(QSize const& least) {
    m_wantedLeast = least;
    m_givenLeast = QSize();
    fitLeastSize();
}

QRect WorkAreaFitter::fittedFrame(QRect const& frame, QRect const& area) {
    QRect fitted(frame.topLeft(), frame.size().boundedTo(area.size()));
    fitted.moveLeft(std::clamp(fitted.left(), area.left(), area.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), area.top(), area.bottom() + 1 - fitted.height()));
    return fitted;
}

bool WorkAreaFitter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::WindowStateChange: {
        fitLeastSize();
        // Out of the maximised state the window manager gives back the size from before it, which may
        // have been the whole work area without the frame.
        auto const* change = static_cast<QWindowStateChangeEvent const*>(event);
        Qt::WindowStates const now = m_window->windowState();
        if (now & Qt::WindowMaximized) {
            m_armed = false;
        } else if ((change->oldState() & Qt::WindowMaximized) &&
                   !(now & (Qt::WindowFullScreen | Qt::WindowMinimized))) {
            m_armed = true;
            m_unframedPlacements = 0;
        }
        if (m_armed)
            scheduleFit();
        break;
    }
    case QEvent::Show:
        if (QWindow* handle = m_window->windowHandle(); handle && !m_screenChanged) {
            m_screenChanged = connect(handle, &QWindow::screenChanged, this, &WorkAreaFitter::followScreen);
            followScreen(handle->screen());
        }
        [[fallthrough]];
    case QEvent::Move:
    case QEvent::Resize:
        // The window manager announces its frame as it frames the window, which moves it.
        fitLeastSize();
        if (m_armed)
            scheduleFit();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// The window manager's placement and the state it reports come as separate events, and a size asked
// for with the state (a pager's, or a drag that starts at once) comes after them: the fit looks once
// the window manager has stopped placing the window, not at a size it is about to replace.
void WorkAreaFitter::scheduleFit() {
    m_settled.start();
}

void WorkAreaFitter::fit() {
    if (!m_armed || !m_window || !m_window->isVisible() ||
        (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
    QScreen const* screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect const area = screen->availableGeometry();
    QRect const frame = m_window->frameGeometry();
    QRect const content = m_window->geometry();
    // The state may come before the size from before it: until then the frame fills the area.
    if (frame == area)
        return;
    bool const framed = frame != content;
    if (!framed && ++m_unframedPlacements < kPlacementsBeforeFrame)
        return;
    QRect const fitted = fittedFrame(frame, area);
    if (fitted == frame) {
        m_armed = false;
        return;
    }
    // The frame's margins stay as the window manager draws them; the content gives way.
    QSize const size(content.width() - (frame.width() - fitted.width()),
                     content.height() - (frame.height() - fitted.height()));
    m_window->setMinimumSize(m_window->minimumSize().boundedTo(size));
    m_window->resize(size);
    m_window->move(fitted.topLeft());
}

// A window asking for more than the work area leaves inside the frame is placed by the window manager
// under its title bar with its bottom below the screen's edge, maximised or not.
void WorkAreaFitter::fitLeastSize() {
    if (!m_window || !m_wantedLeast.isValid())
        return;
    // A size held fixed (while the canvas is resized) is the document's to give back.
    if (m_window->minimumSize() == m_window->maximumSize())
        return;
    QScreen const* screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QSize const least = m_wantedLeast.boundedTo(roomInFrame(screen->availableGeometry(), frameMargins()));
    if (least == m_givenLeast)
        return;
    m_givenLeast = least;
    m_window->setMinimumSize(least);
}

void WorkAreaFitter::followScreen(QScreen* screen) {
    disconnect(m_areaChanged);
    if (screen)
        m_areaChanged =
            connect(screen, &QScreen::availableGeometryChanged, this, &WorkAreaFitter::fitLeastSize);
    fitLeastSize();
}

// Qt gives the frame in whole points; at 200 % a title bar of 19 device pixels is 9.5 points, which
// it may round down to a frame half a point short. The window manager's own figure is rounded out.
QMargins WorkAreaFitter::frameMargins() const {
    if (std::optional<QMargins> const extents = announcedFrameExtents(*m_window)) {
        double const ratio = std::max(1.0, m_window->devicePixelRatioF());
        auto const points = [ratio](int pixels) { return int(std::ceil(pixels / ratio - 1e-6)); };
        return QMargins(points(extents->left()), points(extents->top()), points(extents->right()),
                        points(extents->bottom()));
    }
    QWindow const* handle = m_window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

} // namespace VtEditor
