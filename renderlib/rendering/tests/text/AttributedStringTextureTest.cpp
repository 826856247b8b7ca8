/*
 * Draws attributed strings into rectangle textures in a live GL context and checks the results:
 * sizes from the constructor alone, pictures by reading the texels back. The size test never calls
 * init(), while the picture test must, because it looks at the pixels. That test first measures
 * the text, then adds 10 to both sides so that a border of 5 surrounds it.
 */
#include "rendering/text/AttributedStringTexture.h"

#include "GlTestSupport.h"
#include "TextTestSupport.h"

#include <gtest/gtest.h>

using namespace VtRenderLib;

namespace {

class AttributedStringTextureTest : public VtRenderLibTest::GlTest {
protected:
    // R, G, B, A rows of the texture, first row first.
    static std::vector<unsigned char> pixels(AttributedStringTexture const& texture) {
        std::vector<unsigned char> out(static_cast<std::size_t>(texture.width()) * texture.height() * 4);
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, texture.textureID());
        glGetTexImage(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
        return out;
    }
};

TEST_F(AttributedStringTextureTest, SizesAreRoundedToWholePixels) {
    auto const string = AttributedString::createWithText("x");
    struct Row {
        float width;
        float height;
        unsigned w;
        unsigned h;
    };
    // Halves round up (10.5 gives 11), 0.49 falls to 0, and a negative width is held at 0 instead
    // of wrapping in the unsigned result.
    for (Row const& row : {Row{10.4f, 10.5f, 10, 11}, Row{0.0f, 3.0f, 0, 3}, Row{-5.0f, 0.49f, 0, 0}}) {
        AttributedStringTexture const texture(string, TextColor{}, TextSize{5, 5}, row.width, row.height);
        EXPECT_EQ(texture.width(), row.w);
        EXPECT_EQ(texture.height(), row.h);
    }
    EXPECT_EQ(AttributedStringTexture::sizeForAttributedString(AttributedString::createWithText(""), 100),
              TextSize{});
    EXPECT_EQ(AttributedStringTexture::sizeForAttributedString(nullptr, 100), TextSize{});
}

TEST_F(AttributedStringTextureTest, TextStandsOnARoundedBackgroundFromTheFirstRowDown) {
    auto const string = AttributedString::createWithRTF(VtRenderLibTest::dejaVuRtf("Top", 40));
    TextSize const size = AttributedStringTexture::sizeForAttributedString(string, 200);
    // Above 15 the texture is at least 25 rows high, so h / 2 is 12 or more and the ink check
    // below has rows 5 to 11 to accept.
    ASSERT_GT(size.height, 15.0f);
    AttributedStringTexture texture(string, TextColor{0, 0, 1, 1}, TextSize{5, 5}, size.width + 10,
                                    size.height + 10);
    texture.init();
    texture.unbind();
    auto const p = pixels(texture);
    unsigned const w = texture.width();
    unsigned const h = texture.height();
    auto const at = [&](unsigned x, unsigned y) { return &p[(y * w + x) * 4]; };
    // The corners are cut round; the middle of an edge is background.
    EXPECT_EQ(at(0, 0)[3], 0);
    EXPECT_EQ(at(w - 1, h - 1)[3], 0);
    EXPECT_EQ(at(w / 2, 0)[2], 255);
    EXPECT_EQ(at(0, h / 2)[2], 255);
    // The text's ink: none in the border, black within; capitals reach the row below the
    // border sooner than the baseline's row above the bottom border.
    int firstInkRow = -1;
    // The break leaves only the inner loop; the firstInkRow condition ends the outer one. Low blue
    // tells black text from the blue background, and full alpha leaves out the transparent
    // corners.
    for (unsigned y = 0; y < h && firstInkRow < 0; ++y)
        for (unsigned x = 0; x < w; ++x)
            if (at(x, y)[3] == 255 && at(x, y)[2] < 128) {
                firstInkRow = static_cast<int>(y);
                break;
            }
    EXPECT_GE(firstInkRow, 5);
    EXPECT_LT(firstInkRow, static_cast<int>(h) / 2);
}

} // namespace
