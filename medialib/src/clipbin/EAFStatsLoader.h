// A statistics loader for MP3 files: one audio track whose range counts sample frames. Offered for
// registration with MediaFileStats::addStatsLoader; the library registers it nowhere. Stands on
// FFmpeg's libavformat here (see platform/MovieProbe). No state; any thread may call it.
#pragma once

#include "medialib/clipbin/StatsLoader.h"

namespace VtMediaLib {

class EAFStatsLoader : public StatsLoader {
public:
    // Only by the name: the extension must be exactly ".mp3"; the file is not opened.
    bool canOpenFile(std::string const& path) override;
    void loadStats(std::string const& path, MediaFileStats* stats) override;
};

} // namespace VtMediaLib
