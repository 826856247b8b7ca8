/*
 * Hands the base a factory for a plain view whose paint callback fills the whole view with the
 * playhead colour, with no state of its own.
 */
#include "editor/cocoa/widgets/CocoaPlayheadWidget.h"

#include "editor/cocoa/widgets/CocoaPlainView.h"
#include "editor/cocoa/widgets/PlainLook.h"

#include <QPainter>

namespace VtEditor {

CocoaPlayheadWidget::CocoaPlayheadWidget(Rect const& geometry, Widget* parent)
    : CocoaWidget(geometry, parent, [this](QRect const& frame) {
          return new CocoaPlainView(
              frame, [this](QPainter& painter) { painter.fillRect(view()->rect(), PlainLook::playhead); });
      }) {}

} // namespace VtEditor
