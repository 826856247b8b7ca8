/*
 * Turns interleaved PCM into Apple Lossless packets through libavcodec. The constructor checks the
 * input, opens the codec and builds the output format and sound description that accompany the
 * packets. encode collects bytes in pending and cuts off one packet's worth at a time; sendFrame
 * converts such a piece to the codec's planar samples, and deliver passes finished packets to the
 * receiver. The steps share the Impl without a lock and report failures by throwing.
 */
#include "recorder/quicktime/platform/ALACEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace KryCapture::platform {

using VtRenderLib::AudioStreamBasicDescription;

namespace {

constexpr int kAudioFormatUnsupportedDataFormatError = 0x666D743F; // 'fmt?'

// Joins step and status with a colon, so an unsupported input gives "unable to create output
// asbd:1718449215".
[[noreturn]] void fail(char const* what, int status) {
    throw std::runtime_error(std::string(what) + ":" + std::to_string(status));
}

// The libav free functions take the address of the pointer and clear it; here that is the
// deleter's own parameter, so the unique_ptr's value need not be an lvalue.
struct CodecFreer {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};

enum class SampleKind { Int16, Int32, Float32 };

// Accepts only packed, interleaved, little-endian samples. kind may be written even when the
// answer is false (24-bit integers set Int32 and are then refused), so it counts only after true.
bool sampleKindOf(AudioStreamBasicDescription const& in, SampleKind& kind) {
    if (in.mFormatID != VtRenderLib::kAudioFormatLinearPCM || in.mChannelsPerFrame == 0 ||
        (in.mFormatFlags &
         (VtRenderLib::kAudioFormatFlagIsBigEndian | VtRenderLib::kAudioFormatFlagIsNonInterleaved)) ||
        in.mBytesPerFrame != in.mChannelsPerFrame * (in.mBitsPerChannel / 8))
        return false;
    if (in.mFormatFlags & VtRenderLib::kAudioFormatFlagIsFloat) {
        kind = SampleKind::Float32;
        return in.mBitsPerChannel == 32;
    }
    if (!(in.mFormatFlags & VtRenderLib::kAudioFormatFlagIsSignedInteger))
        return false;
    kind = in.mBitsPerChannel == 16 ? SampleKind::Int16 : SampleKind::Int32;
    return in.mBitsPerChannel == 16 || in.mBitsPerChannel == 32;
}

// A sample as a 32-bit integer at full scale.
int32_t sampleAt(uint8_t const* p, SampleKind kind) {
    switch (kind) {
    case SampleKind::Int16: {
        int16_t v;
        std::memcpy(&v, p, 2);
        // Multiplying by 65536 puts the 16 bits at the top; -32768 becomes exactly -2147483648,
        // which still fits.
        return int32_t(v) * 65536;
    }
    case SampleKind::Int32: {
        int32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    case SampleKind::Float32: {
        float v;
        std::memcpy(&v, p, 4);
        // Worked out in double because a float cannot hold 2147483647. An input of 1.0 scales to
        // 2147483648, one too many for int32_t, and is clamped to 2147483647.
        double const scaled = std::nearbyint(double(v) * 2147483648.0);
        return int32_t(std::clamp(scaled, -2147483648.0, 2147483647.0));
    }
    }
    return 0;
}

} // namespace

struct ALACEncoder::Impl {
    std::unique_ptr<AVCodecContext, CodecFreer> context;
    std::unique_ptr<AVFrame, FrameFreer> frame{av_frame_alloc()};
    std::unique_ptr<AVPacket, PacketFreer> packet{av_packet_alloc()};
    AudioStreamBasicDescription input;
    AudioStreamBasicDescription output;
    SampleKind kind = SampleKind::Int16;
    bool sixteenBit = true;
    VtRenderLib::AACEncoderOutput* receiver = nullptr;
    VtRenderLib::SampleDescriptionHandle soundDescription;
    std::vector<uint8_t> pending; // less than one packet of input
    // Counted in sample frames, the unit set by the codec's time base of 1 / sample rate.
    int64_t nextPts = 0;

    void sendFrame(uint8_t const* data);
    void deliver();
};

ALACEncoder::ALACEncoder(AudioStreamBasicDescription const& input) : m_impl(std::make_unique<Impl>()) {
    Impl& d = *m_impl;
    d.input = input;
    // The rate limits also keep the conversions to int and uint32_t further down in range.
    if (!sampleKindOf(input, d.kind) || input.mSampleRate < 1 || input.mSampleRate > 1e6)
        fail("unable to create output asbd", kAudioFormatUnsupportedDataFormatError);
    AVCodec const* codec = avcodec_find_encoder(AV_CODEC_ID_ALAC);
    if (!codec || !d.frame || !d.packet)
        fail("AudioConverterNew failed", AVERROR_ENCODER_NOT_FOUND);
    d.context.reset(avcodec_alloc_context3(codec));
    if (!d.context)
        fail("AudioConverterNew failed", AVERROR(ENOMEM));
    // One or two channels pass unchanged; six, for example, become one, and sendFrame averages
    // them.
    uint32_t const channels = input.mChannelsPerFrame <= 2 ? input.mChannelsPerFrame : 1;
    // 16-bit sound stays 16-bit; wider or float sound keeps 24 bits.
    d.sixteenBit = d.kind == SampleKind::Int16;
    AVCodecContext* c = d.context.get();
    c->sample_fmt = d.sixteenBit ? AV_SAMPLE_FMT_S16P : AV_SAMPLE_FMT_S32P;
    // The 24 bits sit at the top of 32-bit samples, which is how sampleAt delivers them.
    c->bits_per_raw_sample = d.sixteenBit ? 16 : 24;
    c->sample_rate = int(input.mSampleRate);
    c->time_base = AVRational{1, c->sample_rate};
    av_channel_layout_default(&c->ch_layout, int(channels));
    int const opened = avcodec_open2(c, codec, nullptr);
    if (opened < 0)
        fail("AudioConverterNew failed", opened);
    // The copy of bytes 8 to 35 below needs at least 36 bytes of extradata.
    if (c->extradata_size < 36)
        fail("QTSoundDescriptionCreate failed", AVERROR_BUG);

    d.output.mSampleRate = input.mSampleRate;
    d.output.mFormatID = VtRenderLib::fourCharCode("alac");
    d.output.mChannelsPerFrame = channels;
    // The codec sets frame_size while it is opened, so this must come after avcodec_open2.
    d.output.mFramesPerPacket = uint32_t(c->frame_size);
    d.output.mBitsPerChannel = 0;
    // The extradata is the whole 'alac' atom: size, type, then version and configuration.
    std::vector<uint8_t> const config(c->extradata + 8, c->extradata + 36);
    d.soundDescription =
        std::make_shared<VtRenderLib::SampleDescription const>(VtRenderLib::SampleDescription::sound(
            VtRenderLib::fourCharCode("alac"), uint16_t(channels), uint16_t(d.sixteenBit ? 16 : 24),
            uint32_t(input.mSampleRate),
            VtRenderLib::SampleDescription::atom(VtRenderLib::fourCharCode("alac"), config)));
}

ALACEncoder::~ALACEncoder() = default;

void ALACEncoder::setEncoderOutput(VtRenderLib::AACEncoderOutput* output) {
    m_impl->receiver = output;
}

AudioStreamBasicDescription const& ALACEncoder::outputASBD() const {
    return m_impl->output;
}

VtRenderLib::SampleDescriptionHandle ALACEncoder::createOutputSoundDesc() const {
    return m_impl->soundDescription;
}

// If a packet holds 4096 frames of 4 bytes, it takes 16384 bytes: 40000 pending bytes give two
// packets and leave 7232 for the next call. The used bytes are erased once after the loop, so the
// rest is moved a single time.
void ALACEncoder::encode(uint8_t const* data, uint32_t size) {
    Impl& d = *m_impl;
    size_t const packetBytes = size_t(d.output.mFramesPerPacket) * d.input.mBytesPerFrame;
    d.pending.insert(d.pending.end(), data, data + size);
    size_t used = 0;
    for (; d.pending.size() - used >= packetBytes; used += packetBytes)
        d.sendFrame(d.pending.data() + used);
    d.pending.erase(d.pending.begin(), d.pending.begin() + long(used));
}

void ALACEncoder::Impl::sendFrame(uint8_t const* data) {
    AVFrame* f = frame.get();
    // Unreferencing lets go of the last buffer and resets the fields, so format, sample count and
    // channel layout must be set again before av_frame_get_buffer, which sizes the new buffer from
    // them.
    av_frame_unref(f);
    f->format = context->sample_fmt;
    f->nb_samples = int(output.mFramesPerPacket);
    f->sample_rate = context->sample_rate;
    int status = av_channel_layout_copy(&f->ch_layout, &context->ch_layout);
    if (status >= 0)
        status = av_frame_get_buffer(f, 0);
    if (status < 0)
        fail("AudioConverterFillComplexBuffer Failure", status);
    uint32_t const inChannels = input.mChannelsPerFrame, outChannels = output.mChannelsPerFrame;
    uint32_t const bytesPerSample = input.mBitsPerChannel / 8;
    for (int i = 0; i < f->nb_samples; ++i) {
        uint8_t const* in = data + size_t(i) * input.mBytesPerFrame;
        for (uint32_t c = 0; c < outChannels; ++c) {
            int64_t value = 0;
            if (outChannels == inChannels) {
                value = sampleAt(in + c * bytesPerSample, kind);
            } else {
                // The sum is 64 bits wide because a few full-scale samples overflow 32 bits.
                // Channels of 300, 600 and -300 average to 200.
                for (uint32_t k = 0; k < inChannels; ++k)
                    value += sampleAt(in + k * bytesPerSample, kind);
                value /= inChannels;
            }
            // Undoes the scaling of sampleAt: a 16-bit sample of 1000 arrives as 65536000 and is
            // shifted back to 1000. After a mix-down the shift also drops the fraction.
            if (sixteenBit)
                reinterpret_cast<int16_t*>(f->data[c])[i] = int16_t(value >> 16);
            else
                reinterpret_cast<int32_t*>(f->data[c])[i] = int32_t(value);
        }
    }
    f->pts = nextPts;
    nextPts += f->nb_samples;
    status = avcodec_send_frame(context.get(), f);
    if (status < 0)
        fail("AudioConverterFillComplexBuffer Failure", status);
    deliver();
}

void ALACEncoder::Impl::deliver() {
    for (;;) {
        int const got = avcodec_receive_packet(context.get(), packet.get());
        // EAGAIN is the normal way out: the codec wants another frame before it can give more. One
        // frame sent may therefore yield no packet or several.
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
            return;
        if (got < 0)
            fail("AudioConverterFillComplexBuffer Failure", got);
        VtRenderLib::AudioStreamPacketDescription description;
        description.mDataByteSize = uint32_t(packet->size);
        // With a time base of one sample, the duration is already a number of frames.
        description.mVariableFramesInPacket = uint32_t(packet->duration);
        // Copied out first: the receiver may throw, and the packet must still be let go.
        std::vector<uint8_t> const bytes(packet->data, packet->data + packet->size);
        av_packet_unref(packet.get());
        if (receiver)
            receiver->aacOutput(bytes.data(), uint32_t(bytes.size()), output, description, soundDescription);
    }
}

} // namespace KryCapture::platform
