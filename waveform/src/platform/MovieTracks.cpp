/*
 * Walks the streams of an already open demuxer once, recording each as a track and keeping the
 * latest stream end in case the container states no duration of its own. Streams that carry
 * neither sound nor pictures keep their place in the list, and the end time is given in
 * AV_TIME_BASE units.
 */
#include "waveform/platform/MovieTracks.h"

#include "audiosiphon/QTException.h"
#include "audiosiphon/platform/MovieAudioExtraction.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
}

#include <algorithm>

namespace VtWaveformLib::platform {

MovieFacts readMovieFacts(AudioSiphon::Movie movie) {
    AVFormatContext const* context = AudioSiphon::platform::demuxerOf(movie);
    if (!context)
        throw AudioSiphon::QTException("readMovieFacts: no open movie", 0);

    MovieFacts facts;
    std::int64_t longest = 0;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        AVStream const* stream = context->streams[i];
        AVCodecParameters const* codec = stream->codecpar;
        TrackFacts track;
        // A cover picture is not a picture track of the movie.
        bool const cover = (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0;
        if (codec->codec_type == AVMEDIA_TYPE_AUDIO) {
            track.soundOrVideo = true;
            track.sampleRate = codec->sample_rate;
            // Clamped before the cast, as a negative count would turn into a huge unsigned one.
            track.channels = static_cast<std::uint32_t>(std::max(0, codec->ch_layout.nb_channels));
        } else if (codec->codec_type == AVMEDIA_TYPE_VIDEO && !cover) {
            track.soundOrVideo = true;
        }
        facts.tracks.push_back(track);
        if (stream->duration != AV_NOPTS_VALUE) {
            std::int64_t const start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
            // A stream in 1/90000 s units with start 126000 and duration 270000 ends at 396000,
            // which is 4400000 here. If no stream has a duration, `longest` stays 0.
            longest = std::max(longest, av_rescale_q(start + stream->duration, stream->time_base,
                                                     AVRational{1, AV_TIME_BASE}));
        }
    }
    // Extraction counts from the file's time 0, so tracks that start later (transport streams, camera
    // files) end their length after their start.
    if (context->duration != AV_NOPTS_VALUE)
        facts.duration =
            context->duration + (context->start_time != AV_NOPTS_VALUE ? context->start_time : 0);
    else
        facts.duration = longest;
    facts.timeScale = AV_TIME_BASE;
    return facts;
}

} // namespace VtWaveformLib::platform
