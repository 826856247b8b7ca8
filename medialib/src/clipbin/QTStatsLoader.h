// The statistics loader for every file that opens as a movie: one TrackStats per video or sound
// track, in track order, and the movie's natural size. Stands on FFmpeg's libavformat here (see
// platform/MovieProbe). Registered by MediaFileStats on first use and never freed; any thread may
// call it: the one thing it keeps, the last probe of each thread, belongs to that thread.
#pragma once

#include "medialib/clipbin/StatsLoader.h"

namespace VtMediaLib {

class QTStatsLoader : public StatsLoader {
public:
    // True when the path opens as a movie. The thread keeps the probe until its next call, for a
    // loadStats of the same unchanged file.
    bool canOpenFile(std::string const& path) override;
    // IOException when the file does not open, when a sound track has no usable description, or
    // when it holds no video or sound track.
    void loadStats(std::string const& path, MediaFileStats* stats) override;
};

} // namespace VtMediaLib
