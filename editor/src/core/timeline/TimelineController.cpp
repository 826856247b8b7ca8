/*
 * Joins the parts of the timeline panel: it builds the clip, mixer, region, ruler, marker and
 * caption controllers, passes calls on to them, and turns playhead, selection, mixer and drag
 * notifications into widget updates. Building takes two steps: the constructor makes the
 * observers, snapping and clip parts, and configure(), run at the latest by the first resize,
 * makes the parts that need the mixer and ruler widgets. A part whose inputs are missing stays
 * null, so the pass-through calls test for it and give a neutral answer. The handlers share
 * m_trackedSelection, the selection last drawn, and m_willResizeTimeline, which is false during a
 * drag.
 */
#include "editor/core/timeline/TimelineController.h"

#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/EdgeTransition.h"
#include "actionlib/EdgeTransitionBin.h"
#include "actionlib/ZuProject.h"
#include "editor/core/application/UpdateResponder.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/dragndrop/DragController.h"
#include "editor/core/dragndrop/TimelineDragNDropController.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/selection/LinkedClips.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/CaptionTimelineEditor.h"
#include "editor/core/timeline/ClipSpeedEffect.h"
#include "editor/core/timeline/DelayedMixerObserver.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/PlayheadController.h"
#include "editor/core/timeline/RegionSelectionController.h"
#include "editor/core/timeline/TOCController.h"
#include "editor/core/timeline/TOCEntryTimes.h"
#include "editor/core/timeline/TimelineSnapper.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/NullCmd.h"
#include "medialib/effects/Effect.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace VtEditor {

// Where the snap guides go: over the tracks, at a tick's x plus the side bar.
class TimelineController::GuideLayout : public SnapGuideLayout {
public:
    // Keeps a reference to the controller that owns it through m_guideLayout, so it must not be
    // handed to anything that outlives the controller.
    explicit GuideLayout(TimelineController const& controller) : m_controller(controller) {}
    double guideXForTime(long long ticks) const override {
        return m_controller.positionForTime(ticks) + m_controller.sideBarWidth();
    }
    Rect globalMixerRect() const override { return m_controller.globalMixerRect(); }

private:
    TimelineController const& m_controller;
};

// The project, playhead data, selection, flags, drag controller and timeline widget may each be
// null; what depends on them is then not made. m_scale takes the member m_zoomValue rather than
// the parameter, because the parameter has been moved from by then and the member is set even when
// no zoom value was passed.
TimelineController::TimelineController(
    std::shared_ptr<ZuMediaLib::ZuProject> project,
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playheadData,
    std::shared_ptr<VtRenderLib::SharedPlayState> playState, std::shared_ptr<ZuSelectedObjects> selection,
    std::shared_ptr<EditorViewData const> viewData, std::shared_ptr<LimitedSharedValue<double>> zoomValue,
    std::shared_ptr<SharedProjectViewState> projectViewState, Flag markerRailOpen, Flag effectsVisible,
    Flag captionEditorOpen, CaptionEditorPositioner* positioner,
    std::shared_ptr<VtMediaLib::Attribute<bool> const> captionsEnabled, Flag captionFlag,
    TimelineWidget* timelineWidget, PreviewControllerInterface* previewController,
    DragController* dragController, AbstractWidgetFactory* widgetFactory, Flag propertiesPanelVisible,
    Flag editAllKeyframes, TOCEntryController* entryController, TOCEditorOpener* editorOpener,
    CaptionEditorOpener* captionEditorOpener)
    : m_project(std::move(project)), m_viewData(std::move(viewData)),
      m_captionsEnabled(std::move(captionsEnabled)), m_captionFlag(std::move(captionFlag)),
      m_playheadData(std::move(playheadData)), m_playState(std::move(playState)),
      m_selection(std::move(selection)),
      m_zoomValue(zoomValue ? std::move(zoomValue) : std::make_shared<LimitedSharedValue<double>>()),
      m_projectViewState(std::move(projectViewState)), m_markerRailOpen(std::move(markerRailOpen)),
      m_effectsVisible(std::move(effectsVisible)), m_captionEditorOpen(std::move(captionEditorOpen)),
      m_propertiesPanelVisible(std::move(propertiesPanelVisible)),
      m_editAllKeyframes(std::move(editAllKeyframes)), m_scrollValue(std::make_shared<SharedValue<int>>(0)),
      m_widgetFactory(widgetFactory), m_timelineWidget(timelineWidget),
      m_previewController(previewController), m_dragController(dragController),
      m_entryController(entryController), m_editorOpener(editorOpener), m_positioner(positioner),
      m_captionEditorOpener(captionEditorOpener), m_scale(m_zoomValue) {
    // The responders capture this and are owned by the controller, so their callbacks end with it.
    // disconnectPlayhead() drops this one earlier.
    if (m_playheadData)
        m_playheadObserver =
            std::make_unique<UpdateResponder>(m_playheadData.get(), [this] { playheadChanged(); });
    if (m_selection)
        m_selectionObserver =
            std::make_unique<UpdateResponder>(m_selection.get(), [this] { selectedObjectsChanged(); });
    if (m_markerRailOpen)
        m_markerRailOpenObserver =
            std::make_unique<UpdateResponder>(m_markerRailOpen.get(), [this] { TOCStateChanged(); });
    if (m_captionEditorOpen)
        m_captionEditorOpenObserver =
            std::make_unique<UpdateResponder>(m_captionEditorOpen.get(), [this] { TOCStateChanged(); });

    if (m_project)
        m_snapper = std::make_shared<TimelineSnapper>(m_project, m_playheadData, m_markerRailOpen);
    // The guides are built from the snapper and the layout, so both come first; without a project
    // there is no snapper and therefore no guides.
    m_guideLayout = std::make_unique<GuideLayout>(*this);
    if (m_snapper)
        m_guides = std::make_unique<SnapGuides>(*m_snapper, m_scale, *m_guideLayout, m_widgetFactory,
                                                m_timelineWidget);

    // Without a project there is no timeline to show: no clip controller either.
    if (m_project) {
        // The clip controller receives this while the panel is half built. The mixer controller
        // follows only in configure(), so until then mixerController() answers null.
        m_mediaController = std::make_unique<MediaController>(
            this, m_previewController, m_project->actionBin(), m_project->audioActionBin(),
            m_project->videoEdgeTransitionBin(), m_project->audioEdgeTransitionBin(), m_projectViewState,
            m_editAllKeyframes, m_markerRailOpen, m_effectsVisible, nullptr, m_entryController,
            m_captionEditorOpener, m_scrollValue);
    }
    // The drop controller needs both a project to edit and a drag controller to listen to. The
    // widget gets a plain pointer to it, which the destructor takes back.
    if (m_project && m_dragController) {
        m_dropController = std::make_unique<TimelineDragNDropController>(m_dragController, this, m_project);
        if (m_timelineWidget)
            m_timelineWidget->setDragDestination(m_dropController.get());
    }

    if (m_timelineWidget) {
        // This registration is what starts the second step: resizeEvent() calls configure().
        m_timelineWidget->addResizeEventHandler(this);
        if (m_mediaController)
            m_timelineWidget->addResizeEventHandler(m_mediaController.get());
    }

    // From here on the history and the drag controller hold a pointer to this object; the
    // destructor undoes both registrations.
    if (m_project)
        m_project->commandHistory()->attach(this);
    if (m_dragController)
        m_dragController->addObserver(this);
}

// Unregisters from those that call back before the parts they would reach are gone, then destroys
// the parts in a fixed order. A part added to a notifier elsewhere in this class needs its removal
// here too.
TimelineController::~TimelineController() {
    if (m_dragController) {
        m_dragController->removeObserver(this);
        // configure() adds the marker controller as a drag observer of its own, so it has to be
        // removed while it still exists.
        if (m_tocController)
            m_dragController->removeObserver(m_tocController.get());
    }
    // The widget must let go of its drop target before the reset below destroys it.
    if (m_timelineWidget && m_dropController)
        m_timelineWidget->setDragDestination(nullptr);
    m_dropController.reset();
    // Detaches from the very notifier that setUpMixers() attached to and kept; it is null when
    // there was no mixer.
    if (m_mixerNotifier)
        m_mixerNotifier->detachAddObserver(this);
    if (m_project)
        m_project->commandHistory()->detach(this);
    // The clip controller first: it detaches from the model and its widgets while the mixer
    // controller it asks still lives.
    m_mediaController.reset();
    m_mixerController.reset();
    m_regionController.reset();
    m_tocController.reset();
    m_captionEditor.reset();
    m_playheadController.reset();
}

// ---- accessors -------------------------------------------------------------------------------------------

MediaWidget* TimelineController::mediaWidgetForMedia(MediaPtr const& media) const {
    return m_mediaController ? m_mediaController->mediaWidgetForMedia(media) : nullptr;
}

// One mixer controller serves all clips, so the clip is not looked at.
MixerController* TimelineController::mixerControllerForMedia(MediaPtr const&) const {
    return mixerController();
}

MixerController* TimelineController::mixerController() const {
    return m_mixerController.get();
}

MediaController* TimelineController::mediaController() const {
    return m_mediaController.get();
}

// Before setUpMixers() has run there is no mixer area, and the answer is a default rectangle. The
// snap guides read their area through here as well.
Rect TimelineController::globalMixerRect() const {
    return m_mixerController ? m_mixerController->globalRect() : Rect();
}

Widget* TimelineController::trackRegionWidget() const {
    return m_mixerController ? m_mixerController->trackRegionWidget() : nullptr;
}

long long TimelineController::playheadTime() const {
    return m_playheadData ? m_playheadData->playheadTime() : 0;
}

bool TimelineController::isMediaSelected(MediaPtr const& media) const {
    return m_selection && m_selection->isMediaSelected(media);
}

TimelineController::MediaList TimelineController::mediasAtTime(long long ticks,
                                                               MediaFilter const& filter) const {
    // An empty list stands both for no clip at the time and for a panel without a mixer controller
    // yet.
    if (!m_mixerController)
        return {};
    return *m_mixerController->mediasAtTime(ticks, filter);
}

// ---- edits ------------------------------------------------------------------------------------------------

bool TimelineController::executeCommand(std::shared_ptr<VtMediaLib::Command> command) {
    // Precondition for this and the other edit calls: the controller was made with a project.
    return m_project->execute(std::move(command));
}

bool TimelineController::executeAndCombineCommand(std::shared_ptr<VtMediaLib::Command> command) {
    // The result is kept from the execution, so the caller learns whether the command ran and not
    // how the combining went.
    bool const done = executeCommand(std::move(command));
    m_project->combineLastCommands();
    return done;
}

bool TimelineController::executeNullCommand() {
    return executeCommand(VtMediaLib::NullCmd::create());
}

bool TimelineController::executeZuCommand(std::shared_ptr<ZuMediaLib::ZuCommand> command) {
    return m_project->zuExecute(std::move(command));
}

bool TimelineController::executeAndCombineZuCommand(std::shared_ptr<ZuMediaLib::ZuCommand> command) {
    bool const done = m_project->zuExecute(std::move(command));
    m_project->combineLastCommands();
    return done;
}

// ---- pass-through ---------------------------------------------------------------------------------------

void TimelineController::setIgnoreUpdates(bool ignore) {
    if (m_mixerController)
        m_mixerController->setIgnoreUpdates(ignore);
}

void TimelineController::setIgnoreNewMediaWidgets(bool ignore) {
    if (m_mediaController)
        m_mediaController->setIgnoreNewMediaWidgets(ignore);
}

void TimelineController::updateSelectedRegionsOnTrack(TrackWidget*) {
    // The track argument is not used: the region widgets of all tracks are updated.
    if (m_regionController)
        m_regionController->updateAllWidgets();
}

void TimelineController::addObscuringWidget(Widget* widget) {
    if (m_playheadController)
        m_playheadController->addObscuringWidget(widget);
}

void TimelineController::removeObscuringWidget(Widget* widget) {
    if (m_playheadController)
        m_playheadController->removeObscuringWidget(widget);
}

void TimelineController::increaseTrackHeights() {
    if (m_mixerController)
        m_mixerController->increaseTrackHeights();
}

void TimelineController::decreaseTrackHeights() {
    if (m_mixerController)
        m_mixerController->decreaseTrackHeights();
}

bool TimelineController::canIncreaseTrackHeights() const {
    return m_mixerController && m_mixerController->canIncreaseTrackHeights();
}

bool TimelineController::canDecreaseTrackHeights() const {
    return m_mixerController && m_mixerController->canDecreaseTrackHeights();
}

long long TimelineController::firstTOCEntryTime() const {
    // kNoEntry covers two cases, no such entry and no marker controller. It is the lowest long
    // long, so a caller has to test for it before using the answer as a time. The same holds for
    // the three calls below.
    return m_tocController ? m_tocController->firstTOCEntryTime() : TOCEntryTimes::kNoEntry;
}

long long TimelineController::lastTOCEntryTime() const {
    return m_tocController ? m_tocController->lastTOCEntryTime() : TOCEntryTimes::kNoEntry;
}

long long TimelineController::nextTOCEntryTime(long long time) const {
    return m_tocController ? m_tocController->nextTOCEntryTime(time) : TOCEntryTimes::kNoEntry;
}

long long TimelineController::previousTOCEntryTime(long long time) const {
    return m_tocController ? m_tocController->previousTOCEntryTime(time) : TOCEntryTimes::kNoEntry;
}

void TimelineController::setIsSnappingEnabled(bool enabled) {
    // Guides exist only with a project; without them the setting is dropped and
    // isSnappingEnabled() answers false.
    if (m_guides)
        m_guides->setIsSnappingEnabled(enabled);
}

bool TimelineController::isSnappingEnabled() const {
    return m_guides && m_guides->isSnappingEnabled();
}

void TimelineController::clearSelectedMedia() {
    if (m_selection)
        m_selection->deselectAll();
}

void TimelineController::disconnectPlayhead() {
    // Dropping the responder ends the calls to playheadChanged(), so the playhead widget no longer
    // follows through it and a played selection is no longer stopped at its end. Nothing here
    // makes the responder again.
    m_playheadObserver.reset();
}

void TimelineController::addTrack(std::shared_ptr<VtMediaLib::Mixer const> const&) {
    throw std::runtime_error("TimelineController::addTrack not implemented");
}

// ---- configuration ---------------------------------------------------------------------------------------

void TimelineController::configure() {
    // Each resize event calls this, but the parts below must be made and registered once;
    // m_configured turns later calls away.
    if (m_configured)
        return;
    // Made before the mixers because setUpMixers() hands it to the mixer controller as mouse and
    // track resize handler. Its parent widget follows afterwards, as that widget belongs to the
    // mixer controller.
    if (m_project)
        m_regionController = std::make_unique<RegionSelectionController>(this, m_project->commandHistory());
    setUpMixers(m_selection, m_markerRailOpen, m_viewData, m_widgetFactory);
    if (m_regionController && m_mixerController)
        m_regionController->setParentWidget(m_mixerController->trackRegionWidget());
    // The ruler's mouse events come here first.
    if (m_widgetFactory && m_timelineWidget && m_project)
        m_playheadController = std::make_unique<PlayheadController>(
            this, this, m_entryController, m_zoomValue, m_timelineWidget, m_widgetFactory);
    // A timeline made without the window's rail-open flag has no rail, one without a selection no
    // caption strip.
    int const header = static_cast<int>(headerWidth());
    if (m_project && m_mediaController && m_playheadController && m_markerRailOpen) {
        // The marker controller is given the ruler's track widget, which is why the playhead
        // controller has to exist by now.
        m_tocController = std::make_unique<TOCController>(
            m_project, this, this, m_mediaController.get(), m_markerRailOpen, m_editorOpener,
            m_timelineWidget, m_playheadController->playheadTrackWidget(), m_selection, m_playheadData,
            m_playState, m_widgetFactory, header, m_entryController);
        if (m_dragController)
            m_dragController->addObserver(m_tocController.get());
        // Places the markers that are already in the project, without waiting for a change to
        // report them.
        m_tocController->relocateMarkerWidgets();
    }
    if (m_project && m_mediaController && m_playheadController && m_selection) {
        m_captionEditor = std::make_unique<CaptionTimelineEditor>(
            m_project, m_selection, this, m_playheadData, m_playState, m_captionsEnabled, m_timelineWidget,
            header, m_positioner, m_widgetFactory, m_captionFlag);
        // The caption editor exists only from here on, so the presenter stored in this controller
        // is handed over now.
        m_captionEditor->setCaptionSettingsPresenter(m_captionSettingsPresenter);
    }
    // Passes null when no marker controller was made above, so the clip controller then has no
    // such handler.
    if (m_mediaController)
        m_mediaController->setTOCMouseHandler(m_tocController.get());
    setUpHorizontalScrollBar(m_widgetFactory);
    resizeTimelineScrollBar();
    // The playhead stands at its time from the start, as the playhead controller places it.
    movePlayheadWidget();
    m_configured = true;
}

void TimelineController::setUpMixers(std::shared_ptr<ZuSelectedObjects> const& selection,
                                     Flag const& markerRailOpen,
                                     std::shared_ptr<EditorViewData const> const& viewData,
                                     AbstractWidgetFactory* widgetFactory) {
    // Returning here leaves m_mixerController null, the case that the accessors and pass-through
    // calls test for.
    if (!widgetFactory || !m_timelineWidget || !m_mediaController)
        return;
    m_mixerWidget = widgetFactory->createDecoratedWidget(Rect(0, 40, 200, 80), m_timelineWidget);
    m_mixerController = std::make_unique<MixerController>(m_mixerWidget, selection, markerRailOpen, viewData,
                                                          this, m_mediaController.get());
    // The observer and the handlers are in place before setMixer(), so what the mixer controller
    // reports while it takes up the mixer already arrives here. The region controller may be null.
    m_mixerController->addMixerObserver(this);
    m_mixerController->setMouseHandler(m_regionController.get());
    m_mixerController->setTrackResizeEventHandler(m_regionController.get());
    m_mixerController->configure(widgetFactory);
    auto const mixer = Veltrano::unifiedMixer(m_project);
    m_mixerController->setMixer(mixer, viewData, MixerController::BottomUp);
    m_mixerController->addResizeEventHandler(m_mediaController.get());
    m_mixerController->addScrollObserver(m_mediaController.get());
    if (mixer) {
        // The notifier is kept in a member because the destructor has to detach from the same one.
        m_mixerNotifier = DelayedMixerObserver::observerForMixer(mixer);
        m_mixerNotifier->attachAddObserver(this);
    }
}

// Lays the panel out anew, and the order counts. configure() comes first, since the controllers
// sized below may not exist before it. The ruler leaves room for the vertical scroll bar while the
// marker controller gets the full width: for a widget 800 wide with a scroll bar of 15, the ruler
// gets 785 and the marker controller 800. The playhead's top and bottom are worked out last, once
// the mixers and the horizontal scroll bar have their new sizes.
void TimelineController::resizeEvent(Widget*, Size const&) {
    configure();
    double const scrollBarWidth = m_mixerController ? m_mixerController->scrollBarWidth() : 0.0;
    if (m_playheadController && m_timelineWidget)
        m_playheadController->resize(static_cast<int>(m_timelineWidget->geometry().width() - scrollBarWidth));
    if (m_tocController && m_timelineWidget)
        m_tocController->resize(m_timelineWidget->geometry().width());
    resizeMixers();
    resizeTimelineScrollBar();
    if (m_playheadController && m_playheadController->playheadTrackWidget() && m_timelineWidget) {
        Widget* const ruler = m_playheadController->playheadTrackWidget();
        // The top is a point in the ruler's coordinates, one below the playhead's height. It goes
        // through global coordinates to reach those of the timeline widget, so it holds wherever
        // the ruler sits inside it.
        Point const top = m_timelineWidget->mapFromGlobal(
            ruler->mapToGlobal(Point(0.0, m_playheadController->playheadHeight() + 1)));
        m_playheadController->resize(top, playBarBottom());
    }
    if (m_regionController)
        m_regionController->update();
    // Columns coming into view may hold clip widgets a zoom left where an earlier scale put them.
    if (m_mediaController)
        m_mediaController->updateVisibleMediaRects();
}

// ---- widgets ----------------------------------------------------------------------------------------------

void TimelineController::updateMediaWidgets() {
    layOutClipWidgets(false);
}

// With onlyScaleChanged the clip controller is told of the new scale alone, which is enough when
// no clip has changed; otherwise it updates its clip widgets in full. The scroll bar follows in
// both cases, since its size depends on the layout.
void TimelineController::layOutClipWidgets(bool onlyScaleChanged) {
    if (m_mediaController && onlyScaleChanged)
        m_mediaController->scaleChanged();
    else if (m_mediaController)
        m_mediaController->updateMediaWidgets();
    resizeTimelineScrollBar();
    // An empty timeline sends the playhead back to 0. During a drag m_willResizeTimeline is false
    // and the playhead stays, because the timeline may be empty only until the drop.
    if (timelineEndTime() == 0 && m_playheadData && m_willResizeTimeline)
        m_playheadData->setPlayheadTime(0);
}

void TimelineController::updateAllWidgets() {
    updateAllWidgets(false);
}

void TimelineController::updateAllWidgets(bool onlyScaleChanged) {
    // Clips and scroll bar are laid out first, then the playhead and the region widgets that are
    // drawn over them.
    layOutClipWidgets(onlyScaleChanged);
    if (m_playheadController)
        m_playheadController->update();
    if (m_regionController)
        m_regionController->updateAllWidgets();
}

// ---- notifications ---------------------------------------------------------------------------------------

void TimelineController::playheadChanged() {
    // While a selection plays, reaching its end stops the playback. For a range that starts at 100
    // and lasts 50, the first change that reports 150 or later does so; the test is not for
    // equality because the playhead may step over the exact end. An empty range does not stop
    // anything.
    if (m_playheadData && m_playState && m_selection && m_playheadData->isPlayingSelection()) {
        auto const range = m_selection->selectedTimeRange();
        if (range.duration() != 0 && m_playheadData->playheadTime() >= range.start() + range.duration())
            m_playState->setIsPlaying(false);
    }
    // Runs after a stop too, so the widget shows the time at which playback ended.
    movePlayheadWidgetAfterTimeChange();
}

// Brings m_trackedSelection in line with the selection and redraws the clips of what came or went.
// If the selection can tell the change since the tracked revision, just that change is applied; on
// the first call, or when it answers null, the two whole sets are compared. With A and B tracked
// and B and C now selected, A and C are redrawn and B is left alone.
void TimelineController::selectedObjectsChanged() {
    // Usually the tracked selection is the selection before this one change: it follows the change.
    auto const change = m_trackedRevision ? m_selection->changeSince(*m_trackedRevision) : nullptr;
    // Noted before any widget is redrawn, so a selection change made during the redraw is counted
    // from this revision and not applied twice.
    m_trackedRevision = m_selection->revision();
    // The objects that came or went (held by the change, or by `left` for those found here); their
    // widgets are redrawn together once the set is followed.
    // The kept room taken for this change (a change told from within this one finds none).
    std::vector<SelectedObject const*> changed;
    changed.swap(m_changedObjects);
    changed.clear();
    // `left` and `now` are declared outside the branches because `changed` holds plain pointers
    // into them, which must stay valid until refreshWidgetsOf() has returned.
    std::vector<SelectedObject> left;
    SelectedObjectSet now;
    if (change) {
        changed.reserve(change->removed.size() + change->added.size());
        for (SelectedObject const& gone : change->removed) {
            // An object that was not tracked was not drawn as selected, so its removal needs no
            // redraw.
            if (m_trackedSelection.erase(gone) != 0)
                changed.push_back(&gone);
        }
        // The change lists what came in the selection's order: each entry usually goes in right after
        // the one before, which the hint finds without walking the tree (a select all of 10,000 clips).
        auto hint = m_trackedSelection.begin();
        for (SelectedObject const& object : change->added) {
            // An insert with a hint returns an iterator whether or not the object was there
            // already, so the size tells the two apart: if it has not grown, the object was
            // tracked before and is not redrawn.
            std::size_t const before = m_trackedSelection.size();
            hint = std::next(m_trackedSelection.insert(hint, object));
            if (m_trackedSelection.size() != before)
                changed.push_back(&object);
        }
    } else {
        now = m_selection->selectedSet();
        for (auto tracked = m_trackedSelection.begin(); tracked != m_trackedSelection.end();) {
            if (now.count(*tracked)) {
                ++tracked;
                continue;
            }
            // Copied before the erase, which destroys the tracked entry.
            left.push_back(*tracked);
            tracked = m_trackedSelection.erase(tracked);
        }
        // The pointers are taken only now that `left` is complete; while it was growing, its
        // entries could still move.
        for (SelectedObject const& gone : left)
            changed.push_back(&gone);
        for (auto const& object : now) {
            // The second value is false for an object tracked already, which leaves it out of the
            // redraw.
            if (m_trackedSelection.insert(object).second)
                changed.push_back(&object);
        }
    }
    refreshWidgetsOf(changed);
    // Gives the room back for the next change. The pointers left in it may dangle after this call,
    // which is why the vector is cleared before each use.
    changed.swap(m_changedObjects);
}

// Appends the clip that an object belongs to, usually with the clips linked to it; tracks, regions
// and marker key frames add nothing. The same clip may be appended more than once, so the caller
// has to deal with repeats.
void TimelineController::addMediaOf(SelectedObject const& object, std::vector<MediaPtr>& clips) {
    auto const add = [&clips](MediaPtr const& media, bool withLinked) {
        if (!media)
            return;
        clips.push_back(media);
        if (!withLinked)
            return;
        // The link iterators hold the project's lock: collect first.
        forEachLinkedClip(*media, [&clips](MediaPtr clip) { clips.push_back(std::move(clip)); });
    };
    switch (kindOf(object)) {
    case SelectedObjectKind::Clip:
        add(std::get<MediaPtr>(object), true);
        break;
    case SelectedObjectKind::CalloutVectorNode:
        add(std::get<CalloutVectorNode>(object).first, true);
        break;
    case SelectedObjectKind::ClipSpeed:
        if (auto const& speed = std::get<std::shared_ptr<ClipSpeedEffect const>>(object))
            add(speed->media(), true);
        break;
    case SelectedObjectKind::EdgeTransition:
        if (auto const& transition = std::get<std::shared_ptr<ZuMediaLib::EdgeTransition const>>(object))
            add(transition->media(), true);
        break;
    case SelectedObjectKind::Action:
        if (auto const& action = std::get<std::shared_ptr<ZuMediaLib::Action const>>(object))
            add(action->parametric(), true);
        break;
    case SelectedObjectKind::Effect:
        // The parent is held weakly and need not be a clip. If it is gone or of another kind, the
        // cast gives null, which add() drops. The false keeps the linked clips out, as an effect
        // shows on its own clip.
        if (auto const& effect = std::get<std::shared_ptr<VtMediaLib::Effect const>>(object))
            add(std::dynamic_pointer_cast<VtMediaLib::Media const>(effect->parentEffectable().lock()), false);
        break;
    case SelectedObjectKind::Track:
    case SelectedObjectKind::Region:
    case SelectedObjectKind::MarkerKeyFrame:
        break;
    }
}

// Splits the clips of the given objects by whether they have a widget: the widgets are redrawn in
// one call and the lane boxes of the other clips in a second. The pointers must stay valid for the
// whole call.
void TimelineController::refreshWidgetsOf(std::vector<SelectedObject const*> const& objects) {
    if (!m_mediaController || objects.empty())
        return;
    // Each object's clip with its linked clips (an effect's clip alone). A selected clip is looked up
    // through the entry itself, without a copy of its pointer (a select all brings 10,000); the clips
    // reached through an entry are gathered first.
    std::vector<MediaWidget*> widgets;
    // Swapping takes the kept vector out of the member, so a nested call finds an empty one there
    // and cannot disturb this list.
    widgets.swap(m_widgetsToRefresh);
    widgets.clear();
    widgets.reserve(objects.size());
    // A clip without a widget yet draws its selection when its widget is made, or in its lane's box.
    std::vector<MediaPtr> widgetless;
    auto const addWidgetOf = [this, &widgets, &widgetless](MediaPtr const& clip) {
        // Looks up existing widgets only, so a selection change does not create widgets for clips
        // that have none yet.
        if (MediaWidget* widget = m_mediaController->existingMediaWidgetForMedia(clip))
            widgets.push_back(widget);
        else
            widgetless.push_back(clip);
    };
    std::vector<MediaPtr> reached;
    bool onlyClips = true;
    for (SelectedObject const* object : objects) {
        if (kindOf(*object) != SelectedObjectKind::Clip) {
            onlyClips = false;
            addMediaOf(*object, reached);
            continue;
        }
        MediaPtr const& clip = std::get<MediaPtr>(*object);
        if (!clip)
            continue;
        addWidgetOf(clip);
        // The linked clips are only collected here; their widgets are looked up after the loop,
        // when the link iteration is over.
        forEachLinkedClip(*clip, [&reached](MediaPtr linked) { reached.push_back(std::move(linked)); });
    }
    for (MediaPtr const& clip : reached)
        addWidgetOf(clip);
    // Distinct clips without links give distinct widgets; otherwise a clip may come twice (a linked
    // pair both selected, a clip with its effect): each widget is redrawn once.
    if (!onlyClips || !reached.empty()) {
        // std::unique drops equal neighbours only, so the pointers are sorted first. With linked
        // clips A and B both selected, each is found directly and again through the other: four
        // entries become two.
        std::sort(widgets.begin(), widgets.end());
        widgets.erase(std::unique(widgets.begin(), widgets.end()), widgets.end());
    }
    m_mediaController->refreshMediaWidgets(widgets);
    m_mediaController->redrawLaneBoxesOf(widgetless);
    // Returns the vector with its capacity to the member, so that the next large selection need
    // not allocate it again.
    widgets.swap(m_widgetsToRefresh);
}

void TimelineController::observerUpdate() {
    long long const end = timelineEndTime();
    // Most of the work is skipped here: an update that leaves the timeline's end where it was does
    // not touch the scroll bar's range.
    if (end == m_lastEndTime)
        return;
    m_lastEndTime = end;
    resetHorizontalScrollBarMax();
}

void TimelineController::onMixerAddMedia(std::shared_ptr<VtMediaLib::Mixer const>,
                                         std::shared_ptr<VtMediaLib::Track const>, MediaPtr) {
    // The flag is raised for the scroll bar calls and then put back to its earlier value, not
    // simply lowered, so a clip added during a drag leaves the flag false and one added at another
    // time leaves it true.
    bool const willResize = m_willResizeTimeline;
    m_willResizeTimeline = true;
    resetHorizontalScrollBarMax();
    showHideHorizontalScrollBar();
    m_willResizeTimeline = willResize;
    if (m_scrollBar)
        m_scrollBar->update();
}

void TimelineController::onMixerRemoveMedia(std::shared_ptr<VtMediaLib::Mixer const>,
                                            std::shared_ptr<VtMediaLib::Track const>, MediaPtr) {
    // Removing the last clip returns the playhead to 0, except during a drag, which may take a
    // clip out and put it back at the drop.
    if (timelineEndTime() == 0 && m_playheadData && !(m_dragController && m_dragController->isDragging()))
        m_playheadData->setPlayheadTime(0);
}

DragDestination* TimelineController::dragDestination() const {
    return m_dropController.get();
}

// Opens the state that dragEnded() closes: tracks made from now on count as tentative, and the
// timeline keeps its size until the drag is over.
void TimelineController::dragStarted(std::shared_ptr<DragObject>) {
    setAreNewTracksTentative(true);
    m_willResizeTimeline = false;
}

// None of the arguments is read, so the drag state is closed in the same way however the drag
// ended.
void TimelineController::dragEnded(std::shared_ptr<DragObject>, DragSource*, bool) {
    setIgnoreUpdates(true);
    setIgnoreUpdates(false);
    setAreNewTracksTentative(false);
    setWillResizeTimeline(true);
}

void TimelineController::dragEntered(DragDestination* destination, DragSource* source,
                                     std::shared_ptr<DragObject>) {
    // Holds back new clip widgets while a drag from another source is over this timeline; a drag
    // that began in the clip controller is let through. The cast turns the controller into its
    // DragSource part, so that both sides of the comparison have the same type.
    if (destination && destination == dragDestination() && m_mediaController &&
        source != static_cast<DragSource*>(m_mediaController.get()))
        m_mediaController->setIgnoreNewMediaWidgets(true);
}

void TimelineController::dragExited(DragDestination* destination, std::shared_ptr<DragObject>) {
    // Lifts the hold without asking for the source, as this notification does not name one; for a
    // drag of the timeline's own clips it was not set by dragEntered().
    if (destination && destination == dragDestination() && m_mediaController)
        m_mediaController->setIgnoreNewMediaWidgets(false);
    // These two run whichever destination was left, so neither empty tentative tracks nor guides
    // stay behind.
    removeEmptyTentativeTracks();
    hideGuides();
}

} // namespace VtEditor
