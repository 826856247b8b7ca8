// Block pixel converters between the packed pixel formats and YUVBlock16x8:
// the plain members not in the block layer, and the SSE2 and SSSE3 members.
// Stateless free functions over load-time constants; any thread.
#pragma once

#include "screencodec/block/YUVBlock16x8.h"

#include <cstdint>

namespace VtScreenCodec {

// Plain 16-bit encoders.
void RGB565toYUV16x8(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block);
void BGR555toYUV16x8(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block);

// Plain decoders; alpha bytes are written as 255.
void YUVtoRGBA16x8(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block);
void YUVtoARGB16x8(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block);
void YUVtoBGRA16x8(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block);
void YUVtoRGB16x8(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block);
void YUVtoBGR16x8(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block);

// SSE2 members: the plain encoders' bytes for every input; the plain
// decoders' bytes for Y >= 16 (a Y below 16 decodes as 16).
void RGBAtoYUV16x8_SSE2(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block);
void BGRAtoYUV16x8_SSE2(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block);
void RGBtoYUV16x8_SSE2(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block);
void BGRtoYUV16x8_SSE2(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block);
void RGB565toYUV16x8_SSE2(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block);
void BGR555toYUV16x8_SSE2(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block);
void YUVtoRGBA16x8_SSE2(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block);
void YUVtoARGB16x8_SSE2(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block);
void YUVtoBGRA16x8_SSE2(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block);
void YUVtoRGB16x8_SSE2(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block);
void YUVtoBGR16x8_SSE2(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block);

// SSSE3 members.
void RGBtoYUV16x8_SSSE3(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block);
void BGRtoYUV16x8_SSSE3(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block);
void YUVtoRGB16x8_SSSE3(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block);
void YUVtoBGR16x8_SSSE3(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block);

// The plain decoder arithmetic for one pixel.
struct RGBSample {
    uint8_t r, g, b;
};
inline RGBSample yuvToRGB(int Y, int U, int V) {
    int const y = Y - 16, u = U - 128, v = V - 128;
    int const L = (4769 * y) >> 9;
    auto clamp255 = [](int x) { return static_cast<uint8_t>(x < 0 ? 0 : x > 255 ? 255 : x); };
    int const R = (L + ((6537 * v) >> 9) + 4) >> 3;
    int const G = (L + ((-1605 * u) >> 9) + ((-3330 * v) >> 9) + 4) >> 3;
    int const B = (L + ((8263 * u) >> 9) + 4) >> 3;
    return {clamp255(R), clamp255(G), clamp255(B)};
}

} // namespace VtScreenCodec
