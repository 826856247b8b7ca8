/*
 * Exercises a GenericTrack through its public calls: placing, finding, moving, trimming,
 * stretching, restoring, removing, copying and writing clips. The fixture supplies a shared lock
 * plus helpers that make a clip or put one on a track, and each test then compares return values,
 * exceptions and the track's map. Two rules recur: the map key equals the clip's start tick, and a
 * refused edit leaves clips and map as they were. Later fixtures add a second track with linked
 * clips, and clips with edge modifications that are cut while being copied.
 */
#include "medialib/datatypes/NotifyDelay.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/edgemods/EdgeModCloneUtil.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/exceptions/CollisionException.h"
#include "medialib/exceptions/DanglingWeakPtrException.h"
#include "medialib/exceptions/LinkException.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/GenericTrack.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/MediaFaces.h"
#include "medialib/timeline/MediaState.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "timeline/TrackTestSupport.h"
#include "timeline/VisualClipTestSupport.h"

#include <gtest/gtest.h>
#include <sstream>

namespace VtTrackTest {
namespace {

// Counts the updates, which lets a test see whether a notification has arrived yet and how many
// came.
class CountingObserver : public Observer {
public:
    void observerUpdate() override { ++count; }
    int count = 0;
};

class TrackTest : public ::testing::Test, public TrackFixture {
protected:
    // The base class holding `lock` is constructed before this member, so the lock is ready here.
    // Every test gets a new, empty track.
    std::shared_ptr<GenericTrack> track = std::make_shared<GenericTrack>(lock);
};

// Reduces clips to their start ticks in list order, so a comparison checks the order as well as
// the choice of clips.
template <class List> std::vector<long long> starts(List const& list) {
    std::vector<long long> result;
    for (auto const& media : list)
        result.push_back(media->trackRange().start());
    return result;
}

// An empty track reports 0 for all three values. With clips at 0..10 and 20..30 the duration is
// 30, not the 20 ticks that are filled.
TEST_F(TrackTest, SpanOfClipsCountsGaps) {
    EXPECT_EQ(track->startTime(), 0);
    EXPECT_EQ(track->endTime(), 0);
    EXPECT_EQ(track->duration(), 0);
    place(track, 0, 10);
    place(track, 20, 10);
    EXPECT_EQ(track->startTime(), 0);
    EXPECT_EQ(track->endTime(), 30);
    EXPECT_EQ(track->duration(), 30);
}

TEST_F(TrackTest, ConstReverseWalkStartsAtTheLastClipAndHoldsTheReadLock) {
    place(track, 0, 50);
    place(track, 100, 50);
    // Going through a pointer to a const track selects the const overloads, whose iterators hold
    // the read lock.
    std::shared_ptr<Track const> const reader = track;
    std::vector<long long> seen;
    {
        // The iterators live in a block of their own because each keeps its hold until destroyed;
        // the count can drop to 0 once the block has ended.
        auto const begin = reader->mediaRBegin();
        auto const end = reader->mediaREnd();
        EXPECT_EQ(lock->readHolds(), 2) << "begin and end each hold the read lock";
        for (auto it = begin; it != end; ++it)
            seen.push_back(it->first);
    }
    EXPECT_EQ(seen, (std::vector<long long>{100, 0}));
    EXPECT_EQ(lock->readHolds(), 0);
    auto empty = std::make_shared<GenericTrack>(lock);
    std::shared_ptr<Track const> const emptyReader = empty;
    EXPECT_TRUE(emptyReader->mediaRBegin() == emptyReader->mediaREnd());
}

TEST_F(TrackTest, AddPlacesAndParentsTheClipAndTellsAddObserversFirst) {
    RecordingObserver adds;
    CountingObserver observer;
    track->attachAddObserver(&adds);
    track->attach(&observer);
    auto media = clip(50);
    track->addMedia(media, 100);

    EXPECT_EQ(media->trackRange(), Range<long long>(100, 50));
    EXPECT_EQ(std::as_const(*media).parentTrack().lock(), track);
    // The clip's time parent is the track seen as its EffectTimeConverter base, hence the cast.
    EXPECT_EQ(media->timeConverterParent(), static_cast<EffectTimeConverter*>(track.get()));
    // An ASSERT, because `at(100)` on the next line would throw if the key were absent.
    ASSERT_EQ(track->medias().count(100), 1U);
    EXPECT_EQ(track->medias().at(100), media);
    EXPECT_EQ(adds.calls, std::vector<std::string>{"track add 100"});
    EXPECT_EQ(observer.count, 1);
    // The track is a fixture member and outlives this local observer, so the observer is taken off
    // before it goes out of scope.
    track->detach(&observer);
}

TEST_F(TrackTest, TouchingClipsAreAcceptedOverlapsRefusedWithAllCollidingClips) {
    auto a = place(track, 0, 100);
    auto b = place(track, 150, 50);
    place(track, 100, 50); // fills the gap exactly
    // At 50 this clip would cover 50..150. It overlaps 0..100 and 100..150 but merely touches
    // 150..200, so the exception lists the clips at 0 and 100.
    auto intruder = clip(100);
    RecordingObserver adds;
    track->attachAddObserver(&adds);
    try {
        track->addMedia(intruder, 50);
        FAIL() << "overlap accepted";
    } catch (CollisionException const& e) {
        EXPECT_STREQ(e.what(), "Collision exception.");
        EXPECT_EQ(starts(*e.collidingMedias()), (std::vector<long long>{0, 100}));
    }
    EXPECT_EQ(track->numMedias(), 3);
    // A refused clip stays without a parent, and the add observers hear nothing of the attempt.
    EXPECT_TRUE(std::as_const(*intruder).parentTrack().expired());
    EXPECT_TRUE(adds.calls.empty());
}

// A clip of no length meets nothing, but it cannot share a start tick with another clip: either
// would push the other out of the track.
TEST_F(TrackTest, ClipOfNoLengthIsRefusedAtAnotherClipsStart) {
    auto a = place(track, 0, 100);
    auto b = place(track, 100, 50);
    // Both ticks are the start of a clip already on the track, so the key in the map is taken.
    for (long long const start : {0LL, 100LL}) {
        auto still = clip(0);
        EXPECT_THROW(track->addMedia(still, start), CollisionException) << start;
        EXPECT_TRUE(std::as_const(*still).parentTrack().expired()) << start;
    }
    EXPECT_EQ(starts(track->allMedias()), (std::vector<long long>{0, 100}));
    auto empty = clip(0);
    track->addMedia(empty, 150); // where the last clip ends nothing starts
    // The rule holds in the other order too: the clip of no length now occupies key 150, so a
    // longer clip cannot start there although the two would not overlap.
    EXPECT_THROW(track->addMedia(clip(10), 150), CollisionException);
    EXPECT_EQ(track->numMedias(), 3);
}

TEST_F(TrackTest, ClipAlreadyPlacedCollidesWithItselfOrFailsTheParentCheck) {
    auto media = place(track, 0, 100);
    // The collision check runs before the parent check. At 50 the clip would cover 50..150 and
    // meet its own present range 0..100; at 500 the space is free, so the parent check is reached
    // and throws.
    EXPECT_THROW(track->addMedia(media, 50), CollisionException);
    try {
        track->addMedia(media, 500);
        FAIL() << "parented clip accepted";
    } catch (ValueException<std::shared_ptr<Media>> const& e) {
        EXPECT_STREQ(e.what(), "trying to edit parented media like a parentless media");
        EXPECT_EQ(e.getValue(), media);
    }
    auto other = std::make_shared<GenericTrack>(lock);
    // The other track is empty, so nothing collides and the parent alone is the reason for the
    // refusal.
    EXPECT_THROW(other->addMedia(media, 0), ValueException<std::shared_ptr<Media>>);
    EXPECT_EQ(track->numMedias(), 1);
    EXPECT_EQ(other->numMedias(), 0);
}

// `expected` holds the start ticks of the clips the range should meet; an empty list also means
// that the yes-or-no query must answer no.
struct RangeCase {
    long long start, duration;
    std::vector<long long> expected;
};

TEST_F(TrackTest, RangeScanFindsOnlyPositiveOverlapsInStartOrder) {
    place(track, 0, 100);
    place(track, 100, 50);
    // Ranges are half open: 50..100 misses the clip starting at 100, while 90..110 meets both.
    // Ranges that end at 0 or start at 150 just touch, and lengths of 0 or -5 meet nothing.
    for (RangeCase const& c : {RangeCase{50, 50, {0}}, RangeCase{100, 20, {100}}, RangeCase{90, 20, {0, 100}},
                               RangeCase{100, 0, {}}, RangeCase{150, 10, {}}, RangeCase{-10, 10, {}},
                               RangeCase{-10, 500, {0, 100}}, RangeCase{120, -5, {}}}) {
        auto found = track->mediasIntersectingRange(Range<long long>(c.start, c.duration), nullptr);
        EXPECT_EQ(starts(*found), c.expected) << c.start << "," << c.duration;
        EXPECT_EQ(track->intersectionAtRange(Range<long long>(c.start, c.duration)), !c.expected.empty());
        Track::MediaList visited;
        // The visitor receives the clip's whole range, not the part inside the query: for 90..110
        // it gets 0..100 and 100..150.
        track->forEachMediaIntersectingRange(
            Range<long long>(c.start, c.duration),
            [&](std::shared_ptr<Media const> const& clip, Range<long long> const& range) {
                EXPECT_EQ(range, clip->trackRange());
                visited.push_back(clip);
            });
        EXPECT_EQ(starts(visited), c.expected) << c.start << "," << c.duration;
    }
}

TEST_F(TrackTest, RangeScanLeavesOutTheExcludedClipsAndReachesPastZeroLengthClips) {
    auto a = place(track, 0, 100);
    auto b = place(track, 100, 50);
    EXPECT_EQ(starts(*track->mediasIntersectingRange(Range<long long>(90, 20), a)),
              std::vector<long long>{100});
    // A list leaves out several clips at once, where the call above leaves out one.
    EXPECT_TRUE(track->mediasIntersectingRange(Range<long long>(0, 200), Track::MediaList{a, b})->empty());

    auto wide = std::make_shared<GenericTrack>(lock);
    place(wide, 0, 100);
    // The clip of no length lies inside 0..100 and is accepted because it overlaps nothing. For a
    // query at 60 it is the nearest start to the left, so a scan that stepped back just one clip
    // would miss the long clip at 0.
    place(wide, 50, 0);
    EXPECT_EQ(starts(*wide->mediasIntersectingRange(Range<long long>(60, 10), nullptr)),
              std::vector<long long>{0});
    // Adding has to see past the empty clip as well, or 60..70 would be placed on top of 0..100.
    EXPECT_THROW(place(wide, 60, 10), CollisionException);
}

TEST_F(TrackTest, MediaAtTimeNamesTheClipsEndingAndStartingThere) {
    auto a = place(track, 0, 100);
    auto b = place(track, 100, 50);
    struct Case {
        long long tick;
        std::shared_ptr<Media const> first, second;
    };
    // `first` is the clip that covers the tick or ends there, `second` the one that covers it or
    // starts there. Inside a clip both are the same; at the joint 100 they are a and b; at the
    // outer edges one side is null.
    for (Case const& c : {Case{50, a, a}, Case{100, a, b}, Case{0, nullptr, a}, Case{150, b, nullptr},
                          Case{200, nullptr, nullptr}, Case{-1, nullptr, nullptr}}) {
        auto pair = std::as_const(*track).mediaAtTime(c.tick);
        EXPECT_EQ(pair.first, c.first) << c.tick;
        EXPECT_EQ(pair.second, c.second) << c.tick;
    }
    // The overload for a changeable track must give the same pair as the const one.
    auto changeable = track->mediaAtTime(100);
    EXPECT_EQ(changeable.first, a);
    EXPECT_EQ(changeable.second, b);
    EXPECT_TRUE(std::make_shared<GenericTrack>(lock)->mediaAtTime(0).second == nullptr);
}

TEST_F(TrackTest, LookupsGoByIdentityNotByStartTick) {
    auto a = place(track, 0, 100);
    // Has the same length as the placed clip but was never added to the track.
    auto impostor = clip(100);
    EXPECT_EQ(track->findMedia(std::shared_ptr<Media const>(a)), a);
    EXPECT_EQ(track->findMedia(std::shared_ptr<Media const>(impostor)), nullptr);
    EXPECT_TRUE(track->hasMedia(a));
    EXPECT_FALSE(track->hasMedia(impostor));
    try {
        // The range 0..10 would also collide with the placed clip, so the ValueException shows
        // that ownership is checked before collisions.
        track->checkOwnershipAndCollisions(impostor, Range<long long>(0, 10), false);
        FAIL();
    } catch (ValueException<std::shared_ptr<Media const>> const& e) {
        EXPECT_STREQ(e.what(), "media not found in track");
    }
    EXPECT_EQ(track->allMedias().size(), 1U);
}

TEST_F(TrackTest, SourcesAreFoundClipByClip) {
    static int storage = 0; // stands in for a source file: only its identity matters
    // The aliasing constructor shares ownership of a throwaway int while pointing at `storage`.
    // Releasing it frees the int and leaves the static alone. No Source object exists there, so
    // the pointer may be compared but not dereferenced.
    auto source =
        std::shared_ptr<Source const>(std::make_shared<int>(0), reinterpret_cast<Source const*>(&storage));
    auto a = place(track, 0, 10);
    auto b = place(track, 20, 10);
    EXPECT_FALSE(track->hasInstanceOf(source));
    // Set after the clip was placed and still found, so the track has to ask its clips at the time
    // of the call.
    b->source = source;
    EXPECT_TRUE(track->hasInstanceOf(source));
    EXPECT_EQ(starts(*track->instancesOf(source)), std::vector<long long>{20});
}

TEST_F(TrackTest, NeighboursAndTransitionsMustTouchExactly) {
    auto first = place(track, 100, 50);
    // The transition fills 150..160 between the first clip, which ends at 150, and the last, which
    // covers 160..300. The clip at 301 is one tick away, and that is enough to make it no
    // neighbour.
    auto transition = std::make_shared<TransitionClip>(lock, 10);
    track->addMedia(transition, 150);
    auto last = place(track, 160, 140);
    auto apart = place(track, 301, 10);

    EXPECT_EQ(Track::rightOfMedia(first), transition);
    EXPECT_EQ(Track::leftOfMedia(last), transition);
    EXPECT_EQ(Track::rightTransition(first).get(), static_cast<Transition const*>(transition.get()));
    EXPECT_EQ(Track::leftTransition(last).get(), static_cast<Transition const*>(transition.get()));
    EXPECT_EQ(Track::leftTransition(first), nullptr);
    EXPECT_EQ(Track::rightTransition(transition), nullptr); // an ordinary clip is no transition
    EXPECT_EQ(Track::leftOfMedia(apart), nullptr);
    EXPECT_EQ(Track::rightOfMedia(last), nullptr);
    // A clip that is on no track has no neighbour.
    EXPECT_EQ(Track::leftOfMedia(clip(10)), nullptr);
}

// Two linked clips at 100..150 on separate tracks, with a blocker right behind the second one.
// Moving the pair to the right is therefore free on `track` and blocked on `other`.
class LinkedTracksTest : public TrackTest {
protected:
    void SetUp() override {
        video = place(track, 100, 50);
        sound = place(other, 100, 50);
        video->link(sound);
        blocker = place(other, 150, 50);
    }
    std::shared_ptr<GenericTrack> other = std::make_shared<GenericTrack>(lock);
    std::shared_ptr<KindClip> video, sound, blocker;
};

TEST_F(LinkedTracksTest, CollisionsOfLinkedClipsComeAfterTheTracksOwn) {
    auto neighbour = place(track, 160, 10);
    // The move would cover 130..180. On its own track that meets the neighbour at 160; with links
    // the sound clip would go to the same ticks and meet the blocker at 150. The moving clips are
    // not reported, although the plan overlaps their present places.
    Range<long long> const planned(130, 50);
    auto alone = track->collidingMedia(video, planned, false);
    EXPECT_EQ(*alone, Track::MediaList{neighbour});
    auto linked = track->collidingMedia(video, planned, true);
    EXPECT_EQ(*linked, (Track::MediaList{neighbour, blocker}));
}

TEST_F(LinkedTracksTest, LinkedMoveIsRefusedWhenTheLinkedTrackIsTaken) {
    // The linked track is checked before anything moves, so both clips are still at 100 after the
    // exception.
    EXPECT_THROW(track->move(video, 30, true), CollisionException);
    EXPECT_EQ(video->trackRange().start(), 100);
    EXPECT_EQ(sound->trackRange().start(), 100);

    track->move(video, 30, false);
    EXPECT_EQ(video->trackRange().start(), 130);
    EXPECT_EQ(track->medias().count(100), 0U);
    EXPECT_EQ(track->medias().at(130), video);
    // Moving the video alone left the pair out of step, 130 against 100, and a check that includes
    // links then throws instead of returning a list.
    EXPECT_THROW(track->collidingMedia(video, Range<long long>(0, 10), true), LinkException);
}

TEST_F(LinkedTracksTest, LinkedEditsMoveTheLinkedClipOnItsOwnTrack) {
    track->move(video, -50, true);
    EXPECT_EQ(sound->trackRange().start(), 50);
    EXPECT_EQ(other->medias().at(50), sound);
    // Trimming the start by 10 turns 50..100 into 60..100, so the linked clip also needs a new key
    // in its own track's map. Trimming the end by 20 leaves 60..80 and the key stays.
    track->trimStart(video, 10, true);
    EXPECT_EQ(sound->trackRange(), Range<long long>(60, 40));
    EXPECT_EQ(other->medias().at(60), sound);
    track->trimEnd(video, 20, true);
    EXPECT_EQ(sound->trackRange(), Range<long long>(60, 20));
    EXPECT_EQ(other->medias().count(60), 1U);
}

TEST_F(LinkedTracksTest, ExpiredLinkFailsTheCheckButNotTheSecondStage) {
    // The track and the fixture each own the clip. Both must let go before the link, which does
    // not keep its target alive, expires.
    other->removeMedia(sound);
    sound.reset();
    EXPECT_THROW(track->move(video, 10, true), DanglingWeakPtrException<Media const>);
    EXPECT_EQ(video->trackRange().start(), 100);
    // The second stage does no link check: it passes over the dead link and moves the remaining
    // clip.
    track->moveSansCollision(video, 10, true);
    EXPECT_EQ(video->trackRange().start(), 110);
}

TEST_F(LinkedTracksTest, StretchesTakeTheLinkedClipAlongInEitherFactorForm) {
    // Factors apply to the unstretched length of 50, not to the present one: 0.5 gives 25, 2 would
    // give 100..200 and hit the blocker at 150, and 1 brings back 50.
    EXPECT_DOUBLE_EQ(track->stretch(video, 0.5, true), 0.5);
    EXPECT_EQ(sound->trackRange(), Range<long long>(100, 25));
    // Twice the length again would reach the blocker on the linked clip's track.
    EXPECT_THROW(track->stretch(video, SafeRational(2), true), CollisionException);
    EXPECT_EQ(video->trackRange(), Range<long long>(100, 25));
    EXPECT_EQ(sound->trackRange(), Range<long long>(100, 25));
    EXPECT_EQ(track->stretch(video, SafeRational(1), true), SafeRational(1));
    EXPECT_EQ(sound->trackRange(), Range<long long>(100, 50));
}

TEST_F(TrackTest, RestoringAStateRefilesTheClipUnderItsRestoredStart) {
    auto a = place(track, 100, 50);
    // Taken while the clip is at 100, so giving it back later has to undo the move to 200.
    auto const saved = a->state();
    track->move(a, 100, false);
    // Sits inside the saved range 100..150. Restoring is checked for collisions like any other
    // edit, and a refusal leaves the clip filed under 200.
    auto b = place(track, 120, 10);
    EXPECT_THROW(track->restoreMediaState(a, saved), CollisionException);
    EXPECT_EQ(track->medias().at(200), a);
    track->removeMedia(b);
    // A clip kind without edit state hands out none; there is nothing to give back.
    track->restoreMediaState(a, nullptr);
    EXPECT_EQ(track->medias().at(200), a);
    track->restoreMediaState(a, saved);
    EXPECT_EQ(a->trackRange(), Range<long long>(100, 50));
    EXPECT_EQ(track->medias().at(100), a);
    EXPECT_EQ(track->medias().count(200), 0U);
}

TEST_F(TrackTest, EditsKeepTheMapKeyedByStart) {
    auto a = place(track, 0, 100);
    auto b = place(track, 200, 100);
    // A move by 0 must neither collide with the clip itself nor lose its entry in the map.
    track->move(b, 0, false);
    EXPECT_EQ(track->medias().at(200), b);
    // A negative start trim lengthens the clip: 200..300 becomes 150..300 and the key follows the
    // start. A positive end trim shortens it to 150..280 under the same key.
    track->trimStart(b, -50, false);
    EXPECT_EQ(track->medias().at(150), b);
    EXPECT_EQ(track->medias().count(200), 0U);
    track->trimEnd(b, 20, false);
    EXPECT_EQ(track->medias().at(150), b);
    EXPECT_EQ(b->trackRange(), Range<long long>(150, 130));
    // From 150 this would reach 99, one tick into the clip at 0..100; a trim of -50 would have
    // touched it exactly.
    EXPECT_THROW(track->trimStart(b, -51, false), CollisionException);
    EXPECT_THROW(track->move(a, 60, false), CollisionException);
    EXPECT_EQ(track->medias().size(), 2U);
    EXPECT_EQ(a->trackRange().start(), 0);

    auto loose = clip(10);
    try {
        // This stage skips the collision check but still insists that the clip has a parent.
        track->moveSansCollision(loose, 5, false);
        FAIL();
    } catch (ValueException<std::shared_ptr<Media>> const& e) {
        EXPECT_STREQ(e.what(), "trying to edit a parentless media like a parented media");
    }
}

TEST_F(TrackTest, RemovalDetachesTheClipBeforeObserversHear) {
    place(track, 0, 100);
    auto middle = place(track, 100, 50);
    place(track, 200, 100);
    RecordingObserver adds;
    CountingObserver observer;
    track->attachAddObserver(&adds);
    // Attaching the same observer twice makes it hear each report twice, and the single detach
    // further down ends both registrations.
    track->attachAddObserver(&adds);
    track->attach(&observer);
    {
        // While this object lives, the update to ordinary observers is held back; it arrives when
        // the block ends, so the count goes from 0 to 1 there.
        NotifyDelay delay;
        track->removeMedia(middle);
        EXPECT_EQ(observer.count, 0);
    }
    EXPECT_EQ(observer.count, 1);
    EXPECT_EQ(adds.calls, (std::vector<std::string>{"track remove 100", "track remove 100"}));
    EXPECT_EQ(track->numMedias(), 2);
    EXPECT_TRUE(std::as_const(*middle).parentTrack().expired());
    EXPECT_EQ(middle->timeConverterParent(), nullptr);
    try {
        track->removeMedia(middle);
        FAIL();
    } catch (ValueException<std::shared_ptr<Media>> const& e) {
        EXPECT_STREQ(e.what(), "can't find media to remove");
    }
    track->detachAddObserver(&adds);
    place(track, 100, 10);
    EXPECT_EQ(adds.calls.size(), 2U);
    track->detach(&observer);
}

TEST_F(TrackTest, RemovalWithLinksRefusesDeadLinksAndTakesLinkedClipsOffTheirTracks) {
    auto other = std::make_shared<GenericTrack>(lock);
    auto third = std::make_shared<GenericTrack>(lock);
    auto a = place(track, 0, 10);
    auto b = place(other, 0, 10);
    a->link(b);
    {
        // The block drops the last owner of this clip after it has left its track, so `a` ends up
        // with one live link and one dead one.
        auto c = place(third, 0, 10);
        a->link(c);
        third->removeMedia(c);
    }
    try {
        track->removeMedia(a, true);
        FAIL();
    } catch (VtMediaLibException const& e) {
        EXPECT_STREQ(e.what(), "dead link when removing a media from a track");
    }
    // The dead link is found before anything is taken off, so the clip is still on its track.
    EXPECT_TRUE(track->hasMedia(a));

    auto d = place(track, 20, 10);
    auto e = place(other, 20, 10);
    d->link(e);
    track->removeMedia(d, true);
    EXPECT_FALSE(track->hasMedia(d));
    EXPECT_FALSE(other->hasMedia(e));
    // Without the flag, links are neither checked nor followed: the dead link does no harm, the
    // linked clip stays on its track and the link itself survives.
    track->removeMedia(a);
    EXPECT_TRUE(other->hasMedia(b));
    EXPECT_TRUE(a->isLinkedWith(b));
}

TEST_F(TrackTest, SubSectionCutsEachClipToTheRange) {
    auto a = place(track, 0, 100);
    auto b = place(track, 100, 100);
    // The range 50..150 takes the second half of the first clip and the first half of the second.
    // Entries point to the original clips and carry the cut range beside them.
    auto section = track->subSection(Range<long long>(50, 100));
    ASSERT_EQ(section->size(), 2U);
    EXPECT_EQ(section->begin()->media, a);
    EXPECT_EQ(section->begin()->range, Range<long long>(50, 50));
    EXPECT_EQ(std::next(section->begin())->range, Range<long long>(100, 50));
    EXPECT_TRUE(track->subSection(Range<long long>(100, 0))->empty());
    EXPECT_TRUE(track->subSection(Range<long long>(200, 100))->empty());
}

TEST_F(TrackTest, PortionByRangeCutsCopiesAtTheSameTicks) {
    auto a = place(track, 0, 50);
    auto b = place(track, 100, 100);
    auto c = place(track, 250, 10);
    Track::CloneMap map;
    // The range 150..250 cuts the second clip, 100..200, to 150..200. The third starts where the
    // range ends and is left out. The copy keeps tick 150 and is not shifted to 0, and the map
    // leads from source clip to copy.
    auto copy = track->copyPortion(Range<long long>(150, 100), &map);
    ASSERT_TRUE(std::dynamic_pointer_cast<GenericTrack>(copy));
    ASSERT_EQ(copy->numMedias(), 1);
    auto cut = copy->medias().begin()->second;
    EXPECT_EQ(cut->trackRange(), Range<long long>(150, 50));
    EXPECT_EQ(map.size(), 1U);
    EXPECT_EQ(map.at(b), cut);
    EXPECT_EQ(b->trackRange(), Range<long long>(100, 100));
    EXPECT_EQ(std::as_const(*cut).parentTrack().lock(), copy);

    // This range is the gap between two clips. The result is a track without clips, not a null
    // pointer, and the map may be left out.
    auto none = track->copyPortion(Range<long long>(50, 50), nullptr);
    EXPECT_EQ(none->numMedias(), 0);
}

TEST_F(TrackTest, PortionByClipsCopiesWholeClipsAndRefusesDuplicates) {
    auto a = place(track, 0, 50);
    auto b = place(track, 100, 100);
    Track::CloneMap map;
    auto copy = track->copyPortion({b}, &map);
    ASSERT_EQ(copy->numMedias(), 1);
    EXPECT_EQ(copy->medias().at(100)->trackRange(), Range<long long>(100, 100));
    EXPECT_EQ(map.at(b), copy->medias().at(100));
    Track::CloneMap twice;
    // The second copy would land on the ticks of the first, so it collides. The map was filled
    // along the way and keeps its one entry after the exception.
    EXPECT_THROW(track->copyPortion({a, a}, &twice), CollisionException);
    EXPECT_EQ(twice.size(), 1U);
}

TEST_F(TrackTest, SharedCloneCopiesClipsEffectsAndIdentButNoParents) {
    place(track, 0, 50);
    place(track, 60, 10);
    track->identAttribute()->setValue("main");
    RecordingObserver adds;
    track->attachAddObserver(&adds);
    auto copy = sharedClone(std::shared_ptr<Track const>(track));
    EXPECT_EQ(copy->numMedias(), 2);
    EXPECT_EQ(copy->identAttribute()->value(), "main");
    // The value is copied but the attribute object is not shared, so renaming the copy leaves the
    // source's name alone.
    EXPECT_NE(copy->identAttribute(), track->identAttribute());
    EXPECT_TRUE(copy->parentMixer().expired());
    EXPECT_EQ(copy->timeConverterParent(), nullptr);
    EXPECT_EQ(adds.calls.size(), 0U);
    EXPECT_NE(copy->medias().at(0), track->medias().at(0));
}

TEST_F(TrackTest, TimeIsTheMixersTime) {
    // The track does not scale time, so 7/2 and 5 come back unchanged in either direction.
    EXPECT_EQ(track->rationalScalar(), SafeRational(1));
    EXPECT_EQ(track->toParameterTime(nullptr, SafeRational(7, 2)).asRational(), SafeRational(7, 2));
    EXPECT_EQ(track->fromGlobalToParametricTime(SafeRational(5)), SafeRational(5));
    // The return value is the position the effect took, counting from 0.
    EXPECT_EQ(track->addEffect(nullptr), 0);
    EXPECT_EQ(track->addEffect(nullptr), 1);
    EXPECT_EQ(track->addEffect(nullptr), 2);
}

TEST_F(TrackTest, GenericTrackElementHoldsAttributesAndMedias) {
    std::ostringstream empty;
    track->toXML(empty);
    // The text must match to the character, including the two spaces before the closing bracket.
    // The ids follow the order of writing: the track gets 1, its attribute 2.
    EXPECT_EQ(empty.str(), "<GenericTrack id=\"1\"  >\n"
                           " <Attributes>\n"
                           "  <Attribute id=\"2\" value=\"\" name=\"ident\"/>\n"
                           " </Attributes>\n"
                           " <Medias>\n"
                           " </Medias>\n"
                           "</GenericTrack>\n");
    place(track, 10, 5);
    std::ostringstream full;
    track->toXML(full);
    // Checks just that a child element, indented by two spaces, directly follows the opening tag,
    // so the test does not depend on the rest of the clip's markup.
    EXPECT_NE(full.str().find(" <Medias>\n  <"), std::string::npos) << full.str();
    EXPECT_NE(full.str().find("start=\"10\""), std::string::npos) << full.str();
}

} // namespace
} // namespace VtTrackTest

namespace VtTrackTest {
namespace {

// A clip with one double parameter "opacity" whose copies carry the source's
// edge modifications, bound to the copy's own parameter.
class EdgeClip : public KindClip {
public:
    EdgeClip(std::shared_ptr<VtTest::TestLockOwner> const& lock, long long duration)
        : KindClip(lock, duration, MediaKind::IMFile),
          opacity(std::make_shared<InterpolatingParam<double>>(lock, "opacity", nullptr)) {}
    // The parameter is cloned, not shared; otherwise an edit to the copy's opacity would change
    // the source as well.
    EdgeClip(EdgeClip const& other) : KindClip(other), opacity(sharedClone(other.opacity)) {}
    // Must agree with the number of entries that `parameterVector` puts into its list.
    int numParameters() const override { return 1; }
    std::unique_ptr<ParameterList> parameterVector() const override {
        auto list = std::make_unique<ParameterList>(projectMutex());
        list->push_back(opacity);
        return list;
    }
    // The edge modifications are set up after the copy constructor has finished, because they are
    // bound to the copy's own parameter, which must exist by then. The caller owns the result.
    EdgeClip* clone() const override {
        auto* copy = new EdgeClip(*this);
        EdgeModCloneUtil::setupLeftMods(copy, copy, this);
        EdgeModCloneUtil::setupRightMods(copy, copy, this);
        return copy;
    }

    std::shared_ptr<InterpolatingParam<double>> opacity;
};

// One cut of a clip at 0..100: the range to copy, the lengths of the left and right edge
// modifications, the range the copy should have, and which modifications it should keep.
struct EdgeCut {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    char const* name;
    Range<long long> span;
    long long left;
    long long right;
    Range<long long> copied;
    bool keepsLeft;
    bool keepsRight;
};

class EdgeCutTest : public ::testing::TestWithParam<EdgeCut>, public TrackFixture {};

TEST_P(EdgeCutTest, CutCopiesKeepOnlyWholeEdgeModifications) {
    auto const& cut = GetParam();
    auto track = std::make_shared<GenericTrack>(lock);
    auto media = std::make_shared<EdgeClip>(lock, 100);
    track->addMedia(media, 0);
    media->setLeftEdgeModificationLength("Video", SafeRational(cut.left));
    media->addLeftEdgeModification("Video", EdgeModification(media->opacity, FadeInFunc()));
    media->setRightEdgeModificationLength("Video", SafeRational(cut.right));
    media->addRightEdgeModification("Video", EdgeModification(media->opacity, FadeInFunc()));

    auto copyTrack = track->copyPortion(cut.span, nullptr);
    ASSERT_EQ(copyTrack->numMedias(), 1);
    auto copy = std::dynamic_pointer_cast<EdgeClip>(copyTrack->medias().begin()->second);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->trackRange(), cut.copied);
    // A modification is kept whole or dropped whole, never shortened; when it is dropped, its
    // length goes back to 0 too.
    EXPECT_EQ(copy->leftEdgeModifications("Video").size(), cut.keepsLeft ? 1U : 0U);
    EXPECT_EQ(copy->leftEdgeModificationLength("Video"), SafeRational(cut.keepsLeft ? cut.left : 0));
    EXPECT_EQ(copy->rightEdgeModifications("Video").size(), cut.keepsRight ? 1U : 0U);
    EXPECT_EQ(copy->rightEdgeModificationLength("Video"), SafeRational(cut.keepsRight ? cut.right : 0));
    // The source keeps everything.
    EXPECT_EQ(media->leftEdgeModifications("Video").size(), 1U);
    EXPECT_EQ(media->rightEdgeModifications("Video").size(), 1U);
}

// A right length of 30 covers 70..100 and survives a cut at 50; a length of 60 covers 40..100, is
// cut into and goes. "ShortStart" holds 5 of the 10 left ticks and loses them, while in
// "StartOnly" the 50 left ticks fit 0..50 exactly and stay.
INSTANTIATE_TEST_SUITE_P(Spans, EdgeCutTest,
                         ::testing::Values(EdgeCut{"EndSurvives", {50, 100}, 10, 30, {50, 50}, false, true},
                                           EdgeCut{"EndReached", {50, 100}, 10, 60, {50, 50}, false, false},
                                           EdgeCut{"Middle", {20, 60}, 10, 10, {20, 60}, false, false},
                                           EdgeCut{"ShortStart", {0, 5}, 10, 10, {0, 5}, false, false},
                                           EdgeCut{"Whole", {0, 100}, 10, 30, {0, 100}, true, true},
                                           EdgeCut{"WiderThanClip", {-50, 300}, 40, 40, {0, 100}, true, true},
                                           EdgeCut{"StartOnly", {0, 50}, 50, 10, {0, 50}, true, false}),
                         [](auto const& info) { return std::string(info.param.name); });

// A copy must be owned through the clip's shared-ownership face: effects,
// transitions and every later lookup of the copy hand out shared pointers to it.
TEST_F(TrackTest, CopiesOfPictureClipsAndGroupsKnowTheirOwner) {
    // Three different kinds of clip, since each brings its own clone into the shared copy.
    std::vector<std::shared_ptr<Media>> sources{std::make_shared<VtClipTest::TestImage>(lock, 0, 50),
                                                Group::create(Range<long long>(0, 40), lock), clip(30)};
    for (auto const& source : sources) {
        auto copy = TrackMediaOps::sharedCopy(*source);
        auto* faces = dynamic_cast<MediaFaces*>(copy.get());
        ASSERT_NE(faces, nullptr);
        std::shared_ptr<Media> self;
        // `shared_from_this` throws when no shared pointer has registered itself with the object,
        // which happens if a copy is wrapped through a type that does not show that base.
        ASSERT_NO_THROW(self = faces->shared_from_this());
        EXPECT_EQ(self, copy);
        EXPECT_EQ(copy->trackRange(), source->trackRange());
    }
}

} // namespace
} // namespace VtTrackTest
