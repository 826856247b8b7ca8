// A user's recording on a scaled desktop, through the real program and the real VtRecorder under a
// private X server with a window manager: the 1920 x 1080 screen shows a backdrop of four colours, one
// to a quarter, and the desktop is scaled to 100, 125, 150 or 200 % (by QT_SCALE_FACTOR, or by the
// Xft.dpi a desktop's settings publish). A recording of the whole screen has the screen's device size
// and holds all four quarters, a recording of a region holds exactly the region's device pixels, and
// the new project the recording lands in gets a canvas of the recording's real size. The region
// menu's presets name the pixels recorded, at 100 % and at 200 %: its "HD 720p (1280x720)" is there,
// the selection's panel beside it says 1280 x 720, and it records 1280 x 720 device pixels from the
// screen's top left. The pictures are read back from the bundle
// exported by VtExporter.
#include "FFmpegReadback.h"
#include "ProgramDefaults.h"
#include "ProgramRecording.h"
#include "ProgramScreen.h"
#include "ProgramText.h"
#include "support/FileText.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// How the desktop is scaled: an environment variable of the editor's, or the Xft.dpi of the X
// server's resources.
struct DesktopScale {
    char const* name;
    char const* qtScaleFactor; // null: not set
    int xftDpi;                // 0: not published
    double ratio;
};

// The backdrop's quarters, left to right, top to bottom.
std::array<KryCaptureTest::Rgb, 4> const kQuarterColours = {
    KryCaptureTest::Rgb{255, 0, 0}, KryCaptureTest::Rgb{0, 255, 0}, KryCaptureTest::Rgb{0, 0, 255},
    KryCaptureTest::Rgb{255, 255, 0}};
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
// The region, in device pixels: it crosses the quarters' meeting point, a third of it on each side
// across and half above and below. Every scale of the table gives it whole points.
constexpr int kRegionX = 720;
constexpr int kRegionY = 360;
constexpr int kRegionWidth = 480;
constexpr int kRegionHeight = 360;

// Which quarter's colour a device pixel of the screen shows.
KryCaptureTest::Rgb quarterColourAt(int x, int y) {
    return kQuarterColours[std::size_t((y >= kScreenHeight / 2 ? 2 : 0) + (x >= kScreenWidth / 2 ? 1 : 0))];
}

bool nearColour(std::uint8_t const* pixel, KryCaptureTest::Rgb const& colour) {
    return std::abs(int(pixel[0]) - int(colour.red)) < 60 &&
           std::abs(int(pixel[1]) - int(colour.green)) < 60 &&
           std::abs(int(pixel[2]) - int(colour.blue)) < 60;
}

// Publishes Xft.dpi in the X server's resources, as a desktop's settings do, while it lives; the
// resources it found come back after.
class PublishedDpi {
public:
    explicit PublishedDpi(int dpi)
        : m_display(XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str())) {
        if (!m_display || dpi == 0)
            return;
        m_atom = XInternAtom(m_display, "RESOURCE_MANAGER", False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_display, DefaultRootWindow(m_display), m_atom, 0, 1 << 20, False, XA_STRING,
                               &type, &format, &count, &after, &data) == Success &&
            data != nullptr) {
            m_previous = std::string(reinterpret_cast<char*>(data), count);
            XFree(data);
        }
        std::string const resources = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
        XChangeProperty(m_display, DefaultRootWindow(m_display), m_atom, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<unsigned char const*>(resources.data()), int(resources.size()));
        XSync(m_display, False);
        m_published = true;
    }
    ~PublishedDpi() {
        if (!m_display)
            return;
        if (m_published && m_previous) {
            XChangeProperty(m_display, DefaultRootWindow(m_display), m_atom, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<unsigned char const*>(m_previous->data()),
                            int(m_previous->size()));
        } else if (m_published) {
            XDeleteProperty(m_display, DefaultRootWindow(m_display), m_atom);
        }
        XSync(m_display, False);
        XCloseDisplay(m_display);
    }
    PublishedDpi(PublishedDpi const&) = delete;
    PublishedDpi& operator=(PublishedDpi const&) = delete;

private:
    Display* m_display;
    Atom m_atom = None;
    bool m_published = false;
    std::optional<std::string> m_previous;
};

class VeltranoScaledRecordingRoadTest : public ProgramScreen::RoadTest,
                                        public ::testing::WithParamInterface<DesktopScale> {
protected:
    void SetUp() override {
        ProgramScreen::RoadTest::SetUp();
        if (IsSkipped())
            return;
        if (!KryCaptureTest::programExists("unshare") || ::geteuid() != 0)
            GTEST_SKIP() << "a command queue of its own needs unshare and the superuser";
        ASSERT_TRUE(m_screen.connected());
        ASSERT_TRUE(m_keys.connected());
    }
    void TearDown() override {
        for (unsigned long const quarter : m_quarters)
            if (quarter)
                m_keys.destroyWindow(quarter);
        if (m_editor.running()) {
            ::kill(m_editor.pid(), SIGKILL);
            ProgramScreen::waitFor([&] { return !m_editor.running(); }, std::chrono::seconds(10));
        }
        m_dpi.reset();
    }

    fs::path defaultsFile() const {
        return m_scratch.path() / "home" / ".config" / "Veltrano" / "Veltrano.conf";
    }
    fs::path recordings() const { return m_scratch.path() / "recordings"; }
    fs::path temporaryProjects() const {
        return m_scratch.path() / "home" / ".local" / "share" / "Veltrano" / "Temporary Projects";
    }
    std::string log() const { return VtEditorTest::readFile(m_log); }

    // The four quarters, over every window, drawn again (what covered them and went may have left
    // them black).
    void paintBackdrop() {
        for (std::size_t i = 0; i < m_quarters.size(); ++i) {
            int const x = i % 2 == 0 ? 0 : kScreenWidth / 2;
            int const y = i < 2 ? 0 : kScreenHeight / 2;
            if (!m_quarters[i])
                m_quarters[i] = m_keys.createWindow(x, y, kScreenWidth / 2, kScreenHeight / 2);
            m_keys.raise(m_quarters[i]);
            m_keys.fillRect(m_quarters[i], 0, 0, kScreenWidth / 2, kScreenHeight / 2, kQuarterColours[i]);
        }
        // The pointer where no probe of the pictures looks.
        m_keys.moveTo(4, kScreenHeight - 4);
        m_keys.sync();
    }

    // Records through the recorder window with the recording key, over the backdrop, until the movie
    // has grown, and stops with Ctrl+Alt+2: the landed bundle. `beforeRecording` acts on the recorder
    // window once it shows, `afterKey` once the recording key has been pressed.
    fs::path record(std::function<void(Window)> const& beforeRecording = {},
                    std::function<void()> const& afterKey = {}) {
        DesktopScale const scale = GetParam();
        m_dpi = std::make_unique<PublishedDpi>(scale.xftDpi);
        std::vector<std::pair<std::string, std::string>> environment =
            ProgramScreen::editorEnvironment(m_scratch.path());
        if (scale.qtScaleFactor)
            environment.emplace_back("QT_SCALE_FACTOR", scale.qtScaleFactor);
        m_log = m_scratch.path() / "veltrano.log";
        m_logFile.reset(std::fopen(m_log.c_str(), "w"));
        EXPECT_TRUE(ProgramRecording::startEditorWithQueueOfItsOwn(m_editor, environment, m_logFile.get()));
        Window project = 0;
        if (!ProgramScreen::waitFor([&] { return (project = m_screen.findWindow("Untitled")) != 0; },
                                    std::chrono::seconds(60))) {
            ADD_FAILURE() << "no project window\n" << log();
            return {};
        }
        if (!ProgramRecording::showRecorder(m_keys, m_screen, project)) {
            ADD_FAILURE() << m_screen.describeWindows() << log();
            return {};
        }
        if (beforeRecording) {
            beforeRecording(m_screen.findWindow("Recorder"));
            if (::testing::Test::HasFatalFailure())
                return {};
        }
        paintBackdrop();
        ProgramScreen::press(m_keys, {"Control_L", "Shift_L", "2"});
        if (afterKey) {
            afterKey();
            if (::testing::Test::HasFatalFailure())
                return {};
        }
        fs::path const bundle = ProgramRecording::waitForRecording(recordings(), [&] { paintBackdrop(); });
        if (bundle.empty()) {
            ADD_FAILURE() << "the recording did not start\n" << log();
            return {};
        }
        std::uintmax_t const started = ProgramRecording::screenMovieSize(bundle);
        ProgramScreen::waitFor(
            [&] {
                paintBackdrop();
                return ProgramRecording::screenMovieSize(bundle) > started + 4096;
            },
            std::chrono::seconds(20));
        ProgramScreen::press(m_keys, {"Control_L", "Alt_L", "2"});
        if (!ProgramScreen::waitFor([&] { return fs::exists(bundle / "project.xml"); },
                                    std::chrono::seconds(60))) {
            ADD_FAILURE() << "the recording did not land\n" << log();
            return {};
        }
        return bundle;
    }

    // The recording's screen movie has the size; the landed project's canvas has `canvas`; the bundle
    // exported shows at each probe (a device pixel of the screen, within the recorded area) the
    // backdrop's colour there.
    void expectRecording(fs::path const& bundle, QRect const& recorded, QSize const& canvas) {
        {
            VtMovieReadback::MovieFile movie((bundle / "screen.mov").string(), nullptr, false);
            int const video = movie.bestStream(AVMEDIA_TYPE_VIDEO);
            ASSERT_GE(video, 0) << bundle;
            EXPECT_EQ(movie.stream(video).codecpar->width, recorded.width());
            EXPECT_EQ(movie.stream(video).codecpar->height, recorded.height());
        }
        fs::path const package =
            ProgramRecording::waitForAutosave(temporaryProjects(), bundle.filename().string());
        ASSERT_FALSE(package.empty()) << "no autosave names the recording\n" << log();
        ProgramRecording::Landed const landed =
            ProgramRecording::readLanded(VtEditorTest::readFile(package / "~project.xml"));
        EXPECT_EQ(landed.canvasWidth, float(canvas.width()));
        EXPECT_EQ(landed.canvasHeight, float(canvas.height()));

        // With no display to take a share of and no preferences, VtExporter exports the bundle at the
        // recording's own size.
        fs::path const movie = m_scratch.path() / "exported.mp4";
        std::string const command =
            "env -u DISPLAY XDG_CONFIG_HOME='" + (m_scratch.path() / "exporter-user").string() +
            "' '" VT_EXPORTER_PATH "' -p '" + bundle.string() + "' -o '" + movie.string() + "' > '" +
            (m_scratch.path() / "exporter.log").string() + "' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0)
            << VtEditorTest::readFile(m_scratch.path() / "exporter.log");
        VtMovieReadback::MovieFile file(movie.string());
        int const video = file.bestStream(AVMEDIA_TYPE_VIDEO);
        ASSERT_GE(video, 0);
        VtMovieReadback::FrameHolder const frame = file.firstFrame(video);
        ASSERT_TRUE(frame);
        VtMovieReadback::PictureConverter converter;
        std::vector<std::uint8_t> const rgb = converter.convert(*frame, AV_PIX_FMT_RGB24);
        // Probes an eighth and a quarter of the way in from each side of the recorded area, each
        // where one colour covers the screen around it (not on the quarters' edges, which the movie's
        // colours blur).
        for (int const fy : {1, 2, 6, 7})
            for (int const fx : {1, 2, 6, 7}) {
                int const screenX = recorded.x() + recorded.width() * fx / 8;
                int const screenY = recorded.y() + recorded.height() * fy / 8;
                if (std::abs(screenX - kScreenWidth / 2) < 16 || std::abs(screenY - kScreenHeight / 2) < 16)
                    continue;
                int const x = frame->width * fx / 8;
                int const y = frame->height * fy / 8;
                std::uint8_t const* pixel =
                    &rgb[(std::size_t(y) * std::size_t(frame->width) + std::size_t(x)) * 3];
                KryCaptureTest::Rgb const expected = quarterColourAt(screenX, screenY);
                EXPECT_TRUE(nearColour(pixel, expected))
                    << "the movie's (" << x << ", " << y << ") of " << frame->width << " x " << frame->height
                    << " is " << int(pixel[0]) << ", " << int(pixel[1]) << ", " << int(pixel[2])
                    << ": the screen's (" << screenX << ", " << screenY << ") is " << int(expected.red)
                    << ", " << int(expected.green) << ", " << int(expected.blue);
            }
    }

    ProgramScreen::Screen m_screen;
    KryCaptureTest::XTestClient m_keys;
    KryCaptureTest::TestProcess m_editor;
    fs::path m_log;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_logFile{nullptr, std::fclose};
    std::array<unsigned long, 4> m_quarters{};
    std::unique_ptr<PublishedDpi> m_dpi;
};

// The whole screen: every device pixel of it, on a canvas of half the screen.
TEST_P(VeltranoScaledRecordingRoadTest, AFullScreenRecordingHoldsTheWholeScreenInItsDevicePixels) {
    ProgramRecording::writeRecordingDefaults(defaultsFile(), recordings());
    fs::path const bundle = record();
    ASSERT_FALSE(bundle.empty());
    expectRecording(bundle, QRect(0, 0, kScreenWidth, kScreenHeight),
                    QSize(kScreenWidth / 2, kScreenHeight / 2));
}

// A region chosen before, kept in points as the recorder window keeps it: the recording holds that
// region's device pixels, on a canvas of its size.
TEST_P(VeltranoScaledRecordingRoadTest, ARegionRecordingHoldsExactlyTheRegion) {
    double const ratio = GetParam().ratio;
    ProgramRecording::writeRecordingDefaults(defaultsFile(), recordings());
    auto const points = [&](int pixels) { return int(std::lround(pixels / ratio)); };
    ProgramDefaults::setRecentRegion(defaultsFile(), points(kRegionX), points(kRegionY), points(kRegionWidth),
                                     points(kRegionHeight), points(kScreenWidth), points(kScreenHeight));
    fs::path const bundle = record();
    ASSERT_FALSE(bundle.empty());
    expectRecording(bundle, QRect(kRegionX, kRegionY, kRegionWidth, kRegionHeight),
                    QSize(kRegionWidth, kRegionHeight));
}

using VeltranoScaledPresetRoadTest = VeltranoScaledRecordingRoadTest;

// The region menu opened from the screen button's pop-up part (its right 25 points; the 140-point
// button stands in the window's top left corner, inside the layout's 9-point margins), and its sixth
// item chosen with the keys: after the display and "Custom Region", the presets Small Web (320 x 240),
// Web (640 x 480), Standard (800 x 600) and HD 720p, which all fit the screen's 1920 x 1080 pixels at
// either scale.
TEST_P(VeltranoScaledPresetRoadTest, TheRegionMenusHD720pRecordsThePixelsItNames) {
    double const ratio = GetParam().ratio;
    ProgramRecording::writeRecordingDefaults(defaultsFile(), recordings());
    fs::path const bundle = record(
        [&](Window recorder) {
            ASSERT_NE(recorder, 0u);
            ASSERT_TRUE(ProgramScreen::waitFor(
                [&] { return m_keys.activate(recorder) && m_screen.hasFocus(recorder); },
                std::chrono::seconds(20)))
                << m_screen.describeWindows();
            int x = 0;
            int y = 0;
            m_screen.toScreen(recorder, int(std::lround((9 + 140 - 12) * ratio)),
                              int(std::lround((9 + 40) * ratio)), &x, &y);
            m_keys.moveTo(x, y);
            m_keys.sync();
            ASSERT_TRUE(ProgramScreen::clickUntil(
                m_keys, [&] { return m_screen.menusShown() > 0; }, std::chrono::seconds(10)))
                << "the region menu did not open";
            for (int item = 0; item < 6; ++item)
                ProgramScreen::press(m_keys, {"Down"});
            ProgramScreen::press(m_keys, {"Return"});
            ASSERT_TRUE(
                ProgramScreen::waitFor([&] { return m_screen.menusShown() == 0; }, std::chrono::seconds(10)))
                << "the region menu did not close";
        },
        [&] {
            // The preset stands on the frozen screen for adjustment, with the selection's panel beside it:
            // its Record button (the left of its lower row) starts the recording.
            std::pair<Window, ProgramScreen::Screen::Box> panel{};
            auto const findPanel = [&] {
                for (auto const& [window, box] : m_screen.topLevels())
                    if (box.width > 100 && box.width < 600 * ratio && box.height > 30 &&
                        box.height < 150 * ratio)
                        panel = {window, box};
                return panel.first != 0;
            };
            std::string shown;
            bool const found = ProgramScreen::waitFor(findPanel, std::chrono::seconds(20));
            for (auto const& [window, box] : m_screen.topLevels())
                shown += std::to_string(box.width) + " x " + std::to_string(box.height) + " at " +
                         std::to_string(box.x) + ", " + std::to_string(box.y) + "\n";
            ASSERT_TRUE(found) << "no panel beside the selection; the windows:\n" << shown;
            // Its fields give the size in the pixels to be recorded, drawn at the screen's scale.
            std::unique_ptr<Display, int (*)(Display*)> const display(
                XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str()), XCloseDisplay);
            ASSERT_TRUE(display);
            QFont font = ProgramText::editorFont();
            font.setPointSizeF(font.pointSizeF() * ratio);
            // Scaled text is drawn without hinting.
            if (ratio != 1.0)
                font.setHintingPreference(QFont::PreferNoHinting);
            for (char const* size : {"1280", "720"})
                EXPECT_TRUE(ProgramScreen::waitFor(
                    [&] {
                        return ProgramText::findText(ProgramText::grab(display.get(), panel.first), size,
                                                     font)
                            .has_value();
                    },
                    std::chrono::seconds(10)))
                    << "the selection's panel does not show " << size;
            ProgramScreen::Screen::Box const box = panel.second;
            m_keys.moveTo(box.x + box.width * 13 / 100, box.y + box.height * 72 / 100);
            m_keys.sync();
            m_keys.click(1);
            m_keys.sync();
        });
    ASSERT_FALSE(bundle.empty());
    expectRecording(bundle, QRect(0, 0, 1280, 720), QSize(1280, 720));
}

INSTANTIATE_TEST_SUITE_P(Scales, VeltranoScaledPresetRoadTest,
                         ::testing::Values(DesktopScale{"Scale100", nullptr, 0, 1.0},
                                           DesktopScale{"ScaleFactor200", "2", 0, 2.0}),
                         [](::testing::TestParamInfo<DesktopScale> const& info) {
                             return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Scales, VeltranoScaledRecordingRoadTest,
                         ::testing::Values(DesktopScale{"Scale100", nullptr, 0, 1.0},
                                           DesktopScale{"ScaleFactor125", "1.25", 0, 1.25},
                                           DesktopScale{"ScaleFactor150", "1.5", 0, 1.5},
                                           DesktopScale{"ScaleFactor200", "2", 0, 2.0},
                                           DesktopScale{"XftDpi120", nullptr, 120, 1.25},
                                           DesktopScale{"XftDpi144", nullptr, 144, 1.5},
                                           DesktopScale{"XftDpi192", nullptr, 192, 2.0}),
                         [](::testing::TestParamInfo<DesktopScale> const& info) {
                             return std::string(info.param.name);
                         });

} // namespace
