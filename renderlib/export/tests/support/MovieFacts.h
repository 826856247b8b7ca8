// What the tests read back from a written movie with FFmpeg: its streams, every decoded video frame
// (as B, G, R, A top row first, read with the matrix and range the stream is tagged with, as a player
// reads them) with its key-frame flag and time, and the decoded sound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VtExportTest {

struct DecodedFrame {
    double seconds = 0;
    bool keyFrame = false;
    std::vector<std::uint8_t> bgra;
};

struct MovieFacts {
    std::string videoCodec;
    std::string audioCodec;
    int width = 0;
    int height = 0;
    // The H.264 level the stream declares (10 x the level) and its colour tags as FFmpeg names them
    // ("bt709", "smpte170m", ...; "unknown" without).
    int videoLevel = 0;
    std::string colourMatrix, colourPrimaries, colourTransfer, colourRange;
    int audioChannels = 0;
    int audioRate = 0;
    double durationSeconds = 0;
    std::vector<DecodedFrame> frames;
    // Interleaved float samples of the whole sound.
    std::vector<float> sound;
    // The indices of the frames the container marks as key frames.
    std::vector<int> keyFrameIndices() const;
    // B, G, R, A of a pixel of frame `index`.
    std::uint32_t pixel(int index, int x, int y) const;
};

// Throws std::runtime_error when the file cannot be read.
MovieFacts readMovie(std::string const& path, bool keepPixels = true);

// The whole file's bytes.
std::vector<std::uint8_t> fileBytes(std::string const& path);
void writeBytes(std::string const& path, std::vector<std::uint8_t> const& bytes);

} // namespace VtExportTest
