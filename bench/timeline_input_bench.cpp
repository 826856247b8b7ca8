// Working in the timeline of the real program at scale: `Veltrano` started as a process on four cores
// (the first four this process may use) under a private X server with a window manager, on a package
// of 10,000 cuts end to end and, as the baseline, on the sample package, driven as a user drives it with
// input events through XTest: 17 zoom-in steps (View > Zoom In Timeline's keys), wheel scrolls (Shift and the
// wheel over the ruler) and page scrolls (a click in the scroller's trough) of the timeline, a click on a
// clip and on the ruler above it, a split of the selected clip at the playhead, a
// delete, an undo, a trim drag of a clip's end, and a zoom out to the whole length (View > Zoom
// Timeline to Fit). The cuts are each a picture clip and a sound clip of one ten-frame 1080p30 movie
// with sound (BM_TimelineInputs/0: every clip shows the same pictures) or ten-frame cuts one after the
// other through a 60-second 1080p30 movie and round again (BM_TimelineInputs/1: each clip on the screen
// starts at a picture of its own, every 180th clip at the same one).
//
// For each input: "first_ms", from the input until the timeline's pixels on the screen first change;
// "idle_ms", from the input until the editor is idle again (its process took no processor time and
// the timeline's pixels stayed the same for a quarter of a second, measured to the last time it did
// either); "cpu_ms", the processor time the process took meanwhile, all its threads together;
// "busy_ms", from the input until the whole process is idle, all its threads together taking under 2 %
// of one core over a quarter of a second (the start of the first such quarter), and "busy_cpu", the
// processor time its threads took until then. A table on the standard output gives every input on both
// packages and the ratios of the cuts' figures to the sample's. Counters of BM_TimelineInputs: the
// worst first repaint of any input ("worst_first_ms", goal under 50), the longest time until idle of a
// zoom step, scroll or split ("worst_idle_ms", goal under 300), the longest of any input
// ("longest_busy_ms", goal under 1000), the longest time any input kept the whole process busy
// ("longest_process_busy_ms") and the most processor time one took until then ("most_process_cpu_ms"),
// the same on the sample ("sample_*") and the load average while it ran ("load"). Each input's "rss_mib"
// is the process's resident memory once it was idle again.
//
// Each input also gives "main_cpu", the processor time the editor's main thread took until the whole
// process was idle (what the other threads took, the thumbnails' renders among them, is busy_cpu less
// this), and "frames" with "frame_ms": the frames the canvas rendered meanwhile and the time their
// renders took, from the editor's debug log. A click that selects a clip renders the canvas once:
// counters "click_frames" and "click_frame_ratio", its render's time on the cuts to the time of one
// frame of the same click on the sample. A page scroll of the zoomed-in timeline brings clips into view
// whose thumbnails are rendered off the main thread; the wheel scroll sent as soon as the page scroll
// has repainted ("wheel scroll while thumbnails render") must answer as the others do: counter
// "scroll_during_thumbnails_first_ms" (and its time until idle in the table).
//
// Memory of the editor on the cuts, in MiB: resident at rest once the window shows its clips
// ("rest_rss_mib"), resident once the 17 zoom steps have settled ("zoomed_rss_mib", goal within 100 of
// the rest) and the peak until then ("zoomed_peak_mib"); each zoom step's busy_ms and busy_cpu on the
// cuts beside the sample's are in the table.
#include "CutsPackage.h"
#include "EditorProcess.h"
#include "RunFigures.h"
#include "fixtures/MediaFixtures.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

// After gtest: the X headers the screen readers bring define macros that clash with gtest's names.
#include "ProgramScreen.h"
#include "WindowPixels.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCuts = 10000;
constexpr int kZoomSteps = 17;
// The editor counts as idle once it has done nothing for this long.
constexpr auto kQuiet = std::chrono::milliseconds(250);
// The whole process is idle while all its threads together take under this share of one core over
// kQuiet.
constexpr double kIdleShare = 0.02;
constexpr auto kLongestWait = std::chrono::seconds(60);
// The timeline's band of the window, counted from its bottom edge: from above the ruler to below the
// scroller, the zoom slider under it left out.
constexpr int kTimelineTop = 275;
constexpr int kTimelineBottom = 30;
// The rows, counted from the window's bottom edge, of the ruler and of the scroller.
constexpr int kRulerRow = 245;
constexpr int kScrollerRow = 39;
// The editor's debug log line of each frame its canvas renders, and what follows its tick.
constexpr char kRenderedLine[] = "Preview frame rendered at tick ";
constexpr char kRenderedTook[] = " in ";

using Clock = std::chrono::steady_clock;

struct Answer {
    std::string input;
    // Kinds the goals name: a zoom step, a scroll or a split must be idle again within 300 ms.
    bool idleGoal = false;
    std::optional<double> firstMs;
    double idleMs = 0;
    double cpuMs = 0;
    double busyMs = 0;
    double busyCpuMs = 0;
    double mainCpuMs = 0;
    int frames = 0;
    double frameMs = 0;
    // The process's resident memory once it was idle again, MiB.
    double residentMiB = 0;
};

// The frames the canvas rendered that a log tells past an offset, and the time they took; the offset
// moves past the whole lines read.
struct RenderedFrames {
    int count = 0;
    double milliseconds = 0;
};

RenderedFrames framesSince(fs::path const& log, std::streamoff* offset) {
    RenderedFrames frames;
    std::ifstream in(log, std::ios::binary);
    in.seekg(*offset);
    std::string line;
    while (std::getline(in, line)) {
        if (in.eof())
            break;
        *offset += std::streamoff(line.size() + 1);
        std::size_t const at = line.find(kRenderedLine);
        if (at == std::string::npos)
            continue;
        ++frames.count;
        std::size_t const took = line.find(kRenderedTook, at);
        if (took != std::string::npos)
            frames.milliseconds += std::atof(line.c_str() + took + sizeof(kRenderedTook) - 1);
    }
    return frames;
}

// The processor time all a process's threads have taken since it was made, counted thread by thread so
// that a thread that ends takes none of what it used with it.
class ProcessCpu {
public:
    explicit ProcessCpu(pid_t pid) : m_pid(pid), m_seen(VtBench::threadCpuNanoseconds(pid)) {}

    double milliseconds() {
        std::map<pid_t, std::uint64_t> const now = VtBench::threadCpuNanoseconds(m_pid);
        for (auto const& [thread, ran] : now) {
            auto const seen = m_seen.find(thread);
            std::uint64_t const before = seen == m_seen.end() ? 0 : seen->second;
            if (ran > before)
                m_usedNs += ran - before;
        }
        auto const main = now.find(m_pid);
        auto const mainSeen = m_seen.find(m_pid);
        if (main != now.end() && mainSeen != m_seen.end() && main->second > mainSeen->second)
            m_mainNs += main->second - mainSeen->second;
        m_seen = now;
        return double(m_usedNs) / 1e6;
    }
    // What the process's main thread took of it.
    double mainMilliseconds() const { return double(m_mainNs) / 1e6; }

private:
    pid_t m_pid;
    std::map<pid_t, std::uint64_t> m_seen;
    std::uint64_t m_usedNs = 0;
    std::uint64_t m_mainNs = 0;
};

// The process's processor time sampled after an input, and where the first quiet stretch of it starts.
class BusyFollower {
public:
    explicit BusyFollower(pid_t pid) : m_process(pid) { m_samples.push_back({0, 0, 0}); }

    // Samples the process at `atMs` after the input and looks for the first quiet stretch again.
    void sample(double atMs) {
        double const cpuMs = m_process.milliseconds();
        m_samples.push_back({atMs, cpuMs, m_process.mainMilliseconds()});
        double const quietMs = std::chrono::duration<double, std::milli>(kQuiet).count();
        while (!m_quietFrom && m_candidate < m_samples.size()) {
            Sample const& from = m_samples[m_candidate];
            m_until = std::max(m_until, m_candidate);
            while (m_until < m_samples.size() && m_samples[m_until].atMs < from.atMs + quietMs)
                ++m_until;
            if (m_until == m_samples.size())
                return;
            Sample const& to = m_samples[m_until];
            if (to.cpuMs - from.cpuMs < kIdleShare * (to.atMs - from.atMs))
                m_quietFrom = m_candidate;
            else
                ++m_candidate;
        }
    }

    bool idle() const { return m_quietFrom.has_value(); }
    // Until the quiet stretch, or all that was sampled without one.
    double busyMs() const { return m_samples[m_quietFrom.value_or(m_samples.size() - 1)].atMs; }
    double busyCpuMs() const { return m_samples[m_quietFrom.value_or(m_samples.size() - 1)].cpuMs; }
    double mainCpuMs() const { return m_samples[m_quietFrom.value_or(m_samples.size() - 1)].mainCpuMs; }

private:
    struct Sample {
        double atMs;
        double cpuMs;
        double mainCpuMs;
    };
    ProcessCpu m_process;
    std::vector<Sample> m_samples;
    std::size_t m_candidate = 0;
    std::size_t m_until = 0;
    std::optional<std::size_t> m_quietFrom;
};

// A started editor on one package with its project window on the screen, its clips drawn.
class DrivenEditor {
public:
    DrivenEditor(fs::path const& package, fs::path const& home)
        : m_title(package.stem().string()), m_log(home / "veltrano.log"), m_keys(), m_screen() {
        cpu_set_t const cores = VtBench::firstCores();
        // At debug level the log tells each frame the canvas renders.
        m_pid = VtBench::startProcess({VT_VELTRANO_PATH, package.string()},
                                      VtBench::editorEnvironment(home, home / "run", home, {"VT_LOG=debug"}),
                                      m_log, &cores);
    }
    ~DrivenEditor() { VtBench::stopProcess(m_pid); }
    DrivenEditor(DrivenEditor const&) = delete;
    DrivenEditor& operator=(DrivenEditor const&) = delete;

    // Waits for the window with its clips, makes it active and waits until the editor is idle: why it
    // could not, or empty.
    std::string open() {
        auto const started = Clock::now();
        while (!(m_window = m_screen.findWindow(m_title)) ||
               ProgramScreen::clipPixels(m_screen, m_window) <= 1) {
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
                return "the editor ended before its window showed";
            if (Clock::now() - started > std::chrono::minutes(10))
                return "the project window did not show its clips within ten minutes";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!ProgramScreen::waitFor([&] { return m_keys.activate(m_window) && m_screen.hasFocus(m_window); },
                                    std::chrono::seconds(20)))
            return "the project window did not take the keyboard";
        m_keys.windowBounds(m_window, &m_left, &m_top, &m_width, &m_height);
        answer("settling", [] {});
        return {};
    }

    int width() const { return m_width; }
    int height() const { return m_height; }
    ProgramScreen::Screen& screen() { return m_screen; }
    Window window() const { return m_window; }
    KryCaptureTest::XTestClient& input() { return m_keys; }

    // Moves the pointer to the point of the window's content.
    void pointAt(int x, int y) {
        m_keys.moveTo(m_left + x, m_top + y);
        m_keys.sync();
    }

    // The keys (X keysym names) pressed together, the first held while the others follow.
    void chord(std::vector<std::string> const& keys) {
        for (std::string const& key : keys)
            m_keys.keyDown(key);
        for (auto key = keys.rbegin(); key != keys.rend(); ++key)
            m_keys.keyUp(*key);
        m_keys.sync();
    }

    // Sends the input and returns once the timeline's pixels on the screen first change (or after the
    // longest wait), the editor still at work.
    void sendUntilRepainted(std::function<void()> const& send) {
        int const top = std::max(0, m_height - kTimelineTop);
        int const bottom = m_height - kTimelineBottom;
        std::vector<std::uint32_t> const shown = m_pixels.band(m_window, top, bottom);
        auto const sent = Clock::now();
        send();
        while (m_pixels.band(m_window, top, bottom) == shown && Clock::now() - sent < kLongestWait)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    // Sends the input and follows the editor until it is idle again.
    Answer answer(std::string const& name, std::function<void()> const& send, bool idleGoal = false) {
        Answer answer;
        answer.input = name;
        answer.idleGoal = idleGoal;
        int const top = std::max(0, m_height - kTimelineTop);
        int const bottom = m_height - kTimelineBottom;
        std::vector<std::uint32_t> shown = m_pixels.band(m_window, top, bottom);
        double const cpuBefore = VtBench::processCpuSeconds(m_pid).value_or(0);
        double cpu = cpuBefore;
        BusyFollower busy(m_pid);
        framesSince(m_log, &m_logRead);
        auto const sent = Clock::now();
        send();
        auto lastWork = Clock::now();
        while ((Clock::now() - lastWork < kQuiet || !busy.idle()) && Clock::now() - sent < kLongestWait) {
            std::vector<std::uint32_t> const now = m_pixels.band(m_window, top, bottom);
            auto const looked = Clock::now();
            if (now != shown) {
                if (!answer.firstMs)
                    answer.firstMs = std::chrono::duration<double, std::milli>(looked - sent).count();
                shown = now;
                lastWork = looked;
            }
            std::optional<double> const used = VtBench::processCpuSeconds(m_pid);
            if (!used)
                break;
            busy.sample(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
            if (*used != cpu) {
                cpu = *used;
                lastWork = Clock::now();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        answer.idleMs = std::chrono::duration<double, std::milli>(lastWork - sent).count();
        answer.cpuMs = (cpu - cpuBefore) * 1000.0;
        answer.busyMs = busy.busyMs();
        answer.busyCpuMs = busy.busyCpuMs();
        answer.mainCpuMs = busy.mainCpuMs();
        RenderedFrames const frames = framesSince(m_log, &m_logRead);
        answer.frames = frames.count;
        answer.frameMs = frames.milliseconds;
        answer.residentMiB = residentMiB();
        return answer;
    }

    bool running() { return waitpid(m_pid, nullptr, WNOHANG) != m_pid; }
    // The editor's resident memory now and its peak until now, in MiB.
    double residentMiB() const { return VtBench::processStatusMiB(m_pid, "VmRSS"); }
    double peakMiB() const { return VtBench::processStatusMiB(m_pid, "VmHWM"); }

private:
    std::string m_title;
    fs::path m_log;
    std::streamoff m_logRead = 0;
    pid_t m_pid = -1;
    KryCaptureTest::XTestClient m_keys;
    ProgramScreen::Screen m_screen;
    VtBench::WindowPixels m_pixels;
    Window m_window = 0;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
};

// The editor's memory at rest and once the zoom steps have settled, in MiB.
struct Memory {
    double restResident = 0;
    double zoomedResident = 0;
    double zoomedPeak = 0;
};

// The inputs on one package, in the order a user makes them, each answered.
std::vector<Answer> drive(DrivenEditor& editor, Memory* memory) {
    std::vector<Answer> answers;
    memory->restResident = editor.residentMiB();
    for (int step = 1; step <= kZoomSteps; ++step)
        answers.push_back(editor.answer(
            "zoom in " + std::to_string(step),
            [&] {
                editor.chord({"Control_L", "equal"});
            },
            true));
    memory->zoomedResident = editor.residentMiB();
    memory->zoomedPeak = editor.peakMiB();

    int const middle = editor.width() / 2;
    auto& input = editor.input();
    // Over the ruler: the tracks' own scroll area takes the wheel for its vertical scroll.
    editor.pointAt(middle, editor.height() - kRulerRow);
    // A turn of the wheel with Shift held: the timeline's horizontal scroll.
    auto const shiftWheel = [&] {
        input.keyDown("Shift_L");
        input.click(5);
        input.keyUp("Shift_L");
        input.sync();
    };
    for (int turn = 1; turn <= 3; ++turn)
        answers.push_back(editor.answer("wheel scroll " + std::to_string(turn), shiftWheel, true));
    for (int page = 1; page <= 2; ++page)
        answers.push_back(editor.answer(
            "page scroll " + std::to_string(page),
            [&] {
                // In the scroller's trough, right of its thumb.
                editor.pointAt(editor.width() - 60, editor.height() - kScrollerRow);
                input.click(1);
                input.sync();
            },
            true));
    // A page scroll brings a page of clips into view, whose thumbnails are rendered while the next
    // input comes.
    editor.sendUntilRepainted([&] {
        editor.pointAt(editor.width() - 60, editor.height() - kScrollerRow);
        input.click(1);
        input.sync();
    });
    editor.pointAt(middle, editor.height() - kRulerRow);
    answers.push_back(editor.answer("wheel scroll while thumbnails render", shiftWheel, true));

    // A clip right of the playhead's line, which hides the clips' colours in its column.
    int clipX = middle + 2;
    int clipRow = -1;
    while (clipX < middle + 200 &&
           (clipRow = ProgramScreen::lowestClipRow(editor.screen(), editor.window(), clipX)) < 0)
        ++clipX;
    clipX += 2;
    answers.push_back(editor.answer("click on a clip", [&] {
        editor.pointAt(clipX, clipRow);
        input.click(1);
        input.sync();
    }));
    answers.push_back(editor.answer("click on the ruler", [&] {
        editor.pointAt(clipX, editor.height() - kRulerRow);
        input.click(1);
        input.sync();
    }));
    answers.push_back(editor.answer(
        "split at the playhead",
        [&] {
            editor.chord({"Control_L", "t"});
        },
        true));
    answers.push_back(editor.answer("delete", [&] { editor.chord({"Delete"}); }));
    answers.push_back(editor.answer("undo", [&] { editor.chord({"Control_L", "z"}); }));

    // The end of a clip right of the edits dragged back over a third of its width, in four steps:
    // the first clip box on the row, a hundred pixels on, at least a dozen pixels wide.
    std::vector<ProgramScreen::Rgb> const row = editor.screen().row(editor.window(), clipRow);
    auto const inClip = [&](int x) {
        return x >= 0 && x < int(row.size()) &&
               ProgramScreen::isClipBoxBottom(row[x].red, row[x].green, row[x].blue);
    };
    int start = clipX + 100;
    int end = start;
    while (start < int(row.size())) {
        while (start < int(row.size()) && !inClip(start))
            ++start;
        end = start;
        while (inClip(end + 1))
            ++end;
        if (end - start >= 12)
            break;
        start = end + 1;
    }
    int const step = std::max(1, (end - start) / 12);
    editor.pointAt(end - 2, clipRow);
    input.buttonDown(1);
    input.sync();
    answers.push_back(editor.answer("trim drag", [&] {
        for (int moved = 1; moved <= 4; ++moved)
            editor.pointAt(end - 2 - moved * step, clipRow);
        input.buttonUp(1);
        input.sync();
    }));

    answers.push_back(editor.answer("zoom out to the whole length", [&] {
        editor.chord({"Control_L", "0"});
    }));
    return answers;
}

std::optional<std::vector<Answer>> driveOn(benchmark::State& state, fs::path const& package,
                                           fs::path const& home, Memory* memory) {
    DrivenEditor editor(package, home);
    if (std::string const why = editor.open(); !why.empty()) {
        state.SkipWithError(why.c_str());
        return std::nullopt;
    }
    std::vector<Answer> answers = drive(editor, memory);
    if (!editor.running()) {
        state.SkipWithError("the editor ended while it was driven");
        return std::nullopt;
    }
    return answers;
}

std::string figure(std::optional<double> value) {
    char text[32];
    if (!value)
        return "-";
    std::snprintf(text, sizeof(text), "%.0f", *value);
    return text;
}

std::string ratio(std::optional<double> cuts, std::optional<double> sample) {
    char text[32];
    if (!cuts || !sample || *sample <= 0)
        return "-";
    std::snprintf(text, sizeof(text), "%.1f", *cuts / *sample);
    return text;
}

// The figures of one input, in the table's order.
std::vector<std::optional<double>> figuresOf(Answer const& answer) {
    return {answer.firstMs,   answer.idleMs,         answer.cpuMs,   answer.busyMs,     answer.busyCpuMs,
            answer.mainCpuMs, double(answer.frames), answer.frameMs, answer.residentMiB};
}

void printTable(std::vector<Answer> const& cuts, std::vector<Answer> const& sample) {
    char const* const names[] = {"first_ms", "idle_ms", "cpu_ms",   "busy_ms", "busy_cpu",
                                 "main_cpu", "frames",  "frame_ms", "rss_mib"};
    std::printf("%-36s | %-89s | %-89s | %s\n", "", "10,000 cuts", "sample", "ratio, cuts to sample");
    std::printf("%-36s |", "input");
    for (int group = 0; group < 2; ++group) {
        for (char const* name : names)
            std::printf(" %9s", name);
        std::printf(" |");
    }
    for (char const* name : names)
        std::printf(" %9s", name);
    std::printf("\n");
    for (std::size_t index = 0; index < cuts.size() && index < sample.size(); ++index) {
        std::vector<std::optional<double>> const big = figuresOf(cuts[index]);
        std::vector<std::optional<double>> const small = figuresOf(sample[index]);
        std::printf("%-36s |", cuts[index].input.c_str());
        for (auto const& value : big)
            std::printf(" %9s", figure(value).c_str());
        std::printf(" |");
        for (auto const& value : small)
            std::printf(" %9s", figure(value).c_str());
        std::printf(" |");
        for (std::size_t column = 0; column < big.size(); ++column)
            std::printf(" %9s", ratio(big[column], small[column]).c_str());
        std::printf("\n");
    }
    std::fflush(stdout);
}

void count(benchmark::State& state, std::vector<Answer> const& answers, std::string const& prefix) {
    double worstFirst = 0;
    double worstIdle = 0;
    double longest = 0;
    double processBusy = 0;
    double processCpu = 0;
    for (Answer const& answer : answers) {
        processBusy = std::max(processBusy, answer.busyMs);
        processCpu = std::max(processCpu, answer.busyCpuMs);
        worstFirst = std::max(worstFirst, answer.firstMs.value_or(0));
        if (answer.idleGoal)
            worstIdle = std::max(worstIdle, answer.idleMs);
        longest = std::max(longest, answer.idleMs);
    }
    state.counters[prefix + "worst_first_ms"] = worstFirst;
    state.counters[prefix + "worst_idle_ms"] = worstIdle;
    state.counters[prefix + "longest_busy_ms"] = longest;
    state.counters[prefix + "longest_process_busy_ms"] = processBusy;
    state.counters[prefix + "most_process_cpu_ms"] = processCpu;
}

Answer const* answerTo(std::vector<Answer> const& answers, std::string const& input) {
    auto const found = std::find_if(answers.begin(), answers.end(),
                                    [&](Answer const& answer) { return answer.input == input; });
    return found == answers.end() ? nullptr : &*found;
}

} // namespace

void BM_TimelineInputs(benchmark::State& state) {
    auto& server = KryCaptureTest::XvfbServer::shared();
    if (!server.running() || !server.ensureWindowManager()) {
        state.SkipWithError(("no X server with a window manager: " + server.why()).c_str());
        return;
    }
    VtMediaLibTest::ScratchFolder scratch;
    std::string output;
    if (!ProgramScreen::makeSamplePackage(scratch.file("sample"), &output)) {
        state.SkipWithError(("the sample maker failed: " + output).c_str());
        return;
    }
    fs::path const sample = fs::path(scratch.file("sample")) / "sample.vlproj";
    fs::path const cuts = state.range(0) == 0 ? VtBench::writeCutsPackage(scratch.file(""), kCuts)
                                              : VtBench::writeMovieCutsPackage(scratch.file(""), kCuts);
    for (auto _ : state) {
        double const loadBefore = VtBench::loadAverage();
        auto const started = Clock::now();
        Memory sampleMemory;
        std::optional<std::vector<Answer>> const onSample =
            driveOn(state, sample, scratch.file("home-sample"), &sampleMemory);
        if (!onSample)
            return;
        Memory memory;
        std::optional<std::vector<Answer>> const onCuts =
            driveOn(state, cuts, scratch.file("home-cuts"), &memory);
        if (!onCuts)
            return;
        state.SetIterationTime(VtBench::millisecondsSince(started) / 1000.0);
        printTable(*onCuts, *onSample);
        count(state, *onCuts, "");
        count(state, *onSample, "sample_");
        if (Answer const* const click = answerTo(*onCuts, "click on a clip")) {
            state.counters["click_frames"] = click->frames;
            Answer const* const sampleClick = answerTo(*onSample, "click on a clip");
            if (sampleClick && sampleClick->frames > 0 && sampleClick->frameMs > 0)
                state.counters["click_frame_ratio"] =
                    click->frameMs / (sampleClick->frameMs / sampleClick->frames);
        }
        if (Answer const* const during = answerTo(*onCuts, "wheel scroll while thumbnails render"))
            state.counters["scroll_during_thumbnails_first_ms"] = during->firstMs.value_or(0);
        state.counters["rest_rss_mib"] = memory.restResident;
        state.counters["zoomed_rss_mib"] = memory.zoomedResident;
        state.counters["zoomed_peak_mib"] = memory.zoomedPeak;
        state.counters["load"] = (loadBefore + VtBench::loadAverage()) / 2;
    }
}

BENCHMARK(BM_TimelineInputs)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
