#include "MovieReading.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <memory>
#include <stdexcept>

using namespace VtBase;

namespace MovieWriterTest {

void paintFrameNumber(KryImage& image, int number) {
    for (uint32_t y = 0; y < image.height(); ++y)
        for (uint32_t x = 0; x < image.width(); ++x) {
            int bit = 7 - int(x * 8 / image.width());
            uint8_t v = ((number >> bit) & 1) ? 255 : 0;
            uint8_t* p = image.data() + (size_t(y) * image.width() + x) * 4;
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
}

namespace {

void check(int status, std::string const& what) {
    if (status < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(status, text, sizeof text);
        throw std::runtime_error(what + ": " + text);
    }
}

std::string named(char const* name) {
    return name ? name : "unknown";
}

int readNumber(AVFrame const* frame) {
    SwsContext* sws = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                     frame->height, AV_PIX_FMT_GRAY8, SWS_POINT, nullptr, nullptr, nullptr);
    std::vector<uint8_t> gray(size_t(frame->width * frame->height));
    uint8_t* planes[1] = {gray.data()};
    int strides[1] = {frame->width};
    sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, strides);
    sws_freeContext(sws);
    int number = 0;
    int y = frame->height / 2;
    for (int bit = 0; bit < 8; ++bit) {
        int x = (bit * frame->width) / 8 + frame->width / 16;
        number = number << 1 | (gray[size_t(y * frame->width + x)] > 128 ? 1 : 0);
    }
    return number;
}

} // namespace

MovieContents readMovie(std::string const& path) {
    AVFormatContext* format = nullptr;
    check(avformat_open_input(&format, path.c_str(), nullptr, nullptr), "open " + path);
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> closer(
        format, [](AVFormatContext* f) { avformat_close_input(&f); });
    check(avformat_find_stream_info(format, nullptr), "stream info of " + path);
    MovieContents contents;
    for (unsigned i = 0; i < format->nb_chapters; ++i) {
        AVChapter const* c = format->chapters[i];
        AVDictionaryEntry* title = av_dict_get(c->metadata, "title", nullptr, 0);
        contents.chapters.push_back(
            {title ? title->value : "", c->start * av_q2d(c->time_base), c->end * av_q2d(c->time_base)});
    }
    int video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    int audio = -1;
    int text = -1;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVStream* st = format->streams[i];
        if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            AVCodec const* codec = avcodec_find_decoder(st->codecpar->codec_id);
            contents.videoCodecs.push_back(codec ? codec->name : "none");
        }
        if (st->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && audio < 0)
            audio = int(i);
        if (st->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE && text < 0 && st->discard != AVDISCARD_ALL)
            text = int(i);
    }
    struct Decoder {
        AVCodecContext* context = nullptr;
        ~Decoder() { avcodec_free_context(&context); }
    } videoDecoder, audioDecoder;
    auto open = [&](int index, Decoder& decoder) {
        if (index < 0)
            return;
        AVStream* st = format->streams[index];
        AVCodec const* codec = avcodec_find_decoder(st->codecpar->codec_id);
        if (!codec)
            return;
        decoder.context = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(decoder.context, st->codecpar);
        check(avcodec_open2(decoder.context, codec, nullptr), "open decoder");
    };
    open(video, videoDecoder);
    open(audio, audioDecoder);
    if (audio >= 0) {
        contents.audioChannels = format->streams[audio]->codecpar->ch_layout.nb_channels;
        contents.audioRate = format->streams[audio]->codecpar->sample_rate;
    }
    std::unique_ptr<AVPacket, void (*)(AVPacket*)> packetHolder(av_packet_alloc(),
                                                                [](AVPacket* p) { av_packet_free(&p); });
    std::unique_ptr<AVFrame, void (*)(AVFrame*)> frameHolder(av_frame_alloc(),
                                                             [](AVFrame* f) { av_frame_free(&f); });
    AVPacket* packet = packetHolder.get();
    AVFrame* frame = frameHolder.get();
    bool firstAudio = true;
    auto receive = [&](int index, Decoder& decoder) {
        while (avcodec_receive_frame(decoder.context, frame) == 0) {
            double t = frame->best_effort_timestamp * av_q2d(format->streams[index]->time_base);
            if (index == video) {
                contents.frames.push_back({readNumber(frame), t});
            } else {
                if (firstAudio)
                    contents.audioStart = t;
                firstAudio = false;
                contents.audioSamples += frame->nb_samples;
            }
            av_frame_unref(frame);
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        int index = packet->stream_index;
        if (index == video && videoDecoder.context) {
            int status = avcodec_send_packet(videoDecoder.context, packet);
            av_packet_unref(packet);
            check(status, "decode video");
            receive(video, videoDecoder);
        } else if (index == audio && audioDecoder.context) {
            int status = avcodec_send_packet(audioDecoder.context, packet);
            av_packet_unref(packet);
            check(status, "decode audio");
            receive(audio, audioDecoder);
        } else if (index == text && packet->size >= 2) {
            size_t length = size_t(packet->data[0] << 8 | packet->data[1]);
            contents.texts.emplace_back(reinterpret_cast<char const*>(packet->data + 2),
                                        std::min(length, size_t(packet->size - 2)));
        }
        av_packet_unref(packet);
    }
    for (auto [index, decoder] : {std::pair{video, &videoDecoder}, std::pair{audio, &audioDecoder}}) {
        if (!decoder->context)
            continue;
        avcodec_send_packet(decoder->context, nullptr);
        receive(index, *decoder);
    }
    std::sort(contents.frames.begin(), contents.frames.end(),
              [](DecodedFrame const& a, DecodedFrame const& b) { return a.seconds < b.seconds; });
    return contents;
}

FirstPicture readFirstPicture(std::string const& path) {
    AVFormatContext* format = nullptr;
    check(avformat_open_input(&format, path.c_str(), nullptr, nullptr), "open " + path);
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> closer(
        format, [](AVFormatContext* f) { avformat_close_input(&f); });
    int const video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    check(video, "a video track in " + path);
    AVCodecParameters const* track = format->streams[video]->codecpar;
    FirstPicture picture;
    // Read before the stream is probed, which would fill in what the coded stream says.
    picture.trackPrimaries = named(av_color_primaries_name(track->color_primaries));
    picture.trackTransfer = named(av_color_transfer_name(track->color_trc));
    picture.trackMatrix = named(av_color_space_name(track->color_space));

    AVCodec const* codec = avcodec_find_decoder(track->codec_id);
    if (!codec)
        throw std::runtime_error("no decoder for " + path);
    std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> decoder(
        avcodec_alloc_context3(codec), [](AVCodecContext* c) { avcodec_free_context(&c); });
    check(avcodec_parameters_to_context(decoder.get(), track), "decoder parameters");
    // Only what the coded stream says, not the track's tags.
    decoder->color_primaries = AVCOL_PRI_UNSPECIFIED;
    decoder->color_trc = AVCOL_TRC_UNSPECIFIED;
    decoder->colorspace = AVCOL_SPC_UNSPECIFIED;
    decoder->color_range = AVCOL_RANGE_UNSPECIFIED;
    check(avcodec_open2(decoder.get(), codec, nullptr), "open decoder");
    std::unique_ptr<AVPacket, void (*)(AVPacket*)> packet(av_packet_alloc(),
                                                          [](AVPacket* p) { av_packet_free(&p); });
    std::unique_ptr<AVFrame, void (*)(AVFrame*)> frame(av_frame_alloc(),
                                                       [](AVFrame* f) { av_frame_free(&f); });
    bool decoded = false;
    while (!decoded && av_read_frame(format, packet.get()) >= 0) {
        if (packet->stream_index == video)
            check(avcodec_send_packet(decoder.get(), packet.get()), "decode video");
        av_packet_unref(packet.get());
        decoded = avcodec_receive_frame(decoder.get(), frame.get()) == 0;
    }
    if (!decoded) {
        avcodec_send_packet(decoder.get(), nullptr);
        check(avcodec_receive_frame(decoder.get(), frame.get()), "the first picture of " + path);
    }
    picture.codedPrimaries = named(av_color_primaries_name(frame->color_primaries));
    picture.codedTransfer = named(av_color_transfer_name(frame->color_trc));
    picture.codedMatrix = named(av_color_space_name(frame->colorspace));
    picture.codedRange = named(av_color_range_name(frame->color_range));
    picture.width = frame->width;
    picture.height = frame->height;

    bool const hd = frame->width >= 1280 || frame->height >= 720;
    int const matrix = frame->colorspace != AVCOL_SPC_UNSPECIFIED    ? int(frame->colorspace)
                       : track->color_space != AVCOL_SPC_UNSPECIFIED ? int(track->color_space)
                       : hd                                          ? SWS_CS_ITU709
                                                                     : SWS_CS_ITU601;
    int const full = frame->color_range == AVCOL_RANGE_JPEG ? 1 : 0;
    SwsContext* sws = sws_getContext(
        frame->width, frame->height, AVPixelFormat(frame->format), frame->width, frame->height,
        AV_PIX_FMT_RGB24, SWS_POINT | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
    if (!sws)
        throw std::runtime_error("cannot convert the first picture of " + path);
    sws_setColorspaceDetails(sws, sws_getCoefficients(matrix), full, sws_getCoefficients(matrix), full, 0,
                             1 << 16, 1 << 16);
    picture.rgb.resize(size_t(frame->width) * size_t(frame->height) * 3);
    uint8_t* planes[4] = {picture.rgb.data(), nullptr, nullptr, nullptr};
    int strides[4] = {frame->width * 3, 0, 0, 0};
    sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, strides);
    sws_freeContext(sws);
    return picture;
}

} // namespace MovieWriterTest
