#include "editor/cocoa/widgets/CocoaTimelineWidget.h"

#include "editor/cocoa/widgets/CocoaDragAdaptor.h"
#include "editor/cocoa/widgets/CocoaPlainView.h"
#include "editor/cocoa/widgets/CocoaWidgetView.h"
#include "editor/cocoa/widgets/PlainLook.h"

#include <QPainter>

namespace VtEditor {

CocoaTimelineWidget::CocoaTimelineWidget(Rect const& geometry, Widget* parent)
    : CocoaWidget(geometry, parent, [this](QRect const& frame) {
          return new CocoaPlainView(frame, [this](QPainter& painter) {
              painter.fillRect(view()->rect(), PlainLook::timelineBackground);
          });
      }) {
    // Files from the file manager and the editor's own drags are dropped on the timeline.
    view()->registerForDraggedTypes({QStringLiteral("text/uri-list"), CocoaDragAdaptor::pasteboardType()});
}

std::string CocoaTimelineWidget::widgetType() {
    assertIsNotDeleted();
    return "TimelineWidget";
}

} // namespace VtEditor
