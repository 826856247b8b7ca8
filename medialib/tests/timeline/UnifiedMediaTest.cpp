/*
 * These tests check UnifiedMedia as one clip made of an audio and a visual clip: its construction,
 * the ranges and limits it combines from both, and the edits it passes on. The recurring rule is
 * that an edit has to suit both inner clips before either is changed. Tests mostly keep pointers
 * to the clips they join, so results can be read from the joined clip and from its insides.
 * Further tests cover saved states, links, time conversion, observers, the XML element and copies.
 */
#include "medialib/timeline/UnifiedMedia.h"

#include "KindTestSupport.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SharedClone.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/timeline/GenericTrack.h"
#include "medialib/timeline/MediaState.h"
#include "medialib/timeline/ParentlessMedia.h"
#include "medialib/timeline/UMediaState.h"
#include "support/RecordingObserver.h"

#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace {

using namespace VtClipTest;

// Supplies clips, joined clips and tracks that share one lock. Every test builds its own clips, as
// joining adopts them by default.
class UnifiedMediaTest : public testing::Test {
protected:
    // An audio clip and a video clip over media (mediaStart, length), both from track tick 0.
    std::shared_ptr<AudioFileClip> audioClip(long long mediaStart = 0, long long length = 50) {
        return std::make_shared<AudioFileClip>(lock, Range<long long>(mediaStart, length));
    }
    std::shared_ptr<VideoFileClip> videoClip(long long mediaStart = 0, long long length = 50) {
        return std::make_shared<VideoFileClip>(lock, Range<long long>(mediaStart, length));
    }
    // With `adopt` true the given clips themselves become the insides, so a test can go on using
    // its pointers to watch them. With false the joined clip works on copies.
    std::shared_ptr<UnifiedMedia> join(std::shared_ptr<AudioMedia> audio, std::shared_ptr<VisualMedia> visual,
                                       bool adopt = true) {
        return std::make_shared<UnifiedMedia>(std::move(audio), std::move(visual), lock, adopt);
    }
    static std::string xmlOf(XMLable const& object) {
        std::stringstream out;
        object.toXML(out);
        return out.str();
    }
    static std::pair<std::shared_ptr<AudioMedia const>, std::shared_ptr<VisualMedia const>>
    insidesOf(UnifiedMedia const& joined) {
        std::pair<std::shared_ptr<AudioMedia const>, std::shared_ptr<VisualMedia const>> result;
        // The inner clips are reachable only inside the callback, so the shared pointers are
        // copied out to let the tests use them after the call returns.
        joined.accessInternals([&result](std::shared_ptr<AudioMedia const> const& audio,
                                         std::shared_ptr<VisualMedia const> const& visual) {
            result = {audio, visual};
        });
        return result;
    }
    // The caller must keep the returned track. A clip refers to its parent weakly, so if the track
    // were dropped, the clip would count as parentless again.
    std::shared_ptr<GenericTrack> trackHolding(std::shared_ptr<Media> const& media) {
        auto track = std::make_shared<GenericTrack>(lock);
        // Adds the clip at the start it already has, so being put on the track doesn't shift its
        // range.
        track->addMedia(media, media->trackRange().start());
        return track;
    }

    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();
};

// --- construction ---

TEST_F(UnifiedMediaTest, ConstructionRefusesMissingClipsAndClipsOnTracksInOrder) {
    auto audioOnTrack = audioClip();
    auto videoOnTrack = videoClip();
    auto const audioTrack = trackHolding(audioOnTrack);
    auto const videoTrack = trackHolding(videoOnTrack);
    struct Case {
        std::shared_ptr<AudioMedia> audio;
        std::shared_ptr<VisualMedia> visual;
        char const* message;
    };
    // Rows one and three break two rules at once, and the message tells which is checked first: a
    // missing audio clip before a missing visual one, and the audio clip's track before the visual
    // clip's.
    Case const cases[] = {
        {nullptr, nullptr, "created a unified media without an audiomedia"},
        {audioClip(), nullptr, "created a unified media without an visualmedia"},
        {audioOnTrack, videoOnTrack, "unable to create unified media with audio media having a parent track"},
        {audioClip(), videoOnTrack, "unable to create unified media with video media having a parent track"},
    };
    for (Case const& c : cases) {
        try {
            join(c.audio, c.visual);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (VtMediaLibException const& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST_F(UnifiedMediaTest, AdoptingKeepsTheClipsGivenAndCopyingLeavesThemAlone) {
    auto audio = audioClip();
    auto video = videoClip();
    auto const adopted = join(audio, video, true);
    EXPECT_EQ(insidesOf(*adopted).first.get(), audio.get());
    EXPECT_EQ(insidesOf(*adopted).second.get(), video.get());

    auto audio2 = audioClip(5, 40);
    auto video2 = videoClip(5, 40);
    // The copies keep the media start of 5, and moving the joined clip to 7 leaves the originals
    // at 0.
    auto const copied = join(audio2, video2, false);
    auto const [innerAudio, innerVisual] = insidesOf(*copied);
    EXPECT_NE(innerAudio.get(), audio2.get());
    EXPECT_NE(innerVisual.get(), video2.get());
    EXPECT_EQ(innerAudio->rationalMediaRange().start(), SafeRational(5));
    copied->move(7);
    EXPECT_EQ(copied->startTime(), 7);
    EXPECT_EQ(audio2->trackRange().start(), 0);
    EXPECT_EQ(video2->trackRange().start(), 0);
    // Copies can hand out shared pointers to themselves, as every clip must.
    EXPECT_NO_THROW(std::dynamic_pointer_cast<MediaFaces const>(innerAudio)->shared_from_this());
    EXPECT_NO_THROW(std::dynamic_pointer_cast<MediaFaces const>(innerVisual)->shared_from_this());
}

TEST_F(UnifiedMediaTest, InnerClipsConvertTimeThroughTheJoinedClip) {
    auto audio = audioClip();
    auto video = videoClip();
    auto const joined = join(audio, video);
    // The conversion gives the address of the EffectTimeConverter part, which is the pointer type
    // that the inner clips return.
    EffectTimeConverter* const self = joined.get();
    EXPECT_EQ(audio->timeConverterParent(), self);
    EXPECT_EQ(video->timeConverterParent(), self);
}

TEST_F(UnifiedMediaTest, OutlivingTheProjectLockDoesNotThrowFromTheDestructor) {
    auto audio = audioClip();
    auto video = videoClip();
    auto joined = join(audio, video);
    // Gives up the fixture's lock before the joined clip is released. The inner clips live on, as
    // the test still holds them, so the destructor has to detach itself from live clips in this
    // state.
    lock.reset();
    EXPECT_NO_THROW(joined.reset());
}

// --- combined ranges and limits ---

TEST_F(UnifiedMediaTest, TrackRangeIsTheOverlapOfTheInnerRanges) {
    auto audio = audioClip();
    auto video = videoClip();
    audio->setTrackStart(10);
    video->setTrackStart(20);
    // The audio covers 10 to 60 and the video 20 to 70, so they share 20 to 60. The second value
    // of a Range is a length, hence (20, 40).
    auto const joined = join(audio, video);
    EXPECT_EQ(joined->trackRange(), Range<long long>(20, 40));
    EXPECT_EQ(joined->startTime(), 20);
    EXPECT_EQ(joined->endTime(), 60);
    EXPECT_EQ(joined->duration(), 40);
    // Both calls only calculate: the trim result still starts at 20, not at the 25 of the move
    // before it.
    EXPECT_EQ(joined->trackRangeWithMove(5), Range<long long>(25, 40));
    EXPECT_EQ(joined->trackRangeWithTrimEnd(10), Range<long long>(20, 30));

    // The range follows later changes to an inner clip. Now 10 to 60 and 100 to 150 don't meet,
    // and the answer is an empty range at 0 rather than one with a negative length.
    video->setTrackStart(100);
    EXPECT_EQ(joined->trackRange(), Range<long long>(0, 0));
}

TEST_F(UnifiedMediaTest, SpeedIsTheMeanOfTheInnerSpeedsAndTheMediaRangeIsFixed) {
    auto audio = audioClip();
    auto video = videoClip(100, 50);
    audio->rationalStretch(SafeRational(2));
    auto const joined = join(audio, video);
    // The inner speeds are 2 and 1, so the mean is 3/2.
    EXPECT_EQ(joined->rationalScalar(), SafeRational(3, 2));
    EXPECT_DOUBLE_EQ(joined->scalar(), 1.5);
    // The media range stays 0 to 1 although the video's own media starts at 100, so it can't be
    // used to find a place in either inner medium.
    EXPECT_EQ(joined->rationalMediaRange().start(), SafeRational(0));
    EXPECT_EQ(joined->rationalMediaRange().duration(), SafeRational(1));
    EXPECT_EQ(joined->mediaRange(), Range<double>(0.0, 1.0));
    EXPECT_EQ(joined->minRationalMediaStart(), SafeRational(0));
    EXPECT_EQ(joined->maxRationalMediaEnd(), SafeRational(1));
    EXPECT_DOUBLE_EQ(joined->maxMediaEnd(), 1.0);
}

TEST_F(UnifiedMediaTest, FoundSpeedIsZeroUnlessBothInnerClipsSettleOnTheSame) {
    SafeRational const asked(4, 3);
    auto const same = join(audioClip(), videoClip());
    auto const [audio, visual] = insidesOf(*same);
    EXPECT_EQ(same->findRationalScalar(asked), audio->findRationalScalar(asked));

    // At 4/3 a length of 50 would become 66.67 ticks and one of 40 would become 53.33. Neither is
    // whole, and the two clips settle on different speeds.
    auto const differing = join(audioClip(0, 50), videoClip(0, 40));
    auto const [audio2, visual2] = insidesOf(*differing);
    // Checked first, because the zero expected below means disagreement only if the inner answers
    // really differ.
    ASSERT_NE(audio2->findRationalScalar(asked), visual2->findRationalScalar(asked));
    EXPECT_EQ(differing->findRationalScalar(asked), SafeRational(0));
    EXPECT_DOUBLE_EQ(differing->findScalar(4.0 / 3.0), 0.0);
}

TEST_F(UnifiedMediaTest, TrimLimitIsTheTighterLimitOfTheTwoAndNoLimitGivesWay) {
    // The smallest value stands for "no limit", so taking the larger of the two limits lets a real
    // one win without a special case.
    long long const none = std::numeric_limits<long long>::min();
    auto const image = std::make_shared<ImageFileClip>(lock, 0, 50);
    ASSERT_EQ(image->trimStartLimit(), none);
    // Media starting at 0 cannot be uncovered further; starting at 30 it can by 30 ticks.
    struct Case {
        std::shared_ptr<AudioMedia> audio;
        std::shared_ptr<VisualMedia> visual;
        long long expected;
    };
    // A negative limit is the number of ticks the start can still be pulled back. Media starts of
    // 20 and 30 give -20 and -30, and the larger, -20, holds. With the still image only the audio
    // clip's -30 counts.
    Case const cases[] = {
        {audioClip(0), videoClip(30), 0},
        {audioClip(30), videoClip(0), 0},
        {audioClip(20), videoClip(30), -20},
        {audioClip(30), image, -30},
    };
    for (Case const& c : cases) {
        auto const joined = join(c.audio, c.visual);
        EXPECT_EQ(joined->trimStartLimit(), c.expected);
        // The limit itself is still a valid trim, and one tick beyond it is not.
        EXPECT_TRUE(joined->validTrimStart(joined->trimStartLimit()));
        EXPECT_FALSE(joined->validTrimStart(joined->trimStartLimit() - 1));
    }
    auto const unbounded = join(audioClip(0), image);
    // A negative end limit counts ticks of growth: the 50-tick clip can be extended by 950, to
    // 1000.
    EXPECT_EQ(unbounded->trimEndLimit(), -950);
}

// --- edits ---

TEST_F(UnifiedMediaTest, TrimThatEitherInnerClipRefusesChangesNeither) {
    auto audio = audioClip(0);
    auto video = videoClip(30);
    auto const joined = join(audio, video);
    // The video could go back 10 ticks, as its media starts at 30, but the audio starts at 0 and
    // has nothing to uncover.
    EXPECT_FALSE(joined->validTrimStart(-10));
    try {
        joined->trimStart(-10);
        ADD_FAILURE() << "trim accepted";
    } catch (VtMediaLibException const& e) {
        EXPECT_STREQ(e.what(), "invalid trim of unified media");
    }
    EXPECT_EQ(audio->trackRange(), Range<long long>(0, 50));
    EXPECT_EQ(video->trackRange(), Range<long long>(0, 50));
    // The video would have accepted the trim by itself, so its unchanged media start shows that
    // both clips are asked before either is trimmed.
    EXPECT_EQ(video->rationalMediaRange().start(), SafeRational(30));

    EXPECT_FALSE(joined->validTrimEnd(-2000));
    EXPECT_THROW(joined->trimEnd(-2000), VtMediaLibException);

    // A positive start trim cuts 5 ticks away: the start goes from 0 to 5, the length from 50 to
    // 45, and the video's media start from 30 to 35.
    joined->trimStart(5);
    EXPECT_EQ(audio->trackRange(), Range<long long>(5, 45));
    EXPECT_EQ(video->trackRange(), Range<long long>(5, 45));
    EXPECT_EQ(video->rationalMediaRange().start(), SafeRational(35));
}

TEST_F(UnifiedMediaTest, MovesAndStretchesReachBothClips) {
    auto audio = audioClip();
    auto video = videoClip();
    video->rationalStretch(SafeRational(2));
    auto const joined = join(audio, video);
    joined->move(10);
    EXPECT_EQ(audio->trackRange().start(), 10);
    EXPECT_EQ(video->trackRange().start(), 10);
    // Sets an absolute start on both clips, whereas the move above shifted them by a distance.
    joined->setTrackStart(3);
    EXPECT_EQ(audio->trackRange().start(), 3);
    EXPECT_EQ(video->trackRange().start(), 3);

    ASSERT_EQ(joined->rationalScalar(), SafeRational(3, 2));
    // The value is the new speed for both clips and not a factor on the present ones: 1 and 2 both
    // become 3. The joined range is then 50 * 3 = 150 ticks long.
    SafeRational const result = joined->rationalStretch(SafeRational(3));
    EXPECT_EQ(audio->rationalScalar(), SafeRational(3));
    EXPECT_EQ(video->rationalScalar(), SafeRational(3));
    EXPECT_EQ(result, SafeRational(3));
    EXPECT_EQ(joined->trackRange(), Range<long long>(3, 150));
}

TEST_F(UnifiedMediaTest, AnInnerClipThatGainedATrackStopsEveryEditBeforeAnythingChanges) {
    auto audio = audioClip();
    auto video = videoClip();
    auto const joined = join(audio, video);
    // The clip was free when it was joined and gets a track only now, so the check at construction
    // can't catch it. The variable keeps the track, and with it the parent, alive.
    auto const stray = trackHolding(video);
    try {
        joined->move(10);
        ADD_FAILURE() << "edit of a parented clip accepted";
    } catch (ValueException<std::shared_ptr<Media>> const& e) {
        EXPECT_STREQ(e.what(), "trying to edit parented media like a parentless media");
        // The exception carries the clip that has the track, so a caller can tell which of the two
        // stopped the edit.
        EXPECT_EQ(e.getValue().get(), static_cast<Media*>(video.get()));
    }
    // The video is the one refused, yet the audio hasn't moved either. Both clips must be checked
    // before the first is edited, or the two would drift apart.
    EXPECT_EQ(audio->trackRange().start(), 0);
    EXPECT_THROW(joined->rationalStretch(SafeRational(2)), ValueException<std::shared_ptr<Media>>);
    EXPECT_EQ(audio->rationalScalar(), SafeRational(1));
}

TEST_F(UnifiedMediaTest, ParentlessGuardRefusesAClipOnATrack) {
    auto video = videoClip();
    ParentlessMedia free(video);
    // Trimming 10 from the end leaves 50 - 10 = 40 ticks.
    free.trimEnd(10);
    EXPECT_EQ(video->trackRange().duration(), 40);
    auto const track = trackHolding(video);
    // The guard looks for a parent at every edit and not just when it is made, so one created
    // earlier stops working once its clip is on a track.
    EXPECT_THROW(free.trimEnd(5), ValueException<std::shared_ptr<Media>>);
    // The braces make this a temporary. Written as a statement with parentheses, it would declare
    // a new variable called `video` instead.
    EXPECT_THROW(ParentlessMedia{video}, ValueException<std::shared_ptr<Media>>);
    EXPECT_EQ(video->trackRange().duration(), 40);
}

// --- saved states ---

TEST_F(UnifiedMediaTest, SavedStateRestoresBothClipsAndOtherStatesChangeNothing) {
    auto audio = audioClip(10, 50);
    auto video = videoClip(10, 50);
    auto const joined = join(audio, video);
    std::shared_ptr<MediaState> const before = joined->state();
    ASSERT_TRUE(std::dynamic_pointer_cast<UMediaState>(before));
    joined->trimStart(5);
    joined->move(20);

    // A null state is ignored, and so is a plain MediaState, which lacks the separate parts for
    // the two clips. The range stays at the edited 25 with length 45, that is, start 0 plus 5 plus
    // 20 and length 50 minus 5.
    joined->restoreState(nullptr);
    joined->restoreState(std::make_shared<MediaState>(static_cast<Media const*>(audio.get())));
    EXPECT_EQ(audio->trackRange(), Range<long long>(25, 45));

    joined->restoreState(before);
    EXPECT_EQ(audio->trackRange(), Range<long long>(0, 50));
    EXPECT_EQ(video->trackRange(), Range<long long>(0, 50));
    // The media start had gone from 10 to 15 with the trim, so the state has to bring back more
    // than the track range.
    EXPECT_EQ(audio->rationalMediaRange().start(), SafeRational(10));
    EXPECT_EQ(video->rationalMediaRange().start(), SafeRational(10));

    auto const defaults = std::dynamic_pointer_cast<UMediaState>(joined->defaultState());
    ASSERT_TRUE(defaults);
    // The default state also has a part for each inner clip, so the joined clip can restore it
    // like a saved one.
    ASSERT_TRUE(defaults->audioState && defaults->visualState);
    EXPECT_EQ(defaults->audioState->scalar, SafeRational(1));
}

TEST_F(UnifiedMediaTest, SavedStateOfAStillPictureSideLeavesItsStartTrimSumAlone) {
    auto audio = audioClip(0, 50);
    auto image = std::make_shared<ImageFileClip>(lock, 0, 50);
    auto const joined = join(audio, image);
    std::shared_ptr<MediaState> const before = joined->state();
    joined->trimStart(5);
    // For the still image the start trim is kept as a sum, here 5.
    ASSERT_EQ(image->rationalTrimStartSum(), RationalTime(5));
    joined->restoreState(before);
    EXPECT_EQ(image->trackRange(), Range<long long>(0, 50));
    EXPECT_EQ(audio->trackRange(), Range<long long>(0, 50));
    // Restoring brings back the range but not this sum. Code that reads the sum after a restore
    // still finds the 5 from the undone trim.
    EXPECT_EQ(image->rationalTrimStartSum(), RationalTime(5));
}

// --- links ---

TEST_F(UnifiedMediaTest, LinkableOnlyWithAnotherClipOfTheSameRangeNotYetLinked) {
    auto const joined = join(audioClip(), videoClip());
    auto const twin = videoClip();
    auto const shifted = videoClip();
    shifted->setTrackStart(1);
    // A clip can't be linked with itself, although its range matches. The shifted clip fails on
    // its range alone, as it starts one tick later.
    EXPECT_FALSE(joined->isLinkableWith(joined));
    EXPECT_FALSE(joined->isLinkableWith(shifted));
    EXPECT_TRUE(joined->isLinkableWith(twin));
    joined->addLink(twin);
    EXPECT_TRUE(joined->isLinkedWith(twin));
    // An existing link makes the pair unlinkable, so the same link can't be made twice.
    EXPECT_FALSE(joined->isLinkableWith(twin));
    // addLink enforces the same rule with an exception, so callers that want a plain answer ask
    // isLinkableWith first.
    EXPECT_THROW(joined->addLink(shifted), ValueException<std::shared_ptr<Media const>>);
}

// --- time ---

TEST_F(UnifiedMediaTest, ClippingTimeStaysWithinTheClip) {
    auto audio = audioClip();
    auto video = videoClip();
    audio->setTrackStart(20);
    video->setTrackStart(20);
    auto const joined = join(audio, video);
    struct Case {
        long long parentTime;
        long long expected;
    };
    // The clip covers 20 to 70, so a parent time is reduced by 20 and then held within 0 to 50: 5
    // gives -15 and becomes 0, 30 gives 10, and 100 gives 80 and becomes 50.
    for (Case c : {Case{5, 0}, Case{20, 0}, Case{30, 10}, Case{70, 50}, Case{100, 50}})
        EXPECT_EQ(joined->clippingParentTimeToThisTime(SafeRational(c.parentTime)), SafeRational(c.expected))
            << c.parentTime;
    // The plain conversion doesn't clamp and may turn negative before the clip's start, and the
    // conversion to effect time leaves the value as it is.
    EXPECT_EQ(joined->parentTimeToThisTime(SafeRational(5)), SafeRational(-15));
    EXPECT_EQ(joined->parentTimeToEffectTime(SafeRational(5)), SafeRational(5));
    EXPECT_EQ(joined->fromGlobalToParametricTime(SafeRational(30)), SafeRational(10));
}

// --- observers and forwarding ---

TEST_F(UnifiedMediaTest, ObserversHearBothSidesUntilDetached) {
    auto audio = audioClip();
    auto video = videoClip();
    auto const joined = join(audio, video);
    VtTest::RecordingObserver observer;
    // The observer is passed by address and, declared after the joined clip, is destroyed before
    // it. It must therefore be detached before the test ends.
    joined->attachWithoutNotifyDelay(&observer);
    auto const track = std::make_shared<GenericTrack>(lock);
    joined->setParentTrack(track);
    // One change of the parent track arrives as two updates, so an observer can't take the number
    // of calls for the number of changes.
    EXPECT_EQ(observer.updates, 2);
    EXPECT_EQ(joined->parentTrack().lock(), track);
    // The track is the parent of the joined clip only. If the inner clips got it too, they would
    // count as parented and the joined clip's edits would be refused.
    EXPECT_FALSE(audio->parentTrack().lock());
    EXPECT_FALSE(video->parentTrack().lock());
    audio->move(1);
    EXPECT_EQ(observer.updates, 3);

    joined->detach(&observer);
    // Both inner clips are moved after detaching, since a registration left on either side would
    // raise the count.
    audio->move(1);
    video->move(1);
    EXPECT_EQ(observer.updates, 3);
}

TEST_F(UnifiedMediaTest, AudioQuestionsGoToTheAudioClipAndPictureQuestionsToTheVisualClip) {
    auto audio = audioClip();
    auto video = videoClip();
    auto const joined = join(audio, video);
    // The const reference selects the const overloads, so the parameters compare with those read
    // through std::as_const.
    UnifiedMedia const& reader = *joined;
    EXPECT_EQ(reader.volume(), std::as_const(*audio).volume());
    EXPECT_EQ(joined->gain(), audio->gain());
    EXPECT_EQ(reader.attributeSampleRate(), audio->attributeSampleRate());
    EXPECT_EQ(reader.numChannels(), 2);
    EXPECT_EQ(joined->captions(), audio->captions());
    EXPECT_EQ(reader.opacity(), std::as_const(*video).opacity());
    EXPECT_EQ(reader.geometryCropParam(), std::as_const(*video).geometryCropParam());
    EXPECT_EQ(reader.translation(), video->translation());
    EXPECT_EQ(reader.scale(), video->scale());
    EXPECT_EQ(joined->toc(), video->toc());
    EXPECT_EQ(joined->identAttribute(), video->identAttribute());
    EXPECT_EQ(reader.numParameters(), 2);
    EXPECT_FLOAT_EQ(reader.width(SafeRational(3)), 640.0f);
    EXPECT_EQ(reader.mediaKind(), MediaKind::UnifiedMedia);
}

// --- document and copies ---

TEST_F(UnifiedMediaTest, ElementHoldsLinksThenAudioThenPictureThenMetadata) {
    auto const joined = join(audioClip(), videoClip());
    joined->addMetaData<std::string>("note", "kept");
    std::string xml = xmlOf(*joined);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // text begins with the element.
    EXPECT_EQ(xml.rfind("<UnifiedMedia id=\"1\"  >\n", 0), 0u) << xml;
    auto const audio = xml.find(" <TestAudio ");
    auto const visual = xml.find(" <VideoMedia ");
    auto const metadata = xml.find("kept");
    ASSERT_NE(audio, std::string::npos) << xml;
    EXPECT_LT(audio, visual);
    EXPECT_LT(visual, metadata);
    // A failed search gives the largest possible position, which would satisfy the comparison
    // before it, so the metadata needs its own check.
    EXPECT_NE(metadata, std::string::npos);
    // Without links the element is left out altogether and not written empty.
    EXPECT_EQ(xml.find("LinkedMedia"), std::string::npos);

    auto const twin = videoClip();
    joined->addLink(twin);
    xml = xmlOf(*joined);
    auto const links = xml.find("<LinkedMedia>");
    ASSERT_NE(links, std::string::npos) << xml;
    EXPECT_LT(links, xml.find(" <TestAudio "));
}

TEST_F(UnifiedMediaTest, CopyIsUnplacedUnlinkedAndOwnsItsOwnInsidesAndMetadata) {
    auto const joined = join(audioClip(), videoClip());
    // Gives the original a track, a link and metadata, so that the copy has something to leave
    // behind or to duplicate.
    auto const track = trackHolding(joined);
    joined->addLink(videoClip());
    joined->addMetaData<std::string>("note", "first");

    auto const copy =
        std::dynamic_pointer_cast<UnifiedMedia>(sharedClone(std::shared_ptr<UnifiedMedia const>(joined)));
    ASSERT_TRUE(copy);
    EXPECT_FALSE(std::as_const(*copy).parentTrack().lock());
    EXPECT_EQ(copy->timeConverterParent(), nullptr);
    EXPECT_EQ(copy->linkBegin(), copy->linkEnd());
    EXPECT_NE(insidesOf(*copy).first, insidesOf(*joined).first);
    EXPECT_NE(insidesOf(*copy).second, insidesOf(*joined).second);
    EffectTimeConverter* const copyConverter = copy.get();
    // The copy's inner clips must convert time through the copy. Still pointing at the original,
    // they would follow its position and could outlive it.
    EXPECT_EQ(std::dynamic_pointer_cast<MediaFaces const>(insidesOf(*copy).first)->timeConverterParent(),
              copyConverter);

    // The entry is duplicated, not shared: writing to the copy leaves the original's "first" in
    // place.
    copy->metaDataAttribute("note")->setValue("second");
    EXPECT_EQ(joined->metaDataValue("note"), "first");
    EXPECT_EQ(copy->metaDataValue("note"), "second");
}

} // namespace
