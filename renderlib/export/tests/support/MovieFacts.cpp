/*
 * Opens a movie once, copies the stream parameters out of the container, then decodes picture and
 * sound in a single pass into a plain MovieFacts that outlives the FFmpeg objects. A movie without
 * a video or an audio stream leaves the matching fields at their defaults. The byte helpers at the
 * end read and write files whole, without parsing them.
 */
#include "MovieFacts.h"

#include "FFmpegReadback.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <fstream>
#include <iterator>

namespace VtExportTest {

std::vector<int> MovieFacts::keyFrameIndices() const {
    std::vector<int> indices;
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].keyFrame)
            indices.push_back(static_cast<int>(i));
    return indices;
}

// Packs the four bytes with blue lowest, so opaque red reads 0xFFFF0000. Frames read with
// keepPixels false hold no bytes, and at() then throws std::out_of_range, as it does for a bad
// frame index. Keep x below width: x equal to width names the first pixel of the next row.
std::uint32_t MovieFacts::pixel(int index, int x, int y) const {
    auto const& bgra = frames.at(std::size_t(index)).bgra;
    std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return std::uint32_t(bgra.at(at)) | std::uint32_t(bgra.at(at + 1)) << 8 |
           std::uint32_t(bgra.at(at + 2)) << 16 | std::uint32_t(bgra.at(at + 3)) << 24;
}

MovieFacts readMovie(std::string const& path, bool keepPixels) {
    VtMovieReadback::MovieFile movie(path);
    AVFormatContext* format = movie.format();
    MovieFacts facts;
    // FFmpeg counts the duration in AV_TIME_BASE units, so 2500000 becomes 2.5 seconds; an unknown
    // duration is negative and becomes 0.
    facts.durationSeconds = format->duration > 0 ? double(format->duration) / AV_TIME_BASE : 0;
    int videoIndex = movie.bestStream(AVMEDIA_TYPE_VIDEO);
    int audioIndex = movie.bestStream(AVMEDIA_TYPE_AUDIO);
    if (videoIndex >= 0) {
        AVCodecParameters const* par = format->streams[videoIndex]->codecpar;
        facts.videoCodec = avcodec_get_name(par->codec_id);
        facts.width = par->width;
        facts.height = par->height;
        facts.videoLevel = par->level;
        facts.colourMatrix = av_color_space_name(par->color_space);
        facts.colourPrimaries = av_color_primaries_name(par->color_primaries);
        facts.colourTransfer = av_color_transfer_name(par->color_trc);
        facts.colourRange = av_color_range_name(par->color_range);
    }
    if (audioIndex >= 0) {
        AVCodecParameters const* par = format->streams[audioIndex]->codecpar;
        facts.audioCodec = avcodec_get_name(par->codec_id);
        facts.audioChannels = par->ch_layout.nb_channels;
        facts.audioRate = par->sample_rate;
    }

    VtMovieReadback::PictureConverter converter;
    VtMovieReadback::Decoding how;
    how.failOnRefusedPacket = false;
    movie.decode(
        {videoIndex, audioIndex},
        [&](int index, AVFrame& frame) {
            if (index == videoIndex) {
                DecodedFrame decoded;
                decoded.keyFrame = frame.key_frame != 0;
                // The timestamp counts in the stream's own time base: 3003 at 1/30000 gives 0.1001
                // seconds.
                decoded.seconds =
                    frame.best_effort_timestamp * av_q2d(format->streams[videoIndex]->time_base);
                if (keepPixels)
                    decoded.bgra = converter.convertAsPlayers(frame, AV_PIX_FMT_BGRA);
                facts.frames.push_back(std::move(decoded));
                return;
            }
            // Samples go in time order with the channels side by side, so channel c of sample n
            // lies at n * channels + c.
            int const channels = frame.ch_layout.nb_channels;
            for (int i = 0; i < frame.nb_samples; ++i)
                for (int c = 0; c < channels; ++c)
                    facts.sound.push_back(VtMovieReadback::sampleAt(frame, c, i));
        },
        how);
    return facts;
}

// A file that cannot be opened yields an empty vector, the same as an empty file.
std::vector<std::uint8_t> fileBytes(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(std::string const& path, std::vector<std::uint8_t> const& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<char const*>(bytes.data()), std::streamsize(bytes.size()));
}

} // namespace VtExportTest
