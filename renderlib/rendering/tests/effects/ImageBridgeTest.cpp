// The image bridge of the shader effects: a texture seen as an image of its size, drawn from a
// source rectangle onto a destination rectangle of a framebuffer cleared to transparent black.
#include "EffectTestSupport.h"
#include "rendering/core/FBOContext.h"
#include "rendering/effects/VisualEffectUtil.h"

#include <gtest/gtest.h>

namespace VtRenderLibTest {
namespace {

using VtRenderLib::VisualEffectUtil;
using Rectf = VtMediaLib::Rect<float>;

// Each texel tells where it came from: red is x / 16, green y / 16.
Rgbaf sourceTexel(int x, int y) {
    // The half texel puts the value at the texel centre, so a linearly filtered read at a point
    // (x, y) between centres gives x / 16 and y / 16 directly. Texel (7, 9) holds 7.5 / 16 and 9.5
    // / 16.
    return {(x + 0.5) / 16.0, (y + 0.5) / 16.0, 0.25, 1.0};
}

class ImageBridgeTest : public EffectTest {
protected:
    // The context and pixel format come from the fixture, so the base set-up must have run before
    // a test asks for a framebuffer.
    std::shared_ptr<VtRenderLib::FBOContext> framebuffer(unsigned width, unsigned height) {
        auto fbo = std::make_shared<VtRenderLib::FBOContext>();
        fbo->init(width, height, context(), pixelFormat());
        return fbo;
    }
};

TEST_F(ImageBridgeTest, ImageNamesTheTextureAndItsSize) {
    // No texture 42 is created here; the test compares the three recorded fields and draws
    // nothing.
    auto const image = VisualEffectUtil::ciImageFromTexture(42, 640, 480);
    EXPECT_EQ(image.texture, 42u);
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 480);
}

TEST_F(ImageBridgeTest, WholeFramebufferCopiesTexelForTexel) {
    TestPicture picture(16, 16, sourceTexel);
    auto fbo = framebuffer(16, 16);
    auto const image = VisualEffectUtil::ciImageFromTexture(picture.texture(), 16, 16);
    VisualEffectUtil::drawCIImageIntoFBO(image, fbo, m_shared);
    auto const pixels = readTexture(fbo->textureID(), 16, 16);
    // The corners (15, 0) and (0, 15) differ in red and green, so a flip or a swap of the axes
    // fails here although (0, 0) and (15, 15) alone could miss a swap.
    for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {7, 9}, {15, 15}}) {
        Rgbaf const got = pixels[static_cast<size_t>(y) * 16 + x];
        Rgbaf const want = sourceTexel(x, y);
        // Two steps of an 8-bit channel are about 0.008, while neighbouring texels differ by 1 /
        // 16, about 0.063, so a shift by one texel is still caught.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], want[i], 2.0 / 255) << x << "," << y << " channel " << i;
    }
}

TEST_F(ImageBridgeTest, SourceRectangleLandsAtTheOriginAtItsOwnSize) {
    TestPicture picture(16, 16, sourceTexel);
    auto fbo = framebuffer(16, 16);
    // Leftovers of an earlier pass must not show outside the drawn rectangle.
    TestPicture red(16, 16, Rgbaf{1, 0, 0, 1});
    // The whole framebuffer is painted red first; a new framebuffer that happened to be empty
    // would otherwise satisfy the check outside the rectangle without any clearing.
    VisualEffectUtil::drawCIImageIntoFBO(VisualEffectUtil::ciImageFromTexture(red.texture(), 16, 16), fbo,
                                         m_shared);

    // Without a destination rectangle the source columns 4 to 11 and rows 6 to 9 land in columns 0
    // to 7 and rows 0 to 3.
    VisualEffectUtil::drawCIImageIntoFBO(VisualEffectUtil::ciImageFromTexture(picture.texture(), 16, 16),
                                         Rectf(4, 6, 8, 4), fbo, m_shared);
    auto const pixels = readTexture(fbo->textureID(), 16, 16);
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 16 + x]; };
    Rgbaf const inside = at(2, 1);
    // Pixel (2, 1) of the result must hold source texel (6, 7), which is red 6.5 / 16 and green
    // 7.5 / 16.
    Rgbaf const want = sourceTexel(4 + 2, 6 + 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(inside[i], want[i], 2.0 / 255) << "channel " << i;
    // Pixel (10, 10) lies beyond the 8 x 4 result, and all four channels must be zero there, alpha
    // included.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(at(10, 10)[i], 0.0, 2.0 / 255) << "outside, channel " << i;
}

TEST_F(ImageBridgeTest, SourceIsScaledOntoTheDestination) {
    TestPicture picture(16, 16, sourceTexel);
    auto fbo = framebuffer(16, 16);
    // The scale of two makes filtering visible: the nearest texel would give 2.5 / 16 in red,
    // which is 0.0156 away from the expected 2.75 / 16 and outside the tolerance of 0.0078.
    VisualEffectUtil::drawCIImageIntoFBO(VisualEffectUtil::ciImageFromTexture(picture.texture(), 16, 16),
                                         Rectf(0, 0, 8, 8), Rectf(0, 0, 16, 16), fbo, m_shared);
    auto const pixels = readTexture(fbo->textureID(), 16, 16);
    // The centre of destination pixel (5, 9) samples the source at (2.75, 4.75); the picture is
    // linear between texel centres, so that reads 2.75 / 16 and 4.75 / 16.
    Rgbaf const got = pixels[static_cast<size_t>(9) * 16 + 5];
    EXPECT_NEAR(got[0], 2.75 / 16, 2.0 / 255);
    EXPECT_NEAR(got[1], 4.75 / 16, 2.0 / 255);
}

TEST_F(ImageBridgeTest, StateIsRestored) {
    TestPicture picture(4, 4, Rgbaf{0, 1, 0, 1});
    auto fbo = framebuffer(4, 4);
    // The clear colour and current colour are set to values that differ from the GL defaults, so
    // putting back the defaults instead of the caller's values would fail.
    glClearColor(0.1f, 0.2f, 0.3f, 0.4f);
    glColor4f(0.5f, 0.25f, 0.75f, 1.0f);
    GLint framebufferBefore = -1;
    // The binding is read rather than assumed to be 0, because the fixture may already have a
    // framebuffer of its own bound.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &framebufferBefore);
    VisualEffectUtil::drawCIImageIntoFBO(VisualEffectUtil::ciImageFromTexture(picture.texture(), 4, 4), fbo,
                                         m_shared);
    GLfloat clear[4] = {}, colour[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    GLint framebufferAfter = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &framebufferAfter);
    EXPECT_FLOAT_EQ(clear[2], 0.3f);
    EXPECT_FLOAT_EQ(colour[1], 0.25f);
    EXPECT_EQ(framebufferAfter, framebufferBefore);
    // Neither flag is set in this test; the expected values are the state that has to hold around
    // a draw, with blending on and rectangle textures off.
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_RECTANGLE_ARB));
}

} // namespace
} // namespace VtRenderLibTest
