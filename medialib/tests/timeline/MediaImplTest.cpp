/*
 * Tests the behaviour that MediaImpl gives to clips, through the concrete TestClip: timing, links,
 * effects, notification, copying and XML. A clip ties a track range in whole ticks to a rational
 * media range by a scalar, and each stretch rounds the track duration and then derives the scalar
 * from it. Successful edits notify observers, while refused ones throw and leave both the clip and
 * its observers alone. Effects hold a pointer back to their clip as time converter, so adding,
 * removing and copying must keep that pointer up to date.
 */
#include "medialib/timeline/MediaImpl.h"

#include "ClipTestSupport.h"
#include "medialib/datatypes/NotifyDelay.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/effects/Blur.h"
#include "medialib/exceptions/IndexException.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/timeline/MediaState.h"
#include "support/RecordingObserver.h"

#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace {

using namespace VtClipTest;

// The two ends of long long stand for a clip without a bound on that side.
constexpr long long kMin = std::numeric_limits<long long>::min();
constexpr long long kMax = std::numeric_limits<long long>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();

class MediaImplTest : public testing::Test {
protected:
    std::shared_ptr<TestClip> clip(long long mediaStart = 10, long long mediaDuration = 40,
                                   double minStart = 0, double maxEnd = 100) {
        return TestClip::create(lock, Range<long long>(mediaStart, mediaDuration), minStart, maxEnd);
    }
    // The cast goes to XMLable by reference, so a clip that is not XMLable throws std::bad_cast
    // here instead of giving empty text.
    std::string xmlOf(Media const& media) {
        std::stringstream out;
        dynamic_cast<XMLable const&>(media).toXML(out);
        return out.str();
    }
    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();
};

TEST_F(MediaImplTest, NewClipStartsAtZeroWithItsMediaRangeAndScalarOne) {
    auto media = clip(10, 40, 0, 100);
    EXPECT_EQ(media->trackRange().start(), 0);
    EXPECT_EQ(media->trackRange().duration(), 40);
    EXPECT_EQ(media->rationalMediaRange().start(), SafeRational(10));
    EXPECT_EQ(media->rationalMediaRange().duration(), SafeRational(40));
    EXPECT_EQ(media->rationalScalar(), SafeRational(1));
    EXPECT_DOUBLE_EQ(media->scalar(), 1.0);
    EXPECT_DOUBLE_EQ(media->mediaRange().start(), 10.0);
    EXPECT_TRUE(media->parentTrack().expired());
    EXPECT_EQ(media->numEffects(), 0);
    EXPECT_EQ(media->numLinks(), 0);
    EXPECT_EQ(media->metaDataPtr(), nullptr);
}

TEST_F(MediaImplTest, BoundsAreTruncatedTowardZeroAndSaturateToNoBound) {
    struct Case {
        double min, max;
        long long expectedMin, expectedMax;
    } const cases[] = {
        {2.9, 100.7, 2, 100},      {-2.9, -0.5, -2, 0},           {-kInf, kInf, kMin, kMax},
        {-1e19, 1e19, kMin, kMax}, {-9.3e18, 9.3e18, kMin, kMax},
    };
    for (Case const& c : cases) {
        auto media = clip(0, 1, c.min, c.max);
        EXPECT_EQ(media->minRationalMediaStart(), SafeRational(c.expectedMin)) << c.min;
        EXPECT_EQ(media->maxRationalMediaEnd(), SafeRational(c.expectedMax)) << c.max;
    }
}

TEST_F(MediaImplTest, TimeChainSubtractsTheStartAndClipsToTheDuration) {
    auto media = clip(10, 40);
    media->setTrackStart(100);
    EXPECT_EQ(media->parentTimeToThisTime(130), SafeRational(30));
    // The plain conversion may leave the clip, 90 - 100 = -10, whereas the clipping one holds the
    // result between 0 and the duration 40.
    EXPECT_EQ(media->parentTimeToThisTime(90), SafeRational(-10));
    EXPECT_EQ(media->clippingParentTimeToThisTime(90), SafeRational(0));
    EXPECT_EQ(media->clippingParentTimeToThisTime(150), SafeRational(40));
    // Fractions pass through unrounded: 241/2 - 100 = 41/2, which is 20.5.
    EXPECT_EQ(media->clippingParentTimeToThisTime(SafeRational(241, 2)), SafeRational(41, 2));
}

TEST_F(MediaImplTest, EffectTimeCutsWholeMediaTicksBeforeTakingOffTheTrackStart) {
    auto media = clip(10, 40);
    media->setTrackStart(100);
    // With scalar 2 an odd parent time falls on half a media tick, which makes the cut visible.
    media->rationalStretch(2);
    // 10 + 5/2 = 25/2, cut to 12, minus 100.
    EXPECT_EQ(media->parentTimeToEffectTime(5), SafeRational(-88));
}

TEST_F(MediaImplTest, GlobalTimeWalksThroughTheConverterParents) {
    // Stands in for an enclosing group that starts at 1000. Its null parent ends the walk.
    class Offset : public EffectTimeConverter {
    public:
        SafeRational parentTimeToEffectTime(SafeRational t) const override { return t - SafeRational(1000); }
        SafeRational parentTimeToThisTime(SafeRational t) const override { return t - SafeRational(1000); }
        SafeRational clippingParentTimeToThisTime(SafeRational t) const override {
            return t - SafeRational(1000);
        }
        EffectTimeConverter* timeConverterParent() const override { return nullptr; }
        void setTimeConverterParent(EffectTimeConverter*) override {}
    } group;
    auto media = clip(10, 40);
    media->setTrackStart(100);
    // The clip is given a plain pointer. group is declared before media and so outlives it.
    media->setTimeConverterParent(&group);
    EXPECT_EQ(media->timeConverterParent(), &group);
    // The outer converter is applied first: 1130 - 1000 = 130, then 130 - 100 = 30 in the clip.
    EXPECT_EQ(media->fromGlobalToParametricTime(1130), SafeRational(30));
    // 1200 - 1000 - 100 = 100 lies past the end and is clipped to 40; global time 0 lies before
    // the start and gives 0.
    EXPECT_EQ(media->clippingFromGlobalToParametricTime(1200), SafeRational(40));
    EXPECT_EQ(media->clippingFromGlobalToParametricTime(0), SafeRational(0));
}

TEST_F(MediaImplTest, FindScalarKeepsTheTrackDurationWhole) {
    struct Case {
        long long mediaDuration;
        SafeRational scalarBefore;
        SafeRational factor;
        SafeRational expected;
        long long duration;
    } const cases[] = {
        {40, 1, SafeRational(3, 2), SafeRational(3, 2), 60},
        {40, 1, SafeRational(1, 3), SafeRational(13, 40), 13},
        {15, 2, SafeRational(1, 2), SafeRational(8, 15), 8},
    };
    for (Case const& c : cases) {
        auto media = clip(0, c.mediaDuration, 0, 1000);
        if (c.scalarBefore != SafeRational(1))
            media->rationalStretch(c.scalarBefore);
        EXPECT_EQ(media->findRationalScalar(c.factor), c.expected);
        Range<long long> const range = media->trackRangeWithRationalStretch(c.factor);
        EXPECT_EQ(range.start(), 0);
        EXPECT_EQ(range.duration(), c.duration);
    }
}

TEST_F(MediaImplTest, DoubleStretchReachesTheEditorAsAnExactFraction) {
    auto media = clip(0, 40, 0, 1000);
    // The factors used here are exact in binary, so the rational scalar can be compared for
    // equality.
    EXPECT_DOUBLE_EQ(media->stretch(0.5), 0.5);
    EXPECT_EQ(media->rationalScalar(), SafeRational(1, 2));
    EXPECT_EQ(media->trackRange().duration(), 20);
    // The factor is the new scalar itself, not a change of the present one.
    EXPECT_DOUBLE_EQ(media->stretch(2.0), 2.0);
    EXPECT_EQ(media->rationalScalar(), SafeRational(2));
    EXPECT_EQ(media->trackRange().duration(), 80);
    // Previews also start from the 40 media ticks, so 1.5 gives 60 although the track is 80 long
    // at this point.
    EXPECT_EQ(media->trackRangeWithStretch(1.5).duration(), 60);
    EXPECT_DOUBLE_EQ(media->findScalar(1.5), 1.5);
}

TEST_F(MediaImplTest, TrackRangePreviewsDoNotChangeTheClip) {
    auto media = clip(10, 40);
    media->setTrackStart(100);
    EXPECT_EQ(media->trackRangeWithMove(5).start(), 105);
    EXPECT_EQ(media->trackRangeWithTrimStart(10).duration(), 30);
    // A negative trim extends the clip: 40 + 10 = 50 ticks. The media then ends at 60, still
    // within the bound 100.
    EXPECT_EQ(media->trackRangeWithTrimEnd(-10).duration(), 50);
    EXPECT_EQ(media->trackRange().start(), 100);
    EXPECT_EQ(media->trackRange().duration(), 40);
}

TEST_F(MediaImplTest, EveryEditNotifiesOnceAndAFailedEditNotNotAtAll) {
    auto media = clip(10, 40);
    VtTest::RecordingObserver observer;
    media->attach(&observer);
    media->move(5);
    media->trimStart(1);
    media->trimEnd(1);
    media->setTrackStart(-3); // overlapping other clips is the track's business
    media->rationalStretch(2);
    media->restoreState(media->state());
    // One update for each of the six calls above, including restoring a state equal to the present
    // one.
    EXPECT_EQ(observer.updates, 6);
    EXPECT_EQ(media->trackRange().start(), -3);

    // The factor is rational, yet the exception carries a double; the refused trim below carries a
    // long long. Handlers have to name the right type.
    EXPECT_THROW(media->rationalStretch(0), VtMediaLib::ValueException<double>);
    EXPECT_THROW(media->trimEnd(1000), VtMediaLib::ValueException<long long>);
    EXPECT_EQ(observer.updates, 6);
    // The observer is declared after the clip and destroyed before it, so it has to be detached
    // here.
    media->detach(&observer);
}

TEST_F(MediaImplTest, NotificationsInsideANotifyDelayArriveOnceAtTheEnd) {
    auto media = clip(10, 40);
    VtTest::RecordingObserver observer;
    media->attach(&observer);
    {
        // Updates are held back while this object lives and are merged, so the two moves give a
        // single update when the block ends.
        NotifyDelay delay;
        media->move(1);
        media->move(1);
        EXPECT_EQ(observer.updates, 0);
    }
    EXPECT_EQ(observer.updates, 1);
    media->detach(&observer);
}

TEST_F(MediaImplTest, DefaultStateUsesTheBoundsAndScalarOne) {
    auto media = clip(10, 40, 0, 100);
    media->rationalStretch(2);
    // The default covers the whole span between the bounds, 0 to 100, and ignores the present
    // media range of 10 to 50 and the scalar 2.
    auto const state = media->defaultState();
    EXPECT_EQ(state->scalar, SafeRational(1));
    EXPECT_EQ(state->mediaRange.start(), SafeRational(0));
    EXPECT_EQ(state->mediaRange.duration(), SafeRational(100));
    EXPECT_EQ(state->trackRange.start(), 0);
    EXPECT_EQ(state->trackRange.duration(), 100);
    EXPECT_EQ(media->rationalScalar(), SafeRational(2)); // the clip is not changed
    media->restoreState(state);
    EXPECT_EQ(media->trackRange().duration(), 100);
}

TEST_F(MediaImplTest, LinkableOnlyWithAnotherUnlinkedClipOfTheSameRanges) {
    auto a = clip(10, 40);
    auto b = clip(10, 40);
    // Has the same track range as the others, 0 to 40, and differs in its media start alone, which
    // is enough to rule out a link.
    auto c = clip(11, 40);
    EXPECT_TRUE(a->isLinkableWith(b));
    EXPECT_FALSE(a->isLinkableWith(a));
    EXPECT_FALSE(a->isLinkableWith(c));

    VtTest::RecordingObserver observer;
    a->attach(&observer);
    a->link(b);
    // link is silent, while removeLink and addLink below each notify the observer once.
    EXPECT_EQ(observer.updates, 0);
    EXPECT_TRUE(a->isLinkedWith(b));
    EXPECT_TRUE(b->isLinkedWith(a));
    // The ranges still match, but a clip that is already linked is no longer linkable.
    EXPECT_FALSE(a->isLinkableWith(b));

    a->removeLink(b);
    EXPECT_EQ(observer.updates, 1);
    EXPECT_FALSE(a->isLinkedWith(b));
    a->addLink(b);
    EXPECT_EQ(observer.updates, 2);
    EXPECT_TRUE(a->isLinkedWith(b));

    try {
        a->addLink(c);
        FAIL();
    } catch (VtMediaLib::ValueException<std::shared_ptr<Media const>> const& e) {
        EXPECT_STREQ(e.what(), "unable to link media");
        EXPECT_EQ(e.getValue(), c);
    }
    EXPECT_EQ(observer.updates, 2);
    a->detach(&observer);
}

TEST_F(MediaImplTest, LinkingJoinsTheWholeGroup) {
    auto a = clip();
    auto b = clip();
    auto c = clip();
    a->link(b);
    // a already belongs to a pair, so c is joined to b as well, though the two were never linked
    // directly.
    c->link(a);
    EXPECT_TRUE(b->isLinkedWith(c));
    EXPECT_TRUE(c->isLinkedWith(b));
    int count = 0;
    for (auto it = a->linkBegin(); it != a->linkEnd(); ++it)
        ++count;
    // A clip's links list the other members of the group and not the clip itself.
    EXPECT_EQ(count, 2);
}

TEST_F(MediaImplTest, EffectsGetTheClipAsTimeConverterAndLoseItOnRemoval) {
    auto media = clip(10, 40);
    media->setTrackStart(100);
    auto first = std::make_shared<Blur>(lock);
    auto second = std::make_shared<Blur>(lock);
    EXPECT_EQ(media->addEffect(first), 0);
    // Inserting at 0 pushes the first effect to index 1, which is the index its removal reports
    // below.
    media->insertEffect(second, 0);
    EXPECT_EQ(media->numEffects(), 2);
    EXPECT_EQ(media->effectAtIndex(0), second);
    // The cast picks the clip's EffectTimeConverter base, which is the pointer an effect stores.
    EXPECT_EQ(first->effectTimeConverter(), static_cast<EffectTimeConverter*>(media.get()));

    std::vector<std::shared_ptr<Effect>> seen;
    for (auto it = media->effectBegin(); it != media->effectEnd(); ++it)
        seen.push_back(*it);
    EXPECT_EQ(seen, (std::vector<std::shared_ptr<Effect>>{second, first}));

    // Passing a pointer selects the overload that searches for the effect; the other overload
    // takes an index.
    auto removed = media->removeEffect(std::shared_ptr<Effect const>(first));
    EXPECT_EQ(removed.first, first);
    EXPECT_EQ(removed.second, 1);
    // A removed effect may outlive the clip, so it must not keep a pointer to it.
    EXPECT_EQ(first->effectTimeConverter(), nullptr);
    EXPECT_EQ(second->effectTimeConverter(), static_cast<EffectTimeConverter*>(media.get()));
}

TEST_F(MediaImplTest, FailedEffectRemovalsChangeNothingAndDoNotNotify) {
    auto media = clip();
    auto listed = std::make_shared<Blur>(lock);
    media->addEffect(listed);
    VtTest::RecordingObserver observer;
    media->attach(&observer);
    auto stranger = std::make_shared<Blur>(lock);
    EXPECT_THROW(media->removeEffect(std::shared_ptr<Effect const>(stranger)), VtMediaLibException);
    // With one effect listed, 0 is the sole valid index; the count itself and negative values are
    // refused.
    EXPECT_THROW(media->removeEffect(1), IndexException);
    EXPECT_THROW(media->removeEffect(-1), IndexException);
    EXPECT_EQ(observer.updates, 0);
    EXPECT_EQ(media->numEffects(), 1);
    // The listed effect is still attached: a failed removal must not clear the converter first.
    EXPECT_NE(listed->effectTimeConverter(), nullptr);
    media->detach(&observer);
}

TEST_F(MediaImplTest, CopyKeepsTimingAndEffectsButNotLinksTrackOrConverterParent) {
    auto media = clip(10, 40);
    media->setTrackStart(70);
    media->rationalStretch(SafeRational(3, 2));
    media->addEffect(std::make_shared<Blur>(lock));
    media->link(clip(10, 40));
    media->addMetaData("note", "kept");
    std::shared_ptr<Media> copy(media->clone());
    // Copying takes two steps: the clone is first put into a shared_ptr and then handed to this
    // call, before anything is read from it.
    media->setupSharedClone(copy);
    auto const* copied = dynamic_cast<TestClip const*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->trackRange().start(), 70);
    EXPECT_EQ(copied->trackRange().duration(), 60);
    EXPECT_EQ(copied->rationalScalar(), SafeRational(3, 2));
    EXPECT_EQ(copied->numLinks(), 0);
    EXPECT_EQ(copied->timeConverterParent(), nullptr);
    ASSERT_EQ(copied->numEffects(), 1);
    // Effects are copied, not shared. An effect has one time converter, so a shared one could not
    // serve both clips.
    EXPECT_NE(copied->effectAtIndex(0), media->effectAtIndex(0));
    EXPECT_EQ(std::const_pointer_cast<Effect>(copied->effectAtIndex(0))->effectTimeConverter(),
              static_cast<EffectTimeConverter const*>(copied));
    EXPECT_EQ(copied->metaDataValue("note"), "kept");
}

TEST_F(MediaImplTest, XMLWritesTheFiveTimingAttributesInOrder) {
    auto media = clip(10, 40);
    std::string const xml = xmlOf(*media);
    // Track values are written as whole numbers, while the scalar and media values are written as
    // fractions even when they are whole, such as 10/1.
    EXPECT_NE(xml.find("<MediaImpl id=\"1\" start=\"0\" duration=\"40\" scalar=\"1/1\" mediaStart=\"10/1\" "
                       "mediaDuration=\"40/1\" >\n"),
              std::string::npos)
        << xml;

    media->setTrackStart(-5);
    media->rationalStretch(SafeRational(1, 3));
    std::string const stretched = xmlOf(*media);
    // The file gets the adjusted scalar: 40 / 3 is rounded to 13 ticks, so 13/40 is written and
    // not 1/3.
    EXPECT_NE(stretched.find("start=\"-5\" duration=\"13\" scalar=\"13/40\""), std::string::npos)
        << stretched;
}

TEST_F(MediaImplTest, XMLBodyHoldsEffectsAttributesLinksInThatOrder) {
    auto media = clip(10, 40);
    std::string const plain = xmlOf(*media);
    EXPECT_EQ(plain.find("<Effects>"), std::string::npos);
    EXPECT_EQ(plain.find("<LinkedMedia>"), std::string::npos);
    EXPECT_EQ(plain.find("<Parameters>"), std::string::npos);
    // Unlike effects and links, the attributes element appears even on a clip to which nothing was
    // added.
    EXPECT_NE(plain.find(" <Attributes>\n"), std::string::npos) << plain;

    media->addEffect(std::make_shared<Blur>(lock));
    auto other = clip(10, 40);
    media->link(other);
    std::string const full = xmlOf(*media);
    auto const effects = full.find(" <Effects>\n");
    auto const attributes = full.find(" <Attributes>\n");
    auto const links = full.find(" <LinkedMedia>\n");
    // A failed find gives npos, the largest value. A missing attributes element would therefore
    // fail the second comparison below, so it needs no check of its own.
    ASSERT_NE(effects, std::string::npos) << full;
    ASSERT_NE(links, std::string::npos) << full;
    EXPECT_LT(effects, attributes);
    EXPECT_LT(attributes, links);
    EXPECT_NE(full.find("<MediaLink link=\""), std::string::npos) << full;

    // Links do not keep a clip alive, so this destroys the partner. The LinkedMedia element is
    // still written, but empty.
    other.reset();
    std::string const gone = xmlOf(*media);
    EXPECT_NE(gone.find(" <LinkedMedia>\n </LinkedMedia>\n"), std::string::npos) << gone;
}

} // namespace
