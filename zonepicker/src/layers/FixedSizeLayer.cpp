#include "zonepicker/layers/FixedSizeLayer.h"

#include "zonepicker/layers/FrameworkImages.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace Zonepicker {

std::shared_ptr<FixedSizeLayer> FixedSizeLayer::create(QSizeF fixedSize) {
    auto layer = std::shared_ptr<FixedSizeLayer>(new FixedSizeLayer);
    layer->m_fixedSize = fixedSize;
    return layer;
}

void FixedSizeLayer::setFrame(QRectF frame) {
    bool const fits = m_fixedSize.isNull() ||
                      (frame.width() <= m_fixedSize.width() && frame.height() <= m_fixedSize.height());
    Layer::setFrame(fits ? frame : QRectF(frame.topLeft(), m_fixedSize));
}

void FixedSizeLayer::drawInContext(QPainter& painter, QRectF rect) const {
    QColor const solid = QColor::fromRgbF(19 / 255.0f, 26 / 255.0f, 34 / 255.0f, 1.0f);
    QColor faded = solid;
    faded.setAlphaF(0.75f);
    painter.save();
    QPainterPath shape;
    shape.addRoundedRect(rect, cornerRadius(), cornerRadius());
    // From the bottom edge to the top edge.
    QLinearGradient gradient(rect.bottomLeft(), rect.topLeft());
    gradient.setColorAt(0.0, faded);
    gradient.setColorAt(1.0 / 3.0, solid);
    gradient.setColorAt(2.0 / 3.0, solid);
    gradient.setColorAt(1.0, faded);
    painter.fillPath(shape, gradient);
    QImage const texture = FrameworkImages::imageNamed(QStringLiteral("StrippedWindowTexture"));
    if (!texture.isNull())
        painter.fillPath(shape, QBrush(texture));
    painter.restore();
}

} // namespace Zonepicker
