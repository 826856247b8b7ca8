#include "audiosiphon/platform/SoundStreamAnalysis.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace AudioSiphon::platform {

namespace {

struct ParametersFreer {
    void operator()(AVCodecParameters* parameters) const { avcodec_parameters_free(&parameters); }
};
using Parameters = std::unique_ptr<AVCodecParameters, ParametersFreer>;

// avformat_find_stream_info with the picture tracks that `hides` picks left out.
template <class Hides> int findStreamInfoHiding(AVFormatContext* format, Hides hides) {
    // The analysis leaves data tracks alone. It writes its own view of every track back, so a hidden
    // track gets the header's facts back afterwards (the readers of the movie's tracks count it as a
    // picture track).
    std::vector<std::pair<unsigned, Parameters>> hidden;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVCodecParameters* const codec = format->streams[i]->codecpar;
        if (codec->codec_type != AVMEDIA_TYPE_VIDEO || !hides(*codec))
            continue;
        Parameters kept(avcodec_parameters_alloc());
        if (!kept || avcodec_parameters_copy(kept.get(), codec) < 0)
            throw std::bad_alloc();
        codec->codec_type = AVMEDIA_TYPE_DATA;
        hidden.emplace_back(i, std::move(kept));
    }
    int const found = avformat_find_stream_info(format, nullptr);
    for (auto const& [i, kept] : hidden)
        if (avcodec_parameters_copy(format->streams[i]->codecpar, kept.get()) < 0)
            throw std::bad_alloc();
    return found;
}

} // namespace

int findStreamInfoOfDecodableTracks(AVFormatContext* format) {
    return findStreamInfoHiding(
        format, [](AVCodecParameters const& codec) { return codec.codec_id == AV_CODEC_ID_NONE; });
}

int findStreamInfoOfSoundTracks(AVFormatContext* format) {
    return findStreamInfoHiding(format, [](AVCodecParameters const&) { return true; });
}

} // namespace AudioSiphon::platform
