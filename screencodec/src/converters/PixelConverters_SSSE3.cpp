/*
 * Converts 16 x 8 blocks between packed 3-byte pixels and three byte planes, one row of 48 bytes
 * at a time. Going in, a row is split into widened colour vectors, passed to the SSE2 colour
 * arithmetic and stored in the block; coming back, the planes are converted and repacked without
 * gaps. The public functions fix the byte order and, when reading pixels, choose between aligned
 * and unaligned loads.
 */
#include "screencodec/converters/ConverterKernels.h"
#include "screencodec/converters/PixelConverters.h"

#include <tmmintrin.h>

namespace VtScreenCodec {

// Enables SSSE3 per function, so the processor must support it before a marked function is called.
#define VT_SSSE3 __attribute__((target("ssse3")))

// Splits 16 pixels into vectors of eight 16-bit lanes, r0 for pixels 0 to 7 and r1 for 8 to 15.
// The bias is added while the samples are bytes, so all six outputs carry it.
VT_SSSE3 void SplitColors_24_SSSE3(__m128i a, __m128i b, __m128i c, __m128i& r0, __m128i& r1, __m128i& g0,
                                   __m128i& g1, __m128i& b0, __m128i& b1) {
    ConverterConstants const& k = g_converterConstants;
    a = _mm_add_epi8(a, k.neg128);
    b = _mm_add_epi8(b, k.neg128);
    c = _mm_add_epi8(c, k.neg128);
    // Pixels can straddle two inputs: pixel 5 fills bytes 15 to 17, its first byte in a and the
    // others in b. The shuffle gives 0 where a mask byte has its high bit set, which lets OR merge
    // the three parts.
    const __m128i red = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, k.RM0), _mm_shuffle_epi8(b, k.RM1)),
                                     _mm_shuffle_epi8(c, k.RM2));
    const __m128i green = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, k.GM0), _mm_shuffle_epi8(b, k.GM1)),
                                       _mm_shuffle_epi8(c, k.GM2));
    const __m128i blue = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, k.BM0), _mm_shuffle_epi8(b, k.BM1)),
                                      _mm_shuffle_epi8(c, k.BM2));
    // With k.zero as the low byte, a sample lands in the high byte of its lane: 0x05 becomes
    // 0x0500.
    r0 = _mm_unpacklo_epi8(k.zero, red);
    r1 = _mm_unpackhi_epi8(k.zero, red);
    g0 = _mm_unpacklo_epi8(k.zero, green);
    g1 = _mm_unpackhi_epi8(k.zero, green);
    b0 = _mm_unpacklo_epi8(k.zero, blue);
    b1 = _mm_unpackhi_epi8(k.zero, blue);
}

namespace {

// kAligned requires src and rowBytes to be multiples of 16, because the aligned load faults on
// other addresses.
template <bool kRedFirst, bool kAligned>
VT_SSSE3 inline void threeByteToYUV(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block) {
    for (int row = 0; row < 8; ++row) {
        uint8_t const* p = src + std::ptrdiff_t(row) * rowBytes;
        __m128i a, b, c;
        if constexpr (kAligned) {
            a = _mm_load_si128(reinterpret_cast<__m128i const*>(p));
            b = _mm_load_si128(reinterpret_cast<__m128i const*>(p + 16));
            c = _mm_load_si128(reinterpret_cast<__m128i const*>(p + 32));
        } else {
            a = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p));
            b = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p + 16));
            c = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p + 32));
        }
        __m128i r0, r1, g0, g1, b0, b1, y, u, v;
        SplitColors_24_SSSE3(a, b, c, r0, r1, g0, g1, b0, b1);
        // The split names colours by their position in the pixel, so blue-first input needs just
        // the outer two swapped.
        if constexpr (kRedFirst)
            RR_GG_BB_to_Y_U_V_SSE2(r0, r1, g0, g1, b0, b1, y, u, v);
        else
            RR_GG_BB_to_Y_U_V_SSE2(b0, b1, g0, g1, r0, r1, y, u, v);
        // Aligned stores, so the block's planes must start on 16-byte boundaries.
        _mm_store_si128(reinterpret_cast<__m128i*>(block.plane(0) + 16 * row), y);
        _mm_store_si128(reinterpret_cast<__m128i*>(block.plane(1) + 16 * row), u);
        _mm_store_si128(reinterpret_cast<__m128i*>(block.plane(2) + 16 * row), v);
    }
}

template <bool kRedFirst>
VT_SSSE3 inline void yuvToThreeByte(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block) {
    ConverterConstants const& k = g_converterConstants;
    // Closes the gap after each of four pixels; the -128 entries zero the top four bytes, which
    // the OR joins below depend on.
    const __m128i compact = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -128, -128, -128, -128);
    for (int row = 0; row < 8; ++row) {
        const __m128i y = _mm_load_si128(reinterpret_cast<__m128i const*>(block.plane(0) + 16 * row));
        const __m128i u = _mm_load_si128(reinterpret_cast<__m128i const*>(block.plane(1) + 16 * row));
        const __m128i v = _mm_load_si128(reinterpret_cast<__m128i const*>(block.plane(2) + 16 * row));
        __m128i r, g, b;
        Y_U_V_to_R_G_B_SSE2(y, u, v, r, g, b);
        const __m128i first = kRedFirst ? r : b, third = kRedFirst ? b : r;
        const __m128i lo01 = _mm_unpacklo_epi8(first, g), hi01 = _mm_unpackhi_epi8(first, g);
        const __m128i lo23 = _mm_unpacklo_epi8(third, k.zero), hi23 = _mm_unpackhi_epi8(third, k.zero);
        const __m128i c0 = _mm_shuffle_epi8(_mm_unpacklo_epi16(lo01, lo23), compact);
        const __m128i c1 = _mm_shuffle_epi8(_mm_unpackhi_epi16(lo01, lo23), compact);
        const __m128i c2 = _mm_shuffle_epi8(_mm_unpacklo_epi16(hi01, hi23), compact);
        const __m128i c3 = _mm_shuffle_epi8(_mm_unpackhi_epi16(hi01, hi23), compact);
        uint8_t* p = dst + std::ptrdiff_t(row) * rowBytes;
        // Four 12-byte runs become three 16-byte stores, split 12 + 4, 8 + 8 and 4 + 12, so
        // exactly 48 bytes are written per row.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_or_si128(c0, _mm_slli_si128(c1, 12)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16),
                         _mm_or_si128(_mm_srli_si128(c1, 4), _mm_slli_si128(c2, 8)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 32),
                         _mm_or_si128(_mm_srli_si128(c2, 8), _mm_slli_si128(c3, 4)));
    }
}

// ORing address and pitch tests both at once: a pitch of 5764 leaves 4 in the low bits and fails
// even for an aligned address, since row 1 would be misaligned.
inline bool aligned16(void const* p, int32_t rowBytes) {
    return ((reinterpret_cast<uintptr_t>(p) | static_cast<uint32_t>(rowBytes)) & 15) == 0;
}

} // namespace

VT_SSSE3 void RGBtoYUV16x8_SSSE3(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block) {
    if (aligned16(src, rowBytes))
        threeByteToYUV<true, true>(src, rowBytes, block);
    else
        threeByteToYUV<true, false>(src, rowBytes, block);
}

VT_SSSE3 void BGRtoYUV16x8_SSSE3(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block) {
    if (aligned16(src, rowBytes))
        threeByteToYUV<false, true>(src, rowBytes, block);
    else
        threeByteToYUV<false, false>(src, rowBytes, block);
}

VT_SSSE3 void YUVtoRGB16x8_SSSE3(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block) {
    yuvToThreeByte<true>(dst, rowBytes, block);
}
VT_SSSE3 void YUVtoBGR16x8_SSSE3(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block) {
    yuvToThreeByte<false>(dst, rowBytes, block);
}

} // namespace VtScreenCodec
