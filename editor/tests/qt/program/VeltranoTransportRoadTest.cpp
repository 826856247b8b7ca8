// A user's roads through the real program's transport and main window: the sample package open under
// a private X server with a window manager, keys and clicks through XTest. "." steps the preview one
// frame (the sample's bars slide 4 pixels a frame), Return brings the first frame back, a space tap
// plays (the playhead line over the tracks and the preview move) and Return returns the playhead; the
// media button slides the asset bin out and the preview to the window's left edge. File > Save Frame
// As writes the frame at the playhead as a PNG of the canvas's size.
#include "ProgramScreen.h"
#include "fixtures/MediaFixtures.h"
#include "support/PulseServer.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <QColor>
#include <QImage>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

// The sample's bars slide this many of the canvas's pixels a frame; its first (white) bar is 160 wide.
constexpr int kTransportBarStep = 4;
constexpr int kTransportWhiteBar = 160;

class VeltranoTransportRoadTest : public ProgramScreen::RoadTest {
protected:
    // Starts the editor on a fresh sample package and waits for its clips and its canvas's bars.
    void open() {
        // Playback runs on the sound output's clock: the editor finds this process's sound server.
        if (!KryCaptureTest::PulseServer::shared().running())
            GTEST_SKIP() << "no sound server: " << KryCaptureTest::PulseServer::shared().why();
        std::string output;
        ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
        m_package = m_scratch.path() / "sample" / "sample.vlproj";
        ASSERT_TRUE(m_screen.connected());
        m_window = startEditor(m_editor, m_screen, m_package, "sample");
        ASSERT_NE(m_window, 0u) << "the project window did not show";
        ASSERT_TRUE(ProgramScreen::clipsShow(m_screen, m_window)) << "the clips did not show";
        ASSERT_TRUE(m_keys.connected());
        m_keys.activate(m_window);
        m_canvasRow = m_screen.height(m_window) / 2;
        ASSERT_TRUE(waitFor([&] { return whiteEdge() > 0; }, std::chrono::seconds(30)))
            << "no bars on the canvas";
    }

    void quit() {
        if (!ProgramScreen::quitWithKeys(m_keys, m_window, m_editor))
            ADD_FAILURE() << "the program did not quit";
        m_editor.stop();
    }

    int whiteEdge() { return ProgramScreen::whiteBarEdge(m_screen, m_window, m_canvasRow); }
    int playheadColumn() { return ProgramScreen::playheadLineColumn(m_screen, m_window); }

    // Types the text into the dialog of that title, again over what its field holds until the dialog
    // takes it and closes (it may become the editor's focus window only after the first keys).
    bool answerDialog(std::string const& title, std::string const& text) {
        if (!waitFor([&] { return m_screen.findWindow(title) != 0; }, std::chrono::seconds(20)) ||
            !waitFor([&] { return m_screen.hasFocus(m_screen.findWindow(title)); }, std::chrono::seconds(20)))
            return false;
        for (int attempt = 0; attempt < 3; ++attempt) {
            press(m_keys, {"Control_L", "a"});
            press(m_keys, {"BackSpace"});
            ProgramScreen::typeText(m_keys, text);
            press(m_keys, {"Return"});
            if (waitFor([&] { return m_screen.findWindow(title) == 0; }, std::chrono::seconds(10)))
                return true;
        }
        return false;
    }

    fs::path m_package;
    Screen m_screen;
    KryCaptureTest::XTestClient m_keys;
    KryCaptureTest::TestProcess m_editor;
    Window m_window = 0;
    int m_canvasRow = 0;
};

TEST_F(VeltranoTransportRoadTest, StepPlayReturnAndTheMediaButtonOnTheScreen) {
    open();
    if (HasFatalFailure() || IsSkipped())
        return;
    int const firstEdge = whiteEdge();
    int const startColumn = playheadColumn();
    ASSERT_GT(startColumn, 0) << "no playhead over the tracks";

    // "." steps one frame: the bars slide left by one step.
    press(m_keys, {"period"});
    EXPECT_TRUE(waitFor([&] { return std::abs(whiteEdge() - (firstEdge - kTransportBarStep)) <= 1; },
                        std::chrono::seconds(10)))
        << "after \".\" the white bar ends at " << whiteEdge() << ", at the first frame at " << firstEdge;
    press(m_keys, {"Return"});
    EXPECT_TRUE(waitFor([&] { return whiteEdge() == firstEdge; }, std::chrono::seconds(10)))
        << "Return did not bring the first frame back: " << whiteEdge();

    // A space tap plays: the playhead line moves right over the tracks and the preview with it.
    press(m_keys, {"space"});
    EXPECT_TRUE(waitFor([&] { return playheadColumn() > startColumn + 4; }, std::chrono::seconds(30)))
        << "the playhead did not move: " << playheadColumn() << " from " << startColumn;
    EXPECT_TRUE(
        waitFor([&] { return whiteEdge() > 0 && whiteEdge() != firstEdge; }, std::chrono::seconds(30)))
        << "the preview did not move";
    // Return takes the playhead back to the start, where it stays once playback stops.
    press(m_keys, {"space"});
    press(m_keys, {"Return"});
    EXPECT_TRUE(waitFor([&] { return playheadColumn() == startColumn && whiteEdge() == firstEdge; },
                        std::chrono::seconds(30)))
        << "Return did not return the playhead: " << playheadColumn() << " (start " << startColumn
        << "), the white bar ends at " << whiteEdge() << " (first frame " << firstEdge << ")";

    // The media button: the asset bin slides out and the preview's background reaches the left edge,
    // the canvas centred in the wider preview.
    int barsLeft = 0, barsRight = 0;
    ASSERT_TRUE(ProgramScreen::findColourBars(m_screen, m_window, m_canvasRow, barsLeft, barsRight));
    // The canvas's left edge in the canvas row, and whether the preview's background lies between the
    // window's left edge and it.
    auto const previewFromLeftEdge = [&](int& canvasLeft) {
        std::vector<ProgramScreen::Rgb> const row = m_screen.row(m_window, m_canvasRow);
        std::size_t x = 0;
        while (x < row.size() && !ProgramScreen::isColourBar(row[x]))
            ++x;
        if (x < 10 || x >= row.size())
            return false;
        canvasLeft = int(x);
        ProgramScreen::Rgb const background = row[x - 4];
        ProgramScreen::Rgb const edge = row[2];
        return std::abs(edge.red - background.red) <= 6 && std::abs(edge.green - background.green) <= 6 &&
               std::abs(edge.blue - background.blue) <= 6;
    };
    int left = 0;
    auto const previewAtLeftEdge = [&] { return previewFromLeftEdge(left); };
    EXPECT_FALSE(previewAtLeftEdge()) << "the asset bin does not show at the left";
    int const h = m_screen.height(m_window);
    int buttonX = 0, buttonY = 0;
    // In the middle of the transport bar, which stands on the timeline's 243 rows and the status
    // bar's 32.
    m_screen.toScreen(m_window, 54, h - 299, &buttonX, &buttonY);
    m_keys.moveTo(buttonX, buttonY);
    m_keys.click(1);
    m_keys.sync();
    EXPECT_TRUE(
        waitFor([&] { return previewAtLeftEdge() && left < barsLeft - 100; }, std::chrono::seconds(20)))
        << "the preview did not slide to the left edge: bars from " << left << " (before " << barsLeft << ")";

    quit();
}

TEST_F(VeltranoTransportRoadTest, SaveFrameWritesTheFrameAtThePlayheadAtTheCanvasSize) {
    open();
    if (HasFatalFailure() || IsSkipped())
        return;
    int const firstEdge = whiteEdge();
    for (int step = 0; step < 3; ++step)
        press(m_keys, {"period"});
    ASSERT_TRUE(waitFor([&] { return std::abs(whiteEdge() - (firstEdge - 3 * kTransportBarStep)) <= 1; },
                        std::chrono::seconds(10)))
        << "the playhead did not step three frames: " << whiteEdge() << " from " << firstEdge;

    // File > Save Frame As: the canvas's 1280 x 720 frame three frames in, its white bar 12 pixels
    // shorter.
    fs::path const frame = m_scratch.path() / "frame.png";
    ASSERT_TRUE(ProgramScreen::openMenu(m_keys, m_screen, {"Alt_L", "f"})) << "the File menu did not show";
    press(m_keys, {"f"});
    ASSERT_TRUE(answerDialog("Save Frame As", frame.string())) << "the save panel did not take the name";
    QImage written;
    ASSERT_TRUE(
        waitFor([&] { return fs::exists(frame) && written.load(QString::fromStdString(frame.string())); },
                std::chrono::seconds(30)))
        << "no frame written";
    ASSERT_EQ(written.width(), 1280);
    ASSERT_EQ(written.height(), 720);
    auto const whiteAt = [&](int x) {
        QColor const c = written.pixelColor(x, 360);
        return c.red() > 215 && c.green() > 215 && c.blue() > 215;
    };
    int edge = 0;
    while (edge < written.width() && whiteAt(edge))
        ++edge;
    EXPECT_LE(std::abs(edge - (kTransportWhiteBar - 3 * kTransportBarStep)), 1)
        << "the white bar ends at " << edge;
    QColor const yellow = written.pixelColor(edge + 20, 360);
    EXPECT_TRUE(yellow.red() > 215 && yellow.green() > 215 && yellow.blue() < 40) << "then the yellow bar";

    quit();
}

} // namespace
