// The Qt half of a track's lane, where its clip widgets stand: a plain fill, paler while the track
// is tentative (a track that a drag would make). Made by the widget factory; main thread only.
#pragma once

#include "editor/cocoa/widgets/CocoaWidget.h"
#include "editor/core/widgets/TrackWidget.h"

namespace VtEditor {

class CocoaTrackWidget : public CocoaWidget, public TrackWidget {
public:
    CocoaTrackWidget(Rect const& geometry, Widget* parent, MixerController* mixer);

    void setImpIsTentative(bool tentative) override;
    bool looksTentative() const { return m_tentative; }

private:
    bool m_tentative = false;
};

} // namespace VtEditor
