/*
 * Turns the canvas's and other clips' snap points and the moved clip's points into window pixels,
 * then shifts the pointer by the gap of the first close pair on each axis. Targets are gathered
 * afresh on each snap, so clips that come or go with the time are taken into account. The guides
 * and the corrected pointer are stored at the end of each snap, for lines() and fakeEvent() to
 * hand out until the next one.
 */
#include "editor/core/preview/snapper/TranslateSnapper.h"

#include "editor/core/preview/snapper/SnapInterestPointDispatcher.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"

#include <cmath>

namespace VtEditor {

using namespace VtMediaLib;

namespace {

// The other clip's snap points, when it is a visual clip the filter lets through.
void addSnapPointsForVMedia(std::shared_ptr<Media const> const& clip, long long time,
                            TranslateSnapper::MediaFilter const& filter,
                            TranslateSnapper::PointList& targets) {
    auto const visual = std::dynamic_pointer_cast<VisualMedia const>(clip);
    if (!visual || (filter && !filter(visual)))
        return;
    // Points are asked for in the clip's own time: at time 130 a clip starting at 100 is asked for
    // 30.
    auto const points = SnapInterestPointDispatcher::pointsOf(*visual, time - clip->trackRange().start());
    targets.insert(targets.end(), points.begin(), points.end());
}

} // namespace

std::shared_ptr<TranslateSnapper> TranslateSnapper::create(std::shared_ptr<Timeline const> timeline) {
    return std::make_shared<TranslateSnapper>(std::move(timeline));
}

TranslateSnapper::TranslateSnapper(std::shared_ptr<Timeline const> timeline)
    : m_timeline(std::move(timeline)) {}

Point TranslateSnapper::fakeEvent() const {
    return m_fakeEvent;
}

TranslateSnapper::PointList TranslateSnapper::targets(long long time, MediaFilter const& filter) const {
    // Canvas targets go first because snap takes the first match, so they win over a clip's point,
    // even a nearer one.
    PointList targets = canvasTargets(*m_timeline);
    auto const clips = m_timeline->allMediasAtTime(time);
    for (auto const& clip : *clips)
        addSnapPointsForVMedia(clip, time, filter, targets);
    return targets;
}

Point TranslateSnapper::snap(Point const& pointer, PointList const& movingPoints,
                             ToWindowFunc const& toWindow, long long const& time, MediaFilter const& filter) {
    SnapLineList lines;
    PointList const worldTargets = targets(time, filter);
    PointList moving;
    moving.reserve(movingPoints.size());
    for (Point const& point : movingPoints)
        moving.push_back(toWindow(point));

    double const threshold = snapThreshold();
    Point result = pointer;
    bool snappedX = false;
    bool snappedY = false;
    for (Point const& worldTarget : worldTargets) {
        Point const target = toWindow(worldTarget);
        for (Point const& point : moving) {
            if (!snappedX && std::abs(point.x() - target.x()) <= threshold) {
                // Two points one pixel apart in y give the guide its vertical direction.
                lines.emplace_back(target, Point(target.x(), target.y() + 1, target.z()));
                // Shifts by the gap, not onto the target, which keeps the grab offset: pointer
                // 250, point 103 and target 100 give 247.
                result.x() -= point.x() - target.x();
                snappedX = true;
            }
            if (!snappedY && std::abs(point.y() - target.y()) <= threshold) {
                lines.emplace_back(target, Point(target.x() + 1, target.y(), target.z()));
                result.y() -= point.y() - target.y();
                snappedY = true;
            }
        }
        if (snappedX && snappedY)
            break;
    }
    // Replaced even when empty, so that old guides vanish once nothing is near.
    m_lines.replace(std::move(lines));
    m_fakeEvent = result;
    return result;
}

} // namespace VtEditor
