/*
 * Runs whole 16x8 planes through the compressor and decompressor and checks the three forms a
 * plane can take in the stream: a single value, raw samples, or transform levels. Compression
 * reads a plane and writes to a BitStreamWriter; decompression takes a BitStreamReader and returns
 * 1 on success and 0 for a stream it rejects. The plain, SSE2 and SSSE3 variants have to produce
 * the same bits and the same pixels. Some tests build or take apart a stream by hand with the
 * entropy tables, so they depend on the exact order of its fields.
 */
#include "screencodec/block/PlaneBlockCoder.h"

#include "screencodec/block/EntropyCodes.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

using namespace VtScreenCodec;

namespace {

struct SettingsDeleter {
    void operator()(KryDCT4x4Settings* s) const { deleteKryDCT4x4Settings(s); }
};
using Settings = std::unique_ptr<KryDCT4x4Settings, SettingsDeleter>;

// Both arrays use the same order, plain, SSE2, SSSE3, so one index picks a matching pair.
const PlaneCompressFunction kCompress[3] = {h261_compress_16x8_block_C, h261_compress_16x8_block_SSE2,
                                            h261_compress_16x8_block_SSSE3};
const PlaneDecompressFunction kDecompress[3] = {h261_decompress_16x8_block_C, h261_decompress_16x8_block_SSE2,
                                                h261_decompress_16x8_block_SSSE3};

struct Coded {
    std::vector<uint8_t> bytes;
    // The exact length; the byte vector is longer because of rounding and its tail.
    int64_t bits;
};

Coded encode(PlaneCompressFunction f, uint8_t const* plane, KryDCT4x4Settings const* s) {
    // The buffer starts out as 0xA5 instead of zero, so the coder cannot rely on cleared memory.
    Coded c{std::vector<uint8_t>(1024, 0xA5), 0};
    BitStreamWriter w(c.bytes.data());
    f(plane, s, w);
    c.bits = w.bitCount();
    // Keeps 8 bytes past the end, because the reader works on whole words and may look beyond the
    // last code. The tail is part of later byte comparisons, so a stray write there by one variant
    // shows up.
    c.bytes.resize(size_t(w.byteSize()) + 8);
    return c;
}

} // namespace

TEST(PlaneBlockCoderTest, UniformPlaneIsTenBitsAndExact) {
    Settings s(createKryDCT4x4Settings(2));
    for (int value : {16, 100, 235}) {
        alignas(16) uint8_t plane[128];
        std::fill(std::begin(plane), std::end(plane), uint8_t(value));
        for (int f = 0; f < 3; ++f) {
            Coded c = encode(kCompress[f], plane, s.get());
            // Two bits to select the form and eight for the value.
            EXPECT_EQ(c.bits, 10);
            BitStreamReader r(c.bytes.data());
            alignas(16) uint8_t out[128];
            ASSERT_EQ(kDecompress[f](r, s.get(), out), 1);
            EXPECT_EQ(0, memcmp(out, plane, 128));
            EXPECT_EQ(r.bitCount(), 10);
        }
    }
}

TEST(PlaneBlockCoderTest, NearlyFlatPlaneTakesTheRoundedSourceMean) {
    Settings s(createKryDCT4x4Settings(8));
    alignas(16) uint8_t plane[128];
    // 43 of the 128 samples are 101 and the rest 100, so the sum is 12843 and the rounded mean
    // (12843 + 64) / 128 = 100.
    for (int i = 0; i < 128; ++i)
        plane[i] = uint8_t(100 + (i % 3 == 0)); // same quantised DC everywhere, no AC
    int sum = 0;
    for (uint8_t p : plane)
        sum += p;
    Coded c = encode(h261_compress_16x8_block_C, plane, s.get());
    ASSERT_EQ(c.bits, 10);
    BitStreamReader r(c.bytes.data());
    alignas(16) uint8_t out[128];
    ASSERT_EQ(h261_decompress_16x8_block_C(r, s.get(), out), 1);
    for (uint8_t p : out)
        EXPECT_EQ(p, (sum + 64) / 128);
}

TEST(PlaneBlockCoderTest, NoisyPlaneFallsBackToTheExactRawForm) {
    Settings s(createKryDCT4x4Settings(2));
    std::mt19937 rng(3);
    alignas(16) uint8_t plane[128];
    for (uint8_t& p : plane)
        p = (rng() & 1) ? 16 : 235; // sharp noise: many large levels
    for (int f = 0; f < 3; ++f) {
        Coded c = encode(kCompress[f], plane, s.get());
        // The raw form costs exactly kMaxPlaneBits, whatever the samples are.
        EXPECT_EQ(c.bits, kMaxPlaneBits);
        EXPECT_EQ(c.bytes[0] & 3, 1); // stream bits 1, 0
        BitStreamReader r(c.bytes.data());
        alignas(16) uint8_t out[128];
        ASSERT_EQ(kDecompress[f](r, s.get(), out), 1);
        EXPECT_EQ(0, memcmp(out, plane, 128));
    }
}

TEST(PlaneBlockCoderTest, VariantsWriteIdenticalBitsAndDecodeCloseToTheSource) {
    std::mt19937 rng(11);
    for (int q : {2, 5, 8, 14}) {
        Settings s(createKryDCT4x4Settings(q));
        for (int trial = 0; trial < 40; ++trial) {
            alignas(16) uint8_t plane[128];
            for (int i = 0; i < 128; ++i) { // smooth gradients with a little texture
                int const x = i % 16, y = i / 16;
                // The largest value is 40 + 90 + 63 + 12 = 205, so nothing wraps in the conversion
                // to uint8_t. Every fourth trial has no texture at all.
                plane[i] = uint8_t(40 + 6 * x + 9 * y + (trial % 4) * int(rng() % 5));
            }
            Coded c[3];
            for (int f = 0; f < 3; ++f)
                c[f] = encode(kCompress[f], plane, s.get());
            ASSERT_EQ(c[0].bits, c[1].bits);
            ASSERT_EQ(c[0].bits, c[2].bits);
            ASSERT_EQ(c[0].bytes, c[1].bytes);
            ASSERT_EQ(c[0].bytes, c[2].bytes);
            EXPECT_LT(c[0].bits, kMaxPlaneBits);
            alignas(16) uint8_t out[3][128];
            for (int f = 0; f < 3; ++f) {
                // All three decoders read the stream of the plain compressor, and each must stop
                // at exactly its last bit.
                BitStreamReader r(c[0].bytes.data());
                ASSERT_EQ(kDecompress[f](r, s.get(), out[f]), 1);
                ASSERT_EQ(r.bitCount(), c[0].bits);
            }
            ASSERT_EQ(0, memcmp(out[0], out[1], 128));
            ASSERT_EQ(0, memcmp(out[0], out[2], 128));
            // The allowed error grows with the quantiser step: 6 at level 2, 30 at level 14.
            for (int i = 0; i < 128; ++i)
                ASSERT_NEAR(out[0][i], plane[i], 2 * q + 2) << "q " << q;
        }
    }
}

TEST(PlaneBlockCoderTest, DCOfTheSecondBandIsADifferenceToTheLastOfTheFirst) {
    Settings s(createKryDCT4x4Settings(8));
    alignas(16) uint8_t plane[128];
    // Sub-blocks (0,0)..(0,3) at 64, 64, 64, 128; (1,0) at 128: its
    // difference to (0,3) is 0, to (0,0) it would not be.
    for (int i = 0; i < 128; ++i) {
        int const x = i % 16, y = i / 16;
        plane[i] = uint8_t(y < 4 && x < 12 ? 64 : 128);
    }
    Coded c = encode(h261_compress_16x8_block_C, plane, s.get());
    // mode 0, DC raw 8 bits, then per sub-block: DC code + count code.
    BitStreamReader r(c.bytes.data());
    // A leading 0 selects the transform form; the other two forms start with 1.
    EXPECT_EQ(r.read(1), 0u);
    r.skip(8);
    NumCoefsCodec const& counts = g_numCoefs_intra[8];
    int differences[7];
    for (int i = 0; i < 8; ++i) {
        // The first sub-block's DC is the raw byte skipped above, so eight sub-blocks give seven
        // differences, with entry i - 1 belonging to sub-block i.
        if (i > 0)
            differences[i - 1] = g_deltaDCQ2.decode(r);
        // Each sub-block is flat and therefore has no AC levels. A count other than 0 would be
        // followed by pair codes, and this loop would lose its place.
        ASSERT_EQ(counts.decode(r), 0);
    }
    EXPECT_EQ(differences[0], 0);
    EXPECT_NE(differences[2], 0); // (0,2) -> (0,3)
    EXPECT_EQ(differences[3], 0); // (0,3) -> (1,0)
}

TEST(PlaneBlockCoderTest, PairStreamPastPositionFifteenFails) {
    Settings s(createKryDCT4x4Settings(2));
    std::vector<uint8_t> buffer(256, 0);
    BitStreamWriter w(buffer.data());
    w.put(0, 1);   // transform form
    w.put(128, 8); // first DC
    g_numCoefs_intra[2].encode(w, 2);
    // A run of 14 skips positions 1 to 14, and the level lands on 15, the last valid one.
    g_ACPair_intra[2].encode(w, (1 & 0xFF) * 16 + 14); // position 15
    // Even a run of 0 now moves one position on, past the end of the block, so the decoder has to
    // return 0.
    g_ACPair_intra[2].encode(w, (1 & 0xFF) * 16 + 0);  // position 16
    alignas(16) uint8_t out[128];
    BitStreamReader r(buffer.data());
    EXPECT_EQ(h261_decompress_16x8_block_C(r, s.get(), out), 0);
}

TEST(PlaneBlockCoderTest, UnknownCodeFailsInsteadOfReadingOn) {
    Settings s(createKryDCT4x4Settings(8));
    // Find a 12-bit pattern no level-8 pair code matches.
    int unmatched = -1;
    // A negative lookup entry marks a 12-bit pattern that begins with no code of the table.
    for (int v = 0; v < 4096 && unmatched < 0; ++v)
        if (g_ACPair_intra[8].lookup[v] < 0)
            unmatched = v;
    ASSERT_GE(unmatched, 0);
    std::vector<uint8_t> buffer(256, 0);
    BitStreamWriter w(buffer.data());
    w.put(0, 1);
    w.put(128, 8);
    // Announces one pair, so the decoder must look up the bad pattern next.
    g_numCoefs_intra[8].encode(w, 1);
    w.put(uint32_t(unmatched), 12);
    alignas(16) uint8_t out[128];
    BitStreamReader r(buffer.data());
    EXPECT_EQ(h261_decompress_16x8_block_C(r, s.get(), out), 0);
}
