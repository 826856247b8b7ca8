// AAC through the movie writer's AACEncoder, each packet framed with an ADTS header into its output
// stream. Created, initialised and destroyed on the export thread and fed on one thread at a time (the
// MP4 writer feeds it on a thread of its own); destroying it encodes the sound still held back and
// ends the stream.
#pragma once

#include "export/AACAudioEncoder.h"
#include "moviewriter/AACEncoder.h"

#include <memory>

namespace VtRenderLib {

class AppleAACEncoder : public AACAudioEncoder, public AACEncoderOutput {
public:
    explicit AppleAACEncoder(AudioStreamBasicDescription const& inputFormat);
    ~AppleAACEncoder() override;

    // Set-up failures of the encoder throw std::runtime_error.
    void init() override;
    int encode(std::uint8_t const* data, std::uint32_t size) override;
    ElementaryStream* outputStream() const override { return m_outputFifo.get(); }
    // Encodes what is held back and ends the stream; the destructor does it when not done before.
    void finish();

    void aacOutput(std::uint8_t const* packet, std::uint32_t size,
                   AudioStreamBasicDescription const& outputFormat,
                   AudioStreamPacketDescription const& packetDescription,
                   SampleDescriptionHandle const& soundDescription) override;

private:
    AudioStreamBasicDescription m_inputFormat;
    std::unique_ptr<AACEncoder> m_encoder;
    std::unique_ptr<ElementaryStream> m_outputFifo;
    bool m_finished = false;
};

} // namespace VtRenderLib
