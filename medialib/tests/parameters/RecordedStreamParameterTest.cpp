// The step parameters of a screen recording's streams, the same behaviour for each of the six
// value types the recorder writes.
#include "medialib/parameters/ParameterInstances.h"
#include "parameters/ParameterTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace VtMediaLib;
using namespace VtMediaLibTest;

namespace {

RationalTime ticksAt(long long ticks) {
    return RationalTime(ticks);
}

// Three distinct values of each type, and the document text of the first.
template <class V> struct StreamValues;
template <> struct StreamValues<int> {
    static std::vector<int> values() { return {-5, 1, 2}; }
    static char const* firstText() { return "-5"; }
};
// Doubles are written with 17 significant digits, so 0.1 shows its nearest binary value.
template <> struct StreamValues<double> {
    static std::vector<double> values() { return {0.1, 1.0, 0.5}; }
    static char const* firstText() { return "0.10000000000000001"; }
};
// The quote and the line break must be escaped, because the text goes into an XML attribute.
template <> struct StreamValues<std::string> {
    static std::vector<std::string> values() { return {"a\"b\nc", "cursor.dat:1", ""}; }
    static char const* firstText() { return "a&quot;b&#xa;c"; }
};
template <> struct StreamValues<Point> {
    // The last two points differ only in the third coordinate, so an equality that skipped it
    // would fail the comparison tests.
    static std::vector<Point> values() { return {Point(1.5, 2, 0), Point(3, 4, 0), Point(3, 4, 1)}; }
    static char const* firstText() { return "(1.5,2,0)"; }
};
template <> struct StreamValues<Rect<float>> {
    static std::vector<Rect<float>> values() {
        // 1234567 is there to show that floats are written with six significant digits, as
        // 1.23457e+06, unlike doubles.
        return {Rect<float>(0.25f, 0, 1234567, 10), Rect<float>(0, 0, 1440, 900), Rect<float>(1, 1, 1, 1)};
    }
    static char const* firstText() { return "(0.25,0,1.23457e+06,10)"; }
};
template <> struct StreamValues<std::list<Rect<float>>> {
    // The first list is empty, and the other two hold the same rectangles in opposite order, so
    // they are distinct only if order counts.
    static std::vector<std::list<Rect<float>>> values() {
        return {{},
                {Rect<float>(0, 0, 10, 10), Rect<float>(5, 5, 1, 1)},
                {Rect<float>(5, 5, 1, 1), Rect<float>(0, 0, 10, 10)}};
    }
    // The text of a rectangle list belongs to the value-text rules of the document writer.
    static std::string firstText() { return xml_representation(values()[0]); }
};

// Every typed test below runs once for each type in StreamTypes. Because this base depends on the
// type parameter, the tests must reach make, v and lock through this->.
template <class V> class RecordedStreamParameterTest : public ::testing::Test {
protected:
    std::shared_ptr<LeftParameter<V>> make(Scalable const* scalable = nullptr) {
        return std::make_shared<LeftParameter<V>>(lock, "stream", scalable);
    }
    const std::vector<V> v = StreamValues<V>::values();
    std::shared_ptr<TestLockOwner> lock = std::make_shared<TestLockOwner>();
};

using StreamTypes = ::testing::Types<int, double, std::string, Point, Rect<float>, std::list<Rect<float>>>;
TYPED_TEST_SUITE(RecordedStreamParameterTest, StreamTypes);

} // namespace

TYPED_TEST(RecordedStreamParameterTest, AnEmptyStreamAnswersWithTheFixedTimes) {
    auto const p = this->make();
    // Without keyframes the searches do not throw: first and next answer with the largest 64-bit
    // time, previous with the smallest.
    EXPECT_EQ(p->firstKeyFrameTime(), RationalTime(std::numeric_limits<std::int64_t>::max(), 1));
    EXPECT_EQ(p->nextKeyFrameTime(ticksAt(3)), RationalTime(std::numeric_limits<std::int64_t>::max(), 1));
    EXPECT_EQ(p->previousKeyFrameTime(ticksAt(3)), RationalTime(std::numeric_limits<std::int64_t>::min(), 1));
    EXPECT_FALSE(p->hasKeyFrameInRange(Range<RationalTime>(ticksAt(-100), ticksAt(1000))));
    EXPECT_TRUE(p->keyframeTimes()->empty());
    EXPECT_FALSE(p->begin() != p->end());
    try {
        p->valueAtTime(ticksAt(7));
        ADD_FAILURE() << "no keyframe, no value";
    } catch (KeyFrameException const& error) {
        // The refusal from an empty stream names time 0, not the 7 that was asked for.
        EXPECT_STREQ(error.what(), "Invalid KeyFrame operation at time 0/1");
    }
    EXPECT_EQ(p->interpolaterAtTime(ticksAt(0)), LeftInterpolater<TypeParam>::getInstance());
    EXPECT_EQ(p->interpolaterParam(), nullptr);
    EXPECT_EQ(p->ident(), "stream");
}

TYPED_TEST(RecordedStreamParameterTest, StepsAndTakesTheNextValueWithinOneOwnerTick) {
    auto const& v = this->v;
    auto const plain = this->make();
    plain->addKeyFrame(ticksAt(10), v[0], ticksAt(0));
    plain->addKeyFrame(ticksAt(20), v[1], ticksAt(0));
    // The expected field is an index into v, so one table serves all value types.
    struct Case {
        RationalTime t;
        int expected;
    };
    // Without a scalable the step is exact: 19.9 still gives the value set at 10, and only 20
    // switches.
    for (Case const& c : {Case{ticksAt(5), 0}, Case{ticksAt(10), 0}, Case{ticksAt(15), 0},
                          Case{RationalTime(199, 10), 0}, Case{ticksAt(20), 1}, Case{ticksAt(25), 1}})
        EXPECT_TRUE(plain->valueAtTime(c.t) == v[c.expected]) << c.t.asDouble();

    // Declared before the parameter that receives their addresses, so they outlive it.
    FixedScalable one(SafeRational(1));
    FixedScalable two(SafeRational(2));
    auto const scaled = this->make(&one);
    scaled->addKeyFrame(ticksAt(10), v[0], ticksAt(0));
    scaled->addKeyFrame(ticksAt(20), v[1], ticksAt(0));
    // One owner tick is 1 / scalar in parameter time. With scalar 1, 19.5 lies half a tick before
    // the keyframe at 20 and already takes its value, while 19 is a full tick away and does not.
    EXPECT_TRUE(scaled->valueAtTime(RationalTime(39, 2)) == v[1]);
    EXPECT_TRUE(scaled->valueAtTime(ticksAt(19)) == v[0]) << "exactly one tick away still steps";
    scaled->setScalable(&two);
    // Scalar 2 halves the window to 0.5: 19.6 is 0.4 away and takes the next value, but 19.5 is
    // exactly 0.5 away and keeps the old one.
    EXPECT_TRUE(scaled->valueAtTime(RationalTime(98, 5)) == v[1]);
    EXPECT_TRUE(scaled->valueAtTime(RationalTime(39, 2)) == v[0]);
}

TYPED_TEST(RecordedStreamParameterTest, KeyframesKeepTheLeadInRule) {
    auto const& v = this->v;
    auto const p = this->make();
    p->addKeyFrame(ticksAt(0), v[0], ticksAt(0));
    // The lead-in of 4 reserves the span from 6 to 10. A keyframe may sit on its edge at 6, but 7
    // falls inside and is refused.
    p->addKeyFrame(ticksAt(10), v[1], ticksAt(4));
    p->addKeyFrame(ticksAt(6), v[2], ticksAt(0));
    EXPECT_THROW(p->addKeyFrame(ticksAt(7), v[2], ticksAt(0)), KeyFrameException);
    // A lead-in may reach back exactly to the previous keyframe, here 0. The next attempt, at 3
    // with lead-in 3, would reach over the keyframe at 2 and is refused.
    p->addKeyFrame(ticksAt(2), v[2], ticksAt(2));
    EXPECT_THROW(p->addKeyFrame(ticksAt(3), v[2], ticksAt(3)), KeyFrameException);
    // Refused additions leave no trace in the list.
    EXPECT_EQ(*p->keyframeTimes(),
              (std::vector<RationalTime>{ticksAt(0), ticksAt(2), ticksAt(6), ticksAt(10)}));
    // At 7 the lead-in of 4 would begin at 3 and cover the keyframe at 6. Moving a keyframe onto
    // its own time is refused as well.
    EXPECT_THROW(p->moveKeyFrame(ticksAt(10), ticksAt(7)), KeyFrameException);
    EXPECT_THROW(p->moveKeyFrame(ticksAt(2), ticksAt(2)), KeyFrameException);
}

TYPED_TEST(RecordedStreamParameterTest, EditsHandBackWhatTheyReplacedAndNotifyOnce) {
    auto const& v = this->v;
    auto const p = this->make();
    CountingObserver observer;
    p->attach(&observer);
    p->addKeyFrame(ticksAt(0), v[0], ticksAt(0));
    // Held across the edits to show that a change by value alters this same object, and that
    // removal returns it ready to be added again.
    auto const held = p->keyframeAtTime(ticksAt(0));
    EXPECT_TRUE(p->changeKeyFrame(ticksAt(0), v[1]) == v[0]);
    EXPECT_TRUE(held->value() == v[1]) << "the same keyframe object";
    auto const removed = p->removeKeyFrame(ticksAt(0));
    EXPECT_EQ(removed, held);
    p->addKeyFrame(removed);
    EXPECT_EQ(p->keyframeAtTime(ticksAt(0)), held);
    EXPECT_THROW(p->removeKeyFrame(ticksAt(5)), KeyFrameException);

    // The keyframe carries its own interpolator and is refused, even though it is the very step
    // interpolator the stream uses. The error names the keyframe's time, 9, not the time 0 being
    // replaced.
    auto own = std::make_shared<KeyFrame<TypeParam>>(this->lock, ticksAt(9), v[2], ticksAt(0));
    own->setInterpolater(LeftInterpolater<TypeParam>::getInstance());
    try {
        p->changeKeyFrame(ticksAt(0), own);
        ADD_FAILURE() << "a step stream takes no keyframe with its own interpolator";
    } catch (KeyFrameException const& error) {
        EXPECT_STREQ(error.what(), "Invalid KeyFrame operation at time 9/1");
    }
    // Two additions, one change and one removal make four notifications; the two refused edits add
    // none.
    EXPECT_EQ(observer.count, 4);
    p->detach(&observer);
}

TYPED_TEST(RecordedStreamParameterTest, ValuesAreComparedByTheirOwnEquality) {
    auto const& v = this->v;
    auto const p = this->make();
    p->addKeyFrame(ticksAt(0), v[1], ticksAt(0));
    p->addKeyFrame(ticksAt(10), v[2], ticksAt(0));
    p->addKeyFrame(ticksAt(20), v[1], ticksAt(0));
    EXPECT_TRUE(p->valuesDifferAtTimes(ticksAt(0), ticksAt(10)));
    // Times 0 and 25 fall under different keyframes with equal values, so it is the values that
    // are compared, not the keyframes.
    EXPECT_FALSE(p->valuesDifferAtTimes(ticksAt(0), ticksAt(25)));
    auto const& step = *LeftInterpolater<TypeParam>::getInstance();
    // Halfway between 0 and 10 the step interpolator still returns the left value unmixed.
    EXPECT_TRUE(step.interpolate(v[1], v[2], ticksAt(0), ticksAt(10), 5.0, ticksAt(0)) == v[1]);
    EXPECT_EQ(step.name(), "left");
}

TYPED_TEST(RecordedStreamParameterTest, IterationVisitsEveryKeyframeWithItsOwnValue) {
    auto const& v = this->v;
    auto const p = this->make();
    for (int i = 0; i < 3; ++i)
        p->addKeyFrame(ticksAt(10 * (i + 1)), v[i], ticksAt(0));
    std::vector<RationalTime> visited;
    int i = 0;
    // The index advances together with the iterator, so each pair is checked against the value
    // added at that position. The sentinel ends the loop and is not visited.
    for (auto it = p->begin(); it != p->end(); ++it, ++i) {
        visited.push_back(it->first);
        EXPECT_TRUE(it->second == v[i]);
    }
    EXPECT_EQ(visited, (std::vector<RationalTime>{ticksAt(10), ticksAt(20), ticksAt(30)}));
    EXPECT_EQ(p->keyframeRange().start(), ticksAt(10));
    // The range runs from the first to the last keyframe: 30 - 10 = 20.
    EXPECT_EQ(p->keyframeRange().duration(), ticksAt(20));
}

TYPED_TEST(RecordedStreamParameterTest, ACloneIsIndependentAndKeepsTheName) {
    auto const& v = this->v;
    auto const p = this->make();
    p->addKeyFrame(ticksAt(10), v[0], ticksAt(0));
    p->addKeyFrame(ticksAt(20), v[1], ticksAt(0));
    CountingObserver observer;
    p->attach(&observer);
    // The shared pointer takes ownership of the raw pointer that clone() returns.
    const std::shared_ptr<LeftParameter<TypeParam>> copy(p->clone());
    copy->changeKeyFrame(ticksAt(10), v[2]);
    EXPECT_TRUE(p->valueAtTime(ticksAt(10)) == v[0]);
    copy->identAttribute()->setValue("renamed");
    EXPECT_EQ(p->ident(), "stream");
    // The observer was attached before cloning but is not carried over: neither the copy's changed
    // value nor its new name reaches it.
    EXPECT_EQ(observer.count, 0);
    // Although keyframes and name are separate, both parameters are still guarded by the same
    // project lock.
    EXPECT_EQ(copy->projectMutex().lock(), p->projectMutex().lock());
    p->detach(&observer);
}

TYPED_TEST(RecordedStreamParameterTest, WrittenAsAParameterWithItsKeyframes) {
    auto const p = this->make();
    // Without keyframes the element closes itself and has no Keyframes child. The extra text is
    // placed after the id, which accounts for the two spaces.
    EXPECT_EQ(xmlOf(*p, 0, "name=\"stream\""), "<Parameter id=\"1\"  name=\"stream\"/>\n");
    p->addKeyFrame(RationalTime(1, 2), this->v[0], ticksAt(0));
    // Each xmlOf call starts a fresh write, so numbering begins at 1 again and the keyframe gets
    // 2. Times are written as fractions, whole ones included, as in 0/1.
    EXPECT_EQ(xmlOf(*p, 0, "name=\"stream\""), std::string("<Parameter id=\"1\"  name=\"stream\">\n"
                                                           " <Keyframes>\n"
                                                           " <Keyframe id=\"2\"  time=\"1/2\" value=\"") +
                                                   StreamValues<TypeParam>::firstText() +
                                                   "\" leadInLength=\"0/1\" />\n"
                                                   " </Keyframes>\n"
                                                   "</Parameter>\n");
}

// These two cases depend on the value type's own operator==: lists compare element by element in
// order, and NaN equals nothing, so one time differs from itself.
TEST(RecordedStreamParameterValueTest, ListsAndNaNsFollowTheirEquality) {
    auto const lock = std::make_shared<TestLockOwner>();
    LeftParameter<std::list<Rect<float>>> rects(lock, "dirtyRects", nullptr);
    auto const values = StreamValues<std::list<Rect<float>>>::values();
    rects.addKeyFrame(ticksAt(0), values[1], ticksAt(0));
    rects.addKeyFrame(ticksAt(10), values[2], ticksAt(0));
    EXPECT_TRUE(rects.valuesDifferAtTimes(ticksAt(0), ticksAt(10))) << "the same rectangles in another order";

    LeftParameter<double> opacity(lock, "recordedCursorOpacity", nullptr);
    opacity.addKeyFrame(ticksAt(0), std::nan(""), ticksAt(0));
    EXPECT_TRUE(opacity.valuesDifferAtTimes(ticksAt(0), ticksAt(0)));
}
