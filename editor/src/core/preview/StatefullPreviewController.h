// The canvas controller's implementation: one current canvas state in an observable pointer, the
// command combiner that makes each gesture one undo step, the observers of the window's switches, and
// the canvas's zoom. See PreviewController for its place. Main thread only.
#pragma once

#include "editor/core/preview/ObservedPtr.h"
#include "editor/core/preview/PreviewController.h"
#include "editor/core/preview/PreviewControllerState.h"
#include "medialib/commands/CommandHistoryState.h"
#include "medialib/commands/CommandObserver.h"
#include "medialib/datatypes/RationalTime.h"
#include "rendering/core/SubObserver.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VtEditor {

class PreviewControllerStateInfo;
class PreviewHighlightRenderer;
class PreviewOverlayEventHandlerImpl;

class StatefullPreviewController : public PreviewController {
public:
    // Executes an empty command before the first command of a gesture, so that the canvas states can
    // fold each command they execute into it with the project's combineLastCommands: one undo step
    // per gesture, none for a gesture that changes nothing. Attached to the project while it lives.
    class CommandCombiner : public VtMediaLib::CommandObserver {
    public:
        CommandCombiner(std::shared_ptr<ZuMediaLib::ZuProject> project, bool started);
        ~CommandCombiner() override;
        CommandCombiner(CommandCombiner const&) = delete;
        CommandCombiner& operator=(CommandCombiner const&) = delete;
        void preCommandNotify(std::shared_ptr<VtMediaLib::Command> command) override;
        void postCommandNotify() override {}

    private:
        std::shared_ptr<ZuMediaLib::ZuProject> m_project;
        bool m_started;
    };

    // Makes a state from a fresh context; the controller's own transitions go through these.
    struct StateMakers {
        std::function<PreviewControllerState*(std::shared_ptr<PreviewControllerStateInfo>)> noSelection;
        std::function<PreviewControllerState*(std::shared_ptr<PreviewControllerStateInfo>, long flags)>
            selected;
        std::function<PreviewControllerState*(std::shared_ptr<PreviewControllerStateInfo>, MouseEvent*)>
            translate;
        std::function<PreviewControllerState*(std::shared_ptr<PreviewControllerStateInfo>,
                                              std::function<bool()> preserveAspect)>
            canvasResize;
    };
    // The selection states, the move state for a clip dragged in and the canvas-resize state.
    static StateMakers defaultStateMakers();

    StatefullPreviewController(
        PreviewWidget* widget, std::shared_ptr<SharedValue<bool>> propertiesPanelVisible,
        std::shared_ptr<ZuMediaLib::ZuProject> project,
        std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
        std::shared_ptr<VtRenderLib::SharedPlayState> playState, std::shared_ptr<ZuSelectedObjects> selection,
        std::shared_ptr<SharedValue<bool>> canvasResizeMode, std::shared_ptr<SharedValue<bool>> cropMode,
        std::shared_ptr<SharedValue<bool>> canvasPanning,
        std::shared_ptr<SharedValue<bool>> changeAllKeyFrames,
        std::shared_ptr<SharedValue<double>> previewScale,
        std::shared_ptr<SharedValue<Rect>> canvasSelectionRect, StateMakers makers = defaultStateMakers());
    ~StatefullPreviewController() override;
    StatefullPreviewController(StatefullPreviewController const&) = delete;
    StatefullPreviewController& operator=(StatefullPreviewController const&) = delete;

    // --- updates: nothing to hold back here ---
    void previewStartIgnoringUpdates() override {}
    void previewStopIgnoringUpdates() override {}
    void rendererStartIgnoringUpdates() override {}
    void rendererStopIgnoringUpdates() override {}

    // --- events ---
    bool mousePressEvent(PreviewWidget* widget, MouseEvent* event) override;
    void mouseDragEvent(PreviewWidget* widget, MouseEvent* event) override;
    void mouseReleaseEvent(PreviewWidget* widget, MouseEvent* event) override;
    bool mouseWheelEvent(PreviewWidget* widget, MouseWheelEvent* event) override;
    bool mouseDragEnteredEvent(PreviewWidget* widget, MouseEvent* event) override;
    bool mouseDragExitedEvent(PreviewWidget* widget, MouseEvent* event) override;
    void resizeEvent(Widget* widget, Size const& size) override;
    bool modifierFlagsChanged(long flags) override;
    bool respondsToKeyEvent(KeyEvent* event) override;
    void forceEndTextEditing(bool cancel) override;
    void beginTextEditingOfSelection() override;

    // --- overlay data ---
    VtMediaLib::ProjectEditRate::EditRate editRate() override;
    bool showCanvasResizingControls() override;
    double previewScale() override;
    std::shared_ptr<VtMediaLib::VisualMedia const> topMostVisualMediaAtWindowPt(Point const& point) override;
    bool isInCropMode() override;
    bool willHandleControlClick(MouseEvent* event) override;
    std::shared_ptr<ZuMediaLib::ZuProject> zuProject() override { return m_project; }
    Point
    transformerProjectOntoVMPlaneAtCurrentTime(Point const& windowPoint,
                                               std::shared_ptr<PreviewMedia const> const& media) override;

    // --- zoom ---
    void scaleChanged(std::shared_ptr<SharedValue<double>> const& value) override;
    void zoomToFitPreview() override;
    void zoomIn() override;
    void zoomOut() override;
    double scale() override;
    void setScale(double scale) override;
    double offsetX() override;
    double offsetY() override;
    void recenterCanvas() override;
    double calculateScaleToFitPreview() override;

    void setDestinationHighlightForMedia(bool on) override;
    void setDestinationHighlightForMediaEffect(bool on, MediaFilter const& filter) override;
    void setIsSnappingEnabled(bool enabled) override;

    PreviewControllerState* state() const { return m_state.get(); }
    // The state the selection asks for: none selected or some, unless a gesture is running or the
    // canvas is being resized.
    void updateSelectionState();
    void updateViewport();
    std::shared_ptr<SharedValue<bool>> const& isSnapping() const { return m_snapping; }
    bool hasCommandCombiner() const { return m_combiner != nullptr; }
    // What the canvas's overlay actions run on; the canvas widget is given it.
    PreviewOverlayEventHandlerImpl* overlayEventHandler() const { return m_overlayHandler.get(); }

private:
    using FlagObserver = VtRenderLib::SubObserver<StatefullPreviewController, SharedValue<bool>>;
    using ScaleObserver = VtRenderLib::SubObserver<StatefullPreviewController, SharedValue<double>>;
    using PlayObserver = VtRenderLib::SubObserver<StatefullPreviewController, VtRenderLib::SharedPlayState>;
    using SelectionObserver = VtRenderLib::SubObserver<StatefullPreviewController, ZuSelectedObjects>;

    std::shared_ptr<PreviewControllerStateInfo> createStateInfo() const;
    // Hands an event to the current state and makes its answer current.
    void handToState(std::function<PreviewControllerState*(PreviewControllerState&)> const& event);
    void replaceState(PreviewControllerState* next);
    PreviewControllerState* selectionStateFor(std::shared_ptr<PreviewControllerStateInfo> const& info);
    long monitorFlags() const;
    // The number parameters of the clips a gesture moves, scales, rotates or stretches: each owner's
    // parameters with their keyframes' times and values. A
    // gesture whose clips hold the same at its release as at its press changed nothing.
    struct HeldValues {
        void const* owner;
        std::string ident;
        std::vector<std::pair<VtMediaLib::RationalTime, double>> values;
        bool operator==(HeldValues const&) const = default;
    };
    std::vector<HeldValues> selectedClipsValues() const;
    // After a release: a moving gesture whose clips came back to where they began leaves the history
    // as it was at its press, its Redo with it, and the selection as the gesture left it.
    void takeBackGestureThatChangedNothing(std::string const& gestureState);

    void cropModeChanged(std::shared_ptr<SharedValue<bool>> const& value);
    void canvasPanningModeChanged(std::shared_ptr<SharedValue<bool>> const& value);
    void canvasResizeModeChanged(std::shared_ptr<SharedValue<bool>> const& value);
    void playStateChanged(std::shared_ptr<VtRenderLib::SharedPlayState> const& value);
    void selectedObjectsChanged(std::shared_ptr<ZuSelectedObjects> const& value);

    StateMakers m_makers;
    // Where a dragged clip may drop and which clips accept an effect, and the clips an effect drag
    // has changed; null where the platform draws no outline.
    std::shared_ptr<PreviewHighlightRenderer> m_mediaHighlight;
    std::shared_ptr<PreviewHighlightRenderer> m_effectedHighlight;
    std::shared_ptr<SharedValue<bool>> m_changeAllKeyFrames;
    std::unique_ptr<CommandCombiner> m_combiner;
    // The history and the selected clips' values as the press found them, while a gesture lasts.
    std::unique_ptr<VtMediaLib::CommandHistoryState> m_historyAtPress;
    std::vector<HeldValues> m_valuesAtPress;
    std::shared_ptr<SharedValue<bool>> m_cropMode;
    std::shared_ptr<SharedValue<bool>> m_canvasPanning;
    std::shared_ptr<SharedValue<bool>> m_canvasResizeMode;
    bool m_busy = false;
    std::shared_ptr<SharedValue<bool>> m_snapping;
    std::shared_ptr<VtRenderLib::SharedPlayState> m_playState;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> m_playhead;
    std::shared_ptr<SharedValue<double>> m_previewScale;
    PreviewWidget* m_widget;
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    std::shared_ptr<ZuSelectedObjects> m_selection;
    ObservedPtr<PreviewControllerState> m_state;
    std::shared_ptr<SharedValue<Rect>> m_canvasSelectionRect;
    std::unique_ptr<FlagObserver> m_cropObserver;
    std::unique_ptr<FlagObserver> m_panningObserver;
    std::unique_ptr<FlagObserver> m_canvasResizeObserver;
    std::unique_ptr<PreviewOverlayEventHandlerImpl> m_overlayHandler;
    std::unique_ptr<PlayObserver> m_playStateObserver;
    std::unique_ptr<ScaleObserver> m_scaleObserver;
    std::unique_ptr<SelectionObserver> m_selectionObserver;
};

} // namespace VtEditor
