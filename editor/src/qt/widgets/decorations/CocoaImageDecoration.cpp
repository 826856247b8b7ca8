/*
 * Looks the image up once, at construction, and stretches all of it over the destination at each
 * draw, whatever its aspect.
 */
#include "editor/qt/widgets/decorations/CocoaImageDecoration.h"

#include "editor/qt/widgets/CocoaNamedImage.h"
#include "editor/qt/widgets/CocoaWidget.h"

#include <QPainter>

namespace VtEditor {

// The core's rectangle stays empty: the image keeps its own.
CocoaImageDecoration::CocoaImageDecoration(std::string const& imageName, Rect const& rect)
    : m_image(QPixmap::fromImage(namedImage(imageName))),
      m_destination(CocoaWidget::MakeNSRectFromRect(rect)) {}

void CocoaImageDecoration::draw(QPainter& painter, QRectF const& bounds) {
    if (m_image.isNull())
        return;
    // Both sides must be set: a 50 by 0 rectangle falls back to the bounds.
    bool const ownRect = m_destination.width() != 0.0 && m_destination.height() != 0.0;
    painter.drawPixmap(ownRect ? m_destination : bounds, m_image, QRectF(m_image.rect()));
}

} // namespace VtEditor
