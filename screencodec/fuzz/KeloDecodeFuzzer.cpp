// Feeds arbitrary bytes to the KRY2 decoder as frames: the first byte picks
// a small picture size and pixel format, the rest is the frame.
#include "screencodec/KeloH263.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

using namespace VtScreenCodec;

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    if (size < 2)
        return 0;
    static int const kWidths[4] = {16, 37, 64, 100};
    static int const kHeights[4] = {8, 13, 32, 41};
    static const _PixelFormat kFormats[4] = {PixelFormatRGBA, PixelFormatARGB, PixelFormatBGR,
                                             PixelFormatBGRA};
    int const w = kWidths[data[0] & 3], h = kHeights[(data[0] >> 2) & 3];
    const _PixelFormat format = kFormats[(data[0] >> 4) & 3];
    int const bpp = pixelFormatBytesPerPixel(format);
    std::unique_ptr<KeloH263, decltype(&DeleteKelo)> codec(CreateKelo(2, 8, true), DeleteKelo);
    codec->init(w, h, w * bpp, format);
    codec->setRowGroupThreadCount(1);
    std::vector<uint8_t> picture(static_cast<size_t>(w * h * bpp), 0x55);
    // An exact-size copy so reads past the frame are caught.
    std::vector<uint8_t> frame(data + 1, data + size);
    codec->decompressFrame(frame.data(), frame.size(), picture.data(), picture.size());
    return 0;
}
