// Reads a written movie back with FFmpeg for the tests: its streams, their packets, and the decoded
// sound (interleaved float) and pictures (BGRA rows, top-down).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace KryCaptureTest {

struct MovieStream {
    bool audio = false;
    std::string codec; // FFmpeg's codec name
    int sampleRate = 0, channels = 0;
    int width = 0, height = 0;
    int64_t packets = 0;
    double seconds = 0;                   // the stream's duration as the demuxer reports it
    std::vector<int64_t> packetDurations; // in the stream's time base
    int timeBase = 0;                     // denominator (numerator 1)
};

std::vector<MovieStream> movieStreams(std::string const& path);

// Every sample of the file's first sound stream, channels interleaved.
std::vector<float> decodedSound(std::string const& path, int* channels = nullptr, int* sampleRate = nullptr);

struct DecodedPicture {
    std::vector<uint8_t> bgra;
    int64_t pts = 0;
};
// Every picture of the file's first video stream, in display order.
std::vector<DecodedPicture> decodedPictures(std::string const& path, int* width = nullptr,
                                            int* height = nullptr);

// The strongest frequency in the samples of one channel, by counting rising zero crossings.
double zeroCrossingFrequency(std::vector<float> const& interleaved, int channels, int channel,
                             int sampleRate);

} // namespace KryCaptureTest
