// Runs of two-bit values, one byte per run (value x 64 + run of 1..63): the
// format of a KRY2 frame's block-type map. Stateless; any thread.
#pragma once

#include "screencodec/general/GeneralPurposeCompressor.h"

namespace VtScreenCodec {

class BlockHeaderCompressor : public GeneralPurposeCompressor {
public:
    // Only the low two bits of each value are kept.
    int32_t compress(uint8_t const* values, int32_t count, uint8_t* dst, int32_t dstCapacity) override;
    // Expands every run; -1 when a run would pass dstCapacity.
    int32_t decompress(uint8_t const* runs, int32_t count, uint8_t* dst, int32_t dstCapacity) override;
    // As decompress, and -1 unless the runs fill dst exactly to dstCapacity:
    // for a map whose size the reader already knows.
    virtual int32_t decompressSafe(uint8_t const* runs, int32_t count, uint8_t* dst, int32_t dstCapacity);
};

} // namespace VtScreenCodec
