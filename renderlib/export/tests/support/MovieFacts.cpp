#include "MovieFacts.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace VtExportTest {

std::vector<int> MovieFacts::keyFrameIndices() const {
    std::vector<int> indices;
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].keyFrame)
            indices.push_back(static_cast<int>(i));
    return indices;
}

std::uint32_t MovieFacts::pixel(int index, int x, int y) const {
    auto const& bgra = frames.at(std::size_t(index)).bgra;
    std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return std::uint32_t(bgra.at(at)) | std::uint32_t(bgra.at(at + 1)) << 8 |
           std::uint32_t(bgra.at(at + 2)) << 16 | std::uint32_t(bgra.at(at + 3)) << 24;
}

MovieFacts readMovie(std::string const& path, bool keepPixels) {
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        throw std::runtime_error("cannot open " + path);
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> formatHolder(
        format, [](AVFormatContext* f) { avformat_close_input(&f); });
    if (avformat_find_stream_info(format, nullptr) < 0)
        throw std::runtime_error("cannot read " + path);
    MovieFacts facts;
    facts.durationSeconds = format->duration > 0 ? double(format->duration) / AV_TIME_BASE : 0;
    int videoIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    int audioIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);

    struct Decoder {
        AVCodecContext* context = nullptr;
        ~Decoder() { avcodec_free_context(&context); }
    } video, audio;
    auto open = [&](int index, Decoder& decoder) {
        AVCodecParameters* par = format->streams[index]->codecpar;
        AVCodec const* codec = avcodec_find_decoder(par->codec_id);
        decoder.context = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(decoder.context, par);
        if (avcodec_open2(decoder.context, codec, nullptr) < 0)
            throw std::runtime_error("cannot decode " + path);
    };
    if (videoIndex >= 0) {
        open(videoIndex, video);
        facts.videoCodec = avcodec_get_name(format->streams[videoIndex]->codecpar->codec_id);
        facts.width = format->streams[videoIndex]->codecpar->width;
        facts.height = format->streams[videoIndex]->codecpar->height;
        AVCodecParameters const* par = format->streams[videoIndex]->codecpar;
        facts.videoLevel = par->level;
        facts.colourMatrix = av_color_space_name(par->color_space);
        facts.colourPrimaries = av_color_primaries_name(par->color_primaries);
        facts.colourTransfer = av_color_transfer_name(par->color_trc);
        facts.colourRange = av_color_range_name(par->color_range);
    }
    if (audioIndex >= 0) {
        open(audioIndex, audio);
        facts.audioCodec = avcodec_get_name(format->streams[audioIndex]->codecpar->codec_id);
        facts.audioChannels = format->streams[audioIndex]->codecpar->ch_layout.nb_channels;
        facts.audioRate = format->streams[audioIndex]->codecpar->sample_rate;
    }

    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwsContext* sws = nullptr;
    auto takeVideo = [&] {
        while (avcodec_receive_frame(video.context, frame) == 0) {
            DecodedFrame decoded;
            decoded.keyFrame = frame->key_frame != 0;
            decoded.seconds = frame->best_effort_timestamp * av_q2d(format->streams[videoIndex]->time_base);
            if (keepPixels) {
                sws = sws_getCachedContext(sws, frame->width, frame->height, AVPixelFormat(frame->format),
                                           frame->width, frame->height, AV_PIX_FMT_BGRA,
                                           SWS_POINT | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr,
                                           nullptr, nullptr);
                // As players do: the tagged matrix, else BT.709 for high definition and BT.601 below.
                bool const hd = frame->width >= 1280 || frame->height >= 720;
                int const matrix = frame->colorspace != AVCOL_SPC_UNSPECIFIED ? int(frame->colorspace)
                                   : hd                                       ? SWS_CS_ITU709
                                                                              : SWS_CS_ITU601;
                int const full = frame->color_range == AVCOL_RANGE_JPEG ? 1 : 0;
                sws_setColorspaceDetails(sws, sws_getCoefficients(matrix), full, sws_getCoefficients(matrix),
                                         full, 0, 1 << 16, 1 << 16);
                decoded.bgra.resize(std::size_t(frame->width) * frame->height * 4);
                uint8_t* planes[4] = {decoded.bgra.data(), nullptr, nullptr, nullptr};
                int strides[4] = {frame->width * 4, 0, 0, 0};
                sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, strides);
            }
            facts.frames.push_back(std::move(decoded));
        }
    };
    auto takeAudio = [&] {
        while (avcodec_receive_frame(audio.context, frame) == 0) {
            int channels = frame->ch_layout.nb_channels;
            for (int i = 0; i < frame->nb_samples; ++i)
                for (int c = 0; c < channels; ++c) {
                    float value = 0;
                    if (frame->format == AV_SAMPLE_FMT_FLTP)
                        value = reinterpret_cast<float const*>(frame->extended_data[c])[i];
                    else if (frame->format == AV_SAMPLE_FMT_FLT)
                        value = reinterpret_cast<float const*>(frame->data[0])[i * channels + c];
                    else if (frame->format == AV_SAMPLE_FMT_S16)
                        value = reinterpret_cast<int16_t const*>(frame->data[0])[i * channels + c] / 32768.0f;
                    else if (frame->format == AV_SAMPLE_FMT_S16P)
                        value = reinterpret_cast<int16_t const*>(frame->extended_data[c])[i] / 32768.0f;
                    facts.sound.push_back(value);
                }
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == videoIndex) {
            avcodec_send_packet(video.context, packet);
            takeVideo();
        } else if (packet->stream_index == audioIndex) {
            avcodec_send_packet(audio.context, packet);
            takeAudio();
        }
        av_packet_unref(packet);
    }
    if (video.context) {
        avcodec_send_packet(video.context, nullptr);
        takeVideo();
    }
    if (audio.context) {
        avcodec_send_packet(audio.context, nullptr);
        takeAudio();
    }
    sws_freeContext(sws);
    av_frame_free(&frame);
    av_packet_free(&packet);
    return facts;
}

std::vector<std::uint8_t> fileBytes(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(std::string const& path, std::vector<std::uint8_t> const& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<char const*>(bytes.data()), std::streamsize(bytes.size()));
}

} // namespace VtExportTest
