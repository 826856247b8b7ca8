// A project window's timeline on the headless half for the clip controller's tests: a real project
// with its unified mixer, the real timeline controller at zoom 25 (which makes its mixer and clip
// controllers) over a headless timeline widget, and the clip widgets those controllers make. Mouse gestures
// go through the clip widgets as the platform delivers them. Main thread.
#pragma once

#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/preview/PreviewControllerInterface.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "support/EditorProject.h"
#include "support/HeadlessWidgetFactory.h"
#include "support/TestEditorObjectFactory.h"

#include <memory>

namespace VtEditorTest {

// One project window's timeline over a project: the timeline widget and the real timeline controller
// at zoom 25, configured. The project outlives it.
class TimelineWindow {
public:
    // The canvas controller, when given, is the window's (not owned).
    explicit TimelineWindow(EditorProject& project, VtEditor::PreviewControllerInterface* preview = nullptr);
    ~TimelineWindow();
    TimelineWindow(TimelineWindow const&) = delete;
    TimelineWindow& operator=(TimelineWindow const&) = delete;

    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead;
    std::shared_ptr<VtEditor::LimitedSharedValue<double>> zoom;
    // The window's marker-rail-open and caption-editor-open values, both false at first.
    std::shared_ptr<VtEditor::SharedValue<bool>> railOpen;
    std::shared_ptr<VtEditor::SharedValue<bool>> captionEditorOpen;
    VtEditor::TimelineWidget* timelineWidget;
    std::unique_ptr<VtEditor::TimelineController> hub;
};

class ClipTimeline {
public:
    static constexpr long kOption = 8;
    static constexpr long kCommand = 4;
    static constexpr long kShift = 1;

    explicit ClipTimeline(int tracks = 3, VtEditor::PreviewControllerInterface* preview = nullptr);

    VtEditor::MediaController& clips() { return *hub->mediaController(); }
    // The clip's widget, made on demand.
    VtEditor::MediaWidget* widget(std::shared_ptr<VtMediaLib::Media const> const& clip) {
        return clips().mediaWidgetForMedia(clip);
    }

    // A press at x in the clip's widget (y in its content), then moves to the given x offsets from
    // the press point measured in the track (as the pointer moves over the timeline), then a release.
    void press(VtEditor::MediaWidget* widget, double x, long modifiers = 0, int clicks = 1);
    void dragBy(VtEditor::MediaWidget* widget, double pressX, double offset, long modifiers = 0);
    void release(VtEditor::MediaWidget* widget);
    // press at pressX, `moves` even steps to pressX + offset, release.
    void drag(VtEditor::MediaWidget* widget, double pressX, double offset, int moves, long modifiers = 0);
    // x of the right handle's outermost pixel inside the widget.
    static double rightHandle(VtEditor::MediaWidget* widget);

    InstalledTestFactory services;
    EditorProject p;
    TimelineWindow window;
    VtEditor::TimelineController* hub;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead;

private:
    double m_pressTrackX = 0;
};

} // namespace VtEditorTest
