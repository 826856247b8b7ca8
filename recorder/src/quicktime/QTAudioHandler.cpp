/*
 * Takes sound buffers from the inputs and writes them to each input's track, either through an
 * encoder or as they come. A PCM buffer enters at audioEvent, is queued while m_holding is set,
 * and otherwise goes to write, which opens an encoder on the input's first encoded buffer and
 * reuses it until endEncodedStretches. A pause runs in two steps: pausingCapture starts the
 * queueing, and pauseCapture writes the queue up to the given time and ends the encoders. m_lock
 * guards the queue, the open encoders and the holding flag across the delivering and life-cycle
 * threads.
 */
#include "recorder/quicktime/QTAudioHandler.h"

#include "moviewriter/AACEncoder.h"
#include "moviewriter/QTAudioTrack.h"
#include "moviewriter/QTWriter.h"
#include "moviewriter/platform/Movie.h"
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
#include <limits>
#include <optional>
#include <stdexcept>
#include <syslog.h>
#include <utility>

namespace KryCapture {

using VtBase::PthreadMutex;
using VtRenderLib::AudioStreamBasicDescription;
using VtRenderLib::fourCharCode;

// Lets m_stretches hold an AAC or a lossless encoder alike. Packets do not come back from encode
// or flush but go to the output set before the call, so both must run inside intoTrack.
class QTAudioHandler::Encoder {
public:
    virtual ~Encoder() = default;
    virtual void setEncoderOutput(VtRenderLib::AACEncoderOutput* output) = 0;
    virtual void encode(uint8_t const* data, uint32_t size) = 0;
    // The frames the encoded stream begins with before the first frame given.
    virtual int64_t primingFrames() const = 0;
    // Encodes what the encoder still holds back; afterwards it takes nothing more. Returns the frames
    // given in all, or nothing for an encoder that cannot end early (what it holds is lost).
    virtual std::optional<int64_t> flush() = 0;
};

namespace {

// Fits a concrete encoder to the interface at compile time: an optional ability is used if the
// coder has the matching methods and gets a neutral answer if not.
template <typename Coder> class EncoderOver : public QTAudioHandler::Encoder {
public:
    explicit EncoderOver(std::unique_ptr<Coder> coder) : m_coder(std::move(coder)) {}
    void setEncoderOutput(VtRenderLib::AACEncoderOutput* output) override {
        m_coder->setEncoderOutput(output);
    }
    void encode(uint8_t const* data, uint32_t size) override { m_coder->encode(data, size); }
    int64_t primingFrames() const override {
        if constexpr (requires(Coder const& coder) { coder.primingFrames(); })
            return m_coder->primingFrames();
        else
            return 0;
    }
    std::optional<int64_t> flush() override {
        // Both methods are needed. Flushing without a frame count would not tell
        // endEncodedStretches how much of the media is to be heard, so such a coder counts as
        // unable to end early.
        if constexpr (requires(Coder & coder) {
                          coder.flush();
                          coder.framesEncoded();
                      }) {
            m_coder->flush();
            return m_coder->framesEncoded();
        } else {
            return std::nullopt;
        }
    }

private:
    std::unique_ptr<Coder> m_coder;
};

// Throws std::runtime_error when the format cannot be made from that input.
std::unique_ptr<QTAudioHandler::Encoder> encoderFor(AudioStreamBasicDescription const& input,
                                                    uint32_t format) {
    // Lossless is the one format singled out; other values go to the AAC encoder, whose
    // constructor may throw on a format or input it cannot serve.
    if (format == fourCharCode("alac"))
        return std::make_unique<EncoderOver<platform::ALACEncoder>>(
            std::make_unique<platform::ALACEncoder>(input));
    // The AAC encoder has no low-delay profile: a low-delay request is served with AAC-LC.
    uint32_t const made = format == fourCharCode("aacl") ? VtRenderLib::kAudioFormatMPEG4AAC : format;
    auto aac = std::make_unique<VtRenderLib::AACEncoder>(input, made);
    aac->setQuality(Settings::instance().value("RealtimeQTCapture::micQuality", 64));
    return std::make_unique<EncoderOver<VtRenderLib::AACEncoder>>(std::move(aac));
}

// Runs `work` with the encoder's packets going into the track. The writer lives only for the call:
// the encoder must not keep it.
template <typename Work>
auto intoTrack(QTAudioHandler::Encoder& encoder, VtRenderLib::QTAudioTrack* track, Work work) {
    AACWriter writer(track);
    encoder.setEncoderOutput(&writer);
    // Declared after the writer and so destroyed before it: the encoder lets go of the pointer
    // while the writer still exists, also when work throws.
    struct Detach {
        QTAudioHandler::Encoder& encoder;
        ~Detach() { encoder.setEncoderOutput(nullptr); }
    } detach{encoder};
    return work();
}

// Whole frames in a buffer, a partial one at the end being dropped: 4096 bytes at 4 bytes per
// frame are 1024. A zero frame size, usual for compressed formats, gives 0 instead of a division
// by zero.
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

// Must come before the input's first buffer, since write and the compressed audioEvent throw for
// an input without a track.
void QTAudioHandler::addInput(AudioInput* input) {
    m_tracks[input] = m_movieWriter->createAudioTrack(input->channels, input->sampleRate,
                                                      input->bitsPerSample, input->format);
}

// Tries the configured format, then Apple Lossless, and returns null when both fail. Runs with
// m_lock held by write, as it changes m_outputFormat and m_encode.
std::unique_ptr<QTAudioHandler::Encoder>
QTAudioHandler::makeEncoder(VtRenderLib::SampleDescriptionHandle const& soundDescription) {
    AudioStreamBasicDescription const input = streamDescriptionOf(soundDescription);
    try {
        return encoderFor(input, m_outputFormat);
    } catch (std::exception const& e) {
        VtLog::error("error creating encoder:\"", e.what(), "\"");
    }
    try {
        // Said once: later stretches go straight to the lossless encoder.
        m_outputFormat = fourCharCode("alac");
        return encoderFor(input, m_outputFormat);
    } catch (std::exception const& e) {
        VtLog::error("error creating encoder:\"", e.what(), "\"");
        // Switches encoding off for the whole handler, not just this input, so later buffers go to
        // the tracks uncompressed without another attempt and another pair of log lines.
        m_encode = false;
    }
    return nullptr;
}

// Flushes the open encoders into their tracks and closes the range of media to be heard. The
// caller holds m_lock. With nothing open it does nothing, so a stopCapture right after a
// pauseCapture is harmless.
void QTAudioHandler::endEncodedStretches() {
    // Ended even when writing what one encoder held fails: the next sound starts afresh.
    auto const stretches = std::exchange(m_stretches, {});
    for (auto const& [input, stretch] : stretches) {
        VtRenderLib::QTAudioTrack* const track = m_tracks.at(input);
        Encoder& encoder = *stretch.encoder;
        std::optional<int64_t> const given =
            intoTrack(encoder, track, [&encoder] { return encoder.flush(); });
        // Replaces the open-ended range set in write with the real length. With heardStart 2112
        // and 48000 frames given, 48000 frames from 2112 on are heard, without the padding that
        // fills the last packet. An encoder that cannot flush keeps the open range.
        if (given)
            track->setHeardMedia(stretch.heardStart, VtRenderLib::TimeValue(*given));
    }
}

void QTAudioHandler::stopCapture() {
    PthreadMutex::Lock lock(m_lock);
    endEncodedStretches();
}

void QTAudioHandler::audioEvent(AudioInput* input, void const* bytes, uint32_t size,
                                VtRenderLib::SampleDescriptionHandle const& soundDescription) {
    // Held through both writing and measuring, so pausingCapture cannot set m_holding while a
    // buffer is half written.
    PthreadMutex::Lock lock(m_lock);
    auto const* data = static_cast<uint8_t const*>(bytes);
    if (m_holding)
        m_held.push_back(
            AudioEventInfo{input, std::vector<uint8_t>(data, data + size), size, soundDescription});
    else
        write(input, data, size, soundDescription);
    // Runs for held buffers as well, so the levels keep moving while a pause is being settled.
    measure(input, bytes, size, soundDescription);
}

// Sends one PCM buffer to its track and advances m_writtenSeconds. The callers, audioEvent and
// pauseCapture, hold m_lock. It throws before anything is written if the input has no track or the
// frame size is 0, since the frames could not be counted.
void QTAudioHandler::write(AudioInput* input, uint8_t const* bytes, uint32_t size,
                           VtRenderLib::SampleDescriptionHandle const& soundDescription) {
    AudioStreamBasicDescription const d = streamDescriptionOf(soundDescription);
    auto found = m_tracks.find(input);
    if (found == m_tracks.end())
        throw VtBase::KryException("QTAudioHandler: sound from an input that was never added");
    if (d.mBytesPerFrame == 0)
        throw VtBase::KryException("QTAudioHandler: sound without a sample format it can count");
    Encoder* encoder = nullptr;
    if (m_encode) {
        auto stretch = m_stretches.find(input);
        if (stretch == m_stretches.end()) {
            // A stretch of encoded sound begins: its priming, before the first frame given, is not heard.
            if (auto made = makeEncoder(soundDescription)) {
                // Starts behind what the track already holds: with 96000 units from an earlier
                // segment and 2112 priming frames, sound is heard from 98112.
                auto const start =
                    VtRenderLib::TimeValue(found->second->media()->duration() + made->primingFrames());
                // The length is unknown until the encoder is flushed, so the range stays open to
                // the largest time value for now.
                found->second->setHeardMedia(start, std::numeric_limits<VtRenderLib::TimeValue>::max());
                stretch = m_stretches.emplace(input, EncodedStretch{std::move(made), start}).first;
            }
        }
        // Still the end iterator when no encoder could be made; encoder then stays null and this
        // same buffer is written uncompressed.
        if (stretch != m_stretches.end())
            encoder = stretch->second.encoder.get();
    }
    if (encoder)
        intoTrack(*encoder, found->second, [&] { encoder->encode(bytes, size); });
    else

        found->second->writeBuffer(reinterpret_cast<int16_t const*>(bytes), long(size), soundDescription);
    // Counts the frames given, including those an encoder still holds: 1024 frames at 48 kHz add
    // about 0.0213 s. The separate load and store are enough because the callers of write hold
    // m_lock; the atomic serves readers without it.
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
    // A missing timing pointer stands for 0.
    long timingValue = timing ? long(*timing) : 0;
    found->second->writeCompressedBuffer(reinterpret_cast<uint8_t const*>(samples), count, &timingValue,
                                         packets, long(second), soundDescription);
    measure(input, samples, count, soundDescription);
}

// First step of a pause: buffers arriving from here on are queued, and the returned time is what
// had been written at that moment. The argument is not used.
double QTAudioHandler::pausingCapture(double) {
    PthreadMutex::Lock lock(m_lock);
    m_holding = true;
    return maxSecondsRecorded();
}

// Second step of a pause: writes queued buffers in arrival order until the written time reaches
// until, cuts the one that crosses it, and drops the rest.
void QTAudioHandler::pauseCapture(double until) {
    PthreadMutex::Lock lock(m_lock);
    for (AudioEventInfo const& held : m_held) {
        if (!(until > m_writtenSeconds))
            break;
        AudioStreamBasicDescription const d = streamDescriptionOf(held.soundDescription);
        uint32_t bytes = held.size;
        double const written = m_writtenSeconds;
        // Cuts a buffer that would run past until. With 1.75 s written, until 2.0 and a 0.5 s
        // buffer at 48 kHz, 0.25 s or 12000 frames remain, 48000 bytes at 4 bytes per frame.
        // Rounding up keeps a fraction of a frame from leaving the segment short, and multiplying
        // whole frames keeps the cut on a frame boundary.
        if (double(framesIn(held.size, d)) / d.mSampleRate + written - until > 0)
            bytes = d.mBytesPerFrame * uint32_t(double(std::ceil((until - written) * d.mSampleRate)));
        write(held.input, held.bytes.data(), bytes, held.soundDescription);
    }
    m_held.clear();
    // A buffer arriving now still waits for m_lock, so it reaches write after the encoders have
    // ended and starts a new stretch.
    m_holding = false;
    // The segment ends here: what the encoders hold goes in before the tracks are cut.
    endEncodedStretches();
}

// Takes no lock: pausingCapture calls it with m_lock already held.
double QTAudioHandler::maxSecondsRecorded() const {
    return m_writtenSeconds;
}

// Waits for m_lock, so a buffer being written is counted in full first.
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
        // A description without a sample rate adds nothing instead of dividing by zero.
        if (d.mSampleRate > 0)
            seconds += double(framesIn(held.size, d)) / d.mSampleRate;
    }
    return seconds;
}

void QTAudioHandler::setLevelContainer(AudioLevelContainer* container) {
    m_levelContainer = VtBase::ObjectRef<AudioLevelContainer>::retain(container);
}

// Works out the sample layout from the stream description and hands the buffer to the matching
// level routine. Without a container, or with a frame size of 0, nothing is measured.
void QTAudioHandler::measure(AudioInput* input, void const* bytes, uint32_t size,
                             VtRenderLib::SampleDescriptionHandle const& soundDescription) {
    if (!m_levelContainer)
        return;
    AudioStreamBasicDescription const d = streamDescriptionOf(soundDescription);
    if (d.mBytesPerFrame == 0)
        return;
    uint32_t const frames = size / d.mBytesPerFrame;
    bool const interleaved = !(d.mFormatFlags & VtRenderLib::kAudioFormatFlagIsNonInterleaved);
    // An interleaved frame spans all channels, a non-interleaved one a single channel's sample. So
    // 4096 bytes of interleaved 16-bit stereo have 4 bytes per frame, 2 per sample, 1024 frames
    // and 2048 samples.
    uint32_t const bytesPerSample = interleaved ? d.mBytesPerFrame / d.mChannelsPerFrame : d.mBytesPerFrame;
    uint32_t const count = interleaved ? frames * d.mChannelsPerFrame : frames;
    bool const native = d.mFormatID == VtRenderLib::kAudioFormatLinearPCM &&
                        !(d.mFormatFlags & VtRenderLib::kAudioFormatFlagIsBigEndian);
    bool const alignedHigh = d.mFormatFlags & 0x10;
    std::string const name = input->getUid();
    // Float is tested before signed integer, and what carries neither flag is taken as unsigned. A
    // float size other than 4 or 8 bytes is logged and left unmeasured; the writing of the sound
    // does not depend on it.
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
