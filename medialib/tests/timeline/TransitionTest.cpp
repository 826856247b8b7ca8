/*
 * Checks audio and image transitions and the mixer effect through their public calls: ranges,
 * effects, dispatch, track admission, written XML and copying. Two helpers turn behaviour into
 * text that can be compared, one for exception messages and one for XML without ids, and a
 * dispatcher records which slot a clip calls back. The clips, effects and tracks of a test are
 * built on the one lock of its fixture. Copy tests change the copy and then read the original, so
 * shared state would show up there.
 */
#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/NotifyDelay.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/effects/Blur.h"
#include "medialib/exceptions/TypeException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/AudioTransition.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/GenericTrack.h"
#include "medialib/timeline/ImageTrack.h"
#include "medialib/timeline/ImageTransition.h"
#include "medialib/timeline/MixerEffect.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualTrack.h"
#include "support/TestLockOwner.h"

#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <utility>

namespace {

using namespace VtMediaLib;

// Turns a refusal into a string, so one comparison checks both that the call threw and what it
// said. Exceptions that are not a VtMediaLibException pass through to the test.
template <class F> std::string messageOf(F&& f) {
    try {
        f();
    } catch (VtMediaLibException const& e) {
        return e.what();
    }
    return "no exception";
}

// Writes the element at depth 0 and cuts out numeric ids with their leading blank:
// <ImageTransition id="7" start="90" becomes <ImageTransition start="90". Expected texts therefore
// do not depend on the numbering.
std::string written(XMLable const& object) {
    std::ostringstream out;
    XMLOptions options(out);
    object.toXML(options, 0, std::string());
    return std::regex_replace(out.str(), std::regex(" id=\"[0-9]+\""), "");
}

// Names the visitor slot a clip calls.
class SlotReader : public ConstMediaDispatcher {
public:
    void dispatchMedia(std::shared_ptr<AMFile const>) override { slot = "AMFile"; }
    void dispatchMedia(std::shared_ptr<AudioTransition const> media) override {
        slot = "AudioTransition";
        // Casts across from the transition to its Media face so the test can compare it with the
        // clip it sent. The result would be null for a transition that is no Media.
        seen = std::dynamic_pointer_cast<Media const>(media);
    }
    void dispatchMedia(std::shared_ptr<Callout const>) override { slot = "Callout"; }
    void dispatchMedia(std::shared_ptr<Caption const>) override { slot = "Caption"; }
    void dispatchMedia(std::shared_ptr<Group const>) override { slot = "Group"; }
    void dispatchMedia(std::shared_ptr<IMFile const>) override { slot = "IMFile"; }
    void dispatchMedia(std::shared_ptr<ImageTransition const> media) override {
        slot = "ImageTransition";
        seen = std::dynamic_pointer_cast<Media const>(media);
    }
    void dispatchMedia(std::shared_ptr<ScreenIMFile const>) override { slot = "ScreenIMFile"; }
    void dispatchMedia(std::shared_ptr<ScreenVMFile const>) override { slot = "ScreenVMFile"; }
    void dispatchMedia(std::shared_ptr<StandardVMFile const>) override { slot = "StandardVMFile"; }
    void dispatchMedia(std::shared_ptr<TextBox const>) override { slot = "TextBox"; }
    void dispatchMedia(std::shared_ptr<UnifiedMedia const>) override { slot = "UnifiedMedia"; }

    // Keeps this value until a slot is called, which is how a test can tell that a clip called
    // none of them. A reused reader holds the last slot.
    std::string slot = "none";
    // Filled by the two transition slots; the other slots leave it untouched.
    std::shared_ptr<Media const> seen;
};

// Gives each test a new lock, so lock state does not carry over from one test to the next.
class TransitionTest : public ::testing::Test {
protected:
    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();
};

// A new clip starts at 0 with its full duration, no effect and an empty parameter list. The image
// transition is created with an explicit null effect, which must act like having none.
TEST_F(TransitionTest, NewTransitionsCoverTheirDurationFromZero) {
    auto audio = AudioTransition::create(30, lock);
    auto image = ImageTransition::create(30, nullptr, lock);
    // The casts give the braced list one element type, and the calls then go through the
    // Transition interface instead of the concrete classes.
    for (Transition const* transition :
         {static_cast<Transition const*>(audio.get()), static_cast<Transition const*>(image.get())}) {
        EXPECT_EQ(transition->transitionRange(), Range<long long>(0, 30));
        EXPECT_EQ(transition->transitionEffect(), nullptr);
    }
    EXPECT_EQ(audio->trackRange(), Range<long long>(0, 30));
    EXPECT_EQ(audio->rationalScalar(), SafeRational(1));
    EXPECT_EQ(audio->mediaRange().start(), 0.0);
    EXPECT_EQ(audio->numChannels(), 0);
    EXPECT_EQ(audio->parameterVector()->size(), 0U);
    EXPECT_EQ(image->parameterVector()->size(), 0U);
    EXPECT_EQ(image->trackRange(), Range<long long>(0, 30));
    // The representation must be the clip itself, since shared pointers compare by address; an
    // equal copy would fail.
    EXPECT_EQ(audio->transitionMediaRepresentation(), audio);
    EXPECT_EQ(image->transitionMediaRepresentation(), image);
    // With zero channels there is nothing to split, so the call must throw instead of returning an
    // empty result.
    EXPECT_EQ(messageOf([&] { audio->splitChannels(); }), "no audio channels to split");
    EXPECT_FALSE(audio->isInstanceOf(nullptr));
    EXPECT_FALSE(image->isInstanceOf(nullptr));
    EXPECT_EQ(audio->description(), "");
    EXPECT_EQ(image->description(), "");
}

// An image transition has room for a single effect. Adding or inserting fails once it is taken,
// and setEffect is the way to exchange it.
TEST_F(TransitionTest, ImageTransitionHoldsOneEffect) {
    auto first = std::make_shared<Blur>(lock);
    auto image = ImageTransition::create(20, first, lock);
    EXPECT_EQ(image->transitionEffect(), first);
    // The effect refers back to its clip through a weak pointer to the Effectable base, so the
    // clip's address is converted to that base before comparing.
    EXPECT_EQ(first->parentEffectable().lock().get(), static_cast<Effectable*>(image.get()));
    EXPECT_EQ(messageOf([&] { image->addEffect(std::make_shared<Blur>(lock)); }),
              "add error: Image Transitions can only have one transition effect");
    EXPECT_EQ(messageOf([&] { image->insertEffect(std::make_shared<Blur>(lock), 0); }),
              "insert error: Image Transitions can only have one transition effect");
    // The two refused calls must leave the first effect in place and the count at 1.
    EXPECT_EQ(image->numEffects(), 1);

    auto second = std::make_shared<Blur>(lock);
    // Replaces instead of appending: the count stays 1 and the answer changes from first to
    // second.
    image->setEffect(second);
    EXPECT_EQ(image->numEffects(), 1);
    EXPECT_EQ(image->transitionEffect(), second);

    auto empty = ImageTransition::create(20, lock);
    // Index 1 is refused even though the clip is empty, with the same message as a full clip.
    // Index 0 on an empty clip is the insert that works.
    EXPECT_EQ(messageOf([&] { empty->insertEffect(std::make_shared<Blur>(lock), 1); }),
              "insert error: Image Transitions can only have one transition effect");
    empty->insertEffect(first, 0);
    EXPECT_EQ(empty->transitionEffect(), first);
    auto other = ImageTransition::create(20, lock);
    // setEffect on an empty clip fills the place, so it needs no earlier effect to replace.
    other->setEffect(second);
    EXPECT_EQ(other->transitionEffect(), second);
}

// Unlike the image kind, the audio kind accepts a second effect. transitionEffect keeps answering
// the one given at creation, so adding more does not change the transition.
TEST_F(TransitionTest, AudioTransitionTakesMoreEffectsButAnswersTheFirst) {
    auto first = std::make_shared<Blur>(lock);
    auto audio = AudioTransition::create(20, first, lock);
    audio->addEffect(std::make_shared<Blur>(lock));
    EXPECT_EQ(audio->numEffects(), 2);
    EXPECT_EQ(audio->transitionEffect(), first);
}

// Width, height and transform must stay neutral at each tick tried, whatever the clip's own
// parameters say.
TEST_F(TransitionTest, ImageTransitionHasNoPicture) {
    auto image = ImageTransition::create(20, lock);
    // Moves the first translation component to 50, so the identity transform below is a real
    // result and not just the default values. The const cast is there because translation() hands
    // out a pointer to const.
    std::const_pointer_cast<VectorParam>(image->translation())->at(0)->changeKeyFrame(RationalTime(0), 50.0);
    // Ticks 0 and 10 lie inside the 20 tick clip, 1000 far beyond its end.
    for (long long tick : {0LL, 10LL, 1000LL}) {
        EXPECT_EQ(image->width(SafeRational(tick)), 0.0f);
        EXPECT_EQ(image->height(SafeRational(tick)), 0.0f);
        // as_const selects the const overloads, which are checked apart from the non-const ones
        // above.
        EXPECT_EQ(std::as_const(*image).width(SafeRational(tick)), 0.0f);
        EXPECT_EQ(std::as_const(*image).height(SafeRational(tick)), 0.0f);
        EXPECT_TRUE(image->transformAtTime(tick) == TransformMatrix());
    }
    EXPECT_EQ(image->visualMediaRange(), image->mediaRange());
}

TEST_F(TransitionTest, DispatchNamesTheKind) {
    auto audio = AudioTransition::create(20, lock);
    auto image = ImageTransition::create(20, lock);
    SlotReader reader;
    // The const call is the one that takes a const dispatcher, and SlotReader is one. The reader
    // is used twice, so the second check also proves that the slot was overwritten.
    std::as_const(*audio).receiveDispatcher(&reader);
    EXPECT_EQ(reader.slot, "AudioTransition");
    EXPECT_EQ(reader.seen, audio);
    std::as_const(*image).receiveDispatcher(&reader);
    EXPECT_EQ(reader.slot, "ImageTransition");
    EXPECT_EQ(reader.seen, image);
}

// Audio tracks take the audio kind, picture tracks the image kind, generic tracks both.
TEST_F(TransitionTest, TracksAdmitTheirTransitionKind) {
    auto audioTrack = std::make_shared<AudioTrack>(lock);
    auto imageTrack = std::make_shared<ImageTrack>(lock);
    auto visualTrack = std::make_shared<VisualTrack>(lock);
    auto genericTrack = std::make_shared<GenericTrack>(lock);
    EXPECT_NO_THROW(audioTrack->addMedia(AudioTransition::create(10, lock), 0));
    // The start of 20 is clear of the clip at [0, 10), so a collision cannot be the reason for the
    // refusal. The other refused adds use the same spacing.
    EXPECT_THROW(audioTrack->addMedia(ImageTransition::create(10, lock), 20), TypeException);
    EXPECT_NO_THROW(imageTrack->addMedia(ImageTransition::create(10, lock), 0));
    EXPECT_THROW(imageTrack->addMedia(AudioTransition::create(10, lock), 20), TypeException);
    EXPECT_NO_THROW(visualTrack->addMedia(ImageTransition::create(10, lock), 0));
    EXPECT_THROW(visualTrack->addMedia(AudioTransition::create(10, lock), 20), TypeException);
    EXPECT_NO_THROW(genericTrack->addMedia(ImageTransition::create(10, lock), 0));
    // The generic track already holds the image kind at [0, 10); the audio kind goes beside it at
    // 20.
    EXPECT_NO_THROW(genericTrack->addMedia(AudioTransition::create(10, lock), 20));
}

// The clips cover [100, 150), [150, 160) and [161, 301). The first touches the transition at 150,
// while the last leaves tick 160 free, and that gap of one tick is enough for leftTransition to
// answer null.
TEST_F(TransitionTest, PlacedTransitionIsFoundBesideTouchingClipsOnly) {
    auto track = std::make_shared<ImageTrack>(lock);
    auto before = ImageTransition::create(50, lock);
    auto transition = ImageTransition::create(10, lock);
    auto after = ImageTransition::create(140, lock);
    track->addMedia(before, 100);
    track->addMedia(transition, 150);
    track->addMedia(after, 161);
    EXPECT_EQ(Track::rightTransition(before).get(), static_cast<Transition const*>(transition.get()));
    EXPECT_EQ(Track::leftTransition(after), nullptr);
    // Nothing lies to the left of the first clip, so the answer is null here too.
    EXPECT_EQ(Track::leftTransition(before), nullptr);
}

// The start is the place on the track, so clips made as [0, 25) must be written with 90 and 200.
// Just the first line of each text is compared, which is the opening tag.
TEST_F(TransitionTest, ElementsWriteStartAndDurationOnly) {
    auto track = std::make_shared<GenericTrack>(lock);
    auto image = ImageTransition::create(25, lock);
    auto audio = AudioTransition::create(25, lock);
    track->addMedia(image, 90);
    track->addMedia(audio, 200);
    auto const imageText = written(*image);
    EXPECT_EQ(imageText.substr(0, imageText.find('\n')), "<ImageTransition start=\"90\" duration=\"25\" >");
    auto const audioText = written(*audio);
    EXPECT_EQ(audioText.substr(0, audioText.find('\n')), "<AudioTransition start=\"200\" duration=\"25\" >");
    // The image kind's attribute block holds the ident alone.
    auto const attributes = imageText.substr(imageText.find("<Attributes>"));
    // The text was cut to begin at the Attributes tag, so the anchor holds there. The pattern
    // allows one Attribute line before the closing tag, and a second attribute would break the
    // match.
    EXPECT_TRUE(std::regex_search(
        attributes, std::regex("^<Attributes>\n *<Attribute [^\n]*name=\"ident\"/>\n *</Attributes>")))
        << imageText;
}

// A copy must be able to trim itself and own its effect without reaching back into the original.
TEST_F(TransitionTest, CopiesHaveTheirOwnEditorsAndEffect) {
    auto image = ImageTransition::create(20, std::make_shared<Blur>(lock), lock);
    auto copy = sharedClone(std::shared_ptr<ImageTransition const>(image));
    // Stops the test here if the effect was not copied, because the lines below read the effect at
    // index 0.
    ASSERT_EQ(copy->numEffects(), 1);
    EXPECT_NE(copy->transitionEffect(), image->transitionEffect());
    // The copied effect must name the copy as its parent; a parent link carried over unchanged
    // would still lead to the original.
    EXPECT_EQ(copy->effectAtIndex(0)->parentEffectable().lock().get(), static_cast<Effectable*>(copy.get()));
    // Trimming 5 off the start of (0, 20) gives start 5 and duration 15, with the end still at 20.
    // The second value of a Range is its duration.
    copy->trimStart(5);
    EXPECT_EQ(copy->trackRange(), Range<long long>(5, 15));
    EXPECT_EQ(image->trackRange(), Range<long long>(0, 20));

    auto audio = AudioTransition::create(20, lock);
    auto audioCopy = sharedClone(std::shared_ptr<AudioTransition const>(audio));
    // Trimming the end leaves the start at 0 and shortens the duration from 20 to 15.
    audioCopy->trimEnd(5);
    EXPECT_EQ(audioCopy->trackRange(), Range<long long>(0, 15));
    EXPECT_EQ(audio->trackRange(), Range<long long>(0, 20));
    EXPECT_EQ(audioCopy->transitionMediaRepresentation(), audioCopy);
}

// Counts notifications. Tests attach it by raw address, so it has to be detached before it goes
// out of scope.
class CountingObserver : public Observer {
public:
    void observerUpdate() override { ++count; }
    int count = 0;
};

// Reuses the fixture's lock but reports its tests under a suite name of their own.
class MixerEffectTest : public TransitionTest {};

TEST_F(MixerEffectTest, CoversItsDurationWithAOneTickMediaRange) {
    // The media range stays (0.0, 1.0) for 90 ticks as for 1, so it does not grow with the
    // duration.
    for (long long duration : {90LL, 1LL}) {
        NotifyDelay delay;
        MixerEffect effect(duration, lock);
        EXPECT_EQ(effect.trackRange(), Range<long long>(0, duration));
        EXPECT_EQ(effect.mediaRange(), Range<double>(0.0, 1.0));
        EXPECT_EQ(effect.trimStartSum(), 0.0);
    }
}

// Trimming 10 from (0, 90) gives (10, 80): the end stays at 90, the media range does not move, and
// the amount is kept in the sum.
TEST_F(MixerEffectTest, StartTrimMovesTheStartAndCountsTheSum) {
    auto effect = std::make_shared<MixerEffect>(90, lock);
    CountingObserver observer;
    effect->attach(&observer);
    effect->trimStart(10);
    EXPECT_EQ(effect->trackRange(), Range<long long>(10, 80));
    EXPECT_EQ(effect->mediaRange(), Range<double>(0.0, 1.0));
    EXPECT_EQ(effect->trimStartSum(), 10.0);
    // One trim is one notification, although both the track range and the sum change.
    EXPECT_EQ(observer.count, 1);
    auto const text = written(*effect);
    EXPECT_NE(text.find("trimStartSum=\"10\""), std::string::npos) << text;
    // A find result of 0 means that the text begins with this tag.
    EXPECT_EQ(text.find("<MixerEffect start=\"10\" duration=\"80\""), 0U) << text;
    // The clip does have a toc parameter, but with no key frames added to it the name is absent
    // from the text.
    EXPECT_EQ(text.find("\"toc\""), std::string::npos);
    EXPECT_EQ(text.find("\"ident\""), std::string::npos);
    // The observer is destroyed before the effect, as it was declared later, so it must be
    // detached while both still exist.
    effect->detach(&observer);
}

TEST_F(MixerEffectTest, TimesParametersAndKind) {
    MixerEffect effect(90, lock);
    // Parameter time equals clip time in both directions for this untrimmed effect, and the null
    // parameter is accepted.
    EXPECT_EQ(effect.toParameterTime(nullptr, SafeRational(30)), RationalTime(30));
    EXPECT_EQ(effect.fromParameterTime(nullptr, RationalTime(30)), SafeRational(30));
    auto const parameters = effect.parameterVector();
    ASSERT_EQ(parameters->size(), 1U);
    EXPECT_EQ((*parameters)[0]->ident(), "toc");
    EXPECT_FALSE(effect.isInstanceOf(nullptr));
    EXPECT_EQ(effect.description(), "");
    SlotReader reader;
    effect.receiveDispatcher(&reader);
    // The initial value is still there, so the effect called back none of the reader's slots.
    EXPECT_EQ(reader.slot, "none");
}

TEST_F(MixerEffectTest, CopyHasItsOwnObserversSumAndTableOfContents) {
    auto effect = std::make_shared<MixerEffect>(90, lock);
    // Added before cloning, so the copy has a key frame to bring along and the count of 1 below
    // means something.
    effect->toc()->addKeyFrame(RationalTime(5), std::string("intro"), RationalTime(0));
    CountingObserver observer;
    effect->attach(&observer);
    auto copy = sharedClone(std::shared_ptr<MixerEffect const>(effect));
    copy->trimStart(10);
    // The observer was attached to the original and must not follow to the copy; otherwise this
    // trim would count as 1.
    EXPECT_EQ(observer.count, 0);
    EXPECT_EQ(copy->trimStartSum(), 10.0);
    EXPECT_EQ(effect->trimStartSum(), 0.0);
    // The tables of contents are different objects with the same content, so later key frames on
    // one do not reach the other.
    EXPECT_NE(copy->toc(), effect->toc());
    EXPECT_EQ(copy->toc()->numKeyFrames(), 1);
    effect->detach(&observer);
}

} // namespace
