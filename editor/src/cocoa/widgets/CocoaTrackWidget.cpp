/*
 * Fills the track's lane with one of two colours, chosen at paint time from the tentative flag,
 * which is the only state kept here.
 */
#include "editor/cocoa/widgets/CocoaTrackWidget.h"

#include "editor/cocoa/widgets/CocoaPlainView.h"
#include "editor/cocoa/widgets/PlainLook.h"

#include <QPainter>

namespace VtEditor {

CocoaTrackWidget::CocoaTrackWidget(Rect const& geometry, Widget* parent, MixerController* mixer)
    : CocoaWidget(geometry, parent,
                  [this](QRect const& frame) {
                      return new CocoaPlainView(frame, [this](QPainter& painter) {
                          painter.fillRect(view()->rect(), m_tentative ? PlainLook::tentativeTrack
                                                                       : PlainLook::trackBackground);
                      });
                  }),
      TrackWidget(mixer) {}

void CocoaTrackWidget::setImpIsTentative(bool tentative) {
    // The paint callback reads the flag, so the new colour shows only through the repaint
    // requested next.
    m_tentative = tentative;
    update();
}

} // namespace VtEditor
