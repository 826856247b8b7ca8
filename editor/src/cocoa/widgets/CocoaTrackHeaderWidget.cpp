/*
 * Paints a track's header in layers: the background, the track's name and, while the header is
 * selected, an outline. The name is fixed at construction, while the selection is asked of the
 * core half at every paint, so a change of selection shows once the view repaints.
 */
#include "editor/cocoa/widgets/CocoaTrackHeaderWidget.h"

#include "editor/cocoa/widgets/CocoaPlainView.h"
#include "editor/cocoa/widgets/PlainLook.h"

#include <QPainter>

namespace VtEditor {

CocoaTrackHeaderWidget::CocoaTrackHeaderWidget(Rect const& geometry, Widget* parent, std::string trackName,
                                               MediaControllerInterface* controller, TrackWidget* trackWidget,
                                               std::shared_ptr<ZuSelectedObjects> selection,
                                               bool showsTrackParameters)
    : CocoaWidget(geometry, parent,
                  [this](QRect const& frame) {
                      return new CocoaPlainView(frame, [this](QPainter& painter) { draw(painter); });
                  }),
      TrackHeaderWidget(controller, trackWidget, std::move(selection)), m_trackName(std::move(trackName)),
      m_showsTrackParameters(showsTrackParameters) {}

void CocoaTrackHeaderWidget::draw(QPainter& painter) const {
    QRect const bounds = view()->rect();
    painter.fillRect(bounds, PlainLook::trackHeader);
    painter.setPen(PlainLook::clipName);
    // The text box is inset by 6 on the left and 4 on the right: a header 100 wide leaves 90 for
    // the name.
    painter.drawText(bounds.adjusted(6, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(m_trackName));
    // Drawn last so that the fill does not cover it.
    if (isSelected())
        PlainLook::outline(painter, bounds, PlainLook::selectionOutline);
}

} // namespace VtEditor
