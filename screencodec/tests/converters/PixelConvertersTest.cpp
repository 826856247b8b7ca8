/*
 * Tests the conversion of 16x8 pixel blocks between packed RGB formats and planar YUV, in plain,
 * SSE2 and SSSE3 forms. Two tables list the functions per format, and most tests loop over them
 * with the plain form as the reference for the others. A few tests use fixed colours instead,
 * because agreement between the forms would not reveal a mistake they share, such as swapped
 * components. Further tests vary pointers, strides and buffer ends to show which bytes the
 * converters touch.
 */
#include "screencodec/converters/PixelConverters.h"

#include "screencodec/block/ColorConversion.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace VtScreenCodec;

namespace {

// One row per source format. The bpp field counts bytes per pixel, and tests use it both for
// strides and to pick the formats they apply to.
struct Encoders {
    char const* name;
    int bpp;
    YUVEncodeFunction plain, sse2, ssse3;
};

// Where a format has no SSSE3 form of its own, the SSE2 function fills both columns, so loops can
// call all three without a special case. The 16-bit formats appear here but not among the
// decoders, and ARGB the other way round.
const Encoders kEncoders[] = {
    {"RGBA", 4, RGBAtoYUV16x8, RGBAtoYUV16x8_SSE2, RGBAtoYUV16x8_SSE2},
    {"BGRA", 4, BGRAtoYUV16x8, BGRAtoYUV16x8_SSE2, BGRAtoYUV16x8_SSE2},
    {"RGB", 3, RGBtoYUV16x8, RGBtoYUV16x8_SSE2, RGBtoYUV16x8_SSSE3},
    {"BGR", 3, BGRtoYUV16x8, BGRtoYUV16x8_SSE2, BGRtoYUV16x8_SSSE3},
    {"RGB565", 2, RGB565toYUV16x8, RGB565toYUV16x8_SSE2, RGB565toYUV16x8_SSE2},
    {"BGR555", 2, BGR555toYUV16x8, BGR555toYUV16x8_SSE2, BGR555toYUV16x8_SSE2},
};

struct Decoders {
    char const* name;
    int bpp;
    YUVDecodeFunction plain, sse2, ssse3;
};

const Decoders kDecoders[] = {
    {"RGBA", 4, YUVtoRGBA16x8, YUVtoRGBA16x8_SSE2, YUVtoRGBA16x8_SSE2},
    {"ARGB", 4, YUVtoARGB16x8, YUVtoARGB16x8_SSE2, YUVtoARGB16x8_SSE2},
    {"BGRA", 4, YUVtoBGRA16x8, YUVtoBGRA16x8_SSE2, YUVtoBGRA16x8_SSE2},
    {"RGB", 3, YUVtoRGB16x8, YUVtoRGB16x8_SSE2, YUVtoRGB16x8_SSSE3},
    {"BGR", 3, YUVtoBGR16x8, YUVtoBGR16x8_SSE2, YUVtoBGR16x8_SSSE3},
};

// Each plane has 128 bytes, one sample per pixel, since chroma is not subsampled. In the flat
// samples array Y starts at 0, U at 128 and V at 256.
YUVBlock16x8 uniformBlock(int y, int u, int v) {
    YUVBlock16x8 b;
    std::memset(b.plane(0), y, 128);
    std::memset(b.plane(1), u, 128);
    std::memset(b.plane(2), v, 128);
    return b;
}

// First pixel's R, G, B of a decoded RGB buffer.
std::array<int, 3> decodeOne(YUVDecodeFunction f, int y, int u, int v) {
    YUVBlock16x8 b = uniformBlock(y, u, v);
    // Eight rows of 16 pixels at 3 bytes, so f has to be one of the RGB decoders.
    uint8_t out[8 * 48];
    f(out, 48, b);
    return {out[0], out[1], out[2]};
}

} // namespace

TEST(PixelConvertersTest, SixteenBitEncodersExpandToIntervalMiddles) {
    // A 5-bit component covers steps of 8 and expands to value * 8 + 4; the 6-bit green of 565
    // covers steps of 4 and adds 2. Black in 565 is therefore (4, 2, 4) and gives Y 18, while in
    // 555 it is (4, 4, 4) and gives 19.
    const struct {
        YUVEncodeFunction f;
        // 0x001F yields a high V in the 565 format, so red is in its low bits; in the 555 format
        // red is in bits 10 to 14. The top bit of a 555 word has no effect, as 0x8000 gives the
        // same result as 0x0000.
        uint16_t word;
        int y, u, v;
    } cases[] = {
        {RGB565toYUV16x8, 0x0000, 18, 129, 129}, {RGB565toYUV16x8, 0xFFFF, 233, 127, 127},
        {RGB565toYUV16x8, 0x001F, 82, 92, 238},  {RGB565toYUV16x8, 0xF800, 43, 238, 111},
        {BGR555toYUV16x8, 0x0000, 19, 128, 128}, {BGR555toYUV16x8, 0x8000, 19, 128, 128},
        {BGR555toYUV16x8, 0x7C00, 83, 91, 237},  {BGR555toYUV16x8, 0x001F, 44, 237, 110},
    };
    for (auto const& c : cases) {
        uint16_t pixels[128];
        std::fill(std::begin(pixels), std::end(pixels), c.word);
        YUVBlock16x8 b;
        // The stride is in bytes: 16 pixels of 2 bytes.
        c.f(reinterpret_cast<uint8_t*>(pixels), 32, b);
        // Sample 77 is row 4, column 13, away from the block's edges.
        EXPECT_EQ(b.samples[77], c.y) << std::hex << c.word;
        EXPECT_EQ(b.samples[128 + 77], c.u) << std::hex << c.word;
        EXPECT_EQ(b.samples[256 + 77], c.v) << std::hex << c.word;
    }
}

TEST(PixelConvertersTest, PlainDecoderArithmetic) {
    // Values outside the video range are computed first and clamped last. For (0, 128, 255) red is
    // 1.164 * (0 - 16) + 1.596 * 127, about 184; with Y 255 and neutral chroma the sum of 278 is
    // cut to 255.
    const struct {
        int y, u, v, r, g, b;
    } cases[] = {
        {16, 128, 128, 0, 0, 0},      {235, 128, 128, 255, 255, 255}, {82, 90, 240, 255, 1, 0},
        {123, 91, 175, 200, 101, 50}, {255, 128, 128, 255, 255, 255}, {240, 240, 240, 255, 126, 255},
        {128, 16, 16, 0, 255, 0},     {0, 128, 255, 184, 0, 0},       {0, 255, 128, 0, 0, 237},
    };
    for (auto const& c : cases)
        EXPECT_EQ(decodeOne(YUVtoRGB16x8, c.y, c.u, c.v), (std::array<int, 3>{c.r, c.g, c.b}))
            << c.y << "," << c.u << "," << c.v;
}

TEST(PixelConvertersTest, SimdDecodersTreatYBelowSixteenAsSixteen) {
    // With Y 0 and V 255 the plain form lets the negative luma term lower red to 184, while the
    // SIMD forms start from zero luma and reach 203. The last case agrees because the plain result
    // is negative and clamps to 0. Changing either form alone breaks these pairs.
    const struct {
        int y, u, v;
        std::array<int, 3> plain, simd;
    } cases[] = {
        {0, 128, 255, {184, 0, 0}, {203, 0, 0}},      {0, 255, 128, {0, 0, 237}, {0, 0, 255}},
        {10, 255, 255, {196, 0, 249}, {203, 0, 255}}, {15, 64, 200, {114, 0, 0}, {115, 0, 0}},
        {8, 128, 128, {0, 0, 0}, {0, 0, 0}},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(decodeOne(YUVtoRGB16x8, c.y, c.u, c.v), c.plain);
        EXPECT_EQ(decodeOne(YUVtoRGB16x8_SSE2, c.y, c.u, c.v), c.simd);
        EXPECT_EQ(decodeOne(YUVtoRGB16x8_SSSE3, c.y, c.u, c.v), c.simd);
    }
}

TEST(PixelConvertersTest, EncodeThenDecodeStaysWithinTwo) {
    // The steps 5, 7 and 11 keep the run short, at 52 * 37 * 24 = 46176 colours, and give the
    // components different sets of values.
    for (int r = 0; r < 256; r += 5)
        for (int g = 0; g < 256; g += 7)
            for (int b = 0; b < 256; b += 11) {
                // Uses the scalar functions for single colours, so the limit of 2 describes the
                // arithmetic and not a particular block converter.
                const YUVSample s = rgbToYUV(r, g, b);
                const RGBSample back = yuvToRGB(s.y, s.u, s.v);
                ASSERT_NEAR(back.r, r, 2);
                ASSERT_NEAR(back.g, g, 2);
                ASSERT_NEAR(back.b, b, 2);
            }
}

TEST(PixelConvertersTest, SimdEncodersMatchPlainForEverySixteenBitWord) {
    for (Encoders const& e : kEncoders) {
        if (e.bpp != 2)
            continue;
        // 512 blocks of 128 consecutive words cover all 65536 values.
        for (int first = 0; first < 65536; first += 128) {
            uint16_t words[128];
            for (int i = 0; i < 128; ++i)
                words[i] = uint16_t(first + i);
            YUVBlock16x8 plain, simd;
            e.plain(reinterpret_cast<uint8_t*>(words), 32, plain);
            // The SSSE3 column repeats this function for both 16-bit formats, so one comparison is
            // enough.
            e.sse2(reinterpret_cast<uint8_t*>(words), 32, simd);
            // 384 bytes are the three planes of 128 together.
            ASSERT_EQ(0, memcmp(plain.samples, simd.samples, 384)) << e.name << " from " << first;
        }
    }
}

TEST(PixelConvertersTest, SimdEncodersMatchPlainForEightBitColours) {
    // Every value of each component appears with many partners; odd pointers
    // and strides and a negative stride exercise the unaligned paths.
    std::mt19937 rng(5);
    for (Encoders const& e : kEncoders) {
        if (e.bpp == 2)
            continue;
        for (int trial = 0; trial < 300; ++trial) {
            // Every third trial uses twice the row size; the others add 1 to 5 bytes of padding,
            // so the rows drift through different alignments.
            int const stride = (trial % 3 == 0) ? 16 * e.bpp * 2 : 16 * e.bpp + 1 + trial % 5;
            std::vector<uint8_t> buffer(size_t(stride) * 8 + 64);
            // Odd trials use a regular ramp, even ones random bytes.
            for (size_t i = 0; i < buffer.size(); ++i)
                buffer[i] = uint8_t(trial % 2 ? (i * 7 + trial) : rng());
            bool const negative = trial % 4 == 1;
            // With a negative stride the source pointer is at the last row in memory and the
            // converter walks back. For trial 1 with 3 bytes per pixel the stride is 50, so it
            // starts at offset 351 and the eighth row begins at offset 1.
            uint8_t const* src =
                negative ? buffer.data() + 7 * stride + 1 : buffer.data() + (trial % 3 == 0 ? 0 : 1);
            const int32_t rowBytes = negative ? -stride : stride;
            YUVBlock16x8 plain, sse2, ssse3;
            e.plain(src, rowBytes, plain);
            e.sse2(src, rowBytes, sse2);
            e.ssse3(src, rowBytes, ssse3);
            ASSERT_EQ(0, memcmp(plain.samples, sse2.samples, 384)) << e.name << " trial " << trial;
            ASSERT_EQ(0, memcmp(plain.samples, ssse3.samples, 384)) << e.name << " trial " << trial;
        }
    }
}

TEST(PixelConvertersTest, AlignedAndUnalignedPathsAgree) {
    for (Encoders const& e : kEncoders) {
        if (e.bpp == 2)
            continue;
        // The stride of 64 is a multiple of 16, so all rows keep the alignment of the first one,
        // for 3 as well as 4 bytes per pixel.
        alignas(16) uint8_t aligned[8 * 64];
        uint8_t unalignedStore[8 * 64 + 1];
        for (int i = 0; i < 8 * 64; ++i)
            aligned[i] = unalignedStore[i + 1] = uint8_t(i * 13 + 5);
        YUVBlock16x8 a, u;
        e.ssse3(aligned, 64, a);
        e.ssse3(unalignedStore + 1, 64, u);
        ASSERT_EQ(0, memcmp(a.samples, u.samples, 384)) << e.name;
    }
}

TEST(PixelConvertersTest, SimdDecodersMatchPlainWhenYIsVideoRange) {
    std::mt19937 rng(9);
    for (Decoders const& d : kDecoders) {
        for (int trial = 0; trial < 200; ++trial) {
            YUVBlock16x8 block;
            // Y runs from 16 to 255, because below 16 the SIMD decoders differ from the plain one
            // by design. U and V take any value.
            for (int i = 0; i < 384; ++i)
                block.samples[i] = uint8_t(i < 128 ? 16 + rng() % 240 : rng());
            // Up to 6 bytes of padding follow each row, and output starts at offset 1, so most
            // rows begin unaligned.
            int const stride = 16 * d.bpp + trial % 7;
            // Guard bytes around every row show that nothing else is written.
            std::vector<uint8_t> out[3];
            for (auto& o : out)
                o.assign(size_t(stride) * 8 + 2, 0xCD);
            const YUVDecodeFunction forms[3] = {d.plain, d.sse2, d.ssse3};
            for (int f = 0; f < 3; ++f)
                forms[f](out[f].data() + 1, stride, block);
            // The comparison covers the guard bytes too, so checking them in out[0] below is
            // enough for all three forms.
            ASSERT_EQ(out[0], out[1]) << d.name;
            ASSERT_EQ(out[0], out[2]) << d.name;
            EXPECT_EQ(out[0].front(), 0xCD);
            EXPECT_EQ(out[0].back(), 0xCD);
            for (int y = 0; y < 8; ++y)
                for (int x = 16 * d.bpp; x < stride; ++x)
                    ASSERT_EQ(out[0][1 + size_t(y) * stride + x], 0xCD);
            if (d.bpp == 4) {
                // Alpha comes first in ARGB and last in the other two 4-byte formats.
                int const alphaAt = std::string(d.name) == "ARGB" ? 0 : 3;
                for (int p = 0; p < 16; ++p)
                    ASSERT_EQ(out[0][1 + 4 * p + alphaAt], 255);
            }
        }
    }
}

TEST(PixelConvertersTest, ThreeByteMembersStayInsideTheRow) {
    // A row whose 48th byte is the last byte of the buffer (seen by ASan).
    for (Encoders const& e : kEncoders) {
        if (e.bpp != 3)
            continue;
        // Exactly eight rows with no tail. The last pixel of a row occupies bytes 45 to 47, so
        // handling it with a 4-byte access at offset 45 would leave the buffer in the final row.
        std::vector<uint8_t> pixels(48 * 8, 77);
        YUVBlock16x8 block;
        e.sse2(pixels.data(), 48, block);
        e.ssse3(pixels.data(), 48, block);
    }
    for (Decoders const& d : kDecoders) {
        if (d.bpp != 3)
            continue;
        // Nothing is asserted about the contents; the writes themselves are what is being tested.
        std::vector<uint8_t> pixels(48 * 8);
        YUVBlock16x8 block = uniformBlock(100, 120, 140);
        d.sse2(pixels.data(), 48, block);
        d.ssse3(pixels.data(), 48, block);
    }
}

TEST(PixelConvertersTest, SimdEncodersMatchPlainAcrossTheColourCube) {
    // Every value of every component, against a 16-step grid of the other two.
    for (Encoders const& e : kEncoders) {
        if (e.bpp == 2)
            continue;
        std::vector<uint8_t> pixels(128 * size_t(e.bpp));
        // Pixels collect in one block across all four loops, and a comparison runs each time 128
        // are ready.
        int filled = 0, blocks = 0;
        for (int component = 0; component < 3; ++component)
            for (int v = 0; v < 256; ++v)
                for (int a = 0; a < 256; a += 17)
                    for (int b = 0; b < 256; b += 17) {
                        uint8_t* p = &pixels[size_t(filled) * e.bpp];
                        // The varied component moves through the three byte positions, and the
                        // other two take the grid values.
                        p[component] = uint8_t(v);
                        p[(component + 1) % 3] = uint8_t(a);
                        p[(component + 2) % 3] = uint8_t(b);
                        // The fourth byte changes from pixel to pixel, so a converter that let it
                        // leak into a colour would be noticed if the forms treated it differently.
                        if (e.bpp == 4)
                            p[3] = uint8_t(v ^ a);
                        if (++filled < 128)
                            continue;
                        filled = 0;
                        ++blocks;
                        YUVBlock16x8 plain, sse2, ssse3;
                        e.plain(pixels.data(), 16 * e.bpp, plain);
                        e.sse2(pixels.data(), 16 * e.bpp, sse2);
                        e.ssse3(pixels.data(), 16 * e.bpp, ssse3);
                        ASSERT_EQ(0, memcmp(plain.samples, sse2.samples, 384)) << e.name;
                        ASSERT_EQ(0, memcmp(plain.samples, ssse3.samples, 384)) << e.name;
                    }
        // 3 components * 256 values * 16 * 16 partners make 196608 pixels, or 1536 full blocks
        // with no remainder, so no pixels are left unchecked at the end.
        EXPECT_EQ(blocks, 3 * 256 * 256 / 128);
    }
}

namespace {

// A pixel of the format from its colour: the layout of each format's bytes.
std::vector<uint8_t> laidOut(std::string const& format, int r, int g, int b) {
    if (format == "RGBA")
        return {uint8_t(r), uint8_t(g), uint8_t(b), 255};
    if (format == "ARGB")
        return {255, uint8_t(r), uint8_t(g), uint8_t(b)};
    if (format == "BGRA")
        return {uint8_t(b), uint8_t(g), uint8_t(r), 255};
    if (format == "RGB")
        return {uint8_t(r), uint8_t(g), uint8_t(b)};
    // Any other name is treated as BGR, so a new table row needs its own branch above.
    return {uint8_t(b), uint8_t(g), uint8_t(r)};
}

} // namespace

TEST(PixelConvertersTest, EveryMemberKeepsItsFormatsByteOrderForKnownColours) {
    const struct {
        int r, g, b, y, u, v;
        // Pure red encodes to (82, 90, 240) and decodes with green 1 instead of 0; 100 comes back
        // as 101 in the second colour. Red and blue return exactly in all three.
        int decodedG; // one step off where the round trip loses it
    } colours[] = {
        {255, 0, 0, 82, 90, 240, 1}, {200, 100, 50, 123, 91, 175, 101}, {0, 0, 0, 16, 128, 128, 0}};
    for (auto const& c : colours) {
        for (Encoders const& e : kEncoders) {
            if (e.bpp == 2)
                continue;
            std::vector<uint8_t> pixels;
            for (int i = 0; i < 128; ++i) {
                auto pixel = laidOut(e.name, c.r, c.g, c.b);
                pixels.insert(pixels.end(), pixel.begin(), pixel.end());
            }
            for (YUVEncodeFunction f : {e.plain, e.sse2, e.ssse3}) {
                YUVBlock16x8 block;
                f(pixels.data(), 16 * e.bpp, block);
                // The same pixel, number 100, in each plane: 100, 128 + 100 and 256 + 100.
                EXPECT_EQ((std::array<int, 3>{block.samples[100], block.samples[228], block.samples[356]}),
                          (std::array<int, 3>{c.y, c.u, c.v}))
                    << e.name << " " << c.r << "," << c.g << "," << c.b;
            }
        }
        for (Decoders const& d : kDecoders) {
            YUVBlock16x8 block = uniformBlock(c.y, c.u, c.v);
            auto const expected = laidOut(d.name, c.r, c.decodedG, c.b);
            for (YUVDecodeFunction f : {d.plain, d.sse2, d.ssse3}) {
                std::vector<uint8_t> out(size_t(16 * d.bpp) * 8);
                f(out.data(), 16 * d.bpp, block);
                // Looks at the last pixel of the block, so the final bytes of the last row must
                // have the right order too.
                EXPECT_EQ(std::vector<uint8_t>(out.end() - d.bpp, out.end()), expected)
                    << d.name << " " << c.y << "," << c.u << "," << c.v;
            }
        }
    }
}

TEST(PixelConvertersTest, DecodersWithANegativeStrideWriteTheRowsBottomUp) {
    std::mt19937 rng(21);
    YUVBlock16x8 block;
    // The random block makes the rows differ, so a wrong row order cannot pass unnoticed.
    for (int i = 0; i < 384; ++i)
        block.samples[i] = uint8_t(i < 128 ? 16 + rng() % 240 : rng());
    for (Decoders const& d : kDecoders) {
        int const row = 16 * d.bpp;
        for (YUVDecodeFunction f : {d.plain, d.sse2, d.ssse3}) {
            std::vector<uint8_t> topDown(size_t(row) * 8), bottomUp(size_t(row) * 8);
            f(topDown.data(), row, block);
            // Starts at the last row and steps back: with 3 bytes per pixel the first row goes to
            // offset 336 and the eighth to 0.
            f(bottomUp.data() + 7 * row, -row, block);
            // Row y of the normal output must equal row 7 - y of the reversed one, byte for byte;
            // pixels within a row are not mirrored.
            for (int y = 0; y < 8; ++y)
                ASSERT_TRUE(std::equal(topDown.begin() + y * row, topDown.begin() + (y + 1) * row,
                                       bottomUp.begin() + (7 - y) * row))
                    << d.name << " row " << y;
        }
    }
}
