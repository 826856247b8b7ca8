// What the benches that record read back from the recorder's bundle: the screen movie's frame times,
// the cursor's samples and the left button's presses, each with its recorded time stamp (seconds of
// the recorder's clock), and the longest gap between samples. Called from the bench's main thread.
#pragma once

#include "krystreamdata/CaptureGeometry.h"
#include "krystreamdata/RecordingFiles.h"
#include "krystreamdata/StreamDataReader.h"
#include "support/TestProcess.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace VtBench {

struct Gaps {
    std::size_t count = 0;
    double longest = 0; // seconds
};

// Of times in order.
inline Gaps gapsOf(std::vector<double> const& times) {
    Gaps gaps;
    gaps.count = times.size();
    for (std::size_t i = 1; i < times.size(); ++i)
        gaps.longest = std::max(gaps.longest, times[i] - times[i - 1]);
    return gaps;
}

// The presentation times of the movie's pictures in seconds, in order, as ffprobe reads them.
inline std::vector<double> packetTimes(std::filesystem::path const& movie) {
    std::string output;
    KryCaptureTest::runProgram({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                "packet=pts_time", "-of", "csv=p=0", movie.string()},
                               {}, &output);
    std::vector<double> times;
    std::istringstream lines(output);
    for (double t = 0; lines >> t;)
        times.push_back(t);
    std::sort(times.begin(), times.end());
    return times;
}

// The cursor's recorded places in global pixels (top-left origin), one sample a poll; none when the
// bundle has no cursor stream.
inline std::vector<std::pair<double, KryStreamData::CGPoint>>
cursorSamples(std::filesystem::path const& bundle) {
    auto const cursor = KryStreamData::readStreamDataFile<KryStreamData::CGPoint>(
        bundle / KryStreamData::RecordingFiles::CursorLocation);
    return cursor ? cursor->records : std::vector<std::pair<double, KryStreamData::CGPoint>>{};
}

inline std::vector<double> cursorSampleTimes(std::filesystem::path const& bundle) {
    std::vector<double> times;
    for (auto const& [time, point] : cursorSamples(bundle))
        times.push_back(time);
    return times;
}

// The times of the left button's presses.
inline std::vector<double> leftPresses(std::filesystem::path const& bundle) {
    std::vector<double> presses;
    if (auto const actions = KryStreamData::readStreamDataFile<std::int32_t>(
            bundle / KryStreamData::RecordingFiles::CursorAction))
        for (auto const& [time, value] : actions->records)
            // The left button's press, alone or with its release when both fell between two polls.
            if ((value & 1) != 0)
                presses.push_back(time);
    return presses;
}

} // namespace VtBench
