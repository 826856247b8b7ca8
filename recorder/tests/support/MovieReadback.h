// Reads a finished movie back with libavformat, as any player would: its video track's codec tag and
// size, and every video sample its edits show, with its bytes, duration (1/30000 s), time in the track
// and key flag.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace KryCaptureTest {

struct ReadSample {
    std::vector<uint8_t> bytes;
    int64_t duration = 0;
    int64_t decodeTime = 0;
    bool keyFrame = false;
};

struct ReadMovie {
    bool opened = false;
    std::string error;
    uint32_t codecTag = 0; // 'kry2' as 0x6b727932
    int width = 0, height = 0;
    int videoTracks = 0;
    int soundTracks = 0;
    int64_t timeBaseDenominator = 0;
    std::vector<ReadSample> samples;
};

// The movie's first video track; opened is false (with error) when libavformat cannot read it.
ReadMovie readMovie(std::string const& path);

// The frames at `rate` per second that the movie's samples hold together: each sample counts the frame
// periods it lasts, a picture held for three periods three. What a recording's length is measured by,
// rather than the length its header states.
long framePeriods(ReadMovie const& movie, double rate);

} // namespace KryCaptureTest
