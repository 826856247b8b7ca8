#include "captions/ThreeDimensionalParameters.h"

#include <gtest/gtest.h>

#include <cmath>

#include "datatypes/Point.h"
#include "parameters/InterpolatingParam.h"
#include "parameters/VectorParam.h"
#include "support/TestLockOwner.h"

namespace {

using namespace VtMediaLib;

class ThreeDimensionalParametersTest : public ::testing::Test {
protected:
    std::shared_ptr<VtTest::TestLockOwner> m_lock = VtTest::TestLockOwner::create();
    ThreeDimensionalParameters m_camera{m_lock};
};

TEST_F(ThreeDimensionalParametersTest, DefaultCameraLooksDownTheZAxisFrom3000)
{
    EXPECT_DOUBLE_EQ(m_camera.distanceBetweenEyeAndLookAt(0), 3000.0);
    EXPECT_EQ(m_camera.cameraTransformAtTime(0),
              TransformMatrix::cameraLookAt(Point(0, 0, 3000), Point(0, 0, 0), Point(0, 1, 0)));
    EXPECT_EQ(m_camera.nearClipDistance()->valueAtTime(RationalTime(0)), 1.5f);
    EXPECT_EQ(m_camera.farClipDistance()->valueAtTime(RationalTime(0)), 6000.0f);
    EXPECT_EQ(m_camera.fov()->valueAtTime(RationalTime(0)), 0.0f);
}

TEST_F(ThreeDimensionalParametersTest, ProjectionShowsTheViewportHeightAtTheLookAtDistance)
{
    TransformMatrix const expected =
        TransformMatrix::perspectiveProjection(2 * std::atan2(360.0, 3000.0), 1280.0 / 720.0, 1.5, 6000.0);
    EXPECT_EQ(m_camera.projectionTransformAtTime(0, Rect<int>(-640, -360, 1280, 720)), expected);
    EXPECT_EQ(m_camera.projectionTransformAtTime(0, Rect<int>(5, 7, 1280, 720)), expected);
}

TEST_F(ThreeDimensionalParametersTest, CopyHasItsOwnParameters)
{
    ThreeDimensionalParameters copy(m_camera);
    EXPECT_NE(copy.eyePosition(), m_camera.eyePosition());
    copy.eyePosition()->at(2)->removeKeyFrame(RationalTime(0));
    copy.eyePosition()->at(2)->addKeyFrame(RationalTime(0), 1000.0, RationalTime(0));
    EXPECT_DOUBLE_EQ(copy.distanceBetweenEyeAndLookAt(0), 1000.0);
    EXPECT_DOUBLE_EQ(m_camera.distanceBetweenEyeAndLookAt(0), 3000.0);
}

} // namespace
