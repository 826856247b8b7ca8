/*
 * Checks how clips from a timeline are cloned into a clipping's own timeline and where the clones
 * land in time. The fixture sets up a source timeline with one visual mixer and three tracks.
 * Tests place clips there, build a clipping from either a time range or a list of clips, and read
 * back the start of each clone. A clipping also records, for its own tracks, the index of the
 * track they came from.
 */
#include "medialib/clipbin/Clipping.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualTrack.h"
#include "support/TestLockOwner.h"
#include "timeline/TimelineTestSupport.h"

#include <gtest/gtest.h>

namespace VtMediaLib {
namespace {

using VtTimelineTest::KindImage;

class ClippingTest : public ::testing::Test {
protected:
    std::shared_ptr<KindImage> clipOn(std::shared_ptr<Track> const& track, long long start,
                                      long long duration) {
        auto clip = KindImage::create(m_lock, duration);
        track->addMedia(clip, start);
        return clip;
    }

    // The start of the one clone on each track of the clipping, in track order.
    static std::vector<long long> cloneStarts(Clipping& clipping) {
        std::vector<long long> starts;
        auto const mixer = clipping.timeline()->visualMixer();
        // The outer loop follows the track order and the inner one the media within a track, so
        // the position in the result tells which track a start belongs to.
        for (auto it = mixer->trackBegin(); it != mixer->trackEnd(); ++it)
            for (auto m = (*it)->mediaBegin(); m != (*it)->mediaEnd(); ++m)
                starts.push_back(m->second->trackRange().start());
        return starts;
    }

    std::shared_ptr<VtTest::TestLockOwner> m_lock = VtTest::TestLockOwner::create();
    // The order of these members matters, since each is initialised from the ones above: the
    // timeline from the lock, the mixer from the timeline and the tracks from both.
    std::shared_ptr<Timeline> m_timeline = std::make_shared<Timeline>(m_lock);
    std::shared_ptr<VisualMixer> m_visual = m_timeline->newVisualMixer(100, 100);
    std::shared_ptr<VisualTrack> m_first = m_timeline->newTrack<VisualTrack>(m_visual, -1);
    std::shared_ptr<VisualTrack> m_second = m_timeline->newTrack<VisualTrack>(m_visual, -1);
    // Tracks made with -1 are numbered in the order of creation, so this one has index 2. The
    // track position test depends on that.
    std::shared_ptr<VisualTrack> m_third = m_timeline->newTrack<VisualTrack>(m_visual, -1);
};

TEST_F(ClippingTest, RangeCopyRelativeToTheRangeStartKeepsTheOffset) {
    clipOn(m_first, 130, 10);
    clipOn(m_second, 150, 20);
    // With true, the gap between the start of the range and the first clip is kept: 130 - 100 = 30
    // and 150 - 100 = 50.
    Clipping clipping(m_timeline, Range<long long>(100, 200), {m_first, m_second}, "piece", true);
    EXPECT_EQ((std::vector<long long>{30, 50}), cloneStarts(clipping));
    EXPECT_EQ("piece", clipping.name()->value());
}

TEST_F(ClippingTest, RangeCopyFromTheEarliestClipStartsAtZero) {
    clipOn(m_first, 130, 10);
    clipOn(m_second, 150, 20);
    // With false, the earliest clip sets the zero point instead of the range: 130 - 130 = 0 and
    // 150 - 130 = 20.
    Clipping clipping(m_timeline, Range<long long>(100, 200), {m_first, m_second}, "piece", false);
    EXPECT_EQ((std::vector<long long>{0, 20}), cloneStarts(clipping));
}

TEST_F(ClippingTest, ClipsStartingTogetherAllMoveToZero) {
    auto const a = clipOn(m_first, 40, 10);
    auto const b = clipOn(m_second, 40, 10);
    auto const c = clipOn(m_third, 40, 5);
    // The three clips tie for the earliest start, so each moves back by 40. They are passed out of
    // track order, which must not affect the result.
    Clipping clipping(m_timeline, Timeline::MediaVector{c, a, b}, "together");
    EXPECT_EQ((std::vector<long long>{0, 0, 0}), cloneStarts(clipping));
}

TEST_F(ClippingTest, NothingInTheRangeIsNoErrorButNoClipsIs) {
    clipOn(m_first, 500, 10);
    // The clip at 500 lies outside the range 0 to 100. An empty range is accepted and still yields
    // a timeline, just one with no recorded track positions.
    Clipping empty(m_timeline, Range<long long>(0, 100), {m_first}, "empty", false);
    ASSERT_NE(nullptr, empty.timeline());
    // A source track gives -1 even for a clipping with content, so the description below is what
    // shows that no position was recorded.
    EXPECT_EQ(-1, empty.trackPosition(m_first));
    EXPECT_EQ("Clipping\ntrack positions:\n", empty.description());

    try {
        // An empty list of clips has no earliest start to measure from, and it is refused with an
        // exception.
        Clipping none(m_timeline, Timeline::MediaVector{}, "none");
        FAIL() << "expected a VtMediaLibException";
    } catch (VtMediaLibException const& e) {
        EXPECT_STREQ("trying to make a clipping with no medias", e.what());
    }
}

TEST_F(ClippingTest, TrackPositionsAreTheSourceIndices) {
    auto const audio = m_timeline->newAudioMixer(48000, 16, 2);
    m_timeline->newTrack<AudioTrack>(audio, -1);
    // The first audio track stays empty so that the index in the source, 1, differs from the place
    // in the copy, where this track comes first.
    auto const secondAudio = m_timeline->newTrack<AudioTrack>(audio, -1);
    auto const sound = KindImage::create(m_lock, 10, MediaKind::AMFile);
    secondAudio->addMedia(sound, 10);
    auto const picture = clipOn(m_third, 20, 10);

    Clipping clipping(m_timeline, Timeline::MediaVector{picture, sound}, "positions");
    auto const copy = clipping.timeline();
    auto const copiedPicture = *copy->visualMixer()->trackBegin();
    auto const copiedSound = *copy->audioMixer()->trackBegin();
    // Positions are looked up by the clipping's own tracks and give the source index: 2 for the
    // third visual track and 1 for the second audio track. The source track itself is not a key,
    // so it gives -1.
    EXPECT_EQ(2, clipping.trackPosition(copiedPicture));
    EXPECT_EQ(1, clipping.trackPosition(copiedSound));
    EXPECT_EQ(-1, clipping.trackPosition(m_third));
    // Everything moves back by the earliest start, 10.
    EXPECT_EQ(0, copiedSound->mediaBegin()->second->trackRange().start());
    // One offset applies across both mixers. The picture started at 20 and moves back by the
    // sound's start, not by its own, which keeps the two in step.
    EXPECT_EQ(10, copiedPicture->mediaBegin()->second->trackRange().start());
}

} // namespace
} // namespace VtMediaLib
