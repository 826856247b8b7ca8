/*
 * Checks the 4x4 transform with its quantiser, first against worked numbers and then by comparing
 * the plain, SSE2 and SSSE3 forms with each other. A settings object made for one level q carries
 * the multipliers for both directions and is passed to each transform call. The forward forms turn
 * pixels into levels, the inverse forms turn levels back into pixels, and a band is four
 * sub-blocks side by side in rows of 16 bytes. The band inverse takes zigzag order with 128
 * subtracted from the DC, while the single-block functions use plain order and an unshifted DC, so
 * the tests convert between the two.
 */
#include "screencodec/block/KryDCT4x4.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>

using namespace VtScreenCodec;

namespace {
// unique_ptr does not call its deleter for a null pointer, so a level that yields no settings
// needs no extra handling.
struct SettingsDeleter {
    void operator()(KryDCT4x4Settings* s) const { deleteKryDCT4x4Settings(s); }
};
using Settings = std::unique_ptr<KryDCT4x4Settings, SettingsDeleter>;
Settings make(int q) {
    return Settings(createKryDCT4x4Settings(q));
}
} // namespace

TEST(KryDCT4x4Test, MultipliersPerLevel) {
    // Columns are q, QAA, QAB, QBB, DAA, DAB, DBB. The Q values shrink as q grows and the D values
    // grow with it. In these rows QAA is 4 * (4096 / q) in integer division: 4 * 1365 = 5460 at q
    // 3 and 4 * 292 = 1168 at q 14. The largest entry, 31640, still fits a signed 16-bit lane.
    int const table[][7] = {
        {2, 8192, 2152, 564, 2620, 3444, 4520},    {3, 5460, 1432, 376, 3932, 5164, 6780},
        {5, 3276, 860, 224, 6552, 8604, 11300},    {8, 2048, 536, 140, 10484, 13768, 18080},
        {11, 1488, 392, 100, 14416, 18932, 24860}, {14, 1168, 308, 80, 18352, 24096, 31640},
    };
    for (auto const& row : table) {
        Settings s = make(row[0]);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->q, row[0]);
        EXPECT_EQ(s->QAA, row[1]) << row[0];
        EXPECT_EQ(s->QAB, row[2]) << row[0];
        EXPECT_EQ(s->QBB, row[3]) << row[0];
        EXPECT_EQ(s->DAA, row[4]) << row[0];
        EXPECT_EQ(s->DAB, row[5]) << row[0];
        EXPECT_EQ(s->DBB, row[6]) << row[0];
        // The object has to start on a 16-byte boundary, the width of an SSE register.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(s.get()) % 16, 0u);
    }
    EXPECT_EQ(createKryDCT4x4Settings(0), nullptr);
}

TEST(KryDCT4x4Test, UniformBlockRoundTripsThroughDC) {
    Settings s = make(8);
    uint8_t rows[64];
    std::fill(std::begin(rows), std::end(rows), 128);
    int32_t out[16];
    dct_8s_32s_C(rows, out, s.get());
    // For a flat block the DC level is about value * 2 / q, here 128 * 2 / 8 = 32.
    EXPECT_EQ(out[0], 32);
    for (int i = 1; i < 16; ++i)
        EXPECT_EQ(out[i], 0);

    int8_t coef[4][16] = {};
    // A DC level can reach 255, which int8_t cannot hold, so it is stored less 128: 32 becomes
    // -96. The AC entries stay zero.
    for (auto& c : coef)
        c[0] = int8_t(32 - 128);
    uint8_t band[64];
    idct_4x_16s_8s_zig_C(band, coef, s.get());
    for (uint8_t p : band)
        EXPECT_EQ(p, 128);
}

TEST(KryDCT4x4Test, DCAndExtremeLevels) {
    uint8_t rows[64];
    int32_t out[16];
    std::fill(std::begin(rows), std::end(rows), 255);
    // The temporary settings live until the end of the full expression, so the pointer is valid
    // for the whole call. 255 * 2 / 2 gives 255, and at level 14 the result 36.4 becomes 36.
    dct_8s_32s_C(rows, out, make(2).get());
    EXPECT_EQ(out[0], 255);
    dct_8s_32s_C(rows, out, make(14).get());
    EXPECT_EQ(out[0], 36);
    // Each row of the sub-block is 240, 16, 16, 240: mean 128 with a swing of 112 either way,
    // which at level 2 gives a level of 112. The other twelve bytes of each row keep their 255 and
    // must not influence the result.
    for (int r = 0; r < 4; ++r) {
        rows[16 * r + 0] = 240, rows[16 * r + 1] = 16, rows[16 * r + 2] = 16, rows[16 * r + 3] = 240;
    }
    dct_8s_32s_C(rows, out, make(2).get());
    EXPECT_EQ(out[4 * 2 + 0], 112); // (u, v) = (2, 0), class AA
}

TEST(KryDCT4x4Test, InverseClampsToVideoRange) {
    Settings s = make(2);
    int8_t coef[4][16] = {};
    // At level 2 the DC level equals the pixel value, so these two sub-blocks ask for 255 and 0,
    // both outside the allowed output.
    coef[0][0] = int8_t(255 - 128); // bright
    coef[1][0] = int8_t(0 - 128);   // dark
    coef[2][0] = 0;
    coef[2][1] = 127; // strong AC: over- and undershoot
    coef[3][0] = 0;
    coef[3][2] = -128;
    uint8_t band[64];
    idct_4x_16s_8s_zig_C(band, coef, s.get());
    for (uint8_t p : band) {
        EXPECT_GE(p, 16);
        EXPECT_LE(p, 239);
    }
    // Sub-block i starts at column 4 * i, so band[0] belongs to the bright one and band[4] to the
    // dark one. The upper limit is 239, not 235.
    EXPECT_EQ(band[0], 239);
    EXPECT_EQ(band[4], 16);
}

TEST(KryDCT4x4Test, VariantsGiveTheSameLevelsAndPixels) {
    std::mt19937 rng(7);
    for (int q = 2; q <= 14; ++q) {
        Settings s = make(q);
        for (int trial = 0; trial < 60; ++trial) {
            alignas(16) uint8_t band[64];
            // Mode 0 is full-range noise from 16 to 240, mode 1 has hard edges every two columns,
            // and mode 2 is nearly flat at 100 to 107.
            int const mode = trial % 3;
            for (int i = 0; i < 64; ++i) // samples as the converters produce them
                band[i] = uint8_t(mode == 0   ? 16 + rng() % 225
                                  : mode == 1 ? ((i / 2) % 2 ? 235 : 16)
                                              : 100 + rng() % 8);
            int32_t counts[3][4];
            // One slot more than the 16 positions: the pointers handed out start at index 1, which
            // leaves room for an entry in front of the first position.
            int8_t posStore[3][4][17];
            uint8_t levelStore[3][4][16];
            int8_t dcs[3][4];
            const SpotLevelFunction forms[3] = {dct_4x_8s_16s_spotlevel_C, dct_4x_8s_16s_spotlevel_SSE2,
                                                dct_4x_8s_16s_spotlevel_SSSE3};
            for (int f = 0; f < 3; ++f) {
                int8_t* positions[4];
                uint8_t* levels[4];
                for (int i = 0; i < 4; ++i)
                    positions[i] = posStore[f][i] + 1, levels[i] = levelStore[f][i];
                forms[f](band, counts[f], positions, levels, dcs[f], s.get());
            }
            int8_t coef[4][16] = {};
            for (int i = 0; i < 4; ++i) {
                // The forward forms return the DC as an unsigned byte in an int8_t. It is widened
                // through uint8_t before the 128 comes off, otherwise levels above 127 would be
                // taken as negative.
                coef[i][0] = int8_t(uint8_t(dcs[0][i]) - 128);
                // Positions count AC coefficients from 0, so position p belongs to zigzag index p
                // + 1; index 0 is the DC.
                for (int n = 0; n < counts[0][i]; ++n)
                    coef[i][posStore[0][i][1 + n] + 1] = int8_t(levelStore[0][i][n]);
                for (int f = 1; f < 3; ++f) {
                    ASSERT_EQ(counts[f][i], counts[0][i]) << "q " << q;
                    ASSERT_EQ(dcs[f][i], dcs[0][i]);
                    // Starts at 0 and runs through the count, so the slot in front of the first
                    // position is compared along with the positions.
                    for (int n = 0; n <= counts[0][i]; ++n)
                        ASSERT_EQ(posStore[f][i][n], posStore[0][i][n]);
                    for (int n = 0; n < counts[0][i]; ++n)
                        ASSERT_EQ(levelStore[f][i][n], levelStore[0][i][n]);
                }
            }
            uint8_t plain[64], sse2[64], ssse3[64];
            idct_4x_16s_8s_zig_C(plain, coef, s.get());
            idct_4x_16s_8s_zig_SSE2(sse2, coef, s.get());
            idct_4x_16s_8s_zig_SSSE3(ssse3, coef, s.get());
            ASSERT_EQ(0, memcmp(plain, sse2, 64)) << "q " << q;
            ASSERT_EQ(0, memcmp(plain, ssse3, 64)) << "q " << q;
            // The reconstruction stays close to the source at the fine level.
            if (q == 2 && mode == 2)
                for (int i = 0; i < 64; ++i)
                    EXPECT_NEAR(plain[i], band[i], 4);
        }
    }
}

TEST(KryDCT4x4Test, SingleBlockInverseMatchesEachSubBlockOfTheBandForms) {
    std::mt19937 rng(11);
    for (int q : {2, 5, 14}) {
        Settings s = make(q);
        for (int trial = 0; trial < 200; ++trial) {
            // Levels as the forward transform makes them from a screen-like band.
            uint8_t source[64];
            // The base is 20 to 219 and the noise -15 to +15, so samples lie between 5 and 234.
            int const base = int(rng() % 200) + 20;
            for (uint8_t& p : source)
                p = uint8_t(std::clamp(base + int(rng() % 31) - 15, 0, 255));
            int32_t levels[4][16];
            int8_t coef[4][16];
            for (int i = 0; i < 4; ++i) {
                dct_8s_32s_C(source + 4 * i, levels[i], s.get());
                for (int k = 0; k < 16; ++k) {
                    // Maps zigzag index k to the plain order 4 * u + v that the single-block
                    // functions use.
                    int32_t const level = levels[i][4 * kZigZagU[k] + kZigZagV[k]];
                    coef[i][k] = int8_t(k == 0 ? level - 128 : level);
                }
            }
            uint8_t bandSSE2[64];
            idct_4x_16s_8s_zig_SSE2(bandSSE2, coef, s.get());
            for (int i = 0; i < 4; ++i) {
                uint8_t rows[64];
                // The marker value shows whether the single-block inverse touches the twelve
                // columns beside its own four.
                std::memset(rows, 0xEE, sizeof rows);
                // Takes the untouched plain-order levels, DC without the offset, and must still
                // give the pixels that the band form made from coef.
                idct_32s_8s_C(rows, levels[i], s.get());
                for (int r = 0; r < 4; ++r)
                    for (int x = 0; x < 16; ++x) {
                        if (x < 4)
                            ASSERT_EQ(rows[16 * r + x], bandSSE2[16 * r + 4 * i + x]) << "q " << q;
                        else
                            ASSERT_EQ(rows[16 * r + x], 0xEE) << "only the sub-block's pixels are written";
                    }
            }
        }
    }
}
