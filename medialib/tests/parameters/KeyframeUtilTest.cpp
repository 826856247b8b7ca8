/*
 * Checks the single time range computed over the keyframes of all parameters of one owner. Each
 * test adds parameters in a chosen order, because the first parameter is treated differently from
 * later ones. A Range holds a start and a duration, not an end.
 */
#include "medialib/parameters/KeyframeUtil.h"

#include "ParameterTestSupport.h"
#include "TestParametric.h"
#include "medialib/exceptions/KeyFrameException.h"
#include "medialib/parameters/InterpolatingParam.h"

#include <gtest/gtest.h>
#include <initializer_list>

using namespace VtMediaLib;
using VtMediaLibTest::TestLockOwner;
using VtMediaLibTest::TestParametric;

class KeyframeUtilTest : public ::testing::Test {
protected:
    // Each call appends one more parameter, with a keyframe of value zero at each listed time. An
    // empty list gives a parameter without keyframes.
    void add(std::initializer_list<long long> times) {
        auto p = std::make_shared<InterpolatingParam<double>>(lock, "p", nullptr);
        for (long long t : times)
            p->addKeyFrame(RationalTime(t), 0.0, RationalTime(0));
        owner.parameters.push_back(p);
    }

    Range<RationalTime> range() const { return KeyframeUtil::keyframeRange(&owner); }

    std::shared_ptr<TestLockOwner> lock = std::make_shared<TestLockOwner>();
    TestParametric owner{lock};
};

TEST_F(KeyframeUtilTest, NoParametersGiveAnEmptyRange) {
    EXPECT_EQ(Range<RationalTime>(RationalTime(0), RationalTime(0)), range());
}

TEST_F(KeyframeUtilTest, LaterParametersWiden) {
    add({10, 20});
    add({5, 15});
    // The spans 10 to 20 and 5 to 15 join to 5 to 20, hence a duration of 15.
    EXPECT_EQ(Range<RationalTime>(RationalTime(5), RationalTime(15)), range());
}

TEST_F(KeyframeUtilTest, LaterParametersWidenAtTheEnd) {
    add({10, 20});
    add({12, 30});
    EXPECT_EQ(Range<RationalTime>(RationalTime(10), RationalTime(20)), range());
}

TEST_F(KeyframeUtilTest, SingleKeyframesWidenOnlyWhenFirst) {
    add({10, 20});
    add({100});
    // The later parameter has one keyframe, so its span has no length and 100 is left out. As the
    // first parameter it sets the starting range, and the result runs from 100 back to 10, a
    // duration of 90.
    EXPECT_EQ(Range<RationalTime>(RationalTime(10), RationalTime(10)), range());

    owner.parameters.clear();
    add({100});
    add({10, 20});
    EXPECT_EQ(Range<RationalTime>(RationalTime(10), RationalTime(90)), range());
}

TEST_F(KeyframeUtilTest, AnEmptyFirstParameterIsAnError) {
    add({});
    add({10, 20});
    EXPECT_THROW(range(), KeyFrameException);
    // Empty later parameters are skipped.
    owner.parameters.clear();
    add({10, 20});
    add({});
    EXPECT_EQ(Range<RationalTime>(RationalTime(10), RationalTime(10)), range());
}
