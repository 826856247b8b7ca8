/*
 * Sound enters through encode() and goes to m_encoder, which hands finished packets back to
 * aacOutput(), where they are appended to m_track. The track is not owned and must outlive the
 * last encode() or finish() call. The destructor does not flush, so finish() has to be called.
 */
#include "export/AACTrackWriter.h"

#include "moviewriter/QTAudioTrack.h"

#include <vector>

namespace VtRenderLib {

AACTrackWriter::AACTrackWriter(QTAudioTrack* track, AudioStreamBasicDescription const& format,
                               std::uint32_t bitRate)
    : m_track(track), m_encoder(std::make_unique<AACEncoder>(format, kAudioFormatMPEG4AAC)) {
    if (bitRate)
        m_encoder->setBitRate(static_cast<int>(bitRate));
    // Taken before the output is attached, because aacOutput() passes it along with every packet.
    m_soundDescription = m_encoder->createOutputSoundDesc();
    m_encoder->setEncoderOutput(this);
}

AACTrackWriter::~AACTrackWriter() = default;

void AACTrackWriter::encode(std::uint8_t const* bytes, std::uint32_t size) {
    m_encoder->encode(bytes, size);
}

void AACTrackWriter::finish() {
    // Flushing comes first, since it can still deliver packets and the frame count read below must
    // include them.
    m_encoder->flush();
    // The sound plays from its first frame given, not from the encoder's priming.
    m_track->setHeardMedia(static_cast<TimeValue>(m_encoder->primingFrames()),
                           static_cast<TimeValue>(m_encoder->framesEncoded()));
}

void AACTrackWriter::aacOutput(std::uint8_t const* packet, std::uint32_t size,
                               AudioStreamBasicDescription const&, AudioStreamPacketDescription const&,
                               SampleDescriptionHandle const&) {
    AudioStreamPacketDescription description;
    description.mStartOffset = 0;
    description.mDataByteSize = size;
    // The track takes packet descriptions as raw bytes, so the single description, covering the
    // whole buffer from offset 0, is copied into a byte vector.
    std::vector<std::uint8_t> descriptions(reinterpret_cast<std::uint8_t const*>(&description),
                                           reinterpret_cast<std::uint8_t const*>(&description) +
                                               sizeof description);
    m_track->writeCompressedBuffer(packet, 0, nullptr, descriptions, 0, m_soundDescription);
}

} // namespace VtRenderLib
