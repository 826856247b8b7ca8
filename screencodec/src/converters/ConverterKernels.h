// Vector kernels and constants shared by the SSE2 and SSSE3 pixel converters.
// The constants are filled when the library is loaded and only read after
// that; any thread.
#pragma once

#include <cstdint>
#include <emmintrin.h>

namespace VtScreenCodec {

struct ConverterConstants {
    __m128i neg128;    // 16 bytes 0x80
    __m128i neg128_16; // eight words -128
    __m128i alpha;     // 16 bytes 0xFF
    __m128i yshift;    // eight words 16192
    __m128i ushift;    // eight words 16448
    __m128i vshift;    // eight words 16448
    __m128i zero;
    __m128i RM0, RM1, RM2, GM0, GM1, GM2, BM0, BM1, BM2;
    __m128i cYR, cYG, cYB, cUR, cUG, cUB, cVR, cVG, cVB;
    __m128i cL, cRV, cGU, cGV, cBU;
    __m128i four;    // eight words 4
    __m128i sixteen; // 16 bytes 0x10
};
extern ConverterConstants const& g_converterConstants;

// Six vectors of component lanes (256 x (x - 128)) in: red 0-7, red 8-15,
// green 0-7, green 8-15, blue 0-7, blue 8-15; Y, U and V bytes of pixels
// 0-15 out.
void RR_GG_BB_to_Y_U_V_SSE2(__m128i const& r0, __m128i const& r1, __m128i const& g0, __m128i const& g1,
                            __m128i const& b0, __m128i const& b1, __m128i& y, __m128i& u, __m128i& v);

// Y, U and V bytes of 16 pixels in; red, green and blue bytes out.
void Y_U_V_to_R_G_B_SSE2(__m128i y, __m128i u, __m128i v, __m128i& r, __m128i& g, __m128i& b);

// 48 bytes of 16 packed pixels in (nothing past byte 47 is read); Y, U, V out.
void RGBtoYUV16Pixels_SSE2(uint8_t const* pixels, __m128i& y, __m128i& u, __m128i& v);
void BGRtoYUV16Pixels_SSE2(uint8_t const* pixels, __m128i& y, __m128i& u, __m128i& v);

// Bytes 0-15, 16-31 and 32-47 of 16 RGB pixels in; six vectors of component
// lanes out, in the order RR_GG_BB_to_Y_U_V_SSE2 takes them.
void SplitColors_24_SSSE3(__m128i a, __m128i b, __m128i c, __m128i& r0, __m128i& r1, __m128i& g0, __m128i& g1,
                          __m128i& b0, __m128i& b1);

} // namespace VtScreenCodec
