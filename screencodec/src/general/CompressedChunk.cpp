/*
 * Wraps the run-length coders in records that start with a four-byte length or count. Compression
 * sizes the buffer for the worst case, codes into it and trims it; expansion checks the stored
 * length before decoding. Sizes returned on success include those four bytes.
 */
#include "screencodec/general/CompressedChunk.h"

#include "screencodec/general/BlockHeaderCompressor.h"
#include "screencodec/general/RLECompressor.h"

#include <cstddef>
#include <limits>

namespace VtScreenCodec {

int32_t compressChunk(CompressedChunk& chunk, uint8_t const* pixels, int32_t width, int32_t height) {
    // Dividing keeps the product within int32_t; the height test avoids a division by zero.
    if (width < 0 || height < 0 || (height > 0 && width > std::numeric_limits<int32_t>::max() / height))
        return -1;
    return compressChunk(chunk, pixels, width * height);
}

int32_t compressChunk(CompressedChunk& chunk, uint8_t const* bytes, int32_t length) {
    // Coding can take three bytes for two, so this bound keeps both maxCompressedSize and n + 4
    // within int32_t.
    if (length < 0 || length > std::numeric_limits<int32_t>::max() / 3 * 2 - 4)
        return -1;
    chunk.bytes.resize(static_cast<std::size_t>(RLECompressor::maxCompressedSize(length)));
    RLECompressor rle;
    int32_t const n =
        rle.compress(bytes, length, chunk.bytes.data(), static_cast<int32_t>(chunk.bytes.size()));
    // The buffer holds the worst case, so n is not negative here.
    chunk.bytes.resize(static_cast<std::size_t>(n));
    chunk.length = static_cast<uint32_t>(n);
    return n + 4;
}

int32_t decompressChunk(CompressedChunk const& chunk, uint8_t* out, int32_t outCapacity) {
    if (chunk.length != chunk.bytes.size() ||
        chunk.length > uint32_t(std::numeric_limits<int32_t>::max() - 4))
        return -1;
    RLECompressor rle;
    if (rle.decompress(chunk.bytes.data(), static_cast<int32_t>(chunk.length), out, outCapacity) < 0)
        return -1;
    return static_cast<int32_t>(chunk.length) + 4;
}

int32_t decodeRunList(uint8_t const* record, int32_t recordLength, uint8_t* out, int32_t outCapacity) {
    if (recordLength < 4)
        return -1;
    uint32_t const count = uint32_t(record[0]) | uint32_t(record[1]) << 8 | uint32_t(record[2]) << 16 |
                           uint32_t(record[3]) << 24;
    // Bytes after the counted runs are ignored: a count of 2 in a 10-byte record uses the first 6.
    if (count > uint32_t(recordLength - 4))
        return -1;
    BlockHeaderCompressor runs;
    if (runs.decompress(record + 4, static_cast<int32_t>(count), out, outCapacity) < 0)
        return -1;
    return static_cast<int32_t>(count) + 4;
}

} // namespace VtScreenCodec
