#include "editor/cocoa/widgets/CocoaWidgetView.h"

#include "editor/cocoa/widgets/ContextualMenuHandler.h"
#include "editor/cocoa/widgets/EventFailureAlert.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/eventhandlers/MouseWheelEvent.h"
#include "editor/core/widgets/AutoscrollObserver.h"
#include "editor/core/widgets/Widget.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace VtEditor {

namespace {

// The other platform's modifier word, whose bits the core converts (MouseEvent): Shift, Control,
// Option and Command at bits 17 to 20. Qt's Control is that platform's Command and Qt's Meta its
// Control.
long platformModifierWord(Qt::KeyboardModifiers modifiers) {
    long word = 0;
    if (modifiers & Qt::ShiftModifier)
        word |= 1L << 17;
    if (modifiers & Qt::MetaModifier)
        word |= 1L << 18;
    if (modifiers & Qt::AltModifier)
        word |= 1L << 19;
    if (modifiers & Qt::ControlModifier)
        word |= 1L << 20;
    return word;
}

Size sizeOf(QWidget const& view) {
    return Size(view.width(), view.height());
}

} // namespace

CocoaWidgetView::CocoaWidgetView(QRect const& frame, QWidget* parent) : QWidget(parent) {
    setGeometry(frame);
    m_oldSize = sizeOf(*this);
}

CocoaWidgetView::~CocoaWidgetView() = default;

void CocoaWidgetView::setWidget(Widget* widget) {
    m_widget = widget;
    if (!widget) {
        m_pressTaken = false;
        m_menuHandler = nullptr;
        m_autoscrollObserver = nullptr;
    }
    updateMouseTracking();
}

long CocoaWidgetView::convertModifierFlags(Qt::KeyboardModifiers modifiers) {
    return MouseEvent::convertCocoaModifierFlags(platformModifierWord(modifiers));
}

MouseEvent CocoaWidgetView::mouseEvent(QPointF const& position, Qt::KeyboardModifiers modifiers,
                                       quint64 timestampMs, int clickCount, int button) {
    return MouseEvent(Point(position.x(), position.y()), convertModifierFlags(modifiers),
                      static_cast<double>(timestampMs) / 1000.0, clickCount, button);
}

MouseEvent CocoaWidgetView::mouseEvent(QMouseEvent const& event, int clickCount, int button) {
    return mouseEvent(event.position(), event.modifiers(), event.timestamp(), clickCount, button);
}

MouseWheelEvent CocoaWidgetView::mouseWheelEvent(QWheelEvent const& event) {
    double deltaX = event.angleDelta().x() / 120.0;
    double deltaY = event.angleDelta().y() / 120.0;
    if ((event.modifiers() & Qt::ShiftModifier) && deltaX == 0.0) {
        deltaX = deltaY;
        deltaY = 0.0;
    }
    return MouseWheelEvent(deltaX, deltaY, 0.0, static_cast<int>(convertModifierFlags(event.modifiers())));
}

// --- presses, drags and releases

void CocoaWidgetView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        openContextMenu(event);
        return;
    }
    press(event, 1);
}

void CocoaWidgetView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        openContextMenu(event);
        return;
    }
    press(event, 2);
}

void CocoaWidgetView::press(QMouseEvent* event, int clickCount) {
    m_pressTaken = false;
    if (event->button() != Qt::LeftButton || m_ignoresMouseEvents || !m_widget) {
        event->ignore();
        return;
    }
    MouseEvent coreEvent = mouseEvent(*event, clickCount);
    bool handled = false;
    EventFailureAlert::run(EventFailureAlert::Gesture::press, "mouseDown",
                           [&] { handled = m_widget->mouseDown(&coreEvent); });
    // Qt's grab stands for the view that receives the gesture: an accepted press brings the drags
    // and the release here; an ignored one goes on to the parent view.
    m_pressTaken = handled;
    event->setAccepted(handled);
}

void CocoaWidgetView::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::NoButton) {
        applyCursorAt(event->position());
        if (m_widget && m_widget->receivesMouseMoveEvents()) {
            MouseEvent coreEvent = mouseEvent(*event, 0);
            EventFailureAlert::run(EventFailureAlert::Gesture::hover, "mouseMoved",
                                   [&] { m_widget->mouseMoved(&coreEvent); });
        }
        return;
    }
    if (!m_pressTaken || m_ignoresMouseEvents || !m_widget) {
        event->ignore();
        return;
    }
    MouseEvent coreEvent = mouseEvent(*event, 1);
    EventFailureAlert::run(EventFailureAlert::Gesture::drag, "mouseDragged", [&] {
        m_widget->mouseDragged(&coreEvent);
        autoscroll(event->position().x());
    });
}

void CocoaWidgetView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressTaken || m_ignoresMouseEvents || !m_widget) {
        event->ignore();
        return;
    }
    m_pressTaken = false;
    MouseEvent coreEvent = mouseEvent(*event, 1);
    EventFailureAlert::run(EventFailureAlert::Gesture::drag, "mouseUp",
                           [&] { m_widget->mouseUp(&coreEvent); });
}

// While the mouse is dragged past the left autoscroll margin or the right edge, the observer
// scrolls by how far it went.
void CocoaWidgetView::autoscroll(double x) {
    if (!m_autoscrollObserver)
        return;
    double const margin = m_autoscrollObserver->leftAutoscrollMargin();
    if (margin > x)
        m_autoscrollObserver->autoscrollHorizontally(x - margin);
    else if (x > width())
        m_autoscrollObserver->autoscrollHorizontally(x - width());
}

// --- wheel and hover

void CocoaWidgetView::wheelEvent(QWheelEvent* event) {
    if (!m_widget) {
        event->ignore();
        return;
    }
    MouseWheelEvent coreEvent = mouseWheelEvent(*event);
    bool handled = false;
    EventFailureAlert::run(EventFailureAlert::Gesture::wheel, "scrollWheel",
                           [&] { handled = m_widget->mouseWheel(&coreEvent); });
    event->setAccepted(handled);
}

void CocoaWidgetView::enterEvent(QEnterEvent* event) {
    applyCursorAt(event->position());
    if (!m_widget || !m_widget->receivesMouseMoveEvents())
        return;
    MouseEvent coreEvent = mouseEvent(event->position(), event->modifiers(), event->timestamp(), 0);
    EventFailureAlert::run(EventFailureAlert::Gesture::hover, "mouseEntered",
                           [&] { m_widget->mouseEntered(&coreEvent); });
}

void CocoaWidgetView::leaveEvent(QEvent*) {
    if (!m_widget || !m_widget->receivesMouseMoveEvents())
        return;
    MouseEvent coreEvent = mouseEvent(mapFromGlobal(QCursor::pos()), QApplication::keyboardModifiers(), 0, 0);
    EventFailureAlert::run(EventFailureAlert::Gesture::hover, "mouseExited",
                           [&] { m_widget->mouseExited(&coreEvent); });
}

// --- context menu

void CocoaWidgetView::openContextMenu(QMouseEvent* event) {
    // No menu while a dialog holds the window; a view without menu leaves the press to its parent.
    if (QApplication::activeModalWidget()) {
        event->accept();
        return;
    }
    if (!m_widget || !m_menuHandler || m_menuHandler->isEmpty()) {
        event->ignore();
        return;
    }
    m_menuHandler->popUp(event->position(), event->globalPosition().toPoint(), event->timestamp());
    event->accept();
}

// --- frame and cursors

void CocoaWidgetView::setFrame(QRect const& frame) {
    setGeometry(frame);
    reportFrameSize();
}

void CocoaWidgetView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    reportFrameSize();
}

// The widget hears the size the view had before the change, as its resize handlers expect; the
// cursor rectangles go, since the widget sets them again when it lays itself out.
void CocoaWidgetView::reportFrameSize() {
    Size const size = sizeOf(*this);
    if (size == m_oldSize)
        return;
    m_cursorRects.clear();
    Size const oldSize = m_oldSize;
    m_oldSize = size;
    autoresizeChildren(oldSize, size);
    if (m_widget)
        EventFailureAlert::run(EventFailureAlert::Gesture::resize, "widgetResize",
                               [&] { m_widget->widgetResizeEvent(oldSize); });
    updateMouseTracking();
}

// Children that asked for it take their share of the change first, as the other platform resizes
// subviews before it reports the frame change: flexible widths and heights grow with the parent,
// a flexible top margin keeps the view's distance to the bottom.
void CocoaWidgetView::autoresizeChildren(Size const& oldSize, Size const& newSize) {
    int const dw = static_cast<int>(newSize.width() - oldSize.width());
    int const dh = static_cast<int>(newSize.height() - oldSize.height());
    for (QObject* object : children()) {
        auto* child = dynamic_cast<CocoaWidgetView*>(object);
        if (!child || child->m_autoresizingMask == 0)
            continue;
        QRect frame = child->geometry();
        int const mask = child->m_autoresizingMask;
        if (mask & 2)
            frame.setWidth(frame.width() + dw);
        if (mask & 16)
            frame.setHeight(frame.height() + dh);
        if (mask & 8)
            frame.moveTop(frame.top() + dh);
        child->setFrame(frame);
    }
}

void CocoaWidgetView::updateMouseTracking() {
    bool const wantsMoves = m_widget && m_widget->receivesMouseMoveEvents();
    setMouseTracking(wantsMoves || !m_cursorRects.empty() || m_viewCursor.has_value());
}

void CocoaWidgetView::setViewCursor(QCursor const* cursor) {
    m_viewCursor = cursor ? std::optional<QCursor>(*cursor) : std::nullopt;
    updateMouseTracking();
}

void CocoaWidgetView::setCursorInRect(QCursor const* cursor, QRectF const& rect) {
    m_cursorRects.push_back({cursor ? std::optional<QCursor>(*cursor) : std::nullopt, rect});
    updateMouseTracking();
}

void CocoaWidgetView::clearCursorRects() {
    m_cursorRects.clear();
    updateMouseTracking();
    resetCursorRects();
}

void CocoaWidgetView::resetCursorRects() {
    if (underMouse())
        applyCursorAt(mapFromGlobal(QCursor::pos()));
}

void CocoaWidgetView::applyCursorAt(QPointF const& position) {
    for (auto rect = m_cursorRects.rbegin(); rect != m_cursorRects.rend(); ++rect) {
        if (rect->rect.contains(position) && rect->cursor) {
            setCursor(*rect->cursor);
            return;
        }
    }
    if (m_viewCursor)
        setCursor(*m_viewCursor);
    else
        unsetCursor();
}

} // namespace VtEditor
