/*
 * Transforms and quantises the four 4x4 sub-blocks of a 16x4 band in 16-bit lanes, and turns
 * coefficient bytes back into pixels. Going forward, bytes are widened, run through the transform
 * core, then scanned per sub-block in zig-zag order into positions and level bytes. Going back,
 * the bytes are spread into the same lane layout, run through the inverse core, packed and
 * clamped. Each core vector holds two neighbouring sub-blocks, so the lane offsets in the scans
 * must agree with the layout the cores use.
 */
#include "screencodec/block/KryDCT4x4.h"
#include "screencodec/block/KryDCT4x4_SIMD.h"

#include <cstring>

namespace VtScreenCodec {

using namespace simd;

namespace {

// Half of the divisor 64, so the closing shift by 6 rounds to nearest: a sum of 96 gives (96 + 32)
// >> 6 = 2.
const __m128i kRound32 = _mm_set1_epi16(32);
const __m128i min_epu8 = _mm_set1_epi8(16);
// As a signed byte 239 is -17, so these limits work only with the unsigned min and max.
const __m128i max_epu8 = _mm_set1_epi8(static_cast<char>(239));

} // namespace

// For 8-bit samples 16 bits are enough: the odd rows have weights 5, 2, -2, -5, so the largest
// coefficient is 7 * 14 * 255 = 24990.
void dct_4x_16s_16s_SSE2(const V16 in[8], V16 out[8], KryDCT4x4Settings const* settings) {
    const __m128i one = _mm_set1_epi16(1);
    for (int g = 0; g < 2; ++g) {
        const V16* rows = in + 4 * g;
        __m128i a0, a1, a2, a3;
        forward4(rows[0].v, rows[1].v, rows[2].v, rows[3].v, a0, a1, a2, a3); // a_v: lanes (s, x)
        transpose4x4x2(a0, a1, a2, a3);                                       // c_x: lanes (s, v)
        __m128i y[4];
        forward4(a0, a1, a2, a3, y[0], y[1], y[2], y[3]); // y_u: lanes (s, v)
        for (int u = 0; u < 4; ++u) {
            const __m128i q = (u & 1) ? settings->q4e1e2 : settings->q4e0e1;
            // Divides the product by 2^17 and rounds halves upwards: a high word of 5 gives 3, one
            // of -5 gives -2.
            out[4 * g + u].v = _mm_srai_epi16(_mm_add_epi16(_mm_mulhi_epi16(y[u], q), one), 1);
        }
    }
}

void dct_4x_16s_16s_spotlevel_SSE2(const V16 in[8], int32_t counts[4], int8_t* positions[4],
                                   uint8_t* levels[4], int8_t dcs[4], KryDCT4x4Settings const* settings) {
    alignas(16) int16_t lane[64];
    dct_4x_16s_16s_SSE2(in, reinterpret_cast<V16*>(lane), settings);
    for (int i = 0; i < 4; ++i) {
        int16_t const* c = lane + (i % 2) * 4 + (i / 2) * 32;
        dcs[i] = static_cast<int8_t>(static_cast<uint8_t>(c[0]));
        // Stands for a position just before the first AC coefficient, so the run of the first
        // level comes out of the same subtraction as the later ones.
        positions[i][-1] = -1;
        int n = 0;
        for (int k = 1; k < 16; ++k) {
            const int16_t level = c[8 * kZigZagU[k] + kZigZagV[k]];
            if (level != 0) {
                positions[i][n] = static_cast<int8_t>(k - 1);
                levels[i][n] = static_cast<uint8_t>(level);
                ++n;
            }
        }
        counts[i] = n;
    }
}

void dct_4x_8s_16s_spotlevel_SSE2(uint8_t const* band, int32_t counts[4], int8_t* positions[4],
                                  uint8_t* levels[4], int8_t dcs[4], KryDCT4x4Settings const* settings) {
    V16 in[8];
    const __m128i zero = _mm_setzero_si128();
    for (int r = 0; r < 4; ++r) {
        const __m128i row = _mm_loadu_si128(reinterpret_cast<__m128i const*>(band + 16 * r));
        in[r].v = _mm_unpacklo_epi8(row, zero);
        in[4 + r].v = _mm_unpackhi_epi8(row, zero);
    }
    dct_4x_16s_16s_spotlevel_SSE2(in, counts, positions, levels, dcs, settings);
}

void idct_4x_16s_16s_SSE2(V16 out[8], const V16 in[8], KryDCT4x4Settings const* settings) {
    const __m128i one = _mm_set1_epi16(1);
    for (int g = 0; g < 2; ++g) {
        __m128i z[4];
        for (int u = 0; u < 4; ++u) {
            const __m128i d = (u & 1) ? settings->q4d1d2 : settings->q4d0d1;
            // The shift must not overflow a lane, so levels have to lie in -256..255; the largest
            // DC level, 255, becomes 32640.
            const __m128i scaled = _mm_slli_epi16(in[4 * g + u].v, 7);
            z[u] = _mm_srai_epi16(_mm_add_epi16(_mm_mulhi_epi16(scaled, d), one), 1); // lanes (s, v)
        }
        __m128i f0, f1, f2, f3;
        inverse4(z[0], z[1], z[2], z[3], f0, f1, f2, f3); // f_x: lanes (s, v)
        transpose4x4x2(f0, f1, f2, f3);                   // g_v: lanes (s, x)
        __m128i p0, p1, p2, p3;
        inverse4(f0, f1, f2, f3, p0, p1, p2, p3); // p_r: lanes (s, x)
        out[4 * g + 0].v = _mm_srai_epi16(_mm_add_epi16(p0, kRound32), 6);
        out[4 * g + 1].v = _mm_srai_epi16(_mm_add_epi16(p1, kRound32), 6);
        out[4 * g + 2].v = _mm_srai_epi16(_mm_add_epi16(p2, kRound32), 6);
        out[4 * g + 3].v = _mm_srai_epi16(_mm_add_epi16(p3, kRound32), 6);
    }
}

void clampPixelValues_8u_SSE2(uint8_t* pixels) {
    for (int i = 0; i < 4; ++i) {
        auto* p = reinterpret_cast<__m128i*>(pixels + 16 * i);
        _mm_storeu_si128(p, _mm_min_epu8(_mm_max_epu8(_mm_loadu_si128(p), min_epu8), max_epu8));
    }
}

void idct_4x_16s_8s_zig_SSE2(uint8_t* band, const int8_t coefficients[4][16],
                             KryDCT4x4Settings const* settings) {
    alignas(16) int16_t lane[64];
    for (int i = 0; i < 4; ++i) {
        int16_t* c = lane + (i % 2) * 4 + (i / 2) * 32;
        // Undoes the DC bias: a stored -128 becomes 0 and 127 becomes 255.
        c[0] = static_cast<int16_t>(static_cast<uint8_t>(coefficients[i][0] + 128));
        for (int k = 1; k < 16; ++k)
            c[8 * kZigZagU[k] + kZigZagV[k]] = coefficients[i][k];
    }
    V16 pixels[8];
    idct_4x_16s_16s_SSE2(pixels, reinterpret_cast<const V16*>(lane), settings);
    // The unsigned pack joins columns 0..7 with 8..15 and saturates, so a pixel of 300 becomes 255
    // and -5 becomes 0 before the tighter clamp.
    for (int r = 0; r < 4; ++r)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(band + 16 * r),
                         _mm_packus_epi16(pixels[r].v, pixels[4 + r].v));
    clampPixelValues_8u_SSE2(band);
}

} // namespace VtScreenCodec
