// The 4x4 integer transform and quantiser of the plane coder: settings per
// quantiser level, forward transform with coefficient gathering, and the
// inverse from zig-zag coefficient bytes, in plain, SSE2 and SSSE3 forms that
// give identical results. Settings are read-only once made; any thread.
#pragma once

#include <cstdint>
#include <emmintrin.h>

namespace VtScreenCodec {

// Eight signed 16-bit lanes.
struct alignas(16) V16 {
    __m128i v;
};
inline __m128i operator+(__m128i const& a, const V16& b) {
    return _mm_add_epi16(a, b.v);
}

// Quantiser multipliers of one level. The lane vectors repeat their pattern
// twice so the SIMD forms need no per-call set-up.
struct KryDCT4x4Settings {
    __m128i e0e0e1e1, e1e1e2e2, d0d1d0d1, d1d2d1d2;
    __m128i q4e0e1, q4e1e2, q4d0d1, q4d1d2;
    int32_t QAA, QAB, QBB;
    int32_t DAA, DAB, DBB;
    int32_t q;
    void* allocation;
};

// Level 1 or more (the coders use 2..14). Null when memory is exhausted.
KryDCT4x4Settings* createKryDCT4x4Settings(int32_t q);
void deleteKryDCT4x4Settings(KryDCT4x4Settings* settings);

// Scan index k -> (u, v) of the 4x4 zig-zag scan, and the inverse map from the
// column-major position 4u + v to k.
extern const uint8_t kZigZagU[16];
extern const uint8_t kZigZagV[16];
extern const uint8_t kZigZagFromPosition[16];

// Forward transform and quantisation of one sub-block: 4 bytes of 4 rows
// (stride 16); out[4u + v] is the level of coefficient (u, v).
void dct_8s_32s_C(uint8_t const* rows, int32_t out[16], KryDCT4x4Settings const* settings);

// Forward transform of the four sub-blocks of a 16x4 band with the non-zero
// AC levels gathered in zig-zag order. positions[i] needs one writable byte
// before it.
using SpotLevelFunction = void (*)(uint8_t const* band, int32_t counts[4], int8_t* positions[4],
                                   uint8_t* levels[4], int8_t dcs[4], KryDCT4x4Settings const* settings);
void dct_4x_8s_16s_spotlevel_C(uint8_t const* band, int32_t counts[4], int8_t* positions[4],
                               uint8_t* levels[4], int8_t dcs[4], KryDCT4x4Settings const* settings);
void dct_4x_8s_16s_spotlevel_SSE2(uint8_t const* band, int32_t counts[4], int8_t* positions[4],
                                  uint8_t* levels[4], int8_t dcs[4], KryDCT4x4Settings const* settings);
void dct_4x_8s_16s_spotlevel_SSSE3(uint8_t const* band, int32_t counts[4], int8_t* positions[4],
                                   uint8_t* levels[4], int8_t dcs[4], KryDCT4x4Settings const* settings);

// 16-bit forward transform of four sub-blocks already widened to 16 bits:
// in[0..3] rows 0..3 of columns 0..7, in[4..7] of columns 8..15. Sub-block i
// starts at lane (i % 2) * 4 + (i / 2) * 32; coefficient (u, v) at offset
// 8u + v (SSE2) or u + 8v (SSSE3).
void dct_4x_16s_16s_SSE2(const V16 in[8], V16 out[8], KryDCT4x4Settings const* settings);
void dct_4x_16s_16s_SSSE3(const V16 in[8], V16 out[8], KryDCT4x4Settings const* settings);
void dct_4x_16s_16s_spotlevel_SSE2(const V16 in[8], int32_t counts[4], int8_t* positions[4],
                                   uint8_t* levels[4], int8_t dcs[4], KryDCT4x4Settings const* settings);
void dct_4x_16s_16s_spotlevel_SSSE3(const V16 in[8], int32_t counts[4], int8_t* positions[4],
                                    uint8_t* levels[4], int8_t dcs[4], KryDCT4x4Settings const* settings);

// Inverse of one sub-block from its levels (levels[4u + v], as dct_8s_32s_C
// writes them) with the settings' dequantisation factors: 4 clamped pixels
// of 4 rows at stride 16, as the four-block inverses write each sub-block.
void idct_32s_8s_C(uint8_t* rows, const int32_t levels[16], KryDCT4x4Settings const* settings);

// Inverse of the four sub-blocks of a band: coefficients[i] holds sub-block
// i's 16 bytes in zig-zag order (byte 0 = DC - 128). Writes 16x4 clamped
// pixels with stride 16.
using InverseFunction = void (*)(uint8_t* band, const int8_t coefficients[4][16],
                                 KryDCT4x4Settings const* settings);
void idct_4x_16s_8s_zig_C(uint8_t* band, const int8_t coefficients[4][16], KryDCT4x4Settings const* settings);
void idct_4x_16s_8s_zig_SSE2(uint8_t* band, const int8_t coefficients[4][16],
                             KryDCT4x4Settings const* settings);
void idct_4x_16s_8s_zig_SSSE3(uint8_t* band, const int8_t coefficients[4][16],
                              KryDCT4x4Settings const* settings);

// 16-bit inverse core: in holds the dequantisation input laid out as the
// SSE2 forward output (coefficient (u, v) of sub-block i at lane
// (i % 2) * 4 + (i / 2) * 32 + 8u + v, dequantised levels in lanes); out
// holds the rounded pixel sums as in[] of the forward transform.
void idct_4x_16s_16s_SSE2(V16 out[8], const V16 in[8], KryDCT4x4Settings const* settings);
// Clamps 64 bytes to 16..239.
void clampPixelValues_8u_SSE2(uint8_t* pixels);

} // namespace VtScreenCodec
