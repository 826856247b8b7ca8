/*
 * Checks a run-length coder that writes two equal bytes as themselves followed by a count of
 * further repeats, while a single byte stands alone. The count goes up to 255, so one code covers
 * 2 to 257 equal bytes. Both directions return the bytes written, or -1 on failure.
 */
#include "screencodec/general/RLECompressor.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace VtScreenCodec;

namespace {
// The size of out on entry is the capacity; on success it shrinks to what was written, so callers
// can compare whole vectors.
int32_t run(bool compress, std::vector<uint8_t> const& in, std::vector<uint8_t>& out) {
    RLECompressor rle;
    int32_t const n = compress
                          ? rle.compress(in.data(), int32_t(in.size()), out.data(), int32_t(out.size()))
                          : rle.decompress(in.data(), int32_t(in.size()), out.data(), int32_t(out.size()));
    if (n >= 0)
        out.resize(size_t(n));
    return n;
}
} // namespace

TEST(RLECompressorTest, CodesRunsOfTwoTo257) {
    uint8_t const c = 0x5A;
    // 258 equal bytes become a full run of 257 (c, c, 255) and one lone c; in 2, 2, 2 the third
    // byte becomes the count 1.
    const struct {
        std::vector<uint8_t> plain;
        std::vector<uint8_t> packed;
    } cases[] = {
        {{c, c}, {c, c, 0}},
        {std::vector<uint8_t>(258, c), {c, c, 255, c}},
        {std::vector<uint8_t>(257, c), {c, c, 255}},
        {{1, 2, 2, 2, 3}, {1, 2, 2, 1, 3}},
        {{}, {}},
    };
    for (auto const& k : cases) {
        std::vector<uint8_t> packed(RLECompressor::maxCompressedSize(int32_t(k.plain.size())));
        ASSERT_EQ(run(true, k.plain, packed), int32_t(k.packed.size()));
        EXPECT_EQ(packed, k.packed);
        std::vector<uint8_t> back(k.plain.size());
        ASSERT_EQ(run(false, k.packed, back), int32_t(k.plain.size()));
        EXPECT_EQ(back, k.plain);
    }
}

TEST(RLECompressorTest, RoundTripsMixedBytesWithinTheBound) {
    // The fixed seed gives the same trials on every run.
    std::mt19937 rng(7);
    for (int trial = 0; trial < 50; ++trial) {
        std::vector<uint8_t> plain;
        while (plain.size() < 2000) {
            // Runs of every length, with pairs (the worst case) common.
            size_t const len = rng() % 3 == 0 ? 2 : rng() % 300 + 1;
            // With only four values, neighbouring stretches often merge into longer runs, and some
            // pass 257.
            plain.insert(plain.end(), len, uint8_t(rng() % 4));
        }
        std::vector<uint8_t> packed(RLECompressor::maxCompressedSize(int32_t(plain.size())));
        ASSERT_GE(run(true, plain, packed), 0);
        std::vector<uint8_t> back(plain.size());
        ASSERT_EQ(run(false, packed, back), int32_t(plain.size()));
        EXPECT_EQ(back, plain);
    }
    // Neighbouring pairs differ, so each two bytes grow to three: 200 bytes in, 300 out.
    std::vector<uint8_t> pairs;
    for (int i = 0; i < 100; ++i)
        pairs.insert(pairs.end(), 2, uint8_t(i));
    std::vector<uint8_t> packed(RLECompressor::maxCompressedSize(int32_t(pairs.size())));
    EXPECT_EQ(run(true, pairs, packed), 300);
}

TEST(RLECompressorTest, DecompressReportsCorruptInput) {
    // 7, 7, 255 expands to 2 + 255 = 257 bytes, so a capacity of 257 just fits and 256 fails.
    const struct {
        std::vector<uint8_t> packed;
        int32_t capacity;
        int32_t result;
    } cases[] = {
        {{7, 7, 255}, 257, 257}, {{7, 7, 255}, 256, -1}, // the run passes the output
        {{7, 7}, 10, -1},                                // a pair without its count
        {{1, 2, 3}, 2, -1},      {{1, 2, 3}, 3, 3},
    };
    for (auto const& k : cases) {
        // One guard byte lies beyond the capacity passed to decompress.
        std::vector<uint8_t> out(size_t(k.capacity) + 1, 0xEE);
        RLECompressor rle;
        EXPECT_EQ(rle.decompress(k.packed.data(), int32_t(k.packed.size()), out.data(), k.capacity),
                  k.result);
        EXPECT_EQ(out.back(), 0xEE) << "nothing is written past the capacity";
    }
}

TEST(RLECompressorTest, CompressRefusesATooSmallOutput) {
    std::vector<uint8_t> const plain{4, 4, 5};
    std::vector<uint8_t> out(3, 0xEE);
    RLECompressor rle;
    // 4, 4, 5 packs to 4, 4, 0, 5. Capacity 2 has no room for the count, and capacity 3 none for
    // the final 5.
    EXPECT_EQ(rle.compress(plain.data(), 3, out.data(), 2), -1);
    EXPECT_EQ(out[2], 0xEE);
    EXPECT_EQ(rle.compress(plain.data(), 3, out.data(), 3), -1);
}
