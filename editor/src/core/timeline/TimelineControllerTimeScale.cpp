// The timeline controller's time scale, zoom and snapping: ticks to pixels at the window's zoom value,
// the zoom steps that keep the playhead where it was on screen, the ruler's steps, and the snap
// requests of every dragging code.
#include "actionlib/ZuProject.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/CaptionTimelineEditor.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/PlayheadController.h"
#include "editor/core/timeline/RegionSelectionController.h"
#include "editor/core/timeline/RulerStepSizes.h"
#include "editor/core/timeline/TOCController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "medialib/timeline/Timeline.h"

#include <algorithm>
#include <cmath>

namespace VtEditor {

namespace {

// Holds the clip controller's looks near the view while it lives: see holdLooksNearView.
class HeldLooksNearView {
public:
    // Turns the hold on and remembers the answer as the state before it. Without a clip controller
    // it does nothing.
    explicit HeldLooksNearView(MediaController* clips)
        : m_clips(clips), m_wasHeld(clips && clips->holdLooksNearView(true)) {}
    // Puts back the remembered state instead of simply letting go, so a hold inside another one
    // does not end the outer one. The clip controller must outlive this object.
    ~HeldLooksNearView() {
        if (m_clips)
            m_clips->holdLooksNearView(m_wasHeld);
    }
    // A copy would put the state back a second time, possibly in the middle of another hold.
    HeldLooksNearView(HeldLooksNearView const&) = delete;
    HeldLooksNearView& operator=(HeldLooksNearView const&) = delete;

private:
    MediaController* m_clips;
    bool m_wasHeld;
};

} // namespace

// The playhead and the scroll bar as the zoom step sees them.
class TimelineController::ZoomTarget : public ZoomScrollTarget {
public:
    // Holds only a reference and is meant to live on the stack for one zoom step. Values are read
    // afresh on each call, so the zoom step sees the effect of its own scrolling.
    explicit ZoomTarget(TimelineController& controller) : m_controller(controller) {}
    double playheadX() const override { return m_controller.playheadX(); }
    int scrollMaximum() const override {
        return m_controller.m_scrollBar ? m_controller.m_scrollBar->maximum() : 0;
    }
    int scrollPosition() const override { return m_controller.sliderPosition(); }
    void scrollBy(int pixels) override { m_controller.scrollBy(pixels); }

private:
    TimelineController& m_controller;
};

// ---- conversions ------------------------------------------------------------------------------------------

double TimelineController::lengthForTime(long long ticks) const {
    return m_scale.lengthForTime(ticks);
}

// A minimum keeps very short items from vanishing: with a minimum of 8, a length of 3 becomes 8
// and one of 20 stays 20. A minimum of 0 gives the bare length.
double TimelineController::lengthForDuration(long long durationTicks, int minimumPixels) const {
    double const length = lengthForTime(durationTicks);
    if (minimumPixels != 0 && length < minimumPixels)
        return minimumPixels;
    return length;
}

// Counted from the left edge of the scrolled content, without the side bar. A tick 1500 pixels in,
// with the slider at 400, is at 1100; negative results lie left of the view.
double TimelineController::positionForTime(long long ticks) const {
    return lengthForTime(ticks) - sliderPosition();
}

// Counted from the start of the content: the scroll position is not taken off, unlike in
// positionForTime.
double TimelineController::scrolledPositionForTime(long long ticks) const {
    return lengthForTime(ticks);
}

// The side bar is added because positionForTime starts to the right of it. Without a timeline
// widget the answer stays in the timeline's own coordinates, as timeForGlobalPosition expects in
// the same case.
double TimelineController::globalPositionForTime(long long ticks) const {
    Point const inTimeline(sideBarWidth() + positionForTime(ticks), 0.0);
    return m_timelineWidget ? m_timelineWidget->mapToGlobal(inTimeline).x() : inTimeline.x();
}

long long TimelineController::timeForPosition(double x) const {
    return m_scale.timeForPosition(x, sliderPosition());
}

long long TimelineController::durationForLength(double pixels) const {
    return m_scale.durationForLength(pixels);
}

long long TimelineController::timeForGlobalPosition(double globalX) const {
    double const x = m_timelineWidget ? m_timelineWidget->mapFromGlobal(Point(globalX, 0.0)).x() : globalX;
    return m_scale.timeForTimelineX(x, sliderPosition(), sideBarWidth());
}

// Without a project 30 frames a second stand in, so the ruler's steps can still be worked out.
VtMediaLib::ProjectEditRate::EditRate TimelineController::editRate() const {
    return m_project ? m_project->editRate() : VtMediaLib::ProjectEditRate::EditRate(30, 1);
}

// ---- zoom -------------------------------------------------------------------------------------------------

void TimelineController::initZoom(int zoom) {
    // The zoom is set before the clips get their widgets: only those near the view get one then,
    // where at the scale before it every clip of a long project would stand near the view.
    m_zoomValue->setValue(zoom);
    configure();
    m_zoomValue->setValue(zoom);
    resizeTimelineScrollBar();
    // The steps are chosen for the scale in force, so they come after the zoom is set.
    giveRulerSteps();
    updateAllWidgets();
}

void TimelineController::zoomIn() {
    // The scale only works out the new value here; updateZoom applies it.
    updateZoom(m_scale.zoomInScale(), true);
}

void TimelineController::zoomOut() {
    updateZoom(m_scale.zoomOutScale(), true);
}

void TimelineController::zoomToFit() {
    // Fits the clips alone: key frames after the last clip do not widen the fit, as they would
    // with endTimeOfProject.
    zoomToFit(timelineEndTime());
}

void TimelineController::zoomToFit(long long endTicks) {
    double width = m_timelineWidget ? m_timelineWidget->geometry().width() : 0.0;
    // Held between 0 and the full width, so a panel wider than the timeline leaves nothing and not
    // a negative width. With 1200 pixels, a panel of 300 leaves 900 and one of 1500 leaves 0.
    if (m_coveredWidth)
        width -= std::clamp(m_coveredWidth(), 0.0, width);
    auto const scale = TimelineScale::scaleToFit(endTicks, width, headerWidth());
    // A timeline with no room left beside the panel over it keeps its zoom.
    if (!scale || *scale <= 0)
        return;
    {
        // Laid out once, at the new scale, by the zoom below.
        HeldLooksNearView const held(m_mediaController.get());
        // The fit only shows the whole timeline if the view starts at its beginning, so the scroll
        // comes back to 0 before the new scale is applied. The hold ends with this block, before
        // updateZoom starts.
        setScrollBarPosition(0);
    }
    updateZoom(*scale, true);
}

void TimelineController::zoom(double value) {
    m_zoomValue->setValue(value);
    // The zoom value is already set, so the scale is read back from it and false keeps updateZoom
    // from setting it a second time.
    updateZoom(m_scale.pixelsPerTick(), false);
}

void TimelineController::sliderValueChanged(SliderWidget*, double value) {
    zoom(value);
}

void TimelineController::zoomBy(double delta) {
    // Only the scale is changed here; unlike zoom, this call does not go through updateZoom
    // itself.
    m_scale.zoomBy(delta);
}

double TimelineController::calculatedZoomValue() const {
    return m_scale.pixelsPerTick();
}

double TimelineController::calculatedZoomSliderValue(double pixelsPerTick) {
    return TimelineScale::zoomForPixelsPerTick(pixelsPerTick);
}

long long TimelineController::findStepSize(int minimumPixels, int maximumPixels) const {
    return RulerStepSizes::findStepSize(m_scale.pixelsPerTick(), editRate(), minimumPixels, maximumPixels);
}

// Fine marks and time stamps get separate steps, each chosen to fall between its own pixel limits.
// The steps are in ticks and suit one scale only, so they must be given again after a change of
// zoom.
void TimelineController::giveRulerSteps() {
    if (!m_playheadController)
        return;
    m_playheadController->setTickMarkStepSize(static_cast<int>(
        findStepSize(RulerStepSizes::kTickMarkMinimumPixels, RulerStepSizes::kTickMarkMaximumPixels)));
    m_playheadController->setTimeStampStepSize(static_cast<int>(
        findStepSize(RulerStepSizes::kTimeStampMinimumPixels, RulerStepSizes::kTimeStampMaximumPixels)));
}

void TimelineController::updateZoom(double pixelsPerTick, bool setValue) {
    // Taken first: movePlayheadWidget below moves the playhead to its place at the new scale, and
    // the old place could no longer be read.
    int const playheadXBefore = static_cast<int>(playheadX());
    if (setValue)
        m_scale.setScale(pixelsPerTick);
    movePlayheadWidget();
    updateAllWidgets(true);
    giveRulerSteps();
    if (m_regionController)
        m_regionController->update();
    if (m_tocController)
        m_tocController->repositionTOCWidgets();
    if (m_captionEditor)
        m_captionEditor->resizeWidgets();
    // The range has to fit the new scale before the view is scrolled, because the zoom step reads
    // the bar's maximum and position through ZoomTarget.
    resizeTimelineScrollBar();
    {
        // Each scroll asks the clip controller to update its visible clips. The hold covers the
        // scrolls below and ends before the update that follows.
        HeldLooksNearView const held(m_mediaController.get());
        ZoomTarget target(*this);
        // Example: with a side bar of 100, a playhead 800 pixels in and the slider at 500, it
        // stands at 400. At twice the scale it lies 1600 in and would stand at 1200; scrolling by
        // 800 brings it back to 400.
        scrollToKeepPlayheadAt(playheadXBefore, target);
    }
    // The clip widgets now in view stand at the new scale: laid out once, where the scrolls above
    // have left the view.
    if (m_mediaController)
        m_mediaController->updateVisibleMediaRects();
}

// ---- snapping ---------------------------------------------------------------------------------------------

long long TimelineController::snapRangeToGuides(VtMediaLib::Range<long long> const& range, long long time,
                                                long modifiers,
                                                std::shared_ptr<ZuSelectedObjects> const& selection,
                                                bool ignorePlayhead, Providers const& providers) {
    // The snap distance is fixed in pixels and turned into ticks here, so it reaches equally far
    // on screen at any zoom. At 0.5 pixels per tick, 10 pixels would be 20 ticks.
    return snapRangeToGuides(range, time, durationForLength(SnapGuides::kSnapDistancePixels), modifiers,
                             selection, ignorePlayhead, providers);
}

long long TimelineController::snapRangeToGuides(VtMediaLib::Range<long long> const& range, long long time,
                                                long long thresholdTicks, long modifiers,
                                                std::shared_ptr<ZuSelectedObjects> const& selection,
                                                bool ignorePlayhead, Providers const& providers) {
    // The selected objects are handed on as the excluded set, so that what is being dragged does
    // not snap to itself. Without a selection nothing is excluded.
    SelectedObjectSet const excluded = selection ? selection->selectedSet() : SelectedObjectSet();
    return snapRangeToGuides(range, time, thresholdTicks, modifiers, excluded, ignorePlayhead, providers);
}

long long TimelineController::snapRangeToGuides(VtMediaLib::Range<long long> const& range, long long time,
                                                long long thresholdTicks, long modifiers,
                                                SelectedObjectSet const& excluded, bool ignorePlayhead,
                                                Providers const& providers) {
    // Without guides the range keeps its own start, which callers can use like a snapped one.
    if (!m_guides)
        return range.start();
    return m_guides->snapRangeToGuides(range, time, thresholdTicks, modifiers, excluded, ignorePlayhead,
                                       providers);
}

void TimelineController::hideGuides() {
    if (m_guides)
        m_guides->hideGuides();
}

} // namespace VtEditor
