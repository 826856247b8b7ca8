// A user's road from a finished export to the movie in the file manager, through the real program
// under a private X server with a window manager and a session bus of the test's own: the sample
// exported with File > Export, "Show in Folder" clicked in the "Export finished" sheet (found as the
// button's text on the screen). A file manager that answers org.freedesktop.FileManager1 is asked to
// show the movie: a small listener of the test's own holds that name on the bus, since no file manager
// runs here, and writes down the items it is asked to show. Without one on the bus the folder is opened
// through the desktop's opener, xdg-open, which the test puts first on the editor's PATH to write
// down what it is given; where that opener knows no program for folders, the editor says which folder
// holds the movie.
#include "ProgramScreen.h"
#include "ProgramText.h"
#include "support/FileText.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <QUrl>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::waitFor;
using VtEditorTest::readFile;

// Holds org.freedesktop.FileManager1 and writes each ShowItems call's items, one line each, into the
// file given; "ready" goes into the file named second once the name is held.
constexpr char kFileManager[] = R"py(
import sys
import dbus
import dbus.service
import dbus.mainloop.glib
from gi.repository import GLib

dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
calls, ready = sys.argv[1], sys.argv[2]

class FileManager(dbus.service.Object):
    @dbus.service.method('org.freedesktop.FileManager1', in_signature='ass', out_signature='')
    def ShowItems(self, uris, startup_id):
        with open(calls, 'a') as out:
            for uri in uris:
                out.write(uri + '\n')

bus = dbus.SessionBus()
name = dbus.service.BusName('org.freedesktop.FileManager1', bus, do_not_queue=True)
manager = FileManager(bus, '/org/freedesktop/FileManager1')
with open(ready, 'w') as out:
    out.write('ready\n')
GLib.MainLoop().run()
)py";

class VeltranoShowInFolderRoadTest : public ProgramScreen::RoadTest {
protected:
    void SetUp() override {
        ProgramScreen::RoadTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(m_screen.connected());
        ASSERT_TRUE(m_keys.connected());
        m_address = ProgramScreen::startSessionBus(m_bus, m_scratch.path() / "bus");
        ASSERT_FALSE(m_address.empty()) << "the test's session bus did not start";
        std::string output;
        ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
        fs::create_directories(home());
        // The desktop's opener, which writes down what it is asked to open.
        fs::create_directories(opener().parent_path());
        std::ofstream(opener()) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << opened().string() << "'\n";
        fs::permissions(opener(), fs::perms::owner_all);
    }

    fs::path home() const { return m_scratch.path() / "home"; }
    // The export panel opens beside the package, where the movie goes.
    fs::path movie() const { return m_scratch.path() / "sample" / "Road.mp4"; }
    fs::path opener() const { return m_scratch.path() / "bin" / "xdg-open"; }
    fs::path opened() const { return m_scratch.path() / "opened.txt"; }
    fs::path shown() const { return m_scratch.path() / "shown.txt"; }

    // The file manager's stand-in on the test's bus, once it holds the name.
    void startFileManager() {
        fs::path const script = m_scratch.path() / "file-manager.py";
        fs::path const ready = m_scratch.path() / "file-manager.ready";
        std::ofstream(script) << kFileManager;
        // Debian's python, with its D-Bus bindings (python3-dbus, python3-gi), whatever python is first on
        // the PATH.
        ASSERT_TRUE(
            m_fileManager.start({"/usr/bin/python3", script.string(), shown().string(), ready.string()},
                                {{"DBUS_SESSION_BUS_ADDRESS", m_address}}));
        ASSERT_TRUE(waitFor([&] { return fs::exists(ready); }, std::chrono::seconds(20)))
            << "the file manager's stand-in did not take its name on the bus";
    }

    // The sample open in the editor, exported as Road.mp4 beside its package, and "Show in Folder"
    // clicked in the sheet that says the export finished.
    void exportAndShowInFolder() {
        auto environment = ProgramScreen::editorEnvironment(m_scratch.path());
        environment.emplace_back("DBUS_SESSION_BUS_ADDRESS", m_address);
        environment.emplace_back("PATH", opener().parent_path().string() + ":" + std::getenv("PATH"));
        fs::path const package = m_scratch.path() / "sample" / "sample.vlproj";
        Window const window =
            ProgramScreen::startProgram(m_editor, m_screen, {package.string()}, environment, "sample");
        ASSERT_NE(window, 0u) << "the project window did not show";
        ASSERT_TRUE(ProgramScreen::clipsShow(m_screen, window)) << "the clips did not show";
        m_window = window;
        ASSERT_TRUE(ProgramScreen::pressUntil(
            m_keys, {"Control_L", "e"},
            [&] {
                Window const panel = m_screen.findWindow("Export");
                return panel != 0 && panel != window;
            },
            std::chrono::seconds(30)))
            << "no save panel\n"
            << m_screen.describeWindows();
        ASSERT_TRUE(ProgramScreen::typeIntoDialogUntilItCloses(m_keys, m_screen, "Export", {"Road"}))
            << m_screen.describeWindows();
        Window sheet = 0;
        ASSERT_TRUE(waitFor([&] { return (sheet = m_screen.findWindow("Export finished")) != 0; },
                            std::chrono::seconds(240)))
            << "the export did not finish\n"
            << m_screen.describeWindows();
        ASSERT_TRUE(fs::exists(movie()));
        std::optional<QPoint> button;
        ASSERT_TRUE(waitFor(
            [&] {
                return bool(
                    button = ProgramText::findText(ProgramText::grab(m_display(), sheet), "Show in Folder"));
            },
            std::chrono::seconds(20)))
            << "the sheet shows no Show in Folder button";
        int x = 0, y = 0;
        m_screen.toScreen(sheet, button->x() + 20, button->y() + 8, &x, &y);
        m_keys.moveTo(x, y);
        m_keys.sync();
        ASSERT_TRUE(ProgramScreen::clickUntil(
            m_keys, [&] { return m_screen.findWindow("Export finished") == 0; }, std::chrono::seconds(20)))
            << "the sheet did not close";
    }

    // The lines the file, when it is written, holds.
    std::string lines(fs::path const& file) {
        waitFor([&] { return !readFile(file).empty(); }, std::chrono::seconds(20));
        return readFile(file);
    }

    void quit() { EXPECT_TRUE(ProgramScreen::quitWithKeys(m_keys, m_window, m_editor)); }

    std::string url(fs::path const& path) const {
        return QUrl::fromLocalFile(QString::fromStdString(path.string())).toString().toStdString();
    }

    ProgramScreen::Screen m_screen;
    KryCaptureTest::XTestClient m_keys;
    KryCaptureTest::TestProcess m_bus;
    KryCaptureTest::TestProcess m_fileManager;
    KryCaptureTest::TestProcess m_editor;
    std::string m_address;
    Window m_window = 0;

    void TearDown() override {
        if (m_ownDisplay)
            XCloseDisplay(m_ownDisplay);
    }

    // A connection of the test's own for grabbing the sheet and the alert.
    Display* m_display() {
        if (!m_ownDisplay)
            m_ownDisplay = XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str());
        return m_ownDisplay;
    }

private:
    Display* m_ownDisplay = nullptr;
};

TEST_F(VeltranoShowInFolderRoadTest, TheFileManagerIsAskedToShowTheExportedMovie) {
    ASSERT_NO_FATAL_FAILURE(startFileManager());
    ASSERT_NO_FATAL_FAILURE(exportAndShowInFolder());
    EXPECT_EQ(lines(shown()), url(movie()) + "\n");
    EXPECT_FALSE(fs::exists(opened())) << "the folder was opened besides: " << readFile(opened());
    quit();
}

TEST_F(VeltranoShowInFolderRoadTest, WithoutAFileManagerOnTheBusTheMoviesFolderOpens) {
    ASSERT_NO_FATAL_FAILURE(exportAndShowInFolder());
    EXPECT_EQ(lines(opened()), url(movie().parent_path()) + "\n");
    quit();
}

TEST_F(VeltranoShowInFolderRoadTest, WhenTheDesktopCannotOpenTheFolderTheEditorSaysWhereTheMovieIs) {
    // The opener as the desktop's own ends when it knows no program for folders.
    std::ofstream(opener()) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << opened().string()
                            << "'\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n";
    ASSERT_NO_FATAL_FAILURE(exportAndShowInFolder());
    EXPECT_EQ(lines(opened()), url(movie().parent_path()) + "\n");
    Window alert = 0;
    ASSERT_TRUE(waitFor([&] { return (alert = m_screen.findWindow("Show in Folder")) != 0; },
                        std::chrono::seconds(20)))
        << "nothing tells the user that the movie could not be shown\n"
        << m_screen.describeWindows();
    EXPECT_TRUE(waitFor(
        [&] {
            // The folder's path follows, broken across lines where the alert is narrower than it (where
            // depends on the path).
            QImage const shown = ProgramText::grab(m_display(), alert);
            return ProgramText::showsText(shown, "No file manager could show \"Road.mp4\".") &&
                   ProgramText::showsText(shown, "It is in the folder");
        },
        std::chrono::seconds(20)))
        << "the alert does not name the movie and say where it is";
    m_keys.activate(alert);
    press(m_keys, {"Return"}); // OK
    EXPECT_TRUE(
        waitFor([&] { return m_screen.findWindow("Show in Folder") == 0; }, std::chrono::seconds(20)));
    quit();
}

} // namespace
