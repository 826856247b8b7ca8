/*
 * Gives the byte size of each pixel layout and unpacks a pixel into one common component order, so
 * colours from different layouts can be compared directly.
 */
#include "screencodec/PixelFormat.h"

namespace VtScreenCodec {

int32_t pixelFormatBytesPerPixel(int32_t format) {
    switch (format) {
    case PixelFormatRGBA:
    case PixelFormatARGB:
    case PixelFormatBGRA:
        return 4;
    case PixelFormatRGB:
    case PixelFormatBGR:
        return 3;
    case PixelFormatRGB565:
    case PixelFormatBGR555:
        return 2;
    default:
        return 0;
    }
}

uint32_t pixelValue(uint8_t const* p, int32_t format) {
    switch (format) {
    case PixelFormatRGBA:
    case PixelFormatRGB:
        return p[0] | p[1] << 8 | p[2] << 16;
    case PixelFormatARGB:
        // Byte 0 is alpha and is left out of the result.
        return p[1] | p[2] << 8 | p[3] << 16;
    case PixelFormatBGRA:
    case PixelFormatBGR:
        return p[2] | p[1] << 8 | p[0] << 16;
    case PixelFormatRGB565: {
        uint32_t const v = p[0] | p[1] << 8;
        // Scales each field to 0..255, rounding down: a 5-bit 16 becomes 16 * 255 / 31 = 131.
        uint32_t const low = (v & 31) * 255 / 31, mid = ((v >> 5) & 63) * 255 / 63,
                       high = (v >> 11) * 255 / 31;
        return low | mid << 8 | high << 16;
    }
    default:
        return 0;
    }
}

} // namespace VtScreenCodec
