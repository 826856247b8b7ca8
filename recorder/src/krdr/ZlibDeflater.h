// One complete zlib stream (RFC 1950 header and Adler-32 trailer around deflate data) from one block
// of bytes, made in a single finishing call: deflate at the given level, 15 window bits, memory level
// 8, the default strategy. The KRDR road deflates every coded rectangle so. Any thread; no state.
#pragma once

#include <cstddef>
#include <cstdint>

namespace KryCapture {

class ZlibDeflater {
public:
    // zlib's bound of the compressed size of `length` bytes with these settings.
    static size_t bound(size_t length, int level = 1);
    // Compresses into `output` (at least bound(length) bytes, so that one call finishes the stream)
    // and answers zlib's result; `written` receives the compressed size.
    static int compress(uint8_t const* input, size_t length, uint8_t* output, size_t capacity,
                        size_t* written, int level = 1);
};

} // namespace KryCapture
