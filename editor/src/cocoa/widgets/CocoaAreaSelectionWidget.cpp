#include "editor/cocoa/widgets/CocoaAreaSelectionWidget.h"

#include "editor/cocoa/widgets/CocoaPlainView.h"
#include "editor/cocoa/widgets/PlainLook.h"

#include <QPainter>

namespace VtEditor {

CocoaAreaSelectionWidget::CocoaAreaSelectionWidget(Rect const& geometry, Widget* parent)
    : CocoaWidget(geometry, parent, [this](QRect const& frame) {
          return new CocoaPlainView(frame, [this](QPainter& painter) {
              if (m_showsRegion)
                  painter.fillRect(view()->rect(), PlainLook::selectedRange);
          });
      }) {}

void CocoaAreaSelectionWidget::setSelectionMode(bool on) {
    m_selectionMode = on;
}

void CocoaAreaSelectionWidget::setShowRegion(bool show) {
    m_showsRegion = show;
    update();
}

} // namespace VtEditor
