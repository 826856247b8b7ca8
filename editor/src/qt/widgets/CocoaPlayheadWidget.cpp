#include "editor/qt/widgets/CocoaPlayheadWidget.h"

#include "editor/qt/widgets/CocoaNamedImage.h"
#include "editor/qt/widgets/CocoaPlainView.h"

#include <QPainter>

namespace VtEditor {

CocoaPlayheadWidget::CocoaPlayheadWidget(Rect const& geometry, Widget* parent)
    : CocoaWidget(geometry, parent, [](QRect const& frame) {
          // The handle's image stands one pixel below the top of the view.
          return new CocoaPlainView(
              frame, [](QPainter& painter) { painter.drawImage(QPointF(0, 1), handleImage()); });
      }) {
    view()->setAccessibleName(QStringLiteral("Playhead"));
    // A press in an inactive window starts dragging the handle at once.
    view()->setAlwaysAcceptsFirstMouse(true);
    Rect const current = geometry;
    setGeometry(Rect(current.x(), current.y(), handleImage().width(), current.height()));
}

QImage const& CocoaPlayheadWidget::handleImage() {
    return namedImage("playhead");
}

} // namespace VtEditor
