// The recorder on a busy machine: a moving scene recorded at 1920 x 1080 and 30 frames a second on a
// private X server with openbox, the system's sound a steady tone on a private null sink, while every
// core this program may run on is kept busy by a compile-like load (one process a core, working
// through more memory than the caches hold). What the recorder promises is measured from the bundle
// it leaves: every frame written or counted as dropped (the count the recorder leaves in the bundle and
// says on its last line, beside the frames measured in the movie), every cursor sample (30 a second),
// every click, sound without gaps, and a bundle that the exporter opens and exports.
//   recording_load_bench [--seconds N] [--no-load | --compile-load]
// 60 seconds by default. --compile-load keeps the cores busy with the system's C++ compiler instead,
// as a build does: one compile after another for each core, each a short process that reads headers
// through the file cache and writes an object file. Run it under taskset to choose the cores it loads
// and records on.
#include "CompileLoad.h"
#include "RecordedBundle.h"
#include "export/MCExporterSettings.h"
#include "fixtures/MediaFixtures.h"
#include "krystreamdata/CapturedFramesFile.h"
#include "krystreamdata/RecordingFiles.h"
#include "support/PulseServer.h"
#include "support/TestProcess.h"
#include "support/XvfbServer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sched.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using VtBench::Gaps;
using VtBench::gapsOf;
using VtBench::packetTimes;
using VtBench::startCompileLoad;
using VtBench::stopLoad;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrameRate = 30;
constexpr int kSoundRate = 44100;

// One busy process for each core of this program's affinity: it walks 64 MB, as a compiler walks
// its syntax trees, and never sleeps.
std::vector<pid_t> startLoad() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    sched_getaffinity(0, sizeof cores, &cores);
    std::vector<pid_t> load;
    for (int i = 0; i < CPU_COUNT(&cores); ++i) {
        pid_t const pid = fork();
        if (pid == 0) {
            std::vector<std::uint64_t> memory(std::size_t(8) << 20);
            for (std::uint64_t round = 1;; ++round)
                for (std::size_t j = 0; j < memory.size(); j += 8)
                    memory[j] = memory[(j * 2654435761u) % memory.size()] + round;
        }
        if (pid > 0)
            load.push_back(pid);
    }
    return load;
}

// The scene: a window over the screen whose bar moves every frame, the pointer going round a circle
// and a click every second. Answers the clicks made.
int playScene(double seconds) {
    Display* const display = XOpenDisplay(nullptr);
    if (!display)
        return -1;
    Window const window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, kWidth, kHeight, 0,
                                              0, WhitePixel(display, DefaultScreen(display)));
    XMapWindow(display, window);
    GC const gc = XCreateGC(display, window, 0, nullptr);
    XSync(display, False);
    auto const start = Clock::now();
    int clicks = 0;
    double nextClick = 1.0;
    for (double t = 0; t < seconds; t = std::chrono::duration<double>(Clock::now() - start).count()) {
        int const x = int(960 + 600 * std::cos(t * 1.3)), y = int(540 + 350 * std::sin(t * 1.3));
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        if (t >= nextClick) {
            XTestFakeButtonEvent(display, 1, True, CurrentTime);
            XSync(display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
            ++clicks;
            nextClick += 1.0;
        }
        int const bar = int(t * 300) % kWidth;
        XSetForeground(display, gc, WhitePixel(display, DefaultScreen(display)));
        XFillRectangle(display, window, gc, 0, 0, kWidth, kHeight);
        XSetForeground(display, gc, 0x2050c0);
        XFillRectangle(display, window, gc, bar, 100, 160, kHeight - 200);
        XFlush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XSync(display, False);
    XFreeGC(display, gc);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return clicks;
}

// Stretches of 10 ms inside the recorded tone whose level falls under a tenth of the tone's.
struct SoundGaps {
    double seconds = 0;
    int gaps = 0;
    double longestMs = 0;
};

SoundGaps soundGaps(fs::path const& movie) {
    std::string bytes;
    KryCaptureTest::runProgram({"ffmpeg", "-v", "error", "-i", movie.string(), "-vn", "-ac", "1", "-ar",
                                std::to_string(kSoundRate), "-f", "f32le", "-"},
                               {}, &bytes);
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    int const window = kSoundRate / 100;
    std::vector<double> levels;
    for (std::size_t at = 0; at + std::size_t(window) <= samples.size(); at += std::size_t(window)) {
        double sum = 0;
        for (int i = 0; i < window; ++i)
            sum += double(samples[at + std::size_t(i)]) * samples[at + std::size_t(i)];
        levels.push_back(std::sqrt(sum / window));
    }
    SoundGaps result;
    result.seconds = double(samples.size()) / kSoundRate;
    if (levels.empty())
        return result;
    std::vector<double> sorted = levels;
    std::sort(sorted.begin(), sorted.end());
    double const tone = sorted[sorted.size() / 2];
    // From the first window with the tone to the last: the recording's start and end are left out.
    std::size_t first = 0, last = levels.size() - 1;
    while (first < levels.size() && levels[first] < tone / 10)
        ++first;
    while (last > first && levels[last] < tone / 10)
        --last;
    int run = 0;
    for (std::size_t i = first; i <= last && i < levels.size(); ++i) {
        if (levels[i] < tone / 10) {
            ++run;
            continue;
        }
        if (run > 0) {
            ++result.gaps;
            result.longestMs = std::max(result.longestMs, run * 10.0);
        }
        run = 0;
    }
    return result;
}

// The recorder and the exporter are built beside this program, the screen codec's plug-in among the
// resources there.
fs::path programFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}
std::string program(char const* name) {
    return (programFolder() / name).string();
}
std::string kry2Component() {
    return (programFolder().parent_path() / "share" / "veltrano" / "KRY2.component").string();
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 60;
    bool loaded = true;
    bool compiles = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--no-load") == 0)
            loaded = false;
        else if (std::strcmp(argv[i], "--compile-load") == 0)
            compiles = true;
        else {
            std::cerr << "usage: recording_load_bench [--seconds N] [--no-load | --compile-load]"
                      << std::endl;
            return 2;
        }
    }
    if (compiles && !loaded) {
        std::cerr << "recording_load_bench: --no-load and --compile-load exclude each other" << std::endl;
        return 2;
    }
    auto& xvfb = KryCaptureTest::XvfbServer::shared();
    if (!xvfb.ensureWindowManager()) {
        std::cerr << "no X server with a window manager: " << xvfb.why() << std::endl;
        return 1;
    }
    auto& pulse = KryCaptureTest::PulseServer::shared();
    if (!pulse.running() || !pulse.startTone(660)) {
        std::cerr << "no sound server: " << pulse.why() << std::endl;
        return 1;
    }
    // The recording and its export go when the program ends.
    VtMediaLibTest::ScratchFolder const scratch;
    fs::path const& folder = scratch.path();
    fs::create_directories(folder / "home" / ".config");
    std::string const name = "Load.vlrec";
    fs::path const bundle = folder / name;
    fs::path const log = folder / "recorder.out";

    std::vector<pid_t> const load = !loaded    ? std::vector<pid_t>{}
                                    : compiles ? startCompileLoad(folder)
                                               : startLoad();
    if (loaded && load.empty()) {
        std::cerr << "no load could start: "
                  << (compiles ? "no C++ compiler (c++, clang++, g++) on PATH" : "fork failed") << std::endl;
        return 1;
    }
    // The recorder's lines (its state, "%running" once it records) go to a file this program reads.
    setenv("HOME", (folder / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "home" / ".config").c_str(), 1);
    std::vector<std::string> arguments = {program("VtRecorder"),
                                          "--screen",
                                          "-x",
                                          "0",
                                          "-y",
                                          "0",
                                          "-w",
                                          std::to_string(kWidth),
                                          "-h",
                                          std::to_string(kHeight),
                                          "-F",
                                          std::to_string(kFrameRate),
                                          "--KRY2",
                                          "-K",
                                          "90",
                                          "-M",
                                          "1048576",
                                          "-q",
                                          kry2Component(),
                                          "--systemAudio",
                                          "-f",
                                          folder.string(),
                                          "-b",
                                          "-n",
                                          name,
                                          "--recoveryDirectoryPath=" + bundle.string(),
                                          "-c",
                                          "1"};
    std::vector<char*> argvOf;
    for (std::string& argument : arguments)
        argvOf.push_back(argument.data());
    argvOf.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, (folder / "recorder.err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t recorder = -1;
    bool const started = posix_spawn(&recorder, argvOf[0], &files, nullptr, argvOf.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&files);
    auto running = [&] { return started && waitpid(recorder, nullptr, WNOHANG) == 0; };
    auto readLog = [&] {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    auto const deadline = Clock::now() + std::chrono::seconds(60);
    while (running() && readLog().find("%running") == std::string::npos && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!started || readLog().find("%running") == std::string::npos) {
        stopLoad(load);
        std::cerr << "the recorder did not start: " << readLog() << std::endl;
        if (started) {
            kill(recorder, SIGKILL);
            waitpid(recorder, nullptr, 0);
        }
        return 1;
    }
    int const clicksMade = playScene(seconds);
    kill(recorder, SIGINT);
    auto const ending = Clock::now() + std::chrono::seconds(120);
    bool ended = false;
    while (!(ended = !running()) && Clock::now() < ending)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stopLoad(load);
    pulse.stopTone();
    if (!ended) {
        kill(recorder, SIGKILL);
        waitpid(recorder, nullptr, 0);
        std::cerr << "the recorder did not end its recording within two minutes" << std::endl;
        return 1;
    }

    std::vector<double> const frames = packetTimes(bundle / "screen.mov");
    Gaps const frameGaps = gapsOf(frames);
    double const span = frames.empty() ? 0 : frames.back() - frames.front() + 1.0 / kFrameRate;
    long const expectedFrames = std::lround(span * kFrameRate);

    std::vector<double> const cursorTimes = VtBench::cursorSampleTimes(bundle);
    Gaps const cursorGaps = gapsOf(cursorTimes);
    double const cursorSpan = cursorTimes.empty() ? 0 : cursorTimes.back() - cursorTimes.front();
    auto const presses = int(VtBench::leftPresses(bundle).size());
    SoundGaps const sound = soundGaps(bundle / "audiotrack0.mov");
    // What the recorder says it missed, in its files and on its last status line.
    auto const counted = KryStreamData::readCapturedFramesFile(
        (bundle / KryStreamData::RecordingFiles::CapturedFrames).string());
    std::string said = "none";
    {
        std::string const lines = readLog();
        if (auto const at = lines.find("%framesMissed"); at != std::string::npos)
            said = lines.substr(at, lines.find('\n', at) - at);
    }

    // The bundle opened and exported by the exporter, as the editor's export runs it.
    fs::path const settings = folder / "settings.plist";
    fs::path const movie = folder / "export.mp4";
    std::string exportOutput;
    bool exported =
        VtRenderLib::MCExporterSettings(kWidth, kHeight).saveToFile(settings.string()) &&
        KryCaptureTest::runProgram({program("VtExporter"), "-p", (bundle / "project.xml").string(), "-s",
                                    settings.string(), "-o", movie.string(), "-c", kry2Component()},
                                   {}, &exportOutput) == 0 &&
        fs::exists(movie) && fs::file_size(movie) > 0;

    std::printf("recorded %.1f s at %dx%d, %d fps, %s\n", seconds, kWidth, kHeight, kFrameRate,
                loaded ? ("with " + std::to_string(load.size()) + " cores kept busy" +
                          (compiles ? " by compiles" : " by memory walks"))
                             .c_str()
                       : "without load");
    std::printf("frames: %zu written of %ld in %.2f s (%ld missing), longest gap %.0f ms\n", frameGaps.count,
                expectedFrames, span, std::max(0L, expectedFrames - long(frameGaps.count)),
                frameGaps.longest * 1000);
    if (counted)
        std::printf("frames the recorder counts: %lld missed of %lld due (%lld written); its line: %s\n",
                    static_cast<long long>(counted->missed), static_cast<long long>(counted->due),
                    static_cast<long long>(counted->due - counted->missed), said.c_str());
    else
        std::printf("frames the recorder counts: no count in the bundle; its line: %s\n", said.c_str());
    std::printf("cursor samples: %zu over %.2f s, %.1f a second against %d, longest gap %.0f ms\n",
                cursorGaps.count, cursorSpan,
                cursorSpan > 0 ? double(cursorGaps.count - 1) / cursorSpan : 0.0, kFrameRate,
                cursorGaps.longest * 1000);
    std::printf("clicks: %d recorded of %d made\n", presses, clicksMade);
    std::printf("sound: %.2f s, %d gaps, longest %.0f ms\n", sound.seconds, sound.gaps, sound.longestMs);
    std::printf("bundle: %s\n",
                exported ? "opens and exports" : ("does not export: " + exportOutput).c_str());
    return 0;
}
