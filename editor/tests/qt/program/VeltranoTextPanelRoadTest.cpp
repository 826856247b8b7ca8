// A user's road through the real program's text panel: a package with a text box of white text open
// under a private X server with a window manager, View > Properties opens the properties column, a
// click on the text box's clip in the timeline brings the text panel with its colour swatches, a
// click on the red swatch turns the text red on the canvas, Edit > Undo and Edit > Redo take it back
// and again, and File > Save writes the red text into the package's project.
#include "ProgramDocuments.h"
#include "ProgramScreen.h"
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/Track.h"
#include "medialib/vector/VectorNodeParameterSearch.h"
#include "rendering/text/RtfReader.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

std::string const kWhiteText =
    "{\\rtf1\\ansi{\\fonttbl\\f0\\fnil DejaVu Sans;}{\\colortbl;\\red255\\green255\\blue255;}"
    "\\f0\\fs160\\b\\cf1 WWWW}";

// "Road.vlproj": a 300-tick text box of large white letters on the first track.
fs::path writeTextBoxPackage(fs::path const& folder) {
    fs::path const package = folder / "Road.vlproj";
    fs::create_directories(package / "recordings");
    auto const project = ZuMediaLib::ZuProject::create(30, 1);
    project->execute(VtMediaLib::NewMixerCmd::create(VtEditor::Veltrano::unifiedMixerName()));
    auto const track = std::make_shared<NewNamedTrackCmd>(VtEditor::Veltrano::unifiedMixer(project), -1);
    project->execute(track);
    auto const box = std::make_shared<VtMediaLib::TextBox>(
        kWhiteText, 300, 560.0f, 200.0f, std::weak_ptr<VtMediaLib::ThreadSafe const>(project));
    project->execute(VtMediaLib::AddMediaCmd::create(track->createdTrack(), box, 0));
    std::ostringstream out;
    VtMediaLib::XMLOptions options(out);
    options.setRelativePath(package.string());
    project->toXML(options, 0, std::string());
    std::ofstream(package / "project.xml", std::ios::binary) << out.str();
    return package;
}

// The colour of the first run of the saved text (the editor keeps a text box as a text callout).
std::string savedColour(fs::path const& package) {
    auto const project = ProgramDocuments::readPackageProject(package / "project.xml", package);
    if (!project)
        return "<unreadable>";
    std::optional<std::string> rtf;
    auto const mixer = VtEditor::Veltrano::unifiedMixer(project);
    for (int index = 0; mixer && index < mixer->numTracks() && !rtf; ++index) {
        auto const track = mixer->trackAtIndex(static_cast<unsigned>(index));
        if (!track)
            continue;
        for (auto const& clip : track->allMedias()) {
            if (auto const box = std::dynamic_pointer_cast<VtMediaLib::TextBox const>(clip))
                rtf = box->text()->valueAtTime(VtMediaLib::RationalTime(0));
            else if (auto const callout = std::dynamic_pointer_cast<VtMediaLib::Callout const>(clip))
                if (auto const text = VtMediaLib::VectorNodeUtil::vectorNodeFindParameterIn<std::string>(
                        callout->vectorNode()->value(), "text"))
                    rtf = text->valueAtTime(VtMediaLib::RationalTime(0));
        }
    }
    if (!rtf)
        return "<no text>";
    auto const document = VtRenderLib::RtfReader::read(*rtf);
    if (!document || document->runs.empty() || !document->runs.front().foreground)
        return "<no colour>";
    auto const& c = *document->runs.front().foreground;
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

bool isPureRed(ProgramScreen::Rgb const& c) {
    return c.red > 200 && c.green < 50 && c.blue < 50;
}
// The text's red as the canvas shows it over its grey: red clearly above green and blue.
bool isReddish(ProgramScreen::Rgb const& c) {
    return c.red > c.green + 15 && c.red > c.blue + 15;
}
bool isPureYellow(ProgramScreen::Rgb const& c) {
    return c.red > 230 && c.green > 230 && c.blue < 40;
}

// Pixels of the colour in columns [from, to) of the window, every second row above `bottom` rows
// from the window's bottom.
int countIn(Screen& screen, Window window, int from, int to, int bottom,
            std::function<bool(ProgramScreen::Rgb const&)> const& is) {
    int count = 0;
    int const h = screen.height(window);
    for (int y = 0; y < h - bottom; y += 2) {
        auto const pixels = screen.row(window, y);
        for (int x = std::max(0, from); x < std::min<int>(to, int(pixels.size())); ++x)
            count += is(pixels[std::size_t(x)]) ? 1 : 0;
    }
    return count;
}

using VeltranoTextPanelRoadTest = ProgramScreen::RoadTest;

TEST_F(VeltranoTextPanelRoadTest, ARedSwatchClickedInTheTextPanelColoursTheTextAndIsSaved) {
    fs::path const package = writeTextBoxPackage(m_scratch.path());
    ASSERT_EQ(savedColour(package), "255,255,255");
    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    ASSERT_TRUE(screen.connected());
    Window const window = startEditor(veltrano, screen, package, "Road");
    ASSERT_NE(window, 0u) << "the project window did not show";
    KryCaptureTest::XTestClient input;
    ASSERT_TRUE(input.connected());
    ASSERT_TRUE(
        waitFor([&] { return input.activate(window) && screen.hasFocus(window); }, std::chrono::seconds(20)));
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    input.windowBounds(window, &left, &top, &width, &height);
    ASSERT_GT(width, 400);

    // View > Properties: the properties column at the window's right edge.
    ASSERT_TRUE(ProgramScreen::openPropertiesColumn(input, screen, window, width, height))
        << "the properties column did not open";
    int const column = width - 320;
    // The canvas lies above the transport bar, 323 rows above the window's bottom, and the timeline
    // (whose record button and playhead are red too).
    auto const canvasRed = [&] { return countIn(screen, window, 0, column, 330, isReddish); };
    EXPECT_EQ(canvasRed(), 0);

    // A click on the text box's clip selects it: the text panel shows its swatches (the yellow one is
    // the upper row's second).
    int const clipY = ProgramScreen::waitForPictureClip(screen, window, 45, std::chrono::seconds(30));
    ASSERT_GT(clipY, 0) << "the text box's clip did not show in the timeline";
    input.moveTo(left + 45, top + clipY);
    input.sync();
    input.click(1);
    input.sync();
    ASSERT_TRUE(waitFor([&] { return countIn(screen, window, column, width, 0, isPureYellow) > 40; },
                        std::chrono::seconds(20)))
        << "the text panel's swatches did not show";

    // The red swatch: the red pixels of the column, at their middle.
    int redX = 0;
    int redY = 0;
    ASSERT_TRUE(waitFor(
        [&] {
            long sumX = 0;
            long sumY = 0;
            int count = 0;
            int const h = screen.height(window);
            for (int y = 0; y < h; ++y) {
                auto const pixels = screen.row(window, y);
                for (int x = column; x < int(pixels.size()); ++x)
                    if (isPureRed(pixels[std::size_t(x)])) {
                        sumX += x;
                        sumY += y;
                        ++count;
                    }
            }
            if (count < 40)
                return false;
            redX = int(sumX / count);
            redY = int(sumY / count);
            return true;
        },
        std::chrono::seconds(10)))
        << "no red swatch";
    input.moveTo(left + redX, top + redY);
    input.sync();
    input.click(1);
    input.sync();
    EXPECT_TRUE(waitFor([&] { return canvasRed() > 500; }, std::chrono::seconds(10)))
        << "the text did not turn red on the canvas: " << canvasRed();

    press(input, {"Control_L", "z"}); // Edit > Undo
    EXPECT_TRUE(waitFor([&] { return canvasRed() == 0; }, std::chrono::seconds(10)))
        << "Edit > Undo left red text: " << canvasRed();
    press(input, {"Control_L", "Shift_L", "z"}); // Edit > Redo
    EXPECT_TRUE(waitFor([&] { return canvasRed() > 500; }, std::chrono::seconds(10)))
        << "Edit > Redo did not make the text red again";

    auto const before = fs::last_write_time(package / "project.xml");
    press(input, {"Control_L", "s"});
    ASSERT_TRUE(waitFor([&] { return fs::last_write_time(package / "project.xml") != before; },
                        std::chrono::seconds(30)))
        << "File > Save wrote nothing";
    EXPECT_TRUE(waitFor([&] { return savedColour(package) == "255,0,0"; }, std::chrono::seconds(10)))
        << savedColour(package);

    press(input, {"Control_L", "q"});
    if (!waitFor([&] { return !veltrano.running(); }, std::chrono::seconds(20)))
        ADD_FAILURE() << "the program did not quit";
    veltrano.stop();
}

} // namespace
