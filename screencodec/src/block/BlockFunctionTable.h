// Per pixel format: the block-equality test and the converters of each
// processor level. Constant; any thread.
#pragma once

#include "screencodec/block/BlockEqual.h"
#include "screencodec/block/ProcessorFeatures.h"
#include "screencodec/block/YUVBlock16x8.h"

#include <cstdint>

namespace VtScreenCodec {

struct BlockFunctionTableRow {
    int32_t format;
    BlockEqualFunction blockEqual;
    YUVEncodeFunction encodeSSSE3, encodeSSE2, encodePlain;
    YUVDecodeFunction decodeSSSE3, decodeSSE2, decodePlain;

    YUVEncodeFunction encoder(ProcessorLevel level) const {
        return level == ProcessorLevel::SSSE3  ? encodeSSSE3
               : level == ProcessorLevel::SSE2 ? encodeSSE2
                                               : encodePlain;
    }
    YUVDecodeFunction decoder(ProcessorLevel level) const {
        return level == ProcessorLevel::SSSE3  ? decodeSSSE3
               : level == ProcessorLevel::SSE2 ? decodeSSE2
                                               : decodePlain;
    }
};

// Rows in the order formats 1, 3, 2, 4, 5, 6, 7.
extern const BlockFunctionTableRow blockFunctionTable[7];

// The row of a format, or null.
BlockFunctionTableRow const* findBlockFunctionRow(int32_t format);

// Whether this processor's level has a block comparer and a picture-to-YUV
// converter (can encode) or a YUV-to-picture converter (can decode) for the format.
bool canEncodeFormat(int32_t format);
bool canDecodeFormat(int32_t format);

} // namespace VtScreenCodec
