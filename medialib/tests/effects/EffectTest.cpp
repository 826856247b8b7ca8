/*
 * Checks the behaviour shared by effects through a plain subclass and a fake clip that owns it. An
 * effect has an exact rational range, from which whole ticks and containment are derived, and it
 * leaves time conversion to its owner, passing times through unchanged when there is none. Changes
 * to the range and to the edge modifications are counted by an observer. The remaining tests cover
 * what a copy keeps and the XML an effect writes.
 */
#include "medialib/effects/Effect.h"

#include "effects/EffectTestSupport.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "support/RecordingObserver.h"
#include "support/TestLockOwner.h"

#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace {

using namespace VtMediaLib;
using EffectsTest::FakeClip;
using EffectsTest::PlainEffect;

// The tick value that stands for "without end", both as a duration and as an end time.
constexpr long long kEndOfTime = std::numeric_limits<long long>::max();

class EffectTest : public ::testing::Test {
protected:
    // The lock must be declared before the effect, because members are initialized in declaration
    // order and the effect is built with it.
    std::shared_ptr<VtTest::TestLockOwner> m_lock = VtTest::TestLockOwner::create();
    std::shared_ptr<PlainEffect> m_effect = std::make_shared<PlainEffect>("Plain", m_lock);

    void setRange(RationalTime start, RationalTime duration) {
        m_effect->setParameterRange(Range<RationalTime>(start, duration));
    }

    // Returns only the attribute text, which is empty for the default range and otherwise ends
    // with a space.
    std::string attributes() const {
        std::ostringstream out;
        XMLOptions options(out);
        m_effect->xmlAttributes(options);
        return out.str();
    }
};

// The default range starts at -134217728, which is -2^27, and has the duration -1. The start
// itself is included; one tick earlier is not.
TEST_F(EffectTest, NewEffectAppliesFromMinusTwoToTheTwentySevenWithoutEnd) {
    EXPECT_EQ(m_effect->name(), "Plain");
    EXPECT_EQ(m_effect->parameterRange(), s_defaultEffectRange);
    EXPECT_EQ(m_effect->startTime(), -134217728);
    EXPECT_EQ(m_effect->duration(), kEndOfTime);
    EXPECT_EQ(m_effect->endTime(), kEndOfTime);
    EXPECT_TRUE(m_effect->containsParameterTime(RationalTime(-134217728)));
    EXPECT_TRUE(m_effect->containsParameterTime(RationalTime(0)));
    EXPECT_TRUE(m_effect->containsParameterTime(RationalTime(1000000000000LL)));
    EXPECT_FALSE(m_effect->containsParameterTime(RationalTime(-134217729)));
    EXPECT_EQ(attributes(), "");
    EXPECT_EQ(m_effect->description(), "");
    EXPECT_EQ(PlainEffect(m_lock).name(), "");
}

// The first two members are the exact range to set, the next three the whole ticks expected from
// it; the lists hold times that must lie inside and outside.
struct RangeCase {
    RationalTime start, duration;
    long long startTime, duration_, endTime;
    std::vector<RationalTime> inside, outside;
};

TEST_F(EffectTest, RangesDecideContainmentAndTicks) {
    // The start belongs to a range, the end does not. Ticks are cut toward zero, so -7/2 becomes
    // -3, and the end is cut from the exact sum: 7/2 plus 3/2 gives 5, not 3 + 1. Tick 3 is
    // therefore the start time of that range and yet lies outside it. Durations 0, -1 and -2 all
    // report an endless duration, but only -1 contains any times.
    RangeCase const cases[] = {
        {0, 30, 0, 30, 30, {0, RationalTime(59, 2)}, {30, RationalTime(-1, 2)}},
        {RationalTime(7, 2), RationalTime(3, 2), 3, 1, 5, {RationalTime(7, 2)}, {5, 3}},
        {RationalTime(-7, 2), 1, -3, 1, -2, {RationalTime(-7, 2)}, {RationalTime(-5, 2)}},
        {10, 0, 10, kEndOfTime, kEndOfTime, {}, {10, 11}},
        {10, -2, 10, kEndOfTime, kEndOfTime, {}, {10, 9, 100}},
        {10, -1, 10, kEndOfTime, kEndOfTime, {10, 11, 1000000}, {9, RationalTime(19, 2)}},
    };
    for (RangeCase const& c : cases) {
        setRange(c.start, c.duration);
        SCOPED_TRACE(::testing::Message() << "range (" << c.start << "," << c.duration << ")");
        EXPECT_EQ(m_effect->startTime(), c.startTime);
        EXPECT_EQ(m_effect->duration(), c.duration_);
        EXPECT_EQ(m_effect->endTime(), c.endTime);
        EXPECT_EQ(m_effect->timeRange(), Range<long long>(c.startTime, c.duration_));
        for (RationalTime t : c.inside)
            EXPECT_TRUE(m_effect->containsParameterTime(t)) << t;
        for (RationalTime t : c.outside)
            EXPECT_FALSE(m_effect->containsParameterTime(t)) << t;
    }
}

// The range is written as exact fractions, whole numbers included. What counts is the value, not
// whether it was set: assigning the default range explicitly writes nothing again.
TEST_F(EffectTest, RangeAttributeIsWrittenUnlessTheRangeIsTheDefault) {
    setRange(0, 90);
    EXPECT_EQ(attributes(), "range=\"(0/1,90/1)\" ");
    setRange(RationalTime(1, 3), 5);
    EXPECT_EQ(attributes(), "range=\"(1/3,5/1)\" ");
    setRange(30, -1);
    EXPECT_EQ(attributes(), "range=\"(30/1,-1/1)\" ");
    setRange(-134217728, -1);
    EXPECT_EQ(attributes(), "");
}

TEST_F(EffectTest, SettingTheRangeNotifies) {
    VtTest::RecordingObserver observer;
    m_effect->attach(&observer);
    setRange(0, 30);
    EXPECT_EQ(observer.updates, 1);
    // The observer is local to the test and dies before the fixture's effect, so it has to be
    // detached here.
    m_effect->detach(&observer);
}

TEST_F(EffectTest, DetachedEffectAnswersTimesUnchanged) {
    EXPECT_EQ(m_effect->toParameterTime(nullptr, SafeRational(5, 2)), RationalTime(5, 2));
    EXPECT_EQ(m_effect->fromParameterTime(nullptr, RationalTime(7, 3)), SafeRational(7, 3));
    EXPECT_EQ(m_effect->fromGlobalToParametricTime(-3), SafeRational(-3));
    EXPECT_EQ(m_effect->clippingFromGlobalToParametricTime(-3), SafeRational(-3));
}

// With scalar 2, 4 clip ticks are 2 ticks of parameter time; added to the media start of 10 they
// give 12. Global time only subtracts the clip's start, so 100 becomes 10. The effect's own range
// of (5,7) plays no part.
TEST_F(EffectTest, AttachedEffectConvertsThroughItsClipWhateverItsRange) {
    auto clip = std::make_shared<FakeClip>(m_lock);
    clip->start = 90;
    clip->length = 30;
    clip->scalar = 2;
    clip->mediaStart = 10;
    clip->addEffect(m_effect);
    setRange(5, 7);

    EXPECT_EQ(m_effect->toParameterTime(nullptr, 4), clip->toParameterTime(nullptr, 4));
    EXPECT_EQ(m_effect->toParameterTime(nullptr, 4), RationalTime(12));
    EXPECT_EQ(m_effect->fromParameterTime(nullptr, 12), SafeRational(4));
    EXPECT_EQ(m_effect->fromGlobalToParametricTime(100), SafeRational(10));
    // The effect does not clamp, even where the clip would.
    EXPECT_EQ(m_effect->clippingFromGlobalToParametricTime(80), SafeRational(-10));

    // A gone owner is no error: times come back unchanged.
    clip.reset();
    EXPECT_EQ(m_effect->toParameterTime(nullptr, SafeRational(5, 2)), RationalTime(5, 2));
    EXPECT_EQ(m_effect->fromGlobalToParametricTime(-3), SafeRational(-3));
}

// The owner's data may only be read under the project lock, so the probe records the number of
// read holds at the moment it is asked.
TEST_F(EffectTest, ConversionsHoldTheProjectReadLockWhileTheOwnerAnswers) {
    struct LockProbingClip : FakeClip {
        using FakeClip::FakeClip;
        RationalTime toParameterTime(ParameterPtr p, SafeRational t) const override {
            holdsSeen = lockOwner->readHolds();
            return FakeClip::toParameterTime(p, t);
        }
        std::shared_ptr<VtTest::TestLockOwner> lockOwner;
        // Mutable because it is set from a const method. Starting at -1 tells "never asked" apart
        // from "asked without the lock".
        mutable int holdsSeen = -1;
    };
    auto clip = std::make_shared<LockProbingClip>(m_lock);
    clip->lockOwner = m_lock;
    clip->addEffect(m_effect);
    m_effect->toParameterTime(nullptr, 1);
    EXPECT_EQ(clip->holdsSeen, 1);
    // The hold must end with the call; one left over would show up as a count above zero.
    EXPECT_EQ(m_lock->readHolds(), 0);
}

// The source gets an owner and an edge modification first, so their absence in the copy means that
// they were dropped.
TEST_F(EffectTest, CopyKeepsNameRangeAndMetadataButNoOwnerOrEdgeModifications) {
    auto clip = std::make_shared<FakeClip>(m_lock);
    clip->addEffect(m_effect);
    setRange(3, 40);
    m_effect->addMetaData("note", "first");
    auto parameter = std::make_shared<InterpolatingParam<double>>(m_lock, "level", nullptr);
    m_effect->addLeftEdgeModification("Video", EdgeModification(parameter, FadeInFunc()));

    std::unique_ptr<PlainEffect> copy(m_effect->clone());
    EXPECT_EQ(copy->name(), "Plain");
    EXPECT_EQ(copy->parameterRange(), Range<RationalTime>(3, 40));
    EXPECT_TRUE(copy->parentEffectable().expired());
    EXPECT_EQ(copy->effectTimeConverter(), nullptr);
    EXPECT_TRUE(copy->edgeModGroupNames()->empty());
    EXPECT_EQ(copy->metaDataValue("note"), "first");

    // Changing one entry and adding another in the copy must leave the source with its single old
    // entry, so the metadata cannot be shared.
    copy->addMetaData("note", "changed");
    copy->addMetaData("other", "x");
    EXPECT_EQ(m_effect->metaDataValue("note"), "first");
    EXPECT_EQ(m_effect->metaData().size(), 1u);
}

TEST_F(EffectTest, CopyOfAnEffectWithoutMetadataHasNone) {
    std::unique_ptr<PlainEffect> copy(m_effect->clone());
    EXPECT_EQ(copy->metaDataPtr(), nullptr);
}

TEST_F(EffectTest, EdgeModificationChangesNotifyAndFailuresDoNot) {
    VtTest::RecordingObserver observer;
    m_effect->attach(&observer);
    auto parameter = std::make_shared<InterpolatingParam<double>>(m_lock, "level", nullptr);

    try {
        m_effect->removeLeftEdgeModification("Video", parameter);
        // Reached only if nothing was thrown; without it a silent removal would pass the test.
        ADD_FAILURE() << "removed a missing modification";
    } catch (VtMediaLibException const& e) {
        EXPECT_EQ(std::string(e.what()), "trying to remove nonexistent left edge mod");
    }
    EXPECT_THROW(m_effect->removeRightEdgeModification("Video", parameter), VtMediaLibException);
    // An edge modification without a parameter is refused, and like the two failed removals it
    // must not notify.
    EXPECT_THROW(m_effect->addLeftEdgeModification("Video", EdgeModification()), VtMediaLibException);
    EXPECT_EQ(observer.updates, 0);

    m_effect->addLeftEdgeModification("Video", EdgeModification(parameter, FadeInFunc()));
    m_effect->addRightEdgeModification("Video", EdgeModification(parameter, FadeInFunc()));
    m_effect->setLeftEdgeModificationLength("Video", 10);
    m_effect->setRightEdgeModificationLength("Video", 5);
    // Two additions and two length changes make four notifications.
    EXPECT_EQ(observer.updates, 4);
    // The same parameter may sit on both edges, as above, but not twice on the same edge.
    EXPECT_THROW(m_effect->addLeftEdgeModification("Video", EdgeModification(parameter, FadeInFunc())),
                 VtMediaLibException);
    EXPECT_EQ(observer.updates, 4);

    EXPECT_EQ(m_effect->leftEdgeModificationLength("Video"), SafeRational(10));
    EXPECT_EQ(m_effect->rightEdgeModificationLength("Video"), SafeRational(5));
    EXPECT_EQ(m_effect->leftEdgeModifications("Video").size(), 1u);
    EXPECT_EQ(*m_effect->edgeModGroupNames(), (std::list<std::string>{"Video"}));

    EdgeModification removed = m_effect->removeLeftEdgeModification("Video", parameter);
    EXPECT_EQ(removed.parameter(), parameter);
    EXPECT_EQ(observer.updates, 5);
    EXPECT_TRUE(m_effect->leftEdgeModifications("Video").empty());
    m_effect->detach(&observer);
}

TEST_F(EffectTest, EdgeLengthsFollowTheOwnersScalarAndDuration) {
    // A clip at half speed: 10 clip ticks are 5 ticks of parameter time, and
    // the lengths read back in clip ticks.
    auto clip = std::make_shared<FakeClip>(m_lock);
    clip->scalar = 2;
    clip->addEffect(m_effect);
    m_effect->setLeftEdgeModificationLength("Video", 10);
    EXPECT_EQ(m_effect->leftEdgeModificationLength("Video"), SafeRational(10));
    // The length is kept in parameter time: 10 clip ticks at scalar 2 are stored as 5, and at
    // scalar 4 those 5 read back as 20.
    clip->scalar = 4;
    EXPECT_EQ(m_effect->leftEdgeModificationLength("Video"), SafeRational(20));

    // Limited against the effect's own duration.
    setRange(0, 10);
    // The requests of 20 and 8 do not fit into a duration of 10. Both edges come back as 5, half
    // of it each, so the left length changes although only the right one was set.
    m_effect->setRightEdgeModificationLength("Video", 8);
    EXPECT_EQ(m_effect->leftEdgeModificationLength("Video"), SafeRational(5));
    EXPECT_EQ(m_effect->rightEdgeModificationLength("Video"), SafeRational(5));
}

TEST_F(EffectTest, XMLWritesAnEmptyParametersBlockAndACloseTag) {
    setRange(0, 90);
    std::ostringstream out;
    XMLOptions options(out);
    m_effect->toXML(options, 1, "");
    // The two spaces before the bracket are expected: one ends the range attribute, the other
    // comes from the tag. The effect's name is not written.
    EXPECT_EQ(out.str(), " <Effect id=\"1\" range=\"(0/1,90/1)\"  >\n"
                         "  <Parameters>\n"
                         "  </Parameters>\n"
                         " </Effect>\n");
}

TEST_F(EffectTest, XMLBodyEndsWithTheMetadata) {
    m_effect->addMetaData("note", "a<b");
    std::ostringstream out;
    XMLOptions options(out);
    m_effect->xmlBody(options, 0);
    std::string const text = out.str();
    // Searching backwards from position 0 can match only at the very start, so this fixes the
    // order: the parameters block first, then the metadata.
    EXPECT_EQ(text.rfind("<Parameters>\n</Parameters>\n<MetaData>", 0), 0u) << text;
}

} // namespace
