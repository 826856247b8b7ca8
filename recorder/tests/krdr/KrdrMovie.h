// Reads a KRDR movie back with libavformat, as a player would: the video track's codec tag, size and
// its samples in order with their durations (1/30000 s) and key flags. The samples are the bytes the
// track holds, untouched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace KrdrTest {

struct MovieSample {
    std::vector<uint8_t> bytes;
    int64_t duration = 0;
    bool keyFrame = false;
};

struct KrdrMovie {
    bool opened = false;
    std::string error;
    uint32_t codecTag = 0; // as a four-character code, first character highest
    int width = 0, height = 0;
    std::vector<MovieSample> samples;
    int soundTracks = 0;
};

KrdrMovie readKrdrMovie(std::string const& path);

} // namespace KrdrTest
