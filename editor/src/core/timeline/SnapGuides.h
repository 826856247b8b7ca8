// Whether and where a drag along the timeline snaps, with a thin yellow guide line over the tracks at
// each edge that snapped. Every timeline dragging code asks through here, never the snapper directly:
// Command held or snapping switched off lets the range move freely. The timeline controller owns it;
// the guide widgets are children of the timeline widget, made on first use. Main thread only.
#pragma once

#include "editor/core/datatypes/Rect.h"
#include "editor/core/selection/SelectedObject.h"
#include "editor/core/timeline/TimelineSnapper.h"
#include "medialib/datatypes/Range.h"

#include <memory>

namespace VtEditor {

class AbstractWidgetFactory;
class DecoratedWidget;
class TimelineScale;
class Widget;
class ZuSelectedObjects;

// Where the guides go: the timeline controller answers from its mixer controller and scale.
class SnapGuideLayout {
public:
    virtual ~SnapGuideLayout() = default;
    // x of the tick in the timeline widget: its position in the track area plus the side bar.
    virtual double guideXForTime(long long ticks) const = 0;
    // The tracks' area in screen coordinates.
    virtual Rect globalMixerRect() const = 0;
};

class SnapGuides {
public:
    // The modifier flag that suspends snapping during a drag.
    static constexpr long kCommandModifier = 4;
    // The snapping distance in pixels.
    static constexpr double kSnapDistancePixels = 8.0;

    SnapGuides(TimelineSnapper& snapper, TimelineScale const& scale, SnapGuideLayout const& layout,
               AbstractWidgetFactory* widgetFactory, Widget* timelineWidget);

    void setIsSnappingEnabled(bool enabled) { m_snappingEnabled = enabled; }
    bool isSnappingEnabled() const { return m_snappingEnabled; }

    // The snapped start of the range. The first form snaps within 8 pixels at the current zoom and
    // leaves the selection's objects out (they are the ones dragged); the last does the work.
    long long snapRangeToGuides(VtMediaLib::Range<long long> const& range, long long time, long modifiers,
                                std::shared_ptr<ZuSelectedObjects> const& selection, bool ignorePlayhead,
                                TimelineSnapper::Providers const& providers);
    long long snapRangeToGuides(VtMediaLib::Range<long long> const& range, long long time,
                                long long thresholdTicks, long modifiers,
                                std::shared_ptr<ZuSelectedObjects> const& selection, bool ignorePlayhead,
                                TimelineSnapper::Providers const& providers);
    long long snapRangeToGuides(VtMediaLib::Range<long long> const& range, long long time,
                                long long thresholdTicks, long modifiers, SelectedObjectSet const& excluded,
                                bool ignorePlayhead, TimelineSnapper::Providers const& providers);
    // When a drag ends or leaves the timeline.
    void hideGuides();

    // Null until first shown.
    DecoratedWidget* startGuide() const { return m_startGuide; }
    DecoratedWidget* endGuide() const { return m_endGuide; }

private:
    void showGuide(DecoratedWidget*& guide, long long ticks);
    static void hide(DecoratedWidget* guide);

    TimelineSnapper& m_snapper;
    TimelineScale const& m_scale;
    SnapGuideLayout const& m_layout;
    AbstractWidgetFactory* m_widgetFactory;
    Widget* m_timelineWidget;
    DecoratedWidget* m_startGuide = nullptr;
    DecoratedWidget* m_endGuide = nullptr;
    bool m_snappingEnabled = true;
};

} // namespace VtEditor
