/*
 * Allocates sixteen timing records each for encoding and decoding when a codec is built, and hands
 * them out by thread index.
 */
#include "screencodec/Codec.h"

namespace VtScreenCodec {

Codec::Codec()
    : m_encodeTiming(std::make_unique<ThreadTimingBreakdown[]>(kTimingRecords)),
      m_decodeTiming(std::make_unique<ThreadTimingBreakdown[]>(kTimingRecords)) {}

Codec::~Codec() = default;

// The array is not reallocated, so the pointer stays valid until the codec is destroyed.
ThreadTimingBreakdown* Codec::timingBreakdownEncodeForThread(int32_t thread) {
    return thread >= 0 && thread < kTimingRecords ? &m_encodeTiming[thread] : nullptr;
}

ThreadTimingBreakdown* Codec::timingBreakdownDecodeForThread(int32_t thread) {
    return thread >= 0 && thread < kTimingRecords ? &m_decodeTiming[thread] : nullptr;
}

} // namespace VtScreenCodec
