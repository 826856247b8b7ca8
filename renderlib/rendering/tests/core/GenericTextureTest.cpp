/*
 * Creates, fills, wraps and draws textures in a live GL context and checks what GL itself holds,
 * by reading texels and GL state back. Texels are read through a short-lived framebuffer that the
 * texture is attached to. Rows uploaded from memory keep the order they were given in, whereas a
 * picture painted through cairo by a Texture subclass is stored with its top row first. Ownership
 * is checked through glIsTexture once the owning or wrapping object is gone.
 */
#include "rendering/core/GenericTexture.h"

#include "GlTestSupport.h"
#include "rendering/core/Texture.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/core/VtRenderLibLimits.h"
#include "rendering/platform/CGBitmapContext.h"

#include <cairo.h>
#include <gtest/gtest.h>

using namespace VtRenderLib;
using VtRenderLibTest::readPixel;
using VtRenderLibTest::Rgba;

namespace {

class GenericTextureTest : public VtRenderLibTest::GlTest {
protected:
    // Reads a texel of a rectangle texture by attaching it to a framebuffer.
    Rgba texel(GLuint texture, int x, int y) {
        // The attachment names the rectangle target, so a GL_TEXTURE_2D texture cannot be read
        // this way. Framebuffer 0 is bound afterwards, whatever was bound before the call.
        GLuint framebuffer = 0;
        glGenFramebuffersEXT(1, &framebuffer);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_RECTANGLE_ARB,
                                  texture, 0);
        Rgba const value = readPixel(x, y);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        glDeleteFramebuffersEXT(1, &framebuffer);
        return value;
    }
};

TEST_F(GenericTextureTest, PixelsAreRgbaRowsWithTheFirstRowAtTheBottom) {
    unsigned char const pixels[] = {
        255, 0, 0,   255, 0, 255, 0, 255, // bottom row: red, green
        0,   0, 255, 255, 9, 8,   7, 6,   // top row: blue, a grey
    };
    auto const texture = GenericTexture::create(2, 2, pixels);
    EXPECT_TRUE(glIsTexture(texture->textureID()));
    EXPECT_EQ(texture->target(), static_cast<GLenum>(GL_TEXTURE_RECTANGLE_ARB));
    EXPECT_TRUE(texture->ownsTexture());
    EXPECT_EQ(texture->flipped(), GenericTexture::kFlippedUnknown);
    EXPECT_EQ(texel(texture->textureID(), 0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(texel(texture->textureID(), 1, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(texel(texture->textureID(), 0, 1), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(texel(texture->textureID(), 1, 1), (Rgba{9, 8, 7, 6}));
    // The upload leaves nothing bound and the unpack row length as it was.
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_RECTANGLE_ARB, &bound);
    EXPECT_EQ(bound, 0);
    GLint rowLength = -1;
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
    EXPECT_EQ(rowLength, 0);

    // Texel (1, 1) is the fourth one, bytes 12 to 15, so finding 13 to 16 there shows that the
    // upload reached the end of the second row.
    unsigned char const replacement[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    texture->uploadTextureData(replacement, false);
    EXPECT_EQ(texel(texture->textureID(), 1, 1), (Rgba{13, 14, 15, 16}));
}

TEST_F(GenericTextureTest, SidesAreCutToTheRenderTextureSize) {
    // The limit outlives this test, so the old value is put back straight after the creation,
    // before an expectation can fail. With the limit at 2048 the width of 3000 is cut, while the
    // height of 100 is below it and stays.
    unsigned const previous = VtRenderLibLimits::renderTextureSize();
    ASSERT_TRUE(VtRenderLibLimits::setRenderTextureSize(2048));
    auto const texture = GenericTexture::create(3000, 100, nullptr);
    VtRenderLibLimits::setRenderTextureSize(previous);
    EXPECT_EQ(texture->width(), 2048u);
    EXPECT_EQ(texture->textureWidth(), 2048u);
    EXPECT_EQ(texture->height(), 100u);
    GLint storedWidth = 0;
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, texture->textureID());
    glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE_ARB, 0, GL_TEXTURE_WIDTH, &storedWidth);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
    EXPECT_EQ(storedWidth, 2048);
}

TEST_F(GenericTextureTest, OwnedTexturesAreDeletedWrappedOnesAreNot) {
    GLuint owned = 0;
    {
        auto const texture = GenericTexture::create2d(4, 4, nullptr);
        EXPECT_EQ(texture->target(), static_cast<GLenum>(GL_TEXTURE_2D));
        // The name is copied out of the block because the object that knows it is destroyed before
        // the last check.
        owned = texture->textureID();
        ASSERT_TRUE(glIsTexture(owned));
        auto const wrapper = GenericTexture::create(4, 4, owned, GL_TEXTURE_2D);
        EXPECT_FALSE(wrapper->ownsTexture());
        EXPECT_EQ(wrapper->textureWidth(), 4u);
    }
    EXPECT_FALSE(glIsTexture(owned));

    // The block above cannot show that a wrapper spares its texture, since the owner deletes that
    // one anyway. Here the texture comes from plain, which outlives the wrapper, so a deletion by
    // the wrapper would show.
    VtRenderLibTest::PlainFramebuffer plain(2, 2);
    { auto const wrapper = GenericTexture::create(2, 2, plain.texture, GL_TEXTURE_RECTANGLE_ARB); }
    EXPECT_TRUE(glIsTexture(plain.texture));
}

TEST_F(GenericTextureTest, FlippedStatesAboveTwoAreUnknown) {
    // The name 7 was not generated by this test; the wrapper does not own it, and only the flipped
    // state is used.
    auto const texture = GenericTexture::create(1, 1, 7, GL_TEXTURE_RECTANGLE_ARB);
    texture->setFlipped(1);
    EXPECT_EQ(texture->flipped(), GenericTexture::kFlipped);
    texture->setFlipped(7);
    EXPECT_EQ(texture->flipped(), GenericTexture::kFlippedUnknown);
}

// Paints one opaque red pixel at the lower left of its picture.
class LowerLeftDot : public Texture {
public:
    LowerLeftDot(unsigned width, unsigned height) : m_width(width), m_height(height) {}
    unsigned width() const override { return m_width; }
    unsigned height() const override { return m_height; }
    // Lets a test tell a picture drawn once from one drawn again or not at all.
    int draws = 0;

protected:
    void drawTextureContent() override {
        ++draws;
        cairo_t* cr = drawingContext()->cairo();
        cairo_set_source_rgba(cr, 1, 0, 0, 1);
        // The square at (0, 0) comes out at the lower left, so y points up in this context, unlike
        // cairo's default.
        cairo_rectangle(cr, 0, 0, 1, 1);
        cairo_fill(cr);
    }

private:
    unsigned m_width;
    unsigned m_height;
};

TEST_F(GenericTextureTest, DrawnTextureHoldsThePictureTopRowFirst) {
    LowerLeftDot dot(3, 2);
    // init leaves the new texture bound to the rectangle target, and the caller has to unbind it.
    dot.init();
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_RECTANGLE_ARB, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), dot.textureID());
    dot.unbind();
    EXPECT_EQ(dot.draws, 1);
    // The picture's bottom row is the texture's last row.
    EXPECT_EQ(texel(dot.textureID(), 0, 1), (Rgba{255, 0, 0, 255}));
    // The dot is at height 0 of a picture 2 high, which is stored row 2 - 1 - 0 = 1. The clear
    // texels at (0, 0) and (2, 1) rule out a picture stored upside down or mirrored.
    EXPECT_EQ(texel(dot.textureID(), 0, 0), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(texel(dot.textureID(), 2, 1), (Rgba{0, 0, 0, 0}));
}

TEST_F(GenericTextureTest, ATextureOfZeroWidthIsBoundButNotDrawn) {
    LowerLeftDot empty(0, 5);
    empty.init();
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_RECTANGLE_ARB, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), empty.textureID());
    // Starts at -1 so that a query that wrote nothing cannot pass for the expected 0. The query
    // reads the bound texture, so unbind has to wait until after it.
    GLint storedWidth = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE_ARB, 0, GL_TEXTURE_WIDTH, &storedWidth);
    EXPECT_EQ(storedWidth, 0);
    EXPECT_EQ(empty.draws, 0);
    empty.unbind();
}

} // namespace
