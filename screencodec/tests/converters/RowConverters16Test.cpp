#include "screencodec/converters/RowConverters16.h"

#include "screencodec/converters/PixelConverters.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace VtScreenCodec;

namespace {
using RowFunction = void (*)(uint8_t const*, uint8_t const*, uint8_t const*, uint8_t*);
struct Form {
    char const* name;
    RowFunction plain, sse2;
    YUVDecodeFunction block;
    int bytes;
};
const Form kForms[] = {
    {"RGBA", YUVRowToRGBA16, YUVRowToRGBA16_SSE2, YUVtoRGBA16x8, 4},
    {"ARGB", YUVRowToARGB16, YUVRowToARGB16_SSE2, YUVtoARGB16x8, 4},
    {"BGRA", YUVRowToBGRA16, YUVRowToBGRA16_SSE2, YUVtoBGRA16x8, 4},
    {"RGB", YUVRowToRGB16, YUVRowToRGB16_SSE2, YUVtoRGB16x8, 3},
    {"BGR", YUVRowToBGR16, YUVRowToBGR16_SSE2, YUVtoBGR16x8, 3},
};
} // namespace

TEST(RowConverters16Test, RowsMatchTheBlockDecoders) {
    std::mt19937 rng(3);
    for (Form const& f : kForms) {
        for (int trial = 0; trial < 50; ++trial) {
            YUVBlock16x8 block;
            for (uint8_t& s : block.samples)
                s = uint8_t(rng());
            std::vector<uint8_t> picture(size_t(16) * f.bytes * 8);
            f.block(picture.data(), 16 * f.bytes, block);
            for (int row = 0; row < 8; ++row) {
                // One guard byte after the row shows nothing more is written.
                std::vector<uint8_t> out(size_t(16) * f.bytes + 1, 0xEE);
                f.plain(block.plane(0) + 16 * row, block.plane(1) + 16 * row, block.plane(2) + 16 * row,
                        out.data());
                ASSERT_EQ(0, std::memcmp(out.data(), picture.data() + 16 * f.bytes * row, 16 * f.bytes))
                    << f.name << " row " << row;
                EXPECT_EQ(out.back(), 0xEE) << f.name;
            }
        }
    }
}

TEST(RowConverters16Test, VectorFormsMatchPlainForVideoRangeLuma) {
    std::mt19937 rng(5);
    for (Form const& f : kForms) {
        for (int trial = 0; trial < 200; ++trial) {
            uint8_t y[16], u[16], v[16];
            for (int i = 0; i < 16; ++i) {
                y[i] = uint8_t(16 + rng() % 240);
                u[i] = uint8_t(rng());
                v[i] = uint8_t(rng());
            }
            std::vector<uint8_t> plain(size_t(16) * f.bytes + 1, 0xEE), simd(plain);
            f.plain(y, u, v, plain.data());
            f.sse2(y, u, v, simd.data());
            ASSERT_EQ(plain, simd) << f.name;
        }
    }
    // Below 16 the vector forms convert as 16.
    uint8_t y[16], u[16], v[16], y16[16];
    std::memset(y, 3, 16), std::memset(y16, 16, 16), std::memset(u, 200, 16), std::memset(v, 60, 16);
    uint8_t a[64], b[64];
    YUVRowToBGRA16_SSE2(y, u, v, a);
    YUVRowToBGRA16(y16, u, v, b);
    EXPECT_EQ(0, std::memcmp(a, b, 64));
}

TEST(RowConverters16Test, SpreadGivesFourPixelsPerVectorWithAZeroFourthByte) {
    uint8_t pixels[48];
    for (int i = 0; i < 48; ++i)
        pixels[i] = uint8_t(i + 1);
    __m128i lanes[4];
    Spread24To32_SSE2(pixels, lanes);
    for (int k = 0; k < 4; ++k) {
        alignas(16) uint8_t got[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(got), lanes[k]);
        for (int i = 0; i < 4; ++i) {
            int const p = 4 * k + i;
            EXPECT_EQ(got[4 * i + 0], pixels[3 * p]);
            EXPECT_EQ(got[4 * i + 1], pixels[3 * p + 1]);
            EXPECT_EQ(got[4 * i + 2], pixels[3 * p + 2]);
            EXPECT_EQ(got[4 * i + 3], 0);
        }
    }
}
