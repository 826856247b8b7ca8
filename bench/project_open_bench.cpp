// Opening a large project in the real program: `Veltrano` started as a process on four cores (the
// first four this process may use) under a private X server with a window manager, on a package of
// N cuts end to end, each a picture clip and a sound clip of one ten-frame 1080p30 movie with sound.
// Timed from the start of the process until its project window is on the screen with the clips of
// its timeline drawn (the bottom rows of the clip boxes seen in the window's pixels), at 1,000, 3,000
// and 10,000 cuts. The editor's goals: 1,000 cuts under 1 s, 10,000 under 5 s and 1 GB resident,
// growing linearly.
//
// BM_OpenProject/N: one opening (the editor's first run of a size is the one a user waits for).
// Counters: "open_s" (start to the timeline drawn), "peak_rss_mb" (the editor's peak resident memory
// when its timeline is drawn), "s_per_1000_cuts", and for the larger sizes "ratio_to_1000" (open_s
// over the 1,000-cut run's, 10 for linear growth at 10,000) with "linearity" (that ratio over the
// ratio of the sizes: 1 is linear), and the load average while it ran ("load").
// BM_OpenProjectZoomedIn/N: the same package with a docPrefs that saves the window's first zoom and
// the playhead at the start, as a project is reopened after work on its start: the timeline shows
// its first minutes instead of its whole length. "ratio_to_whole" is its open_s over
// BM_OpenProject's of the same size.
#include "CutsPackage.h"
#include "EditorProcess.h"
#include "RunFigures.h"
#include "fixtures/MediaFixtures.h"
#include "support/XvfbServer.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sched.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// After gtest: the X headers the screen reader brings define macros that clash with gtest's names.
#include "ProgramScreen.h"

namespace fs = std::filesystem;

namespace {

pid_t startEditor(fs::path const& program, fs::path const& package,
                  std::vector<std::string> const& environment) {
    cpu_set_t const cores = VtBench::firstCores();
    return VtBench::startProcess({program.string(), package.string()}, environment, {}, &cores);
}

// The peak resident memory of a running process in MB (VmHWM), 0 when it cannot be read.
double peakResidentMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) {
            std::istringstream in(line.substr(6));
            double kb = 0;
            in >> kb;
            return kb / 1024.0;
        }
    return 0;
}

std::map<int, double>& openSecondsBySize() {
    static std::map<int, double> seconds;
    return seconds;
}

void openProject(benchmark::State& state, bool zoomedIn) {
    int const cuts = static_cast<int>(state.range(0));
    auto& server = KryCaptureTest::XvfbServer::shared();
    if (!server.running() || !server.ensureWindowManager()) {
        state.SkipWithError(("no X server with a window manager: " + server.why()).c_str());
        return;
    }
    VtMediaLibTest::ScratchFolder scratch;
    fs::path const package = VtBench::writeCutsPackage(scratch.file(""), cuts, zoomedIn);
    std::string const title = package.stem().string();
    std::vector<std::string> const environment =
        VtBench::editorEnvironment(scratch.file("home"), scratch.file("run"), scratch.file(""));
    ProgramScreen::Screen screen;
    for (auto _ : state) {
        double const loadBefore = VtBench::loadAverage();
        auto const started = std::chrono::steady_clock::now();
        pid_t const editor = startEditor(VT_VELTRANO_PATH, package, environment);
        std::optional<double> seconds;
        double peakMb = 0;
        while (!seconds) {
            if (waitpid(editor, nullptr, WNOHANG) == editor) {
                state.SkipWithError("the editor ended before its window showed");
                return;
            }
            if (VtBench::millisecondsSince(started) > 600'000) {
                VtBench::stopProcess(editor);
                state.SkipWithError("the project window did not show its clips within ten minutes");
                return;
            }
            if (Window const window = screen.findWindow(title);
                window && ProgramScreen::clipPixels(screen, window) > 1) {
                seconds = VtBench::millisecondsSince(started) / 1000.0;
                peakMb = peakResidentMb(editor);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        VtBench::stopProcess(editor);
        state.SetIterationTime(*seconds);
        state.counters["open_s"] = *seconds;
        state.counters["peak_rss_mb"] = peakMb;
        state.counters["load"] = (loadBefore + VtBench::loadAverage()) / 2;
        if (zoomedIn) {
            if (auto const whole = openSecondsBySize().find(cuts); whole != openSecondsBySize().end())
                state.counters["ratio_to_whole"] = *seconds / whole->second;
            continue;
        }
        openSecondsBySize()[cuts] = *seconds;
        state.counters["s_per_1000_cuts"] = *seconds * 1000.0 / cuts;
        if (auto const base = openSecondsBySize().find(1000);
            cuts != 1000 && base != openSecondsBySize().end()) {
            double const ratio = *seconds / base->second;
            state.counters["ratio_to_1000"] = ratio;
            state.counters["linearity"] = ratio / (cuts / 1000.0);
        }
    }
}

} // namespace

void BM_OpenProject(benchmark::State& state) {
    openProject(state, false);
}

void BM_OpenProjectZoomedIn(benchmark::State& state) {
    openProject(state, true);
}

BENCHMARK(BM_OpenProject)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_OpenProjectZoomedIn)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
