// What a QuickTime or MP4 movie file's header ('mvhd' inside 'moov') says of the movie as a whole:
// its time scale and the poster time, the moment whose picture stands for the movie. The decoder
// does not hand the poster time out, so it is read from the file here. A value; any thread.
#pragma once

#include <optional>
#include <string>

namespace VtRenderLib {

class MovieHeader {
public:
    // The header of the movie at the path; nothing when the file holds no readable movie header (a
    // file of another container, or one cut short).
    static std::optional<MovieHeader> read(std::string const& path);

    // Units per second of the movie's own times.
    long long timeScale = 0;
    // In the movie's time scale; 0 unless whoever wrote the movie chose another (MP4 files keep 0).
    long long posterTime = 0;
};

} // namespace VtRenderLib
