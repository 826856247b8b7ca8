/*
 * Forwards press, drags and release to the target in place of QPushButton's own handlers, which
 * never run.
 */
#include "editor/qt/widgets/TrackingButton.h"

#include <QMouseEvent>

namespace VtEditor {

void TrackingButton::mousePressEvent(QMouseEvent* event) {
    if (isEnabled() && m_target)
        m_target->trackingButtonMouseDown(event);
    // Accepted even with no target, so the press does not travel on to the parent widget.
    event->accept();
}

// Only moves with a button held are drags.
void TrackingButton::mouseMoveEvent(QMouseEvent* event) {
    if (isEnabled() && m_target && event->buttons() != Qt::NoButton)
        m_target->trackingButtonMouseDragged(event);
    event->accept();
}

void TrackingButton::mouseReleaseEvent(QMouseEvent* event) {
    if (isEnabled() && m_target)
        m_target->trackingButtonMouseUp(event);
    event->accept();
}

} // namespace VtEditor
