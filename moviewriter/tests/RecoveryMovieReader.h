// Plays a rebuilt movie back with FFmpeg for the recovery tests: every video frame with its time and
// the index its colour stands for, the sound as 16-bit samples, and the chapters.
#pragma once

#include <string>
#include <vector>

namespace VtRenderLibTest {

struct RecoveredFrame {
    double seconds = 0;
    // From the frame's colour; -1 when the picture is not one frame's colour throughout.
    int index = -1;
};

struct RecoveredMovie {
    int width = 0;
    int height = 0;
    std::vector<RecoveredFrame> frames;
    int channels = 0;
    int sampleRate = 0;
    std::vector<short> samples;      // interleaved, from 16-bit sound
    std::vector<float> floatSamples; // interleaved, from sound that decodes to planar floats (AAC)
    std::vector<std::string> chapterTitles;
    // How long the movie says it lasts: its longest track.
    double seconds = 0;
};

// Throws std::runtime_error when FFmpeg cannot open or decode the movie.
RecoveredMovie readRecoveredMovie(std::string const& path);

} // namespace VtRenderLibTest
