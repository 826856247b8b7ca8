// Memory of stacked clips in the real programs: packages of N tracks, each with one three-second
// 720p movie clip with sound at tick 0 (StackedClipsPackage.h), of one movie (K 0) or of a hundred
// movies (K 1). Each program runs as a process whose resident memory is read every 20 ms; a process
// that passes the guard (VT_BENCH_MEMORY_GUARD_MB, 6,000 by default) is ended there, so that a
// runaway run cannot take the machine, and the run says so. VT_BENCH_STACK_FOLDER keeps the packages.
//
// BM_EditorStack/N/K: `Veltrano` opens the package under the benches' private X server and sound
// server; once its window shows its clips, the space key plays the timeline to its end (its canvas
// log at debug level tells the ticks rendered). Counters: "open_peak_mb" (the peak resident memory
// when the clips showed), "peak_mb" (the peak after playing), "played_ticks" (the last tick the
// canvas rendered) and "over_guard" (1 when the guard ended it). The editor's goals: 600 MB at 100
// clips of either kind, 1,500 MB at 1,000, never ended.
// BM_ExporterStack/N/K: `VtExporter -p <package> -o <movie>` with its default MP4 preset. Counters:
// "peak_mb" (the process's peak resident memory), "seconds", "status" (its exit status, or 128 plus
// the signal that ended it) and "over_guard". Goal: 600 MB at 100 clips, never ended.
#include "CutsPackage.h"
#include "EditorProcess.h"
#include "ProgramServers.h"
#include "RunFigures.h"
#include "StackedClipsPackage.h"
#include "fixtures/MediaFixtures.h"
#include "support/PulseServer.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

// After gtest: the X headers the screen reader brings define macros that clash with gtest's names.
#include "ProgramScreen.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kRenderedLine[] = "Preview frame rendered at tick ";

// VT_BENCH_STACK_FOLDER names a folder that keeps the packages from one run to the next (writing a
// hundred movies takes a while); without it they go with the run.
fs::path const& scratch() {
    static VtMediaLibTest::ScratchFolder folder;
    static fs::path const path = []() -> fs::path {
        char const* kept = std::getenv("VT_BENCH_STACK_FOLDER");
        if (!kept || !*kept)
            return folder.file("");
        fs::create_directories(kept);
        return fs::path(kept);
    }();
    return path;
}

double guardMb() {
    char const* given = std::getenv("VT_BENCH_MEMORY_GUARD_MB");
    return given ? std::atof(given) : 6000.0;
}

// A kilobyte field of a process's status file ("VmRSS", "VmHWM") in MB; nothing once it has gone.
std::optional<double> statusMb(pid_t pid, std::string const& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) {
            std::istringstream in(line.substr(field.size() + 1));
            double kb = 0;
            in >> kb;
            return kb / 1024.0;
        }
    return std::nullopt;
}

// Follows a child's memory: its peak so far, and whether the guard ended it.
class MemoryWatch {
public:
    explicit MemoryWatch(pid_t pid) : m_pid(pid) {}

    // Reads the memory once; ends the process when it passed the guard. False once it is ended.
    bool look() {
        if (m_over)
            return false;
        if (std::optional<double> const peak = statusMb(m_pid, "VmHWM"))
            m_peakMb = std::max(m_peakMb, *peak);
        if (std::optional<double> const now = statusMb(m_pid, "VmRSS"); now && *now > guardMb()) {
            kill(m_pid, SIGKILL);
            m_over = true;
            return false;
        }
        return true;
    }
    double peakMb() const { return m_peakMb; }
    bool over() const { return m_over; }

private:
    pid_t m_pid;
    double m_peakMb = 0;
    bool m_over = false;
};

// The last tick the editor's canvas log says it rendered; -1 before any.
long long lastRenderedTick(fs::path const& log) {
    std::ifstream in(log);
    std::string line;
    long long tick = -1;
    while (std::getline(in, line))
        if (std::size_t const at = line.find(kRenderedLine); at != std::string::npos)
            tick = std::atoll(line.c_str() + at + sizeof(kRenderedLine) - 1);
    return tick;
}

// Waits, reading the memory every 20 ms, until the condition holds, the process ends or the guard
// ends it, or the limit passes: whether the condition held.
bool watchUntil(MemoryWatch& watch, pid_t pid, std::function<bool()> const& condition,
                std::chrono::seconds limit) {
    auto const end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (!watch.look() || waitpid(pid, nullptr, WNOHANG) == pid)
            return false;
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void BM_EditorStack(benchmark::State& state) {
    int const clips = int(state.range(0));
    bool const many = state.range(1) != 0;
    if (!VtBench::serversUp(state))
        return;
    fs::path const package = VtBench::writeStackedClipsPackage(scratch(), clips, many);
    ProgramScreen::Screen screen;
    KryCaptureTest::XTestClient keys;
    for (auto _ : state) {
        fs::path const home = scratch() / ("home-" + package.stem().string());
        fs::remove_all(home);
        fs::create_directories(home);
        fs::path const log = home / "veltrano.log";
        cpu_set_t const cores = VtBench::firstCores();
        auto const started = Clock::now();
        pid_t const editor = VtBench::startProcess(
            {VT_VELTRANO_PATH, package.string()},
            VtBench::editorEnvironment(home, home / "run", home, {"VT_LOG=debug"}), log, &cores);
        MemoryWatch watch(editor);
        Window window = 0;
        std::string const title = package.stem().string();
        bool const shown = watchUntil(
            watch, editor,
            [&] {
                return (window = screen.findWindow(title)) != 0 &&
                       ProgramScreen::clipPixels(screen, window) > 1 && lastRenderedTick(log) >= 0;
            },
            std::chrono::seconds(600));
        double const openPeak = watch.peakMb();
        long long played = -1;
        if (shown && ProgramScreen::waitFor([&] { return keys.activate(window) && screen.hasFocus(window); },
                                            std::chrono::seconds(20))) {
            keys.keyDown("space");
            keys.keyUp("space");
            keys.sync();
            // Playing ends at the timeline's last tick; a second more for what it leaves behind.
            watchUntil(
                watch, editor, [&] { return lastRenderedTick(log) >= VtBench::kStackedClipTicks - 1; },
                std::chrono::seconds(120));
            watchUntil(
                watch, editor, [] { return false; }, std::chrono::seconds(1));
            played = lastRenderedTick(log);
        }
        watch.look();
        double const seconds = std::chrono::duration<double>(Clock::now() - started).count();
        VtBench::stopProcess(editor);
        state.SetIterationTime(seconds);
        state.counters["open_peak_mb"] = openPeak;
        state.counters["peak_mb"] = watch.peakMb();
        state.counters["played_ticks"] = double(played);
        state.counters["over_guard"] = watch.over() ? 1 : 0;
        if (!shown && !watch.over())
            state.SkipWithError("the editor ended, or its window did not show its clips within ten minutes");
    }
}

void BM_ExporterStack(benchmark::State& state) {
    int const clips = int(state.range(0));
    bool const many = state.range(1) != 0;
    fs::path const package = VtBench::writeStackedClipsPackage(scratch(), clips, many);
    for (auto _ : state) {
        fs::path const movie = scratch() / (package.stem().string() + ".mp4");
        fs::remove(movie);
        fs::path const home = scratch() / ("exporter-home-" + package.stem().string());
        fs::create_directories(home);
        auto const started = Clock::now();
        pid_t const exporter = VtBench::startProcess(
            {VT_EXPORTER_PATH, "-p", package.string(), "-o", movie.string()},
            VtBench::editorEnvironment(home, home / "run", home), home / "exporter.log");
        MemoryWatch watch(exporter);
        int status = 0;
        rusage usage{};
        while (true) {
            pid_t const ended = wait4(exporter, &status, WNOHANG, &usage);
            if (ended == exporter)
                break;
            watch.look();
            if (Clock::now() - started > std::chrono::minutes(20)) {
                kill(exporter, SIGKILL);
                wait4(exporter, &status, 0, &usage);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        double const seconds = std::chrono::duration<double>(Clock::now() - started).count();
        // The kernel's own peak, also of a process that ended between two looks.
        double const peak = std::max(watch.peakMb(), double(usage.ru_maxrss) / 1024.0);
        state.SetIterationTime(seconds);
        state.counters["peak_mb"] = peak;
        state.counters["seconds"] = seconds;
        state.counters["status"] = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        state.counters["over_guard"] = watch.over() ? 1 : 0;
    }
}

void stackSizes(benchmark::internal::Benchmark* bench) {
    for (int kind : {0, 1})
        for (int clips : {10, 100, 300, 1000})
            bench->Args({clips, kind});
}

} // namespace

BENCHMARK(BM_ExporterStack)->Apply(stackSizes)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_EditorStack)->Apply(stackSizes)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
