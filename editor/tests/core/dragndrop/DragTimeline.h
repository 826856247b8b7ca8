// A project window's timeline with the drag machinery for the drag tests: a real project with its
// unified mixer, the real timeline controller at zoom 25 (about 0.4775 pixels per tick, 30 ticks a
// second) over a headless timeline widget, its drop controller registered with a headless drag
// controller. Clip drags start with a press on a clip widget, as the platform delivers it; the moves
// and the release go to the drag controller at global points, as the platform's capture feeds them.
#pragma once

#include "editor/core/dragndrop/TimelineDragNDropController.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "support/EditorProject.h"
#include "support/HeadlessDragController.h"
#include "support/TestEditorObjectFactory.h"

#include <functional>
#include <memory>

namespace VtRenderLib {
class SharedPlayheadData;
}

namespace VtEditorTest {

using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

// One window's timeline over a project, registered with the drag controller. The project outlives it.
class DragWindow {
public:
    // The timeline widget at `origin` of the screen.
    DragWindow(EditorProject& project, HeadlessDragController& drags, VtEditor::Point origin = {0, 0});
    ~DragWindow();
    DragWindow(DragWindow const&) = delete;
    DragWindow& operator=(DragWindow const&) = delete;

    VtEditor::TimelineDragNDropController& drop() const;
    VtEditor::MixerController& mixer() const { return *hub->mixerController(); }

    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead;
    std::shared_ptr<VtEditor::LimitedSharedValue<double>> zoom;
    VtEditor::TimelineWidget* timelineWidget;
    std::unique_ptr<VtEditor::TimelineController> hub;
};

class DragTimeline {
public:
    explicit DragTimeline(int tracks = 3);
    // Over a project that holds what `fill` placed on its tracks before the window opened.
    DragTimeline(int tracks, std::function<void(EditorProject&)> const& fill);

    VtEditor::TimelineController& timeline() { return *window.hub; }
    VtEditor::TimelineDragNDropController& drop() { return window.drop(); }
    VtEditor::MixerController& mixer() { return window.mixer(); }
    VtEditor::MediaWidget* widget(MediaPtr const& clip) { return window.hub->mediaWidgetForMedia(clip); }

    // The global point over the time on unified track k, at the height fraction of its clip area.
    VtEditor::Point pointAt(long long time, int track, double fraction = 0.5);
    // A plain press in the middle of the clip's widget: the clip is selected and its drag starts.
    // The global press point.
    VtEditor::Point press(MediaPtr const& clip, long modifiers = 0);
    bool moveTo(VtEditor::Point const& point, long modifiers = 0);
    // Even steps from `from` to `to`, the last one on `to`.
    void moveAlong(VtEditor::Point const& from, VtEditor::Point const& to, int moves, long modifiers = 0);
    void release(VtEditor::Point const& point);
    // Press, `moves` even steps by (dx, dy) pixels, release there. The release point.
    VtEditor::Point drag(MediaPtr const& clip, double dx, double dy, int moves = 20, long modifiers = 0);
    // Every clip with its widget (a widget's making records the clip's metadata entries), then the
    // project as an edit is compared with.
    EditorProject::Snapshot snapshot();
    // Pixels for a duration at the timeline's zoom.
    double pixels(long long ticks) { return window.hub->lengthForDuration(ticks, 0); }

    InstalledTestFactory services;
    EditorProject p;
    HeadlessDragController drags;
    DragWindow window;
};

// The clips of each unified track, with the layout an edit is compared with.
std::string layoutOf(EditorProject const& p);
// A clip's start on its track, and the index of that track in the unified mixer (-1 off the tracks).
long long startOf(MediaPtr const& clip);
int trackOf(DragTimeline& t, MediaPtr const& clip);

} // namespace VtEditorTest
