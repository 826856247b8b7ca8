/*
 * Turns 16-bit interleaved PCM, pulled from a caller's procedure, into AAC packets with
 * libavcodec. Samples pass through two queues in Encoder: pending gathers input until a full
 * encoder frame is there, and packets holds coded output until a caller's buffer has room.
 * fillBuffer drives both, and what is left in them carries over to its next call. Once the
 * procedure reports the end, the encoder is flushed one time and the remaining packets are handed
 * out. The constructor opens the encoder early, because the frame size and the sound description
 * come from the opened context.
 */
#include "moviewriter/platform/AudioCompressor.h"

#include "moviewriter/platform/CodecConfig.h"
#include "moviewriter/platform/Movie.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

#include <cstring>
#include <deque>

namespace VtRenderLib::platform {

struct AudioCompressor::Encoder {
    AVCodecContext* context = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    std::vector<int16_t> pending; // interleaved input not yet encoded
    std::deque<std::vector<uint8_t>> packets;
    bool inputEnded = false;
    bool drained = false;

    // The FFmpeg free functions accept null pointers, so this also cleans up when the constructor
    // throws before everything is allocated.
    ~Encoder() {
        avcodec_free_context(&context);
        av_frame_free(&frame);
        av_packet_free(&packet);
    }

    void receive() {
        while (avcodec_receive_packet(context, packet) == 0) {
            // The bytes are copied, because the one AVPacket is reused for the next packet.
            packets.emplace_back(packet->data, packet->data + packet->size);
            av_packet_unref(packet);
        }
    }

    // Takes whole frames from pending and leaves the rest, unless final is set. With 1024 samples
    // a frame and two channels, 5000 pending values give two frames of 2048 and leave 904, which a
    // final call sends as a short frame of 452 samples per channel.
    OSStatus encodePending(bool final) {
        int channels = context->ch_layout.nb_channels;
        size_t frameSamples = size_t(context->frame_size) * size_t(channels);
        while (pending.size() >= frameSamples || (final && !pending.empty())) {
            size_t frames = std::min(pending.size() / size_t(channels), size_t(context->frame_size));
            // Fewer values than channels are left: they make no complete sample, and without the
            // break a final call would loop for ever.
            if (frames == 0)
                break;
            // The encoder may still refer to the buffer of the frame sent before, so writing needs
            // a buffer that is not shared.
            av_frame_make_writable(frame);
            frame->nb_samples = int(frames);
            for (int c = 0; c < channels; ++c) {
                auto* plane = reinterpret_cast<float*>(frame->data[c]);
                // Splits interleaved values into one plane per channel, scaled to the range from
                // -1.0 to just below 1.0; 16384 becomes 0.5.
                for (size_t i = 0; i < frames; ++i)
                    plane[i] = float(pending[i * size_t(channels) + size_t(c)]) / 32768.0f;
            }
            pending.erase(pending.begin(), pending.begin() + long(frames * size_t(channels)));
            if (avcodec_send_frame(context, frame) < 0)
                return paramErr;
            receive();
        }
        if (final && !drained) {
            // A null frame makes the encoder give out the packets it holds back; drained keeps
            // this to one time.
            avcodec_send_frame(context, nullptr);
            receive();
            drained = true;
        }
        return noErr;
    }
};

AudioCompressor::AudioCompressor(uint32_t sampleRate, uint32_t channels, uint32_t bitRate)
    : m_encoder(std::make_unique<Encoder>()) {
    AVCodec const* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec)
        throw MovieError(AVERROR_ENCODER_NOT_FOUND, "no AAC encoder");
    AVCodecContext* c = m_encoder->context = avcodec_alloc_context3(codec);
    c->sample_rate = int(sampleRate);
    c->sample_fmt = AV_SAMPLE_FMT_FLTP;
    av_channel_layout_default(&c->ch_layout, int(channels));
    c->bit_rate = bitRate;
    // Puts the AudioSpecificConfig into extradata, where the esds atom below takes it from.
    c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int status = avcodec_open2(c, codec, nullptr);
    if (status < 0)
        throw MovieError(status, "cannot open the AAC encoder");
    m_encoder->frame = av_frame_alloc();
    m_encoder->frame->format = c->sample_fmt;
    // frame_size is known only after avcodec_open2.
    m_encoder->frame->nb_samples = c->frame_size;
    av_channel_layout_copy(&m_encoder->frame->ch_layout, &c->ch_layout);
    av_frame_get_buffer(m_encoder->frame, 0);
    m_encoder->packet = av_packet_alloc();

    m_output.mSampleRate = sampleRate;
    m_output.mFormatID = kAudioFormatMPEG4AAC;
    m_output.mFramesPerPacket = uint32_t(c->frame_size);
    m_output.mChannelsPerFrame = channels;
    m_input = packedInt16Format(sampleRate, channels);
    std::vector<uint8_t> config(c->extradata, c->extradata + c->extradata_size);
    m_description = std::make_shared<SampleDescription const>(SampleDescription::sound(
        fourCharCode("mp4a"), uint16_t(channels), 16, sampleRate,
        SampleDescription::atom(fourCharCode("esds"), esdsForAudioSpecificConfig(config))));
}

// Defined here because unique_ptr needs the complete Encoder type to delete it.
AudioCompressor::~AudioCompressor() = default;

OSStatus AudioCompressor::setInputDescription(AudioStreamBasicDescription const& input) {
    // Rates are compared in whole Hz, and a refused description leaves the earlier one in place.
    if (input.mFormatID != kAudioFormatLinearPCM || input.mBitsPerChannel != 16 ||
        !(input.mFormatFlags & kAudioFormatFlagIsSignedInteger) ||
        input.mChannelsPerFrame != m_output.mChannelsPerFrame ||
        uint32_t(input.mSampleRate) != uint32_t(m_output.mSampleRate))
        return paramErr;
    m_input = input;
    return noErr;
}

OSStatus AudioCompressor::setInputLayout(std::vector<uint8_t> const& layout) {
    if (layout.size() < 12)
        return paramErr;
    m_layout = layout;
    return noErr;
}

OSStatus AudioCompressor::fillBuffer(AudioConverterComplexInputDataProc input, void* userData,
                                     uint32_t* ioPacketCount, AudioBufferList* output,
                                     AudioStreamPacketDescription* descriptions) {
    if (!ioPacketCount || !output || output->mNumberBuffers < 1)
        return paramErr;
    Encoder& e = *m_encoder;
    uint32_t wanted = *ioPacketCount;
    uint32_t made = 0;
    uint32_t room = output->mBuffers[0].mDataByteSize;
    uint32_t used = 0;
    auto* out = static_cast<uint8_t*>(output->mBuffers[0].mData);
    size_t channels = m_output.mChannelsPerFrame;
    while (made < wanted) {
        if (!e.packets.empty()) {
            auto& packet = e.packets.front();
            // A packet that does not fit stays queued for the next call; packets are not split.
            if (used + packet.size() > room)
                break;
            std::memcpy(out + used, packet.data(), packet.size());
            if (descriptions)
                descriptions[made] = {int64_t(used), 0, uint32_t(packet.size())};
            used += uint32_t(packet.size());
            ++made;
            e.packets.pop_front();
            continue;
        }
        if (e.drained)
            break;
        if (e.inputEnded) {
            if (OSStatus status = e.encodePending(true))
                return status;
            continue;
        }
        // PCM has one frame per packet, so this asks for the input of one AAC packet; the
        // procedure writes back how many it gave.
        uint32_t packets = uint32_t(m_output.mFramesPerPacket);
        AudioBufferList list;
        list.mNumberBuffers = 1;
        list.mBuffers[0] = {uint32_t(channels), 0, nullptr};
        OSStatus status = input(&packets, &list, nullptr, userData);
        if (status != noErr)
            return status;
        if (packets == 0 || !list.mBuffers[0].mData) {
            e.inputEnded = true;
            continue;
        }
        auto const* samples = static_cast<int16_t const*>(list.mBuffers[0].mData);
        // Bounded by the procedure's byte count too: 1024 stereo packets would be 2048 values, but
        // a buffer of 2000 bytes gives 1000.
        size_t count = std::min<size_t>(size_t(packets) * channels, list.mBuffers[0].mDataByteSize / 2);
        e.pending.insert(e.pending.end(), samples, samples + count);
        if (OSStatus encoded = e.encodePending(false))
            return encoded;
    }
    *ioPacketCount = made;
    // On entry this was the room in the buffer; on return it is the number of bytes filled.
    output->mBuffers[0].mDataByteSize = used;
    return noErr;
}

} // namespace VtRenderLib::platform
