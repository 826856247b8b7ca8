// The small byte compressors the screen codec library offers beside the frame
// coder. Stateless objects; any thread.
#pragma once

#include <cstdint>

namespace VtScreenCodec {

// Every operation returns the bytes written to dst, or -1 when the input is
// corrupt or the result would not fit in dstCapacity; dst is never written
// past dstCapacity and src never read past srcLength.
class GeneralPurposeCompressor {
public:
    virtual ~GeneralPurposeCompressor() = default;
    virtual int32_t compress(uint8_t const* src, int32_t srcLength, uint8_t* dst, int32_t dstCapacity) = 0;
    virtual int32_t decompress(uint8_t const* src, int32_t srcLength, uint8_t* dst, int32_t dstCapacity) = 0;
};

} // namespace VtScreenCodec
