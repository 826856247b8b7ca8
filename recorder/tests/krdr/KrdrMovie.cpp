/*
 * Opens a movie with libavformat, takes its first video stream, counts the audio streams and
 * copies the video packets in reading order. Problems are reported in the returned value: when
 * opening fails or there is no video stream, error is set and opened stays false.
 */
#include "krdr/KrdrMovie.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

namespace KrdrTest {

KrdrMovie readKrdrMovie(std::string const& path) {
    KrdrMovie movie;
    AVFormatContext* format = nullptr;
    int const status = avformat_open_input(&format, path.c_str(), nullptr, nullptr);
    if (status < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(status, text, sizeof text);
        movie.error = text;
        return movie;
    }
    int videoStream = -1;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVMediaType const type = format->streams[i]->codecpar->codec_type;
        if (type == AVMEDIA_TYPE_VIDEO && videoStream < 0)
            videoStream = int(i);
        movie.soundTracks += type == AVMEDIA_TYPE_AUDIO;
    }
    if (videoStream < 0) {
        movie.error = "no video track";
        avformat_close_input(&format);
        return movie;
    }
    AVStream* stream = format->streams[videoStream];
    // libavformat keeps the tag's first character in the lowest byte. The swap puts it highest, so
    // KRDR read as 0x5244524B becomes 0x4B524452.
    movie.codecTag = __builtin_bswap32(stream->codecpar->codec_tag);
    movie.width = stream->codecpar->width;
    movie.height = stream->codecpar->height;
    AVPacket* packet = av_packet_alloc();
    while (av_read_frame(format, packet) >= 0) {
        // Samples outside the track's edits (what a pause cut) come marked as discarded.
        if (packet->stream_index == videoStream && (packet->flags & AV_PKT_FLAG_DISCARD) == 0) {
            MovieSample sample;
            sample.bytes.assign(packet->data, packet->data + packet->size);
            // Converts from the track's own time base: at 1/600 s per unit, a duration of 20
            // becomes 1000.
            sample.duration = av_rescale_q(packet->duration, stream->time_base, AVRational{1, 30000});
            sample.keyFrame = (packet->flags & AV_PKT_FLAG_KEY) != 0;
            movie.samples.push_back(std::move(sample));
        }
        // Each successful read hands over a new reference, so packets that were skipped are
        // released here too.
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    movie.opened = true;
    avformat_close_input(&format);
    return movie;
}

} // namespace KrdrTest
