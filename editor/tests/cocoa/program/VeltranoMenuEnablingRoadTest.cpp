// The File menu's items as the user sees them in the real program, for an empty project and for the
// sample (a movie with its sound): opened with the mouse (through XTest) under a private X server
// with a window manager, the open menu read off the screen item by item, enabled items in dark text,
// disabled ones in grey.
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

// Starts the program (on the package, or on a new project without one), opens its File menu and
// reads which items are enabled.
std::vector<bool> fileMenuOf(fs::path const& scratch, std::string const& package, std::string const& title) {
    fs::create_directories(scratch);
    KryCaptureTest::TestProcess veltrano;
    std::vector<std::string> argv = {VT_VELTRANO_PATH};
    if (!package.empty())
        argv.push_back(package);
    std::vector<std::pair<std::string, std::string>> environment = ProgramScreen::editorEnvironment(scratch);
    environment.emplace_back("VELTRANO_WEB_HOST", "");
    EXPECT_TRUE(veltrano.start(argv, environment));
    ProgramScreen::Screen screen;
    Window window = 0;
    EXPECT_TRUE(waitFor([&] { return (window = screen.findWindow(title)) != 0; }, std::chrono::seconds(60)))
        << "no window titled " << title;
    if (!window)
        return {};
    Display* display = XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str());
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    KryCaptureTest::XTestClient keys;
    keys.activate(window);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::set<Window> const before = popups(display);
    // A click on the menu's title opens it with no item highlighted (the keyboard would highlight the
    // first).
    int x = 0, y = 0, width = 0, height = 0;
    keys.windowBounds(window, &x, &y, &width, &height);
    keys.moveTo(x + 18, y + 10);
    keys.click(1);
    keys.sync();
    Window menu = 0;
    EXPECT_TRUE(waitFor(
        [&] {
            for (Window each : popups(display))
                if (!before.count(each))
                    menu = each;
            return menu != 0;
        },
        std::chrono::seconds(10)))
        << "the File menu did not open";
    std::vector<bool> enabled;
    // Read once the menu has been drawn: as many items as the menu holds.
    waitFor(
        [&] {
            enabled = menu ? itemsEnabled(display, menu) : std::vector<bool>();
            return enabled.size() == 14;
        },
        std::chrono::seconds(10));
    press(keys, {"Escape"});
    XCloseDisplay(display);
    return enabled;
}

} // namespace

TEST(VeltranoMenuEnablingRoadTest, TheExportItemsAreOffForAnEmptyProjectAndOnForTheSample) {
    VT_REQUIRE_XVFB();
    if (!KryCaptureTest::XvfbServer::shared().ensureWindowManager())
        GTEST_SKIP() << KryCaptureTest::XvfbServer::shared().why();
    VtMediaLibTest::ScratchFolder scratch;
    std::string output;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(scratch.path() / "sample", &output)) << output;

    // New Project, Open Project..., New Recording..., Import Media..., Close, Save, Save As...,
    // Export..., Export with Advanced Settings..., Export Captions..., Export Audio for Captioning...,
    // Save Frame As..., Share, Quit.
    std::vector<bool> const empty = fileMenuOf(scratch.path() / "empty", "", "Untitled");
    EXPECT_EQ(empty, (std::vector<bool>{1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1}));
    std::vector<bool> const filled = fileMenuOf(
        scratch.path() / "filled", (scratch.path() / "sample" / "sample.vlproj").string(), "sample");
    EXPECT_EQ(filled, (std::vector<bool>{1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1}));
}
