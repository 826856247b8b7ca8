// A user's road from a new project through a recording to a picture, through the real program and the
// real VtRecorder under a private X server with a window manager, driven with the keyboard through
// XTest: the new project a start opens, File > New Recording, the recording started with the
// recording key and stopped with Ctrl+Alt+2, while a green window of the test's own stands in the
// recorded area. The
// recording lands in the new project: the autosave made as it lands already holds its clip, the
// canvas has the size the recording asks for (a region's own size, half the screen for the whole
// screen), the canvas shows the green, and File > Export writes a movie of the canvas's size with the
// green where the recording put it.
#include "FFmpegReadback.h"
#include "ProgramDefaults.h"
#include "ProgramExport.h"
#include "ProgramRecording.h"
#include "ProgramScreen.h"
#include "support/FileText.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;
using VtEditorTest::readFile;

// What the test puts where the recording looks: a green rectangle of the screen, top-down root
// coordinates.
constexpr int kGreenX = 100;
constexpr int kGreenY = 100;
constexpr int kGreenWidth = 640;
constexpr int kGreenHeight = 360;
KryCaptureTest::Rgb const kGreen{0, 255, 0};

bool isGreen(int r, int g, int b) {
    return r < 60 && g > 190 && b < 60;
}

using ProgramRecording::Landed;
using ProgramRecording::readLanded;

class VeltranoRecordingCanvasRoadTest : public ProgramScreen::RoadTest {
protected:
    void SetUp() override {
        ProgramScreen::RoadTest::SetUp();
        if (IsSkipped())
            return;
        // The recorder's command queue in a /dev/shm the editor and its recorder have to themselves.
        if (!KryCaptureTest::programExists("unshare") || ::geteuid() != 0)
            GTEST_SKIP() << "a command queue of its own needs unshare and the superuser";
        ASSERT_TRUE(m_screen.connected());
        ASSERT_TRUE(m_keys.connected());
    }
    void TearDown() override {
        if (m_green)
            m_keys.destroyWindow(m_green);
    }

    fs::path defaultsFile() const {
        return m_scratch.path() / "home" / ".config" / "Veltrano" / "Veltrano.conf";
    }
    fs::path recordings() const { return m_scratch.path() / "recordings"; }
    fs::path temporaryProjects() const {
        return m_scratch.path() / "home" / ".local" / "share" / "Veltrano" / "Temporary Projects";
    }
    std::string log() const { return readFile(m_log); }

    // The defaults of a user who records without a microphone into a folder of the test's, with no
    // countdown, no welcome window and an autosave timer that does not come round within the road.
    void writeDefaults() { ProgramRecording::writeRecordingDefaults(defaultsFile(), recordings()); }

    // Starts the editor in a mount namespace of its own with a /dev/shm of its own; what it prints
    // goes to the test's log file.
    void startEditor() {
        m_log = m_scratch.path() / "veltrano.log";
        m_logFile.reset(std::fopen(m_log.c_str(), "w"));
        ASSERT_TRUE(ProgramRecording::startEditorWithQueueOfItsOwn(
            m_editor, ProgramScreen::editorEnvironment(m_scratch.path()), m_logFile.get()));
    }

    // The green rectangle, drawn again (what covered it and went may have left it black).
    void paintGreen() {
        if (!m_green)
            m_green = m_keys.createWindow(kGreenX, kGreenY, kGreenWidth, kGreenHeight);
        m_keys.fillRect(m_green, 0, 0, kGreenWidth, kGreenHeight, kGreen);
        m_keys.sync();
    }

    // The bundle whose screen movie the recorder is writing, once it has written some of it.
    fs::path waitForRecording() {
        return ProgramRecording::waitForRecording(recordings(), [&] { paintGreen(); });
    }

    // The autosaved document of the untitled project that names the bundle.
    fs::path waitForAutosave(std::string const& bundleName) {
        return ProgramRecording::waitForAutosave(temporaryProjects(), bundleName);
    }

    // Green pixels of every tenth row of the window.
    int greenInWindow(Window window) {
        int green = 0;
        for (int y = 0; y < m_screen.height(window); y += 10)
            for (ProgramScreen::Rgb const& pixel : m_screen.row(window, y))
                green += isGreen(pixel.red, pixel.green, pixel.blue) ? 1 : 0;
        return green;
    }

    // The road; `size` is the canvas the recording should give, `greenAt` a point of the canvas that
    // the green covers.
    void recordIntoNewProject(int width, int height, int greenX, int greenY) {
        startEditor();
        // The start opens a new untitled project, as File > New Project does.
        Window project = 0;
        ASSERT_TRUE(waitFor([&] { return (project = m_screen.findWindow("Untitled")) != 0; },
                            std::chrono::seconds(60)))
            << log();
        // File > New Recording shows the recorder window; the recording key records.
        ASSERT_TRUE(ProgramRecording::showRecorder(m_keys, m_screen, project))
            << m_screen.describeWindows() << log();
        paintGreen();
        press(m_keys, {"Control_L", "Shift_L", "2"});
        fs::path const bundle = waitForRecording();
        ASSERT_FALSE(bundle.empty()) << log();
        ASSERT_TRUE(waitFor(
            [&] {
                paintGreen();
                return log().find("%running") != std::string::npos;
            },
            std::chrono::seconds(30)))
            << log();
        // A second of pictures with the green in them.
        auto const movieSize = [&] {
            std::error_code error;
            std::uintmax_t const size = fs::file_size(bundle / "screen.mov", error);
            return error ? std::uintmax_t(0) : size;
        };
        std::uintmax_t const started = movieSize();
        waitFor(
            [&] {
                paintGreen();
                return movieSize() > started;
            },
            std::chrono::seconds(20));
        press(m_keys, {"Control_L", "Alt_L", "2"});
        ASSERT_TRUE(waitFor([&] { return fs::exists(bundle / "project.xml"); }, std::chrono::seconds(60)))
            << log();

        // The autosave made as the recording lands holds its clip on the new canvas.
        fs::path const package = waitForAutosave(bundle.filename().string());
        ASSERT_FALSE(package.empty()) << "no autosave names the recording\n" << log();
        Landed const autosaved = readLanded(readFile(package / "~project.xml"));
        EXPECT_GT(autosaved.clips, 0) << "the autosave holds the recording's source but not its clip";
        EXPECT_EQ(autosaved.canvasWidth, float(width));
        EXPECT_EQ(autosaved.canvasHeight, float(height));

        // The canvas shows the recorded green.
        m_keys.destroyWindow(m_green);
        m_green = 0;
        Window const shown = m_screen.findWindow("Untitled");
        ASSERT_NE(shown, 0u) << m_screen.describeWindows();
        EXPECT_TRUE(waitFor([&] { return greenInWindow(shown) > 500; }, std::chrono::seconds(30)))
            << "the canvas shows no picture of the recording: " << greenInWindow(shown) << " green pixels";

        // File > Export: a movie of the canvas's size, green where the recording was.
        fs::path const movie = m_scratch.path() / "home" / "Road.mp4";
        ASSERT_NO_FATAL_FAILURE(ProgramExport::exportThroughSavePanel(
            m_keys, m_screen, shown, "Road", movie, std::chrono::seconds(240), [&] { return log(); }));
        VtMovieReadback::MovieFile file(movie.string());
        int const video = file.bestStream(AVMEDIA_TYPE_VIDEO);
        ASSERT_GE(video, 0);
        EXPECT_EQ(file.stream(video).codecpar->width, width);
        EXPECT_EQ(file.stream(video).codecpar->height, height);
        VtMovieReadback::FrameHolder const frame = file.firstFrame(video);
        ASSERT_TRUE(frame);
        VtMovieReadback::PictureConverter converter;
        std::vector<std::uint8_t> const rgb = converter.convert(*frame, AV_PIX_FMT_RGB24);
        std::size_t const at = (std::size_t(greenY) * std::size_t(frame->width) + std::size_t(greenX)) * 3;
        ASSERT_LT(at + 2, rgb.size());
        EXPECT_TRUE(isGreen(rgb[at], rgb[at + 1], rgb[at + 2]))
            << "the export's pixel (" << greenX << ", " << greenY << ") is " << int(rgb[at]) << ", "
            << int(rgb[at + 1]) << ", " << int(rgb[at + 2]);

        ::kill(m_editor.pid(), SIGKILL);
        waitFor([&] { return !m_editor.running(); }, std::chrono::seconds(10));
    }

    Screen m_screen;
    KryCaptureTest::XTestClient m_keys;
    KryCaptureTest::TestProcess m_editor;
    fs::path m_log;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_logFile{nullptr, std::fclose};
    unsigned long m_green = 0;
};

// A region the user recorded before: the canvas takes the region's own size.
TEST_F(VeltranoRecordingCanvasRoadTest, ARegionRecordingGivesANewProjectACanvasOfTheRegionsSize) {
    writeDefaults();
    ProgramDefaults::setRecentRegion(defaultsFile(), kGreenX, kGreenY, kGreenWidth, kGreenHeight);
    recordIntoNewProject(kGreenWidth, kGreenHeight, kGreenWidth / 2, kGreenHeight / 2);
}

// The whole 1920 x 1080 screen: the canvas is half of it, 50 % of the region by default.
TEST_F(VeltranoRecordingCanvasRoadTest, AFullScreenRecordingGivesANewProjectHalfTheScreen) {
    writeDefaults();
    recordIntoNewProject(960, 540, (kGreenX + kGreenWidth / 2) / 2, (kGreenY + kGreenHeight / 2) / 2);
}

} // namespace
