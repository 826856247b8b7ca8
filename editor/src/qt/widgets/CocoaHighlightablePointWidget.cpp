/*
 * Joins the highlight flag kept by the core point to a sub-widget's drawing: a change of flag asks
 * for a redraw, and the redraw reads the flag back.
 */
#include "editor/qt/widgets/CocoaHighlightablePointWidget.h"

#include "editor/qt/widgets/HighlightablePointLook.h"

namespace VtEditor {

CocoaHighlightablePointWidget::CocoaHighlightablePointWidget(Rect const& geometry, Widget* parent)
    : CocoaSubWidget(parent) {
    CocoaSubWidget::setGeometry(geometry);
}

CocoaHighlightablePointWidget::~CocoaHighlightablePointWidget() = default;

void CocoaHighlightablePointWidget::setHighlighted(bool highlighted) {
    // Setting the flag to its present value ends here, so it costs no redraw.
    if (highlighted == HighlightablePointWidget::highlighted())
        return;
    HighlightablePointWidget::setHighlighted(highlighted);
    update();
}

void CocoaHighlightablePointWidget::drawSubWidget(QPainter& painter, Rect const&) {
    Rect const g = CocoaSubWidget::geometry();
    HighlightablePointLook::draw(painter, QRectF(g.x(), g.y(), g.width(), g.height()), highlighted());
}

} // namespace VtEditor
