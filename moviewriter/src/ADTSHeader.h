// The 7-byte ADTS header (no CRC) that makes each raw AAC packet a self-describing frame of an
// AAC elementary stream. Stateless.
#pragma once

#include <cstdint>

namespace VtRenderLib {

class ADTSHeader {
public:
    static constexpr int size = 7;

    // `profile` counts from 1 (2 = AAC LC). Throws std::invalid_argument for a sample rate that ADTS
    // cannot name or a packet too long for its 13-bit frame length.
    static void create(std::uint8_t* header, bool mpeg2, int profile, int sampleRate, int channels,
                       int packetSize);
};

} // namespace VtRenderLib
