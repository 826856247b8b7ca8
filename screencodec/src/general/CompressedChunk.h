// A run-length compressed block of bytes with its length, and the reader of
// block-type run lists stored with their run count. A chunk is owned by its
// user; one thread at a time.
#pragma once

#include <cstdint>
#include <vector>

namespace VtScreenCodec {

// Serialised as the 32-bit length followed by the compressed bytes.
struct CompressedChunk {
    uint32_t length = 0;
    std::vector<uint8_t> bytes;

    uint32_t serializedSize() const { return length + 4; }
};

// RLE-compresses width x height one-byte pixels into the chunk; returns its
// serialised size.
int32_t compressChunk(CompressedChunk& chunk, uint8_t const* pixels, int32_t width, int32_t height);
int32_t compressChunk(CompressedChunk& chunk, uint8_t const* bytes, int32_t length);

// Expands the chunk into out; returns its serialised size, or -1 when the
// chunk is corrupt or its bytes would not fit in outCapacity.
int32_t decompressChunk(CompressedChunk const& chunk, uint8_t* out, int32_t outCapacity);

// record: little-endian 32-bit run count, then the runs of a block-type map.
// Expands the runs into out; returns 4 + the run count, or -1 when the
// record is shorter than its count says or the runs would pass outCapacity.
int32_t decodeRunList(uint8_t const* record, int32_t recordLength, uint8_t* out, int32_t outCapacity);

} // namespace VtScreenCodec
