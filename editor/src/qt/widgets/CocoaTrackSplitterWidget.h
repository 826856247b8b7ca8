// The Qt half of the splitter under a track's header, where the track's height is dragged: a plain
// thin bar (its group gives it the up-down resize cursor). Made by the widget factory; main thread only.
#pragma once

#include "editor/core/widgets/TrackSplitterWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"

namespace VtEditor {

class CocoaTrackSplitterWidget : public CocoaWidget, public TrackSplitterWidget {
public:
    CocoaTrackSplitterWidget(Rect const& geometry, Widget* parent, TrackHeaderWidget* header);
};

} // namespace VtEditor
