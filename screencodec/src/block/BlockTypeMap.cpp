#include "screencodec/block/BlockTypeMap.h"

#include <cstring>

namespace VtScreenCodec {

int32_t compressBlockHeader(uint8_t* out, uint8_t const* map, int32_t mapSize) {
    int32_t runs = 0;
    for (int32_t i = 0; i < mapSize;) {
        const uint8_t value = map[i];
        int32_t length = 1;
        while (length < 63 && i + length < mapSize && map[i + length] == value)
            ++length;
        out[4 + runs++] = static_cast<uint8_t>((value << 6) | length);
        i += length;
    }
    const uint32_t n = static_cast<uint32_t>(runs);
    const uint8_t le[4] = {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
    std::memcpy(out, le, 4);
    return runs + 4;
}

int32_t decompressBlockHeaderSafe(uint8_t const* packed, int32_t maxRuns, uint8_t* map, int32_t mapSize) {
    if (mapSize <= 0)
        return -1;
    const uint32_t n = uint32_t(packed[0]) | uint32_t(packed[1]) << 8 | uint32_t(packed[2]) << 16 |
                       uint32_t(packed[3]) << 24;
    if (maxRuns < 0 || n > static_cast<uint32_t>(maxRuns))
        return -1;
    int32_t filled = 0;
    for (uint32_t r = 0; r < n; ++r) {
        const uint8_t run = packed[4 + r];
        const int32_t length = run & 63;
        if (filled + length > mapSize)
            break;
        std::memset(map + filled, run >> 6, static_cast<size_t>(length));
        filled += length;
    }
    return static_cast<int32_t>(n) + 4;
}

} // namespace VtScreenCodec
