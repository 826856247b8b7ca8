// Vector helpers shared by the SSE2 and SSSE3 transform and plane-coder forms.
// Header-only, internal to the block layer; stateless.
#pragma once

#include <emmintrin.h>

namespace VtScreenCodec::simd {

// Transposes the two 4x4 blocks of 16-bit lanes held side by side in a0..a3
// (lanes 0..3 and 4..7 of each vector are separate blocks).
inline void transpose4x4x2(__m128i& a0, __m128i& a1, __m128i& a2, __m128i& a3) {
    const __m128i lo01 = _mm_unpacklo_epi16(a0, a1);
    const __m128i lo23 = _mm_unpacklo_epi16(a2, a3);
    const __m128i hi01 = _mm_unpackhi_epi16(a0, a1);
    const __m128i hi23 = _mm_unpackhi_epi16(a2, a3);
    const __m128i l0 = _mm_unpacklo_epi32(lo01, lo23);
    const __m128i l1 = _mm_unpackhi_epi32(lo01, lo23);
    const __m128i h0 = _mm_unpacklo_epi32(hi01, hi23);
    const __m128i h1 = _mm_unpackhi_epi32(hi01, hi23);
    a0 = _mm_unpacklo_epi64(l0, h0);
    a1 = _mm_unpackhi_epi64(l0, h0);
    a2 = _mm_unpacklo_epi64(l1, h1);
    a3 = _mm_unpackhi_epi64(l1, h1);
}

inline __m128i mul(__m128i a, short c) {
    return _mm_mullo_epi16(a, _mm_set1_epi16(c));
}

// Rows of the forward matrix applied across four vectors.
inline void forward4(__m128i x0, __m128i x1, __m128i x2, __m128i x3, __m128i& y0, __m128i& y1, __m128i& y2,
                     __m128i& y3) {
    const __m128i s03 = _mm_add_epi16(x0, x3), d03 = _mm_sub_epi16(x0, x3);
    const __m128i s12 = _mm_add_epi16(x1, x2), d12 = _mm_sub_epi16(x1, x2);
    y0 = _mm_add_epi16(s03, s12);
    y2 = _mm_sub_epi16(s03, s12);
    y1 = _mm_add_epi16(mul(d03, 5), _mm_slli_epi16(d12, 1));
    y3 = _mm_sub_epi16(_mm_slli_epi16(d03, 1), mul(d12, 5));
}

// Inverse weights: out[x] = sum_u W[u][x] * z[u].
inline void inverse4(__m128i z0, __m128i z1, __m128i z2, __m128i z3, __m128i& o0, __m128i& o1, __m128i& o2,
                     __m128i& o3) {
    const __m128i e = mul(_mm_add_epi16(z0, z2), 5);                    // 5 z0 + 5 z2
    const __m128i f = mul(_mm_sub_epi16(z0, z2), 5);                    // 5 z0 - 5 z2
    const __m128i g = _mm_add_epi16(mul(z1, 5), _mm_slli_epi16(z3, 1)); // 5 z1 + 2 z3
    const __m128i h = _mm_sub_epi16(_mm_slli_epi16(z1, 1), mul(z3, 5)); // 2 z1 - 5 z3
    o0 = _mm_add_epi16(e, g);
    o3 = _mm_sub_epi16(e, g);
    o1 = _mm_add_epi16(f, h);
    o2 = _mm_sub_epi16(f, h);
}

} // namespace VtScreenCodec::simd
