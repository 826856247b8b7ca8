// A user's roads through the real program's window placement, under a private X server with a window
// manager, at 100 % and at 200 % (QT_SCALE_FACTOR 2): a project window taken out of its maximised
// state by the window manager (as its title bar's button does) lies inside the screen's work area,
// its title bar and borders with it, and so does a window placed from a kept layout whose size leaves
// no room for the title bar. The window then keeps its place for a while: the fit is not undone.
#include "ProgramDefaults.h"
#include "ProgramScreen.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>

namespace WindowFitRoad {

using ProgramScreen::Screen;
using ProgramScreen::waitFor;

struct Scale {
    char const* factor;
    int ratio;
};

class VeltranoWindowFitRoadTest : public ProgramScreen::RoadTest,
                                  public ::testing::WithParamInterface<Scale> {
protected:
    std::vector<std::pair<std::string, std::string>> environment() {
        auto values = ProgramScreen::editorEnvironment(m_scratch.path());
        values.emplace_back("QT_SCALE_FACTOR", GetParam().factor);
        return values;
    }

    std::filesystem::path defaultsFile() const {
        return m_scratch.path() / "home" / ".config" / "Veltrano" / "Veltrano.conf";
    }

    static std::string describe(Screen::Box const& box) {
        std::ostringstream text;
        text << box.width << " x " << box.height << " at " << box.x << ", " << box.y;
        return text.str();
    }

    // Whether the window's frame lies inside the work area and stays there for two seconds.
    static bool framedInside(Screen& screen, Window window, KryCaptureTest::XTestClient& input) {
        auto const inside = [&] {
            return !input.isMaximised(window) && screen.workArea().contains(screen.frame(window));
        };
        if (!waitFor(inside, std::chrono::seconds(20)))
            return false;
        std::this_thread::sleep_for(std::chrono::seconds(2));
        return inside();
    }
};

TEST_P(VeltranoWindowFitRoadTest, AWindowTakenOutOfItsMaximisedStateLiesInsideTheWorkArea) {
    std::string output;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
    Screen screen;
    ASSERT_TRUE(screen.connected());
    KryCaptureTest::TestProcess veltrano;
    Window const window = ProgramScreen::startProgram(
        veltrano, screen, {(m_scratch.path() / "sample" / "sample.vlproj").string()}, environment(),
        "sample");
    ASSERT_NE(window, 0u) << "the project window did not show";
    KryCaptureTest::XTestClient input;
    ASSERT_TRUE(input.connected());
    ASSERT_TRUE(waitFor([&] { return input.isMaximised(window); }, std::chrono::seconds(20)))
        << "the first window of a package without a kept frame is not maximised";
    // The sample's colour bars show once the editor has laid the window out.
    int left = 0;
    int right = 0;
    ASSERT_TRUE(waitFor(
        [&] { return ProgramScreen::findColourBars(screen, window, 100 * GetParam().ratio, left, right); },
        std::chrono::seconds(60)))
        << "the colour bars did not show";

    screen.unmaximise(window);
    EXPECT_TRUE(framedInside(screen, window, input))
        << "the restored window's frame is " << describe(screen.frame(window)) << ", the work area "
        << describe(screen.workArea()) << (input.isMaximised(window) ? " (still maximised)" : "");

    EXPECT_TRUE(ProgramScreen::quitWithKeys(input, window, veltrano)) << "the program did not quit";
}

TEST_P(VeltranoWindowFitRoadTest, AWindowPlacedFromAKeptLayoutLiesInsideTheWorkArea) {
    // The untitled window's kept frame: its content as tall as the screen less ten pixels, at the
    // screen's top, so that the title bar would push its bottom off the screen.
    Screen screen;
    ASSERT_TRUE(screen.connected());
    Screen::Box const area = screen.workArea();
    int const ratio = GetParam().ratio;
    std::string const kept = "0 0 " + std::to_string((area.width - 120) / ratio) + " " +
                             std::to_string((area.height - 10) / ratio);
    ProgramDefaults::startWithUntitledProjectUnlessSet(defaultsFile());
    ProgramDefaults::setText(defaultsFile(), "UntitledWinSizePos", kept);
    KryCaptureTest::TestProcess veltrano;
    Window const window = ProgramScreen::startProgram(veltrano, screen, {}, environment(), "Untitled");
    ASSERT_NE(window, 0u) << "the project window did not show";
    KryCaptureTest::XTestClient input;
    ASSERT_TRUE(input.connected());
    EXPECT_TRUE(framedInside(screen, window, input))
        << "the window placed from \"" << kept << "\" has its frame " << describe(screen.frame(window))
        << ", the work area " << describe(area) << (input.isMaximised(window) ? " (maximised)" : "");
    // It was placed, not maximised: its width is the one kept.
    EXPECT_FALSE(input.isMaximised(window));

    EXPECT_TRUE(ProgramScreen::quitWithKeys(input, window, veltrano)) << "the program did not quit";
}

INSTANTIATE_TEST_SUITE_P(ScaleFactors, VeltranoWindowFitRoadTest,
                         ::testing::Values(Scale{"1", 1}, Scale{"2", 2}),
                         [](::testing::TestParamInfo<Scale> const& info) {
                             return std::string("Scale") + info.param.factor;
                         });

} // namespace WindowFitRoad
