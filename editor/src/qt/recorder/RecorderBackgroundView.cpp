#include "editor/qt/recorder/RecorderBackgroundView.h"

#include "editor/qt/recorder/RegionDescriptor.h"
#include "editor/qt/widgets/CocoaNamedImage.h"

#include <QPainter>
#include <QPainterPath>

namespace VtEditor {

RecorderBackgroundView::RecorderBackgroundView(QWidget* parent)
    : QWidget(parent), m_patternImage(namedImage("BackgroundTile")) {
    if (m_patternImage.isNull())
        throw RecorderInconsistency("m_patternImage is nil");
    setFocusPolicy(Qt::NoFocus);
}

void RecorderBackgroundView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The whole panel each time, so that a partial update never draws a border inside it; lines on
    // half points fall on whole pixels.
    QRectF const outer = QRectF(rect()).adjusted(1.0, 1.0, -1.0, -1.0).translated(0.5, 0.5);
    QPainterPath panel;
    panel.addRoundedRect(outer, kCornerRadius, kCornerRadius);
    painter.fillPath(panel, QBrush(m_patternImage));
    painter.setPen(QPen(outerLineColor(), 1.0));
    painter.drawPath(panel);
    QPainterPath inner;
    inner.addRoundedRect(outer.adjusted(1.0, 1.0, -1.0, -1.0), kCornerRadius, kCornerRadius);
    painter.setPen(QPen(innerLineColor(), 1.0));
    painter.drawPath(inner);
}

} // namespace VtEditor
