/*
 * Exercises a timeline as the holder of mixers and, through them, of tracks and clips: adding and
 * removing, reports to observers, queries, cloning, XML output and partial copies. The fixture
 * supplies one timeline and the lock owner its pieces are built with; pieces built with another
 * owner are refused as foreign. Tests normally add a mixer, create a track on it, then place clips
 * at start ticks. Failures are checked by exception type or message, and observer reports by the
 * exact order of the lines a recorder collects.
 */
#include "medialib/timeline/Timeline.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SharedClone.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/AddRemoveException.h"
#include "medialib/exceptions/TypeException.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/GenericMixer.h"
#include "medialib/timeline/GenericTrack.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/ImageTrack.h"
#include "medialib/timeline/VisualTrack.h"
#include "support/RecordingObserver.h"
#include "timeline/TimelineTestSupport.h"

#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace {

using namespace VtMediaLib;
using VtTimelineTest::KindImage;
using VtTimelineTest::ReportRecorder;

class TimelineTest : public ::testing::Test {
protected:
    // Tests that fill an audio track pass MediaKind::AMFile; the default kind is used on visual
    // and generic tracks.
    std::shared_ptr<KindImage> image(long long duration, MediaKind kind = MediaKind::IMFile,
                                     Source const* source = nullptr) {
        return KindImage::create(m_lock, duration, kind, source);
    }

    // A named generic mixer with one track holding clips at the given (start, duration) pairs.
    std::shared_ptr<GenericMixer> namedMixer(std::string const& name,
                                             std::vector<std::pair<long long, long long>> const& clips) {
        auto mixer = std::make_shared<GenericMixer>(m_lock);
        m_timeline->addMixer(name, mixer);
        // Asking for the base Track type lets the mixer decide the concrete kind, and -1 appends.
        // An empty clip list still leaves one empty track, which several tests fill or borrow.
        auto track = m_timeline->newTrack<Track>(mixer, -1);
        for (auto const& [start, duration] : clips)
            track->addMedia(image(duration), start);
        return mixer;
    }

    static std::string written(Timeline const& timeline) {
        std::ostringstream out;
        XMLOptions options(out);
        timeline.toXML(options, 0, std::string());
        // Ids are removed together with their leading space, so the expected text need not predict
        // how objects are numbered.
        return std::regex_replace(out.str(), std::regex(" id=\"[0-9]+\""), "");
    }

    // Catches E and types derived from it; anything else escapes and fails the test. The fallback
    // text makes a missing throw show up as an ordinary string mismatch.
    template <class E, class F> static std::string messageOf(F&& f) {
        try {
            f();
        } catch (E const& e) {
            return e.what();
        }
        return "no exception";
    }

    // Must stay declared before the timeline: members are initialised in declaration order, and
    // the timeline's constructor takes this lock.
    std::shared_ptr<VtTest::TestLockOwner> m_lock = VtTest::TestLockOwner::create();
    std::shared_ptr<Timeline> m_timeline = std::make_shared<Timeline>(m_lock);
};

// --- data model ---

TEST_F(TimelineTest, NewTimelineIsEmpty) {
    EXPECT_FALSE(m_timeline->hasVisualMixer());
    EXPECT_FALSE(m_timeline->hasAudioMixer());
    EXPECT_EQ(m_timeline->visualMixer(), nullptr);
    EXPECT_TRUE(m_timeline->mixerNames().empty());
    // An unknown name gives null instead of throwing.
    EXPECT_EQ(m_timeline->mixer("anything"), nullptr);
    // The canvas stays 0 by 0 until a visual mixer brings a size.
    EXPECT_EQ(m_timeline->attributeWidth()->value(), 0.0f);
    EXPECT_EQ(m_timeline->attributeHeight()->value(), 0.0f);
    EXPECT_EQ(m_timeline->backgroundColor()->value(), Color(0, 0, 0, 255));
    EXPECT_EQ(m_timeline->description(), "");
    EXPECT_EQ(m_lock->readHolds(), 0);
}

TEST_F(TimelineTest, ParametersAreMarkersAndTableOfContents) {
    // The count and the list differ: numParameters gives 1, while the list holds the markers and
    // then the table of contents. The camera parameters are in neither, although they are written
    // to the XML.
    EXPECT_EQ(m_timeline->numParameters(), 1);
    auto const list = m_timeline->parameterVector();
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0], std::shared_ptr<ParameterInterface const>(m_timeline->markerParam()));
    EXPECT_EQ((*list)[1], std::shared_ptr<ParameterInterface const>(m_timeline->toc()));
    EXPECT_NE(m_timeline->paramWithName("toc"), nullptr);
}

TEST_F(TimelineTest, EveryConversionIsTheIdentity) {
    // A negative time and a fraction between ticks show that nothing is clamped or rounded on the
    // way through.
    for (SafeRational const t : {SafeRational(-7), SafeRational(5, 3), SafeRational(0)}) {
        EXPECT_EQ(m_timeline->parentTimeToThisTime(t), t);
        EXPECT_EQ(m_timeline->parentTimeToEffectTime(t), t);
        EXPECT_EQ(m_timeline->clippingParentTimeToThisTime(t), t);
        EXPECT_EQ(m_timeline->fromGlobalToParametricTime(t), t);
        EXPECT_EQ(m_timeline->clippingFromGlobalToParametricTime(t), t);
        EXPECT_EQ(m_timeline->toParameterTime(nullptr, t).asRational(), t);
        EXPECT_EQ(m_timeline->fromParameterTime(nullptr, RationalTime(t)), t);
    }
    EXPECT_EQ(m_timeline->rationalScalar(), SafeRational(1));
    // The timeline is the top of the conversion chain, so a parent given to it is not kept.
    m_timeline->setTimeConverterParent(m_timeline.get());
    EXPECT_EQ(m_timeline->timeConverterParent(), nullptr);
}

TEST_F(TimelineTest, ProjectionUsesOnlyTheViewportSize) {
    m_timeline->newVisualMixer(1280, 720);
    // The two rectangles differ only in their position, so equal transforms show that the position
    // plays no part.
    EXPECT_EQ(m_timeline->projectionTransformAtTime(0, Rect<int>(-640, -360, 1280, 720)),
              m_timeline->projectionTransformAtTime(0, Rect<int>(10, 20, 1280, 720)));
}

// --- mixers ---

TEST_F(TimelineTest, NewVisualMixerSharesTheCanvasSize) {
    auto const mixer = m_timeline->newVisualMixer(1280, 720);
    EXPECT_EQ(m_timeline->attributeWidth()->value(), 1280.0f);
    EXPECT_EQ(m_timeline->attributeHeight()->value(), 720.0f);
    // Compares pointers, not values: mixer and timeline must hold the same attribute object, so a
    // later change through either is seen by both.
    EXPECT_EQ(std::shared_ptr<Attribute<float> const>(mixer->attributeWidth()), m_timeline->attributeWidth());
    EXPECT_EQ(mixer->parentTimeline().lock(), m_timeline);
    // A timeline holds at most one visual mixer. The refused call must also leave the first one in
    // place, which the last check confirms.
    EXPECT_EQ(messageOf<AddRemoveException>([&] { m_timeline->newVisualMixer(10, 10); }),
              "Can't create a new video mixer if we already have one");
    EXPECT_EQ(m_timeline->visualMixer(), mixer);
}

TEST_F(TimelineTest, VisualMixerSharesTheCameraAndTheCanvasIsReadThroughItsSource) {
    auto const mixer = m_timeline->newVisualMixer(1280, 720);
    // Moves the third component of the eye to 1000. The mixer then reports a distance of 1000,
    // which it can only do by reading the timeline's own camera parameters.
    m_timeline->eyePositionParam()->at(2)->changeKeyFrame(RationalTime(0), 1000.0);
    EXPECT_DOUBLE_EQ(mixer->distanceBetweenEyeAndLookAt(0), 1000.0);
    EXPECT_EQ(mixer->cameraTransformAtTime(0), m_timeline->cameraTransformAtTime(0));
    EXPECT_EQ(mixer->eyePositionParam(), m_timeline->eyePositionParam());

    auto const* canvas = dynamic_cast<CanvasSizeSource const*>(m_timeline.get());
    ASSERT_NE(canvas, nullptr);
    // Written through the mixer and read back through the timeline's canvas interface; the height
    // stays 720 because only the width was touched.
    mixer->attributeWidth()->setValue(800.0f);
    EXPECT_EQ(canvas->attributeWidth()->value(), 800.0f);
    EXPECT_EQ(canvas->attributeHeight()->value(), 720.0f);

    // A copy of the timeline has its own camera, shared with its own visual mixer.
    auto const copy = sharedClone(std::shared_ptr<Timeline const>(m_timeline));
    EXPECT_EQ(copy->visualMixer()->eyePositionParam(), copy->eyePositionParam());
    EXPECT_NE(copy->eyePositionParam(), m_timeline->eyePositionParam());
}

TEST_F(TimelineTest, RemovedVisualMixerComesBackWithItsTracks) {
    auto const mixer = m_timeline->newVisualMixer(1280, 720);
    m_timeline->newTrack<VisualTrack>(mixer, -1)->addMedia(image(10), 0);
    // The removed mixer is handed back, so holding the result keeps its tracks and clips for a
    // later return.
    auto const removed = m_timeline->removeVisualMixer();
    EXPECT_EQ(removed, mixer);
    EXPECT_FALSE(m_timeline->hasVisualMixer());
    // Removal has to clear the mixer's link to its timeline, or the mixer would still claim a
    // parent that no longer lists it.
    EXPECT_TRUE(removed->parentTimeline().expired());
    // This overload takes an existing mixer and no size. The mixer must come back with its track
    // and share the timeline's size attributes again.
    m_timeline->newVisualMixer(removed);
    EXPECT_EQ(m_timeline->visualMixer(), mixer);
    EXPECT_EQ(mixer->numTracks(), 1);
    EXPECT_EQ(std::shared_ptr<Attribute<float> const>(mixer->attributeHeight()),
              m_timeline->attributeHeight());
}

TEST_F(TimelineTest, RemoveMixerCoversEveryKind) {
    VtTest::RecordingObserver observer;
    m_timeline->attach(&observer);
    auto const visual = m_timeline->newVisualMixer(10, 10);
    // Reset after the mixer is created, so that the count covers the removal alone, which sends
    // two updates.
    observer.updates = 0;
    m_timeline->removeMixer(visual);
    EXPECT_FALSE(m_timeline->hasVisualMixer());
    EXPECT_EQ(observer.updates, 2);
    // The observer is a local that dies before the fixture's timeline, so it must be detached
    // within the test.
    m_timeline->detach(&observer);

    // With no visual mixer present, null is taken as a request to remove that one, hence the video
    // message.
    EXPECT_EQ(messageOf<AddRemoveException>([&] { m_timeline->removeMixer(nullptr); }),
              "Can't remove a video mixer if we don't have one");
    m_timeline->newVisualMixer(10, 10);
    // Shares the project's lock owner but was never added, so it counts as unknown and not as
    // foreign.
    auto const stranger = std::make_shared<GenericMixer>(m_lock);
    EXPECT_EQ(messageOf<VtMediaLibException>([&] { m_timeline->removeMixer(stranger); }),
              "unable to find mixer");

    auto const audio = m_timeline->newAudioMixer(48000, 16, 2);
    m_timeline->removeMixer(audio);
    EXPECT_FALSE(m_timeline->hasAudioMixer());
    EXPECT_EQ(messageOf<AddRemoveException>([&] { m_timeline->removeAudioMixer(); }),
              "Can't remove an audio mixer if we don't have one");

    auto const named = namedMixer("a", {});
    m_timeline->removeMixer(named);
    // Removing by pointer also frees the name under which the mixer was stored.
    EXPECT_EQ(m_timeline->mixer("a"), nullptr);
    EXPECT_TRUE(named->parentTimeline().expired());
}

TEST_F(TimelineTest, NamedMixersListBackwardsAndOverwrite) {
    for (char const* name : {"b", "a", "c"})
        m_timeline->addMixer(name, std::make_shared<GenericMixer>(m_lock));
    // The names come in reverse alphabetical order, not in the order of insertion, which was b, a,
    // c. Walks and XML output use the forward order instead.
    EXPECT_EQ(m_timeline->mixerNames(), (std::list<std::string>{"c", "b", "a"}));
    auto const y = std::make_shared<GenericMixer>(m_lock);
    // Adding under a name already in use replaces the earlier mixer without an error.
    m_timeline->addMixer("a", y);
    EXPECT_EQ(m_timeline->mixer("a"), y);
}

// --- tracks ---

TEST_F(TimelineTest, NewTrackNeedsTheMixerOfItsKind) {
    EXPECT_THROW(m_timeline->newTrack<VisualTrack>(nullptr, -1), AddRemoveException);
    auto const visual = m_timeline->newVisualMixer(10, 10);
    auto const audio = m_timeline->newAudioMixer(48000, 16, 2);
    EXPECT_EQ(messageOf<VtMediaLibException>([&] { m_timeline->newTrack<VisualTrack>(audio, -1); }),
              "can't add visual tracks to mixer");
    EXPECT_EQ(messageOf<VtMediaLibException>([&] { m_timeline->newTrack<AudioTrack>(visual, -1); }),
              "can't add audio tracks to mixer");
    // An image track is refused with a type error even on a visual mixer.
    EXPECT_THROW(m_timeline->newTrack<ImageTrack>(visual, -1), TypeException);
    // None of the refused calls may leave a track behind.
    EXPECT_EQ(visual->numTracks(), 0);
    EXPECT_TRUE(m_timeline->newTrack<VisualTrack>(visual, -1));
}

TEST_F(TimelineTest, AnyKindTrackFollowsTheMixer) {
    auto const audio = m_timeline->newAudioMixer(48000, 16, 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<AudioTrack>(m_timeline->newTrack<Track>(audio, -1)));
    auto const named = namedMixer("n", {});
    EXPECT_TRUE(std::dynamic_pointer_cast<GenericTrack>(m_timeline->newTrack<Track>(named, -1)));
    // The group is never placed on the timeline, yet its mixer is accepted because it shares the
    // lock owner. The mixer further down is built with another owner and is refused.
    auto const group = Group::create(Range<long long>(0, 10), m_lock);
    EXPECT_TRUE(std::dynamic_pointer_cast<GenericTrack>(m_timeline->newTrack<Track>(group->mixer(), -1)));
    auto const otherProject = VtTest::TestLockOwner::create();
    auto const foreign = std::make_shared<GenericMixer>(otherProject);
    EXPECT_EQ(messageOf<AddRemoveException>([&] { m_timeline->newTrack<Track>(foreign, -1); }),
              "unable to add track to mixer we don't own");
}

TEST_F(TimelineTest, TrackIndexRules) {
    auto const visual = m_timeline->newVisualMixer(10, 10);
    m_timeline->newTrack<VisualTrack>(visual, -1);
    m_timeline->newTrack<VisualTrack>(visual, -1);
    // With two tracks, 5 lies beyond the end and -2 is not the append value, so both throw and the
    // count stays 2. An index equal to the count, here 2, is accepted and appends.
    EXPECT_THROW(m_timeline->newTrack<VisualTrack>(visual, 5), ValueException<int>);
    EXPECT_THROW(m_timeline->newTrack<VisualTrack>(visual, -2), ValueException<int>);
    EXPECT_EQ(visual->numTracks(), 2);
    m_timeline->newTrack<VisualTrack>(visual, 2);
    EXPECT_EQ(visual->numTracks(), 3);
}

TEST_F(TimelineTest, RemovedTrackGoesBackWhereItWas) {
    auto const visual = m_timeline->newVisualMixer(10, 10);
    auto const first = m_timeline->newTrack<VisualTrack>(visual, -1);
    m_timeline->newTrack<VisualTrack>(visual, -1);
    m_timeline->newTrack<VisualTrack>(visual, -1);
    // The result records the track, its mixer and its old index, which is all that addTrack needs
    // to undo the removal.
    RemoveTrackInfo const info = m_timeline->removeTrack(visual, first);
    EXPECT_EQ(info.index(), 0);
    EXPECT_EQ(info.track(), first);
    EXPECT_EQ(info.mixer(), visual);
    // Putting it back at index 0 places it before the two remaining tracks; -1 would have put it
    // last.
    m_timeline->addTrack(visual, info.track(), info.index());
    EXPECT_EQ(visual->indexForTrack(first), 0);
}

TEST_F(TimelineTest, RemoveTrackChecksProjectThenMixer) {
    auto const visual = m_timeline->newVisualMixer(10, 10);
    // This track fails on both counts, being neither of this project nor on the mixer, so the
    // message shows that the project is checked first.
    auto const foreign = std::make_shared<VisualTrack>(VtTest::TestLockOwner::create());
    EXPECT_EQ(messageOf<VtMediaLibException>([&] { m_timeline->removeTrack(visual, foreign); }),
              "track doesn't belong to project");
    auto const named = namedMixer("n", {});
    // Belongs to the same project but sits on the named mixer, so it passes the project check and
    // fails the mixer check.
    auto const elsewhere = *named->trackBegin();
    // The exception is a template over the type of the offending value, so the catch must name the
    // pointer to const Track exactly.
    EXPECT_EQ(messageOf<ValueException<std::shared_ptr<Track const>>>(
                  [&] { m_timeline->removeTrack(visual, elsewhere); }),
              "trying to remove a track not on mixer");
    // No audio mixer exists here, and that is reported ahead of the null track.
    EXPECT_EQ(messageOf<AddRemoveException>([&] { m_timeline->removeAudioTrack(nullptr); }),
              "Can't remove a audio track if we don't have an audio mixer");
}

// --- add observers ---

TEST_F(TimelineTest, MixerEntryAndExitAreReportedWholeAndInOrder) {
    ReportRecorder recorder;
    auto const mixer = std::make_shared<GenericMixer>(m_lock);
    auto const t1 = std::make_shared<GenericTrack>(m_lock);
    auto const t2 = std::make_shared<GenericTrack>(m_lock);
    auto const c1 = image(10), c2 = image(10);
    // The mixer is filled before it joins the timeline, so a single addMixer call has to report
    // the whole content.
    mixer->addTrack(t1, -1);
    mixer->addTrack(t2, -1);
    t1->addMedia(c1, 0);
    t1->addMedia(c2, 20);
    // The recorder finds its labels by object address, so tracks and clips must be registered
    // before the first report.
    recorder.names = {{t1.get(), "T1"}, {t2.get(), "T2"}, {c1.get(), "C1"}, {c2.get(), "C2"}};
    m_timeline->attachAddObserver(&recorder);

    m_timeline->addMixer("m", mixer);
    // On entry a container is reported before its content: the mixer, then each track followed by
    // its clips.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"addMixer", "addTrack T1", "addMedia C1",
                                                        "addMedia C2", "addTrack T2"}));
    recorder.lines.clear();
    m_timeline->removeMixer(mixer);
    // On exit the content goes first: the clips of T1, then T1, then the empty T2, and the mixer
    // last. Clips keep their forward order and are not reversed.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"removeMedia C1", "removeMedia C2", "removeTrack T1",
                                                        "removeTrack T2", "removeMixer"}));
    m_timeline->detachAddObserver(&recorder);
}

TEST_F(TimelineTest, TrackWithClipsIsHeardTwicePerClip) {
    ReportRecorder recorder;
    auto const audio = m_timeline->newAudioMixer(48000, 16, 2);
    auto const track = std::make_shared<AudioTrack>(m_lock);
    auto const a = image(10, MediaKind::AMFile), b = image(10, MediaKind::AMFile);
    track->addMedia(a, 0);
    track->addMedia(b, 10);
    recorder.names = {{track.get(), "T"}, {a.get(), "A"}, {b.get(), "B"}};
    m_timeline->attachAddObserver(&recorder);
    m_timeline->addTrack(audio, track, -1);
    // Adding a filled track reports the track once and then its clips in two full passes, whereas
    // a filled mixer reports each clip once. An observer that counts clips must allow for the
    // repeat.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"addTrack T", "addMedia A", "addMedia B",
                                                        "addMedia A", "addMedia B"}));
    recorder.lines.clear();
    m_timeline->removeAudioTrack(track);
    // Removal mirrors this: two passes over the clips while the track is still to come, then the
    // track itself.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"removeMedia A", "removeMedia B", "removeMedia A",
                                                        "removeMedia B", "removeTrack T"}));
    m_timeline->detachAddObserver(&recorder);
}

TEST_F(TimelineTest, ObserverAttachedTwiceHearsTwiceAndLeavesAtOnce) {
    ReportRecorder recorder;
    m_timeline->attachAddObserver(&recorder);
    // Registering twice is not merged, so the single new track below produces two lines.
    m_timeline->attachAddObserver(&recorder);
    auto const audio = m_timeline->newAudioMixer(48000, 16, 2);
    // Unlike addMixer for a named mixer, creating an audio mixer sends no report to add observers.
    EXPECT_TRUE(recorder.lines.empty());
    auto const track = m_timeline->newTrack<AudioTrack>(audio, -1);
    EXPECT_EQ(recorder.lines.size(), 2u);
    // One detach drops both registrations: the clip added next leaves the count at 2. The second
    // detach at the end finds nothing and is accepted.
    m_timeline->detachAddObserver(&recorder);
    track->addMedia(image(10, MediaKind::AMFile), 0);
    EXPECT_EQ(recorder.lines.size(), 2u);
    m_timeline->detachAddObserver(&recorder);
}

TEST_F(TimelineTest, ClipsInsideGroupsAreNotReported) {
    ReportRecorder recorder;
    auto const named = namedMixer("n", {});
    auto const group = Group::create(Range<long long>(0, 100), m_lock);
    (*named->trackBegin());
    // The mixer's iterator yields tracks as const, so the cast is needed to add a clip. The group
    // goes in before the recorder is attached, which keeps its own arrival out of the lines.
    std::const_pointer_cast<Track>(*named->trackBegin())->addMedia(group, 0);
    m_timeline->attachAddObserver(&recorder);
    auto const inner = std::make_shared<GenericTrack>(m_lock);
    // Both the track and its clip arrive inside the group's mixer, and neither reaches the
    // timeline's observers.
    group->mixer()->addTrack(inner, -1);
    inner->addMedia(image(10), 0);
    EXPECT_TRUE(recorder.lines.empty());
    m_timeline->detachAddObserver(&recorder);
}

// --- queries ---

TEST_F(TimelineTest, QueriesOnAnEmptyTimeline) {
    // An empty timeline answers with zeros and empty lists, not with errors.
    EXPECT_EQ(m_timeline->startTime(), 0);
    EXPECT_EQ(m_timeline->endTime(), 0);
    EXPECT_EQ(m_timeline->duration(), 0);
    EXPECT_TRUE(m_timeline->allMedias()->empty());
    EXPECT_TRUE(m_timeline->allMediasAtTime(0)->empty());
    EXPECT_TRUE(m_timeline->allSources()->empty());
    EXPECT_EQ(m_timeline->numTracks(), 0);
    EXPECT_FALSE(m_timeline->hasInstanceOf(nullptr));
}

TEST_F(TimelineTest, NamedMixersCountOnlyForTheEnd) {
    namedMixer("n", {{100, 100}});
    // The clip covers ticks 100 to 200, yet the start is 0 because named mixers are ignored there.
    // The end does include them, so the duration is 200 - 0 = 200, not the clip's 100.
    EXPECT_EQ(m_timeline->startTime(), 0);
    EXPECT_EQ(m_timeline->endTime(), 200);
    EXPECT_EQ(m_timeline->duration(), 200);
}

TEST_F(TimelineTest, EmptyAudioMixerPullsTheStartToZero) {
    auto const visual = m_timeline->newVisualMixer(10, 10);
    m_timeline->newTrack<VisualTrack>(visual, -1)->addMedia(image(10), 50);
    EXPECT_EQ(m_timeline->startTime(), 50);
    m_timeline->newAudioMixer(48000, 16, 2);
    // An audio mixer without clips counts as starting at 0, and the smaller of 50 and 0 wins.
    EXPECT_EQ(m_timeline->startTime(), 0);
}

TEST_F(TimelineTest, ClipsAtATickAreHalfOpen) {
    auto const visual = m_timeline->newVisualMixer(10, 10);
    auto const track = m_timeline->newTrack<VisualTrack>(visual, -1);
    auto const first = image(30), next = image(10);
    // The clip starts at 30 and lasts 30, so ticks 30 to 59 belong to it and 60 does not. A clip
    // placed at 60 can therefore follow without overlap and is the one found there.
    track->addMedia(first, 30);
    EXPECT_EQ(m_timeline->allMediasAtTime(30)->front(), first);
    EXPECT_EQ(m_timeline->allMediasAtTime(59)->front(), first);
    EXPECT_TRUE(m_timeline->allMediasAtTime(60)->empty());
    track->addMedia(next, 60);
    EXPECT_EQ(m_timeline->allMediasAtTime(60)->front(), next);
}

TEST_F(TimelineTest, WalkOrderIsVisualAudioThenNames) {
    auto const b = namedMixer("b", {{0, 10}});
    auto const a = namedMixer("a", {{0, 10}});
    auto const visual = m_timeline->newVisualMixer(10, 10);
    auto const v = image(10);
    // Added last and placed at tick 500, this clip still comes first, so the walk follows neither
    // insertion order nor time. The named mixers follow in alphabetical order, a before b,
    // although b was added first.
    m_timeline->newTrack<VisualTrack>(visual, -1)->addMedia(v, 500);
    auto const all = m_timeline->allMedias();
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ(all->front(), v);
    EXPECT_EQ(*std::next(all->begin()), (*a->trackBegin())->mediaBegin()->second);
    EXPECT_EQ(m_timeline->numTracks(), 3);
}

TEST_F(TimelineTest, GroupsCountAsOneClipButInstancesAreFoundInside) {
    Source const* source = reinterpret_cast<Source const*>(0x1000);
    // Owns nothing and never touches the object: only the address is compared. (A deleter-owning
    // pointer would write into a Source's enable_shared_from_this part, where there is none.)
    std::shared_ptr<Source const> const sourcePtr(std::shared_ptr<void>(), source);
    auto const named = namedMixer("n", {});
    auto const group = Group::create(Range<long long>(0, 100), m_lock);
    std::const_pointer_cast<Track>(*named->trackBegin())->addMedia(group, 0);
    auto const inner = std::make_shared<GenericTrack>(m_lock);
    group->mixer()->addTrack(inner, -1);
    inner->addMedia(image(10, MediaKind::IMFile, source), 0);

    // The group counts as one clip and its inner track is not counted, so both totals stay 1.
    EXPECT_EQ(m_timeline->allMedias()->size(), 1u);
    EXPECT_EQ(m_timeline->numTracks(), 1);
    auto const instances = m_timeline->instancesOf(sourcePtr);
    ASSERT_EQ(instances->size(), 1u);
    // The search looks inside the group but returns the group itself, the clip that sits on the
    // timeline's own track, and not the inner clip that uses the source.
    EXPECT_EQ(instances->front(), group);
    EXPECT_TRUE(m_timeline->hasInstanceOf(sourcePtr));
}

// --- copies ---

TEST_F(TimelineTest, CloneOfAnAudioOnlyTimeline) {
    m_timeline->newAudioMixer(48000, 16, 2);
    auto const copy = sharedClone(std::shared_ptr<Timeline const>(m_timeline));
    ASSERT_TRUE(copy->hasAudioMixer());
    EXPECT_FALSE(copy->hasVisualMixer());
    EXPECT_NE(copy->audioMixer(), m_timeline->audioMixer());
    // The cloned mixer's parent link must lead to the copy, not back to the original.
    EXPECT_EQ(copy->audioMixer()->parentTimeline().lock(), copy);
    ReportRecorder recorder;
    copy->attachAddObserver(&recorder);
    // A track created on the copy has to be reported to the copy's own observer, which shows that
    // the cloned mixer is connected to it.
    copy->newTrack<AudioTrack>(copy->audioMixer(), -1);
    EXPECT_EQ(recorder.lines.size(), 1u);
    copy->detachAddObserver(&recorder);
}

TEST_F(TimelineTest, CloneSharesCanvasWithItsOwnVisualMixerOnly) {
    m_timeline->newVisualMixer(1280, 720);
    namedMixer("n", {{0, 10}});
    m_timeline->toc()->addKeyFrame(RationalTime(5), "chapter", RationalTime(0));
    m_timeline->addMetaData<double>("rating", 4.5);
    auto const copy = sharedClone(std::shared_ptr<Timeline const>(m_timeline));
    // Cloning must rebuild the sharing inside the copy: its mixer and the copy hold one width
    // attribute, separate from the original's. Setting 640 on the copy therefore leaves the
    // original at 1280.
    EXPECT_EQ(std::shared_ptr<Attribute<float> const>(copy->visualMixer()->attributeWidth()),
              copy->attributeWidth());
    copy->attributeWidth()->setValue(640.0f);
    EXPECT_EQ(m_timeline->attributeWidth()->value(), 1280.0f);
    ASSERT_NE(copy->mixer("n"), nullptr);
    EXPECT_NE(copy->mixer("n"), m_timeline->mixer("n"));
    EXPECT_EQ(copy->mixer("n")->parentTimeline().lock(), copy);
    EXPECT_EQ(copy->toc()->numKeyFrames(), 1);
    ASSERT_NE(copy->metaDataPtr(), nullptr);
    EXPECT_EQ(copy->metaDataPtr()->count("rating"), 1u);
}

// --- document ---

TEST_F(TimelineTest, ElementOfANewTimeline) {
    std::string const text = written(*m_timeline);
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "<Timeline  >\n");
    EXPECT_NE(text.find(" <Attributes>\n"
                        "  <Attribute value=\"0\" name=\"width\"/>\n"
                        "  <Attribute value=\"0\" name=\"height\"/>\n"
                        "  <Attribute value=\"(0,0,0,255)\" name=\"backgroundColor\"/>\n"
                        " </Attributes>\n"
                        " <CaptionAttributes  >\n"),
              std::string::npos);
    std::smatch match;
    // The dot does not match a line break in this regex grammar, so the alternative with \n lets
    // the capture span several lines.
    ASSERT_TRUE(std::regex_search(text, match, std::regex(" <Parameters>\n((?:.|\n)*) </Parameters>\n")));
    std::string const parameters = match[1];
    std::vector<std::string> names;
    // Exactly two spaces before the bracket select the direct children of the block; elements
    // nested deeper are indented further and are skipped.
    std::regex const namePattern("^  <[A-Za-z]+ .*name=\"([A-Za-z]+)\"");
    std::istringstream lines(parameters);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, namePattern))
            names.push_back(m[1]);
    }
    // Only the six camera parameters appear: the table of contents is empty and so left out, and
    // markers are not written.
    EXPECT_EQ(names, (std::vector<std::string>{"eyePosition", "eyeLookAtPosition", "eyeUpVector", "fov",
                                               "nearClipDistance", "farClipDistance"}));
    EXPECT_EQ(text.find("Mixer"), std::string::npos);
    EXPECT_EQ(text.find("MetaData"), std::string::npos);
}

TEST_F(TimelineTest, TableOfContentsIsWrittenWhenItHasEntriesMarkersNever) {
    // The marker gets an entry first, so its absence from the text cannot be put down to an empty
    // parameter.
    m_timeline->markerParam()->addKeyFrame(RationalTime(1), "mark", RationalTime(0));
    std::string const before = written(*m_timeline);
    EXPECT_EQ(before.find("marker"), std::string::npos);
    m_timeline->toc()->addKeyFrame(RationalTime(5), "chapter", RationalTime(0));
    std::string const after = written(*m_timeline);
    auto const toc = after.find("name=\"toc\"");
    ASSERT_NE(toc, std::string::npos);
    // The table of contents comes after the last camera parameter.
    EXPECT_LT(after.find("name=\"farClipDistance\""), toc);
}

TEST_F(TimelineTest, MixersAreWrittenFirstInWalkOrder) {
    // The mixers are added in the reverse of the expected output order, so passing cannot be an
    // accident of insertion order.
    m_timeline->addMixer("b", std::make_shared<GenericMixer>(m_lock));
    // The quote, ampersand and less-than sign must be escaped in the attribute, or the written
    // document would not be well formed.
    m_timeline->addMixer("a\"&<", std::make_shared<GenericMixer>(m_lock));
    m_timeline->newAudioMixer(48000, 16, 2);
    m_timeline->newVisualMixer(10, 10);
    std::string const text = written(*m_timeline);
    auto const visual = text.find("  <VisualMixer");
    auto const audio = text.find("  <AudioMixer");
    auto const a = text.find("name=\"a&quot;&amp;&lt;\"");
    auto const b = text.find("name=\"b\"");
    // The line break and single space match the timeline's own block, not one indented more deeply
    // inside a mixer.
    auto const attributes = text.find("\n <Attributes>");
    EXPECT_LT(visual, audio);
    EXPECT_LT(audio, a);
    EXPECT_LT(a, b);
    EXPECT_LT(b, attributes);
}

// --- portion copies ---

TEST_F(TimelineTest, CopyByClipsKeepsOnlyTracksWithListedClips) {
    auto const visual = m_timeline->newVisualMixer(10, 10);
    m_timeline->newAudioMixer(48000, 16, 2);
    auto const t1 = m_timeline->newTrack<VisualTrack>(visual, -1);
    auto const t2 = m_timeline->newTrack<VisualTrack>(visual, -1);
    auto const t3 = m_timeline->newTrack<VisualTrack>(visual, -1);
    auto const a = image(10), b = image(10), c = image(10), d = image(10);
    t2->addMedia(a, 0);
    t2->addMedia(b, 20);
    t1->addMedia(c, 5);
    t3->addMedia(d, 7);

    Timeline::CloneMap map;
    // Both listed clips lie on t2, so t1, t3 and the empty audio mixer are left out. The map leads
    // from each source clip to its copy, and the copies keep their start ticks, 0 and 20.
    auto const copy = m_timeline->copyPortion(Timeline::MediaVector{a, b}, &map);
    EXPECT_EQ(map.size(), 2u);
    EXPECT_FALSE(copy->hasAudioMixer());
    ASSERT_TRUE(copy->hasVisualMixer());
    EXPECT_EQ(copy->visualMixer()->numTracks(), 1);
    EXPECT_EQ(map.at(a)->trackRange().start(), 0);
    EXPECT_EQ(map.at(b)->trackRange().start(), 20);

    // The map is optional. The clips are listed as d, c, but the copied tracks keep the mixer's
    // order, so the track of c, whose clip starts at 5, comes first.
    auto const second = m_timeline->copyPortion(Timeline::MediaVector{d, c}, nullptr);
    auto const tracks = second->visualMixer();
    ASSERT_EQ(tracks->numTracks(), 2);
    EXPECT_EQ((*tracks->trackBegin())->mediaBegin()->second->trackRange().start(), 5);
}

TEST_F(TimelineTest, CopyByRangeKeepsEveryChosenTrackAndCutsToTheRange) {
    auto const visual = m_timeline->newVisualMixer(10, 10);
    auto const audio = m_timeline->newAudioMixer(48000, 16, 2);
    auto const picture = m_timeline->newTrack<VisualTrack>(visual, -1);
    auto const empty = m_timeline->newTrack<VisualTrack>(visual, -1);
    auto const sound = m_timeline->newTrack<AudioTrack>(audio, -1);
    auto const v = image(100);
    picture->addMedia(v, 0);
    sound->addMedia(image(100, MediaKind::AMFile), 0);

    Timeline::CloneMap map;
    // Unlike a copy by clips, a copy by range keeps a chosen track even when it is empty, which
    // gives two tracks. The audio track was not chosen, so no audio mixer is made.
    Timeline::TrackSet const chosen{picture, empty};
    auto const copy = m_timeline->copyPortion(Range<long long>(10, 50), chosen, &map);
    ASSERT_TRUE(copy->hasVisualMixer());
    EXPECT_FALSE(copy->hasAudioMixer());
    EXPECT_EQ(copy->visualMixer()->numTracks(), 2);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.at(v)->trackRange(), Range<long long>(10, 50));
    // The cut is made on the copy alone; the source clip keeps its full range.
    EXPECT_EQ(v->trackRange(), Range<long long>(0, 100));
}

// A range copy follows one step of links: the linked audio clip's track is copied over the same
// range, and the two cut copies are linked as their sources are.
TEST_F(TimelineTest, CopyByRangePullsInLinkedTracksAndLinksTheCopies) {
    auto const visual = m_timeline->newVisualMixer(10, 10);
    auto const audio = m_timeline->newAudioMixer(48000, 16, 2);
    auto const picture = m_timeline->newTrack<VisualTrack>(visual, -1);
    auto const sound = m_timeline->newTrack<AudioTrack>(audio, -1);
    auto const other = m_timeline->newTrack<AudioTrack>(audio, -1);
    auto const v = image(100);
    auto const a = image(100, MediaKind::AMFile);
    auto const loose = image(100, MediaKind::AMFile);
    picture->addMedia(v, 0);
    sound->addMedia(a, 0);
    other->addMedia(loose, 0);
    v->link(a);

    Timeline::CloneMap map;
    // Only the picture track is chosen. The track of a comes along through the link, while the
    // third track, whose clip has no link, stays out, leaving one audio track in the copy.
    auto const copy = m_timeline->copyPortion(Range<long long>(10, 50), Timeline::TrackSet{picture}, &map);
    ASSERT_TRUE(copy->hasVisualMixer());
    ASSERT_TRUE(copy->hasAudioMixer());
    EXPECT_EQ(copy->visualMixer()->numTracks(), 1);
    EXPECT_EQ(copy->audioMixer()->numTracks(), 1);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(a)->trackRange(), Range<long long>(10, 50));
    EXPECT_TRUE(map.at(v)->isLinkedWith(map.at(a)));
    EXPECT_TRUE(map.at(a)->isLinkedWith(map.at(v)));
    // The sources keep their one link.
    EXPECT_FALSE(v->isLinkedWith(map.at(a)));

    // Copied alone, a linked clip's copy has no link.
    Timeline::CloneMap alone;
    m_timeline->copyPortion(Timeline::MediaVector{v}, &alone);
    ASSERT_EQ(alone.size(), 1u);
    // An empty link range: the partner was not in the list, so the copy must not keep a link to
    // the original audio clip.
    EXPECT_EQ(std::as_const(*alone.at(v)).linkBegin(), std::as_const(*alone.at(v)).linkEnd());
}

TEST_F(TimelineTest, NamedMixerWithoutChosenTracksIsLeftOut) {
    auto const n = namedMixer("n", {{0, 10}});
    namedMixer("m", {{0, 10}});
    // Both mixers have a clip in the range, so m is missing because its track was not chosen, not
    // for lack of content.
    Timeline::TrackSet const chosen{*n->trackBegin()};
    auto const copy = m_timeline->copyPortion(Range<long long>(0, 10), chosen, nullptr);
    EXPECT_NE(copy->mixer("n"), nullptr);
    EXPECT_EQ(copy->mixer("m"), nullptr);
}

} // namespace
