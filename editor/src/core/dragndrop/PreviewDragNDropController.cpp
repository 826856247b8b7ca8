/*
 * Turns drag events into project commands and canvas mouse events. An entry puts clips into the
 * project or resets the effect applier, moves feed the preview controller or the applier, and a
 * drop keeps what is already there while an exit takes it off again. The clips of the current drag
 * are held in m_addedMedia, those of an effect drag in m_effectApplier. Commands are merged as
 * they run, and where the selection changes, one snapshot is taken before it and one after, so the
 * order of these steps matters.
 */
#include "editor/core/dragndrop/PreviewDragNDropController.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/AddMediaOnTopAtTimeAndPointCmd.h"
#include "editor/core/commands/AddUnifiedMediasFromSourceAtPointCmd.h"
#include "editor/core/commands/SaveSelectionCmd.h"
#include "editor/core/dispatchers/MediaSizer.h"
#include "editor/core/dragndrop/ActionDragObject.h"
#include "editor/core/dragndrop/AutoframeApplier.h"
#include "editor/core/dragndrop/AutoframeDragObject.h"
#include "editor/core/dragndrop/CaptionDragObject.h"
#include "editor/core/dragndrop/DragController.h"
#include "editor/core/dragndrop/DragNDropUtil.h"
#include "editor/core/dragndrop/EffectDragObject.h"
#include "editor/core/dragndrop/MediaDragObject.h"
#include "editor/core/dragndrop/SourceDragObject.h"
#include "editor/core/dragndrop/TransitionDragObject.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/mediafilters/AutoframeFilter.h"
#include "editor/core/mediafilters/CaptionableFilter.h"
#include "editor/core/mediafilters/ClipSpeedFilter.h"
#include "editor/core/mediafilters/EffectFilter.h"
#include "editor/core/mediafilters/MediaFilterPair.h"
#include "editor/core/mediafilters/ScreenRecordingFilter.h"
#include "editor/core/preview/PreviewController.h"
#include "editor/core/preview/PreviewUtil.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/TimelineControllerInterface.h"
#include "editor/core/widgets/PreviewWidget.h"
#include "engine/playback/Preview.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/ChangeParameterKeyFrameCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/datatypes/Observable.h"
#include "medialib/effects/Effect.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMedia.h"

#include <vector>

namespace VtEditor {

namespace {

// Sends the clip through a MediaSizer made fresh for this call and reads back whether it found a
// size. A null clip counts as not visual.
bool isVisual(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    if (!clip)
        return false;
    MediaSizer sizer;
    clip->receiveDispatcher(&sizer);
    return sizer.hasSize;
}

// The tests run left to right, so a null source or one without a timeline gives false before the
// mixer is asked about.
bool sourceHasVideo(std::shared_ptr<VtMediaLib::Source const> const& source) {
    return source && source->timeline() && source->timeline()->hasVisualMixer();
}

Size canvasSize(ZuMediaLib::ZuProject const& project) {
    auto const timeline = project.timeline();
    return Size(timeline->attributeWidth()->value(), timeline->attributeHeight()->value());
}

} // namespace

// The shared pointer parameters have been moved from by the time m_effectApplier is built, so it
// is given the members instead.
PreviewDragNDropController::PreviewDragNDropController(
    DragController* dragController, std::shared_ptr<ZuMediaLib::ZuProject> project,
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead, std::shared_ptr<ZuSelectedObjects> selection,
    PreviewWidget* previewWidget, PreviewController* previewController, TimelineControllerInterface* timeline)
    : DragDestination(dragController), m_project(std::move(project)), m_playheadData(std::move(playhead)),
      m_selectedObjects(std::move(selection)), m_previewWidget(previewWidget),
      m_previewController(previewController), m_timelineController(timeline),
      m_effectApplier(m_project, m_selectedObjects) {}

// Clips still being observed can outlive this object, so it detaches from them before it goes;
// otherwise a later change would call a destroyed controller.
PreviewDragNDropController::~PreviewDragNDropController() {
    stopObserving();
}

std::shared_ptr<VtMediaLib::Project const> PreviewDragNDropController::project() const {
    return m_project;
}

// Compares by identity, so two project objects with equal contents are still different projects.
// The cast only brings the ZuProject pointer to the base type for the comparison.
bool PreviewDragNDropController::isOwnProject(DragObject* object) const {
    return object->project() == std::static_pointer_cast<VtMediaLib::Project const>(m_project);
}

// Merges only after execute returns true; merging after a command that was not recorded would
// touch earlier steps instead.
void PreviewDragNDropController::executeAndCombineCommand(
    std::shared_ptr<VtMediaLib::Command> const& command) {
    if (m_project->execute(command))
        m_project->combineLastCommands();
}

// Without playhead data the time is 0, the start of the timeline.
long long PreviewDragNDropController::playheadTime() const {
    return m_playheadData ? m_playheadData->playheadTime() : 0;
}

// Entry and exit handlers are given no mouse position, so the drag controller is asked for it.
// Without a controller the global point (0, 0) is converted, which need not be (0, 0) in the
// widget.
Point PreviewDragNDropController::widgetPointOfMouse() const {
    DragController* const drags = m_timelineController->dragController();
    return m_previewWidget->canvasPointFromGlobal(drags ? drags->globalMouseLocation() : Point(0, 0));
}

// Uses the renderer's viewport, scale and offsets as they are now, so a widget point can map to
// another canvas point once these change. Without a renderer the widget coordinates are passed on
// unchanged, with z 0.
VtMediaLib::Point PreviewDragNDropController::canvasPoint(Point const& widgetPoint) const {
    std::shared_ptr<VtRenderLib::Preview> const renderer = m_previewWidget->preview();
    if (!renderer)
        return VtMediaLib::Point(widgetPoint.x(), widgetPoint.y(), 0.0);
    return PreviewUtil::windowPtToCanvasCoordinates(VtMediaLib::Point(widgetPoint.x(), widgetPoint.y(), 0.0),
                                                    renderer->viewport(), renderer->scale(),
                                                    renderer->offsetX(), renderer->offsetY());
}

// Expects global coordinates and converts them itself; a point already in widget coordinates would
// be converted twice.
PreviewDragNDropController::MediaPtr
PreviewDragNDropController::topMostVisualMediaAt(Point const& screenPoint) const {
    return m_previewController->topMostVisualMediaAtWindowPt(
        m_previewWidget->canvasPointFromGlobal(screenPoint));
}

// --- the drag's frame
// ------------------------------------------------------------------------------------------

void PreviewDragNDropController::initializeDrag() {
    // Holds back the updates of both renderer and preview until dragEnded. The source, effect and
    // transition entries below release the renderer's earlier.
    m_previewController->rendererStartIgnoringUpdates();
    m_previewController->previewStartIgnoringUpdates();
    if (auto const renderer = m_previewWidget->preview())
        renderer->setDraggingOverPreview(true);
}

void PreviewDragNDropController::dragEnded(bool) {
    m_previewController->rendererStopIgnoringUpdates();
    m_previewController->previewStopIgnoringUpdates();
    if (auto const renderer = m_previewWidget->preview())
        renderer->setDraggingOverPreview(false);
}

bool PreviewDragNDropController::containsPoint(Point const& point) const {
    return m_previewWidget && m_previewWidget->isGlobalPointVisible(point);
}

// Draws again with the filter left by the last effect highlight, and does nothing while there is
// none.
void PreviewDragNDropController::observerUpdate() {
    if (m_highlightFilter)
        m_previewController->setDestinationHighlightForMediaEffect(true, *m_highlightFilter);
}

// --- clips and sources
// -----------------------------------------------------------------------------------------

bool PreviewDragNDropController::dragObjectEntered(MediaDragObject* object, DragSource*) {
    m_previewController->forceEndTextEditing(false);
    MediaPtr const clip = object->media(0)->media;
    // The refusals come before the first command, so a refused drag adds no clip and takes no
    // selection snapshot.
    if (object->isFromTimeline() || !isVisual(clip) || !isOwnProject(object))
        return false;
    // One mouse point serves both the placement and the entry event below, so the canvas dragging
    // starts from the spot where the clip was put.
    Point const mouse = widgetPointOfMouse();
    m_mediaOnCanvas = true;
    m_addedMedia.push_back(clip);
    // Undo brings back the selection from before the drag, redo the dropped clip's.
    SaveSelectionCmd::saveStateAndCombine(m_project, m_selectedObjects, SaveSelectionCmd::RestoreOnUndo);
    m_project->zuExecute(AddMediaOnTopAtTimeAndPointCmd::create(
        clip, Veltrano::unifiedMixer(m_project), playheadTime(), canvasPoint(mouse), m_project->actionBin()));
    m_project->combineLastCommands();
    m_selectedObjects->selectMedia(clip);
    SaveSelectionCmd::saveStateAndCombine(m_project, m_selectedObjects, SaveSelectionCmd::RestoreOnRedo);
    // Tells the canvas controller that a drag came in, with no modifiers; from here on
    // updateDraggedMedia feeds it the mouse moves.
    MouseEvent event(mouse, 0, 0.0, 1, 1);
    m_previewController->mouseDragEnteredEvent(m_previewWidget, &event);
    return true;
}

bool PreviewDragNDropController::dragObjectEntered(SourceDragObject* object, DragSource*) {
    m_previewController->forceEndTextEditing(false);
    m_previewController->rendererStopIgnoringUpdates();
    SaveSelectionCmd::saveStateAndCombine(m_project, m_selectedObjects, SaveSelectionCmd::RestoreOnUndo);
    std::shared_ptr<VtMediaLib::Source const> source = object->source();
    auto const bin = m_project->sourceBin();
    // Looks for the same file in this project's bin before loading it. For example, a file dragged
    // in for the first time is loaded by a command; when it comes again while still in the bin,
    // sourceForFile finds it and no LoadSourceCmd runs.
    if (source && !bin->containsSource(source)) {
        std::string const file =
            source->mediaFileStats() ? source->mediaFileStats()->filename() : std::string();
        source = bin->sourceForFile(file);
        if (!source) {
            auto const load = VtMediaLib::LoadSourceCmd::create(file);
            executeAndCombineCommand(load);
            source = load->source();
        }
    }
    // A source without video also gets true, but nothing is placed: the flag makes later moves
    // return false, and with no added clips the drop returns false too.
    m_mediaOnCanvas = sourceHasVideo(source);
    if (!m_mediaOnCanvas)
        return true;
    long long const time = playheadTime();
    auto const unified = Veltrano::unifiedMixerForTimeline(m_project->timeline());
    // Walks from the highest track down and stops at the first with a clip at the playhead; either
    // half of the pair counts. With four tracks and clips on 0 and 2, k = 3 finds nothing, then k
    // = 2 sets top to 2 and ends the loop. If no track has a clip there, top stays -1.
    int top = -1;
    for (int k = unified->numTracks() - 1; k >= 0 && top < 0; --k) {
        auto const at = unified->trackAtIndex(static_cast<unsigned>(k))->mediaAtTime(time);
        if (at.first || at.second)
            top = k;
    }
    Point const mouse = widgetPointOfMouse();
    auto const command = std::make_shared<AddUnifiedMediasFromSourceAtPointCmd>(
        source, time, Veltrano::unifiedMixer(m_project), top, object->defaultDuration(),
        canvasSize(*m_project), canvasPoint(mouse), m_project->actionBin());
    m_project->zuExecute(command);
    m_project->combineLastCommands();
    m_selectedObjects->deselectAll();
    // One source can yield several clips. They are all remembered, so that an exit can remove each
    // of them, and selected together.
    for (auto it = command->mediaBegin(); it != command->mediaEnd(); ++it) {
        m_addedMedia.push_back(*it);
        m_selectedObjects->selectMedia(*it);
    }
    SaveSelectionCmd::saveStateAndCombine(m_project, m_selectedObjects, SaveSelectionCmd::RestoreOnRedo);
    MouseEvent event(mouse, 0, 0.0, 1, 1);
    m_previewController->mouseDragEnteredEvent(m_previewWidget, &event);
    return true;
}

bool PreviewDragNDropController::updateDraggedMedia(Point const& point, long modifiers) {
    if (!m_mediaOnCanvas)
        return false;
    MouseEvent event(m_previewWidget->canvasPointFromGlobal(point), modifiers, 0.0, 1, 1);
    m_previewController->mouseDragEvent(m_previewWidget, &event);
    return m_mediaOnCanvas;
}

// Acceptance is tested again at each move, so a refused clip does not reach the canvas controller,
// whatever m_mediaOnCanvas holds.
bool PreviewDragNDropController::updateDragObject(MediaDragObject* object, Point const& point,
                                                  long modifiers) {
    return acceptsDragObject(object) ? updateDraggedMedia(point, modifiers) : false;
}

bool PreviewDragNDropController::updateDragObject(SourceDragObject*, Point const& point, long modifiers) {
    return updateDraggedMedia(point, modifiers);
}

// Adds nothing to the project, because the clips went in when the drag entered. The release event
// goes to the canvas controller before the clip list is emptied.
bool PreviewDragNDropController::dropClips(Point const& point) {
    m_previewWidget->makeFirstResponder();
    MouseEvent event(m_previewWidget->canvasPointFromGlobal(point), 0, 0.0, 1, 1);
    m_previewController->mouseReleaseEvent(m_previewWidget, &event);
    return dropDraggedMedia();
}

bool PreviewDragNDropController::dropDraggedMedia() {
    bool const had = !m_addedMedia.empty();
    if (had) {
        // Scrolls vertically for each clip in turn, but horizontally for the first alone. Calling
        // front() needs a non-empty list, hence the test above.
        for (MediaPtr const& clip : m_addedMedia)
            m_timelineController->scrollVerticallyToShowMedia(clip);
        m_timelineController->scrollHorizontallyToShowMedia(m_addedMedia.front());
    }
    // Forgetting the clips is what makes the drop final: a later exit finds none to remove.
    m_addedMedia.clear();
    return had;
}

bool PreviewDragNDropController::dragObjectDropped(MediaDragObject*, Point const& point) {
    return dropClips(point);
}

bool PreviewDragNDropController::dragObjectDropped(SourceDragObject*, Point const& point) {
    return dropClips(point);
}

// Takes back what an entry did. The canvas controller is told first, while the clips are still on
// their tracks; then each clip is removed and deselected. The removals are further commands merged
// into the drag's step, not an undo of it.
bool PreviewDragNDropController::draggedMediaExited() {
    if (!m_addedMedia.empty()) {
        MouseEvent event(widgetPointOfMouse(), 0, 0.0, 1, 1);
        m_previewController->mouseDragExitedEvent(m_previewWidget, &event);
    }
    for (MediaPtr const& clip : m_addedMedia) {
        // A clip whose track is gone has nothing to be removed from, so it is only deselected.
        if (auto const track = clip->parentTrack().lock()) {
            executeAndCombineCommand(VtMediaLib::RemoveMediaCmd<VtMediaLib::Media>::create(track, clip));
            // The clip object lives on in the drag: it leaves with the translation it came with.
            if (auto const visual = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clip)) {
                auto const translation = visual->translation();
                // A null translation ends the loop before its first pass; otherwise each of the
                // three components gets a command of its own.
                for (int i = 0; translation && i < 3; ++i) {
                    auto const component = translation->at(i);
                    auto const time = clip->fromParameterTime(component, VtMediaLib::RationalTime(0));
                    executeAndCombineCommand(
                        VtMediaLib::ChangeParameterKeyFrameCmd<VtMediaLib::InterpolatingParam<double>>::
                            create(VtMediaLib::ParametricHolder(clip), component, time, 0.0));
                }
            }
        }
        m_selectedObjects->deselectMedia(clip);
    }
    m_addedMedia.clear();
    return true;
}

bool PreviewDragNDropController::dragObjectExited(MediaDragObject*, DragSource*) {
    return draggedMediaExited();
}

bool PreviewDragNDropController::dragObjectExited(SourceDragObject*, DragSource*) {
    return draggedMediaExited();
}

// The same three conditions as at entry, but without ending text editing. The drag has to hold at
// least one clip, since media(0) does not check the index.
bool PreviewDragNDropController::acceptsDragObject(MediaDragObject* object) {
    return !object->isFromTimeline() && isVisual(object->media(0)->media) && isOwnProject(object);
}

// Looks at the dragged source itself, not at its counterpart in the bin, so asking loads nothing.
bool PreviewDragNDropController::acceptsDragObject(SourceDragObject* object) {
    return sourceHasVideo(object->source());
}

void PreviewDragNDropController::setDestinationHighlightForDragObject(MediaDragObject* object, DragSource*,
                                                                      bool highlight) {
    m_previewController->setDestinationHighlightForMedia(highlight && !object->isFromTimeline());
}

void PreviewDragNDropController::setDestinationHighlightForDragObject(SourceDragObject*, DragSource*,
                                                                      bool highlight) {
    m_previewController->setDestinationHighlightForMedia(highlight);
}

// --- effects and clip speed
// ----------------------------------------------------------------------------------------

bool PreviewDragNDropController::dragObjectEntered(MediaModifyingDragObject*, DragSource*) {
    m_previewController->forceEndTextEditing(false);
    m_previewController->rendererStopIgnoringUpdates();
    // Clips remembered from an earlier drag must not count towards this one, since isEffectApplied
    // decides what moves and the drop return.
    m_effectApplier.clear();
    return true;
}

// Takes the modifier off the clips again, whereas the drop just clears the applier and leaves the
// modifier on.
bool PreviewDragNDropController::dragObjectExited(MediaModifyingDragObject* object, DragSource*) {
    m_effectApplier.removeEffects(object);
    return true;
}

bool PreviewDragNDropController::updateDragObject(MediaModifyingDragObject* object, Point const& point,
                                                  long) {
    // An object from another project is not applied, but the result is still read from the
    // applier.
    if (isOwnProject(object))
        m_effectApplier.applyEffectToMedia(topMostVisualMediaAt(point), playheadTime(), object);
    return m_effectApplier.isEffectApplied();
}

bool PreviewDragNDropController::dragObjectDropped(MediaModifyingDragObject*, Point const&) {
    bool const applied = m_effectApplier.isEffectApplied();
    if (applied) {
        auto const clips = m_effectApplier.medias();
        SaveSelectionCmd::saveStateAndCombine(m_project, m_selectedObjects, SaveSelectionCmd::RestoreOnUndo);
        // Sits between the two snapshots, so that undo gives back the old selection and redo
        // selects the changed clips.
        m_timelineController->selectedObjects()->setSelectedMedia(
            std::vector<MediaPtr>(clips.begin(), clips.end()));
        SaveSelectionCmd::saveStateAndCombine(m_project, m_selectedObjects, SaveSelectionCmd::RestoreOnRedo);
        m_previewWidget->makeFirstResponder();
    }
    m_effectApplier.clear();
    return applied;
}

// A clip for which no command is made is passed over; the others still get theirs.
void PreviewDragNDropController::showEffectAppliedAnimation(std::string const& name) {
    // The feedback joins the drop's undo step.
    for (MediaPtr const& clip : m_effectApplier.medias()) {
        if (auto command = DragNDropUtil::effectAppliedCmd(clip, name))
            executeAndCombineCommand(command);
    }
}

// The cast picks the overload for the base type. Without it the call would match this very method
// and recurse without end; the same holds for the other forwarding methods below.
bool PreviewDragNDropController::dragObjectEntered(EffectDragObject* object, DragSource* source) {
    return dragObjectEntered(static_cast<MediaModifyingDragObject*>(object), source);
}

bool PreviewDragNDropController::dragObjectExited(EffectDragObject* object, DragSource* source) {
    return dragObjectExited(static_cast<MediaModifyingDragObject*>(object), source);
}

bool PreviewDragNDropController::updateDragObject(EffectDragObject* object, Point const& point,
                                                  long modifiers) {
    bool const applied = updateDragObject(static_cast<MediaModifyingDragObject*>(object), point, modifiers);
    // The highlight is rebuilt at each move, so it follows the playhead and whatever the applier
    // has just changed. The source argument is not used there, hence nullptr.
    setDestinationHighlightForDragObject(object, nullptr, true);
    return applied;
}

bool PreviewDragNDropController::dragObjectDropped(EffectDragObject* object, Point const& point) {
    // Has to come first, because the base handler clears the clips that the animation is made for.
    showEffectAppliedAnimation(object->effect()->name());
    return dragObjectDropped(static_cast<MediaModifyingDragObject*>(object), point);
}

// The cast mirrors the one made when attaching, so clips that are not Observable are passed over
// both times. Emptying the list means a second call finds nothing to detach.
void PreviewDragNDropController::stopObserving() {
    for (MediaPtr const& clip : m_observedMedia) {
        if (auto const observable = std::dynamic_pointer_cast<VtMediaLib::Observable const>(clip))
            observable->detach(this);
    }
    m_observedMedia.clear();
}

// Replaces the filter and the observed clips as a whole. The old clips are detached first, even
// for an object of another project, so calls repeated at each mouse move do not pile up
// attachments.
void PreviewDragNDropController::setDestinationHighlightForDragObject(EffectDragObject* object, DragSource*,
                                                                      bool highlight) {
    stopObserving();
    if (!isOwnProject(object))
        return;
    // Built for the current playhead time, and also when highlight is false, because the last call
    // below needs a filter either way.
    auto const byEffect = std::make_shared<EffectFilter>(object->effect(), playheadTime(), true);
    if (object->isScreenEffect() || object->isCursorEffect())
        m_highlightFilter =
            std::make_shared<MediaFilterPair>(byEffect, std::make_shared<ScreenRecordingFilter>());
    else
        m_highlightFilter = byEffect;
    if (highlight) {
        std::vector<std::shared_ptr<VtMediaLib::VisualMedia const>> visible;
        PreviewUtil::genVisualMediaListAtTime(Veltrano::unifiedMixer(m_project), playheadTime(), visible);
        // Only clips the filter accepts are observed. With three clips visible and two accepted,
        // m_observedMedia ends up with two, and a change in either draws the highlight again
        // through observerUpdate.
        for (auto const& clip : visible) {
            if (!m_highlightFilter->acceptsMedia(clip))
                continue;
            if (auto const observable = std::dynamic_pointer_cast<VtMediaLib::Observable const>(clip))
                observable->attach(this);
            m_observedMedia.push_back(clip);
        }
    }
    m_previewController->setDestinationHighlightForMediaEffect(highlight, *m_highlightFilter);
}

bool PreviewDragNDropController::dragObjectEntered(ClipSpeedDragObject* object, DragSource* source) {
    return dragObjectEntered(static_cast<MediaModifyingDragObject*>(object), source);
}

bool PreviewDragNDropController::dragObjectExited(ClipSpeedDragObject* object, DragSource* source) {
    return dragObjectExited(static_cast<MediaModifyingDragObject*>(object), source);
}

bool PreviewDragNDropController::updateDragObject(ClipSpeedDragObject* object, Point const& point,
                                                  long modifiers) {
    return updateDragObject(static_cast<MediaModifyingDragObject*>(object), point, modifiers);
}

bool PreviewDragNDropController::dragObjectDropped(ClipSpeedDragObject* object, Point const& point) {
    showEffectAppliedAnimation("Clip Speed");
    return dragObjectDropped(static_cast<MediaModifyingDragObject*>(object), point);
}

// Unlike the effect highlight, the filter lives just for this call: it is not stored in
// m_highlightFilter, and no clip is observed for it.
void PreviewDragNDropController::setDestinationHighlightForDragObject(ClipSpeedDragObject*, DragSource*,
                                                                      bool highlight) {
    m_previewController->setDestinationHighlightForMediaEffect(highlight, ClipSpeedFilter());
}

bool PreviewDragNDropController::dragObjectEntered(CaptionDragObject* object, DragSource* source) {
    return dragObjectEntered(static_cast<MediaModifyingDragObject*>(object), source);
}

bool PreviewDragNDropController::dragObjectExited(CaptionDragObject* object, DragSource* source) {
    return dragObjectExited(static_cast<MediaModifyingDragObject*>(object), source);
}

bool PreviewDragNDropController::updateDragObject(CaptionDragObject* object, Point const& point,
                                                  long modifiers) {
    return updateDragObject(static_cast<MediaModifyingDragObject*>(object), point, modifiers);
}

// Runs no applied animation, unlike the drops of effects and clip speed.
bool PreviewDragNDropController::dragObjectDropped(CaptionDragObject* object, Point const& point) {
    return dragObjectDropped(static_cast<MediaModifyingDragObject*>(object), point);
}

void PreviewDragNDropController::setDestinationHighlightForDragObject(CaptionDragObject*, DragSource*,
                                                                      bool highlight) {
    m_previewController->setDestinationHighlightForMediaEffect(highlight, CaptionableFilter());
}

// --- automatic zoom and pan
// ----------------------------------------------------------------------------------------

bool PreviewDragNDropController::updateDragObject(AutoframeDragObject*, Point const& point, long) {
    // Tests without applying: unlike the effect kinds, this one leaves the project unchanged until
    // the drop.
    MediaPtr const clip = topMostVisualMediaAt(point);
    return clip && AutoframeFilter().acceptsMedia(clip);
}

bool PreviewDragNDropController::dragObjectDropped(AutoframeDragObject* object, Point const& point) {
    // Looked up afresh at the drop point instead of being kept from the last move.
    MediaPtr const clip = topMostVisualMediaAt(point);
    if (!clip || !AutoframeFilter().acceptsMedia(clip))
        return false;
    // The factory comes from the drag controller, so a missing controller means no factory, and
    // the drop gives up before anything is changed.
    DragController* const drags = m_timelineController->dragController();
    AbstractEditorObjectFactory* const factory = drags ? drags->objectFactory() : nullptr;
    if (!factory)
        return false;
    // The plan joins the drag's undo step: one drop, one step.
    return AutoframeApplier::applyAutoframe(*factory, m_project, clip, object->transitionDuration(),
                                            canvasSize(*m_project), true);
}

void PreviewDragNDropController::setDestinationHighlightForDragObject(AutoframeDragObject*, DragSource*,
                                                                      bool highlight) {
    m_previewController->setDestinationHighlightForMediaEffect(highlight, AutoframeFilter());
}

// --- refused kinds
// -------------------------------------------------------------------------------------------------

bool PreviewDragNDropController::dragObjectEntered(TransitionDragObject*, DragSource*) {
    // The drag is refused, yet text editing still ends and the renderer takes updates again.
    m_previewController->forceEndTextEditing(false);
    m_previewController->rendererStopIgnoringUpdates();
    return false;
}

bool PreviewDragNDropController::dragObjectEntered(ActionDragObject*, DragSource*) {
    m_previewController->forceEndTextEditing(false);
    return false;
}

} // namespace VtEditor
