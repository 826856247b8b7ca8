// Colour converters for one row of a 16 x 8 block: sixteen luma, blue- and
// red-difference bytes in, sixteen packed pixels out, with the block
// decoders' arithmetic. Stateless free functions; any thread.
#pragma once

#include <cstdint>
#include <emmintrin.h>

namespace VtScreenCodec {

// Plain forms; alpha bytes are written as 255. 64 bytes out for the 4-byte
// layouts, 48 for the 3-byte ones; nothing else is written.
void YUVRowToRGBA16(uint8_t const* y, uint8_t const* u, uint8_t const* v, uint8_t* pixels);
void YUVRowToARGB16(uint8_t const* y, uint8_t const* u, uint8_t const* v, uint8_t* pixels);
void YUVRowToBGRA16(uint8_t const* y, uint8_t const* u, uint8_t const* v, uint8_t* pixels);
void YUVRowToRGB16(uint8_t const* y, uint8_t const* u, uint8_t const* v, uint8_t* pixels);
void YUVRowToBGR16(uint8_t const* y, uint8_t const* u, uint8_t const* v, uint8_t* pixels);

// SSE2 forms in saturating 16-bit arithmetic: the plain bytes for Y >= 16
// (a Y below 16 converts as 16, as the SSE2 block decoders do).
void YUVRowToRGBA16_SSE2(uint8_t const* y, uint8_t const* u, uint8_t const* v, uint8_t* pixels);
void YUVRowToARGB16_SSE2(uint8_t const* y, uint8_t const* u, uint8_t const* v, uint8_t* pixels);
void YUVRowToBGRA16_SSE2(uint8_t const* y, uint8_t const* u, uint8_t const* v, uint8_t* pixels);
void YUVRowToRGB16_SSE2(uint8_t const* y, uint8_t const* u, uint8_t const* v, uint8_t* pixels);
void YUVRowToBGR16_SSE2(uint8_t const* y, uint8_t const* u, uint8_t const* v, uint8_t* pixels);

// Sixteen 3-byte pixels (48 bytes, nothing past them read) to four vectors of
// four 4-byte lanes, pixel 4k + i in lane i of lanes[k], its fourth byte 0.
void Spread24To32_SSE2(uint8_t const* pixels, __m128i lanes[4]);

} // namespace VtScreenCodec
