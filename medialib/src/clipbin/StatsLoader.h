// A reader of media file facts: says whether it can open a path and fills a MediaFileStats from
// it. Loaders are registered process-wide with MediaFileStats::addStatsLoader at start-up and
// live until the process ends; they keep no state, so any thread may call them.
#pragma once

#include <string>

namespace VtMediaLib {

class MediaFileStats;

class StatsLoader {
public:
    virtual ~StatsLoader() = default;

    virtual bool canOpenFile(std::string const& path) = 0;
    // Appends one TrackStats per usable track; throws (IOException) when the file cannot be read.
    virtual void loadStats(std::string const& path, MediaFileStats* stats) = 0;
};

} // namespace VtMediaLib
