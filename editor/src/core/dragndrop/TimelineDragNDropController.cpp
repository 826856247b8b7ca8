// The drop controller's own part of a drag: the one undo step, entering and leaving the timeline, the
// dispatch of clip and transition drags, and the highlight frames. Placement, shifting, layout and
// autoscroll live in their own files.
#include "editor/core/dragndrop/TimelineDragNDropController.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/AddMediaOnTopAtTimeCmd.h"
#include "editor/core/dragndrop/DragController.h"
#include "editor/core/dragndrop/DragException.h"
#include "editor/core/dragndrop/MediaDragObject.h"
#include "editor/core/dragndrop/SwapTester.h"
#include "editor/core/dragndrop/TransitionDragObject.h"
#include "editor/core/project/StepNames.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/TimelineControllerInterface.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/DropZoneWidget.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/NullCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

#include <cmath>
#include <stdexcept>

namespace VtEditor {

// --- the records of one dragged clip ---------------------------------------------------------------------

TimelineDragNDropController::DraggedWidgetData::DraggedWidgetData(
    std::shared_ptr<AdjustableDraggedMediaData> data, Rect const& r)
    : mediaData(std::move(data)), rect(r) {}

TimelineDragNDropController::DraggedWidgetData::DraggedWidgetData(
    std::shared_ptr<AdjustableDraggedMediaData> data, Widget* w, Rect const& r, Point const& relative,
    MediaWidget* clipWidget)
    : mediaData(std::move(data)), widget(w), rect(r), relativeLocation(relative), mediaWidget(clipWidget) {}

// Only the drop zone goes down with the record. The two other widget pointers are plain and are
// left alone, so clearing the records does not delete the floating widgets.
TimelineDragNDropController::DraggedWidgetData::~DraggedWidgetData() {
    // The drop zone's creator gives it up; a zone its parent took down first reads as none.
    if (DropZoneWidget* zone = dropZone.get()) {
        dropZone = nullptr;
        Widget::deleteWidget(zone);
    }
}

// --- making and ending ------------------------------------------------------------------------------------

TimelineDragNDropController::TimelineDragNDropController(DragController* dragController,
                                                         TimelineControllerInterface* timeline,
                                                         std::shared_ptr<ZuMediaLib::ZuProject> project)
    : TimelineDragNDropControllerInterface(dragController), m_project(std::move(project)),
      m_timelineController(timeline), m_effectApplier(m_project, timeline->selectedObjects()),
      m_actionApplier(m_project, timeline), m_edgeTransitionApplier(m_project, timeline->selectedObjects()) {}

// The timers call back into this object, so they are stopped before its members go. The highlight
// frames are held by plain pointers and have to be deleted by hand.
TimelineDragNDropController::~TimelineDragNDropController() {
    stopTimers();
    removeHighlightedWidgets();
}

std::shared_ptr<VtMediaLib::Project const> TimelineDragNDropController::project() const {
    return m_project;
}

// Compares identity, not content: two project objects with equal contents still count as different
// projects.
bool TimelineDragNDropController::isOwnProject(DragObject* object) const {
    return object->project() == std::static_pointer_cast<VtMediaLib::Project const>(m_project);
}

void TimelineDragNDropController::stopTimers() {
    // The loop goes over the addresses of the members, so the reset empties the members themselves
    // and isShiftPending and isSwapPending read false afterwards.
    for (std::unique_ptr<Timer>* timer :
         {&m_verticalScrollTimer, &m_horizontalScrollTimer, &m_shiftingTimer, &m_swappingTimer}) {
        if (*timer) {
            (*timer)->stop();
            timer->reset();
        }
    }
}

bool TimelineDragNDropController::executeAndCombineCommand(std::shared_ptr<VtMediaLib::Command> command) {
    // Only a recorded command is merged: merging after a refused one would join the drag's step to
    // the edit before the drag.
    bool const done = m_timelineController->executeCommand(std::move(command));
    if (done)
        m_project->combineLastCommands();
    return done;
}

// The counterpart of executeAndCombineCommand for commands that the project runs itself. The same
// rule holds: a refused command must not trigger a merge.
bool TimelineDragNDropController::executeAndCombineZuCommand(std::shared_ptr<ZuMediaLib::ZuCommand> command) {
    bool const done = m_project->zuExecute(std::move(command));
    if (done)
        m_project->combineLastCommands();
    return done;
}

// Lets an error from a timer step end the drag, as no mouse event is there to report it. Without a
// drag controller the error is dropped.
void TimelineDragNDropController::failDrag(std::string const& what) {
    if (DragController* controller = dragController())
        controller->failDrag(what);
}

void TimelineDragNDropController::initializeDrag() {
    // The state is saved before the null command runs, so restoring it also takes the null command
    // off the history.
    m_savedCommandState = std::make_shared<VtMediaLib::CommandHistoryState>(m_project->commandState());
    m_nullCommand = VtMediaLib::NullCmd::create();
    m_project->execute(m_nullCommand);
    // Counted after the null command, so the drag's own entry is included. With five entries
    // before the drag the count is six, and dragEnded merges until six are left; a count taken
    // earlier would merge the drag into the edit before it.
    m_undoEntriesAtStart = m_project->commandHistory()->numUndoCommands();
    m_savedDraggedMedia.clear();
    m_draggedWidgets.clear();
    m_draggedMediaByMixer.clear();
    m_placesAtStart.clear();
}

// Goes through the tracks by index and through each track in its clip order, so two snapshots can
// be compared element by element. The clip pointer serves only as an identity and is not followed.
// Without a unified mixer the result is empty.
std::vector<TimelineDragNDropController::ClipPlace> TimelineDragNDropController::clipPlaces() const {
    std::vector<ClipPlace> places;
    auto const unified = Veltrano::unifiedMixer(m_project);
    for (int j = 0; unified && j < unified->numTracks(); ++j)
        for (MediaPtr const& clip : unified->trackAtIndex(j)->allMedias()) {
            auto const range = clip->trackRange();
            places.push_back({clip.get(), j, range.start(), range.duration()});
        }
    return places;
}

// Closes a drag whether it was dropped or not. First the display goes back to normal and leftover
// drag state is cleared, then the history is settled: either the saved state is restored, or
// everything since the start is folded into one step.
void TimelineDragNDropController::dragEnded(bool dropped) {
    if (m_verticalScrollTimer)
        m_verticalScrollTimer->stopImp();
    if (m_horizontalScrollTimer)
        m_horizontalScrollTimer->stopImp();
    MediaController* const clips = m_timelineController->mediaController();
    // Uses the list filled on entry, because the records in m_draggedWidgets are already gone
    // after a drop or an exit.
    for (MediaPtr const& clip : m_draggedMediaList) {
        setEffectsHidden(clip, false);
        if (clips) {
            if (MediaWidget* widget = m_timelineController->mediaWidgetForMedia(clip))
                widget->setReceivesUpdates(true);
        }
    }
    // A drag whose exit never arrived (its entry failed half-way) is over all the same.
    if (m_currentDragObject) {
        // A clip drop also leaves m_currentDragObject set, so this clears up after it too. If the
        // pointer stayed set, the next dragEntered would throw.
        stopTimers();
        m_draggedWidgets.clear();
        m_draggedMediaByMixer.clear();
        m_currentDragObject = nullptr;
        m_currentDragSource = nullptr;
    }
    // Taken out of the member so that a second call finds no saved state and leaves the history
    // alone.
    std::shared_ptr<VtMediaLib::CommandHistoryState> const saved = std::move(m_savedCommandState);
    m_savedCommandState.reset();
    // A drop that changed nothing (a merge with an action already there, a modifier taken back
    // before the drop) leaves no empty undo step: nothing was merged into the drag's null command.
    bool const ownClips = !m_placesAtStart.empty();
    // The first test finds a drag that merged nothing, as the null command is still on top as the
    // same object. The second is needed when commands did run but cancelled out: a clip taken from
    // tick 0 to 50 and back to 0 has merged moves, yet every place matches the snapshot.
    bool const unchanged =
        (m_nullCommand && m_project->commandHistory()->getCurrentUndoStackTop() == m_nullCommand) ||
        // The timeline's clips dragged back to where they lay.
        (ownClips && clipPlaces() == m_placesAtStart);
    m_placesAtStart.clear();
    m_nullCommand.reset();
    if (saved && (!dropped || unchanged)) {
        // Takes back the drag's commands on a cancelled drag as well as on a drop without effect.
        m_project->restoreCommandState(*saved);
    } else if (saved) {
        // Whoever executed the drag's commands, they are one step: steps opened on their own since
        // (the canvas's gesture, an applier's run) join the drag's.
        while (m_project->commandHistory()->numUndoCommands() > m_undoEntriesAtStart)
            m_project->combineLastCommands();
        // The timeline's own clips moved, along their track or to others: the step's first command
        // may be a clip taken off its track, but the user moved them.
        if (ownClips)
            StepNames::nameNewestStep(*m_project->commandHistory(),
                                      Localizer::localizeString("Move", "Undo"));
    }
}

bool TimelineDragNDropController::containsPoint(Point const& point) const {
    TimelineWidget* const widget = m_timelineController->timelineWidget();
    MixerController* const mixer = m_timelineController->mixerController();
    if (!widget || !mixer || !widget->isGlobalPointVisible(point))
        return false;
    // The bottom edge of track 0 is the lower limit. A point further down is refused even if it
    // still lies within the widget, while one exactly on the edge passes this check.
    if (point.y() > mixer->trackMediaGlobalGeometry(0).bottom())
        return false;
    Point const local = widget->mapFromGlobal(point);
    Size const frame = widget->frameSize();
    // The borders are excluded: with a frame 800 wide, an x of 0 or 800 is outside and 1 or 799 is
    // inside.
    return local.x() > 0 && local.y() > 0 && local.x() < frame.width() && local.y() < frame.height();
}

// --- entering and leaving
// -----------------------------------------------------------------------------------

bool TimelineDragNDropController::dragEntered(DragObject* object, DragSource* source) {
    // Only one drag may be over the timeline at a time. The pointer is cleared by sharedDragExited
    // or by dragEnded, so an entry before either of them breaks the protocol.
    if (m_currentDragObject)
        throw DragException();
    m_verticalAutoscrollArmed = false;
    m_currentDragObject = object;
    m_currentDragSource = source;
    double const height = object->widgetGeometry().height();
    // Keeps the grab point as a share of the height, which stays usable when the widget's height
    // changes: a value of 20 on a height of 80 gives 0.25. A widget without height gives 0 instead
    // of a division by zero.
    m_grabFraction = height != 0 ? object->yLocationRelativeToMouse() / height : 0.0;
    m_lastMousePoint = Point(0, 0);
    m_draggedMediaList.clear();
    // The records must be filled before this call, as the clip version of dragObjectEntered does.
    // With no records, as for a transition, the list stays empty and the block calculations below
    // are skipped.
    for (auto const& record : m_draggedWidgets)
        m_draggedMediaList.push_back(record->mediaData->media);
    if (!m_draggedWidgets.empty()) {
        calculateContiguousBlock();
        m_allDraggedContiguous = areAllDraggedMediaInContiguousRange();
    }
    m_trackCreated = false;
    m_trackIndexAtEntry.clear();
    m_displacedMedia.clear();
    m_shiftedMedia.clear();
    MixerController* const mixer = m_timelineController->mixerController();
    // The track count, the track rectangles and the track index of each clip are taken now, before
    // the live updates of this visit start to rearrange the timeline.
    m_trackCountAtEntry[mixer] = mixer->numberOfTrackGroups();
    m_trackMediaRects.clear();
    for (int i = 0; i < mixer->numberOfTrackGroups(); ++i)
        m_trackMediaRects[i] = mixer->trackMediaGlobalGeometry(i);
    auto const unified = Veltrano::unifiedMixer(m_project);
    for (int j = 0; unified && j < unified->numTracks(); ++j) {
        for (MediaPtr const& clip : unified->trackAtIndex(j)->allMedias())
            m_trackIndexAtEntry[clip] = j;
    }
    return true;
}

bool TimelineDragNDropController::dragExited(DragObject* object, DragSource*) {
    return sharedDragExited(object);
}

// The dragged clips leave the tracks before their records are cleared. The check for the right
// object comes last, so a wrong one still finds the timers stopped and the records gone when the
// exception is thrown; m_currentDragObject then stays set until dragEnded.
bool TimelineDragNDropController::sharedDragExited(DragObject* object) {
    stopTimers();
    removeDraggedMediaFromTracks();
    m_draggedWidgets.clear();
    m_draggedMediaByMixer.clear();
    if (object != m_currentDragObject)
        throw DragException();
    m_currentDragObject = nullptr;
    return true;
}

// --- clips
// ----------------------------------------------------------------------------------------------------

bool TimelineDragNDropController::dragObjectEntered(MediaDragObject* object, DragSource* source) {
    // Another window's clips never move through this window's history.
    if (!isOwnProject(object))
        return false;
    m_horizontalGrabOffset = 0;
    // Records saved by an earlier exit mean that the clips are coming back, so their data is used
    // again. The first entry of a drag has none and builds them from the drag object.
    if (m_savedDraggedMedia.empty())
        updateDraggedWidgetDataFromDragObject(object);
    else
        updateDraggedWidgetDataFromDraggedMediaData(object);
    m_dragFromOwnTimeline = true;
    MediaController* const clips = m_timelineController->mediaController();
    if (!clips || source != static_cast<DragSource*>(clips)) {
        // Truncation goes toward zero: a relative x of 12.7 gives 8, and -30.5 gives -34. Drags
        // from this timeline's own clips keep the offset at 0.
        m_horizontalGrabOffset = static_cast<int>(std::trunc(object->locationRelativeToMouse().x() - 4));
        m_dragFromOwnTimeline = false;
    } else if (m_placesAtStart.empty() && m_savedDraggedMedia.empty()) {
        // Taken only on the first entry. On a return the dragged clips have already been off their
        // tracks, so a snapshot made then would not show where the drag began.
        m_placesAtStart = clipPlaces();
    }
    dragEntered(object, source);
    return true;
}

bool TimelineDragNDropController::dragObjectExited(MediaDragObject* object, DragSource*) {
    if (!isOwnProject(object))
        return false;
    m_savedDraggedMedia.clear();
    for (auto const& record : m_draggedWidgets) {
        // The media data is shared, so it outlives the clearing of the records in
        // sharedDragExited. It has to be saved before that call for dragObjectEntered to find it
        // on a return.
        m_savedDraggedMedia.push_back(record->mediaData);
        if (record->widget)
            record->widget->hide();
    }
    return sharedDragExited(object);
}

bool TimelineDragNDropController::updateDragObject(MediaDragObject* object, Point const& point,
                                                   long modifiers) {
    if (!isOwnProject(object))
        return false;
    // Clip drags may make a new track, and they swap only when the widget kept its height during
    // the pause.
    return updateDraggedMedia(object, point, modifiers, true, MediaSwapTester::shared());
}

bool TimelineDragNDropController::dragObjectDropped(MediaDragObject* object, Point const& point) {
    if (!isOwnProject(object))
        return false;
    // The live updates normally have the clip on a track by now, so the drop has only to move the
    // focus. The other branch handles a clip that is on no track at the moment of the drop.
    if (!m_draggedWidgets.empty() && m_draggedWidgets.front()->mediaData->media->parentTrack().lock()) {
        if (TimelineWidget* widget = m_timelineController->timelineWidget())
            widget->makeFirstResponder();
    } else {
        MediaPtr const first = object->media(0)->media;
        if (!first->parentTrack().lock()) {
            long long time = m_timelineController->timeForGlobalPosition(point.x());
            // A point left of the timeline's start can give a negative time: -120 becomes 0.
            if (time <= 0)
                time = 0;
            // Goes through the combining helper so that the late insertion joins the drag's undo
            // step.
            executeAndCombineCommand(
                AddMediaOnTopAtTimeCmd::create(first, Veltrano::unifiedMixer(m_project), time));
        }
        m_timelineController->scrollVerticallyToShowMedia(first);
    }
    m_draggedWidgets.clear();
    m_draggedMediaByMixer.clear();
    return true;
}

bool TimelineDragNDropController::acceptsDragObject(MediaDragObject* object) {
    return isOwnProject(object);
}

void TimelineDragNDropController::setDestinationHighlightForDragObject(MediaDragObject* object,
                                                                       DragSource* source, bool highlight) {
    // Clips dragged from a timeline need no frame around the timeline they move on.
    if (dynamic_cast<MediaController*>(source) || !isOwnProject(object))
        return;
    setDestinationHighlightForTimeline(highlight);
}

// --- transitions
// ----------------------------------------------------------------------------------------------

bool TimelineDragNDropController::dragObjectEntered(TransitionDragObject* object, DragSource* source) {
    return dragEntered(object, source);
}

bool TimelineDragNDropController::dragObjectExited(TransitionDragObject* object, DragSource*) {
    return sharedDragExited(object);
}

bool TimelineDragNDropController::updateDragObject(TransitionDragObject*, Point const&, long) {
    throw std::runtime_error("Transition Drag Objects not supported.");
}

bool TimelineDragNDropController::dragObjectDropped(TransitionDragObject*, Point const&) {
    throw std::runtime_error("Transition Drag Objects not supported.");
}

// --- highlighting
// ----------------------------------------------------------------------------------------------

void TimelineDragNDropController::setDestinationHighlightForTimeline(bool highlight) {
    if (!highlight) {
        fadeOutHighlightedWidgets();
        removeHighlightedWidgets();
        return;
    }
    // Clearing first keeps repeated calls with highlight on from stacking frames on top of each
    // other.
    removeHighlightedWidgets();
    TimelineWidget* const widget = m_timelineController->timelineWidget();
    MixerController* const mixer = m_timelineController->mixerController();
    if (!widget || !mixer)
        return;
    Rect r = m_timelineController->globalMixerRect();
    // The rectangle arrives in global coordinates, but the frame is placed inside the timeline
    // widget. With a global left of 300, a widget starting at 100 and a side bar of 60, the left
    // edge becomes 200 and then 260, so the frame starts beside the side bar.
    r.moveTo(widget->mapFromGlobal(r.topLeft()));
    r.setX(r.x() + mixer->sideBarWidth());
    Widget* const frame = DragDestination::createHighlightedWidget(widget, r, 0.2);
    if (auto* decorated = dynamic_cast<DecoratedWidget*>(frame))
        m_highlightedWidgets.push_back(decorated);
}

void TimelineDragNDropController::fadeOutHighlightedWidgets() {
    for (DecoratedWidget* widget : m_highlightedWidgets)
        widget->fadeOut(0.2);
}

void TimelineDragNDropController::removeHighlightedWidgets() {
    for (DecoratedWidget* widget : m_highlightedWidgets)
        Widget::deleteWidget(widget);
    // The deleted frames must not stay in the list, as the destructor and the next highlight call
    // go through it again.
    m_highlightedWidgets.clear();
}

} // namespace VtEditor
