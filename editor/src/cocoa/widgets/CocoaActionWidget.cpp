/*
 * Paints the animation arrow and the line between arrows, and tells which part of the arrow a
 * point hits. Hit tests take points relative to the widget's own corner, while painting uses the
 * geometry in the painter's coordinates. Both use gripWidth, so the drawn head and the grip cover
 * the same stretch.
 */
#include "editor/cocoa/widgets/CocoaActionWidget.h"

#include "editor/cocoa/widgets/PlainLook.h"

#include <QPainter>
#include <QPainterPath>

namespace VtEditor {

namespace {

QRectF toQt(Rect const& rect) {
    return QRectF(rect.x(), rect.y(), rect.width(), rect.height());
}

} // namespace

CocoaActionWidget::CocoaActionWidget(Rect const& geometry, Widget* parent, ActionPtr action)
    : CocoaSubWidget(parent), ActionWidget(std::move(action)) {
    CocoaSubWidget::setGeometry(geometry);
}

CocoaActionWidget::~CocoaActionWidget() = default;

// The right edge is excluded: at a width of 50, the grip takes x from 42 up to but not including
// 50.
bool CocoaActionWidget::hitTail(Point const& point) const {
    double const w = CocoaSubWidget::width();
    return point.y() >= 0.0 && point.y() < CocoaSubWidget::height() && point.x() >= w - gripWidth &&
           point.x() < w;
}

// Ends exactly where the grip begins, so no point hits both. An arrow no wider than gripWidth has
// no such part.
bool CocoaActionWidget::hitHead(Point const& point) const {
    double const w = CocoaSubWidget::width();
    return point.y() >= 0.0 && point.y() < CocoaSubWidget::height() && point.x() >= 0.0 &&
           point.x() < w - gripWidth;
}

void CocoaActionWidget::drawSubWidget(QPainter& painter, Rect const&) {
    QRectF const arrow = toQt(CocoaSubWidget::geometry());
    double const middle = arrow.center().y();
    // A quarter of the height but at least 2 pixels: 24 gives 6, and 6 gives 2 rather than 1.5.
    double const shaft = std::max(2.0, arrow.height() / 4.0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The shaft stops where the head starts; the lower bound of zero avoids a negative width on a
    // very short arrow.
    painter.fillRect(
        QRectF(arrow.left(), middle - shaft / 2.0, std::max(0.0, arrow.width() - gripWidth), shaft),
        PlainLook::actionArrow);
    QPainterPath head;
    head.moveTo(arrow.right() - gripWidth, arrow.top());
    head.lineTo(arrow.right(), middle);
    head.lineTo(arrow.right() - gripWidth, arrow.bottom());
    head.closeSubpath();
    painter.fillPath(head, PlainLook::actionArrow);
    // Restored first, so the outline is drawn without the antialiasing set above. Selection takes
    // precedence over highlighting.
    painter.restore();
    if (isSelected() || isHighlighted())
        PlainLook::outline(painter, arrow.toAlignedRect(),
                           isSelected() ? PlainLook::selectionOutline : PlainLook::highlightOutline);
}

CocoaActionLineWidget::CocoaActionLineWidget(Rect const& geometry, Widget* parent) : CocoaSubWidget(parent) {
    CocoaSubWidget::setGeometry(geometry);
}

CocoaActionLineWidget::~CocoaActionLineWidget() = default;

void CocoaActionLineWidget::drawSubWidget(QPainter& painter, Rect const&) {
    QRectF const line = toQt(CocoaSubWidget::geometry());
    QColor const colour = highlighted() ? PlainLook::highlightOutline : PlainLook::actionLine;
    painter.fillRect(QRectF(line.left(), line.center().y() - 1.0, line.width(), 2.0), colour);
    if (drawLeftGripper())
        painter.fillRect(QRectF(line.left(), line.top(), 2.0, line.height()), colour);
    // Starts 2 pixels before the right edge to keep the bar inside the geometry.
    if (drawRightGripper())
        painter.fillRect(QRectF(line.right() - 2.0, line.top(), 2.0, line.height()), colour);
}

} // namespace VtEditor
