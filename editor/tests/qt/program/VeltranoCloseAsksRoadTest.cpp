// A user's roads out of a project window with unsaved changes, through the real program under a
// private X server with a window manager: Ctrl+W, File > Close, the title bar's close button, the
// window manager's close as a pager asks for it, and Ctrl+Q each ask whether to save the changes
// made to the project, naming it. Cancel keeps the window and its changes, Save writes the package
// (an untitled project asks where first) and closes, Don't Save closes and leaves the package as it
// was; a project without changes closes without a question, and the quit asks once for each
// project. An untitled project that holds a recording counts as unsaved work. Whichever way the
// editor ends there, it writes nothing on its standard output or error.
#include "ProgramScreen.h"
#include "ProgramText.h"
#include "support/FileText.h"
#include "support/RecordingBundle.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <X11/Xlib.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace VeltranoCloseRoad {

using ProgramScreen::askWindowManagerToClose;
using ProgramScreen::press;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

enum class Road { CtrlW, FileMenuClose, TitleBarButton, WindowManagerClose, CtrlQ };
enum class Answer { Save, DontSave, Cancel, NoQuestion };
enum class Project { SavedSample, UntitledRecording, UntitledEmpty };

struct Case {
    char const* name;
    Project project;
    bool edited;
    Road road;
    Answer answer;
};

std::ostream& operator<<(std::ostream& out, Case const& shown) {
    return out << shown.name;
}

// The question about unsaved changes: a window the window manager titles with the program's name,
// smaller than a project window.
Window question(Screen& screen) {
    Window const found = screen.findWindow("Veltrano", true);
    int const h = found ? screen.height(found) : 0;
    return h > 60 && h < 400 ? found : 0;
}

class VeltranoCloseAsksRoadTest : public ProgramScreen::RoadTest, public ::testing::WithParamInterface<Case> {
protected:
    // The window of the project the case starts with, its clips shown, edited when the case says;
    // what the editor writes goes to the test's log.
    void openProject() {
        ASSERT_TRUE(m_screen.connected());
        ASSERT_TRUE(m_keys.connected());
        std::vector<std::string> arguments;
        if (GetParam().project == Project::SavedSample) {
            std::string output;
            ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
            m_title = "sample";
            m_package = m_scratch.path() / "sample" / "sample.vlproj";
            arguments = {m_package.string()};
        } else {
            m_title = "Untitled";
            m_package = m_scratch.path() / "Saved Take.vlproj";
        }
        // A recording opened by name lands in the untitled project the start makes.
        if (GetParam().project == Project::UntitledRecording) {
            m_recording = std::make_unique<VtEditorTest::RecordingBundle>("Take");
            arguments = {m_recording->path};
        }
        m_log = m_scratch.path() / "veltrano.log";
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> const log(std::fopen(m_log.c_str(), "w"),
                                                                  std::fclose);
        ASSERT_TRUE(log);
        int const fd = fileno(log.get());
        std::string command = "exec '" VT_VELTRANO_PATH "'";
        for (std::string const& argument : arguments)
            command += " '" + argument + "'";
        auto environment = ProgramScreen::editorEnvironment(m_scratch.path());
        environment.emplace_back("XDG_RUNTIME_DIR",
                                 ProgramScreen::privateRuntimeFolder(m_scratch.path()).string());
        ASSERT_TRUE(
            m_veltrano.start({"sh", "-c", command + " >&" + std::to_string(fd) + " 2>&1"}, environment, fd));
        ASSERT_TRUE(
            waitFor([&] { return (m_window = m_screen.findWindow(m_title)) != 0; }, std::chrono::seconds(60)))
            << "the project window did not show\n"
            << m_screen.describeWindows() << VtEditorTest::readFile(m_log);
        if (GetParam().project != Project::UntitledEmpty)
            ASSERT_TRUE(ProgramScreen::clipsShow(m_screen, m_window)) << "the clips did not show";
        if (fs::exists(m_package / "project.xml"))
            m_before = VtEditorTest::readFile(m_package / "project.xml");
        if (GetParam().project == Project::SavedSample && GetParam().edited)
            ASSERT_NO_FATAL_FAILURE(deletePictureClip());
    }

    // A click on the sample's picture clip and Delete: the title shows the mark of unsaved changes.
    void deletePictureClip() {
        int const clipY = ProgramScreen::waitForPictureClip(m_screen, m_window, 45, std::chrono::seconds(60));
        ASSERT_GT(clipY, 0);
        int wx = 0, wy = 0, ww = 0, wh = 0;
        m_keys.windowBounds(m_window, &wx, &wy, &ww, &wh);
        m_keys.activate(m_window);
        m_keys.moveTo(wx + 45, wy + clipY);
        m_keys.sync();
        ASSERT_TRUE(ProgramScreen::repeatUntil(
            [&] {
                m_keys.click(1);
                m_keys.sync();
                press(m_keys, {"Delete"});
            },
            [&] { return m_screen.findWindow(m_title + "*") != 0; }, std::chrono::seconds(30)))
            << "deleting the clip did not mark the project edited";
    }

    // Closes the window by the case's road, once the window has the keyboard.
    void closeByRoad() {
        ASSERT_TRUE(waitFor([&] { return m_keys.activate(m_window) && m_screen.hasFocus(m_window); },
                            std::chrono::seconds(20)));
        switch (GetParam().road) {
        case Road::CtrlW:
            press(m_keys, {"Control_L", "w"});
            break;
        case Road::FileMenuClose:
            ASSERT_TRUE(ProgramScreen::openMenu(m_keys, m_screen, {"Alt_L", "f"}))
                << "the File menu did not show";
            press(m_keys, {"c"});
            break;
        case Road::TitleBarButton: {
            // The window manager's close button ends its title bar, just above the window's right edge.
            int wx = 0, wy = 0, ww = 0, wh = 0;
            m_keys.windowBounds(m_window, &wx, &wy, &ww, &wh);
            m_keys.moveTo(wx + ww - 10, wy - 10);
            m_keys.sync();
            m_keys.click(1);
            m_keys.sync();
            break;
        }
        case Road::WindowManagerClose:
            askWindowManagerToClose(m_window);
            break;
        case Road::CtrlQ:
            press(m_keys, {"Control_L", "q"});
            break;
        }
    }

    // The question's words, naming the project, in the question that shows: now and then (about one
    // close by the File menu in ten) the question's window is made a second time while it asks, so the
    // window first seen may be gone.
    void expectQuestionNamesProject() {
        std::unique_ptr<Display, int (*)(Display*)> const display(
            XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str()), XCloseDisplay);
        ASSERT_TRUE(display);
        QString const words = QString::fromStdString(
            "Do you want to save the changes made to the document \"" + m_title + "\"?");
        EXPECT_TRUE(waitFor(
            [&] {
                Window const shown = question(m_screen);
                return shown && ProgramText::showsText(ProgramText::grab(display.get(), shown), words);
            },
            std::chrono::seconds(10)))
            << "the question does not say: " << words.toStdString();
    }

    // Answers the question shown: Return saves (the default button), Escape cancels, Tab to the
    // button after Save and Space drop the changes. Whether it went.
    bool answer(Answer given) {
        std::vector<std::vector<std::string>> keys;
        if (given == Answer::Save)
            keys = {{"Return"}};
        else if (given == Answer::Cancel)
            keys = {{"Escape"}};
        else
            keys = {{"Tab"}, {"space"}};
        return ProgramScreen::repeatUntil(
            [&] {
                if (Window const still = question(m_screen)) {
                    m_keys.activate(still);
                    for (std::vector<std::string> const& chord : keys)
                        press(m_keys, chord);
                }
            },
            [&] { return question(m_screen) == 0; }, std::chrono::seconds(20), std::chrono::seconds(4));
    }

    std::string packageText() {
        return fs::exists(m_package / "project.xml") ? VtEditorTest::readFile(m_package / "project.xml")
                                                     : std::string();
    }

    KryCaptureTest::TestProcess m_veltrano;
    Screen m_screen;
    KryCaptureTest::XTestClient m_keys;
    Window m_window = 0;
    std::string m_title;
    fs::path m_package;
    std::string m_before;
    std::unique_ptr<VtEditorTest::RecordingBundle> m_recording;
    fs::path m_log;
};

TEST_P(VeltranoCloseAsksRoadTest, TheCloseAsksAboutUnsavedChangesAndDoesAsAnswered) {
    Case const shown = GetParam();
    ASSERT_NO_FATAL_FAILURE(openProject());
    ASSERT_NO_FATAL_FAILURE(closeByRoad());

    if (shown.answer == Answer::NoQuestion) {
        bool asked = false;
        EXPECT_TRUE(waitFor(
            [&] {
                asked = asked || question(m_screen) != 0;
                return !m_veltrano.running();
            },
            std::chrono::seconds(60)))
            << "closing the last window did not end the editor\n"
            << m_screen.describeWindows();
        EXPECT_FALSE(asked) << "a question showed for a project without changes";
        EXPECT_EQ(packageText(), m_before);
        EXPECT_EQ(VtEditorTest::readFile(m_log), "") << "the editor wrote in normal use";
        return;
    }

    ASSERT_TRUE(waitFor([&] { return question(m_screen) != 0; }, std::chrono::seconds(30)))
        << "no question about the unsaved changes showed\n"
        << m_screen.describeWindows();
    expectQuestionNamesProject();
    ASSERT_TRUE(answer(shown.answer)) << "the question did not take its answer\n"
                                      << m_screen.describeWindows();

    if (shown.answer == Answer::Cancel) {
        // The window and its changes stay, the package is as it was.
        EXPECT_FALSE(
            waitFor([&] { return m_screen.findWindow(m_title + "*") == 0; }, std::chrono::seconds(3)))
            << "the window went or lost its changes\n"
            << m_screen.describeWindows();
        EXPECT_TRUE(m_veltrano.running());
        EXPECT_EQ(packageText(), m_before);
        return;
    }
    if (shown.answer == Answer::Save && shown.project == Project::UntitledRecording) {
        // The untitled project asks where it goes.
        ASSERT_TRUE(waitFor([&] { return m_screen.findWindow("Save") != 0; }, std::chrono::seconds(30)))
            << m_screen.describeWindows();
        ASSERT_TRUE(
            ProgramScreen::typeIntoDialogUntilItCloses(m_keys, m_screen, "Save", {m_package.string()}))
            << m_screen.describeWindows();
    }
    // The last window went, and with it the editor, asking no second time.
    bool askedAgain = false;
    EXPECT_TRUE(waitFor(
        [&] {
            askedAgain = askedAgain || question(m_screen) != 0;
            return !m_veltrano.running();
        },
        std::chrono::seconds(60)))
        << "the editor did not end\n"
        << m_screen.describeWindows();
    EXPECT_FALSE(askedAgain) << "the question showed a second time";
    EXPECT_EQ(VtEditorTest::readFile(m_log), "") << "the editor wrote in normal use";
    std::string const after = packageText();
    if (shown.answer == Answer::DontSave) {
        EXPECT_EQ(after, m_before) << "the package was written";
    } else if (shown.project == Project::SavedSample) {
        EXPECT_NE(after, m_before) << "the deletion was not saved";
        EXPECT_FALSE(after.empty());
    } else {
        EXPECT_NE(after.find("Take.vlrec"), std::string::npos) << "the saved project lacks the recording";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachRoadAndAnswer, VeltranoCloseAsksRoadTest,
    ::testing::Values(
        Case{"CtrlWCancelled", Project::SavedSample, true, Road::CtrlW, Answer::Cancel},
        Case{"CtrlWDropped", Project::SavedSample, true, Road::CtrlW, Answer::DontSave},
        Case{"CtrlWSaved", Project::SavedSample, true, Road::CtrlW, Answer::Save},
        Case{"FileCloseDropped", Project::SavedSample, true, Road::FileMenuClose, Answer::DontSave},
        Case{"TitleBarButtonCancelled", Project::SavedSample, true, Road::TitleBarButton, Answer::Cancel},
        Case{"TitleBarButtonDropped", Project::SavedSample, true, Road::TitleBarButton, Answer::DontSave},
        Case{"WindowManagerCancelled", Project::SavedSample, true, Road::WindowManagerClose, Answer::Cancel},
        Case{"WindowManagerSaved", Project::SavedSample, true, Road::WindowManagerClose, Answer::Save},
        Case{"QuitDroppedAskedOnce", Project::SavedSample, true, Road::CtrlQ, Answer::DontSave},
        Case{"QuitSavedAskedOnce", Project::SavedSample, true, Road::CtrlQ, Answer::Save},
        Case{"UneditedClosesUnasked", Project::SavedSample, false, Road::CtrlW, Answer::NoQuestion},
        Case{"UntitledRecordingCancelled", Project::UntitledRecording, true, Road::WindowManagerClose,
             Answer::Cancel},
        Case{"UntitledRecordingDropped", Project::UntitledRecording, true, Road::FileMenuClose,
             Answer::DontSave},
        Case{"UntitledUneditedClosesUnasked", Project::UntitledEmpty, false, Road::CtrlW, Answer::NoQuestion},
        Case{"UntitledRecordingSavedAs", Project::UntitledRecording, true, Road::CtrlW, Answer::Save}),
    [](::testing::TestParamInfo<Case> const& info) { return std::string(info.param.name); });

} // namespace VeltranoCloseRoad
