/*
 * Lays clips on a timeline and checks which one HitTester finds under a point at a given tick. A
 * result carries the clip, the point in the clip's own coordinates and the groups passed on the
 * way to it. The tests cover the picture's edge, stacking order, nested groups, transitions,
 * joined clips and the mixer that is searched when the caller names none.
 */
#include "medialib/timeline/HitTester.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/GenericMixer.h"
#include "medialib/timeline/GenericTrack.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualTrack.h"
#include "timeline/KindTestSupport.h"
#include "timeline/TimelineTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace VtMediaLib;
using VtTimelineTest::KindImage;

// Default camera, a 1280 x 720 canvas; the test images are 640 x 480, centred on their origin.
class HitTesterTest : public ::testing::Test {
protected:
    // Runs after the member initialisers, so the timeline already exists and has taken m_lock,
    // which is declared before it.
    HitTesterTest() { m_visual = m_timeline->newVisualMixer(1280, 720); }

    // The kind can be changed while the picture stays the same, so an image can also play the part
    // of a transition.
    std::shared_ptr<KindImage> image(long long duration, MediaKind kind = MediaKind::IMFile) {
        return KindImage::create(m_lock, duration, kind);
    }

    // Each call adds another track, and a later one lies above those made before it.
    std::shared_ptr<VisualTrack> track() { return m_timeline->newTrack<VisualTrack>(m_visual, -1); }

    // Without a mixer the choice is left to HitTester.
    HitTestResult hit(double x, double y, long long tick, std::shared_ptr<Mixer const> mixer = nullptr) {
        return HitTester::hitTestAtLocation(m_timeline, Point(x, y, 0), tick, std::move(mixer));
    }

    std::shared_ptr<VtTest::TestLockOwner> m_lock = VtTest::TestLockOwner::create();
    std::shared_ptr<Timeline> m_timeline = std::make_shared<Timeline>(m_lock);
    std::shared_ptr<VisualMixer> m_visual;
};

TEST_F(HitTesterTest, CentreHitsEdgeWithinToleranceOutsideMisses) {
    auto const clip = image(100);
    track()->addMedia(clip, 0);
    HitTestResult const centre = hit(0, 0, 50);
    EXPECT_EQ(centre.media, clip);
    EXPECT_NEAR(centre.location.x(), 0, 1e-6);
    EXPECT_NEAR(centre.location.y(), 0, 1e-6);
    EXPECT_TRUE(centre.groups.empty());
    // Half the width is 320, so this point lies 0.00005 outside the picture and still counts as a
    // hit. At 400 the result has no clip and its location stays 0.
    EXPECT_EQ(hit(320.00005, 0, 50).media, clip);
    HitTestResult const outside = hit(400, 0, 50);
    EXPECT_EQ(outside.media, nullptr);
    EXPECT_EQ(outside.location.x(), 0);
}

TEST_F(HitTesterTest, LaterTrackWinsAndEndTickBelongsToTheNextClip) {
    auto const lower = image(100), upper = image(100);
    track()->addMedia(lower, 0);
    track()->addMedia(upper, 0);
    EXPECT_EQ(hit(0, 0, 10).media, upper);
    // A clip of 100 ticks from 0 covers 0 to 99, so tick 100 finds nothing. mediaAtLocation
    // follows the same rule.
    EXPECT_EQ(hit(0, 0, 100).media, nullptr);
    EXPECT_EQ(HitTester::mediaAtLocation(m_timeline, Point(0, 0, 0), 100, m_visual), nullptr);
}

TEST_F(HitTesterTest, GroupsAreEnteredOutermostFirst) {
    auto const named = std::make_shared<GenericMixer>(m_lock);
    m_timeline->addMixer("UnifiedMixer", named);
    auto const outer = Group::create(Range<long long>(0, 100), m_lock);
    auto const inner = Group::create(Range<long long>(0, 100), m_lock);
    auto const clip = image(100);
    m_timeline->newTrack<Track>(named, -1)->addMedia(outer, 0);
    m_timeline->newTrack<Track>(outer->mixer(), -1)->addMedia(inner, 0);
    m_timeline->newTrack<Track>(inner->mixer(), -1)->addMedia(clip, 0);

    HitTestResult const result = hit(0, 0, 10);
    EXPECT_EQ(result.media, clip);
    // The groups are listed from the outside in, and the clip found is not among them.
    EXPECT_EQ(result.groups, (std::list<std::shared_ptr<Group const>>{outer, inner}));
}

TEST_F(HitTesterTest, TransitionLooksAtTheClipBeforeThenAfter) {
    auto const t = track();
    auto const before = image(10), transition = image(10, MediaKind::ImageTransition), after = image(10);
    t->addMedia(before, 0);
    t->addMedia(transition, 10);
    t->addMedia(after, 20);
    // Tick 15 lies in the transition, which covers 10 to 19. All three pictures cover the centre,
    // so the clip before is found first and neither the transition nor the clip after is reported.
    EXPECT_EQ(hit(0, 0, 15).media, before);
}

// A joined clip is hit through its picture and reported as itself.
TEST_F(HitTesterTest, JoinedClipIsTestedThroughItsPicture) {
    auto const named = std::make_shared<GenericMixer>(m_lock);
    m_timeline->addMixer("UnifiedMixer", named);
    auto const joined = std::make_shared<UnifiedMedia>(
        std::make_shared<VtClipTest::AudioFileClip>(m_lock, Range<long long>(0, 100)),
        std::make_shared<VtClipTest::VideoFileClip>(m_lock, Range<long long>(0, 100)), m_lock, true);
    m_timeline->newTrack<Track>(named, -1)->addMedia(joined, 0);

    HitTestResult const centre = hit(0, 0, 50, named);
    // The answer is the joined clip, not the video part whose picture was tested.
    EXPECT_EQ(centre.media, joined);
    EXPECT_NEAR(centre.location.x(), 0, 1e-6);
    EXPECT_EQ(hit(400, 0, 50, named).media, nullptr);
}

TEST_F(HitTesterTest, MixerChoice) {
    track()->addMedia(image(100), 0);
    EXPECT_EQ(hit(0, 0, 10, nullptr).media != nullptr, true);
    auto const a = std::make_shared<GenericMixer>(m_lock);
    auto const b = std::make_shared<GenericMixer>(m_lock);
    m_timeline->addMixer("a", a);
    m_timeline->addMixer("b", b);
    auto const inB = image(100);
    // The track of b is made before that of a, so the order in which tracks are made does not
    // decide the result. The clip in b wins over those in a and in the visual mixer.
    m_timeline->newTrack<Track>(b, -1)->addMedia(inB, 0);
    m_timeline->newTrack<Track>(a, -1)->addMedia(image(100), 0);
    EXPECT_EQ(hit(0, 0, 10).media, inB);

    auto const bare = std::make_shared<Timeline>(m_lock);
    // A timeline to which no mixer was added is an error, not a miss: the call throws instead of
    // giving an empty result.
    EXPECT_THROW(HitTester::hitTestAtLocation(bare, Point(), 0, nullptr), VtMediaLibException);
}

} // namespace
