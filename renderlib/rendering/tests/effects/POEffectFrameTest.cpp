/*
 * Draws one-coloured clips into the opening of a device picture and checks the layout, the scale
 * and the bounds that come out. Most tests write their own device picture into a scratch folder,
 * which an environment variable names as the resources folder, and then run the effect through a
 * shared helper. The picture has to be written before the effect runs. The output may be larger
 * than the input, so its size is taken from the parameters after the run. The naming of the
 * pictures and the search for the opening are checked without any drawing.
 */
#include "rendering/effects/POEffectFrame.h"

#include "EffectTestSupport.h"
#include "ScreenRecordingFixture.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/VisualMedia.h"
#include "rendering/core/VisualTrackCachedData.h"

#include <cairo.h>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using namespace VtRenderLib;
using namespace VtRenderLibTest;
using VtMediaLib::Rect;

// Device, clip and bars have clearly different colours, so a single probe tells which layer covers
// a pixel.
Rgbaf const kDevice{0.25, 0.25, 0.25, 1};
Rgbaf const kClip{0.8, 0.1, 0.1, 1};
Rgbaf const kOpaqueBlack{0, 0, 0, 1};

// Device pictures of the test's own, in a resources folder of its own: opaque grey around a fully
// transparent opening.
class POEffectFrameTest : public EffectTest {
protected:
    // The variable is set after the base set-up and before a test creates its effect, so picture
    // lookups go to this test's folder.
    void SetUp() override {
        EffectTest::SetUp();
        ::setenv("VELTRANO_RESOURCES", resources.path().c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("VELTRANO_RESOURCES");
        // The variable is gone by now, also when a test has already removed it itself; unsetting
        // an absent name does no harm.
        EffectTest::TearDown();
    }
    void writeDevice(std::string const& name, int width, int height, int holeX, int holeY, int holeWidth,
                     int holeHeight) {
        // The format needs an alpha channel, because the opening is found by its transparency.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgba(cr, kDevice[0], kDevice[1], kDevice[2], 1);
        cairo_paint(cr);
        // With cairo's default operator, painting something transparent would leave the grey as it
        // is; CLEAR sets colour and alpha to zero inside the rectangle.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(cr, holeX, holeY, holeWidth, holeHeight);
        cairo_fill(cr);
        // The context holds a reference to the surface, so it is released first; the surface
        // itself stays alive until the PNG has been written.
        cairo_destroy(cr);
        cairo_surface_write_to_png(surface, resources.file(name + ".png").c_str());
        cairo_surface_destroy(surface);
    }
    // The new effect is not in any clip yet, so its parameters are changed directly and not
    // through a project command.
    std::shared_ptr<VtMediaLib::GenericEffect> frameEffect(std::string const& type, int orientation) {
        auto effect = std::make_shared<VtMediaLib::GenericEffect>("FrameEffect", m_lock);
        std::const_pointer_cast<VtMediaLib::Parameter<std::string>>(
            std::dynamic_pointer_cast<VtMediaLib::Parameter<std::string> const>(
                effect->parameterWithName("frameType")))
            ->changeKeyFrame(VtMediaLib::RationalTime(0), type);
        auto const orientationParameter = std::dynamic_pointer_cast<VtMediaLib::Parameter<int>>(
            effect->parameterWithName("frameOrientation"));
        // The existing first key frame is changed, so the orientation holds without a second key
        // frame.
        orientationParameter->changeKeyFrame(orientationParameter->firstKeyFrameTime(), orientation);
        return effect;
    }
    // Runs the frame over the picture for the clip; the output's pixels.
    std::vector<Rgbaf> frame(POEffectFrame& effect,
                             std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                             TestPicture const& picture,
                             std::shared_ptr<VtMediaLib::GenericEffect const> const& model,
                             TextureEffectParams& params, GLuint* returned = nullptr,
                             VisualEffectCursorSideEffect* side = nullptr) {
        auto const& fbo = m_shared->multiTextureFBO();
        // The target textures take the size of the input picture before the effect is applied.
        fbo->updateTextures(picture.width(), picture.height());
        // On the way in the box is the size of the input; after applyEffect the same params carry
        // the size of the output.
        params.setCoordinatesAsBox(static_cast<float>(picture.width()), static_cast<float>(picture.height()));
        GLuint result = 0;
        {
            // The block ends before the pixels are read, so the projection for the input size does
            // not outlast the drawing.
            ScopedBasicOrthoState ortho(picture.width(), picture.height());
            result = effect.applyEffect(picture.texture(), fbo, clip, nullptr, &params, 0, model, side);
        }
        // The texture name lets a test tell a picture that was passed through from one that was
        // drawn anew.
        if (returned)
            *returned = result;
        m_resultWidth = static_cast<int>(params.coordinates().width());
        m_resultHeight = static_cast<int>(params.coordinates().height());
        return readTexture(result, m_resultWidth, m_resultHeight);
    }

    VtMediaLibTest::ScratchFolder resources;
    ScreenRecordingFixture recording;
    std::shared_ptr<VisualTrackCachedData> track = VisualTrackCachedData::create();
};

TEST_F(POEffectFrameTest, EachTypeOrientationAndWidthNamesItsPicture) {
    struct Case {
        std::string type;
        int orientation;
        int width;
        std::string name;
    };
    // Phones and tablets follow the orientation, where 1 gives Horizontal and 0 or 2 gives
    // Vertical. The desktop and laptop types stay Vertical even with 1. Laptops also get a size
    // suffix: 350 up to a width of 350, and 2048 from 351 on.
    std::vector<Case> const cases = {
        {"iPhone_4", 1, 640, "iPhone_4_Horizontal"},
        {"iPhone_4", 0, 640, "iPhone_4_Vertical"},
        {"iPhone_4_white", 1, 640, "iPhone_4_white_Horizontal"},
        {"iPad_2", 1, 640, "iPad_2_Horizontal"},
        {"iPad_2_white", 2, 640, "iPad_2_white_Vertical"},
        {"iMac_2010", 1, 640, "iMac_2010_Vertical"},
        {"ThunderBoltDisplay_2010", 1, 640, "ThunderBoltDisplay_2010_Vertical"},
        {"MacBookPro_2010", 1, 350, "MacBookPro_2010_Vertical_350"},
        {"MacBookPro_2010", 0, 351, "MacBookPro_2010_Vertical_2048"},
        {"MacBookAir_2010", 0, 200, "MacBookAir_2010_Vertical_350"},
        {"MacBookAir_2010", 1, 1920, "MacBookAir_2010_Vertical_2048"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(POEffectFrame::imageName(c.type, c.orientation, c.width), c.name);
}

// A picture 10 wide whose middle row is opaque at columns 1 and 8 only.
TEST_F(POEffectFrameTest, TheHoleIsBoundedByTheFullyOpaquePixels) {
    // Alpha is held as signed bytes, so 127 is the largest value and stands for fully opaque. The
    // search looks at the middle row 2 and the middle column 5.
    std::vector<signed char> alpha(10 * 5, 0);
    auto const set = [&](int x, int y) { alpha[static_cast<size_t>(y) * 10 + x] = 127; };
    set(1, 2);
    set(8, 2);
    set(5, 0);
    set(5, 4);
    // One step below opaque, inside the opening at column 3; a search that stopped at any visible
    // pixel would end here and give too small a hole.
    alpha[2 * 10 + 3] = 126;
    Rect<float> const hole = POEffectFrame::findHole(alpha.data(), 10, 5, false);
    // Columns 2 to 7 are clear between the opaque 1 and 8, and the width is last minus first, 7 -
    // 2 = 5. Rows 1 to 3 are clear, so the height is 2 by the same count.
    EXPECT_EQ(hole, Rect<float>(2, 1, 5, 2));
    // With the last argument true, y is counted from the other edge: the opaque row 4 of 5 rows
    // gives 5 - 4 + 1 = 2.
    EXPECT_EQ(POEffectFrame::findHole(alpha.data(), 10, 5, true).y(), 5 - 4 + 1);
}

// A 640 x 480 clip and a hole of 320 x 320: the picture doubles, the clip fills the hole's width
// with black bars of 80 pixels above and below.
TEST_F(POEffectFrameTest, AClipIsCentredInTheHoleWithBars) {
    // An opening of 321 pixels is measured as 320, since the size is the last clear pixel minus
    // the first. The scale is then 640 / 320 = 2, and the 400 pixels of the picture become 800.
    writeDevice("iPad_2_Horizontal", 400, 400, 40, 40, 321, 321);
    POEffectFrame effect(m_shared->shaders(), track);
    TestPicture picture(640, 480, kClip);
    TextureEffectParams params;
    VisualEffectCursorSideEffect side;
    auto const pixels =
        frame(effect, recording.clip(), picture, frameEffect("iPad_2", 1), params, nullptr, &side);
    ASSERT_EQ(m_resultWidth, 800);
    ASSERT_EQ(m_resultHeight, 800);
    // In the output the hole runs from 80 to 720 on both axes and the clip from row 160 to row
    // 640. Row 162 is just inside the clip, rows 120 and 680 are in the bars, and 20 is on the
    // device.
    EXPECT_TRUE(nearColour(at(pixels, 400, 400), quantised(kClip)));
    EXPECT_TRUE(nearColour(at(pixels, 100, 162), quantised(kClip)));
    EXPECT_TRUE(nearColour(at(pixels, 400, 120), kOpaqueBlack));
    EXPECT_TRUE(nearColour(at(pixels, 400, 680), kOpaqueBlack));
    EXPECT_TRUE(nearColour(at(pixels, 400, 20), quantised(kDevice)));
    EXPECT_TRUE(nearColour(at(pixels, 20, 400), quantised(kDevice)));
    // The framed picture is 800 x 800 and the clip 640 x 480, so the ratios are 0.8 and 0.6. The
    // smaller one applies to both axes, which keeps the shape.
    EXPECT_NEAR(params.mediaScaleX(), 0.6, 1e-6);
    EXPECT_NEAR(params.mediaScaleY(), 0.6, 1e-6);
}

// 30 rows of the scaled picture above the hole and 10 below: 20 transparent rows are added on
// the side of the 10 so that the hole is in the middle of the canvas.
TEST_F(POEffectFrameTest, OnACalloutTheCanvasIsPaddedAndTheBoundsKept) {
    // The opening measures 100 x 50, exactly the clip's size, so the scale is 1. It is already
    // centred across the 120 columns, and the padding concerns the rows alone.
    writeDevice("iPhone_4_white_Horizontal", 120, 90, 10, 10, 101, 51);
    POEffectFrame effect(m_shared->shaders(), track);
    std::shared_ptr<VtMediaLib::Callout> callout(
        VtMediaLib::Callout::create(VtMediaLib::Range<long long>(0, 100), m_lock));
    auto const model = frameEffect("iPhone_4_white", 1);
    TestPicture picture(100, 50, kClip);
    TextureEffectParams params;
    auto const pixels = frame(effect, callout, picture, model, params);
    ASSERT_EQ(m_resultWidth, 120);
    ASSERT_EQ(m_resultHeight, 110);
    // In the 110 rows the hole runs from 30 to 80 with its middle at 55. Rows 15 and 85 are on the
    // device, and row 100 is in the 20 added rows.
    EXPECT_TRUE(nearColour(at(pixels, 60, 55), quantised(kClip)));
    EXPECT_TRUE(nearColour(at(pixels, 60, 15), quantised(kDevice)));
    EXPECT_TRUE(nearColour(at(pixels, 60, 85), quantised(kDevice)));
    EXPECT_EQ(at(pixels, 60, 100), (Rgbaf{0, 0, 0, 0}));
    // The added rows are the last 20 of the pixels read back, yet the bounds start at y = 20:
    // their y is counted from the opposite edge.
    EXPECT_EQ(POEffectFrame::boundingRectForEffect(model), Rect<int>(0, 20, 120, 90));

    // Another effect on a callout at twice the size keeps its own bounds, in unscaled units.
    std::shared_ptr<VtMediaLib::Callout> larger(
        VtMediaLib::Callout::create(VtMediaLib::Range<long long>(0, 100), m_lock));
    // Components 0 and 1 are the horizontal and vertical scale. They come through the const
    // accessor, so the const is cast away to set them.
    for (int i = 0; i < 2; ++i) {
        auto const component = std::const_pointer_cast<VtMediaLib::InterpolatingParam<double>>(
            std::as_const(*larger).scale()->at(i));
        component->changeKeyFrame(component->firstKeyFrameTime(), 2.0);
    }
    auto const second = frameEffect("iPhone_4_white", 1);
    POEffectFrame other(m_shared->shaders(), track);
    TextureEffectParams otherParams;
    frame(other, larger, picture, second, otherParams);
    // The framed picture is as large as before, but divided by the callout's scale of 2 the bounds
    // (0, 20, 120, 90) become (0, 10, 60, 45).
    EXPECT_EQ(POEffectFrame::boundingRectForEffect(second), Rect<int>(0, 10, 60, 45));
    // The bounds belong to the effect model. The second run leaves those of the first model alone,
    // and a model that was never drawn gives an empty rectangle.
    EXPECT_EQ(POEffectFrame::boundingRectForEffect(model), Rect<int>(0, 20, 120, 90));
    EXPECT_EQ(POEffectFrame::boundingRectForEffect(frameEffect("iPhone_4_white", 1)), Rect<int>(0, 0, 0, 0));
}

// The pictures the build draws into the resources beside the programs: the tablet's 480 x 640
// screen holds a clip of that size exactly.
TEST_F(POEffectFrameTest, TheBuiltDevicePicturesFrameAClip) {
    ::unsetenv("VELTRANO_RESOURCES");
    // The effect is created after the variable has been removed, so the lookup does not go to the
    // empty scratch folder.
    POEffectFrame effect(m_shared->shaders(), track);
    TestPicture picture(480, 640, kClip);
    TextureEffectParams params;
    auto const pixels = frame(effect, recording.clip(), picture, frameEffect("iPad_2", 0), params);
    ASSERT_EQ(m_resultWidth, 600);
    ASSERT_EQ(m_resultHeight, 800);
    EXPECT_TRUE(nearColour(at(pixels, 300, 400), quantised(kClip)));
    // The frame is (600 - 480) / 2 = 60 wide at the sides and (800 - 640) / 2 = 80 at the top and
    // bottom, so (61, 81) is just inside the clip's corner.
    EXPECT_TRUE(nearColour(at(pixels, 61, 81), quantised(kClip)));
    // The exact device colour is not fixed here; the pixel has to be opaque and different from the
    // clip.
    EXPECT_EQ(at(pixels, 30, 400)[3], 1.0);
    EXPECT_FALSE(nearColour(at(pixels, 30, 400), quantised(kClip)));
}

TEST_F(POEffectFrameTest, AMissingDevicePicturePassesTheClipThrough) {
    POEffectFrame effect(m_shared->shaders(), track);
    TestPicture picture(64, 48, kClip);
    TextureEffectParams params;
    GLuint returned = 0;
    // Capturing starts before the run so that the message about the picture can be checked; this
    // test writes no device picture.
    testing::internal::CaptureStderr();
    frame(effect, recording.clip(), picture, frameEffect("iMac_2010", 0), params, &returned);
    std::string const said = testing::internal::GetCapturedStderr();
    // A pass-through returns the input texture itself and leaves the box at the input size with a
    // media scale of 1.
    EXPECT_EQ(returned, picture.texture());
    EXPECT_EQ(params.coordinates().width(), 64);
    EXPECT_EQ(params.mediaScaleX(), 1);
    EXPECT_NE(said.find("iMac_2010_Vertical"), std::string::npos) << said;
}

} // namespace
