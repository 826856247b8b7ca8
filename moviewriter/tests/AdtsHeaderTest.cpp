/*
 * Checks ADTSHeader::create byte for byte. A parameterised test fills a seven-byte buffer from
 * each case and compares it whole with the expected bytes, and a second test expects an exception
 * for input the header has no code for.
 */
#include "moviewriter/ADTSHeader.h"

#include <array>
#include <gtest/gtest.h>
#include <stdexcept>

using VtRenderLib::ADTSHeader;

namespace {

// packetSize leaves out the header, while the length written counts it. For 371 the length is 378,
// or 0x17A: the top two of its thirteen bits are 0, the next eight are 0x2F and the last three,
// 010, begin the byte 0x5F.
struct HeaderCase {
    bool mpeg2;
    int sampleRate;
    int channels;
    int packetSize;
    std::array<std::uint8_t, 7> bytes;
};

class AdtsHeaderCases : public testing::TestWithParam<HeaderCase> {};

TEST_P(AdtsHeaderCases, WritesTheSevenBytes) {
    HeaderCase const& c = GetParam();
    std::array<std::uint8_t, 7> header{};
    ADTSHeader::create(header.data(), c.mpeg2, 2, c.sampleRate, c.channels, c.packetSize);
    EXPECT_EQ(header, c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Packets, AdtsHeaderCases,
                         testing::Values(
                             // 371 bytes, L = 378.
                             HeaderCase{false, 44100, 2, 371, {0xFF, 0xF1, 0x50, 0x80, 0x2F, 0x5F, 0xFC}},
                             HeaderCase{false, 48000, 1, 371, {0xFF, 0xF1, 0x4C, 0x40, 0x2F, 0x5F, 0xFC}},
                             // The MPEG-2 flag sets the ID bit only.
                             HeaderCase{true, 44100, 2, 371, {0xFF, 0xF9, 0x50, 0x80, 0x2F, 0x5F, 0xFC}},
                             // Six channels have no configuration of their own in this header.
                             HeaderCase{false, 8000, 6, 0, {0xFF, 0xF1, 0x6C, 0x00, 0x00, 0xFF, 0xFC}},
                             // The longest frame, L = 8191, fills all thirteen length bits.
                             HeaderCase{false, 96000, 2, 8184, {0xFF, 0xF1, 0x40, 0x83, 0xFF, 0xFF, 0xFC}}));

// 44000 has no entry in the table of sampling rates. 8185 + 7 = 8192 needs a fourteenth bit, one
// more than the length field has.
TEST(AdtsHeader, RefusesWhatTheHeaderCannotSay) {
    std::array<std::uint8_t, 7> header{};
    EXPECT_THROW(ADTSHeader::create(header.data(), false, 2, 44000, 2, 100), std::invalid_argument);
    EXPECT_THROW(ADTSHeader::create(header.data(), false, 2, 44100, 2, 8185), std::invalid_argument);
    EXPECT_THROW(ADTSHeader::create(header.data(), false, 2, 44100, 2, -1), std::invalid_argument);
}

} // namespace
