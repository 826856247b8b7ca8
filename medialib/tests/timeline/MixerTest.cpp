// The common mixer operations and the audio, generic and visual mixers.
#include "medialib/captions/ThreeDimensionalParameters.h"
#include "medialib/effects/Blur.h"
#include "medialib/exceptions/IndexException.h"
#include "medialib/exceptions/TypeException.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/GenericMixer.h"
#include "medialib/timeline/ImageTrack.h"
#include "medialib/timeline/VisualMixer.h"
#include "support/FakeTimelineModel.h"
#include "timeline/TrackTestSupport.h"

#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <utility>
#include <vector>

namespace VtTrackTest {
namespace {

// The lock, place and clip helpers come from TrackFixture. As a base class it is constructed
// first, so the lock is ready when the mixer member is built from it.
class MixerTest : public ::testing::Test, public TrackFixture {
protected:
    // Index -1 appends. An index the mixer refuses throws out of this helper before a track is
    // returned.
    std::shared_ptr<GenericTrack> addTrack(int index = -1) {
        auto track = std::make_shared<GenericTrack>(lock);
        mixer->addTrack(track, index);
        return track;
    }

    std::shared_ptr<GenericMixer> mixer = std::make_shared<GenericMixer>(lock);
};

TEST_F(MixerTest, TracksGoInAtTheIndexAndAreAttached) {
    // The third call inserts at 1 and pushes the second track to 2. The fourth uses 3, which
    // equals the count at that moment and therefore appends.
    auto first = addTrack();
    auto last = addTrack(-1);
    auto middle = addTrack(1);
    auto appended = addTrack(3);
    EXPECT_EQ(mixer->numTracks(), 4);
    EXPECT_EQ(mixer->trackAtIndex(0u), first);
    EXPECT_EQ(mixer->trackAtIndex(1u), middle);
    EXPECT_EQ(mixer->trackAtIndex(2u), last);
    EXPECT_EQ(mixer->trackAtIndex(3u), appended);
    EXPECT_EQ(mixer->indexForTrack(last), 2);
    EXPECT_EQ(middle->parentMixer().lock(), mixer);
    // The cast converts the mixer to its EffectTimeConverter base, so that both sides of the
    // comparison have the type the track keeps as its parent.
    EXPECT_EQ(middle->timeConverterParent(), static_cast<EffectTimeConverter*>(mixer.get()));

    // With four tracks, -1 and 0 to 4 are accepted, so -2 and 5 are the nearest values outside on
    // either side. The exception carries the refused index.
    for (int bad : {-2, 5}) {
        try {
            addTrack(bad);
            FAIL() << bad;
        } catch (ValueException<int> const& e) {
            EXPECT_STREQ(e.what(), "invalid index");
            EXPECT_EQ(e.getValue(), bad);
        }
    }
    // A refused add leaves the count as it was.
    EXPECT_EQ(mixer->numTracks(), 4);
}

TEST_F(MixerTest, TrackAtIndexBeyondTheCountIsAnIndexError) {
    addTrack();
    addTrack();
    auto last = addTrack();
    // Three tracks make 2 the last valid index. Index 3 equals the count, which is fine for adding
    // but not for reading.
    EXPECT_EQ(std::as_const(*mixer).trackAtIndex(2u), last);
    try {
        std::as_const(*mixer).trackAtIndex(3u);
        FAIL();
    } catch (IndexException const& e) {
        EXPECT_STREQ(e.what(), "Invalid index:3");
    }
}

TEST_F(MixerTest, AddObserversHearOfTheTrackThenItsClips) {
    auto track = std::make_shared<GenericTrack>(lock);
    // The later clip is placed first, yet the reports below come in order of start time, 0 before
    // 10.
    place(track, 10, 5);
    place(track, 0, 5);
    RecordingObserver adds;
    mixer->attachAddObserver(&adds);
    mixer->addTrack(track, -1);
    EXPECT_EQ(adds.calls,
              (std::vector<std::string>{"mixer add track", "mixer add media 0", "mixer add media 10"}));

    adds.calls.clear();
    // An attached track passes on clips placed later, so observers of the mixer need not watch the
    // tracks themselves.
    place(track, 20, 5);
    EXPECT_EQ(adds.calls, std::vector<std::string>{"mixer add media 20"});
}

TEST_F(MixerTest, RemovalReturnsWhatUndoNeedsAndReportsClipsBeforeTheTrack) {
    addTrack();
    auto track = addTrack();
    addTrack();
    place(track, 0, 5);
    RecordingObserver adds;
    mixer->attachAddObserver(&adds);
    // The result keeps the track and the index it had. Clips are reported before their track, the
    // reverse of the order when adding.
    RemoveTrackInfo info = mixer->removeTrack(std::shared_ptr<GenericTrack const>(track));
    EXPECT_EQ(info.track(), track);
    EXPECT_EQ(info.index(), 1);
    EXPECT_EQ(info.mixer(), nullptr);
    EXPECT_EQ(adds.calls, (std::vector<std::string>{"mixer remove media 0", "mixer remove track"}));
    // Both ways back to the mixer are cleared, the parent pointer and the time converter.
    EXPECT_TRUE(track->parentMixer().expired());
    EXPECT_EQ(track->timeConverterParent(), nullptr);
    EXPECT_EQ(mixer->numTracks(), 2);

    adds.calls.clear();
    place(track, 10, 5); // the track no longer reports to the mixer
    EXPECT_TRUE(adds.calls.empty());

    try {
        // The track has already left, so a second removal throws instead of passing silently.
        mixer->removeTrack(std::shared_ptr<Track const>(track));
        FAIL();
    } catch (ValueException<std::shared_ptr<Track const>> const& e) {
        EXPECT_STREQ(e.what(), "trying to remove a track not on mixer");
    }

    // Putting the track back with the saved index gives it its old place between the two that
    // stayed.
    mixer->addTrack(info.track(), info.index());
    EXPECT_EQ(mixer->indexForTrack(track), 1);
}

TEST_F(MixerTest, SwapExchangesPositionsOfTracksOnTheMixer) {
    auto a = addTrack();
    auto b = addTrack();
    auto c = addTrack();
    // The order a, b, c becomes c, b, a, and the track in between keeps its place.
    mixer->swapTrackOrder(a, c);
    EXPECT_EQ(mixer->indexForTrack(c), 0);
    EXPECT_EQ(mixer->indexForTrack(a), 2);
    // Swapping a track with itself is allowed and changes nothing.
    mixer->swapTrackOrder(b, b);
    EXPECT_EQ(mixer->indexForTrack(b), 1);
    auto stranger = std::make_shared<GenericTrack>(lock);
    try {
        // One track is on the mixer and one is not. The exception carries the one that was not
        // found, and the failed swap must not add it.
        mixer->swapTrackOrder(a, stranger);
        FAIL();
    } catch (ValueException<std::shared_ptr<Track const>> const& e) {
        EXPECT_STREQ(e.what(), "trying to swap track that doesn't exist");
        EXPECT_EQ(e.getValue(), stranger);
    }
    EXPECT_FALSE(mixer->hasTrack(stranger));
    EXPECT_TRUE(mixer->hasTrack(b));
}

TEST_F(MixerTest, SpanCoversAllTracks) {
    // Without tracks both ends of the span are 0.
    EXPECT_EQ(mixer->startTime(), 0);
    EXPECT_EQ(mixer->endTime(), 0);
    auto a = addTrack();
    auto b = addTrack();
    // The clips cover 100 to 150 and 120 to 220. The span runs from the earliest start to the
    // latest end, 100 to 220, so the duration is 120 and not the sum of 150.
    place(a, 100, 50);
    place(b, 120, 100);
    EXPECT_EQ(mixer->startTime(), 100);
    EXPECT_EQ(mixer->endTime(), 220);
    EXPECT_EQ(mixer->duration(), 120);
    addTrack(); // an empty track starts at 0
    EXPECT_EQ(mixer->startTime(), 0);
    EXPECT_EQ(mixer->allMedias()->size(), 2U);
}

TEST_F(MixerTest, EachMixerTakesOnlyItsTrackKind) {
    auto audio = std::make_shared<AudioMixer>(44100u, 16u, 2u, lock);
    auto visual = std::make_shared<VisualMixer>(640.0f, 480.0f, lock);
    // A track that the mixer must refuse and one that it must take. The exact message shows which
    // mixer did the refusing.
    struct Case {
        std::shared_ptr<Mixer> mixer;
        std::shared_ptr<Track> wrong;
        std::shared_ptr<Track> right;
        char const* message;
    };
    for (Case const& c :
         {Case{audio, std::make_shared<GenericTrack>(lock), std::make_shared<AudioTrack>(lock),
               "unexpected type for audiomixer::addtrack"},
          Case{audio, nullptr, nullptr, "unexpected type for audiomixer::addtrack"},
          Case{mixer, std::make_shared<AudioTrack>(lock), std::make_shared<GenericTrack>(lock),
               "unexpected type for genericmixer::addtrack"},
          Case{visual, std::make_shared<ImageTrack>(lock), std::make_shared<VisualTrack>(lock),
               "VisualTrack"}}) {
        try {
            // Index 7 is out of range for these mixers too, so getting a TypeException shows that
            // the kind is checked before the index. A null track counts as a wrong kind.
            c.mixer->addTrack(c.wrong, 7);
            FAIL() << c.message;
        } catch (TypeException const& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // The row for the null track has no accepted counterpart.
        if (c.right) {
            c.mixer->addTrack(c.right, -1);
            EXPECT_TRUE(c.mixer->hasTrack(c.right));
        }
    }
    // The audio mixer already holds the track accepted above, so the new one goes in ahead of it
    // at index 0.
    auto made = audio->newTrack<AudioTrack>(0);
    EXPECT_EQ(audio->audioTrackAtIndex(0u), made);
}

// A track and a mixer walk their effects in list order, the same effects allEffects gives; the
// const walk holds the project's read lock while an iterator lives, the plain walk none.
template <class Owner>
void expectEffectWalk(Owner& owner, std::shared_ptr<VtTest::TestLockOwner> const& lock) {
    // The const reference selects the const walk, while owner selects the plain one.
    Owner const& reader = owner;
    EXPECT_TRUE(reader.effectBegin() == reader.effectEnd());
    EXPECT_TRUE(owner.effectBegin() == owner.effectEnd());
    auto const first = std::make_shared<Blur>(lock);
    auto const second = std::make_shared<Blur>(lock);
    auto const third = std::make_shared<Blur>(lock);
    owner.addEffect(first);
    owner.addEffect(third);
    // Inserted at 1 between the two others, so list order differs from the order of the add calls.
    owner.insertEffect(second, 1);

    std::vector<std::shared_ptr<Effect const>> walked;
    {
        // The iterators live in this block so that their hold on the read lock ends with it. The
        // check for 0 holds right after depends on that.
        auto it = reader.effectBegin();
        EXPECT_EQ(lock->readHolds(), 1);
        for (auto const end = reader.effectEnd(); it != end; ++it)
            walked.push_back(*it);
    }
    EXPECT_EQ(lock->readHolds(), 0);
    EXPECT_EQ(walked, reader.allEffects());
    EXPECT_EQ(walked, (std::vector<std::shared_ptr<Effect const>>{first, second, third}));

    std::vector<std::shared_ptr<Effect>> changeable;
    for (auto it = owner.effectBegin(); it != owner.effectEnd(); ++it) {
        // Checked inside the loop, while the iterator is alive, because a count taken afterwards
        // could not tell the two walks apart.
        EXPECT_EQ(lock->readHolds(), 0);
        changeable.push_back(*it);
    }
    EXPECT_EQ(changeable, (std::vector<std::shared_ptr<Effect>>{first, second, third}));
}

TEST_F(MixerTest, TracksAndMixersWalkTheirEffectsInOrder) {
    {
        // The trace names the owner in any failure reported from inside the shared helper, and
        // ends with the block.
        SCOPED_TRACE("generic track");
        // The temporary pointer lives until the end of the full expression, so the reference stays
        // valid throughout the call.
        expectEffectWalk(*std::make_shared<GenericTrack>(lock), lock);
    }
    {
        SCOPED_TRACE("audio track");
        expectEffectWalk(*std::make_shared<AudioTrack>(lock), lock);
    }
    {
        SCOPED_TRACE("generic mixer");
        expectEffectWalk(*mixer, lock);
    }
    {
        SCOPED_TRACE("visual mixer");
        expectEffectWalk(*std::make_shared<VisualMixer>(640.0f, 480.0f, lock), lock);
    }
}

// Each concrete mixer reads its tracks as its own track kind, in track order, under the read lock.
TEST_F(MixerTest, ConcreteMixersWalkTheirTracksAsTheirKind) {
    auto audio = std::make_shared<AudioMixer>(44100u, 16u, 2u, lock);
    auto const firstSound = audio->newTrack<AudioTrack>(-1);
    // Inserted at 0, ahead of the first, so a walk in track order differs from the order of
    // creation.
    auto const secondSound = audio->newTrack<AudioTrack>(0);
    std::vector<std::shared_ptr<AudioTrack const>> sounds;
    {
        AudioMixer const& reader = *audio;
        auto it = reader.audioTrackBegin();
        EXPECT_EQ(lock->readHolds(), 1);
        EXPECT_EQ(it->get(), secondSound.get());
        for (auto const end = reader.audioTrackEnd(); it != end; ++it)
            sounds.push_back(*it);
    }
    EXPECT_EQ(lock->readHolds(), 0);
    EXPECT_EQ(sounds, (std::vector<std::shared_ptr<AudioTrack const>>{secondSound, firstSound}));
    // The typed view is an AudioTrack's own: its position parameter is reachable without a cast.
    EXPECT_EQ(std::as_const(*audio).audioTrackAtIndex(1u)->paramPosition()->numKeyFrames(), 1);

    auto const generic = addTrack();
    auto const nextGeneric = addTrack();
    GenericMixer const& genericReader = *mixer;
    EXPECT_EQ(genericReader.genericTrackAtIndex(1u), nextGeneric);
    // Reading by index leaves no hold behind, unlike keeping an iterator.
    EXPECT_EQ(lock->readHolds(), 0);
    EXPECT_THROW(genericReader.genericTrackAtIndex(2u), IndexException);
    // The iterators are temporaries, gone once the vector is built, so the hold count is back to 0
    // below.
    std::vector<std::shared_ptr<GenericTrack const>> generics(genericReader.genericTrackBegin(),
                                                              genericReader.genericTrackEnd());
    EXPECT_EQ(generics, (std::vector<std::shared_ptr<GenericTrack const>>{generic, nextGeneric}));
    EXPECT_EQ(lock->readHolds(), 0);

    auto visual = std::make_shared<VisualMixer>(640.0f, 480.0f, lock);
    auto const picture = visual->newTrack<VisualTrack>(-1);
    VisualMixer const& visualReader = *visual;
    auto walk = visualReader.visualTrackBegin();
    EXPECT_EQ(*walk, picture);
    EXPECT_EQ((*walk)->translation(), std::as_const(*picture).translation());
    // One step reaches the end and one step back returns to the start, so the iterator works in
    // both directions.
    EXPECT_TRUE(++walk == visualReader.visualTrackEnd());
    EXPECT_TRUE(visualReader.visualTrackBegin() == --walk);
}

TEST_F(MixerTest, ParentIsTheTimelineOrAGroupNeverBoth) {
    auto timeline = std::make_shared<VtMediaLibTest::FakeTimeline>();
    mixer->setParentTimeline(timeline);
    try {
        // Even an empty group pointer is refused while the timeline is alive.
        mixer->setParentGroup(std::weak_ptr<Group>());
        FAIL();
    } catch (VtMediaLibException const& e) {
        EXPECT_STREQ(e.what(), "Cannot set parent group on a mixer that has a parent timeline");
    }
    EXPECT_EQ(std::as_const(*mixer).parentTimeline().lock(), timeline);
    // The mixer does not keep its timeline alive. Once the last owner lets go, the expired parent
    // no longer counts and setting a group goes through.
    timeline.reset();
    mixer->setParentGroup(std::weak_ptr<Group>());
}

TEST_F(MixerTest, AudioMixerWritesItsFormatAndTracks) {
    auto audio = std::make_shared<AudioMixer>(44100u, 16u, 2u, lock);
    audio->newTrack<AudioTrack>(-1);
    // The sample rate, bit depth and channel count are attributes, so the parameter list stays
    // empty.
    EXPECT_EQ(audio->numAttributes(), 3);
    EXPECT_TRUE(audio->parameterVector()->empty());
    std::ostringstream out;
    audio->toXML(out);
    std::string const xml = out.str();
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix check.
    EXPECT_EQ(xml.rfind("<AudioMixer id=\"1\"", 0), 0U) << xml;
    auto const rate = xml.find("value=\"44100\" name=\"sampleRate\"");
    auto const depth = xml.find("value=\"16\" name=\"bitDepth\"");
    auto const channels = xml.find("value=\"2\" name=\"numChannels\"");
    // Only the first position is compared with npos. If the depth or the channels were missing,
    // their npos would fail the less-than check that follows.
    EXPECT_NE(rate, std::string::npos) << xml;
    EXPECT_LT(rate, depth);
    EXPECT_LT(depth, channels);
    EXPECT_LT(channels, xml.find(" <Tracks>\n  <AudioTrack"));
    EXPECT_NE(xml.find(" </Tracks>\n</AudioMixer>\n"), std::string::npos) << xml;
}

TEST_F(MixerTest, GenericAndVisualMixerElements) {
    std::ostringstream generic;
    mixer->toXML(generic);
    // With no tracks the Tracks element is still written, and there are no Parameters or
    // Attributes elements for this mixer.
    EXPECT_EQ(generic.str(), "<GenericMixer id=\"1\"  >\n <Tracks>\n </Tracks>\n</GenericMixer>\n");

    auto visual = std::make_shared<VisualMixer>(640.0f, 480.0f, lock);
    visual->newTrack<VisualTrack>(-1);
    visual->newTrack<VisualTrack>(-1);
    std::ostringstream out;
    visual->toXML(out);
    std::string const xml = out.str();
    EXPECT_EQ(xml.rfind("<VisualMixer ", 0), 0U) << xml;
    // The position after the first newline is where the second line begins, so these empty
    // sections must follow the opening tag directly.
    EXPECT_EQ(xml.find(" <Parameters>\n </Parameters>\n <Attributes>\n </Attributes>\n <Tracks>\n"),
              xml.find('\n') + 1)
        << xml;
    EXPECT_LT(xml.find("<Tracks>"), xml.find("<VisualTrack"));
    EXPECT_LT(xml.find("</Tracks>"), xml.rfind("<Transformer"));
}

TEST_F(MixerTest, VisualMixerListsTheTwelveCameraParameters) {
    auto visual = std::make_shared<VisualMixer>(640.0f, 480.0f, lock);
    EXPECT_EQ(visual->numParameters(), 12);
    EXPECT_EQ(visual->numAttributes(), 2);
    auto const parameters = visual->parameterVector();
    std::vector<std::shared_ptr<ParameterInterface const>> expected;
    // Three vectors of three components give nine entries, and the three single parameters after
    // them make twelve. The order of the list matters, as the entries are compared index by index
    // and must be the same objects.
    for (auto const& vector :
         {visual->eyePositionParam(), visual->eyeLookAtPositionParam(), visual->eyeUpVectorParam()})
        for (int i = 0; i < 3; ++i)
            expected.push_back(vector->at(i));
    expected.push_back(visual->fovParam());
    expected.push_back(visual->nearClipDistanceParam());
    expected.push_back(visual->farClipDistanceParam());
    ASSERT_EQ(parameters->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ((*parameters)[i], expected[i]) << i;
    EXPECT_EQ(visual->nearClipDistanceParam()->ident(), "nearClipDistance");
    EXPECT_DOUBLE_EQ(visual->distanceBetweenEyeAndLookAt(0), 3000.0);
    // The mixer's camera answers what its parameters hold.
    ThreeDimensionalParameters reference(lock);
    // A fresh set of parameters serves as the reference, so the untouched mixer has to give the
    // same matrices as the default values.
    EXPECT_EQ(visual->cameraTransformAtTime(0), reference.cameraTransformAtTime(0));
    EXPECT_EQ(visual->projectionTransformAtTimeLH(0, Rect<int>(0, 0, 640, 480)),
              reference.projectionTransformAtTimeLH(0, Rect<int>(0, 0, 640, 480)));
}

TEST_F(MixerTest, VisualMixerCopyHasItsOwnCamera) {
    auto visual = std::make_shared<VisualMixer>(640.0f, 480.0f, lock);
    // The clone is made through the base type, so the cast back also proves that the copy is still
    // a VisualMixer.
    auto copy = std::dynamic_pointer_cast<VisualMixer>(sharedClone(std::shared_ptr<Mixer const>(visual)));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->camera(), visual->camera());
    // Moving the third eye coordinate to 1500 halves the original's distance of 3000. The copy
    // stays at 3000, which it could not if the two shared parameters.
    visual->eyePositionParam()->at(2)->changeKeyFrame(RationalTime(0), 1500.0);
    EXPECT_DOUBLE_EQ(visual->distanceBetweenEyeAndLookAt(0), 1500.0);
    EXPECT_DOUBLE_EQ(copy->distanceBetweenEyeAndLookAt(0), 3000.0);
}

TEST_F(MixerTest, CloneOwnsItsFormatAndTracks) {
    auto audio = std::make_shared<AudioMixer>(44100u, 16u, 2u, lock);
    auto track = audio->newTrack<AudioTrack>(-1);
    track->addMedia(clip(10, MediaKind::AMFile), 0);
    auto copy = std::dynamic_pointer_cast<AudioMixer>(sharedClone(std::shared_ptr<Mixer const>(audio)));
    ASSERT_TRUE(copy);
    // The accessor gives a const attribute, so the cast is needed to change it. The copy goes to
    // 48000 while the source must stay at 44100.
    std::const_pointer_cast<Attribute<unsigned int>>(copy->attributeSampleRate())->setValue(48000u);
    EXPECT_EQ(audio->attributeSampleRate()->value(), 44100u);
    ASSERT_EQ(copy->numTracks(), 1);
    auto copiedTrack = copy->trackAtIndex(0u);
    // The copied track is a new object that belongs to the copy and brings its clip along. The
    // copy itself has no timeline as parent.
    EXPECT_NE(copiedTrack, track);
    EXPECT_EQ(copiedTrack->parentMixer().lock(), copy);
    EXPECT_EQ(copiedTrack->numMedias(), 1);
    EXPECT_TRUE(copy->parentTimeline().expired());
}

TEST_F(MixerTest, PortionByClipsKeepsTrackOrderAndRemakesLinksBetweenCopies) {
    auto t0 = addTrack();
    auto t1 = addTrack();
    auto t2 = addTrack();
    auto a = place(t0, 0, 10);
    auto b = place(t2, 0, 10);
    auto c = place(t1, 50, 10);
    a->link(b);
    // This clip is on none of the mixer's tracks, so the copy passes over it without an error.
    auto elsewhere = clip(10);

    Track::CloneMap map;
    // The list names b before a, but the copied tracks follow the mixer's order: a's track becomes
    // 0 and b's, formerly 2, becomes 1. The middle track holds only c, which was not asked for, so
    // it is left out. The map leads from each source clip to its copy and ends up with two
    // entries.
    auto copy = mixer->copyPortion({b, a, elsewhere}, &map);
    ASSERT_EQ(copy->numTracks(), 2);
    EXPECT_EQ(map.size(), 2U);
    auto copyA = map.at(a);
    auto copyB = map.at(b);
    EXPECT_EQ(std::as_const(*copyA).parentTrack().lock(), copy->trackAtIndex(0u));
    EXPECT_EQ(std::as_const(*copyB).parentTrack().lock(), copy->trackAtIndex(1u));
    // The link joins the two copies and does not lead back to a source clip.
    EXPECT_TRUE(copyA->isLinkedWith(copyB));
    EXPECT_FALSE(copyA->isLinkedWith(b));

    // The other end of the link is not copied, so the lone copy has no links at all. The map is
    // optional and may be null.
    auto alone = mixer->copyPortion({a}, nullptr);
    ASSERT_EQ(alone->numTracks(), 1);
    EXPECT_EQ(alone->trackAtIndex(0u)->medias().begin()->second->linkBegin(),
              alone->trackAtIndex(0u)->medias().begin()->second->linkEnd());

    // An empty selection gives a mixer without tracks, and the source keeps its three.
    EXPECT_EQ(mixer->copyPortion({}, nullptr)->numTracks(), 0);
    EXPECT_EQ(mixer->numTracks(), 3);
}

// A command walks a clip's links under the write lock it runs with: the changeable form takes no lock of
// its own, the const form holds the read lock while its iterator lives; both give the same links.
TEST_F(MixerTest, AClipsLinksAreReadLockedOnlyThroughTheConstForm) {
    auto const a = place(addTrack(), 0, 10);
    auto const b = place(addTrack(), 0, 10);
    a->link(b);
    std::shared_ptr<Media> const changeable = a;
    {
        // The iterator is still alive when the holds are counted, so 0 means that this form takes
        // none.
        auto const begin = changeable->linkBegin();
        EXPECT_EQ(lock->readHolds(), 0);
        ASSERT_NE(begin, changeable->linkEnd());
        EXPECT_EQ(begin->lock(), b);
        // Exactly one link is expected, so the next position is already the end.
        EXPECT_EQ(std::next(begin), changeable->linkEnd());
    }
    {
        // The same clip read as const. The block ends the iterator's life before the final count.
        auto const begin = std::as_const(*changeable).linkBegin();
        EXPECT_GT(lock->readHolds(), 0);
        EXPECT_EQ(begin->lock(), b);
    }
    EXPECT_EQ(lock->readHolds(), 0);
}

TEST_F(MixerTest, PortionByRangeCopiesChosenTracksCut) {
    auto t0 = addTrack();
    auto t1 = addTrack();
    auto t2 = addTrack();
    place(t0, 100, 100);
    place(t1, 0, 10);
    Mixer::TrackSet chosen{t0, t1};
    // The range covers 150 to 250 and the clip 100 to 200, so the copy keeps their overlap, 150
    // for 50, at its original time. The second track's clip ends at 10 and is dropped, yet the
    // chosen track still comes along empty. The copy by clips above, in contrast, leaves out
    // tracks that have nothing chosen. The third track is not in the set and is not copied.
    auto copy = mixer->copyPortion(Range<long long>(150, 100), chosen, nullptr);
    ASSERT_EQ(copy->numTracks(), 2);
    EXPECT_EQ(copy->trackAtIndex(0u)->medias().at(150)->trackRange(), Range<long long>(150, 50));
    EXPECT_EQ(copy->trackAtIndex(1u)->numMedias(), 0);
}

} // namespace
} // namespace VtTrackTest
