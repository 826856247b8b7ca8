// The hub of a project window's timeline: every timeline controller (clips, tracks, region selection,
// playhead and ruler) and the effect, drag, marker and caption parts hold the timeline controller as
// this interface, and reach through it the project, the selection, the playhead, the widget factory,
// the time scale, snapping and each other. Edits reach the project only through its execute
// operations. The timeline controller implements it; holders never own it. Main thread only.
#pragma once

#include "editor/core/datatypes/Rect.h"
#include "editor/core/timeline/SnapControllerInterface.h"
#include "editor/core/widgets/AutoscrollObserver.h"
#include "editor/core/widgets/TimeScaleControllerInterface.h"

#include <memory>

namespace VtMediaLib {
class Command;
class Media;
} // namespace VtMediaLib

namespace VtRenderLib {
class SharedPlayheadData;
class SharedPlayState;
} // namespace VtRenderLib

namespace ZuMediaLib {
class ZuCommand;
class ZuProject;
} // namespace ZuMediaLib

namespace VtEditor {

class AbstractWidgetFactory;
class DragController;
class DragDestination;
class MediaController;
class MediaWidget;
class MixerController;
class TimelineWidget;
class TrackWidget;
class Widget;
class ZuSelectedObjects;
template <typename T> class SharedValue;

class TimelineControllerInterface : public TimeScaleControllerInterface,
                                    public SnapControllerInterface,
                                    public AutoscrollObserver {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

    ~TimelineControllerInterface() override = default;

    // --- what the window shares with the timeline ------------------------------------------------------
    virtual TimelineWidget* timelineWidget() const = 0;
    // Null when the clip has no widget (or there is no clip controller).
    virtual MediaWidget* mediaWidgetForMedia(MediaPtr const& media) const = 0;
    // The one mixer controller, whatever the clip.
    virtual MixerController* mixerControllerForMedia(MediaPtr const& media) const = 0;
    virtual MixerController* mixerController() const = 0;
    virtual std::shared_ptr<ZuSelectedObjects> selectedObjects() const = 0;
    virtual std::shared_ptr<VtRenderLib::SharedPlayheadData> playheadData() const = 0;
    virtual std::shared_ptr<VtRenderLib::SharedPlayState> playState() const = 0;

    // --- edits: the only ways the timeline's controllers change the project ---------------------------
    // Each answers what the project answers and lets its exceptions through. The combining forms
    // merge the command into the undo step before it, so one gesture stays one step.
    virtual bool executeAndCombineCommand(std::shared_ptr<VtMediaLib::Command> command) = 0;
    virtual bool executeCommand(std::shared_ptr<VtMediaLib::Command> command) = 0;
    // Opens a step that later commands are combined into.
    virtual bool executeNullCommand() = 0;
    virtual bool executeZuCommand(std::shared_ptr<ZuMediaLib::ZuCommand> command) = 0;
    virtual bool executeAndCombineZuCommand(std::shared_ptr<ZuMediaLib::ZuCommand> command) = 0;

    // --- widgets ---------------------------------------------------------------------------------------
    virtual void updateMediaWidgets() = 0;
    // Lays the horizontal scroll bar out again.
    virtual void updateScrollBar() = 0;
    virtual void updateSelectedRegionsOnTrack(TrackWidget* trackWidget) = 0;

    // --- the other controllers -------------------------------------------------------------------------
    // Null when the window has no drag driver.
    virtual DragController* dragController() const = 0;
    virtual MediaController* mediaController() const = 0;
    // The tracks' area in screen coordinates.
    virtual Rect globalMixerRect() const = 0;
    // While set, a playhead move while stopped does not scroll the view.
    virtual void setIgnorePlayheadUpdates(bool ignore) = 0;
    virtual AbstractWidgetFactory* widgetFactory() const = 0;
    virtual std::shared_ptr<ZuMediaLib::ZuProject> project() const = 0;

    // --- zoom and scrolling ----------------------------------------------------------------------------
    // Always 0: the zoom lives in the window's zoom value.
    virtual double zoomValue() const = 0;
    // By a wheel or gesture delta: half of it is added to the zoom value, never below 0.
    virtual void zoomBy(double delta) = 0;
    // False while a drag runs: the scroll bar's range and geometry are left alone.
    virtual void setWillResizeTimeline(bool willResize) = 0;
    // Horizontally; negative amounts scroll to the left.
    virtual void scrollBy(int pixels) = 0;
    virtual void scrollToMakeTimeVisible(long long ticks) = 0;
    // The tick comes to the left edge of the visible area.
    virtual void scrollToTime(long long ticks) = 0;
    virtual void scrollVerticallyToShowMedia(MediaPtr const& media) = 0;
    virtual void scrollHorizontallyToShowMedia(MediaPtr const& media) = 0;
    virtual void scrollVertically(double amount) = 0;
    // The latest time to which the playhead may be dragged.
    virtual long long maxTimeForPlayhead() const = 0;
    // The timeline's drop controller; null while drops are not built.
    virtual DragDestination* dragDestination() const = 0;

    // --- the playhead line, splits and panels ----------------------------------------------------------
    virtual void addObscuringWidget(Widget* widget) = 0;
    virtual void removeObscuringWidget(Widget* widget) = 0;
    // Whether some clip can be split at the playhead.
    virtual bool splittableMediaAtPlayhead() const = 0;
    virtual void splitAllMediaAtPlayhead() = 0;
    virtual void splitSelectedMediaAtPlayhead() = 0;
    virtual std::shared_ptr<SharedValue<bool>> propertiesPanelVisible() const = 0;
};

} // namespace VtEditor
