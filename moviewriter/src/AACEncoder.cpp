/*
 * Encodes interleaved linear PCM to AAC with FFmpeg and hands the packets to an AACEncoderOutput.
 * encode() lets the divider cut the input into packet-sized pieces, sendFrame() converts samples
 * to planar float, receivePackets() gathers what the encoder has ready and deliverPackets() passes
 * it on. The constructor opens the encoder, and a change of quality or bit rate opens a new one,
 * so settings must come before the first sound. flush() sends the short rest and drains the
 * encoder; after it encode() fails. Failures are thrown as std::runtime_error with the status in
 * the text.
 */
#include "moviewriter/AACEncoder.h"

#include "moviewriter/platform/CodecConfig.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <cstring>
#include <stdexcept>
#include <string>

namespace VtRenderLib {

namespace {

// The statuses the platform's converter answers with where FFmpeg has no code of its own.
constexpr int kAudioFormatUnsupportedDataFormatError = 0x666D743F; // 'fmt?'
// Reported for a setting that is out of range, comes too late, or is one the encoder will not open
// with.
constexpr int kParamErr = -50;

// avcodec_free_context also nulls the pointer it is given; here that is the local copy, which is
// harmless.
struct CodecFreer {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFreer>;

// The text is the message, a colon and the number, as in "unable to set quality:-50".
[[noreturn]] void fail(char const* what, int status) {
    throw std::runtime_error(std::string(what) + ":" + std::to_string(status));
}

enum class SampleKind { Int16, Int32, Float32 };

// Accepts packed, interleaved, little-endian PCM as signed 16- or 32-bit integers or 32-bit
// floats. Read kind after a true answer alone: the float case sets it before the width is checked.
bool sampleKindOf(AudioStreamBasicDescription const& input, SampleKind& kind) {
    if (input.mFormatID != kAudioFormatLinearPCM || input.mChannelsPerFrame == 0)
        return false;
    if (input.mFormatFlags & (kAudioFormatFlagIsBigEndian | kAudioFormatFlagIsNonInterleaved))
        return false;
    // Frames must have no padding: 16-bit stereo needs 2 * (16 / 8) = 4 bytes. Packed 24-bit sound
    // passes this test but is refused by the width checks below.
    if (input.mBytesPerFrame != input.mChannelsPerFrame * (input.mBitsPerChannel / 8) ||
        input.mBitsPerChannel % 8 != 0)
        return false;
    if (input.mFormatFlags & kAudioFormatFlagIsFloat) {
        kind = SampleKind::Float32;
        return input.mBitsPerChannel == 32;
    }
    if (!(input.mFormatFlags & kAudioFormatFlagIsSignedInteger))
        return false;
    if (input.mBitsPerChannel == 16)
        kind = SampleKind::Int16;
    else if (input.mBitsPerChannel == 32)
        kind = SampleKind::Int32;
    else
        return false;
    return true;
}

// Copies the bytes out with memcpy because the input need not be aligned for its sample type.
// Integers are scaled to the range -1 to 1, so a 16-bit -16384 becomes -0.5; floats pass
// unchanged.
float sampleAt(std::uint8_t const* bytes, SampleKind kind) {
    switch (kind) {
    case SampleKind::Int16: {
        std::int16_t value;
        std::memcpy(&value, bytes, sizeof value);
        return float(value) / 32768.0f;
    }
    case SampleKind::Int32: {
        std::int32_t value;
        std::memcpy(&value, bytes, sizeof value);
        return float(double(value) / 2147483648.0);
    }
    case SampleKind::Float32: {
        float value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }
    }
    return 0;
}

} // namespace

AACEncoderOutput::~AACEncoderOutput() = default;

struct AACEncoder::Impl {
    CodecPtr converter;
    AudioStreamBasicDescription inputFormat;
    AudioStreamBasicDescription outputFormat;
    // Not owned, and null until set; the receiver has to outlive the encode() and flush() calls
    // that use it.
    AACEncoderOutput* output = nullptr;
    SampleDescriptionHandle outputSoundDescription;
    // Keeps input that does not yet fill a packet until the next encode() or flush().
    DataDivider divider;

    SampleKind sampleKind = SampleKind::Int16;
    int quality = kAudioConverterQuality_High;
    int bitRate = 0;
    // Set by the first chunk encoded or by flush(), and locks the settings. Input that merely
    // waits in the divider does not set it.
    bool started = false;
    bool flushed = false;
    // Input frames sent so far, which is also the timestamp of the next frame.
    std::int64_t nextPts = 0;
    std::unique_ptr<AVFrame, FrameFreer> frame{av_frame_alloc()};
    std::unique_ptr<AVPacket, PacketFreer> packet{av_packet_alloc()};
    std::vector<std::uint8_t> chunk;
    // Packets of the current call, back to back. The descriptions refer to them by offset, since
    // growth may move the buffer.
    std::vector<std::uint8_t> packetBytes;
    std::vector<AudioStreamPacketDescription> packetDescriptions;

    CodecPtr openConverter(int status) const;
    void encodeChunk(std::uint8_t const* data, std::uint32_t size);
    void sendFrame(std::uint8_t const* data, int frames);
    void receivePackets();
    void deliverPackets();
};

// Builds a new encoder from outputFormat, quality and bitRate without touching the current one, so
// a caller can keep the old one on failure. failureStatus is used when FFmpeg has no such encoder;
// a failed open reports FFmpeg's own code.
CodecPtr AACEncoder::Impl::openConverter(int failureStatus) const {
    AVCodec const* codec = avcodec_find_encoder_by_name("aac");
    if (codec == nullptr)
        fail("AudioConverterNew failed", failureStatus);
    CodecPtr context(avcodec_alloc_context3(codec));
    if (!context)
        fail("AudioConverterNew failed", AVERROR(ENOMEM));
    context->sample_fmt = AV_SAMPLE_FMT_FLTP;
    context->sample_rate = int(outputFormat.mSampleRate);
    av_channel_layout_default(&context->ch_layout, int(outputFormat.mChannelsPerFrame));
    // One tick is one sample, so frame counts serve directly as timestamps.
    context->time_base = AVRational{1, context->sample_rate};
    context->profile = FF_PROFILE_AAC_LOW;
    context->bit_rate = bitRate;
    // Raw packets, with the decoder's configuration apart: the header of each packet is ours to write.
    context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The quality scale comes down to two choices, below medium and from medium up; moving from
    // high to maximum changes nothing in the encoder.
    av_opt_set(context->priv_data, "aac_coder", quality < kAudioConverterQuality_Medium ? "fast" : "twoloop",
               0);
    int const opened = avcodec_open2(context.get(), codec, nullptr);
    if (opened < 0)
        fail("AudioConverterNew failed", opened);
    return context;
}

AACEncoder::AACEncoder(AudioStreamBasicDescription const& input) : AACEncoder(input, kAudioFormatMPEG4AAC) {}

AACEncoder::AACEncoder(AudioStreamBasicDescription const& input, std::uint32_t formatID)
    : m_impl(std::make_unique<Impl>()) {
    Impl& d = *m_impl;
    d.inputFormat = input;
    // Impl allocates both in its member initialisers, where a failure shows as a null pointer.
    if (!d.frame || !d.packet)
        fail("AudioConverterNew failed", AVERROR(ENOMEM));

    d.outputFormat.mSampleRate = input.mSampleRate;
    d.outputFormat.mFormatID = formatID;
    // Mono and stereo are kept, more channels become mono: 6 gives 1. A count of 0 stays 0 and is
    // refused just below.
    d.outputFormat.mChannelsPerFrame = input.mChannelsPerFrame <= 2 ? input.mChannelsPerFrame : 1;
    if (formatID != kAudioFormatMPEG4AAC || d.outputFormat.mChannelsPerFrame == 0 || input.mSampleRate < 1 ||
        input.mSampleRate > 1e6)
        fail("unable to create output asbd", kAudioFormatUnsupportedDataFormatError);
    // Passing this check also means that mBytesPerFrame is not zero, which the later divisions
    // rely on.
    if (!sampleKindOf(input, d.sampleKind))
        fail("AudioConverterNew failed", kAudioFormatUnsupportedDataFormatError);

    d.converter = d.openConverter(kAudioFormatUnsupportedDataFormatError);
    // The frame size is known once the encoder is open; for AAC-LC it is 1024 samples per channel.
    d.outputFormat.mFramesPerPacket = std::uint32_t(d.converter->frame_size);
    // The encoder fills extradata because of the global header flag. It is the decoder's
    // configuration and goes into the 'esds' atom below.
    std::vector<std::uint8_t> const magicCookie(d.converter->extradata,
                                                d.converter->extradata + d.converter->extradata_size);
    // In a movie AAC sound is described as MPEG-4 audio ('mp4a'); 'aac ' names the stream itself.
    d.outputSoundDescription = std::make_shared<SampleDescription const>(SampleDescription::sound(
        fourCharCode("mp4a"), std::uint16_t(d.outputFormat.mChannelsPerFrame), 16,
        std::uint32_t(d.outputFormat.mSampleRate),
        SampleDescription::atom(fourCharCode("esds"), platform::esdsForAudioSpecificConfig(magicCookie))));
    // One packet's worth of input in bytes: 1024 frames of 16-bit stereo are 1024 * 4 = 4096.
    d.divider.setDesiredSize(d.outputFormat.mFramesPerPacket * input.mBytesPerFrame);
}

AACEncoder::~AACEncoder() = default;

AACEncoder& AACEncoder::setQuality(int quality) {
    Impl& d = *m_impl;
    // The encoder's settings are fixed once sound went through it.
    if (d.started || quality < kAudioConverterQuality_Min || quality > kAudioConverterQuality_Max)
        fail("unable to set quality", kParamErr);
    int const previous = d.quality;
    d.quality = quality;
    try {
        // The assignment happens after a successful open, so on failure the old encoder stays in
        // place and the old quality is put back to match it.
        d.converter = d.openConverter(kParamErr);
    } catch (std::runtime_error const&) {
        d.quality = previous;
        fail("unable to set quality", kParamErr);
    }
    return *this;
}

AACEncoder& AACEncoder::setBitRate(int bitsPerSecond) {
    Impl& d = *m_impl;
    // Zero, the initial value, is accepted. Failure is handled as in setQuality(): the previous
    // rate and encoder remain.
    if (d.started || bitsPerSecond < 0)
        fail("unable to set bit rate", kParamErr);
    int const previous = d.bitRate;
    d.bitRate = bitsPerSecond;
    try {
        d.converter = d.openConverter(kParamErr);
    } catch (std::runtime_error const&) {
        d.bitRate = previous;
        fail("unable to set bit rate", kParamErr);
    }
    return *this;
}

void AACEncoder::setEncoderOutput(AACEncoderOutput* output) {
    m_impl->output = output;
}

AudioStreamBasicDescription const& AACEncoder::outputASBD() const {
    return m_impl->outputFormat;
}

// The number of samples the encoder puts ahead of the real sound, which playback has to skip.
std::int64_t AACEncoder::primingFrames() const {
    return m_impl->converter->initial_padding;
}

// Counts what went to the encoder, including the short last frame, but neither priming nor input
// still waiting in the divider.
std::int64_t AACEncoder::framesEncoded() const {
    return m_impl->nextPts;
}

SampleDescriptionHandle AACEncoder::createOutputSoundDesc() const {
    return m_impl->outputSoundDescription;
}

void AACEncoder::encode(std::uint8_t const* data, std::uint32_t size) {
    Impl& d = *m_impl;
    if (d.flushed)
        fail("AudioConverterFillComplexBuffer Failure", AVERROR_EOF);
    // On a false answer the caller's bytes are encoded directly. Otherwise the divider has taken
    // them, and chunk holds what is ready, or is empty while too little has gathered.
    if (!d.divider.filter(data, size, d.chunk))
        d.encodeChunk(data, size);
    else if (!d.chunk.empty())
        d.encodeChunk(d.chunk.data(), std::uint32_t(d.chunk.size()));
}

void AACEncoder::flush() {
    Impl& d = *m_impl;
    if (d.flushed)
        return;
    // Set before the work, so a second call does nothing even if this one throws.
    d.flushed = true;
    d.started = true;
    d.packetBytes.clear();
    d.packetDescriptions.clear();
    // The last, short frame: the encoder pads it with silence and the decoder's frame count ends there.
    int const frames = int(d.divider.pendingLength() / d.inputFormat.mBytesPerFrame);
    if (frames > 0)
        d.sendFrame(d.divider.pending(), frames);
    // Cleared after sendFrame(), which reads straight from the pending bytes.
    d.divider.clearPending();
    // A null frame tells FFmpeg that no more input follows; the encoder then releases the packets
    // it held back and ends with AVERROR_EOF.
    int const drained = avcodec_send_frame(d.converter.get(), nullptr);
    if (drained < 0)
        fail("AudioConverterFillComplexBuffer Failure", drained);
    d.receivePackets();
    d.deliverPackets();
}

// Expects whole packets: with 1024 frames of 4 bytes, 8192 bytes make 2. Bytes beyond the last
// whole packet are not encoded.
void AACEncoder::Impl::encodeChunk(std::uint8_t const* data, std::uint32_t size) {
    started = true;
    std::uint32_t const framesPerPacket = outputFormat.mFramesPerPacket;
    std::uint32_t const packetBytesIn = framesPerPacket * inputFormat.mBytesPerFrame;
    std::uint32_t const packets = size / inputFormat.mBytesPerFrame / framesPerPacket;
    packetBytes.clear();
    packetDescriptions.clear();
    // The encoder holds one packet back at its start, so a chunk may give one packet fewer than it
    // holds; the held packet comes with the next chunk or with flush().
    for (std::uint32_t i = 0; i < packets; ++i) {
        sendFrame(data + std::size_t(i) * packetBytesIn, int(framesPerPacket));
        // Fetched after each frame, so the encoder's output does not pile up and make it refuse
        // the next one.
        receivePackets();
    }
    // Delivery waits until packetBytes has stopped growing, because the output gets pointers into
    // it.
    deliverPackets();
}

void AACEncoder::Impl::sendFrame(std::uint8_t const* data, int frames) {
    AVFrame* f = frame.get();
    // Lets go of the previous buffer instead of writing over it, since the encoder may still hold
    // a reference to it.
    av_frame_unref(f);
    // av_frame_get_buffer sizes the buffer from the format, sample count and channel layout, so
    // these have to be set first.
    f->format = AV_SAMPLE_FMT_FLTP;
    f->nb_samples = frames;
    f->sample_rate = converter->sample_rate;
    int status = av_channel_layout_copy(&f->ch_layout, &converter->ch_layout);
    if (status >= 0)
        status = av_frame_get_buffer(f, 0);
    if (status < 0)
        fail("AudioConverterFillComplexBuffer Failure", status);

    std::uint32_t const inChannels = inputFormat.mChannelsPerFrame;
    std::uint32_t const bytesPerSample = inputFormat.mBitsPerChannel / 8;
    std::uint32_t const outChannels = outputFormat.mChannelsPerFrame;
    for (int i = 0; i < frames; ++i) {
        std::uint8_t const* in = data + std::size_t(i) * inputFormat.mBytesPerFrame;
        // Input is interleaved and output planar: sample i of channel c goes to position i of
        // plane c.
        if (outChannels == inChannels) {
            for (std::uint32_t c = 0; c < outChannels; ++c)
                reinterpret_cast<float*>(f->data[c])[i] = sampleAt(in + c * bytesPerSample, sampleKind);
        } else {
            // Mixed down so that no channel's sound is lost.
            float sum = 0;
            for (std::uint32_t c = 0; c < inChannels; ++c)
                sum += sampleAt(in + c * bytesPerSample, sampleKind);
            // The mean keeps the mix within the input's range: one channel at 0.6 among five
            // silent ones gives 0.1. The output is mono here, hence plane 0.
            reinterpret_cast<float*>(f->data[0])[i] = sum / float(inChannels);
        }
    }
    // With 1024 frames per packet the timestamps run 0, 1024, 2048; a short last frame adds just
    // its own length.
    f->pts = nextPts;
    nextPts += frames;
    status = avcodec_send_frame(converter.get(), f);
    if (status < 0)
        fail("AudioConverterFillComplexBuffer Failure", status);
}

void AACEncoder::Impl::receivePackets() {
    for (;;) {
        int const got = avcodec_receive_packet(converter.get(), packet.get());
        // EAGAIN means that the encoder wants more input first, AVERROR_EOF that it is drained
        // after flush(). Both end the loop normally.
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
            return;
        if (got < 0)
            fail("AudioConverterFillComplexBuffer Failure", got);
        AudioStreamPacketDescription description;
        // Taken before the append, so it marks where this packet starts: after a first packet of
        // 300 bytes the second starts at 300.
        description.mStartOffset = std::int64_t(packetBytes.size());
        description.mDataByteSize = std::uint32_t(packet->size);
        packetBytes.insert(packetBytes.end(), packet->data, packet->data + packet->size);
        packetDescriptions.push_back(description);
        av_packet_unref(packet.get());
    }
}

void AACEncoder::Impl::deliverPackets() {
    // Without an output the packets are dropped, as the next encode() or flush() clears them.
    if (output == nullptr)
        return;
    // The data pointer is good for the duration of the callback; a receiver that keeps the bytes
    // has to copy them.
    for (AudioStreamPacketDescription const& description : packetDescriptions)
        output->aacOutput(packetBytes.data() + description.mStartOffset, description.mDataByteSize,
                          outputFormat, description, outputSoundDescription);
}

} // namespace VtRenderLib
