/*
 * Renders small synthetic pictures through the utility shaders and compares the pixels read back
 * with the same formula worked out on the CPU. The fixture makes a fresh set of ARB shaders for
 * each test that uses it; a test typically sets a shader's parameter, runs it in a ShaderPass over
 * a TestPicture and reads single pixels. The antialiasing test draws its own quad instead, since
 * its result depends on the model-view matrix.
 */
#include "ShaderTestSupport.h"
#include "rendering/shaders/AlphaMultiplyShader.h"
#include "rendering/shaders/AntialiasingShader.h"
#include "rendering/shaders/BlurShader.h"
#include "rendering/shaders/BlurShaderARB.h"
#include "rendering/shaders/LuminanceFilterShader.h"
#include "rendering/shaders/Shaders.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numeric>

namespace {

using namespace VtRenderLib;
using namespace VtRenderLibTest;

class UtilityProgramsTest : public GlTest {
protected:
    // The base fixture is set up before the shaders are made and torn down after they are
    // released, so the shaders exist only while its context does.
    void SetUp() override {
        GlTest::SetUp();
        m_shaders = Shaders::createARBShaders();
    }
    void TearDown() override {
        m_shaders.reset();
        GlTest::TearDown();
    }
    std::unique_ptr<Shaders> m_shaders;
};

TEST(BlurWeights, FollowTheGaussianOfTheRadius) {
    struct Case {
        float radius;
        std::array<float, 6> expected;
    };
    Case const cases[] = {
        {0.75f, {0.09383f, 0.09353f, 0.09263f, 0.09116f, 0.08914f, 0.08661f}},
        {0.1f, {0.23956f, 0.2001f, 0.11661f, 0.04741f, 0.01345f, 0.00266f}},
        {0.0f, {1, 0, 0, 0, 0, 0}},
    };
    for (Case const& c : cases) {
        auto const w = BlurShaderARB::calculateWeights(c.radius);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(w[i], c.expected[i], 0.00001) << "radius " << c.radius << " weight " << i;
    }
    for (float r = 0.0f; r <= 1.0f; r += 0.05f) {
        auto const w = BlurShaderARB::calculateWeights(r);
        // w[0] is the centre and the other five count twice, once for each side: at radius 0.75
        // that is 0.09383 + 2 * 0.45307, or 1 within rounding, so blurring keeps the overall
        // brightness.
        EXPECT_NEAR(w[0] + 2 * (w[1] + w[2] + w[3] + w[4] + w[5]), 1.0f, 1e-6) << r;
    }
}

TEST_F(UtilityProgramsTest, BlurRadiusOutsideZeroToOneIsRefused) {
    auto* blur = static_cast<BlurShaderARB*>(m_shaders->blurHorzShader());
    auto const weights = blur->weights();
    EXPECT_FALSE(blur->setBlurRadius(1.01f));
    EXPECT_FALSE(blur->setBlurRadius(-0.1f));
    // NaN compares false with everything, so a check for below 0 or above 1 alone would let it
    // through.
    EXPECT_FALSE(blur->setBlurRadius(NAN));
    EXPECT_EQ(blur->weights(), weights);
    EXPECT_TRUE(blur->setBlurRadius(0.0f));
    EXPECT_EQ(blur->weights(), (BlurShaderARB::Weights{1, 0, 0, 0, 0, 0}));
}

// A single bright column (row) spreads into the eleven weights of the default radius.
TEST_F(UtilityProgramsTest, BlurImpulseResponseIsTheElevenWeights) {
    auto const weights = BlurShaderARB::calculateWeights(0.75f);
    for (bool horizontal : {true, false}) {
        TestPicture impulse(32, 32, [horizontal](int x, int y) {
            int const along = horizontal ? x : y;
            return along == 16 ? Rgbaf{1, 1, 1, 1} : Rgbaf{0, 0, 0, 0};
        });
        BlurShader* blur = horizontal ? m_shaders->blurHorzShader() : m_shaders->blurVertShader();
        ShaderPass pass(blur, impulse);
        // Offsets run two past the five-texel reach on both sides, to show that nothing spreads
        // further. The weight depends on distance alone: k = -3 expects weights[3], about 0.0912,
        // and k = 6 expects 0.
        for (int k = -7; k <= 7; ++k) {
            double const w = std::abs(k) <= 5 ? weights[std::abs(k)] : 0.0;
            Rgbaf const got = horizontal ? pass.at(16 + k, 9) : pass.at(9, 16 + k);
            EXPECT_TRUE(nearColour(got, {w, w, w, w})) << (horizontal ? "x" : "y") << " offset " << k;
        }
    }
}

TEST_F(UtilityProgramsTest, LuminanceFilterStretchesTheBand) {
    auto const pixel = [](int x, int) { return Rgbaf{x / 15.0, 1 - x / 15.0, 0.5, 1}; };
    TestPicture ramp(16, 1, pixel);
    struct Band {
        float low, high;
    };
    for (Band band : {Band{0, 1}, Band{0.25f, 0.75f}, Band{0.5f, 0.9f}}) {
        LuminanceFilterShader* filter = m_shaders->luminanceFilterShader();
        ASSERT_TRUE(filter->setFilterBand(band.low, band.high));
        ShaderPass pass(filter, ramp);
        for (int x = 0; x < 16; ++x) {
            Rgbaf const t = quantised(pixel(x, 0));
            Rgbaf expected;
            // All four channels, alpha included, are stretched alike and clamped. With the band
            // 0.25 to 0.75, x = 6 has red 0.4 and green 0.6, which become 0.3 and 0.7; x = 15 has
            // red 1, which would be 1.5 and is cut to 1.
            for (int i = 0; i < 4; ++i)
                expected[i] = std::clamp((t[i] - band.low) / (band.high - band.low), 0.0, 1.0);
            EXPECT_TRUE(nearColour(pass.at(x, 0), expected)) << band.low << ".." << band.high << " x " << x;
        }
    }
}

TEST_F(UtilityProgramsTest, FilterBandMustLieInsideZeroToOne) {
    LuminanceFilterShader* filter = m_shaders->luminanceFilterShader();
    EXPECT_FALSE(filter->setFilterBand(0.6f, 0.4f));
    EXPECT_FALSE(filter->setFilterBand(-0.1f, 0.4f));
    EXPECT_FALSE(filter->setFilterBand(0.1f, 1.1f));
    // An empty band is accepted, while a reversed band and limits outside 0 to 1 are refused.
    EXPECT_TRUE(filter->setFilterBand(0.5f, 0.5f));
}

TEST_F(UtilityProgramsTest, AlphaMultiplyPremultipliesAndUndoesIt) {
    auto const pixel = [](int x, int) {
        Rgbaf const table[] = {
            {0.8, 0.4, 0.2, 0.5}, {0.2, 0.3, 0.4, 0.0}, {0.3, 0.2, 0.1, 0.6}, {1, 1, 1, 1}};
        return table[x];
    };
    TestPicture texels(4, 1, pixel);
    AlphaMultiplyShader* shader = m_shaders->alphaMultiplyShader();
    EXPECT_FALSE(shader->setAlphaMultiply(2));
    for (int type : {1, 0, -1}) {
        shader = m_shaders->alphaMultiplyShader();
        ASSERT_TRUE(shader->setAlphaMultiply(type));
        ShaderPass pass(shader, texels);
        for (int x = 0; x < 4; ++x) {
            Rgbaf const t = quantised(pixel(x, 0));
            Rgbaf expected = t;
            // Alpha itself stays as it was for every type, and a texel with zero alpha is left
            // unchanged when dividing. The third texel, 0.3, 0.2, 0.1 at alpha 0.6, gives about
            // 0.18, 0.12, 0.06 for type 1 and 0.5, 0.33, 0.17 for type -1.
            for (int i = 0; i < 3; ++i) {
                if (type > 0)
                    expected[i] = t[i] * t[3];
                else if (type < 0 && t[3] != 0)
                    expected[i] = t[i] / t[3];
            }
            EXPECT_TRUE(nearColour(pass.at(x, 0), expected)) << "type " << type << " x " << x;
        }
    }
}

// The quad is drawn through the model-view matrix with texture coordinates that span only a
// hundredth of a texel, so that the edge fade, which lives within a third of a percent of the
// image's extent, covers many pixels: upright and right-angled quads keep full strength, a quad
// turned by 30 degrees follows min(1, 100 sin(pi n)) across its edges.
TEST_F(UtilityProgramsTest, AntialiasingFadesOnlyTurnedQuads) {
    TestPicture white(4, 4, Rgbaf{1, 1, 1, 1});
    PlainFramebuffer target(128, 128);
    double const span = 0.01;
    auto draw = [&](double degrees) {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, target.framebuffer);
        glViewport(0, 0, 128, 128);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 128, 0, 128, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslated(64, 64, 0);
        glRotated(degrees, 0, 0, 1);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_BLEND);
        glColor4f(1, 1, 1, 1);
        glEnable(GL_TEXTURE_RECTANGLE_ARB);
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, white.texture());
        AntialiasingShader* shader = m_shaders->antialiasingShader();
        shader->setTextureCoordinateOffset(0, 0);
        shader->bind();
        glBegin(GL_QUADS);
        glTexCoord2d(0, 0);
        glVertex2d(-32, -32);
        glTexCoord2d(span, 0);
        glVertex2d(32, -32);
        glTexCoord2d(span, span);
        glVertex2d(32, 32);
        glTexCoord2d(0, span);
        glVertex2d(-32, 32);
        glEnd();
        shader->unbind();
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
        glDisable(GL_TEXTURE_RECTANGLE_ARB);
        glLoadIdentity();
    };
    for (double degrees : {0.0, 90.0, 180.0}) {
        draw(degrees);
        for (int at : {33, 40, 64, 94})
            EXPECT_EQ(readPixel(at, at), (Rgba{255, 255, 255, 255})) << degrees << " at " << at;
    }
    draw(30.0);
    double const pi = std::acos(-1.0);
    double const c = std::cos(pi / 6), s = std::sin(pi / 6);
    int checked = 0;
    for (int y = 0; y < 128; y += 3) {
        for (int x = 0; x < 128; x += 3) {
            // The pixel centre in the quad's own frame, 0 to 64 on each side.
            double const dx = x + 0.5 - 64, dy = y + 0.5 - 64;
            // Undoes the 30 degree turn and moves the origin to the quad's corner: pixel (64, 64)
            // has dx = dy = 0.5 and gives u = 32.68, v = 32.18.
            double const u = c * dx + s * dy + 32, v = -s * dx + c * dy + 32;
            if (u < 1 || v < 1 || u > 63 || v > 63)
                continue;
            // The weaker of the two edge fades wins. At u = 10 the sine term is 100 * sin(pi *
            // 0.0015625), about 0.49; it reaches 1 roughly 20 pixels in from the edge, so the
            // middle is at full strength.
            double const f =
                std::min({1.0, 100 * std::sin(pi * span * u / 64), 100 * std::sin(pi * span * v / 64)});
            EXPECT_TRUE(nearColour(ShaderPass::read(x, y), {f, f, f, f})) << x << ", " << y;
            ++checked;
        }
    }
    // The tested square is 62 by 62 pixels, sampled once in nine, so about 427 are expected; the
    // bound catches a loop that skipped nearly everything.
    EXPECT_GT(checked, 300);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

} // namespace
