/*
 * Paints a marker rail in three layers, each over the last: background colour, optional texture,
 * outline. The widget's view calls the static drawRail, which takes its colours from the rail
 * passed in and can serve another view as well.
 */
#include "editor/qt/widgets/CocoaTOCMarkerRailWidget.h"

#include "editor/qt/widgets/CocoaNamedImage.h"
#include "editor/qt/widgets/CocoaPlainView.h"
#include "editor/qt/widgets/decorations/CocoaDecoration.h"

#include <QPainter>

namespace VtEditor {

CocoaTOCMarkerRailWidget::CocoaTOCMarkerRailWidget(Rect const& geometry, Widget* parent,
                                                   std::shared_ptr<VtMediaLib::Media const> clip)
    : CocoaWidget(geometry, parent,
                  [this](QRect const& frame) {
                      // The inner lambda runs only at a paint, so it can use view() and the rail
                      // half, which is constructed after the CocoaWidget base.
                      auto* rail = new CocoaPlainView(frame, [this](QPainter& painter) {
                          drawRail(painter, QRectF(view()->rect()), *this);
                      });
                      // Closed, a clip's rail is 0 high.
                      rail->setHiddenWhileEmpty(true);
                      return rail;
                  }),
      TOCMarkerRailWidget(std::move(clip)) {}

void CocoaTOCMarkerRailWidget::drawRail(QPainter& painter, QRectF const& bounds,
                                        TOCMarkerRailWidget const& rail) {
    painter.fillRect(bounds, CocoaDecoration::qtColor(rail.backgroundColor()));
    if (rail.drawBackgroundImage()) {
        QImage const& pattern = namedImage("TOCPattern");
        if (!pattern.isNull())
            painter.fillRect(bounds, QBrush(pattern));
    }
    // A stroke of width 1 along the bounds' edge: the outermost row and column of pixels.
    painter.setPen(QPen(CocoaDecoration::qtColor(rail.outlineColor()), 1.0));
    // Without this a brush left on the caller's painter would fill the rectangle over the
    // background.
    painter.setBrush(Qt::NoBrush);
    // Bounds of 100 by 20 give lines centred on 0.5 and 99.5 across, 0.5 and 19.5 down, so the
    // stroke stays inside.
    painter.drawRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace VtEditor
