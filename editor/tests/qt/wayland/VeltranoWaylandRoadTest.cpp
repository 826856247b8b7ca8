// The editor on a headless GNOME Wayland desktop with no X server beside it, started by the session's
// own script: it runs as a Wayland client, left to choose its platform itself, on the sample package,
// and saves a picture of its project window.
#include "fixtures/MediaFixtures.h"
#include "qt/program/ProgramPicture.h"
#include "qt/program/ProgramScreen.h"
#include "support/TestProcess.h"

#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

// Starts the session, runs the program given after it with the session's surroundings and ends the
// session; its status is the program's, 77 with one line where the desktop is not installed. The session's
// own processes never hold the output the test reads to its end.
constexpr char const kInSession[] = R"(
    source ")" VT_WAYLAND_SESSION_SCRIPT R"("
    if ! start_wayland_session >/dev/null 2>&1; then
      stop_wayland_session >/dev/null 2>&1
      wayland_session_unstarted
    fi
    unset QT_QPA_PLATFORM
    "$@" >"$VT_LOG" 2>&1 </dev/null
    status=$?
    stop_wayland_session >/dev/null 2>&1
    cat "$VT_LOG"
    exit $status)";

// The canvas draws the sample's frame with GL there, and the picture of the window is taken although a
// Wayland client cannot read the screen. The window fills the desktop's one 1280 x 720 monitor, with
// the bars fitted into the preview as on X11.
TEST(VeltranoWaylandRoadTest, TheSampleOpensAsAWaylandClientAndItsCanvasShowsTheFrame) {
    VtMediaLibTest::ScratchFolder const scratch;
    std::string made;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(scratch.path() / "sample", &made)) << made;
    fs::path const package = scratch.path() / "sample" / "sample.vlproj";
    std::string const picture = (scratch.path() / "window.png").string();
    std::string output;
    int const status = KryCaptureTest::runProgram(
        {"bash", "-c", kInSession, "wayland-road", VT_VELTRANO_PATH, "--screenshot", picture,
         package.string()},
        {{"HOME", (scratch.path() / "home").string()},
         {"TMPDIR", scratch.path().string()},
         {"VT_LOG", (scratch.path() / "veltrano.log").string()},
         {"LSAN_OPTIONS", "suppressions=" VT_LSAN_SUPPRESSIONS ":print_suppressions=0"}},
        &output);
    if (status == 77)
        GTEST_SKIP() << output;
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find(picture + "\n"), std::string::npos) << output;
    QImage const image(QString::fromStdString(picture));
    ASSERT_FALSE(image.isNull()) << output;
    EXPECT_LE(image.width(), 1280) << picture;
    EXPECT_GT(image.width(), 1200) << picture;
    EXPECT_LE(image.height(), 720) << picture;
    EXPECT_GT(image.height(), 600) << picture;
    ProgramPicture::expectBarsFittedInThePreview(image, picture);
}

} // namespace
