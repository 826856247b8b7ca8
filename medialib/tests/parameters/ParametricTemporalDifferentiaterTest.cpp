/*
 * Asks timesDiffer whether the parameters of an owner give different values at two owner times.
 * The tests fill owner->parameters and set the owner's offset or fade, then call through differ,
 * which passes the owner alone. Parameters are compared in list order until one differs. The last
 * test uses the overload that is handed a parameter list and checks that its lock ends with the
 * call.
 */
#include "medialib/parameters/ParametricTemporalDifferentiater.h"

#include "ParameterTestSupport.h"
#include "TestParametric.h"
#include "medialib/exceptions/KeyFrameException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"

#include <gtest/gtest.h>
#include <limits>
#include <thread>

using namespace VtMediaLib;
using VtMediaLibTest::TestLockOwner;
using VtMediaLibTest::TestParametric;

class ParametricTemporalDifferentiaterTest : public ::testing::Test {
protected:
    // Must be declared before owner, whose initializer takes it.
    std::shared_ptr<TestLockOwner> lock = std::make_shared<TestLockOwner>();
    std::shared_ptr<TestParametric> owner = std::make_shared<TestParametric>(lock);

    bool differ(long long t1, long long t2) const {
        return ParametricTemporalDifferentiater::timesDiffer(owner, t1, t2);
    }
};

TEST_F(ParametricTemporalDifferentiaterTest, NoParametersNeverDiffer) {
    EXPECT_FALSE(differ(0, 100));
}

TEST_F(ParametricTemporalDifferentiaterTest, RawValuesDiffer) {
    auto p = std::make_shared<InterpolatingParam<double>>(lock, "p", nullptr);
    p->addKeyFrame(RationalTime(0), 0.0, RationalTime(0));
    p->addKeyFrame(RationalTime(10), 10.0, RationalTime(0));
    owner->parameters.push_back(p);
    // The ramp runs from 0 to 10 over ten ticks, so times 2 and 4 give 2.0 and 4.0. Past the last
    // keyframe the value stays at 10.0, which makes 10 and 20 equal.
    EXPECT_TRUE(differ(2, 4));
    EXPECT_FALSE(differ(4, 4));
    EXPECT_FALSE(differ(10, 20));
    // Times are converted into parameter time first.
    owner->parameterOffset = 10;
    EXPECT_FALSE(differ(2, 4));
}

TEST_F(ParametricTemporalDifferentiaterTest, NaNDiffersFromItself) {
    auto p = std::make_shared<LeftParameter<double>>(lock, "p", nullptr);
    p->addKeyFrame(RationalTime(0), std::numeric_limits<double>::quiet_NaN(), RationalTime(0));
    owner->parameters.push_back(p);
    // NaN is unequal to itself, so even one and the same time counts as a difference.
    EXPECT_TRUE(differ(3, 3));
}

TEST_F(ParametricTemporalDifferentiaterTest, FadesOfInterpolatingDoublesCount) {
    // The raw value is 1.0 at both times, so only the fade-in can make them differ. It counts for
    // the interpolating parameter but not for the step parameter of the same name and value.
    owner->fadeInTicks = 10;
    auto interpolating = std::make_shared<InterpolatingParam<double>>(lock, "opacity", nullptr);
    interpolating->addKeyFrame(RationalTime(0), 1.0, RationalTime(0));
    owner->parameters.push_back(interpolating);
    EXPECT_TRUE(differ(2, 4));

    owner->parameters.clear();
    auto step = std::make_shared<LeftParameter<double>>(lock, "opacity", nullptr);
    step->addKeyFrame(RationalTime(0), 1.0, RationalTime(0));
    owner->parameters.push_back(step);
    EXPECT_FALSE(differ(2, 4));
}

TEST_F(ParametricTemporalDifferentiaterTest, StopsAtTheFirstDifference) {
    auto changing = std::make_shared<InterpolatingParam<double>>(lock, "a", nullptr);
    changing->addKeyFrame(RationalTime(0), 0.0, RationalTime(0));
    changing->addKeyFrame(RationalTime(10), 10.0, RationalTime(0));
    auto empty = std::make_shared<InterpolatingParam<double>>(lock, "b", nullptr);
    // At 2 and 4 the first parameter already differs, so the empty one is not evaluated. At 20 and
    // 30 the first holds 10.0 both times, and the comparison goes on to the empty one, which
    // throws.
    owner->parameters = {changing, empty};
    EXPECT_TRUE(differ(2, 4));
    EXPECT_THROW(differ(20, 30), KeyFrameException);
}

TEST_F(ParametricTemporalDifferentiaterTest, TheGivenListIsReleasedOnReturn) {
    auto p = std::make_shared<InterpolatingParam<double>>(lock, "p", nullptr);
    p->addKeyFrame(RationalTime(0), 0.0, RationalTime(0));
    owner->parameters.push_back(p);
    EXPECT_FALSE(ParametricTemporalDifferentiater::timesDiffer(owner, owner->parameterVector(), 1, 2));
    // With the list gone, the project can be locked for writing again on another thread.
    bool written = false;
    std::thread writer([&] {
        ReadWriteMutex::ScopedWriteLock write(lock->mutex());
        written = true;
    });
    // The join returns only if the writer got the lock; a read lock left over from the call would
    // hang the test here.
    writer.join();
    EXPECT_TRUE(written);
}
