#include "recorder/quicktime/QTAudioHandler.h"

#include "moviewriter/AACEncoder.h"
#include "moviewriter/QTAudioTrack.h"
#include "moviewriter/QTWriter.h"
#include "recorder/AudioInput.h"
#include "recorder/AudioLevelContainer.h"
#include "recorder/Settings.h"
#include "recorder/quicktime/AACWriter.h"
#include "recorder/quicktime/SoundStreamDescription.h"
#include "recorder/quicktime/platform/ALACEncoder.h"
#include "vtbase/KryException.h"
#include "vtlog/Log.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <syslog.h>

namespace KryCapture {

using VtBase::PthreadMutex;
using VtRenderLib::AudioStreamBasicDescription;
using VtRenderLib::fourCharCode;

class QTAudioHandler::Encoder {
public:
    virtual ~Encoder() = default;
    virtual void setEncoderOutput(VtRenderLib::AACEncoderOutput* output) = 0;
    virtual void encode(uint8_t const* data, uint32_t size) = 0;
};

namespace {

template <typename Coder> class EncoderOver : public QTAudioHandler::Encoder {
public:
    explicit EncoderOver(std::unique_ptr<Coder> coder) : m_coder(std::move(coder)) {}
    void setEncoderOutput(VtRenderLib::AACEncoderOutput* output) override {
        m_coder->setEncoderOutput(output);
    }
    void encode(uint8_t const* data, uint32_t size) override { m_coder->encode(data, size); }

private:
    std::unique_ptr<Coder> m_coder;
};

// Throws std::runtime_error when the format cannot be made from that input.
std::unique_ptr<QTAudioHandler::Encoder> encoderFor(AudioStreamBasicDescription const& input,
                                                    uint32_t format) {
    if (format == fourCharCode("alac"))
        return std::make_unique<EncoderOver<platform::ALACEncoder>>(
            std::make_unique<platform::ALACEncoder>(input));
    // The AAC encoder has no low-delay profile: a low-delay request is served with AAC-LC.
    uint32_t const made = format == fourCharCode("aacl") ? VtRenderLib::kAudioFormatMPEG4AAC : format;
    auto aac = std::make_unique<VtRenderLib::AACEncoder>(input, made);
    aac->setQuality(Settings::instance().value("RealtimeQTCapture::micQuality", 64));
    return std::make_unique<EncoderOver<VtRenderLib::AACEncoder>>(std::move(aac));
}

uint32_t framesIn(uint32_t size, AudioStreamBasicDescription const& d) {
    return d.mBytesPerFrame == 0 ? 0 : size / d.mBytesPerFrame;
}

} // namespace

QTAudioHandler::QTAudioHandler(VtRenderLib::QTWriter* movieWriter, uint32_t outputFormat)
    : m_movieWriter(movieWriter), m_outputFormat(outputFormat) {}

QTAudioHandler::~QTAudioHandler() = default;

void QTAudioHandler::setEncodeAudio(bool encode) {
    PthreadMutex::Lock lock(m_lock);
    m_encode = encode;
}

void QTAudioHandler::addInput(AudioInput* input) {
    m_tracks[input] = m_movieWriter->createAudioTrack(input->channels, input->sampleRate,
                                                      input->bitsPerSample, input->format);
}

void QTAudioHandler::makeEncoder(VtRenderLib::SampleDescriptionHandle const& soundDescription) {
    AudioStreamBasicDescription const input = streamDescriptionOf(soundDescription);
    try {
        m_encoder = encoderFor(input, m_outputFormat);
        return;
    } catch (std::exception const& e) {
        VtLog::error("error creating encoder:\"", e.what(), "\"");
    }
    try {
        m_encoder = encoderFor(input, fourCharCode("alac"));
    } catch (std::exception const& e) {
        VtLog::error("error creating encoder:\"", e.what(), "\"");
        m_encode = false;
    }
}

void QTAudioHandler::audioEvent(AudioInput* input, void const* bytes, uint32_t size,
                                VtRenderLib::SampleDescriptionHandle const& soundDescription) {
    PthreadMutex::Lock lock(m_lock);
    if (m_encode && !m_encoder)
        makeEncoder(soundDescription);
    auto const* data = static_cast<uint8_t const*>(bytes);
    if (m_holding)
        m_held.push_back(
            AudioEventInfo{input, std::vector<uint8_t>(data, data + size), size, soundDescription});
    else
        write(input, data, size, soundDescription);
    measure(input, bytes, size, soundDescription);
}

void QTAudioHandler::write(AudioInput* input, uint8_t const* bytes, uint32_t size,
                           VtRenderLib::SampleDescriptionHandle const& soundDescription) {
    AudioStreamBasicDescription const d = streamDescriptionOf(soundDescription);
    auto found = m_tracks.find(input);
    if (found == m_tracks.end())
        throw VtBase::KryException("QTAudioHandler: sound from an input that was never added");
    if (d.mBytesPerFrame == 0)
        throw VtBase::KryException("QTAudioHandler: sound without a sample format it can count");
    if (m_encode && m_encoder) {
        AACWriter writer(found->second);
        m_encoder->setEncoderOutput(&writer);
        // The writer lives only for this call: the encoder must not keep it.
        struct Detach {
            Encoder& encoder;
            ~Detach() { encoder.setEncoderOutput(nullptr); }
        } detach{*m_encoder};
        m_encoder->encode(bytes, size);
    } else {
        found->second->writeBuffer(reinterpret_cast<int16_t const*>(bytes), long(size), soundDescription);
    }
    m_writtenSeconds = m_writtenSeconds + double(framesIn(size, d)) / d.mSampleRate;
}

void QTAudioHandler::audioEvent(AudioInput* input, int16_t const* samples, uint32_t count, int32_t* timing,
                                int32_t first, int32_t second,
                                VtRenderLib::SampleDescriptionHandle const& soundDescription) {
    (void)first;
    auto found = m_tracks.find(input);
    if (found == m_tracks.end())
        throw VtBase::KryException("QTAudioHandler: sound from an input that was never added");
    // The buffer arrives as one packet of count bytes: the list of its packets has no place in the call.
    VtRenderLib::AudioStreamPacketDescription packet;
    packet.mDataByteSize = count;
    std::vector<uint8_t> packets(sizeof packet);
    std::memcpy(packets.data(), &packet, sizeof packet);
    long timingValue = timing ? long(*timing) : 0;
    found->second->writeCompressedBuffer(reinterpret_cast<uint8_t const*>(samples), count, &timingValue,
                                         packets, long(second), soundDescription);
    measure(input, samples, count, soundDescription);
}

double QTAudioHandler::pausingCapture(double) {
    PthreadMutex::Lock lock(m_lock);
    m_holding = true;
    return maxSecondsRecorded();
}

void QTAudioHandler::pauseCapture(double until) {
    PthreadMutex::Lock lock(m_lock);
    for (AudioEventInfo const& held : m_held) {
        if (!(until > m_writtenSeconds))
            break;
        AudioStreamBasicDescription const d = streamDescriptionOf(held.soundDescription);
        uint32_t bytes = held.size;
        double const written = m_writtenSeconds;
        if (double(framesIn(held.size, d)) / d.mSampleRate + written - until > 0)
            bytes = d.mBytesPerFrame * uint32_t(double(std::ceil((until - written) * d.mSampleRate)));
        write(held.input, held.bytes.data(), bytes, held.soundDescription);
    }
    m_held.clear();
    m_holding = false;
}

double QTAudioHandler::maxSecondsRecorded() const {
    return m_writtenSeconds;
}

double QTAudioHandler::minSecondsRecorded() const {
    PthreadMutex::Lock lock(m_lock);
    return m_writtenSeconds;
}

double QTAudioHandler::pauseBufferLength() {
    // Under the lock: the delivering thread appends to the list meanwhile.
    PthreadMutex::Lock lock(m_lock);
    double seconds = 0;
    for (AudioEventInfo const& held : m_held) {
        AudioStreamBasicDescription const d = streamDescriptionOf(held.soundDescription);
        if (d.mSampleRate > 0)
            seconds += double(framesIn(held.size, d)) / d.mSampleRate;
    }
    return seconds;
}

void QTAudioHandler::setLevelContainer(AudioLevelContainer* container) {
    m_levelContainer = VtBase::ObjectRef<AudioLevelContainer>::retain(container);
}

void QTAudioHandler::measure(AudioInput* input, void const* bytes, uint32_t size,
                             VtRenderLib::SampleDescriptionHandle const& soundDescription) {
    if (!m_levelContainer)
        return;
    AudioStreamBasicDescription const d = streamDescriptionOf(soundDescription);
    if (d.mBytesPerFrame == 0)
        return;
    uint32_t const frames = size / d.mBytesPerFrame;
    bool const interleaved = !(d.mFormatFlags & VtRenderLib::kAudioFormatFlagIsNonInterleaved);
    uint32_t const bytesPerSample = interleaved ? d.mBytesPerFrame / d.mChannelsPerFrame : d.mBytesPerFrame;
    uint32_t const count = interleaved ? frames * d.mChannelsPerFrame : frames;
    bool const native = d.mFormatID == VtRenderLib::kAudioFormatLinearPCM &&
                        !(d.mFormatFlags & VtRenderLib::kAudioFormatFlagIsBigEndian);
    bool const alignedHigh = d.mFormatFlags & 0x10;
    std::string const name = input->getUid();
    if (d.mFormatFlags & VtRenderLib::kAudioFormatFlagIsFloat) {
        if (bytesPerSample == 8)
            m_levelContainer->measureFloat64(bytes, count, name, native);
        else if (bytesPerSample == 4)
            m_levelContainer->measureFloat32(bytes, count, name, native);
        else
            syslog(LOG_WARNING, "Unsupported floating point sampleSize:%d", int(bytesPerSample));
    } else if (d.mFormatFlags & VtRenderLib::kAudioFormatFlagIsSignedInteger) {
        if (d.mFormatFlags & VtRenderLib::kAudioFormatFlagIsPacked)
            m_levelContainer->measureSignedPacked(bytes, count, name, native, bytesPerSample);
        else
            m_levelContainer->measureSignedAligned(bytes, count, name, native, bytesPerSample, alignedHigh);
    } else if (d.mFormatFlags & VtRenderLib::kAudioFormatFlagIsPacked) {
        m_levelContainer->measureUnsignedPacked(bytes, count, name, native, bytesPerSample);
    } else {
        m_levelContainer->measureUnsignedAligned(bytes, count, name, native, bytesPerSample, alignedHigh);
    }
}

} // namespace KryCapture
