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
//
// BM_OpenPhases/P (P 0: the sample package VtSampleProject makes, else P cuts): one opening with the
// editor's open trace on (VT_OPEN_TRACE=1 with VT_LOG=info), followed until the editor is idle (all its
// threads together under 2 % of one core for 250 ms), and where its time and memory went. Counters, in
// seconds from the process's start: "main_s" (the libraries loaded and the static objects made),
// "qt_s" (the application object with its display connection), "launched_s" (the graphics check and
// the application's own start), "read_s" (the document parsed into the model), "document_s" (the
// package's files checked), "configured_s" (the project window's model, render graph and widgets),
// "shown_s", "painted_s" (the first layout and paint done), "window_s" (the clips seen on the screen),
// "canvas_s" (the canvas's first frame painted), "idle_s" and "settled_s" (the editor's mark of a main
// thread that has handled nothing for a while, a little after idle); "after_cpu_s" (the processor time the
// process took from its window to idle, all threads). Memory: "hwm_mb" (VmHWM at idle), "rss_mb",
// "anon_mb" (its anonymous resident part) at idle, the allocator's bytes in use ("heap_mb") when
// settled, and
// the heap each phase added: "read_heap_mb", "configure_heap_mb", "paint_heap_mb", "canvas_heap_mb"
// (from the first paint to the canvas's first frame) and "settle_heap_mb" (from there until the main
// thread has been idle for a while: the editor's "settled" mark, with the counts of what holds the
// memory then: clips, commands kept for undo, widgets, clip views, thumbnails and waveform caches).
// BM_OpenPhasesCopied/N: the same opening of a package as a copy leaves it, its medium written after
// the document recorded it (as cp, a download or a checkout leave it), which opening checks again
// with the user's handlers; "window_ratio_to_written" and "hwm_ratio_to_written" are its window time
// and peak memory over BM_OpenPhases's of the same size in the same run.
// The run also prints its table and the processor time by thread name after the window showed.
#include "CutsPackage.h"
#include "EditorProcess.h"
#include "RunFigures.h"
#include "fixtures/MediaFixtures.h"
#include "support/XvfbServer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iomanip>
#include <iostream>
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

// The shared X server with a window manager, as a desktop has one; without it the bench says why.
bool screenWithWindowManager(benchmark::State& state) {
    auto& server = KryCaptureTest::XvfbServer::shared();
    if (server.running() && server.ensureWindowManager())
        return true;
    state.SkipWithError(("no X server with a window manager: " + server.why()).c_str());
    return false;
}

void openProject(benchmark::State& state, bool zoomedIn) {
    int const cuts = static_cast<int>(state.range(0));
    if (!screenWithWindowManager(state))
        return;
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

// --- the phases of one opening -------------------------------------------------------------------

constexpr char kTraceLine[] = "open-trace ";
// The editor counts as idle once all its threads together take under kIdleShare of one core for kQuiet.
constexpr double kQuietMs = 250;
constexpr double kIdleShare = 0.02;
constexpr double kLongestIdleWaitMs = 120'000;

// One mark of the editor's open trace: its phase, the steady clock's milliseconds and the figures
// after them ("heap_kb" ...).
struct TraceMark {
    std::string phase;
    double ms = 0;
    std::map<std::string, std::string> figures;

    double figure(std::string const& name) const {
        auto const found = figures.find(name);
        return found == figures.end() ? 0 : std::atof(found->second.c_str());
    }
};

std::vector<TraceMark> readTrace(fs::path const& log) {
    std::vector<TraceMark> marks;
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        std::size_t const at = line.find(kTraceLine);
        if (at == std::string::npos)
            continue;
        std::istringstream fields(line.substr(at + sizeof(kTraceLine) - 1));
        TraceMark mark;
        fields >> mark.phase;
        std::string field;
        while (fields >> field)
            if (std::size_t const equals = field.find('='); equals != std::string::npos)
                mark.figures[field.substr(0, equals)] = field.substr(equals + 1);
        mark.ms = mark.figure("ms");
        marks.push_back(std::move(mark));
    }
    return marks;
}

TraceMark const* findMark(std::vector<TraceMark> const& marks, std::string const& phase) {
    for (TraceMark const& mark : marks)
        if (mark.phase == phase)
            return &mark;
    return nullptr;
}

// The kilobyte fields of a /proc status or smaps_rollup file by name ("VmHWM", "Anonymous" ...).
std::map<std::string, double> procKilobytes(fs::path const& file) {
    std::map<std::string, double> fields;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (std::size_t const colon = line.find(':');
            colon != std::string::npos && line.find(" kB") != std::string::npos)
            fields[line.substr(0, colon)] = std::atof(line.c_str() + colon + 1);
    return fields;
}

// The processor time of each thread since the process began, in nanoseconds, with the threads' names.
struct ThreadTimes {
    std::map<pid_t, std::uint64_t> ranNs;
    std::map<pid_t, std::string> names;
};

ThreadTimes threadTimes(pid_t pid) {
    ThreadTimes times;
    times.ranNs = VtBench::threadCpuNanoseconds(pid);
    for (auto const& [thread, ran] : times.ranNs) {
        std::ifstream comm("/proc/" + std::to_string(pid) + "/task/" + std::to_string(thread) + "/comm");
        std::getline(comm, times.names[thread]);
    }
    return times;
}

// The milliseconds of processor time all threads took from `from` to `to`, a thread that ended in
// between counted up to its last sample, and the same by thread name.
double cpuMsBetween(ThreadTimes const& from, ThreadTimes const& to, std::map<std::string, double>* byName) {
    double total = 0;
    for (auto const& [thread, ran] : to.ranNs) {
        auto const before = from.ranNs.find(thread);
        std::uint64_t const was = before == from.ranNs.end() ? 0 : before->second;
        double const ms = ran > was ? double(ran - was) / 1e6 : 0;
        total += ms;
        if (byName && ms > 0)
            (*byName)[to.names.at(thread)] += ms;
    }
    return total;
}

struct OpenPhases {
    double windowS = 0;
    double idleS = 0;
    double afterCpuS = 0;
    std::map<std::string, double> afterCpuMsByThread;
    std::map<std::string, double> status;
    std::map<std::string, double> rollup;
    std::vector<TraceMark> marks;
};

fs::path samplePackage(fs::path const& folder) {
    fs::path const package = folder / "sample.vlproj";
    if (!fs::exists(package) &&
        std::system(("'" VT_SAMPLE_PROJECT_PATH "' '" + folder.string() + "' >/dev/null 2>&1").c_str()) != 0)
        throw std::runtime_error("the sample maker failed");
    return package;
}

// Opens the package with the trace on, waits for its clips on the screen and then for the editor to
// be idle; nothing when the editor ended or did not get there (`why` says which).
std::optional<OpenPhases> followOpening(fs::path const& package, std::vector<std::string> const& environment,
                                        fs::path const& log, std::string& why) {
    ProgramScreen::Screen screen;
    std::string const title = package.stem().string();
    auto const started = std::chrono::steady_clock::now();
    double const startedMs = std::chrono::duration<double, std::milli>(started.time_since_epoch()).count();
    cpu_set_t const cores = VtBench::firstCores();
    pid_t const editor =
        VtBench::startProcess({VT_VELTRANO_PATH, package.string()}, environment, log, &cores);
    OpenPhases phases;
    auto ended = [&] { return waitpid(editor, nullptr, WNOHANG) == editor; };
    while (true) {
        if (ended()) {
            why = "the editor ended before its window showed";
            return std::nullopt;
        }
        if (VtBench::millisecondsSince(started) > 600'000) {
            VtBench::stopProcess(editor);
            why = "the project window did not show its clips within ten minutes";
            return std::nullopt;
        }
        if (Window const window = screen.findWindow(title);
            window && ProgramScreen::clipPixels(screen, window) > 1) {
            phases.windowS = VtBench::millisecondsSince(started) / 1000.0;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // From the window on: samples of the threads' time until a quiet stretch starts.
    struct Sample {
        double ms;
        ThreadTimes times;
        double cpuMs;
    };
    std::vector<Sample> samples;
    ThreadTimes const atWindow = threadTimes(editor);
    samples.push_back({VtBench::millisecondsSince(started), atWindow, 0});
    std::optional<std::size_t> quietFrom;
    std::size_t candidate = 0;
    while (!quietFrom) {
        if (ended()) {
            why = "the editor ended before it was idle";
            return std::nullopt;
        }
        if (VtBench::millisecondsSince(started) - samples.front().ms > kLongestIdleWaitMs) {
            VtBench::stopProcess(editor);
            why = "the editor was not idle within two minutes of its window";
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ThreadTimes now = threadTimes(editor);
        double const cpuMs = cpuMsBetween(samples.back().times, now, nullptr) + samples.back().cpuMs;
        samples.push_back({VtBench::millisecondsSince(started), std::move(now), cpuMs});
        while (!quietFrom && candidate < samples.size()) {
            std::size_t until = candidate;
            while (until < samples.size() && samples[until].ms < samples[candidate].ms + kQuietMs)
                ++until;
            if (until == samples.size())
                break;
            if (samples[until].cpuMs - samples[candidate].cpuMs <
                kIdleShare * (samples[until].ms - samples[candidate].ms))
                quietFrom = candidate;
            else
                ++candidate;
        }
    }
    Sample const& idle = samples[*quietFrom];
    phases.idleS = idle.ms / 1000.0;
    phases.afterCpuS = cpuMsBetween(atWindow, idle.times, &phases.afterCpuMsByThread) / 1000.0;
    // The editor's own mark of a quiet main thread comes a little after the process has been seen idle.
    for (auto const waiting = std::chrono::steady_clock::now();
         !findMark(readTrace(log), "settled") && VtBench::millisecondsSince(waiting) < 10'000;)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::string const proc = "/proc/" + std::to_string(editor);
    phases.status = procKilobytes(proc + "/status");
    phases.rollup = procKilobytes(proc + "/smaps_rollup");
    VtBench::stopProcess(editor);
    phases.marks = readTrace(log);
    // The marks in seconds from the process's start, as the window and idle are.
    for (TraceMark& mark : phases.marks)
        mark.ms -= startedMs;
    return phases;
}

// The heap the allocator held at a mark, in MB (0 without the mark).
double heapMb(std::vector<TraceMark> const& marks, std::string const& phase) {
    TraceMark const* mark = findMark(marks, phase);
    return mark ? mark->figure("heap_kb") / 1024.0 : 0;
}

void printPhases(std::string const& name, OpenPhases const& phases) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(3);
    out << "\n" << name << ": phase, seconds from the start, heap MB, resident MB, peak resident MB\n";
    double previousMs = 0;
    for (TraceMark const& mark : phases.marks) {
        out << "  " << std::left << std::setw(12) << mark.phase << std::right << std::setw(8)
            << mark.ms / 1000.0 << "  (+" << (mark.ms - previousMs) / 1000.0 << ")" << std::setw(10)
            << mark.figure("heap_kb") / 1024.0 << std::setw(10) << mark.figure("rss_kb") / 1024.0
            << std::setw(10) << mark.figure("hwm_kb") / 1024.0;
        for (auto const& [figure, value] : mark.figures)
            if (figure != "ms" && figure != "heap_kb" && figure != "rss_kb" && figure != "hwm_kb")
                out << " " << figure << "=" << value;
        out << "\n";
        previousMs = mark.ms;
    }
    out << "  window      " << std::setw(8) << phases.windowS << "  (clips seen on the screen)\n";
    auto const kb = [](std::map<std::string, double> const& fields, char const* name) {
        auto const found = fields.find(name);
        return found == fields.end() ? 0.0 : found->second;
    };
    out << "  idle        " << std::setw(8) << phases.idleS << "  resident "
        << kb(phases.status, "VmRSS") / 1024.0 << " MB (anonymous " << kb(phases.rollup, "Anonymous") / 1024.0
        << ", files " << (kb(phases.rollup, "Rss") - kb(phases.rollup, "Anonymous")) / 1024.0 << "), peak "
        << kb(phases.status, "VmHWM") / 1024.0 << " MB\n";
    out << "  processor time from the window to idle: " << phases.afterCpuS << " s;";
    std::vector<std::pair<double, std::string>> threads;
    for (auto const& [thread, ms] : phases.afterCpuMsByThread)
        threads.emplace_back(ms, thread);
    std::sort(threads.rbegin(), threads.rend());
    for (std::size_t i = 0; i < threads.size() && i < 8; ++i)
        out << " " << threads[i].second << " " << threads[i].first / 1000.0;
    out << "\n";
    std::cout << out.str() << std::flush;
}

} // namespace

void BM_OpenProject(benchmark::State& state) {
    openProject(state, false);
}

void BM_OpenProjectZoomedIn(benchmark::State& state) {
    openProject(state, true);
}

// The window's time and the peak memory of the phases' openings as written, by size.
std::map<int, std::pair<double, double>>& phasesBySize() {
    static std::map<int, std::pair<double, double>> figures;
    return figures;
}

void openPhases(benchmark::State& state, bool copied) {
    int const cuts = static_cast<int>(state.range(0));
    if (!screenWithWindowManager(state))
        return;
    VtMediaLibTest::ScratchFolder scratch;
    fs::path const package =
        cuts == 0 ? samplePackage(scratch.file("")) : VtBench::writeCutsPackage(scratch.file(""), cuts);
    if (copied)
        for (auto const& entry : fs::recursive_directory_iterator(package / "media"))
            if (entry.is_regular_file())
                fs::last_write_time(entry.path(), fs::file_time_type::clock::now() + std::chrono::minutes(1));
    std::vector<std::string> const environment = VtBench::editorEnvironment(
        scratch.file("home"), scratch.file("run"), scratch.file(""), {"VT_OPEN_TRACE=1", "VT_LOG=info"});
    for (auto _ : state) {
        double const loadBefore = VtBench::loadAverage();
        std::string why;
        std::optional<OpenPhases> const phases =
            followOpening(package, environment, scratch.file("editor.log"), why);
        if (!phases) {
            state.SkipWithError(why.c_str());
            return;
        }
        state.SetIterationTime(phases->windowS);
        auto const at = [&](char const* phase) {
            TraceMark const* mark = findMark(phases->marks, phase);
            return mark ? mark->ms / 1000.0 : 0.0;
        };
        for (char const* phase : {"main", "qt", "launched", "read", "document", "configured", "shown",
                                  "painted", "canvas", "settled"})
            state.counters[std::string(phase) + "_s"] = at(phase);
        state.counters["window_s"] = phases->windowS;
        state.counters["idle_s"] = phases->idleS;
        state.counters["after_cpu_s"] = phases->afterCpuS;
        state.counters["hwm_mb"] = phases->status.at("VmHWM") / 1024.0;
        state.counters["rss_mb"] = phases->status.at("VmRSS") / 1024.0;
        state.counters["anon_mb"] = phases->rollup.at("Anonymous") / 1024.0;
        std::vector<TraceMark> const& marks = phases->marks;
        state.counters["heap_mb"] = heapMb(marks, "settled");
        state.counters["read_heap_mb"] = heapMb(marks, "read") - heapMb(marks, "reading");
        state.counters["configure_heap_mb"] = heapMb(marks, "configured") - heapMb(marks, "configuring");
        state.counters["paint_heap_mb"] = heapMb(marks, "painted") - heapMb(marks, "configured");
        state.counters["canvas_heap_mb"] = heapMb(marks, "canvas") - heapMb(marks, "painted");
        state.counters["settle_heap_mb"] = heapMb(marks, "settled") - heapMb(marks, "canvas");
        state.counters["load"] = (loadBefore + VtBench::loadAverage()) / 2;
        double const hwmMb = phases->status.at("VmHWM") / 1024.0;
        if (!copied) {
            phasesBySize()[cuts] = {phases->windowS, hwmMb};
        } else if (auto const written = phasesBySize().find(cuts); written != phasesBySize().end()) {
            state.counters["window_ratio_to_written"] = phases->windowS / written->second.first;
            state.counters["hwm_ratio_to_written"] = hwmMb / written->second.second;
        }
        std::string const name = cuts == 0 ? std::string("the sample") : std::to_string(cuts) + " cuts";
        printPhases(copied ? name + ", copied" : name, *phases);
    }
}

void BM_OpenPhases(benchmark::State& state) {
    openPhases(state, false);
}

void BM_OpenPhasesCopied(benchmark::State& state) {
    openPhases(state, true);
}

BENCHMARK(BM_OpenPhases)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_OpenPhasesCopied)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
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
