// Where a dragged range (a clip, a clip edge, a region edge, a marker, an effect or an action) jumps
// to: the edit points of the timeline nearest its start or end within a threshold. The points are
// clip edges, action and effect edges inside clips, edge-transition boundaries, markers while the
// marker rail is open, the playhead and what the caller's providers add. The timeline controller owns
// one and is its only caller; main thread only, no lock of its own.
#pragma once

#include "editor/core/selection/SelectedObject.h"
#include "editor/core/widgets/SharedValue.h"
#include "medialib/datatypes/Range.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace VtMediaLib {
class Media;
class Parametric;
template <class T> class Parameter;
} // namespace VtMediaLib

namespace VtRenderLib {
class SharedPlayheadData;
}

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class SnapLocationProvider;

class TimelineSnapper {
public:
    using Providers = std::vector<SnapLocationProvider*>;

    // The playhead data may be empty: then the playhead is no snap point.
    TimelineSnapper(std::shared_ptr<ZuMediaLib::ZuProject> project,
                    std::shared_ptr<VtRenderLib::SharedPlayheadData> playheadData,
                    std::shared_ptr<SharedValue<bool>> markerRailOpen);

    // The new start of `range`. The start goes to its nearest point within `thresholdTicks`; the end
    // wins only with a point strictly nearer than the start's. The excluded objects are the dragged
    // ones, which must not snap to themselves. `time` is the caller's pointer time, unused here. The
    // points are collected anew on every call.
    long long snapRangeToGuides(VtMediaLib::Range<long long> const& range, long long time,
                                long long thresholdTicks, SelectedObjectSet const& excluded,
                                bool ignorePlayhead, Providers const& providers);
    // The start for a range against a given set of points, as snapRangeToGuides answers it.
    static long long snapRangeToPoints(std::set<long long> const& points,
                                       VtMediaLib::Range<long long> const& range, long long thresholdTicks);

    void refreshSnapPoints(SelectedObjectSet const& excluded, bool ignorePlayhead,
                           Providers const& providers);
    // The same for a snap of the range: only the clips that reach into its edges widened by the
    // threshold give points (every point of a clip lies within its own range).
    void refreshSnapPoints(VtMediaLib::Range<long long> const& near, long long thresholdTicks,
                           SelectedObjectSet const& excluded, bool ignorePlayhead,
                           Providers const& providers);
    // Whether t is one of the points of the last refresh.
    bool hasSnapAtTime(long long t) const { return m_snapPoints.count(t) != 0; }
    std::set<long long> const& snapPoints() const { return m_snapPoints; }

private:
    // The playhead, the providers' locations and the markers.
    void addOtherPoints(SelectedObjectSet const& excluded, bool ignorePlayhead, Providers const& providers);
    void addClipPoints(std::shared_ptr<VtMediaLib::Media const> const& clip,
                       SelectedObjectSet const& excluded);
    void addMarkers(std::shared_ptr<VtMediaLib::Parametric const> const& owner,
                    std::shared_ptr<VtMediaLib::Parameter<std::string> const> const& toc, long long limit,
                    long long offset, SelectedObjectSet const& excluded);

    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> m_playheadData;
    std::shared_ptr<SharedValue<bool>> m_markerRailOpen;
    std::set<long long> m_snapPoints;
};

} // namespace VtEditor
