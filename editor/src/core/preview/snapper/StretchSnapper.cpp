/*
 * Pulls the pointer of a corner stretch so that a handle meets a guide through the canvas or
 * another clip, while the clip keeps its aspect. Targets are gathered in canvas units, then
 * compared with the handles in window pixels, and the first pair near enough decides. The offset
 * found goes to the current mode's math, which slides the pointer along the dragged corner's
 * diagonal; setMode therefore has to match the corner before snap is called. Guides and corrected
 * pointer are stored for the accessors.
 */
#include "editor/core/preview/snapper/StretchSnapper.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/Quad.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"

#include <cmath>
#include <numbers>

namespace VtEditor {

using namespace VtMediaLib;

namespace {

// The diagonal of the smallest and largest corner.
class AlternativeMath : public StretchSnapper::ModeMath {
public:
    // Closing the gap in x forces a matching step in y, or the aspect would change. With dx 6 and
    // aspect 2, pointer (100, 100) becomes (94, 97); the other diagonal gives (94, 103).
    Point snapX(Point const& p, double dx, double, double aspect) const override {
        return Point(p.x() - dx, p.y() - dx / aspect, 0);
    }
    // Here y is the exact axis and x follows: dy 4 at aspect 2 moves the pointer by -8 in x and -4
    // in y.
    Point snapY(Point const& p, double, double dy, double aspect) const override {
        return Point(p.x() - dy * aspect, p.y() - dy, 0);
    }
};

// The other diagonal.
class StandardMath : public StretchSnapper::ModeMath {
public:
    Point snapX(Point const& p, double dx, double, double aspect) const override {
        return Point(p.x() - dx, p.y() + dx / aspect, 0);
    }
    Point snapY(Point const& p, double, double dy, double aspect) const override {
        return Point(p.x() + dy * aspect, p.y() - dy, 0);
    }
};

// Rotated about x or y, or about z off a quarter turn, the handle's diagonal leaves the axes.
bool isAxisAligned(Point const& rotation) {
    constexpr double kTolerance = 0.001;
    return std::abs(rotation.x()) < kTolerance && std::abs(rotation.y()) < kTolerance &&
           std::abs(std::fmod(rotation.z(), std::numbers::pi / 2)) < kTolerance;
}

// The other clip's centre and corners, when it is a visual clip the filter lets through.
void addSnapPointsForVMedia(long long time, std::shared_ptr<Media const> const& clip,
                            StretchSnapper::MediaFilter const& filter, StretchSnapper::PointList& targets) {
    auto const visual = std::dynamic_pointer_cast<VisualMedia const>(clip);
    if (!visual || (filter && !filter(visual)))
        return;
    // Transform and crop are both read at the clip's local time, so an animated clip offers its
    // position at the moment shown.
    SafeRational const local(time - clip->trackRange().start());
    Quad const quad = visual->transformAtTime(local) * Quad(visual->geometryCropRectAtTime(local));
    targets.push_back(quad.center());
    for (int corner = 0; corner < 4; ++corner)
        targets.push_back(quad.at(corner));
}

} // namespace

std::shared_ptr<StretchSnapper> StretchSnapper::create(std::shared_ptr<Timeline const> timeline) {
    return std::make_shared<StretchSnapper>(std::move(timeline));
}

// Starting with a math object lets snap run even before a mode has been set.
StretchSnapper::StretchSnapper(std::shared_ptr<Timeline const> timeline)
    : m_timeline(std::move(timeline)), m_math(std::make_unique<StandardMath>()) {}

void StretchSnapper::setMode(int mode) {
    if (mode == MaxCorner || mode == MinCorner)
        m_math = std::make_unique<AlternativeMath>();
    else
        m_math = std::make_unique<StandardMath>();
}

StretchSnapper::PointList StretchSnapper::targets(long long time, MediaFilter const& filter) const {
    // The canvas targets come first, and since snap stops at its first hit they win over any
    // clip's points. Only clips present at this time are added.
    PointList targets = canvasTargets(*m_timeline);
    auto const clips = m_timeline->allMediasAtTime(time);
    for (auto const& clip : *clips)
        addSnapPointsForVMedia(time, clip, filter, targets);
    return targets;
}

Point StretchSnapper::snap(Point const& pointer, PointList const& handlePoints, ToWindowFunc const& toWindow,
                           long long time, Point const& rotation, MediaFilter const& filter, double aspect) {
    SnapLineList lines;
    Point result = pointer;
    // A turned clip skips the search but still reaches the end, so guides from an earlier snap are
    // replaced by none.
    if (isAxisAligned(rotation)) {
        PointList handles;
        for (Point const& point : handlePoints)
            handles.push_back(toWindow(point));
        double const threshold = snapThreshold();
        bool found = false;
        for (Point const& worldTarget : targets(time, filter)) {
            Point const target = toWindow(worldTarget);
            for (Point const& handle : handles) {
                double const dx = handle.x() - target.x();
                double const dy = handle.y() - target.y();
                // Nearness in x is tested first, so a handle within 10 pixels on both axes snaps
                // in x alone; following both would break the aspect. A handle at x 306 and a
                // target at 300 give dx 6 and a hit.
                if (std::abs(dx) <= threshold) {
                    // The second point shares x with the first, which marks the guide as vertical.
                    lines.emplace_back(target, Point(target.x(), target.y() + 1, target.z()));
                    result = m_math->snapX(pointer, dx, dy, aspect);
                    found = true;
                } else if (std::abs(dy) <= threshold) {
                    lines.emplace_back(target, Point(target.x() + 1, target.y(), target.z()));
                    result = m_math->snapY(pointer, dx, dy, aspect);
                    found = true;
                }
                if (found)
                    break;
            }
            if (found)
                break;
        }
        // A collapsed clip has no aspect to slide along: nothing snaps rather than a pointer at
        // infinity.
        if (!std::isfinite(result.x()) || !std::isfinite(result.y())) {
            // Dividing by an aspect of 0 gives infinity, or NaN when the offset is 0 too; the
            // guide is dropped along with the result so that none is drawn for a snap that did not
            // happen.
            result = pointer;
            lines.clear();
        }
    }
    m_lines.replace(std::move(lines));
    m_fakeEvent = result;
    return result;
}

} // namespace VtEditor
