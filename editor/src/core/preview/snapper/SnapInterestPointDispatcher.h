// Collects the points of one clip that others snap to, in canvas (world) units: a picture clip's
// centre and corners, a callout's origin and handles; sound, captions, groups and transitions have
// none. Made for one clip-local time, handed to the clip's receiveDispatcher, then read. Main thread,
// under the project's read lock.
#pragma once

#include "editor/core/dispatchers/NullConstMediaDispatcher.h"
#include "medialib/datatypes/Point.h"

#include <memory>
#include <vector>

namespace VtMediaLib {
class VisualMedia;
}

namespace VtEditor {

class SnapInterestPointDispatcher : public NullConstMediaDispatcher {
public:
    using PointList = std::vector<VtMediaLib::Point>;

    // `localTime`: the timeline time minus the clip's start on its track, in ticks.
    explicit SnapInterestPointDispatcher(long long localTime);

    void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) override;

    // Every point appended so far, in the order appended.
    std::shared_ptr<PointList> const& points() const { return m_points; }

    // The clip's points at the clip-local time, collected by a dispatcher of its own.
    static PointList pointsOf(VtMediaLib::VisualMedia const& clip, long long localTime);

private:
    void addQuadPoints(VtMediaLib::VisualMedia const& clip);

    long long m_localTime;
    std::shared_ptr<PointList> m_points = std::make_shared<PointList>();
};

} // namespace VtEditor
