#include "screencodec/block/ColorConversion.h"

#include <cstring>

namespace VtScreenCodec {

namespace {

template <int kBytesPerPixel, int kR, int kG, int kB>
inline void toYUV16x8(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block) {
    uint8_t* Y = block.plane(0);
    uint8_t* U = block.plane(1);
    uint8_t* V = block.plane(2);
    for (int y = 0; y < 8; ++y) {
        uint8_t const* p = src + static_cast<std::ptrdiff_t>(y) * rowBytes;
#pragma GCC unroll 16
        for (int x = 0; x < 16; ++x) {
            const YUVSample s = rgbToYUV(p[kR], p[kG], p[kB]);
            Y[16 * y + x] = s.y;
            U[16 * y + x] = s.u;
            V[16 * y + x] = s.v;
            p += kBytesPerPixel;
        }
    }
}

} // namespace

void RGBAtoYUV16x8(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block) {
    toYUV16x8<4, 0, 1, 2>(src, rowBytes, block);
}
void BGRAtoYUV16x8(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block) {
    toYUV16x8<4, 2, 1, 0>(src, rowBytes, block);
}
void RGBtoYUV16x8(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block) {
    toYUV16x8<3, 0, 1, 2>(src, rowBytes, block);
}
void BGRtoYUV16x8(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block) {
    toYUV16x8<3, 2, 1, 0>(src, rowBytes, block);
}

void Partial_Encode_YUV(YUVEncodeFunction converter, uint8_t const* src, int32_t rowBytes,
                        YUVBlock16x8* block, int32_t width, int32_t height, int32_t bytesPerPixel) {
    if (width == 16 && height == 8) {
        converter(src, rowBytes, *block);
        return;
    }
    // Sub-blocks the picture only partly covers are filled by repeating the
    // edge, so they stay smooth; those wholly outside stay zero and cost little.
    uint8_t local[8 * 16 * 4] = {};
    int const pitch = 16 * bytesPerPixel;
    int const pad = (4 - width % 4) % 4;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = local + y * pitch;
        std::memcpy(row, src + static_cast<std::ptrdiff_t>(y) * rowBytes,
                    static_cast<size_t>(width * bytesPerPixel));
        for (int i = 0; i < pad; ++i)
            std::memcpy(row + (width + i) * bytesPerPixel, row + (width - 1) * bytesPerPixel,
                        static_cast<size_t>(bytesPerPixel));
    }
    int const rowPad = (4 - height % 4) % 4;
    for (int i = 0; i < rowPad; ++i)
        std::memcpy(local + (height + i) * pitch, local + (height - 1) * pitch,
                    static_cast<size_t>((width + pad) * bytesPerPixel));
    converter(local, pitch, *block);
}

void Partial_Decode_YUV(YUVDecodeFunction converter, uint8_t* dst, int32_t rowBytes, YUVBlock16x8* block,
                        int32_t width, int32_t height, int32_t bytesPerPixel) {
    if (width == 16 && height == 8) {
        converter(dst, rowBytes, *block);
        return;
    }
    uint8_t local[8 * 16 * 4] = {};
    int const pitch = 16 * bytesPerPixel;
    converter(local, pitch, *block);
    for (int y = 0; y < height; ++y)
        std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * rowBytes, local + y * pitch,
                    static_cast<size_t>(width * bytesPerPixel));
}

} // namespace VtScreenCodec
