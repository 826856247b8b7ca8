#include "screencodec/block/ColorConversion.h"

#include <gtest/gtest.h>
#include <vector>

using namespace VtScreenCodec;

namespace {

YUVBlock16x8 encodeUniform(YUVEncodeFunction f, int bpp, std::vector<uint8_t> pixel) {
    std::vector<uint8_t> pixels(16 * 8 * bpp);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = pixel[i % bpp];
    YUVBlock16x8 block;
    f(pixels.data(), 16 * bpp, block);
    return block;
}

struct ColourCase {
    int r, g, b, y, u, v;
};

} // namespace

TEST(ColorConversionTest, KnownColoursGiveTheirVideoRangeSamples) {
    const ColourCase cases[] = {
        {255, 255, 255, 235, 128, 128}, {0, 0, 0, 16, 128, 128},   {255, 0, 0, 82, 90, 240},
        {0, 255, 0, 145, 54, 34},       {0, 0, 255, 41, 240, 110}, {128, 128, 128, 126, 128, 128},
        {200, 100, 50, 123, 91, 175},
    };
    for (ColourCase const& c : cases) {
        const YUVBlock16x8 rgba =
            encodeUniform(RGBAtoYUV16x8, 4, {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 7});
        const YUVBlock16x8 bgra =
            encodeUniform(BGRAtoYUV16x8, 4, {uint8_t(c.b), uint8_t(c.g), uint8_t(c.r), 200});
        const YUVBlock16x8 rgb = encodeUniform(RGBtoYUV16x8, 3, {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b)});
        const YUVBlock16x8 bgr = encodeUniform(BGRtoYUV16x8, 3, {uint8_t(c.b), uint8_t(c.g), uint8_t(c.r)});
        for (YUVBlock16x8 const* b : {&rgba, &bgra, &rgb, &bgr}) {
            for (int i = 0; i < 128; ++i) {
                ASSERT_EQ(b->samples[i], c.y) << c.r << "," << c.g << "," << c.b;
                ASSERT_EQ(b->samples[128 + i], c.u);
                ASSERT_EQ(b->samples[256 + i], c.v);
            }
        }
    }
}

namespace {

uint8_t g_seen[8 * 16 * 4];
int32_t g_seenRowBytes;
uint8_t const* g_seenPointer;
void recordEncoder(uint8_t const* src, int32_t rowBytes, YUVBlock16x8&) {
    g_seenPointer = src;
    g_seenRowBytes = rowBytes;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16 * 4; ++x)
            g_seen[y * 64 + x] = src[y * rowBytes + x];
}
void fillDecoder(uint8_t* dst, int32_t rowBytes, YUVBlock16x8&) {
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 64; ++x)
            dst[y * rowBytes + x] = uint8_t(1 + y * 16 + x / 4);
}
} // namespace

TEST(ColorConversionTest, EdgeBlockRepeatsTheEdgeUpToFourAndZeroesTheRest) {
    // 5x3 pixels of 4 bytes, each pixel's bytes = (row, column, 9, 9) + 1.
    std::vector<uint8_t> picture(3 * 100, 0xEE);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            uint8_t* p = &picture[y * 100 + x * 4];
            p[0] = uint8_t(y + 1), p[1] = uint8_t(x + 1), p[2] = 9, p[3] = 9;
        }
    YUVBlock16x8 block;
    Partial_Encode_YUV(recordEncoder, picture.data(), 100, &block, 5, 3, 4);
    EXPECT_EQ(g_seenRowBytes, 64);
    auto at = [](int y, int x, int c) { return g_seen[y * 64 + x * 4 + c]; };
    for (int x = 5; x < 8; ++x)
        EXPECT_EQ(at(0, x, 1), 5) << "column " << x << " repeats column 4";
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(at(3, x, 0), 3) << "row 3 repeats row 2";
    for (int x = 8; x < 16; ++x)
        EXPECT_EQ(at(0, x, 1), 0);
    for (int y = 4; y < 8; ++y)
        EXPECT_EQ(at(y, 0, 0), 0);

    // Full blocks go straight to the converter.
    std::vector<uint8_t> full(8 * 64, 1);
    Partial_Encode_YUV(recordEncoder, full.data(), 64, &block, 16, 8, 4);
    EXPECT_EQ(g_seenPointer, full.data());
}

TEST(ColorConversionTest, EdgeDecodeWritesOnlyTheCoveredPixels) {
    std::vector<uint8_t> picture(8 * 100, 0xEE);
    YUVBlock16x8 block{};
    Partial_Decode_YUV(fillDecoder, picture.data(), 100, &block, 5, 3, 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 100; ++x) {
            const uint8_t expected = (y < 3 && x < 20) ? uint8_t(1 + y * 16 + x / 4) : 0xEE;
            ASSERT_EQ(picture[y * 100 + x], expected) << y << "," << x;
        }
}
