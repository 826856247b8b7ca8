/*
 * Calls interpolators directly, with no parameter around them, and checks the arithmetic they
 * apply to different value types. atRatio turns a wanted ratio into a time on a fixed stretch, and
 * readInterpolater obtains a kind from its code, so many tests come down to one value at one
 * ratio. Other tests cover the lead-in, which needs explicit times, and the identity of shared and
 * newly made objects. The expected numbers depend on where a product is truncated or narrowed, so
 * a change to the order of the arithmetic can break them.
 */
#include "medialib/datatypes/AudioPosition.h"
#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/datatypes/TransformMatrix.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolaterCodes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

using namespace VtMediaLib;

namespace {

// Evaluates an interpolator at ratio r over the stretch 0..100 ticks.
template <class T> T atRatio(Interpolater<T> const& interpolater, const T& a, const T& b, double r) {
    return interpolater.interpolate(a, b, RationalTime(0), RationalTime(100), 100.0 * r, RationalTime(0));
}

template <class T> std::shared_ptr<Interpolater<T>> readInterpolater(std::string const& code) {
    std::istringstream in(code);
    std::shared_ptr<Interpolater<T>> interpolater;
    in >> interpolater;
    return interpolater;
}

} // namespace

TEST(InterpolaterTest, CalcRatioIsThePositionBetweenTheTimes) {
    auto const linear = LinearInterpolater<double>::getInstance();
    // (45 - 30) / (60 - 30) = 0.5. The next check does the same with fractional times: (1 - 0.5) /
    // (2.5 - 0.5) = 0.25.
    EXPECT_DOUBLE_EQ(0.5, linear->calcRatio(RationalTime(30), RationalTime(60), 45.0));
    EXPECT_DOUBLE_EQ(0.25, linear->calcRatio(RationalTime(1, 2), RationalTime(5, 2), 1.0));
}

TEST(InterpolaterTest, LinearBlendsPerValueType) {
    auto const d = LinearInterpolater<double>::getInstance();
    EXPECT_DOUBLE_EQ(2.5, d->interpolate(0.0, 10.0, RationalTime(0), RationalTime(10), 2.5, RationalTime(0)));

    // Integers are truncated toward zero, not rounded.
    EXPECT_EQ(1, atRatio(*LinearInterpolater<int>::getInstance(), 0, 3, 0.5));
    // The blend is -1.5. Rounding down would give -2, so only the negative case tells truncation
    // toward zero from a floor.
    EXPECT_EQ(-1, atRatio(*LinearInterpolater<int>::getInstance(), 0, -3, 0.5));

    // Floats are blended in double and narrowed once.
    float const f = atRatio(*LinearInterpolater<float>::getInstance(), 0.1f, 0.7f, 0.5);
    EXPECT_EQ(static_cast<float>(0.1f * 0.5 + 0.7f * 0.5), f);

    // With a zero start each coordinate is a quarter of the end value: 2.5, 5 and -1. All of them
    // are exact in binary, so the points can be compared for equality.
    const Point p =
        atRatio(*LinearInterpolater<Point>::getInstance(), Point(0, 0, 0), Point(10, 20, -4), 0.25);
    EXPECT_EQ(Point(2.5, 5, -1), p);
}

TEST(InterpolaterTest, ColourProductsAreTruncatedOneByOne) {
    auto const linear = LinearInterpolater<Color>::getInstance();
    // At one half, 255 gives 127.5, cut to 127. The alpha adds two such products and ends at 254
    // although both ends are 255. Without the shortcut for equal colours the next check would lose
    // a step in the same way: 4 + 4 = 8 instead of 9.
    EXPECT_EQ(Color(127, 127, 127, 254),
              atRatio(*linear, Color(0, 0, 0, 255), Color(255, 255, 255, 255), 0.5));
    // Equal colours are not blended at all.
    EXPECT_EQ(Color(9, 9, 9, 255), atRatio(*linear, Color(9, 9, 9, 255), Color(9, 9, 9, 255), 0.5));
}

TEST(InterpolaterTest, NaNIsNeverEqualAndBlendsToNaN) {
    double const nan = std::numeric_limits<double>::quiet_NaN();
    // A shortcut for equal ends cannot apply, since NaN differs from everything, itself included.
    // Both positions are tried because either end alone must be enough to spoil the result.
    EXPECT_TRUE(std::isnan(atRatio(*LinearInterpolater<double>::getInstance(), nan, 1.0, 0.5)));
    EXPECT_TRUE(std::isnan(atRatio(*LinearInterpolater<double>::getInstance(), 1.0, nan, 0.5)));
}

TEST(InterpolaterTest, StepKeepsTheLeftValueUpToTheRightKeyframe) {
    auto const step = LeftInterpolater<double>::getInstance();
    // The time lies just short of the right keyframe at 10, where a blend would already be almost
    // 2.
    EXPECT_EQ(1.0, step->interpolate(1.0, 2.0, RationalTime(0), RationalTime(10), 9.999999, RationalTime(0)));

    // Shared pointers compare by identity: equal content still blends to the left one.
    auto a = std::make_shared<EaseInInterpolater<double>>(2.0);
    auto b = std::make_shared<EaseInInterpolater<double>>(2.0);
    // The value type here is itself a shared pointer to an interpolator, the type an interpolator
    // parameter stores in its keyframes. Such values cannot be scaled or added, so stepping suits
    // them.
    auto const stepOfInterpolaters = LeftInterpolater<std::shared_ptr<Interpolater<double>>>::getInstance();
    std::shared_ptr<Interpolater<double>> left = a;
    std::shared_ptr<Interpolater<double>> right = b;
    EXPECT_EQ(a, stepOfInterpolaters->interpolate(left, right, RationalTime(0), RationalTime(10), 5,
                                                  RationalTime(0)));
}

TEST(InterpolaterTest, SingleInstancesAndNames) {
    EXPECT_EQ(LinearInterpolater<double>::getInstance(), LinearInterpolater<double>::getInstance());
    EXPECT_EQ("linr", LinearInterpolater<double>::getInstance()->name());
    EXPECT_EQ("left", LeftInterpolater<double>::getInstance()->name());
    EXPECT_EQ("eios", EaseInOutSinusoidalInterpolater<Point>::getInstance()->name());
    EXPECT_EQ("eioe", EaseInOutDoubleExponentialSigmoidInterpolater<int>::getInstance()->name());
}

TEST(InterpolaterTest, EasedKindsUseTheirEasedRatio) {
    // b - a = 1 so the result is the eased ratio itself.
    EXPECT_NEAR(0.5, atRatio(*readInterpolater<double>("eios"), 0.0, 1.0, 0.5), 1e-15);
    // The two halves of this curve mirror each other: 0.125 at a quarter, and 1 - 0.125 = 0.875 at
    // three quarters.
    EXPECT_DOUBLE_EQ(0.125, atRatio(*readInterpolater<double>("eioe"), 0.0, 1.0, 0.25));
    EXPECT_DOUBLE_EQ(0.875, atRatio(*readInterpolater<double>("eioe"), 0.0, 1.0, 0.75));
    // The power curves raise the ratio to their exponent: 0.5 to the power 2 is 0.25, and below,
    // 0.25 to the power 0.5 is 0.5.
    EXPECT_DOUBLE_EQ(0.25, atRatio(*readInterpolater<double>("esIn"), 0.0, 1.0, 0.5));
    EXPECT_DOUBLE_EQ(0.5, atRatio(*readInterpolater<double>("esOt"), 0.0, 1.0, 0.25));
}

TEST(InterpolaterTest, LeadInHoldsUntilTheLeadInBegins) {
    LeadInInterpolater<double> const leadIn(LinearInterpolater<double>::getInstance());
    EXPECT_EQ("leadin-linr", leadIn.name());
    // The right keyframe is at 30 with a lead-in of 10, so the blend runs from 20 to 30 only. At
    // 25 the ratio is (25 - 20) / 10 = 0.5, which gives 5; at 15 the left value still holds, and
    // at 20 the ratio is just 0.
    auto at = [&](double t) {
        return leadIn.interpolate(0.0, 10.0, RationalTime(0), RationalTime(30), t, RationalTime(10));
    };
    EXPECT_DOUBLE_EQ(0.0, at(15));
    EXPECT_DOUBLE_EQ(5.0, at(25));
    EXPECT_DOUBLE_EQ(0.0, at(20));
}

TEST(InterpolaterTest, ReadingCodes) {
    EXPECT_EQ(LinearInterpolater<double>::getInstance(), readInterpolater<double>("linr"));
    EXPECT_EQ(LeftInterpolater<Color>::getInstance(), readInterpolater<Color>("left"));
    EXPECT_EQ(EaseInOutSinusoidalInterpolater<double>::getInstance(), readInterpolater<double>("eios"));
    // The power-eased kinds are new objects every time.
    EXPECT_NE(readInterpolater<double>("esIn"), readInterpolater<double>("esIn"));

    auto const leadIn = readInterpolater<double>("leadin-esIn");
    EXPECT_EQ("leadin-esIn", leadIn->name());
    auto wrapped = std::dynamic_pointer_cast<LeadInInterpolater<double>>(leadIn)->wrapped();
    auto easeIn = std::dynamic_pointer_cast<EaseInInterpolater<double>>(wrapped);
    // The cast gives null for any other kind, so this has to stop the test before the exponent is
    // read.
    ASSERT_TRUE(easeIn);
    EXPECT_EQ(2.0, easeIn->exponent());
}

TEST(InterpolaterTest, UnknownCodesThrow) {
    for (char const* code : {"line", "", "leadin-leadin-linr", "LINR", "leadin-"}) {
        // The try block sits inside the loop so that one refused code does not end the run; the
        // remaining codes are still tried.
        try {
            readInterpolater<double>(code);
            ADD_FAILURE() << code;
        } catch (VtMediaLibException const& e) {
            EXPECT_STREQ("trying to read an unknown interpolater", e.what()) << code;
        }
    }
}

TEST(InterpolaterTest, FloatComponentsAreScaledInDoubleAndSummedInFloat) {
    // Each product is narrowed to float before the float sum.
    double const r = 1.0 / 3;
    float const expected = static_cast<float>(1.0f * (1.0 - r)) + static_cast<float>(2.0f * r);
    Rect<float> const rect = atRatio(*LinearInterpolater<Rect<float>>::getInstance(),
                                     Rect<float>(1, 0, 10, 10), Rect<float>(2, 0, 20, 10), r);
    EXPECT_EQ(expected, rect.x());
    EXPECT_EQ(0.0f, rect.y());

    // The eased ratio at 0.25 is 0.125, so 4, -4 and 8 become 0.5, -0.5 and 1.
    const AudioPosition position = atRatio(*readInterpolater<AudioPosition>("eioe"), AudioPosition(0, 0, 0),
                                           AudioPosition(4, -4, 8), 0.25);
    EXPECT_EQ(AudioPosition(0.5f, -0.5f, 1.0f), position);
}

TEST(InterpolaterTest, MatricesBlendElementByElement) {
    // Only the diagonals and element (0, 3) are written in this test. The other elements keep what
    // default construction gave them, and the check of (1, 0) relies on that blending to 0.
    TransformMatrix zero;
    for (unsigned r = 0; r < 4; ++r)
        zero(r, r) = 0;
    TransformMatrix twice;
    for (unsigned r = 0; r < 4; ++r)
        twice(r, r) = 2;
    twice(0, 3) = 8;
    const TransformMatrix half =
        atRatio(*LinearInterpolater<TransformMatrix>::getInstance(), zero, twice, 0.5);
    // Half of 2 on the diagonal is 1, and half of 8 at (0, 3) is 4.
    EXPECT_EQ(1.0, half(2, 2));
    EXPECT_EQ(4.0, half(0, 3));
    EXPECT_EQ(0.0, half(1, 0));
}

TEST(InterpolaterTest, EasedKindsPerValueType) {
    // The eased ratio is 0.5 squared, 0.25, hence 25 of 100. The colour check at the end uses the
    // same ratio: red is 63.75 cut to 63, and alpha is 191 + 63 = 254.
    EXPECT_EQ(25, atRatio(*readInterpolater<int>("esIn"), 0, 100, 0.5));
    EXPECT_FLOAT_EQ(50.0f, atRatio(*readInterpolater<float>("esOt"), 0.0f, 100.0f, 0.25));
    // At 0.75 this curve gives 0.875, so 8 becomes 7 and 16 becomes 14.
    const Point p = atRatio(*readInterpolater<Point>("eioe"), Point(0, 0, 0), Point(8, 16, 0), 0.75);
    EXPECT_EQ(Point(7, 14, 0), p);
    // Colours truncate each eased product on its own.
    EXPECT_EQ(Color(63, 0, 0, 254),
              atRatio(*readInterpolater<Color>("esIn"), Color(0, 0, 0, 255), Color(255, 0, 0, 255), 0.5));
}
