// The sample's screen recording on a busy machine: the sample's recording script records the sample
// scene with the real recorder (its own X server, window manager and null sink), again and again,
// while a compile keeps every core of this program's affinity busy, and each recording is laid out as
// the sample package is. One row a recording: the frames the recorder was due and missed (and those in
// its movie), its cursor samples and their longest gap, how late the recorded click comes after the
// recorded pointer reached the button against the scene's own second between the two, where the
// package puts the zoom, the callout and the playhead from the recorded click, and how far the
// recorded pointer at the playhead (where the sample's screenshot looks for the cursor) lies from the
// place the scene clicks. A summary line follows.
//   sample_recording_bench [--runs N] [--no-load | --compile-load]
// Ten recordings with the compile load by default. Run it under taskset to choose the cores it loads
// and records on.
#include "CompileLoad.h"
#include "RecordedBundle.h"
#include "RunFigures.h"
#include "SampleRecordingProject.h"
#include "fixtures/MediaFixtures.h"
#include "krystreamdata/CapturedFramesFile.h"
#include "krystreamdata/RecordingFiles.h"
#include "support/TestProcess.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Past these a row says the recorder lagged.
constexpr double kLongCursorGapMs = 100;
constexpr double kLateClickMs = 100;
constexpr double kFarPointerPixels = 10;

// What the scene says it does, from its scene file.
struct SceneFile {
    double clickX = 0, clickY = 0;
    double clickSeconds = -1;
    // The first moment of its path at the clicked place, in seconds after the start, and the
    // waypoint the pointer set out from to get there.
    double arrivalSeconds = -1;
    double departureSeconds = -1;
    double departureX = 0, departureY = 0;
};

SceneFile readSceneFile(fs::path const& file) {
    SceneFile scene;
    std::ifstream in(file);
    std::string key;
    std::vector<std::vector<double>> path;
    while (in >> key) {
        if (key == "click") {
            in >> scene.clickX >> scene.clickY;
        } else if (key == "clickSeconds") {
            in >> scene.clickSeconds;
        } else if (key == "path") {
            std::vector<double> waypoint(3);
            in >> waypoint[0] >> waypoint[1] >> waypoint[2];
            path.push_back(waypoint);
        }
        std::getline(in, key);
    }
    for (std::size_t i = 1; i < path.size(); ++i)
        if (path[i][1] == scene.clickX && path[i][2] == scene.clickY) {
            scene.arrivalSeconds = path[i][0];
            scene.departureSeconds = path[i - 1][0];
            scene.departureX = path[i - 1][1];
            scene.departureY = path[i - 1][2];
            break;
        }
    return scene;
}

struct Row {
    bool recorded = false;
    std::string failure; // why the recording or its package was not made
    std::optional<KryStreamData::CapturedFrames> counted;
    std::size_t movieFrames = 0;
    VtBench::Gaps cursor;
    // The recorded click after the recorded arrival, less the scene's time between the two.
    std::optional<double> clickDelayMs;
    // The same from the middle of the pointer's way to the button.
    std::optional<double> clickDelayFromMiddleMs;
    VtSample::RecordingSample package;
    double pointerPixels = 0; // the recorded pointer at the playhead from the scene's click place
    double load = 0;
};

// The recorded time of the first cursor sample at the place.
std::optional<double> arrivalAt(std::vector<std::pair<double, KryStreamData::CGPoint>> const& samples,
                                double x, double y) {
    for (auto const& [time, point] : samples)
        if (std::abs(point.x - x) <= 0.5 && std::abs(point.y - y) <= 0.5)
            return time;
    return std::nullopt;
}

// The recorded time at which the pointer, going from the departure to the clicked place, is half
// way there, between the two samples either side. The scene eases its moves, so the middle is also
// half the move's time, passed at the move's full speed: unlike the arrival, where the pointer creeps
// onto the place, it is well marked in time.
std::optional<double> halfWayAt(std::vector<std::pair<double, KryStreamData::CGPoint>> const& samples,
                                SceneFile const& scene) {
    double const dx = scene.clickX - scene.departureX, dy = scene.clickY - scene.departureY;
    double const length2 = dx * dx + dy * dy;
    if (length2 <= 0)
        return std::nullopt;
    auto along = [&](KryStreamData::CGPoint const& p) {
        return ((p.x - scene.departureX) * dx + (p.y - scene.departureY) * dy) / length2;
    };
    for (std::size_t i = 1; i < samples.size(); ++i) {
        double const before = along(samples[i - 1].second), after = along(samples[i].second);
        if (before < 0.5 && after >= 0.5) {
            double const t0 = samples[i - 1].first, t1 = samples[i].first;
            return t0 + (t1 - t0) * (0.5 - before) / (after - before);
        }
    }
    return std::nullopt;
}

Row recordOnce(fs::path const& folder, fs::path const& barsMovie) {
    Row row;
    fs::path const recording = folder / "recording";
    std::string output;
    KryCaptureTest::runProgram({VT_RECORD_SAMPLE_SCRIPT, VT_RECORDER_PATH, VT_KELOCODEC_PATH,
                                VT_SAMPLE_SCENE_PATH, recording.string()},
                               {}, &output);
    std::string status;
    std::getline(std::ifstream(recording / "status"), status);
    row.load = VtBench::loadAverage();
    if (status != "recorded") {
        row.failure = "no recording: " + (status.empty() ? output : status);
        return row;
    }
    row.recorded = true;
    fs::path const bundle = recording / "Sample Recording.vlrec";
    SceneFile const scene = readSceneFile(recording / "scene.txt");

    row.counted = KryStreamData::readCapturedFramesFile(
        (bundle / KryStreamData::RecordingFiles::CapturedFrames).string());
    row.movieFrames = VtBench::packetTimes(bundle / KryStreamData::RecordingFiles::ScreenMovie).size();
    auto const samples = VtBench::cursorSamples(bundle);
    std::vector<double> times;
    for (auto const& [time, point] : samples)
        times.push_back(time);
    row.cursor = VtBench::gapsOf(times);
    // Both ends in the recorder's own time stamps: the press as the X server stamped it, the arrival
    // as the cursor poll saw it. The scene eases into the place, so its pointer is on it a few
    // hundredths before the waypoint's time; the unloaded runs show that part of the figure.
    std::vector<double> const presses = VtBench::leftPresses(bundle);
    std::optional<double> const arrival = arrivalAt(samples, scene.clickX, scene.clickY);
    if (!presses.empty() && arrival && scene.clickSeconds >= 0 && scene.arrivalSeconds >= 0)
        row.clickDelayMs =
            ((presses.front() - *arrival) - (scene.clickSeconds - scene.arrivalSeconds)) * 1000;
    std::optional<double> const halfWay = halfWayAt(samples, scene);
    if (!presses.empty() && halfWay && scene.clickSeconds >= 0 && scene.departureSeconds >= 0)
        row.clickDelayFromMiddleMs =
            ((presses.front() - *halfWay) -
             (scene.clickSeconds - (scene.departureSeconds + scene.arrivalSeconds) / 2)) *
            1000;

    try {
        row.package = VtSample::writeRecordingPackage(folder / "sample.vlproj", bundle, barsMovie, "bars",
                                                      kWidth, kHeight);
    } catch (std::exception const& e) {
        row.failure = std::string("no package: ") + e.what();
        return row;
    }
    row.pointerPixels =
        std::hypot(row.package.playheadX - scene.clickX, row.package.playheadY - scene.clickY);
    return row;
}

std::string lagOf(Row const& row) {
    std::string lag;
    auto add = [&](char const* what) { lag += (lag.empty() ? "" : ",") + std::string(what); };
    if (row.counted && row.counted->missed > 0)
        add("frames");
    if (row.cursor.longest * 1000 > kLongCursorGapMs)
        add("cursor");
    if (!row.clickDelayMs || std::abs(*row.clickDelayMs) > kLateClickMs)
        add("click");
    if (row.pointerPixels > kFarPointerPixels)
        add("pointer");
    return lag.empty() ? "-" : lag;
}

void printRow(int run, Row const& row) {
    if (!row.recorded) {
        std::printf("%3d  %s (load %.2f)\n", run, row.failure.c_str(), row.load);
        return;
    }
    auto ms = [](std::optional<double> const& value) {
        return value ? std::to_string(std::lround(*value)) : std::string("none");
    };
    std::printf("%3d %5lld %6lld %5zu %6zu %6.0f %7s %5s", run,
                row.counted ? static_cast<long long>(row.counted->due) : -1LL,
                row.counted ? static_cast<long long>(row.counted->missed) : -1LL, row.movieFrames,
                row.cursor.count, row.cursor.longest * 1000, ms(row.clickDelayMs).c_str(),
                ms(row.clickDelayFromMiddleMs).c_str());
    if (!row.failure.empty()) {
        std::printf("  %s (load %.2f)\n", row.failure.c_str(), row.load);
        return;
    }
    long long const click = row.package.clickTick;
    std::printf(" %6lld %+4lld/%+4lld %+4lld/%+4lld %+5lld %6.1f %5.2f  %s\n", click,
                row.package.zoomInTick - click, row.package.zoomOutTick - click,
                row.package.calloutStartTick - click, row.package.calloutEndTick - click,
                row.package.playheadTick - click, row.pointerPixels, row.load, lagOf(row).c_str());
}

} // namespace

int main(int argc, char** argv) {
    int runs = 10;
    bool loaded = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--no-load") == 0)
            loaded = false;
        else if (std::strcmp(argv[i], "--compile-load") == 0)
            loaded = true;
        else {
            std::cerr << "usage: sample_recording_bench [--runs N] [--no-load | --compile-load]" << std::endl;
            return 2;
        }
    }
    // The recordings and their packages go when the program ends.
    VtMediaLibTest::ScratchFolder const scratch;
    fs::path const& folder = scratch.path();
    // Each recording on a sound server of its own, as the script starts one where none is given.
    unsetenv("PULSE_SERVER");

    // The colour bars that follow the recording in the package, as VtSampleProject writes them.
    fs::path const bars = folder / "bars";
    std::string output;
    if (KryCaptureTest::runProgram({VT_SAMPLE_PROJECT_PATH, bars.string()}, {}, &output) != 0) {
        std::cerr << "VtSampleProject did not write the colour bars: " << output << std::endl;
        return 1;
    }
    std::vector<pid_t> const load = loaded ? VtBench::startCompileLoad(folder) : std::vector<pid_t>{};
    if (loaded && load.empty()) {
        std::cerr << "no load could start: no C++ compiler (c++, clang++, g++) on PATH" << std::endl;
        return 1;
    }
    std::printf("%d recordings of the sample scene at %dx%d, 30 fps, %s\n", runs, kWidth, kHeight,
                loaded ? ("with " + std::to_string(load.size()) + " cores kept busy by compiles").c_str()
                       : "without load");
    std::printf("delay: (press - arrival at the button) in the recording less the scene's, in ms; mid: the "
                "same from the middle of the way there; ticks (1/30 s) from the recorded click; px: the "
                "pointer at the playhead from the scene's click place\n");
    std::printf("run   due missed movie cursor gapms   delay   mid  click zoom in/out callout   play     px  "
                "load  lag\n");
    std::vector<Row> rows;
    for (int run = 1; run <= runs; ++run) {
        fs::path const runFolder = folder / ("run" + std::to_string(run));
        fs::create_directories(runFolder);
        rows.push_back(recordOnce(runFolder, bars / "sample-bars.mp4"));
        printRow(run, rows.back());
        std::fflush(stdout);
        std::error_code ignored;
        fs::remove_all(runFolder, ignored);
    }
    VtBench::stopLoad(load);

    long long missed = 0;
    int made = 0, lagging = 0;
    double longestGapMs = 0, farthest = 0;
    std::vector<double> delays, fromMiddle;
    for (Row const& row : rows) {
        if (!row.failure.empty())
            continue;
        ++made;
        lagging += lagOf(row) != "-" ? 1 : 0;
        missed += row.counted ? row.counted->missed : 0;
        longestGapMs = std::max(longestGapMs, row.cursor.longest * 1000);
        farthest = std::max(farthest, row.pointerPixels);
        if (row.clickDelayMs)
            delays.push_back(*row.clickDelayMs);
        if (row.clickDelayFromMiddleMs)
            fromMiddle.push_back(*row.clickDelayFromMiddleMs);
    }
    // Whole milliseconds and pixels, as the rows give them.
    auto whole = [](double value) { return std::lround(value); };
    auto lowest = [](std::vector<double> const& values) {
        return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
    };
    auto highest = [](std::vector<double> const& values) {
        return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
    };
    std::printf("summary: %d of %d made, %d lagging; %lld frames missed in all; longest cursor gap %ld ms; "
                "click delay median %ld ms (%ld to %ld), from the middle %ld ms (%ld to %ld); pointer at the "
                "playhead at most %.1f px from the click place; load average %.2f\n",
                made, runs, lagging, missed, whole(longestGapMs), whole(VtBench::median(delays)),
                whole(lowest(delays)), whole(highest(delays)), whole(VtBench::median(fromMiddle)),
                whole(lowest(fromMiddle)), whole(highest(fromMiddle)), farthest, VtBench::loadAverage());
    return made == runs ? 0 : 1;
}
