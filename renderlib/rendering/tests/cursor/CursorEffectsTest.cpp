/*
 * Runs the cursor highlight, spotlight and magnify effects on small synthetic pictures and checks
 * the returned pixels against values worked out by hand. RecordingClip supplies the clip, its crop
 * and the cursor position; runOnClip prepares the framebuffer textures and projection, applies the
 * effect and reads the result back. A cursor position has to be served before the effect runs,
 * otherwise the picture comes back as it was. Recorded positions count y from the top while pixels
 * count it from the bottom, so the expected places are converted first.
 */
#include "EffectTestSupport.h"
#include "RecordingClip.h"
#include "medialib/effects/EffectLibrary.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/timeline/VisualMedia.h"
#include "rendering/effects/POShaderEffectCursorHighlight.h"
#include "rendering/effects/POShaderEffectCursorMagnify.h"
#include "rendering/effects/POShaderEffectCursorSpotlight.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace VtRenderLib;
using namespace VtRenderLibTest;

// The cursor effects over a real screen recording's clip: the cursor's recorded place decides
// where each effect draws, checked on the pixels the effect returns.
class CursorEffectsTest : public EffectTest {
protected:
    // Runs the effect as the effect renderer does for the recording's clip; the result read back.
    std::vector<Rgbaf> runOnClip(POShaderEffect& effect, TestPicture const& picture,
                                 std::shared_ptr<VtMediaLib::GenericEffect const> const& model,
                                 TextureEffectParams* params = nullptr, GLuint* resultTexture = nullptr) {
        // The framebuffer object is shared through m_shared, so its textures are fitted to this
        // picture before each run; the cases of one test may differ in size.
        auto const& fbo = m_shared->multiTextureFBO();
        fbo->updateTextures(picture.width(), picture.height());
        fbo->swapTextures(nullptr);
        // Used when the caller passes no params: an upright box over the whole picture, with
        // neutral scale and offset.
        TextureEffectParams defaults;
        defaults.setCoordinatesAsBox(static_cast<float>(picture.width()),
                                     static_cast<float>(picture.height()));
        GLuint result = 0;
        {
            // The projection matches the picture one unit to a texel and is needed only while the
            // effect draws; the result is read after this scope ends.
            ScopedBasicOrthoState ortho(picture.width(), picture.height());
            result = effect.applyEffect(picture.texture(), fbo, recording.clip(), recording.provider(),
                                        params ? params : &defaults, 0, model, nullptr);
        }
        // Hands out the texture name for callers that want to know which texture the effect
        // returned.
        if (resultTexture)
            *resultTexture = result;
        // The returned pixels are one flat vector without a row width, so the size they were read
        // with is kept in the fixture.
        m_resultWidth = picture.width();
        m_resultHeight = picture.height();
        return readTexture(result, m_resultWidth, m_resultHeight);
    }

    // Opaque red with no blur gives the disc a hard edge, so a texel near the radius is either
    // fully red or untouched.
    std::shared_ptr<VtMediaLib::GenericEffect> highlight(double radius) {
        return modelEffect("CursorHilight", {{"radius", radius},
                                             {"blur", 0.0},
                                             {"color-red", 1.0},
                                             {"color-green", 0.0},
                                             {"color-blue", 0.0},
                                             {"color-alpha", 1.0}});
    }

    // Holds the served cursor and crop for one test; googletest builds a new fixture for each
    // test, so neither carries over to the next.
    RecordingClip recording;
};

// 0.5 has no exact 8-bit value (127.5 of 255), so untouched texels are compared with
// quantised(kGrey); the 0 and 1 of red are exact.
Rgbaf const kGrey{0.5, 0.5, 0.5, 1};
Rgbaf const kRed{1, 0, 0, 1};

// The disc is drawn about the cursor's texel: y counted upwards from the recorded y from the top.
TEST_F(CursorEffectsTest, HighlightDiscEndsAtItsRadiusAroundTheCursor) {
    recording.serveCursorAt(40, 30);
    POShaderEffectCursorHighlight effect(m_shared->shaders());
    TestPicture picture(RecordingClip::kWidth, RecordingClip::kHeight, kGrey);
    auto const pixels = runOnClip(effect, picture, highlight(20));
    // The recorded y of 30 from the top becomes 120 - 30 = 90 from the bottom.
    int const cx = 40, cy = RecordingClip::kHeight - 30;
    EXPECT_TRUE(nearColour(at(pixels, cx, cy), kRed));
    // All inside radius 20, measured to texel centres: (13, 13) lies hypot(13.5, 13.5) = 19.1
    // away.
    for (auto [dx, dy] : {std::pair{19, 0}, {-19, 0}, {0, 19}, {0, -19}, {13, 13}})
        EXPECT_TRUE(nearColour(at(pixels, cx + dx, cy + dy), kRed)) << dx << ", " << dy;
    // Just outside: (-21, 0) has its centre 20.5 texels away, and (15, 15) lies 21.9 away.
    for (auto [dx, dy] : {std::pair{21, 0}, {-21, 0}, {0, 21}, {0, -21}, {15, 15}})
        EXPECT_TRUE(nearColour(at(pixels, cx + dx, cy + dy), quantised(kGrey))) << dx << ", " << dy;
}

// Where the cursor lands in the pass's texels as the picture is stored, cropped, scaled and moved.
TEST_F(CursorEffectsTest, CursorTexelFollowsFlipCropMediaScaleAndOffset) {
    struct Case {
        char const* name;
        bool flipped;
        double crop[4]; // left, top, right, bottom
        // Recording points per texel drawn: 2 turns the 160 x 120 recording into an 80 x 60
        // picture.
        double mediaScale;
        double offset[2];
        // The texel where the disc's centre should land, y counted from the first stored row.
        int expected[2];
    };
    // The cursor at (40, 30) from the top left of the 160 x 120 recording.
    std::vector<Case> const cases = {
        {"upright", false, {0, 0, 0, 0}, 1, {0, 0}, {40, 90}},
        {"rows top first", true, {0, 0, 0, 0}, 1, {0, 0}, {40, 30}},
        {"cropped left and bottom", false, {10, 0, 0, 6}, 1, {0, 0}, {30, 84}},
        {"top crop of rows top first", true, {0, 8, 0, 0}, 1, {0, 0}, {40, 22}},
        {"drawn at half size", false, {0, 0, 0, 0}, 2, {0, 0}, {20, 45}},
        {"moved by an earlier pass", false, {0, 0, 0, 0}, 1, {5, 7}, {45, 97}},
    };
    recording.serveCursorAt(40, 30);
    POShaderEffectCursorHighlight effect(m_shared->shaders());
    for (Case const& c : cases) {
        // Set for every case, zeros included, because the recording is shared by the loop and
        // would keep the previous crop.
        recording.setCrop(c.crop[0], c.crop[1], c.crop[2], c.crop[3]);
        // Only the media scale changes the picture's size; a crop moves the cursor's texel while
        // the test picture stays 160 x 120.
        int const w = static_cast<int>(RecordingClip::kWidth / c.mediaScale);
        int const h = static_cast<int>(RecordingClip::kHeight / c.mediaScale);
        TestPicture picture(w, h, kGrey);
        TextureEffectParams params;
        if (c.flipped)
            params.setCoordinatesAsFlippedBox(static_cast<float>(w), static_cast<float>(h));
        else
            params.setCoordinatesAsBox(static_cast<float>(w), static_cast<float>(h));
        params.setMediaScaleX(c.mediaScale);
        params.setMediaScaleY(c.mediaScale);
        // The params are new for each case, so appending to a zero offset sets it.
        params.appendMediaOffsetX(c.offset[0]);
        params.appendMediaOffsetY(c.offset[1]);
        auto const pixels = runOnClip(effect, picture, highlight(4), &params);
        int const x = c.expected[0], y = c.expected[1];
        // With radius 4, the centre and the texel 3 to its right are red, while the four probes 6
        // away stay grey. A disc three texels off in any of those directions would turn one of the
        // probes red.
        EXPECT_TRUE(nearColour(at(pixels, x, y), kRed)) << c.name;
        EXPECT_TRUE(nearColour(at(pixels, x + 3, y), kRed)) << c.name;
        EXPECT_TRUE(nearColour(at(pixels, x + 6, y), quantised(kGrey))) << c.name;
        EXPECT_TRUE(nearColour(at(pixels, x - 6, y), quantised(kGrey))) << c.name;
        EXPECT_TRUE(nearColour(at(pixels, x, y + 6), quantised(kGrey))) << c.name;
        EXPECT_TRUE(nearColour(at(pixels, x, y - 6), quantised(kGrey))) << c.name;
    }
}

// Radius 30, fade radius 15 (blur 0.5), background cover 0.5, saturation 0: the picture untouched
// in the core, darkened by the ring's fade, grey and half dark outside.
TEST_F(CursorEffectsTest, SpotlightKeepsTheCoreFadesTheRingAndDimsTheOutside) {
    // The cursor is at the exact centre of the picture, so its y is 60 counted from either end.
    recording.serveCursorAt(80, 60);
    POShaderEffectCursorSpotlight effect(m_shared->shaders());
    Rgbaf const colour{0.8, 0.2, 0.4, 1};
    TestPicture picture(RecordingClip::kWidth, RecordingClip::kHeight, colour);
    auto const model = modelEffect(
        "CursorSpotlight",
        {{"radius", 30.0}, {"blur", 0.5}, {"background-opacity", 0.5}, {"background-saturation", 0.0}});
    auto const pixels = runOnClip(effect, picture, model);
    // The effect starts from the stored, rounded colour, so the expected values are worked out
    // from that rather than from colour.
    Rgbaf const t = quantised(colour);
    int const cx = 80, cy = 60;
    // The core reaches to 15 texels; these two centres lie about 10.5 and 13.5 away.
    EXPECT_TRUE(nearColour(at(pixels, cx + 10, cy), t));
    EXPECT_TRUE(nearColour(at(pixels, cx, cy - 14), t));
    // In the ring, measured from the texel's centre: (dist - 15) / 15 through the fade.
    double const dist = std::hypot(cx - 22 + 0.5 - cx, 0.5);
    // The centre of the texel at cx - 22 is 21.5 across and 0.5 up, so dist is about 21.51 and u
    // about 0.43.
    double const u = (dist - 15) / 15;
    // A smooth step from 0 at the core to 1 at the radius, times the cover of 0.5: here about 0.40
    // x 0.5 = 0.20, so the ring keeps some 80% of each channel. The hue stays, as only the outside
    // loses its saturation.
    double const k = 0.5 * (3 * u * u - 2 * u * u * u);
    Rgbaf const ring{(1 - k) * t[0], (1 - k) * t[1], (1 - k) * t[2], 1};
    EXPECT_TRUE(nearColour(at(pixels, cx - 22, cy), ring));
    // The grey is a weighted sum: 0.3 x 0.8 + 0.59 x 0.2 + 0.11 x 0.4 = 0.402, which the cover of
    // 0.5 brings down to 0.201 in each channel.
    double const L = 0.3 * t[0] + 0.59 * t[1] + 0.11 * t[2];
    Rgbaf const outside{L / 2, L / 2, L / 2, 1};
    EXPECT_TRUE(nearColour(at(pixels, cx + 31, cy), outside));
    EXPECT_TRUE(nearColour(at(pixels, 2, 2), outside));
}

// A picture whose red grows with x and green with y: inside the lens the texel at distance d from
// the cursor shows the picture at distance d / zoom.
TEST_F(CursorEffectsTest, MagnifyShowsThePointAtDistanceDAtDTimesTheZoom) {
    recording.serveCursorAt(80, 60);
    POShaderEffectCursorMagnify effect(m_shared->shaders());
    // Encodes the position in the colour: red times 160 gives x and green times 120 gives y, so a
    // pixel tells which point of the picture it shows.
    auto const ramp = [](double x, double y) { return Rgbaf{x / 160.0, y / 120.0, 0.5, 1}; };
    TestPicture picture(RecordingClip::kWidth, RecordingClip::kHeight,
                        [&](int x, int y) { return ramp(x + 0.5, y + 0.5); });
    double const maxZoom =
        VtMediaLib::EffectLibrary::instance().effectParamMax("CursorMagnify", "zoom-level");
    // The expected values below assume a zoom of exactly 2. A lower catalogue maximum would cut
    // the 200 and make them wrong, so the test stops here instead.
    ASSERT_GE(maxZoom, 200.0);
    // Border width 0: the shadow starts at the rim, so the whole lens shows the enlarged picture.
    auto const model =
        modelEffect("CursorMagnify", {{"radius", 40.0}, {"zoom-level", 200.0}, {"border-width", 0.0}});
    auto const pixels = runOnClip(effect, picture, model);
    int const cx = 80, cy = 60;
    // All within the lens: the farthest, (24, -24), is about 34 texels from the cursor, against a
    // radius of 40.
    for (auto [dx, dy] : {std::pair{10, 6}, {-20, 14}, {0, -30}, {24, -24}}) {
        Rgbaf const shown = at(pixels, cx + dx, cy + dy);
        // Level 200 enlarges twofold, so the offset is halved from the texel's centre: dx 10 shows
        // x = 80 + 10.5 / 2 = 85.25, and dy 6 shows y = 60 + 6.5 / 2 = 63.25.
        Rgbaf const expected = ramp(cx + (dx + 0.5) / 2.0, cy + (dy + 0.5) / 2.0);
        // Scaled back to texels, so the tolerance is one texel; a single 8-bit step of red is
        // already 160 / 255 = 0.63 of one.
        EXPECT_NEAR(shown[0] * 160, expected[0] * 160, 1.0) << dx << ", " << dy;
        EXPECT_NEAR(shown[1] * 120, expected[1] * 120, 1.0) << dx << ", " << dy;
    }
    // The rim is nearly black half a texel past the radius; beyond its three texels the picture is
    // untouched.
    Rgbaf const rim = at(pixels, cx + 40, cy);
    EXPECT_LT(rim[0] + rim[1] + rim[2], 0.2);
    // Compared with the ramp at the texel's own place, which shows there is no enlargement outside
    // the lens.
    EXPECT_TRUE(nearColour(at(pixels, cx + 50, cy), quantised(ramp(cx + 50.5, cy + 0.5))));
    EXPECT_TRUE(nearColour(at(pixels, 3, 100), quantised(ramp(3.5, 100.5))));
}

// A zoom level above the catalogue's maximum is cut to it.
TEST_F(CursorEffectsTest, MagnifyZoomIsClampedToTheCatalogue) {
    recording.serveCursorAt(80, 60);
    POShaderEffectCursorMagnify effect(m_shared->shaders());
    // Red alone carries the position here, since the samples below all lie on one row.
    auto const ramp = [](double x, double) { return Rgbaf{x / 160.0, 0, 0.5, 1}; };
    TestPicture picture(RecordingClip::kWidth, RecordingClip::kHeight,
                        [&](int x, int y) { return ramp(x + 0.5, y); });
    double const maxZoom =
        VtMediaLib::EffectLibrary::instance().effectParamMax("CursorMagnify", "zoom-level");
    // The pixels are copied into a vector, so the second run may reuse the framebuffer textures
    // without changing this result.
    auto const atMax = runOnClip(
        effect, picture,
        modelEffect("CursorMagnify", {{"radius", 40.0}, {"zoom-level", maxZoom}, {"border-width", 0.0}}));
    auto const above = runOnClip(
        effect, picture,
        modelEffect("CursorMagnify", {{"radius", 40.0}, {"zoom-level", maxZoom * 3}, {"border-width", 0.0}}));
    // Samples on both sides of the cursor, well inside the lens. Without the limit, the second run
    // would show points three times closer to the cursor, and the colours would differ.
    for (int dx : {-30, -12, 12, 30})
        EXPECT_TRUE(nearColour(at(above, 80 + dx, 60), at(atMax, 80 + dx, 60))) << dx;
}

TEST_F(CursorEffectsTest, WithoutMetadataOrCursorThePictureIsHandedBackUnchanged) {
    struct Case {
        char const* name;
        // Builds the effect inside the loop, one per case, and the same object then serves both
        // the run without a provider and the run without a cursor.
        std::function<std::unique_ptr<POShaderEffect>()> make;
        std::shared_ptr<VtMediaLib::GenericEffect const> model;
    };
    std::vector<Case> const cases = {
        {"POShaderEffectCursorHighlight",
         [&] { return std::make_unique<POShaderEffectCursorHighlight>(m_shared->shaders()); }, highlight(10)},
        {"POShaderEffectCursorSpotlight",
         [&] { return std::make_unique<POShaderEffectCursorSpotlight>(m_shared->shaders()); },
         modelEffect("CursorSpotlight", {})},
        {"POShaderEffectCursorMagnify",
         [&] { return std::make_unique<POShaderEffectCursorMagnify>(m_shared->shaders()); },
         modelEffect("CursorMagnify", {})},
    };
    TestPicture picture(RecordingClip::kWidth, RecordingClip::kHeight, kGrey);
    // Calls applyEffect directly, because runOnClip would pass the recording's provider; the
    // framebuffer and projection are therefore set up here.
    auto const& fbo = m_shared->multiTextureFBO();
    fbo->updateTextures(picture.width(), picture.height());
    TextureEffectParams params;
    params.setCoordinatesAsBox(RecordingClip::kWidth, RecordingClip::kHeight);
    ScopedBasicOrthoState ortho(picture.width(), picture.height());
    for (Case const& c : cases) {
        auto const effect = c.make();
        // Capturing starts right before the call and ends with GetCapturedStderr, so the text
        // holds this call's output and nothing from the setup.
        testing::internal::CaptureStderr();
        GLuint const result = effect->applyEffect(picture.texture(), fbo, recording.clip(), nullptr, &params,
                                                  0, c.model, nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("Veltrano [warn] In ") + c.name +
                      "::applyEffect screenMetaDataProvider is NULL!\n");
        // The very same texture name comes back, not a copy with equal pixels.
        EXPECT_EQ(result, picture.texture()) << c.name;
        // A recording without cursor positions: quietly nothing.
        testing::internal::CaptureStderr();
        // serveCursorAt is not called in this test, so the provider exists but has no position to
        // give; unlike a null provider, that must not log a warning.
        EXPECT_EQ(effect->applyEffect(picture.texture(), fbo, recording.clip(), recording.provider(), &params,
                                      0, c.model, nullptr),
                  picture.texture())
            << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
    }
}

} // namespace
