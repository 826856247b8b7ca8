#include "support/MovieReadback.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

namespace KryCaptureTest {

ReadMovie readMovie(std::string const& path) {
    ReadMovie movie;
    AVFormatContext* format = nullptr;
    int status = avformat_open_input(&format, path.c_str(), nullptr, nullptr);
    if (status < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(status, text, sizeof text);
        movie.error = text;
        return movie;
    }
    int videoStream = -1;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        if (format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            ++movie.soundTracks;
        if (format->streams[i]->codecpar->codec_type != AVMEDIA_TYPE_VIDEO)
            continue;
        ++movie.videoTracks;
        if (videoStream < 0)
            videoStream = int(i);
    }
    if (videoStream >= 0) {
        AVStream* stream = format->streams[videoStream];
        movie.codecTag = __builtin_bswap32(stream->codecpar->codec_tag);
        movie.width = stream->codecpar->width;
        movie.height = stream->codecpar->height;
        movie.timeBaseDenominator = stream->time_base.den;
        AVPacket* packet = av_packet_alloc();
        while (av_read_frame(format, packet) >= 0) {
            // Samples the edits leave out come along only to rebuild their key frame's picture.
            if (packet->stream_index == videoStream && !(packet->flags & AV_PKT_FLAG_DISCARD)) {
                ReadSample sample;
                sample.bytes.assign(packet->data, packet->data + packet->size);
                sample.duration = av_rescale_q(packet->duration, stream->time_base, AVRational{1, 30000});
                sample.decodeTime = av_rescale_q(packet->dts, stream->time_base, AVRational{1, 30000});
                sample.keyFrame = (packet->flags & AV_PKT_FLAG_KEY) != 0;
                movie.samples.push_back(std::move(sample));
            }
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
    }
    movie.opened = true;
    avformat_close_input(&format);
    return movie;
}

} // namespace KryCaptureTest
