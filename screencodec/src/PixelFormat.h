// Pixel layouts the screen codec reads and writes, and their pixel sizes.
// Plain values; any thread.
#pragma once

#include <cstdint>

namespace VtScreenCodec {

enum _PixelFormat : int32_t {
    PixelFormatRGBA = 1,
    PixelFormatARGB = 2,
    PixelFormatBGRA = 3,
    PixelFormatRGB = 4,
    PixelFormatBGR = 5,
    PixelFormatRGB565 = 6,
    PixelFormatBGR555 = 7,
};

// 4 for the 32-bit layouts, 3 for the 24-bit ones, 2 for the 16-bit ones,
// 0 for anything the codec does not know.
int32_t pixelFormatBytesPerPixel(int32_t format);

// The pixel's colour as red | green << 8 | blue << 16 (RGB565 widened to
// 8-bit components); 0 for formats without a known layout.
uint32_t pixelValue(uint8_t const* pixel, int32_t format);

} // namespace VtScreenCodec
