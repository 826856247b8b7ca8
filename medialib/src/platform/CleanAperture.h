// The clean aperture of the video tracks of a QuickTime or MP4 file: the part of the stored
// pictures meant to be seen, which the 'clap' extension of a track's sample description states and
// libavformat does not report. Read straight from the file's movie box.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace VtMediaLib::platform {

// The aperture's sides as the box keeps them, each a fraction of stored pixels.
struct CleanAperture {
    std::uint32_t widthN = 0;
    std::uint32_t widthD = 1;
    std::uint32_t heightN = 0;
    std::uint32_t heightD = 1;
};

// The aperture of the first sample description of each video track that has one, by track ID; empty
// when the file holds none or cannot be read as a movie.
std::map<std::uint32_t, CleanAperture> readCleanApertures(std::string const& path);

} // namespace VtMediaLib::platform
