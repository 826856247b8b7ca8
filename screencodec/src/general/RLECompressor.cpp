/*
 * Codes a lone byte as itself and a run as three bytes: the byte twice, then how many more copies
 * follow. The doubled byte is what marks a run, so no escape value is needed.
 */
#include "screencodec/general/RLECompressor.h"

namespace VtScreenCodec {

namespace {
// With the first byte this makes a run of 257, whose count 257 - 2 = 255 is the largest a byte
// holds.
constexpr int32_t kMaxFollowers = 256;
}

int32_t RLECompressor::compress(uint8_t const* src, int32_t srcLength, uint8_t* dst, int32_t dstCapacity) {
    if (srcLength < 0 || dstCapacity < 0)
        return -1;
    int32_t written = 0;
    for (int32_t i = 0; i < srcLength;) {
        uint8_t const c = src[i];
        int32_t followers = 0;
        while (followers < kMaxFollowers && i + 1 + followers < srcLength && src[i + 1 + followers] == c)
            ++followers;
        if (followers == 0) {
            if (written == dstCapacity)
                return -1;
            dst[written++] = c;
        } else {
            if (dstCapacity - written < 3)
                return -1;
            dst[written++] = c;
            dst[written++] = c;
            // Five equal bytes have four followers and store 4 + 1 - 2 = 3.
            dst[written++] = static_cast<uint8_t>(followers + 1 - 2);
        }
        i += 1 + followers;
    }
    return written;
}

int32_t RLECompressor::decompress(uint8_t const* src, int32_t srcLength, uint8_t* dst, int32_t dstCapacity) {
    if (srcLength < 0 || dstCapacity < 0)
        return -1;
    int32_t written = 0;
    for (int32_t i = 0; i < srcLength;) {
        uint8_t const c = src[i];
        bool const pair = i + 1 < srcLength && src[i + 1] == c;
        if (pair && i + 2 >= srcLength)
            return -1;
        int32_t const copies = pair ? src[i + 2] + 2 : 1;
        if (copies > dstCapacity - written)
            return -1;
        for (int32_t k = 0; k < copies; ++k)
            dst[written++] = c;
        // The count is consumed with its pair, so a count equal to the next byte is not mistaken
        // for a new pair.
        i += pair ? 3 : 1;
    }
    return written;
}

} // namespace VtScreenCodec
