/*
 * Each Qt event is turned into a core event by the static converters of `CocoaWidgetView` and
 * handed to the widget inside `EventFailureAlert::run`, labelled with its gesture. `m_clickedOn`
 * ties a gesture together: a press sets it, drags need it and a release clears it. Events with no
 * widget to take them, or with no press behind them, are ignored, so Qt offers them to the parent.
 * `setWidget` must come first for input to arrive, and it replaces the drag handler too.
 */
#include "editor/qt/widgets/CocoaWidgetOpenGLView.h"

#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/eventhandlers/MouseWheelEvent.h"
#include "editor/core/widgets/Widget.h"
#include "editor/qt/widgets/CocoaDragAdaptor.h"
#include "editor/qt/widgets/CocoaWidgetView.h"
#include "editor/qt/widgets/CocoaWidgetViewDragHandler.h"
#include "editor/qt/widgets/EventFailureAlert.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QWheelEvent>

namespace VtEditor {

using Gesture = EventFailureAlert::Gesture;

CocoaWidgetOpenGLView::CocoaWidgetOpenGLView(QRect const& frame, QWidget* parent) : QOpenGLWidget(parent) {
    setGeometry(frame);
    // Starting from the initial size keeps a first resize event of that same size from being
    // reported as a change.
    m_oldSize = Size(width(), height());
    // Dragged files and the editor's own drags; dropped images need a project to keep them in.
    setAcceptDrops(true);
    m_dragHandler = std::make_unique<CocoaWidgetViewDragHandler>(nullptr, this);
}

CocoaWidgetOpenGLView::~CocoaWidgetOpenGLView() = default;

void CocoaWidgetOpenGLView::setWidget(Widget* widget) {
    m_widget = widget;
    if (!widget)
        m_clickedOn = false;
    // This destroys the previous handler, so a pointer from `dragHandler()` must not be kept
    // across `setWidget`.
    m_dragHandler = std::make_unique<CocoaWidgetViewDragHandler>(widget, this);
    updateMouseTracking();
}

void CocoaWidgetOpenGLView::mousePressEvent(QMouseEvent* event) {
    press(event, 1);
}

void CocoaWidgetOpenGLView::mouseDoubleClickEvent(QMouseEvent* event) {
    press(event, 2);
}

void CocoaWidgetOpenGLView::press(QMouseEvent* event, int clickCount) {
    // Left gives 1 and right 2; a middle press gives 0 and is ignored without starting a gesture.
    int const button = event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 0;
    if (!m_widget || button == 0) {
        event->ignore();
        return;
    }
    // Set before the call, so a `mouseDown` that ends in `setWidget(nullptr)` leaves the flag
    // cleared.
    m_clickedOn = true;
    MouseEvent coreEvent = CocoaWidgetView::mouseEvent(*event, clickCount, button);
    EventFailureAlert::run(Gesture::press, "mouseDown", [&] { m_widget->mouseDown(&coreEvent); });
}

void CocoaWidgetOpenGLView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_widget) {
        event->ignore();
        return;
    }
    // Moves without a button reach the view only while mouse tracking is on; they carry click
    // count 0.
    if (event->buttons() == Qt::NoButton) {
        MouseEvent coreEvent = CocoaWidgetView::mouseEvent(*event, 0);
        EventFailureAlert::run(Gesture::hover, "mouseMoved", [&] { m_widget->mouseMoved(&coreEvent); });
        return;
    }
    if (!m_clickedOn) {
        event->ignore();
        return;
    }
    MouseEvent coreEvent = CocoaWidgetView::mouseEvent(*event, 1);
    EventFailureAlert::run(Gesture::drag, "mouseDragged", [&] { m_widget->mouseDragged(&coreEvent); });
}

void CocoaWidgetOpenGLView::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_clickedOn || !m_widget) {
        event->ignore();
        return;
    }
    m_clickedOn = false;
    MouseEvent coreEvent = CocoaWidgetView::mouseEvent(*event, 1);
    EventFailureAlert::run(Gesture::drag, "mouseUp", [&] { m_widget->mouseUp(&coreEvent); });
}

void CocoaWidgetOpenGLView::wheelEvent(QWheelEvent* event) {
    if (!m_widget) {
        event->ignore();
        return;
    }
    MouseWheelEvent coreEvent = CocoaWidgetView::mouseWheelEvent(*event);
    EventFailureAlert::run(Gesture::wheel, "scrollWheel", [&] { m_widget->mouseWheel(&coreEvent); });
}

void CocoaWidgetOpenGLView::resizeEvent(QResizeEvent* event) {
    QOpenGLWidget::resizeEvent(event);
    resizeView();
}

void CocoaWidgetOpenGLView::resizeView() {
    Size const size(width(), height());
    if (size != m_oldSize) {
        Size const oldSize = m_oldSize;
        // Stored before the widget is told, so a resize made by its handler compares with the new
        // size. Going from 640x360 to 800x450, the widget hears 640x360.
        m_oldSize = size;
        if (m_widget)
            EventFailureAlert::run(Gesture::resize, "resizeOpenGLView",
                                   [&] { m_widget->widgetResizeEvent(oldSize); });
    }
    // Asked again on every resize event, even with the size unchanged, as the widget's answer may
    // differ by now.
    updateMouseTracking();
}

void CocoaWidgetOpenGLView::updateMouseTracking() {
    setMouseTracking(m_widget && m_widget->receivesMouseMoveEvents());
}

void CocoaWidgetOpenGLView::dragEnterEvent(QDragEnterEvent* event) {
    QMimeData const* data = event->mimeData();
    // Refusing the enter keeps Qt from sending the moves and the drop, so the handlers below need
    // no check.
    if (!data || !(data->hasUrls() || CocoaDragAdaptor::isVtEditorDragObjectContained(*data))) {
        event->ignore();
        return;
    }
    m_dragHandler->dragEnterEvent(event);
}

void CocoaWidgetOpenGLView::dragMoveEvent(QDragMoveEvent* event) {
    m_dragHandler->dragMoveEvent(event);
}

void CocoaWidgetOpenGLView::dragLeaveEvent(QDragLeaveEvent* event) {
    m_dragHandler->dragLeaveEvent(event);
}

void CocoaWidgetOpenGLView::dropEvent(QDropEvent* event) {
    m_dragHandler->dropEvent(event);
}

} // namespace VtEditor
