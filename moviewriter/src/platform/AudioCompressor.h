// Our stand-in for the standard audio compression component: AAC through libavcodec's aac encoder.
// It takes 16-bit interleaved PCM of the input description through the caller's input procedure and
// fills the caller's buffer with whole packets. Owned by one audio track; one thread at a time.
#pragma once

#include "moviewriter/AudioTypes.h"
#include "moviewriter/SampleDescription.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VtRenderLib::platform {

class AudioCompressor {
public:
    // Throws MovieError when the encoder cannot be set up for that rate and channel count.
    AudioCompressor(uint32_t sampleRate, uint32_t channels, uint32_t bitRate);
    ~AudioCompressor();
    AudioCompressor(AudioCompressor const&) = delete;
    AudioCompressor& operator=(AudioCompressor const&) = delete;

    AudioStreamBasicDescription const& outputDescription() const { return m_output; }
    SampleDescriptionHandle soundDescription() const { return m_description; }

    // paramErr for anything but packed signed 16-bit PCM of the output's rate.
    OSStatus setInputDescription(AudioStreamBasicDescription const& input);
    OSStatus setInputLayout(std::vector<uint8_t> const& layout);
    size_t inputLayoutSize() const { return m_layout.size(); }
    std::vector<uint8_t> const& inputLayout() const { return m_layout; }

    // Fills up to *ioPacketCount packets into the list's first buffer (its size is the room) and
    // their descriptions; sets *ioPacketCount to the packets made (0 once the input has ended).
    OSStatus fillBuffer(AudioConverterComplexInputDataProc input, void* userData, uint32_t* ioPacketCount,
                        AudioBufferList* output, AudioStreamPacketDescription* descriptions);

private:
    struct Encoder;
    std::unique_ptr<Encoder> m_encoder;
    AudioStreamBasicDescription m_input;
    AudioStreamBasicDescription m_output;
    SampleDescriptionHandle m_description;
    std::vector<uint8_t> m_layout;
};

} // namespace VtRenderLib::platform
