// Plain pixel-to-YUV converters of the four byte-per-component layouts and the
// wrappers that handle blocks cut by the right or bottom picture edge.
// Stateless free functions; any thread.
#pragma once

#include "screencodec/block/YUVBlock16x8.h"

#include <cstdint>

namespace VtScreenCodec {

void RGBAtoYUV16x8(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block);
void BGRAtoYUV16x8(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block);
void RGBtoYUV16x8(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block);
void BGRtoYUV16x8(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block);

// width 1..16, height 1..8; only width x height pixels of the source are read.
void Partial_Encode_YUV(YUVEncodeFunction converter, uint8_t const* src, int32_t rowBytes,
                        YUVBlock16x8* block, int32_t width, int32_t height, int32_t bytesPerPixel);
// Only width x height pixels of the destination are written.
void Partial_Decode_YUV(YUVDecodeFunction converter, uint8_t* dst, int32_t rowBytes, YUVBlock16x8* block,
                        int32_t width, int32_t height, int32_t bytesPerPixel);

// The shared encoder arithmetic for one pixel (components 0..255).
struct YUVSample {
    uint8_t y, u, v;
};
inline YUVSample rgbToYUV(int R, int G, int B) {
    int const r = R - 128, g = G - 128, b = B - 128;
    // >> on negative values is arithmetic: every quotient rounds toward minus infinity.
    int const y = (((8416 * r) >> 8) + ((16520 * g) >> 8) + ((3208 * b) >> 8) + 16192) >> 7;
    int const u = (((-4856 * r) >> 8) + ((-9536 * g) >> 8) + ((14392 * b) >> 8) + 16448) >> 7;
    int const v = (((14392 * r) >> 8) + ((-12052 * g) >> 8) + ((-2340 * b) >> 8) + 16448) >> 7;
    return {static_cast<uint8_t>(y), static_cast<uint8_t>(u), static_cast<uint8_t>(v)};
}

} // namespace VtScreenCodec
