// The facts about a movie's tracks that the movie reader needs beyond extraction: how many tracks it has,
// which carry sound or pictures, each track's sample rate and channel count, and the movie's duration.
// Read with libavformat; failures throw AudioSiphon::QTException with the file and FFmpeg's reason.
// Any thread; nothing is kept open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VtWaveformLib::platform {

struct TrackFacts {
    // A sound or picture track; only these count as tracks of the reader.
    bool soundOrVideo = false;
    // The track's own sample rate and channels; 0 for a track without sound.
    double sampleRate = 0;
    std::uint32_t channels = 0;
};

struct MovieFacts {
    // Every track of the file, in the file's order.
    std::vector<TrackFacts> tracks;
    // Duration as value / timeScale seconds.
    std::int64_t duration = 0;
    std::int32_t timeScale = 1;
};

MovieFacts readMovieFacts(std::string const& path);

} // namespace VtWaveformLib::platform
