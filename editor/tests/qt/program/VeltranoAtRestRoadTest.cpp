// The real program at rest and at play, on the sample package under a private X server with a window
// manager, keys through XTest, the frames the canvas renders counted from the program's own debug log:
// once its window shows and its first frame is on the canvas, a paused editor renders nothing more;
// a step of the playhead shows its frame and renders it once; and where no sound output can be
// opened, Play moves the picture all the same and the window says that the sound is off.
#include "ProgramScreen.h"
#include "support/FileText.h"
#include "support/PulseServer.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

// What the preview writes at the debug level for each frame it renders.
constexpr char kRenderedLine[] = "Preview frame rendered at tick ";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

class VeltranoAtRestRoadTest : public ProgramScreen::RoadTest {
protected:
    // Starts the editor on a fresh sample package with its messages, at the debug level, in a log of
    // the test, and waits for its clips and the colour bars on its canvas.
    void open(std::vector<std::pair<std::string, std::string>> const& environment = {}) {
        std::string output;
        ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
        fs::path const package = m_scratch.path() / "sample" / "sample.vlproj";
        ASSERT_TRUE(m_screen.connected());
        m_log = m_scratch.path() / "veltrano.log";
        m_logFile.reset(std::fopen(m_log.c_str(), "w"));
        ASSERT_TRUE(m_logFile);
        int const fd = fileno(m_logFile.get());
        auto env = ProgramScreen::editorEnvironment(m_scratch.path());
        env.emplace_back("VT_LOG", "debug");
        env.insert(env.end(), environment.begin(), environment.end());
        ASSERT_TRUE(m_editor.start(
            {"sh", "-c",
             "exec '" VT_VELTRANO_PATH "' '" + package.string() + "' >&" + std::to_string(fd) + " 2>&1"},
            env, fd));
        ASSERT_TRUE(waitFor([&] { return (m_window = m_screen.findWindow("sample")) != 0; },
                            std::chrono::seconds(60)))
            << "the project window did not show\n"
            << m_screen.describeWindows() << log();
        ASSERT_TRUE(ProgramScreen::clipsShow(m_screen, m_window)) << "the clips did not show";
        ASSERT_TRUE(m_keys.connected());
        m_keys.activate(m_window);
        m_canvasRow = m_screen.height(m_window) / 2;
        int left = 0, right = 0;
        ASSERT_TRUE(waitFor(
            [&] { return ProgramScreen::findColourBars(m_screen, m_window, m_canvasRow, left, right); },
            std::chrono::seconds(30)))
            << "no bars on the canvas";
    }

    // The same, where the sound library's only output, the sound server, is not there and may not be
    // started.
    void openWithoutASoundServer() {
        fs::path const config = m_scratch.path() / "pulse-client.conf";
        std::ofstream(config) << "autospawn = no\n";
        open({{"PULSE_CLIENTCONFIG", config.string()},
              {"PULSE_SERVER", "unix:" + (m_scratch.path() / "no-server").string()}});
    }

    void quit() {
        if (!ProgramScreen::quitWithKeys(m_keys, m_window, m_editor))
            ADD_FAILURE() << "the program did not quit";
        m_editor.stop();
    }

    std::string log() const { return VtEditorTest::readFile(m_log); }

    // The frames the canvas rendered so far, and the tick of the last one (-1 before any).
    int renderedFrames(long long* lastTick = nullptr) const {
        std::string const text = log();
        int frames = 0;
        for (std::size_t at = text.find(kRenderedLine); at != std::string::npos;
             at = text.find(kRenderedLine, at + 1)) {
            ++frames;
            if (lastTick)
                *lastTick = std::stoll(text.substr(at + sizeof(kRenderedLine) - 1));
        }
        if (lastTick && frames == 0)
            *lastTick = -1;
        return frames;
    }

    // The canvas's row through the bars.
    std::vector<ProgramScreen::Rgb> canvasRow() { return m_screen.row(m_window, m_canvasRow); }

    static bool sameRow(std::vector<ProgramScreen::Rgb> const& a, std::vector<ProgramScreen::Rgb> const& b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t x = 0; x < a.size(); ++x)
            if (a[x].red != b[x].red || a[x].green != b[x].green || a[x].blue != b[x].blue)
                return false;
        return true;
    }

    // Whether the window's content is laid out to the frame the window manager gave it: its last row
    // is the status bar's lowest, in the grey its gradient ends in. A program that has not yet taken
    // the window manager's maximising lays its content out for the screen's height, and lays it out
    // again, with a new frame of the canvas, when it does.
    bool laidOutToItsFrame() {
        std::vector<ProgramScreen::Rgb> const row = m_screen.row(m_window, m_screen.height(m_window) - 1);
        if (row.size() < 10)
            return false;
        ProgramScreen::Rgb const c = row[5];
        return c.red == c.green && c.green == c.blue && c.red >= 149 && c.red <= 157;
    }

    // Waits until the window is laid out to its frame and the log has shown no new frame for a second:
    // the window has settled.
    int settledFrames() {
        int frames = renderedFrames();
        auto const limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        auto quietSince = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            int const now = renderedFrames();
            if (now != frames || !laidOutToItsFrame()) {
                frames = now;
                quietSince = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - quietSince > std::chrono::seconds(1)) {
                break;
            }
        }
        return frames;
    }

    Screen m_screen;
    KryCaptureTest::XTestClient m_keys;
    KryCaptureTest::TestProcess m_editor;
    Window m_window = 0;
    int m_canvasRow = 0;
    fs::path m_log;
    std::unique_ptr<std::FILE, FileCloser> m_logFile;
};

TEST_F(VeltranoAtRestRoadTest, APausedEditorRendersNoFrameAndAStepRendersOne) {
    open();
    if (HasFatalFailure() || IsSkipped())
        return;
    int const opened = settledFrames();
    EXPECT_GE(opened, 1) << "the canvas shows bars, so a frame was rendered:\n" << log();
    // Two seconds of a paused editor with the pointer away from the canvas: no frame at all.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(renderedFrames(), opened) << "frames rendered while nothing changed";

    // "." steps the playhead one frame: the bars move on the canvas, from one new frame of tick 1.
    std::vector<ProgramScreen::Rgb> const before = canvasRow();
    press(m_keys, {"period"});
    EXPECT_TRUE(waitFor([&] { return !sameRow(canvasRow(), before); }, std::chrono::seconds(20)))
        << "the step did not show";
    int const stepped = settledFrames();
    long long tick = -1;
    renderedFrames(&tick);
    EXPECT_EQ(stepped, opened + 1) << "one step, one frame:\n" << log();
    EXPECT_EQ(tick, 1);

    quit();
}

TEST_F(VeltranoAtRestRoadTest, WithoutASoundOutputPlayMovesThePictureAndSaysTheSoundIsOff) {
    openWithoutASoundServer();
    if (HasFatalFailure() || IsSkipped())
        return;
    std::vector<ProgramScreen::Rgb> const first = canvasRow();
    press(m_keys, {"space"});
    EXPECT_TRUE(waitFor([&] { return m_screen.findWindow("Sound Is Off") != 0; }, std::chrono::seconds(30)))
        << "no notice that the sound is off\n"
        << m_screen.describeWindows();
    EXPECT_TRUE(waitFor(
        [&] {
            long long tick = -1;
            renderedFrames(&tick);
            return tick > 5 && !sameRow(canvasRow(), first);
        },
        std::chrono::seconds(30)))
        << "the picture did not play";
    EXPECT_NE(log().find("Playback runs without sound: no audio output could be opened"), std::string::npos)
        << log();
    // The notice leaves the keyboard where it was; it is said once: given the keyboard, it closes with
    // Return, and playing again moves the picture without it.
    Window const notice = m_screen.findWindow("Sound Is Off");
    EXPECT_FALSE(m_screen.hasFocus(notice)) << "the notice took the keyboard";
    EXPECT_TRUE(waitFor([&] { return m_keys.activate(notice) && m_screen.hasFocus(notice); },
                        std::chrono::seconds(20)));
    press(m_keys, {"Return"});
    EXPECT_TRUE(waitFor([&] { return m_screen.findWindow("Sound Is Off") == 0; }, std::chrono::seconds(20)));
    m_keys.activate(m_window);
    press(m_keys, {"space"});
    long long stoppedAt = -1;
    EXPECT_TRUE(waitFor(
        [&] {
            long long tick = -1;
            renderedFrames(&tick);
            bool const still = tick == stoppedAt;
            stoppedAt = tick;
            return still;
        },
        std::chrono::seconds(20)));
    press(m_keys, {"space"});
    EXPECT_TRUE(waitFor(
        [&] {
            long long tick = -1;
            renderedFrames(&tick);
            return tick > stoppedAt + 5;
        },
        std::chrono::seconds(30)))
        << "the picture did not play again";
    EXPECT_EQ(m_screen.findWindow("Sound Is Off"), 0u) << "the notice came again";
    quit();
}

TEST_F(VeltranoAtRestRoadTest, TheLastWindowClosedUnderItsSoundNoticeEndsTheEditor) {
    openWithoutASoundServer();
    if (HasFatalFailure() || IsSkipped())
        return;
    press(m_keys, {"space"});
    ASSERT_TRUE(waitFor([&] { return m_screen.findWindow("Sound Is Off") != 0; }, std::chrono::seconds(30)))
        << "no notice that the sound is off\n"
        << m_screen.describeWindows();
    press(m_keys, {"space"});
    // The project's window closes while the notice over it still shows: the notice goes with it, and
    // with no window left the editor ends.
    m_keys.activate(m_window);
    press(m_keys, {"Control_L", "w"});
    EXPECT_TRUE(waitFor([&] { return !m_editor.running(); }, std::chrono::seconds(60)))
        << "the editor runs on without a window\n"
        << m_screen.describeWindows() << log();
    m_editor.stop();
}

} // namespace
