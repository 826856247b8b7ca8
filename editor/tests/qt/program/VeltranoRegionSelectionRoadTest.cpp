// The first region selection of a running editor, under a private X server with a window manager:
// another program's window lies under the editor's; with a project open, Ctrl+Shift+N shows the
// recorder window, and its Record button (the region kind a custom region) hides it, minimises the
// project window and freezes the screen under the selection's overlay. Where the two windows were,
// the overlay shows the other program's window that lies there, as it shows it everywhere else. The
// selection reached through the region menu's "Custom Region", on a desktop of one colour with one
// small window: over the window the rest of the frozen desktop stays its own dimmed grey, and a second
// round shows the menu's cover and the frozen desktop as the screen is then. And the editor's start
// loads its codec plug-ins without a word about those that are not built here.
#include "ProgramScreen.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cmath>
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

// Starts the editor on its new project and opens the recorder window from it with File > New
// Recording's key: the two windows.
void startWithRecorder(KryCaptureTest::TestProcess& veltrano, Screen& screen,
                       KryCaptureTest::XTestClient& input, fs::path const& scratch, Window& project,
                       Window& recorder) {
    ASSERT_TRUE(veltrano.start({VT_VELTRANO_PATH}, ProgramScreen::editorEnvironment(scratch)));
    ASSERT_TRUE(screen.connected());
    ASSERT_TRUE(
        waitFor([&] { return (project = screen.findWindow("Untitled")) != 0; }, std::chrono::seconds(60)))
        << screen.describeWindows();
    ASSERT_TRUE(ProgramScreen::pressUntil(
        input, {"Control_L", "Shift_L", "n"},
        [&] {
            input.activate(project);
            return (recorder = screen.findWindow("Recorder")) != 0;
        },
        std::chrono::seconds(60)))
        << screen.describeWindows();
}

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
    Screen screen;
    Window project = 0;
    Window recorder = 0;
    ASSERT_NO_FATAL_FAILURE(startWithRecorder(veltrano, screen, input, m_scratch.path(), project, recorder));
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
        input, [&] { return screen.coverShows(OtherProgram::kName); }, std::chrono::seconds(30)))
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
    EXPECT_TRUE(waitFor([&] { return !screen.coverShows(OtherProgram::kName); }, std::chrono::seconds(20)));
}

// Another client of the server, for one test: it gives the root window a colour of its own (as xsetroot
// does) and makes windows; when it goes, its windows go and the root gets the server's background back.
class DesktopClient {
public:
    DesktopClient() : m_display(XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str())) {}
    ~DesktopClient() {
        if (!m_display)
            return;
        XSetWindowBackgroundPixmap(m_display, DefaultRootWindow(m_display), None);
        XClearWindow(m_display, DefaultRootWindow(m_display));
        XCloseDisplay(m_display);
    }
    DesktopClient(DesktopClient const&) = delete;
    DesktopClient& operator=(DesktopClient const&) = delete;

    void setRootColour(unsigned long colour) {
        if (!m_display)
            return;
        XSetWindowBackground(m_display, DefaultRootWindow(m_display), colour);
        XClearWindow(m_display, DefaultRootWindow(m_display));
        XSync(m_display, False);
    }

    // A window the window manager frames, its content of one colour that the server paints itself, at
    // (x, y) of the root.
    Window createWindow(int x, int y, int width, int height, unsigned long colour) {
        if (!m_display)
            return 0;
        Window const window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), x, y,
                                                  unsigned(width), unsigned(height), 0, 0, colour);
        XSizeHints hints{};
        hints.flags = USPosition | PPosition;
        hints.x = x;
        hints.y = y;
        XSetWMNormalHints(m_display, window, &hints);
        XStoreName(m_display, window, "Small Window");
        XMapRaised(m_display, window);
        XSync(m_display, False);
        return window;
    }

private:
    Display* m_display;
};

Rgb rgbOf(unsigned long colour) {
    return {int(colour >> 16 & 0xff), int(colour >> 8 & 0xff), int(colour & 0xff)};
}

// The overlay's background for a colour: its grey (the luminance of its light, as sRGB says), halved.
Rgb dimmed(Rgb const& colour) {
    auto const linear = [](int value) {
        double const v = value / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    double const light =
        0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
    double const grey = light <= 0.0031308 ? light * 12.92 : 1.055 * std::pow(light, 1 / 2.4) - 0.055;
    int const value = int(grey * 255 + 0.5) / 2;
    return {value, value, value};
}

// What the region menu's cover shows of a colour: the colour under black at half opacity.
Rgb halved(Rgb const& colour) {
    return {colour.red / 2, colour.green / 2, colour.blue / 2};
}

bool near(Rgb const& shown, Rgb const& expected, int tolerance) {
    return std::abs(shown.red - expected.red) <= tolerance &&
           std::abs(shown.green - expected.green) <= tolerance &&
           std::abs(shown.blue - expected.blue) <= tolerance;
}

std::string describe(Rgb const& c) {
    return "(" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " + std::to_string(c.blue) + ")";
}

// The region selection of a running editor on the private X server, reached as a user reaches it: the
// recorder window's region menu, "Custom Region" in it, and the Record button.
class RegionPickerRoad : public ProgramScreen::RoadTest {
protected:
    static constexpr int kWidth = 1920, kHeight = 1080;

    void openRecorder() {
        fs::path const defaults = m_scratch.path() / "home" / ".config" / "Veltrano" / "Veltrano.conf";
        fs::create_directories(defaults.parent_path());
        std::ofstream(defaults) << "[General]\nOnStartupOpenIndex=1\nwelcomeFlag=0\nRecordScreenFlag=true\n"
                                   "RecordMicFlag=false\nRecordCamFlag=false\nRecordSysAudioFlag=false\n";
        // The last recording's region: a Record that reaches no selection records it, after a countdown.
        ProgramDefaults::setRecentRegion(defaults, 100, 100, 640, 480);
        ASSERT_TRUE(input.connected());
        ASSERT_NO_FATAL_FAILURE(
            startWithRecorder(veltrano, screen, input, m_scratch.path(), project, recorder));
        ASSERT_NO_FATAL_FAILURE(pointAtRecord());
    }

    // The recorder window shown in front, the pointer on its Record button (across its last row).
    void pointAtRecord() {
        RootRect recorderRect;
        ASSERT_TRUE(waitFor(
            [&] {
                recorderRect = root.frameOf(recorder);
                return recorderRect.width > 0 && screen.viewable(recorder);
            },
            std::chrono::seconds(20)));
        ASSERT_TRUE(waitFor([&] { return input.activate(recorder) && screen.hasFocus(recorder); },
                            std::chrono::seconds(20)))
            << screen.describeWindows();
        input.moveTo(recorderRect.x + recorderRect.width / 2, recorderRect.y + recorderRect.height - 24);
        input.sync();
    }

    static constexpr unsigned long kWindow = 0xe03020;

    void makeSmallWindow() {
        small = desktop.createWindow(500, 400, 200, 150, kWindow);
        ASSERT_NE(small, 0u);
        ASSERT_TRUE(waitFor([&] { return screen.viewable(small); }, std::chrono::seconds(10)));
    }

    // The region menu opened from the screen button's pop-up part (its right 25 points; the 140-point
    // button stands in the window's top left corner, inside the layout's 9-point margins), and "Custom
    // Region", its second item, chosen with the keys. With a colour, the menu's cover must show the
    // desktop in it at half brightness, as the desktop is now.
    void chooseCustomRegion(std::optional<unsigned long> desktopColour = std::nullopt) {
        RootRect const r = root.frameOf(recorder);
        input.moveTo(r.x + 9 + 140 - 12, r.y + 9 + 40);
        input.sync();
        ASSERT_TRUE(ProgramScreen::clickUntil(
            input, [&] { return screen.coverShows(OtherProgram::kName); }, std::chrono::seconds(10)));
        if (desktopColour) {
            Rgb shown{};
            EXPECT_TRUE(waitFor(
                [&] {
                    shown = root.sampledRows(kWidth, 905).back()[1500];
                    return near(shown, halved(rgbOf(*desktopColour)), 3);
                },
                std::chrono::seconds(10)))
                << "the region menu's cover shows " << describe(shown) << ", not "
                << describe(halved(rgbOf(*desktopColour)));
        }
        ProgramScreen::press(input, {"Down"});
        ProgramScreen::press(input, {"Down"});
        ProgramScreen::press(input, {"Return"});
        ASSERT_TRUE(
            waitFor([&] { return !screen.coverShows(OtherProgram::kName); }, std::chrono::seconds(10)));
        ASSERT_NO_FATAL_FAILURE(pointAtRecord());
    }

    // The pointer over the small window: it shows in colour, the rest of the screen the desktop's grey,
    // dimmed.
    void expectHoveredWindowOver(unsigned long desktop) {
        int x = 0, y = 0, width = 0, height = 0;
        input.windowBounds(small, &x, &y, &width, &height);
        int const overX = x + width / 2, overY = y + height / 2;
        input.moveTo(overX, overY);
        input.sync();
        // Rows the picture reads (every eighth), away from the crosshair's lines, the magnifier beside
        // the pointer and the help panel in the lower left corner.
        struct Place {
            char const* where;
            int x, y;
            Rgb expected;
        };
        Place const places[] = {
            {"the desktop far away", 1500, 904, dimmed(rgbOf(desktop))},
            {"the desktop right of the window", x + width + 120, overY + 64, dimmed(rgbOf(desktop))},
            {"the desktop above the window", overX + 48, y - 80, dimmed(rgbOf(desktop))},
            {"the window", overX - 50, overY + 32, rgbOf(kWindow)},
        };
        std::vector<std::vector<Rgb>> shown;
        bool const right = waitFor(
            [&] {
                shown = root.sampledRows(kWidth, kHeight);
                for (Place const& place : places)
                    if (!near(shown[std::size_t(place.y / 8)][std::size_t(place.x)], place.expected, 3))
                        return false;
                return true;
            },
            std::chrono::seconds(15));
        EXPECT_TRUE(right);
        for (Place const& place : places)
            EXPECT_TRUE(near(shown[std::size_t(place.y / 8)][std::size_t(place.x)], place.expected, 3))
                << place.where << " shows " << describe(shown[std::size_t(place.y / 8)][std::size_t(place.x)])
                << ", not " << describe(place.expected);
    }

    void clickRecord() {
        ASSERT_TRUE(ProgramScreen::clickUntil(
            input, [&] { return screen.coverShows(OtherProgram::kName); }, std::chrono::seconds(30)))
            << screen.describeWindows();
    }

    RootPicture root;
    DesktopClient desktop;
    KryCaptureTest::XTestClient input;
    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    Window project = 0;
    Window recorder = 0;
    Window small = 0;
};

// Over another program's window the selection takes the window: it shows in full colour in its frame,
// and the rest of the screen shows the frozen desktop in grey at half brightness, not one flat grey.
TEST_F(RegionPickerRoad, HoveringAWindowLeavesTheRestOfTheDesktopDimmed) {
    constexpr unsigned long kDesktop = 0x3a7bd5;
    desktop.setRootColour(kDesktop);
    ASSERT_NO_FATAL_FAILURE(makeSmallWindow());
    ASSERT_NO_FATAL_FAILURE(openRecorder());
    ASSERT_NO_FATAL_FAILURE(chooseCustomRegion());
    ASSERT_NO_FATAL_FAILURE(clickRecord());
    expectHoveredWindowOver(kDesktop);
    ProgramScreen::press(input, {"Escape"});
    EXPECT_TRUE(waitFor([&] { return !screen.coverShows(OtherProgram::kName); }, std::chrono::seconds(20)));
}

// A selection given up (the project window comes back, and the user minimises it to see the desktop),
// the desktop's colour changed, and the region menu and a selection opened again: the menu's cover and
// the selection's frozen desktop are the screen as it is then, not the picture the first selection
// froze.
TEST_F(RegionPickerRoad, TheRegionMenuAndASecondSelectionShowTheScreenAsItIsThen) {
    constexpr unsigned long kFirst = 0x3a7bd5, kSecond = 0x40c060;
    desktop.setRootColour(kFirst);
    ASSERT_NO_FATAL_FAILURE(makeSmallWindow());
    ASSERT_NO_FATAL_FAILURE(openRecorder());
    ASSERT_NO_FATAL_FAILURE(chooseCustomRegion());
    ASSERT_NO_FATAL_FAILURE(clickRecord());
    expectHoveredWindowOver(kFirst);
    ProgramScreen::press(input, {"Escape"});
    ASSERT_TRUE(waitFor([&] { return !screen.coverShows(OtherProgram::kName); }, std::chrono::seconds(20)));
    ASSERT_TRUE(waitFor([&] { return screen.viewable(project); }, std::chrono::seconds(20)))
        << screen.describeWindows();
    ASSERT_TRUE(screen.minimise(project));
    desktop.setRootColour(kSecond);
    ASSERT_NO_FATAL_FAILURE(pointAtRecord());
    ASSERT_NO_FATAL_FAILURE(chooseCustomRegion(kSecond));
    ASSERT_NO_FATAL_FAILURE(clickRecord());
    expectHoveredWindowOver(kSecond);
    ProgramScreen::press(input, {"Escape"});
    EXPECT_TRUE(waitFor([&] { return !screen.coverShows(OtherProgram::kName); }, std::chrono::seconds(20)));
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
