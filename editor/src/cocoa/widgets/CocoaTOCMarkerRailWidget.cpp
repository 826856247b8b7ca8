/*
 * Supplies the rail's view, a plain one that its paint callback fills from edge to edge in a
 * single colour. The clip is handed on to the core half of the widget and plays no part in the
 * painting.
 */
#include "editor/cocoa/widgets/CocoaTOCMarkerRailWidget.h"

#include "editor/cocoa/widgets/CocoaPlainView.h"
#include "editor/cocoa/widgets/PlainLook.h"

#include <QPainter>

namespace VtEditor {

CocoaTOCMarkerRailWidget::CocoaTOCMarkerRailWidget(Rect const& geometry, Widget* parent,
                                                   std::shared_ptr<VtMediaLib::Media const> clip)
    : CocoaWidget(geometry, parent,
                  [this](QRect const& frame) {
                      return new CocoaPlainView(frame, [this](QPainter& painter) {
                          painter.fillRect(view()->rect(), PlainLook::markerRail);
                      });
                  }),
      TOCMarkerRailWidget(std::move(clip)) {}

} // namespace VtEditor
