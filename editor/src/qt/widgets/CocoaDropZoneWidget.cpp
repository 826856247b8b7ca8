#include "editor/qt/widgets/CocoaDropZoneWidget.h"

#include "editor/qt/widgets/CocoaPlainView.h"

#include <QPainter>

namespace VtEditor {

namespace {

constexpr double kLineWidth = 3.0;
constexpr double kCornerRadius = 8.0;

} // namespace

// The line runs half its width inside the bounds, so that all of it shows.
CocoaDropZoneWidget::CocoaDropZoneWidget(Rect const& geometry, Widget* parent)
    : CocoaWidget(geometry, parent, [this](QRect const& frame) {
          return new CocoaPlainView(frame, [this](QPainter& painter) {
              double const inset = kLineWidth / 2.0;
              painter.setRenderHint(QPainter::Antialiasing, true);
              painter.setPen(QPen(QColor(0, 0, 255), kLineWidth));
              painter.setBrush(Qt::NoBrush);
              painter.drawRoundedRect(QRectF(view()->rect()).adjusted(inset, inset, -inset, -inset),
                                      kCornerRadius, kCornerRadius);
          });
      }) {}

} // namespace VtEditor
