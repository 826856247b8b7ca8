// A colour parameter with interpolators: the reader sets each keyframe's interpolator through the
// parameter's interpolator parameter or on the keyframe itself, and the colour blends channel by
// channel with each half truncated on its own.
#include "ParameterTestSupport.h"
#include "medialib/datatypes/Color.h"
#include "medialib/parameters/InterpolaterCodes.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/ParameterInstances.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

using namespace VtMediaLib;
using VtMediaLibTest::TestLockOwner;

namespace {

std::shared_ptr<Interpolater<Color>> read(std::string const& code) {
    std::istringstream in(code);
    std::shared_ptr<Interpolater<Color>> interpolater;
    in >> interpolater;
    return interpolater;
}

class ColourInterpolatingParamTest : public testing::Test {
protected:
    ColourInterpolatingParamTest() {
        fill->addKeyFrame(RationalTime(0), Color(255, 0, 0, 255), RationalTime(0));
        fill->addKeyFrame(RationalTime(100), Color(0, 0, 255, 255), RationalTime(20));
    }

    std::shared_ptr<TestLockOwner> owner = std::make_shared<TestLockOwner>();
    std::shared_ptr<InterpolatingParam<Color>> fill =
        std::make_shared<InterpolatingParam<Color>>(owner, "fill", nullptr);
    std::shared_ptr<InterpolatingParam<Color> const> readOnly = fill;
};

TEST_F(ColourInterpolatingParamTest, BlendsLinearlyUntilTold) {
    EXPECT_EQ(Color(127, 0, 127, 254), fill->valueAtTime(RationalTime(50)));
}

TEST_F(ColourInterpolatingParamTest, TheInterpolaterParameterIsTheOneTheParameterUses) {
    std::shared_ptr<LeftParameter<std::shared_ptr<Interpolater<Color>>> const> const interpolaters =
        readOnly->paramInterpolater();
    ASSERT_TRUE(interpolaters);
    EXPECT_EQ(interpolaters, readOnly->interpolaterParam());
    EXPECT_EQ(LinearInterpolater<Color>::getInstance(), interpolaters->valueAtTime(RationalTime(0)));

    // The copy is the parameter's own: changing it changes how the colour blends.
    std::const_pointer_cast<LeftParameter<std::shared_ptr<Interpolater<Color>>>>(interpolaters)
        ->changeKeyFrame(RationalTime(0), read("left"));
    EXPECT_EQ(Color(255, 0, 0, 255), fill->valueAtTime(RationalTime(50)));
}

TEST_F(ColourInterpolatingParamTest, AKeyframesOwnCodeGovernsTheApproach) {
    fill->setKeyFrameInterpolater(RationalTime(100), read("leadin-linr"));
    EXPECT_EQ(Color(255, 0, 0, 255), fill->valueAtTime(RationalTime(50)));
    EXPECT_EQ(Color(127, 0, 127, 254), fill->valueAtTime(RationalTime(90)));
}

} // namespace
