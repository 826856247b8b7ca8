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

} // namespace VtScreenCodec
