// The keyframe store, its queries, edits, iteration, copies and "Parameter"
// element, checked once for every value type that parameters hold.
#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/NotifyDelay.h"
#include "medialib/exceptions/KeyFrameException.h"
#include "parameters/ParameterTestSupport.h"
#include "parameters/instances/ValueSamples.h"

#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace VtMediaLib;
using namespace VtMediaLibTest;

namespace {

// Shorthand for a rational time: storeTime(39, 2) is 19.5 ticks, and a single argument means whole
// ticks.
RationalTime storeTime(long long n, long long d = 1) {
    return RationalTime(n, d);
}

// Runs on the stepping parameter kind, which returns stored values as they are. That lets the same
// tests cover value types that have no blend between two values.
template <class T> class KeyframeStoreInstancesTest : public ::testing::Test {
protected:
    using S = ValueSamples<T>;
    using Param = LeftParameter<T>;

    std::shared_ptr<TestLockOwner> owner = std::make_shared<TestLockOwner>();
    std::shared_ptr<Param> param = std::make_shared<Param>(owner, "captions", nullptr);

    // The whole observable state: times, values, lead-ins and keyframe objects.
    struct Snapshot {
        // The four vectors run in parallel: index i in each describes the same keyframe, in the
        // order of the keyframe map.
        std::vector<RationalTime> times;
        std::vector<T> values;
        std::vector<RationalTime> leadIns;
        // Addresses reveal a keyframe that was replaced by another with equal content. They are
        // only compared, and hold no ownership.
        std::vector<void const*> objects;
    };

    Snapshot snapshot() const {
        Snapshot s;
        for (auto const& entry : param->keyFrameMap()) {
            s.times.push_back(entry.first);
            s.values.push_back(entry.second->value());
            s.leadIns.push_back(entry.second->leadInLength());
            s.objects.push_back(entry.second.get());
        }
        return s;
    }

    void expectUnchanged(Snapshot const& before) const {
        const Snapshot after = snapshot();
        EXPECT_EQ(before.times, after.times);
        EXPECT_EQ(before.leadIns, after.leadIns);
        EXPECT_EQ(before.objects, after.objects);
        // The sizes must match before the loop indexes both vectors. A failed ASSERT leaves only
        // this helper, not the test that called it.
        ASSERT_EQ(before.values.size(), after.values.size());
        for (size_t i = 0; i < before.values.size(); ++i)
            EXPECT_TRUE(sameValue(before.values[i], after.values[i]));
    }

    // The edit throws KeyFrameException naming `time`.
    static void expectRefused(std::function<void()> const& edit, std::string const& time) {
        try {
            edit();
            FAIL() << "edit accepted";
        } catch (KeyFrameException const& e) {
            EXPECT_EQ(std::string("Invalid KeyFrame operation at time ") + time, e.what());
        }
    }
};

TYPED_TEST_SUITE(KeyframeStoreInstancesTest, KeyframedTypes, ValueTypeNames);

TYPED_TEST(KeyframeStoreInstancesTest, NewStore) {
    auto& p = *this->param;
    EXPECT_EQ("captions", p.ident());
    EXPECT_EQ("captions", p.identAttribute()->value());
    EXPECT_EQ(0, p.numKeyFrames());
    EXPECT_EQ(nullptr, p.metaDataPtr());
    EXPECT_EQ(std::string(), p.description());
    // The interpolater is fixed by the parameter kind: it exists at any time, even without
    // keyframes, and there is no choice parameter behind it.
    EXPECT_EQ(LeftInterpolater<TypeParam>::getInstance(), p.interpolaterAtTime(storeTime(-5)));
    EXPECT_EQ(nullptr, p.interpolaterParam());
    EXPECT_EQ(this->owner, p.projectMutex().lock());
}

TYPED_TEST(KeyframeStoreInstancesTest, QueriesWithoutKeyframes) {
    auto& p = *this->param;
    // Queries about the store as a whole report time 0 when it is empty, whatever time was asked
    // for: 42 still gives "0/1". Only the lookup of one particular keyframe names the requested
    // time.
    this->expectRefused([&] { p.valueAtTime(storeTime(42)); }, "0/1");
    this->expectRefused([&] { p.keyframeRange(); }, "0/1");
    this->expectRefused([&] { p.valuesDifferAtTimes(storeTime(1), storeTime(2)); }, "0/1");
    this->expectRefused([&] { p.keyframeAtTime(storeTime(3)); }, "3/1");
    // Time queries answer an empty store with a sentinel instead of throwing: the end of time when
    // looking forward, the start of time when looking back. Queries for a keyframe object return
    // null.
    EXPECT_EQ(endOfTimeSentinel(), p.firstKeyFrameTime());
    EXPECT_EQ(endOfTimeSentinel(), p.nextKeyFrameTime(storeTime(7)));
    EXPECT_EQ(startOfTimeSentinel(), p.previousKeyFrameTime(storeTime(7)));
    EXPECT_FALSE(p.hasKeyFrameInRange(Range<RationalTime>(storeTime(-100), storeTime(200))));
    EXPECT_TRUE(p.keyframeTimes()->empty());
    EXPECT_FALSE(p.begin() != p.end());
    EXPECT_EQ(nullptr, p.firstKeyFrame());
    EXPECT_EQ(nullptr, p.nextKeyFrameAfterTime(storeTime(0)));
    // With no neighbour to collide with, a lead-in of 1000 is allowed even though it reaches back
    // to -995.
    EXPECT_TRUE(p.canAddKeyFrameAtTime(storeTime(5), storeTime(1000)));
}

TYPED_TEST(KeyframeStoreInstancesTest, StepValuesAndNeighbours) {
    using S = typename TestFixture::S;
    auto& p = *this->param;
    p.addKeyFrame(storeTime(10), S::first(), storeTime(0));
    p.addKeyFrame(storeTime(20), S::second(), storeTime(0));

    struct Case {
        long long t;
        bool second;
    };
    // Covers both sides of each keyframe. Before the first one its value already applies, 19 still
    // belongs to the keyframe at 10, and the second value starts exactly at 20.
    for (const Case c : {Case{5, false}, Case{10, false}, Case{15, false}, Case{19, false}, Case{20, true},
                         Case{25, true}}) {
        EXPECT_TRUE(sameValue(c.second ? S::second() : S::first(), p.valueAtTime(storeTime(c.t))))
            << "at " << c.t;
    }
    EXPECT_TRUE(sameValue(S::first(), p.valueAtTime(storeTime(39, 2))));

    EXPECT_EQ(p.keyframeAtTime(storeTime(20)).get(), p.keyframeAtTime(storeTime(20)).get());
    this->expectRefused([&] { p.keyframeAtTime(storeTime(15)); }, "15/1");
    // Previous and next are strict: a keyframe at the given time is not its own neighbour, so 20
    // looks back to 10 and 10 looks forward to 20.
    EXPECT_EQ(storeTime(10), p.previousKeyFrameTime(storeTime(20)));
    EXPECT_EQ(startOfTimeSentinel(), p.previousKeyFrameTime(storeTime(10)));
    EXPECT_EQ(storeTime(20), p.nextKeyFrameTime(storeTime(10)));
    EXPECT_EQ(storeTime(20), p.nextKeyFrameTime(storeTime(15)));
    EXPECT_EQ(endOfTimeSentinel(), p.nextKeyFrameTime(storeTime(20)));
    EXPECT_EQ(storeTime(10), p.previousKeyFrameBeforeTime(storeTime(20))->time());
    EXPECT_EQ(nullptr, p.nextKeyFrame(p.keyframeAtTime(storeTime(20))));

    // A range is given as start and duration, and both ends count. Duration 0 at 10 finds the
    // keyframe there; 11 + 9 = 20 just reaches the second one, while 11 + 8 = 19 falls short.
    EXPECT_TRUE(p.hasKeyFrameInRange(Range<RationalTime>(storeTime(10), storeTime(0))));
    EXPECT_TRUE(p.hasKeyFrameInRange(Range<RationalTime>(storeTime(11), storeTime(9))));
    EXPECT_FALSE(p.hasKeyFrameInRange(Range<RationalTime>(storeTime(11), storeTime(8))));
    // A negative duration finds nothing, even though the range starts on a keyframe.
    EXPECT_FALSE(p.hasKeyFrameInRange(Range<RationalTime>(storeTime(20), storeTime(-5))));

    // The range runs from the first keyframe to the last, so its duration is 20 - 10 = 10.
    Range<RationalTime> const range = p.keyframeRange();
    EXPECT_EQ(storeTime(10), range.start());
    EXPECT_EQ(storeTime(10), range.duration());

    // The list of times is a copy taken at the call: the keyframe added at 30 must not appear in
    // it.
    const std::shared_ptr<std::vector<RationalTime>> times = p.keyframeTimes();
    p.addKeyFrame(storeTime(30), S::third(), storeTime(0));
    EXPECT_EQ((std::vector<RationalTime>{storeTime(10), storeTime(20)}), *times);

    // The comparison is between the values in force at the two times. 10 and 15 lie in the same
    // step, so they don't differ although only one of them has a keyframe.
    EXPECT_TRUE(p.valuesDifferAtTimes(storeTime(10), storeTime(20)));
    EXPECT_FALSE(p.valuesDifferAtTimes(storeTime(10), storeTime(15)));
}

TYPED_TEST(KeyframeStoreInstancesTest, LeadInPlacementRules) {
    using S = typename TestFixture::S;
    auto& p = *this->param;
    p.addKeyFrame(storeTime(0), S::first(), storeTime(0));
    // A lead-in of 4 before 10 occupies the time after 6 up to and including 10. The checks below
    // probe both ends of that stretch.
    p.addKeyFrame(storeTime(10), S::second(), storeTime(4));

    for (long long t : {0, 7, 10})
        EXPECT_TRUE(p.doesTimeIntersectAKeyFrameOrItsLeadInLength(storeTime(t))) << t;
    // 6 is where the lead-in begins and doesn't belong to it; 5 lies before it and 12 after the
    // last keyframe.
    for (long long t : {5, 6, 12})
        EXPECT_FALSE(p.doesTimeIntersectAKeyFrameOrItsLeadInLength(storeTime(t))) << t;

    // A new lead-in may touch the previous keyframe but not pass it: 6 - 6 = 0 is accepted and 6 -
    // 7 = -1 is not.
    EXPECT_TRUE(p.canAddKeyFrameAtTime(storeTime(6), storeTime(6)));
    EXPECT_FALSE(p.canAddKeyFrameAtTime(storeTime(6), storeTime(7)));
    // Refused whatever the lead-in, because 7 itself lies inside the lead-in of the keyframe at
    // 10.
    EXPECT_FALSE(p.canAddKeyFrameAtTime(storeTime(7), storeTime(0)));
    EXPECT_TRUE(p.canAddKeyFrameAtTime(storeTime(12), storeTime(2)));
    // The same rule for an existing keyframe: a lead-in of 10 reaches exactly to the keyframe at
    // 0, and 11 would go past it.
    EXPECT_TRUE(p.canChangeKeyFrameLeadInLengthAtTime(storeTime(10), storeTime(10)));
    EXPECT_FALSE(p.canChangeKeyFrameLeadInLengthAtTime(storeTime(10), storeTime(11)));
    // This query answers true at a time that has no keyframe, so it is no proof that one exists;
    // the edit itself throws in that case.
    EXPECT_TRUE(p.canChangeKeyFrameLeadInLengthAtTime(storeTime(1, 3), storeTime(0)));

    // Exactly where a lead-in begins is free.
    p.addKeyFrame(storeTime(6), S::third(), storeTime(6));
    EXPECT_EQ(3, p.numKeyFrames());
}

TYPED_TEST(KeyframeStoreInstancesTest, IterationVisitsEveryKeyframeTimeInOrder) {
    using S = typename TestFixture::S;
    auto& p = *this->param;
    // Added out of order on purpose, so the ascending visit shows that the store sorts by time and
    // not by insertion.
    p.addKeyFrame(storeTime(10), S::third(), storeTime(0));
    p.addKeyFrame(storeTime(0), S::first(), storeTime(0));
    p.addKeyFrame(storeTime(5), S::second(), storeTime(0));

    std::vector<RationalTime> visited;
    auto it = p.begin();
    auto const last = p.end();
    for (; it != last; ++it) {
        // The iterator's entry pairs a time with the value itself, unlike keyFrameMap, whose
        // entries hold keyframe objects.
        auto const* entry = it.operator->();
        visited.push_back(entry->first);
        EXPECT_TRUE(sameValue(p.valueAtTime(entry->first), entry->second));
    }
    EXPECT_EQ((std::vector<RationalTime>{storeTime(0), storeTime(5), storeTime(10)}), visited);
    // Advancing an iterator that is already at the end leaves it there instead of running on.
    ++it;
    EXPECT_FALSE(it != last);
}

TYPED_TEST(KeyframeStoreInstancesTest, EachSuccessfulEditNotifiesOnce) {
    using S = typename TestFixture::S;
    auto& p = *this->param;
    CountingObserver immediate;
    // Attached in the ordinary way, so it is held back while a NotifyDelay is in force. Without
    // one it hears each edit at once, as the loop below requires.
    CountingObserver delayed;
    p.attachWithoutNotifyDelay(&immediate);
    p.attach(&delayed);

    // The edits build on each other, so their order matters. The keyframe at 30 loses its lead-in
    // when it is replaced, and so may take one of 20 that reaches exactly to 10. Moved to 40, it
    // then reaches back to 20. After 10 is removed, the shift by -3 leaves one keyframe at 37.
    const std::vector<std::function<void()>> edits = {
        [&] { p.addKeyFrame(storeTime(10), S::first(), storeTime(0)); },
        [&] {
            p.addKeyFrame(
                std::make_shared<KeyFrame<TypeParam>>(this->owner, storeTime(30), S::second(), storeTime(5)));
        },
        [&] { p.changeKeyFrame(storeTime(10), S::third()); },
        [&] {
            // The new keyframe was made for time 99 but replaces the one at 30, so the next edits
            // still address it at 30.
            p.changeKeyFrame(storeTime(30), std::make_shared<KeyFrame<TypeParam>>(this->owner, storeTime(99),
                                                                                  S::first(), storeTime(0)));
        },
        [&] { p.changeKeyFrameLeadInLength(storeTime(30), storeTime(20)); },
        [&] { p.moveKeyFrame(storeTime(30), storeTime(40)); },
        [&] { p.removeKeyFrame(storeTime(10)); },
        [&] { p.moveKeyframes(storeTime(-3)); },
    };
    int expected = 0;
    for (auto const& edit : edits) {
        edit();
        // Checked after each edit, not once at the end, so that one silent edit and one that
        // notifies twice can't cancel out.
        ++expected;
        EXPECT_EQ(expected, immediate.count);
        EXPECT_EQ(expected, delayed.count);
    }
    EXPECT_EQ((std::vector<RationalTime>{storeTime(37)}), *p.keyframeTimes());

    // Inside a notification delay only the immediate observers hear at once.
    {
        // Delays ordinary notifications until the scope ends. The delayed observer therefore lags
        // by one inside the block and catches up right after it.
        NotifyDelay delay;
        p.addKeyFrame(storeTime(50), S::second(), storeTime(0));
        EXPECT_EQ(expected + 1, immediate.count);
        EXPECT_EQ(expected, delayed.count);
    }
    EXPECT_EQ(expected + 1, delayed.count);
    p.detach(&immediate);
    p.detach(&delayed);
}

TYPED_TEST(KeyframeStoreInstancesTest, RefusedEditsChangeNothingAndNotifyNobody) {
    using S = typename TestFixture::S;
    auto& p = *this->param;
    p.addKeyFrame(storeTime(10), S::first(), storeTime(0));
    // The lead-in of 10 reserves the time after 20 up to 30. Several refusals below depend on this
    // stretch, others on the keyframe at 10 in front of it.
    p.addKeyFrame(storeTime(30), S::second(), storeTime(10));
    CountingObserver observer;
    p.attachWithoutNotifyDelay(&observer);
    auto const before = this->snapshot();

    // Kept in a variable so that the test can check afterwards that the refused object was not
    // altered.
    auto stray = std::make_shared<KeyFrame<TypeParam>>(this->owner, storeTime(25), S::third(), storeTime(0));
    // Each entry pairs an edit with the time its exception must name. A move names its source when
    // no keyframe is there, as with 12, and its target when the keyframe can't be placed there, as
    // with 25.
    const struct {
        std::function<void()> edit;
        char const* time;
    } refusals[] = {
        {[&] { p.addKeyFrame(storeTime(10), S::third(), storeTime(0)); }, "10/1"}, // occupied
        {[&] { p.addKeyFrame(storeTime(25), S::third(), storeTime(0)); }, "25/1"}, // inside the lead-in of 30
        {[&] { p.addKeyFrame(storeTime(15), S::third(), storeTime(6)); }, "15/1"}, // lead-in past 10
        {[&] { p.addKeyFrame(stray); }, "25/1"},                                   // object inside a lead-in
        {[&] { p.changeKeyFrame(storeTime(11), S::third()); }, "11/1"},            // nothing at 11
        {[&] {
             // The time 7 in the new object doesn't count, and the error names the slot at 30. The
             // refusal comes from the lead-in: 30 - 21 = 9 lies before the keyframe at 10.
             p.changeKeyFrame(storeTime(30), std::make_shared<KeyFrame<TypeParam>>(
                                                 this->owner, storeTime(7), S::third(), storeTime(21)));
         },
         "30/1"}, // new lead-in past 10
        {[&] { p.removeKeyFrame(storeTime(20)); }, "20/1"},
        {[&] { p.changeKeyFrameLeadInLength(storeTime(30), storeTime(21)); }, "30/1"},
        {[&] { p.changeKeyFrameLeadInLength(storeTime(29), storeTime(0)); }, "29/1"},
        {[&] { p.moveKeyFrame(storeTime(12), storeTime(40)); }, "12/1"},
        {[&] { p.moveKeyFrame(storeTime(10), storeTime(10)); }, "10/1"},
        {[&] { p.moveKeyFrame(storeTime(10), storeTime(30)); }, "30/1"},
        {[&] { p.moveKeyFrame(storeTime(10), storeTime(25)); }, "25/1"}, // into the lead-in of 30
        {[&] { p.moveKeyFrame(storeTime(30), storeTime(15)); }, "15/1"}, // its lead-in would pass 10
    };
    // The refusals run one after another on the same store, and the state is compared once at the
    // end. An edit that threw after changing something would be caught there by times, values,
    // lead-ins or object addresses.
    for (auto const& refusal : refusals)
        this->expectRefused(refusal.edit, refusal.time);

    this->expectUnchanged(before);
    EXPECT_EQ(storeTime(25), stray->time());
    EXPECT_EQ(0, observer.count);
    p.detach(&observer);
}

TYPED_TEST(KeyframeStoreInstancesTest, EditResults) {
    using S = typename TestFixture::S;
    auto& p = *this->param;
    p.addKeyFrame(storeTime(0), S::first(), storeTime(0));
    p.addKeyFrame(storeTime(10), S::second(), storeTime(4));

    // Changing only the value returns the old value and keeps the keyframe's lead-in of 4.
    EXPECT_TRUE(sameValue(S::second(), p.changeKeyFrame(storeTime(10), S::third())));
    EXPECT_EQ(storeTime(4), p.keyframeAtTime(storeTime(10))->leadInLength());

    // Made for time 77 with a lead-in that would not fit there by accident: placed at 10, its
    // length of 10 just reaches the keyframe at 0.
    auto replacement =
        std::make_shared<KeyFrame<TypeParam>>(this->owner, storeTime(77), S::first(), storeTime(10));
    // Replacing the keyframe returns the old object, with its time intact, and stores the new
    // object itself after setting its time from 77 to 10.
    std::shared_ptr<KeyFrame<TypeParam>> previous = p.changeKeyFrame(storeTime(10), replacement);
    EXPECT_EQ(storeTime(10), previous->time());
    EXPECT_TRUE(sameValue(S::third(), previous->value()));
    EXPECT_EQ(storeTime(10), replacement->time());
    EXPECT_EQ(replacement, p.keyframeAtTime(storeTime(10)));

    // Returns the previous lead-in, which is the replacement's 10. Setting it to 0 also clears the
    // way for the move to 25 below, where a lead-in of 10 would reach 15 and pass the keyframe at
    // 20.
    EXPECT_EQ(storeTime(10), p.changeKeyFrameLeadInLength(storeTime(10), storeTime(0)));

    // The caller's keyframe object is stored itself.
    auto own = std::make_shared<KeyFrame<TypeParam>>(this->owner, storeTime(20), S::second(), storeTime(0));
    p.addKeyFrame(own);
    // Writing through the caller's pointer changes what the store returns, so a caller who keeps
    // the pointer can still edit the stored keyframe.
    own->setValue(S::third());
    EXPECT_TRUE(sameValue(S::third(), p.valueAtTime(storeTime(20))));

    KeyFrame<TypeParam> const* moved = p.keyframeAtTime(storeTime(10)).get();
    // A move may jump over another keyframe. The same object stays in the store with a new time
    // and a new place in the order, so pointers to it remain good.
    p.moveKeyFrame(storeTime(10), storeTime(25));
    EXPECT_EQ(moved, p.keyframeAtTime(storeTime(25)).get());
    EXPECT_EQ(storeTime(25), moved->time());
    EXPECT_EQ((std::vector<RationalTime>{storeTime(0), storeTime(20), storeTime(25)}), *p.keyframeTimes());

    std::shared_ptr<KeyFrame<TypeParam>> removed = p.removeKeyFrame(storeTime(20));
    EXPECT_EQ(storeTime(20), removed->time());
    EXPECT_EQ(own, removed);

    // Shifts each keyframe by the same amount: 0 becomes 5/2, and 25 becomes 25 + 5/2 = 55/2.
    p.moveKeyframes(storeTime(5, 2));
    EXPECT_EQ((std::vector<RationalTime>{storeTime(5, 2), storeTime(55, 2)}), *p.keyframeTimes());
    EXPECT_TRUE(sameValue(S::first(), p.valueAtTime(storeTime(5, 2))));
    // The last keyframe is the replacement, which was made with the first sample, so both ends now
    // have the same value.
    EXPECT_TRUE(sameValue(S::first(), p.valueAtTime(storeTime(55, 2))));
}

TYPED_TEST(KeyframeStoreInstancesTest, CopiesAreDeepAndSilent) {
    using S = typename TestFixture::S;
    auto& p = *this->param;
    p.addKeyFrame(storeTime(0), S::first(), storeTime(0));
    // A fractional time and lead-in show that the copy keeps exact rationals.
    p.addKeyFrame(storeTime(7, 2), S::second(), storeTime(1, 2));
    CountingObserver observer;
    p.attachWithoutNotifyDelay(&observer);

    std::shared_ptr<LeftParameter<TypeParam>> copy(p.clone());
    EXPECT_EQ("captions", copy->ident());
    EXPECT_NE(p.identAttribute(), copy->identAttribute());
    EXPECT_EQ(this->owner, copy->projectMutex().lock());
    EXPECT_EQ(nullptr, copy->metaDataPtr());
    EXPECT_EQ(*p.keyframeTimes(), *copy->keyframeTimes());
    // For each time, the copy must have its own keyframe object with equal content; a shared
    // object would let setValue on one side alter the other.
    for (auto const& entry : p.keyFrameMap()) {
        auto const mine = copy->keyframeAtTime(entry.first);
        EXPECT_NE(entry.second.get(), mine.get());
        EXPECT_EQ(entry.second->leadInLength(), mine->leadInLength());
        EXPECT_TRUE(sameValue(entry.second->value(), mine->value()));
    }

    // One added and one changed keyframe cover both ways an edit could leak back. The observer on
    // the source must hear neither these edits nor the cloning itself.
    copy->addKeyFrame(storeTime(10), S::third(), storeTime(0));
    copy->changeKeyFrame(storeTime(0), S::second());
    EXPECT_EQ(2, p.numKeyFrames());
    EXPECT_TRUE(sameValue(S::first(), p.valueAtTime(storeTime(0))));
    EXPECT_EQ(0, observer.count);

    // Shared copies through the general parameter kind keep the concrete kind.
    const std::shared_ptr<Parameter<TypeParam>> general = this->param;
    // Copies through a pointer to the general kind. The cast below succeeds only if the result is
    // still the stepping kind, so the copy must be made by the object's real type and not by the
    // pointer's.
    const std::shared_ptr<Parameter<TypeParam>> shared = sharedClone(general);
    ASSERT_NE(nullptr, shared);
    EXPECT_NE(general, shared);
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<LeftParameter<TypeParam>>(shared));
    EXPECT_EQ(2, shared->numKeyFrames());
    p.detach(&observer);
}

TYPED_TEST(KeyframeStoreInstancesTest, ParameterElement) {
    using S = typename TestFixture::S;
    auto& p = *this->param;
    // With no keyframes the element closes itself and has no Keyframes block.
    EXPECT_EQ("  <Parameter id=\"1\"  name=\"captions\"/>\n", xmlOf(p, 2, "name=\"captions\""));

    // The later keyframe is added first, yet the output lists them by time. Ids are given in
    // writing order, so the keyframe at 0 gets 2 and the one at 5/2 gets 3.
    p.addKeyFrame(storeTime(5, 2), S::second(), storeTime(1, 2));
    p.addKeyFrame(storeTime(0), S::first(), storeTime(0));
    const std::string expected = " <Parameter id=\"1\"  name=\"captions\">\n"
                                 "  <Keyframes>\n"
                                 "  <Keyframe id=\"2\"  time=\"0/1\" value=\"" +
                                 S::firstText() +
                                 "\" leadInLength=\"0/1\" />\n"
                                 "  <Keyframe id=\"3\"  time=\"5/2\" value=\"" +
                                 S::secondText() +
                                 "\" leadInLength=\"1/2\" />\n"
                                 "  </Keyframes>\n"
                                 " </Parameter>\n";
    EXPECT_EQ(expected, xmlOf(p, 1, "name=\"captions\""));
}

TYPED_TEST(KeyframeStoreInstancesTest, ValueTexts) {
    using S = typename TestFixture::S;
    EXPECT_EQ(S::firstText(), xml_representation(S::first()));
    EXPECT_EQ(S::secondText(), xml_representation(S::second()));
    EXPECT_EQ(S::thirdText(), xml_representation(S::third()));
    // Calls the function with a const value type spelled out, which is a separate instantiation
    // and must give the same text.
    const TypeParam constant = S::second();
    EXPECT_EQ(S::secondText(), xml_representation<const TypeParam>(constant));
}

// Edits run inside commands, under the write lock; the queries they make
// nest inside it.
TYPED_TEST(KeyframeStoreInstancesTest, EditsAndQueriesNestInsideTheWriteLock) {
    using S = typename TestFixture::S;
    auto& p = *this->param;
    // Held by this thread for the whole test. The calls below take the same owner's lock again, so
    // a lock that could not be re-entered by its holder would hang here.
    ReadWriteMutex::ScopedWriteLock lock(this->owner->mutex());
    p.addKeyFrame(storeTime(0), S::first(), storeTime(0));
    p.addKeyFrame(storeTime(10), S::second(), storeTime(5));
    p.moveKeyFrame(storeTime(10), storeTime(12));
    p.moveKeyframes(storeTime(1));
    // The keyframe went from 10 to 12 and then, with the shift by 1, to 13.
    EXPECT_TRUE(sameValue(S::second(), p.valueAtTime(storeTime(13))));
    EXPECT_EQ(2, p.numKeyFrames());
}

// A reader on another thread waits while a command holds the write lock.
TYPED_TEST(KeyframeStoreInstancesTest, ValueQueriesWaitForTheWriter) {
    using S = typename TestFixture::S;
    auto& p = *this->param;
    p.addKeyFrame(storeTime(0), S::first(), storeTime(0));

    // Declared outside the locked block. The destructor of a future from std::async waits for its
    // task, so inside the block an early exit would wait for a reader that is itself waiting for
    // the lock.
    std::future<TypeParam> read;
    {
        ReadWriteMutex::ScopedWriteLock lock(this->owner->mutex());
        read = std::async(std::launch::async, [&] { return p.valueAtTime(storeTime(3)); });
        // The reader must still be unfinished after 20 ms, since the write lock is held until the
        // block ends.
        EXPECT_EQ(std::future_status::timeout, read.wait_for(std::chrono::milliseconds(20)));
        // Changed while the reader waits. The reader must then return the second value, which
        // shows that it read only after the lock was released and saw the completed edit.
        p.changeKeyFrame(storeTime(0), S::second());
    }
    EXPECT_TRUE(sameValue(S::second(), read.get()));
}

} // namespace
