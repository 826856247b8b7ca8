// A recording made on a headless GNOME Wayland desktop, through the desktop portal and PipeWire, opened
// in the editor and exported: VtRecorder records a part of a full-screen Wayland window, red until the
// pointer, moved through mutter's remote desktop, clicks it and green after. The bundle is then opened by
// name in the editor on the private X server, lands in the project the editor opened, and File > Export
// writes a movie whose pictures show the part at the canvas's middle (the canvas takes the size the
// recorder window would record on that server), the desktop first, then the red window, then the green.
#include "FFmpegReadback.h"
#include "qt/program/ProgramExport.h"
#include "qt/program/ProgramScreen.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The recorded part of the monitor, clear of the window's white square.
constexpr int kX = 480, kY = 320, kWidth = 320, kHeight = 180;

// The recording in the session's own script. Its status is 0 with the bundle in VT_OUT, 77 with one
// line where the desktop is not installed, else the step that failed. Every wait has a deadline; the
// pointer stays off the recorded part, so that no cursor is drawn over its colours.
constexpr char const kRecord[] = R"road(
    source ")road" VT_WAYLAND_SESSION_SCRIPT R"road("
    window="" recorder=""
    trap '[ -n "$recorder" ] && kill $recorder; [ -n "$window" ] && kill $window; stop_wayland_session' EXIT
    if ! start_wayland_session >/dev/null 2>&1 || ! start_wayland_pointer >/dev/null 2>&1; then
      wayland_session_unstarted
    fi
    export XDG_CONFIG_HOME="$VT_OUT/config"
    "$VT_RECORDER" --screen -x$VT_X -y$VT_Y -w$VT_W -h$VT_H -F15 --KRY2 -f"$VT_OUT/Wayland.vlrec" \
      >"$VT_OUT/recorder.out" 2>"$VT_OUT/recorder.err" </dev/null &
    recorder=$!
    answer_share_dialog test -s "$XDG_CONFIG_HOME/Veltrano/ScreenCastMonitor.token" ||
      { echo "the Share dialog was not answered"; cat "$VT_OUT/recorder.err"; exit 1; }
    wayland_session_wait grep -q %running "$VT_OUT/recorder.out" ||
      { echo "the recording did not start"; cat "$VT_OUT/recorder.out" "$VT_OUT/recorder.err"; exit 1; }
    # The window comes once the dialog is gone, so that no click meant for the dialog reaches it.
    QT_QPA_PLATFORM=wayland "$VT_COLOUR_WINDOW" "$VT_OUT/colour" >"$VT_OUT/window.log" 2>&1 &
    window=$!
    wayland_session_wait grep -q red "$VT_OUT/colour" || { echo "the red window did not show"; exit 1; }
    # The lengths of the red and the green parts of the take.
    wayland_pointer move 100 100 || exit 1
    sleep 1.5
    for attempt in 1 2 3 4 5; do
      wayland_pointer click || exit 1
      wayland_session_wait grep -q green "$VT_OUT/colour" && break
    done
    grep -q green "$VT_OUT/colour" || { echo "the window did not take the click"; exit 1; }
    wayland_pointer move 100 650 || exit 1
    # Longer than the red part: a desktop busy beside a build was seen to send the green picture on
    # about half a second after it drew it, and the take keeps at least 15 green ones.
    sleep 2.5
    kill -INT $recorder
    wait $recorder || { echo "the recording failed"; cat "$VT_OUT/recorder.out" "$VT_OUT/recorder.err"; exit 1; }
    recorder=""
    exit 0)road";

bool isRed(std::uint8_t const* p) {
    return p[0] > 150 && p[1] < 60 && p[2] < 60;
}

bool isGreen(std::uint8_t const* p) {
    return p[0] < 60 && p[1] > 150 && p[2] < 60;
}

class VeltranoWaylandExportRoadTest : public ProgramScreen::RoadTest {};

TEST_F(VeltranoWaylandExportRoadTest, ARecordingMadeOnWaylandOpensInTheEditorAndExportsItsColours) {
    fs::path const out = m_scratch.path() / "out";
    fs::create_directories(out);
    std::string output;
    int const status = KryCaptureTest::runProgram(
        {"bash", "-c", kRecord},
        {{"HOME", (m_scratch.path() / "recorder-home").string()},
         {"TMPDIR", m_scratch.path().string()},
         {"VT_OUT", out.string()},
         {"VT_X", std::to_string(kX)},
         {"VT_Y", std::to_string(kY)},
         {"VT_W", std::to_string(kWidth)},
         {"VT_H", std::to_string(kHeight)},
         {"VT_RECORDER", VT_RECORDER_PATH},
         {"VT_COLOUR_WINDOW", VT_COLOUR_WINDOW_PATH},
         {"LSAN_OPTIONS", "suppressions=" VT_LSAN_SUPPRESSIONS ":print_suppressions=0"}},
        &output);
    if (status == 77)
        GTEST_SKIP() << output;
    ASSERT_EQ(status, 0) << output;
    fs::path const bundle = out / "Wayland.vlrec";
    ASSERT_TRUE(fs::exists(bundle / "project.xml")) << output;

    // Opened by name, the recording lands in a new project.
    KryCaptureTest::TestProcess veltrano;
    ProgramScreen::Screen screen;
    ASSERT_TRUE(screen.connected());
    fs::create_directories(m_scratch.path() / "home");
    Window const window = startEditor(veltrano, screen, bundle, "Untitled");
    ASSERT_NE(window, 0u) << "the project window did not show\n" << screen.describeWindows();
    ASSERT_TRUE(ProgramScreen::clipsShow(screen, window)) << "the recording's clip did not show";

    KryCaptureTest::XTestClient keys;
    ASSERT_TRUE(keys.connected());
    fs::path const movie = m_scratch.path() / "home" / "Road.mp4";
    ASSERT_NO_FATAL_FAILURE(ProgramExport::exportThroughSavePanel(
        keys, screen, window, "Road", movie, std::chrono::seconds(240), [] { return std::string(); }));

    VtMovieReadback::MovieFile file(movie.string());
    int const video = file.bestStream(AVMEDIA_TYPE_VIDEO);
    ASSERT_GE(video, 0);
    int const width = file.stream(video).codecpar->width, height = file.stream(video).codecpar->height;
    ASSERT_GE(width, kWidth);
    ASSERT_GE(height, kHeight);
    // The recording, at its own size in the middle of the canvas: each picture one colour at its
    // corners and middle. The desktop, then red pictures, then green ones, never back.
    int const left = (width - kWidth) / 2, top = (height - kHeight) / 2;
    VtMovieReadback::PictureConverter converter;
    std::string colours;
    file.decode({video}, [&](int, AVFrame& frame) {
        std::vector<std::uint8_t> const rgb = converter.convert(frame, AV_PIX_FMT_RGB24);
        int reds = 0, greens = 0;
        for (auto [x, y] :
             {std::pair{left + 8, top + 8}, std::pair{left + kWidth - 9, top + 8},
              std::pair{left + 8, top + kHeight - 9}, std::pair{left + kWidth - 9, top + kHeight - 9},
              std::pair{left + kWidth / 2, top + kHeight / 2}}) {
            std::uint8_t const* p =
                rgb.data() + (std::size_t(y) * std::size_t(frame.width) + std::size_t(x)) * 3;
            reds += isRed(p) ? 1 : 0;
            greens += isGreen(p) ? 1 : 0;
        }
        colours += reds == 5 ? 'R' : greens == 5 ? 'G' : '.';
    });
    // A picture while the window is mapped or repainted may show neither.
    static std::regex const road("\\.*R+\\.{0,2}G+");
    EXPECT_TRUE(std::regex_match(colours, road))
        << "the export's pictures, R red, G green, . neither: " << colours;
    EXPECT_GE(std::count(colours.begin(), colours.end(), 'R'), 15) << colours;
    EXPECT_GE(std::count(colours.begin(), colours.end(), 'G'), 15) << colours;

    std::printf("the export's pictures: %s\n", colours.c_str());

    ::kill(veltrano.pid(), SIGKILL);
    ProgramScreen::waitFor([&] { return !veltrano.running(); }, std::chrono::seconds(10));
}

} // namespace
