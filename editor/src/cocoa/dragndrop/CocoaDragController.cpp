/*
 * Feeds the core drag controller's mouseDragEvent and mouseReleaseEvent from two sources. Between
 * startDrag and releaseMouse an event filter on the application object supplies them from raw
 * mouse events, with m_capturing switched together with that filter. The drag adaptor's calls
 * supply them from Qt drags and leave the filter and its flag alone.
 */
#include "editor/cocoa/dragndrop/CocoaDragController.h"

#include "editor/cocoa/widgets/CocoaWidgetView.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

namespace VtEditor {

CocoaDragController::CocoaDragController() {
    CocoaDragAdaptor::setShared(this);
}

CocoaDragController::~CocoaDragController() {
    releaseMouse();
    // Unregisters only itself: if another controller has become the shared adaptor since, that
    // registration stays.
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

void CocoaDragController::startDrag() {
    // A repeated start changes nothing, so a single releaseMouse ends the capture. Without an
    // application object there is nothing to filter and the flag stays false.
    if (m_capturing || !qApp)
        return;
    qApp->installEventFilter(this);
    m_capturing = true;
}

void CocoaDragController::endDrag() {
    releaseMouse();
}

void CocoaDragController::releaseMouse() {
    if (!m_capturing)
        return;
    if (qApp)
        qApp->removeEventFilter(this);
    m_capturing = false;
}

Point CocoaDragController::globalMouseLocation() const {
    QPoint const position = QCursor::pos();
    return Point(position.x(), position.y());
}

bool CocoaDragController::eventFilter(QObject* watched, QEvent* event) {
    // Every mouse event reaches its window once, then the widget under it (and maybe its parents):
    // the window's copy is the one that counts. The widgets still get theirs.
    if (!m_capturing || !watched->isWindowType())
        return false;
    QEvent::Type const type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* const mouse = static_cast<QMouseEvent*>(event);
    QPointF const global = mouse->globalPosition();
    Point const point(global.x(), global.y());
    if (type == QEvent::MouseMove) {
        // A move carries the held buttons in buttons(); a release names the button that went up in
        // button(), since buttons() no longer contains it. Moves without the left button are
        // dropped.
        if (mouse->buttons() & Qt::LeftButton)
            mouseDragEvent(point, CocoaWidgetView::convertModifierFlags(mouse->modifiers()), false);
    } else if (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton) {
        mouseReleaseEvent(point);
    }
    // False lets the event travel on to its receiver.
    return false;
}

// --- Qt drags
// ------------------------------------------------------------------------------------------------

Qt::DropAction CocoaDragController::dragEntered(QMimeData const&, Point const& screenPoint) {
    // No modifier keys are known on entry, so 0 is passed; dragUpdate brings the real flags. The
    // core's answer decides whether Qt sees a copy or a refusal.
    return mouseDragEvent(screenPoint, 0, false) ? Qt::CopyAction : Qt::IgnoreAction;
}

Qt::DropAction CocoaDragController::dragUpdate(QMimeData const&, Point const& screenPoint,
                                               long modifierFlags) {
    return mouseDragEvent(screenPoint, modifierFlags, false) ? Qt::CopyAction : Qt::IgnoreAction;
}

void CocoaDragController::dragExited(QMimeData const&, Point const& screenPoint) {
    mouseDragEvent(screenPoint, 0, true);
}

bool CocoaDragController::dragDropped(QMimeData const&, Point const& screenPoint) {
    // Refused when the core has no drag running. Otherwise the drop counts as accepted once the
    // release has been passed on, whatever the core made of it.
    if (!isDragging())
        return false;
    mouseReleaseEvent(screenPoint);
    return true;
}

} // namespace VtEditor
