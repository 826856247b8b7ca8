// Feeds arbitrary bytes to the run-length decompressors (as compressed input,
// with an output capacity picked by the first two bytes) and to the
// compressors (as plain input, which must come back unchanged).
#include "screencodec/general/BlockHeaderCompressor.h"
#include "screencodec/general/CompressedChunk.h"
#include "screencodec/general/RLECompressor.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace VtScreenCodec;

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    if (size < 2 || size > 65536)
        return 0;
    int32_t const capacity = data[0] | (data[1] & 0x3F) << 8;
    // Exact-size copies so reads past the input or writes past the output are caught.
    std::vector<uint8_t> const input(data + 2, data + size);
    int32_t const length = static_cast<int32_t>(input.size());
    std::vector<uint8_t> out(static_cast<size_t>(capacity));

    BlockHeaderCompressor blocks;
    RLECompressor rle;
    int32_t const runs = blocks.decompress(input.data(), length, out.data(), capacity);
    int32_t const safe = blocks.decompressSafe(input.data(), length, out.data(), capacity);
    if (safe >= 0 && safe != runs)
        std::abort();
    int32_t const bytes = rle.decompress(input.data(), length, out.data(), capacity);
    if (bytes > capacity || runs > capacity)
        std::abort();
    decodeRunList(input.data(), length, out.data(), capacity);

    // Compressed and back again, every input must survive.
    std::vector<uint8_t> packed(static_cast<size_t>(RLECompressor::maxCompressedSize(length)));
    int32_t const packedLength = rle.compress(input.data(), length, packed.data(), int32_t(packed.size()));
    packed.resize(static_cast<size_t>(packedLength));
    std::vector<uint8_t> back(input.size());
    if (rle.decompress(packed.data(), packedLength, back.data(), length) != length || back != input)
        std::abort();

    std::vector<uint8_t> values(input);
    for (uint8_t& v : values)
        v &= 3;
    std::vector<uint8_t> runBytes(values.size());
    int32_t const runCount = blocks.compress(values.data(), length, runBytes.data(), length);
    runBytes.resize(static_cast<size_t>(runCount));
    std::vector<uint8_t> map(values.size());
    if (blocks.decompressSafe(runBytes.data(), runCount, map.data(), length) != length || map != values)
        std::abort();
    return 0;
}
