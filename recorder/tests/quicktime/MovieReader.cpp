#include "quicktime/MovieReader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <stdexcept>

namespace KryCaptureTest {

namespace {

struct Input {
    AVFormatContext* format = nullptr;
    explicit Input(std::string const& path) {
        if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
            throw std::runtime_error("cannot open " + path);
        if (avformat_find_stream_info(format, nullptr) < 0)
            throw std::runtime_error("cannot read the streams of " + path);
    }
    ~Input() { avformat_close_input(&format); }
};

struct Decoder {
    AVCodecContext* context = nullptr;
    explicit Decoder(AVStream* stream) {
        AVCodec const* codec = avcodec_find_decoder(stream->codecpar->codec_id);
        if (!codec)
            throw std::runtime_error("no decoder");
        context = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(context, stream->codecpar);
        context->pkt_timebase = stream->time_base;
        if (avcodec_open2(context, codec, nullptr) < 0)
            throw std::runtime_error("cannot open the decoder");
    }
    ~Decoder() { avcodec_free_context(&context); }
};

// Runs every packet of the stream through the decoder, handing each frame to take.
template <typename Take> void decodeStream(Input& in, int index, Take take) {
    Decoder decoder(in.format->streams[index]);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    auto drain = [&] {
        while (avcodec_receive_frame(decoder.context, frame) == 0) {
            take(frame);
            av_frame_unref(frame);
        }
    };
    while (av_read_frame(in.format, packet) >= 0) {
        if (packet->stream_index == index) {
            avcodec_send_packet(decoder.context, packet);
            drain();
        }
        av_packet_unref(packet);
    }
    avcodec_send_packet(decoder.context, nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&packet);
}

int firstStream(Input& in, AVMediaType type) {
    int const index = av_find_best_stream(in.format, type, -1, -1, nullptr, 0);
    if (index < 0)
        throw std::runtime_error("no such stream");
    return index;
}

} // namespace

std::vector<MovieStream> movieStreams(std::string const& path) {
    Input in(path);
    std::vector<MovieStream> streams(in.format->nb_streams);
    for (unsigned i = 0; i < in.format->nb_streams; ++i) {
        AVStream* s = in.format->streams[i];
        MovieStream& m = streams[i];
        m.audio = s->codecpar->codec_type == AVMEDIA_TYPE_AUDIO;
        m.codec = avcodec_get_name(s->codecpar->codec_id);
        m.sampleRate = s->codecpar->sample_rate;
        m.channels = s->codecpar->ch_layout.nb_channels;
        m.width = s->codecpar->width;
        m.height = s->codecpar->height;
        m.timeBase = s->time_base.den;
        m.seconds = s->duration == AV_NOPTS_VALUE ? 0 : double(s->duration) * av_q2d(s->time_base);
    }
    AVPacket* packet = av_packet_alloc();
    while (av_read_frame(in.format, packet) >= 0) {
        MovieStream& m = streams[size_t(packet->stream_index)];
        ++m.packets;
        m.packetDurations.push_back(packet->duration);
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return streams;
}

std::vector<float> decodedSound(std::string const& path, int* channels, int* sampleRate) {
    Input in(path);
    int const index = firstStream(in, AVMEDIA_TYPE_AUDIO);
    std::vector<float> out;
    decodeStream(in, index, [&](AVFrame* f) {
        int const n = f->ch_layout.nb_channels;
        if (channels)
            *channels = n;
        if (sampleRate)
            *sampleRate = f->sample_rate;
        auto const format = AVSampleFormat(f->format);
        bool const planar = av_sample_fmt_is_planar(format);
        for (int i = 0; i < f->nb_samples; ++i)
            for (int c = 0; c < n; ++c) {
                int const plane = planar ? c : 0, at = planar ? i : i * n + c;
                uint8_t const* p = f->extended_data[plane];
                switch (av_get_packed_sample_fmt(format)) {
                case AV_SAMPLE_FMT_FLT:
                    out.push_back(reinterpret_cast<float const*>(p)[at]);
                    break;
                case AV_SAMPLE_FMT_DBL:
                    out.push_back(float(reinterpret_cast<double const*>(p)[at]));
                    break;
                case AV_SAMPLE_FMT_S16:
                    out.push_back(float(reinterpret_cast<int16_t const*>(p)[at]) / 32768.0f);
                    break;
                case AV_SAMPLE_FMT_S32:
                    out.push_back(float(double(reinterpret_cast<int32_t const*>(p)[at]) / 2147483648.0));
                    break;
                default:
                    throw std::runtime_error("a sample format the test does not read");
                }
            }
    });
    return out;
}

std::vector<DecodedPicture> decodedPictures(std::string const& path, int* width, int* height) {
    Input in(path);
    int const index = firstStream(in, AVMEDIA_TYPE_VIDEO);
    std::vector<DecodedPicture> out;
    SwsContext* scaler = nullptr;
    decodeStream(in, index, [&](AVFrame* f) {
        scaler = sws_getCachedContext(scaler, f->width, f->height, AVPixelFormat(f->format), f->width,
                                      f->height, AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr);
        DecodedPicture picture;
        picture.bgra.resize(size_t(f->width) * f->height * 4);
        uint8_t* planes[1] = {picture.bgra.data()};
        int strides[1] = {f->width * 4};
        sws_scale(scaler, f->data, f->linesize, 0, f->height, planes, strides);
        picture.pts = f->best_effort_timestamp;
        out.push_back(std::move(picture));
        if (width)
            *width = f->width;
        if (height)
            *height = f->height;
    });
    sws_freeContext(scaler);
    return out;
}

double zeroCrossingFrequency(std::vector<float> const& interleaved, int channels, int channel,
                             int sampleRate) {
    // A crossing counts once the signal has gone below -0.05 and then reaches 0: coding noise near
    // zero makes no extra crossings.
    size_t const frames = interleaved.size() / size_t(channels);
    int64_t crossings = 0;
    size_t first = 0, last = 0;
    bool armed = false;
    for (size_t i = 0; i < frames; ++i) {
        float const v = interleaved[i * size_t(channels) + size_t(channel)];
        if (v < -0.05f) {
            armed = true;
        } else if (armed && v >= 0) {
            armed = false;
            if (crossings == 0)
                first = i;
            last = i;
            ++crossings;
        }
    }
    if (crossings < 2)
        return 0;
    return double(crossings - 1) * sampleRate / double(last - first);
}

} // namespace KryCaptureTest
