/*
 * Turns PCM into ADTS-framed packets in m_outputFifo. init() must run before encode(), as it makes
 * both the encoder and the stream; the encoder then calls back into aacOutput(), which frames each
 * packet and pushes it. finish() closes the stream and does its work once per init().
 */
#include "export/AppleAACEncoder.h"

#include "export/ElementaryStream.h"
#include "moviewriter/ADTSHeader.h"
#include "vtlog/Log.h"

#include <cstdio>
#include <stdexcept>

namespace VtRenderLib {

AppleAACEncoder::AppleAACEncoder(AudioStreamBasicDescription const& inputFormat)
    : m_inputFormat(inputFormat) {}

AppleAACEncoder::~AppleAACEncoder() {
    // An exception leaving a destructor would end the program, so encoder failures are logged
    // here. The members still exist at this point, which lets the flush push its last packets.
    try {
        finish();
    } catch (std::runtime_error const& e) {
        VtLog::error("AppleAACEncoder: ", e.what());
    }
}

void AppleAACEncoder::init() {
    m_encoder = std::make_unique<AACEncoder>(m_inputFormat, kAudioFormatMPEG4AAC);
    AudioStreamBasicDescription const& out = m_encoder->outputASBD();
    StreamFormat format;
    format.kind = StreamFormat::Kind::adtsAac;
    format.sampleRate = static_cast<int>(out.mSampleRate);
    format.channels = static_cast<int>(out.mChannelsPerFrame);
    // An output format that reports 0 frames per packet is taken as 1024.
    format.framesPerPacket = out.mFramesPerPacket ? static_cast<int>(out.mFramesPerPacket) : 1024;
    format.primingFrames = static_cast<int>(m_encoder->primingFrames());
    m_outputFifo = std::make_unique<ElementaryStream>(format);
    m_encoder->setEncoderOutput(this);
    m_finished = false;
}

int AppleAACEncoder::encode(std::uint8_t const* data, std::uint32_t size) {
    m_encoder->encode(data, size);
    return 0;
}

void AppleAACEncoder::finish() {
    // Without init() there is no encoder and nothing to end.
    if (m_finished || !m_encoder)
        return;
    // Set before the flush, so that if the flush throws, the destructor does not try it a second
    // time.
    m_finished = true;
    // Without this the last part of a packet's worth of sound and the encoder's delay would be lost.
    m_encoder->flush();
    // Ended only after the flush, so the last packets are queued before the consumer sees the end.
    m_outputFifo->end();
}

void AppleAACEncoder::aacOutput(std::uint8_t const* packet, std::uint32_t size,
                                AudioStreamBasicDescription const& outputFormat,
                                AudioStreamPacketDescription const&, SampleDescriptionHandle const&) {
    EncodedPacket framed;
    // Room for the header and then the payload; the header call is given the payload size alone,
    // not this sum.
    framed.data.resize(size + ADTSHeader::size);
    ADTSHeader::create(framed.data.data(), false, 2, static_cast<int>(outputFormat.mSampleRate),
                       static_cast<int>(outputFormat.mChannelsPerFrame), static_cast<int>(size));
    std::copy(packet, packet + size, framed.data.begin() + ADTSHeader::size);
    framed.keyFrame = true;
    m_outputFifo->push(std::move(framed));
}

} // namespace VtRenderLib
