// The facts about a movie's tracks that the movie reader needs beyond extraction: how many tracks it has,
// which carry sound or pictures, each track's sample rate and channel count, and the movie's end.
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
    // The time the movie ends, as value / timeScale seconds from the file's time 0 (where extraction
    // counts from): its duration, and the time before its first track starts when that is not 0.
    std::int64_t duration = 0;
    std::int32_t timeScale = 1;
};

MovieFacts readMovieFacts(std::string const& path);

} // namespace VtWaveformLib::platform
