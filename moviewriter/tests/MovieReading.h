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

// The first picture of a movie's first video track, and what the movie says its colours are: FFmpeg's
// names ("bt709", "smpte170m", "tv", ...; "unknown" where nothing is said).
struct FirstPicture {
    std::string trackPrimaries, trackTransfer, trackMatrix;             // the track's description ('colr')
    std::string codedPrimaries, codedTransfer, codedMatrix, codedRange; // the coded stream itself
    int width = 0;
    int height = 0;
    // R, G, B rows, as players show them: in the matrix and range tagged (the coded stream's, else
    // the track's), else BT.709 for high definition and BT.601 below, in video range.
    std::vector<uint8_t> rgb;
};
// Throws std::runtime_error with FFmpeg's reason when the movie does not open or decode.
FirstPicture readFirstPicture(std::string const& path);

} // namespace MovieWriterTest
