// Values read through the flat search index must follow every edit: once
// enough reads have built the index, adds, removals and moves must show at once.
#include "ParameterTestSupport.h"
#include "medialib/parameters/InterpolatingParam.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace VtMediaLib;
using VtMediaLibTest::TestLockOwner;

namespace {

class KeyFrameSearchIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 200; ++i)
            add(RationalTime(i * 10), i % 7);
    }

    void add(RationalTime t, double value) {
        param->addKeyFrame(t, value, RationalTime(0));
        expected[t] = value;
    }

    // Linear interpolation over the expected keyframes, as the parameter must give it.
    double expectedAt(RationalTime t) const {
        auto next = expected.lower_bound(t);
        if (next == expected.begin())
            return next->second;
        if (next == expected.end())
            return std::prev(next)->second;
        if (next->first == t)
            return next->second;
        auto prev = std::prev(next);
        double const f = ((t - prev->first) / (next->first - prev->first)).asDouble();
        return prev->second + f * (next->second - prev->second);
    }

    // Reads at many times between and on keyframes, enough for the index to be built.
    void checkEverywhere() const {
        for (int round = 0; round < 3; ++round)
            for (long long n = -5; n < 2020; n += 3) {
                const RationalTime t(n, 2);
                ASSERT_NEAR(expectedAt(t), param->valueAtTime(t), 1e-9) << "at " << n << "/2";
            }
    }

    std::shared_ptr<TestLockOwner> owner = std::make_shared<TestLockOwner>();
    std::shared_ptr<InterpolatingParam<double>> param =
        std::make_shared<InterpolatingParam<double>>(owner, "opacity", nullptr);
    std::map<RationalTime, double> expected;
};

TEST_F(KeyFrameSearchIndexTest, ReadsFollowAddsRemovalsAndMoves) {
    checkEverywhere();

    add(RationalTime(15), 100.0);
    checkEverywhere();

    param->removeKeyFrame(RationalTime(500));
    expected.erase(RationalTime(500));
    checkEverywhere();

    param->moveKeyFrame(RationalTime(1000), RationalTime(1003));
    expected[RationalTime(1003)] = expected[RationalTime(1000)];
    expected.erase(RationalTime(1000));
    checkEverywhere();

    param->changeKeyFrame(RationalTime(20), 42.0);
    expected[RationalTime(20)] = 42.0;
    checkEverywhere();
}

TEST_F(KeyFrameSearchIndexTest, ACopyReadsItsOwnKeyframes) {
    checkEverywhere();
    std::unique_ptr<ParameterInterface> copy(param->clone());
    param->removeKeyFrame(RationalTime(100));
    auto* typed = dynamic_cast<Parameter<double>*>(copy.get());
    ASSERT_NE(nullptr, typed);
    for (int i = 0; i < 300; ++i)
        EXPECT_NEAR(expectedAt(RationalTime(95)), typed->valueAtTime(RationalTime(95)), 1e-9);
}

} // namespace
