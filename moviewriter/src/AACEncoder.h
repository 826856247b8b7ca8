// Encodes interleaved PCM into raw AAC packets (FFmpeg's aac encoder stands in for the platform's
// audio converter) and hands each packet to an AACEncoderOutput. PCM is gathered into whole packets
// by a DataDivider; flush() encodes what is left and drains the encoder. One thread at a time.
#pragma once

#include "moviewriter/AudioTypes.h"
#include "moviewriter/DataDivider.h"
#include "moviewriter/SampleDescription.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VtRenderLib {

// The flags of a PCM description beyond the integer ones every sound track uses.
constexpr std::uint32_t kAudioFormatFlagIsFloat = 1u << 0;
constexpr std::uint32_t kAudioFormatFlagIsBigEndian = 1u << 1;
constexpr std::uint32_t kAudioFormatFlagIsNonInterleaved = 1u << 5;

// Codec quality steps of setQuality: below medium the encoder trades quality for speed.
constexpr int kAudioConverterQuality_Max = 0x7F;
constexpr int kAudioConverterQuality_High = 0x60;
constexpr int kAudioConverterQuality_Medium = 0x40;
constexpr int kAudioConverterQuality_Low = 0x20;
constexpr int kAudioConverterQuality_Min = 0;

// Receives every encoded packet, in order.
class AACEncoderOutput {
public:
    virtual ~AACEncoderOutput();
    virtual void aacOutput(std::uint8_t const* packet, std::uint32_t size,
                           AudioStreamBasicDescription const& outputFormat,
                           AudioStreamPacketDescription const& packetDescription,
                           SampleDescriptionHandle const& soundDescription) = 0;
};

class AACEncoder {
public:
    // Input: interleaved little-endian PCM, 16- or 32-bit integers or 32-bit floats. More than two
    // channels are mixed down to one. Set-up failures throw std::runtime_error "<what>:<status>".
    explicit AACEncoder(AudioStreamBasicDescription const& input);
    AACEncoder(AudioStreamBasicDescription const& input, std::uint32_t formatID);
    ~AACEncoder();
    AACEncoder(AACEncoder const&) = delete;
    AACEncoder& operator=(AACEncoder const&) = delete;

    // Both take effect only before the first encode; afterwards they throw.
    AACEncoder& setQuality(int quality);
    AACEncoder& setBitRate(int bitsPerSecond);
    // Not owned; must outlive the encoding.
    void setEncoderOutput(AACEncoderOutput* output);

    AudioStreamBasicDescription const& outputASBD() const;
    // The frames the stream begins with before the first frame given: the encoder's priming, which a
    // player skips where the container says so (an MP4's edit list).
    std::int64_t primingFrames() const;
    // The frames given that went into the encoder so far; after flush() every frame given.
    std::int64_t framesEncoded() const;
    // The sound description of the encoded stream for a movie's sound track: 'mp4a' with the decoder's
    // configuration in its 'esds' atom.
    SampleDescriptionHandle createOutputSoundDesc() const;

    void encode(std::uint8_t const* data, std::uint32_t size);
    // Encodes the sound still held back (less than one packet) and drains the encoder's delay, so
    // that the stream ends with the last sample given. Call once, after the last encode.
    void flush();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace VtRenderLib
