/*
 * Paints the splitter as a one-pixel black line across its view, through a callback handed over
 * while the base constructor makes the view.
 */
#include "editor/qt/widgets/CocoaTrackSplitterWidget.h"

#include "editor/qt/widgets/CocoaPlainView.h"

#include <QPainter>

namespace VtEditor {

CocoaTrackSplitterWidget::CocoaTrackSplitterWidget(Rect const& geometry, Widget* parent,
                                                   TrackHeaderWidget* header)
    : CocoaWidget(geometry, parent,
                  [this](QRect const& frame) {
                      return new CocoaPlainView(frame, [this](QPainter& painter) {
                          // The base stores the view only after the creator returns, so view() is
                          // asked for here, at paint time.
                          QRect const bounds = view()->rect();
                          // Halving rounds down: a height of 5 puts the line at y 2.
                          painter.fillRect(QRect(0, bounds.height() / 2, bounds.width(), 1), Qt::black);
                      });
                  }),
      TrackSplitterWidget(header) {}

} // namespace VtEditor
