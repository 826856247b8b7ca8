// The eased curves and the lead-in wrapper as a parameter evaluates them: the weight each curve gives
// the right keyframe, how each value type blends with it, and how a lead-in confines a curve to the
// last stretch before its keyframe.
#include "ParameterTestSupport.h"
#include "medialib/datatypes/AudioPosition.h"
#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/parameters/InterpolaterCodes.h"
#include "medialib/parameters/InterpolatingParam.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <string>

using namespace VtMediaLib;
using VtMediaLibTest::TestLockOwner;

namespace {

template <class T> std::shared_ptr<Interpolater<T>> readEased(std::string const& code) {
    std::istringstream in(code);
    std::shared_ptr<Interpolater<T>> interpolater;
    in >> interpolater;
    return interpolater;
}

// The value between keyframes at 0 and 100 ticks at time 100 * r, without a lead-in.
template <class T> T atRatio(std::string const& code, T const& a, T const& b, double r) {
    return readEased<T>(code)->interpolate(a, b, RationalTime(0), RationalTime(100), 100.0 * r,
                                           RationalTime(0));
}

struct WeightCase {
    char const* code;
    double r;
    double weight;
};

std::string weightName(testing::TestParamInfo<WeightCase> const& info) {
    std::string name = info.param.code;
    name += "_at_" + std::to_string(static_cast<int>(info.param.r * 100));
    return name;
}

class CurveWeightTest : public testing::TestWithParam<WeightCase> {};

// From 0 to 1 a double blends to the weight itself.
TEST_P(CurveWeightTest, WeightOfTheRightValue) {
    WeightCase const& c = GetParam();
    EXPECT_DOUBLE_EQ(c.weight, atRatio<double>(c.code, 0.0, 1.0, c.r));
}

INSTANTIATE_TEST_SUITE_P(
    EveryCurve, CurveWeightTest,
    testing::Values(WeightCase{"esIn", 0.25, 0.0625}, WeightCase{"esIn", 0.5, 0.25},
                    WeightCase{"esIn", 0.75, 0.5625}, WeightCase{"esOt", 0.25, 0.5},
                    WeightCase{"esOt", 0.5, 0.7071067811865476}, WeightCase{"esOt", 0.75, 0.8660254037844386},
                    WeightCase{"eios", 0.25, 0.14644660940672627}, WeightCase{"eios", 0.5, 0.5},
                    WeightCase{"eios", 0.75, 0.8535533905932737}, WeightCase{"eioe", 0.25, 0.125},
                    WeightCase{"eioe", 0.5, 0.5}, WeightCase{"eioe", 0.75, 0.875},
                    WeightCase{"linr", 0.25, 0.25}, WeightCase{"left", 0.75, 0.0}),
    weightName);

TEST(EasedInterpolaterTest, SigmoidMeetsItsSecondBranchAtTheMiddle) {
    // Exactly at one half the second parabola answers, with the value the first one approaches.
    EXPECT_EQ(0.5, atRatio<double>("eioe", 0.0, 1.0, 0.5));
    double const justBelow = std::nextafter(0.5, 0.0);
    EXPECT_NEAR(0.5, atRatio<double>("eioe", 0.0, 1.0, justBelow), 1e-15);
    EXPECT_LT(atRatio<double>("eioe", 0.0, 1.0, justBelow), 0.5);
}

TEST(EasedInterpolaterTest, IntegersTruncateTowardZero) {
    // Weight 0.25: 2.5 and -2.5 before the truncation.
    EXPECT_EQ(2, atRatio<int>("esIn", 0, 10, 0.5));
    EXPECT_EQ(-2, atRatio<int>("esIn", 0, -10, 0.5));
}

TEST(EasedInterpolaterTest, ColourHalvesAreTruncatedEachOnItsOwn) {
    // 127.5 + 0 and 0 + 127.5 truncate to 127; the alpha halves 127.5 + 127.5 to 127 + 127.
    EXPECT_EQ(Color(127, 0, 127, 254),
              atRatio<Color>("linr", Color(255, 0, 0, 255), Color(0, 0, 255, 255), 0.5));
}

TEST(EasedInterpolaterTest, FloatsBlendInDoubleAndNarrowOnce) {
    double const y = 0.5625; // "esIn" at 0.75
    float const expected =
        static_cast<float>(static_cast<double>(0.1f) * (1 - y) + static_cast<double>(0.7f) * y);
    EXPECT_EQ(expected, atRatio<float>("esIn", 0.1f, 0.7f, 0.75));
}

TEST(EasedInterpolaterTest, CompositeValuesBlendComponentByComponent) {
    EXPECT_EQ(Point(1, 2, -4), atRatio<Point>("eioe", Point(0, 0, 0), Point(8, 16, -32), 0.25));
    // Each scaled component is stored as a float before the float sum.
    double const y = 0.14644660940672627; // "eios" at 0.25
    float const x = static_cast<float>(1.0f * (1 - y)) + static_cast<float>(3.0f * y);
    EXPECT_EQ(AudioPosition(x, 0.0f, 0.0f),
              atRatio<AudioPosition>("eios", AudioPosition(1, 0, 0), AudioPosition(3, 0, 0), 0.25));
    EXPECT_EQ(Rect<float>(x, 0.0f, 0.0f, 10.0f),
              atRatio<Rect<float>>("eios", Rect<float>(1, 0, 0, 10), Rect<float>(3, 0, 0, 10), 0.25));
}

// Equal colours would lose a unit to the truncation if they were blended: (9,9,9,255) halves to 4 + 4.
class EqualValuesTest : public testing::TestWithParam<char const*> {};

TEST_P(EqualValuesTest, GiveTheLeftValueUnblended) {
    Color const grey(9, 9, 9, 255);
    auto const interpolater = readEased<Color>(GetParam());
    for (double t : {10.0, 50.0, 90.0, 95.0})
        EXPECT_EQ(grey, interpolater->interpolate(grey, grey, RationalTime(0), RationalTime(100), t,
                                                  RationalTime(20)))
            << t;
}

INSTANTIATE_TEST_SUITE_P(EveryCode, EqualValuesTest,
                         testing::Values("linr", "left", "esIn", "esOt", "eios", "eioe", "leadin-linr",
                                         "leadin-esIn", "leadin-eioe"),
                         [](testing::TestParamInfo<char const*> const& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

// A volume parameter with keyframes at 0 (value 0) and 100 (value 10), the later one with a lead-in
// of 20 ticks and the interpolator read from its code.
class LeadInParameterTest : public testing::Test {
protected:
    void keyframes(long long leadIn, std::string const& code) {
        volume->addKeyFrame(RationalTime(0), 0.0, RationalTime(0));
        volume->addKeyFrame(RationalTime(100), 10.0, RationalTime(leadIn));
        volume->setKeyFrameInterpolater(RationalTime(100), readEased<double>(code));
    }

    std::shared_ptr<TestLockOwner> owner = std::make_shared<TestLockOwner>();
    std::shared_ptr<InterpolatingParam<double>> volume =
        std::make_shared<InterpolatingParam<double>>(owner, "volume", nullptr);
};

TEST_F(LeadInParameterTest, HoldsUntilTheLeadInThenFollowsTheWrappedCurve) {
    keyframes(20, "leadin-linr");
    struct {
        long long t;
        double value;
    } const cases[] = {{50, 0.0}, {79, 0.0}, {80, 0.0}, {90, 5.0}, {95, 7.5}};
    for (auto const& c : cases)
        EXPECT_DOUBLE_EQ(c.value, volume->valueAtTime(RationalTime(c.t))) << c.t;
}

TEST_F(LeadInParameterTest, TheWrappedCurveRunsOverTheLeadInOnly) {
    keyframes(20, "leadin-esIn");
    // A quarter of the way into the lead-in the eased weight is 1/16.
    EXPECT_DOUBLE_EQ(0.625, volume->valueAtTime(RationalTime(85)));
    EXPECT_DOUBLE_EQ(2.5, volume->valueAtTime(RationalTime(90)));
}

TEST_F(LeadInParameterTest, NoLeadInIsAStepAtTheRightKeyframe) {
    keyframes(0, "leadin-linr");
    for (long long t : {1LL, 50LL, 99LL})
        EXPECT_EQ(0.0, volume->valueAtTime(RationalTime(t))) << t;
    EXPECT_EQ(10.0, volume->valueAtTime(RationalTime(100)));
}

TEST(LeadInInterpolaterTest, ALeadInLongerThanTheSpanIsNotRescaled) {
    // The wrapped curve starts 100 ticks before the left keyframe: at 10 the ratio is 110 / 200.
    auto const leadIn = readEased<double>("leadin-linr");
    EXPECT_DOUBLE_EQ(
        5.5, leadIn->interpolate(0.0, 10.0, RationalTime(0), RationalTime(100), 10.0, RationalTime(200)));
}

TEST(LeadInInterpolaterTest, FractionalLeadInIsSubtractedExactly) {
    // The lead-in starts at 100 - 5/2 = 97.5.
    auto const leadIn = readEased<double>("leadin-linr");
    auto at = [&](double t) {
        return leadIn->interpolate(0.0, 10.0, RationalTime(0), RationalTime(100), t, RationalTime(5, 2));
    };
    EXPECT_EQ(0.0, at(97.4));
    EXPECT_DOUBLE_EQ(0.0, at(97.5));
    EXPECT_DOUBLE_EQ(4.0, at(98.5));
}

TEST(LeadInInterpolaterTest, NotANumberKeepsTheLeftValue) {
    auto const leadIn = readEased<double>("leadin-linr");
    double const nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(1.0, leadIn->interpolate(1.0, 10.0, RationalTime(0), RationalTime(100), nan, RationalTime(20)));
}

} // namespace
