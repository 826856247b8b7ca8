/*
 * Converts the core's colours and rectangles to Qt's, value by value, so that the decorations can
 * paint with them.
 */
#include "editor/qt/widgets/decorations/CocoaDecoration.h"

#include "medialib/datatypes/Color.h"

#include <QRectF>

namespace VtEditor {

QColor CocoaDecoration::qtColor(VtMediaLib::Color const& color) {
    return QColor(color.red(), color.green(), color.blue(), color.alpha());
}

QRectF CocoaDecoration::qtRect() const {
    return QRectF(rect().x(), rect().y(), rect().width(), rect().height());
}

} // namespace VtEditor
