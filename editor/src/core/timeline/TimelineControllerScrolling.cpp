// The timeline controller's horizontal scrolling: the scroll bar's range fitted to the content, every
// scroll passed on to the other controllers, scrolling to a time or a clip, drag autoscroll, and the
// view following the playhead.
#include "actionlib/ZuProject.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/timeline/CaptionTimelineEditor.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/PlayheadController.h"
#include "editor/core/timeline/RegionSelectionController.h"
#include "editor/core/timeline/TOCController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cmath>

namespace VtEditor {

namespace {

// Set while a range reset runs, so that a reset caused by the scroll bar's own notifications returns.
bool s_resettingRange = false;

} // namespace

void TimelineController::setUpHorizontalScrollBar(AbstractWidgetFactory* widgetFactory) {
    if (!widgetFactory)
        return;
    // The size is only a start: later layouts replace the position and the width, but
    // scrollBarGeometry reads the height back from the bar and keeps it.
    m_scrollBar = widgetFactory->createHorizontalScrollBarWidget(Rect(0, 0, 100, 10), m_timelineWidget);
    if (!m_scrollBar)
        return;
    m_scrollBar->setListener(this);
    m_scrollBar->setMaximum(0);
    m_scrollBar->show();
}

// Without a scroll bar the view counts as unscrolled, and the conversions between ticks and
// positions go on working from 0.
int TimelineController::sliderPosition() const {
    return m_scrollBar ? m_scrollBar->sliderPosition() : 0;
}

void TimelineController::setScrollBarPosition(int position) {
    if (m_scrollBar)
        m_scrollBar->setSliderPosition(position);
}

// Scrolling past the present end is allowed. At position 900 with a maximum of 1000, scrolling by
// 300 first raises the maximum to 1200 and then moves there, so the new position lies inside the
// range. Callers that must stay within the range limit the amount themselves.
void TimelineController::scrollBy(int pixels) {
    if (!m_scrollBar)
        return;
    int const target = m_scrollBar->sliderPosition() + pixels;
    if (target > m_scrollBar->maximum())
        m_scrollBar->setMaximum(target);
    m_scrollBar->setSliderPosition(target);
    if (m_regionController)
        m_regionController->update();
}

void TimelineController::scrollBarValueChanged(ScrollBarWidget*, double value) {
    // The view is moved before the range is fitted again. The range must cover the current
    // position, so scrolling back to the left lets go of room that an earlier scrollBy had added
    // past the content.
    scroll(static_cast<int>(value));
    resetHorizontalScrollBarMax();
}

// The position is absolute, in pixels from the start of the content, not a step. The slider must
// already stand there, because movePlayheadWidget and the time conversions read the slider and not
// this argument.
void TimelineController::scroll(int position) {
    if (m_mixerController)
        m_mixerController->scroll(position);
    if (m_playheadController)
        m_playheadController->scroll(position);
    if (m_tocController)
        m_tocController->scroll(position);
    if (m_captionEditor)
        m_captionEditor->scroll(position);
    // The playhead's time has not changed, but its place on screen depends on the scroll position.
    movePlayheadWidget();
    if (m_mediaController)
        m_mediaController->updateVisibleMediaRects();
    if (m_regionController)
        m_regionController->update();
    // Told last, so that observers of the value find the tracks, the ruler and the playhead
    // already moved.
    m_scrollValue->value = position;
    m_scrollValue->notify();
}

// The second value is the length of the visible stretch, not its end. Without a scroll bar the
// range is empty and starts at 0.
VtMediaLib::Range<long long> TimelineController::visibleRange() const {
    double const width = m_scrollBar ? m_scrollBar->geometry().width() : 0.0;
    return VtMediaLib::Range<long long>(durationForLength(sliderPosition()), durationForLength(width));
}

// Turns a place in the content into a step for scrollBy. A tick 1500 pixels in, with the slider at
// 400, scrolls by 1100. The minimum of 0 asks for the bare length, with no padding for short
// durations.
void TimelineController::scrollToTime(long long ticks) {
    scrollBy(static_cast<int>(lengthForDuration(ticks, 0) - sliderPosition()));
}

void TimelineController::scrollToMakeTimeVisible(long long ticks) {
    if (!m_scrollBar)
        return;
    // At or past the last clip's end the view goes as far right as the range allows, which keeps
    // the empty margin after the clips in sight.
    if (ticks >= timelineEndTime()) {
        scrollBy(m_scrollBar->maximum() - sliderPosition());
        return;
    }
    double const x = positionForTime(ticks);
    double const width =
        m_mixerController ? m_mixerController->mixerWidth() : m_scrollBar->geometry().width();
    // Scrolls just far enough to bring the time to the nearer edge. In a view 800 wide, a time at
    // 950 scrolls by 150 and ends at 800, one at -120 scrolls by -120 and ends at 0, and one in
    // between does not scroll. The position is read again because the first scroll changes it.
    if (x > width)
        scrollBy(static_cast<int>(x - width));
    double const again = positionForTime(ticks);
    if (again < 0)
        scrollBy(static_cast<int>(again));
}

// The clip must not be null. Only its start decides whether it counts as shown: a clip that begins
// left of the view and reaches into it is scrolled to all the same.
void TimelineController::scrollHorizontallyToShowMedia(MediaPtr const& media) {
    auto const range = media->trackRange();
    long long const a = range.start();
    long long const b = range.duration();
    auto const visible = visibleRange();
    long long const v = visible.start();
    long long const width = visible.duration();
    if (a >= v && a < v + width)
        return;
    // A clip shorter than the view is centred: start 1000, length 200 and a view of 600 give 1000
    // - 200 = 800, so the view covers 800 to 1400. A clip as long as the view or longer has its
    // start put in the middle: with length 900 the target is 1000 - 300 = 700.
    long long const target = b >= width ? a - width / 2 : a - (width - b) / 2;
    scrollToTime(target > 0 ? target : 0);
}

void TimelineController::scrollVerticallyToShowMedia(MediaPtr const& media) {
    if (!mixerControllerForMedia(media)) {
        VtLog::warn(
            "VeltranoZu:  called scrollVerticallyToShowMedia for media not owned by a mixer controller.");
        return;
    }
}

void TimelineController::autoscrollHorizontally(double amount) {
    if (!m_scrollBar)
        return;
    double const end =
        std::max(lengthForTime(effectiveEndOfTimeline()), static_cast<double>(m_scrollBar->maximum()));
    // Only the way to the right is limited. With the end at 1000 and the slider at 900, an amount
    // of 150 becomes 100, while an amount of -150 passes unchanged. The end is the content's full
    // length, not that length less the view, so scrollBy may have to widen the range.
    double const room = end - sliderPosition();
    scrollBy(static_cast<int>(std::min(room, amount)));
}

double TimelineController::leftAutoscrollMargin() const {
    return headerWidth();
}

long long TimelineController::endTimeOfProject() const {
    if (!m_project)
        return 0;
    auto const timeline = m_project->timeline();
    long long end = timeline->endTime();
    // Key frames can lie beyond the last clip and must stay within reach: clips ending at 5000 and
    // key frames reaching 7000 give 7000. timelineEndTime leaves them out. An empty set of key
    // frames is not asked for its range.
    if (auto const toc = timeline->toc(); toc && toc->numKeyFrames() > 0) {
        auto const keys = toc->keyframeRange();
        end = std::max(end, static_cast<long long>((keys.start() + keys.duration()).asDouble()));
    }
    return end;
}

long long TimelineController::timelineEndTime() const {
    return m_project ? m_project->timeline()->endTime() : 0;
}

// The limit is the right edge of the view plus 20 pixels, not the end of the project, so it moves
// on as the view scrolls. An empty project pins the playhead to 0.
long long TimelineController::maxTimeForPlayhead() const {
    if (endTimeOfProject() == 0)
        return 0;
    double const width = m_scrollBar ? m_scrollBar->geometry().width() : 0.0;
    return durationForLength(width + sliderPosition()) + durationForLength(20.0);
}

// The margins are given in pixels and turned into ticks at the current scale, so they look equally
// wide at any zoom: 160 after the project's end, or 20 after the playhead if that lies further on.
long long TimelineController::effectiveEndOfTimeline() const {
    long long end = endTimeOfProject() + durationForLength(160.0);
    if (m_playheadData)
        end = std::max(end, m_playheadData->playheadTime() + durationForLength(20.0));
    return end;
}

void TimelineController::resetHorizontalScrollBarMax() {
    if (!m_scrollBar || !m_willResizeTimeline || s_resettingRange)
        return;
    s_resettingRange = true;
    double const width = m_scrollBar->geometry().width();
    double const shownEnd = width + sliderPosition();
    // The range is never cut below what is on screen, or the view would jump. With a view of 800
    // and content of 1000 the maximum is 200 at position 0; at position 500 the shown end of 1300
    // counts and the maximum stays 500.
    double const end = std::max(lengthForTime(effectiveEndOfTimeline()), shownEnd);
    int const maximum = static_cast<int>(std::max(0.0, end - width));
    if (maximum != m_scrollBar->maximum())
        m_scrollBar->setRange(0, maximum);
    s_resettingRange = false;
}

// Goes by the maximum alone, so it has to run after the range was fitted. It acts only when the
// state changes.
void TimelineController::showHideHorizontalScrollBar() {
    if (!m_scrollBar)
        return;
    if (m_scrollBar->maximum() == 0 && !m_scrollBar->isHidden())
        m_scrollBar->hide();
    else if (m_scrollBar->maximum() != 0 && m_scrollBar->isHidden())
        m_scrollBar->show();
}

// Without a playhead controller (a window without a widget factory) the playhead is drawn where its
// time lies in the timeline widget, the ruler spans the width left of the tracks' vertical scroll bar,
// and neither has a width or a cap of its own.
double TimelineController::playheadX() const {
    // This is where the playhead was last placed, not where its time would put it now. Code that
    // needs the place before a move relies on this and must read it before movePlayheadWidget.
    return m_playheadController ? m_playheadController->playheadPosition().x() : m_lastPlayheadX;
}

double TimelineController::playheadXForTime() const {
    return sideBarWidth() + positionForTime(playheadTime());
}

Rect TimelineController::playheadTrackGeometry() const {
    if (m_playheadController && m_playheadController->playheadTrackWidget())
        return m_playheadController->playheadTrackWidget()->geometry();
    if (!m_timelineWidget)
        return Rect();
    double const scrollBarWidth = m_mixerController ? m_mixerController->scrollBarWidth() : 0.0;
    // Height 0, so that resizeMixers puts the tracks at the very top when there is no ruler.
    return Rect(0.0, 0.0, static_cast<int>(m_timelineWidget->geometry().width() - scrollBarWidth), 0.0);
}

int TimelineController::playheadWidth() const {
    return m_playheadController ? m_playheadController->playheadWidth() : 0;
}

double TimelineController::rulerLeftCapWidth() const {
    auto* const ruler = m_playheadController ? m_playheadController->playheadTrackWidget() : nullptr;
    return ruler ? ruler->leftCapWidth() : 0.0;
}

void TimelineController::movePlayheadWidget() {
    double const before = m_lastPlayheadX;
    double const now = m_playheadController ? before : playheadXForTime();
    if (m_timelineWidget && m_playheadController) {
        // The strip the playhead leaves and enters, from where it is drawn to where its time puts it.
        double const target = sideBarWidth() + positionForTime(playheadTime());
        m_timelineWidget->invalidateRect(Rect(before, 0.0,
                                              m_playheadController->playheadWidth() + target - before,
                                              m_timelineWidget->geometry().height()));
        m_playheadController->movePlayheadWidget();
    } else if (m_timelineWidget && now != before) {
        // Covers the strip between the two places whichever way the playhead went: from 300 to 250
        // it starts at 250 and is 50 wide.
        m_timelineWidget->invalidateRect(
            Rect(std::min(before, now), 0.0, std::abs(now - before), m_timelineWidget->geometry().height()));
    }
    // Kept for the next call, which takes it as the place the playhead leaves.
    m_lastPlayheadX = m_playheadController ? playheadX() : now;
}

void TimelineController::movePlayheadWidgetAfterTimeChange() {
    // Must be read before the move, since the direction of the move decides below whether the view
    // follows.
    double const before = playheadX();
    movePlayheadWidget();
    if (m_playState && m_playState->isPlaying()) {
        scrollForMovingPlayhead();
        return;
    }
    if (m_ignorePlayheadUpdates || !m_scrollBar)
        return;
    Rect const view = playheadTrackGeometry();
    double const cap = rulerLeftCapWidth();
    double const x = playheadX();
    // The scroll that would bring the playhead to the middle. With no cap and a right edge at
    // 1000, a playhead at 990 gives 490; one at 20 gives -480.
    int const toMiddle = static_cast<int>(x - (cap + view.right() * 0.5));
    int const room = m_scrollBar->maximum() - sliderPosition();
    // The view follows only a playhead that moves towards the edge it has crossed; one that is out
    // of view and coming back leaves the scroll alone. The step is limited to the room left,
    // because scrollBy would otherwise widen the range.
    if (x > static_cast<int>(before) && x + playheadWidth() > view.right()) {
        scrollBy(std::min(room, toMiddle));
        return;
    }
    if (x < static_cast<int>(before) && view.left() + cap > x)
        scrollBy(toMiddle);
}

// Pages the view during playback instead of centring it. With a ruler 1000 wide and no cap, a
// playhead past 950 scrolls by up to 900 and so reappears near 50, clear of the left margin. In a
// narrow ruler the margins shrink to at most a third of the width, which keeps the step from
// turning negative.
void TimelineController::scrollForMovingPlayhead() {
    if (!m_scrollBar)
        return;
    Rect const view = playheadTrackGeometry();
    double const cap = rulerLeftCapWidth();
    int const width = static_cast<int>(view.width());
    int const rightMargin = std::min(50, width / 3);
    if (playheadX() > view.right() - rightMargin)
        scrollBy(std::min(m_scrollBar->maximum() - sliderPosition(), width - 2 * rightMargin));
    int const leftMargin = std::min(20, width / 3);
    // The playhead's place is read again, since the scroll above may have moved it. The step back
    // is 930 in the same example: a playhead at 15 comes to 945, just short of the right margin.
    if (view.left() + cap + leftMargin > playheadX())
        scrollBy(-(width - rightMargin - leftMargin));
}

} // namespace VtEditor
