/*
 * Turns a row of sixteen Y, U and V samples into packed pixels, and spreads 3-byte pixels into
 * 4-byte lanes. Each public row converter passes a constant layout to one of two shared routines:
 * a scalar loop, or an SSE2 version that converts all sixteen pixels together. The layout alone
 * decides where the colours go, so a new byte order needs just another constant and its wrappers.
 */
#include "screencodec/converters/RowConverters16.h"

#include "screencodec/converters/ConverterKernels.h"
#include "screencodec/converters/PixelConverters.h"

#include <cstring>

namespace VtScreenCodec {

namespace {

// Byte offsets of red, green, blue and alpha (-1: none) in a pixel.
struct Layout {
    // The bytes member is the distance between pixels: in kBGRA, blue of pixel 2 is at 4 * 2 + 0 =
    // 8 and red at 10.
    int red, green, blue, alpha, bytes;
};
constexpr Layout kRGBA{0, 1, 2, 3, 4}, kARGB{1, 2, 3, 0, 4}, kBGRA{2, 1, 0, 3, 4}, kRGB{0, 1, 2, -1, 3},
    kBGR{2, 1, 0, -1, 3};

void plainRow(uint8_t const* y, uint8_t const* u, uint8_t const* v, uint8_t* pixels, Layout const& l) {
    for (int i = 0; i < 16; ++i) {
        RGBSample const s = yuvToRGB(y[i], u[i], v[i]);
        uint8_t* p = pixels + l.bytes * i;
        p[l.red] = s.r;
        p[l.green] = s.g;
        p[l.blue] = s.b;
        // With alpha at -1 the store would hit the byte before the pixel, so the 3-byte layouts
        // must skip it.
        if (l.alpha >= 0)
            p[l.alpha] = 255;
    }
}

// Inputs are loaded unaligned, 16 bytes from each plane, so the rows may start at any address.
void vectorRow(uint8_t const* y, uint8_t const* u, uint8_t const* v, uint8_t* pixels, Layout const& l) {
    __m128i r, g, b;
    Y_U_V_to_R_G_B_SSE2(_mm_loadu_si128(reinterpret_cast<__m128i const*>(y)),
                        _mm_loadu_si128(reinterpret_cast<__m128i const*>(u)),
                        _mm_loadu_si128(reinterpret_cast<__m128i const*>(v)), r, g, b);
    // Component vectors in the pixel's byte order; the fourth is alpha or a
    // filler that the 3-byte forms drop.
    __m128i c[4];
    // The offsets double as indices: for kARGB red goes to c[1], green to c[2], blue to c[3] and
    // alpha to c[0]. All four slots must be filled before the interleave reads them.
    c[l.red] = r;
    c[l.green] = g;
    c[l.blue] = b;
    c[l.alpha >= 0 ? l.alpha : 3] =
        l.alpha >= 0 ? _mm_set1_epi8(static_cast<char>(0xFF)) : _mm_setzero_si128();
    const __m128i lo01 = _mm_unpacklo_epi8(c[0], c[1]), hi01 = _mm_unpackhi_epi8(c[0], c[1]);
    const __m128i lo23 = _mm_unpacklo_epi8(c[2], c[3]), hi23 = _mm_unpackhi_epi8(c[2], c[3]);
    // Pixels are built as 4-byte groups in a local buffer first, because storing 64 bytes straight
    // to a 3-byte destination would overrun its 48.
    alignas(16) uint8_t packed[64];
    _mm_store_si128(reinterpret_cast<__m128i*>(packed), _mm_unpacklo_epi16(lo01, lo23));
    _mm_store_si128(reinterpret_cast<__m128i*>(packed + 16), _mm_unpackhi_epi16(lo01, lo23));
    _mm_store_si128(reinterpret_cast<__m128i*>(packed + 32), _mm_unpacklo_epi16(hi01, hi23));
    _mm_store_si128(reinterpret_cast<__m128i*>(packed + 48), _mm_unpackhi_epi16(hi01, hi23));
    if (l.bytes == 4) {
        std::memcpy(pixels, packed, 64);
        return;
    }
    // Copies three bytes per pixel and leaves the filler behind: pixel 5 goes from packed + 20 to
    // pixels + 15.
    for (int i = 0; i < 16; ++i)
        std::memcpy(pixels + 3 * i, packed + 4 * i, 3);
}

} // namespace

void YUVRowToRGBA16(uint8_t const* y, uint8_t const* u, uint8_t const* v, uint8_t* pixels) {
    plainRow(y, u, v, pixels, kRGBA);
}
void YUVRowToARGB16(uint8_t const* y, uint8_t const* u, uint8_t const* v, uint8_t* pixels) {
    plainRow(y, u, v, pixels, kARGB);
}
void YUVRowToBGRA16(uint8_t const* y, uint8_t const* u, uint8_t const* v, uint8_t* pixels) {
    plainRow(y, u, v, pixels, kBGRA);
}
void YUVRowToRGB16(uint8_t const* y, uint8_t const* u, uint8_t const* v, uint8_t* pixels) {
    plainRow(y, u, v, pixels, kRGB);
}
void YUVRowToBGR16(uint8_t const* y, uint8_t const* u, uint8_t const* v, uint8_t* pixels) {
    plainRow(y, u, v, pixels, kBGR);
}

void YUVRowToRGBA16_SSE2(uint8_t const* y, uint8_t const* u, uint8_t const* v, uint8_t* pixels) {
    vectorRow(y, u, v, pixels, kRGBA);
}
void YUVRowToARGB16_SSE2(uint8_t const* y, uint8_t const* u, uint8_t const* v, uint8_t* pixels) {
    vectorRow(y, u, v, pixels, kARGB);
}
void YUVRowToBGRA16_SSE2(uint8_t const* y, uint8_t const* u, uint8_t const* v, uint8_t* pixels) {
    vectorRow(y, u, v, pixels, kBGRA);
}
void YUVRowToRGB16_SSE2(uint8_t const* y, uint8_t const* u, uint8_t const* v, uint8_t* pixels) {
    vectorRow(y, u, v, pixels, kRGB);
}
void YUVRowToBGR16_SSE2(uint8_t const* y, uint8_t const* u, uint8_t const* v, uint8_t* pixels) {
    vectorRow(y, u, v, pixels, kBGR);
}

void Spread24To32_SSE2(uint8_t const* pixels, __m128i lanes[4]) {
    for (int k = 0; k < 4; ++k) {
        // Zeroed for each vector, so the bytes the 3-byte copies skip stay 0. Pixel 5 has k = 1
        // and i = 1: it is read from byte 12 + 3 = 15 and lands at byte 4 of lanes[1].
        alignas(16) uint8_t group[16] = {};
        for (int i = 0; i < 4; ++i)
            std::memcpy(group + 4 * i, pixels + 12 * k + 3 * i, 3);
        lanes[k] = _mm_load_si128(reinterpret_cast<__m128i const*>(group));
    }
}

} // namespace VtScreenCodec
