/*
 * Draws the left and right transition widgets through one shared function, so the two sides look
 * alike. Each class stores its geometry in its sub-widget base and its transition in its core
 * base. On drawing, it passes that geometry and itself, and the function asks the core base for
 * the selected and highlighted states.
 */
#include "editor/cocoa/widgets/CocoaEdgeTransitionWidget.h"

#include "actionlib/EdgeTransition.h"
#include "editor/cocoa/widgets/PlainLook.h"

#include <QPainter>

namespace VtEditor {

namespace {

void drawEdgeTransition(QPainter& painter, Rect const& geometry, EdgeTransitionWidget const& widget) {
    // The casts cut off fractions: x 10.7 with width 20.9 becomes 10 and 20.
    QRect const veil(static_cast<int>(geometry.x()), static_cast<int>(geometry.y()),
                     static_cast<int>(geometry.width()), static_cast<int>(geometry.height()));
    painter.fillRect(veil, PlainLook::edgeTransition);
    // Selection is tested first, so a widget that is both selected and highlighted gets the
    // selection outline alone.
    if (widget.isSelected())
        PlainLook::outline(painter, veil, PlainLook::selectionOutline);
    else if (widget.isHighlighted())
        PlainLook::outline(painter, veil, PlainLook::highlightOutline);
}

} // namespace

CocoaLeftEdgeTransitionWidget::CocoaLeftEdgeTransitionWidget(
    Rect const& geometry, Widget* parent, std::shared_ptr<ZuMediaLib::LeftEdgeTransition const> transition)
    : CocoaSubWidget(parent), LeftEdgeTransitionWidget(std::move(transition)) {
    // The qualified name picks the sub-widget base's setter, the same base drawSubWidget reads the
    // geometry from.
    CocoaSubWidget::setGeometry(geometry);
}

CocoaLeftEdgeTransitionWidget::~CocoaLeftEdgeTransitionWidget() = default;

void CocoaLeftEdgeTransitionWidget::drawSubWidget(QPainter& painter, Rect const&) {
    drawEdgeTransition(painter, CocoaSubWidget::geometry(), *this);
}

CocoaRightEdgeTransitionWidget::CocoaRightEdgeTransitionWidget(
    Rect const& geometry, Widget* parent, std::shared_ptr<ZuMediaLib::RightEdgeTransition const> transition)
    : CocoaSubWidget(parent), RightEdgeTransitionWidget(std::move(transition)) {
    CocoaSubWidget::setGeometry(geometry);
}

CocoaRightEdgeTransitionWidget::~CocoaRightEdgeTransitionWidget() = default;

void CocoaRightEdgeTransitionWidget::drawSubWidget(QPainter& painter, Rect const&) {
    drawEdgeTransition(painter, CocoaSubWidget::geometry(), *this);
}

} // namespace VtEditor
