/*
 * Feeds pointer movement and release to the core drag code from two sources. Drags started here
 * capture the mouse, through the application object or an event filter, until endDrag or
 * releaseMouse; Qt drags arrive through the adaptor calls and need no capture. Both end in
 * mouseDragEvent and mouseReleaseEvent, with points in global screen coordinates.
 */
#include "editor/qt/dragndrop/CocoaDragController.h"

#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/qt/application/VeltranoZuApp.h"
#include "editor/qt/widgets/CocoaWidgetView.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

namespace VtEditor {

CocoaDragController::CocoaDragController() {
    CocoaDragAdaptor::setShared(this);
}

CocoaDragController::~CocoaDragController() {
    releaseMouse();
    // Clears the shared slot only while it still holds this object, so an adaptor set since then
    // stays in place.
    if (CocoaDragAdaptor::shared() == this)
        CocoaDragAdaptor::setShared(nullptr);
}

AbstractEditorObjectFactory* CocoaDragController::objectFactory() const {
    return EditorObjectFactory::instance();
}

AbstractWidgetFactory* CocoaDragController::widgetFactory() const {
    AbstractEditorObjectFactory* const factory = objectFactory();
    return factory ? factory->widgetFactory() : nullptr;
}

bool CocoaDragController::isCapturingMouse() const {
    // An alert takes the application object's capture away without a word: it is asked each time.
    VeltranoZuApp const* const app = VeltranoZuApp::mainApp();
    return m_filtering || (app && app->mouseEventCapturer() == this);
}

// Calling this again during a capture changes nothing, so the filter is never installed twice.
void CocoaDragController::startDrag() {
    if (isCapturingMouse() || !qApp)
        return;
    if (VeltranoZuApp* const app = VeltranoZuApp::mainApp()) {
        app->setMouseEventCapturer(this);
    } else {
        qApp->installEventFilter(this);
        m_filtering = true;
    }
}

void CocoaDragController::endDrag() {
    releaseMouse();
}

void CocoaDragController::releaseMouse() {
    // Undoes whichever route startDrag took. The flag is cleared even when the application object
    // is already gone, and a capture held by another object is left alone.
    if (m_filtering) {
        if (qApp)
            qApp->removeEventFilter(this);
        m_filtering = false;
    } else if (VeltranoZuApp* const app = VeltranoZuApp::mainApp();
               app && app->mouseEventCapturer() == this) {
        app->setMouseEventCapturer(nullptr);
    }
}

void CocoaDragController::mouseDown(QMouseEvent*) {}

// The position is read from the cursor, not the event; only the modifiers come from the event.
void CocoaDragController::mouseDragged(QMouseEvent* event) {
    mouseDragEvent(globalMouseLocation(), CocoaWidgetView::convertModifierFlags(event->modifiers()), false);
}

void CocoaDragController::mouseUp(QMouseEvent*) {
    mouseReleaseEvent(globalMouseLocation());
}

Point CocoaDragController::globalMouseLocation() const {
    QPoint const position = QCursor::pos();
    return Point(position.x(), position.y());
}

bool CocoaDragController::eventFilter(QObject* watched, QEvent* event) {
    // Every mouse event reaches its window once, then the widget under it (and maybe its parents):
    // the window's copy is the one that counts. The widgets still get theirs.
    if (!m_filtering || !watched->isWindowType())
        return false;
    QEvent::Type const type = event->type();
    // Returning false throughout lets the event travel on to its receiver.
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* const mouse = static_cast<QMouseEvent*>(event);
    QPointF const global = mouse->globalPosition();
    Point const point(global.x(), global.y());
    if (type == QEvent::MouseMove) {
        // A move names no button of its own, so the held buttons are tested; a release names the
        // one that went up. Moves count only with the left button down, but releasing the right
        // one ends the drag too.
        if (mouse->buttons() & Qt::LeftButton)
            mouseDragEvent(point, CocoaWidgetView::convertModifierFlags(mouse->modifiers()), false);
    } else if (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton) {
        mouseReleaseEvent(point);
    }
    return false;
}

// --- Qt drags
// ------------------------------------------------------------------------------------------------
// The drag's data is not read: the core holds the drag object. The point is the drag event's own,
// which is where the pointer is.

Qt::DropAction CocoaDragController::dragEntered(QMimeData const&, Point const& screenPoint) {
    // The core's answer decides whether Qt shows the spot as accepting a drop.
    return mouseDragEvent(screenPoint, 0, false) ? Qt::CopyAction : Qt::IgnoreAction;
}

Qt::DropAction CocoaDragController::dragUpdate(QMimeData const&, Point const& screenPoint,
                                               long modifierFlags) {
    return mouseDragEvent(screenPoint, modifierFlags, false) ? Qt::CopyAction : Qt::IgnoreAction;
}

void CocoaDragController::dragExited(QMimeData const&, Point const& screenPoint) {
    // The final true sets this call apart from the ordinary moves, which pass false.
    mouseDragEvent(screenPoint, 0, true);
}

bool CocoaDragController::dragDropped(QMimeData const&, Point const& screenPoint) {
    // A drop with no core drag running is refused before the core hears of a release.
    if (!isDragging())
        return false;
    mouseReleaseEvent(screenPoint);
    return true;
}

} // namespace VtEditor
