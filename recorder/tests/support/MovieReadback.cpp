/*
 * Opens a movie through libavformat, counts its tracks and collects the samples of the first video
 * track in the order they are read. Times are converted to 1/30000 s, so that framePeriods can
 * work on them whatever time scale the file uses. A movie that cannot be opened comes back with
 * its error text and no samples, and no exception from opening it leaves readMovie.
 */
#include "support/MovieReadback.h"

#include "FFmpegReadback.h"

#include <cmath>
#include <optional>
#include <stdexcept>

namespace KryCaptureTest {

ReadMovie readMovie(std::string const& path) {
    ReadMovie movie;
    // Optional, so that opening can fail inside the try block while the file stays usable after
    // it.
    std::optional<VtMovieReadback::MovieFile> file;
    try {
        file.emplace(path, nullptr, false);
    } catch (std::runtime_error const& error) {
        movie.error = error.what();
        return movie;
    }
    AVFormatContext* format = file->format();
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
        // libavformat keeps the tag's first character in the lowest byte; swapping puts it in the
        // highest.
        movie.codecTag = __builtin_bswap32(stream->codecpar->codec_tag);
        movie.width = stream->codecpar->width;
        movie.height = stream->codecpar->height;
        movie.timeBaseDenominator = stream->time_base.den;
        file->eachPacket([&](AVPacket& packet) {
            // Samples the edits leave out come along only to rebuild their key frame's picture.
            if (packet.stream_index == videoStream && !(packet.flags & AV_PKT_FLAG_DISCARD)) {
                ReadSample sample;
                sample.bytes.assign(packet.data, packet.data + packet.size);
                // In a track timed in 1/600 s a duration of 20 becomes 1000.
                sample.duration = av_rescale_q(packet.duration, stream->time_base, AVRational{1, 30000});
                sample.decodeTime = av_rescale_q(packet.dts, stream->time_base, AVRational{1, 30000});
                sample.keyFrame = (packet.flags & AV_PKT_FLAG_KEY) != 0;
                movie.samples.push_back(std::move(sample));
            }
        });
    }
    movie.opened = true;
    return movie;
}

long framePeriods(ReadMovie const& movie, double rate) {
    long periods = 0;
    // Each sample is rounded on its own, so small timing errors do not add up: at 30 per second,
    // 1001 units still count as one period and 3000 as three.
    for (ReadSample const& sample : movie.samples)
        periods += std::lround(double(sample.duration) * rate / 30000.0);
    return periods;
}

} // namespace KryCaptureTest
