// Reads a WAVE file back for a test: its frame count, rate, channels and float samples, through
// libaudiofile; and the data size its header claims now (for files still being written).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace KryCaptureTest {

struct WaveContents {
    bool opened = false;
    int64_t frames = 0;
    double rate = 0;
    int channels = 0;
    // Interleaved, as floats.
    std::vector<float> samples;
};

WaveContents readWave(std::string const& path);
// The size field of the "data" chunk as the file says now; -1 when there is none.
int64_t waveHeaderDataSize(std::string const& path);

} // namespace KryCaptureTest
