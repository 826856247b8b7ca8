// What the program's tests that drive a running editor share: the editor's surroundings (the private
// display, a home of its own in the scratch folder), reading the private X server's screen (a
// top-level window found by its title, coloured pixels of its content) and waiting for a condition.
#pragma once

#include "ProgramDefaults.h"
#include "fixtures/MediaFixtures.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

// GoogleTest before Xlib: Xlib defines None, a name GoogleTest declares, as a macro.
// clang-format off
#include <gtest/gtest.h>
// clang-format on

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ProgramScreen {

// The editor's surroundings. Its defaults open an untitled project at a start without documents
// unless the test's own defaults say otherwise.
inline std::vector<std::pair<std::string, std::string>>
editorEnvironment(std::filesystem::path const& scratch) {
    std::filesystem::path const home = scratch / "home";
    ProgramDefaults::startWithUntitledProjectUnlessSet(home / ".config" / "Veltrano" / "Veltrano.conf");
    return {{"DISPLAY", KryCaptureTest::XvfbServer::shared().display()},
            {"QT_QPA_PLATFORM", "xcb"},
            {"HOME", home.string()},
            {"XDG_CONFIG_HOME", (home / ".config").string()},
            {"XDG_DATA_HOME", (home / ".local" / "share").string()},
            {"TMPDIR", scratch.string()},
            {"LSAN_OPTIONS", "suppressions=" VT_LSAN_SUPPRESSIONS ":print_suppressions=0"}};
}

// A runtime folder for the editor under the scratch folder, the user's alone as XDG_RUNTIME_DIR must
// be (Qt warns of any other at every start): its path.
inline std::filesystem::path privateRuntimeFolder(std::filesystem::path const& scratch) {
    std::filesystem::path const run = scratch / "run";
    std::filesystem::create_directories(run);
    std::filesystem::permissions(run, std::filesystem::perms::owner_all);
    return run;
}

struct Rgb {
    int red, green, blue;
};

// Reads the screen of the shared test server: finds a top-level window by its title and counts
// coloured pixels in its content.
class Screen {
public:
    Screen() : m_display(XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str())) {
        // A window that goes while it is read answers an error, not the end of the test program.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~Screen() {
        if (m_display)
            XCloseDisplay(m_display);
    }
    Screen(Screen const&) = delete;
    Screen& operator=(Screen const&) = delete;

    bool connected() const { return m_display != nullptr; }

    // The screen's root window: its pixels are what the screen shows, wherever windows stand.
    Window root() const { return DefaultRootWindow(m_display); }

    // The largest viewable window whose title holds the text; 0 when there is none. With `shown`, the
    // title the window manager shows (a dialog without a title of its own shows the program's name).
    Window findWindow(std::string const& title, bool shown = false) {
        Window found = 0;
        int area = 0;
        forEachWindow([&](Window window) {
            std::optional<std::string> const name = shown ? shownTitle(window) : ownTitle(window);
            XWindowAttributes attributes;
            if (name && name->find(title) != std::string::npos &&
                XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable &&
                attributes.width * attributes.height > area) {
                found = window;
                area = attributes.width * attributes.height;
            }
        });
        return found;
    }

    // Every shown window whose own title holds the text (several projects of one name).
    std::vector<Window> findWindows(std::string const& title) {
        std::vector<Window> found;
        forEachWindow([&](Window window) {
            std::optional<std::string> const name = ownTitle(window);
            XWindowAttributes attributes;
            if (name && name->find(title) != std::string::npos &&
                XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable)
                found.push_back(window);
        });
        return found;
    }

    // The window's height; 0 when it cannot be read.
    int height(Window window) {
        XWindowAttributes attributes;
        return XGetWindowAttributes(m_display, window, &attributes) ? attributes.height : 0;
    }

    // One row of the window's content; empty beyond its height.
    std::vector<Rgb> row(Window window, int y) {
        std::vector<Rgb> pixels;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, window, &attributes) || y >= attributes.height)
            return pixels;
        XImage* image = XGetImage(m_display, window, 0, y, unsigned(attributes.width), 1, AllPlanes, ZPixmap);
        if (!image)
            return pixels;
        for (int x = 0; x < attributes.width; ++x) {
            unsigned long const pixel = XGetPixel(image, x, 0);
            pixels.push_back({int((pixel & image->red_mask) >> 16), int((pixel & image->green_mask) >> 8),
                              int(pixel & image->blue_mask)});
        }
        XDestroyImage(image);
        return pixels;
    }

    // Whether the keyboard's focus is on the window or on one of its children: until it is, typed keys
    // go elsewhere.
    bool hasFocus(Window window) {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_display, &focus, &revert);
        while (focus != 0 && focus != PointerRoot) {
            if (focus == window)
                return true;
            focus = parentBelowRoot(focus);
        }
        return false;
    }

    // The window's title as the window manager shows it: empty for a window without one.
    std::string title(Window window) { return shownTitle(window).value_or(std::string()); }

    // The shown titles of the viewable windows, the one with the keyboard marked: what a failed road
    // reports of the screen it left.
    std::string describeWindows() {
        std::string described;
        bool focusShown = false;
        forEachWindow([&](Window window) {
            std::optional<std::string> const name = shownTitle(window);
            XWindowAttributes attributes;
            if (name && !name->empty() && XGetWindowAttributes(m_display, window, &attributes) &&
                attributes.map_state == IsViewable) {
                bool const focused = hasFocus(window);
                focusShown = focusShown || focused;
                described += "\"" + *name + "\"" + (focused ? " (focused)" : "") + "\n";
            }
        });
        described = described.empty() ? std::string("no window shows\n") : "windows shown:\n" + described;
        if (!focusShown) {
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(m_display, &focus, &revert);
            described += focus == None          ? "the keyboard is on no window\n"
                         : focus == PointerRoot ? "the keyboard follows the pointer (no window has it)\n"
                                                : "the keyboard is on a window without a title shown\n";
        }
        return described;
    }

    // Whether the window shows on the screen (mapped, and its parents too).
    bool viewable(Window window) {
        XWindowAttributes attributes;
        return XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable;
    }

    // Asks the window manager to minimise the window, as its title bar's button does; whether it
    // went from the screen within ten seconds.
    bool minimise(Window window) {
        askWindowManager(window, "WM_CHANGE_STATE", {IconicState});
        XSync(m_display, False);
        auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (viewable(window) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return !viewable(window);
    }

    // Whether a window that bypasses the window manager covers the whole screen: the region picker's
    // overlay, or the countdown over the whole screen. A window whose own title is `except` is none
    // (another program's window that lies over all of it).
    bool coverShows(std::string const& except = {}) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
            return false;
        bool shown = false;
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (!except.empty() && ownTitle(children[i]) == except)
                continue;
            if (XGetWindowAttributes(m_display, children[i], &attributes) && attributes.override_redirect &&
                attributes.map_state == IsViewable &&
                attributes.width >= DisplayWidth(m_display, DefaultScreen(m_display)) &&
                attributes.height >= DisplayHeight(m_display, DefaultScreen(m_display)))
                shown = true;
        }
        if (children)
            XFree(children);
        return shown;
    }

    // Asks the window manager to close the window, as its title bar's close button does.
    void close(Window window) {
        // At the current time, asked by a pager (2).
        askWindowManager(window, "_NET_CLOSE_WINDOW", {CurrentTime, 2});
        XSync(m_display, False);
    }

    // The window's state as the window manager keeps it in the window's properties: WM_STATE's value
    // (1 normal, 3 iconic, 0 where the property is not set) and the names of its _NET_WM_STATE atoms.
    struct WindowState {
        long wmState = 0;
        std::vector<std::string> netStates;
        bool has(std::string const& name) const {
            return std::find(netStates.begin(), netStates.end(), name) != netStates.end();
        }
        std::string describe() const {
            std::string described = "WM_STATE " + std::to_string(wmState) + ", _NET_WM_STATE";
            for (std::string const& name : netStates)
                described += " " + name;
            return described;
        }
    };
    WindowState windowState(Window window) {
        WindowState state;
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        Atom const wmState = XInternAtom(m_display, "WM_STATE", False);
        if (XGetWindowProperty(m_display, window, wmState, 0, 2, False, wmState, &type, &format, &items,
                               &after, &data) == Success &&
            data && format == 32 && items >= 1)
            state.wmState = reinterpret_cast<long const*>(data)[0];
        if (data)
            XFree(data);
        data = nullptr;
        if (XGetWindowProperty(m_display, window, XInternAtom(m_display, "_NET_WM_STATE", False), 0, 32,
                               False, XA_ATOM, &type, &format, &items, &after, &data) == Success &&
            data && format == 32)
            for (unsigned long i = 0; i < items; ++i)
                if (char* name = XGetAtomName(m_display, reinterpret_cast<Atom const*>(data)[i])) {
                    state.netStates.emplace_back(name);
                    XFree(name);
                }
        if (data)
            XFree(data);
        return state;
    }

    // Asks the window manager to take the window out of its maximised state and give it this size,
    // as a user dragging its corner does; whether the window has that size within ten seconds.
    bool resize(Window window, int width, int height) {
        unmaximise(window);
        // Width and height given (bits 10 and 11), asked by a pager (2 in bits 12 and 13).
        askWindowManager(window, "_NET_MOVERESIZE_WINDOW",
                         {(1 << 10) | (1 << 11) | (2 << 12), 0, 0, width, height});
        XSync(m_display, False);
        auto const sized = [&] {
            XWindowAttributes attributes;
            return XGetWindowAttributes(m_display, window, &attributes) && attributes.width == width &&
                   attributes.height == height;
        };
        auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!sized() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return sized();
    }

    // Asks the window manager to take the window out of its maximised state, as its title bar's
    // button does.
    void unmaximise(Window window) {
        // Removed (0), both ways, asked by a pager (2).
        askWindowManager(window, "_NET_WM_STATE",
                         {0, long(XInternAtom(m_display, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
                          long(XInternAtom(m_display, "_NET_WM_STATE_MAXIMIZED_HORZ", False)), 2});
        XSync(m_display, False);
    }

    struct Box {
        int x, y, width, height;
        bool contains(Box const& inner) const {
            return inner.x >= x && inner.y >= y && inner.x + inner.width <= x + width &&
                   inner.y + inner.height <= y + height;
        }
    };

    // The part of the screen the window manager leaves to windows (its _NET_WORKAREA), the whole
    // screen where it names none.
    Box workArea() {
        Window const root = DefaultRootWindow(m_display);
        Box area{0, 0, DisplayWidth(m_display, DefaultScreen(m_display)),
                 DisplayHeight(m_display, DefaultScreen(m_display))};
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_display, root, XInternAtom(m_display, "_NET_WORKAREA", False), 0, 4, False,
                               XA_CARDINAL, &type, &format, &items, &after, &data) == Success &&
            data && format == 32 && items >= 4) {
            long const* values = reinterpret_cast<long const*>(data);
            area = {int(values[0]), int(values[1]), int(values[2]), int(values[3])};
        }
        if (data)
            XFree(data);
        return area;
    }

    // Where the window manager's frame around the window (its title bar and borders with it) lies on
    // the screen: the window's own place where no manager frames it.
    Box frame(Window window) {
        for (Window parent = parentBelowRoot(window); parent != 0; parent = parentBelowRoot(window))
            window = parent;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, window, &attributes))
            return {0, 0, 0, 0};
        int const border = attributes.border_width;
        return {attributes.x, attributes.y, attributes.width + 2 * border, attributes.height + 2 * border};
    }

    // The viewable top-level windows (frames where the window manager frames them), bottom first.
    std::vector<std::pair<Window, Box>> topLevels() {
        std::vector<std::pair<Window, Box>> windows;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
            return windows;
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(m_display, children[i], &attributes) &&
                attributes.map_state == IsViewable)
                windows.push_back(
                    {children[i], {attributes.x, attributes.y, attributes.width, attributes.height}});
        }
        if (children)
            XFree(children);
        return windows;
    }

    // Where the window's (x, y) lies on the screen.
    void toScreen(Window window, int x, int y, int* screenX, int* screenY) {
        Window child = 0;
        XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), x, y, screenX, screenY,
                              &child);
    }

    // How many menus (or other popups but tool tips) show on the screen: windows the window manager
    // leaves alone, a submenu one more. Qt marks a menu's window as one only the first time it shows.
    int menusShown() {
        Atom const typeAtom = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False);
        Atom const toolTip = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_TOOLTIP", False);
        int shown = 0;
        Window const root = DefaultRootWindow(m_display);
        Window parent = 0, top = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, root, &top, &parent, &children, &count))
            return 0;
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            // The window manager's own 1 x 1 window off the screen is none.
            if (!XGetWindowAttributes(m_display, children[i], &attributes) || !attributes.override_redirect ||
                attributes.map_state != IsViewable || attributes.width <= 1 || attributes.height <= 1)
                continue;
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            bool tip = false;
            if (XGetWindowProperty(m_display, children[i], typeAtom, 0, 8, False, XA_ATOM, &type, &format,
                                   &items, &after, &data) == Success &&
                data) {
                Atom const* types = reinterpret_cast<Atom const*>(data);
                tip = std::find(types, types + items, toolTip) != types + items;
                XFree(data);
            }
            shown += tip ? 0 : 1;
        }
        if (children)
            XFree(children);
        return shown;
    }

    // Where the window manager's frame around the window (its title bar with it) lies on the screen:
    // the window's own place where no manager frames it.
    std::pair<int, int> frameOrigin(Window window) {
        for (Window parent = parentBelowRoot(window); parent != 0; parent = parentBelowRoot(window))
            window = parent;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, window, &attributes))
            return {0, 0};
        return {attributes.x, attributes.y};
    }

    // Pixels of the window's column x between rows from and to that pass the test.
    int countInColumn(Window window, int x, int from, int to,
                      std::function<bool(int, int, int)> const& test) {
        std::optional<std::vector<Rgb>> const pixels = column(window, x, from, to);
        if (!pixels)
            return -1;
        int count = 0;
        for (Rgb const& pixel : *pixels)
            count += test(pixel.red, pixel.green, pixel.blue) ? 1 : 0;
        return count;
    }

    // For a failed road's report: the colours of the window's column x from row `from` to row `to`, as
    // runs of one colour ("rows 10-14 (0, 20, 41)"), which show what was drawn there or what covers it.
    std::string describeColumn(Window window, int x, int from, int to) {
        std::string described = "column " + std::to_string(x) + ":";
        std::optional<Rgb> run;
        int runStart = from;
        auto const endRun = [&](int last) {
            if (run)
                described += " rows " + std::to_string(runStart) + "-" + std::to_string(last) + " (" +
                             std::to_string(run->red) + ", " + std::to_string(run->green) + ", " +
                             std::to_string(run->blue) + ")";
        };
        std::optional<std::vector<Rgb>> const pixels = column(window, x, from, to);
        if (!pixels)
            return described + " not in the window\n";
        for (int y = from; y < to; ++y) {
            Rgb const pixel = (*pixels)[static_cast<std::size_t>(y - from)];
            if (!run || pixel.red != run->red || pixel.green != run->green || pixel.blue != run->blue) {
                endRun(y - 1);
                run = pixel;
                runStart = y;
            }
        }
        endRun(to - 1);
        return described + "\n";
    }

    // For a failed road's report: where the pointer is and the title of the window shown under it, the
    // one its clicks go to.
    std::string describePointer() {
        Window root = 0, child = 0;
        int x = 0, y = 0, windowX = 0, windowY = 0;
        unsigned mask = 0;
        if (!XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &x, &y, &windowX, &windowY,
                           &mask))
            return "the pointer is on another screen\n";
        std::string const at = "the pointer is at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        if (child == 0)
            return at + " over no window\n";
        // The frame the window manager put there holds the window with the title.
        std::optional<std::string> title;
        forEachWindowBelow(child, [&](Window window) {
            if (!title)
                if (std::optional<std::string> const shown = shownTitle(window); shown && !shown->empty())
                    title = shown;
        });
        return at + " over " + (title ? "\"" + *title + "\"" : std::string("a window without a title")) +
               "\n";
    }

    // The window's column x from row `from` to row `to` (not included); none where that is not in the
    // window.
    std::optional<std::vector<Rgb>> column(Window window, int x, int from, int to) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, window, &attributes) || to > attributes.height)
            return std::nullopt;
        XImage* image = XGetImage(m_display, window, x, from, 1, unsigned(to - from), AllPlanes, ZPixmap);
        if (!image)
            return std::nullopt;
        std::vector<Rgb> pixels;
        for (int y = 0; y < to - from; ++y) {
            unsigned long const pixel = XGetPixel(image, 0, y);
            pixels.push_back({int((pixel & image->red_mask) >> 16), int((pixel & image->green_mask) >> 8),
                              int(pixel & image->blue_mask)});
        }
        XDestroyImage(image);
        return pixels;
    }

private:
    // Sends the window manager the client message about the window, as a pager or the window's frame
    // does: at most five numbers of data.
    void askWindowManager(Window window, char const* message, std::vector<long> const& data) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_display, message, False);
        event.xclient.format = 32;
        for (std::size_t i = 0; i < data.size() && i < 5; ++i)
            event.xclient.data.l[i] = data[i];
        XSendEvent(m_display, DefaultRootWindow(m_display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    }

    // The window's parent, or 0 where that is the root (or the window is gone).
    Window parentBelowRoot(Window window) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        return parent == root ? 0 : parent;
    }

    // Every window of the screen, the root's descendants first to last, parents before children.
    void forEachWindow(std::function<void(Window)> const& action) {
        forEachWindowBelow(DefaultRootWindow(m_display), action);
    }

    // The window and its descendants, first to last, parents before children.
    void forEachWindowBelow(Window top, std::function<void(Window)> const& action) {
        std::function<void(Window)> visit = [&](Window window) {
            action(window);
            Window root = 0, parent = 0;
            Window* children = nullptr;
            unsigned count = 0;
            if (XQueryTree(m_display, window, &root, &parent, &children, &count)) {
                for (unsigned i = 0; i < count; ++i)
                    visit(children[i]);
                if (children)
                    XFree(children);
            }
        };
        visit(top);
    }

    std::optional<std::string> ownTitle(Window window) {
        char* name = nullptr;
        if (!XFetchName(m_display, window, &name) || !name)
            return std::nullopt;
        std::string title(name);
        XFree(name);
        return title;
    }
    std::optional<std::string> shownTitle(Window window) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_display, window, XInternAtom(m_display, "_NET_WM_NAME", False), 0, 1024,
                               False, XInternAtom(m_display, "UTF8_STRING", False), &type, &format, &items,
                               &after, &data) != Success ||
            !data)
            return ownTitle(window);
        std::string title(reinterpret_cast<char const*>(data), items);
        XFree(data);
        return title;
    }

    Display* m_display;
};

// Near white and near black, as the sample's white and black colour bars and the outlines show.
inline bool isWhite(Rgb const& c) {
    return c.red > 215 && c.green > 215 && c.blue > 215;
}
inline bool isBlack(Rgb const& c) {
    return c.red < 40 && c.green < 40 && c.blue < 40;
}

// The colour bars of the sample are white, black or saturated: each channel near 0 or near 255.
inline bool isColourBar(Rgb const& c) {
    auto const pure = [](int channel) { return channel < 40 || channel > 215; };
    return pure(c.red) && pure(c.green) && pure(c.blue);
}

// Where the colour bars lie in row y of a project window's canvas: from the window's right edge, the
// preview's grey background, then the bars up to where the background starts again (three of its
// pixels in a row; the bars' blended borders are a pixel wide and never its grey). False while no
// bars wider than 200 pixels show.
inline bool findColourBars(Screen& screen, Window window, int y, int& left, int& right) {
    std::vector<Rgb> const pixels = screen.row(window, y);
    int const n = static_cast<int>(pixels.size());
    if (n < 10)
        return false;
    Rgb const background = pixels[n - 2];
    auto const isBackground = [&](Rgb const& c) {
        return std::abs(c.red - background.red) <= 6 && std::abs(c.green - background.green) <= 6 &&
               std::abs(c.blue - background.blue) <= 6;
    };
    int x = n - 1;
    while (x > 0 && !isColourBar(pixels[x]))
        --x;
    right = x;
    int run = 0;
    left = x;
    while (x > 0 && run < 3) {
        --x;
        if (isBackground(pixels[x])) {
            ++run;
        } else {
            run = 0;
            if (isColourBar(pixels[x]))
                left = x;
        }
    }
    return right - left > 200;
}

// Presses the keys (X keysym names) together, the first held while the others follow, and waits until
// the program with the keyboard focus has taken them and handed them on: a failure when it did not
// within 30 seconds. With the focus on no window of a program (before the program's first window
// shows, say) the keys went to none, and there is nothing to wait for.
template <typename Keys> void press(Keys& keys, std::vector<std::string> const& chord) {
    for (std::string const& key : chord)
        keys.keyDown(key);
    for (auto key = chord.rbegin(); key != chord.rend(); ++key)
        keys.keyUp(*key);
    keys.sync();
    auto const taken = keys.waitUntilTaken(std::chrono::seconds(30));
    if (taken == KryCaptureTest::XTestClient::Taken::NoAnswer) {
        std::string named;
        for (std::string const& key : chord)
            named += (named.empty() ? "" : "+") + key;
        ADD_FAILURE() << "the program did not take the keys " << named << " within 30 s";
    }
}

// How far into the canvas the sample's white bar ends along the row, in the screen's pixels: it slides
// left as the playhead moves on. -1 while no bars show.
inline int whiteBarEdge(Screen& screen, Window window, int y) {
    int left = 0, right = 0;
    if (!findColourBars(screen, window, y, left, right))
        return -1;
    std::vector<Rgb> const row = screen.row(window, y);
    int x = left;
    while (x < right && isWhite(row[std::size_t(x)]))
        ++x;
    return x - left;
}

// The column of the playhead's white line over the tracks: white in three rows of the tracks with the
// tracks' dark beside it; -1 while none shows.
inline int playheadLineColumn(Screen& screen, Window window) {
    int const h = screen.height(window);
    std::vector<std::vector<Rgb>> rows;
    for (int y : {h - 180, h - 150, h - 120})
        rows.push_back(screen.row(window, y));
    if (rows.front().size() < 10)
        return -1;
    for (std::size_t x = 0; x + 3 < rows.front().size(); ++x) {
        bool line = true;
        for (auto const& row : rows)
            line = line && row.size() == rows.front().size() && isWhite(row[x]) && !isWhite(row[x + 3]);
        if (line)
            return int(x);
    }
    return -1;
}

// The clip boxes' gradients end in (0, 9, 17), or (0, 20, 41) while selected.
inline bool isClipBoxBottom(int r, int g, int b) {
    auto const near = [](int v, int target) { return v >= target - 4 && v <= target + 4; };
    return r < 4 && ((near(g, 9) && near(b, 17)) || (near(g, 20) && near(b, 41)));
}

// Pixels of the clips at the left end of a project window's timeline, in the 243 points above the
// window's bottom.
inline int clipPixels(Screen& screen, Window window) {
    int const h = screen.height(window);
    return screen.countInColumn(window, 45, h - 243, h - 32, isClipBoxBottom);
}

// A row a little above the bottom edge of the lowest clip box at x = 45 of the timeline (the same 243
// points above the window's bottom), where a click selects that clip; -1 while none shows.
inline int lowestClipRow(Screen& screen, Window window, int x = 45) {
    int const h = screen.height(window);
    for (int y = h - 32; y > h - 243; --y) {
        if (screen.countInColumn(window, x, y, y + 1, isClipBoxBottom) > 0)
            return y - 8;
    }
    return -1;
}

// The last column of the clip box whose bottom colour runs along the row from x rightwards: where
// that clip ends on the screen, at whatever scale the timeline shows; x itself when none starts there.
inline int clipEndOnRow(Screen& screen, Window window, int row, int x = 45) {
    std::vector<Rgb> const pixels = screen.row(window, row);
    int end = x;
    while (end + 1 < int(pixels.size()) &&
           isClipBoxBottom(pixels[end + 1].red, pixels[end + 1].green, pixels[end + 1].blue))
        ++end;
    return end;
}

// The ruler of a project window, told by the picture clip at the timeline's left end that runs from
// the project's start for `clipSeconds`: a row of its ticks, just below the black strip of the
// playhead's time (a click there takes the playhead to the time under it), and the columns of the
// clip's start and end. `row` is -1 while no ruler or clip shows.
struct Ruler {
    int row = -1;
    int start = 0;
    int end = 0;
    double clipSeconds = 1;

    int columnAt(double seconds) const { return start + int((end - start) * seconds / clipSeconds); }
};

inline Ruler findRuler(Screen& screen, Window window, double clipSeconds) {
    Ruler ruler;
    ruler.clipSeconds = clipSeconds;
    int const clipRow = lowestClipRow(screen, window);
    if (clipRow < 0)
        return ruler;
    std::vector<Rgb> const pixels = screen.row(window, clipRow);
    int start = 0;
    while (start < 45 && start < int(pixels.size()) &&
           !isClipBoxBottom(pixels[start].red, pixels[start].green, pixels[start].blue))
        ++start;
    ruler.start = start;
    ruler.end = clipEndOnRow(screen, window, clipRow);
    int const h = screen.height(window);
    auto const pureBlack = [](int r, int g, int b) { return r == 0 && g == 0 && b == 0; };
    for (int y = h - 243; y > h - 400; --y) {
        if (screen.countInColumn(window, 100, y - 10, y, pureBlack) == 10) {
            ruler.row = y + 5;
            break;
        }
    }
    return ruler;
}

// Clicks the ruler at the time, as from a mouse.
template <typename Mouse>
void clickRuler(Mouse& mouse, Screen& screen, Window window, Ruler const& ruler, double seconds) {
    int x = 0;
    int y = 0;
    screen.toScreen(window, ruler.columnAt(seconds), ruler.row, &x, &y);
    mouse.moveTo(x, y);
    mouse.sync();
    mouse.click(1);
    mouse.sync();
}

// The sample's colour bars slide four pixels a frame, and its canvas is 1280 points wide: the canvas's
// column 100 shows the white first bar at 0 s, the yellow second at 1 s and the cyan third at 2.5 s.
// The colour along row y of a project window at that column of the canvas, found on the row as
// findColourBars finds it; (-1, -1, -1) while no bars show there.
inline Rgb sampleBarsProbe(Screen& screen, Window window, int y, int canvasLeft, int canvasRight) {
    std::vector<Rgb> const pixels = screen.row(window, y);
    int const probe = canvasLeft + (canvasRight - canvasLeft + 1) * 100 / 1280;
    return probe >= 0 && probe < int(pixels.size()) ? pixels[probe] : Rgb{-1, -1, -1};
}

inline bool nearColour(Rgb const& a, Rgb const& b) {
    return std::abs(a.red - b.red) < 30 && std::abs(a.green - b.green) < 30 && std::abs(a.blue - b.blue) < 30;
}

// Writes the sample package ("sample.vlproj") into the folder; false, with the maker's output, when
// it could not. Every road gets the same package: the program makes it once, in a folder of its own
// (the maker, built with the sanitizers, takes seconds), and copies it for each road with the files'
// times kept (the package records its movie's).
inline bool makeSamplePackage(std::filesystem::path const& folder, std::string* output) {
    static VtMediaLibTest::ScratchFolder made;
    static bool ready = false;
    std::filesystem::path const sample = made.path() / "sample";
    if (!ready)
        ready = KryCaptureTest::runProgram({VT_SAMPLE_PROJECT_PATH, sample.string()}, {}, output) == 0;
    if (!ready)
        return false;
    std::filesystem::create_directories(folder);
    int const copied =
        KryCaptureTest::runProgram({"cp", "-a", (sample / ".").string(), folder.string()}, {}, output);
    return copied == 0;
}

inline bool waitFor(std::function<bool()> const& condition, std::chrono::milliseconds limit) {
    auto const end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return condition();
}

// Presses the keys that open a menu (the menu bar's mnemonic, or a submenu's key in the menu shown) and
// waits until `depth` menus show, as a person looks for the menu before choosing from it: whether they
// showed within 10 seconds.
template <typename Keys>
bool openMenu(Keys& keys, Screen& screen, std::vector<std::string> const& chord, int depth = 1) {
    press(keys, chord);
    return waitFor([&] { return screen.menusShown() >= depth; }, std::chrono::seconds(10));
}

// What a look at the screen counts once the window has settled (a late layout may still change what
// it shows): three looks a third of a second apart that agree and pass the test, or nothing within
// the limit.
inline std::optional<int> settledCount(std::function<int()> const& look, std::function<bool(int)> const& good,
                                       std::chrono::milliseconds limit) {
    std::optional<int> agreed;
    waitFor(
        [&] {
            int const first = look();
            std::this_thread::sleep_for(std::chrono::milliseconds(330));
            int const second = look();
            std::this_thread::sleep_for(std::chrono::milliseconds(330));
            int const third = look();
            if (first == second && second == third && good(third))
                agreed = third;
            return agreed.has_value();
        },
        limit);
    return agreed;
}

// Waits for the sample's picture clip, the lower of the two in the timeline, in the window's column x:
// a row just above its box's bottom edge, or -1 when it does not show within the limit.
inline int waitForPictureClip(Screen& screen, Window window, int x, std::chrono::milliseconds limit) {
    int clipY = -1;
    waitFor([&] { return (clipY = lowestClipRow(screen, window, x)) > 0; }, limit);
    return clipY;
}

// Types the text into the focused field as keys: letters, digits, the characters of a path and
// double quotes.
template <typename Keys> void typeText(Keys& keys, std::string const& text) {
    for (char const c : text) {
        std::string key;
        bool shift = false;
        if (std::isalnum(static_cast<unsigned char>(c))) {
            shift = std::isupper(static_cast<unsigned char>(c));
            key = std::string(1, char(std::tolower(static_cast<unsigned char>(c))));
        } else if (c == '/') {
            key = "slash";
        } else if (c == '.') {
            key = "period";
        } else if (c == '-') {
            key = "minus";
        } else if (c == '_') {
            key = "minus";
            shift = true;
        } else if (c == ' ') {
            key = "space";
        } else if (c == '"') {
            key = "apostrophe";
            shift = true;
        } else {
            ADD_FAILURE() << "cannot type " << c;
            continue;
        }
        if (shift)
            keys.keyDown("Shift_L");
        keys.keyDown(key);
        keys.keyUp(key);
        if (shift)
            keys.keyUp("Shift_L");
    }
    keys.sync();
}

// Does the action again every `every` until the condition holds: whether it held within the limit.
inline bool repeatUntil(std::function<void()> const& action, std::function<bool()> const& condition,
                        std::chrono::milliseconds limit,
                        std::chrono::milliseconds every = std::chrono::seconds(2)) {
    auto next = std::chrono::steady_clock::now();
    return waitFor(
        [&] {
            if (std::chrono::steady_clock::now() >= next) {
                action();
                next = std::chrono::steady_clock::now() + every;
            }
            return condition();
        },
        limit);
}

// Presses the chord again every two seconds until the condition holds (a window may take its keys only
// once it is active): whether it held within the limit.
template <typename Keys>
bool pressUntil(Keys& keys, std::vector<std::string> const& chord, std::function<bool()> const& condition,
                std::chrono::milliseconds limit) {
    return repeatUntil([&] { press(keys, chord); }, condition, limit);
}

// View > Properties from the keyboard once the window has the focus (keys pressed before it has go
// elsewhere), and the properties column open at its right edge: whether it opened within 20 seconds.
template <typename Keys>
bool openPropertiesColumn(Keys& keys, Screen& screen, Window window, int width, int height) {
    if (!waitFor([&] { return keys.activate(window) && screen.hasFocus(window); }, std::chrono::seconds(20)))
        return false;
    press(keys, {"Control_L", "Alt_L", "i"});
    return waitFor(
        [&] {
            return screen.countInColumn(window, width - 150, 100, height - 300, [](int r, int g, int b) {
                return r == 31 && g == 31 && b == 31;
            }) > 50;
        },
        std::chrono::seconds(20));
}

// Clicks at the pointer's place again every two seconds until the condition holds (a busy program may
// lose a click it gets while still laying out): whether it held within the limit.
template <typename Mouse>
bool clickUntil(Mouse& mouse, std::function<bool()> const& condition, std::chrono::milliseconds limit) {
    return repeatUntil(
        [&] {
            mouse.click(1);
            mouse.sync();
        },
        condition, limit);
}

// Types each line into the focused field of the dialog titled `title`, Return after each, over whatever
// the field holds, and again (three times at most) until the dialog closes: the editor makes a dialog
// its focus window later than the X server does on a loaded machine, and keys typed before go
// elsewhere. Once found, the dialog is that very window: what the dialog sets off may show a window
// whose title holds the same words ("Export finished" after "Export"), which must not take the keys
// or pass for the dialog. Whether the dialog closed.
template <typename Keys>
bool typeIntoDialogUntilItCloses(Keys& keys, Screen& screen, std::string const& title,
                                 std::vector<std::string> const& lines) {
    Window dialog = 0;
    auto const closed = [&] { return dialog ? !screen.viewable(dialog) : screen.findWindow(title) == 0; };
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (dialog && closed())
            return true;
        if (!dialog)
            dialog = screen.findWindow(title);
        if (dialog)
            keys.activate(dialog);
        press(keys, {"Control_L", "a"});
        press(keys, {"BackSpace"});
        for (std::string const& line : lines) {
            typeText(keys, line);
            press(keys, {"Return"});
        }
        if (waitFor(closed, std::chrono::seconds(10)))
            return true;
    }
    return false;
}

// File > Save with the keys, and the wait until the save has ended as a person sees it: the document
// written and the window's title without its mark of unsaved changes. Until then the save's sheet holds
// the keyboard (the document is read back after it is written): keys pressed earlier reach the sheet,
// not the window. Whether the save ended within 30 seconds.
template <typename Keys>
bool saveWithKeys(Keys& keys, Screen& screen, Window window, std::filesystem::path const& document) {
    std::error_code error;
    auto const before = std::filesystem::last_write_time(document, error);
    press(keys, {"Control_L", "s"});
    return waitFor(
        [&] {
            std::error_code now;
            std::string const title = screen.title(window);
            return std::filesystem::last_write_time(document, now) != before && !now && !title.empty() &&
                   title.back() != '*';
        },
        std::chrono::seconds(30));
}

// File > Quit with the keyboard on the window, pressed again while the program runs on (the window the
// keys went to may have closed with no other made active): whether the program ended within a minute,
// which a loaded machine takes to close the window, the services and the sanitizer's checks.
template <typename Keys> bool quitWithKeys(Keys& keys, Window window, KryCaptureTest::TestProcess& program) {
    keys.activate(window);
    return pressUntil(
        keys, {"Control_L", "q"}, [&] { return !program.running(); }, std::chrono::seconds(60));
}

// Asks the window manager to close the window, as its title bar's close button does.
inline void askWindowManagerToClose(Window window) {
    std::unique_ptr<Display, int (*)(Display*)> const display(
        XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str()), XCloseDisplay);
    if (!display)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display.get(), "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    // Asked by a pager, which openbox obeys as it obeys its own button.
    event.xclient.data.l[1] = 2;
    XSendEvent(display.get(), DefaultRootWindow(display.get()), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display.get(), False);
}

// A private session bus of the test's own, listening at the socket: its address, or empty when it did
// not start.
inline std::string startSessionBus(KryCaptureTest::TestProcess& bus, std::filesystem::path const& socket) {
    std::string const address = "unix:path=" + socket.string();
    if (!bus.start({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address}) ||
        !waitFor([&] { return std::filesystem::exists(socket); }, std::chrono::seconds(10)))
        return std::string();
    return address;
}

// Starts the editor with the arguments (a package, or none for a new project) in the environment and
// waits for its window of that title: the window, or 0 when the editor did not start or the window did
// not show within a minute.
inline Window startProgram(KryCaptureTest::TestProcess& veltrano, Screen& screen,
                           std::vector<std::string> const& arguments,
                           std::vector<std::pair<std::string, std::string>> const& environment,
                           std::string const& title) {
    std::vector<std::string> argv = {VT_VELTRANO_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    if (!veltrano.start(argv, environment))
        return 0;
    Window window = 0;
    waitFor([&] { return (window = screen.findWindow(title)) != 0; }, std::chrono::seconds(60));
    return window;
}

// Whether the clips of the project the window opened show in its timeline within a minute.
inline bool clipsShow(Screen& screen, Window window) {
    return waitFor([&] { return clipPixels(screen, window) > 1; }, std::chrono::seconds(60));
}

// Waits for the window's clips to show and their count of clip box pixels to settle: `pixels` is that
// count then. Fails the test when they did not show within a minute; call it through
// ASSERT_NO_FATAL_FAILURE.
inline void settledClipPixels(Screen& screen, Window window, int& pixels) {
    std::optional<int> const shown =
        settledCount([&] { return clipPixels(screen, window); }, [](int count) { return count > 1; },
                     std::chrono::seconds(60));
    ASSERT_TRUE(shown) << "the clips did not show";
    pixels = *shown;
}

// A road through the running editor: the private display with its window manager (skipped without
// one) and a scratch folder of the test's own.
class RoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        VT_REQUIRE_XVFB();
        if (!KryCaptureTest::XvfbServer::shared().ensureWindowManager())
            GTEST_SKIP() << KryCaptureTest::XvfbServer::shared().why();
    }

    // Starts the editor on the package in the test's surroundings, at Qt's scale factor `scaleFactor`
    // when one is given ("2" draws each point as two pixels), and waits for its window of that title:
    // the window, or 0 when the editor did not start or the window did not show.
    Window startEditor(KryCaptureTest::TestProcess& veltrano, Screen& screen,
                       std::filesystem::path const& package, std::string const& title,
                       std::string const& scaleFactor = {}) {
        auto environment = editorEnvironment(m_scratch.path());
        if (!scaleFactor.empty())
            environment.emplace_back("QT_SCALE_FACTOR", scaleFactor);
        return startProgram(veltrano, screen, {package.string()}, environment, title);
    }

    // Copies the sample package into the scratch folder and starts the editor on it, at the scale
    // factor when one is given: `window` is its project window. Fails the test when the package could
    // not be made, the display does not answer or the window did not show; call it through
    // ASSERT_NO_FATAL_FAILURE.
    void openSample(KryCaptureTest::TestProcess& veltrano, Screen& screen, Window& window,
                    std::string const& scaleFactor = {}) {
        std::string output;
        ASSERT_TRUE(makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
        ASSERT_TRUE(screen.connected());
        window = startEditor(veltrano, screen, m_scratch.path() / "sample" / "sample.vlproj", "sample",
                             scaleFactor);
        ASSERT_NE(window, 0u) << "the project window did not show";
    }

    VtMediaLibTest::ScratchFolder m_scratch;
};

// A road whose script looks at the project's history: a private session bus for the editor, and the
// project's methods called over it as gdbus prints their answers ("('Undo Move',)") or errors.
class HistoryRoadTest : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        if (IsSkipped())
            return;
        for (char const* program : {"dbus-daemon", "gdbus"})
            if (!KryCaptureTest::programExists(program))
                GTEST_SKIP() << "no " << program << " for the script's look at the history";
        privateRuntimeFolder(m_scratch.path());
        m_busAddress = startSessionBus(m_bus, m_scratch.path() / "bus");
        ASSERT_FALSE(m_busAddress.empty()) << "the session bus did not start";
    }

    // A call of the first project's method over the bus, as gdbus prints its answer or its error.
    std::string call(std::string const& method) {
        std::string output;
        // gdbus writes an error to its standard error.
        KryCaptureTest::runProgram(
            {"sh", "-c",
             "gdbus call --session --dest org.veltrano.Veltrano --object-path "
             "/org/veltrano/Veltrano/project/1 --method org.veltrano.Veltrano.Project." +
                 method + " '@a{sv} {}' 2>&1"},
            {{"DBUS_SESSION_BUS_ADDRESS", m_busAddress}}, &output);
        while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
            output.pop_back();
        return output;
    }

    KryCaptureTest::TestProcess m_bus;
    std::string m_busAddress;
};

} // namespace ProgramScreen
