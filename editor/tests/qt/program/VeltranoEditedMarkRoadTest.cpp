// A user's roads through the real program that do or do not change a project, the sample package open
// under a private X server with a window manager, driven through XTest: a click that selects a clip
// of the timeline and an import of a file that does not load leave the window's title without its
// "*" for unsaved changes; deleting the clip puts it there and Edit > Undo takes it away; the program
// then quits without asking to save. A caption file with one cue that cannot be read imports its
// other cues, and the alert says how many were left out and where the first is; one whose cue runs
// past the last tick a project holds is cut there, the alert says so, and the project saves.
#include "ProgramScreen.h"
#include "ProgramText.h"
#include "editor/core/project/ProjectDocumentFile.h"
#include "fixtures/MediaFixtures.h"
#include "support/FileText.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

// A selected clip box's gradient ends in (0, 20, 41).
bool isSelectedBoxBottom(int r, int g, int b) {
    auto const near = [](int v, int target) { return v >= target - 4 && v <= target + 4; };
    return r < 4 && near(g, 20) && near(b, 41);
}

// The editor's alert: a window the window manager titles with the program's name.
Window importAlert(Screen& screen) {
    Window const found = screen.findWindow("Veltrano", true);
    int const h = found ? screen.height(found) : 0;
    return h > 80 && h < 400 && screen.row(found, 0).size() > 200 ? found : 0;
}

class VeltranoEditedMarkRoadTest : public ProgramScreen::RoadTest {
protected:
    // The sample package open, its clips shown, the pointer's client ready.
    void openSample() {
        std::string output;
        ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
        m_package = m_scratch.path() / "sample" / "sample.vlproj";
        ASSERT_TRUE(m_screen.connected());
        ASSERT_TRUE(m_keys.connected());
        m_window = startEditor(m_veltrano, m_screen, m_package, "sample");
        ASSERT_NE(m_window, 0u) << "the project window did not show";
        ASSERT_TRUE(waitFor([&] { return ProgramScreen::clipPixels(m_screen, m_window) > 1; },
                            std::chrono::seconds(60)))
            << "the clips did not show";
        m_keys.activate(m_window);
    }

    // The window's title shows the mark of unsaved changes.
    bool marked() { return m_screen.findWindow("sample*") != 0; }

    // File > Import Media with the file of the folder typed into the dialog.
    void importFile(fs::path const& file) {
        m_keys.activate(m_window);
        Window dialog = 0;
        ASSERT_TRUE(ProgramScreen::pressUntil(
            m_keys, {"Control_L", "i"}, [&] { return (dialog = m_screen.findWindow("Import Media")) != 0; },
            std::chrono::seconds(30)))
            << "the import dialog did not open";
        ASSERT_TRUE(waitFor([&] { return m_screen.hasFocus(dialog); }, std::chrono::seconds(20)));
        ASSERT_TRUE(ProgramScreen::typeIntoDialogUntilItCloses(
            m_keys, m_screen, "Import Media",
            {file.parent_path().string(), "\"" + file.filename().string() + "\""}))
            << "the import dialog did not take the name\n"
            << m_screen.describeWindows();
    }

    // The alert that the import brought, its texts shown, closed with Return.
    void closeAlert(std::vector<std::string> const& texts) {
        Window alert = 0;
        ASSERT_TRUE(waitFor([&] { return (alert = importAlert(m_screen)) != 0; }, std::chrono::seconds(30)))
            << "no alert came\n"
            << m_screen.describeWindows();
        std::unique_ptr<Display, int (*)(Display*)> const display(
            XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str()), XCloseDisplay);
        ASSERT_TRUE(display);
        for (std::string const& text : texts)
            EXPECT_TRUE(waitFor(
                [&] {
                    return ProgramText::showsText(ProgramText::grab(display.get(), alert),
                                                  QString::fromStdString(text));
                },
                std::chrono::seconds(10)))
                << "the alert does not say \"" << text << "\"";
        m_keys.activate(alert);
        EXPECT_TRUE(ProgramScreen::pressUntil(
            m_keys, {"Return"}, [&] { return importAlert(m_screen) == 0; }, std::chrono::seconds(20)))
            << "the alert did not close";
        m_keys.activate(m_window);
    }

    fs::path m_package;
    KryCaptureTest::TestProcess m_veltrano;
    Screen m_screen;
    KryCaptureTest::XTestClient m_keys;
    Window m_window = 0;
};

TEST_F(VeltranoEditedMarkRoadTest, SelectingAndAFailedImportLeaveTheProjectUneditedAndAnUndoneDeleteToo) {
    openSample();
    if (HasFatalFailure())
        return;
    ASSERT_FALSE(marked()) << "an opened project is unedited";

    // A click on the picture clip selects it; its box shows so once the click has been taken.
    int const clipY = ProgramScreen::waitForPictureClip(m_screen, m_window, 45, std::chrono::seconds(60));
    ASSERT_GT(clipY, 0);
    int wx = 0, wy = 0, ww = 0, wh = 0;
    m_keys.windowBounds(m_window, &wx, &wy, &ww, &wh);
    m_keys.moveTo(wx + 45, wy + clipY);
    m_keys.sync();
    ASSERT_TRUE(ProgramScreen::clickUntil(
        m_keys,
        [&] { return m_screen.countInColumn(m_window, 45, clipY - 4, clipY + 12, isSelectedBoxBottom) > 0; },
        std::chrono::seconds(20)))
        << "the clip did not show selected";
    EXPECT_FALSE(marked()) << "selecting a clip marked the project edited";

    // A file that does not load is reported and changes nothing.
    fs::path const broken = m_scratch.path() / "import" / "broken.mp4";
    fs::create_directories(broken.parent_path());
    VtMediaLibTest::writeMedia((broken.parent_path() / "whole.mp4").string(),
                               {VtMediaLibTest::VideoShape{30, 64, 48, 30}}, {});
    VtMediaLibTest::writeTruncatedCopy((broken.parent_path() / "whole.mp4").string(), broken.string(), 600);
    importFile(broken);
    if (HasFatalFailure())
        return;
    closeAlert({"broken.mp4"});
    EXPECT_FALSE(marked()) << "a failed import marked the project edited";

    // Deleting the selected clip is an edit; its undo brings the saved project back.
    m_keys.activate(m_window);
    m_keys.moveTo(wx + 45, wy + clipY);
    m_keys.sync();
    ASSERT_TRUE(ProgramScreen::repeatUntil(
        [&] {
            m_keys.click(1);
            m_keys.sync();
            press(m_keys, {"Delete"});
        },
        [&] { return marked(); }, std::chrono::seconds(30)))
        << "deleting the clip did not mark the project edited";
    press(m_keys, {"Control_L", "z"});
    EXPECT_TRUE(waitFor([&] { return !marked(); }, std::chrono::seconds(20)))
        << "undoing the delete left the project marked edited";

    // Nothing to save: Quit ends the program without asking.
    EXPECT_TRUE(ProgramScreen::quitWithKeys(m_keys, m_window, m_veltrano))
        << "the program did not quit (it asks to save changes that do not exist)\n"
        << m_screen.describeWindows();
}

TEST_F(VeltranoEditedMarkRoadTest, ACaptionFileWithABadCueImportsTheOthersAndSaysWhatItLeftOut) {
    openSample();
    if (HasFatalFailure())
        return;
    fs::path const captions = m_scratch.path() / "import" / "talk.srt";
    fs::create_directories(captions.parent_path());
    VtMediaLibTest::writeText(captions.string(), "1\n00:00:00,000 --> 00:00:01,000\nWelcome\n\n"
                                                 "2\n00:00:0x,000 --> 00:00:02,000\nNevermind\n\n"
                                                 "3\n00:00:02,000 --> 00:00:03,000\nGoodbye\n");
    importFile(captions);
    if (HasFatalFailure())
        return;
    closeAlert({"talk.srt: 1 caption left out", "The first: line 5"});

    // Saved, the project holds the two captions that read and not the one that did not.
    auto const before = fs::last_write_time(m_package / "project.xml");
    m_keys.activate(m_window);
    press(m_keys, {"Control_L", "s"});
    ASSERT_TRUE(waitFor([&] { return fs::last_write_time(m_package / "project.xml") != before; },
                        std::chrono::seconds(30)))
        << "the project was not saved";
    waitFor([&] { return !fs::exists(m_package / "old-project.xml"); }, std::chrono::seconds(10));
    std::string const saved = VtEditorTest::readFile(m_package / "project.xml");
    EXPECT_NE(saved.find("Welcome"), std::string::npos);
    EXPECT_NE(saved.find("Goodbye"), std::string::npos);
    EXPECT_EQ(saved.find("Nevermind"), std::string::npos);
    EXPECT_TRUE(ProgramScreen::quitWithKeys(m_keys, m_window, m_veltrano)) << "the program did not quit";
}

// A cue that runs past the last tick a project holds (two hundred hours) is cut there and said so; the
// project that holds it saves, and the saved document reads back.
TEST_F(VeltranoEditedMarkRoadTest, ACaptionCuePastTheLastTickIsCutThereWithAWordAndTheProjectSaves) {
    openSample();
    if (HasFatalFailure())
        return;
    fs::path const captions = m_scratch.path() / "import" / "long.srt";
    fs::create_directories(captions.parent_path());
    VtMediaLibTest::writeText(captions.string(), "1\n00:00:01,000 --> 200:00:00,000\nAll day\n");
    importFile(captions);
    if (HasFatalFailure())
        return;
    closeAlert({"long.srt: 1 caption left out", "past the last time", "it was cut there"});

    auto const before = fs::last_write_time(m_package / "project.xml");
    m_keys.activate(m_window);
    press(m_keys, {"Control_L", "s"});
    ASSERT_TRUE(waitFor([&] { return fs::last_write_time(m_package / "project.xml") != before; },
                        std::chrono::seconds(30)))
        << "the project was not saved\n"
        << m_screen.describeWindows();
    waitFor([&] { return !fs::exists(m_package / "old-project.xml"); }, std::chrono::seconds(10));
    EXPECT_EQ(VtEditor::ProjectDocumentFile::verifyXMLPath((m_package / "project.xml").string(),
                                                           m_package.string()),
              0);
    EXPECT_NE(VtEditorTest::readFile(m_package / "project.xml").find("All day"), std::string::npos);
    EXPECT_TRUE(ProgramScreen::quitWithKeys(m_keys, m_window, m_veltrano)) << "the program did not quit";
}

} // namespace
