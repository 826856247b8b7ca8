/*
 * Forwards the band's mouse events to its controller and offers two menu commands that delete the
 * selected range, with or without ripple. Without a controller, presses are reported as not
 * handled, and drags and releases are ignored.
 */
#include "editor/core/widgets/AreaSelectionWidget.h"

#include "editor/core/factories/CursorNames.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/RegionSelectionControllerInterface.h"

namespace VtEditor {

AreaSelectionWidget::AreaSelectionWidget() {
    setAcceptsForwardedMouseEvents(true);
}

AreaSelectionWidget::~AreaSelectionWidget() = default;

void AreaSelectionWidget::setController(RegionSelectionControllerInterface* controller) {
    if (!m_controller) {
        // The callbacks capture the widget and read m_controller when they run, so the items
        // follow a later change of controller.
        addMenuItem(
            Localizer::localizeString("Delete Range", "Delete Range"),
            [this] {
                if (m_controller)
                    m_controller->deleteRegion(false);
            },
            [this] { return m_controller && !m_controller->isSelectedRegionEmpty(); });
        addMenuItem(
            Localizer::localizeString("Ripple Delete Range", "Ripple Delete Range"),
            [this] {
                if (m_controller)
                    m_controller->deleteRegion(true);
            },
            [] { return true; });
    }
    m_controller = controller;
    // Earlier resizes set no cursors while there was no controller, so they are placed now. The
    // size passed is ignored; the current geometry is used.
    widgetResizeEvent(Size(0, 0));
}

std::string AreaSelectionWidget::widgetType() {
    return "AreaSelectionWidget";
}

bool AreaSelectionWidget::mouseDown(MouseEvent* event) {
    return m_controller && m_controller->mousePressEvent(this, event);
}

void AreaSelectionWidget::mouseDragged(MouseEvent* event) {
    if (m_controller)
        m_controller->mouseDragEvent(this, event);
}

void AreaSelectionWidget::mouseUp(MouseEvent* event) {
    if (m_controller)
        m_controller->mouseReleaseEvent(this, event);
}

void AreaSelectionWidget::widgetResizeEvent(Size const&) {
    Rect const bounds = geometry();
    if (!m_controller || bounds.width() < s_minimumWidthForResizeEdges)
        return;
    Cursor* cursor = m_controller->cursorWithName(CursorNames::ResizeLeftRight);
    setCursorRect(cursor, Rect(0, 0, s_resizeEdgeWidth, bounds.height()));
    // A band 100 wide gets strips at 0 to 4 and 96 to 100; at the minimum of 8 the two just meet.
    setCursorRect(cursor, Rect(bounds.width() - s_resizeEdgeWidth, 0, s_resizeEdgeWidth, bounds.height()));
}

} // namespace VtEditor
