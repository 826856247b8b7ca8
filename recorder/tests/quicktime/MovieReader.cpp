/*
 * Opens the movie anew in each reading function and returns plain values, so that callers need no
 * FFmpeg types. Stream facts come from the container and a pass over its packets; sound and
 * pictures go through decodeStream(), whose callback copies what it needs from each frame. The
 * last function works on samples already in memory and estimates the frequency of a tone.
 */
#include "quicktime/MovieReader.h"

#include "FFmpegReadback.h"

#include <functional>
#include <stdexcept>

namespace KryCaptureTest {

namespace {

// A movie without such a stream throws, so a caller cannot mistake it for one whose stream is
// empty.
int firstStream(VtMovieReadback::MovieFile const& movie, AVMediaType type) {
    int const index = movie.bestStream(type);
    if (index < 0)
        throw std::runtime_error("no such stream");
    return index;
}

// Runs every packet of the stream through its decoder, handing each frame to take.
void decodeStream(VtMovieReadback::MovieFile& movie, int index, std::function<void(AVFrame&)> const& take) {
    VtMovieReadback::Decoding how;
    how.packetTimeBase = true;
    how.failOnRefusedPacket = false;
    movie.decode(
        {index}, [&](int, AVFrame& frame) { take(frame); }, how);
}

} // namespace

std::vector<MovieStream> movieStreams(std::string const& path) {
    VtMovieReadback::MovieFile movie(path);
    AVFormatContext* format = movie.format();
    // Indexed like FFmpeg's own stream array, so a packet's stream_index finds its entry directly.
    std::vector<MovieStream> streams(format->nb_streams);
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVStream* s = format->streams[i];
        MovieStream& m = streams[i];
        m.audio = s->codecpar->codec_type == AVMEDIA_TYPE_AUDIO;
        m.codec = avcodec_get_name(s->codecpar->codec_id);
        m.sampleRate = s->codecpar->sample_rate;
        m.channels = s->codecpar->ch_layout.nb_channels;
        m.width = s->codecpar->width;
        m.height = s->codecpar->height;
        m.timeBase = s->time_base.den;
        // AV_NOPTS_VALUE means the duration is unknown and is given as 0. Otherwise units times
        // time base: 90000 at 1/30000 is 3 seconds.
        m.seconds = s->duration == AV_NOPTS_VALUE ? 0 : double(s->duration) * av_q2d(s->time_base);
    }
    movie.eachPacket([&](AVPacket& packet) {
        MovieStream& m = streams[size_t(packet.stream_index)];
        ++m.packets;
        m.packetDurations.push_back(packet.duration);
    });
    return streams;
}

// The optional results are set from each decoded frame, so they keep the caller's values if no
// frame comes out. Channels are the inner loop, which gives the interleaved order: both channels
// of sample 0, then both of sample 1 in stereo.
std::vector<float> decodedSound(std::string const& path, int* channels, int* sampleRate) {
    VtMovieReadback::MovieFile movie(path);
    int const index = firstStream(movie, AVMEDIA_TYPE_AUDIO);
    std::vector<float> out;
    decodeStream(movie, index, [&](AVFrame& f) {
        int const n = f.ch_layout.nb_channels;
        if (channels)
            *channels = n;
        if (sampleRate)
            *sampleRate = f.sample_rate;
        for (int i = 0; i < f.nb_samples; ++i)
            for (int c = 0; c < n; ++c)
                out.push_back(VtMovieReadback::sampleAt(f, c, i));
    });
    return out;
}

std::vector<DecodedPicture> decodedPictures(std::string const& path, int* width, int* height) {
    VtMovieReadback::MovieFile movie(path);
    int const index = firstStream(movie, AVMEDIA_TYPE_VIDEO);
    std::vector<DecodedPicture> out;
    VtMovieReadback::PictureConverter converter;
    decodeStream(movie, index, [&](AVFrame& f) {
        DecodedPicture picture;
        picture.bgra = converter.convert(f, AV_PIX_FMT_BGRA);
        // FFmpeg's best-effort timestamp can still give a time where the frame's own pts is
        // missing.
        picture.pts = f.best_effort_timestamp;
        out.push_back(std::move(picture));
        if (width)
            *width = f.width;
        if (height)
            *height = f.height;
    });
    return out;
}

double zeroCrossingFrequency(std::vector<float> const& interleaved, int channels, int channel,
                             int sampleRate) {
    // A crossing counts once the signal has gone below -0.05 and then reaches 0: coding noise near
    // zero makes no extra crossings.
    size_t const frames = interleaved.size() / size_t(channels);
    int64_t crossings = 0;
    size_t first = 0, last = 0;
    // Starts unarmed, so a signal that begins above zero is not counted until it has gone below
    // -0.05. A tone that never gets that low gives 0.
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
    // One crossing spans no period, and first would equal last, making the division below one by
    // zero.
    if (crossings < 2)
        return 0;
    // Crossings enclose one period fewer than their number: at 48000 samples per second, crossings
    // at 100, 148 and 196 give 2 * 48000 / 96 = 1000 Hz.
    return double(crossings - 1) * sampleRate / double(last - first);
}

} // namespace KryCaptureTest
