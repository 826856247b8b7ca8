/*
 * Covers the base types under the media writer: object release, exceptions carrying a code,
 * rectangle conversion and KryImage. The image tests set pixel bytes directly, run one operation
 * and compare the bytes in memory, so they fix channel order as well as arithmetic. They rely on
 * an image built with a null pixel pointer having its own buffer, and some on that buffer starting
 * at zero. The remaining ones check who owns pixels, buffers and drawing contexts.
 */
#include "fixtures/MediaFixtures.h"
#include "vtbase/KryException.h"
#include "vtbase/KryImage.h"
#include "vtbase/KryRect.h"
#include "vtbase/Object.h"

#include <array>
#include <cairo.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

using namespace VtBase;

namespace {

struct Probe : Object {
    explicit Probe(bool* gone) : m_gone(gone) {}
    // Writes through a borrowed flag, so the flag must outlive the object.
    ~Probe() override { *m_gone = true; }
    bool* m_gone;
};

} // namespace

// Releasing an object that was never retained deletes it at once. With two holds, only the second
// release does.
TEST(ObjectTest, ReleaseDeletesWhenNoHolderIsLeft) {
    bool gone = false;
    (new Probe(&gone))->release();
    EXPECT_TRUE(gone);

    gone = false;
    auto* kept = new Probe(&gone);
    kept->retain();
    kept->retain();
    kept->release();
    EXPECT_FALSE(gone);
    kept->release();
    EXPECT_TRUE(gone);
}

TEST(KryExceptionTest, SetupExceptionAppendsTheCode) {
    SetupException e("Unable to create video track.", -50);
    EXPECT_STREQ(e.what(), "Unable to create video track., errCode = -50");
    EXPECT_EQ(e.errCode, -50);
    // Read through the base reference too, to show that the code is part of the base's message.
    KryException const& base = e;
    EXPECT_STREQ(base.what(), "Unable to create video track., errCode = -50");
}

TEST(KryRectTest, FlipsAndConverts) {
    tagKryRect r = KryRectCreate(10, 20, 30, 40);
    KryRectConvertToBottomLeftOrigin(r, 100);
    // The flip measures y from the other edge: 100 - 20 - 40 = 40. The same sum flips it back: 100
    // - 40 - 40 = 20.
    EXPECT_EQ(r.y, 40);
    KryRectConvertToTopLeftOrigin(r, 100);
    EXPECT_EQ(r.y, 20);
    QTRect q;
    KryRectConvertToQTRect(r, q);
    EXPECT_EQ(q.top, 20);
    EXPECT_EQ(q.left, 10);
    // QTRect stores edges, not sizes: bottom is 20 + 40 and right is 10 + 30. The way back
    // subtracts them again.
    EXPECT_EQ(q.bottom, 60);
    EXPECT_EQ(q.right, 40);
    tagKryRect back = KryRectCreateFromQTRect(q);
    EXPECT_EQ(back.x, 10);
    EXPECT_EQ(back.width, 30);
    EXPECT_EQ(back.height, 40);
}

namespace {

using Pixel = std::array<uint8_t, 4>;

// One pair of formats with the pixel bytes in memory order: src is blended over dst and must give
// expected.
struct BlendCase {
    uint32_t dstFormat;
    uint32_t srcFormat;
    Pixel src;
    Pixel dst;
    Pixel expected;
};

} // namespace

class AlphaBlitTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(AlphaBlitTest, BlendsOnePixel) {
    BlendCase const& c = GetParam();
    KryImage dst(1, 1, c.dstFormat, 4, nullptr);
    KryImage src(1, 1, c.srcFormat, 4, nullptr);
    std::copy(c.dst.begin(), c.dst.end(), dst.data());
    std::copy(c.src.begin(), c.src.end(), src.data());
    dst.alphaBlit(src, KryRectCreate(0, 0, 1, 1));
    EXPECT_EQ(Pixel({dst.data()[0], dst.data()[1], dst.data()[2], dst.data()[3]}), c.expected);
}

// In the half case 255 * 128 / 255 gives 128. Wherever blending takes place the result is opaque,
// so a transparent source over alpha 4 still leaves alpha 255. The rows also fix the source
// layouts: k32ARGBPixelFormat is read with alpha in its last byte and k32RGBAPixelFormat with
// alpha in its first, so {10, 20, 30, 255} and {255, 10, 20, 30} give the same result.
INSTANTIATE_TEST_SUITE_P(
    Formats, AlphaBlitTest,
    ::testing::Values(
        // opaque source replaces, transparent keeps, half blends 255 over 0 to 128
        BlendCase{k32BGRAPixelFormat, k32BGRAPixelFormat, {10, 20, 30, 255}, {1, 2, 3, 4}, {10, 20, 30, 255}},
        BlendCase{k32BGRAPixelFormat, k32BGRAPixelFormat, {10, 20, 30, 0}, {1, 2, 3, 4}, {1, 2, 3, 255}},
        BlendCase{
            k32BGRAPixelFormat, k32BGRAPixelFormat, {255, 255, 255, 128}, {0, 0, 0, 0}, {128, 128, 128, 255}},
        BlendCase{k32ARGBPixelFormat, k32ARGBPixelFormat, {10, 20, 30, 255}, {1, 2, 3, 4}, {255, 10, 20, 30}},
        BlendCase{k32ARGBPixelFormat, k32RGBAPixelFormat, {255, 10, 20, 30}, {1, 2, 3, 4}, {255, 10, 20, 30}},
        BlendCase{k32BGRAPixelFormat, k32ARGBPixelFormat, {10, 20, 30, 255}, {1, 2, 3, 4}, {30, 20, 10, 255}},
        BlendCase{k32BGRAPixelFormat, k32RGBAPixelFormat, {255, 10, 20, 30}, {1, 2, 3, 4}, {30, 20, 10, 255}},
        // a pair that is not blended leaves the destination as it was
        BlendCase{k32ARGBPixelFormat, k32BGRAPixelFormat, {10, 20, 30, 255}, {1, 2, 3, 4}, {1, 2, 3, 4}}));

TEST(KryImageTest, AlphaBlitClipsToTheDestination) {
    KryImage dst(4, 1, k32BGRAPixelFormat, 4, nullptr);
    KryImage src(4, 1, k32BGRAPixelFormat, 4, nullptr);
    std::fill(src.data(), src.data() + 16, uint8_t(200));
    std::vector<uint8_t> before(dst.data(), dst.data() + 16);
    // Column 10 lies wholly outside the 4-pixel row, so not a byte may change.
    dst.alphaBlit(src, KryRectCreate(10, 0, 4, 1));
    EXPECT_EQ(std::vector<uint8_t>(dst.data(), dst.data() + 16), before);

    // Past the right edge: only columns 2 and 3 change, read from the source's first columns.
    src.data()[0] = 255, src.data()[3] = 255;
    dst.alphaBlit(src, KryRectCreate(2, 0, 4, 1));
    EXPECT_EQ(dst.data()[0], 0);
    EXPECT_EQ(dst.data()[4], 0);
    // Bytes 8 and 11 are the first channel and the alpha of column 2, which takes the source's
    // column 0, made opaque above.
    EXPECT_EQ(dst.data()[8], 255);
    EXPECT_EQ(dst.data()[11], 255);
}

TEST(KryImageTest, AlphaBlitOfAPlacementLargerThanTheSourceBlendsOnlyTheSourcesPixels) {
    KryImage dst(4, 3, k32BGRAPixelFormat, 4, nullptr);
    KryImage src(2, 1, k32BGRAPixelFormat, 4, nullptr);
    std::fill(src.data(), src.data() + 8, uint8_t(255));
    // The placement asks for 3 by 2 pixels but the source has only 2 by 1. Column 3 of row 1 and
    // all of row 2 lie inside the placement with no source pixel behind them.
    dst.alphaBlit(src, KryRectCreate(1, 1, 3, 2));
    // Row 1, columns 1 and 2, take the opaque source; everything else stays as it was.
    for (uint32_t r = 0; r < 3; ++r) {
        for (uint32_t c = 0; c < 4; ++c) {
            // Rows are packed at 4 pixels of 4 bytes: row 1, column 2 starts at byte (4 + 2) * 4 =
            // 24.
            uint8_t const* pixel = dst.data() + (r * 4 + c) * 4;
            bool const blended = r == 1 && (c == 1 || c == 2);
            EXPECT_EQ(pixel[0], blended ? 255 : 0) << r << ", " << c;
            EXPECT_EQ(pixel[3], blended ? 255 : 0) << r << ", " << c;
        }
    }
}

TEST(KryImageTest, SwapBytesTwiceRestoresBytesAndFormat) {
    for (uint32_t format : {k32ARGBPixelFormat, k32BGRAPixelFormat, k32RGBAPixelFormat}) {
        KryImage image(1, 1, format, 4, nullptr);
        uint8_t bytes[4] = {1, 2, 3, 4};
        std::copy(bytes, bytes + 4, image.data());
        image.swapBytes();
        EXPECT_EQ(image.data()[0], 4);
        // Reversing the bytes exchanges the ARGB and BGRA labels, while an RGBA image keeps its
        // label although its bytes are reversed.
        EXPECT_EQ(image.pixelFormat(), format == k32ARGBPixelFormat   ? k32BGRAPixelFormat
                                       : format == k32BGRAPixelFormat ? k32ARGBPixelFormat
                                                                      : k32RGBAPixelFormat);
        image.swapBytes();
        EXPECT_EQ(image.pixelFormat(), format);
        EXPECT_TRUE(std::equal(bytes, bytes + 4, image.data()));
    }
}

TEST(KryImageTest, FlipOfLentPixelsLeavesTheCallersMemory) {
    std::vector<uint8_t> mine = {1, 1, 1, 1, 2, 2, 2, 2};
    // Passing a pointer lends the pixels: the image reads the caller's memory until an operation
    // needs to change it.
    KryImage image(1, 2, k32BGRAPixelFormat, 4, mine.data());
    EXPECT_FALSE(image.ownsData());
    image.flipInPlace();
    EXPECT_TRUE(image.ownsData());
    EXPECT_NE(image.data(), mine.data());
    EXPECT_EQ(image.data()[0], 2);
    // Each row is one 4-byte pixel, so byte 4 begins the second row, which now holds the former
    // first.
    EXPECT_EQ(image.data()[4], 1);
    EXPECT_EQ(mine[0], 1);
}

TEST(KryImageTest, PixelBufferWrapsThePixelsAndIsCachedPerFormat) {
    KryImage image(8, 2, k32BGRAPixelFormat, 4, nullptr);
    PixelBufferRef bgra = image.getCVPixelBufferWithPixelFormat(k32BGRAPixelFormat);
    // The same address means no copy: writes to the image show up in the buffer. A row is 8 * 4 =
    // 32 bytes.
    EXPECT_EQ(bgra->baseAddress, image.data());
    EXPECT_EQ(bgra->bytesPerRow, 32u);
    // Without a format argument the image's own format is used, which finds the buffer made above.
    EXPECT_EQ(image.getCVPixelBuffer(), bgra);
    EXPECT_NE(image.getCVPixelBufferWithPixelFormat(k32ARGBPixelFormat), bgra);

    // A default-constructed image has no pixels to wrap, so asking for a buffer throws.
    KryImage empty;
    EXPECT_THROW(empty.getCVPixelBuffer(), SetupException);
}

TEST(KryImageTest, WritesPlainPpm) {
    VtMediaLibTest::ScratchFolder folder;
    KryImage image(2, 1, k32BGRAPixelFormat, 4, nullptr);
    uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::copy(bytes, bytes + 8, image.data());
    image.writePPM(folder.file("a.ppm"));
    std::ifstream in(folder.file("a.ppm"));
    std::stringstream text;
    text << in.rdbuf();
    // BGRA bytes 1 2 3 4 are written as red, green, blue, 3 2 1, and the alpha is dropped. Each
    // number is followed by a space, including the last of the row.
    EXPECT_EQ(text.str(), "P3\n2 1\n255\n3 2 1 7 6 5 \n");
}

TEST(KryImageTest, DrawsIntoItsOwnPixelsThroughItsContext) {
    KryImage image(4, 2, k32BGRAPixelFormat, 4, nullptr);
    cairo_t* context = image.getCGContextRef();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(image.getCGContextRef(), context);
    cairo_set_source_rgb(context, 1, 0, 0);
    cairo_rectangle(context, 0, 0, 2, 2);
    cairo_fill(context);
    // cairo may hold back drawing, so the surface is flushed before the pixels are read directly.
    cairo_surface_flush(image.getCGImageRef());
    EXPECT_EQ(Pixel({image.data()[0], image.data()[1], image.data()[2], image.data()[3]}),
              Pixel({0, 0, 255, 255}));
    // The rectangle covers columns 0 and 1; byte 11 is the alpha of column 2 in the first row.
    EXPECT_EQ(image.data()[8 + 3], 0); // column 2 untouched
    image.releaseCGContextRef();

    KryImage copy(image);
    // The copy must have a surface of its own, or drawing into one image would change the other.
    EXPECT_NE(copy.getCGImageRef(), image.getCGImageRef());
}
