// The recorder's capture on a Wayland session (the desktop portal's screen cast over PipeWire, on the
// headless GNOME session of scripts/wayland-session.sh) against X11 (a private Xvfb with openbox, of
// scripts/private-display.sh), on the same scene: a full-screen window repainting a new grey thirty
// times a second, recorded by the real VtRecorder at 1280 x 720 and 30 frames per second through the
// KRY2 road for ten seconds. Reported for each: the recorder's cores while it records ("recorder_"),
// the display server's apart ("server_": mutter with PipeWire, or Xvfb), the frames of the movie and
// the frame periods they span, the periods dropped, and the longest sample in milliseconds. "wl_over_x11"
// divides the Wayland recorder's cores by the X11 one's, "server_wl_over_x11" the servers'.
#include "ProcessRecorderRun.h"
#include "RunFigures.h"
#include "SessionShell.h"
#include "support/MovieReadback.h"
#include "support/TestFolder.h"
#include "support/TestProcess.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

using namespace VtRecorderTest;
using namespace KryCaptureTest;
namespace fs = std::filesystem;
using Environment = std::vector<std::pair<std::string, std::string>>;

constexpr int kWidth = 1280, kHeight = 720, kFps = 30;
constexpr auto kRecording = std::chrono::seconds(10);

// User and system seconds a process has used so far; 0 when it is gone.
double processSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto const end = text.rfind(')');
    if (end == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    double user = 0, system = 0;
    // State is field 3; utime and stime are fields 14 and 15.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14)
            user = std::stod(field);
        if (index == 15)
            system = std::stod(field);
    }
    return (user + system) / double(sysconf(_SC_CLK_TCK));
}

double totalSeconds(std::vector<pid_t> const& pids) {
    double total = 0;
    for (pid_t pid : pids)
        total += processSeconds(pid);
    return total;
}

bool waitForStatus(fs::path const& path, std::string const& expected) {
    for (int i = 0; i < 200; ++i) {
        std::ifstream in(path);
        std::string line;
        std::getline(in, line);
        if (line == expected)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

struct Figures {
    double recorderCores = 0;
    double serverCores = 0;
    double frames = 0;
    double periods = 0;
    double longestMs = 0;
};

// One display server's session: how its programs are reached and which of them draw the screen.
struct Session {
    Environment environment;
    std::vector<pid_t> servers;
    char const* platform = nullptr;
    // Answers the portal's dialog once the recorder asks for the screen; none on X11.
    std::function<bool(fs::path const& token)> grant;
};

std::optional<Figures> record(Session const& session, fs::path const& folder, std::string* why) {
    fs::create_directories(folder / "home");
    fs::path const config = folder / "home" / ".config";
    Environment client = session.environment;
    client.emplace_back("QT_QPA_PLATFORM", session.platform);
    fs::path const status = folder / "colour";
    TestProcess window;
    if (!window.start({VT_COLOUR_WINDOW_PATH, status.string(), "cycle"}, client) ||
        !waitForStatus(status, "cycling")) {
        *why = std::string("the window did not show on ") + session.platform;
        return std::nullopt;
    }
    Environment recorder = session.environment;
    recorder.emplace_back("HOME", (folder / "home").string());
    recorder.emplace_back("XDG_CONFIG_HOME", config.string());
    std::string const bundle = "Bench.vlrec";
    RecorderRun run(VT_RECORDER_PATH,
                    {"--screen",
                     "-x",
                     "0",
                     "-y",
                     "0",
                     "-w",
                     std::to_string(kWidth),
                     "-h",
                     std::to_string(kHeight),
                     "-f" + folder.string(),
                     "-b",
                     "-n" + bundle,
                     std::string("-q") + VT_KELOCODEC_PATH,
                     "-F" + std::to_string(kFps),
                     "--KRY2",
                     "-K90",
                     "-M1048576",
                     "--recoveryDirectoryPath=" + (folder / bundle).string(),
                     "-c",
                     "1"},
                    recorder, (folder / "recorder.stderr").string());
    if (session.grant && !session.grant(config / "Veltrano" / "ScreenCastMonitor.token")) {
        *why = "the Share dialog was not answered: " + run.standardError();
        return std::nullopt;
    }
    if (!run.waitForLine("%running")) {
        *why = std::string("the recorder did not record on ") + session.platform + ": " + run.standardError();
        return std::nullopt;
    }
    double const recorderBefore = processSeconds(run.pid());
    double const serversBefore = totalSeconds(session.servers);
    auto const started = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(kRecording);
    double const wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Figures figures;
    figures.recorderCores = (processSeconds(run.pid()) - recorderBefore) / wall;
    figures.serverCores = (totalSeconds(session.servers) - serversBefore) / wall;
    ::kill(run.pid(), SIGINT);
    if (run.waitForExit() != 0) {
        *why = std::string("the recorder failed on ") + session.platform + ": " + run.standardError();
        return std::nullopt;
    }
    ReadMovie const movie = readMovie((folder / bundle / "screen.mov").string());
    if (!movie.opened) {
        *why = movie.error;
        return std::nullopt;
    }
    for (ReadSample const& sample : movie.samples) {
        figures.frames += 1;
        double const seconds = double(sample.duration) / 30000.0;
        figures.periods += std::round(seconds * kFps);
        figures.longestMs = std::max(figures.longestMs, seconds * 1000.0);
    }
    return figures;
}

void report(benchmark::State& state, std::string const& prefix, Figures const& figures) {
    state.counters[prefix + "recorder_cores"] = figures.recorderCores;
    state.counters[prefix + "server_cores"] = figures.serverCores;
    state.counters[prefix + "frames"] = figures.frames;
    state.counters[prefix + "periods"] = figures.periods;
    state.counters[prefix + "dropped"] = figures.periods - figures.frames;
    state.counters[prefix + "longest_ms"] = figures.longestMs;
}

void BM_WaylandAgainstX11(benchmark::State& state) {
    fs::path const root = freshTestFolder("wayland-capture-bench");
    for (auto _ : state) {
        std::string why;
        std::optional<Figures> x11, wayland;
        {
            SessionShell shell(VT_PRIVATE_DISPLAY_SCRIPT);
            shell.run("trap 'kill $wm_pid $xvfb_pid 2>/dev/null' EXIT");
            if (shell.run("start_private_display " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                          "x24") != 0) {
                state.SkipWithError("no private X server");
                return;
            }
            Session session;
            session.platform = "xcb";
            session.environment = {
                {"DISPLAY", shell.variable("DISPLAY")}, {"WAYLAND_DISPLAY", ""}, {"XDG_SESSION_TYPE", "x11"}};
            session.servers = {pid_t(std::stoi(shell.variable("xvfb_pid")))};
            x11 = record(session, root / "x11", &why);
        }
        {
            SessionShell shell(VT_WAYLAND_SESSION_SCRIPT);
            shell.run("trap stop_wayland_session EXIT");
            if (shell.run("start_wayland_session && start_wayland_pointer") != 0) {
                state.SkipWithError("no Wayland session");
                return;
            }
            Session session;
            session.platform = "wayland";
            for (char const* name :
                 {"WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE",
                  "XDG_DATA_HOME", "XDG_CACHE_HOME", "DBUS_SESSION_BUS_ADDRESS"})
                session.environment.emplace_back(name, shell.variable(name));
            session.environment.emplace_back("DISPLAY", "");
            // The session's pids: the bus, PipeWire, WirePlumber, mutter.
            std::string pids;
            shell.run("echo \"${wayland_session_pids[1]} ${wayland_session_pids[3]}\"", &pids);
            std::istringstream list(pids);
            for (pid_t pid = 0; list >> pid;)
                session.servers.push_back(pid);
            session.grant = [&shell](fs::path const& token) {
                return shell.run("answer_share_dialog test -s '" + token.string() + "'") == 0;
            };
            if (x11)
                wayland = record(session, root / "wayland", &why);
        }
        if (!x11 || !wayland) {
            state.SkipWithError(why.c_str());
            return;
        }
        report(state, "x11_", *x11);
        report(state, "wl_", *wayland);
        state.counters["wl_over_x11"] =
            x11->recorderCores > 0 ? wayland->recorderCores / x11->recorderCores : 0;
        state.counters["server_wl_over_x11"] =
            x11->serverCores > 0 ? wayland->serverCores / x11->serverCores : 0;
    }
    state.counters["load"] = VtBench::loadAverage();
}

BENCHMARK(BM_WaylandAgainstX11)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
