/*
 * Converts 16x8 pixel blocks to and from planar YUV, one pixel at a time in scalar code. The
 * 16-bit encoders share one loop that takes a small unpacking function for the word layout and
 * passes its result to rgbToYUV; the decoders share another that calls yuvToRGB and is given the
 * byte position of each channel as template arguments. A block holds three planes of 128 samples,
 * Y from 0, U from 128 and V from 256. No state is kept between calls.
 */
#include "screencodec/converters/PixelConverters.h"

#include "screencodec/block/ColorConversion.h"

namespace VtScreenCodec {

namespace {

// Builds the word from single bytes, low byte first, so the source needs no alignment and the
// host's byte order does not matter.
inline uint16_t pixelWord(uint8_t const* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// A 5-bit field c stands for 8c + 4 and a 6-bit field g for 4g + 2: the middle
// of the interval each stands for.
template <typename Expand>
inline void sixteenBitToYUV(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block, Expand expand) {
    for (int y = 0; y < 8; ++y) {
        uint8_t const* p = src + std::ptrdiff_t(y) * rowBytes;
        for (int x = 0; x < 16; ++x) {
            int R, G, B;
            expand(pixelWord(p + 2 * x), R, G, B);
            const YUVSample s = rgbToYUV(R, G, B);
            block.samples[16 * y + x] = s.y;
            block.samples[128 + 16 * y + x] = s.u;
            block.samples[256 + 16 * y + x] = s.v;
        }
    }
}

// kR, kG, kB and kA are byte offsets inside one pixel; a negative kA means the format has no alpha
// byte and none is written.
template <int kBytesPerPixel, int kR, int kG, int kB, int kA>
inline void fromYUV(uint8_t* dst, int32_t rowBytes, YUVBlock16x8 const& block) {
    for (int y = 0; y < 8; ++y) {
        uint8_t* p = dst + std::ptrdiff_t(y) * rowBytes;
        for (int x = 0; x < 16; ++x) {
            int const i = 16 * y + x;
            const RGBSample s = yuvToRGB(block.samples[i], block.samples[128 + i], block.samples[256 + i]);
            p[kR] = s.r;
            p[kG] = s.g;
            p[kB] = s.b;
            if constexpr (kA >= 0)
                p[kA] = 255;
            p += kBytesPerPixel;
        }
    }
}

} // namespace

void RGB565toYUV16x8(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block) {
    sixteenBitToYUV(src, rowBytes, block, [](uint16_t w, int& R, int& G, int& B) {
        R = 8 * (w & 0x1F) + 4;
        G = 4 * ((w >> 5) & 0x3F) + 2;
        // No mask is needed: w has 16 bits, so the shift leaves just the top five. A field of 31
        // gives 252 and 0 gives 4.
        B = 8 * (w >> 11) + 4;
    });
}

void BGR555toYUV16x8(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block) {
    sixteenBitToYUV(src, rowBytes, block, [](uint16_t w, int& R, int& G, int& B) {
        B = 8 * (w & 0x1F) + 4;
        G = 8 * ((w >> 5) & 0x1F) + 4;
        // Bit 15 is unused in this layout; the mask keeps it out of R.
        R = 8 * ((w >> 10) & 0x1F) + 4;
    });
}

void YUVtoRGBA16x8(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block) {
    fromYUV<4, 0, 1, 2, 3>(dst, rowBytes, block);
}
void YUVtoARGB16x8(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block) {
    fromYUV<4, 1, 2, 3, 0>(dst, rowBytes, block);
}
void YUVtoBGRA16x8(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block) {
    fromYUV<4, 2, 1, 0, 3>(dst, rowBytes, block);
}
void YUVtoRGB16x8(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block) {
    fromYUV<3, 0, 1, 2, -1>(dst, rowBytes, block);
}
void YUVtoBGR16x8(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block) {
    fromYUV<3, 2, 1, 0, -1>(dst, rowBytes, block);
}

} // namespace VtScreenCodec
