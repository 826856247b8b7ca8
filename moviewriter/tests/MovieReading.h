// Reading back what the movie writer made, with FFmpeg itself: decoded pictures carry their frame
// number in eight black or white columns, which survive lossy coding.
#pragma once

#include "vtbase/KryImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace MovieWriterTest {

constexpr int kFrameWidth = 128;
constexpr int kFrameHeight = 64;

// A BGRA picture whose eight columns spell the number's bits, most significant first.
void paintFrameNumber(VtBase::KryImage& image, int number);

struct DecodedFrame {
    int number;
    double seconds;
};

struct Chapter {
    std::string title;
    double start;
    double end;
};

struct MovieContents {
    std::vector<DecodedFrame> frames;     // in presentation order
    std::vector<std::string> videoCodecs; // the decoders of every video track
    int64_t audioSamples = 0;             // decoded sound samples per channel, first sound track
    int audioChannels = 0;
    int audioRate = 0;
    double audioStart = 0;
    std::vector<std::string> texts; // samples of the first text track that is not a chapter list
    std::vector<Chapter> chapters;
};

// Throws std::runtime_error with FFmpeg's reason when the movie does not open or decode.
MovieContents readMovie(std::string const& path);

} // namespace MovieWriterTest
