/*
 * Packs runs of equal two-bit values into bytes, with the value in the top two bits and the run
 * length in the low six, and expands them again. The exact-size variant runs the plain expansion
 * and then checks its total.
 */
#include "screencodec/general/BlockHeaderCompressor.h"

namespace VtScreenCodec {

namespace {
// The most that six bits can hold; a longer run is split, so 100 equal values become runs of 63
// and 37.
constexpr int32_t kMaxRun = 63;
}

int32_t BlockHeaderCompressor::compress(uint8_t const* values, int32_t count, uint8_t* dst,
                                        int32_t dstCapacity) {
    if (count < 0 || dstCapacity < 0)
        return -1;
    int32_t written = 0;
    for (int32_t i = 0; i < count;) {
        uint8_t const v = values[i];
        int32_t run = 1;
        while (run < kMaxRun && i + run < count && values[i + run] == v)
            ++run;
        if (written == dstCapacity)
            return -1;
        // Value 2 with a run of 5 gives 2 * 64 + 5 = 133.
        dst[written++] = static_cast<uint8_t>((v & 3) * 64 + run);
        i += run;
    }
    return written;
}

int32_t BlockHeaderCompressor::decompress(uint8_t const* runs, int32_t count, uint8_t* dst,
                                          int32_t dstCapacity) {
    if (count < 0 || dstCapacity < 0)
        return -1;
    int32_t written = 0;
    for (int32_t i = 0; i < count; ++i) {
        int32_t const run = runs[i] % 64;
        // Comparing with the room left avoids an overflowing sum; a zero run passes and writes
        // nothing.
        if (run > dstCapacity - written)
            return -1;
        uint8_t const v = runs[i] / 64;
        for (int32_t k = 0; k < run; ++k)
            dst[written++] = v;
    }
    return written;
}

int32_t BlockHeaderCompressor::decompressSafe(uint8_t const* runs, int32_t count, uint8_t* dst,
                                              int32_t dstCapacity) {
    int32_t const written = decompress(runs, count, dst, dstCapacity);
    return written == dstCapacity ? written : -1;
}

} // namespace VtScreenCodec
