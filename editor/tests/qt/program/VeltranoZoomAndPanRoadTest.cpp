// A user's road from a recording to an automatic zoom and pan, through the real program and the real
// VtRecorder under a private X server with a window manager, driven through XTest: File > New
// Recording records the whole screen while a scene of the test's own fills it (three coloured squares
// on grey) and the pointer rests at each square in turn and clicks it; the recording lands on the
// new project's timeline, Edit > Select All selects it and Effects > Apply Automatic Zoom and Pan
// plans the zoom. No error sheet shows; played, the canvas shows each clicked square enlarged at
// its zoom, in the order of the clicks, and the first frame still shows the whole screen; the
// exported movie's frames show the same.
#include "FFmpegReadback.h"
#include "ProgramExport.h"
#include "ProgramRecording.h"
#include "ProgramScreen.h"
#include "ProgramText.h"
#include "support/FileText.h"
#include "support/PulseServer.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <QImage>
#include <QRect>
#include <X11/Xlib.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace ZoomAndPanRoad {

using ProgramScreen::press;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;
using VtEditorTest::readFile;

// The scene the recording shows: the whole 1920 x 1080 screen grey, a square of each colour where the
// pointer clicks, far apart on the screen.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kSquare = 160;
struct Place {
    int x, y; // the square's centre on the screen
    KryCaptureTest::Rgb colour;
};
std::array<Place, 3> const kPlaces = {
    {{420, 300, {230, 20, 20}}, {1500, 320, {20, 230, 20}}, {960, 820, {20, 20, 230}}}};
KryCaptureTest::Rgb const kGrey{96, 96, 96};

// A square's rectangle on the screen.
QRect squareOf(Place const& place) {
    return QRect(place.x - kSquare / 2, place.y - kSquare / 2, kSquare, kSquare);
}

// The scene's grey: the screen but the squares, as rectangles in bands between the squares' top and
// bottom edges. The recorder may take a picture between any two of the scene's drawing requests, so
// a repaint never draws grey where a square shows.
std::vector<QRect> greyAroundTheSquares() {
    std::vector<int> edges = {0, kScreenHeight};
    for (Place const& place : kPlaces) {
        edges.push_back(squareOf(place).top());
        edges.push_back(squareOf(place).bottom() + 1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<QRect> grey;
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        int const top = edges[band], height = edges[band + 1] - edges[band];
        std::vector<std::pair<int, int>> squares; // the columns [left, right) the squares take
        for (Place const& place : kPlaces)
            if (QRect const square = squareOf(place); square.top() <= top && top <= square.bottom())
                squares.emplace_back(square.left(), square.right() + 1);
        std::sort(squares.begin(), squares.end());
        int left = 0;
        for (auto const& [from, to] : squares) {
            if (from > left)
                grey.emplace_back(left, top, from - left, height);
            left = std::max(left, to);
        }
        if (left < kScreenWidth)
            grey.emplace_back(left, top, kScreenWidth - left, height);
    }
    return grey;
}

// Which square's colour a pixel has, -1 for none: each square is one strong primary.
int placeOf(int r, int g, int b) {
    if (r > 170 && g < 90 && b < 90)
        return 0;
    if (g > 170 && r < 90 && b < 90)
        return 1;
    if (b > 170 && r < 90 && g < 90)
        return 2;
    return -1;
}

// Whether a pixel has the scene's grey, as the recording and its scaling keep it.
bool isSceneGrey(QRgb pixel) {
    int const r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    return std::abs(r - kGrey.red) <= 12 && std::abs(g - kGrey.green) <= 12 && std::abs(b - kGrey.blue) <= 12;
}

// The longest run of indices, among those whose count is at least half the largest, that holds the
// largest: [first, last], or {-1, -1} when no count reaches `least`.
std::pair<int, int> denseRun(std::vector<int> const& counts, int least) {
    auto const most = std::max_element(counts.begin(), counts.end());
    if (most == counts.end() || *most < least)
        return {-1, -1};
    int const peak = int(most - counts.begin());
    int first = peak, last = peak;
    while (first > 0 && counts[std::size_t(first - 1)] * 2 >= *most)
        --first;
    while (last + 1 < int(counts.size()) && counts[std::size_t(last + 1)] * 2 >= *most)
        ++last;
    return {first, last};
}

// The canvas in a picture of the project window: where the recording's grey covers the rows above
// `belowRow`. The media bin's and the timeline's thumbnails show the recording too, but small: only
// the columns and rows where the grey covers at least half as much as where it covers most count.
// Empty when the grey shows nowhere, as on a canvas that shows no recording.
QRect canvasArea(QImage const& image, int belowRow) {
    int const rows = std::min(belowRow, image.height());
    std::vector<int> columns(std::size_t(image.width()), 0);
    for (int y = 0; y < rows; ++y) {
        auto const* line = reinterpret_cast<QRgb const*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            columns[std::size_t(x)] += isSceneGrey(line[x]) ? 1 : 0;
    }
    auto const [left, right] = denseRun(columns, 40);
    if (left < 0)
        return {};
    std::vector<int> lines(std::size_t(rows), 0);
    for (int y = 0; y < rows; ++y) {
        auto const* line = reinterpret_cast<QRgb const*>(image.constScanLine(y));
        for (int x = left; x <= right; ++x)
            lines[std::size_t(y)] += isSceneGrey(line[x]) ? 1 : 0;
    }
    auto const [top, bottom] = denseRun(lines, 40);
    if (top < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

using Counts = std::array<int, 3>;

// The pixels of each square's colour in the image's area.
Counts countColours(QImage const& image, QRect const& area) {
    Counts counts{0, 0, 0};
    QRect const inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        auto const* line = reinterpret_cast<QRgb const*>(image.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (int const place = placeOf(qRed(line[x]), qGreen(line[x]), qBlue(line[x])); place >= 0)
                ++counts[std::size_t(place)];
    }
    return counts;
}

std::string describe(Counts const& counts) {
    std::ostringstream text;
    text << "red " << counts[0] << ", green " << counts[1] << ", blue " << counts[2];
    return text.str();
}

// The largest count of each colour over a run of looks, and at which look it was first reached.
struct Peaks {
    Counts largest{0, 0, 0};
    std::array<int, 3> at{-1, -1, -1};
    int looks = 0;
    void add(Counts const& counts) {
        for (std::size_t i = 0; i < counts.size(); ++i)
            if (counts[i] > largest[i]) {
                largest[i] = counts[i];
                at[i] = looks;
            }
        ++looks;
    }
};

// Each square shows enlarged at its peak (its area more than half as large again as at the start)
// and the peaks come in the order of the clicks: empty when so, else what was seen.
std::string zoomFailure(Counts const& start, Peaks const& peaks) {
    std::ostringstream failure;
    for (std::size_t i = 0; i < start.size(); ++i)
        if (start[i] <= 0 || peaks.largest[i] * 2 < start[i] * 3)
            failure << "square " << i << " is not enlarged: " << start[i] << " pixels at the start, "
                    << peaks.largest[i] << " at most\n";
    if (!(peaks.at[0] < peaks.at[1] && peaks.at[1] < peaks.at[2]))
        failure << "the squares' peaks come at looks " << peaks.at[0] << ", " << peaks.at[1] << ", "
                << peaks.at[2] << " of " << peaks.looks << ", not in the order of the clicks\n";
    return failure.str();
}

class VeltranoZoomAndPanRoadTest : public ProgramScreen::RoadTest {
protected:
    void SetUp() override {
        ProgramScreen::RoadTest::SetUp();
        if (IsSkipped())
            return;
        // The recorder's command queue in a /dev/shm the editor and its recorder have to themselves.
        if (!KryCaptureTest::programExists("unshare") || ::geteuid() != 0)
            GTEST_SKIP() << "a command queue of its own needs unshare and the superuser";
        // The canvas is watched while the project plays, which runs on the sound output's clock.
        if (!KryCaptureTest::PulseServer::shared().running())
            GTEST_SKIP() << "no sound server: " << KryCaptureTest::PulseServer::shared().why();
        ASSERT_TRUE(m_screen.connected());
        ASSERT_TRUE(m_input.connected());
        ASSERT_TRUE(m_display);
    }
    void TearDown() override {
        if (m_scene)
            m_input.destroyWindow(m_scene);
        if (m_editor.running()) {
            ::kill(m_editor.pid(), SIGKILL);
            waitFor([&] { return !m_editor.running(); }, std::chrono::seconds(10));
        }
    }

    fs::path defaultsFile() const {
        return m_scratch.path() / "home" / ".config" / "Veltrano" / "Veltrano.conf";
    }
    fs::path recordings() const { return m_scratch.path() / "recordings"; }
    std::string log() const { return readFile(m_log); }

    // A user who records the whole screen without a microphone into a folder of the test's, with no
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

    // The scene over the whole screen, drawn again (a window that came and went may have left a hole)
    // while it is being recorded: the grey around the squares, then the squares, so that no picture
    // of a repaint lacks a square the scene has.
    void paintScene() {
        if (!m_scene)
            m_scene = m_input.createWindow(0, 0, kScreenWidth, kScreenHeight);
        m_input.raise(m_scene);
        for (QRect const& grey : greyAroundTheSquares())
            m_input.fillRect(m_scene, grey.x(), grey.y(), grey.width(), grey.height(), kGrey);
        for (Place const& place : kPlaces) {
            QRect const square = squareOf(place);
            m_input.fillRect(m_scene, square.x(), square.y(), square.width(), square.height(), place.colour);
        }
        m_input.sync();
    }

    // The bundle whose screen movie the recorder is writing, once it has written some of it.
    fs::path waitForRecording() {
        return ProgramRecording::waitForRecording(recordings(), [&] { paintScene(); });
    }

    // The pointer rests at the square a moment, as a user looks before clicking, clicks it and rests
    // there a while after: the recording's time, not an event to wait for.
    void restAndClick(Place const& place) {
        m_input.moveTo(place.x, place.y);
        m_input.sync();
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        m_input.click(1);
        m_input.sync();
        std::this_thread::sleep_for(std::chrono::milliseconds(2300));
    }

    // Records about ten seconds of the scene with the three clicks into the new project; the bundle.
    fs::path record(Window project) {
        EXPECT_TRUE(ProgramRecording::showRecorder(m_input, m_screen, project))
            << m_screen.describeWindows() << log();
        paintScene();
        press(m_input, {"Control_L", "Shift_L", "2"});
        fs::path const bundle = waitForRecording();
        if (bundle.empty())
            return bundle;
        EXPECT_TRUE(waitFor(
            [&] {
                paintScene();
                return log().find("%running") != std::string::npos;
            },
            std::chrono::seconds(30)))
            << log();
        // The first pictures of the whole scene before the pointer moves.
        std::uintmax_t const started = ProgramRecording::screenMovieSize(bundle);
        waitFor(
            [&] {
                paintScene();
                return ProgramRecording::screenMovieSize(bundle) > started;
            },
            std::chrono::seconds(20));
        m_input.moveTo(kScreenWidth - 40, kScreenHeight - 40);
        m_input.sync();
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        for (Place const& place : kPlaces)
            restAndClick(place);
        // The pointer goes back to a corner and stays: the plan zooms out again after the last click.
        m_input.moveTo(kScreenWidth - 40, kScreenHeight - 40);
        m_input.sync();
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        press(m_input, {"Control_L", "Alt_L", "2"});
        EXPECT_TRUE(waitFor([&] { return fs::exists(bundle / "project.xml"); }, std::chrono::seconds(60)))
            << log();
        return bundle;
    }

    QImage grab(Window window) { return ProgramText::grab(m_display.get(), window); }

    // The canvas's colours once they have settled, with every square showing on it (the media bin's
    // thumbnail and the timeline's show the recording too, but they are not the canvas); `area` is
    // where the canvas was found.
    Counts settledCanvas(Window window, QRect& area) {
        Counts counts{0, 0, 0};
        int const below = m_screen.height(window) * 3 / 5;
        ProgramScreen::settledCount(
            [&] {
                QImage const picture = grab(window);
                area = canvasArea(picture, below);
                counts = countColours(picture, area);
                unsigned mixed = unsigned(area.x()) * 65599u + unsigned(area.y());
                mixed = (mixed * 65599u + unsigned(area.width())) * 65599u + unsigned(area.height());
                for (int const count : counts)
                    mixed = mixed * 65599u + unsigned(count);
                return int(mixed & 0x7fffffffu);
            },
            [&](int) { return !area.isEmpty() && counts[0] > 100 && counts[1] > 100 && counts[2] > 100; },
            std::chrono::seconds(30));
        return counts;
    }

    Screen m_screen;
    KryCaptureTest::XTestClient m_input;
    std::unique_ptr<Display, int (*)(Display*)> m_display{
        XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str()), XCloseDisplay};
    KryCaptureTest::TestProcess m_editor;
    fs::path m_log;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_logFile{nullptr, std::fclose};
    unsigned long m_scene = 0;
};

TEST_F(VeltranoZoomAndPanRoadTest, TheZoomShowsEachClickedPlaceOnTheCanvasAndInTheExport) {
    writeDefaults();
    startEditor();
    Window project = 0;
    ASSERT_TRUE(
        waitFor([&] { return (project = m_screen.findWindow("Untitled")) != 0; }, std::chrono::seconds(60)))
        << log();
    fs::path const bundle = record(project);
    ASSERT_FALSE(bundle.empty()) << log();
    ASSERT_TRUE(fs::exists(bundle / "project.xml"));
    m_input.destroyWindow(m_scene);
    m_scene = 0;

    // The project window comes back whole on the screen, as it was before the recording.
    ASSERT_TRUE(
        waitFor([&] { return (project = m_screen.findWindow("Untitled")) != 0; }, std::chrono::seconds(60)))
        << m_screen.describeWindows();
    int x = 0, y = 0, width = 0, height = 0;
    EXPECT_TRUE(waitFor(
        [&] {
            m_input.windowBounds(project, &x, &y, &width, &height);
            return x >= 0 && y >= 0 && x + width <= kScreenWidth && y + height <= kScreenHeight;
        },
        std::chrono::seconds(20)))
        << "the project window came back at (" << x << ", " << y << ") " << width << " x " << height
        << ", past the screen's edge";

    // The recording on the canvas: the whole screen at the start, each square at its place.
    QRect canvas;
    Counts const before = settledCanvas(project, canvas);
    ASSERT_TRUE(before[0] > 100 && before[1] > 100 && before[2] > 100)
        << "the canvas does not show the recorded squares: " << describe(before)
        << " in the canvas found at (" << canvas.x() << ", " << canvas.y() << ") " << canvas.width() << " x "
        << canvas.height();

    // Edit > Select All, then Effects > Apply Automatic Zoom and Pan, the menu's last item but its
    // Remove submenu.
    ASSERT_TRUE(waitFor([&] { return m_input.activate(project) && m_screen.hasFocus(project); },
                        std::chrono::seconds(20)));
    press(m_input, {"Control_L", "a"});
    ASSERT_TRUE(ProgramScreen::openMenu(m_input, m_screen, {"Alt_L", "c"}))
        << "the Effects menu did not show";
    press(m_input, {"Up"});
    press(m_input, {"Up"});
    press(m_input, {"Return"});
    // The engine plans while its progress window shows; the project window has the keyboard back
    // once it is done.
    waitFor([&] { return !m_screen.hasFocus(project); }, std::chrono::seconds(10));
    ASSERT_TRUE(waitFor([&] { return m_screen.hasFocus(project); }, std::chrono::seconds(300)))
        << m_screen.describeWindows();
    ASSERT_EQ(m_screen.findWindow("Autoframe Error", true), 0u) << m_screen.describeWindows();
    ASSERT_EQ(m_screen.findWindow("Autoframe Conflict", true), 0u) << m_screen.describeWindows();

    // Not zoomed before the first click's zoom: the first frame still shows every square as it was.
    Counts const start = settledCanvas(project, canvas);
    for (std::size_t i = 0; i < start.size(); ++i)
        EXPECT_NEAR(start[i], before[i], before[i] / 5 + 20) << "square " << i << " at the start";

    // Played: each square enlarged at its zoom, in the order of the clicks.
    Peaks shown;
    press(m_input, {"space"});
    auto const playEnd = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (std::chrono::steady_clock::now() < playEnd && zoomFailure(start, shown) != "")
        shown.add(countColours(grab(project), canvas));
    EXPECT_EQ(zoomFailure(start, shown), "") << "the canvas at the start: " << describe(start);
    press(m_input, {"space"});
    press(m_input, {"Return"});

    // File > Export: the movie's frames show the same zooms.
    fs::path const movie = m_scratch.path() / "home" / "Road.mp4";
    ASSERT_NO_FATAL_FAILURE(ProgramExport::exportThroughSavePanel(
        m_input, m_screen, project, "Road", movie, std::chrono::seconds(300), [&] { return log(); }));
    VtMovieReadback::MovieFile file(movie.string());
    int const video = file.bestStream(AVMEDIA_TYPE_VIDEO);
    ASSERT_GE(video, 0);
    VtMovieReadback::PictureConverter converter;
    std::vector<Counts> frames;
    file.decode({video}, [&](int, AVFrame& frame) {
        std::vector<std::uint8_t> const rgb = converter.convert(frame, AV_PIX_FMT_RGB24);
        Counts counts{0, 0, 0};
        for (std::size_t at = 0; at + 2 < rgb.size(); at += 3)
            if (int const place = placeOf(rgb[at], rgb[at + 1], rgb[at + 2]); place >= 0)
                ++counts[std::size_t(place)];
        frames.push_back(counts);
    });
    ASSERT_GT(frames.size(), 30u);
    Peaks exported;
    for (Counts const& counts : frames)
        exported.add(counts);
    EXPECT_EQ(zoomFailure(frames.front(), exported), "")
        << "the movie's first frame: " << describe(frames.front());
}

} // namespace ZoomAndPanRoad
