/*
 * Performs the band transforms with two SSSE3 instructions: a rounding high multiply that
 * quantises in one step and a byte shuffle that undoes the zig-zag order. Going forward, bytes are
 * widened, transformed and scanned into positions and levels. Going back, only the reordering
 * happens here; the inverse arithmetic and the clamp are the SSE2 functions, so the input must be
 * put in their 8u + v layout, while the forward output here is laid out as u + 8v.
 */
#include "screencodec/block/KryDCT4x4.h"
#include "screencodec/block/KryDCT4x4_SIMD.h"

#include <tmmintrin.h>

namespace VtScreenCodec {

using namespace simd;

// Allows SSSE3 instructions in the marked functions alone, without enabling them for the whole
// build. The processor must be known to have SSSE3 before one of them is called.
#define VT_SSSE3 __attribute__((target("ssse3")))

VT_SSSE3 void dct_4x_16s_16s_SSSE3(const V16 in[8], V16 out[8], KryDCT4x4Settings const* settings) {
    // The rounding multiply by e equals the SSE2 form's high multiply by 4e
    // with its rounding add, so both forms give the same levels.
    const __m128i eEven = _mm_srai_epi16(settings->q4e0e1, 2);
    // With e = 1000 and a coefficient of 100, the SSE2 form computes 100 * 4000 >> 16 = 6 and the
    // rounding multiply 100 * 1000 >> 14 = 6; both then give (6 + 1) >> 1 = 3.
    const __m128i eOdd = _mm_srai_epi16(settings->q4e1e2, 2);
    for (int g = 0; g < 2; ++g) {
        __m128i t0 = in[4 * g].v, t1 = in[4 * g + 1].v, t2 = in[4 * g + 2].v, t3 = in[4 * g + 3].v;
        transpose4x4x2(t0, t1, t2, t3); // t_x: lanes (s, r)
        __m128i h0, h1, h2, h3;
        // Rows are transformed before columns, the reverse of the SSE2 order. Nothing is rounded
        // between the two passes, so the sums are the same.
        forward4(t0, t1, t2, t3, h0, h1, h2, h3); // h_u: lanes (s, r)
        transpose4x4x2(h0, h1, h2, h3);           // w_r: lanes (s, u)
        __m128i y[4];
        forward4(h0, h1, h2, h3, y[0], y[1], y[2], y[3]); // y_v: lanes (s, u)
        for (int v = 0; v < 4; ++v)
            out[4 * g + v].v = _mm_mulhrs_epi16(y[v], (v & 1) ? eOdd : eEven);
    }
}

VT_SSSE3 void dct_4x_16s_16s_spotlevel_SSSE3(const V16 in[8], int32_t counts[4], int8_t* positions[4],
                                             uint8_t* levels[4], int8_t dcs[4],
                                             KryDCT4x4Settings const* settings) {
    alignas(16) int16_t lane[64];
    dct_4x_16s_16s_SSSE3(in, reinterpret_cast<V16*>(lane), settings);
    for (int i = 0; i < 4; ++i) {
        int16_t const* c = lane + (i % 2) * 4 + (i / 2) * 32;
        dcs[i] = static_cast<int8_t>(static_cast<uint8_t>(c[0]));
        positions[i][-1] = -1;
        int n = 0;
        for (int k = 1; k < 16; ++k) {
            // The output is transposed against the SSE2 one, so u selects the lane and v the
            // vector.
            const int16_t level = c[kZigZagU[k] + 8 * kZigZagV[k]];
            if (level != 0) {
                positions[i][n] = static_cast<int8_t>(k - 1);
                levels[i][n] = static_cast<uint8_t>(level);
                ++n;
            }
        }
        counts[i] = n;
    }
}

VT_SSSE3 void dct_4x_8s_16s_spotlevel_SSSE3(uint8_t const* band, int32_t counts[4], int8_t* positions[4],
                                            uint8_t* levels[4], int8_t dcs[4],
                                            KryDCT4x4Settings const* settings) {
    V16 in[8];
    const __m128i zero = _mm_setzero_si128();
    for (int r = 0; r < 4; ++r) {
        const __m128i row = _mm_loadu_si128(reinterpret_cast<__m128i const*>(band + 16 * r));
        in[r].v = _mm_unpacklo_epi8(row, zero);
        in[4 + r].v = _mm_unpackhi_epi8(row, zero);
    }
    dct_4x_16s_16s_spotlevel_SSSE3(in, counts, positions, levels, dcs, settings);
}

VT_SSSE3 void idct_4x_16s_8s_zig_SSSE3(uint8_t* band, const int8_t coefficients[4][16],
                                       KryDCT4x4Settings const* settings) {
    const __m128i order = _mm_loadu_si128(reinterpret_cast<__m128i const*>(kZigZagFromPosition));
    const __m128i zero = _mm_setzero_si128();
    const __m128i dcBias = _mm_setr_epi16(128, 0, 0, 0, 128, 0, 0, 0);
    __m128i lo[4], hi[4];
    for (int i = 0; i < 4; ++i) {
        // Bytes in column-major position order 4u + v, then sign-extended.
        const __m128i b =
            _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<__m128i const*>(coefficients[i])), order);
        // The mask is 0xFF for negative bytes and becomes the high byte of each lane: -3, or 0xFD,
        // widens to 0xFFFD.
        const __m128i sign = _mm_cmpgt_epi8(zero, b);
        lo[i] = _mm_unpacklo_epi8(b, sign);
        hi[i] = _mm_unpackhi_epi8(b, sign);
    }
    V16 in[8];
    for (int g = 0; g < 2; ++g) {
        int const a = 2 * g, c = 2 * g + 1;
        // Each low half holds u = 0 and u = 1 of one sub-block, each high half u = 2 and u = 3.
        // The bias goes to lanes 0 and 4, the two DC lanes, and lifts them from -128..127 to
        // 0..255.
        in[4 * g + 0].v = _mm_add_epi16(_mm_unpacklo_epi64(lo[a], lo[c]), dcBias);
        in[4 * g + 1].v = _mm_unpackhi_epi64(lo[a], lo[c]);
        in[4 * g + 2].v = _mm_unpacklo_epi64(hi[a], hi[c]);
        in[4 * g + 3].v = _mm_unpackhi_epi64(hi[a], hi[c]);
    }
    V16 pixels[8];
    idct_4x_16s_16s_SSE2(pixels, in, settings);
    for (int r = 0; r < 4; ++r)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(band + 16 * r),
                         _mm_packus_epi16(pixels[r].v, pixels[4 + r].v));
    clampPixelValues_8u_SSE2(band);
}

} // namespace VtScreenCodec
