// The timeline controller's layout: the ruler, the mixer area and the horizontal scroll bar under it,
// the auxiliary views above, and the track heights kept in a document's view data.
#include "editor/core/timeline/CaptionTimelineEditor.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/PlayheadController.h"
#include "editor/core/timeline/TOCController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/viewdata/EditorViewData.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/TimelineWidget.h"

#include <algorithm>

namespace VtEditor {

// The flag is stored before the layout call because resizeTimelineScrollBar returns at once while
// it is false. So passing true also lays out what was held back, and passing false only freezes
// the bar as it stands.
void TimelineController::setWillResizeTimeline(bool willResize) {
    m_willResizeTimeline = willResize;
    resizeTimelineScrollBar();
}

// The tracks get what the ruler and the horizontal scroll bar leave. In a timeline 600 high, with
// the ruler's bottom at 40 and a bar 10 high, the mixer starts at 40 and is 550 high. The bar's
// height is taken off whether or not the bar is hidden, so hiding it does not change the tracks'
// height.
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
    // The ruler ends where the tracks' vertical scroll bar begins, so its right edge matches the
    // visible part of the tracks.
    if (m_playheadController && m_timelineWidget && m_mixerController)
        m_playheadController->resize(
            static_cast<int>(m_timelineWidget->geometry().width() - m_mixerController->scrollBarWidth()));
    if (m_scrollBar) {
        // The order matters: the range is computed from the bar's new width, and the bar is then
        // shown or hidden by the maximum that results.
        m_scrollBar->setGeometry(scrollBarGeometry());
        resetHorizontalScrollBarMax();
        showHideHorizontalScrollBar();
    }
}

// The bar runs under the clips only, between the track headers and the vertical scroll bar. With a
// mixer 1000 wide, headers of 200 and a vertical bar of 15, it starts at 200 and is 785 wide. The
// height is read back from the bar itself and kept even when there is no mixer, or later layouts
// would find a height of 0.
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
    // The mixer's lower edge is known in the mixer's own coordinates. It goes through global
    // coordinates to reach those of the timeline widget.
    Point const global = m_mixerWidget->mapToGlobal(Point(0.0, m_mixerWidget->geometry().height()));
    return m_timelineWidget->mapFromGlobal(global);
}

namespace {

// A view that is not built counts as height 0, so callers can add the result without a check of
// their own.
int heightOf(Widget const* view) {
    return view ? static_cast<int>(view->geometry().height()) : 0;
}

// A missing flag reads as closed.
bool isSet(std::shared_ptr<SharedValue<bool>> const& flag) {
    return flag && flag->value;
}

} // namespace

int TimelineController::tocHeight() const {
    return heightOf(m_tocController ? m_tocController->tocWidget() : nullptr);
}

int TimelineController::roomForMarkerRail() const {
    int const rail = tocHeight();
    // The room follows the rail as it slides: without one there is nothing to slide.
    if (rail <= 0 || !m_mixerController || !m_mixerWidget)
        return rail;
    // Each row grows by its marker strip; the rows that fit now keep fitting once the mixer is given
    // what they would reach past its bottom, never more than all the strips together.
    int const rows = m_mixerController->numberOfTrackGroups();
    int const strips = rows * MixerController::s_TOCMarkerRailHeight;
    int const shown = static_cast<int>(m_mixerWidget->geometry().height());
    int const total = m_mixerController->totalTrackHeight();
    // Example with a rail of 30 and strips of 40 in all: rows of 300 in a mixer of 320 reach 20
    // past the bottom once they grow, so the answer is 50. Rows of 200 still fit and give 30; rows
    // of 400 already overflow and are held to the 40 of the strips, giving 70.
    return rail + std::clamp(total + strips - shown, 0, strips);
}

int TimelineController::captionEditorHeight() const {
    return heightOf(m_captionEditor ? m_captionEditor->editorWidget() : nullptr);
}

// The answer is where the rail's lower edge belongs, as repositionAuxView takes it: its full
// height when open, 0 when closed.
int TimelineController::tocNextAnimationPosition() const {
    return isSet(m_markerRailOpen) ? tocHeight() : 0;
}

int TimelineController::captionEditorNextAnimationPosition() const {
    return isSet(m_captionEditorOpen) ? captionEditorHeight() : 0;
}

// The position is the view's bottom edge, and the ruler and the mixer are stacked below it. A view
// 30 high goes to y 0 for position 30, and to y -30, just above the timeline, for position 0. The
// answer tells whether the view already stood there before this call.
bool TimelineController::repositionAuxView(Widget* view, int nextPosition) {
    Rect const geometry = view->geometry();
    double const a = nextPosition;
    double const top = a - geometry.height();
    // Compared before the geometry is set; afterwards the two would match and a move could not be
    // told from a view at rest.
    bool const inPlace = geometry.y() == top;
    view->setGeometry(Rect(geometry.x(), top, geometry.width(), geometry.height()));
    if (m_playheadController)
        m_playheadController->movePlayheadTrackToYPosition(a);
    if (m_mixerWidget && m_timelineWidget) {
        Rect const mixer = m_mixerWidget->geometry();
        double const ruler = playheadTrackGeometry().height();
        double const scrollBarHeight = m_scrollBar ? m_scrollBar->geometry().height() : 0.0;
        // The same split as in resizeMixers, but counted from the new position. With position 30,
        // a ruler of 40, a bar of 10 and a timeline 600 high, the mixer starts at 70 and is 520
        // high.
        m_mixerWidget->setGeometry(
            Rect(mixer.x(), a + ruler, mixer.width(),
                 m_timelineWidget->geometry().height() - (a + ruler) - scrollBarHeight));
    }
    resizeEvent(nullptr, Size(0, 0));
    return inPlace;
}

// While a view is not built (a timeline without project) there is nothing to place: the window's
// panel animation ends at its first step instead of running for ever.
bool TimelineController::repositionTOC() {
    Widget* const rail = m_tocController ? m_tocController->tocWidget() : nullptr;
    if (!rail)
        return true;
    int const next = tocNextAnimationPosition();
    bool const inPlace = repositionAuxView(rail, next);
    double const height = rail->geometry().height();
    // The fraction is how much of the slide is done, in the direction the rail is going. For a
    // rail of 30, opening gives 30 / 30 = 1; closing gives 0 / 30 = 0, which is turned round to 1
    // below. A rail without height must not be divided by.
    double fraction = height > 0 ? next / height : 1.0;
    if (!isSet(m_markerRailOpen))
        fraction = 1.0 - fraction;
    m_tocController->animateTOCMarkers(fraction, m_timelineWidget);
    // The markers get their final places only on a call that finds the rail already settled, not
    // on the one that moves it.
    if (inPlace) {
        m_tocController->relocateMarkerWidgets();
        if (m_playheadController)
            m_playheadController->update();
    }
    return inPlace;
}

bool TimelineController::repositionCaptionEditor() {
    Widget* const editor = m_captionEditor ? m_captionEditor->editorWidget() : nullptr;
    if (!editor)
        return true;
    return repositionAuxView(editor, captionEditorNextAnimationPosition());
}

void TimelineController::updateCaptionVisualRanges() {
    if (m_captionEditor)
        m_captionEditor->updateAllVisibleRanges();
}

void TimelineController::setCaptionSettingsPresenter(CaptionSettingsPresenter* presenter) {
    // Kept here even while there is no caption editor, so the setting does not depend on the
    // editor being built first.
    m_captionSettingsPresenter = presenter;
    if (m_captionEditor)
        m_captionEditor->setCaptionSettingsPresenter(presenter);
}

void TimelineController::setTrackHeightsFromViewData(EditorViewData const& viewData) {
    if (!m_mixerController)
        return;
    // Heights are matched to tracks by index alone, in the order in which setViewDataTrackHeights
    // writes them.
    for (int index = 0; index < viewData.numTrackHeights(); ++index)
        m_mixerController->setTrackHeight(index, static_cast<int>(viewData.trackHeight(index)));
}

void TimelineController::setViewDataTrackHeights(EditorViewData& viewData) const {
    // Cleared first, so that saving twice replaces the heights instead of appending a second set.
    // Without a mixer controller the view data is left with no heights.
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
