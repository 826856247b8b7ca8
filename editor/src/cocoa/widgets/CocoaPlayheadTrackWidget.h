// The Qt half of the ruler along the top of the timeline: a plain fill with a tick mark every tick
// step and a taller one every time-stamp step, moved by the offset. Made by the widget factory;
// main thread only.
#pragma once

#include "editor/cocoa/widgets/CocoaWidget.h"
#include "editor/core/widgets/PlayheadTrackWidget.h"

class QPainter;

namespace VtEditor {

class CocoaPlayheadTrackWidget : public CocoaWidget, public PlayheadTrackWidget {
public:
    CocoaPlayheadTrackWidget(Rect const& geometry, Widget* parent);

    void setTickMarkStepSize(int pixels) override;
    void setTimeStampStepSize(int pixels) override;
    void setOffset(int pixels) override;
    // The plain ruler has no cap at its left end.
    // The ruler's left end cap, above the track headers: time 0 stands just right of it, over the
    // tracks' first column of clips.
    static constexpr int leftCap = 25;
    int leftCapWidth() const override { return leftCap; }
    void setImpTimeScaleController(TimeScaleControllerInterface* controller) override;

private:
    void draw(QPainter& painter) const;

    int m_tickMarkStep = 0;
    int m_timeStampStep = 0;
    int m_offset = 0;
    TimeScaleControllerInterface* m_timeScale = nullptr;
};

} // namespace VtEditor
