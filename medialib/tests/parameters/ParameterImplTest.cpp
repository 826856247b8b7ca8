/*
 * Checks the keyframe handling of parameters: evaluation, lead-in rules, edits, moves, clones and
 * notifications. A refused edit throws a KeyFrameException naming a time, and the tests compare
 * that time as well as the state left behind. The fixture attaches an observer that counts
 * notifications, so a test can see that an accepted edit is announced once and a refused one not
 * at all. Most tests use a double parameter that interpolates; stepping parameters appear where
 * interpolation would be in the way.
 */
#include "ParameterTestSupport.h"
#include "medialib/datatypes/NotifyDelay.h"
#include "medialib/exceptions/KeyFrameException.h"
#include "medialib/parameters/EaseInInterpolater.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <memory>
#include <vector>

using namespace VtMediaLib;
using VtMediaLibTest::CountingObserver;
using VtMediaLibTest::FixedScalable;
using VtMediaLibTest::TestLockOwner;

namespace {

// Short form for times as fractions: T(48, 5) is 9.6, and T(5) is 5/1.
RationalTime T(long long n, long long d = 1) {
    return RationalTime(n, d);
}

// Runs f and returns the time the KeyFrameException names; fails the test when
// nothing is thrown.
template <class F> RationalTime refusedAt(F f) {
    try {
        f();
    } catch (KeyFrameException const& e) {
        return e.time();
    }
    // ADD_FAILURE is used because the fatal macros can't appear in a function that returns a
    // value. The test goes on, and the time returned below matches none that the tests expect, so
    // the comparison fails too.
    ADD_FAILURE() << "no KeyFrameException";
    return RationalTime(-999);
}

} // namespace

class ParameterImplTest : public ::testing::Test {
protected:
    // Attached without delay, this observer counts each notification as it happens, even inside a
    // NotifyDelay scope.
    void SetUp() override { param->attachWithoutNotifyDelay(&observer); }
    // The observer is declared after the parameter and so is destroyed before it. Detaching here
    // keeps the parameter from holding a pointer to an observer that is gone.
    void TearDown() override { param->detach(&observer); }

    std::vector<RationalTime> times() const { return *param->keyframeTimes(); }

    std::shared_ptr<TestLockOwner> owner = std::make_shared<TestLockOwner>();
    std::shared_ptr<InterpolatingParam<double>> param =
        std::make_shared<InterpolatingParam<double>>(owner, "opacity", nullptr);
    CountingObserver observer;
};

TEST_F(ParameterImplTest, EmptyParameter) {
    EXPECT_EQ(0, param->numKeyFrames());
    EXPECT_TRUE(param->keyframeTimes()->empty());
    // With no keyframes there is nothing to evaluate, and the exception names time 0, not the time
    // 5 that was asked for.
    EXPECT_EQ(T(0), refusedAt([&] { param->valueAtTime(T(5)); }));
    EXPECT_EQ(T(0), refusedAt([&] { param->keyframeRange(); }));
    EXPECT_EQ(endOfTimeSentinel(), param->firstKeyFrameTime());
    EXPECT_EQ(endOfTimeSentinel(), param->nextKeyFrameTime(T(3)));
    EXPECT_EQ(startOfTimeSentinel(), param->previousKeyFrameTime(T(3)));
    EXPECT_FALSE(param->hasKeyFrameInRange(Range<RationalTime>(T(-100), T(1000))));
    EXPECT_TRUE(param->canAddKeyFrameAtTime(T(-50), T(0)));
    // A lead-in of 1000 is accepted because no earlier keyframe exists for it to run into.
    EXPECT_TRUE(param->canAddKeyFrameAtTime(T(7), T(1000)));
    EXPECT_FALSE(param->firstKeyFrame());

    // Shifting an empty parameter changes nothing but still notifies once.
    param->moveKeyframes(T(5));
    EXPECT_EQ(0, param->numKeyFrames());
    EXPECT_EQ(1, observer.count);
}

TEST_F(ParameterImplTest, KeyFrameExceptionMessageNamesTheTime) {
    try {
        param->removeKeyFrame(T(30));
        FAIL();
    } catch (KeyFrameException const& e) {
        EXPECT_STREQ("Invalid KeyFrame operation at time 30/1", e.what());
    }
}

TEST_F(ParameterImplTest, OneKeyframeHoldsEverywhere) {
    param->addKeyFrame(T(8), 3.0, T(0));
    for (long long t : {-100LL, 0LL, 8LL, 9LL, 1000LL})
        EXPECT_EQ(3.0, param->valueAtTime(T(t)));
    Range<RationalTime> const range = param->keyframeRange();
    // A single keyframe gives a range of zero duration at its own time, not an error.
    EXPECT_EQ(T(8), range.start());
    EXPECT_EQ(T(0), range.duration());
}

TEST_F(ParameterImplTest, LinearEvaluationAndClampingAtTheEnds) {
    param->addKeyFrame(T(0), 0.0, T(0));
    param->addKeyFrame(T(10), 10.0, T(0));
    EXPECT_DOUBLE_EQ(5.0, param->valueAtTime(T(5)));
    EXPECT_DOUBLE_EQ(2.5, param->valueAtTime(T(5, 2)));
    EXPECT_EQ(10.0, param->valueAtTime(T(10)));
    // Outside the keyframes the nearest end value holds; the line isn't extended, which would give
    // -3 and 12.
    EXPECT_EQ(0.0, param->valueAtTime(T(-3)));
    EXPECT_EQ(10.0, param->valueAtTime(T(12)));
}

TEST_F(ParameterImplTest, SnapsToAKeyframeWithinOneOwnerTick) {
    // Declared before the parameter that gets its address, so that it outlives it. The factor
    // scales the distance to a keyframe before that distance is compared with 1.
    FixedScalable twice(SafeRational(2));
    auto scaled = std::make_shared<InterpolatingParam<double>>(owner, "scaled", &twice);
    scaled->addKeyFrame(T(0), 0.0, T(0));
    scaled->addKeyFrame(T(10), 10.0, T(0));
    EXPECT_EQ(10.0, scaled->valueAtTime(T(48, 5)));       // 0.4 x 2 < 1
    EXPECT_DOUBLE_EQ(9.4, scaled->valueAtTime(T(47, 5))); // 0.6 x 2 >= 1
}

TEST_F(ParameterImplTest, LeadInRulesWhenAdding) {
    struct Case {
        long long time;
        long long leadIn;
        bool accepted;
    };
    // A keyframe at 10 with lead-in 4 reserves (6, 10].
    const Case cases[] = {{6, 0, true}, {7, 0, false}, {10, 0, false}, {12, 2, true}, {12, 3, false}};
    for (Case const& c : cases) {
        // Each case gets a fresh parameter, so an accepted keyframe can't affect the next case.
        // The rules are that a new keyframe may not lie in a reserved span or on an existing time,
        // and its own lead-in may reach back to the previous keyframe but not past it. At 12, a
        // lead-in of 2 ends exactly at 10, while 3 would reach 9.
        auto p = std::make_shared<LeftParameter<int>>(owner, "step", nullptr);
        p->addKeyFrame(T(10), 1, T(4));
        // The question and the edit must agree: where canAddKeyFrameAtTime says no, addKeyFrame
        // throws with the requested time and adds nothing.
        EXPECT_EQ(c.accepted, p->canAddKeyFrameAtTime(T(c.time), T(c.leadIn))) << c.time << " " << c.leadIn;
        if (c.accepted) {
            p->addKeyFrame(T(c.time), 2, T(c.leadIn));
            EXPECT_EQ(2, p->numKeyFrames());
        } else {
            EXPECT_EQ(T(c.time), refusedAt([&] { p->addKeyFrame(T(c.time), 2, T(c.leadIn)); }));
            EXPECT_EQ(1, p->numKeyFrames());
        }
    }
}

TEST_F(ParameterImplTest, IntersectionRuleLooksAtTheNextLeadInOnly) {
    param->addKeyFrame(T(10), 1.0, T(4));
    EXPECT_TRUE(param->doesTimeIntersectAKeyFrameOrItsLeadInLength(T(10)));
    // 13/2 lies inside the reserved span (6, 10]. Time 6 is its open end and stays free, and at 11
    // there is no later keyframe whose lead-in could cover it.
    EXPECT_TRUE(param->doesTimeIntersectAKeyFrameOrItsLeadInLength(T(13, 2)));
    EXPECT_FALSE(param->doesTimeIntersectAKeyFrameOrItsLeadInLength(T(6)));
    EXPECT_FALSE(param->doesTimeIntersectAKeyFrameOrItsLeadInLength(T(11)));
}

TEST_F(ParameterImplTest, RefusedEditsChangeNothingAndNotifyNobody) {
    param->addKeyFrame(T(0), 0.0, T(0));
    param->addKeyFrame(T(10), 1.0, T(4));
    // The two additions above were announced, so the count starts again from zero before the
    // refused edits.
    observer.count = 0;

    EXPECT_EQ(T(7), refusedAt([&] { param->addKeyFrame(T(7), 5.0, T(0)); }));
    EXPECT_EQ(T(0), refusedAt([&] { param->addKeyFrame(T(0), 5.0, T(0)); }));
    EXPECT_EQ(T(5), refusedAt([&] { param->changeKeyFrame(T(5), 5.0); }));
    EXPECT_EQ(T(5), refusedAt([&] { param->removeKeyFrame(T(5)); }));
    EXPECT_EQ(T(5), refusedAt([&] { param->changeKeyFrameLeadInLength(T(5), T(1)); }));
    // A lead-in of 11 at time 10 would reach back to -1, past the keyframe at 0.
    EXPECT_EQ(T(10), refusedAt([&] { param->changeKeyFrameLeadInLength(T(10), T(11)); }));
    EXPECT_EQ(T(5), refusedAt([&] { param->keyframeAtTime(T(5)); }));
    // The exception names the time at fault. Here it is the source 3, where there is no keyframe;
    // in the next line it is the target 7, which lies in the lead-in of the keyframe at 10.
    EXPECT_EQ(T(3), refusedAt([&] { param->moveKeyFrame(T(3), T(4)); }));
    EXPECT_EQ(T(7), refusedAt([&] { param->moveKeyFrame(T(0), T(7)); }));

    EXPECT_EQ(0, observer.count);
    // After all the refusals the times, the lead-in and the value must be as they were, which
    // shows that the checks come before any change.
    EXPECT_EQ((std::vector<RationalTime>{T(0), T(10)}), times());
    EXPECT_EQ(T(4), param->keyframeAtTime(T(10))->leadInLength());
    EXPECT_EQ(1.0, param->keyframeAtTime(T(10))->value());
}

TEST_F(ParameterImplTest, SuccessfulEditsNotifyOnceEach) {
    param->addKeyFrame(T(0), 1.0, T(0));
    EXPECT_EQ(1, observer.count);
    // changeKeyFrame returns the new value, whereas changeKeyFrameLeadInLength below returns the
    // old lead-in.
    EXPECT_EQ(1.0, param->changeKeyFrame(T(0), 2.0));
    EXPECT_EQ(2, observer.count);
    param->addKeyFrame(T(10), 3.0, T(0));
    EXPECT_EQ(T(0), param->changeKeyFrameLeadInLength(T(10), T(10)));
    EXPECT_EQ(4, observer.count);
    auto removed = param->removeKeyFrame(T(10));
    EXPECT_EQ(3.0, removed->value());
    EXPECT_EQ(5, observer.count);
}

TEST_F(ParameterImplTest, LeadInMayReachExactlyBackToThePreviousKeyframe) {
    param->addKeyFrame(T(0), 0.0, T(0));
    param->addKeyFrame(T(10), 1.0, T(0));
    EXPECT_EQ(T(0), param->changeKeyFrameLeadInLength(T(10), T(10)));
    // 21/2 is half a unit more than the gap of 10 between the keyframes, so it is refused and the
    // lead-in of 10 stays.
    EXPECT_EQ(T(10), refusedAt([&] { param->changeKeyFrameLeadInLength(T(10), T(21, 2)); }));
    EXPECT_EQ(T(10), param->keyframeAtTime(T(10))->leadInLength());
    // Nothing before the first keyframe limits it.
    EXPECT_TRUE(param->canChangeKeyFrameLeadInLengthAtTime(T(0), T(1000)));
}

TEST_F(ParameterImplTest, MovingKeyframes) {
    param->addKeyFrame(T(0), 0.0, T(0));
    param->addKeyFrame(T(20), 2.0, T(0));
    auto const moved = param->keyframeAtTime(T(0));
    // Moving a keyframe onto its own time is refused like a move onto any occupied time, not
    // treated as a move that does nothing.
    EXPECT_EQ(T(20), refusedAt([&] { param->moveKeyFrame(T(20), T(20)); }));

    // Past another keyframe: allowed, and the very same keyframe object travels.
    param->moveKeyFrame(T(0), T(30));
    EXPECT_EQ((std::vector<RationalTime>{T(20), T(30)}), times());
    // A pointer obtained before the move stays valid, and its time is updated with the move. Code
    // that holds keyframes depends on this.
    EXPECT_EQ(moved, param->keyframeAtTime(T(30)));
    EXPECT_EQ(T(30), moved->time());
}

TEST_F(ParameterImplTest, MovingRespectsTheNeighboursLeadIns) {
    param->addKeyFrame(T(0), 0.0, T(0));
    param->addKeyFrame(T(10), 1.0, T(4));
    EXPECT_EQ(T(7), refusedAt([&] { param->moveKeyFrame(T(0), T(7)); }));
    // The keyframe's own reserved span (6, 10] doesn't block it from moving to 7. Its lead-in of 4
    // goes with it and then reaches back to 3, still after the keyframe at 0.
    param->moveKeyFrame(T(10), T(7));
    EXPECT_EQ((std::vector<RationalTime>{T(0), T(7)}), times());
    // Its own lead-in may not reach back past the previous keyframe.
    EXPECT_EQ(T(3), refusedAt([&] { param->moveKeyFrame(T(7), T(3)); }));
}

TEST_F(ParameterImplTest, ChangeKeyFrameWithAnObjectFilesItUnderTheRequestedTime) {
    param->addKeyFrame(T(5), 1.0, T(0));
    // The replacement carries time 99 on purpose. The requested time 5 wins and is written into
    // the caller's object, which the parameter then holds itself and not as a copy.
    auto replacement = std::make_shared<KeyFrame<double>>(owner, T(99), 4.0, T(2));
    auto old = param->changeKeyFrame(T(5), replacement);
    EXPECT_EQ(1.0, old->value());
    EXPECT_EQ(T(5), replacement->time());
    EXPECT_EQ(replacement, param->keyframeAtTime(T(5)));
}

TEST_F(ParameterImplTest, AddKeyFrameObjectKeepsTheCallersObject) {
    auto keyframe = std::make_shared<KeyFrame<double>>(owner, T(3), 4.0, T(0));
    param->addKeyFrame(keyframe);
    // The parameter stores the object it was given, so later changes made through either pointer
    // concern the same keyframe.
    EXPECT_EQ(keyframe, param->keyframeAtTime(T(3)));
    auto clash = std::make_shared<KeyFrame<double>>(owner, T(3), 5.0, T(0));
    EXPECT_EQ(T(3), refusedAt([&] { param->addKeyFrame(clash); }));
}

TEST_F(ParameterImplTest, MoveKeyframesRecreatesEveryKeyframeAndNotifiesOnce) {
    param->addKeyFrame(T(10), 1.0, T(4));
    param->addKeyFrame(T(20), 2.0, T(0));
    param->setKeyFrameInterpolater(T(20), LeftInterpolater<double>::getInstance());
    observer.count = 0;

    param->moveKeyframes(T(5));
    EXPECT_EQ(1, observer.count);
    EXPECT_EQ((std::vector<RationalTime>{T(15), T(25)}), times());
    // Shifting all keyframes keeps only their times, moved by 5, and their values. The lead-in of
    // 4 becomes zero and the interpolater set on the second keyframe is lost, unlike with
    // moveKeyFrame, which carries the object along.
    EXPECT_EQ(T(0), param->keyframeAtTime(T(15))->leadInLength());
    EXPECT_EQ(2.0, param->keyframeAtTime(T(25))->value());
    EXPECT_FALSE(param->keyframeAtTime(T(25))->interpolater());
    // The interpolator parameter stays where it was.
    EXPECT_TRUE(param->paramInterpolater()->hasKeyFrameAtTime(T(0)));
}

namespace {

// One run of edits: all additions in the order listed, then the removals. There must be at least
// one addition, and each removal must name a time added before. The removals may stop early and
// leave some keyframes in place.
struct EditOrder {
    std::vector<long long> adds;
    std::vector<long long> removes;
};

// Adds and removes keyframes of `store` in each order given, checking after every edit against a
// plain ordered map of the same edits: the times, the very keyframe objects added, the neighbours and
// values between keyframes, and a copy's times and values. `valueAt(time)` makes a keyframe's value.
template <class P, class Value>
void checkEditOrders(std::vector<EditOrder> const& orders, std::function<std::shared_ptr<P>()> const& make,
                     std::function<Value(long long)> const& valueAt) {
    for (EditOrder const& order : orders) {
        std::shared_ptr<P> const store = make();
        std::map<long long, std::shared_ptr<KeyFrame<Value> const>> expected;
        // Runs after every edit, so the first edit that breaks the order is the one reported. A
        // failed ASSERT in here ends only this check, not the whole run.
        auto check = [&](char const* step, long long at) {
            SCOPED_TRACE(::testing::Message()
                         << step << " " << at << ", order adding " << order.adds.front() << " first");
            std::vector<RationalTime> wanted;
            for (auto const& entry : expected)
                wanted.push_back(T(entry.first));
            EXPECT_EQ(wanted, *store->keyframeTimes());
            ASSERT_EQ(static_cast<int>(expected.size()), store->numKeyFrames());
            for (auto const& [time, keyframe] : expected) {
                std::shared_ptr<KeyFrame<Value> const> const held = store->keyframeAtTime(T(time));
                // Compares pointers: the parameter must still hold the very object it held after
                // the addition, wherever it now sits in storage.
                EXPECT_EQ(keyframe, held);
                EXPECT_EQ(valueAt(time), held->value());
            }
            // The first and neighbour checks need at least one keyframe, and the loop below takes
            // std::next of begin(), which isn't allowed on an empty map.
            if (expected.empty())
                return;
            EXPECT_EQ(T(expected.begin()->first), store->firstKeyFrameTime());
            for (auto it = expected.begin(); std::next(it) != expected.end(); ++it) {
                // The midpoint must fall strictly between two keyframes, so the listed times need
                // gaps of at least 2. For 10 and 20 it is 15, with 20 as next and 10 as previous.
                long long const middle = (it->first + std::next(it)->first) / 2;
                EXPECT_EQ(T(std::next(it)->first), store->nextKeyFrameTime(T(middle)));
                EXPECT_EQ(T(it->first), store->previousKeyFrameTime(T(middle)));
            }
            // Copying is tried at every size on the way up and down, including after removals.
            std::shared_ptr<P> const copy(store->clone());
            EXPECT_EQ(wanted, *copy->keyframeTimes());
            for (auto const& entry : expected)
                EXPECT_EQ(entry.second->value(), copy->valueAtTime(T(entry.first)));
        };
        for (long long const time : order.adds) {
            // Lead-ins are zero, so a keyframe reserves nothing but its own time and no order of
            // additions is refused.
            store->addKeyFrame(T(time), valueAt(time), T(0));
            // This overload creates the keyframe inside the parameter, so the object has to be
            // fetched back before it can be compared later.
            expected[time] = store->keyframeAtTime(T(time));
            check("add", time);
        }
        for (long long const time : order.removes) {
            std::shared_ptr<KeyFrame<Value>> const removed = store->removeKeyFrame(T(time));
            // The removed object is handed back, and it must be the one stored, not a copy.
            EXPECT_EQ(expected.at(time), removed);
            expected.erase(time);
            check("remove", time);
        }
    }
}

} // namespace

// Value parameters keep their keyframes in a tree, interpolator parameters in an array whose first
// entry lives in the parameter: both hold them in time order whatever order the edits come in, below,
// at and well past what fits in place.
TEST_F(ParameterImplTest, KeyframesKeepTheirOrderAndObjectsThroughAnyOrderOfEdits) {
    // The orders add at the front, in the middle and at the end, and remove from each of these
    // places. Some empty the parameter; {20, 10, 0} with {20, 0} removed keeps the one at 10.
    std::vector<EditOrder> const orders = {
        {{5}, {5}},
        {{10, 0}, {0, 10}},
        {{0, 10, 20}, {10, 0, 20}},
        {{20, 10, 0}, {20, 0}},
        {{30, 0, 20, 10}, {0, 30}},
        {{0, 40, 20, 10, 30}, {20, 40, 0}},
        {{50, 10, 40, 0, 30, 20, 60}, {60, 0, 30, 10, 50}},
        {{0, 10, 20, 30, 40, 50, 60, 70}, {70, 60, 50, 40, 30, 20, 10, 0}},
    };
    checkEditOrders<InterpolatingParam<double>, double>(
        orders, [&] { return std::make_shared<InterpolatingParam<double>>(owner, "order", nullptr); },
        [](long long time) { return static_cast<double>(time) / 10.0; });

    using Steps = LeftParameter<std::shared_ptr<Interpolater<double>>>;
    // Interpolaters are compared by address, and valueAt is called again for the same time on each
    // check. Keeping one object per time makes those calls return the same pointer; a new one each
    // time would fail the comparison.
    std::map<long long, std::shared_ptr<Interpolater<double>>> interpolaters;
    checkEditOrders<Steps, std::shared_ptr<Interpolater<double>>>(
        orders, [&] { return std::make_shared<Steps>(owner, "interpolater", nullptr); },
        [&](long long time) {
            std::shared_ptr<Interpolater<double>>& made = interpolaters[time];
            if (!made)
                made = std::make_shared<EaseInInterpolater<double>>(1.0 + static_cast<double>(time));
            return made;
        });
}

TEST_F(ParameterImplTest, ValuesDiffer) {
    param->addKeyFrame(T(0), 0.0, T(0));
    param->addKeyFrame(T(10), 10.0, T(0));
    EXPECT_TRUE(param->valuesDifferAtTimes(T(1), T(2)));
    // Time 50 is past the last keyframe, so both reads give 10.
    EXPECT_FALSE(param->valuesDifferAtTimes(T(10), T(50)));

    auto nan = std::make_shared<InterpolatingParam<double>>(owner, "nan", nullptr);
    nan->addKeyFrame(T(0), std::numeric_limits<double>::quiet_NaN(), T(0));
    // NaN isn't equal to itself, so even the same time compared with itself counts as different.
    EXPECT_TRUE(nan->valuesDifferAtTimes(T(1), T(1)));

    auto images = std::make_shared<LeftParameter<std::shared_ptr<Interpolater<double>>>>(owner, "i", nullptr);
    images->addKeyFrame(T(0), std::make_shared<EaseInInterpolater<double>>(2.0), T(0));
    images->addKeyFrame(T(10), std::make_shared<EaseInInterpolater<double>>(2.0), T(0));
    // The two interpolaters are made with the same argument but are separate objects, and that is
    // enough to count as different: pointer values are compared by address, not by content.
    EXPECT_TRUE(images->valuesDifferAtTimes(T(0), T(10)));
}

TEST_F(ParameterImplTest, KeyframesInRangeCountBothEnds) {
    param->addKeyFrame(T(10), 1.0, T(0));
    param->addKeyFrame(T(20), 2.0, T(0));
    // The range runs from 0 to 10, and its end counts, so the keyframe at 10 is found. A range of
    // zero duration still contains its start.
    EXPECT_TRUE(param->hasKeyFrameInRange(Range<RationalTime>(T(0), T(10))));
    EXPECT_TRUE(param->hasKeyFrameInRange(Range<RationalTime>(T(20), T(0))));
    // This range runs from 11 to 19 and fits between the two keyframes without touching either.
    EXPECT_FALSE(param->hasKeyFrameInRange(Range<RationalTime>(T(11), T(8))));
    // A negative duration contains no time at all.
    EXPECT_FALSE(param->hasKeyFrameInRange(Range<RationalTime>(T(25), T(-20))));
}

TEST_F(ParameterImplTest, NeighbourKeyframes) {
    param->addKeyFrame(T(0), 0.0, T(0));
    param->addKeyFrame(T(10), 1.0, T(0));
    EXPECT_EQ(T(0), param->firstKeyFrame()->time());
    EXPECT_EQ(T(10), param->nextKeyFrame(param->firstKeyFrame())->time());
    // The searches that return keyframes are strict about the given time and answer null when
    // nothing is found, where the searches for times give a sentinel.
    EXPECT_FALSE(param->nextKeyFrameAfterTime(T(10)));
    EXPECT_FALSE(param->previousKeyFrameBeforeTime(T(0)));
    EXPECT_EQ(T(0), param->previousKeyFrameBeforeTime(T(10))->time());
}

TEST_F(ParameterImplTest, CloneIsDeepAndHasNoObservers) {
    param->addKeyFrame(T(0), 1.0, T(0));
    param->addMetaData<std::string>("k", "v");
    std::shared_ptr<InterpolatingParam<double>> copy(param->clone());
    EXPECT_EQ("opacity", copy->ident());
    // The copy has the same name but an attribute object of its own, and its keyframes and
    // metadata are new objects too.
    EXPECT_NE(param->identAttribute(), copy->identAttribute());
    EXPECT_NE(param->keyframeAtTime(T(0)), copy->keyframeAtTime(T(0)));
    ASSERT_NE(nullptr, copy->metaDataPtr());
    EXPECT_NE(param->metaDataPtr(), copy->metaDataPtr());

    observer.count = 0;
    copy->addKeyFrame(T(5), 2.0, T(0));
    // The copy didn't take over the observer, so editing it notifies nobody here, and the original
    // keeps its single keyframe.
    EXPECT_EQ(0, observer.count);
    EXPECT_EQ(1, param->numKeyFrames());
}

// The keyframe a parameter gets when it is made skips the checks only where they cannot refuse it:
// on every parameter it leaves the keyframes, the refusals and the notifications addKeyFrame leaves.
TEST_F(ParameterImplTest, InitialKeyFrameIsTakenAsAddKeyFrameTakesIt) {
    struct Keyed {
        long long time;
        long long leadIn;
    };
    struct Case {
        std::vector<Keyed> before;
        long long time;
    };
    // The cases cover an empty parameter, an occupied time, a time inside a lead-in (7 with 4
    // reserved before 10), its open end at 6, a time past the last keyframe and one between two.
    const Case cases[] = {
        {{}, 0},        {{}, -3},       {{}, 7},         {{{0, 0}}, 0},   {{{0, 0}}, 5},
        {{{10, 4}}, 7}, {{{10, 4}}, 6}, {{{10, 4}}, 10}, {{{10, 4}}, 12}, {{{0, 0}, {10, 4}}, 3},
    };
    struct Outcome {
        bool refused = false;
        RationalTime refusedAt;
        std::vector<RationalTime> times;
        std::vector<double> values;
        std::vector<RationalTime> leadIns;
        int notified = 0;
        // The defaulted comparison covers every member, so a member added to Outcome is compared
        // without further work.
        bool operator==(Outcome const&) const = default;
    };
    auto outcomeOf = [&](Case const& c, bool initial) {
        auto p = std::make_shared<InterpolatingParam<double>>(owner, "opacity", nullptr);
        for (Keyed const& k : c.before)
            p->addKeyFrame(T(k.time), 1.0, T(k.leadIn));
        CountingObserver heard;
        // Attached after the starting keyframes are in place, so only the edit under test is
        // counted.
        p->attachWithoutNotifyDelay(&heard);
        Outcome outcome;
        try {
            if (initial)
                p->addInitialKeyFrame(T(c.time), 2.5);
            else
                p->addKeyFrame(T(c.time), 2.5, T(0));
        } catch (KeyFrameException const& e) {
            outcome.refused = true;
            outcome.refusedAt = e.time();
        }
        auto const times = p->keyframeTimes();
        for (RationalTime const t : *times) {
            outcome.times.push_back(t);
            outcome.values.push_back(p->keyframeAtTime(t)->value());
            outcome.leadIns.push_back(p->keyframeAtTime(t)->leadInLength());
        }
        outcome.notified = heard.count;
        // The observer is local to this call and is destroyed before the parameter, so it must be
        // detached first.
        p->detach(&heard);
        return outcome;
    };
    for (Case const& c : cases) {
        Outcome const added = outcomeOf(c, false);
        Outcome const initial = outcomeOf(c, true);
        EXPECT_TRUE(added == initial) << "keyframes before: " << c.before.size() << ", time " << c.time;
        // Equal outcomes could still both be wrong, so the number of keyframes is checked on its
        // own: one more when accepted, the same when refused.
        EXPECT_EQ(added.refused ? c.before.size() : c.before.size() + 1, initial.times.size()) << c.time;
    }
}

TEST_F(ParameterImplTest, ReadsFailCleanlyWhenTheProjectIsGone) {
    param->addKeyFrame(T(0), 1.0, T(0));
    // Drops the fixture's reference to the owner. The parameter and its keyframe must not keep the
    // owner alive, and a read must then throw instead of returning the stored value.
    owner.reset();
    EXPECT_THROW(param->valueAtTime(T(0)), std::exception);
}

TEST_F(ParameterImplTest, DelayedObserversHearOnceWhenTheCommandEnds) {
    CountingObserver delayed;
    // attach makes an observer that waits for the end of a NotifyDelay scope, unlike the fixture's
    // observer. Both watch the same parameter, so their counts can be compared.
    param->attach(&delayed);
    {
        // The delay lasts as long as this object, so the inner block decides when the held
        // notification goes out. Three edits inside it reach the fixture's observer three times
        // and the delayed one once, after the block closes.
        NotifyDelay scope;
        param->addKeyFrame(T(0), 1.0, T(0));
        param->addKeyFrame(T(10), 2.0, T(0));
        param->changeKeyFrame(T(10), 3.0);
        EXPECT_EQ(0, delayed.count);
        EXPECT_EQ(3, observer.count);
    }
    EXPECT_EQ(1, delayed.count);
    // The observer is local to this test and is destroyed before TearDown runs, so it has to be
    // detached here.
    param->detach(&delayed);
}
