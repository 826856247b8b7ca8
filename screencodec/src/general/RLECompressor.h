// Byte run-length coding: a lone byte stands for itself; c, c, n stands for
// n + 2 copies of c (runs of 2 to 257). Stateless; any thread.
#pragma once

#include "screencodec/general/GeneralPurposeCompressor.h"

namespace VtScreenCodec {

class RLECompressor : public GeneralPurposeCompressor {
public:
    // At most maxCompressedSize(srcLength) bytes.
    int32_t compress(uint8_t const* src, int32_t srcLength, uint8_t* dst, int32_t dstCapacity) override;
    // -1 for a pair without its count (the coder never writes one) or output
    // that would pass dstCapacity.
    int32_t decompress(uint8_t const* src, int32_t srcLength, uint8_t* dst, int32_t dstCapacity) override;

    // Pairs of equal bytes are the worst case: three bytes for two.
    static int32_t maxCompressedSize(int32_t srcLength) { return srcLength + (srcLength + 1) / 2; }
};

} // namespace VtScreenCodec
