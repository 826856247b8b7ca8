#include "editor/qt/documents/WorkAreaFitter.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <chrono>

namespace VtEditor {

namespace {

// A window manager that frames windows has done so by the second placement it makes.
constexpr int kPlacementsBeforeFrame = 2;
// How long the window manager's placements of one change may lie apart.
constexpr std::chrono::milliseconds kSettlingTime(150);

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
    case QEvent::Move:
    case QEvent::Resize:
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

} // namespace VtEditor
