// Reading a parameter's value at a time of its owner, for the value types
// owners read this way: a track's time is the parameter's own, a clip's is
// divided by its speed and moved to the start of its media.
#include "parameters/ParameterTestSupport.h"
#include "parameters/TestParametric.h"
#include "parameters/instances/ValueSamples.h"

#include <gtest/gtest.h>
#include <memory>

using namespace VtMediaLib;
using namespace VtMediaLibTest;

namespace {

template <class T> class ParameterValueAtOwnerTimeTest : public ::testing::Test {
protected:
    using S = ValueSamples<T>;
    std::shared_ptr<TestLockOwner> lock = std::make_shared<TestLockOwner>();
    std::shared_ptr<LeftParameter<T>> param = std::make_shared<LeftParameter<T>>(lock, "toc", nullptr);
    TestParametric owner{lock};

    void SetUp() override {
        param->addKeyFrame(RationalTime(100), S::first(), RationalTime(0));
        param->addKeyFrame(RationalTime(110), S::second(), RationalTime(0));
        owner.parameters.push_back(param);
    }
};

using OwnerReadTypes = ::testing::Types<Point, std::string, int, double, std::list<Rect<float>>, Rect<float>>;
TYPED_TEST_SUITE(ParameterValueAtOwnerTimeTest, OwnerReadTypes, ValueTypeNames);

TYPED_TEST(ParameterValueAtOwnerTimeTest, TrackTimeIsTheParametersTime) {
    using S = typename TestFixture::S;
    const std::shared_ptr<Parameter<TypeParam> const> p = this->param;
    EXPECT_TRUE(sameValue(S::second(), this->owner.parameterValueAtTime(p, SafeRational(110))));
    EXPECT_TRUE(sameValue(S::first(), this->owner.parameterValueAtTime(p, SafeRational(109))));
}

TYPED_TEST(ParameterValueAtOwnerTimeTest, ClipTimeIsScaledAndMovedToTheMediaStart) {
    using S = typename TestFixture::S;
    this->owner.parameterOffset = SafeRational(100);
    this->owner.parameterScale = SafeRational(1, 2); // a clip played at twice the speed
    const std::shared_ptr<Parameter<TypeParam> const> p = this->param;
    EXPECT_TRUE(sameValue(S::second(), this->owner.parameterValueAtTime(p, SafeRational(20))));
    EXPECT_TRUE(sameValue(S::first(), this->owner.parameterValueAtTime(p, SafeRational(19))));
    const TypeParam value = this->owner.parameterValueAtTime(p, SafeRational(0));
    EXPECT_TRUE(sameValue(S::first(), value));
}

} // namespace
