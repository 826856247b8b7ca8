// The snapper of a rotation on the canvas: when the rotation handle's direction from the turned clip's
// origin comes within 0.1 radians of horizontal or vertical (in the window), the pointer is moved so
// that the handle lies on that axis. Made by the rotation state and kept as long as it; snap and
// clearLines run on the main thread, lines() also on the render thread.
#pragma once

#include "editor/core/preview/snapper/Snapper.h"

#include <functional>
#include <memory>

namespace VtMediaLib {
class Timeline;
class VisualMedia;
} // namespace VtMediaLib

namespace VtEditor {

class RotateSnapper : public Snapper {
public:
    using PointList = std::vector<VtMediaLib::Point>;
    using ToWindowFunc = std::function<VtMediaLib::Point(VtMediaLib::Point const&)>;
    // Which clips' origins may serve as the centre; an empty filter takes every visual clip.
    using MediaFilter = std::function<bool(std::shared_ptr<VtMediaLib::VisualMedia const> const&)>;

    // How near, in radians and exclusive, the handle's direction must come to an axis.
    static constexpr double s_angleThreshold = 0.1;

    static std::shared_ptr<RotateSnapper> create(std::shared_ptr<VtMediaLib::Timeline const> timeline);
    explicit RotateSnapper(std::shared_ptr<VtMediaLib::Timeline const> timeline);

    // The pointer (window pixels) turned about the first target (the first accepted clip's origin,
    // canvas units) by the angle that brings the first moving point's direction onto the nearest
    // axis within reach (tried in the order right, left, up, down, the angles compared modulo a full
    // turn), 100 pixels from the target; with one guide through the target. Without a target or a
    // moving point, or with no axis within reach, the pointer itself and no guide.
    virtual VtMediaLib::Point snap(VtMediaLib::Point const& pointer, PointList const& movingPoints,
                                   ToWindowFunc const& toWindow, long long const& time,
                                   MediaFilter const& filter);
    // The same about a centre the caller already knows (canvas units): what snap answers when its
    // filter takes only the clip whose origin that is, without walking every clip of the timeline.
    VtMediaLib::Point snapAbout(VtMediaLib::Point const& pointer, VtMediaLib::Point const& movingPoint,
                                ToWindowFunc const& toWindow, VtMediaLib::Point const& centre);

    SnapLineList lines() const override { return m_lines.copy(); }
    void clearLines() override { m_lines.clear(); }
    VtMediaLib::Point fakeEvent() const override { return m_fakeEvent; }

private:
    VtMediaLib::Point snapToAxes(VtMediaLib::Point const& pointer, VtMediaLib::Point const& target,
                                 VtMediaLib::Point const& moving);

    std::shared_ptr<VtMediaLib::Timeline const> m_timeline;
    GuardedSnapLines m_lines;
    VtMediaLib::Point m_fakeEvent{0, 0, 0};
};

} // namespace VtEditor
