// A 1920 x 1080 recording at 30 frames per second of a private X server through the KRY2 road (the
// changed-rectangle grabber, the cursor, the KRY2 screen input and the KRY2 movie output, as the
// builder wires it for the editor) while a client types, drags a window about and moves the pointer;
// then, in the same run and under the same activity, the whole recorder as the builder makes it for
// the recorder process (the KRY2 road with every side stream: pointer, front window, clicks, changed
// rectangles, slides, and the system audio of a private sound server while a tone plays), and a bare
// XShmGetImage loop of the whole screen at 30 frames per second. Reported for both recordings: the
// frame periods dropped (the sum of the sample durations over one period, less the sample count),
// the cores of the recording and of the X server, and the recording's cores over the bare loop's
// ("x_bare"); the whole recorder's figures carry the prefix "whole_". For the KRY2 road the grabber
// also notes when each grab begins, and "missed_ticks" counts the periods between grabs that the
// capture let pass without one (the second tick always goes: the first frame stands for one period).
// Everything runs twice: on a quiet machine ("load:0") and beside a load of this program's own
// ("load:1": one busy process per core at normal priority, as a parallel build keeps every core busy,
// each ended by an alarm at the latest when its time is up).
#include "RunFigures.h"
#include "recorder/CapturePosition.h"
#include "recorder/CursorCapture.h"
#include "recorder/DirtyRectCapture.h"
#include "recorder/MouseLocationCapture.h"
#include "recorder/Recorder.h"
#include "recorder/ScreenCapture.h"
#include "recorder/actors/ActorScreenInputToTarnipHandler.h"
#include "recorder/builder/RecorderBuilder.h"
#include "recorder/outputs/TarnipHandler.h"
#include "support/PulseServer.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <sys/ipc.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace {

using namespace KryCapture;
using namespace KryCaptureTest;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr unsigned kFps = 30;
constexpr double kRecordSeconds = 20.0;
constexpr double kShmSeconds = 10.0;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return VtBench::cpuSeconds(usage);
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// User plus system time of a process, or of one thread of this process, from /proc.
double cpuSecondsOfStat(std::string const& statPath) {
    std::ifstream in(statPath);
    std::string line;
    std::getline(in, line);
    auto const afterName = line.rfind(')');
    if (afterName == std::string::npos)
        return 0;
    std::istringstream fields(line.substr(afterName + 2));
    std::string field;
    unsigned long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stoul(field);
        if (i == 15)
            stime = std::stoul(field);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}
double cpuSecondsOf(pid_t pid) {
    return cpuSecondsOfStat("/proc/" + std::to_string(pid) + "/stat");
}
double cpuSecondsOfThread(pid_t tid) {
    return cpuSecondsOfStat("/proc/self/task/" + std::to_string(tid) + "/stat");
}

// The private X server: the child of this process named Xvfb.
pid_t xServerPid() {
    for (auto const& entry : fs::directory_iterator("/proc")) {
        std::string const name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream in(entry.path() / "stat");
        std::string line;
        std::getline(in, line);
        if (line.find("(Xvfb)") == std::string::npos)
            continue;
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string state;
        pid_t parent = 0;
        fields >> state >> parent;
        if (parent == getpid())
            return pid_t(std::stoi(name));
    }
    return -1;
}

// What a user does meanwhile, on its own thread and X connections: types into a text window (each
// key echoed as a glyph), drags a pattern window about and moves the pointer in circles.
class UserActivity {
public:
    UserActivity() : m_thread([this] { run(); }) {}
    ~UserActivity() { stop(); }
    void stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    // The thread's CPU time so far, readable while it runs.
    double cpuSeconds() const { return cpuSecondsOfThread(m_tid.load()); }

private:
    void run() {
        m_tid = pid_t(gettid());
        XTestClient client;
        Display* display = XOpenDisplay(nullptr);
        unsigned long const desk = client.createWindow(0, 0, kWidth, kHeight);
        client.drawPattern(desk, kWidth, kHeight, 2);
        unsigned long const text = client.createWindow(100, 600, 900, 360);
        client.fillRect(text, 0, 0, 900, 360, Rgb{250, 250, 245});
        unsigned long const moving = client.createWindow(300, 150, 480, 320);
        client.drawPattern(moving, 480, 320, 7);
        char const* keys[] = {"a", "s", "d", "f", "j", "k", "l", "e", "space"};
        int tick = 0, column = 0, line = 0;
        auto next = Clock::now();
        while (!m_stop) {
            double const phase = tick / 60.0;
            client.moveTo(960 + int(500 * std::cos(phase)), 540 + int(300 * std::sin(phase)));
            XMoveWindow(display, moving, 300 + int(400 * (1 + std::sin(phase / 2))), 150 + (tick % 120));
            XFlush(display);
            if (tick % 4 == 0) {
                char const* key = keys[(tick / 4) % 9];
                client.keyDown(key);
                client.keyUp(key);
                if (std::string(key) != "space")
                    client.fillRect(text, 10 + 12 * column, 10 + 22 * line, 9, 16, Rgb{20, 20, 30});
                if (++column == 70) {
                    column = 0;
                    if (++line == 15) {
                        line = 0;
                        client.fillRect(text, 0, 0, 900, 360, Rgb{250, 250, 245});
                    }
                }
            }
            ++tick;
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        client.destroyWindow(moving);
        client.destroyWindow(text);
        client.destroyWindow(desk);
        XCloseDisplay(display);
    }

    std::atomic<bool> m_stop{false};
    std::atomic<pid_t> m_tid{0};
    std::thread m_thread;
};

// The changed-rectangle grabber of the KRY2 road, noting when each grab begins. Only the capture
// actor's thread grabs; the times are read once the recording has stopped.
class TimedGrabber : public DirtyRectCaptureDirect {
public:
    using DirtyRectCaptureDirect::DirtyRectCaptureDirect;
    void beginCapture(int mode) override {
        grabTimes.push_back(Clock::now());
        DirtyRectCaptureDirect::beginCapture(mode);
    }
    std::vector<Clock::time_point> grabTimes;
};

// The recording of format 3 as the builder makes it for the editor.
struct Kry2Recording {
    explicit Kry2Recording(fs::path const& folder)
        : moviePath((folder / "screen.mov").string()),
          handler(new TarnipHandler(moviePath, (folder / "cursorImageData.dat").string(), kWidth, kHeight, 60,
                                    nativePixelFormat(), (folder / "screen.bif").string(),
                                    VtRenderLib::fourCharCode("aacl"))),
          position(new CapturePosition(0.0, 0.0)), grabber(new TimedGrabber(&format, position)),
          properties(new CGSLiveCursorProperties()), location(new CarbonMouseLocation()),
          cursor(new NSCursorCapture(properties)) {
        for (VtBase::Object* o :
             {static_cast<VtBase::Object*>(handler), static_cast<VtBase::Object*>(position),
              static_cast<VtBase::Object*>(grabber), static_cast<VtBase::Object*>(properties),
              static_cast<VtBase::Object*>(location), static_cast<VtBase::Object*>(cursor)})
            o->retain();
        cursor->setMouseLocation(location);
        auto* input =
            new ActorScreenInputToTarnipHandler(grabber, cursor, VtBase::KryRectCreate(0, 0, kWidth, kHeight),
                                                kFps, nativePixelFormat(), 4, false);
        recorder->addInput(input, handler);
    }
    ~Kry2Recording() {
        // The input goes with the Recorder, before what it captured with and wrote to.
        recorder.reset();
        for (VtBase::Object* o :
             {static_cast<VtBase::Object*>(cursor), static_cast<VtBase::Object*>(location),
              static_cast<VtBase::Object*>(properties), static_cast<VtBase::Object*>(grabber),
              static_cast<VtBase::Object*>(position), static_cast<VtBase::Object*>(handler)})
            o->release();
    }

    std::string moviePath;
    VtBase::tagKryImageFormat format{kWidth, kHeight, nativePixelFormat(), 4};
    TarnipHandler* handler;
    CapturePosition* position;
    TimedGrabber* grabber;
    CGSLiveCursorProperties* properties;
    CarbonMouseLocation* location;
    NSCursorCapture* cursor;
    std::unique_ptr<Recorder> recorder = std::make_unique<Recorder>();
};

// The video samples' durations in the movie's track time scale.
std::vector<int64_t> sampleDurations(std::string const& path) {
    std::vector<int64_t> durations;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return durations;
    avformat_find_stream_info(format, nullptr);
    AVPacket* packet = av_packet_alloc();
    while (av_read_frame(format, packet) >= 0) {
        if (format->streams[packet->stream_index]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
            durations.push_back(packet->duration);
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&format);
    return durations;
}

// The whole recorder of a screen recording with system audio, as the recorder process has the builder
// make it from the editor's command line ("--screen", "--KRY2", "--systemAudio", the bundle as the
// recovery folder): the KRY2 road, the side-data inputs and their files, the system audio movie.
struct WholeRecording {
    explicit WholeRecording(fs::path const& folder, bool systemAudio) {
        RecorderBuilder::CaptureOptions options;
        options.screenCaptureMethod = 3;
        options.outputFormat = 3;
        options.cursorCapture = 1;
        options.soundCaptureMethod = systemAudio ? 2 : 0;
        options.width = kWidth;
        options.height = kHeight;
        options.fps = int32_t(kFps);
        options.keyFrameInterval = 90;
        options.maxBytesBetweenKeyFrames = 1048576;
        options.recoveryDirectoryPath = folder.string();
        options.outputFile = moviePath = (folder / "screen.mov").string();
        options.cameraFile = (folder / "camera.mov").string();
        built = RecorderBuilder::build(recorder.get(), options);
    }
    ~WholeRecording() {
        // The screen input points at its handler: the Recorder goes first.
        recorder.reset();
        built.screenHandler.reset();
    }

    std::string moviePath;
    std::unique_ptr<Recorder> recorder = std::make_unique<Recorder>();
    RecorderBuilder::Built built;
};

// The seconds of sound in a movie; 0 without sound.
double soundSeconds(std::string const& path) {
    double seconds = 0;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return 0;
    avformat_find_stream_info(format, nullptr);
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVStream const* stream = format->streams[i];
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && stream->duration > 0)
            seconds = std::max(seconds, double(stream->duration) * av_q2d(stream->time_base));
    }
    avformat_close_input(&format);
    return seconds;
}

struct RecordingFigures {
    std::vector<int64_t> durations;
    std::vector<Clock::time_point> grabTimes;
    double cores = 0, serverCores = 0;
};

// Records for kRecordSeconds while the user works: the cores of this process (less the user's
// thread) and of the X server over the recording's wall time, and the movie's sample durations.
template <typename Recording> RecordingFigures measure(Recording& recording, pid_t xServer) {
    RecordingFigures figures;
    UserActivity user;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    recording.recorder->prepare();
    // The user's thread runs in this process too: its time is not the recording's.
    double const cpu0 = processCpuSeconds() - user.cpuSeconds(), server0 = cpuSecondsOf(xServer);
    auto const t0 = Clock::now();
    recording.recorder->start();
    std::this_thread::sleep_for(std::chrono::duration<double>(kRecordSeconds));
    recording.recorder->stop();
    double const wall = seconds(Clock::now() - t0);
    figures.cores = (processCpuSeconds() - user.cpuSeconds() - cpu0) / wall;
    figures.serverCores = (cpuSecondsOf(xServer) - server0) / wall;
    user.stop();
    return figures;
}

double droppedPeriods(std::vector<int64_t> const& durations) {
    int64_t periods = 0;
    for (int64_t d : durations)
        periods += d;
    return double(periods) / 1000.0 - double(durations.size());
}

// The ticks the capture actor let pass without a grab: the whole periods between two grabs, less one.
// The second tick always goes: it comes as the first frame's period ends, and the capture actor only
// counts whole periods since the first grab, so the second frame is grabbed at the third tick.
double missedTicks(std::vector<Clock::time_point> const& grabTimes) {
    double dropped = 0;
    for (size_t i = 1; i < grabTimes.size(); ++i) {
        double const periods = std::round(seconds(grabTimes[i] - grabTimes[i - 1]) * kFps);
        dropped += std::max(0.0, periods - (i == 1 ? 2 : 1));
    }
    return dropped;
}

// Grabs the whole screen with XShmGetImage at the frame rate until told to stop; answers its CPU time.
class ShmLoop {
public:
    ShmLoop() : m_thread([this] { run(); }) {}
    ~ShmLoop() { stop(); }
    void stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    double cpuSeconds() const { return m_cpu; }
    int64_t frames() const { return m_frames; }

private:
    void run() {
        double const start = threadCpuSeconds();
        Display* display = XOpenDisplay(nullptr);
        int const screen = DefaultScreen(display);
        XShmSegmentInfo shm{};
        XImage* image =
            XShmCreateImage(display, DefaultVisual(display, screen), unsigned(DefaultDepth(display, screen)),
                            ZPixmap, nullptr, &shm, kWidth, kHeight);
        shm.shmid = shmget(IPC_PRIVATE, size_t(image->bytes_per_line) * image->height, IPC_CREAT | 0600);
        shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
        shm.readOnly = False;
        XShmAttach(display, &shm);
        XSync(display, False);
        shmctl(shm.shmid, IPC_RMID, nullptr);
        auto next = Clock::now();
        while (!m_stop) {
            XShmGetImage(display, RootWindow(display, screen), image, 0, 0, AllPlanes);
            benchmark::DoNotOptimize(image->data[(m_frames * 4097) % (kWidth * kHeight * 4)]);
            ++m_frames;
            next += std::chrono::microseconds(1000000 / kFps);
            std::this_thread::sleep_until(next);
        }
        XShmDetach(display, &shm);
        image->data = nullptr;
        XDestroyImage(image);
        shmdt(shm.shmaddr);
        XCloseDisplay(display);
        m_cpu = threadCpuSeconds() - start;
    }

    std::atomic<bool> m_stop{false};
    double m_cpu = 0;
    int64_t m_frames = 0;
    std::thread m_thread;
};

// One busy process per core while it lives. Processes rather than threads: the recorder's threads
// compete with them as with any other program's. Each ends by its own alarm after `limitSeconds` even
// when this program dies first.
class LoadGenerator {
public:
    explicit LoadGenerator(unsigned limitSeconds) {
        unsigned const cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i) {
            pid_t const child = ::fork();
            if (child == 0) {
                ::alarm(limitSeconds);
                volatile std::uint64_t x = i;
                for (;;)
                    x = x * 6364136223846793005ULL + 1442695040888963407ULL;
            }
            if (child > 0)
                m_children.push_back(child);
        }
    }
    ~LoadGenerator() {
        for (pid_t const child : m_children)
            ::kill(child, SIGKILL);
        for (pid_t const child : m_children)
            ::waitpid(child, nullptr, 0);
    }
    LoadGenerator(LoadGenerator const&) = delete;
    LoadGenerator& operator=(LoadGenerator const&) = delete;

    std::size_t processes() const { return m_children.size(); }

private:
    std::vector<pid_t> m_children;
};

void BM_ScreenRoads(benchmark::State& state) {
    bool const loaded = state.range(0) != 0;
    // The sound server comes up before anything opens the audio library.
    PulseServer& sound = PulseServer::shared();
    XvfbServer& server = XvfbServer::shared();
    if (!server.running()) {
        state.SkipWithError(("no X server: " + server.why()).c_str());
        return;
    }
    av_log_set_level(AV_LOG_ERROR);
    pid_t const xServer = xServerPid();
    fs::path const folder = fs::temp_directory_path() / ("screen_roads_bench_" + std::to_string(getpid()));
    fs::create_directories(folder);

    for (auto _ : state) {
        // Bounded: both recordings, the bare loop and their set-up, with a margin.
        std::optional<LoadGenerator> load;
        if (loaded)
            load.emplace(unsigned(2 * kRecordSeconds + kShmSeconds) + 60);
        // The KRY2 road.
        RecordingFigures road;
        {
            Kry2Recording recording(folder);
            road = measure(recording, xServer);
            road.grabTimes = recording.grabber->grabTimes;
        }
        road.durations = sampleDurations((folder / "screen.mov").string());

        // The whole recorder, with the system audio while a tone plays from before the start to after
        // the stop (the private server's null sink gives its monitor nothing while nothing plays).
        RecordingFigures whole;
        double wholeSoundSeconds = 0;
        {
            fs::path const bundle = folder / "whole.vlrec";
            fs::create_directories(bundle);
            // Long enough for a slow set-up beside the load: a tone that ends before the stop would
            // count as sound the recorder lost.
            std::vector<float> tone(std::size_t(44100 * 2 * (kRecordSeconds + 12)));
            for (std::size_t i = 0; i < tone.size() / 2; ++i)
                tone[2 * i] = tone[2 * i + 1] =
                    0.3f * float(std::sin(2.0 * M_PI * 660.0 * double(i) / 44100.0));
            std::thread player;
            if (sound.running()) {
                player = std::thread([&] { sound.play(tone); });
                std::this_thread::sleep_for(std::chrono::seconds(1));
            }
            {
                WholeRecording recording(bundle, sound.running());
                whole = measure(recording, xServer);
            }
            if (player.joinable())
                player.join();
            whole.durations = sampleDurations((bundle / "screen.mov").string());
            wholeSoundSeconds = soundSeconds((bundle / "audiotrack0.mov").string());
        }

        // The bare grab loop under the same activity.
        double shmCores = 0, shmServerCores = 0;
        int64_t shmFrames = 0;
        {
            UserActivity user;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            double const server0 = cpuSecondsOf(xServer);
            auto const t0 = Clock::now();
            ShmLoop loop;
            std::this_thread::sleep_for(std::chrono::duration<double>(kShmSeconds));
            loop.stop();
            double const wall = seconds(Clock::now() - t0);
            shmServerCores = (cpuSecondsOf(xServer) - server0) / wall;
            shmCores = loop.cpuSeconds() / wall;
            shmFrames = loop.frames();
            user.stop();
        }

        auto report = [&](std::string const& prefix, RecordingFigures const& figures) {
            state.counters[prefix + "samples"] = double(figures.durations.size());
            state.counters[prefix + "dropped_periods"] = droppedPeriods(figures.durations);
            // The builder's grabber cannot be watched.
            if (!figures.grabTimes.empty())
                state.counters[prefix + "missed_ticks"] = missedTicks(figures.grabTimes);
            state.counters[prefix + "record_cores"] = figures.cores;
            state.counters[prefix + "record_xserver_cores"] = figures.serverCores;
            state.counters[prefix + "x_bare"] = shmCores > 0 ? figures.cores / shmCores : 0;
            state.counters[prefix + "x_bare_with_server"] =
                shmCores + shmServerCores > 0
                    ? (figures.cores + figures.serverCores) / (shmCores + shmServerCores)
                    : 0;
        };
        report("", road);
        report("whole_", whole);
        // 0 when the private sound server could not run (the whole recorder then has no system audio).
        state.counters["whole_sound_seconds"] = wholeSoundSeconds;
        state.counters["shm_frames"] = double(shmFrames);
        state.counters["shm_cores"] = shmCores;
        state.counters["shm_xserver_cores"] = shmServerCores;
        state.counters["load_processes"] = load ? double(load->processes()) : 0;
    }
    fs::remove_all(folder);
}

BENCHMARK(BM_ScreenRoads)
    ->ArgName("load")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
