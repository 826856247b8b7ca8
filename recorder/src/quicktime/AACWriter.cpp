/*
 * Passes an encoder's packet straight to the sound track as one sample.
 */
#include "recorder/quicktime/AACWriter.h"

#include "moviewriter/QTAudioTrack.h"

namespace KryCapture {

void AACWriter::aacOutput(uint8_t const* packet, uint32_t size,
                          VtRenderLib::AudioStreamBasicDescription const& outputFormat,
                          VtRenderLib::AudioStreamPacketDescription const&,
                          VtRenderLib::SampleDescriptionHandle const& soundDescription) {
    // The duration is the packet's frame count: 1024 for AAC-LC, about 21.3 ms at 48 kHz.
    m_track->writeSample(packet, long(size), long(outputFormat.mFramesPerPacket), soundDescription, 1,
                         nullptr);
}

} // namespace KryCapture
