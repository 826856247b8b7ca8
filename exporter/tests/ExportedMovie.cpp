#include "ExportedMovie.h"

#include "FFmpegReadback.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>

namespace VtExporterTest {

namespace {

int clamp8(double v) {
    return std::clamp(int(v + 0.5), 0, 255);
}

void keep(AVFrame const& frame, std::vector<Picture>& pictures) {
    Picture picture(frame.width, frame.height);
    auto copyPlane = [&](int plane, int w, int h, std::vector<std::uint8_t>& into) {
        into.resize(std::size_t(w) * h);
        for (int y = 0; y < h; ++y)
            std::copy_n(frame.data[plane] + std::ptrdiff_t(y) * frame.linesize[plane], w,
                        into.data() + std::size_t(y) * w);
    };
    copyPlane(0, frame.width, frame.height, picture.luma);
    copyPlane(1, (frame.width + 1) / 2, (frame.height + 1) / 2, picture.blueDiff);
    copyPlane(2, (frame.width + 1) / 2, (frame.height + 1) / 2, picture.redDiff);
    pictures.push_back(std::move(picture));
}

// The file opened and probed; nothing when it cannot be opened.
std::optional<VtMovieReadback::MovieFile> openMovie(std::string const& path) {
    std::optional<VtMovieReadback::MovieFile> movie;
    try {
        movie.emplace(path, nullptr, false);
    } catch (std::runtime_error const&) {
        return std::nullopt; // an unreadable movie reads as one without pictures or sound
    }
    avformat_find_stream_info(movie->format(), nullptr);
    return movie;
}

// Hands every decoded frame of the file's best stream of the kind to `take`, in order; nothing when the
// file or stream cannot be read. The decoder drops what the container marks as priming.
void decodeStream(std::string const& path, AVMediaType kind,
                  std::function<void(AVFrame const&)> const& take) {
    std::optional<VtMovieReadback::MovieFile> movie = openMovie(path);
    if (!movie)
        return;
    int const stream = movie->bestStream(kind);
    if (stream < 0)
        return;
    VtMovieReadback::Decoding how;
    how.packetTimeBase = true;
    how.skipWithoutDecoder = true;
    how.failOnRefusedPacket = false;
    movie->decode(
        {stream}, [&](int, AVFrame& frame) { take(frame); }, how);
}

} // namespace

Rgb Picture::at(int x, int y) const {
    double const l = 1.164 * (luma[std::size_t(y) * width + x] - 16);
    std::size_t const c = std::size_t(y / 2) * ((width + 1) / 2) + x / 2;
    double const u = blueDiff[c] - 128.0, v = redDiff[c] - 128.0;
    return {clamp8(l + 1.596 * v), clamp8(l - 0.392 * u - 0.813 * v), clamp8(l + 2.017 * u)};
}

std::vector<Picture> decodePictures(std::string const& path) {
    std::vector<Picture> pictures;
    decodeStream(path, AVMEDIA_TYPE_VIDEO, [&](AVFrame const& frame) {
        if (frame.format == AV_PIX_FMT_YUV420P || frame.format == AV_PIX_FMT_YUVJ420P)
            keep(frame, pictures);
    });
    return pictures;
}

Sound decodeSound(std::string const& path) {
    Sound sound;
    decodeStream(path, AVMEDIA_TYPE_AUDIO, [&](AVFrame const& frame) {
        int const channels = frame.ch_layout.nb_channels;
        sound.rate = frame.sample_rate;
        sound.channels.resize(std::size_t(channels));
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < frame.nb_samples; ++i)
                sound.channels[std::size_t(c)].push_back(VtMovieReadback::sampleAt(frame, c, i));
    });
    return sound;
}

bool near(Rgb const& colour, Rgb const& wanted, int tolerance) {
    return std::abs(colour.r - wanted.r) <= tolerance && std::abs(colour.g - wanted.g) <= tolerance &&
           std::abs(colour.b - wanted.b) <= tolerance;
}

bool grey(Rgb const& colour, int tolerance) {
    return std::abs(colour.r - colour.g) <= tolerance && std::abs(colour.g - colour.b) <= tolerance &&
           std::abs(colour.r - colour.b) <= tolerance;
}

std::string describe(Rgb const& colour) {
    return "rgb(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
           std::to_string(colour.b) + ")";
}

} // namespace VtExporterTest
