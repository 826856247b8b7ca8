/*
 * Passes the splitter's mouse events to its handler; with none set, a press returns false and
 * drags and releases are dropped.
 */
#include "editor/core/widgets/TrackSplitterWidget.h"

namespace VtEditor {

bool TrackSplitterWidget::mouseDown(MouseEvent* event) {
    return m_handler ? m_handler->mousePressEvent(this, event) : false;
}

void TrackSplitterWidget::mouseDragged(MouseEvent* event) {
    if (m_handler)
        m_handler->mouseDragEvent(this, event);
}

void TrackSplitterWidget::mouseUp(MouseEvent* event) {
    if (m_handler)
        m_handler->mouseReleaseEvent(this, event);
}

} // namespace VtEditor
