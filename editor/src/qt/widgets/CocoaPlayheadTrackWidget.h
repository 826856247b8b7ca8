// The Qt half of the ruler along the top of the timeline: the black strip the playhead handle slides
// in, the tick band with a mark every tick step (every fifth taller), the band of time stamps and
// the rounded left cap above the track headers. The step sizes are in ticks; the time scale turns
// them into pixels. Made by the widget factory; main thread only.
#pragma once

#include "editor/core/widgets/PlayheadTrackWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"
#include "medialib/datatypes/ProjectEditRate.h"

#include <QString>

class QPainter;

namespace VtEditor {

class CocoaPlayheadTrackWidget : public CocoaWidget, public PlayheadTrackWidget {
public:
    CocoaPlayheadTrackWidget(Rect const& geometry, Widget* parent);

    void setTickMarkStepSize(int ticks) override;
    void setTimeStampStepSize(int ticks) override;
    void setOffset(int pixels) override;
    // The ruler's left end cap, above the track headers: time 0 stands just right of it, over the
    // tracks' first column of clips.
    static constexpr int leftCap = 25;
    static constexpr int playheadHeight = 17;
    static constexpr int tickTrackHeight = 10;
    int leftCapWidth() const override { return leftCap; }
    void setImpTimeScaleController(TimeScaleControllerInterface* controller) override;

    // The stamp of a tick at the edit rate: the playhead's time code ("0:00:03:05" at 30).
    static QString timeStamp(long long ticks, VtMediaLib::ProjectEditRate::EditRate editRate);

private:
    void draw(QPainter& painter) const;
    void drawTickMarks(QPainter& painter, QRect const& bounds) const;
    void drawTimeStamps(QPainter& painter, QRect const& bounds) const;
    void drawLeftCap(QPainter& painter, QRect const& bounds) const;

    long long m_tickMarkStep = 10;
    long long m_timeStampStep = 0;
    int m_offset = 0;
    TimeScaleControllerInterface* m_timeScale = nullptr;
};

} // namespace VtEditor
