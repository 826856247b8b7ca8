#include "screencodec/block/BlockEqual.h"

#include <gtest/gtest.h>
#include <vector>

using namespace VtScreenCodec;

TEST(BlockEqualTest, ComparesExactlyTheCoveredBytes) {
    const struct {
        BlockEqualFunction f;
        int bpp;
    } tests[] = {{kry_block_equal_16x8_32bpp_partial, 4},
                 {kry_block_equal_16x8_24bpp_partial, 3},
                 {kry_block_equal_16x8_16bpp_partial, 2}};
    for (auto const& t : tests) {
        for (uint32_t width = 1; width <= 16; ++width) {
            std::vector<uint8_t> a(8 * 80, 5), b(8 * 64 + 8, 5); // different row bytes
            EXPECT_EQ(t.f(a.data(), 80, b.data(), 64, width, 8), 1);
            b[7 * 64 + width * t.bpp] = 6; // just past the compared bytes
            EXPECT_EQ(t.f(a.data(), 80, b.data(), 64, width, 8), 1) << width;
            b[7 * 64 + width * t.bpp - 1] = 6; // last compared byte (alpha for 32 bpp)
            EXPECT_EQ(t.f(a.data(), 80, b.data(), 64, width, 8), 0) << width;
            EXPECT_EQ(t.f(a.data(), 80, b.data(), 64, width, 7), 1) << "row 7 not compared";
        }
        std::vector<uint8_t> a(512, 1), b(512, 2);
        EXPECT_EQ(t.f(a.data(), 64, b.data(), 64, 4, 0), 1);
        EXPECT_EQ(t.f(a.data(), 64, b.data(), 64, 0, 8), 1);
        EXPECT_EQ(t.f(a.data(), 64, b.data(), 64, 17, 8), 1);
    }
}

TEST(BlockEqualTest, FixedSizeHelpers) {
    uint8_t a[45] = {}, b[45] = {};
    b[44] = 1;
    EXPECT_TRUE(compare_21_bytes(a, b));
    EXPECT_FALSE(compare_45_bytes(a, b));
    b[2] = 1;
    EXPECT_FALSE(compare_3_bytes(a, b));
    EXPECT_TRUE(compare_3_bytes(a + 3, b + 3));
}
