/*
 * Checks how a CPBitmap sizes its buffer, looks up single pixels, writes a text PPM and takes
 * pixels read back from OpenGL. The plain tests fill the buffer by hand and need no GL context.
 * The read-back test runs on the GlTest fixture and draws into a framebuffer of its own before
 * filling the bitmap.
 */
#include "rendering/core/CPBitmap.h"

#include "GlTestSupport.h"
#include "fixtures/MediaFixtures.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace VtRenderLib;
using VtRenderLibTest::GlTest;

namespace {

CPBitmap deviceBitmap(int width, int height) {
    return CPBitmap(width, height, 4, CPBitmap::kPixelFormatBGRA, CPBitmap::kDeviceRGB);
}

TEST(CPBitmapTest, PixelAtOutsideTheBitmapIsZero) {
    CPBitmap bitmap = deviceBitmap(3, 2);
    std::fill(bitmap.pixels(), bitmap.pixels() + bitmap.bufferLength(), 0xAB);
    struct Case {
        int x, y;
        std::uint32_t expected;
    };
    // Without its own check on x, (3, 0) would land on the first pixel of row 1, which holds 0xAB
    // bytes, so the zero shows that each axis is tested separately.
    for (Case c : {Case{0, 0, 0xABABABABu}, Case{2, 1, 0xABABABABu}, Case{3, 0, 0u}, Case{0, 2, 0u},
                   Case{-1, 0, 0u}, Case{0, -1, 0u}})
        EXPECT_EQ(bitmap.pixelAt(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(CPBitmapTest, EmptyBitmapHasNoBytes) {
    EXPECT_EQ(deviceBitmap(0, 0).bufferLength(), 0u);
}

TEST(CPBitmapTest, PixelAtOfNarrowPixelsStaysInsideTheBuffer) {
    CPBitmap bitmap(2, 1, 1, CPBitmap::kPixelFormatBGRA, CPBitmap::kDeviceRGB);
    bitmap.pixels()[0] = 1;
    bitmap.pixels()[1] = 2;
    EXPECT_EQ(bitmap.bufferLength(), 2u);
    // With one byte a pixel, reading four bytes at pixel 1 would run past the two-byte buffer.
    // Only the pixel's own byte counts, which gives 2.
    EXPECT_EQ(bitmap.pixelAt(1, 0), 2u);
}

TEST(CPBitmapTest, WritePPMWritesRedGreenBlueRowByRow) {
    VtMediaLibTest::ScratchFolder folder;
    CPBitmap bitmap = deviceBitmap(2, 1);
    unsigned char const bgra[] = {1, 2, 3, 4, 10, 20, 30, 40};
    std::copy(std::begin(bgra), std::end(bgra), bitmap.pixels());
    bitmap.writePPM(folder.file("out.ppm"));
    std::ifstream in(folder.file("out.ppm"));
    std::stringstream text;
    text << in.rdbuf();
    // The bytes 1, 2, 3, 4 are blue, green, red, alpha, so the text reads 3 2 1 and the alpha is
    // dropped.
    EXPECT_EQ(text.str(), "P3\n2 1\n255\n3 2 1 30 20 10 \n");

    bitmap.writePPM(folder.file("missing/out.ppm"));
    EXPECT_FALSE(std::ifstream(folder.file("missing/out.ppm")).good());
}

class CPBitmapReadBackTest : public GlTest {};

TEST_F(CPBitmapReadBackTest, ReadBackGivesBlueFirstAndTheBottomRowFirst) {
    VtRenderLibTest::PlainFramebuffer target(2, 2);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, target.framebuffer);
    glClearColor(1.0f, 128.0f / 255.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // The scissor limits the second clear to GL's row 0, the bottom one, which turns blue while
    // the top row stays orange.
    glScissor(0, 0, 2, 1);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    CPBitmap bitmap = deviceBitmap(2, 2);
    glReadPixels(0, 0, 2, 2, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, bitmap.pixels());
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);

    unsigned char const* bottom = bitmap.pixels();
    unsigned char const* top = bitmap.pixels() + 2 * 4;
    EXPECT_EQ(std::vector<int>(bottom, bottom + 4), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<int>(top, top + 4), (std::vector<int>{0, 128, 255, 255}));
    // Alpha, red, green, blue from the high byte down in a little-endian word.
    EXPECT_EQ(bitmap.pixelAt(1, 1), 0xFFFF8000u);
}

} // namespace
