/*
 * Answers a drag's request for a snapped start and draws a line at each edge that snapped. The
 * three overloads form a chain: the first turns the pixel distance into ticks, the second turns
 * the selection into a set of excluded objects, and the last asks the snapper. The snapper is then
 * asked again about each edge of the moved range, which decides whether that edge's line shows. A
 * line's widget is made at its first snap and afterwards moved, shown or hidden.
 */
#include "editor/core/timeline/SnapGuides.h"

#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/TimelineScale.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "medialib/datatypes/Color.h"

namespace VtEditor {

SnapGuides::SnapGuides(TimelineSnapper& snapper, TimelineScale const& scale, SnapGuideLayout const& layout,
                       AbstractWidgetFactory* widgetFactory, Widget* timelineWidget)
    : m_snapper(snapper), m_scale(scale), m_layout(layout), m_widgetFactory(widgetFactory),
      m_timelineWidget(timelineWidget) {}

long long SnapGuides::snapRangeToGuides(VtMediaLib::Range<long long> const& range, long long time,
                                        long modifiers, std::shared_ptr<ZuSelectedObjects> const& selection,
                                        bool ignorePlayhead, TimelineSnapper::Providers const& providers) {
    return snapRangeToGuides(range, time, m_scale.durationForLength(kSnapDistancePixels), modifiers,
                             selection, ignorePlayhead, providers);
}

long long SnapGuides::snapRangeToGuides(VtMediaLib::Range<long long> const& range, long long time,
                                        long long thresholdTicks, long modifiers,
                                        std::shared_ptr<ZuSelectedObjects> const& selection,
                                        bool ignorePlayhead, TimelineSnapper::Providers const& providers) {
    return snapRangeToGuides(range, time, thresholdTicks, modifiers, selection->selectedSet(), ignorePlayhead,
                             providers);
}

long long SnapGuides::snapRangeToGuides(VtMediaLib::Range<long long> const& range, long long time,
                                        long long thresholdTicks, long modifiers,
                                        SelectedObjectSet const& excluded, bool ignorePlayhead,
                                        TimelineSnapper::Providers const& providers) {
    // Command can go down in the middle of a drag, so lines left by an earlier request are taken
    // down before the unsnapped start is returned.
    if ((modifiers & kCommandModifier) != 0 || !m_snappingEnabled) {
        hideGuides();
        return range.start();
    }
    long long const start =
        m_snapper.snapRangeToGuides(range, time, thresholdTicks, excluded, ignorePlayhead, providers);
    if (m_snapper.hasSnapAtTime(start))
        showGuide(m_startGuide, start);
    else
        hide(m_startGuide);
    // The end follows from the snapped start, not the dragged one: a range of 50 ticks snapped to
    // 100 is tested at 150. An empty range has one edge, so its end line stays hidden.
    long long const end = start + range.duration();
    if (range.duration() > 0 && m_snapper.hasSnapAtTime(end))
        showGuide(m_endGuide, end);
    else
        hide(m_endGuide);
    return start;
}

void SnapGuides::hideGuides() {
    hide(m_startGuide);
    hide(m_endGuide);
}

// The pointer comes by reference so that the widget made here is kept in the member.
void SnapGuides::showGuide(DecoratedWidget*& guide, long long ticks) {
    if (!guide) {
        guide = m_widgetFactory->createDecoratedWidget(Rect(0, 0, 0, 0), m_timelineWidget);
        // Opaque yellow; the frame fills the one-pixel line.
        guide->addDecoration(m_widgetFactory->createFrameDecoration(VtMediaLib::Color(255, 255, 0, 255), 0));
    }
    Rect const mixer = m_layout.globalMixerRect();
    // Only y needs converting from screen coordinates; the layout already gives x in the timeline
    // widget's.
    double const y = m_timelineWidget->mapFromGlobal(Point(0, mixer.y())).y();
    guide->setGeometry(Rect(m_layout.guideXForTime(ticks), y, 1, mixer.height()));
    // The line follows the mixer's height as tracks come and go.
    if (Decoration* line = guide->decoration(0))
        line->setRect(Rect(0, 0, 1, mixer.height()));
    guide->show();
    guide->update();
}

void SnapGuides::hide(DecoratedWidget* guide) {
    if (guide)
        guide->hide();
}

} // namespace VtEditor
