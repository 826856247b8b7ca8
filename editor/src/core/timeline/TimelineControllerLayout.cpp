// The timeline controller's layout: the ruler, the mixer area and the horizontal scroll bar under it,
// the auxiliary views above, and the track heights kept in a document's view data.
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/PlayheadController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/viewdata/EditorViewData.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/TimelineWidget.h"

namespace VtEditor {

void TimelineController::setWillResizeTimeline(bool willResize) {
    m_willResizeTimeline = willResize;
    resizeTimelineScrollBar();
}

void TimelineController::resizeMixers() {
    if (!m_mixerWidget || !m_timelineWidget)
        return;
    Rect const timeline = m_timelineWidget->geometry();
    // Under the playhead track.
    double const top = static_cast<int>(playheadTrackGeometry().bottom());
    double const scrollBarHeight = m_scrollBar ? m_scrollBar->geometry().height() : 0.0;
    m_mixerWidget->setGeometry(Rect(0.0, top, timeline.width(), timeline.height() - top - scrollBarHeight));
}

void TimelineController::resizeTimelineScrollBar() {
    if (!m_willResizeTimeline)
        return;
    if (m_playheadController && m_timelineWidget && m_mixerController)
        m_playheadController->resize(
            static_cast<int>(m_timelineWidget->geometry().width() - m_mixerController->scrollBarWidth()));
    if (m_scrollBar) {
        m_scrollBar->setGeometry(scrollBarGeometry());
        resetHorizontalScrollBarMax();
        showHideHorizontalScrollBar();
    }
}

Rect TimelineController::scrollBarGeometry() const {
    double const height = m_scrollBar ? m_scrollBar->geometry().height() : 0.0;
    if (!m_mixerWidget || !m_mixerController)
        return Rect(0.0, 0.0, 0.0, height);
    Rect const mixer = m_mixerWidget->geometry();
    double const header = headerWidth();
    return Rect(header, mixer.bottom(), mixer.width() - header - m_mixerController->scrollBarWidth(), height);
}

Point TimelineController::playBarBottom() const {
    if (!m_mixerWidget || !m_timelineWidget)
        return Point();
    Point const global = m_mixerWidget->mapToGlobal(Point(0.0, m_mixerWidget->geometry().height()));
    return m_timelineWidget->mapFromGlobal(global);
}

int TimelineController::tocHeight() const {
    return 0;
}

int TimelineController::captionEditorHeight() const {
    return 0;
}

int TimelineController::tocNextAnimationPosition() const {
    return 0;
}

int TimelineController::captionEditorNextAnimationPosition() const {
    return 0;
}

// The marker rail and the caption editor are not built: there is nothing to place, so the view stands
// where it belongs and the window's panel animation ends at its first step.
bool TimelineController::repositionTOC() {
    return true;
}

bool TimelineController::repositionCaptionEditor() {
    return true;
}

void TimelineController::setTrackHeightsFromViewData(EditorViewData const& viewData) {
    if (!m_mixerController)
        return;
    for (int index = 0; index < viewData.numTrackHeights(); ++index)
        m_mixerController->setTrackHeight(index, static_cast<int>(viewData.trackHeight(index)));
}

void TimelineController::setViewDataTrackHeights(EditorViewData& viewData) const {
    viewData.clearTrackHeights();
    if (!m_mixerController)
        return;
    for (int index = 0; index < m_mixerController->numberOfTrackGroups(); ++index)
        viewData.addTrackHeight(static_cast<std::uint32_t>(m_mixerController->trackHeight(index)));
}

double TimelineController::sideBarWidth() const {
    return m_mixerController ? m_mixerController->sideBarWidth() : 0.0;
}

double TimelineController::headerWidth() const {
    return m_mixerController ? m_mixerController->headerWidth() : 0.0;
}

} // namespace VtEditor
