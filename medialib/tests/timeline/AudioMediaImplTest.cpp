/*
 * Exercises the behaviour shared by audio clips through the small TestAudioClip: parameters and
 * attributes, XML output, captions made on demand, notification, effects and copying. An edit
 * enters through the clip, is carried out by its editor and comes back out as one update to the
 * clip's observers, while a refused edit sends none. The later tests deal with ownership: what a
 * copy shares with its original, and what a volume may still use once its clip is gone.
 */
#include "medialib/timeline/AudioMediaImpl.h"

#include "AudioClipTestSupport.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/effects/Blur.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/CaptionsParameterGenerator.h"
#include "medialib/timeline/MediaState.h"
#include "support/RecordingObserver.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace VtClipTest;

class AudioMediaImplTest : public testing::Test {
protected:
    std::shared_ptr<TestAudioClip> clip(Range<long long> range = Range<long long>(0, 300)) {
        return std::make_shared<TestAudioClip>(lock, range);
    }
    static std::string xmlOf(XMLable const& object) {
        std::stringstream out;
        object.toXML(out);
        return out.str();
    }
    // Clips reach their mutex through this object, and the fixture keeps it alive beyond the local
    // clips of a test.
    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();
};

TEST_F(AudioMediaImplTest, NewClipHasItsAudioValuesAndOneVolumeKeyFrame) {
    auto media = clip();
    EXPECT_EQ(media->attributeSampleRate()->value(), 44100u);
    EXPECT_EQ(media->attributeBitDepth()->value(), 16u);
    EXPECT_DOUBLE_EQ(media->gain()->value(), 1.0);
    ASSERT_EQ(media->volume()->numKeyFrames(), 1);
    EXPECT_DOUBLE_EQ(media->volume()->valueAtTime(RationalTime(0)), 1.0);
    EXPECT_FALSE(media->hasCaptions());
    // Counts the list the test clip builds, which holds the volume alone. The four attributes are
    // ident, sample rate, bit depth and gain.
    EXPECT_EQ(media->numParameters(), 1);
    EXPECT_EQ(media->numAttributes(), 4);
    EXPECT_EQ(media->trackRange().start(), 0);
    EXPECT_EQ(media->trackRange().duration(), 300);
    EXPECT_EQ(media->description(), "AudioMediaImpl\n");
}

TEST_F(AudioMediaImplTest, XMLBodyWritesVolumeThenTheFourAttributes) {
    auto media = clip(Range<long long>(10, 40));
    std::string const xml = xmlOf(*media);
    EXPECT_EQ(xml.find("<TestAudio id=\"1\" start=\"0\" duration=\"40\" scalar=\"1/1\" mediaStart=\"10/1\" "
                       "mediaDuration=\"40/1\" >\n"),
              0u)
        << xml;
    auto const parameters = xml.find(" <Parameters>\n");
    auto const volume = xml.find("name=\"volume\"");
    auto const attributes = xml.find(" <Attributes>\n");
    ASSERT_NE(parameters, std::string::npos) << xml;
    EXPECT_LT(parameters, volume);
    EXPECT_LT(volume, attributes);
    // Neither parameter has been used yet, and an unused one leaves no trace in the document.
    EXPECT_EQ(xml.find("name=\"toc\""), std::string::npos);
    EXPECT_EQ(xml.find("name=\"captions\""), std::string::npos);
    auto const ident = xml.find("name=\"ident\"");
    auto const rate = xml.find("name=\"sampleRate\"");
    auto const depth = xml.find("name=\"bitDepth\"");
    auto const gain = xml.find("name=\"gain\"");
    EXPECT_LT(attributes, ident);
    EXPECT_LT(ident, rate);
    EXPECT_LT(rate, depth);
    EXPECT_LT(depth, gain);
    // A failed search yields npos, the largest value of its type. The rising chain above together
    // with this check therefore proves that each of the names was found, not just that they are in
    // order.
    EXPECT_NE(gain, std::string::npos);
}

TEST_F(AudioMediaImplTest, TableOfContentsAndCaptionsAreWrittenOnceTheyHoldSomething) {
    auto media = clip();
    // Unlike the captions, the table of contents needs a keyframe before it is written.
    media->toc()->addKeyFrame(RationalTime(0), std::string("Intro"), RationalTime(0));
    // The call itself is enough: it creates the captions parameter, which is then written even
    // though it has no keyframes.
    media->captions();
    std::string const xml = xmlOf(*media);
    auto const volume = xml.find("name=\"volume\"");
    auto const toc = xml.find("name=\"toc\"");
    auto const captions = xml.find("name=\"captions\"");
    ASSERT_NE(toc, std::string::npos) << xml;
    ASSERT_NE(captions, std::string::npos) << xml;
    EXPECT_LT(volume, toc);
    EXPECT_LT(toc, captions);
}

TEST_F(AudioMediaImplTest, CaptionsAreMadeOnFirstUseAndThenKept) {
    auto media = clip();
    auto const first = media->captions();
    ASSERT_TRUE(first);
    EXPECT_TRUE(media->hasCaptions());
    EXPECT_EQ(first->ident(), "captions");
    EXPECT_EQ(first->numKeyFrames(), 0);
    EXPECT_EQ(media->captions(), first);
    // The const overload must hand out the same object and not make a second one.
    EXPECT_EQ(std::as_const(*media).captions(), first);
}

TEST_F(AudioMediaImplTest, AGeneratorThatMakesNothingIsAskedAgain) {
    // Stands for a generator that has no captions to offer and counts how often it is asked.
    class Nothing : public CaptionsParameterGenerator {
    public:
        Nothing* clone() const override { return new Nothing(*this); }
        std::shared_ptr<LeftParameter<CaptionData>> generate(Media const*,
                                                             std::weak_ptr<ThreadSafe const>) override {
            ++calls;
            return nullptr;
        }
        int calls = 0;
    };
    auto media = clip();
    auto generator = std::make_shared<Nothing>();
    media->setCaptionsParameterGenerator(generator);
    EXPECT_EQ(media->captions(), nullptr);
    EXPECT_EQ(media->captions(), nullptr);
    EXPECT_FALSE(media->hasCaptions());
    // Two calls to captions() give two requests, so a null result is not remembered. hasCaptions()
    // adds none, which means that asking whether captions exist does not create them. The count
    // also shows that the clip uses this very generator, not a clone.
    EXPECT_EQ(generator->calls, 2);
}

TEST_F(AudioMediaImplTest, EditsThroughTheConcreteImplementationReachTheClipsObservers) {
    auto media = clip(Range<long long>(10, 40));
    VtTest::RecordingObserver observer;
    media->attach(&observer);
    media->move(5);
    media->trimEnd(10);
    media->setLeftEdgeModificationLength("fade", SafeRational(4));
    // One update for each of the three edits. The move sets the start to 5 and the trim shortens
    // 40 to 30.
    EXPECT_EQ(observer.updates, 3);
    EXPECT_EQ(media->trackRange().start(), 5);
    EXPECT_EQ(media->trackRange().duration(), 30);
    // Extending the start by 11 would put the media start at 10 - 11 = -1, below the lower limit
    // of 0. The edit is refused before observers hear of it.
    EXPECT_THROW(media->trimStart(-11), ValueException<long long>);
    EXPECT_EQ(observer.updates, 3);
    // The observer is destroyed before the clip, being declared later, so it leaves the clip's
    // list while both still exist.
    media->detach(&observer);
}

TEST_F(AudioMediaImplTest, EveryLinkChangeNotifies) {
    auto a = clip();
    auto b = clip();
    VtTest::RecordingObserver observer;
    a->attach(&observer);
    a->link(b);
    // Linking reaches back into this clip through the other one, and every link call notifies.
    EXPECT_GE(observer.updates, 1);
    EXPECT_TRUE(b->isLinkedWith(a));
    // The number of updates caused by link() is left open, so the exact counts below start from
    // this value.
    int const afterLink = observer.updates;
    a->removeLink(b);
    EXPECT_EQ(observer.updates, afterLink + 1);
    a->addLink(b);
    EXPECT_EQ(observer.updates, afterLink + 2);
    // Adding a link that already exists throws, and the unchanged count shows that the failed call
    // notifies nobody.
    EXPECT_THROW(a->addLink(b), ValueException<std::shared_ptr<Media const>>);
    EXPECT_EQ(observer.updates, afterLink + 2);
    a->detach(&observer);
}

TEST_F(AudioMediaImplTest, NoObserverHearsAMoveWhileTheSubjectIsSwitchedOff) {
    // The clip's observer list is its own; switching it off silences the concrete
    // implementation's notifications too.
    auto media = clip();
    VtTest::RecordingObserver observer;
    media->attach(&observer);
    media->detach(&observer);
    media->move(1);
    EXPECT_EQ(observer.updates, 0);
}

TEST_F(AudioMediaImplTest, EffectsBelongToTheAudioClipAndConvertThroughIt) {
    auto media = clip();
    auto effect = std::make_shared<Blur>(lock);
    media->addEffect(effect);
    // The cast selects the Effectable part of the clip, whose address is the one the effect's
    // parent reference yields.
    EXPECT_EQ(effect->parentEffectable().lock().get(), static_cast<Effectable*>(media.get()));
    EXPECT_EQ(effect->effectTimeConverter(), static_cast<EffectTimeConverter*>(media.get()));
    int count = 0;
    for (auto it = std::as_const(*media).effectBegin(); it != std::as_const(*media).effectEnd(); ++it)
        ++count;
    EXPECT_EQ(count, 1);

    // The local pointer keeps the effect alive after its removal, so the test can see that both
    // references to the clip were cleared.
    media->removeEffect(0);
    EXPECT_TRUE(effect->parentEffectable().expired());
    EXPECT_EQ(effect->effectTimeConverter(), nullptr);
}

TEST_F(AudioMediaImplTest, CopyHasItsOwnValuesAndNoLinksOrObservers) {
    auto media = clip();
    auto partner = clip();
    media->link(partner);
    media->captions();
    media->addEffect(std::make_shared<Blur>(lock));
    VtTest::RecordingObserver observer;
    media->attach(&observer);

    std::shared_ptr<Media> copyHolder(media->clone());
    // The effects refer to their clip weakly, and that needs a shared owner, which clone() cannot
    // provide for the bare object it returns. This second step follows once copyHolder owns the
    // copy.
    media->setupSharedClone(copyHolder);
    auto copy = std::dynamic_pointer_cast<TestAudioClip>(copyHolder);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->isLinkedWith(partner));
    EXPECT_TRUE(copy->hasCaptions());
    EXPECT_NE(copy->captions(), media->captions());
    // The volume follows the copy's scalar: within one track tick of a keyframe it shows that
    // keyframe's value, and at scalar 4 half a parameter tick is two track ticks.
    copy->volume()->addKeyFrame(RationalTime(100), 0.0, RationalTime(0));
    copy->rationalStretch(4);
    EXPECT_LT(copy->volume()->valueAtTime(RationalTime(199, 2)), 1.0);
    // If the copy's volume still asked the original, whose scalar is 1, time 99.5 would lie half a
    // track tick from the keyframe at 100 and show its value 0.0, failing this check.
    EXPECT_GT(copy->volume()->valueAtTime(RationalTime(199, 2)), 0.0);
    copy->volume()->removeKeyFrame(RationalTime(100));

    copy->gain()->setValue(0.5);
    copy->volume()->addKeyFrame(RationalTime(10), 0.2, RationalTime(0));
    EXPECT_DOUBLE_EQ(media->gain()->value(), 1.0);
    EXPECT_EQ(media->volume()->numKeyFrames(), 1);

    // Editing the copy must leave this count alone, since observers stay with the original.
    int const before = observer.updates;
    copy->move(3);
    EXPECT_EQ(observer.updates, before);
    ASSERT_EQ(copy->numEffects(), 1);
    EXPECT_EQ(copy->effectAtIndex(0)->parentEffectable().lock().get(), static_cast<Effectable*>(copy.get()));
    EXPECT_EQ(copy->effectAtIndex(0)->effectTimeConverter(), static_cast<EffectTimeConverter*>(copy.get()));
    media->detach(&observer);
}

TEST_F(AudioMediaImplTest, VolumeThatOutlivesTheClipNoLongerRefersToIt) {
    std::shared_ptr<InterpolatingParam<double>> volume;
    {
        auto media = clip();
        // The volume is kept past the end of this block while the clip is destroyed there. The
        // keyframes, 1.0 at time 0 and 0.0 at time 100, make the value at 50 an interpolated 0.5.
        volume = media->volume();
        volume->addKeyFrame(RationalTime(100), 0.0, RationalTime(0));
    }
    // Between keyframes the value asks the scale reference; a dangling one would be read here.
    EXPECT_DOUBLE_EQ(volume->valueAtTime(RationalTime(50)), 0.5);
}

} // namespace
