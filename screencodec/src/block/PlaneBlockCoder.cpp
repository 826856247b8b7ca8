/*
 * Writes a 16x8 plane in the shortest fitting of three forms and reads it back. The encoder tries
 * the transform form first, band by band, and then rewinds the writer if the plane proves flat or
 * the result is no smaller than raw samples. The decoder picks the form from the first one or two
 * bits and mirrors the same order of DC, count and run-level pairs. The DC prediction runs through
 * all eight sub-blocks, across both bands. The variants differ only in the transform passed as a
 * template argument.
 */
#include "screencodec/block/PlaneBlockCoder.h"

#include "screencodec/block/EntropyCodes.h"

#include <cstring>
#include <emmintrin.h>

namespace VtScreenCodec {

namespace {

// A plane of one value codes as the flat form whatever the transform gives
// (every DC equal, no AC level, the mean is the value), so screen areas of
// one colour skip the transform.
inline bool isUniform(uint8_t const* plane) {
    const __m128i first = _mm_set1_epi8(static_cast<char>(plane[0]));
    __m128i same = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<__m128i const*>(plane)), first);
    for (int i = 1; i < 8; ++i)
        same = _mm_and_si128(
            same, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<__m128i const*>(plane + 16 * i)), first));
    // The mask has one bit per byte column, and a bit stays set only if that column matched in all
    // eight rows.
    return _mm_movemask_epi8(same) == 0xFFFF;
}

template <SpotLevelFunction kSpotLevel>
inline void compressPlane(uint8_t const* plane, KryDCT4x4Settings const* settings, BitStreamWriter& writer) {
    if (isUniform(plane)) {
        writer.put(3, 2);
        writer.put(plane[0], 8);
        return;
    }
    int const q = settings->q;
    NumCoefsCodec const& counts = g_numCoefs_intra[q];
    ACPairCodec const& pairs = g_ACPair_intra[q];

    // Remembered so that the transform form can be dropped again; the writer must have room for
    // that form in full, although it may not be kept.
    const int64_t start = writer.absolutePosition();
    writer.put(0, 1);
    bool allCountsZero = true, allDifferencesZero = true;
    int previousDC = 0;
    for (int band = 0; band < 2; ++band) {
        int32_t n[4];
        // The extra byte in front holds the -1 that the transform writes before the first
        // position.
        int8_t positionStore[4][17];
        uint8_t levelStore[4][16];
        int8_t* positions[4] = {positionStore[0] + 1, positionStore[1] + 1, positionStore[2] + 1,
                                positionStore[3] + 1};
        uint8_t* levels[4] = {levelStore[0], levelStore[1], levelStore[2], levelStore[3]};
        int8_t dcs[4];
        kSpotLevel(plane + 64 * band, n, positions, levels, dcs, settings);
        for (int i = 0; i < 4; ++i) {
            int const dc = static_cast<uint8_t>(dcs[i]);
            if (band == 0 && i == 0) {
                writer.put(static_cast<uint32_t>(dc), 8);
            } else {
                // Differences wrap modulo 256 so that they fit a byte: from 250 to 10 gives 16,
                // and the decoder gets (250 + 16) & 0xFF = 10 back.
                int const difference = (dc - previousDC) & 0xFF;
                g_deltaDCQ2.encode(writer, difference);
                allDifferencesZero &= difference == 0;
            }
            previousDC = dc;
            counts.encode(writer, n[i]);
            allCountsZero &= n[i] == 0;
            for (int k = 0; k < n[i]; ++k) {
                // Counts the zeros skipped since the previous level. Positions run from 0 to 14,
                // so a run is at most 14 and fits the low four bits of the symbol; level -3,
                // stored as 253, after two zeros gives 253 * 16 + 2 = 4050.
                int const run = positions[i][k] - positions[i][k - 1] - 1;
                pairs.encode(writer, levels[i][k] * 16 + run);
            }
        }
    }
    if (allCountsZero && allDifferencesZero) {
        // One flat colour: the mean of the source samples, not the quantised DC.
        int sum = 0;
        for (int i = 0; i < 128; ++i)
            sum += plane[i];
        writer.rewind(start);
        writer.put(3, 2);
        // Adding 64 rounds the mean to nearest: a sum of 12863 gives 100, one of 12864 gives 101.
        writer.put(static_cast<uint32_t>((sum + 64) / 128), 8);
    } else if (writer.absolutePosition() - start >= kMaxPlaneBits) {
        // Raw samples take 2 + 128 * 8 = 1026 bits, so on a tie the raw form wins, which also
        // loses nothing.
        writer.rewind(start);
        writer.put(1, 2);
        for (int i = 0; i < 32; ++i) {
            uint32_t word;
            std::memcpy(&word, plane + 4 * i, 4);
            writer.put(word, 32);
        }
    }
}

template <InverseFunction kInverse>
inline int decompressPlane(BitStreamReader& reader, KryDCT4x4Settings const* settings, uint8_t* plane) {
    // A first bit of 0 means the transform form. After a 1, a second 1 means one value for the
    // plane and a 0 means raw samples; neither of these uses the settings.
    if (reader.read(1)) {
        if (reader.read(1)) {
            std::memset(plane, static_cast<int>(reader.read(8)), 128);
        } else {
            for (int i = 0; i < 32; ++i) {
                const uint32_t word = reader.read(32);
                std::memcpy(plane + 4 * i, &word, 4);
            }
        }
        return 1;
    }
    // The level is checked before it indexes the code tables.
    int const q = settings->q;
    if (!isCodedQuantizationLevel(q))
        return 0;
    NumCoefsCodec const& counts = g_numCoefs_intra[q];
    ACPairCodec const& pairs = g_ACPair_intra[q];
    int previousDC = 0;
    for (int band = 0; band < 2; ++band) {
        // Four sub-blocks plus 16 spare bytes: a pair that overruns a
        // sub-block is stored before the block is refused.
        alignas(16) int8_t area[4 * 16 + 16] = {};
        for (int i = 0; i < 4; ++i) {
            int dc;
            if (band == 0 && i == 0) {
                dc = static_cast<int>(reader.read(8));
            } else {
                int const difference = g_deltaDCQ2.decode(reader);
                if (difference < 0)
                    return 0;
                dc = (previousDC + difference) & 0xFF;
            }
            previousDC = dc;
            int8_t* sub = area + 16 * i;
            // Stored with a bias of 128 so that 0..255 fits a signed byte; the inverse transform
            // adds it back.
            sub[0] = static_cast<int8_t>(dc - 128);
            int const n = counts.decode(reader);
            if (n < 0)
                return 0;
            int position = 0;
            for (int k = 0; k < n; ++k) {
                int const symbol = pairs.decode(reader);
                if (symbol < 0)
                    return 0;
                // Starting from the DC at 0, each pair moves on by at least 1 and at most 16, so
                // too large a count ends in a refusal. The furthest write is at 15 + 16 = 31,
                // which in the last sub-block is area[79], its final byte.
                position += (symbol & 15) + 1;
                sub[position] = static_cast<int8_t>(static_cast<uint8_t>(symbol >> 4));
                if (position > 15)
                    return 0;
            }
        }
        // Each band is written as soon as it is read, so a failure in the second band leaves the
        // first already overwritten.
        kInverse(plane + 64 * band, reinterpret_cast<const int8_t(*)[16]>(area), settings);
    }
    return 1;
}

} // namespace

void h261_compress_16x8_block_C(uint8_t const* plane, KryDCT4x4Settings const* settings,
                                BitStreamWriter& writer) {
    compressPlane<dct_4x_8s_16s_spotlevel_C>(plane, settings, writer);
}
void h261_compress_16x8_block_SSE2(uint8_t const* plane, KryDCT4x4Settings const* settings,
                                   BitStreamWriter& writer) {
    compressPlane<dct_4x_8s_16s_spotlevel_SSE2>(plane, settings, writer);
}
void h261_compress_16x8_block_SSSE3(uint8_t const* plane, KryDCT4x4Settings const* settings,
                                    BitStreamWriter& writer) {
    compressPlane<dct_4x_8s_16s_spotlevel_SSSE3>(plane, settings, writer);
}

int h261_decompress_16x8_block_C(BitStreamReader& reader, KryDCT4x4Settings const* settings, uint8_t* plane) {
    return decompressPlane<idct_4x_16s_8s_zig_C>(reader, settings, plane);
}
int h261_decompress_16x8_block_SSE2(BitStreamReader& reader, KryDCT4x4Settings const* settings,
                                    uint8_t* plane) {
    return decompressPlane<idct_4x_16s_8s_zig_SSE2>(reader, settings, plane);
}
int h261_decompress_16x8_block_SSSE3(BitStreamReader& reader, KryDCT4x4Settings const* settings,
                                     uint8_t* plane) {
    return decompressPlane<idct_4x_16s_8s_zig_SSSE3>(reader, settings, plane);
}

} // namespace VtScreenCodec
