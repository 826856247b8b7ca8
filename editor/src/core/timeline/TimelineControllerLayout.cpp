// The timeline controller's layout: the ruler, the mixer area and the horizontal scroll bar under it,
// the auxiliary views above, and the track heights kept in a document's view data.
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/viewdata/EditorViewData.h"
#include "editor/core/widgets/TimelineWidget.h"

namespace VtEditor {

void TimelineController::setWillResizeTimeline(bool willResize) {
    m_willResizeTimeline = willResize;
    resizeTimelineScrollBar();
}

void TimelineController::resizeMixers() {}

void TimelineController::resizeTimelineScrollBar() {
    if (!m_willResizeTimeline)
        return;
    if (m_scrollBar) {
        m_scrollBar->setGeometry(scrollBarGeometry());
        resetHorizontalScrollBarMax();
        showHideHorizontalScrollBar();
    }
}

Rect TimelineController::scrollBarGeometry() const {
    return Rect(sideBarWidth(), 0.0, 0.0, m_scrollBar ? m_scrollBar->geometry().height() : 0.0);
}

Point TimelineController::playBarBottom() const {
    return Point();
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

// The marker rail and the caption editor are not built: there is nothing to place.
bool TimelineController::repositionTOC() {
    return false;
}

bool TimelineController::repositionCaptionEditor() {
    return false;
}

void TimelineController::setTrackHeightsFromViewData(EditorViewData const&) {}

void TimelineController::setViewDataTrackHeights(EditorViewData& viewData) const {
    viewData.clearTrackHeights();
}

double TimelineController::sideBarWidth() const {
    return 0.0;
}

} // namespace VtEditor
