// The menus' items as the user sees them in the real program: the File menu for an empty project and
// for the sample (a movie with its sound), the Edit menu's Undo in the opened sample before and after
// its first edit. Each menu is opened with the mouse (through XTest) under a private X server with a
// window manager and read off the screen item by item, enabled items in dark text, disabled ones in
// grey.
#include "ProgramScreen.h"
#include "fixtures/MediaFixtures.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::waitFor;

// The mapped windows that lie directly on the root and ask the window manager for nothing: menus.
std::set<Window> popups(Display* display) {
    std::set<Window> found;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return found;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            attributes.override_redirect && attributes.width > 60 && attributes.height > 60)
            found.insert(children[i]);
    }
    if (children)
        XFree(children);
    return found;
}

// For each item of the open menu from the top, whether its text is drawn dark (enabled) rather than
// grey (disabled). An item is a band of rows that hold text; separators hold none.
std::vector<bool> itemsEnabled(Display* display, Window menu) {
    XWindowAttributes attributes;
    std::vector<bool> enabled;
    if (!XGetWindowAttributes(display, menu, &attributes))
        return enabled;
    XImage* image = XGetImage(display, menu, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    if (!image)
        return enabled;
    // Each row's darkest text pixel, left of the shortcut column.
    int const right = attributes.width * 2 / 3;
    std::vector<int> darkest(std::size_t(attributes.height), 255);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 4; x < right; ++x) {
            unsigned long const pixel = XGetPixel(image, x, y);
            int const grey = int(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) / 3;
            darkest[std::size_t(y)] = std::min(darkest[std::size_t(y)], grey);
        }
    XDestroyImage(image);
    int bandStart = -1;
    int bandDarkest = 255;
    for (int y = 0; y <= attributes.height; ++y) {
        bool const text = y < attributes.height && darkest[std::size_t(y)] < 210;
        if (text) {
            if (bandStart < 0)
                bandStart = y, bandDarkest = 255;
            bandDarkest = std::min(bandDarkest, darkest[std::size_t(y)]);
        } else if (bandStart >= 0) {
            // A separator is a line a pixel or two high.
            if (y - bandStart >= 5)
                enabled.push_back(bandDarkest < 100);
            bandStart = -1;
        }
    }
    return enabled;
}

// The program started on the package (or on a new project without one) with its window found,
// for reading its menus off the screen.
class OpenProgram {
public:
    OpenProgram(fs::path const& scratch, std::string const& package, std::string const& title) {
        fs::create_directories(scratch);
        std::vector<std::string> arguments;
        if (!package.empty())
            arguments.push_back(package);
        std::vector<std::pair<std::string, std::string>> environment =
            ProgramScreen::editorEnvironment(scratch);
        environment.emplace_back("VELTRANO_WEB_HOST", "");
        m_window = ProgramScreen::startProgram(m_veltrano, m_screen, arguments, environment, title);
        EXPECT_NE(m_window, 0u) << "no window titled " << title;
        m_display = XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str());
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        if (m_window) {
            m_keys.activate(m_window);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    }
    ~OpenProgram() {
        if (m_display)
            XCloseDisplay(m_display);
    }
    OpenProgram(OpenProgram const&) = delete;
    OpenProgram& operator=(OpenProgram const&) = delete;

    Window window() const { return m_window; }
    KryCaptureTest::XTestClient& keys() { return m_keys; }
    ProgramScreen::Screen& screen() { return m_screen; }

    // Opens the menu whose title stands `titleX` points into the menu bar and reads which of its
    // `items` items are enabled; empty when the window or the menu did not show.
    std::vector<bool> menu(int titleX, std::size_t items) {
        if (!m_window || !m_display)
            return {};
        std::set<Window> const before = popups(m_display);
        // A click on the menu's title opens it with no item highlighted (the keyboard would
        // highlight the first).
        int x = 0, y = 0, width = 0, height = 0;
        m_keys.windowBounds(m_window, &x, &y, &width, &height);
        m_keys.moveTo(x + titleX, y + 10);
        m_keys.click(1);
        m_keys.sync();
        Window menu = 0;
        EXPECT_TRUE(waitFor(
            [&] {
                for (Window each : popups(m_display))
                    if (!before.count(each))
                        menu = each;
                return menu != 0;
            },
            std::chrono::seconds(10)))
            << "the menu at " << titleX << " did not open";
        std::vector<bool> enabled;
        // Read once the menu has been drawn: as many items as the menu holds.
        waitFor(
            [&] {
                enabled = menu ? itemsEnabled(m_display, menu) : std::vector<bool>();
                return enabled.size() == items;
            },
            std::chrono::seconds(10));
        press(m_keys, {"Escape"});
        // Closed before the next look: a later menu must not find this one still open.
        waitFor(
            [&] {
                std::set<Window> const open = popups(m_display);
                return !open.count(menu);
            },
            std::chrono::seconds(10));
        return enabled;
    }

private:
    KryCaptureTest::TestProcess m_veltrano;
    ProgramScreen::Screen m_screen;
    KryCaptureTest::XTestClient m_keys;
    Window m_window = 0;
    Display* m_display = nullptr;
};

// The title positions of the File and Edit menus in the menu bar, and how many items each holds.
constexpr int kFileTitleX = 18;
constexpr std::size_t kFileItems = 16;
constexpr int kEditTitleX = 55;
constexpr std::size_t kEditItems = 27;

// Starts the program (on the package, or on a new project without one), opens its File menu and
// reads which items are enabled.
std::vector<bool> fileMenuOf(fs::path const& scratch, std::string const& package, std::string const& title) {
    OpenProgram program(scratch, package, title);
    return program.menu(kFileTitleX, kFileItems);
}

class VeltranoMenuEnablingRoadTest : public ProgramScreen::RoadTest {
protected:
    void SetUp() override {
        ProgramScreen::RoadTest::SetUp();
        if (IsSkipped())
            return;
        std::string output;
        ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
    }

    std::string samplePackage() const { return (m_scratch.path() / "sample" / "sample.vlproj").string(); }
};

} // namespace

TEST_F(VeltranoMenuEnablingRoadTest, TheExportItemsAreOffForAnEmptyProjectAndOnForTheSample) {

    // New Project, Open Project..., Open Recent, New Recording..., Import Media..., Close, Save, Save As...,
    // Revert to Saved, Export..., Export with Advanced Settings..., Export Captions..., Export Audio for
    // Captioning..., Save Frame As..., Share, Quit. Neither an untitled project nor a package just
    // opened has changes to revert.
    std::vector<bool> const empty = fileMenuOf(m_scratch.path() / "empty", "", "Untitled");
    EXPECT_EQ(empty, (std::vector<bool>{1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1}));
    std::vector<bool> const filled = fileMenuOf(m_scratch.path() / "filled", samplePackage(), "sample");
    EXPECT_EQ(filled, (std::vector<bool>{1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1}));
}

// Opening a project is no edit: Edit > Undo is off in the opened sample, and on after the first edit.
TEST_F(VeltranoMenuEnablingRoadTest, UndoIsOffInAnOpenedProjectUntilItsFirstEdit) {
    OpenProgram program(m_scratch.path() / "opened", samplePackage(), "sample");
    ASSERT_NE(program.window(), 0u);
    auto const clipPixels = [&] { return ProgramScreen::clipPixels(program.screen(), program.window()); };
    ASSERT_TRUE(ProgramScreen::clipsShow(program.screen(), program.window())) << "the clips did not show";

    std::vector<bool> const opened = program.menu(kEditTitleX, kEditItems);
    ASSERT_EQ(opened.size(), kEditItems);
    EXPECT_FALSE(opened[0]) << "Edit > Undo is on in a project just opened";
    EXPECT_FALSE(opened[1]) << "Edit > Redo is on in a project just opened";

    // The first edit: every clip selected and deleted.
    press(program.keys(), {"Control_L", "a"});
    ASSERT_TRUE(ProgramScreen::openMenu(program.keys(), program.screen(), {"Alt_L", "e"}))
        << "the Edit menu did not show";
    press(program.keys(), {"d"});
    ASSERT_TRUE(waitFor([&] { return clipPixels() == 0; }, std::chrono::seconds(10)))
        << "the clips are still on the timeline after Edit > Delete";
    std::vector<bool> const edited = program.menu(kEditTitleX, kEditItems);
    ASSERT_EQ(edited.size(), kEditItems);
    EXPECT_TRUE(edited[0]) << "Edit > Undo is off after an edit";
}
