// The Qt half of the timeline area holding the tracks: a decorated view with a flat fill in the
// timeline background colour and a one-pixel outline across it, 15 pixels above its bottom edge,
// that follows every resize. Files and the editor's own drags are dropped on it. Made by the widget
// factory; main thread only.
#pragma once

#include "editor/core/widgets/ResizeEventHandler.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"

namespace VtEditor {

class CocoaDecoratedView;

class CocoaTimelineWidget : public CocoaWidget, public TimelineWidget, public ResizeEventHandler {
public:
    CocoaTimelineWidget(Rect const& geometry, Widget* parent);
    ~CocoaTimelineWidget() override;
    std::string widgetType() override;

    void resizeEvent(Widget* widget, Size const& newSize) override;

    // Decoration 0 is the fill, 1 the outline.
    CocoaDecoratedView* decoratedView() const;
    // How far above the bottom edge the outline runs.
    static constexpr double outlineRise = 15.0;
};

} // namespace VtEditor
