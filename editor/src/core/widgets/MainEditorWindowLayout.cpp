// The window's layout: the widgets configure builds, where the transport and mode buttons stand, the
// asset bin sliding in and out, and the window's answers to the view flags it owns.
#include "actionlib/ZuProject.h"
#include "editor/core/application/EditorColorManager.h"
#include "editor/core/application/Timer.h"
#include "editor/core/dragndrop/DragController.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/preview/PreviewController.h"
#include "editor/core/preview/ReactiveDirtyTender.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/userassistance/UserAssistanceManager.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/viewdata/EditorViewData.h"
#include "editor/core/widgets/AssetBinWidget.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/ImageButtonWidget.h"
#include "editor/core/widgets/MainEditorWindow.h"
#include "editor/core/widgets/PopUpButtonWidget.h"
#include "editor/core/widgets/PreviewWidget.h"
#include "editor/core/widgets/PropertiesWidget.h"
#include "editor/core/widgets/SliderWidget.h"
#include "editor/core/widgets/SplitterWidget.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/timeline/Timeline.h"
#include "rendering/core/SubObserver.h"

#include <algorithm>
#include <string>
#include <utility>

namespace VtEditor {

namespace {

// Minimum heights for the two panes of the splitter. They are set with a minimum width of 0, so
// only the height of a pane is held.
constexpr double TopContainerMinimumHeight = 360;
constexpr double BottomContainerMinimumHeight = 160;

// The height of the pane above the divider in a window of that height: the pane under it holds the
// timeline and the status bar beneath it. (Placed for the timeline alone, the status bar took the
// timeline's bottom and the lowest of three tracks lay under the timeline's scroll bar.)
double topPaneHeight(double windowHeight) {
    // The container builders, the asset bin and the first resize all take their split from this
    // one formula. Change it only here, or the panes are built at one height and the divider is
    // then set to another.
    return windowHeight - MainEditorWindow::timelineHeight() - MainEditorWindow::StatusBarHeight;
}
// Minimum widths only. Both bars are built as wide as the window.
constexpr double ToolBarMinimumWidth = 200;
constexpr double StatusBarMinimumWidth = 80;
constexpr int InitialZoomSliderValue = 25;
// Serves twice: it is the right end of the zoom slider and the maximum given to m_timelineZoom.
constexpr double ZoomSliderMaximum = 50;
constexpr double InitialTimelineZoom = 0.5;
// Space between the mode buttons, and between them and the window's right edge.
constexpr double ModeButtonSpacing = 20;
// The transport group sits this far left of the preview's centre.
constexpr double PlayButtonsOffset = 50;

// The canvas size when canvas resizing began and which panels it closed: one set per program, as
// only one window resizes its canvas at a time.
struct CanvasResizingMemory {
    // Written on entering canvas resizing and compared with the timeline's size on leaving it.
    float width = 0;
    float height = 0;
    // Both flags are written on each entry, to false where no panel was hidden, so a value left by
    // an earlier resizing cannot reopen a panel.
    bool reopenAssetBin = false;
    bool reopenPropertiesPanel = false;
};

// Returns a reference to a function-local static, so what is stored on entering the mode is still
// there on leaving it.
CanvasResizingMemory& canvasResizingMemory() {
    static CanvasResizingMemory memory;
    return memory;
}

std::string percentTitle(double scale) {
    // Adds a half before truncating, which rounds to the nearest whole percent: 0.75 gives 75.5
    // and then "75%". The scale pop-up finds its items by this text, so the format must stay in
    // step with the selectItem call in configureToolBarWidget.
    return std::to_string(static_cast<int>(scale * 100 + 0.5)) + "%";
}

} // namespace

std::string const MainEditorWindow::zoomBigButtonImageNormal = "ZoomBigNormal";
std::string const MainEditorWindow::zoomBigButtonImageDown = "ZoomBigDown";
std::string const MainEditorWindow::zoomSmallButtonImageNormal = "ZoomSmallNormal";
std::string const MainEditorWindow::zoomSmallButtonImageDown = "ZoomSmallDown";

// Four and a half tracks of the initial height, cut to a whole number: a track height of 65 would
// give 292.5 and so 292. It is computed on the first call and then kept, so later calls return the
// same height.
int MainEditorWindow::timelineHeight() {
    static int const height = static_cast<int>(4.5 * MixerController::initialTrackHeight(false, nullptr));
    return height;
}

// Localised on first use: at static initialisation no localiser is installed yet.
std::string const& MainEditorWindow::zoomMaxTimelineButtonTooltip() {
    static std::string const text = Localizer::localizeString("Scale timeline to maximum zoom level.",
                                                              "Tool tip zoom to max frame level");
    return text;
}

std::string const& MainEditorWindow::zoomPrevTimelineButtonTooltip() {
    static std::string const text = Localizer::localizeString("Scale timeline to previous zoom level.",
                                                              "Tool tip zoom to previous frame level");
    return text;
}

// Builds the upper pane from the outside in. The shared flags come before the objects that take
// them, and configureBottomContainerWidget relies on several results, among them
// m_previewController, m_propertiesPanelVisible and m_videoPreviewEnabled, so this must run first.
void MainEditorWindow::configureTopContainerWidget(AbstractEditorObjectFactory* factory) {
    AbstractWidgetFactory* widgets = factory->widgetFactory();
    double const windowWidth = width();
    double const topHeight = topPaneHeight(height());
    m_topContainer = widgets->createDecoratedWidget(Rect(0, 0, windowWidth, topHeight), m_splitter);
    m_topContainer->setMinimumSize(Size(0, TopContainerMinimumHeight));
    // Needs m_topContainer as the bin's parent. The bin takes the leftmost AssetBinWidth of the
    // pane, which is why the preview below starts at that x and is narrower by the same amount.
    configureStackedWidget(factory);

    m_previewWidget = widgets->createPreviewWidget(
        Rect(AssetBinWidth, 0, windowWidth - AssetBinWidth, topHeight - ToolBarHeight), m_topContainer);
    m_previewWidget->setResizable(true, true);

    // The callbacks of this flag and of the two shared values below use buttons that
    // configureToolBarWidget makes further down. None of the three may be notified before that
    // call.
    m_cropMode = std::make_shared<SharedValue<bool>>(false);
    m_cropModeObserver =
        std::make_unique<FlagObserver>(this, &MainEditorWindow::enableCropModeChanged, m_cropMode);
    m_propertiesPanelVisible = std::make_shared<SharedValue<bool>>(false);
    m_propertiesPanelObserver = std::make_unique<FlagObserver>(
        this, &MainEditorWindow::propertiesPanelVisibilityChanged, m_propertiesPanelVisible);
    // 1.0 agrees with the "100%" item that the scale pop-up selects at first.
    m_previewScale = std::make_shared<SharedValue<double>>(1.0);
    m_previewScaleObserver =
        std::make_unique<ScaleObserver>(this, &MainEditorWindow::previewScaleChanged, m_previewScale);

    // The canvas renders only when something it shows changed.
    m_dirtyTender.reset(ReactiveDirtyTender::create(m_previewWidget, factory->modifierFlagMonitor(),
                                                    m_project, m_playheadData, m_selection, m_previewScale,
                                                    m_cropMode, factory->executor()));
    // Starts empty. The preview widget and the preview controller receive the same shared
    // rectangle, so both work from one canvas position.
    m_canvasRect = std::make_shared<SharedValue<Rect>>(Rect(0, 0, 0, 0));
    PreviewWidgetInfo info;
    info.project = m_project;
    info.playheadData = m_playheadData;
    info.playState = m_playState;
    info.selection = m_selection;
    info.propertiesPanelVisible = m_cropMode;
    info.dirtyTender = m_dirtyTender;
    info.canvasRect = m_canvasRect;
    m_previewWidget->initialize(info);
    m_renderQueue = m_previewWidget->renderQueue();

    // Changed through toggleCanvasMode. The observer runs enableCanvasResizingChanged, which
    // closes and later reopens the panels.
    m_canvasResizingMode = std::make_shared<SharedValue<bool>>(false);
    m_canvasResizingObserver = std::make_unique<FlagObserver>(
        this, &MainEditorWindow::enableCanvasResizingChanged, m_canvasResizingMode);
    m_canvasPanningMode = std::make_shared<SharedValue<bool>>(false);
    // Shared with the timeline controller, which receives the same object in
    // configureBottomContainerWidget.
    m_videoPreviewEnabled = std::make_shared<SharedValue<bool>>(true);
    m_previewController = PreviewController::create(
        m_previewWidget, m_propertiesPanelVisible, m_project, m_playheadData, m_playState, m_selection,
        m_canvasResizingMode, m_spaceKeyHeld, m_cropMode, m_canvasPanningMode, m_globalEditMode,
        m_previewScale, m_videoPreviewEnabled, m_canvasRect);
    m_previewController->setIsSnappingEnabled(m_snappingEnabled);

    // The window listens to the pane as well as to itself, because moving the splitter's divider
    // changes the pane's size while the window's stays the same.
    m_topContainer->addResizeEventHandler(this);
    addResizeEventHandler(this);
    configureToolBarWidget(factory);
    m_previewWidget->setResizable(true, true);
    if (m_assetBin)
        m_assetBin->setResizable(false, true);

    // Starts at x equal to the window's width, so it is out of view. The factory may return null,
    // hence the check below.
    m_propertiesWidget = widgets->createPropertiesWidget(
        Rect(windowWidth, 0, PropertiesPanelWidth, topHeight - ToolBarHeight), this, m_project, m_selection,
        m_playheadData, m_playbackStopper.get(), m_globalEditMode);
    if (m_propertiesWidget) {
        // The panel stands in the window itself, beyond its right edge until it slides in.
        if (m_propertiesWidget->parent() != this)
            m_propertiesWidget->setParent(this);
        m_propertiesWidget->setResizable(false, true);
        UserAssistanceManager::addHelpWithTagToWidget(m_propertiesWidget,
                                                      UserAssistanceManager::propertiesTag());
    }
}

// Called from configureTopContainerWidget once m_topContainer exists. The height leaves out the
// toolbar strip at the bottom of the pane, and the bin's width stays fixed while its height
// follows the pane.
void MainEditorWindow::configureStackedWidget(AbstractEditorObjectFactory* factory) {
    m_assetBin = factory->widgetFactory()->createAssetBinWidget(
        Rect(0, 0, AssetBinWidth, topPaneHeight(height()) - ToolBarHeight), m_topContainer, m_project);
    m_assetBin->setResizable(false, true);
}

// An empty tool tip or accessibility title is left unset: the play button passes no tool tip but
// the title "Play", and the recording button passes neither. The comment argument goes to the
// localiser along with the tool tip text.
ImageButtonWidget* MainEditorWindow::makeToolBarButton(AbstractWidgetFactory* widgets, Point const& position,
                                                       std::string const& image,
                                                       std::string const& alternateImage, bool toggle,
                                                       std::string const& toolTip, std::string const& comment,
                                                       std::string const& accessibilityTitle) {
    ImageButtonWidget* button =
        widgets->createImageButtonWidget(position, m_toolBar, image, alternateImage, toggle);
    if (!toolTip.empty())
        button->setToolTip(Localizer::localizeString(toolTip, comment));
    if (!accessibilityTitle.empty())
        button->setAccessibilityTitle(accessibilityTitle);
    return button;
}

// Needs m_topContainer, since the bar is placed along its lower edge. The x positions given to the
// transport, crop, properties and scale controls are provisional, and some even coincide.
// positionPlayButtons and repositionModeButtons set the real ones, while the transport buttons
// keep their y from here.
void MainEditorWindow::configureToolBarWidget(AbstractEditorObjectFactory* factory) {
    AbstractWidgetFactory* widgets = factory->widgetFactory();
    double const windowWidth = width();
    m_toolBar = widgets->createDecoratedWidget(
        Rect(0, m_topContainer->height() - ToolBarHeight, windowWidth, ToolBarHeight), m_topContainer);
    m_toolBar->setGeometry(Rect(0, m_topContainer->height() - ToolBarHeight, windowWidth, ToolBarHeight));
    m_toolBar->setMinimumSize(Size(ToolBarMinimumWidth, ToolBarHeight));
    // An empty rectangle: the band fills the toolbar at whatever width the window gives it.
    m_toolBar->addDecoration(widgets->createImageDecoration("MiddleBar", Rect()));

    m_mediaButton = makeToolBarButton(widgets, Point(40, 9), "MediaButtonOff", "MediaButtonOn", true,
                                      "Hide/Show assets", "Hide/Show assets", "Hide/Show assets");
    // Pressed from the start, because the bin is built in view at x 0.
    m_mediaButton->setState(1);
    m_recordingButton = makeToolBarButton(widgets, Point(100, 9), "RecordingButton", "", false, "", "", "");
    m_playButton = makeToolBarButton(widgets, Point(600, 9), "Play", "Play_Down", false, "", "", "Play");
    m_playButtonShowsPause.reset();
    m_rewindButton =
        makeToolBarButton(widgets, Point(570, 9), "RW", "RW_Down", false, "Jump to beginning of timeline",
                          "Tool tip for jump to beginning button", "Beginning");
    m_fastForwardButton =
        makeToolBarButton(widgets, Point(640, 9), "FF", "FF_Down", false, "Jump to end of timeline",
                          "Tool tip for jump to end button", "End");
    m_prevFrameButton = makeToolBarButton(widgets, Point(570, 9), "FrameBackward", "FrameBackward_Down",
                                          false, "Previous frame", "Tool tip previous frame button", "Back");
    m_nextFrameButton = makeToolBarButton(widgets, Point(640, 9), "FrameForward", "FrameForward_Down", false,
                                          "Next frame", "Tool tip for next frame button", "Forward");
    m_cropButton =
        makeToolBarButton(widgets, Point(700, 10), "CropOff", "CropOn", true, "Enable cropping on the canvas",
                          "Tool tip for cropping on the canvas button", "Cropping");
    m_propertiesButton =
        makeToolBarButton(widgets, Point(660, 10), "PropertiesOff", "PropertiesOn", true,
                          "Hide/Show properties", "Hide/Show Properties", "Hide/Show properties");

    m_previewScalePopUp = widgets->createPopUpButtonWidget(Rect(600, 10, 70, 20), m_toolBar);
    m_previewScalePopUp->setToolTip(
        Localizer::localizeString("Set canvas preview scale", "Set canvas preview scale"));
    // Each item captures its own scale by value, as the loop variable is gone by the time an item
    // is chosen.
    for (double const scale : {3.0, 2.0, 1.0, 0.75, 0.5, 0.25})
        m_previewScalePopUp->addItem(percentTitle(scale),
                                     [this, scale](MenuItem*) { setPreviewScale(scale); }, {});
    m_previewScalePopUp->addSeparator();
    m_previewScalePopUp->addItem(Localizer::localizeString("Adjust Canvas ...", "Adjust Canvas ..."),
                                 [this](MenuItem*) { toggleCanvasMode(); }, {});
    // Must match a title made by percentTitle exactly; 1.0 gives "100%".
    m_previewScalePopUp->selectItem("100%");

    using Handler = void (MainEditorWindow::*)(ButtonWidget*);
    // Pairs each button with its member function so that one loop connects them all. The handler
    // is copied into the lambda by an init-capture, since the temporary list ends with the loop
    // and a structured binding cannot be captured by name before C++20.
    for (auto const& [button, handler] : std::initializer_list<std::pair<ImageButtonWidget*, Handler>>{
             {m_mediaButton, &MainEditorWindow::mediaButtonPressed},
             {m_recordingButton, &MainEditorWindow::recordingButtonPressed},
             {m_playButton, &MainEditorWindow::playStopButtonPressed},
             {m_rewindButton, &MainEditorWindow::rewindButtonPressed},
             {m_fastForwardButton, &MainEditorWindow::fastForwardButtonPressed},
             {m_prevFrameButton, &MainEditorWindow::prevFrameButtonPressed},
             {m_nextFrameButton, &MainEditorWindow::nextFrameButtonPressed},
             {m_cropButton, &MainEditorWindow::cropModeButtonPressed},
             {m_propertiesButton, &MainEditorWindow::propertiesButtonPressed}})
        button->setAction([this, handler = handler](ButtonWidget* pressed) { (this->*handler)(pressed); });
    // The order of this list is the order on screen from left to right, as positionPlayButtons
    // places the buttons one after another.
    m_transportButtons = {m_prevFrameButton, m_nextFrameButton, m_playButton, m_rewindButton,
                          m_fastForwardButton};
    // Until the recorder says otherwise it is at rest: the button opens its window.
    updateRecorderButton(m_recordingButton, static_cast<int>(RecorderStatus::Launched));
}

// Builds the lower pane. The zoom value and the view state are made first because the timeline
// controller takes them, and the controller comes before the slider because it is the slider's
// listener.
void MainEditorWindow::configureBottomContainerWidget(AbstractEditorObjectFactory* factory) {
    AbstractWidgetFactory* widgets = factory->widgetFactory();
    double const windowWidth = width();
    double const timelineAreaHeight = timelineHeight();
    // Begins where the top pane ends, so the two fill the window: with a timeline of 290 and a
    // status bar of 30, a window of 900 splits into 580 above and 320 below.
    m_bottomContainer = widgets->createDecoratedWidget(
        Rect(0, topPaneHeight(height()), windowWidth, timelineAreaHeight + StatusBarHeight), m_splitter);
    m_bottomContainer->setMinimumSize(Size(0, BottomContainerMinimumHeight));
    m_timelineWidget =
        widgets->createTimelineWidget(Rect(0, 0, windowWidth, timelineAreaHeight), m_bottomContainer);
    m_timelineWidget->setResizable(true, true);

    m_timelineZoom = std::make_shared<LimitedSharedValue<double>>();
    m_timelineZoom->value = InitialTimelineZoom;
    m_timelineZoom->attach(this);

    m_projectViewState = std::make_shared<SharedProjectViewState>(this);
    m_projectViewState->selectViewNamed(SharedProjectViewState::ActionViewName);

    // The window passes itself several times, once for each interface the controller calls back
    // through. The preview controller and the panel flag must already have been made by
    // configureTopContainerWidget.
    m_timelineController = std::make_unique<TimelineController>(
        m_project, m_playheadData, m_playState, m_selection, m_editorViewData, m_timelineZoom,
        m_projectViewState, m_tocOpen, m_effectsVisible, m_captionEditorOpen, this,
        m_project->timeline()->captionAttributes()->enabledAttr(), m_videoPreviewEnabled, m_timelineWidget,
        m_previewController, factory->dragController(), widgets, m_propertiesPanelVisible, m_globalEditMode,
        this, this, this);
    // The same start value is given to the slider below, so the controller and the slider agree
    // when the window opens.
    m_timelineController->initZoom(InitialZoomSliderValue);
    m_timelineController->setIsSnappingEnabled(m_snappingEnabled);
    m_timelineController->setCaptionSettingsPresenter(this);
    // Passed as a function and not as a number, because the width changes as the properties panel
    // slides in and out.
    m_timelineController->setCoveredWidth([this] { return propertiesPanelWidthOverTimeline(); });
    // The widget gets a plain pointer while the window keeps ownership, so the controller must
    // live as long as the widget may use it.
    m_timelineWidget->setTimelineController(m_timelineController.get());

    m_statusBar = widgets->createDecoratedWidget(Rect(0, timelineAreaHeight, windowWidth, StatusBarHeight),
                                                 m_bottomContainer);
    // Over the whole status bar, whatever its width.
    m_statusBar->addDecoration(widgets->createGradientDecoration(
        EditorColorManager::statusBarTopColor(), EditorColorManager::statusBarBottomColor(), 90, Rect()));
    m_statusBar->addDecoration(widgets->createFrameDecoration(VtMediaLib::Color::black(), 1));
    // With this false, the first press of the zoom button goes to the maximum, which is what the
    // tool tip set below announces.
    m_zoomAtLimit = false;

    m_zoomButton = widgets->createImageButtonWidget(Point(12, 5), m_statusBar, zoomBigButtonImageNormal,
                                                    zoomBigButtonImageDown, false);
    m_zoomButton->setAction([this](ButtonWidget* button) { zoomTimelineButtonPressed(button); });
    m_zoomButton->setToolTip(zoomMaxTimelineButtonTooltip());
    m_statusBar->setMinimumSize(Size(StatusBarMinimumWidth, StatusBarHeight));

    m_zoomSlider =
        widgets->createHorizontalSliderWidget(Rect(62, 6, 200, 19), m_statusBar, 0, ZoomSliderMaximum);
    m_zoomSlider->setListener(m_timelineController.get());
    m_zoomSlider->setValue(InitialZoomSliderValue);
    m_zoomSlider->setToolTip(
        Localizer::localizeString("Drag to adjust timeline zoom level", "Tool tip for timeline zoom slider"));

    // The maximum is a plain field, and setting it does not lower a value that is already above
    // it, so the value is brought down separately. The initial 0.5 is left as it is.
    m_timelineZoom->hasMaximum = true;
    m_timelineZoom->maximum = ZoomSliderMaximum;
    if (m_timelineZoom->value > ZoomSliderMaximum)
        m_timelineZoom->value = ZoomSliderMaximum;

    // The timeline follows the pane in both directions from the top, while the status bar keeps
    // its height at the bottom. Extra height in the pane therefore goes to the timeline.
    m_timelineWidget->setResizable(true, true);
    m_timelineWidget->setAnchorTop();
    m_statusBar->setResizable(true, false);
    m_statusBar->setAnchorBottom();
    // A stored zoom replaces the initial slider value. It is converted first, because the view
    // data holds a timeline zoom and not a slider position.
    if (m_editorViewData && m_editorViewData->hasZoomValue())
        m_zoomSlider->setValue(TimelineController::calculatedZoomSliderValue(m_editorViewData->zoomValue()));
}

// Places the buttons side by side in list order, each at its own y. For a rect at x 300 with width
// 800 and five buttons of 30, x is 300 - 50 + (800 - 150) / 2 = 575, so the group's centre is at
// 650, which is 50 left of the preview's centre at 700.
void MainEditorWindow::positionPlayButtons(std::vector<ButtonWidget*> const& buttons, Rect const& rect,
                                           bool animate) {
    // The sum is cut to a whole number after each button: two widths of 30.6 make 60.
    double total = 0;
    for (ButtonWidget const* button : buttons)
        total = static_cast<int>(total + button->width());
    double x = rect.x() - PlayButtonsOffset + (rect.width() - total) * 0.5;
    // Centred under a narrow preview the group would run into the record button or the zoom field:
    // it keeps between them, nearer the record button where even that room is short.
    if (m_recordingButton) {
        Rect const recording = m_recordingButton->geometry();
        // With the record button ending at 140 the lower limit is 160. If the mode buttons start
        // at 300, a group of 150 would have to start at 130 to clear them, and the outer max still
        // gives 160.
        double const lowest = recording.x() + recording.width() + ModeButtonSpacing;
        // The limits can cross in a narrow window. Nesting min inside max lets the left one win,
        // whereas std::clamp is undefined when its lower bound exceeds its upper one.
        x = std::max(lowest, std::min(x, modeButtonsLeft() - ModeButtonSpacing - total));
    }
    for (ButtonWidget* button : buttons) {
        Rect const geometry = button->geometry();
        // Only the placed position is cut to a whole number. The running x keeps its fraction, so
        // rounding does not add up along the row.
        Rect const placed(static_cast<int>(x), geometry.y(), geometry.width(), geometry.height());
        if (animate)
            button->setGeometryWithAnimation(placed, {});
        else
            button->move(placed.x(), placed.y());
        x += button->width();
    }
}

// For changes that move the limits of the group without giving the preview a new rectangle. The
// buttons jump to their places without animation.
void MainEditorWindow::repositionPlayButtons() {
    if (m_previewWidget)
        positionPlayButtons(m_transportButtons, m_previewWidget->geometry(), false);
}

// Lays the controls out from the window's right edge leftwards. With a width of 1000, buttons of
// 30 and a pop-up of 70, the properties button goes to 950, the crop button to 900 and the pop-up
// to 810, with 20 between neighbours. It does nothing until all three exist.
void MainEditorWindow::repositionModeButtons() {
    if (!m_cropButton || !m_propertiesButton || !m_previewScalePopUp)
        return;
    double const buttonWidth = m_cropButton->width();
    Rect const crop = m_cropButton->geometry();
    double const propertiesX = width() - ModeButtonSpacing - buttonWidth;
    // Takes y and size from the crop button, so the two stay aligned whatever geometry the
    // properties button had.
    m_propertiesButton->setGeometry(Rect(propertiesX, crop.y(), crop.width(), crop.height()));
    double const cropX = propertiesX - buttonWidth - ModeButtonSpacing;
    m_cropButton->move(cropX, crop.y());
    m_previewScalePopUp->move(modeButtonsLeft(), crop.y() + 1);
}

// Computed from widths and not from current positions, so the transport group can be placed
// correctly before repositionModeButtons has run. The three spacings and two button widths must
// match the layout there. Without the buttons, the window's own right edge is the limit.
double MainEditorWindow::modeButtonsLeft() const {
    if (!m_cropButton || !m_previewScalePopUp)
        return width();
    return width() - 3 * ModeButtonSpacing - 2 * m_cropButton->width() - m_previewScalePopUp->width();
}

// Sliding the asset bin in or out goes through here, so the transport group and whatever follows
// the preview's size stay in step with it. Calling setGeometry on the preview directly would leave
// the buttons behind.
void MainEditorWindow::resizePreviewWidget(Rect const& rect) {
    if (!m_previewWidget)
        return;
    m_previewWidget->setGeometry(rect);
    positionPlayButtons(m_transportButtons, rect, false);
    followPreviewSize();
}

void MainEditorWindow::widgetResizeEvent(Size const& newSize) {
    // Done once, at the first resize that finds a splitter. Repeating it would throw away a
    // divider position the user has chosen since.
    if (m_firstResizePending && m_splitter) {
        m_splitter->setDividerPosition(0, static_cast<int>(topPaneHeight(height())));
        m_firstResizePending = false;
    }
    Widget::widgetResizeEvent(newSize);
}

void MainEditorWindow::animateInAssetBinWidget() {
    // Recorded before the check for missing widgets, so the state changes even when there is
    // nothing to move. The media button is left to the caller, unlike in animateOutAssetBinWidget.
    m_assetBinVisible = true;
    if (!m_assetBin || !m_previewWidget)
        return;
    m_assetBin->move(0, m_assetBin->geometry().y());
    // The preview's right edge stays where it is: the bin takes its room from the preview's left.
    Rect const current = m_previewWidget->geometry();
    // With a bin of 300, a preview from 0 to 1000 becomes one from 300 to 1000. If the right edge
    // lies left of 300, the width is held at 0 and does not turn negative.
    double const right = current.x() + current.width();
    double const left = m_assetBin->width();
    resizePreviewWidget(Rect(left, current.y(), std::max(0.0, right - left), current.height()));
}

// A width of 0 means that the preview takes over the bin's room; any other value is used as its
// new width. The parameter hides the widget's own width() inside this function.
void MainEditorWindow::animateOutAssetBinWidget(double width) {
    m_assetBinVisible = false;
    if (m_mediaButton)
        m_mediaButton->setState(0);
    if (!m_assetBin || !m_previewWidget)
        return;
    // Parked just beyond the left edge with its y and size unchanged, so sliding in needs only a
    // new x.
    m_assetBin->move(-m_assetBin->width(), m_assetBin->geometry().y());
    // The bin's room goes to the preview, whose right edge stays where it is, unless a width is asked.
    Rect const current = m_previewWidget->geometry();
    // A preview from 300 with width 700 becomes one from 0 with width 1000.
    double const widened = current.x() + current.width();
    resizePreviewWidget(Rect(0, current.y(), width != 0 ? width : widened, current.height()));
}

// Decides by m_assetBinVisible and then sets the button to match, so the two agree even when the
// bin was last moved by canvas resizing and not by a press.
void MainEditorWindow::showHideAssetBin() {
    if (m_assetBinVisible) {
        animateOutAssetBinWidget(0);
        m_mediaButton->setState(0);
    } else {
        animateInAssetBinWidget();
        m_mediaButton->setState(1);
    }
}

void MainEditorWindow::animateInAssetBinWidgetIfNecessary() {
    if (m_assetBinVisible)
        return;
    animateInAssetBinWidget();
    m_mediaButton->setState(1);
}

// The tool tip names what the next press will do, so it reads "Disable" while cropping is on.
void MainEditorWindow::enableCropModeChanged(Flag const& value) {
    m_cropButton->setState(value->value ? 1 : 0);
    std::string const text =
        m_cropButton->state() == 1 ? "Disable cropping on the canvas" : "Enable cropping on the canvas";
    m_cropButton->setToolTip(Localizer::localizeString(text, "Tool tip for cropping on the canvas button"));
}

void MainEditorWindow::propertiesPanelVisibilityChanged(Flag const& value) {
    // The button follows the flag however the flag was changed. enableCanvasResizingChanged
    // depends on this when it reads the button's state to learn whether the panel is open.
    m_propertiesButton->setState(value->value ? 1 : 0);
    animatePropertiesPanel();
}

void MainEditorWindow::previewScaleChanged(std::shared_ptr<SharedValue<double>> const& value) {
    // Sets the title from the value and not from the list, so a scale without an item of its own,
    // such as 0.6, shows as "60%".
    m_previewScalePopUp->setTitle(percentTitle(value->value));
}

void MainEditorWindow::setPreviewScale(double scale) {
    // Assigning the value tells nobody. The notify call after it is what reaches
    // previewScaleChanged and any other observer.
    m_previewScale->value = scale;
    m_previewScale->notify();
}

void MainEditorWindow::toggleCanvasMode() {
    m_canvasResizingMode->value = !m_canvasResizingMode->value;
    m_canvasResizingMode->notify();
}

// Runs on both changes of the mode. Entering it stores the canvas size and the open panels, then
// closes the panels if they are in the way and turns off the rest of the window and the project's
// drags. Leaving it undoes this from the stored values.
void MainEditorWindow::enableCanvasResizingChanged(Flag const& value) {
    CanvasResizingMemory& memory = canvasResizingMemory();
    auto const timeline = m_project->timeline();
    if (value->value) {
        memory.width = timeline->attributeWidth()->value();
        memory.height = timeline->attributeHeight()->value();
        bool const hidePanels = shouldHidePanelsForCanvasResizing();
        if (hidePanels) {
            // Both states must be read before anything closes, since closing clears
            // m_assetBinVisible and resets the properties button.
            memory.reopenAssetBin = m_assetBinVisible;
            memory.reopenPropertiesPanel = m_propertiesButton->state() == 1;
            if (memory.reopenPropertiesPanel)
                showHidePropertiesPanel();
            // Called even when the bin is already hidden, because it also gives the preview the
            // full width of the window.
            animateOutAssetBinWidget(width());
        } else {
            memory.reopenAssetBin = false;
            memory.reopenPropertiesPanel = false;
        }
        disableAllButPreview(hidePanels);
        // The factory may have no drag controller, here and on leaving the mode.
        if (DragController* const drags = m_factory->dragController())
            drags->disableDragsForProject(m_project);
        return;
    }
    float const width = timeline->attributeWidth()->value();
    float const height = timeline->attributeHeight()->value();
    if (width != memory.width && height != memory.height)
        m_canvasSizeChosen = true;
    enableAllButPreview();
    if (DragController* const drags = m_factory->dragController())
        drags->enableDragsForProject(m_project);
    // This call is a toggle. It opens the panel because entering the mode closed it, which is also
    // the one case in which the flag is set.
    if (memory.reopenPropertiesPanel)
        showHidePropertiesPanel();
    if (memory.reopenAssetBin)
        animateInAssetBinWidgetIfNecessary();
}

void MainEditorWindow::zoomTimelineButtonPressed(ButtonWidget*) {
    toggleZoomTimelineButton();
    // While the slider is still moving, a press starts no second animation and leaves
    // m_zoomAtLimit alone.
    if (m_zoomAnimationTimer && m_zoomAnimationTimer->isRunning())
        return;
    if (m_zoomAtLimit) {
        animateZoomToValue(m_zoomSlider->previousMouseDownValue());
        m_zoomAtLimit = false;
    } else {
        // Stored before the animation changes the slider. From 25, the first press remembers 25
        // and moves to 50, and the next one returns to 25.
        m_zoomSlider->setPreviousMouseDownValue(m_zoomSlider->value());
        animateZoomToValue(m_zoomSlider->maximumValue());
        m_zoomAtLimit = true;
    }
}

// Two segments choose among three views: index 0 is the action view and any other index the audio
// view. Pressing the segment of the view already shown releases it and goes to the media view.
// Other widgets, and null, are ignored.
void MainEditorWindow::buttonSelected(SegmentedButtonWidget* widget, int index) {
    if (!widget || widget != m_viewButton)
        return;
    std::string const& name =
        index != 0 ? SharedProjectViewState::AudioViewName : SharedProjectViewState::ActionViewName;
    // Must be worked out before selectViewNamed changes the selected name, as both the segment's
    // state and the next view depend on it.
    bool const differs = m_projectViewState->selectedViewName() != name;
    widget->selectButton(index, differs);
    m_projectViewState->selectViewNamed(differs ? name : SharedProjectViewState::MediaViewName);
}

} // namespace VtEditor
