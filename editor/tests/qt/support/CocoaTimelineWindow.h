// A project window's timeline on the Qt half as the window makes it: a shown timeline widget of the
// given size and the real timeline controller at zoom 25 over the project, configured, laid out and
// with its clip widgets made. Where a widget kind the track area needs has no Qt half yet, no
// controller is made and `skipReason` says why. The project outlives it. Main thread.
#pragma once

#include "editor/core/datatypes/Size.h"
#include "editor/core/timeline/TimelineController.h"
#include "engine/playback/SharedPlayheadData.h"

#include <memory>
#include <string>

class QWidget;

namespace VtEditor {
class TimelineWidget;
}

namespace VtEditorTest {
struct EditorProject;
}

namespace VtEditorCocoaTest {

class CocoaTimelineWindow {
public:
    CocoaTimelineWindow(VtEditorTest::EditorProject& project, VtEditor::Size const& size);
    ~CocoaTimelineWindow();
    CocoaTimelineWindow(CocoaTimelineWindow const&) = delete;
    CocoaTimelineWindow& operator=(CocoaTimelineWindow const&) = delete;

    // The timeline widget's Qt view, where input goes and pictures are grabbed.
    QWidget* view() const;

    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead;
    VtEditor::TimelineWidget* timelineWidget = nullptr;
    std::unique_ptr<VtEditor::TimelineController> hub;
    std::string skipReason;
};

} // namespace VtEditorCocoaTest
