/*
 * Builds, watches and takes down the state behind one project window. The constructor makes the
 * shared flags and play state and starts observing them; configure then adds the project, widgets
 * and controllers, and releaseConfiguration undoes that, both at shutdown and when configure
 * throws. Changes arrive through observers: the command history leads to commandExecuted, the play
 * state to observerUpdate, and the two panel flags to handlers that start a sliding animation.
 * Teardown order matters because several objects hold raw pointers to the timeline controller and
 * to widgets.
 */
#include "editor/core/widgets/MainEditorWindow.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/ExecutionGuard.h"
#include "editor/core/application/Executor.h"
#include "editor/core/application/ModifierFlagMonitor.h"
#include "editor/core/application/PlaybackStopper.h"
#include "editor/core/application/Timer.h"
#include "editor/core/application/UpdateResponder.h"
#include "editor/core/dragndrop/DragController.h"
#include "editor/core/dragndrop/PreviewDragNDropController.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/preview/PreviewController.h"
#include "editor/core/project/FrameBackgroundEnforcer.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/viewdata/EditorViewData.h"
#include "editor/core/viewdata/ViewDelegate.h"
#include "editor/core/widgets/ButtonWidget.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/EditDelegate.h"
#include "editor/core/widgets/ImageButtonWidget.h"
#include "editor/core/widgets/PopUpButtonWidget.h"
#include "editor/core/widgets/PreviewWidget.h"
#include "editor/core/widgets/PropertiesWidget.h"
#include "editor/core/widgets/SliderWidget.h"
#include "editor/core/widgets/SplitterWidget.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/timeline/Timeline.h"
#include "rendering/core/SubObserver.h"

#include <algorithm>

namespace VtEditor {

namespace {

// Asks the process-wide factory, not the window's own m_factory. Without a factory the result is
// null and the constructor sets up no modifier key observer.
ModifierFlagMonitor* processModifierFlagMonitor() {
    AbstractEditorObjectFactory const* factory = EditorObjectFactory::instance();
    return factory ? factory->modifierFlagMonitor() : nullptr;
}

} // namespace

MainEditorWindow::MainEditorWindow(AbstractEditorObjectFactory* factory)
    : m_factory(factory), m_guard(std::make_shared<ExecutionGuard>()),
      m_playheadData(std::make_shared<VtRenderLib::SharedPlayheadData>()),
      m_playState(std::make_shared<VtRenderLib::SharedPlayState>()),
      m_tocOpen(std::make_shared<SharedValue<bool>>(false)),
      m_effectsVisible(std::make_shared<SharedValue<bool>>(true)),
      m_captionEditorOpen(std::make_shared<SharedValue<bool>>(false)),
      m_spaceKeyHeld(std::make_shared<SharedValue<bool>>(false)),
      m_globalEditMode(std::make_shared<SharedValue<bool>>(false)) {
    // Every change of the process's modifier keys reaches the window while it lives.
    if (ModifierFlagMonitor* monitor = processModifierFlagMonitor())
        m_modifierFlagObserver = std::make_unique<UpdateResponder>(
            monitor, [this, monitor] { modifierFlagsChanged(monitor->modifierFlags()); });
    // The flag beside the attachment lets shutDown detach exactly once, even though it can run
    // twice.
    m_playState->attach(this);
    m_playStateAttached = true;
    // These observers exist before configure has made a timeline controller; TOCChanged and
    // captionEditorChanged return early until there is one.
    m_tocObserver = std::make_unique<FlagObserver>(this, &MainEditorWindow::TOCChanged, m_tocOpen);
    m_captionEditorObserver =
        std::make_unique<FlagObserver>(this, &MainEditorWindow::captionEditorChanged, m_captionEditorOpen);
    if (DragController* const drags = m_factory ? m_factory->dragController() : nullptr)
        drags->addObserver(this);
}

// A subclass may have run shutDown already; this second run then finds null pointers and cleared
// flags. The three observers made by the constructor are released here, not in shutDown.
MainEditorWindow::~MainEditorWindow() {
    shutDown();
    m_captionEditorObserver.reset();
    m_tocObserver.reset();
    m_modifierFlagObserver.reset();
}

// Cuts off the sources of callbacks first (posted calls, drags, command history, timers, play
// state) and only then releases what those callbacks use.
void MainEditorWindow::shutDown() {
    // Calls already posted to the main thread find the window gone and are dropped.
    m_guard->setIsSafe(false);
    if (DragController* const drags = m_factory ? m_factory->dragController() : nullptr)
        drags->removeObserver(this);
    m_commandHistoryObserver.reset();
    // Text editing must end while the preview widget still exists, since releaseConfiguration
    // gives that widget up. The live check covers a widget that was already deleted elsewhere.
    if (m_previewWidget && Widget::isLiveWidget(m_previewWidget)) {
        m_previewWidget->informTextEditingOfShutdown();
        m_previewWidget->endTextEditing(false);
    }
    // The panel animation's callbacks hold a raw pointer to the timeline controller, so its timer
    // has to be stopped before releaseConfiguration deletes that controller.
    for (auto* timer : {&m_zoomAnimationTimer, &m_auxViewTimer}) {
        if (*timer)
            (*timer)->stop();
        timer->reset();
    }
    if (m_playStateAttached) {
        m_playState->detach(this);
        m_playStateAttached = false;
    }
    releaseConfiguration();
}

namespace {

// Gives up the window's reference to a widget, once; a widget someone else gave up already is left alone.
template <typename W> void giveUp(W*& widget) {
    // Takes the pointer by reference so that the member itself becomes null; a second release then
    // skips it instead of testing a stale address.
    if (widget && Widget::isLiveWidget(widget))
        Widget::deleteWidget(widget);
    widget = nullptr;
}

} // namespace

// Copes with a half-built window: a failed configure may have made only some of these parts, so
// pointers are tested or reset in ways that accept null.
void MainEditorWindow::releaseConfiguration() {
    m_commandHistoryObserver.reset();
    m_frameBackgroundEnforcer.reset();
    // The zoom value is shared and may outlive the window, so it must stop notifying this
    // observer.
    if (m_timelineZoom)
        m_timelineZoom->detach(this);
    // Both delegates were created from the raw timeline controller pointer, so they go before it
    // does.
    m_viewDelegate.reset();
    m_editDelegate.reset();
    // The preview widget holds a raw pointer to the drop controller. Clearing it first keeps the
    // widget from pointing at a deleted destination.
    if (m_previewWidget && Widget::isLiveWidget(m_previewWidget))
        m_previewWidget->setDragDestination(nullptr);
    m_previewDropController.reset();
    delete m_previewController;
    m_previewController = nullptr;
    giveUp(m_previewWidget);
    m_dirtyTender.reset();
    m_timelineController.reset();
    m_playbackStopper.reset();
    m_editRollbackWatch.reset();
    // The list holds plain pointers to transport buttons, which are given up just below; it owns
    // none of them.
    m_transportButtons.clear();
    // Every widget goes before the container it stands in, so that none held here is gone already.
    giveUp(m_viewButton);
    // Iterates over the addresses of the members, so that giveUp sets each member to null and not
    // a copy of it.
    for (ImageButtonWidget** button :
         {&m_mediaButton, &m_recordingButton, &m_cropButton, &m_propertiesButton, &m_playButton,
          &m_rewindButton, &m_fastForwardButton, &m_prevFrameButton, &m_nextFrameButton, &m_zoomButton})
        giveUp(*button);
    giveUp(m_previewScalePopUp);
    giveUp(m_zoomSlider);
    giveUp(m_statusBar);
    giveUp(m_toolBar);
    giveUp(m_assetBin);
    giveUp(m_timelineWidget);
    giveUp(m_topContainer);
    giveUp(m_bottomContainer);
    giveUp(m_propertiesWidget);
    giveUp(m_splitter);
    m_canvasResizingObserver.reset();
    m_previewScaleObserver.reset();
    m_propertiesPanelObserver.reset();
    m_cropModeObserver.reset();
    // The selection was built on the project's mutex, so the window lets go of it before letting
    // go of the project.
    m_selection.reset();
    m_project.reset();
    m_configured = false;
}

// Needs a non-null factory, which is used here without the test made elsewhere. The order follows
// the dependencies: selection and watchers from the project, then the upper pane, the timeline,
// and finally what connects the two. m_configured becomes true only when everything has succeeded.
void MainEditorWindow::configure(std::shared_ptr<ZuMediaLib::ZuProject> project) {
    try {
        m_project = std::move(project);
        m_selection = std::make_shared<ZuSelectedObjects>(&m_project->mutex());
        // From here on every command of the project stops playback first.
        m_playbackStopper = std::make_unique<PlaybackStopper>(m_project, m_playState);
        m_editRollbackWatch = std::make_unique<EditRollback::Watch>(m_project);
        addSourceBinSentries();
        // While the controllers are still null this only records the preference in
        // m_snappingEnabled.
        setIsSnappingEnabled(snappingEnabledPreference());
        m_splitter = m_factory->widgetFactory()->createVerticalSplitterWidget(rect(), this);
        configureTopContainerWidget(m_factory);
        if (m_betweenBuildParts)
            m_betweenBuildParts();
        configureBottomContainerWidget(m_factory);
        // Drops on the canvas need the drag controller, the preview widget and its controller
        // together; if one is absent, the window is built without a drop target.
        if (DragController* const drags = m_factory->dragController();
            drags && m_previewWidget && m_previewController) {
            m_previewDropController = std::make_unique<PreviewDragNDropController>(
                drags, m_project, m_playheadData, m_selection, m_previewWidget, m_previewController,
                m_timelineController.get());
            m_previewWidget->setDragDestination(m_previewDropController.get());
        }
        // Positioning comes after both containers are configured, because it works on the buttons
        // made for them.
        repositionPlayButtons();
        repositionModeButtons();
        // A project opens with its whole length in view; a saved view given later overrides it.
        if (m_timelineController)
            m_timelineController->zoomToFit();
        // Passing true as the previous state makes an empty timeline count as a change: end time 0
        // gives false, which differs from true, so the buttons are disabled. With content nothing
        // differs and they stay as they were made.
        m_timelineHasContent = updateButtonStates(m_project, true, m_transportButtons);
        postConfigure();
        // Taken after the build, so that commands run during it count towards the undo base and do
        // not mark the document edited. The callback's copy of the shared pointer keeps the
        // history alive while it is observed.
        auto const history = m_project->commandHistory();
        m_undoStackBase = static_cast<int>(history->numUndoCommands());
        m_commandHistoryObserver =
            std::make_unique<UpdateResponder>(history.get(), [this, history] { commandExecuted(history); });
        m_frameBackgroundEnforcer = std::make_shared<FrameBackgroundEnforcer>(
            m_project, m_project->timeline(), VtMediaLib::Color::black());
        m_configured = true;
    } catch (...) {
        // Undoes the finished steps before passing the exception on, so the caller does not see a
        // partly built window.
        releaseConfiguration();
        throw;
    }
}

std::string MainEditorWindow::widgetType() {
    assertIsNotDeleted();
    return "MainEditorWindow";
}

// Touches the buttons only on a transition. The caller must store the result and pass it back as
// `previous` next time, or a later change is missed.
bool MainEditorWindow::updateButtonStates(std::shared_ptr<ZuMediaLib::ZuProject const> const& project,
                                          bool previous, std::vector<ButtonWidget*> const& buttons) {
    bool const hasContent = project->timeline()->endTime() != 0;
    if (hasContent != previous) {
        for (ButtonWidget* button : buttons)
            button->setEnabled(hasContent);
    }
    return hasContent;
}

// The history argument is not used; the state is read from the project. When the first clip moves
// the end time from 0 to 300, false becomes true and the buttons are enabled; a later move to 500
// leaves them alone.
void MainEditorWindow::commandExecuted(std::shared_ptr<VtMediaLib::CommandHistory const>) {
    setDocumentEdited(true);
    m_timelineHasContent = updateButtonStates(m_project, m_timelineHasContent, m_transportButtons);
}

void MainEditorWindow::observerUpdate() {
    // The renderer stops playback at the timeline's end from its own thread.
    Executor* executor = m_factory ? m_factory->executor() : nullptr;
    // Without an executor the update runs on the calling thread. Otherwise the posted call enters
    // this method again on the main thread, passes this test and does the work.
    if (executor && !executor->isOnMainThread()) {
        executor->executeOnMainThread([this] { observerUpdate(); }, m_guard, false);
        return;
    }
    // The notification does not say whether the play state or the zoom changed, so both are
    // refreshed.
    updatePlayButtonImages();
    if (m_zoomSlider && m_timelineZoom) {
        m_zoomSlider->setValue(m_timelineZoom->value);
        // At the limit means the slider stands at its maximum, so that the zoom button's next press
        // goes back to the value before.
        m_zoomAtLimit = m_zoomSlider->value() == m_zoomSlider->maximumValue();
        toggleZoomTimelineButton();
    }
}

// The value is stored even without controllers, so isSnappingEnabled answers correctly at any
// time.
void MainEditorWindow::setIsSnappingEnabled(bool enabled) {
    m_snappingEnabled = enabled;
    if (m_timelineController)
        m_timelineController->setIsSnappingEnabled(enabled);
    if (m_previewController)
        m_previewController->setIsSnappingEnabled(enabled);
}

void MainEditorWindow::TOCChanged(Flag const& value) {
    if (!m_timelineController)
        return;
    TimelineController* controller = m_timelineController.get();
    // The divider moves by the room the rail was given, in step with the rail sliding in or out.
    int const room = std::max(m_markerRailRoom, controller->tocHeight());
    int const rail = controller->tocHeight();
    beginAuxViewAnimation(
        value->value, room,
        [controller, room, rail] {
            // Scales the rail's position to the divider's room: with room 60 and rail 40, position
            // 20 moves the divider 30, and position 40 the full 60. A rail of height 0 yields 0
            // and avoids the division.
            return rail > 0 ? controller->tocNextAnimationPosition() * room / rail : 0;
        },
        [controller] { return controller->repositionTOC(); });
}

void MainEditorWindow::captionEditorChanged(Flag const& value) {
    if (!m_timelineController)
        return;
    TimelineController* controller = m_timelineController.get();
    // Unlike the marker rail, the editor's height is itself the room, so its positions go to the
    // animation unscaled.
    beginAuxViewAnimation(
        value->value, controller->captionEditorHeight(),
        [controller] { return controller->captionEditorNextAnimationPosition(); },
        [controller] { return controller->repositionCaptionEditor(); });
}

void MainEditorWindow::activateRecorder() {
    stopPlayback();
    showRecorderUI();
}

// The handler must not be null and stays the caller's. A plain false from it is reported like a
// failure, but without an exception. Drags are enabled again before exportEnded runs.
void MainEditorWindow::exportProject(ExportHandler* handler) {
    stopPlayback();
    disableDrags();
    bool succeeded = false;
    try {
        succeeded = handler->performExport();
    } catch (...) {
        // A failed flow must not leave the window refusing drags with its export still shown.
        enableDrags();
        // Reported before rethrowing, because the normal ending below is not reached on this path.
        exportEnded(false);
        throw;
    }
    enableDrags();
    exportEnded(succeeded);
}

// Sets the window's own flag even when there is no drag controller. The project is passed so that
// the refusal applies to its drags.
void MainEditorWindow::disableDrags() {
    m_dragsEnabled = false;
    if (DragController* const drags = m_factory ? m_factory->dragController() : nullptr)
        drags->disableDragsForProject(m_project);
}

void MainEditorWindow::enableDrags() {
    m_dragsEnabled = true;
    if (DragController* const drags = m_factory ? m_factory->dragController() : nullptr)
        drags->enableDragsForProject(m_project);
}

long long MainEditorWindow::playheadTime() const {
    return m_playheadData->playheadTime();
}

// The flag is not made by the constructor, so until it exists the answer is false. canvasMode and
// isPropertiesPanelVisible treat their flags the same way.
bool MainEditorWindow::croppingMode() const {
    return m_cropMode && m_cropMode->value;
}

bool MainEditorWindow::canvasMode() const {
    return m_canvasResizingMode && m_canvasResizingMode->value;
}

bool MainEditorWindow::isPropertiesPanelVisible() const {
    return m_propertiesPanelVisible && m_propertiesPanelVisible->value;
}

// A result of 0.0 can simply mean that there is no timeline controller yet.
double MainEditorWindow::calculatedZoomValue() const {
    return m_timelineController ? m_timelineController->calculatedZoomValue() : 0.0;
}

bool MainEditorWindow::renderingEnabled() const {
    return m_previewWidget && m_previewWidget->renderingEnabled();
}

void MainEditorWindow::toggleRendering() {
    if (m_previewWidget)
        m_previewWidget->toggleRendering();
}

std::shared_ptr<VtRenderLib::Preview> MainEditorWindow::preview() const {
    return m_previewWidget ? m_previewWidget->preview() : nullptr;
}

// Should first be called after configure: the delegate keeps being reused once made, and it is
// created from the controller, selection and project of that moment. releaseConfiguration drops
// it.
EditDelegate* MainEditorWindow::editDelegate() {
    if (!m_editDelegate)
        m_editDelegate.reset(
            EditDelegate::create(m_timelineController.get(), m_selection, m_project, objectFactory()));
    return m_editDelegate.get();
}

// Built from the timeline and preview controllers as they stand at the first call, then reused
// until releaseConfiguration.
ViewDelegate* MainEditorWindow::viewDelegate() {
    if (!m_viewDelegate)
        m_viewDelegate.reset(ViewDelegate::create(m_timelineController.get(), m_previewController));
    return m_viewDelegate.get();
}

void MainEditorWindow::disconnectPlayhead() {
    if (m_timelineController)
        m_timelineController->disconnectPlayhead();
}

} // namespace VtEditor
