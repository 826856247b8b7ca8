/*
 * Writes real media files for the tests through FFmpeg's libraries. writeMedia lets the file name
 * choose the container, adds a stream and an opened encoder per shape, writes the header, pushes
 * synthetic pictures and a sine tone through encode, and ends with the trailer. FFmpeg objects sit
 * in unique_ptrs with matching deleters and check turns negative return codes into exceptions, so
 * a failure halfway still releases what was made.
 */
#include "MediaFixtures.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace VtMediaLibTest {

namespace {

struct CodecFreer {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct OutputCloser {
    void operator()(AVFormatContext* f) const
    {
        // The I/O context is not closed by avformat_free_context, so it goes first. It is null
        // when a step before avio_open failed.
        if (f->pb)
            avio_closep(&f->pb);
        avformat_free_context(f);
    }
};

using CodecPtr = std::unique_ptr<AVCodecContext, CodecFreer>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;

void check(int code, char const* what)
{
    // Only negative codes are errors; avformat_write_header, for one, may return a positive value
    // on success.
    if (code < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(code, text, sizeof text);
        throw std::runtime_error(std::string(what) + ": " + text);
    }
}

AVCodec const* encoder(std::string const& name)
{
    AVCodec const* codec = avcodec_find_encoder_by_name(name.c_str());
    if (!codec)
        throw std::runtime_error("no encoder " + name);
    return codec;
}

// The stream belongs to the format context, the encoder to this struct.
struct Output {
    AVStream* stream = nullptr;
    CodecPtr codec;
    bool video = false;
};

// Sends a frame (null: flush) and writes every packet the encoder hands back.
void encode(AVFormatContext* format, Output& out, AVFrame* frame, long long videoPacketDuration)
{
    check(avcodec_send_frame(out.codec.get(), frame), "send frame");
    PacketPtr packet(av_packet_alloc());
    for (;;) {
        int const got = avcodec_receive_packet(out.codec.get(), packet.get());
        // EAGAIN means the encoder wants another frame, EOF that a flush has drained it; both end
        // this call normally.
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
            return;
        check(got, "receive packet");
        // Every video sample lasts one frame, so the track's length covers the last one too.
        if (out.video && packet->duration == 0)
            packet->duration = videoPacketDuration;
        // The muxer may replace the stream's time base when the header is written, so each packet
        // is converted here: 3 in units of 1/30 becomes 1536 in units of 1/15360. The duration has
        // to be set before this, as it is in encoder units.
        av_packet_rescale_ts(packet.get(), out.codec->time_base, out.stream->time_base);
        packet->stream_index = out.stream->index;
        // Takes over the packet's data and leaves it blank, so the same packet object can receive
        // the next one.
        check(av_interleaved_write_frame(format, packet.get()), "write packet");
    }
}

Output addVideo(AVFormatContext* format, VideoShape const& shape)
{
    Output out;
    out.video = true;
    AVCodec const* codec = encoder(shape.codec);
    out.stream = avformat_new_stream(format, nullptr);
    out.codec.reset(avcodec_alloc_context3(codec));
    out.codec->width = shape.width;
    out.codec->height = shape.height;
    out.codec->time_base = AVRational{1, shape.fps};
    out.codec->framerate = AVRational{shape.fps, 1};
    out.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    out.codec->gop_size = 12;
    if (shape.codec == "libx264")
        av_opt_set(out.codec->priv_data, "preset", "ultrafast", 0);
    // Some containers keep the codec's headers in their own header rather than in the packets. The
    // flag must be set before the encoder is opened.
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        out.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(out.codec.get(), codec, nullptr), "open video encoder");
    // Copied after opening, because the encoder fills in its header data while it opens.
    check(avcodec_parameters_from_context(out.stream->codecpar, out.codec.get()), "video parameters");
    out.stream->time_base = out.codec->time_base;
    return out;
}

Output addAudio(AVFormatContext* format, AudioShape const& shape)
{
    Output out;
    AVCodec const* codec = encoder(shape.codec);
    out.stream = avformat_new_stream(format, nullptr);
    out.codec.reset(avcodec_alloc_context3(codec));
    out.codec->sample_rate = shape.sampleRate;
    av_channel_layout_default(&out.codec->ch_layout, shape.channels);
    out.codec->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    out.codec->time_base = AVRational{1, shape.sampleRate};
    if (shape.codec != "pcm_s16le")
        out.codec->bit_rate = 64000;
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        out.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(out.codec.get(), codec, nullptr), "open audio encoder");
    check(avcodec_parameters_from_context(out.stream->codecpar, out.codec.get()), "audio parameters");
    out.stream->time_base = out.codec->time_base;
    return out;
}

void writeVideoFrames(AVFormatContext* format, Output& out, VideoShape const& shape)
{
    FramePtr frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = shape.width;
    frame->height = shape.height;
    check(av_frame_get_buffer(frame.get(), 0), "video frame");
    for (int i = 0; i < shape.frames; ++i) {
        // The encoder may still hold the previous picture's buffer; if so this moves the frame to
        // a copy, and drawing does not alter a picture still being encoded.
        check(av_frame_make_writable(frame.get()), "writable frame");
        // Plane 0 is brightness at full size; the two colour planes are half as wide and high, 32
        // by 24 for a 64 by 48 picture. Rows are linesize bytes apart, which may exceed the width.
        // The brightness rises by 3 per frame, and the cast wraps it past 255.
        for (int p = 0; p < 3; ++p) {
            int const h = p == 0 ? shape.height : shape.height / 2;
            int const w = p == 0 ? shape.width : shape.width / 2;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    frame->data[p][y * frame->linesize[p] + x] = static_cast<uint8_t>(p == 0 ? x + y + i * 3 : 128);
        }
        frame->pts = i;
        encode(format, out, frame.get(), 1);
    }
    encode(format, out, nullptr, 1);
}

void writeAudioFrames(AVFormatContext* format, Output& out, AudioShape const& shape)
{
    // PCM encoders report a frame size of 0 and take any length, so 1024 is used for them.
    int const chunk = out.codec->frame_size > 0 ? out.codec->frame_size : 1024;
    FramePtr frame(av_frame_alloc());
    long long written = 0;
    while (written < shape.samples) {
        // The last frame may be short: 44100 samples in chunks of 1024 are 43 full frames and one
        // of 68.
        int const n = static_cast<int>(std::min<long long>(chunk, shape.samples - written));
        // Drops the old buffer and resets the fields, so format, count, rate and layout have to be
        // set again before a new buffer is allocated.
        av_frame_unref(frame.get());
        frame->format = out.codec->sample_fmt;
        frame->nb_samples = n;
        frame->sample_rate = shape.sampleRate;
        check(av_channel_layout_copy(&frame->ch_layout, &out.codec->ch_layout), "layout");
        check(av_frame_get_buffer(frame.get(), 0), "audio frame");
        auto const fmt = static_cast<AVSampleFormat>(frame->format);
        bool const planar = av_sample_fmt_is_planar(fmt);
        for (int c = 0; c < shape.channels; ++c) {
            for (int s = 0; s < n; ++s) {
                // The position is counted over the whole track, which keeps the tone unbroken
                // across frames.
                double const v = 0.3 * std::sin(2 * M_PI * 440.0 * static_cast<double>(written + s) / shape.sampleRate);
                int const plane = planar ? c : 0;
                // Planar formats have one plane per channel; packed ones alternate the channels in
                // plane 0, so sample 3 of channel 1 in stereo sits at 3 * 2 + 1 = 7.
                int const index = planar ? s : s * shape.channels + c;
                switch (fmt) {
                case AV_SAMPLE_FMT_FLTP:
                case AV_SAMPLE_FMT_FLT:
                    reinterpret_cast<float*>(frame->data[plane])[index] = static_cast<float>(v);
                    break;
                case AV_SAMPLE_FMT_S32P:
                case AV_SAMPLE_FMT_S32:
                    reinterpret_cast<int32_t*>(frame->data[plane])[index] = static_cast<int32_t>(v * 2e9);
                    break;
                default:
                    reinterpret_cast<int16_t*>(frame->data[plane])[index] = static_cast<int16_t>(v * 32000);
                    break;
                }
            }
        }
        frame->pts = written;
        encode(format, out, frame.get(), 0);
        written += n;
    }
    encode(format, out, nullptr, 0);
}

} // namespace

void writeMedia(std::string const& path, std::vector<VideoShape> const& video, std::vector<AudioShape> const& audio)
{
    AVFormatContext* raw = nullptr;
    check(avformat_alloc_output_context2(&raw, nullptr, nullptr, path.c_str()), "output format");
    std::unique_ptr<AVFormatContext, OutputCloser> format(raw);

    std::vector<Output> outputs;
    for (VideoShape const& shape : video)
        outputs.push_back(addVideo(raw, shape));
    for (AudioShape const& shape : audio)
        outputs.push_back(addAudio(raw, shape));

    check(avio_open(&raw->pb, path.c_str(), AVIO_FLAG_WRITE), "open output");
    check(avformat_write_header(raw, nullptr), "write header");
    // Video goes in whole before the sound; av_interleaved_write_frame holds packets back to put
    // them in time order. The outputs are stored videos first, hence the offset for sound below.
    for (std::size_t i = 0; i < video.size(); ++i)
        writeVideoFrames(raw, outputs[i], video[i]);
    for (std::size_t i = 0; i < audio.size(); ++i)
        writeAudioFrames(raw, outputs[video.size() + i], audio[i]);
    // Also writes out the packets still held back, and for MOV and MP4 the index.
    check(av_write_trailer(raw), "write trailer");
}

void writePng(std::string const& path, int width, int height)
{
    AVCodec const* codec = encoder("png");
    CodecPtr context(avcodec_alloc_context3(codec));
    context->width = width;
    context->height = height;
    context->pix_fmt = AV_PIX_FMT_RGB24;
    context->time_base = AVRational{1, 25};
    check(avcodec_open2(context.get(), codec, nullptr), "open png encoder");
    FramePtr frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_RGB24;
    frame->width = width;
    frame->height = height;
    check(av_frame_get_buffer(frame.get(), 0), "png frame");
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x)
            frame->data[0][y * frame->linesize[0] + x] = static_cast<uint8_t>(x ^ y);
    frame->pts = 0;
    check(avcodec_send_frame(context.get(), frame.get()), "send png frame");
    check(avcodec_send_frame(context.get(), nullptr), "flush png");
    PacketPtr packet(av_packet_alloc());
    check(avcodec_receive_packet(context.get(), packet.get()), "png packet");
    // A PNG packet is a complete PNG file, so it is written as it stands.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<char const*>(packet->data), packet->size);
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void writeTruncatedCopy(std::string const& from, std::string const& to, std::uintmax_t bytes)
{
    std::ifstream in(from, std::ios::binary);
    std::string data(static_cast<std::size_t>(bytes), '\0');
    in.read(data.data(), static_cast<std::streamsize>(bytes));
    // A source shorter than the wanted count gives only what was read, so the result is a full
    // copy and not one padded with zeros.
    data.resize(static_cast<std::size_t>(in.gcount()));
    writeText(to, data);
}

void writeText(std::string const& path, std::string const& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vt-clipbin-XXXXXX").string();
    // mkdtemp replaces the X's in place and creates the folder, so pattern then holds the final
    // name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch folder");
    m_path = pattern;
}

ScratchFolder::~ScratchFolder()
{
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace VtMediaLibTest
