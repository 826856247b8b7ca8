/*
 * Writes a chunk's length byte by byte, whatever the machine's byte order: 300 becomes 2C 01 00
 * 00.
 */
#include "recorder/krdr/DRDTChunk.h"

#include <cstring>

namespace KryCapture {

uint8_t* writeDRDTChunk(uint8_t* at, uint8_t const* payload, uint32_t length) {
    std::memcpy(at, "DRDT", 4);
    at[4] = 0;
    for (int i = 0; i < 4; ++i)
        at[5 + i] = uint8_t(length >> (8 * i));
    // An empty payload may be null, as it is not touched.
    if (length > 0)
        std::memcpy(at + kDRDTHeaderSize, payload, length);
    return at + kDRDTHeaderSize + length;
}

} // namespace KryCapture
