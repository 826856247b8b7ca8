// The DRDT chunk of the KRDR screen data: "DRDT", a 0 byte, the payload's length as a little-endian
// 32-bit count, then the payload (the coded rectangle). Chunks follow each other without padding; the
// n-th chunk of a frame codes its n-th changed rectangle.
#pragma once

#include <cstddef>
#include <cstdint>

namespace KryCapture {

constexpr size_t kDRDTHeaderSize = 9;

// Writes one chunk at `at` (kDRDTHeaderSize + length bytes) and answers the position after it.
uint8_t* writeDRDTChunk(uint8_t* at, uint8_t const* payload, uint32_t length);

} // namespace KryCapture
