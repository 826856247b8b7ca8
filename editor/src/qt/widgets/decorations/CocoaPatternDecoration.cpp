/*
 * Looks the image up once, at construction, and tiles it over the bounds with a texture brush at
 * each draw.
 */
#include "editor/qt/widgets/decorations/CocoaPatternDecoration.h"

#include "editor/qt/widgets/CocoaNamedImage.h"

#include <QPainter>

namespace VtEditor {

CocoaPatternDecoration::CocoaPatternDecoration(std::string const& imageName)
    : m_image(QPixmap::fromImage(namedImage(imageName))) {}

void CocoaPatternDecoration::draw(QPainter& painter, QRectF const& bounds) {
    if (!m_image.isNull())
        painter.fillRect(bounds, QBrush(m_image));
}

} // namespace VtEditor
