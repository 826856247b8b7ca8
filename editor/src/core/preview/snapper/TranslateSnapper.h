// The snapper of a move on the canvas: lays the moved clip's centre, corners or handles onto the
// canvas centre and edges and onto the snap points of the other clips at the time, each axis on its
// own. Made by the translate state for its drag and kept as long as it; snap and clearLines run on
// the main thread, lines() also on the render thread.
#pragma once

#include "editor/core/preview/snapper/Snapper.h"

#include <functional>
#include <memory>

namespace VtMediaLib {
class Timeline;
class VisualMedia;
} // namespace VtMediaLib

namespace VtEditor {

class TranslateSnapper : public Snapper {
public:
    using PointList = std::vector<VtMediaLib::Point>;
    // From canvas (world) units to window pixels, as the view stood when the drag step began.
    using ToWindowFunc = std::function<VtMediaLib::Point(VtMediaLib::Point const&)>;
    // Which other clips may serve as targets; an empty filter takes every visual clip.
    using MediaFilter = std::function<bool(std::shared_ptr<VtMediaLib::VisualMedia const> const&)>;

    static std::shared_ptr<TranslateSnapper> create(std::shared_ptr<VtMediaLib::Timeline const> timeline);
    explicit TranslateSnapper(std::shared_ptr<VtMediaLib::Timeline const> timeline);

    // The pointer (window pixels) moved so that the first moving point (canvas units) found within
    // the threshold of a target lies on it, per axis; targets in order: canvas centre, the canvas's
    // top-right and bottom-left corners, then the other clips' points. Replaces the lines with the
    // guides it snapped to.
    virtual VtMediaLib::Point snap(VtMediaLib::Point const& pointer, PointList const& movingPoints,
                                   ToWindowFunc const& toWindow, long long const& time,
                                   MediaFilter const& filter);

    SnapLineList lines() const override { return m_lines.copy(); }
    void clearLines() override { m_lines.clear(); }
    VtMediaLib::Point fakeEvent() const override;

private:
    PointList targets(long long time, MediaFilter const& filter) const;

    std::shared_ptr<VtMediaLib::Timeline const> m_timeline;
    GuardedSnapLines m_lines;
    VtMediaLib::Point m_fakeEvent{0, 0, 0};
};

} // namespace VtEditor
