// The snapper of the resize handles (stretch, scale and crop): lays the dragged handle onto the
// canvas centre and edges and onto the centre and corners of the other clips at the time, one axis
// per snap, and slides the pointer along the grabbed clip's diagonal through the handle so that the
// aspect stays. Clips turned off the canvas's axes do not snap. Made by each resize state and kept as
// long as it; snap and clearLines run on the main thread, lines() also on the render thread.
#pragma once

#include "editor/core/preview/snapper/Snapper.h"

#include <functional>
#include <memory>

namespace VtMediaLib {
class Timeline;
class VisualMedia;
} // namespace VtMediaLib

namespace VtEditor {

class StretchSnapper : public Snapper {
public:
    using PointList = std::vector<VtMediaLib::Point>;
    // From canvas (world) units to window pixels, as the view stood when the drag step began.
    using ToWindowFunc = std::function<VtMediaLib::Point(VtMediaLib::Point const&)>;
    // Which other clips may serve as targets; an empty filter takes every visual clip.
    using MediaFilter = std::function<bool(std::shared_ptr<VtMediaLib::VisualMedia const> const&)>;

    // Where the handle lies on the grabbed clip's world quad: at its corner of largest x and y
    // (0), of smallest x and y (2), anywhere else (4). 1 and 3 are never asked for and act as 4.
    enum StretchMode { MaxCorner = 0, MinCorner = 2, OtherPlace = 4 };

    // How correcting one coordinate of the pointer drags the other along.
    class ModeMath {
    public:
        virtual ~ModeMath() = default;
        virtual VtMediaLib::Point snapX(VtMediaLib::Point const& point, double dx, double dy,
                                        double aspect) const = 0;
        virtual VtMediaLib::Point snapY(VtMediaLib::Point const& point, double dx, double dy,
                                        double aspect) const = 0;
    };

    static std::shared_ptr<StretchSnapper> create(std::shared_ptr<VtMediaLib::Timeline const> timeline);
    explicit StretchSnapper(std::shared_ptr<VtMediaLib::Timeline const> timeline);

    // The diagonal of the smallest and largest corner for modes 0 and 2, the other one otherwise.
    void setMode(int mode);

    // The pointer (window pixels) corrected so that the handle point (canvas units) found first
    // within the threshold of a target (canvas centre, the canvas's top-right and bottom-left
    // corners, then the other clips' centres and corners) lies on it in x, else in y; at most one
    // guide. `rotation` is the grabbed clip's (radians), `aspect` its world quad's width over height.
    // A pointer that would not come out as finite numbers is answered unchanged, with no guide.
    virtual VtMediaLib::Point snap(VtMediaLib::Point const& pointer, PointList const& handlePoints,
                                   ToWindowFunc const& toWindow, long long time,
                                   VtMediaLib::Point const& rotation, MediaFilter const& filter,
                                   double aspect);

    SnapLineList lines() const override { return m_lines.copy(); }
    void clearLines() override { m_lines.clear(); }
    VtMediaLib::Point fakeEvent() const override { return m_fakeEvent; }

private:
    PointList targets(long long time, MediaFilter const& filter) const;

    std::shared_ptr<VtMediaLib::Timeline const> m_timeline;
    GuardedSnapLines m_lines;
    VtMediaLib::Point m_fakeEvent{0, 0, 0};
    std::unique_ptr<ModeMath> m_math;
};

} // namespace VtEditor
