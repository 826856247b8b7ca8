/*
 * Gives the splitter between tracks a plain view filled with one colour; the header passed in goes
 * straight to the core half, and nothing here handles the dragging or reads the header.
 */
#include "editor/cocoa/widgets/CocoaTrackSplitterWidget.h"

#include "editor/cocoa/widgets/CocoaPlainView.h"
#include "editor/cocoa/widgets/PlainLook.h"

#include <QPainter>

namespace VtEditor {

CocoaTrackSplitterWidget::CocoaTrackSplitterWidget(Rect const& geometry, Widget* parent,
                                                   TrackHeaderWidget* header)
    : CocoaWidget(geometry, parent,
                  [this](QRect const& frame) {
                      return new CocoaPlainView(frame, [this](QPainter& painter) {
                          painter.fillRect(view()->rect(), PlainLook::splitter);
                      });
                  }),
      TrackSplitterWidget(header) {}

} // namespace VtEditor
