// The editor at rest and at Play, in the real program: `Veltrano` started as a process under a private
// X server with a window manager and a PulseAudio null sink, on the sample package (VtSampleProject's)
// and on a package of 1,000 cuts end to end, each a picture clip and a sound clip of one ten-frame
// 1080p30 movie with sound.
//
// BM_AtRest/P (P 0: the sample, 1: 1,000 cuts): the CPU time the editor's process takes over the ten
// seconds after its window shows its clips and its canvas's first frame, nothing touched, the pointer
// away from the window. In the same run this program starts itself again as a bare Qt window of the
// same make (a main window with a picture for the canvas, a scroll area of one plain widget per clip
// and a row of buttons) and measures it the same way. Counters: "cpu_pct" (of one core; the editor's
// goal is under 1), "bare_cpu_pct", "ratio_to_bare" (the bare window's time taken as at least one
// clock tick) and "frames" (the frames the canvas rendered in the ten seconds, from its debug log).
//
// BM_PlayToFirstFrame/P/F (F 0: from the project's start, 1: from its middle, the playhead saved in the
// package's document preferences): the time from the space key, sent through XTest, until the canvas's
// pixels change. Counter "first_frame_ms" (the editor's goal: under 100).
#include "EditorProcess.h"
#include "EndToEndCutsPackage.h"
#include "ProgramServers.h"
#include "RunFigures.h"
#include "fixtures/MediaFixtures.h"
#include "support/PulseServer.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// After Qt's and gtest's headers: the X headers the screen reader brings define macros that clash
// with their names.
#include "ProgramScreen.h"
#include "WindowPixels.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCutFrames = 10;
constexpr int kCuts = 1000;
constexpr int kSampleFrames = 90;
constexpr int kSampleClips = 2;
constexpr auto kRest = std::chrono::seconds(10);
constexpr char kRenderedLine[] = "Preview frame rendered at tick ";
constexpr char kBareWindowArgument[] = "--bare-window";

// --- the packages -------------------------------------------------------------------------------------

fs::path const& scratch() {
    static VtMediaLibTest::ScratchFolder folder;
    static fs::path const path = folder.file("");
    return path;
}

// The sample package, made once by the sample maker into a folder of its own; `middle` saves the
// playhead at its middle.
fs::path samplePackage(bool middle) {
    fs::path const folder = scratch() / (middle ? "sample-middle" : "sample-start");
    fs::path const package = folder / "sample.vlproj";
    if (!fs::exists(package) &&
        std::system(("'" VT_SAMPLE_PROJECT_PATH "' '" + folder.string() + "' >/dev/null 2>&1").c_str()) != 0)
        throw std::runtime_error("the sample maker failed");
    return package;
}

// "cuts.vlproj" in a folder of its own: its document and, in its media folder, a ten-frame movie whose
// every frame differs (a gradient that moves a little each frame) with sound.
fs::path cutsPackage(bool middle) {
    fs::path const package = scratch() / (middle ? "cuts-middle" : "cuts-start") / "cuts.vlproj";
    if (fs::exists(package / "project.xml"))
        return package;
    fs::path const media = package / "media" / "1";
    fs::create_directories(media);
    fs::create_directories(package / "recordings");
    fs::path const movie = media / "cut.mp4";
    VtMediaLibTest::writeMedia(movie.string(),
                               {VtMediaLibTest::VideoShape{kCutFrames, 1920, 1080, 30, "libx264"}},
                               {VtMediaLibTest::AudioShape{kCutFrames * 44100LL / 30, 44100, 2, "aac"}});
    VtBench::writeEndToEndCutsDocument(package, movie, kCuts, kCutFrames);
    return package;
}

// The package of project P (0 the sample, 1 the cuts), with the playhead saved at its middle or not.
fs::path package(int project, bool middle) {
    fs::path const made = project == 0 ? samplePackage(middle) : cutsPackage(middle);
    if (middle) {
        long long const time = (project == 0 ? kSampleFrames : kCuts * kCutFrames) / 2;
        std::ofstream(made / "docPrefs", std::ios::trunc)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
            << "\t<key>DocPrefPlayheadTime</key>\n\t<string>" << time << "</string>\n</dict>\n</plist>\n";
    }
    return made;
}

int clipsOf(int project) {
    return project == 0 ? kSampleClips : 2 * kCuts;
}

// --- the processes ------------------------------------------------------------------------------------

// The editor's settings, runtime and temporary folders under `home`, its log at debug level: the
// log tells the frames its canvas rendered.
std::vector<std::string> environment(fs::path const& home) {
    return VtBench::editorEnvironment(home, home / "run", home, {"VT_LOG=debug"});
}

double clockTickSeconds() {
    return 1.0 / double(sysconf(_SC_CLK_TCK));
}

int renderedFrames(fs::path const& log) {
    std::ifstream in(log);
    std::string line;
    int frames = 0;
    while (std::getline(in, line))
        frames += line.find(kRenderedLine) != std::string::npos ? 1 : 0;
    return frames;
}

bool waitFor(std::function<bool()> const& done, std::chrono::seconds limit) {
    auto const end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

// --- the screen ---------------------------------------------------------------------------------------

// The canvas lies in the upper half of the project window, beside panels that do not change at Play.
constexpr double kCanvasFrom = 0.2;
constexpr double kCanvasTo = 0.5;

// A started editor whose window shows its first frame: its process, window and log.
struct RunningEditor {
    pid_t pid = -1;
    Window window = 0;
    fs::path log;
    ~RunningEditor() {
        if (pid > 0)
            VtBench::stopProcess(pid);
    }
};

bool startEditor(RunningEditor& editor, int project, bool middle, std::string const& name,
                 ProgramScreen::Screen& screen) {
    fs::path const made = package(project, middle);
    fs::path const home = scratch() / ("home-" + name);
    editor.log = home / "veltrano.log";
    fs::create_directories(home);
    editor.pid = VtBench::startProcess({VT_VELTRANO_PATH, made.string()}, environment(home), editor.log);
    std::string const title = made.stem().string();
    return waitFor(
        [&] { return (editor.window = screen.findWindow(title)) != 0 && renderedFrames(editor.log) > 0; },
        std::chrono::seconds(600));
}

// The bare window's make: what the editor's window holds, in plain Qt widgets that draw once.
int bareWindow(int clips) {
    int argc = 1;
    char arg0[] = "bare";
    char* argv[] = {arg0, nullptr};
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare window"));
    auto* central = new QWidget(&window);
    auto* column = new QVBoxLayout(central);
    QImage frame(1280, 720, QImage::Format_RGB32);
    frame.fill(Qt::darkGray);
    auto* canvas = new QLabel(central);
    canvas->setPixmap(QPixmap::fromImage(frame).scaled(640, 360));
    column->addWidget(canvas);
    auto* buttons = new QHBoxLayout();
    for (char const* label : {"Rewind", "Play", "Forward", "Record", "Export"})
        buttons->addWidget(new QPushButton(QString::fromLatin1(label), central));
    column->addLayout(buttons);
    auto* timeline = new QScrollArea(central);
    auto* track = new QWidget();
    track->resize(clips * 40, 200);
    for (int clip = 0; clip < clips; ++clip) {
        auto* box = new QLabel(QString::number(clip), track);
        box->setGeometry((clip / 2) * 40, (clip % 2) * 100, 38, 90);
        box->setAutoFillBackground(true);
    }
    timeline->setWidget(track);
    column->addWidget(timeline);
    window.setCentralWidget(central);
    window.resize(1280, 800);
    window.show();
    return application.exec();
}

// The CPU share of one core the process takes over the rest, and the frames its log shows rendered
// meanwhile.
std::optional<double> restingShare(pid_t pid) {
    std::optional<double> const before = VtBench::processCpuSeconds(pid);
    std::this_thread::sleep_for(kRest);
    std::optional<double> const after = VtBench::processCpuSeconds(pid);
    if (!before || !after)
        return std::nullopt;
    return (*after - *before) / std::chrono::duration<double>(kRest).count();
}

void BM_AtRest(benchmark::State& state) {
    if (!VtBench::serversUp(state))
        return;
    int const project = int(state.range(0));
    ProgramScreen::Screen screen;
    VtBench::WindowPixels const display;
    KryCaptureTest::XTestClient pointer;
    for (auto _ : state) {
        // The pointer rests in the screen's far corner, over no window of the editor's.
        pointer.moveTo(display.width() - 1, display.height() - 1);
        pointer.sync();
        RunningEditor editor;
        if (!startEditor(editor, project, false, "rest-" + std::to_string(project), screen)) {
            state.SkipWithError("the project window did not show its first frame");
            return;
        }
        int const framesBefore = renderedFrames(editor.log);
        std::optional<double> const share = restingShare(editor.pid);
        int const frames = renderedFrames(editor.log) - framesBefore;

        fs::path const bareLog = scratch() / "bare.log";
        std::vector<std::string> env = environment(scratch() / "home-bare");
        pid_t const bare = VtBench::startProcess(
            {"/proc/self/exe", kBareWindowArgument, std::to_string(clipsOf(project))}, env, bareLog);
        bool const bareShown =
            waitFor([&] { return screen.findWindow("bare window") != 0; }, std::chrono::seconds(60));
        std::optional<double> const bareShare = bareShown ? restingShare(bare) : std::nullopt;
        VtBench::stopProcess(bare);
        if (!share || !bareShare) {
            state.SkipWithError("a process ended while it was measured");
            return;
        }
        double const floor = clockTickSeconds() / std::chrono::duration<double>(kRest).count();
        state.counters["cpu_pct"] = *share * 100;
        state.counters["bare_cpu_pct"] = *bareShare * 100;
        state.counters["ratio_to_bare"] = *share / std::max(*bareShare, floor);
        state.counters["frames"] = frames;
        state.SetIterationTime(std::chrono::duration<double>(kRest).count());
    }
}

void BM_PlayToFirstFrame(benchmark::State& state) {
    if (!VtBench::serversUp(state))
        return;
    int const project = int(state.range(0));
    bool const middle = state.range(1) != 0;
    ProgramScreen::Screen screen;
    VtBench::WindowPixels canvas;
    KryCaptureTest::XTestClient keys;
    for (auto _ : state) {
        RunningEditor editor;
        if (!startEditor(editor, project, middle,
                         "play-" + std::to_string(project) + "-" + std::to_string(middle), screen)) {
            state.SkipWithError("the project window did not show its first frame");
            return;
        }
        keys.activate(editor.window);
        // Settled: the canvas shows the same picture twice, a second apart.
        std::vector<std::uint32_t> before;
        waitFor(
            [&] {
                std::vector<std::uint32_t> const now = canvas.rows(editor.window, kCanvasFrom, kCanvasTo);
                bool const same = !now.empty() && now == before;
                before = now;
                return same;
            },
            std::chrono::seconds(60));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        before = canvas.rows(editor.window, kCanvasFrom, kCanvasTo);
        keys.keyDown("space");
        keys.keyUp("space");
        keys.sync();
        auto const pressed = std::chrono::steady_clock::now();
        std::optional<double> milliseconds;
        while (!milliseconds && std::chrono::steady_clock::now() - pressed < std::chrono::seconds(30)) {
            if (canvas.rows(editor.window, kCanvasFrom, kCanvasTo) != before)
                milliseconds =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pressed)
                        .count();
        }
        if (!milliseconds) {
            state.SkipWithError("the canvas did not change within 30 s of Play");
            return;
        }
        state.counters["first_frame_ms"] = *milliseconds;
        state.SetIterationTime(*milliseconds / 1000.0);
    }
}

} // namespace

BENCHMARK(BM_AtRest)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PlayToFirstFrame)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kBareWindowArgument) == 0)
        return bareWindow(std::atoi(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
