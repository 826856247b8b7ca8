// Encodes packed PCM sound to AAC and appends each packet to a movie's audio track as one sample,
// with the encoder's own sound description. Used by the export pipeline's audio writer and by the
// movie export component. One thread at a time.
#pragma once

#include "moviewriter/AACEncoder.h"
#include "moviewriter/AudioTypes.h"
#include "moviewriter/SampleDescription.h"

#include <cstdint>
#include <memory>

namespace VtRenderLib {

class QTAudioTrack;

class AACTrackWriter : public AACEncoderOutput {
public:
    // bitRate 0 keeps the encoder's own; throws std::runtime_error when the format cannot be encoded.
    AACTrackWriter(QTAudioTrack* track, AudioStreamBasicDescription const& format, std::uint32_t bitRate);
    ~AACTrackWriter() override;

    // Whole packets are written now, the rest waits for the next call or finish().
    void encode(std::uint8_t const* bytes, std::uint32_t size);
    // Encodes what is left and tells the track which part of its media is heard; call once at the end.
    void finish();

    void aacOutput(std::uint8_t const* packet, std::uint32_t size, AudioStreamBasicDescription const&,
                   AudioStreamPacketDescription const&, SampleDescriptionHandle const&) override;

private:
    QTAudioTrack* m_track;
    std::unique_ptr<AACEncoder> m_encoder;
    SampleDescriptionHandle m_soundDescription;
};

} // namespace VtRenderLib
