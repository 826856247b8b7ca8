/*
 * These tests drive a UnifiedMedia that joins one audio clip and one video clip, and check how it
 * spreads effects, edge modifications and parameters over the two. Effects are stored in the inner
 * clips, while their common order lives in a metadata entry on the effect, written as a decimal
 * string. The fixture therefore keeps pointers to both inner clips, so that a test can act through
 * the joined clip and then look inside, or change an inner clip and ask the joined one. The last
 * tests cover the merged parameter list, parameter time, and the size and transform taken from the
 * picture side.
 */
#include "KindTestSupport.h"
#include "effects/EffectTestSupport.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/exceptions/IndexException.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/UnifiedMedia.h"

#include <algorithm>
#include <boost/lexical_cast.hpp>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace VtClipTest;
using EffectsTest::PlainEffect;

// "Captions" is an audio effect of the catalogue, "Comic" a visual one.
constexpr char const* kAudioEffect = "Captions";
constexpr char const* kVisualEffect = "Comic";

// A video whose width grows with time, to tell time 0 from other times.
class GrowingVideo : public VideoFileClip {
public:
    using VideoFileClip::VideoFileClip;
    // The width is 100 plus the time, so time 7 gives 107 and time 0 gives 100. A caller that
    // passes on the wrong time shows up in the number.
    float width(SafeRational time) const override {
        return 100.0f + static_cast<float>(RationalUtil::toDouble(time));
    }
};

// An audio clip with one more parameter that carries a picture parameter's name.
class AudioWithOpacity : public AudioFileClip {
public:
    using AudioFileClip::AudioFileClip;
    // The extra parameter goes behind the inherited ones. Its name clashes with the picture clip's
    // "opacity" although it is a different object, which gives the merge by name something to
    // leave out.
    std::unique_ptr<ParameterList> parameterVector() const override {
        auto list = AudioFileClip::parameterVector();
        list->push_back(m_opacity);
        return list;
    }
    std::shared_ptr<InterpolatingParam<double>> m_opacity =
        std::make_shared<InterpolatingParam<double>>(projectMutex(), "opacity", nullptr);
};

// Holds one joined clip and both of its inner clips for the effect tests. A test that needs other
// clips builds its own pair with the same lock.
class UnifiedMediaEffectsTest : public testing::Test {
protected:
    // The last argument makes the joined clip adopt the two clips instead of copying them, so
    // `audio` and `video` are the very objects inside `joined`. With copies, checks made through
    // these members would see nothing.
    void SetUp() override { joined = std::make_shared<UnifiedMedia>(audio, video, lock, true); }

    // The new effect has no parent and no index entry yet; both come from adding it through the
    // joined clip.
    std::shared_ptr<PlainEffect> effect(char const* name) {
        return std::make_shared<PlainEffect>(std::string(name), lock);
    }
    // Reads the stored index as text. "none" stands for a missing entry, so an effect without an
    // index can't be mistaken for one at "0".
    static std::string indexOf(Effect const& effect) {
        auto const entry = effect.metaDataAttribute(UnifiedMedia::effectIndexKeyName());
        return entry ? entry->value() : std::string("none");
    }
    // Lists raw pointers, so comparing two results compares the identity of the effects and their
    // order, not their content. The pointers own nothing and hold only while a clip or the test
    // keeps the effects alive.
    std::vector<Effect const*> order() const {
        std::vector<Effect const*> result;
        for (auto const& e : joined->allEffects())
            result.push_back(e.get());
        return result;
    }

    // Must stay ahead of the clips: members are initialised in the order of declaration, and both
    // clip initialisers read the lock.
    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();
    std::shared_ptr<AudioFileClip> audio = std::make_shared<AudioFileClip>(lock, Range<long long>(0, 100));
    std::shared_ptr<GrowingVideo> video = std::make_shared<GrowingVideo>(lock, Range<long long>(0, 100));
    std::shared_ptr<UnifiedMedia> joined;
};

TEST_F(UnifiedMediaEffectsTest, AddedEffectsGoToTheClipOfTheirKindAndListInTheOrderAdded) {
    EXPECT_TRUE(joined->allEffects().empty());
    EXPECT_EQ(joined->numEffects(), 0);
    auto const first = effect(kAudioEffect);
    auto const second = effect(kVisualEffect);
    auto const third = effect(kAudioEffect);
    // A name outside the catalogue is accepted and handled like a picture effect, as the video
    // clip's count of 2 shows below.
    auto const unknown = effect("NoSuchEffect");
    // The value returned is the position in the joined order. In this fresh clip it equals the
    // stored index; after a removal the two can differ.
    EXPECT_EQ(joined->addEffect(first), 0);
    EXPECT_EQ(joined->addEffect(second), 1);
    EXPECT_EQ(joined->addEffect(third), 2);
    EXPECT_EQ(joined->addEffect(unknown), 3);

    EXPECT_EQ(indexOf(*first), "0");
    EXPECT_EQ(indexOf(*second), "1");
    EXPECT_EQ(indexOf(*third), "2");
    // The audio clip has its own positions: the effects with joined indexes 0 and 2 sit at 0 and 1
    // there.
    ASSERT_EQ(audio->numEffects(), 2);
    EXPECT_EQ(audio->effectAtIndex(0), first);
    EXPECT_EQ(audio->effectAtIndex(1), third);
    ASSERT_EQ(video->numEffects(), 2);
    EXPECT_EQ(video->effectAtIndex(1), unknown);
    EXPECT_EQ(order(), (std::vector<Effect const*>{first.get(), second.get(), third.get(), unknown.get()}));
    EXPECT_EQ(joined->effectAtIndex(2), third);

    // The parent must be the joined clip, not the inner clip that stores the effect.
    std::shared_ptr<Effectable> const parent = std::dynamic_pointer_cast<Effectable>(joined);
    for (auto const& e : {first, second, third, unknown})
        EXPECT_EQ(e->parentEffectable().lock(), parent);

    std::vector<Effect const*> iterated;
    UnifiedMedia const& reader = *joined;
    for (auto it = reader.effectBegin(); it != reader.effectEnd(); ++it)
        iterated.push_back((*it).get());
    EXPECT_EQ(iterated, order());
}

TEST_F(UnifiedMediaEffectsTest, RemovalLeavesAGapThatIsNeverReused) {
    // The indexes start as 0, 1 and 2. After b goes, the next effect gets one more than the
    // highest left, 2 + 1 = 3. Using the count, 2, would collide with c.
    auto const a = effect(kAudioEffect);
    auto const b = effect(kVisualEffect);
    auto const c = effect(kAudioEffect);
    joined->addEffect(a);
    joined->addEffect(b);
    joined->addEffect(c);
    // The pointer type selects removal by effect, while the later call with 0 removes by position.
    // Both return the effect together with the position it had.
    auto const removed = joined->removeEffect(std::shared_ptr<Effect const>(b));
    EXPECT_EQ(removed.first, b);
    EXPECT_EQ(removed.second, 1);
    EXPECT_FALSE(b->parentEffectable().lock());
    // Removal clears the parent but leaves the old index entry on the effect.
    EXPECT_EQ(indexOf(*b), "1");

    auto const d = effect(kVisualEffect);
    joined->addEffect(d);
    EXPECT_EQ(indexOf(*d), "3");

    auto const byIndex = joined->removeEffect(0);
    EXPECT_EQ(byIndex.first, a);
    EXPECT_EQ(byIndex.second, 0);
    EXPECT_EQ(order(), (std::vector<Effect const*>{c.get(), d.get()}));
}

TEST_F(UnifiedMediaEffectsTest, InsertionShiftsTheLaterIndexesAndTakesTheFreedOne) {
    auto const a = effect(kAudioEffect);
    auto const b = effect(kVisualEffect);
    auto const c = effect(kAudioEffect);
    joined->addEffect(a);
    joined->addEffect(b);
    joined->addEffect(c);
    // Spreads the indexes to 0, 3 and 5, so that positions and stored values differ and a mix-up
    // of the two is noticed.
    b->metaDataAttribute(UnifiedMedia::effectIndexKeyName())->setValue("3");
    c->metaDataAttribute(UnifiedMedia::effectIndexKeyName())->setValue("5");

    auto const inserted = effect(kAudioEffect);
    // Position 1 belongs to b, so the new effect takes b's index 3, and the later ones go up by
    // one: b from 3 to 4, c from 5 to 6. The gap between them stays, and a keeps 0.
    joined->insertEffect(inserted, 1);
    EXPECT_EQ(indexOf(*a), "0");
    EXPECT_EQ(indexOf(*inserted), "3");
    EXPECT_EQ(indexOf(*b), "4");
    EXPECT_EQ(indexOf(*c), "6");
    EXPECT_EQ(order(), (std::vector<Effect const*>{a.get(), inserted.get(), b.get(), c.get()}));
    // Only the index puts the effect in the middle. In the audio clip's own list it is simply the
    // last one.
    EXPECT_EQ(audio->effectAtIndex(audio->numEffects() - 1), inserted);
    EXPECT_EQ(inserted->parentEffectable().lock(), std::dynamic_pointer_cast<Effectable>(joined));

    auto const last = effect(kVisualEffect);
    // A position equal to the count is valid and means appending: the highest index is 6, so the
    // new one is 7.
    joined->insertEffect(last, joined->numEffects());
    EXPECT_EQ(indexOf(*last), "7");
    EXPECT_EQ(joined->effectAtIndex(4), last);
}

TEST_F(UnifiedMediaEffectsTest, SwappingExchangesIndexesOnlyAndLeavesTheInnerListsAlone) {
    auto const a = effect(kAudioEffect);
    auto const b = effect(kVisualEffect);
    auto const c = effect(kAudioEffect);
    joined->addEffect(a);
    joined->addEffect(b);
    joined->addEffect(c);
    // Swapping a position with itself is allowed and has no effect.
    joined->swapEffectOrder(1, 1);
    EXPECT_EQ(order(), (std::vector<Effect const*>{a.get(), b.get(), c.get()}));
    // a and c trade the values "0" and "2". Their places in the audio clip stay as they were, so
    // the joined order can run against the inner one.
    joined->swapEffectOrder(0, 2);
    EXPECT_EQ(indexOf(*a), "2");
    EXPECT_EQ(indexOf(*c), "0");
    EXPECT_EQ(order(), (std::vector<Effect const*>{c.get(), b.get(), a.get()}));
    EXPECT_EQ(audio->effectAtIndex(0), a);
    EXPECT_EQ(audio->effectAtIndex(1), c);
}

TEST_F(UnifiedMediaEffectsTest, IndexesCompareAsNumbersAndUnindexedEffectsAreStillListed) {
    auto const nine = effect(kAudioEffect);
    auto const twelve = effect(kVisualEffect);
    // The indexes are written by hand and the effects put straight into the inner clips, which
    // bypasses the numbering done by the joined clip. As text "12" would sort before "9"; as
    // numbers 9 comes first.
    nine->addMetaData<std::string>(UnifiedMedia::effectIndexKeyName(), "9");
    twelve->addMetaData<std::string>(UnifiedMedia::effectIndexKeyName(), "12");
    video->addEffect(twelve);
    audio->addEffect(nine);
    EXPECT_EQ(order(), (std::vector<Effect const*>{nine.get(), twelve.get()}));

    // Without an index entry the effect still counts and is listed. Its place is left open, so
    // only its presence is checked.
    auto const plain = effect(kVisualEffect);
    video->addEffect(plain);
    EXPECT_EQ(joined->numEffects(), 3);
    auto const listed = joined->allEffects();
    EXPECT_NE(std::find(listed.begin(), listed.end(), plain), listed.end());
}

TEST_F(UnifiedMediaEffectsTest, RefusalsChangeNothing) {
    auto const a = effect(kAudioEffect);
    joined->addEffect(a);
    struct Case {
        char const* what;
        std::function<void()> call;
        int index;
    };
    // With one effect present, reading accepts only position 0, whereas inserting also accepts 1,
    // hence the 2 in that row. The swap rows put the bad position first and then second, to show
    // that the message names the offending one.
    Case const cases[] = {
        {"effectAtIndex", [&] { joined->effectAtIndex(1); }, 1},
        {"removeEffect", [&] { joined->removeEffect(-1); }, -1},
        {"insertEffect", [&] { joined->insertEffect(effect(kAudioEffect), 2); }, 2},
        {"swap first", [&] { joined->swapEffectOrder(3, 0); }, 3},
        {"swap second", [&] { joined->swapEffectOrder(0, 4); }, 4},
    };
    for (Case const& c : cases) {
        try {
            c.call();
            // Reached only if the call returns normally, so a missing exception fails the test
            // too.
            ADD_FAILURE() << c.what << " accepted";
        } catch (IndexException const& e) {
            EXPECT_EQ(std::string(e.what()), "Invalid index:" + std::to_string(c.index)) << c.what;
        }
    }
    EXPECT_THROW(joined->removeEffect(std::shared_ptr<Effect const>()),
                 ValueException<std::shared_ptr<Effect const>>);

    // A picture effect put straight into the audio clip is looked for in the visual clip.
    auto const stray = effect(kVisualEffect);
    audio->addEffect(stray);
    try {
        joined->removeEffect(std::shared_ptr<Effect const>(stray));
        ADD_FAILURE() << "removed from the wrong clip";
    } catch (ValueException<std::shared_ptr<Effect const>> const& e) {
        EXPECT_STREQ(e.what(), "effect to remove isn't found");
    }
    // The failed removal took nothing out: a and the stray effect are both still counted.
    EXPECT_EQ(joined->numEffects(), 2);

    // Adding has to read the existing indexes to find the next one, and "twelve" isn't a number.
    // The exception must come before the effect is stored or given an index, which the two checks
    // after it confirm.
    a->metaDataAttribute(UnifiedMedia::effectIndexKeyName())->setValue("twelve");
    auto const late = effect(kVisualEffect);
    EXPECT_THROW(joined->addEffect(late), boost::bad_lexical_cast);
    EXPECT_EQ(video->numEffects(), 0);
    EXPECT_EQ(indexOf(*late), "none");
}

// --- edge modifications ---

TEST_F(UnifiedMediaEffectsTest, LengthsReachBothClipsAndTheFartherReachingOneIsAnswered) {
    joined->setLeftEdgeModificationLength("fade", SafeRational(10));
    EXPECT_EQ(audio->leftEdgeModificationLength("fade"), SafeRational(10));
    EXPECT_EQ(video->leftEdgeModificationLength("fade"), SafeRational(10));
    // The inner clips now hold 10 and 25, and the joined clip answers the larger. The right edge
    // repeats this with 5 and 15, this time with the audio clip ahead.
    video->setLeftEdgeModificationLength("fade", SafeRational(25));
    EXPECT_EQ(joined->leftEdgeModificationLength("fade"), SafeRational(25));

    joined->setRightEdgeModificationLength("fade", SafeRational(5));
    audio->setRightEdgeModificationLength("fade", SafeRational(15));
    EXPECT_EQ(joined->rightEdgeModificationLength("fade"), SafeRational(15));
}

TEST_F(UnifiedMediaEffectsTest, ModificationsGoToTheClipOwningTheParameter) {
    std::shared_ptr<Parameter<double> const> const opacity = std::as_const(*video).opacity();
    std::shared_ptr<Parameter<double> const> const volume = std::as_const(*audio).volume();
    // This parameter belongs to neither clip. A modification on it ends up in the audio clip,
    // unlike an effect of unknown name, which goes to the video clip.
    auto const foreign = std::make_shared<InterpolatingParam<double>>(lock, "elsewhere", nullptr);
    joined->addLeftEdgeModification("a", EdgeModification(opacity, FadeInFunc()));
    joined->addLeftEdgeModification("b", EdgeModification(volume, FadeInFunc()));
    joined->addRightEdgeModification("c", EdgeModification(foreign, FadeInFunc()));
    EXPECT_EQ(video->leftEdgeModifications("a").size(), 1u);
    EXPECT_EQ(audio->leftEdgeModifications("b").size(), 1u);
    EXPECT_EQ(audio->rightEdgeModifications("c").size(), 1u);
    EXPECT_EQ(*joined->edgeModGroupNames(), (std::list<std::string>{"a", "b", "c"}));

    // Group "b" now exists in both clips. The joined list puts the picture clip's entry first
    // although the audio one was added earlier.
    joined->addLeftEdgeModification("b", EdgeModification(opacity, FadeInFunc()));
    auto const both = joined->leftEdgeModifications("b");
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both.front().parameter(), opacity);
    EXPECT_EQ(both.back().parameter(), volume);

    EXPECT_EQ(joined->removeLeftEdgeModification("b", volume).parameter(), volume);
    EXPECT_TRUE(audio->leftEdgeModifications("b").empty());
    // Group "a" already has a left modification for opacity, so a second is refused. The same
    // parameter was accepted above under another group name.
    EXPECT_THROW(joined->addLeftEdgeModification("a", EdgeModification(opacity, FadeInFunc())),
                 VtMediaLibException);
}

TEST_F(UnifiedMediaEffectsTest, GroupNamesListThePictureClipsFirstEachOnce) {
    video->setLeftEdgeModificationLength("a", SafeRational(1));
    video->setRightEdgeModificationLength("b", SafeRational(1));
    // "b" is now known to both clips, on the right edge of one and the left edge of the other. It
    // is listed once, at the place the picture clip gives it.
    audio->setLeftEdgeModificationLength("b", SafeRational(1));
    audio->setLeftEdgeModificationLength("c", SafeRational(1));
    EXPECT_EQ(*joined->edgeModGroupNames(), (std::list<std::string>{"a", "b", "c"}));
}

// --- parameters and geometry ---

TEST_F(UnifiedMediaEffectsTest, ParameterListIsThePictureClipsThenTheAudioClipsOfOtherNames) {
    auto const sound = std::make_shared<AudioWithOpacity>(lock, Range<long long>(0, 100));
    auto const picture = std::make_shared<VideoFileClip>(lock, Range<long long>(0, 100));
    auto const both = std::make_shared<UnifiedMedia>(sound, picture, lock, true);
    auto const list = both->parameterVector();
    auto const pictureList = picture->parameterVector();
    // Only the volume is added to the picture clip's list. The audio clip's "opacity" is dropped
    // because of its name, even though it is a separate object.
    ASSERT_EQ(list->size(), pictureList->size() + 1);
    for (std::size_t k = 0; k < pictureList->size(); ++k)
        EXPECT_EQ((*list)[k], (*pictureList)[k]);
    EXPECT_EQ(list->back(), std::as_const(*sound).volume());
    EXPECT_EQ(std::count((*list).begin(), (*list).end(),
                         std::shared_ptr<ParameterInterface const>(sound->m_opacity)),
              0);
    EXPECT_EQ(both->numParameters(), 2);

    // Parameter time comes from the clip that holds the parameter.
    sound->setTrackStart(0);
    // Only the audio clip is slowed to factor 2, so track time 10 is 10 / 2 = 5 for its volume,
    // while the picture's opacity still sees 10.
    sound->rationalStretch(SafeRational(2));
    EXPECT_EQ(both->toParameterTime(std::as_const(*sound).volume(), SafeRational(10)), RationalTime(5));
    EXPECT_EQ(both->toParameterTime(std::as_const(*picture).opacity(), SafeRational(10)), RationalTime(10));
}

TEST_F(UnifiedMediaEffectsTest, WidthIsThePictureClipsAtItsStartWhateverTheTime) {
    EXPECT_FLOAT_EQ(video->width(SafeRational(7)), 107.0f);
    // The video alone would say 107 at time 7. The joined clip asks it for time 0 whatever the
    // caller passes, and so answers 100.
    EXPECT_FLOAT_EQ(joined->width(SafeRational(7)), 100.0f);
    EXPECT_FLOAT_EQ(joined->width(SafeRational(0)), 100.0f);
    EXPECT_FLOAT_EQ(joined->height(SafeRational(7)), 480.0f);
    auto const matrix = joined->transformAtTime(SafeRational(0));
    auto const expected = video->transformAtTime(SafeRational(0));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_DOUBLE_EQ(matrix.at(i, j), expected.at(i, j));
}

} // namespace
