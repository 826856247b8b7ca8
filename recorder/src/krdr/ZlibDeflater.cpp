/*
 * Wraps zlib's deflate so that the size bound and the compression use the same settings, each call
 * with a fresh stream state.
 */
#include "recorder/krdr/ZlibDeflater.h"

#include <zlib.h>

namespace KryCapture {

namespace {

constexpr int kWindowBits = 15;
constexpr int kMemoryLevel = 8;

// A deflate state that is always released.
struct DeflateStream {
    explicit DeflateStream(int level) {
        result = deflateInit2(&stream, level, Z_DEFLATED, kWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY);
    }
    ~DeflateStream() {
        if (result == Z_OK)
            deflateEnd(&stream);
    }
    // zlib's internal state points back to its z_stream, so a copied stream could not be used or
    // ended properly.
    DeflateStream(DeflateStream const&) = delete;
    DeflateStream& operator=(DeflateStream const&) = delete;

    z_stream stream{};
    int result;
};

} // namespace

size_t ZlibDeflater::bound(size_t length, int level) {
    DeflateStream deflater(level);
    // Without a usable state, zlib's general bound for default settings stands in.
    if (deflater.result != Z_OK)
        return compressBound(uLong(length));
    return deflateBound(&deflater.stream, uLong(length));
}

int ZlibDeflater::compress(uint8_t const* input, size_t length, uint8_t* output, size_t capacity,
                           size_t* written, int level) {
    *written = 0;
    DeflateStream deflater(level);
    if (deflater.result != Z_OK)
        return deflater.result;
    deflater.stream.next_in = const_cast<Bytef*>(input);
    deflater.stream.avail_in = uInt(length);
    deflater.stream.next_out = output;
    deflater.stream.avail_out = uInt(capacity);
    // Z_STREAM_END means the whole stream was written; Z_OK here means the output filled up first.
    int const result = deflate(&deflater.stream, Z_FINISH);
    *written = deflater.stream.total_out;
    return result;
}

} // namespace KryCapture
