// A user's road through the real program: the sample package open under a private X server with a
// window manager, Edit > Add Marker (Ctrl+M) slides the marker rail open with the marker's green
// diamond at the playhead and its title prompt; the title typed at once is kept, File > Save writes
// the marker into the package's project, which reads back with it. Ctrl+M and Ctrl+Shift+K typed one
// after the other, and the text at once: the text goes to the new text, the marker keeps its title.
#include "ProgramDocuments.h"
#include "ProgramScreen.h"
#include "actionlib/ZuProject.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Timeline.h"
#include "support/FileText.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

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

// The timeline's markers of a saved project as "tick:title ..."; empty when it does not read.
std::string markersInDocument(fs::path const& document, fs::path const& package) {
    std::shared_ptr<ZuMediaLib::ZuProject> const project =
        ProgramDocuments::readPackageProject(document, package);
    if (!project)
        return {};
    auto const toc = std::as_const(*project->timeline()).toc();
    std::string markers;
    auto const times = toc->keyframeTimes();
    for (auto const& time : *times)
        markers += (markers.empty() ? "" : " ") +
                   std::to_string(VtMediaLib::RationalUtil::toVtTime(time.asRational())) + ":" +
                   toc->keyframeAtTime(time)->value();
    return markers;
}

// The inside of a timeline marker's diamond: (51, 217, 64).
bool isDiamondGreen(int r, int g, int b) {
    auto const near = [](int v, int target) { return v >= target - 3 && v <= target + 3; };
    return near(r, 51) && near(g, 217) && near(b, 64);
}

using VeltranoMarkerRoadTest = ProgramScreen::RoadTest;

TEST_F(VeltranoMarkerRoadTest, AMarkerAddedThroughTheRailShowsOnItAndIsSaved) {
    std::string output;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
    fs::path const package = m_scratch.path() / "sample" / "sample.vlproj";
    ASSERT_EQ(markersInDocument(package / "project.xml", package), "");
    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    ASSERT_TRUE(screen.connected());
    Window const window = startEditor(veltrano, screen, package, "sample");
    ASSERT_NE(window, 0u) << "the project window did not show";
    ASSERT_TRUE(
        waitFor([&] { return ProgramScreen::clipPixels(screen, window) > 1; }, std::chrono::seconds(60)))
        << "the clips did not show";
    KryCaptureTest::XTestClient keys;
    ASSERT_TRUE(keys.connected());
    keys.activate(window);

    // No diamond anywhere near the timeline's start before.
    int const h = screen.height(window);
    auto const diamondPixels = [&] {
        int count = 0;
        for (int x = 0; x < 120; ++x)
            count += std::max(0, screen.countInColumn(window, x, h / 3, h - 30, isDiamondGreen));
        return count;
    };
    EXPECT_EQ(diamondPixels(), 0);

    // The marker at the playhead, time 0, and its title prompt, which takes the keys typed at once
    // after Ctrl+M, while the rail still slides open: the title becomes "Marker one".
    press(keys, {"Control_L", "m"});
    press(keys, {"End"});
    ProgramScreen::typeText(keys, " one");
    press(keys, {"Return"});
    EXPECT_TRUE(waitFor([&] { return diamondPixels() > 4; }, std::chrono::seconds(10)))
        << "no marker showed on the rail";
    ASSERT_TRUE(waitFor([&] { return screen.hasFocus(window); }, std::chrono::seconds(10)))
        << "the window does not have the keyboard after the marker's title prompt";

    auto const before = fs::last_write_time(package / "project.xml");
    press(keys, {"Control_L", "s"});
    ASSERT_TRUE(waitFor([&] { return fs::last_write_time(package / "project.xml") != before; },
                        std::chrono::seconds(30)))
        << "File > Save wrote nothing";
    EXPECT_TRUE(waitFor([&] { return markersInDocument(package / "project.xml", package) == "0:Marker one"; },
                        std::chrono::seconds(10)))
        << markersInDocument(package / "project.xml", package);
    // The rail still shows it.
    EXPECT_GT(diamondPixels(), 4);

    press(keys, {"Control_L", "q"});
    if (!waitFor([&] { return !veltrano.running(); }, std::chrono::seconds(20)))
        ADD_FAILURE() << "the program did not quit";
    veltrano.stop();
}

// The boxes of text of a saved package that read the word.
int textsReading(std::string const& document, std::string const& word) {
    int count = 0;
    for (auto at = document.find("\"rtf-textbox\""); at != std::string::npos;
         at = document.find("\"rtf-textbox\"", at + 1)) {
        auto const next = document.find("\"rtf-textbox\"", at + 1);
        count += document.substr(at, next == std::string::npos ? std::string::npos : next - at).find(word) !=
                 std::string::npos;
    }
    return count;
}

class VeltranoMarkerKeysRoadTest : public ProgramScreen::RoadTest,
                                   public ::testing::WithParamInterface<char const*> {};

// At 100 % and at 200 % (QT_SCALE_FACTOR 2).
TEST_P(VeltranoMarkerKeysRoadTest, KeysTypedAtOnceAfterAddMarkerThenAddTextGoToTheNewText) {
    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    Window window = 0;
    ASSERT_NO_FATAL_FAILURE(openSample(veltrano, screen, window, GetParam()));
    fs::path const package = m_scratch.path() / "sample" / "sample.vlproj";
    KryCaptureTest::XTestClient keys;
    ASSERT_TRUE(keys.connected());
    ASSERT_TRUE(
        waitFor([&] { return keys.activate(window) && screen.hasFocus(window); }, std::chrono::seconds(20)));

    press(keys, {"Control_L", "m"});            // Edit > Add Marker
    press(keys, {"Control_L", "Shift_L", "k"}); // Edit > Add Text
    ProgramScreen::typeText(keys, "Quokka");
    press(keys, {"Escape"});
    ASSERT_TRUE(ProgramScreen::saveWithKeys(keys, screen, window, package / "project.xml"))
        << "File > Save did not end with the project written\n"
        << screen.describeWindows();
    EXPECT_EQ(markersInDocument(package / "project.xml", package), "0:Marker")
        << "the keys typed after Add Text went to the marker's title";
    EXPECT_EQ(textsReading(VtEditorTest::readFile(package / "project.xml"), "Quokka"), 1)
        << "the new text does not read what was typed";

    EXPECT_TRUE(ProgramScreen::quitWithKeys(keys, window, veltrano)) << "the program did not quit";
}

INSTANTIATE_TEST_SUITE_P(ScaleFactors, VeltranoMarkerKeysRoadTest, ::testing::Values("", "2"),
                         [](::testing::TestParamInfo<char const*> const& info) {
                             return std::string(info.index == 0 ? "Scale100" : "Scale200");
                         });

} // namespace
