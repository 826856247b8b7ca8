// The Qt half of the timeline area holding the tracks: a plain dark fill. Made by the widget
// factory; main thread only.
#pragma once

#include "editor/cocoa/widgets/CocoaWidget.h"
#include "editor/core/widgets/TimelineWidget.h"

namespace VtEditor {

class CocoaTimelineWidget : public CocoaWidget, public TimelineWidget {
public:
    CocoaTimelineWidget(Rect const& geometry, Widget* parent);
    std::string widgetType() override;
};

} // namespace VtEditor
