/*
 * Packs the stream parameters and the frame length into the seven header bytes. Both checks run
 * before the first byte is written, so a throw leaves the caller's buffer untouched.
 */
#include "moviewriter/ADTSHeader.h"

#include <array>
#include <stdexcept>
#include <string>

namespace VtRenderLib {

namespace {

// The position in the table is the code ADTS stores, so the entries must keep their order: 44100
// gives 4.
int samplingFrequencyIndex(int sampleRate) {
    static constexpr std::array<int, 13> rates = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                                  22050, 16000, 12000, 11025, 8000,  7350};
    for (std::size_t i = 0; i < rates.size(); ++i)
        if (rates[i] == sampleRate)
            return int(i);
    // Index 15 would need the rate written out, which ADTS has no room for: a decoder could not
    // play such a stream, so none is written.
    throw std::invalid_argument("ADTS has no sampling frequency index for " + std::to_string(sampleRate) +
                                " Hz");
}

} // namespace

void ADTSHeader::create(std::uint8_t* header, bool mpeg2, int profile, int sampleRate, int channels,
                        int packetSize) {
    int const frequencyIndex = samplingFrequencyIndex(sampleRate);
    // The length counts the header too, so the longest packet is 8191 - 7 = 8184 bytes.
    int const frameLength = packetSize + size;
    if (packetSize < 0 || frameLength > 0x1FFF)
        throw std::invalid_argument("an ADTS frame cannot hold a packet of " + std::to_string(packetSize) +
                                    " bytes");
    int const channelBits = channels == 1 ? 0x1 : channels == 2 ? 0x2 : 0x0;

    header[0] = 0xFF;
    header[1] = std::uint8_t(0xF0 | (mpeg2 ? 0x08 : 0x00) | 0x01);
    header[2] = std::uint8_t((((profile - 1) & 0x3) << 6) | (frequencyIndex << 2));
    // The 13-bit length spans three bytes: 2107 puts 1 here, 7 in the next byte and 3 in the top
    // bits of header[5].
    header[3] = std::uint8_t((channelBits << 6) | ((frameLength >> 11) & 0x3));
    header[4] = std::uint8_t((frameLength >> 3) & 0xFF);
    header[5] = std::uint8_t(((frameLength & 0x7) << 5) | 0x1F);
    header[6] = 0xFC;
}

} // namespace VtRenderLib
