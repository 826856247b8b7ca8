// A stand-in project for source tests: the lock owner and the edit rate in one object.
#pragma once

#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/datatypes/ProjectEditRate.h"
#include "support/TestLockOwner.h"

#include <memory>
#include <vector>

namespace VtMediaLibTest {

// One object can be passed wherever a lock owner or an edit rate is asked for, so both share one
// lifetime.
class TestProject : public VtTest::TestLockOwner, public VtMediaLib::ProjectEditRate {
public:
    explicit TestProject(EditRate rate = EditRate(30, 1)) : m_rate(rate) {}
    static std::shared_ptr<TestProject> create(EditRate rate = EditRate(30, 1)) {
        // make_shared needs the constructor to be public.
        return std::make_shared<TestProject>(rate);
    }
    EditRate editRate() const override { return m_rate; }

private:
    EditRate m_rate;
};

// Sets just the kind, range and rate; the other fields keep their defaults until a test fills
// them.
inline VtMediaLib::MediaFileStats::TrackStats trackStats(int type, VtMediaLib::Range<long long> range,
                                                         VtMediaLib::MediaFileStats::Rate rate) {
    VtMediaLib::MediaFileStats::TrackStats t;
    // The cast lets a test pass a plain number as the kind, such as the 9 in SourceTest.
    t.type = static_cast<VtMediaLib::MediaFileStats::TrackType>(type);
    t.range = range;
    t.rangeEditRate = rate;
    return t;
}

// Tracks are added in the order given, so a position in the list is the track's index.
inline std::shared_ptr<VtMediaLib::MediaFileStats>
statsFor(std::string const& file, std::vector<VtMediaLib::MediaFileStats::TrackStats> const& tracks) {
    auto stats = std::make_shared<VtMediaLib::MediaFileStats>();
    stats->setFilename(file);
    for (auto const& t : tracks)
        stats->addTrackStats(t);
    return stats;
}

} // namespace VtMediaLibTest
