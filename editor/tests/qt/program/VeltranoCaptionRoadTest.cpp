// A user's road through the real program: a package with a caption clip open under a private X server
// with a window manager, View > Caption Editor slides the caption track open, a click on a caption
// (its duration drawn in the compliance red) opens the caption editor window with the keyboard,
// the typed text replaces the caption's, Escape closes the editor and File > Save writes the new text
// into the package's project, which reads back with it.
#include "ProgramDocuments.h"
#include "ProgramScreen.h"
#include "ProgramText.h"
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "editor/qt/util/AttributedStrings.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "support/CaptionClips.h"
#include "support/FileText.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <X11/Xlib.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

// "Road.vlproj": a 300-tick caption clip on the first track whose first caption lasts nine seconds,
// too long for the compliance rules the project shows, and its second one second, too short.
fs::path writeCaptionPackage(fs::path const& folder) {
    fs::path const package = folder / "Road.vlproj";
    fs::create_directories(package / "recordings");
    auto const project = ZuMediaLib::ZuProject::create(30, 1);
    project->execute(VtMediaLib::NewMixerCmd::create(VtEditor::Veltrano::unifiedMixerName()));
    auto const track = std::make_shared<NewNamedTrackCmd>(VtEditor::Veltrano::unifiedMixer(project), -1);
    project->execute(track);
    auto const clip =
        std::make_shared<VtMediaLib::Caption>("One", VtMediaLib::CaptionData::Lower, 300,
                                              std::weak_ptr<VtMediaLib::ThreadSafe const>(project), true);
    project->execute(VtMediaLib::AddMediaCmd::create(track->createdTrack(), clip, 0));
    VtEditorTest::setCaptions(*project, clip, {{0, "One"}, {270, "Two"}});
    project->timeline()->addMetaData("ShowsCompliance", "YES");
    std::ostringstream out;
    VtMediaLib::XMLOptions options(out);
    options.setRelativePath(package.string());
    project->toXML(options, 0, std::string());
    std::ofstream(package / "project.xml", std::ios::binary) << out.str();
    return package;
}

// The first caption's text in the saved package, as the user reads it.
std::string firstCaptionInDocument(fs::path const& package) {
    auto const project = ProgramDocuments::readPackageProject(package / "project.xml", package);
    if (!project)
        return "<unreadable>";
    auto const track = VtEditor::Veltrano::unifiedMixer(project)->trackAtIndex(0);
    if (!track || track->numMedias() == 0)
        return "<no clip>";
    auto const clip = track->allMedias().front();
    auto const key = VtEditorTest::captionAt(clip, 0);
    if (!key)
        return "<no caption> " + VtEditorTest::captionsOf(*clip);
    auto const text = VtEditor::attributedStringFromRTFString(key->value().text());
    return text ? text->toPlainText().toStdString() : "<unreadable text>";
}

// The caption strip's compliance red, under its texture.
bool isComplianceRed(ProgramScreen::Rgb const& c) {
    return c.red > 90 && c.green < 36 && c.blue < 36 && c.red - c.green > 60;
}

using VeltranoCaptionRoadTest = ProgramScreen::RoadTest;

TEST_F(VeltranoCaptionRoadTest, ACaptionClickedOnTheCaptionTrackIsEditedInTheCaptionEditorAndSaved) {
    fs::path const package = writeCaptionPackage(m_scratch.path());
    ASSERT_EQ(firstCaptionInDocument(package), "One");
    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    ASSERT_TRUE(screen.connected());
    Window const window = startEditor(veltrano, screen, package, "Road");
    ASSERT_NE(window, 0u) << "the project window did not show";
    KryCaptureTest::XTestClient input;
    ASSERT_TRUE(input.connected());
    ASSERT_TRUE(
        waitFor([&] { return input.activate(window) && screen.hasFocus(window); }, std::chrono::seconds(20)));

    // The red of the captions, in a run of at least 40 pixels (the playhead's and the record button's
    // reds are smaller): the caption strip is open.
    int redX = -1;
    int redY = -1;
    auto const findRed = [&] {
        int const h = screen.height(window);
        for (int y = h / 3; y < h; y += 2) {
            auto const pixels = screen.row(window, y);
            int run = 0;
            for (int x = 0; x < int(pixels.size()); ++x) {
                run = isComplianceRed(pixels[std::size_t(x)]) ? run + 1 : 0;
                if (run == 40) {
                    redX = x - 36;
                    redY = y;
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_FALSE(findRed());
    ASSERT_TRUE(ProgramScreen::openMenu(input, screen, {"Alt_L", "v"})) << "the View menu did not show";
    press(input, {"e"}); // Caption Editor
    ASSERT_TRUE(waitFor(findRed, std::chrono::seconds(10))) << "the caption track did not open";

    int x = 0;
    int y = 0;
    screen.toScreen(window, redX, redY, &x, &y);
    input.moveTo(x, y);
    input.sync();
    input.click(1);
    input.sync();
    Window editor = 0;
    ASSERT_TRUE(waitFor([&] { return (editor = screen.findWindow("Caption Editor")) != 0; },
                        std::chrono::seconds(10)))
        << "no caption editor opened";
    ASSERT_TRUE(waitFor([&] { return screen.hasFocus(editor); }, std::chrono::seconds(10)))
        << "the caption editor did not get the keyboard";
    // The whole text is selected: typing replaces it.
    for (char const* key : {"r", "o", "a", "d"})
        press(input, {key});
    press(input, {"Escape"});
    EXPECT_TRUE(waitFor([&] { return screen.findWindow("Caption Editor") == 0; }, std::chrono::seconds(10)))
        << "Escape did not close the caption editor";

    ASSERT_TRUE(
        waitFor([&] { return input.activate(window) && screen.hasFocus(window); }, std::chrono::seconds(10)));
    ASSERT_TRUE(ProgramScreen::saveWithKeys(input, screen, window, package / "project.xml"))
        << "File > Save did not end with the project written\n"
        << screen.describeWindows();
    EXPECT_TRUE(waitFor([&] { return firstCaptionInDocument(package) == "road"; }, std::chrono::seconds(10)))
        << firstCaptionInDocument(package);

    press(input, {"Control_L", "q"});
    if (!waitFor([&] { return !veltrano.running(); }, std::chrono::seconds(20)))
        ADD_FAILURE() << "the program did not quit";
    veltrano.stop();
}

// The help's road to captions: the sound clip selected on the timeline, Edit > Add Captions gives it a
// caption and slides the Caption Editor's strip open above the timeline; a click on the caption there
// opens its text in the Caption Editor window, where the typed text replaces it, and File > Save
// writes it into the package.
TEST_F(VeltranoCaptionRoadTest, AddCaptionsOnTheSelectedSoundOpensTheStripWhereAClickTypesTheCaption) {
    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    Window window = 0;
    ASSERT_NO_FATAL_FAILURE(openSample(veltrano, screen, window));
    fs::path const package = m_scratch.path() / "sample" / "sample.vlproj";
    ASSERT_TRUE(ProgramScreen::clipsShow(screen, window)) << "the clips did not show";
    KryCaptureTest::XTestClient input;
    ASSERT_TRUE(input.connected());
    ASSERT_TRUE(
        waitFor([&] { return input.activate(window) && screen.hasFocus(window); }, std::chrono::seconds(20)));
    // The sample's sound clip lies above its movie clip, the lowest at the timeline's left end.
    int const movieRow = ProgramScreen::lowestClipRow(screen, window);
    ASSERT_GT(movieRow, 0);
    int soundRow = -1;
    for (int y = movieRow - 12; y > movieRow - 120 && soundRow < 0; --y)
        if (screen.countInColumn(window, 45, y, y + 1, ProgramScreen::isClipBoxBottom) > 0)
            soundRow = y - 8;
    ASSERT_GT(soundRow, 0) << "no sound clip above the movie clip";
    int left = 0, top = 0, width = 0, height = 0;
    input.windowBounds(window, &left, &top, &width, &height);
    input.moveTo(left + 45, top + soundRow);
    input.click(1);
    input.sync();

    // Edit > Add Captions: from the menu's end, past Preferences; Remove Captions, disabled while the
    // clip has none, is passed over.
    std::unique_ptr<Display, int (*)(Display*)> display(
        XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str()), XCloseDisplay);
    ASSERT_TRUE(display);
    // The open menu lies light over the dark media bin below the window's top left corner.
    auto const menuOpen = [&] {
        QImage const shot = ProgramText::grabScreen(display.get());
        int sx = 0;
        int sy = 0;
        screen.toScreen(window, 150, 400, &sx, &sy);
        return shot.valid(sx, sy) && qGray(shot.pixel(sx, sy)) > 180;
    };
    ASSERT_FALSE(menuOpen()) << "the media bin does not show where the menu is looked for";
    press(input, {"Alt_L", "e"});
    ASSERT_TRUE(waitFor(menuOpen, std::chrono::seconds(10))) << "the Edit menu did not open";
    press(input, {"Up"});
    press(input, {"Up"});
    press(input, {"Return"});
    ASSERT_TRUE(waitFor([&] { return !menuOpen(); }, std::chrono::seconds(10)))
        << "the Edit menu stayed open";

    // The strip lies between the transport bar and the timeline's ruler, 310 rows above the window's
    // bottom; the caption runs along it from the clip's start.
    int x = 0;
    int y = 0;
    screen.toScreen(window, 200, height - 310, &x, &y);
    input.moveTo(x, y);
    input.sync();
    Window editor = 0;
    ASSERT_TRUE(ProgramScreen::clickUntil(
        input, [&] { return (editor = screen.findWindow("Caption Editor")) != 0; }, std::chrono::seconds(20)))
        << "no caption editor opened from the strip\n"
        << screen.describeWindows();
    ASSERT_TRUE(waitFor([&] { return screen.hasFocus(editor); }, std::chrono::seconds(10)))
        << "the caption editor did not get the keyboard";
    ProgramScreen::typeText(input, "said here");
    press(input, {"Escape"});
    EXPECT_TRUE(waitFor([&] { return screen.findWindow("Caption Editor") == 0; }, std::chrono::seconds(10)))
        << "Escape did not close the caption editor";

    ASSERT_TRUE(
        waitFor([&] { return input.activate(window) && screen.hasFocus(window); }, std::chrono::seconds(10)));
    EXPECT_TRUE(ProgramScreen::pressUntil(
        input, {"Control_L", "s"},
        [&] {
            return VtEditorTest::readFile(package / "project.xml").find("said here") != std::string::npos;
        },
        std::chrono::seconds(30)))
        << "the saved package does not hold the typed caption";
    ASSERT_TRUE(ProgramScreen::quitWithKeys(input, window, veltrano)) << "the program did not quit";
}

} // namespace
