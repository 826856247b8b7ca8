#include "editor/core/timeline/TimelineController.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/UpdateResponder.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/TimelineSnapper.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/NullCmd.h"
#include "medialib/timeline/Timeline.h"

#include <stdexcept>

namespace VtEditor {

// Where the snap guides go: over the tracks, at a tick's x plus the side bar.
class TimelineController::GuideLayout : public SnapGuideLayout {
public:
    explicit GuideLayout(TimelineController const& controller) : m_controller(controller) {}
    double guideXForTime(long long ticks) const override {
        return m_controller.positionForTime(ticks) + m_controller.sideBarWidth();
    }
    Rect globalMixerRect() const override { return m_controller.globalMixerRect(); }

private:
    TimelineController const& m_controller;
};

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
    m_guideLayout = std::make_unique<GuideLayout>(*this);
    if (m_snapper)
        m_guides = std::make_unique<SnapGuides>(*m_snapper, m_scale, *m_guideLayout, m_widgetFactory,
                                                m_timelineWidget);

    // The clip controller is made here; the drop controller would be the timeline widget's drag
    // destination.

    if (m_timelineWidget)
        m_timelineWidget->addResizeEventHandler(this);

    if (m_project)
        m_project->commandHistory()->attach(this);
}

TimelineController::~TimelineController() {
    if (m_project)
        m_project->commandHistory()->detach(this);
}

// ---- accessors -------------------------------------------------------------------------------------------

MediaWidget* TimelineController::mediaWidgetForMedia(MediaPtr const&) const {
    return nullptr;
}

MixerController* TimelineController::mixerControllerForMedia(MediaPtr const&) const {
    return mixerController();
}

MixerController* TimelineController::mixerController() const {
    return nullptr;
}

MediaController* TimelineController::mediaController() const {
    return nullptr;
}

Rect TimelineController::globalMixerRect() const {
    return Rect();
}

Widget* TimelineController::trackRegionWidget() const {
    return nullptr;
}

long long TimelineController::playheadTime() const {
    return m_playheadData ? m_playheadData->playheadTime() : 0;
}

bool TimelineController::isMediaSelected(MediaPtr const& media) const {
    return m_selection && m_selection->isMediaSelected(media);
}

TimelineController::MediaList TimelineController::mediasAtTime(long long, MediaFilter const&) const {
    return {};
}

// ---- edits ------------------------------------------------------------------------------------------------

bool TimelineController::executeCommand(std::shared_ptr<VtMediaLib::Command> command) {
    return m_project->execute(std::move(command));
}

bool TimelineController::executeAndCombineCommand(std::shared_ptr<VtMediaLib::Command> command) {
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

void TimelineController::setIgnoreUpdates(bool) {}
void TimelineController::setIgnoreNewMediaWidgets(bool) {}
void TimelineController::updateSelectedRegionsOnTrack(TrackWidget*) {}
void TimelineController::addObscuringWidget(Widget*) {}
void TimelineController::removeObscuringWidget(Widget*) {}
void TimelineController::increaseTrackHeights() {}
void TimelineController::decreaseTrackHeights() {}
bool TimelineController::canIncreaseTrackHeights() const {
    return false;
}
bool TimelineController::canDecreaseTrackHeights() const {
    return false;
}

void TimelineController::setIsSnappingEnabled(bool enabled) {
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
    m_playheadObserver.reset();
}

void TimelineController::addTrack(std::shared_ptr<VtMediaLib::Mixer const> const&) {
    throw std::runtime_error("TimelineController::addTrack not implemented");
}

// ---- configuration ---------------------------------------------------------------------------------------

void TimelineController::configure() {
    if (m_configured)
        return;
    setUpMixers(m_selection, m_markerRailOpen, m_viewData, m_widgetFactory);
    setUpHorizontalScrollBar(m_widgetFactory);
    resizeTimelineScrollBar();
    m_configured = true;
}

void TimelineController::setUpMixers(std::shared_ptr<ZuSelectedObjects> const&, Flag const&,
                                     std::shared_ptr<EditorViewData const> const&, AbstractWidgetFactory*) {}

void TimelineController::resizeEvent(Widget*, Size const&) {
    configure();
}

// ---- widgets ----------------------------------------------------------------------------------------------

void TimelineController::updateMediaWidgets() {
    resizeTimelineScrollBar();
}

void TimelineController::updateAllWidgets() {
    updateMediaWidgets();
}

// ---- notifications ---------------------------------------------------------------------------------------

void TimelineController::playheadChanged() {}

void TimelineController::selectedObjectsChanged() {}

void TimelineController::observerUpdate() {}

void TimelineController::onMixerAddMedia(std::shared_ptr<VtMediaLib::Mixer const>,
                                         std::shared_ptr<VtMediaLib::Track const>, MediaPtr) {}

void TimelineController::onMixerRemoveMedia(std::shared_ptr<VtMediaLib::Mixer const>,
                                            std::shared_ptr<VtMediaLib::Track const>, MediaPtr) {}

void TimelineController::dragStarted(std::shared_ptr<DragObject> const&) {}
void TimelineController::dragEnded(std::shared_ptr<DragObject> const&, DragSource*, bool) {}
void TimelineController::dragEntered(DragDestination*, DragSource*, std::shared_ptr<DragObject> const&) {}
void TimelineController::dragExited(DragDestination*, std::shared_ptr<DragObject> const&) {}

} // namespace VtEditor
