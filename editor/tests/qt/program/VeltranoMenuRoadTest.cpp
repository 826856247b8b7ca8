// A user's road through the real program's menus: the sample package open under a private X server
// with a window manager, Edit > Select All, Edit > Delete and Edit > Undo chosen with the keyboard
// (through XTest, as from a keyboard), each checked on the screen, then File > Quit ends the program;
// and Effects > Add Animation > Zoom In on a clicked clip, saved with File > Save into the package's
// project as one animation ending at the playhead, enlarging the clip by half.
#include "ProgramDocuments.h"
#include "ProgramScreen.h"
#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "support/FileText.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

using VeltranoMenuRoadTest = ProgramScreen::RoadTest;

TEST_F(VeltranoMenuRoadTest, SelectAllDeleteAndUndoThroughTheEditMenuThenQuit) {
    std::string output;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
    fs::path const package = m_scratch.path() / "sample" / "sample.vlproj";
    ASSERT_TRUE(fs::exists(package / "project.xml"));

    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    ASSERT_TRUE(screen.connected());
    Window const window = startEditor(veltrano, screen, package, "sample");
    ASSERT_NE(window, 0u) << "the project window did not show";

    // The sample's picture and sound clips at the left end of the timeline (an undone delete brings
    // its selection back).
    auto const clipPixels = [&] { return ProgramScreen::clipPixels(screen, window); };
    ASSERT_TRUE(waitFor([&] { return clipPixels() > 1; }, std::chrono::seconds(60)))
        << "the clips did not show";

    KryCaptureTest::XTestClient keys;
    ASSERT_TRUE(keys.connected());
    // The window manager may have made it active already; either way it is in front now.
    ASSERT_TRUE(
        waitFor([&] { return keys.activate(window) && screen.hasFocus(window); }, std::chrono::seconds(20)));

    for (char const* item : {"a", "d"}) { // Select All, then Delete
        ASSERT_TRUE(waitFor([&] { return screen.menusShown() == 0; }, std::chrono::seconds(10)))
            << "a menu stays on the screen\n"
            << screen.describeWindows();
        ASSERT_TRUE(ProgramScreen::openMenu(keys, screen, {"Alt_L", "e"}))
            << "the Edit menu did not show before " << item << "\n"
            << screen.describeWindows();
        press(keys, {item});
    }
    EXPECT_TRUE(waitFor([&] { return clipPixels() == 0; }, std::chrono::seconds(10)))
        << "the clips are still on the timeline after Edit > Delete";

    press(keys, {"Control_L", "z"}); // Edit > Undo
    EXPECT_TRUE(waitFor([&] { return clipPixels() > 1; }, std::chrono::seconds(10)))
        << "the clips did not come back with Edit > Undo";

    // Back where the package was saved: File > Quit ends the program without a question.
    press(keys, {"Control_L", "q"});
    EXPECT_TRUE(waitFor([&] { return !veltrano.running(); }, std::chrono::seconds(20)))
        << "the program did not end after File > Quit";
}

// The animations of a saved project's clips as "start-end" in the timeline's ticks, in track order;
// "unread" when the document does not read.
std::string animationsInDocument(fs::path const& document, fs::path const& package) {
    std::shared_ptr<ZuMediaLib::ZuProject> const project =
        ProgramDocuments::readPackageProject(document, package);
    if (!project)
        return "unread";
    std::string found;
    auto const mixer = VtEditor::Veltrano::unifiedMixer(project);
    for (int t = 0; mixer && t < mixer->numTracks(); ++t)
        for (auto const& [at, clip] : std::as_const(*mixer->trackAtIndex(unsigned(t))).medias())
            if (auto const actions = project->actionBin()->mediasActions(clip))
                for (auto const& action : *actions) {
                    auto const span = action->globalTimeRange();
                    auto const ticks = [](VtMediaLib::SafeRational const& time) {
                        return std::to_string(time.numerator() / time.denominator());
                    };
                    found += (found.empty() ? "" : " ") + ticks(span.start()) + "-" +
                             ticks(span.start() + span.duration());
                }
    return found;
}

TEST_F(VeltranoMenuRoadTest, ZoomInFromTheEffectsMenuGoesOnTheSelectedClipAndIsSaved) {
    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    Window window = 0;
    ASSERT_NO_FATAL_FAILURE(openSample(veltrano, screen, window));
    fs::path const package = m_scratch.path() / "sample" / "sample.vlproj";
    ASSERT_EQ(animationsInDocument(package / "project.xml", package), "");
    ASSERT_TRUE(ProgramScreen::clipsShow(screen, window)) << "the clips did not show";
    KryCaptureTest::XTestClient input;
    ASSERT_TRUE(input.connected());
    ASSERT_TRUE(
        waitFor([&] { return input.activate(window) && screen.hasFocus(window); }, std::chrono::seconds(20)));

    // The playhead 45 frames into the three-second movie.
    for (int step = 0; step < 45; ++step)
        press(input, {"period"});
    // A click on the movie's clip, the lowest at the timeline's left end (its sound lies above it),
    // selects it.
    int const clipRow = ProgramScreen::lowestClipRow(screen, window);
    ASSERT_GT(clipRow, 0);
    int wx = 0, wy = 0, ww = 0, wh = 0;
    input.windowBounds(window, &wx, &wy, &ww, &wh);
    input.moveTo(wx + 45, wy + clipRow);
    input.click(1);
    input.sync();
    // The menu is read as the window stands: the clip shows selected first, its box's gradient ending
    // in (0, 20, 41).
    auto const selected = [](int r, int g, int b) {
        return r < 4 && std::abs(g - 20) <= 4 && std::abs(b - 41) <= 4;
    };
    ASSERT_TRUE(waitFor([&] { return screen.countInColumn(window, 45, clipRow, clipRow + 12, selected) > 0; },
                        std::chrono::seconds(10)))
        << "the clicked clip does not show selected";

    // Effects (Alt+C) > Add Animation (A) > Zoom In: Custom Animation, Fade In, Fade Out, Restore,
    // then Zoom In.
    ASSERT_TRUE(ProgramScreen::openMenu(input, screen, {"Alt_L", "c"})) << "the Effects menu did not show";
    ASSERT_TRUE(ProgramScreen::openMenu(input, screen, {"a"}, 2)) << "Effects > Add Animation did not open";
    for (int down = 0; down < 4; ++down)
        press(input, {"Down"});
    press(input, {"Return"});
    ASSERT_TRUE(waitFor([&] { return screen.menusShown() == 0; }, std::chrono::seconds(10)))
        << "a menu stays on the screen after Zoom In\n"
        << screen.describeWindows();
    // The title's mark of unsaved changes: the animation went on the clip.
    ASSERT_TRUE(waitFor([&] { return screen.findWindow("sample*") != 0; }, std::chrono::seconds(10)))
        << "Zoom In did not edit the project\n"
        << screen.describeWindows();

    ASSERT_TRUE(ProgramScreen::saveWithKeys(input, screen, window, package / "project.xml"))
        << "File > Save did not end with the project written\n"
        << screen.describeWindows();
    // One animation, the preferred second up to the playhead, with Zoom In's enlargement by half.
    EXPECT_TRUE(waitFor([&] { return animationsInDocument(package / "project.xml", package) == "15-45"; },
                        std::chrono::seconds(10)))
        << animationsInDocument(package / "project.xml", package);
    std::string const document = VtEditorTest::readFile(package / "project.xml");
    EXPECT_NE(document.find("(* x 1.5)"), std::string::npos);
    EXPECT_EQ(document.find("(/ x 1.5)"), std::string::npos);

    press(input, {"Control_L", "q"});
    if (!waitFor([&] { return !veltrano.running(); }, std::chrono::seconds(20))) {
        // Whether File > Quit was lost or is slow: the windows it left, and whether it ends later.
        std::string const shown = screen.describeWindows();
        bool const later = waitFor([&] { return !veltrano.running(); }, std::chrono::seconds(40));
        ADD_FAILURE() << "the program did not quit within 20 s after File > Quit"
                      << (later ? " (it did within a minute)" : " (nor within a minute)") << "\n"
                      << shown;
    }
    veltrano.stop();
}

} // namespace
