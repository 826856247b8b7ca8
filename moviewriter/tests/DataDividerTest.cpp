/*
 * Feeds DataDivider inputs of various sizes and checks what comes out, what stays pending and that
 * no byte is lost or moved. filter returns true when the output is in out, even if that is empty,
 * and false when the input is already whole chunks with nothing waiting, so the caller can use its
 * own bytes.
 */
#include "moviewriter/DataDivider.h"

#include <gtest/gtest.h>
#include <numeric>
#include <stdexcept>
#include <vector>

using VtRenderLib::DataDivider;

namespace {

// The values wrap from 255 to 0.
std::vector<std::uint8_t> counting(std::size_t size, std::uint8_t first) {
    std::vector<std::uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

// 1470 frames of 16-bit stereo per call against 1024-frame packets: every chunk is whole packets,
// the rest waits, and the bytes come out in the order they went in.
TEST(DataDivider, CutsVideoFrameSizedSoundIntoWholePackets) {
    DataDivider divider(4096);
    std::vector<std::uint8_t> all;
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> joined;
    struct Step {
        std::uint32_t output;
        std::uint32_t pending;
    };
    // 5880 is 4096 + 1784. Next, 1784 + 5880 = 7664 leaves 3568, then 9448 gives two chunks and
    // leaves 1256.
    for (Step const step : {Step{4096, 1784}, Step{4096, 3568}, Step{8192, 1256}, Step{4096, 3040}}) {
        // Starts where the last input's count stopped, so swapped pieces would show in the final
        // comparison.
        std::vector<std::uint8_t> const input = counting(5880, std::uint8_t(all.size()));
        all.insert(all.end(), input.begin(), input.end());
        ASSERT_TRUE(divider.filter(input.data(), std::uint32_t(input.size()), out));
        EXPECT_EQ(out.size(), step.output);
        EXPECT_EQ(divider.pendingLength(), step.pending);
        joined.insert(joined.end(), out.begin(), out.end());
    }
    joined.insert(joined.end(), divider.pending(), divider.pending() + divider.pendingLength());
    EXPECT_EQ(joined, all);
}

TEST(DataDivider, WholeChunksPassAndShortOnesWait) {
    DataDivider divider(4096);
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> const whole = counting(8192, 0);
    EXPECT_FALSE(divider.filter(whole.data(), 4096, out));
    EXPECT_FALSE(divider.filter(whole.data(), 8192, out));
    EXPECT_TRUE(out.empty());

    EXPECT_TRUE(divider.filter(whole.data(), 4095, out));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(divider.pendingLength(), 4095u);
    // With bytes waiting even a whole chunk goes through them.
    EXPECT_TRUE(divider.filter(whole.data(), 4096, out));
    // 4095 + 4096 = 8191 bytes, one short of a second chunk.
    EXPECT_EQ(out.size(), 4096u);
    EXPECT_EQ(divider.pendingLength(), 4095u);
}

TEST(DataDivider, NewSizeStartsOverAndZeroIsRefused) {
    DataDivider divider;
    EXPECT_EQ(divider.desiredSize(), 2048u);
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> const bytes = counting(100, 0);
    // Leaves 100 bytes waiting for the new size to drop.
    divider.filter(bytes.data(), 100, out);
    divider.setDesiredSize(4096);
    EXPECT_EQ(divider.desiredSize(), 4096u);
    EXPECT_EQ(divider.pendingLength(), 0u);
    EXPECT_THROW(divider.setDesiredSize(0), std::invalid_argument);
    EXPECT_THROW(DataDivider{0}, std::invalid_argument);
}

} // namespace
