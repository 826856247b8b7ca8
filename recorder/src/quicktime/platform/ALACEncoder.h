// Encodes interleaved PCM into Apple Lossless packets with libavcodec's ALAC coder and hands each
// packet to an AACEncoderOutput, as the movie writer's AAC encoder does; the fallback when that
// encoder cannot be made. PCM is gathered into whole packets; the rest waits for the next call.
// One thread at a time.
#pragma once

#include "moviewriter/AACEncoder.h"

#include <cstdint>
#include <memory>

namespace KryCapture::platform {

class ALACEncoder {
public:
    // Input: interleaved little-endian PCM, 16- or 32-bit integers or 32-bit floats; more than two
    // channels are mixed down to one. Set-up failures throw std::runtime_error "<what>:<status>".
    explicit ALACEncoder(VtRenderLib::AudioStreamBasicDescription const& input);
    ~ALACEncoder();
    ALACEncoder(ALACEncoder const&) = delete;
    ALACEncoder& operator=(ALACEncoder const&) = delete;

    // Not owned; must outlive the encoding.
    void setEncoderOutput(VtRenderLib::AACEncoderOutput* output);
    VtRenderLib::AudioStreamBasicDescription const& outputASBD() const;
    // 'alac' with the decoder's configuration in its 'alac' atom.
    VtRenderLib::SampleDescriptionHandle createOutputSoundDesc() const;

    // Throws std::runtime_error "AudioConverterFillComplexBuffer Failure:<status>".
    void encode(uint8_t const* data, uint32_t size);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace KryCapture::platform
