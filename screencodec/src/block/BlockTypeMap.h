// Run-length packing of a frame's block-type map (two bits of type, six bits
// of run per byte, preceded by the little-endian run count). Stateless; any
// thread.
#pragma once

#include <cstdint>

namespace VtScreenCodec {

// Returns the bytes written: 4 + the number of runs. out needs 4 + mapSize bytes.
int32_t compressBlockHeader(uint8_t* out, uint8_t const* map, int32_t mapSize);

// Unpacks runs into map; returns 4 + the announced run count, or -1 when the
// count exceeds maxRuns (or the map is empty). Runs that would pass the end
// of the map are dropped; map bytes no run covers keep their contents. The
// caller must make sure 4 + count bytes are readable.
int32_t decompressBlockHeaderSafe(uint8_t const* packed, int32_t maxRuns, uint8_t* map, int32_t mapSize);

} // namespace VtScreenCodec
