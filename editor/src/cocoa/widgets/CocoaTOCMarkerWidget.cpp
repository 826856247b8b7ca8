/*
 * Draws a marker as a diamond image centred in its view, at the core widget's opacity and within
 * an optional clip rectangle. The kind of marker picks the image at each paint; if that image is
 * null, nothing is drawn.
 */
#include "editor/cocoa/widgets/CocoaTOCMarkerWidget.h"

#include "editor/cocoa/widgets/CocoaNamedImage.h"
#include "editor/cocoa/widgets/CocoaPlainView.h"

#include <QPainter>

namespace VtEditor {

CocoaTOCMarkerWidget::CocoaTOCMarkerWidget(Rect const& geometry, Widget* parent, KeyFramePtr keyFrame)
    : CocoaWidget(geometry, parent,
                  [this](QRect const& frame) {
                      return new CocoaPlainView(frame, [this](QPainter& painter) { draw(painter); });
                  }),
      TOCMarkerWidget(std::move(keyFrame)) {}

void CocoaTOCMarkerWidget::setClipRect(Rect const& rect) {
    m_clipRect = MakeNSRectFromRect(rect);
    if (view())
        view()->update();
}

void CocoaTOCMarkerWidget::draw(QPainter& painter) {
    QWidget* const marker = view();
    QImage const& diamond = namedImage(isMediaTOCMarker() ? "TurquoiseDiamond" : "GreenDiamond");
    if (!marker || diamond.isNull())
        return;
    painter.save();
    // A width of 0 means no clipping. The rectangle is in the parent's coordinates: with the
    // marker at x = 90, a clip starting at 100 starts at 10 in the view.
    if (m_clipRect.width() != 0)
        painter.setClipRect(m_clipRect.translated(-QPointF(marker->pos())), Qt::IntersectClip);
    painter.setOpacity(TOCMarkerWidget::opacity());
    QPointF const origin((marker->width() - diamond.width()) / 2.0,
                         (marker->height() - diamond.height()) / 2.0);
    painter.drawImage(origin, diamond);
    painter.restore();
}

} // namespace VtEditor
