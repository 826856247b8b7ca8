/*
 * Turns the pointer of a rotation so that the handle lands on a horizontal or vertical axis
 * through a centre. The centre is either found by walking the timeline's clips or given by the
 * caller; both ways convert to window pixels and meet in one routine that does the angle work.
 * That routine also stores the guide and the corrected pointer, which the accessors then report
 * until the next snap.
 */
#include "editor/core/preview/snapper/RotateSnapper.h"

#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"

#include <cmath>
#include <numbers>

namespace VtEditor {

using namespace VtMediaLib;

namespace {

// The origin of every accepted visual clip of the timeline, whatever its time.
RotateSnapper::PointList targetsOf(Timeline const& timeline, long long time,
                                   RotateSnapper::MediaFilter const& filter) {
    RotateSnapper::PointList targets;
    auto const clips = timeline.allMedias();
    for (auto const& clip : *clips) {
        auto const visual = std::dynamic_pointer_cast<VisualMedia const>(clip);
        if (!visual || (filter && !filter(visual)))
            continue;
        // The transform is read at clip-local time: at timeline time 500, a clip starting at 300
        // is asked for 200. A time before the clip's start gives a negative local time.
        targets.push_back(visual->transformAtTime(SafeRational(time - clip->trackRange().start())) *
                          Point(0, 0, 0));
    }
    return targets;
}

// How far the angle is from the axis, the difference taken into (-pi, pi] so that both sides of the
// leftward axis (pi and -pi) count alike.
double angleDistance(double axis, double angle) {
    // For axis pi and angle -3.1 the raw difference is about 6.24; the remainder brings it to
    // about -0.04, so the handle counts as near.
    return std::abs(std::remainder(axis - angle, 2 * std::numbers::pi));
}

} // namespace

std::shared_ptr<RotateSnapper> RotateSnapper::create(std::shared_ptr<Timeline const> timeline) {
    return std::make_shared<RotateSnapper>(std::move(timeline));
}

RotateSnapper::RotateSnapper(std::shared_ptr<Timeline const> timeline) : m_timeline(std::move(timeline)) {}

Point RotateSnapper::snap(Point const& pointer, PointList const& movingPoints, ToWindowFunc const& toWindow,
                          long long const& time, MediaFilter const& filter) {
    PointList const targets = targetsOf(*m_timeline, time, filter);
    // Both lists are read with front() below, so neither may be empty there; the old guide must go
    // too, or it would stay on screen.
    if (targets.empty() || movingPoints.empty()) {
        m_lines.clear();
        m_fakeEvent = pointer;
        return pointer;
    }
    return snapToAxes(pointer, toWindow(targets.front()), toWindow(movingPoints.front()));
}

Point RotateSnapper::snapAbout(Point const& pointer, Point const& movingPoint, ToWindowFunc const& toWindow,
                               Point const& centre) {
    return snapToAxes(pointer, toWindow(centre), toWindow(movingPoint));
}

// Target and moving point in window pixels.
Point RotateSnapper::snapToAxes(Point const& pointer, Point const& target, Point const& moving) {
    SnapLineList lines;
    Point result = pointer;
    double const a1 = std::atan2(pointer.y() - target.y(), pointer.x() - target.x());
    double const a2 = std::atan2(moving.y() - target.y(), moving.x() - target.x());
    // The pointer's angular lead over the handle is kept, since the pointer need not sit on the
    // handle. With the handle at 0.05 and the pointer at 0.07, the result lies at 0.02 from the
    // rightward axis, so turning by the same lead puts the handle on it.
    double const a = a1 - a2;
    struct Axis {
        double angle;
        bool horizontal;
    };
    constexpr double pi = std::numbers::pi;
    for (Axis const axis : {Axis{0, true}, Axis{pi, true}, Axis{pi / 2, false}, Axis{-pi / 2, false}}) {
        if (angleDistance(axis.angle, a2) >= s_angleThreshold)
            continue;
        lines.emplace_back(target, axis.horizontal ? Point(target.x() + 1, target.y(), 0)
                                                   : Point(target.x(), target.y() + 1, 0));
        result = Point(target.x() + 100 * std::cos(a + axis.angle),
                       target.y() + 100 * std::sin(a + axis.angle), 0);
        // The axes are a quarter turn apart and the reach is 0.1, so no second axis could match.
        break;
    }
    m_lines.replace(std::move(lines));
    m_fakeEvent = result;
    return result;
}

} // namespace VtEditor
