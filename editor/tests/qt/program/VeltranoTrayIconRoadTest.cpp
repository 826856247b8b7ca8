// The recorder's icon in the desktop's tray, through the real program and the real VtRecorder under a
// private X server with a window manager and trayer, Debian's stand-alone tray, driven through XTest:
// with the preference on, the editor's icon is embedded in the tray and shows its resting look; its
// menu starts a recording (the first Start Recording opens the recorder window, the second records),
// the icon turns red, the stop item tells how long the recording has run and the record item reads
// Pause Recording while the recorder records, and Stop
// Recording ends the recording, after which the icon rests again and the item reads Start Recording.
// The icon and the menu's items are read as pixels of the screen. With the preference off the tray
// holds no icon of the editor's; without a tray the editor shows none and says nothing about it.
#include "ProgramRecording.h"
#include "ProgramScreen.h"
#include "ProgramText.h"
#include "support/FileText.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <QRect>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::waitFor;
using VtEditorTest::readFile;

// What the icon shows: its grey resting ring or its red recording ring, counted in its pixels.
struct IconLook {
    int grey = 0;
    int red = 0;
};

class VeltranoTrayIconRoadTest : public ProgramScreen::RoadTest {
protected:
    void SetUp() override {
        ProgramScreen::RoadTest::SetUp();
        if (IsSkipped())
            return;
        // The recorder's command queue in a /dev/shm the editor and its recorder have to themselves.
        if (!KryCaptureTest::programExists("unshare") || ::geteuid() != 0)
            GTEST_SKIP() << "a command queue of its own needs unshare and the superuser";
        if (!KryCaptureTest::programExists("trayer"))
            GTEST_SKIP() << "no trayer to hold the tray (scripts/install-deps installs it)";
        m_display.reset(XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str()));
        ASSERT_TRUE(m_display);
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        ASSERT_TRUE(m_screen.connected());
        ASSERT_TRUE(m_mouse.connected());
    }

    fs::path recordings() const { return m_scratch.path() / "recordings"; }
    std::string log() const { return readFile(m_log); }

    // A user who records the screen without a microphone into a folder of the test's, with no
    // countdown and no welcome window; the tray preference as given.
    void writeDefaults(bool showTrayIcon) {
        fs::path const file = m_scratch.path() / "home" / ".config" / "Veltrano" / "Veltrano.conf";
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::trunc)
            << "[General]\nAutoSaveFlag=0\nOnStartupOpenIndex=1\nRecordMicFlag=false\nCountdownEnabled=0\n"
               "welcomeFlag=0\nRecordingsAgingFlag=0\nShowMenuBarIcon="
            << (showTrayIcon ? 1 : 0) << "\nRecordingsPath=" << recordings().string() << "\n";
    }

    // The tray: trayer on the screen's top edge, once it owns the display's tray selection.
    void startTray() {
        ASSERT_TRUE(m_tray.start({"trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                                  "--height", "32", "--SetDockType", "true", "--transparent", "false"},
                                 {{"DISPLAY", KryCaptureTest::XvfbServer::shared().display()}}));
        Atom const selection = XInternAtom(m_display.get(), "_NET_SYSTEM_TRAY_S0", False);
        ASSERT_TRUE(waitFor([&] { return XGetSelectionOwner(m_display.get(), selection) != None; },
                            std::chrono::seconds(20)))
            << "trayer does not hold the tray";
    }

    // The editor in a mount namespace of its own with a /dev/shm of its own, what it prints in the
    // test's log file, and its untitled project window shown.
    void startEditor() {
        m_log = m_scratch.path() / "veltrano.log";
        m_logFile.reset(std::fopen(m_log.c_str(), "w"));
        ASSERT_TRUE(ProgramRecording::startEditorWithQueueOfItsOwn(
            m_editor, ProgramScreen::editorEnvironment(m_scratch.path()), m_logFile.get()));
        ASSERT_TRUE(waitFor([&] { return (m_project = m_screen.findWindow("Untitled")) != 0; },
                            std::chrono::seconds(60)))
            << log();
    }

    // The editor's window inside the tray's window: the icon, or 0.
    Window trayIcon() {
        Window found = 0;
        std::function<void(Window, bool)> visit = [&](Window window, bool inTray) {
            std::optional<std::string> const klass = windowClass(window);
            if (inTray && klass == "Veltrano" && viewable(window)) {
                found = window;
                return;
            }
            // trayer's panel window is of the class "trayer", its leader window of "Trayer".
            inTray = inTray || klass == "trayer" || klass == "Trayer";
            Window root = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(m_display.get(), window, &root, &parent, &children, &count))
                return;
            for (unsigned i = 0; i < count && !found; ++i)
                visit(children[i], inTray);
            if (children)
                XFree(children);
        };
        visit(DefaultRootWindow(m_display.get()), false);
        return found;
    }

    IconLook look(Window icon) {
        IconLook seen;
        QImage const shot = ProgramText::grab(m_display.get(), icon);
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                QColor const c = shot.pixelColor(x, y);
                if (c.red() > 180 && c.green() < 80 && c.blue() < 80)
                    ++seen.red;
                else if (std::abs(c.red() - c.green()) < 12 && std::abs(c.green() - c.blue()) < 12 &&
                         c.red() > 70 && c.red() < 160)
                    ++seen.grey;
            }
        return seen;
    }

    // Opens the icon's menu with the context button, until the item shows: where the item's text is on
    // the screen. The menu opens beside the icon: the text is looked for there alone, away from the
    // plain grey fields elsewhere on the screen.
    std::optional<QPoint> openMenuAt(Window icon, QString const& item) {
        QPoint const centre = iconCentre(icon);
        std::optional<QPoint> place;
        ProgramScreen::repeatUntil(
            [&] {
                closeMenu();
                m_mouse.moveTo(centre.x(), centre.y());
                m_mouse.click(3);
                m_mouse.sync();
            },
            [&] {
                place = itemBeside(icon, item);
                return bool(place);
            },
            std::chrono::seconds(30), std::chrono::seconds(3));
        return place;
    }

    // Closes the menu with Escape, and waits until the editor has taken it down. Until then the menu
    // holds the pointer: a right-click on the icon goes to the menu, which the Escape then closes, while
    // the screen still shows its items as if a new menu had opened.
    bool closeMenu() {
        press(m_mouse, {"Escape"});
        return waitFor([&] { return m_screen.menusShown() == 0; }, std::chrono::seconds(20));
    }

    // Where the item's text shows on the screen, looked for beside the icon, where its menu opens; none
    // while the item shows highlighted.
    std::optional<QPoint> itemBeside(Window icon, QString const& item) {
        QPoint const centre = iconCentre(icon);
        QRect const beside = QRect(centre.x() - 400, centre.y() - 300, 800, 600).intersected(screenRect());
        std::optional<QPoint> place =
            ProgramText::findText(ProgramText::grabScreen(m_display.get()).copy(beside), item);
        if (place)
            *place += beside.topLeft();
        return place;
    }

    // The middle of the icon on the screen, where its menu opens.
    QPoint iconCentre(Window icon) {
        int x = 0, y = 0;
        m_screen.toScreen(icon, 11, 11, &x, &y);
        return {x, y};
    }

    QRect screenRect() {
        return QRect(0, 0, DisplayWidth(m_display.get(), DefaultScreen(m_display.get())),
                     DisplayHeight(m_display.get(), DefaultScreen(m_display.get())));
    }

    // Chooses the item of the icon's menu: the pointer goes onto it, and once the menu shows it
    // highlighted (a menu takes a click only on the item under the pointer), clicks.
    void choose(Window icon, QString const& item) {
        std::optional<QPoint> const place = openMenuAt(icon, item);
        ASSERT_TRUE(place) << "the tray menu shows no " << item.toStdString() << "\n" << log();
        QPoint const on = *place + QPoint(20, 8);
        QColor seen;
        auto const highlighted = [&] {
            QImage const shot = ProgramText::grabScreen(m_display.get());
            seen = shot.pixelColor(place->x() - 4, on.y());
            return seen.blue() > seen.red() + 60;
        };
        bool const shown = ProgramScreen::repeatUntil(
            [&] {
                m_mouse.moveTo(on.x() + 2, on.y());
                m_mouse.moveTo(on.x(), on.y());
                m_mouse.sync();
            },
            highlighted, std::chrono::seconds(10), std::chrono::milliseconds(500));
        if (!shown) {
            // Whether the menu still shows the item where it was found, and what is drawn left of it.
            std::optional<QPoint> const now = itemBeside(icon, item);
            FAIL() << "the pointer does not highlight " << item.toStdString() << ": the item was found at ("
                   << place->x() << ", " << place->y() << "), the pointer went to (" << on.x() << ", "
                   << on.y() << "), where the highlight is looked for at x " << place->x() - 4
                   << " the colour is (" << seen.red() << ", " << seen.green() << ", " << seen.blue()
                   << "); the item's text, drawn as an item not highlighted, is "
                   << (now ? "now at (" + std::to_string(now->x()) + ", " + std::to_string(now->y()) + ")"
                           : std::string("not found"))
                   << "\n"
                   << m_screen.describeColumn(DefaultRootWindow(m_display.get()), place->x() - 4,
                                              std::max(0, on.y() - 20), on.y() + 20)
                   << m_screen.describePointer() << m_screen.describeWindows() << log();
        }
        m_mouse.click(1);
        m_mouse.sync();
    }

    // The bundle whose screen movie the recorder is writing, once it has written some of it.
    fs::path waitForRecording() { return ProgramRecording::waitForRecording(recordings()); }

    void quit() { EXPECT_TRUE(ProgramScreen::quitWithKeys(m_mouse, m_project, m_editor)) << log(); }

    ProgramScreen::Screen m_screen;
    KryCaptureTest::XTestClient m_mouse;
    KryCaptureTest::TestProcess m_tray;
    KryCaptureTest::TestProcess m_editor;
    Window m_project = 0;

private:
    std::optional<std::string> windowClass(Window window) {
        XClassHint hint{};
        if (!XGetClassHint(m_display.get(), window, &hint))
            return std::nullopt;
        std::string const klass = hint.res_class ? hint.res_class : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
        return klass;
    }
    bool viewable(Window window) {
        XWindowAttributes attributes;
        return XGetWindowAttributes(m_display.get(), window, &attributes) &&
               attributes.map_state == IsViewable;
    }

    struct CloseDisplay {
        void operator()(Display* display) const { XCloseDisplay(display); }
    };
    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<Display, CloseDisplay> m_display;
    std::unique_ptr<std::FILE, CloseFile> m_logFile;
    fs::path m_log;
};

TEST_F(VeltranoTrayIconRoadTest, TheTrayIconsMenuRecordsAndStopsAndTheIconAndItsItemsFollowTheRecorder) {
    writeDefaults(true);
    ASSERT_NO_FATAL_FAILURE(startTray());
    ASSERT_NO_FATAL_FAILURE(startEditor());
    Window icon = 0;
    ASSERT_TRUE(waitFor([&] { return (icon = trayIcon()) != 0; }, std::chrono::seconds(30)))
        << "the editor's icon is not in the tray\n"
        << m_screen.describeWindows() << log();
    ASSERT_TRUE(waitFor([&] { return look(icon).grey > 40; }, std::chrono::seconds(20)))
        << "the icon does not show its resting ring: " << look(icon).grey << " grey pixels";
    EXPECT_LT(look(icon).red, 5);

    // The first Start Recording shows the recorder window, the second records.
    ASSERT_NO_FATAL_FAILURE(choose(icon, "Start Recording"));
    ASSERT_TRUE(waitFor([&] { return m_screen.findWindow("Recorder") != 0; }, std::chrono::seconds(30)))
        << m_screen.describeWindows() << log();
    ASSERT_NO_FATAL_FAILURE(choose(icon, "Start Recording"));
    fs::path const bundle = waitForRecording();
    ASSERT_FALSE(bundle.empty()) << log();
    ASSERT_TRUE(waitFor([&] { return look(icon).red > 40; }, std::chrono::seconds(30)))
        << "the icon does not show that the recorder records: " << look(icon).red << " red pixels\n"
        << log();
    EXPECT_TRUE(openMenuAt(icon, "Pause Recording")) << "the record item does not offer to pause\n" << log();
    EXPECT_TRUE(closeMenu()) << m_screen.describeWindows();
    // The menu's stop item says how long the recording has run; with the icon in the tray no window
    // of its own tells it.
    EXPECT_TRUE(openMenuAt(icon, "Stop Recording (0:")) << "the menu does not show the recording's time\n"
                                                        << log();
    EXPECT_TRUE(closeMenu()) << m_screen.describeWindows();
    EXPECT_EQ(m_screen.findWindow("Veltrano Recording"), 0u) << m_screen.describeWindows();

    ASSERT_NO_FATAL_FAILURE(choose(icon, "Stop Recording"));
    ASSERT_TRUE(waitFor([&] { return fs::exists(bundle / "project.xml"); }, std::chrono::seconds(60)))
        << log();
    EXPECT_TRUE(waitFor([&] { return look(icon).red < 5 && look(icon).grey > 40; }, std::chrono::seconds(30)))
        << "the icon does not rest again: " << look(icon).red << " red pixels";
    EXPECT_TRUE(openMenuAt(icon, "Start Recording")) << "the record item does not offer to record again";
    EXPECT_TRUE(closeMenu()) << m_screen.describeWindows();
    // The recording has landed in the untitled project, whose unsaved changes a quit would ask about:
    // the editor ends with the test.
}

TEST_F(VeltranoTrayIconRoadTest, WithThePreferenceOffTheTrayHoldsNoIcon) {
    writeDefaults(false);
    ASSERT_NO_FATAL_FAILURE(startTray());
    ASSERT_NO_FATAL_FAILURE(startEditor());
    // The icon would come before the project window, which shows once the start is over.
    m_mouse.activate(m_project);
    EXPECT_TRUE(waitFor([&] { return m_screen.hasFocus(m_project); }, std::chrono::seconds(20)));
    EXPECT_EQ(trayIcon(), 0u) << m_screen.describeWindows();
    quit();
}

TEST_F(VeltranoTrayIconRoadTest, WithoutATrayTheEditorShowsNoIconAndSaysNothingOfIt) {
    writeDefaults(true);
    ASSERT_NO_FATAL_FAILURE(startEditor());
    // Its start is over once the project window has taken the keyboard.
    m_mouse.activate(m_project);
    EXPECT_TRUE(waitFor([&] { return m_screen.hasFocus(m_project); }, std::chrono::seconds(20)));
    EXPECT_EQ(trayIcon(), 0u);
    EXPECT_EQ(log().find("QSystemTrayIcon"), std::string::npos) << log();
    quit();
}

} // namespace
