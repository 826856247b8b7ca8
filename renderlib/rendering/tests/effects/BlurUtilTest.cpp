/*
 * Checks the blur helpers from the arithmetic up: first how a blur amount becomes a pass count and
 * a margin, then the pixels those passes give, then the state left by no passes at all. The pixel
 * test copies a picture into the shared framebuffer object, blurs it there and reads the
 * destination texture back, comparing it with a response calculated from the shader's own weights.
 */
#include "rendering/effects/BlurUtil.h"

#include "EffectTestSupport.h"
#include "medialib/datatypes/Quad.h"
#include "rendering/core/OpenGLUtil.h"
#include "rendering/shaders/BlurShaderARB.h"
#include "rendering/shaders/Shaders.h"

#include <gtest/gtest.h>

namespace {

using namespace VtRenderLib;
using namespace VtRenderLibTest;

TEST(BlurUtilMargin, SixTexelsPerPassOfTheBlur) {
    struct Case {
        double blur, expected;
        unsigned passes;
    };
    // Blur 33 of 50 takes 6 passes, so its margin is 6 x 6 = 36; zero and negative amounts need no
    // margin, and their pass column is not compared.
    Case const cases[] = {{0, 0, 1}, {-3, 0, 1}, {1, 6, 1}, {10, 12, 2}, {33, 36, 6}, {50, 48, 8}};
    for (Case const& c : cases) {
        EXPECT_EQ(BlurUtil::calculateMaximumBlurOffset(c.blur, 50), c.expected) << c.blur;
        if (c.blur > 0)
            EXPECT_EQ(BlurUtil::passCount(c.blur, 50), c.passes) << c.blur;
    }
}

using BlurUtilTest = EffectTest;

// One bright texel blurred with blur 10 of 50: radius 0.2, two passes each way, so its response
// is the eleven weights convolved with themselves, across and up.
TEST_F(BlurUtilTest, ImpulseAfterTwoPassesEachWay) {
    int const size = 64;
    auto const& fbo = m_shared->multiTextureFBO();
    ASSERT_TRUE(fbo->updateTextures(size, size));
    TestPicture impulse(size, size, [](int x, int y) {
        return x == 32 && y == 30 ? Rgbaf{1, 1, 1, 1} : Rgbaf{0, 0, 0, 0};
    });
    {
        ScopedBasicOrthoState ortho(size, size);
        ScopedMultiTextureFBOBinder binder(fbo);
        // With blending on, drawing would mix with what the textures already hold instead of
        // replacing it.
        glDisable(GL_BLEND);
        fbo->swapTextures(nullptr);
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, impulse.texture());
        OpenGLUtil::renderQuadAtLLZero(size, size);
        BlurUtil::applyBlur(10, 50, fbo, m_shared->shaders());
        glEnable(GL_BLEND);
    }
    auto const pixels = readTexture(fbo->destTextureID(), size, size);
    auto const w = BlurShaderARB::calculateWeights(0.2f);
    // The weights are one-sided, centre first; the bound keeps the index within 0 to 5.
    auto tap = [&](int k) { return std::abs(k) <= 5 ? static_cast<double>(w[std::abs(k)]) : 0.0; };
    auto twice = [&](int k) {
        double sum = 0;
        // Offset 10 gets only tap(5) x tap(5), and 11 gets nothing, so the window of 12 also
        // covers texels that must stay empty.
        for (int j = -5; j <= 5; ++j)
            sum += tap(j) * tap(k - j);
        return sum;
    };
    double peak = 0;
    for (int dy = -12; dy <= 12; ++dy) {
        for (int dx = -12; dx <= 12; ++dx) {
            double const v = twice(dx) * twice(dy);
            peak = std::max(peak, v);
            // Eight-bit intermediate results round each pass: allow a little more than one step.
            Rgbaf const got = pixels[static_cast<size_t>(30 + dy) * size + 32 + dx];
            EXPECT_NEAR(got[3], v, 3.0 / 255) << dx << ", " << dy;
        }
    }
    EXPECT_GT(peak, 0.01);
}

TEST_F(BlurUtilTest, ZeroPassesBindAndUnbindWithoutDrawing) {
    auto const& fbo = m_shared->multiTextureFBO();
    GLuint const dest = fbo->destTextureID();
    VtMediaLib::Quad const quad(VtMediaLib::Point(0, 0, 0), VtMediaLib::Point(0, 10, 0),
                                VtMediaLib::Point(10, 10, 0), VtMediaLib::Point(10, 0, 0));
    BlurUtil::doBlur(m_shared->shaders()->blurHorzShader(), 0.5, quad, fbo, 0);
    // An unchanged destination shows that the textures were not swapped.
    EXPECT_EQ(fbo->destTextureID(), dest);
    EXPECT_FALSE(glIsEnabled(GL_FRAGMENT_PROGRAM_ARB));
}

} // namespace
