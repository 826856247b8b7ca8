// The Qt half of a track's lane, where its clip widgets stand: a hairline in the track border colour
// along its top, dashed 8 on, 8 off while the track is tentative (made during a drag still under
// way), and under its clips' views the boxes of the short clips it draws itself (see
// TrackWidget::LaneBox). The lane's own view lets mouse events through to the view under it, but for
// presses on those boxes, which go to their clips' views. Made by the widget factory; main thread only.
#pragma once

#include "editor/core/widgets/TrackWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"

class QPainter;

namespace VtEditor {

class CocoaTrackWidget : public CocoaWidget, public TrackWidget {
public:
    CocoaTrackWidget(Rect const& geometry, Widget* parent, MixerController* mixer);

    void setImpIsTentative(bool tentative) override;
    bool looksTentative() const { return m_tentative; }

private:
    void draw(QPainter& painter) const;
    void drawLaneBoxes(QPainter& painter) const;

    bool m_tentative = false;
};

} // namespace VtEditor
