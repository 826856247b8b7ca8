// What surrounds the preview and the timeline: markers added at the playhead, the marker rail and the
// caption editor sliding open below the timeline, the properties panel, captions and rendering on and
// off, the shields of canvas resizing, the window's resizing and the view data saved with a document.
#include "actionlib/ZuProject.h"
#include "editor/core/application/Timer.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/preview/PreviewController.h"
#include "editor/core/project/StepNames.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/viewdata/EditorViewData.h"
#include "editor/core/widgets/AssetBinWidget.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/ImageButtonWidget.h"
#include "editor/core/widgets/MainEditorWindow.h"
#include "editor/core/widgets/PreviewWidget.h"
#include "editor/core/widgets/PropertiesWidget.h"
#include "editor/core/widgets/SliderWidget.h"
#include "editor/core/widgets/SplitterWidget.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "engine/graph/ActiveMediaCaptionRangeFinder.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/MediaFaces.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cmath>

namespace VtEditor {

namespace {

constexpr double AuxViewAnimationInterval = 1.0 / 60.0;
// Below this much room beside the side panels the canvas is resized with the panels out of the way.
constexpr double CanvasResizingMinimumRoom = 395;

using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

std::shared_ptr<VtMediaLib::Parameter<std::string> const> markersOf(MediaPtr const& clip) {
    auto const faces = std::dynamic_pointer_cast<VtMediaLib::MediaFaces const>(clip);
    return faces ? faces->toc() : nullptr;
}

} // namespace

// ----- markers --------------------------------------------------------------------------------------

void MainEditorWindow::addTOCEntryToParametric(std::shared_ptr<VtMediaLib::Parametric const> owner,
                                               std::shared_ptr<VtMediaLib::Parameter<std::string>> toc) {
    // The rail slides open while the marker is added and its title prompted for at once: the keys
    // typed right after the command are the title's, not the timeline's while the rail moves.
    if (!isTOCOpen())
        toggleTOC();
    std::string const title = Localizer::localizeString("Marker", "Marker");
    VtMediaLib::SafeRational const time =
        owner->fromGlobalToParametricTime(VtMediaLib::SafeRational(playheadTime()));
    // A tick holds one marker. An add that waited for the markers to show may find that a second
    // press made one there meanwhile: it is the same marker, already made.
    if (owner->parameterHasKeyFrameAtTime(std::shared_ptr<VtMediaLib::Parameter<std::string> const>(toc),
                                          time)) {
        VtLog::info("Add Marker: a marker stands at ", VtMediaLib::RationalUtil::toVtTime(time), " already");
        return;
    }
    if (m_project->execute(VtMediaLib::AddParameterKeyFrameCmd<VtMediaLib::Parameter<std::string>>::create(
            owner, toc, time, title, 0)))
        // A marker is a keyframe of its owner's marker track; the user added a marker.
        StepNames::nameNewestStep(*m_project->commandHistory(),
                                  Localizer::localizeString("Add Marker", "Undo"));
    promptForTOCEntryTitleAtTime(title, time, owner, toc);
}

void MainEditorWindow::addTOCEntry() {
    auto const timeline = m_project->timeline();
    addTOCEntryToParametric(timeline,
                            std::const_pointer_cast<VtMediaLib::Parameter<std::string>>(timeline->toc()));
}

void MainEditorWindow::addTOCEntryToMedia(std::shared_ptr<VtMediaLib::Media> const& clip) {
    auto const markers = clip ? markersOf(clip) : nullptr;
    if (!markers)
        return;
    addTOCEntryToParametric(clip, std::const_pointer_cast<VtMediaLib::Parameter<std::string>>(markers));
}

void MainEditorWindow::addTOCEntryToMedia() {
    if (!m_timelineController)
        return;
    auto const selection = m_selection;
    auto const clips = m_timelineController->mediasAtTime(
        playheadTime(), [selection](MediaPtr const& clip) { return selection->isMediaSelected(clip); });
    if (clips.size() == 1)
        addTOCEntryToMedia(std::const_pointer_cast<VtMediaLib::Media>(clips.front()));
}

bool MainEditorWindow::canAddTOCEntry() {
    long long const playhead = playheadTime();
    auto const timeline = m_project->timeline();
    if (timeline->parameterHasKeyFrameAtTime(timeline->toc(), VtMediaLib::SafeRational(playhead)))
        return false;
    if (!m_timelineController)
        return true;
    for (MediaPtr const& clip : m_timelineController->mediasAtTime(playhead, {})) {
        auto const markers = markersOf(clip);
        if (!markers)
            continue;
        long long const clipTicks = VtMediaLib::RationalUtil::toVtTime(
            clip->fromGlobalToParametricTime(VtMediaLib::SafeRational(playhead)));
        if (clip->parameterHasKeyFrameAtTime(markers, VtMediaLib::SafeRational(clipTicks)))
            return false;
    }
    return true;
}

bool MainEditorWindow::canAddTOCEntryToMedia() {
    if (!m_timelineController)
        return false;
    auto const selection = m_selection;
    auto const clips = m_timelineController->mediasAtTime(
        playheadTime(), [selection](MediaPtr const& clip) { return selection->isMediaSelected(clip); });
    return clips.size() == 1 && canAddTOCEntry();
}

bool MainEditorWindow::canAddTOCEntryToMedia(std::shared_ptr<VtMediaLib::Media> const& clip) {
    return clip && clip->trackRange().contains(playheadTime()) && canAddTOCEntry();
}

// ----- the marker rail and the caption editor -------------------------------------------------------

bool MainEditorWindow::isTOCOpen() {
    return m_tocOpen->value;
}

bool MainEditorWindow::isCaptionEditorOpen() {
    return m_captionEditorOpen->value;
}

void MainEditorWindow::toggleTOC() {
    if (isCaptionEditorOpen()) {
        m_pendingFunctions.push_back([this] { toggleTOC(); });
        toggleCaptionEditor();
        return;
    }
    // Measured before the rows grow their marker strips; closing gives back what opening took.
    if (!isTOCOpen() && m_timelineController)
        m_markerRailRoom = m_timelineController->roomForMarkerRail();
    m_tocOpen->value = !isTOCOpen();
    m_tocOpen->notify();
}

void MainEditorWindow::toggleCaptionEditor() {
    if (isTOCOpen()) {
        m_pendingFunctions.push_back([this] { toggleCaptionEditor(); });
        toggleTOC();
        return;
    }
    m_captionEditorOpen->value = !isCaptionEditorOpen();
    m_captionEditorOpen->notify();
    if (!isCaptionEditorOpen())
        return;
    // Captions are added from the audio effects: show them when no clip has captions yet.
    auto const mixer = Veltrano::unifiedMixer(m_project);
    if (!mixer)
        return;
    VtMediaLib::ActiveMediaCaptionRangeFinder finder(
        mixer, [](MediaPtr, VtMediaLib::Range<long long>&, VtMediaLib::Range<long long>&) {});
    if (finder.activeMediaCaptionRanges()->empty())
        showAudioEffects();
}

void MainEditorWindow::openTOC() {
    if (!isTOCOpen())
        toggleTOC();
}

void MainEditorWindow::openCaptionEditor() {
    if (!isCaptionEditorOpen())
        toggleCaptionEditor();
}

void MainEditorWindow::closeCaptionEditor() {
    if (!isCaptionEditorOpen())
        return;
    m_captionEditorOpen->value = false;
    m_captionEditorOpen->notify();
}

void MainEditorWindow::beginAuxViewAnimation(bool open, int height, std::function<int()> nextPosition,
                                             std::function<bool()> finished) {
    if (m_auxViewTimer || !m_splitter || !m_bottomContainer)
        return;
    m_auxViewSplitterBase = m_splitter->dividerPosition(0);
    Size const minimum = m_bottomContainer->minimumSize();
    // The panel's room comes from the upper pane, also where that pane stands at its smallest (a
    // small or a maximised window): the tracks keep every row they showed. A window shorter than both
    // panes' minimums (a small screen at 200 %) squeezes the upper pane below its minimum: it gives
    // what it has, and its minimum, lowered only so far, keeps the divider from jumping down to it.
    // Closing gives back what opening took.
    Size const upperMinimum = m_topContainer ? m_topContainer->minimumSize() : Size();
    if (open) {
        m_bottomContainer->setMinimumSize(Size(minimum.width(), minimum.height() + height));
        double const lowered =
            std::max(0.0, std::min(upperMinimum.height(), double(m_auxViewSplitterBase)) - height);
        m_auxViewUpperGiven = upperMinimum.height() - lowered;
        if (m_topContainer)
            m_topContainer->setMinimumSize(Size(upperMinimum.width(), lowered));
    } else {
        m_bottomContainer->setMinimumSize(Size(minimum.width(), minimum.height() - height));
        if (m_topContainer)
            m_topContainer->setMinimumSize(
                Size(upperMinimum.width(), upperMinimum.height() + m_auxViewUpperGiven));
        m_auxViewUpperGiven = 0;
        m_auxViewSplitterBase += height;
    }
    m_auxViewTimer.reset(m_factory->createTimer(
        AuxViewAnimationInterval,
        [this, nextPosition = std::move(nextPosition), finished = std::move(finished)](Timer* timer) {
            animateAuxView(nextPosition, finished, timer);
        },
        nullptr));
    m_auxViewTimer->start();
}

void MainEditorWindow::animateAuxView(std::function<int()> const& nextPosition,
                                      std::function<bool()> const& finished, Timer*) {
    m_splitter->setDividerPosition(0, m_auxViewSplitterBase - nextPosition());
    if (!finished())
        return;
    // The timer goes after this step: the callback it is running must not be destroyed under it.
    // It is retired before the pending work runs, so that work that fails leaves it alive.
    m_auxViewTimer->stop();
    m_retiredAuxViewTimer = std::move(m_auxViewTimer);
    if (!m_pendingFunctions.empty()) {
        std::function<void()> const next = std::move(m_pendingFunctions.back());
        m_pendingFunctions.pop_back();
        next();
    }
    // A fitted canvas follows the lower preview as it does any change of its size
    // (followPreviewSize); a zoom the user chose stays.
    if (m_timelineController)
        m_timelineController->updateCaptionVisualRanges();
}

// ----- asset bin and properties panel --------------------------------------------------------------

void MainEditorWindow::showAudioEffects() {
    showAssetCategory("audioFX");
}

void MainEditorWindow::showAssetCategory(std::string const& name) {
    animateInAssetBinWidgetIfNecessary();
    m_assetCategory = name;
    if (auto* bin = dynamic_cast<AssetBinWidget*>(m_assetBin))
        bin->showCategory(name);
}

int MainEditorWindow::annotationItemCount() {
    auto* bin = dynamic_cast<AssetBinWidget*>(m_assetBin);
    return bin ? bin->annotationItemCount() : 0;
}

bool MainEditorWindow::checkVideoEffectsSelected() {
    return m_projectViewState &&
           m_projectViewState->selectedViewName() == SharedProjectViewState::ActionViewName &&
           isAssetBinVisible();
}

void MainEditorWindow::animatePropertiesPanel() {
    if (!m_propertiesWidget)
        return;
    Rect panel = m_propertiesWidget->geometry();
    panel.moveTo(isPropertiesPanelVisible() ? width() - PropertiesPanelWidth : width(), panel.y());
    m_propertiesWidget->setGeometry(panel);
    if (!m_previewWidget)
        return;
    Rect preview = m_previewWidget->geometry();
    preview.setWidth(panel.x() - preview.x());
    resizePreviewWidget(preview);
}

// The width of the timeline the panel stands over: none while it keeps to the top pane, as it does
// open, and none while it stands beyond the window's right edge, closed.
double MainEditorWindow::propertiesPanelWidthOverTimeline() const {
    if (!m_propertiesWidget || !m_timelineWidget)
        return 0.0;
    Point const panel = m_propertiesWidget->mapToGlobal(Point(0, 0));
    Point const timeline = m_timelineWidget->mapToGlobal(Point(0, 0));
    Rect const timelineFrame = m_timelineWidget->geometry();
    if (panel.y() + m_propertiesWidget->geometry().height() <= timeline.y() ||
        panel.y() >= timeline.y() + timelineFrame.height())
        return 0.0;
    return std::clamp(timeline.x() + timelineFrame.width() - panel.x(), 0.0, timelineFrame.width());
}

void MainEditorWindow::showHidePropertiesPanel() {
    m_propertiesPanelVisible->value = !(m_propertiesButton && m_propertiesButton->state() != 0);
    m_propertiesPanelVisible->notify();
    animatePropertiesPanel();
}

void MainEditorWindow::showPropertiesForAction(std::shared_ptr<ZuMediaLib::Action const>) {
    if (!m_propertiesPanelVisible)
        return;
    m_propertiesPanelVisible->value = true;
    m_propertiesPanelVisible->notify();
}

void MainEditorWindow::resizePreviewWidgetWithAnimation(Rect const& rect) {
    if (!m_previewWidget)
        return;
    m_previewWidget->setGeometryWithAnimation(rect, nullptr);
    positionPlayButtons(m_transportButtons, rect, true);
}

Point MainEditorWindow::locationOfPlayButton() {
    if (!m_playButton)
        return Point(0, 0);
    return m_playButton->mapToGlobal(Point(m_playButton->width() * 0.5, 0));
}

// ----- captions -------------------------------------------------------------

void MainEditorWindow::toggleCaptions() {
    auto const enabled = m_project->timeline()->captionAttributes()->enabledAttr();
    m_project->execute(VtMediaLib::SetAttributeValueCmd<bool>::create(enabled, !captionsEnabled()));
}

bool MainEditorWindow::captionsEnabled() const {
    return m_project->timeline()->captionAttributes()->enabledAttr()->value();
}

// ----- canvas resizing ------------------------------------------------------------------------------

bool MainEditorWindow::shouldHidePanelsForCanvasResizing() {
    double room = width();
    if (m_propertiesButton && m_propertiesButton->state() != 0 && m_propertiesWidget)
        room -= m_propertiesWidget->width();
    if (isAssetBinVisible() && m_assetBin)
        room -= m_assetBin->width();
    return room <= CanvasResizingMinimumRoom;
}

void MainEditorWindow::disableAllButPreview(bool timelineOnly) {
    AbstractWidgetFactory* widgets = m_factory->widgetFactory();
    auto inWindow = [this](Widget const* widget) {
        Point const corner = mapFromGlobal(widget->mapToGlobal(Point(0, 0)));
        return Rect(corner.x(), corner.y(), widget->width(), widget->height());
    };
    double const top = m_toolBar ? inWindow(m_toolBar).y() : 0;
    m_disabledShields.push_back(
        widgets->createDisabledShieldWidget(Rect(0, top, width(), height() - top), this));
    if (timelineOnly)
        return;
    for (Widget const* panel :
         {static_cast<Widget const*>(m_assetBin), static_cast<Widget const*>(m_propertiesWidget)}) {
        if (panel)
            m_disabledShields.push_back(widgets->createDisabledShieldWidget(inWindow(panel), this));
    }
}

void MainEditorWindow::enableAllButPreview() {
    for (Widget* shield : m_disabledShields) {
        if (shield && Widget::isLiveWidget(shield))
            Widget::deleteWidget(shield);
    }
    m_disabledShields.clear();
}

// ----- resizing -------------------------------------------------------------------------------------

void MainEditorWindow::resizeEvent(Widget* widget, Size const& size) {
    if (m_previewController)
        m_previewController->resizeEvent(widget, size);
    followPreviewSize();
    if (m_propertiesWidget && widget) {
        // The panel fills the top pane above the toolbar, whichever of the window and the top pane
        // was resized: reaching further down it would cover the toolbar's zoom field, Crop and
        // Properties buttons, the last of which closes it again.
        bool const shown = m_propertiesButton && m_propertiesButton->state() != 0;
        double const paneHeight =
            m_topContainer ? m_topContainer->geometry().height() : widget->geometry().height();
        m_propertiesWidget->setGeometry(Rect(width() - (shown ? PropertiesPanelWidth : 0), 0,
                                             PropertiesPanelWidth, paneHeight - ToolBarHeight));
    }
    repositionPlayButtons();
    repositionModeButtons();
    if (m_timelineController && m_timelineController->mediaController())
        m_timelineController->mediaController()->updateVisibleMediaRects();
}

// The first size fits the canvas into the preview, never beyond 100 %. A canvas that was fitted, by
// the window or by the user's fit, is fitted again whenever the preview changes size (the window, the
// splitter, a side panel), until the user chooses a zoom of their own.
void MainEditorWindow::followPreviewSize() {
    if (!m_previewController || !m_previewWidget)
        return;
    Size const preview = m_previewWidget->size();
    double const fit = m_previewController->calculateScaleToFitPreview();
    double const scale = m_previewController->scale();
    bool const chosenByTheWindow = m_previewScaledOnce && scale == m_windowChosenScale;
    bool const fittedByTheUser = m_previewScaledOnce && !chosenByTheWindow && scale == m_fitScaleBefore;
    bool const resized =
        preview.width() != m_fittedPreviewSize.width() || preview.height() != m_fittedPreviewSize.height();
    // A preview without room yet fits nothing: the first fit waits for its size.
    if (!std::isfinite(fit) || fit <= 0)
        return;
    if (!m_previewScaledOnce || ((chosenByTheWindow || fittedByTheUser) && resized)) {
        m_previewController->setScale(fittedByTheUser ? fit : windowFitScale());
        if (!fittedByTheUser)
            m_windowChosenScale = m_previewController->scale();
    }
    m_previewScaledOnce = true;
    m_fittedPreviewSize = preview;
    m_fitScaleBefore = fit;
}

// A fit within a point of each side of a whole percent is that percent: the scale pop-up names it,
// and a 1280 x 720 canvas fitted at 49.8 % would be drawn 638 x 359 points under "50%", resampled and
// short of the half it names. The two points the canvas may grow come out of the fit's margin of ten.
double MainEditorWindow::windowFitScale() {
    double const fit = m_previewController->calculateScaleToFitPreview();
    if (fit >= 1.0)
        return 1.0;
    auto const timeline = m_project->timeline();
    double const longer =
        std::max<double>(timeline->attributeWidth()->value(), timeline->attributeHeight()->value());
    double const named = std::round(fit * 100) / 100;
    if (named >= 0.01 && std::abs(named - fit) * longer <= 2 + 1e-6)
        return named;
    return fit;
}

// ----- view data ------------------------------------------------------------------------------------

std::shared_ptr<EditorViewData> MainEditorWindow::editorViewData() {
    if (!m_editorViewData)
        m_editorViewData = std::make_shared<EditorViewData>();
    EditorViewData& data = *m_editorViewData;
    if (m_timelineController) {
        data.setZoomValue(m_timelineController->calculatedZoomValue());
        data.setHorizontalScrollBarValue(m_timelineController->currentScrollValue());
        m_timelineController->setViewDataTrackHeights(data);
    }
    if (m_previewScale)
        data.setPreviewScaleValue(m_previewScale->value);
    if (m_splitter)
        data.setSplitterValue(m_splitter->dividerPosition(0));
    data.setPlayheadTime(playheadTime());
    data.setIsTOCOpen(isTOCOpen());
    data.setIsCaptionEditorOpen(isCaptionEditorOpen());
    data.setIsPropertiesOpen(isPropertiesPanelVisible());
    return m_editorViewData;
}

void MainEditorWindow::setEditorViewData(std::shared_ptr<EditorViewData> viewData) {
    m_editorViewData = std::move(viewData);
    if (!m_editorViewData)
        return;
    EditorViewData const& data = *m_editorViewData;
    if (data.hasZoomValue() && m_zoomSlider)
        m_zoomSlider->setValue(TimelineController::calculatedZoomSliderValue(data.zoomValue()));
    if (data.hasPreviewScaleValue() && m_previewScale) {
        m_previewScale->value = data.previewScaleValue();
        m_previewScale->notify();
    }
    if (data.hasSplitterValue() && m_splitter) {
        int auxHeight = 0;
        if (m_timelineController && data.isTOCOpen())
            auxHeight = m_timelineController->tocHeight();
        else if (m_timelineController && data.isCaptionEditorOpen())
            auxHeight = m_timelineController->captionEditorHeight();
        m_splitter->setDividerPosition(0, static_cast<int>(data.splitterValue()) + auxHeight);
    }
    if (data.hasPlayheadTime())
        setPlayheadTime(data.playheadTime());
    if (data.hasHorizontalScrollBarValue() && m_timelineController)
        m_timelineController->setScrollBarPosition(data.horizontalScrollBarValue());
    if (data.isTOCOpen()) {
        m_tocOpen->value = true;
        m_tocOpen->notify();
    } else if (data.isCaptionEditorOpen()) {
        m_captionEditorOpen->value = true;
        m_captionEditorOpen->notify();
    }
    if (data.isPropertiesOpen() && m_propertiesPanelVisible) {
        m_propertiesPanelVisible->value = true;
        m_propertiesPanelVisible->notify();
    }
    if (m_timelineController)
        m_timelineController->setTrackHeightsFromViewData(data);
}

void MainEditorWindow::setCalculatedZoomValue(double zoom) {
    if (!m_editorViewData)
        m_editorViewData = std::make_shared<EditorViewData>();
    m_editorViewData->setZoomValue(zoom);
    if (m_zoomSlider)
        m_zoomSlider->setValue(TimelineController::calculatedZoomSliderValue(zoom));
}

void MainEditorWindow::increaseTrackHeights() {
    if (m_timelineController)
        m_timelineController->increaseTrackHeights();
}

void MainEditorWindow::decreaseTrackHeights() {
    if (m_timelineController)
        m_timelineController->decreaseTrackHeights();
}

bool MainEditorWindow::canIncreaseTrackHeights() const {
    return m_timelineController && m_timelineController->canIncreaseTrackHeights();
}

bool MainEditorWindow::canDecreaseTrackHeights() const {
    return m_timelineController && m_timelineController->canDecreaseTrackHeights();
}

} // namespace VtEditor
