/*
 * Strokes a rounded frame over whatever size its view has at the time of painting; the core base
 * class supplies the rest.
 */
#include "editor/cocoa/widgets/CocoaDropZoneWidget.h"

#include "editor/cocoa/widgets/CocoaPlainView.h"

#include <QPainter>

namespace VtEditor {

CocoaDropZoneWidget::CocoaDropZoneWidget(Rect const& geometry, Widget* parent)
    : CocoaWidget(geometry, parent, [this](QRect const& frame) {
          return new CocoaPlainView(frame, [this](QPainter& painter) {
              painter.setRenderHint(QPainter::Antialiasing);
              painter.setPen(QPen(QColor(0, 0, 255), 3.0));
              // Only the outline is painted, the inside is left untouched.
              painter.setBrush(Qt::NoBrush);
              painter.drawRoundedRect(QRectF(view()->rect()), 8.0, 8.0);
          });
      }) {}

} // namespace VtEditor
