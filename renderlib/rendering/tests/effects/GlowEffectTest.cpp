#include "EffectTestSupport.h"
#include "rendering/core/VtRenderLibLimits.h"
#include "rendering/effects/POShaderEffectBloom.h"
#include "rendering/shaders/BloomShader.h"
#include "rendering/shaders/Shaders.h"

#include <gtest/gtest.h>

namespace {

using namespace VtRenderLib;
using namespace VtRenderLibTest;

class GlowEffectTest : public EffectTest {
protected:
    void TearDown() override {
        VtRenderLibLimits::setRenderTextureSize(VtRenderLibLimits::maxTextureSize());
        EffectTest::TearDown();
    }
};

Rgbaf const kClip{0.9, 0.6, 0.2, 1};

// What the glow gives inside a uniform clip, away from its edges: the bright pass with the band
// (1 - intensity, 1), the brightening (contrast factor 2.125 at its default, offset 0.5), and the
// screen of that glow b over the clip: t (1 - b) + b.
Rgbaf uniformGlow(Rgbaf const& clip, double intensity) {
    Rgbaf const t = quantised(clip);
    double const low = 1 - intensity;
    Rgbaf out{};
    for (int i = 0; i < 4; ++i) {
        double const bright = std::clamp((t[i] - low) / (1 - low), 0.0, 1.0);
        double const b = i == 3 ? 1.0 : std::clamp((bright - 0.5) * 2.125 + 1.0, 0.0, 1.0);
        out[i] = t[i] * (1 - b) + b;
    }
    return out;
}

TEST_F(GlowEffectTest, NoRadiusGivesNoMarginAndScreensTheBrightPartOverTheClip) {
    POShaderEffectBloom glow(m_shared->shaders());
    TestPicture clip(40, 30, kClip);
    TextureEffectParams params;
    params.setCoordinatesAsBox(40, 30);
    auto const pixels = run(glow, clip, modelEffect("Glow", {{"radius", 0.0}, {"intensity", 0.5}}), &params);
    EXPECT_EQ(m_resultWidth, 40);
    EXPECT_EQ(m_resultHeight, 30);
    EXPECT_EQ(params.mediaOffsetX(), 0.0);
    EXPECT_EQ(params.mediaScaleX(), 1.0);
    for (auto [x, y] : {std::pair{3, 3}, std::pair{20, 15}, std::pair{36, 27}})
        EXPECT_TRUE(nearColour(at(pixels, x, y), uniformGlow(kClip, 0.5))) << x << ", " << y;
}

TEST_F(GlowEffectTest, NothingToDoWithoutIntensityAndRadius) {
    POShaderEffectBloom glow(m_shared->shaders());
    TestPicture clip(16, 16, kClip);
    auto const& fbo = m_shared->multiTextureFBO();
    fbo->updateTextures(16, 16);
    TextureEffectParams params;
    GLuint const result =
        glow.applyEffect(clip.texture(), fbo, nullptr, nullptr, &params, 0,
                         modelEffect("Glow", {{"radius", 0.0}, {"intensity", 0.0}}), nullptr);
    EXPECT_EQ(result, clip.texture());
}

// The catalogue radius 35 (of 100) needs a margin of 36 on each side.
TEST_F(GlowEffectTest, MarginEnlargesThePictureAndTheGlowReachesIntoIt) {
    POShaderEffectBloom glow(m_shared->shaders());
    // Large enough that the blur (30 texels at half size) cannot reach its middle from the margin.
    TestPicture clip(200, 160, kClip);
    TextureEffectParams params;
    params.setCoordinatesAsBox(200, 160);
    auto const pixels = run(glow, clip, modelEffect("Glow", {{"radius", 35.0}, {"intensity", 0.6}}), &params);
    EXPECT_EQ(m_resultWidth, 272);
    EXPECT_EQ(m_resultHeight, 232);
    EXPECT_EQ(params.mediaOffsetX(), 36.0);
    EXPECT_EQ(params.mediaOffsetY(), 36.0);
    EXPECT_EQ(params.mediaScaleX(), 1.0);
    EXPECT_EQ(params.coordinates().width(), 272.0f);
    EXPECT_FALSE(params.coordinates().textureIsFlipped());
    // Inside the clip, away from its edges, the glow is that of the uniform colour.
    EXPECT_TRUE(nearColour(at(pixels, 136, 116), uniformGlow(kClip, 0.6)));
    // In the margin only the glow shows, fading outwards to nothing at the far corner.
    Rgbaf const near = at(pixels, 30, 116);
    Rgbaf const far = at(pixels, 2, 116);
    EXPECT_GT(near[3], 0.2);
    EXPECT_LT(far[3], near[3]);
    EXPECT_LT(at(pixels, 0, 0)[3], 0.05);
}

// With the largest texture side set to 256, a 240 x 100 clip and a margin of 36 would need 312:
// everything is shrunk by 312 / 256 and the scale recorded.
TEST_F(GlowEffectTest, ThePaddedPictureIsShrunkToTheLargestTexture) {
    ASSERT_TRUE(VtRenderLibLimits::setRenderTextureSize(256));
    POShaderEffectBloom glow(m_shared->shaders());
    TestPicture clip(240, 100, kClip);
    TextureEffectParams params;
    params.setCoordinatesAsFlippedBox(240, 100);
    auto const pixels = run(glow, clip, modelEffect("Glow", {{"radius", 35.0}, {"intensity", 0.6}}), &params);
    double const s = 312.0 / 256.0;
    EXPECT_EQ(m_resultWidth, 256);
    EXPECT_EQ(m_resultHeight, static_cast<int>(172 / s));
    EXPECT_DOUBLE_EQ(params.mediaScaleX(), s);
    EXPECT_DOUBLE_EQ(params.mediaScaleY(), s);
    EXPECT_NEAR(params.mediaOffsetX(), 36 / s, 1e-4);
    EXPECT_TRUE(params.coordinates().textureIsFlipped());
    EXPECT_TRUE(nearColour(at(pixels, 128, 70), uniformGlow(kClip, 0.6)));
}

TEST_F(GlowEffectTest, BloomShaderRefusesScalesBelowOneAndSaturationsAboveOne) {
    BloomShader* bloom = m_shared->shaders()->bloomShader();
    EXPECT_FALSE(bloom->setSourceScale(0.5f));
    EXPECT_FALSE(bloom->setBloomSaturation(1.5f));
    EXPECT_FALSE(bloom->setSourceIntensity(-0.1f));
    EXPECT_TRUE(bloom->setSourceScale(1.0f));
    EXPECT_TRUE(bloom->setSourceRect(-5, 3, 1e6f, 2));
}

} // namespace
