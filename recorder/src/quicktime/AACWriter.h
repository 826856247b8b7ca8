// Appends each packet an encoder hands over to one sound track, as one sample lasting the packet's
// frames. Made per buffer by the QuickTime audio handler, on the thread that delivers the buffer.
#pragma once

#include "moviewriter/AACEncoder.h"

namespace VtRenderLib {
class QTAudioTrack;
}

namespace KryCapture {

class AACWriter : public VtRenderLib::AACEncoderOutput {
public:
    explicit AACWriter(VtRenderLib::QTAudioTrack* track) : m_track(track) {}
    ~AACWriter() override = default;

    void aacOutput(uint8_t const* packet, uint32_t size,
                   VtRenderLib::AudioStreamBasicDescription const& outputFormat,
                   VtRenderLib::AudioStreamPacketDescription const& packetDescription,
                   VtRenderLib::SampleDescriptionHandle const& soundDescription) override;

private:
    VtRenderLib::QTAudioTrack* m_track;
};

} // namespace KryCapture
