/*
 * Runs the canvas as a state machine: one current state receives the mouse, key and modifier
 * events and answers with the state that follows. Changes of the selection, crop mode and canvas
 * resize mode choose a state from outside, and every state is built on a fresh info object that
 * carries the same shared values. A press opens a gesture by saving the command history and
 * attaching a combiner, and the release closes it, taking the gesture back if it left the clips'
 * values as they were. Zoom, offsets and drop highlights work on the widget's renderer, which may
 * be absent, so each use of it is checked first. The widget holds raw pointers to the controller,
 * so the destructor has to undo what the constructor registered.
 */
#include "editor/core/preview/StatefullPreviewController.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/ModifierFlagMonitor.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/datatypes/Size.h"
#include "editor/core/eventhandlers/KeyEvent.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/eventhandlers/MouseWheelEvent.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/mediafilters/MediaFilter.h"
#include "editor/core/preview/PreviewControllerStateInfo.h"
#include "editor/core/preview/PreviewHighlightRenderer.h"
#include "editor/core/preview/PreviewMedia.h"
#include "editor/core/preview/PreviewOverlayEventHandlerImpl.h"
#include "editor/core/preview/PreviewUtil.h"
#include "editor/core/preview/states/CanvasResizeState.h"
#include "editor/core/preview/states/NoSelectionState.h"
#include "editor/core/preview/states/SelectedState.h"
#include "editor/core/preview/states/TextEditState.h"
#include "editor/core/preview/states/TranslateState.h"
#include "editor/core/project/EditedHistory.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/PreviewWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "engine/playback/Preview.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/NullCmd.h"
#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Quad.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <list>
#include <string>
#include <vector>

namespace VtEditor {

namespace {

// Limits that setScale() clamps to: 1% and 500% of the canvas's own size.
constexpr double kMinimumScale = 0.01;
constexpr double kMaximumScale = 5.0;
constexpr double kZoomStep = 1.1;
// Taken once from the widget's width and once from its height, so a fitted canvas keeps about 5
// pixels on each side.
constexpr double kFitMargin = 10.0;
constexpr long kControlModifier = 2;
constexpr long kCommandModifier = 4;

// The mark an effect drag puts on the clips it has changed while it is over them.
char const* const kMediaEffectedMetaDataKey = "mediaEffectedMetaDataKey";

// Keeps a change of scale made here from being written back while the preview-scale value notifies;
// shared by every controller of the process.
bool s_scaleGuard = false;

// A key the controller makes itself: Space to enter or leave panning, Escape or Command-Return to
// end a text edit.
class SyntheticKeyEvent : public KeyEvent {
public:
    SyntheticKeyEvent(std::uint16_t character, long modifiers)
        : m_character(character), m_modifiers(modifiers) {}
    bool hasCharacter() const override { return true; }
    std::uint16_t character() const override { return m_character; }
    long modifiers() const override { return m_modifiers; }
    bool isDeleteKey() const override { return m_character == 127; }
    // Both 3 and 13 count as Return; forceEndTextEditing() sends 3.
    bool isReturnKey() const override { return m_character == 3 || m_character == 13; }
    bool isEscapeKey() const override { return m_character == 27; }
    bool isForwardFrameKey() const override { return m_character == '.'; }
    bool isBackwardFrameKey() const override { return false; }
    bool isNudgeLeftKey() const override { return false; }
    bool isNudgeRightKey() const override { return false; }
    bool isNudgeUpKey() const override { return false; }
    bool isNudgeDownKey() const override { return false; }
    bool isTabKey() const override { return m_character == 9 || m_character == 25; }
    bool isSpaceKey() const override { return m_character == ' '; }

private:
    std::uint16_t m_character;
    long m_modifiers;
};

} // namespace

// --- the command combiner -----------------------------------------------------------------------

StatefullPreviewController::CommandCombiner::CommandCombiner(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                                             bool started)
    : m_project(std::move(project)), m_started(started) {
    m_project->attachCommandObserver(this);
}

StatefullPreviewController::CommandCombiner::~CommandCombiner() {
    m_project->detachCommandObserver(this);
}

// Puts one empty command ahead of the gesture's first real one. It waits for that first command,
// so a click that executes nothing adds nothing to the history. A combiner made with started set
// to true never adds the empty command.
void StatefullPreviewController::CommandCombiner::preCommandNotify(std::shared_ptr<VtMediaLib::Command>) {
    if (m_started)
        return;
    // Set first: the empty command's own notification finds it set.
    m_started = true;
    m_project->execute(VtMediaLib::NullCmd::create());
}

// --- making and ending ----------------------------------------------------------------------------

PreviewController* PreviewController::create(
    PreviewWidget* widget, std::shared_ptr<SharedValue<bool>> propertiesPanelVisible,
    std::shared_ptr<ZuMediaLib::ZuProject> project, std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
    std::shared_ptr<VtRenderLib::SharedPlayState> playState, std::shared_ptr<ZuSelectedObjects> selection,
    std::shared_ptr<SharedValue<bool>> canvasResizeMode, std::shared_ptr<SharedValue<bool>>,
    std::shared_ptr<SharedValue<bool>> cropMode, std::shared_ptr<SharedValue<bool>> canvasPanning,
    std::shared_ptr<SharedValue<bool>> changeAllKeyFrames, std::shared_ptr<SharedValue<double>> previewScale,
    std::shared_ptr<SharedValue<bool>>, std::shared_ptr<SharedValue<Rect>> canvasSelectionRect) {
    return new StatefullPreviewController(widget, std::move(propertiesPanelVisible), std::move(project),
                                          std::move(playhead), std::move(playState), std::move(selection),
                                          std::move(canvasResizeMode), std::move(cropMode),
                                          std::move(canvasPanning), std::move(changeAllKeyFrames),
                                          std::move(previewScale), std::move(canvasSelectionRect));
}

// The controller makes these four states through replaceable functions, so a caller of the
// constructor can supply others. Each returns a new state that m_state takes over; a maker must
// not return an object that someone else owns.
StatefullPreviewController::StateMakers StatefullPreviewController::defaultStateMakers() {
    StateMakers makers;
    makers.noSelection = [](std::shared_ptr<PreviewControllerStateInfo> info) {
        return NoSelectionState::create(std::move(info));
    };
    makers.selected = [](std::shared_ptr<PreviewControllerStateInfo> info, long flags) {
        return SelectedState::create(std::move(info), flags);
    };
    makers.translate = [](std::shared_ptr<PreviewControllerStateInfo> info, MouseEvent* event) {
        return TranslateState::create(std::move(info), event);
    };
    makers.canvasResize = [](std::shared_ptr<PreviewControllerStateInfo> info,
                             std::function<bool()> preserve) {
        return CanvasResizeState::create(std::move(info), std::move(preserve));
    };
    return makers;
}

StatefullPreviewController::StatefullPreviewController(
    PreviewWidget* widget, std::shared_ptr<SharedValue<bool>> propertiesPanelVisible,
    std::shared_ptr<ZuMediaLib::ZuProject> project, std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
    std::shared_ptr<VtRenderLib::SharedPlayState> playState, std::shared_ptr<ZuSelectedObjects> selection,
    std::shared_ptr<SharedValue<bool>> canvasResizeMode, std::shared_ptr<SharedValue<bool>> cropMode,
    std::shared_ptr<SharedValue<bool>> canvasPanning, std::shared_ptr<SharedValue<bool>> changeAllKeyFrames,
    std::shared_ptr<SharedValue<double>> previewScale, std::shared_ptr<SharedValue<Rect>> canvasSelectionRect,
    StateMakers makers)
    : m_makers(std::move(makers)), m_changeAllKeyFrames(std::move(changeAllKeyFrames)),
      m_cropMode(std::move(cropMode)), m_canvasPanning(std::move(canvasPanning)),
      m_canvasResizeMode(std::move(canvasResizeMode)), m_snapping(std::make_shared<SharedValue<bool>>(true)),
      m_playState(std::move(playState)), m_playhead(std::move(playhead)),
      m_previewScale(std::move(previewScale)), m_widget(widget), m_project(std::move(project)),
      m_selection(std::move(selection)), m_canvasSelectionRect(std::move(canvasSelectionRect)) {
    // From here on the observers can call back into this object. The widget, project and shared
    // values they lead to were set in the initializer list, so they are in place by then.
    m_cropObserver =
        std::make_unique<FlagObserver>(this, &StatefullPreviewController::cropModeChanged, m_cropMode);
    m_panningObserver = std::make_unique<FlagObserver>(
        this, &StatefullPreviewController::canvasPanningModeChanged, m_canvasPanning);
    m_canvasResizeObserver = std::make_unique<FlagObserver>(
        this, &StatefullPreviewController::canvasResizeModeChanged, m_canvasResizeMode);
    m_overlayHandler = std::make_unique<PreviewOverlayEventHandlerImpl>(
        m_project, m_selection, m_playhead, m_changeAllKeyFrames, m_cropMode, m_canvasResizeMode);
    m_playStateObserver =
        std::make_unique<PlayObserver>(this, &StatefullPreviewController::playStateChanged, m_playState);
    m_scaleObserver =
        std::make_unique<ScaleObserver>(this, &StatefullPreviewController::scaleChanged, m_previewScale);
    // The selection may be missing. The controller then stays without this observer, and
    // selectionStateFor() answers with the state for no selection.
    if (m_selection)
        m_selectionObserver = std::make_unique<SelectionObserver>(
            this, &StatefullPreviewController::selectedObjectsChanged, m_selection);

    // Start as a change of the selection would: a window opened with clips selected starts in the
    // selected state.
    m_state.reset(selectionStateFor(createStateInfo()));
    m_state.notify();

    m_widget->addResizeEventHandler(this);
    m_widget->addMouseHandler(this);
    m_widget->setOverlayDataProvider(this);
    m_widget->setPropertiesPanelVisible(std::move(propertiesPanelVisible));
    m_widget->setPreviewOverlayEventHandler(m_overlayHandler.get());
    m_widget->setPreviewMousePointTransformer(this);
    PreviewUtil::syncViewportAndWidget(m_widget);
    // The canvas gets a way to look up the current state, not the state itself, because
    // replaceState() swaps the object during nearly any gesture. The address of m_state stays the
    // same for the controller's lifetime and is also what the destructor detaches with.
    ObservedPtr<PreviewControllerState> const* const held = &m_state;
    m_widget->attachToControllerState([held] { return held->get(); }, &m_state);
    // Without a factory both highlights stay null, and the functions that set drop zones then
    // return early. The first highlight outlines the whole view or the clips that accept an
    // effect, the second the clips a drag has already changed.
    if (AbstractEditorObjectFactory* const factory = EditorObjectFactory::instance()) {
        m_mediaHighlight = factory->createPreviewHighlightRenderer(VtMediaLib::Color(255, 255, 0, 255), 3);
        m_effectedHighlight = factory->createPreviewHighlightRenderer(VtMediaLib::Color(0, 255, 0, 255), 4);
    }
    for (auto const& highlight : {m_mediaHighlight, m_effectedHighlight})
        if (highlight)
            m_widget->addPostRenderer(highlight);
}

StatefullPreviewController::~StatefullPreviewController() {
    m_widget->removeMouseHandler(this);
    m_widget->detachFromControllerState(&m_state);
    // The canvas was given these renderers too, so they are removed by hand; letting go of the
    // members would not take them off the canvas.
    for (auto const& highlight : {m_mediaHighlight, m_effectedHighlight})
        if (highlight)
            m_widget->removePostRenderer(highlight);
    // Withdrawn, so that the canvas never reaches a controller that is gone.
    m_widget->removeResizeEventHandler(this);
    m_widget->setOverlayDataProvider(nullptr);
    m_widget->setPreviewMousePointTransformer(nullptr);
    m_widget->setPreviewOverlayEventHandler(nullptr);
    // Released by hand while the whole object still exists, so none of them can call a method here
    // once the members start to go.
    m_selectionObserver.reset();
    m_combiner.reset();
    m_playStateObserver.reset();
}

// Makes a new info for each state, but hands over the shared values themselves. A state made
// earlier therefore sees a later change of crop mode, panning or snapping without being rebuilt.
// The object factory in it can be null.
std::shared_ptr<PreviewControllerStateInfo> StatefullPreviewController::createStateInfo() const {
    auto info = std::make_shared<PreviewControllerStateInfo>();
    info->setProject(m_project)
        .setSelectedObjects(m_selection)
        .setPreviewWidget(m_widget)
        .setPlayheadData(m_playhead)
        .setObjectFactory(EditorObjectFactory::instance())
        .setIsCropEnabled(m_cropMode)
        .setIsCanvasPanningEnabled(m_canvasPanning)
        .setChangeAllKeyFrames(m_changeAllKeyFrames)
        .setIsSnapping(m_snapping)
        .setCanvasSelectionRect(m_canvasSelectionRect);
    return info;
}

long StatefullPreviewController::monitorFlags() const {
    // Without a factory or a monitor the answer is 0, the same as no modifier held.
    AbstractEditorObjectFactory* const factory = EditorObjectFactory::instance();
    ModifierFlagMonitor* const monitor = factory ? factory->modifierFlagMonitor() : nullptr;
    return monitor ? monitor->modifierFlags() : 0;
}

// --- the state --------------------------------------------------------------------------------------

void StatefullPreviewController::replaceState(PreviewControllerState* next) {
    // Null means there is no next state, so the current one stays. The same pointer is refused as
    // well, because m_state owns it already and must not take it over a second time.
    if (!next || next == m_state.get())
        return;
    // Swapped before the notice goes out, so that whoever looks up the state on being told finds
    // the new one.
    m_state.reset(next);
    m_state.notify();
}

// The way in for the events. The handler's answer decides what follows: the state itself to stay,
// another state to change to it, or null, which replaceState() ignores.
void StatefullPreviewController::handToState(
    std::function<PreviewControllerState*(PreviewControllerState&)> const& event) {
    // The copy keeps the current state alive until its handler has returned.
    ObservedPtr<PreviewControllerState> const current = m_state;
    if (!current)
        return;
    // While a state handles an event, m_busy makes updateSelectionState() do nothing. A state that
    // changes the selection in its handler would otherwise be replaced by the selection observer
    // before it could name its own successor. The old value is put back instead of false, because
    // calls can nest: an inner call finds true and leaves true, and the outer one returns it to
    // false.
    struct Busy {
        explicit Busy(bool& flag) : flag(flag), was(flag) { flag = true; }
        ~Busy() { flag = was; }
        bool& flag;
        bool was;
    } const busy(m_busy);
    PreviewControllerState* const next = event(*current);
    // Compared with the state that handled the event, not with m_state. If the state was replaced
    // during the handler, an answer of "stay" must not bring the old one back.
    if (next != current.get())
        replaceState(next);
}

PreviewControllerState*
StatefullPreviewController::selectionStateFor(std::shared_ptr<PreviewControllerStateInfo> const& info) {
    if (!m_selection || m_selection->numSelectedObjects() < 1)
        return m_makers.noSelection(info);
    // The held modifier keys go in at creation, since their next change may come much later.
    return m_makers.selected(info, monitorFlags());
}

void StatefullPreviewController::updateSelectionState() {
    // Both skips lose nothing for good. During an event the handler's answer picks the state, and
    // when canvas resizing ends canvasResizeModeChanged() chooses from the selection as it is
    // then.
    if (m_busy || (m_canvasResizeMode && m_canvasResizeMode->value))
        return;
    replaceState(selectionStateFor(createStateInfo()));
}

void StatefullPreviewController::updateViewport() {
    PreviewUtil::syncViewportAndWidget(m_widget);
}

// --- mouse, keys and modifiers ----------------------------------------------------------------------

bool StatefullPreviewController::mousePressEvent(PreviewWidget*, MouseEvent* event) {
    // A combiner still here means the last gesture never got its release. The state is given one
    // now, with the new press's event, so that it can finish before the next gesture begins. The
    // lost gesture is not checked for having changed nothing: its saved history is overwritten
    // below.
    if (m_combiner) {
        VtLog::error(
            "error: Received StatefullPreviewController::mousePressEvent without matching mouseRelease");
        handToState([event](PreviewControllerState& state) { return state.mouseReleaseEvent(event); });
        m_combiner.reset();
    }
    // Saved before the state sees the press, so that commands run by the press itself also lie
    // after this point and can be taken back with the rest.
    m_historyAtPress = std::make_unique<VtMediaLib::CommandHistoryState>(m_project->commandState());
    m_combiner = std::make_unique<CommandCombiner>(m_project, false);
    handToState([event](PreviewControllerState& state) { return state.mousePressEvent(event); });
    // Taken once the press has chosen what the gesture moves.
    m_valuesAtPress = selectedClipsValues();
    return true;
}

void StatefullPreviewController::mouseDragEvent(PreviewWidget*, MouseEvent* event) {
    // Only logged; the drag still goes to the state.
    if (!m_combiner)
        VtLog::error(
            "error: Received StatefullPreviewController::mouseDragEvent without action command combiner");
    handToState([event](PreviewControllerState& state) { return state.mouseDragEvent(event); });
}

void StatefullPreviewController::mouseReleaseEvent(PreviewWidget*, MouseEvent* event) {
    // The gesture ends with its release even when the state fails on it.
    struct EndGesture {
        // A reference, so the combiner is released when the function is left, after the check for
        // an unchanged gesture has run.
        std::unique_ptr<CommandCombiner>& combiner;
        ~EndGesture() { combiner.reset(); }
    } const end{m_combiner};
    // Read before the event is handed on, because the release normally moves on to another state
    // and the name of the gesture would be gone.
    std::string const gestureState = m_state ? m_state->name() : std::string();
    handToState([event](PreviewControllerState& state) { return state.mouseReleaseEvent(event); });
    takeBackGestureThatChangedNothing(gestureState);
}

// Writes down each numeric parameter of the selected clips as clip, identifier and list of time
// and value pairs. A parameter with keyframes at 0 and 2 seconds gives two pairs, so a keyframe
// that only moved in time shows up as a difference too. The clip pointer serves to tell the clips
// apart and does not keep them alive.
std::vector<StatefullPreviewController::HeldValues> StatefullPreviewController::selectedClipsValues() const {
    std::vector<HeldValues> held;
    if (!m_selection)
        return held;
    for (auto const& clip : m_selection->selectedMediaList(false)) {
        // Held in a local for the length of the loop: iterating over the dereferenced result of
        // the call directly would leave the loop walking a list that is already destroyed.
        std::unique_ptr<VtMediaLib::Parametric::ParameterList> const parameters = clip->parameterVector();
        for (auto const& parameter : *parameters) {
            // Parameters of other types are left out, so a change to one of them cannot be seen in
            // this record.
            auto const number = std::dynamic_pointer_cast<VtMediaLib::Parameter<double> const>(parameter);
            if (!number)
                continue;
            HeldValues values{clip.get(), number->ident(), {}};
            // A parameter holds its value in its keyframes, a constant one in a single keyframe.
            if (auto const times = number->keyframeTimes())
                for (VtMediaLib::RationalTime const& time : *times)
                    values.values.emplace_back(time, number->valueAtTime(time));
            held.push_back(std::move(values));
        }
    }
    return held;
}

// Removes the history step of a gesture that ended where it began. Say a clip at x = 100 is
// dragged to 140 and back to 100: commands have run, yet the values match those at the press, so
// the history returns to the saved state and the user has no empty step to undo.
void StatefullPreviewController::takeBackGestureThatChangedNothing(std::string const& gestureState) {
    // Moved out first, so that every return below leaves the members empty. A release without a
    // press then finds nothing to go back to and stops at the first test.
    std::unique_ptr<VtMediaLib::CommandHistoryState> const atPress = std::move(m_historyAtPress);
    std::vector<HeldValues> const valuesAtPress = std::move(m_valuesAtPress);
    m_valuesAtPress.clear();
    // Only the gestures that change nothing but the values of the clips they hold; a crop, a canvas
    // resize or a text edit changes what these values do not show.
    static constexpr std::array moving{"TranslateState", "ScaleState", "RotationState", "StretchState"};
    // An empty list of values proves nothing: compared with another empty list, it would make any
    // gesture look unchanged.
    if (!atPress || valuesAtPress.empty() ||
        std::find(moving.begin(), moving.end(), gestureState) == moving.end())
        return;
    // Two reasons to leave the history alone: it holds the same edits as at the press, so there is
    // nothing to remove, or the values differ, so the gesture did real work.
    if (EditedHistory::sameEditsAsState(*m_project->commandHistory(), *atPress) ||
        selectedClipsValues() != valuesAtPress)
        return;
    // Saved around the restore, so that going back in the history does not cost the user the
    // present selection.
    ZuSelectedObjects::SavedSelection const selection = m_selection->saveSelection();
    // A standard exception from either restore is logged here and does not leave the release
    // handler.
    try {
        m_project->restoreCommandState(*atPress);
        m_selection->restoreSelection(selection);
    } catch (std::exception const& error) {
        VtLog::error("A gesture on the canvas that changed nothing could not take its step back: ",
                     error.what());
    }
}

bool StatefullPreviewController::mouseWheelEvent(PreviewWidget*, MouseWheelEvent* event) {
    // The state has no flag to say that it used the wheel, so a changed state is taken as the
    // sign. If the state stayed the same, the turn zooms.
    PreviewControllerState* const before = m_state.get();
    handToState([event](PreviewControllerState& state) { return state.mouseWheelEvent(event); });
    if (m_state.get() != before)
        return true;
    // Only the sign counts: a delta of 0.5 and one of 40 both zoom by one step, and 0 does not
    // zoom.
    if (event->deltaY > 0)
        zoomIn();
    else if (event->deltaY < 0)
        zoomOut();
    return true;
}

// A drag from elsewhere in the window arrives without a press, so the translate state is made here
// directly instead of being reached through an event. Unlike in mousePressEvent(), a leftover
// gesture is dropped without giving its state a release.
bool StatefullPreviewController::mouseDragEnteredEvent(PreviewWidget*, MouseEvent* event) {
    if (m_combiner) {
        VtLog::error("error: Received StatefullPreviewController::mouseDragEnteredEvent without matching "
                     "mouseDragExitedEvent");
        m_combiner.reset();
    }
    // Made as already started, so this drag's commands get no empty command ahead of them.
    m_combiner = std::make_unique<CommandCombiner>(m_project, true);
    replaceState(m_makers.translate(createStateInfo(), event));
    return true;
}

// Ends the drag's gesture. The state in place is replaced without being handed a release.
bool StatefullPreviewController::mouseDragExitedEvent(PreviewWidget*, MouseEvent*) {
    m_combiner.reset();
    // Chosen as a change of the selection chooses: a drag that leaves with nothing selected comes
    // back to the state for no selection instead of failing.
    replaceState(selectionStateFor(createStateInfo()));
    return true;
}

void StatefullPreviewController::resizeEvent(Widget*, Size const&) {
    // The viewport follows the new size before the repaint is asked for, so the canvas is not
    // drawn with the old one.
    PreviewUtil::syncViewportAndWidget(m_widget);
    m_widget->update();
}

// Reports true whatever the state does with the flags.
bool StatefullPreviewController::modifierFlagsChanged(long flags) {
    handToState([flags](PreviewControllerState& state) { return state.modifierFlagsChanged(flags); });
    return true;
}

// The answer comes from the flag the state sets, not from the state it returns: a key can be used
// without leading to another state. Without a state it stays false.
bool StatefullPreviewController::respondsToKeyEvent(KeyEvent* event) {
    bool handled = false;
    handToState([event, &handled](PreviewControllerState& state) { return state.keyEvent(event, &handled); });
    return handled;
}

void StatefullPreviewController::forceEndTextEditing(bool cancel) {
    // The name test does two jobs: it makes the call harmless when no text is being edited, and it
    // is what the cast to TextEditState below relies on.
    if (!m_state || m_state->name() != TextEditState::s_stateName)
        return;
    // Kept alive through its own handler, as every event does.
    ObservedPtr<PreviewControllerState> const current = m_state;
    if (cancel) {
        // Escape keeps the text as a user leaves it; only the window drops an edit.
        replaceState(static_cast<TextEditState*>(current.get())->cancelEditing(0));
        return;
    }
    // Ends the edit through the state's own key handling, as Command-Return from the keyboard
    // does: the character 3 makes isReturnKey() true and the modifier supplies the Command key.
    SyntheticKeyEvent key(3, kCommandModifier);
    bool handled = false;
    replaceState(current->keyEvent(&key, &handled));
}

// Needs a selection object, since it is used without a check. Nothing happens unless exactly one
// clip is selected, and a null answer from textEditingOf() leaves the current state in place.
void StatefullPreviewController::beginTextEditingOfSelection() {
    auto const info = createStateInfo();
    auto const selected = info->selectedObjects()->selectedPreviewMediaList(info->objectFactory(), true);
    if (selected.size() != 1 || !selected.front())
        return;
    if (PreviewControllerState* const editing = SelectedState::textEditingOf(info, selected.front()))
        replaceState(editing);
}

// --- the window's switches --------------------------------------------------------------------------

void StatefullPreviewController::cropModeChanged(std::shared_ptr<SharedValue<bool>> const&) {
    // Crop mode needs no path of its own: the state is chosen anew and finds the switch in its
    // info.
    updateSelectionState();
}

void StatefullPreviewController::selectedObjectsChanged(std::shared_ptr<ZuSelectedObjects> const&) {
    updateSelectionState();
}

// The switch's new value is not read. The current state gets a Space key, the same key that enters
// and leaves panning, and works out the change itself.
void StatefullPreviewController::canvasPanningModeChanged(std::shared_ptr<SharedValue<bool>> const&) {
    SyntheticKeyEvent space(' ', 0);
    bool handled = false;
    handToState(
        [&space, &handled](PreviewControllerState& state) { return state.keyEvent(&space, &handled); });
}

void StatefullPreviewController::canvasResizeModeChanged(std::shared_ptr<SharedValue<bool>> const& value) {
    std::shared_ptr<PreviewControllerStateInfo> const info = createStateInfo();
    if (value->value) {
        // The state's callback captures the widget and not this controller, so it does not depend
        // on the controller's lifetime, only on the widget's.
        PreviewWidget* const widget = m_widget;
        replaceState(m_makers.canvasResize(info, [widget] { return widget->shouldPreserveAspectRatio(); }));
        m_widget->showAdjustCanvasControls(m_canvasResizeMode, info);
    } else {
        // Chosen directly instead of through updateSelectionState(), which does nothing while an
        // event is being handled and would then leave the resize state in place.
        replaceState(selectionStateFor(info));
    }
    m_widget->update();
}

void StatefullPreviewController::playStateChanged(
    std::shared_ptr<VtRenderLib::SharedPlayState> const& value) {
    std::shared_ptr<VtRenderLib::Preview> const renderer = m_widget->preview();
    // Already in step, so nothing to do. This also keeps a notice that merely reports what the
    // renderer is doing from starting or stopping it again.
    if (!renderer || renderer->isPlaying() == value->isPlaying())
        return;
    if (!value->isPlaying()) {
        renderer->stop();
        return;
    }
    // Playing from the end would show nothing, so it starts over: with an end time of 500, a
    // playhead at 500 or beyond goes to 0, while one at 499 plays on from there.
    if (m_playhead->playheadTime() >= m_project->timeline()->endTime())
        renderer->seekTo(0);
    // Ended with the text kept, before playback starts.
    forceEndTextEditing(false);
    renderer->play(1.0f);
}

// --- zoom -------------------------------------------------------------------------------------------

void StatefullPreviewController::scaleChanged(std::shared_ptr<SharedValue<double>> const& value) {
    // The value is written by others here, and setScale() may correct it. A value of 8 is clamped
    // to 5, stored as 5 and notified again; that second call finds the renderer at 5 already and
    // returns.
    setScale(value->value);
}

// The single place where the scale changes: zooming, fitting and the shared value all end here.
// While the canvas is being resized the scale is held as it is.
void StatefullPreviewController::setScale(double scale) {
    if (m_canvasResizeMode && m_canvasResizeMode->value)
        return;
    // A canvas or widget without size gives no scale at all.
    if (!std::isfinite(scale))
        return;
    std::shared_ptr<VtRenderLib::Preview> const renderer = m_widget->preview();
    if (!renderer)
        return;
    double const clamped = std::clamp(scale, kMinimumScale, kMaximumScale);
    // Also ends the round trip from the shared value's notice, and spares a repaint when zooming
    // in at 5.0 or out at 0.01.
    if (clamped == renderer->scale())
        return;
    renderer->setScale(clamped);
    PreviewUtil::syncViewportAndWidget(m_widget);
    m_widget->update();
    // With several controllers on one shared value, the notice below reaches the others while the
    // guard is set. They take the new scale for their own renderer and stop here instead of
    // writing and notifying once more.
    if (s_scaleGuard || !m_previewScale)
        return;
    s_scaleGuard = true;
    m_previewScale->value = clamped;
    m_previewScale->notify();
    s_scaleGuard = false;
}

// The renderer's scale comes first, as it is what the canvas shows; the shared value stands in
// until there is a renderer, and 1.0 when there is neither.
double StatefullPreviewController::previewScale() {
    std::shared_ptr<VtRenderLib::Preview> const renderer = m_widget->preview();
    if (renderer)
        return renderer->scale();
    return m_previewScale ? m_previewScale->value : 1.0;
}

double StatefullPreviewController::scale() {
    return previewScale();
}

void StatefullPreviewController::zoomIn() {
    setScale(previewScale() * kZoomStep);
}

void StatefullPreviewController::zoomOut() {
    // Divides by the step that zoomIn() multiplies by, so one undoes the other apart from
    // rounding: 1.0, 1.1, 1.21 and back. At a limit this does not hold: 4.8 goes in to 5.0 and
    // comes out at about 4.55.
    setScale(previewScale() / kZoomStep);
}

void StatefullPreviewController::zoomToFitPreview() {
    setScale(calculateScaleToFitPreview());
}

// Finds the largest width that fits both ways and divides it by the canvas width. For a 1920 by
// 1080 canvas in a 970 by 550 widget, 960 by 540 is available and the width decides: 960 / 1920 =
// 0.5. With a widget height of 370, the 360 available is less than 540, so the width becomes 360 /
// 0.5625 = 640 and the scale a third. A widget narrower than the margin gives a negative result,
// which setScale() raises to the minimum.
double StatefullPreviewController::calculateScaleToFitPreview() {
    auto const timeline = m_project->timeline();
    double const canvasWidth = timeline->attributeWidth()->value();
    double const canvasHeight = timeline->attributeHeight()->value();
    double const availableWidth = m_widget->width() - kFitMargin;
    double const availableHeight = m_widget->height() - kFitMargin;
    double const aspect = canvasHeight / canvasWidth;
    double const fittedWidth =
        availableHeight < availableWidth * aspect ? availableHeight / aspect : availableWidth;
    return fittedWidth / canvasWidth;
}

// Without a renderer the answer is 0, the offset of a centred canvas.
double StatefullPreviewController::offsetX() {
    std::shared_ptr<VtRenderLib::Preview> const renderer = m_widget->preview();
    return renderer ? renderer->offsetX() : 0.0;
}

double StatefullPreviewController::offsetY() {
    std::shared_ptr<VtRenderLib::Preview> const renderer = m_widget->preview();
    return renderer ? renderer->offsetY() : 0.0;
}

// Moves the canvas back without touching the scale; the repaint is asked for even when there is no
// renderer.
void StatefullPreviewController::recenterCanvas() {
    if (std::shared_ptr<VtRenderLib::Preview> const renderer = m_widget->preview()) {
        renderer->setOffsetX(0);
        renderer->setOffsetY(0);
    }
    m_widget->update();
}

// --- what the canvas asks ---------------------------------------------------------------------------

VtMediaLib::ProjectEditRate::EditRate StatefullPreviewController::editRate() {
    return m_project->editRate();
}

bool StatefullPreviewController::showCanvasResizingControls() {
    // Recognised by the name the state reports, so this string has to change together with that
    // name. It has no "State" ending, unlike the gesture names used elsewhere here.
    return m_state && m_state->name() == "CanvasResize";
}

bool StatefullPreviewController::isInCropMode() {
    return m_cropMode && m_cropMode->value;
}

std::shared_ptr<VtMediaLib::VisualMedia const>
StatefullPreviewController::topMostVisualMediaAtWindowPt(Point const& point) {
    std::shared_ptr<VtRenderLib::Preview> const renderer = m_widget->preview();
    if (!renderer)
        return {};
    // Asked with the renderer's own viewport, scale and offsets at the playhead, so that the clip
    // found is the one drawn under the point.
    return PreviewUtil::topMostVisualMediaAtWindowPt(
        EditorObjectFactory::instance(), point, m_project->timeline(),
        PreviewUtil::mixerForProject(m_project), m_playhead->playheadTime(), renderer->viewport(),
        renderer->scale(), renderer->offsetX(), renderer->offsetY(), renderer.get());
}

// Answers by trying: the current state handles the press, and the state it would lead to is judged
// by its name and then destroyed. The controller's own state does not change, as the trial
// bypasses handToState(). The question is put only for a press with Control held in the
// "ScaleSelectedState"; anything else is false at once.
bool StatefullPreviewController::willHandleControlClick(MouseEvent* event) {
    if (!event || !(event->modifiers() & kControlModifier) || !m_state ||
        m_state->name() != "ScaleSelectedState")
        return false;
    ObservedPtr<PreviewControllerState> const current = m_state;
    std::unique_ptr<PreviewControllerState> trial;
    PreviewControllerState* const next = current->mousePressEvent(event);
    // This test must come before trial takes ownership: if the state answered with itself, the
    // trial would delete the state still in use.
    if (!next || next == current.get())
        return false;
    trial.reset(next);
    std::string const name = trial->name();
    return name == "ScaleState" || name == "EditParametersState";
}

// The view point cast onto the clip's plane at the playhead, in the clip's own coordinates; the
// origin without a clip or a renderer.
Point StatefullPreviewController::transformerProjectOntoVMPlaneAtCurrentTime(
    Point const& windowPoint, std::shared_ptr<PreviewMedia const> const& media) {
    std::shared_ptr<PreviewControllerStateInfo> const info = createStateInfo();
    if (!media || !info->preview())
        return Point(0, 0);
    // The offsets lose their fraction toward zero on the way: 12.7 is passed as 12 and -3.6 as -3.
    return PreviewUtil::pointFromVtMPoint(PreviewUtil::objectPtFromWindowPtWithMedia(
        windowPoint, media, info->currentTime(), info->timeline(), info->viewport(), info->scale(),
        static_cast<int>(info->offsetX()), static_cast<int>(info->offsetY())));
}

// The whole view, 3 pixels in from its edges, in canvas coordinates.
void StatefullPreviewController::setDestinationHighlightForMedia(bool on) {
    if (!m_mediaHighlight)
        return;
    // Stays empty when the highlight is switched off or there is no renderer. The empty list is
    // still set below, and that is what removes an earlier outline.
    std::list<VtMediaLib::Quad> zones;
    std::shared_ptr<VtRenderLib::Preview> const renderer = m_widget->preview();
    if (on && renderer) {
        VtMediaLib::Rect<int> const viewport = renderer->viewport();
        double const scale = renderer->scale();
        int const offsetX = static_cast<int>(renderer->offsetX());
        int const offsetY = static_cast<int>(renderer->offsetY());
        // A viewport starting at 0 and 800 wide gives edges at 3 and 797, so the outline lies
        // inside the view and is not cut off at its border.
        double const left = viewport.x() + 3;
        double const bottom = viewport.y() + 3;
        double const right = viewport.x() + viewport.width() - 3;
        double const top = viewport.y() + viewport.height() - 3;
        VtMediaLib::Quad zone;
        // Listed in order around the edge; swapping two neighbours would make the outline cross
        // itself.
        VtMediaLib::Point const corners[] = {
            VtMediaLib::Point(left, bottom, 0), VtMediaLib::Point(left, top, 0),
            VtMediaLib::Point(right, top, 0), VtMediaLib::Point(right, bottom, 0)};
        for (int i = 0; i < 4; ++i)
            zone.setAt(
                i, PreviewUtil::windowPtToCanvasCoordinates(corners[i], viewport, scale, offsetX, offsetY));
        zones.push_back(zone);
    }
    m_mediaHighlight->setHighlightDropZones(zones);
    m_widget->update();
}

// The visual clips at the playhead that accept the dragged effect, and those the drag has already
// changed (they carry the effect drag's mark), each outlined where it lies.
void StatefullPreviewController::setDestinationHighlightForMediaEffect(bool on, MediaFilter const& filter) {
    if (!m_mediaHighlight)
        return;
    // Both lists are set at the end whatever happens in between, so switching off, or finding no
    // renderer or factory, clears the outlines of the previous call.
    std::list<VtMediaLib::Quad> accepted;
    std::list<VtMediaLib::Quad> effected;
    std::shared_ptr<VtRenderLib::Preview> const renderer = m_widget->preview();
    AbstractEditorObjectFactory* const factory = EditorObjectFactory::instance();
    if (on && renderer && factory) {
        long long const time = m_playhead->playheadTime();
        std::vector<std::shared_ptr<VtMediaLib::VisualMedia const>> clips;
        PreviewUtil::genVisualMediaListAtTime(Veltrano::unifiedMixer(m_project), time, clips);
        VtMediaLib::Rect<int> const viewport = renderer->viewport();
        double const scale = renderer->scale();
        int const offsetX = static_cast<int>(renderer->offsetX());
        int const offsetY = static_cast<int>(renderer->offsetY());
        auto const timeline = m_project->timeline();
        for (auto const& clip : clips) {
            // A clip that is not a SubProject gives null here and counts as unmarked.
            auto const metadata = std::dynamic_pointer_cast<VtMediaLib::SubProject const>(clip);
            // Asked only of a clip that has metadata at all: asking makes an empty list.
            bool const marked = metadata && metadata->metaDataPtr() &&
                                metadata->metaDataAttribute(kMediaEffectedMetaDataKey) != nullptr;
            // A marked clip is kept without asking the filter, so it stays outlined even if the
            // filter does not accept it now.
            if (!marked && !filter.acceptsMedia(clip))
                continue;
            auto const media = factory->createPreviewMedia(clip);
            if (!media)
                continue;
            VtMediaLib::Quad quad = PreviewUtil::windowQuadFromPreviewMedia(timeline, media, time, viewport,
                                                                            scale, offsetX, offsetY, nullptr);
            // The quad comes in window coordinates and the highlight takes canvas coordinates, so
            // each corner is converted in place. The clip then goes into one list only, and a
            // marked clip is not outlined a second time as accepting.
            for (int i = 0; i < 4; ++i)
                quad.setAt(i, PreviewUtil::windowPtToCanvasCoordinates(quad.at(i), viewport, scale, offsetX,
                                                                       offsetY));
            (marked ? effected : accepted).push_back(quad);
        }
    }
    m_mediaHighlight->setHighlightDropZones(accepted);
    // Checked apart from the first highlight, since the factory makes the two separately and
    // either may be null.
    if (m_effectedHighlight)
        m_effectedHighlight->setHighlightDropZones(effected);
    m_widget->update();
}

// The value starts as true and is the same object the states receive in their info, so a state
// already in use sees the change as well.
void StatefullPreviewController::setIsSnappingEnabled(bool enabled) {
    m_snapping->value = enabled;
    m_snapping->notify();
}

} // namespace VtEditor
