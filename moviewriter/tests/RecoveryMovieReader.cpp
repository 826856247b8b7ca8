/*
 * Takes the length and chapter titles from the container, and the picture size and sound format
 * from decoders of the best video and audio streams, then decodes both streams in one pass. The
 * channel count must be set before that pass, because it tells how many values a sound frame
 * holds. A missing stream leaves its fields at their defaults.
 */
#include "RecoveryMovieReader.h"

#include "FFmpegReadback.h"
#include "RecoverySignals.h"

extern "C" {
#include <libavutil/dict.h>
}

#include <array>
#include <stdexcept>

namespace VtRenderLibTest {

namespace {

// Compares each pixel with the first in steps of 3 bytes, so the converted picture must be
// non-empty and have no row padding. Frame 300 has the colour 44, 1, 172, which gives 44 + 1 * 256
// = 300 again.
int indexOfPicture(AVFrame const& frame, VtMovieReadback::PictureConverter& converter) {
    std::vector<std::uint8_t> const rgb = converter.convert(frame, AV_PIX_FMT_RGB24);
    std::array<std::uint8_t, 3> const first = {rgb[0], rgb[1], rgb[2]};
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        if (rgb[i] != first[0] || rgb[i + 1] != first[1] || rgb[i + 2] != first[2])
            return -1;
    return frameIndexOfColour(first);
}

} // namespace

RecoveredMovie readRecoveredMovie(std::string const& path) {
    VtMovieReadback::MovieFile file(path);
    AVFormatContext* format = file.format();

    RecoveredMovie movie;
    // FFmpeg marks an unknown duration with a negative value, which becomes 0 here.
    movie.seconds = format->duration > 0 ? double(format->duration) / AV_TIME_BASE : 0;
    for (unsigned i = 0; i < format->nb_chapters; ++i) {
        AVDictionaryEntry const* title = av_dict_get(format->chapters[i]->metadata, "title", nullptr, 0);
        // An untitled chapter adds an empty string, so titles stay in step with chapters.
        movie.chapterTitles.push_back(title != nullptr ? title->value : "");
    }

    int const videoIndex = file.bestStream(AVMEDIA_TYPE_VIDEO);
    int const audioIndex = file.bestStream(AVMEDIA_TYPE_AUDIO);
    if (videoIndex >= 0) {
        VtMovieReadback::DecoderHolder const video = VtMovieReadback::openDecoder(file.stream(videoIndex));
        movie.width = video->width;
        movie.height = video->height;
    }
    if (audioIndex >= 0) {
        VtMovieReadback::DecoderHolder const audio = VtMovieReadback::openDecoder(file.stream(audioIndex));
        movie.channels = audio->ch_layout.nb_channels;
        movie.sampleRate = audio->sample_rate;
    }

    VtMovieReadback::PictureConverter converter;
    file.decode({videoIndex, audioIndex}, [&](int index, AVFrame& frame) {
        if (index == videoIndex) {
            AVRational const base = format->streams[index]->time_base;
            std::int64_t const pts = frame.best_effort_timestamp;
            movie.frames.push_back({double(pts) * base.num / base.den, indexOfPicture(frame, converter)});
        } else if (frame.format == AV_SAMPLE_FMT_S16) {
            auto const* data = reinterpret_cast<short const*>(frame.data[0]);
            movie.samples.insert(movie.samples.end(), data, data + frame.nb_samples * movie.channels);
        } else if (frame.format == AV_SAMPLE_FMT_FLTP) {
            // Planar sound has one plane per channel; the inner loop over channels interleaves
            // them.
            for (int i = 0; i < frame.nb_samples; ++i)
                for (int c = 0; c < movie.channels; ++c)
                    movie.floatSamples.push_back(reinterpret_cast<float const*>(frame.data[c])[i]);
        } else {
            throw std::runtime_error("the recovered sound is neither 16-bit nor planar float");
        }
    });
    return movie;
}

} // namespace VtRenderLibTest
