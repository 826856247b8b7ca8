#include "EffectTestSupport.h"
#include "RecordingClip.h"
#include "medialib/timeline/VisualMedia.h"
#include "rendering/effects/POShaderEffectWindowSpotlight.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace VtRenderLib;
using namespace VtRenderLibTest;

Rgbaf ramp(double x, double y) {
    return {x / 160.0, y / 120.0, 0.5, 1};
}

// The front-window spotlight over a real screen recording's clip whose front window lies at
// (40, 30) from the picture's top left, 40 x 30 pixels: (40, 60) to (80, 90) upwards, centred on
// (60, 75). The picture's red grows with x and green with y, so each pixel tells where it came from.
class WindowSpotlightTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        recording.serveWindow(VtMediaLib::Rect<float>(40, 30, 40, 30));
        picture.emplace(RecordingClip::kWidth, RecordingClip::kHeight,
                        [](int x, int y) { return ramp(x + 0.5, y + 0.5); });
    }
    void TearDown() override {
        picture.reset();
        EffectTest::TearDown();
    }

    std::vector<Rgbaf> spotlight(double zoom, double opacity, double blur, bool flipped = false) {
        auto const& fbo = m_shared->multiTextureFBO();
        fbo->updateTextures(RecordingClip::kWidth, RecordingClip::kHeight);
        fbo->swapTextures(nullptr);
        TextureEffectParams params;
        if (flipped)
            params.setCoordinatesAsFlippedBox(RecordingClip::kWidth, RecordingClip::kHeight);
        else
            params.setCoordinatesAsBox(RecordingClip::kWidth, RecordingClip::kHeight);
        auto const model =
            modelEffect("FrontMostWindowHighlight", {{"zoomUp", zoom}, {"opacity", opacity}, {"blur", blur}});
        POShaderEffectWindowSpotlight effect(m_shared->shaders());
        side = VisualEffectCursorSideEffect();
        GLuint result = 0;
        {
            ScopedBasicOrthoState ortho(RecordingClip::kWidth, RecordingClip::kHeight);
            result = effect.applyEffect(picture->texture(), fbo, recording.clip(), recording.provider(),
                                        &params, 0, model, &side);
        }
        m_resultWidth = RecordingClip::kWidth;
        m_resultHeight = RecordingClip::kHeight;
        return readTexture(result, m_resultWidth, m_resultHeight);
    }

    // The picture's colour at (x, y), as the shown pixel's red and green say.
    static ::testing::AssertionResult shows(Rgbaf const& pixel, double x, double y, double tolerance = 1.0) {
        double const px = pixel[0] * 160, py = pixel[1] * 120;
        if (std::fabs(px - x) > tolerance || std::fabs(py - y) > tolerance || std::fabs(pixel[3] - 1) > 0.01)
            return ::testing::AssertionFailure()
                   << "shows (" << px << ", " << py << "), expected (" << x << ", " << y << ")";
        return ::testing::AssertionSuccess();
    }

    RecordingClip recording;
    std::optional<TestPicture> picture;
    VisualEffectCursorSideEffect side;
};

TEST_F(WindowSpotlightTest, TheWindowGrowsAboutItsCentreOverTheDimmedRest) {
    auto const pixels = spotlight(1.5, 0.5, 0);
    // Inside the enlarged window a texel at d from the centre shows the picture at d / 1.5.
    for (auto [dx, dy] : {std::pair{0, 0}, {27, 0}, {-27, 18}, {15, -20}})
        EXPECT_TRUE(shows(at(pixels, 60 + dx, 75 + dy), 60 + (dx + 0.5) / 1.5, 75 + (dy + 0.5) / 1.5))
            << dx << ", " << dy;
    // Outside it the picture is at half strength, alpha kept.
    for (auto [x, y] : {std::pair{5, 5}, {150, 110}, {60, 40}}) {
        Rgbaf const expected = quantised(ramp(x + 0.5, y + 0.5));
        EXPECT_TRUE(nearColour(at(pixels, x, y), {expected[0] / 2, expected[1] / 2, expected[2] / 2, 1}))
            << x << ", " << y;
    }
    EXPECT_EQ(side.rect().x(), 40.0f);
    EXPECT_EQ(side.rect().y(), 60.0f);
    EXPECT_EQ(side.rect().width(), 40.0f);
    EXPECT_EQ(side.rect().height(), 30.0f);
    EXPECT_EQ(side.scale(), 1.5);
}

// Rows stored top first: the window's y is taken as recorded.
TEST_F(WindowSpotlightTest, APictureStoredTopFirstTakesTheWindowsYAsRecorded) {
    auto const pixels = spotlight(1, 0.5, 0, true);
    EXPECT_EQ(side.rect().y(), 30.0f);
    EXPECT_TRUE(shows(at(pixels, 50, 40), 50.5, 40.5));
    EXPECT_TRUE(nearColour(at(pixels, 50, 70), [] {
        Rgbaf c = quantised(ramp(50.5, 70.5));
        return Rgbaf{c[0] / 2, c[1] / 2, c[2] / 2, 1};
    }()));
}

// Zoom 1: the window's region stays sharp and undimmed; the rest is blurred (and at opacity 1 not
// dimmed); at opacity 0 the rest is black and never blurred.
TEST_F(WindowSpotlightTest, TheBackgroundIsBlurredUnlessItIsBlack) {
    // A picture with a hard vertical edge at x = 20, far from the window.
    picture.emplace(RecordingClip::kWidth, RecordingClip::kHeight, [](int x, int y) {
        return x < 20 ? Rgbaf{0, 0, 0, 1} : ramp(x + 0.5, y + 0.5);
    });
    auto const blurred = spotlight(1, 1, 10);
    EXPECT_GT(at(blurred, 19, 60)[0], 0.02);
    EXPECT_LT(at(blurred, 20, 60)[0], quantised(ramp(20.5, 60.5))[0] - 0.02);
    for (auto [x, y] : {std::pair{41, 61}, {60, 75}, {78, 88}})
        EXPECT_TRUE(nearColour(at(blurred, x, y), quantised(ramp(x + 0.5, y + 0.5)))) << x << ", " << y;
    auto const black = spotlight(1, 0, 10);
    EXPECT_TRUE(nearColour(at(black, 30, 60), {0, 0, 0, 1}));
    EXPECT_TRUE(nearColour(at(black, 100, 20), {0, 0, 0, 1}));
    EXPECT_TRUE(nearColour(at(black, 60, 75), quantised(ramp(60.5, 75.5))));
}

// Enlarged past the picture's edges the window is all there is: no background pass.
TEST_F(WindowSpotlightTest, AWindowEnlargedPastThePictureIsAllThatIsDrawn) {
    auto const pixels = spotlight(10, 0, 0);
    for (auto [x, y] : {std::pair{5, 5}, {150, 110}, {60, 75}})
        EXPECT_TRUE(shows(at(pixels, x, y), 60 + (x + 0.5 - 60) / 10, 75 + (y + 0.5 - 75) / 10, 1.5))
            << x << ", " << y;
}

TEST_F(WindowSpotlightTest, WithoutMetadataThePictureIsHandedBackUnchanged) {
    auto const& fbo = m_shared->multiTextureFBO();
    fbo->updateTextures(RecordingClip::kWidth, RecordingClip::kHeight);
    TextureEffectParams params;
    params.setCoordinatesAsBox(RecordingClip::kWidth, RecordingClip::kHeight);
    POShaderEffectWindowSpotlight effect(m_shared->shaders());
    testing::internal::CaptureStderr();
    GLuint const result = effect.applyEffect(picture->texture(), fbo, recording.clip(), nullptr, &params, 0,
                                             modelEffect("FrontMostWindowHighlight", {}), &side);
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "Veltrano [warn] In POShaderEffectWindowSpotlight::applyEffect screenMetaDataProvider is NULL!\n");
    EXPECT_EQ(result, picture->texture());
    EXPECT_FALSE(side.hasEfffect());
}

} // namespace
