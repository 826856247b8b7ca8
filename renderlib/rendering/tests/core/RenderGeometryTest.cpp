/*
 * Checks the geometry helpers that sit between a media clip and OpenGL: crops, screen offsets,
 * vector reads, change detection, scale splitting and matrix upload. The clip tests share a
 * fixture whose project is built anew for each test; they change parameters through its edit call,
 * then compare the helpers' results with numbers worked out by hand. The scale split is plain
 * arithmetic and needs no fixture, while the matrix test reads its results back from OpenGL.
 */
#include "GlTestSupport.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"
#include "rendering/core/GLMatrixSetup.h"
#include "rendering/core/GenericTemporalParameterObserver.h"
#include "rendering/core/POVisualMediaUtil.h"
#include "rendering/core/VtRenderLibException.h"
#include "support/RealClipKinds.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace VtRenderLib;
using VtMediaLib::Point;
using VtMediaLib::RationalTime;
using VtMediaLib::VisualMedia;
using VtTest::ClipKind;

namespace {

std::vector<float> values(TextureCoordinates const& c) {
    return {c.x0(), c.y0(), c.x1(), c.y1(), c.x2(), c.y2(), c.x3(), c.y3()};
}

// A 64 x 48 movie clip of a real project.
class RenderGeometryTest : public testing::Test {
protected:
    void SetUp() override {
        clip = kinds.detached(ClipKind::Video, 60);
        visual = std::dynamic_pointer_cast<VisualMedia>(clip);
        // A fatal failure here makes the test framework skip the test body, so the tests can use
        // visual unchecked.
        ASSERT_NE(visual, nullptr);
    }

    // Left, top, right, bottom.
    void setCrop(double left, double top, double right, double bottom) {
        double const crop[4] = {left, top, right, bottom};
        kinds.edit([&](VtMediaLib::CommandHandler&) {
            for (int k = 0; k < 4; ++k)
                visual->geometryCropParam()->at(k)->changeKeyFrame(RationalTime(0), crop[k]);
        });
    }

    VtTest::RealKindsProject kinds;
    std::shared_ptr<VtMediaLib::Media> clip;
    std::shared_ptr<VisualMedia> visual;
};

TEST_F(RenderGeometryTest, CropsBecomeTextureCoordinatesWithTheTopCropOnTheTopRows) {
    setCrop(10, 3, 4, 2);
    TextureCoordinates const normalized = POVisualMediaUtil::getNormalizedCroppedCoordinates(clip, 0, false);
    EXPECT_EQ(normalized.width(), 50.0f);
    EXPECT_EQ(normalized.height(), 43.0f);

    // Unflipped, y starts at the bottom crop, 2, and ends at 48 - 3 = 45. The flipped quad below
    // runs from 48 - 2 = 46 down to the top crop, 3.
    EXPECT_EQ(values(POVisualMediaUtil::getAlignedCroppedCoordinates(clip, 0, false)),
              (std::vector<float>{10, 2, 10, 45, 60, 45, 60, 2}));
    // Rows stored top first: the top crop removes the first rows.
    EXPECT_EQ(values(POVisualMediaUtil::getAlignedCroppedCoordinates(clip, 0, true)),
              (std::vector<float>{10, 46, 10, 3, 60, 3, 60, 46}));

    // A texture at half the media's size is cropped by half, truncated.
    TextureCoordinates half;
    // The crop amounts are truncated, not the edges: the top crop of 3 halves to 1.5 and becomes
    // 1, so the upper edge is 24 - 1 = 23. Truncating the halved edge, 22.5, would give 22.
    half.setAsBox(32, 24);
    EXPECT_EQ(values(POVisualMediaUtil::getCroppedCoordinates(clip, half, 0, 32, 24)),
              (std::vector<float>{5, 1, 5, 23, 30, 23, 30, 1}));
}

TEST_F(RenderGeometryTest, ScreenPositionsMoveByTheCropWhereTheRowsStart) {
    setCrop(10, 3, 4, 2);
    TextureEffectParams upright;
    upright.setCoordinatesAsBox(64, 48);
    TextureEffectParams flipped;
    flipped.setCoordinatesAsFlippedBox(64, 48);
    // The offset is minus the crop at the quad's starting corner: the left crop in x, and in y the
    // bottom crop, 2, for upright coordinates or the top crop, 3, for flipped ones.
    EXPECT_EQ(POVisualMediaUtil::calculateOffsetForScreenMetaData(clip, 0, upright), Point(-10, -2, 0));
    EXPECT_EQ(POVisualMediaUtil::calculateOffsetForScreenMetaData(clip, 0, flipped), Point(-10, -3, 0));

    EXPECT_EQ(POVisualMediaUtil::calculateOffsetForScreenMetaData(*clip, 0, flipped), Point(-10, -3, 0));
    auto const sound = kinds.detached(ClipKind::Audio, 60);
    EXPECT_EQ(POVisualMediaUtil::calculateOffsetForScreenMetaData(*sound, 0, upright), Point(0, 0, 0));
    EXPECT_THROW(
        POVisualMediaUtil::getAlignedCroppedCoordinates(kinds.detached(ClipKind::Audio, 60), 0, false),
        VtRenderLibException);
}

TEST_F(RenderGeometryTest, EdgeModdedVectorReadsEveryComponent) {
    kinds.edit([&](VtMediaLib::CommandHandler&) {
        auto const translation = std::const_pointer_cast<VtMediaLib::VectorParam>(visual->translation());
        translation->at(0)->changeKeyFrame(RationalTime(0), 5.0);
        translation->at(1)->changeKeyFrame(RationalTime(0), -7.0);
    });
    // The sentinel shows that each component is written: a skipped third one would stay 99 instead
    // of reading 0.
    double out[3] = {99, 99, 99};
    POVisualMediaUtil::loadEdgeModdedVector(out, clip, 10, visual->translation());
    EXPECT_EQ(out[0], 5.0);
    EXPECT_EQ(out[1], -7.0);
    EXPECT_EQ(out[2], 0.0);
}

TEST_F(RenderGeometryTest, ParameterObserverAnswersFromNotificationsAndValues) {
    auto const opacity = visual->opacity();
    GenericTemporalParameterObserver<double> observer(opacity);
    EXPECT_TRUE(observer.parameterValueHasChanged(RationalTime(0)));
    observer.resetState(RationalTime(10));
    EXPECT_TRUE(!observer.parameterValueHasChanged(RationalTime(10)));
    // Another time alone is no change: the opacity has the same value at 10 and at 20.
    EXPECT_FALSE(observer.parameterValueHasChanged(RationalTime(20)));

    kinds.edit([&](VtMediaLib::CommandHandler&) {
        std::const_pointer_cast<VtMediaLib::InterpolatingParam<double>>(opacity)->addKeyFrame(
            RationalTime(30), 0.5, RationalTime(0));
    });
    EXPECT_TRUE(observer.parameterValueHasChanged(RationalTime(10)));
    observer.resetState(RationalTime(5));
    EXPECT_FALSE(observer.parameterValueHasChanged(RationalTime(5)));
    // Nothing was edited since the reset, so this answer comes from the value at 40 differing from
    // the one at 5.
    EXPECT_TRUE(observer.parameterValueHasChanged(RationalTime(40)));

    kinds.edit([&](VtMediaLib::CommandHandler&) {
        auto const writable = std::const_pointer_cast<VtMediaLib::InterpolatingParam<double>>(opacity);
        writable->removeKeyFrame(RationalTime(30));
        writable->changeKeyFrame(RationalTime(0), std::numeric_limits<double>::quiet_NaN());
    });
    // The reset comes after the edits, so only values are left to compare. NaN is unequal even to
    // itself, so a constant NaN still reports a change at another time.
    observer.resetState(RationalTime(5));
    EXPECT_TRUE(observer.parameterValueHasChanged(RationalTime(6)));
}

// The vector stage takes as much of the scale as keeps the scaled size within the limit; OpenGL
// takes the remaining factor, so the two multiply back to the requested scale.
TEST(ScaleSplitTest, TexturesStayWithinTheLimitAndOpenGLDoesTheRest) {
    struct Case {
        double scale;
        double limit;
        double vectorScale;
        double openGLScale;
    };
    // 1000 * 2 = 2000 fits in 2048, so OpenGL keeps 1. A limit of 1500 stops the vector part at
    // 1.5. For -3 the size counts as 3000, so the vector part is a positive 2.048 and the
    // mirroring is left to OpenGL.
    for (Case const& c :
         {Case{2, 2048, 2, 1}, Case{2, 1500, 1.5, 2 / 1.5}, Case{-3, 2048, 2.048, -3 / 2.048}}) {
        double const scale[2] = {c.scale, 1};
        double openGL[2] = {0, 0};
        double vector[2] = {0, 0};
        POVisualMediaUtil::calculateVectorAndOpenGLScales(1000, 500, scale, c.limit, openGL, vector);
        EXPECT_DOUBLE_EQ(vector[0], c.vectorScale) << c.scale << " " << c.limit;
        EXPECT_DOUBLE_EQ(openGL[0], c.openGLScale) << c.scale << " " << c.limit;
        EXPECT_EQ(vector[1], 1.0);
        EXPECT_EQ(openGL[1], 1.0);
    }
}

class RenderMatricesTest : public VtRenderLibTest::GlTest {};

TEST_F(RenderMatricesTest, ModelMatricesReachOpenGLColumnByColumn) {
    VtMediaLib::TransformMatrix m;
    // The matrix is addressed by row, then column, while OpenGL numbers its values down the
    // columns: (0, 3) lands at 3 * 4 + 0 = 12, (1, 3) at 13 and (0, 1) at 4.
    m.at(0, 3) = 5;
    m.at(1, 3) = 6;
    m.at(0, 1) = 0.5;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    POVisualMediaUtil::multiplyMatrixToOpenGL(m);
    GLdouble gl[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, gl);
    EXPECT_EQ(gl[12], 5.0);
    EXPECT_EQ(gl[13], 6.0);
    EXPECT_EQ(gl[4], 0.5);
    glLoadIdentity();

    VtTest::RealKindsProject kinds;
    auto const timeline = kinds.project->timeline();
    VtMediaLib::Rect<int> const viewport(0, 0, 640, 480);
    GLMatrixSetup::setupProjection(timeline, viewport, 0);
    VtMediaLib::TransformMatrix const expected = timeline->projectionTransformAtTime(0, viewport);
    glGetDoublev(GL_PROJECTION_MATRIX, gl);
    // The tolerance grows with the entry because an OpenGL implementation may keep its matrices in
    // single precision.
    for (unsigned i = 0; i < 16; ++i)
        EXPECT_NEAR(gl[i], expected.at(i % 4, i / 4), 1e-5 * (1 + std::fabs(expected.at(i % 4, i / 4)))) << i;
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}

} // namespace
