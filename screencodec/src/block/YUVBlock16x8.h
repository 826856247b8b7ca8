// One 16x8 pixel block in full-resolution YUV: the unit every block coder and
// converter works on. Owned by whoever codes the block; one thread at a time.
#pragma once

#include <cstdint>

namespace VtScreenCodec {

// Y at bytes 0..127, U at 128..255, V at 256..383; sample (x, y) of a plane at
// 16 * y + x. The SIMD members read and write whole plane rows as aligned
// vectors, hence the alignment.
struct alignas(16) YUVBlock16x8 {
    static constexpr int kPlaneBytes = 128;
    uint8_t samples[3 * kPlaneBytes];

    uint8_t* plane(int index) { return samples + index * kPlaneBytes; }
    uint8_t const* plane(int index) const { return samples + index * kPlaneBytes; }
};

static_assert(sizeof(YUVBlock16x8) == 384);

// Encoders read 16x8 pixels into the block; decoders write the block back as
// 16x8 pixels. Row y of the pixels starts at pixels + y * rowBytes.
using YUVEncodeFunction = void (*)(uint8_t const* pixels, int32_t rowBytes, YUVBlock16x8& block);
using YUVDecodeFunction = void (*)(uint8_t* pixels, int32_t rowBytes, YUVBlock16x8& block);

} // namespace VtScreenCodec
