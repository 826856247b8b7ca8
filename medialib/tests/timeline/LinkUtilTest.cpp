/*
 * Checks helpers that cut a set of clips or tracks down to one member per linked group, and one
 * that widens a set of tracks by those a range edit reaches through links. Two tracks count as
 * linked at a time if clips they have there are linked. Which member of a group stays depends on
 * the order of the set, so the tests work out the expected one from the set itself.
 */
#include "medialib/timeline/LinkUtil.h"

#include "support/FakeTimelineModel.h"

#include <gtest/gtest.h>

using namespace VtMediaLibTest;
using VtMediaLib::LinkUtil::MediaSet;
using VtMediaLib::LinkUtil::TrackSet;

namespace {

class LinkUtilTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeMedia> clip(long long start = 0, long long duration = 10) {
        return std::make_shared<FakeMedia>(m_project, start, duration);
    }

    std::shared_ptr<FakeProject> m_project = std::make_shared<FakeProject>();
};

} // namespace

TEST_F(LinkUtilTest, MinimumSetKeepsOneClipPerLinkedGroup) {
    auto p = clip(), q = clip(), r = clip();
    p->link(q);
    MediaSet const all{p, q, r};

    MediaSet result;
    LinkUtil::minimumSetOfLinkedMedia(all, &result);
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result.count(r), 1u);
    // The representative is the first of the group in set order.
    EXPECT_EQ(result.count(*all.begin() == r ? *std::next(all.begin()) : *all.begin()), 1u);

    // Clips already in the result stay; empty input adds nothing.
    auto other = clip();
    // The result set is added to and not emptied first, so a caller who wants a fresh answer has
    // to pass an empty one.
    MediaSet kept{other};
    LinkUtil::minimumSetOfLinkedMedia(MediaSet(), &kept);
    EXPECT_EQ(kept, MediaSet{other});
}

TEST_F(LinkUtilTest, MinimumSetIgnoresLinksToVanishedClips) {
    auto p = clip();
    {
        // This clip dies at the end of the block and leaves p with a link that leads nowhere. p
        // must still be kept as a group of its own.
        auto gone = clip();
        p->link(gone);
    }
    MediaSet result;
    LinkUtil::minimumSetOfLinkedMedia(MediaSet{p}, &result);
    EXPECT_EQ(result, MediaSet{p});
}

TEST_F(LinkUtilTest, TracksWithLinkedClipsAtTheTimeAreKeptOnce) {
    auto video = FakeTrack::create(), audio = FakeTrack::create(), music = FakeTrack::create();
    auto v = clip(0, 100), a = clip(0, 100), m = clip(0, 100);
    video->add(v);
    audio->add(a);
    music->add(m);
    v->link(a);

    TrackSet const tracks{video, audio, music};
    TrackSet result;
    // Time 50 lies inside all three clips. The link between v and a makes video and audio one
    // group and music another, so two of the three tracks remain.
    LinkUtil::minimumSetOfLinkedTracks(50, tracks, &result);
    EXPECT_EQ(result.size(), 2u);
    EXPECT_EQ(result.count(music), 1u);
    // Of the two linked tracks the first in set order stays.
    std::shared_ptr<Track const> const firstLinked =
        *tracks.begin() == music ? *std::next(tracks.begin()) : *tracks.begin();
    EXPECT_EQ(result.count(firstLinked), 1u);

    // Outside the clips there are no links at that time.
    TrackSet later;
    // No clip reaches time 500, so nothing ties the tracks together and all three stay.
    LinkUtil::minimumSetOfLinkedTracks(500, tracks, &later);
    EXPECT_EQ(later, tracks);
}

TEST_F(LinkUtilTest, SecondClipsOfTransitionsLinkTracksToo) {
    auto upper = FakeTrack::create(), lower = FakeTrack::create();
    // On each track the clips cover 0 to 60 and 40 to 100, so both are present at time 50. Only
    // the second ones are linked; a search that stopped at the first clip of a track would keep
    // both tracks.
    auto u1 = clip(0, 60), u2 = clip(40, 60), l1 = clip(0, 60), l2 = clip(40, 60);
    upper->add(u1);
    upper->add(u2);
    lower->add(l1);
    lower->add(l2);
    u2->link(l2);

    TrackSet result;
    LinkUtil::minimumSetOfLinkedTracks(50, TrackSet{upper, lower}, &result);
    EXPECT_EQ(result.size(), 1u);
}

TEST_F(LinkUtilTest, RangeEditsReachLinkedTracks) {
    auto video = FakeTrack::create(), audio = FakeTrack::create(), other = FakeTrack::create();
    auto v1 = clip(0, 100), v2 = clip(200, 100), a1 = clip(0, 100), o2 = clip(200, 100);
    video->add(v1);
    video->add(v2);
    audio->add(a1);
    other->add(o2);
    v1->link(a1);
    v2->link(o2);

    TrackSet result;
    // Ticks 0 to 50 touch only v1, whose link leads to the audio track. v2 starts at 200 and its
    // link is not followed.
    LinkUtil::tracksAffectedByRangeWithLinks(Range<long long>(0, 50), TrackSet{video}, &result);
    EXPECT_EQ(result, (TrackSet{video, audio}));

    result.clear();
    // The second number is a duration, so this range runs from 50 to 250. It touches v1 and v2 and
    // reaches the tracks of both linked clips.
    LinkUtil::tracksAffectedByRangeWithLinks(Range<long long>(50, 200), TrackSet{video}, &result);
    EXPECT_EQ(result, (TrackSet{video, audio, other}));

    // Clips without links in the range: just the track itself.
    result.clear();
    auto lonely = FakeTrack::create();
    lonely->add(clip(0, 100));
    LinkUtil::tracksAffectedByRangeWithLinks(Range<long long>(0, 50), TrackSet{lonely}, &result);
    EXPECT_EQ(result, TrackSet{lonely});
}

TEST_F(LinkUtilTest, RangeEditsSkipLinkedClipsOnNoTrack) {
    auto video = FakeTrack::create();
    auto v = clip(0, 100), floating = clip(0, 100);
    video->add(v);
    // The linked clip lies in the range but has no parent track, so it must add nothing to the
    // result, not even a null track.
    v->link(floating);

    TrackSet result;
    LinkUtil::tracksAffectedByRangeWithLinks(Range<long long>(0, 50), TrackSet{video}, &result);
    EXPECT_EQ(result, TrackSet{video});
}
