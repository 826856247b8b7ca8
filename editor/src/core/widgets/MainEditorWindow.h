// The root of the editor of one open project: a widget of the editor's tree (the window's content)
// that owns everything the project window shows and controls. It builds the widget tree through the
// widget factory, owns the controllers of the timeline and the canvas, the selection, the shared
// playhead and play state and the view flags through which controllers and widgets stay in step.
// Everything that needs the window system is a pure virtual operation of the platform's subclass.
// One per open project document; the document constructs the platform subclass, then calls
// configure once. Main thread only, except observerUpdate, which re-posts itself to the main thread.
#pragma once

#include "editor/core/project/EditRollback.h"
#include "editor/core/project/SharedProjectViewState.h"
#include "editor/core/widgets/MainEditorWindowInterfaces.h"
#include "editor/core/widgets/ResizeEventHandler.h"
#include "editor/core/widgets/SegmentedButtonWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/Widget.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/Range.h"

#include <chrono>
#include <deque>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VtMediaLib {
class CommandHistory;
class Media;
class Parametric;
template <class T> class Parameter;
} // namespace VtMediaLib

namespace VtRenderLib {
class DirtyTender;
class Preview;
class RenderQueue;
class SharedPlayheadData;
class SharedPlayState;
template <class Owner, class SubjectT> class SubObserver;
} // namespace VtRenderLib

namespace ZuMediaLib {
class Action;
class ActionBin;
class ZuProject;
} // namespace ZuMediaLib

// Used by importing and by the operations on the selection.
namespace VtMediaLib {
class Clipping;
class Source;
} // namespace VtMediaLib
namespace VtEditor {
class SelectedMediaOperation;
class SelectedObjectOperator;
class SelectedObjectTester;
} // namespace VtEditor

namespace VtEditor {

class AbstractEditorObjectFactory;
class AbstractWidgetFactory;
class ButtonWidget;
class DecoratedWidget;
class EditDelegate;
class EditorViewData;
class ExecutionGuard;
class ExportHandler;
class FrameBackgroundEnforcer;
class ImageButtonWidget;
class PlaybackStopper;
class PopUpButtonWidget;
class PreviewWidget;
class PropertiesWidget;
class RTFHandler;
class SliderWidget;
class SplitterWidget;
class PreviewController;
class PreviewDragNDropController;
class TimelineController;
class TimelineWidget;
class Timer;
class ViewDelegate;
class ZuSelectedObjects;

class MainEditorWindow : public virtual Widget,
                         public SegmentedButtonListener,
                         public ResizeEventHandler,
                         public SourceImporter,
                         public RecorderActivator,
                         public KeyHandler,
                         public ProjectViewController,
                         public TOCEntryController,
                         public VtMediaLib::Observer,
                         public DragObserver,
                         public CaptionEditorOpener,
                         public TOCEditorOpener,
                         public CaptionEditorPositioner,
                         public CaptionSettingsPresenter,
                         public CaptionLanguageSelector {
public:
    using Flag = std::shared_ptr<SharedValue<bool>>;

    explicit MainEditorWindow(AbstractEditorObjectFactory* factory);
    ~MainEditorWindow() override;
    MainEditorWindow(MainEditorWindow const&) = delete;
    MainEditorWindow& operator=(MainEditorWindow const&) = delete;

    // ===== Construction, configuration, model watching =============================================
    // Builds the window for the project; called once by the document. A step that throws leaves the
    // window as the constructor made it and lets the exception pass.
    virtual void configure(std::shared_ptr<ZuMediaLib::ZuProject> project);
    // Run between the parts of that build (after the upper pane, before the timeline): the
    // application answers there what came for the main thread meanwhile.
    void setBetweenBuildParts(std::function<void()> between) { m_betweenBuildParts = std::move(between); }
    virtual AbstractEditorObjectFactory* objectFactory() const { return m_factory; }
    std::string widgetType() override;
    // The play state or the zoom value changed, on any thread; widgets are touched on the main
    // thread only.
    void observerUpdate() override;
    // After every execute, undo and redo of the project.
    void commandExecuted(std::shared_ptr<VtMediaLib::CommandHistory const> history);
    // Whether the project's timeline has an end time; when that differs from `previous`, every
    // button is enabled with content and disabled without.
    static bool updateButtonStates(std::shared_ptr<ZuMediaLib::ZuProject const> const& project, bool previous,
                                   std::vector<ButtonWidget*> const& buttons);
    void setIsSnappingEnabled(bool enabled);
    bool isSnappingEnabled() const { return m_snappingEnabled; }
    // Stops playback, then shows the recorder.
    void activateRecorder() override;
    // Runs one export with playback stopped and drags off; drags come back on and `exportEnded`
    // hears the result on every way out, a throwing handler included (as a failure).
    void exportProject(ExportHandler* handler);
    // Drags of this window's project are refused between these two (during an export).
    void disableDrags();
    void enableDrags();
    bool dragsEnabled() const { return m_dragsEnabled; }

    // Accessors.
    std::shared_ptr<ZuMediaLib::ZuProject> project() const { return m_project; }
    std::shared_ptr<ZuSelectedObjects> selection() const { return m_selection; }
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playheadData() const { return m_playheadData; }
    std::shared_ptr<VtRenderLib::SharedPlayState> playState() const { return m_playState; }
    long long playheadTime() const;
    int undoStackBase() const { return m_undoStackBase; }
    // True when the timeline had an end time after the last command.
    bool timelineHasContent() const { return m_timelineHasContent; }
    bool croppingMode() const;
    bool canvasMode() const;
    Flag canvasResizingMode() const { return m_canvasResizingMode; }
    bool isAssetBinVisible() const { return m_assetBinVisible; }
    bool isPropertiesPanelVisible() const;
    double calculatedZoomValue() const;
    bool renderingEnabled() const;
    void toggleRendering();
    // The preview widget's render object; null without a preview widget.
    std::shared_ptr<VtRenderLib::Preview> preview() const;
    // Made on first request, owned by the window.
    EditDelegate* editDelegate();
    ViewDelegate* viewDelegate();
    void disconnectPlayhead();
    TimelineController* timelineController() const { return m_timelineController.get(); }
    PreviewWidget* previewWidget() const { return m_previewWidget; }
    // The transport buttons in the order previous frame, next frame, play, jump to beginning,
    // jump to end.
    std::vector<ButtonWidget*> const& transportButtons() const { return m_transportButtons; }
    std::shared_ptr<LimitedSharedValue<double>> timelineZoom() const { return m_timelineZoom; }

    // ===== Platform operations (the native window implements them) ===================================
    virtual void addSourceBinSentries() = 0;
    virtual void saveFrameAs() = 0;
    virtual void shareToSharevale() = 0;
    virtual void shareToPellux() = 0;
    virtual void shareToYouTube() = 0;
    virtual void shareToITunes() = 0;
    virtual bool exportCaptions() = 0;
    virtual bool exportAudioForCaptioning() = 0;
    virtual bool exportWithSimpleDialog() = 0;
    virtual bool exportWithAdvancedDialog() = 0;
    // A converter of a caption file the platform can read, owned by the caller; null for other files.
    virtual RTFHandler* createRTFHandlerForCaptionFile(std::string const& path) = 0;
    virtual void postConfigure() = 0;
    virtual bool presentImportSourcesDialog(std::vector<std::string>& paths) = 0;
    virtual void reportUnsupportedOrDamagedImport(std::vector<std::string> const& paths) = 0;
    // Tells the user that the caption file was imported without the captions it could not read.
    virtual void reportPartlyReadCaptionFile(std::string const& path, int skipped,
                                             std::string const& firstSkipped) = 0;
    virtual bool showRecorderUI() = 0;
    virtual std::string defaultMediaPath() = 0;
    virtual void addDefaultExtensions(std::vector<std::string>& extensions) = 0;
    virtual double canvasWidthPreference() = 0;
    virtual double canvasHeightPreference() = 0;
    virtual bool snappingEnabledPreference() = 0;
    virtual void setDocumentEdited(bool edited) = 0;
    virtual void exportEnded(bool succeeded) = 0;

    // ===== Toolbar and layout =========================================================================
    // Layout sizes, in points.
    static constexpr double AssetBinWidth = 328;
    static constexpr double PropertiesPanelWidth = 307;
    static constexpr double ToolBarHeight = 48;
    static constexpr double StatusBarHeight = 32;
    // The timeline area's height: four and a half default tracks.
    static int timelineHeight();
    // The zoom button's tool tips (localised on first use) and images.
    static std::string const& zoomMaxTimelineButtonTooltip();
    static std::string const& zoomPrevTimelineButtonTooltip();
    static std::string const zoomBigButtonImageNormal;
    static std::string const zoomBigButtonImageDown;
    static std::string const zoomSmallButtonImageNormal;
    static std::string const zoomSmallButtonImageDown;

    // Transport buttons centred under the preview's geometry, left to right in vector order, kept
    // between the record button and the zoom field.
    void positionPlayButtons(std::vector<ButtonWidget*> const& buttons, Rect const& rect, bool animate);
    void repositionPlayButtons();
    void repositionModeButtons();
    // Where the zoom field, the leftmost of the mode buttons at the toolbar's right end, stands.
    double modeButtonsLeft() const;
    void resizePreviewWidget(Rect const& rect);
    void showHideAssetBin();
    void animateInAssetBinWidget();
    void animateOutAssetBinWidget(double width);
    void animateInAssetBinWidgetIfNecessary();
    void setPreviewScale(double scale);
    void toggleCanvasMode();
    void zoomTimelineButtonPressed(ButtonWidget* button);
    void buttonSelected(SegmentedButtonWidget* widget, int index) override;
    void widgetResizeEvent(Size const& newSize) override;
    // Whether the user changed the canvas size in canvas resizing mode (both sides).
    bool canvasSizeChosen() const { return m_canvasSizeChosen; }

    // The widgets of the layout; null until configured (and where a part is not made).
    SplitterWidget* splitter() const { return m_splitter; }
    DecoratedWidget* topContainer() const { return m_topContainer; }
    DecoratedWidget* bottomContainer() const { return m_bottomContainer; }
    DecoratedWidget* toolBar() const { return m_toolBar; }
    DecoratedWidget* statusBar() const { return m_statusBar; }
    Widget* assetBin() const { return m_assetBin; }
    PropertiesWidget* propertiesWidget() const { return m_propertiesWidget; }
    TimelineWidget* timelineWidget() const { return m_timelineWidget; }
    SliderWidget* zoomSlider() const { return m_zoomSlider; }
    ImageButtonWidget* zoomButton() const { return m_zoomButton; }
    ImageButtonWidget* mediaButton() const { return m_mediaButton; }
    ImageButtonWidget* recordingButton() const { return m_recordingButton; }
    ImageButtonWidget* playButton() const { return m_playButton; }
    ImageButtonWidget* rewindButton() const { return m_rewindButton; }
    ImageButtonWidget* fastForwardButton() const { return m_fastForwardButton; }
    ImageButtonWidget* prevFrameButton() const { return m_prevFrameButton; }
    ImageButtonWidget* nextFrameButton() const { return m_nextFrameButton; }
    ImageButtonWidget* cropButton() const { return m_cropButton; }
    ImageButtonWidget* propertiesButton() const { return m_propertiesButton; }
    PopUpButtonWidget* previewScalePopUp() const { return m_previewScalePopUp; }
    SegmentedButtonWidget* viewButton() const { return m_viewButton; }
    std::shared_ptr<SharedProjectViewState> projectViewState() const { return m_projectViewState; }
    Flag cropMode() const { return m_cropMode; }
    Flag propertiesPanelVisible() const { return m_propertiesPanelVisible; }
    std::shared_ptr<SharedValue<double>> previewScale() const { return m_previewScale; }
    Flag tocOpen() const { return m_tocOpen; }
    Flag captionEditorOpen() const { return m_captionEditorOpen; }

    // ===== Transport, keyboard and navigation =========================================================
    // The playhead, kept within the timeline: from 0 to its end.
    void setPlayheadTime(long long ticks);
    // The document stops playback before saving, closing and miniaturising.
    void stopPlayback();
    // The transport buttons: play or stop, jump to the beginning or the end, one tick back or on.
    void playStopButtonPressed(ButtonWidget* button);
    void rewindButtonPressed(ButtonWidget* button);
    void fastForwardButtonPressed(ButtonWidget* button);
    void prevFrameButtonPressed(ButtonWidget* button);
    void nextFrameButtonPressed(ButtonWidget* button);
    // The playhead to 0 or to the timeline's end, stopping playback when it moves.
    void rewind();
    void fastForward();
    void stopPlayingAndSetPlayheadTime(long long ticks);
    // True while the space bar is held; the canvas pans while it is held after a press that did not
    // stop playback.
    Flag spaceKeyHeld() const { return m_spaceKeyHeld; }
    Flag canvasPanningMode() const { return m_canvasPanningMode; }
    // The play button's images and tool tip from the play state.
    void updatePlayButtonImages();
    // The playhead when playback last started from the play button or the space bar.
    long long playbackStartTime() const { return m_playbackStartTime; }

    // The recorder's states as the recorder process reports them, and what the record button does in
    // each.
    enum class RecorderStatus {
        Launched = 0,
        Prepared = 1,
        Recording = 2,
        Pausing = 3,
        Paused = 4,
        Quitting = 5,
        Aborted = 6,
        Error = 7,
        Finished = 8,
        Crashed = 9
    };
    enum class RecorderButtonAction { Pause, Unpause, OpenRecorder };
    static RecorderButtonAction recorderButtonAction(int recorderStatus);
    // The record button's image and tool tip for the recorder's state.
    static void updateRecorderButton(ImageButtonWidget* button, int recorderStatus);
    void recordingButtonPressed(ButtonWidget* button);
    void setRecordingButtonState(bool on);
    // The mode buttons.
    void mediaButtonPressed(ButtonWidget* button);
    void propertiesButtonPressed(ButtonWidget* button);
    void cropModeButtonPressed(ButtonWidget* button);
    void toggleCroppingMode();

    // The editor window's keys: true when the key was used.
    bool keyPressEvent(KeyEvent* event) override;
    bool keyReleaseEvent(KeyEvent* event) override;
    // Answers whether the canvas used the change of the modifier keys.
    virtual bool modifierFlagsChanged(long flags);
    // Held frame keys speed up: after every six presses the step doubles, up to 32 ticks.
    void updateScrubStep();
    int scrubStep() const { return m_scrubStep; }
    // The clock that times a space-bar tap: steady_clock, unless a test sets its own (null restores it).
    using SpaceTapClock = std::function<std::chrono::steady_clock::time_point()>;
    void setSpaceTapClock(SpaceTapClock clock);

    // Jumps to the next or previous clip edge of the editor's tracks.
    void jumpToNextEdit();
    void jumpToPreviousEdit();
    // Jumps to the timeline's markers; with no such marker the playhead stays.
    void jumpToFirstTOCEntry();
    void jumpToLastTOCEntry();
    void jumpToNextTOCEntry();
    void jumpToPreviousTOCEntry();
    bool canJumpToFirstTOCEntry() const;
    bool canJumpToLastTOCEntry() const;
    bool canJumpToNextTOCEntry() const;
    bool canJumpToPreviousTOCEntry() const;
    // Jumps to the start or end of an animation of the selected clips, in the view that is shown.
    void jumpToNextKeyFrame();
    void jumpToPreviousKeyFrame();
    bool canJumpToNextKeyFrame() const;
    bool canJumpToPreviousKeyFrame() const;
    // Whether a candidate time beats the best one found so far, seen from the playhead.
    using TimeOfInterest = std::function<bool(long long playhead, long long candidate, long long best)>;
    long long nextKeyFrameTime(TimeOfInterest const& isBetter, long long initial) const;
    // The animations of the view that is shown: the audio or the ordinary action bin; none for the
    // clips view.
    std::shared_ptr<ZuMediaLib::ActionBin> currentActionBin() const;

    // The zoom button's images and tool tip: back to the previous zoom when the zoom is at its
    // limit, else to the maximum.
    void toggleZoomTimelineButton();
    bool isZoomAtLimit() const { return m_zoomAtLimit; }
    // Moves the zoom slider toward the value, three units every sixtieth of a second; a running
    // animation turns toward the new value.
    void animateZoomToValue(double value);
    void animateZoom(Timer* timer);
    // The running zoom animation's timer; null when none runs.
    Timer* zoomAnimationTimer() const { return m_zoomAnimationTimer.get(); }

    // ===== Importing and placing media ================================================================
    // Loads the file into the clip bin and shows the bin. False with status 0 when the bin has the
    // file already, with status -1 when it failed to load.
    bool importSource(std::string const& path, int& status);
    // Loads the file and places its clips at the timeline's end, each trimmed at its end by trimTicks;
    // the canvas takes the preferred size until the user has chosen one.
    std::shared_ptr<VtMediaLib::Source const> importSourceAddToTimeline(std::string const& path,
                                                                        long long trimTicks);
    // Files that do not load as media are tried as caption files; those left are reported.
    bool importSources(std::vector<std::string> const& paths, int& importedCount) override;
    bool importSourcesAskUser() override;
    void showMedia();
    void addRecordingToClipBin(std::string const& path, bool addToTimeline, long long trimTicks);
    std::shared_ptr<std::list<std::shared_ptr<VtMediaLib::Media const>>>
    addSourceAtTime(std::shared_ptr<VtMediaLib::Source const> source, long long ticks,
                    long long stillLengthTicks, bool combine, int trackIndex, bool select);
    void addFileAtPlayhead(std::string const& path, long long stillLengthTicks, bool combineLoad,
                           bool select);
    // Starts from the highest track with a clip at the playhead.
    void addSourceAtPlayhead(std::shared_ptr<VtMediaLib::Source const> source, long long stillLengthTicks,
                             bool combine, bool select);
    void addMediaAtPlayhead(std::shared_ptr<VtMediaLib::Media const> clip, bool combine);
    // Imports the files of the default media folder that have a default extension.
    void loadDefaultMedia();
    std::string xmlOfSelectedMedia() const;
    void scalePreviewWindowToProject();
    void updateTimeline();
    void newTextCallout(std::string const& text);
    // Ends the canvas's text editing, if any, keeping the text, as Ctrl+Return does.
    void endCanvasTextEditing();
    void pasteText(std::string const& text) { newTextCallout(text); }
    // The text of the report of files that could not be imported: the names of the first twenty
    // paths, then "..." when there are more.
    static std::string unsupportedImportText(std::vector<std::string> const& paths);
    // The text of the report of a caption file read in part: the file's name, how many of its
    // captions were left out and where the first of them is.
    static std::string partlyReadCaptionsText(std::string const& path, int skipped,
                                              std::string const& firstSkipped);
    // Whether the file is a regular file that holds only well-formed UTF-8 text.
    static bool isUTF8TextFile(std::string const& path);

    // ===== Operations on the selection ================================================================
    // Answers true when it has told the user of the error itself.
    using OperationExceptionHandler = std::function<bool(std::exception&)>;

    std::shared_ptr<VtMediaLib::Clipping> copyCmd();
    void deleteCmd(bool ripple);
    bool testSelectedObjects(SelectedObjectTester& tester);
    // A std::exception goes to the handler first, then, unless it answers true, to an alert.
    void applyOperatorToSelectedObjects(SelectedObjectOperator& op,
                                        OperationExceptionHandler const& handler = {});
    void applyOperationToSelectedMedia(SelectedMediaOperation& operation);
    bool canApplyOperationToSelectedMedia(SelectedMediaOperation const& operation);
    bool doAnySelectedMediaPassTest(
        std::function<bool(std::shared_ptr<VtMediaLib::Media const> const&)> const& test);
    // Deselects the clips that left the timeline (after undo and redo).
    void deselectOffTrackMedia();
    void pasteClipping(std::shared_ptr<VtMediaLib::Clipping> clipping,
                       std::shared_ptr<ZuMediaLib::ZuProject> const& from, bool moveToEnd);
    void pasteFilters();
    bool hasCopiedFilters();
    void applyAutoframe();
    void addAutoframeAction();
    void testClipSpeed(double factor);
    // Playback cannot start while anything is dragged.
    void dragStarted(std::shared_ptr<DragObject> object) override;
    void dragEnded(std::shared_ptr<DragObject> object, DragSource* source, bool dropped) override;
    void dragEntered(DragDestination* destination, DragSource* source,
                     std::shared_ptr<DragObject> object) override;
    void dragExited(DragDestination* destination, std::shared_ptr<DragObject> object) override;

    // ===== Markers, captions, panels and view state ===================================================
    void resizeEvent(Widget* widget, Size const& newSize) override;
    // Fits the canvas into the preview again after the preview changed size, while it was fitted.
    void followPreviewSize();
    // The scale the window chooses to show the canvas whole: the fit, never beyond 100 %, or the whole
    // percent the scale pop-up names for it where that lies within a point of each side of the fit.
    double windowFitScale();
    void showPropertiesForAction(std::shared_ptr<ZuMediaLib::Action const> action) override;
    bool canAddTOCEntry() override;
    void addTOCEntry() override;
    bool canAddTOCEntryToMedia() override;
    void addTOCEntryToMedia() override;
    bool canAddTOCEntryToMedia(std::shared_ptr<VtMediaLib::Media> const& clip) override;
    void addTOCEntryToMedia(std::shared_ptr<VtMediaLib::Media> const& clip) override;
    bool isCaptionEditorOpen() override;
    void openCaptionEditor() override;
    void closeCaptionEditor() override;
    bool isTOCOpen() override;
    // While the marker rail or the caption editor slides open or closed.
    bool isAuxViewAnimating() const { return m_auxViewTimer != nullptr; }
    void openTOC() override;
    Point locationOfPlayButton() override;
    // Slides the marker rail or the caption editor below the timeline open or closed.
    void beginAuxViewAnimation(bool open, int height, std::function<int()> nextPosition,
                               std::function<bool()> reposition);
    void animatePropertiesPanel();
    double propertiesPanelWidthOverTimeline() const;
    void showHidePropertiesPanel();
    bool shouldHidePanelsForCanvasResizing();
    void disableAllButPreview(bool timelineOnly);
    void enableAllButPreview();
    // While the marker rail or the caption editor slides; what waits for it runs when it ends.
    bool isAuxViewSliding() const { return m_auxViewTimer != nullptr; }
    // A marker at the playhead in the owner's marker parameter, its title then edited in place; with the
    // marker rail closed the rail opens first and the marker is added when it has slid open, unless a
    // marker stands at that time by then.
    void addTOCEntryToParametric(std::shared_ptr<VtMediaLib::Parametric const> owner,
                                 std::shared_ptr<VtMediaLib::Parameter<std::string>> toc);
    // The rail and the caption editor are never open together: each closes the other first.
    void toggleTOC();
    void toggleCaptionEditor();
    // One step of the running panel animation, every 1/60 s.
    void animateAuxView(std::function<int()> const& nextPosition, std::function<bool()> const& finished,
                        Timer* timer);
    void showAudioEffects();
    void showAssetCategory(std::string const& name);
    int annotationItemCount();
    bool checkVideoEffectsSelected();
    void resizePreviewWidgetWithAnimation(Rect const& rect);
    // Captions of the timeline on or off, as one undo step.
    void toggleCaptions();
    bool captionsEnabled() const;
    // The view as it stands, for the document to save with the project; made on first use.
    std::shared_ptr<EditorViewData> editorViewData();
    void setEditorViewData(std::shared_ptr<EditorViewData> viewData);
    void setCalculatedZoomValue(double zoom);
    void increaseTrackHeights();
    void decreaseTrackHeights();
    bool canIncreaseTrackHeights() const;
    bool canDecreaseTrackHeights() const;
    // The shields that leave only the preview usable while the canvas is resized.
    std::vector<Widget*> const& disabledShields() const { return m_disabledShields; }
    // The asset category last asked for.
    std::string const& assetCategory() const { return m_assetCategory; }

protected:
    AbstractEditorObjectFactory* m_factory;
    std::shared_ptr<ExecutionGuard> m_guard;
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    std::shared_ptr<ZuSelectedObjects> m_selection;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> m_playheadData;
    std::shared_ptr<VtRenderLib::SharedPlayState> m_playState;

    // ----- members of the construction and configuration ---------------------------------------------
    using FlagObserver = VtRenderLib::SubObserver<MainEditorWindow, SharedValue<bool>>;
    using ScaleObserver = VtRenderLib::SubObserver<MainEditorWindow, SharedValue<double>>;

    // The destructor's work, for a platform subclass to run first in its own destructor, while its
    // native half still stands under the widgets the window releases. Once only; later calls and the
    // destructor's own find nothing left to do.
    void shutDown();
    void TOCChanged(Flag const& value);
    void captionEditorChanged(Flag const& value);
    // Everything configure made, released in the destructor's order; also what a failed configure
    // undoes.
    void releaseConfiguration();

    // Shared values made by the constructor.
    Flag m_tocOpen;
    Flag m_effectsVisible;
    Flag m_captionEditorOpen;
    Flag m_spaceKeyHeld;
    Flag m_globalEditMode;
    std::unique_ptr<FlagObserver> m_tocObserver;
    std::unique_ptr<FlagObserver> m_captionEditorObserver;
    std::unique_ptr<VtMediaLib::Observer> m_modifierFlagObserver;
    std::unique_ptr<VtMediaLib::Observer> m_commandHistoryObserver;
    std::unique_ptr<PlaybackStopper> m_playbackStopper;
    // What an event's edit began is taken back when its handler fails.
    std::unique_ptr<EditRollback::Watch> m_editRollbackWatch;
    std::unique_ptr<TimelineController> m_timelineController;
    // --- canvas controller (c41a): the canvas's controller, owned, deleted before the canvas widget is
    // released; and the canvas's dirty tender, which the renderer holds as well.
    PreviewController* m_previewController = nullptr;
    // The canvas as a drop target; made with the canvas controller.
    std::unique_ptr<PreviewDragNDropController> m_previewDropController;
    std::shared_ptr<VtRenderLib::DirtyTender> m_dirtyTender;
    // --- end canvas controller (c41a)
    std::unique_ptr<EditDelegate> m_editDelegate;
    std::unique_ptr<ViewDelegate> m_viewDelegate;
    std::shared_ptr<FrameBackgroundEnforcer> m_frameBackgroundEnforcer;
    std::shared_ptr<SharedProjectViewState> m_projectViewState;
    std::shared_ptr<EditorViewData> m_editorViewData;
    std::shared_ptr<VtRenderLib::RenderQueue> m_renderQueue;
    std::vector<ButtonWidget*> m_transportButtons;
    bool m_snappingEnabled = false;
    bool m_timelineHasContent = false;
    bool m_dragsEnabled = true;
    bool m_configured = false;
    bool m_playStateAttached = false;
    int m_undoStackBase = 0;

    // ----- members of the toolbar and layout ---------------------------------------------------------
    void configureTopContainerWidget(AbstractEditorObjectFactory* factory);
    void configureStackedWidget(AbstractEditorObjectFactory* factory);
    void configureToolBarWidget(AbstractEditorObjectFactory* factory);
    void configureBottomContainerWidget(AbstractEditorObjectFactory* factory);
    ImageButtonWidget* makeToolBarButton(AbstractWidgetFactory* widgets, Point const& position,
                                         std::string const& image, std::string const& alternateImage,
                                         bool toggle, std::string const& toolTip, std::string const& comment,
                                         std::string const& accessibilityTitle);
    void enableCropModeChanged(Flag const& value);
    void propertiesPanelVisibilityChanged(Flag const& value);
    void previewScaleChanged(std::shared_ptr<SharedValue<double>> const& value);
    void enableCanvasResizingChanged(Flag const& value);

    SplitterWidget* m_splitter = nullptr;
    DecoratedWidget* m_topContainer = nullptr;
    DecoratedWidget* m_bottomContainer = nullptr;
    DecoratedWidget* m_toolBar = nullptr;
    DecoratedWidget* m_statusBar = nullptr;
    Widget* m_assetBin = nullptr;
    PreviewWidget* m_previewWidget = nullptr;
    PropertiesWidget* m_propertiesWidget = nullptr;
    TimelineWidget* m_timelineWidget = nullptr;
    SliderWidget* m_zoomSlider = nullptr;
    ImageButtonWidget* m_zoomButton = nullptr;
    ImageButtonWidget* m_mediaButton = nullptr;
    ImageButtonWidget* m_recordingButton = nullptr;
    ImageButtonWidget* m_playButton = nullptr;
    // What the play button shows (true: Pause) since it was last set; none before.
    std::optional<bool> m_playButtonShowsPause;
    ImageButtonWidget* m_rewindButton = nullptr;
    ImageButtonWidget* m_fastForwardButton = nullptr;
    ImageButtonWidget* m_prevFrameButton = nullptr;
    ImageButtonWidget* m_nextFrameButton = nullptr;
    ImageButtonWidget* m_cropButton = nullptr;
    ImageButtonWidget* m_propertiesButton = nullptr;
    PopUpButtonWidget* m_previewScalePopUp = nullptr;
    SegmentedButtonWidget* m_viewButton = nullptr;
    Flag m_cropMode;
    Flag m_propertiesPanelVisible;
    std::shared_ptr<SharedValue<double>> m_previewScale;
    Flag m_canvasResizingMode;
    Flag m_canvasPanningMode;
    Flag m_videoPreviewEnabled;
    std::shared_ptr<SharedValue<Rect>> m_canvasRect;
    std::shared_ptr<LimitedSharedValue<double>> m_timelineZoom;
    std::unique_ptr<FlagObserver> m_cropModeObserver;
    std::unique_ptr<FlagObserver> m_propertiesPanelObserver;
    std::unique_ptr<ScaleObserver> m_previewScaleObserver;
    std::unique_ptr<FlagObserver> m_canvasResizingObserver;
    bool m_assetBinVisible = true;
    bool m_firstResizePending = true;
    bool m_canvasSizeChosen = false;

    // ----- members of the transport, keyboard and navigation ----------------------------------------
    void togglePlayState(VtMediaLib::Range<long long> const& selectedRange);
    VtMediaLib::Range<long long> selectedTimeRange() const;
    void scrollToMakeTimeVisible(long long ticks);
    long long nextEditTime() const;
    long long previousEditTime() const;
    void jumpToTOCEntryTime(long long time);
    void stopZoomAnimation();

    static constexpr int kScrubPressesPerStep = 6;
    static constexpr int kLargestScrubStep = 32;
    int m_scrubStep = 1;
    int m_scrubCount = 0;
    long long m_playbackStartTime = 0;
    SpaceTapClock m_spaceTapClock = [] { return std::chrono::steady_clock::now(); };
    std::chrono::steady_clock::time_point m_spacePressTime{};
    bool m_zoomAtLimit = false;
    double m_zoomAnimationTarget = 0.0;
    std::unique_ptr<Timer> m_zoomAnimationTimer;
    std::unique_ptr<Timer> m_finishedZoomAnimationTimer;

    // ----- members of importing and placing media -----------------------------------------------------
    // What reading a caption file gave: whether it was read, whether the user cancelled, and the new
    // caption clip (not yet on a track; none when the file held no caption).
    struct CaptionFileContents {
        bool read = false;
        bool cancelled = false;
        std::shared_ptr<VtMediaLib::Media const> clip;
        // Captions of the file that could not be read and were left out, and the first one's line.
        int skipped = 0;
        std::string firstSkipped;
    };
    // Reads a caption file through the caption file reader, converting its texts with the handler
    // (which may be null), the window choosing among the file's languages.
    virtual CaptionFileContents readCaptionFile(std::string const& path, RTFHandler* handler);

    // ----- members of the operations on the selection ------------------------------------------------

    // ----- members of markers, captions, panels and view state ----------------------------------------
    std::unique_ptr<Timer> m_auxViewTimer;
    // The splitter's divider where the running panel animation started.
    int m_auxViewSplitterBase = 0;
    // What the open marker rail or caption editor took off the upper pane's minimum height.
    double m_auxViewUpperGiven = 0;
    // The room the marker rail was last opened with; closing it gives that room back.
    int m_markerRailRoom = 0;
    // Run when a panel animation ends: the newest first, one per animation.
    std::deque<std::function<void()>> m_pendingFunctions;
    std::function<void()> m_betweenBuildParts;
    std::vector<Widget*> m_disabledShields;
    // The animation's timer once it has finished, kept until its last step has returned.
    std::unique_ptr<Timer> m_retiredAuxViewTimer;
    std::string m_assetCategory;
    bool m_previewScaledOnce = false;
    // The canvas scale the window itself last chose, to tell whether the user has zoomed since; the
    // preview's size when the window last looked, and the scale that fitted the canvas into it then,
    // to tell whether the user's own fit is still what shows.
    double m_windowChosenScale = 0.0;
    Size m_fittedPreviewSize;
    double m_fitScaleBefore = 0.0;
};

} // namespace VtEditor
