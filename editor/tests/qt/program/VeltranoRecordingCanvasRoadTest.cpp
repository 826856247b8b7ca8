// A user's road from a new project through a recording to a picture, through the real program and the
// real VtRecorder under a private X server with a window manager, driven with the keyboard through
// XTest: the new project a start opens, File > New Recording, the recording started with the
// recording key and stopped with Ctrl+Alt+2, while a green window of the test's own stands in the
// recorded area. The
// recording lands in the new project: the autosave made as it lands already holds its clip, the
// canvas has the size the recording asks for (a region's own size, half the screen for the whole
// screen), the canvas shows the green, and File > Export writes a movie of the canvas's size with the
// green where the recording put it. With the sample open the recording lands among its media, and
// the project window it restores shows the frames at the playhead at each ruler click. A recording
// of red over blue stands that way up on the canvas and in both of its thumbnails.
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
#include <vector>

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
KryCaptureTest::Rgb const kRed{255, 0, 0};
KryCaptureTest::Rgb const kBlue{0, 0, 255};

// The media bin at the window's left and the toolbar, timeline and status bar below the preview, in
// points of the window.
constexpr std::size_t kMediaBinWidth = 340;
constexpr int kBelowCanvas = 300;
// The media bin's tiles start below its list of categories.
constexpr int kMediaBinTop = 170;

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

    // Starts the editor in a mount namespace of its own with a /dev/shm of its own, on the documents
    // given (none: a new project); what it prints goes to the test's log file.
    void startEditor(std::vector<std::string> const& documents = {},
                     std::string const& program = VT_VELTRANO_PATH, std::string const& before = {}) {
        m_log = m_scratch.path() / "veltrano.log";
        m_logFile.reset(std::fopen(m_log.c_str(), "w"));
        ASSERT_TRUE(ProgramRecording::startEditorWithQueueOfItsOwn(
            m_editor, ProgramScreen::editorEnvironment(m_scratch.path()), m_logFile.get(), documents, program,
            before));
    }

    // The program installed in a folder of the test's, as a package lays it out: the editor a copy of
    // the one built, beside the programs it starts, and the resources in the share folder next to its
    // own. The editor's file.
    fs::path installProgram() {
        fs::path const built = fs::path(VT_VELTRANO_PATH).parent_path();
        fs::path const bin = m_scratch.path() / "installed" / "bin";
        fs::create_directories(bin);
        fs::copy_file(VT_VELTRANO_PATH, bin / "Veltrano");
        for (char const* program : {"VtRecorder", "VtExporter", "KryCrashReporter"})
            fs::create_symlink(built / program, bin / program);
        fs::create_directory_symlink(built.parent_path() / "share", bin.parent_path() / "share");
        return bin / "Veltrano";
    }

    // The green rectangle, drawn again (what covered it and went may have left it black).
    void paintGreen() {
        if (!m_green)
            m_green = m_keys.createWindow(kGreenX, kGreenY, kGreenWidth, kGreenHeight);
        m_keys.fillRect(m_green, 0, 0, kGreenWidth, kGreenHeight, kGreen);
        // A road that looks for the picture's way up has its top half red and its bottom half blue.
        if (m_redOverBlue) {
            m_keys.fillRect(m_green, 0, 0, kGreenWidth, kGreenHeight / 2, kRed);
            m_keys.fillRect(m_green, 0, kGreenHeight / 2, kGreenWidth, kGreenHeight - kGreenHeight / 2,
                            kBlue);
        }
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

    // Green pixels of every tenth row of the window's canvas: right of the media bin and above the
    // toolbar and the timeline, where the clip's thumbnails (green too) are not.
    int greenOnCanvas(Window window) {
        int green = 0;
        int const bottom = m_screen.height(window) - kBelowCanvas;
        for (int y = 0; y < bottom; y += 10) {
            std::vector<ProgramScreen::Rgb> const pixels = m_screen.row(window, y);
            for (std::size_t x = kMediaBinWidth; x < pixels.size(); ++x)
                green += isGreen(pixels[x].red, pixels[x].green, pixels[x].blue) ? 1 : 0;
        }
        return green;
    }

    // Which of the recorded red and blue comes first down the window's column x between the rows:
    // 'r', 'b', or 0 when neither shows there.
    char firstRedOrBlueDown(Window window, int x, int from, int to) {
        char first = 0;
        m_screen.countInColumn(window, x, from, to, [&](int r, int g, int b) {
            if (first == 0 && r > 190 && g < 60 && b < 60)
                first = 'r';
            else if (first == 0 && r < 60 && g < 60 && b > 190)
                first = 'b';
            return false;
        });
        return first;
    }

    // File > New Recording in the project window, the recording key, a second of pictures with the
    // green in them and Ctrl+Alt+2: the recording's bundle once it has landed, or empty (the test has
    // failed then).
    fs::path record(Window project) {
        // File > New Recording shows the recorder window; the recording key records.
        if (!ProgramRecording::showRecorder(m_keys, m_screen, project)) {
            ADD_FAILURE() << "the recorder did not show\n" << m_screen.describeWindows() << log();
            return {};
        }
        paintGreen();
        press(m_keys, {"Control_L", "Shift_L", "2"});
        fs::path const bundle = waitForRecording();
        if (bundle.empty()) {
            ADD_FAILURE() << "no recording started\n" << log();
            return {};
        }
        if (!waitFor(
                [&] {
                    paintGreen();
                    return log().find("%running") != std::string::npos;
                },
                std::chrono::seconds(30))) {
            ADD_FAILURE() << "the recorder did not run\n" << log();
            return {};
        }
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
        if (!waitFor([&] { return fs::exists(bundle / "project.xml"); }, std::chrono::seconds(60))) {
            ADD_FAILURE() << "the recording did not land\n" << log();
            return {};
        }
        return bundle;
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
        fs::path const bundle = record(project);
        ASSERT_FALSE(bundle.empty());

        // The autosave made as the recording lands holds its clip on the new canvas.
        fs::path const package = waitForAutosave(bundle.filename().string());
        ASSERT_FALSE(package.empty()) << "no autosave names the recording\n" << log();
        Landed const autosaved = readLanded(readFile(package / "~project.xml"));
        EXPECT_GT(autosaved.clips, 0) << "the autosave holds the recording's source but not its clip";
        EXPECT_EQ(autosaved.canvasWidth, float(width));
        EXPECT_EQ(autosaved.canvasHeight, float(height));

        // The canvas shows the recorded green, without Play.
        m_keys.destroyWindow(m_green);
        m_green = 0;
        Window const shown = m_screen.findWindow("Untitled");
        ASSERT_NE(shown, 0u) << m_screen.describeWindows();
        EXPECT_TRUE(waitFor([&] { return greenOnCanvas(shown) > 500; }, std::chrono::seconds(30)))
            << "the canvas shows no picture of the recording: " << greenOnCanvas(shown) << " green pixels";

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
    bool m_redOverBlue = false;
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

// An update replaces the program's file as the editor starts, as a package manager or a build does: a
// new file renamed over the one the editor is started from, before the editor has come to ask where it
// lies. The editor still finds its recorder beside that file, and the recording starts and lands.
TEST_F(VeltranoRecordingCanvasRoadTest, ARecordingStartsAfterAnUpdateReplacedTheProgramsFileAsItStarted) {
    writeDefaults();
    ProgramDefaults::setRecentRegion(defaultsFile(), kGreenX, kGreenY, kGreenWidth, kGreenHeight);
    fs::path const program = installProgram();
    fs::path const update = program.parent_path() / "Veltrano.new";
    fs::copy_file(VT_VELTRANO_PATH, update);
    // The old file, held open, is what starts: by then the new one stands at its name.
    startEditor({}, "/proc/self/fd/3",
                "exec 3<'" + program.string() + "' && mv '" + update.string() + "' '" + program.string() +
                    "' && ");
    Window project = 0;
    ASSERT_TRUE(
        waitFor([&] { return (project = m_screen.findWindow("Untitled")) != 0; }, std::chrono::seconds(60)))
        << log();
    ASSERT_FALSE(fs::exists(update));
    fs::path const bundle = record(project);
    ASSERT_FALSE(bundle.empty());

    ::kill(m_editor.pid(), SIGKILL);
    waitFor([&] { return !m_editor.running(); }, std::chrono::seconds(10));
}

// With a project open the recording lands among its media; its window, minimised while the recorder
// records and restored as the recording lands, shows the frames at the playhead again at each ruler
// click.
TEST_F(VeltranoRecordingCanvasRoadTest, AfterARecordingLandsTheOpenProjectsCanvasFollowsThePlayhead) {
    writeDefaults();
    ProgramDefaults::setRecentRegion(defaultsFile(), kGreenX, kGreenY, kGreenWidth, kGreenHeight);
    std::string output;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
    startEditor({(m_scratch.path() / "sample" / "sample.vlproj").string()});
    Window project = 0;
    ASSERT_TRUE(
        waitFor([&] { return (project = m_screen.findWindow("sample")) != 0; }, std::chrono::seconds(60)))
        << log();
    int constexpr kRow = 100;
    int left = -1;
    int right = -1;
    ASSERT_TRUE(waitFor([&] { return ProgramScreen::findColourBars(m_screen, project, kRow, left, right); },
                        std::chrono::seconds(60)))
        << "the colour bars did not show";
    ASSERT_GT(ProgramScreen::waitForPictureClip(m_screen, project, 45, std::chrono::seconds(60)), 0);
    ProgramScreen::Ruler const ruler = ProgramScreen::findRuler(m_screen, project, 3.0);
    ASSERT_GT(ruler.row, 0) << "no ruler above the tracks";
    auto const shows = [&](ProgramScreen::Rgb const& colour) {
        return waitFor(
            [&] {
                return ProgramScreen::nearColour(
                    ProgramScreen::sampleBarsProbe(m_screen, project, kRow, left, right), colour);
            },
            std::chrono::seconds(10));
    };
    ProgramScreen::Rgb const white{255, 255, 255};
    ProgramScreen::Rgb const yellow{255, 255, 0};
    ProgramScreen::Rgb const cyan{0, 255, 255};
    ProgramScreen::clickRuler(m_keys, m_screen, project, ruler, 1.0);
    ASSERT_TRUE(shows(yellow)) << "a ruler click at 1 s did not show its frame";

    fs::path const bundle = record(project);
    ASSERT_FALSE(bundle.empty());
    m_keys.destroyWindow(m_green);
    m_green = 0;
    ASSERT_TRUE(waitFor([&] { return m_screen.viewable(project); }, std::chrono::seconds(30)))
        << "the project window did not come back\n"
        << m_screen.describeWindows();
    EXPECT_TRUE(shows(yellow)) << "the project window came back without the frame at the playhead";
    ProgramScreen::clickRuler(m_keys, m_screen, project, ruler, 2.5);
    EXPECT_TRUE(shows(cyan)) << "after the recording a ruler click at 2.5 s did not show its frame";
    ProgramScreen::clickRuler(m_keys, m_screen, project, ruler, 0.2);
    EXPECT_TRUE(shows(white)) << "after the recording a ruler click at 0.2 s did not show its frame";

    ::kill(m_editor.pid(), SIGKILL);
    waitFor([&] { return !m_editor.running(); }, std::chrono::seconds(10));
}

// The recorded picture, red over blue, stands the same way up on the canvas, in the media bin's
// thumbnail and in the clip's thumbnail at the timeline's left end.
TEST_F(VeltranoRecordingCanvasRoadTest, TheRecordingsThumbnailsStandTheWayUpItsPictureDoes) {
    writeDefaults();
    ProgramDefaults::setRecentRegion(defaultsFile(), kGreenX, kGreenY, kGreenWidth, kGreenHeight);
    m_redOverBlue = true;
    startEditor();
    Window project = 0;
    ASSERT_TRUE(
        waitFor([&] { return (project = m_screen.findWindow("Untitled")) != 0; }, std::chrono::seconds(60)))
        << log();
    ASSERT_FALSE(record(project).empty());
    m_keys.destroyWindow(m_green);
    m_green = 0;
    Window shown = 0;
    ASSERT_TRUE(
        waitFor([&] { return (shown = m_screen.findWindow("Untitled")) != 0; }, std::chrono::seconds(30)))
        << m_screen.describeWindows();
    int const h = m_screen.height(shown);
    // The canvas: down its middle column, right of the media bin.
    int canvasColumn = -1;
    ASSERT_TRUE(waitFor(
        [&] {
            std::vector<ProgramScreen::Rgb> const row = m_screen.row(shown, h / 4);
            for (std::size_t x = kMediaBinWidth; x < row.size() && canvasColumn < 0; ++x)
                if (row[x].red > 190 && row[x].green < 60 && row[x].blue < 60)
                    canvasColumn = int(x) + 20;
            return canvasColumn > 0;
        },
        std::chrono::seconds(30)))
        << "the canvas shows no red";
    EXPECT_EQ(firstRedOrBlueDown(shown, canvasColumn, 0, h - kBelowCanvas), 'r');
    // The media bin's tile, in the bin below its categories (the selected one's blue), and the clip at
    // the timeline's left end.
    EXPECT_TRUE(waitFor([&] { return firstRedOrBlueDown(shown, 40, kMediaBinTop, h - kBelowCanvas) == 'r'; },
                        std::chrono::seconds(30)))
        << "the media bin's thumbnail starts with "
        << firstRedOrBlueDown(shown, 40, kMediaBinTop, h - kBelowCanvas);
    EXPECT_TRUE(waitFor([&] { return firstRedOrBlueDown(shown, 45, h - 243, h - 32) == 'r'; },
                        std::chrono::seconds(30)))
        << "the timeline's thumbnail starts with " << firstRedOrBlueDown(shown, 45, h - 243, h - 32);

    ::kill(m_editor.pid(), SIGKILL);
    waitFor([&] { return !m_editor.running(); }, std::chrono::seconds(10));
}

} // namespace
