// The functions one coding session uses, chosen for its pixel format and the
// processor level when the session is made and again at the start of every
// frame. Owned by the session.
#pragma once

#include "screencodec/block/BlockEqual.h"
#include "screencodec/block/KryDCT4x4.h"
#include "screencodec/block/PlaneBlockCoder.h"
#include "screencodec/block/ProcessorFeatures.h"
#include "screencodec/block/YUVBlock16x8.h"

#include <cstdint>

namespace VtScreenCodec {

struct BlockCodingFunctions {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bytesPerPixel = 0;
    int32_t pixelFormat = 0;
    BlockEqualFunction blockEqual = nullptr;
    YUVEncodeFunction encoder = nullptr;
    YUVDecodeFunction decoder = nullptr;
    SpotLevelFunction forwardTransform = nullptr;
    InverseFunction inverseTransform = nullptr;
    PlaneCompressFunction planeCoder = nullptr;
    PlaneDecompressFunction planeDecoder = nullptr;
    ProcessorLevel level = ProcessorLevel::Plain;

    static BlockCodingFunctions select(int32_t width, int32_t height, int32_t pixelFormat,
                                       ProcessorLevel level);
};

} // namespace VtScreenCodec
