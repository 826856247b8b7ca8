#include "screencodec/block/BlockTypeMap.h"

#include "screencodec/DirtyRects.h"

#include <gtest/gtest.h>
#include <vector>

using namespace VtScreenCodec;

TEST(BlockTypeMapTest, PacksRunsOfAtMostSixtyThree) {
    const struct {
        std::vector<uint8_t> map;
        std::vector<uint8_t> runs;
    } cases[] = {
        {std::vector<uint8_t>(200, 0), {0x3F, 0x3F, 0x3F, 0x0B}},
        {{1, 2, 1, 2}, {0x41, 0x81, 0x41, 0x81}},
        {std::vector<uint8_t>(64, 3), {0xFF, 0xC1}},
        {std::vector<uint8_t>(100, 1), {127, 101}},
    };
    for (auto const& c : cases) {
        std::vector<uint8_t> out(4 + c.map.size());
        const int32_t n = compressBlockHeader(out.data(), c.map.data(), int32_t(c.map.size()));
        ASSERT_EQ(n, int32_t(4 + c.runs.size()));
        EXPECT_EQ(out[0], c.runs.size());
        EXPECT_EQ(out[1] | out[2] | out[3], 0);
        EXPECT_EQ(std::vector<uint8_t>(out.begin() + 4, out.begin() + n), c.runs);
        std::vector<uint8_t> back(c.map.size(), 9);
        EXPECT_EQ(
            decompressBlockHeaderSafe(out.data(), int32_t(c.map.size()), back.data(), int32_t(back.size())),
            n);
        EXPECT_EQ(back, c.map);
    }
}

TEST(BlockTypeMapTest, UnpackingRefusesTooManyRunsAndDropsOverlongOnes) {
    const uint8_t packed[] = {3, 0, 0, 0, 0x45, 0x7F, 0x42};
    std::vector<uint8_t> map(8, 9);
    EXPECT_EQ(decompressBlockHeaderSafe(packed, 2, map.data(), 8), -1);
    // The second run (63 blocks) would pass the end: it and later runs are dropped.
    EXPECT_EQ(decompressBlockHeaderSafe(packed, 3, map.data(), 8), 7);
    EXPECT_EQ(map, (std::vector<uint8_t>{1, 1, 1, 1, 1, 9, 9, 9}));
    EXPECT_EQ(decompressBlockHeaderSafe(packed, 3, map.data(), 0), -1);
}

TEST(DirtyRectsTest, SeedsBlockRowsFromRectangles) {
    const struct {
        DirtyRect rect;
        int32_t row;
        std::vector<uint8_t> expected;
    } cases[] = {
        {{0, 0, 1, 1}, 0, {1, 0, 0, 0}},
        {{0, 0, 1, 1}, 1, {0, 0, 0, 0}},
        {{31, 8, 2, 1}, 1, {0, 1, 1, 0}},
        {{500, 0, 10, 10}, 1, {0, 0, 0, 1}}, // wholly to the right: clamped to the last block
        {{-40, 0, 50, 8}, 0, {1, 0, 0, 0}},
        {{0, 7, 64, 1}, 0, {1, 1, 1, 1}},
        {{0, 16, 64, 1}, 1, {0, 0, 0, 0}},
    };
    for (auto const& c : cases) {
        DirtyRects rects{true, {c.rect}};
        std::vector<uint8_t> types(4, 7);
        rects.initBlockType16x8(c.row, types.data(), 4);
        EXPECT_EQ(types, c.expected) << c.rect.x << "," << c.rect.y;
    }
    DirtyRects off{false, {{0, 0, 1, 1}}};
    std::vector<uint8_t> types(4, 7);
    off.initBlockType16x8(5, types.data(), 4);
    EXPECT_EQ(types, (std::vector<uint8_t>{1, 1, 1, 1}));
}
