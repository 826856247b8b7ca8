// A user's road through the application's own windows in the real program: the sample package open
// under a private X server with a window manager, Edit > Preferences (Ctrl+,) shows the preferences
// window on its General pane, Escape closes it, Help > Veltrano Help (F1) shows the help window, and
// after File > Quit the settings file remembers the pane shown last.
#include "ProgramScreen.h"
#include "fixtures/MediaFixtures.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::waitFor;

std::string fileText(fs::path const& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class VeltranoPreferencesRoadTest : public ProgramScreen::RoadTest {};

} // namespace

TEST_F(VeltranoPreferencesRoadTest, PreferencesOpenOnTheirFirstPaneEscapeClosesThemAndHelpShows) {
    std::string output;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
    fs::path const package = m_scratch.path() / "sample" / "sample.vlproj";

    std::vector<std::pair<std::string, std::string>> environment =
        ProgramScreen::editorEnvironment(m_scratch.path());
    // The maker's site is out of reach here: the help shows what the application ships.
    environment.emplace_back("VELTRANO_WEB_HOST", "");
    KryCaptureTest::TestProcess veltrano;
    ProgramScreen::Screen screen;
    ASSERT_TRUE(screen.connected());
    Window const project =
        ProgramScreen::startProgram(veltrano, screen, {package.string()}, environment, "sample");
    ASSERT_NE(project, 0u) << "the project window did not show";
    KryCaptureTest::XTestClient keys;
    ASSERT_TRUE(keys.connected());
    keys.activate(project);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    press(keys, {"Control_L", "comma"});
    Window preferences = 0;
    ASSERT_TRUE(
        waitFor([&] { return (preferences = screen.findWindow("General")) != 0; }, std::chrono::seconds(20)))
        << "Edit > Preferences showed no window titled General";
    keys.activate(preferences);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    press(keys, {"Escape"});
    EXPECT_TRUE(waitFor([&] { return screen.findWindow("General") == 0; }, std::chrono::seconds(10)))
        << "Escape did not close the preferences window";

    keys.activate(project);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    press(keys, {"F1"});
    Window help = 0;
    EXPECT_TRUE(waitFor([&] { return (help = screen.findWindow("Help")) != 0; }, std::chrono::seconds(20)))
        << "Help > Veltrano Help showed no help window";
    // The help page is drawn: dark text on the browser's light page.
    if (help) {
        EXPECT_TRUE(waitFor(
            [&] {
                int const h = screen.height(help);
                return screen.countInColumn(help, 40, 40, h - 10, [](int r, int g, int b) {
                    return r < 90 && g < 90 && b < 90;
                }) > 3;
            },
            std::chrono::seconds(10)))
            << "the help window shows no text";
    }

    keys.activate(project);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    press(keys, {"Control_L", "q"});
    ASSERT_TRUE(waitFor([&] { return !veltrano.running(); }, std::chrono::seconds(20)))
        << "the program did not end";
    std::string const settings =
        fileText(m_scratch.path() / "home" / ".config" / "Veltrano" / "Veltrano.conf");
    EXPECT_NE(settings.find("com.ardenwick.Veltrano_Preferences_Last_Pane_Defaults_Key=General"),
              std::string::npos)
        << settings;
}

// The help window closes from the keyboard as a desktop's windows do: Escape, and Ctrl+W.
TEST_F(VeltranoPreferencesRoadTest, TheHelpWindowClosesOnEscapeAndOnCtrlW) {
    std::vector<std::pair<std::string, std::string>> environment =
        ProgramScreen::editorEnvironment(m_scratch.path());
    environment.emplace_back("VELTRANO_WEB_HOST", "");
    KryCaptureTest::TestProcess veltrano;
    ProgramScreen::Screen screen;
    ASSERT_TRUE(screen.connected());
    Window const project = ProgramScreen::startProgram(veltrano, screen, {}, environment, "Untitled");
    ASSERT_NE(project, 0u) << "the project window did not show";
    KryCaptureTest::XTestClient keys;
    ASSERT_TRUE(keys.connected());
    for (std::vector<std::string> const& closing :
         {std::vector<std::string>{"Escape"}, std::vector<std::string>{"Control_L", "w"}}) {
        ASSERT_TRUE(waitFor([&] { return keys.activate(project) && screen.hasFocus(project); },
                            std::chrono::seconds(20)));
        press(keys, {"F1"});
        Window help = 0;
        ASSERT_TRUE(waitFor([&] { return (help = screen.findWindow("Help")) != 0 && screen.hasFocus(help); },
                            std::chrono::seconds(20)))
            << "Help > Veltrano Help showed no help window with the keyboard\n"
            << screen.describeWindows();
        press(keys, closing);
        EXPECT_TRUE(waitFor([&] { return screen.findWindow("Help") == 0; }, std::chrono::seconds(10)))
            << closing.back() << " did not close the help window";
        EXPECT_TRUE(veltrano.running());
    }
    ASSERT_TRUE(ProgramScreen::quitWithKeys(keys, project, veltrano)) << "the program did not end";
}
