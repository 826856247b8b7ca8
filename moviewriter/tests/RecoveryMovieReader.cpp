#include "RecoveryMovieReader.h"

#include "RecoverySignals.h"
#include "moviewriter/platform/FFmpegHandles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libswscale/swscale.h>
}

#include <array>
#include <memory>
#include <stdexcept>

namespace VtRenderLibTest {

namespace {

namespace FF = VtRenderLib::FFmpeg;

void check(int status, std::string const& what) {
    if (status < 0) {
        throw std::runtime_error(what + ": " + FF::errorText(status));
    }
}

std::unique_ptr<AVCodecContext, FF::CodecContextFree> openDecoder(AVStream const& stream) {
    AVCodec const* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (codec == nullptr)
        throw std::runtime_error("no decoder for a stream of the recovered movie");
    std::unique_ptr<AVCodecContext, FF::CodecContextFree> context(avcodec_alloc_context3(codec));
    check(avcodec_parameters_to_context(context.get(), stream.codecpar), "decoder parameters");
    check(avcodec_open2(context.get(), codec, nullptr), "open decoder");
    return context;
}

int indexOfPicture(AVFrame const& frame, std::unique_ptr<SwsContext, FF::SwsFree>& scaler) {
    scaler.reset(sws_getCachedContext(scaler.release(), frame.width, frame.height,
                                      AVPixelFormat(frame.format), frame.width, frame.height,
                                      AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr));
    std::vector<std::uint8_t> rgb(std::size_t(frame.width) * std::size_t(frame.height) * 3);
    std::uint8_t* planes[1] = {rgb.data()};
    int strides[1] = {frame.width * 3};
    sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
    std::array<std::uint8_t, 3> const first = {rgb[0], rgb[1], rgb[2]};
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        if (rgb[i] != first[0] || rgb[i + 1] != first[1] || rgb[i + 2] != first[2])
            return -1;
    return frameIndexOfColour(first);
}

} // namespace

RecoveredMovie readRecoveredMovie(std::string const& path) {
    AVFormatContext* raw = nullptr;
    check(avformat_open_input(&raw, path.c_str(), nullptr, nullptr), "open " + path);
    std::unique_ptr<AVFormatContext, FF::InputClose> format(raw);
    check(avformat_find_stream_info(format.get(), nullptr), "stream info of " + path);

    RecoveredMovie movie;
    for (unsigned i = 0; i < format->nb_chapters; ++i) {
        AVDictionaryEntry const* title = av_dict_get(format->chapters[i]->metadata, "title", nullptr, 0);
        movie.chapterTitles.push_back(title != nullptr ? title->value : "");
    }

    int const videoIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    int const audioIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    std::unique_ptr<AVCodecContext, FF::CodecContextFree> video, audio;
    if (videoIndex >= 0) {
        video = openDecoder(*format->streams[videoIndex]);
        movie.width = video->width;
        movie.height = video->height;
    }
    if (audioIndex >= 0) {
        audio = openDecoder(*format->streams[audioIndex]);
        movie.channels = audio->ch_layout.nb_channels;
        movie.sampleRate = audio->sample_rate;
    }

    std::unique_ptr<AVFrame, FF::FrameFree> frame(av_frame_alloc());
    std::unique_ptr<AVPacket, FF::PacketFree> packet(av_packet_alloc());
    std::unique_ptr<SwsContext, FF::SwsFree> scaler;
    auto drain = [&](AVCodecContext* context, int streamIndex) {
        while (avcodec_receive_frame(context, frame.get()) == 0) {
            if (context == video.get()) {
                AVRational const base = format->streams[streamIndex]->time_base;
                std::int64_t const pts = frame->best_effort_timestamp;
                movie.frames.push_back({double(pts) * base.num / base.den, indexOfPicture(*frame, scaler)});
            } else if (frame->format == AV_SAMPLE_FMT_S16) {
                auto const* data = reinterpret_cast<short const*>(frame->data[0]);
                movie.samples.insert(movie.samples.end(), data, data + frame->nb_samples * movie.channels);
            } else if (frame->format == AV_SAMPLE_FMT_FLTP) {
                for (int i = 0; i < frame->nb_samples; ++i)
                    for (int c = 0; c < movie.channels; ++c)
                        movie.floatSamples.push_back(reinterpret_cast<float const*>(frame->data[c])[i]);
            } else {
                throw std::runtime_error("the recovered sound is neither 16-bit nor planar float");
            }
            av_frame_unref(frame.get());
        }
    };
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        AVCodecContext* context = packet->stream_index == videoIndex   ? video.get()
                                  : packet->stream_index == audioIndex ? audio.get()
                                                                       : nullptr;
        if (context != nullptr) {
            check(avcodec_send_packet(context, packet.get()), "decode");
            drain(context, packet->stream_index);
        }
        av_packet_unref(packet.get());
    }
    if (video) {
        avcodec_send_packet(video.get(), nullptr);
        drain(video.get(), videoIndex);
    }
    if (audio) {
        avcodec_send_packet(audio.get(), nullptr);
        drain(audio.get(), audioIndex);
    }
    return movie;
}

} // namespace VtRenderLibTest
