// The facts about a movie's tracks that the movie reader needs beyond extraction: how many tracks it has,
// which carry sound or pictures, each track's sample rate and channel count, and the movie's end.
// Read from the movie's own demuxer, which opened the file and read its streams; nothing is opened
// again. The thread that uses the movie.
#pragma once

#include "audiosiphon/MovieTypes.h"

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
    // The time the movie ends, as value / timeScale seconds from the file's time 0 (where extraction
    // counts from): its duration, and the time before its first track starts when that is not 0.
    std::int64_t duration = 0;
    std::int32_t timeScale = 1;
};

// Throws AudioSiphon::QTException for a movie that is not open.
MovieFacts readMovieFacts(AudioSiphon::Movie movie);

} // namespace VtWaveformLib::platform
