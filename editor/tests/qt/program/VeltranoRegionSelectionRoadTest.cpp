// The first region selection of a running editor, under a private X server with a window manager:
// another program's window lies under the editor's; with a project open, Ctrl+Shift+N shows the
// recorder window, and its Record button (the region kind a custom region) hides it, minimises the
// project window and freezes the screen under the selection's overlay. Where the two windows were,
// the overlay shows the other program's window that lies there, as it shows it everywhere else. And
// the editor's start loads its codec plug-ins without a word about those that are not built here.
#include "ProgramScreen.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <poll.h>
#include <set>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::Rgb;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

using VeltranoRegionSelectionRoadTest = ProgramScreen::RoadTest;

struct RootRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool contains(int px, int py, int margin = 0) const {
        return px >= x - margin && px < x + width + margin && py >= y - margin && py < y + height + margin;
    }
};

// Another program, in a process of its own: one window over the whole screen in bright bands of four
// colours, 64 pixels each, which it draws itself whenever the server asks, a fifth of a second later
// (as a busy program does); the server keeps no picture of it but the one it draws.
class OtherProgram {
public:
    static constexpr char const* kName = "Other Program";
    OtherProgram() {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            run(ready[1]);
            ::_exit(0);
        }
        ::close(ready[1]);
        m_ready = ready[0];
    }
    ~OtherProgram() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_ready >= 0)
            ::close(m_ready);
    }
    OtherProgram(OtherProgram const&) = delete;
    OtherProgram& operator=(OtherProgram const&) = delete;

    // Whether it has drawn its window once.
    bool painted() const {
        pollfd poll{m_ready, POLLIN, 0};
        return m_ready >= 0 && ::poll(&poll, 1, 0) == 1;
    }

private:
    static void run(int ready) {
        Display* display = XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str());
        if (!display)
            return;
        // Outside the window manager's care, it stays below the windows it maps later, all over the
        // screen, as a desktop program's window does.
        XSetWindowAttributes attributes{};
        attributes.background_pixmap = None;
        attributes.override_redirect = True;
        attributes.event_mask = ExposureMask;
        Window const window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1920, 1080, 0,
                                            CopyFromParent, InputOutput, CopyFromParent,
                                            CWBackPixmap | CWOverrideRedirect | CWEventMask, &attributes);
        XStoreName(display, window, kName);
        XMapWindow(display, window);
        GC const gc = XCreateGC(display, window, 0, nullptr);
        unsigned long const colours[4] = {0xF0D020, 0x40E0F0, 0xF070C0, 0xE8E8E8};
        bool told = false;
        for (XEvent event;;) {
            // It keeps to the bottom of the stack, under every window that comes later.
            while (!XPending(display)) {
                XLowerWindow(display, window);
                XFlush(display);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            XNextEvent(display, &event);
            if (event.type != Expose || event.xexpose.count != 0)
                continue;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            for (int x = 0, band = 0; x < 1920; x += 64, band = (band + 1) % 4) {
                XSetForeground(display, gc, colours[band]);
                XFillRectangle(display, window, gc, x, 0, 64, 1080);
            }
            XSync(display, False);
            if (!told && ::write(ready, "p", 1) == 1)
                told = true;
        }
    }

    pid_t m_pid = -1;
    int m_ready = -1;
};

// Reads the whole screen, row by row, from the root window.
class RootPicture {
public:
    RootPicture() : m_display(XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str())) {}
    ~RootPicture() {
        if (m_display)
            XCloseDisplay(m_display);
    }
    RootPicture(RootPicture const&) = delete;
    RootPicture& operator=(RootPicture const&) = delete;

    // Every eighth row of the screen, every pixel of each.
    std::vector<std::vector<Rgb>> sampledRows(int width, int height) {
        std::vector<std::vector<Rgb>> rows;
        for (int y = 0; y < height; y += 8) {
            XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), 0, y, unsigned(width), 1,
                                      AllPlanes, ZPixmap);
            std::vector<Rgb> row;
            for (int x = 0; image && x < width; ++x) {
                unsigned long const pixel = XGetPixel(image, x, 0);
                row.push_back({int((pixel & image->red_mask) >> 16), int((pixel & image->green_mask) >> 8),
                               int(pixel & image->blue_mask)});
            }
            if (image)
                XDestroyImage(image);
            // A row that could not be read reads as black, never as a shorter row.
            row.resize(std::size_t(width), Rgb{0, 0, 0});
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // Whether a window that bypasses the window manager covers the whole screen: the overlay.
    bool overlayShows(int width, int height) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        bool shown = false;
        if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
            return false;
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            char* name = nullptr;
            bool const other =
                XFetchName(m_display, children[i], &name) && name && std::string(name) == OtherProgram::kName;
            if (name)
                XFree(name);
            if (!other && XGetWindowAttributes(m_display, children[i], &attributes) &&
                attributes.override_redirect && attributes.map_state == IsViewable &&
                attributes.width >= width && attributes.height >= height)
                shown = true;
        }
        if (children)
            XFree(children);
        return shown;
    }

    RootRect frameOf(Window window) {
        XWindowAttributes attributes;
        RootRect rect;
        if (!XGetWindowAttributes(m_display, window, &attributes))
            return rect;
        Window child = 0;
        XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &rect.x, &rect.y,
                              &child);
        rect.width = attributes.width;
        rect.height = attributes.height;
        return rect;
    }

private:
    Display* m_display;
};

int key(Rgb const& c) {
    return c.red << 16 | c.green << 8 | c.blue;
}

TEST_F(VeltranoRegionSelectionRoadTest,
       TheFirstSelectionAfterANewRecordingShowsTheDesktopWhereTheWindowsWere) {
    constexpr int kWidth = 1920, kHeight = 1080;
    fs::path const defaults = m_scratch.path() / "home" / ".config" / "Veltrano" / "Veltrano.conf";
    fs::create_directories(defaults.parent_path());
    // An untitled project at the start; the recorder window's region kind a custom region.
    std::ofstream(defaults) << "[General]\nOnStartupOpenIndex=1\nwelcomeFlag=0\nScreenRecordType=1\n"
                               "RecordScreenFlag=true\nRecordMicFlag=false\nRecordCamFlag=false\n"
                               "RecordSysAudioFlag=false\n";
    RootPicture root;
    OtherProgram const other;
    ASSERT_TRUE(waitFor([&] { return other.painted(); }, std::chrono::seconds(20)))
        << "the other program shows";
    KryCaptureTest::XTestClient input;
    ASSERT_TRUE(input.connected());
    input.moveTo(kWidth - 20, kHeight - 20);
    input.sync();
    std::vector<std::vector<Rgb>> const desktop = root.sampledRows(kWidth, kHeight);

    KryCaptureTest::TestProcess veltrano;
    ASSERT_TRUE(veltrano.start({VT_VELTRANO_PATH}, ProgramScreen::editorEnvironment(m_scratch.path())));
    Screen screen;
    ASSERT_TRUE(screen.connected());
    Window project = 0;
    ASSERT_TRUE(
        waitFor([&] { return (project = screen.findWindow("Untitled")) != 0; }, std::chrono::seconds(60)))
        << screen.describeWindows();
    Window recorder = 0;
    ASSERT_TRUE(ProgramScreen::pressUntil(
        input, {"Control_L", "Shift_L", "n"},
        [&] {
            input.activate(project);
            return (recorder = screen.findWindow("Recorder")) != 0;
        },
        std::chrono::seconds(60)))
        << screen.describeWindows();
    RootRect const projectRect = root.frameOf(project);
    RootRect recorderRect;
    // The window shows half a second after the command; its place is where the window manager put it.
    ASSERT_TRUE(waitFor(
        [&] {
            recorderRect = root.frameOf(recorder);
            return recorderRect.width > 0 && screen.findWindow("Recorder") == recorder;
        },
        std::chrono::seconds(20)));

    // The recorder window in front, and its Record button, which spans the window's last row, clicked.
    ASSERT_TRUE(waitFor([&] { return input.activate(recorder) && screen.hasFocus(recorder); },
                        std::chrono::seconds(20)))
        << screen.describeWindows();
    input.moveTo(recorderRect.x + recorderRect.width / 2, recorderRect.y + recorderRect.height - 24);
    input.sync();
    ASSERT_TRUE(ProgramScreen::clickUntil(
        input, [&] { return root.overlayShows(kWidth, kHeight); }, std::chrono::seconds(30)))
        << screen.describeWindows();
    // The pointer goes to the desktop's far corner, away from both windows; the crosshair and the
    // magnifier follow it there, the help panel keeps to the lower left corner.
    int const pointerX = kWidth - 60, pointerY = 60;
    input.moveTo(pointerX, pointerY);
    input.sync();
    auto const aside = [&](int x, int y) {
        bool const nearPointer = std::abs(x - pointerX) < 260 && std::abs(y - pointerY) < 260;
        bool const crosshair = std::abs(x - pointerX) < 4 || std::abs(y - pointerY) < 4;
        bool const helpCorner = x < 600 && y > kHeight - 400;
        return nearPointer || crosshair || helpCorner;
    };

    // The overlay shows each colour of the frozen screen in one grey of its own: the desktop's colours
    // outside the two windows (their frames went with them) say which grey each becomes, and inside
    // the windows' places the same colours must show the same greys.
    int wrong = -1, checked = 0;
    bool const frozenRight = waitFor(
        [&] {
            std::vector<std::vector<Rgb>> const shown = root.sampledRows(kWidth, kHeight);
            std::map<int, int> grey;
            for (std::size_t row = 0; row < shown.size(); ++row)
                for (int x = 0; x < kWidth; ++x) {
                    int const y = int(row) * 8;
                    if (aside(x, y) || projectRect.contains(x, y) || recorderRect.contains(x, y))
                        continue;
                    grey.emplace(key(desktop[row][std::size_t(x)]), key(shown[row][std::size_t(x)]));
                }
            wrong = 0;
            checked = 0;
            for (std::size_t row = 0; row < shown.size(); ++row)
                for (int x = 0; x < kWidth; ++x) {
                    int const y = int(row) * 8;
                    if (aside(x, y) || !(projectRect.contains(x, y) || recorderRect.contains(x, y)))
                        continue;
                    auto const expected = grey.find(key(desktop[row][std::size_t(x)]));
                    if (expected == grey.end())
                        continue;
                    ++checked;
                    wrong += expected->second != key(shown[row][std::size_t(x)]) ? 1 : 0;
                }
            // The overlay shows the frozen desktop: its bands in greys of their own.
            std::set<int> greys;
            for (auto const& [colour, shownGrey] : grey)
                greys.insert(shownGrey);
            return greys.size() >= 2 && checked > 1000 && wrong == 0;
        },
        std::chrono::seconds(15));
    EXPECT_TRUE(frozenRight)
        << wrong << " of " << checked
        << " pixels where the editor's windows were show something else than the desktop";

    // Escape gives the selection up; the recorder window comes back.
    ProgramScreen::press(input, {"Escape"});
    EXPECT_TRUE(waitFor([&] { return !root.overlayShows(kWidth, kHeight); }, std::chrono::seconds(20)));
}

// The start registers the codec plug-ins among the resources: the ones built here load, and those
// that are not (the KRYC compressor, the outside audio-restoration unit) are nothing to report.
TEST_F(VeltranoRegionSelectionRoadTest, AStartSaysNothingOfTheCodecPlugInsThatAreNotBuiltHere) {
    fs::path const said = m_scratch.path() / "veltrano.output";
    int const output = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(output, 0);
    KryCaptureTest::TestProcess veltrano;
    bool const started =
        veltrano.start({VT_VELTRANO_PATH}, ProgramScreen::editorEnvironment(m_scratch.path()), output);
    ::close(output);
    ASSERT_TRUE(started);
    Screen screen;
    ASSERT_TRUE(screen.connected());
    ASSERT_TRUE(waitFor([&] { return screen.findWindow("Untitled") != 0; }, std::chrono::seconds(60)))
        << screen.describeWindows();
    std::ifstream in(said);
    for (std::string line; std::getline(in, line);)
        EXPECT_EQ(line.find("component"), std::string::npos) << line;
}

} // namespace
