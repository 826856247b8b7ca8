/*
 * Checks the run coder for maps of values 0 to 3. Each coded byte holds the value in its top two
 * bits and the run length in its low six, so one byte covers at most 63 entries. Both directions
 * return the number of bytes written, or -1 when the output doesn't fit.
 */
#include "screencodec/general/BlockHeaderCompressor.h"

#include <gtest/gtest.h>
#include <vector>

using namespace VtScreenCodec;

namespace {
std::vector<uint8_t> compressed(std::vector<uint8_t> const& values) {
    BlockHeaderCompressor c;
    // Each run covers at least one value, so the coded form is never longer than the input.
    std::vector<uint8_t> out(values.size());
    int32_t const n = c.compress(values.data(), int32_t(values.size()), out.data(), int32_t(out.size()));
    EXPECT_GE(n, 0);
    out.resize(size_t(n < 0 ? 0 : n));
    return out;
}
} // namespace

TEST(BlockHeaderCompressorTest, RunsOfAtMostSixtyThreeRoundTrip) {
    // 100 zeros split into 63 and 37, giving 0x3F and 0x25; two threes give 3 * 64 + 2 = 0xC2.
    const struct {
        std::vector<uint8_t> values;
        std::vector<uint8_t> runs;
    } cases[] = {
        {std::vector<uint8_t>(100, 0), {0x3F, 0x25}},
        {{1, 2, 3, 3, 0}, {0x41, 0x81, 0xC2, 0x01}},
        {std::vector<uint8_t>(126, 2), {0xBF, 0xBF}},
        {{}, {}},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(compressed(c.values), c.runs);
        BlockHeaderCompressor bh;
        // The filler 9 is no possible map value, so an entry left unwritten shows up.
        std::vector<uint8_t> back(c.values.size(), 9);
        EXPECT_EQ(bh.decompressSafe(c.runs.data(), int32_t(c.runs.size()), back.data(), int32_t(back.size())),
                  int32_t(c.values.size()));
        EXPECT_EQ(back, c.values);
    }
}

TEST(BlockHeaderCompressorTest, KeepsOnlyTheLowTwoBits) {
    // 7 becomes 3 and 4 becomes 0, so the result is two threes and one zero.
    EXPECT_EQ(compressed({7, 7, 4}), (std::vector<uint8_t>{0xC2, 0x01}));
}

TEST(BlockHeaderCompressorTest, RefusesRunsPastTheCapacity) {
    BlockHeaderCompressor bh;
    // Value 1, run length 5.
    uint8_t const run5 = 0x45;
    std::vector<uint8_t> out(8, 9);
    EXPECT_EQ(bh.decompressSafe(&run5, 1, out.data(), 4), -1);
    EXPECT_EQ(bh.decompress(&run5, 1, out.data(), 4), -1);
    EXPECT_EQ(out[4], 9) << "nothing is written past the capacity";
    // The plain form accepts a shorter result; the safe form wants the map full.
    EXPECT_EQ(bh.decompress(&run5, 1, out.data(), 6), 5);
    EXPECT_EQ(bh.decompressSafe(&run5, 1, out.data(), 6), -1);
    EXPECT_EQ(bh.decompressSafe(&run5, 1, out.data(), 5), 5);
}

TEST(BlockHeaderCompressorTest, CompressRefusesATooSmallOutput) {
    BlockHeaderCompressor bh;
    std::vector<uint8_t> const values{0, 1, 2, 3};
    std::vector<uint8_t> out(4, 9);
    // Four different values need four run bytes, one more than the capacity given.
    EXPECT_EQ(bh.compress(values.data(), 4, out.data(), 3), -1);
    EXPECT_EQ(out[3], 9);
}
