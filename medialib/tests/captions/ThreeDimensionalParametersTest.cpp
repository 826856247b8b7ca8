/*
 * Checks the camera and projection matrices worked out from keyframed parameters for the eye, its
 * target, the up direction and the clip distances. Tests edit keyframes through the accessors and
 * then ask for a matrix or a distance at a given tick. Most expected numbers follow from the
 * defaults: an eye 3000 units from the origin, a near distance of 1.5 and a far distance of 6000.
 * The opening angle comes from the viewport height and the eye distance, and the field of view
 * parameter has no effect on it.
 */
#include "medialib/captions/ThreeDimensionalParameters.h"

#include "medialib/datatypes/Point.h"
#include "medialib/exceptions/KeyFrameException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "support/TestLockOwner.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace VtMediaLib;

// The running index gives row k / 4 and column k % 4, so entry 11 is row 2, column 3. The
// tolerance grows with the expected value: 1e-9 for 0 and about 3e-6 for 3000. Entries beyond the
// end of the list are not compared, so a full check needs sixteen numbers.
void expectMatrix(TransformMatrix const& m, std::initializer_list<double> rowMajor) {
    unsigned k = 0;
    for (double expected : rowMajor) {
        EXPECT_NEAR(m.at(k / 4, k % 4), expected, 1e-9 * (1 + std::fabs(expected)))
            << "row " << k / 4 << " column " << k % 4;
        ++k;
    }
}

// Column 3 is left out because it holds the translation, which would distort the length of the
// axis.
double rowLength(TransformMatrix const& m, unsigned row) {
    return std::sqrt(m.at(row, 0) * m.at(row, 0) + m.at(row, 1) * m.at(row, 1) + m.at(row, 2) * m.at(row, 2));
}

// A new parameter already has a keyframe at time zero, which is removed so that the new value
// takes its place. The vector must therefore still have its keyframes at zero when this is called.
void setPoint(VectorParam& vector, double x, double y, double z) {
    double const values[] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
        vector.at(i)->removeKeyFrame(RationalTime(0));
        vector.at(i)->addKeyFrame(RationalTime(0), values[i], RationalTime(0));
    }
}

class ThreeDimensionalParametersTest : public ::testing::Test {
protected:
    // The rectangle is centred on the origin, so its edges lie at 320 and 240 on either side.
    Rect<int> const m_vga{-320, -240, 640, 480};
    std::shared_ptr<VtTest::TestLockOwner> m_lock = VtTest::TestLockOwner::create();
    // Members are initialised in the order of declaration, so the lock has to stay above the
    // camera that is built from it.
    ThreeDimensionalParameters m_camera{m_lock};
};

TEST_F(ThreeDimensionalParametersTest, DefaultCameraLooksDownTheZAxisFrom3000) {
    EXPECT_DOUBLE_EQ(m_camera.distanceBetweenEyeAndLookAt(0), 3000.0);
    EXPECT_EQ(m_camera.cameraTransformAtTime(0),
              TransformMatrix::cameraLookAt(Point(0, 0, 3000), Point(0, 0, 0), Point(0, 1, 0)));
    EXPECT_EQ(m_camera.nearClipDistance()->valueAtTime(RationalTime(0)), 1.5f);
    EXPECT_EQ(m_camera.farClipDistance()->valueAtTime(RationalTime(0)), 6000.0f);
    EXPECT_EQ(m_camera.fov()->valueAtTime(RationalTime(0)), 0.0f);
}

TEST_F(ThreeDimensionalParametersTest, ProjectionShowsTheViewportHeightAtTheLookAtDistance) {
    // Half the viewport height, 360, seen from 3000 away gives half the opening angle, hence the
    // doubled arc tangent.
    TransformMatrix const expected =
        TransformMatrix::perspectiveProjection(2 * std::atan2(360.0, 3000.0), 1280.0 / 720.0, 1.5, 6000.0);
    EXPECT_EQ(m_camera.projectionTransformAtTime(0, Rect<int>(-640, -360, 1280, 720)), expected);
    // The same size at another position must give the same matrix, so just the width and height of
    // the viewport count.
    EXPECT_EQ(m_camera.projectionTransformAtTime(0, Rect<int>(5, 7, 1280, 720)), expected);
}

TEST_F(ThreeDimensionalParametersTest, CopyHasItsOwnParameters) {
    ThreeDimensionalParameters copy(m_camera);
    EXPECT_NE(copy.eyePosition(), m_camera.eyePosition());
    // The copy's eye moves to 1000 while the source stays at 3000, which would fail if the two
    // shared any of the eye's z component.
    copy.eyePosition()->at(2)->removeKeyFrame(RationalTime(0));
    copy.eyePosition()->at(2)->addKeyFrame(RationalTime(0), 1000.0, RationalTime(0));
    EXPECT_DOUBLE_EQ(copy.distanceBetweenEyeAndLookAt(0), 1000.0);
    EXPECT_DOUBLE_EQ(m_camera.distanceBetweenEyeAndLookAt(0), 3000.0);
}

TEST_F(ThreeDimensionalParametersTest, NewSetHasOneKeyframeAtZeroOnEachScalarAndAnswersAlikeAtEveryTick) {
    // Three vectors of three components and three single values make twelve parameters, gathered
    // under one interface so that a single loop can check them.
    std::vector<std::shared_ptr<ParameterInterface const>> scalars;
    for (auto const& point : {m_camera.eyePosition(), m_camera.eyeLookAtPosition(), m_camera.eyeUpVector()})
        for (int i = 0; i < 3; ++i)
            scalars.push_back(point->at(i));
    for (auto const& value : {m_camera.fov(), m_camera.nearClipDistance(), m_camera.farClipDistance()})
        scalars.push_back(value);
    for (auto const& p : scalars)
        EXPECT_EQ(p->numKeyFrames(), 1) << p->ident();
    // A component is named after its vector with the index added, so the z value of the eye is
    // "eyePosition2".
    EXPECT_EQ(m_camera.eyePosition()->at(2)->ident(), "eyePosition2");
    EXPECT_EQ(m_camera.nearClipDistance()->keyframeAtTime(RationalTime(0))->leadInLength(), RationalTime(0));

    // With a single keyframe at zero, its value holds before it as well as after it, so a negative
    // tick gives the same answer as a late one.
    for (long long tick : {-50LL, 30LL, 100000LL}) {
        EXPECT_EQ(m_camera.cameraTransformAtTime(tick), m_camera.cameraTransformAtTime(0));
        EXPECT_EQ(m_camera.projectionTransformAtTime(tick, m_vga),
                  m_camera.projectionTransformAtTime(0, m_vga));
        EXPECT_DOUBLE_EQ(m_camera.distanceBetweenEyeAndLookAt(tick), 3000.0);
    }
}

TEST_F(ThreeDimensionalParametersTest, DefaultCameraIsATranslationByMinus3000) {
    TransformMatrix const camera = m_camera.cameraTransformAtTime(0);
    // The axes stay as they are and column 3 moves z by -3000. The eye lands on the origin and the
    // target 3000 in front of it, along negative z.
    expectMatrix(camera, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -3000, 0, 0, 0, 1});
    EXPECT_EQ(camera * Point(0, 0, 0), Point(0, 0, -3000));
    EXPECT_EQ(camera * Point(0, 0, 3000), Point(0, 0, 0));
}

TEST_F(ThreeDimensionalParametersTest, DefaultProjectionOfAVgaViewport) {
    TransformMatrix const projection = m_camera.projectionTransformAtTime(0, m_vga);
    // The vertical scale is 3000 / 240 = 12.5, and the horizontal one is that times 480 / 640, or
    // 9.375. The depth terms are -(far + near) / (far - near) and -2 * far * near / (far - near),
    // with 2 * 6000 * 1.5 = 18000.
    expectMatrix(projection,
                 {9.375, 0, 0, 0, 0, 12.5, 0, 0, 0, 0, -6001.5 / 5998.5, -18000.0 / 5998.5, 0, 0, -1, 0});
}

TEST_F(ThreeDimensionalParametersTest, LeftHandedFormsAreLaidOutForRowVectors) {
    // For row vectors the translation stands in the last row, and its sign is positive because
    // depth grows away from the eye here.
    expectMatrix(m_camera.cameraTransformAtTimeLH(7), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 3000, 1});
    // Depth runs from 0 to 1 in this form: z = 1.5 gives (9000 - 9000) / 5998.5 = 0, and z = 6000
    // gives 1 after the division by z.
    expectMatrix(m_camera.projectionTransformAtTimeLH(7, m_vga),
                 {9.375, 0, 0, 0, 0, 12.5, 0, 0, 0, 0, 6000.0 / 5998.5, 1, 0, 0, -9000.0 / 5998.5, 0});
}

TEST_F(ThreeDimensionalParametersTest, CloserEyeWidensTheViewSoThatTheCanvasStillFillsIt) {
    // At half the distance the scales halve too: 1500 / 240 = 6.25, and three quarters of that is
    // 4.6875.
    setPoint(*m_camera.eyePosition(), 0, 0, 1500);
    TransformMatrix const projection = m_camera.projectionTransformAtTime(0, m_vga);
    EXPECT_DOUBLE_EQ(projection.at(1, 1), 6.25);
    EXPECT_DOUBLE_EQ(projection.at(0, 0), 4.6875);
    // Half the viewport's width to the right of the target lands on the right edge.
    Point const edge = projection * (m_camera.cameraTransformAtTime(0) * Point(320, 0, 0));
    // The camera puts the point at x = 320, z = -1500. The projection scales x to 4.6875 * 320 =
    // 1500, and dividing by the depth of 1500 gives 1.
    EXPECT_NEAR(edge.x(), 1.0, 1e-12);
    EXPECT_NEAR(edge.y(), 0.0, 1e-12);
}

TEST_F(ThreeDimensionalParametersTest, EyeOnTheXAxisLooksAtTheOrigin) {
    // The view direction is now along the x axis, so the camera has to turn as well as shift. The
    // target must still end up 3000 ahead on negative z.
    setPoint(*m_camera.eyePosition(), 3000, 0, 0);
    TransformMatrix const camera = m_camera.cameraTransformAtTime(0);
    Point const eye = camera * Point(3000, 0, 0);
    Point const target = camera * Point(0, 0, 0);
    EXPECT_NEAR(eye.x(), 0, 1e-9);
    EXPECT_NEAR(eye.y(), 0, 1e-9);
    EXPECT_NEAR(eye.z(), 0, 1e-9);
    EXPECT_NEAR(target.x(), 0, 1e-9);
    EXPECT_NEAR(target.y(), 0, 1e-9);
    EXPECT_NEAR(target.z(), -3000, 1e-9);
}

TEST_F(ThreeDimensionalParametersTest, SideVectorIsNotNormalisedAgain) {
    // This up vector is 45 degrees off the plane across the view direction. The cross product of
    // the two unit vectors then has length sin 45, or 1 / sqrt(2), and both side and up rows keep
    // that length. Rescaling them to 1 would change the picture for tilted up vectors.
    setPoint(*m_camera.eyeUpVector(), 0, 1, 1);
    TransformMatrix const camera = m_camera.cameraTransformAtTime(0);
    EXPECT_DOUBLE_EQ(rowLength(camera, 0), 1 / std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(rowLength(camera, 1), 1 / std::sqrt(2.0));
}

TEST_F(ThreeDimensionalParametersTest, FieldOfViewTakesNoPart) {
    TransformMatrix const camera = m_camera.cameraTransformAtTime(0);
    TransformMatrix const projection = m_camera.projectionTransformAtTime(0, m_vga);
    // The second keyframe makes the field of view change between ticks 0 and 10, so any use of it
    // would show up in one of the matrices below.
    m_camera.fov()->addKeyFrame(RationalTime(10), 1.2f, RationalTime(0));
    for (long long tick : {0LL, 5LL, 10LL}) {
        EXPECT_EQ(m_camera.cameraTransformAtTime(tick), camera);
        EXPECT_EQ(m_camera.projectionTransformAtTime(tick, m_vga), projection);
    }
}

TEST_F(ThreeDimensionalParametersTest, AnimatedEyeMovesTheDistance) {
    // The eye moves in a straight line from 3000 at tick 0 to 1000 at tick 30, so tick 15 gives
    // 2000. After the last keyframe its value holds.
    m_camera.eyePosition()->at(2)->addKeyFrame(RationalTime(30), 1000.0, RationalTime(0));
    EXPECT_DOUBLE_EQ(m_camera.distanceBetweenEyeAndLookAt(0), 3000.0);
    EXPECT_DOUBLE_EQ(m_camera.distanceBetweenEyeAndLookAt(15), 2000.0);
    EXPECT_DOUBLE_EQ(m_camera.distanceBetweenEyeAndLookAt(30), 1000.0);
    EXPECT_DOUBLE_EQ(m_camera.distanceBetweenEyeAndLookAt(90), 1000.0);
}

TEST_F(ThreeDimensionalParametersTest, AccessorsHandOutTheParametersThemselves) {
    // The const reference selects the const accessors. Equal pointers mean that both forms return
    // the same parameter objects and not copies.
    ThreeDimensionalParameters const& constant = m_camera;
    EXPECT_EQ(constant.eyePosition(), m_camera.eyePosition());
    EXPECT_EQ(constant.eyeLookAtPosition(), m_camera.eyeLookAtPosition());
    EXPECT_EQ(constant.eyeUpVector(), m_camera.eyeUpVector());
    EXPECT_EQ(constant.fov(), m_camera.fov());
    EXPECT_EQ(constant.nearClipDistance(), m_camera.nearClipDistance());
    EXPECT_EQ(constant.farClipDistance(), m_camera.farClipDistance());
}

TEST_F(ThreeDimensionalParametersTest, ProjectionNeedsTheClipDistances) {
    // Removing its single keyframe leaves the near distance without a value. Both projections need
    // one and throw, while the camera matrix and the eye distance do not read it.
    m_camera.nearClipDistance()->removeKeyFrame(RationalTime(0));
    EXPECT_THROW(m_camera.projectionTransformAtTime(0, m_vga), KeyFrameException);
    EXPECT_THROW(m_camera.projectionTransformAtTimeLH(0, m_vga), KeyFrameException);
    EXPECT_NO_THROW(m_camera.cameraTransformAtTime(0));
    EXPECT_DOUBLE_EQ(m_camera.distanceBetweenEyeAndLookAt(0), 3000.0);
    // The two throwing calls must also have given up their read holds on the way out.
    EXPECT_EQ(m_lock->readHolds(), 0);
}

} // namespace
