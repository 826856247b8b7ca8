// A user's road to the sharing service through the real program: a package with a movie clip, a
// caption and two markers open under a private X server with a window manager, File > Share >
// Sharevale... chosen with the keyboard, the address and password typed into the sign-in sheet, a
// title typed, the project produced by VtExporter and uploaded to the loopback service (while the
// service keeps the upload waiting, before the movie and once its bytes arrived, the progress window
// shows the progress rise from 0 %), the links window showing the address and its Copy putting it
// on the clipboard, and Escape closing it. The service got an
// H.264/AAC MP4 of the canvas's size and duration (read by ffprobe) with the project's XMP inside, and
// the thumbnails; the share is counted once and the export's temporary files are gone.
#include "ProgramDefaults.h"
#include "ProgramDocuments.h"
#include "ProgramScreen.h"
#include "ProgramText.h"
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parser/KeyFrameCmdInstances.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "qt/sharevale/SharevaleTestServer.h"
#include "support/CaptionClips.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <X11/Xatom.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::Screen;
using ProgramScreen::typeText;
using ProgramScreen::waitFor;

// "Road.vlproj": a 320 x 240 canvas with `seconds` of a movie with its sound beside the package, a
// caption over its first second and the markers "One" (tick 10) and "Two" (tick 40).
ProgramDocuments::SharePackage sharevalePackage(int seconds = 2) {
    ProgramDocuments::SharePackage shape;
    shape.width = 320.0f;
    shape.height = 240.0f;
    shape.seconds = seconds;
    shape.movieInPackage = false;
    shape.captionName = "Hello";
    shape.captionTicks = 30;
    shape.captions = {{0, "Hello road"}};
    shape.markers = {{10, "One"}, {40, "Two"}};
    return shape;
}

// The text the clipboard's owner gives for UTF8_STRING; empty when there is none.
std::string clipboardText() {
    Display* display = XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str());
    if (!display)
        return {};
    Window const window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    Atom const clipboard = XInternAtom(display, "CLIPBOARD", False);
    Atom const utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom const target = XInternAtom(display, "VT_CLIPBOARD_TEXT", False);
    XConvertSelection(display, clipboard, utf8, target, window, CurrentTime);
    XFlush(display);
    std::string text;
    auto const until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
        XEvent event;
        if (XCheckTypedWindowEvent(display, window, SelectionNotify, &event)) {
            if (event.xselection.property != None) {
                Atom type = None;
                int format = 0;
                unsigned long count = 0, after = 0;
                unsigned char* data = nullptr;
                if (XGetWindowProperty(display, window, target, 0, 1 << 20, False, AnyPropertyType, &type,
                                       &format, &count, &after, &data) == Success &&
                    data) {
                    text.assign(reinterpret_cast<char*>(data), count);
                    XFree(data);
                }
            }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return text;
}

std::string sharevaleFileText(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Entries under the folder that an export of the sharing service leaves behind.
std::vector<std::string> exportLeftovers(fs::path const& folder) {
    std::vector<std::string> found;
    std::error_code error;
    for (auto it =
             fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::string const name = it->path().filename().string();
        if (name.rfind("sharevale", 0) == 0 || name.rfind("MetaData", 0) == 0 ||
            name.rfind("thumbnails", 0) == 0 || name == "Road Demo.mp4" || name == "Produced.mp4" ||
            name == "Uploaded.mp4")
            found.push_back(it->path().string());
    }
    return found;
}

// Whether a VtExporter the program started runs.
bool exporterRuns(pid_t program) {
    std::error_code error;
    for (auto const& entry : fs::directory_iterator("/proc", error)) {
        std::string const stat = sharevaleFileText(entry.path() / "stat");
        auto const open = stat.find('(');
        auto const close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        std::istringstream rest(stat.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        if (stat.substr(open + 1, close - open - 1) == "VtExporter" && parent == program && state != 'Z')
            return true;
    }
    return false;
}

class VeltranoSharevaleRoadTest : public ProgramScreen::RoadTest {
protected:
    // Starts the editor on a package of that many seconds, with the service's address in its defaults.
    Window start(VtSharevaleTest::SharevaleServer& service, int seconds) {
        service.set("users", "{\"road\": {\"password\": \"secret\", \"userName\": \"road\"}}");
        fs::path const package =
            ProgramDocuments::writeSharePackage(m_scratch.path(), sharevalePackage(seconds));
        fs::path const defaults = home() / ".config" / "Veltrano" / "Veltrano.conf";
        fs::create_directories(defaults.parent_path());
        ProgramDefaults::setText(defaults, "SV_API",
                                 "127.0.0.1:" + std::to_string(service.server.port()) + "/api/");
        // The program holds no keys: the service's test keys go in as the user's defaults.
        ProgramDefaults::setText(defaults, "SV_API_KEY", VtSharevaleTest::SharevaleServer::apiKey);
        ProgramDefaults::setText(defaults, "SV_SECRET_KEY", VtSharevaleTest::SharevaleServer::secretKey);
        auto environment = ProgramScreen::editorEnvironment(m_scratch.path());
        environment.emplace_back("VT_EXTRA_CA_FILE", service.server.caFile().string());
        if (!veltrano.start({VT_VELTRANO_PATH, package.string()}, environment))
            return 0;
        Window window = 0;
        waitFor([&] { return (window = screen.findWindow("Road")) != 0; }, std::chrono::seconds(60));
        return window;
    }

    // File > Share > Sharevale...: the sign-in sheet, or 0.
    Window openSheet(Window window) {
        keys.activate(window);
        Window sheet = 0;
        // Pressed again only after a while: a loaded program may take seconds to show the sheet, and
        // the keys of a second try must not reach it.
        ProgramScreen::repeatUntil(
            [&] {
                press(keys, {"Alt_L", "f"});
                press(keys, {"h"}); // Share, with its first entry (Sharevale...) chosen
                press(keys, {"Return"});
            },
            [&] { return (sheet = screen.findWindow("Share to Sharevale")) != 0; }, std::chrono::seconds(60),
            std::chrono::seconds(8));
        return sheet;
    }

    // Whether the sheet shows its title page, which it shows once signed in with the title field
    // holding the keyboard.
    bool showsTitlePage(Window sheet) {
        return display && ProgramText::showsText(ProgramText::grab(display.get(), sheet), "Quality:");
    }

    bool waitForTitlePage(Window sheet, std::chrono::milliseconds limit) {
        return waitFor([&] { return showsTitlePage(sheet); }, limit);
    }

    // Types the address and the password into the sign-in sheet and signs in, and again (three times
    // at most) until the sheet shows its title page: the editor makes a sheet its focus window later
    // than the X server does on a loaded machine, and keys typed before go elsewhere. Whether it
    // signed in.
    bool signIn(Window sheet) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            keys.activate(sheet);
            waitFor([&] { return screen.hasFocus(sheet); }, std::chrono::seconds(10));
            press(keys, {"Control_L", "a"});
            press(keys, {"BackSpace"});
            typeText(keys, "road");
            press(keys, {"Tab"});
            press(keys, {"Control_L", "a"});
            press(keys, {"BackSpace"});
            typeText(keys, "secret");
            press(keys, {"Return"});
            if (waitForTitlePage(sheet, std::chrono::seconds(20)))
                return true;
        }
        return false;
    }

    bool quit(Window window) { return ProgramScreen::quitWithKeys(keys, window, veltrano); }

    fs::path home() const { return m_scratch.path() / "home"; }

    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    KryCaptureTest::XTestClient keys;
    // What the test reads off the screen.
    std::unique_ptr<Display, int (*)(Display*)> display{
        XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str()), XCloseDisplay};
};

TEST_F(VeltranoSharevaleRoadTest, AProjectIsProducedUploadedAndItsLinkCopied) {
    if (!KryCaptureTest::programExists("ffprobe"))
        GTEST_SKIP() << "no ffprobe";
    VtSharevaleTest::SharevaleServer service;
    ASSERT_TRUE(service.started()) << service.server.error();
    // The upload waits before its movie, and again once the movie's bytes arrived.
    service.server.setFaults(
        {{.method = "POST", .path = "/api/Sharevale.Upload.CreateSession", .hold = "session"},
         {.method = "PUT", .path = "/upload-sessions/", .hold = "movie"}});
    Window const window = start(service, 2);
    ASSERT_TRUE(window) << "the project window did not show";
    ASSERT_TRUE(screen.connected());
    ASSERT_TRUE(keys.connected());
    Window const sheet = openSheet(window);
    ASSERT_TRUE(sheet) << "no sign-in sheet; the service heard " << ::testing::PrintToString(service.calls());
    // The e-mail field has the keyboard; Tab leads to the password, Return signs in.
    ASSERT_TRUE(signIn(sheet)) << "not signed in; the service heard "
                               << ::testing::PrintToString(service.calls()) << "\n"
                               << screen.describeWindows();
    std::vector<std::string> const calls = service.calls();
    ASSERT_NE(std::find(calls.begin(), calls.end(), "Sharevale.Auth.Authenticate"), calls.end())
        << "no sign-in reached the service";
    // Signed in, the title field has the keyboard.
    press(keys, {"Control_L", "a"});
    typeText(keys, "Road Demo");
    press(keys, {"Return"});

    ASSERT_TRUE(display);
    ASSERT_EQ(ProgramText::progressRiseFailure(
                  display.get(), "Sharing your video to www.sharevale.com...",
                  [&] {
                      std::vector<std::string> const calls = service.calls();
                      return std::find(calls.begin(), calls.end(), "Sharevale.Upload.CreateSession") !=
                             calls.end();
                  },
                  [&] { service.server.releaseHold("session"); }),
              "");
    service.server.releaseHold("movie");

    Window links = 0;
    ASSERT_TRUE(waitFor([&] { return (links = screen.findWindow("Shared on Sharevale")) != 0; },
                        std::chrono::seconds(240)))
        << "no links window";
    keys.activate(links);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    press(keys, {"Tab"});   // from the address to its Copy button
    press(keys, {"space"}); // Copy
    std::string copied;
    EXPECT_TRUE(waitFor(
        [&] { return (copied = clipboardText()).rfind("https://www.sharevale.com/watch/set-", 0) == 0; },
        std::chrono::seconds(10)))
        << "the clipboard holds: " << copied;
    // The address field shows the copied address's end (a field shows the end of a longer text).
    std::string::size_type const path = copied.find("/watch/");
    ASSERT_NE(path, std::string::npos) << copied;
    EXPECT_TRUE(waitFor(
        [&] {
            return ProgramText::showsText(ProgramText::grab(display.get(), links),
                                          QString::fromStdString(copied.substr(path)));
        },
        std::chrono::seconds(10)))
        << "the links window does not show " << copied;
    press(keys, {"Escape"});
    EXPECT_TRUE(
        waitFor([&] { return screen.findWindow("Shared on Sharevale") == 0; }, std::chrono::seconds(20)));

    // The movie the service got: the canvas's size, its two seconds, H.264 and AAC, the XMP inside.
    std::string const movie = service.uploadedFile("Road Demo.mp4");
    ASSERT_FALSE(movie.empty());
    fs::path const received = m_scratch.path() / "received.mp4";
    std::ofstream(received, std::ios::binary) << movie;
    std::string probe;
    ASSERT_EQ(KryCaptureTest::runProgram({"ffprobe", "-v", "error", "-show_entries",
                                          "stream=codec_name,width,height:format=duration", "-of",
                                          "default=noprint_wrappers=1", received.string()},
                                         {}, &probe),
              0)
        << probe;
    EXPECT_NE(probe.find("codec_name=h264"), std::string::npos) << probe;
    EXPECT_NE(probe.find("codec_name=aac"), std::string::npos) << probe;
    EXPECT_NE(probe.find("width=320"), std::string::npos) << probe;
    EXPECT_NE(probe.find("height=240"), std::string::npos) << probe;
    std::smatch duration;
    ASSERT_TRUE(std::regex_search(probe, duration, std::regex("duration=([0-9.]+)"))) << probe;
    EXPECT_NEAR(std::stod(duration[1]), 2.0, 0.1) << probe;
    EXPECT_NE(movie.find("x:xmpmeta"), std::string::npos) << "the XMP is in the movie";
    EXPECT_NE(movie.find("Chapter"), std::string::npos) << "the markers are its table of contents";
    bool thumbnails = false;
    for (std::string const& name : service.sessionNames())
        if (name.rfind("thumbnails", 0) == 0) {
            std::string const bytes = service.uploadedFile(name);
            thumbnails = bytes.size() > 6 && static_cast<unsigned char>(bytes[4]) == 0xff &&
                         static_cast<unsigned char>(bytes[5]) == 0xd8;
        }
    EXPECT_TRUE(thumbnails) << "the thumbnails went along";

    // Counted once, and nothing of the export is left in the temporary folder. The share is counted
    // once its links window has closed, from the event loop, one counter after another, the export's
    // file size last: the road waits for that last counter before it reads the share's.
    fs::path const usageFile = home() / ".local" / "share" / "Veltrano" / "usage.plist";
    std::string usage;
    EXPECT_TRUE(waitFor(
        [&] {
            usage = sharevaleFileText(usageFile);
            return usage.find("<key>expFileSize</key>") != std::string::npos;
        },
        std::chrono::seconds(20)))
        << "the share was not counted to its end: " << usage;
    EXPECT_TRUE(std::regex_search(usage, std::regex("<key>sharevale</key>\\s*<integer>1</integer>")))
        << usage;
    EXPECT_TRUE(waitFor([&] { return exportLeftovers(m_scratch.path()).empty(); }, std::chrono::seconds(20)))
        << ::testing::PrintToString(exportLeftovers(m_scratch.path()));

    EXPECT_TRUE(quit(window)) << "the program runs on after File > Quit";
}

// Abort from the progress window's Cancel, while producing and then, in a second share of the same
// run (which signs in by itself), while uploading: each ends with nothing uploaded, nothing counted
// and nothing left in the temporary folder.
TEST_F(VeltranoSharevaleRoadTest, AbortWhileProducingAndWhileUploadingLeavesNothing) {
    VtSharevaleTest::SharevaleServer service;
    ASSERT_TRUE(service.started()) << service.server.error();
    service.set("holdSessions", "1");
    // The exporter waits three seconds before it produces, so that the abort lands while it produces
    // however fast the machine exports the short project.
    fs::path const defaults = home() / ".config" / "Veltrano" / "Veltrano.conf";
    fs::create_directories(defaults.parent_path());
    ProgramDefaults::setText(defaults, "debugAttachSleepSeconds", "3");
    Window const window = start(service, 20);
    ASSERT_TRUE(window) << "the project window did not show";
    ASSERT_TRUE(screen.connected());
    ASSERT_TRUE(keys.connected());
    // The progress window's Cancel (its one button) asks; Tab leads from Continue to Abort.
    auto abort = [&] {
        press(keys, {"Return"});
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        press(keys, {"Tab"});
        press(keys, {"space"});
    };

    Window const sheet = openSheet(window);
    ASSERT_TRUE(sheet) << "no sign-in sheet";
    ASSERT_TRUE(signIn(sheet)) << "not signed in; the service heard "
                               << ::testing::PrintToString(service.calls()) << "\n"
                               << screen.describeWindows();
    press(keys, {"Control_L", "a"});
    typeText(keys, "Produced");
    press(keys, {"Return"});
    ASSERT_TRUE(waitFor([&] { return exporterRuns(veltrano.pid()); }, std::chrono::seconds(60)))
        << "no production";
    abort();
    EXPECT_TRUE(waitFor([&] { return !exporterRuns(veltrano.pid()); }, std::chrono::seconds(20)))
        << "the production goes on";
    auto const count = [&](char const* call) {
        std::vector<std::string> const calls = service.calls();
        return std::count(calls.begin(), calls.end(), call);
    };
    EXPECT_EQ(count("Sharevale.Upload.CreateSession"), 0);
    // The progress window went with the export while its Cancel was still being handled.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_TRUE(veltrano.running()) << "the program ended after the abort";

    // The second share signs in with the run's credentials and opens on the title.
    ASSERT_TRUE(
        waitFor([&] { return screen.findWindow("Share to Sharevale") == 0; }, std::chrono::seconds(10)));
    Window const second = openSheet(window);
    ASSERT_TRUE(second) << "no second sign-in sheet; the service heard "
                        << ::testing::PrintToString(service.calls());
    ASSERT_TRUE(waitForTitlePage(second, std::chrono::seconds(30))) << "the second share is not signed in";
    keys.activate(second);
    press(keys, {"Control_L", "a"});
    typeText(keys, "Uploaded");
    press(keys, {"Return"});
    ASSERT_TRUE(
        waitFor([&] { return count("Sharevale.Upload.CreateSession") > 0; }, std::chrono::seconds(240)))
        << "no upload began; the service heard " << ::testing::PrintToString(service.calls());
    abort();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    VtMediaLibTest::writeText((service.server.stateFolder() / "release").string(), "go");
    EXPECT_TRUE(waitFor([&] { return exportLeftovers(m_scratch.path()).empty(); }, std::chrono::seconds(30)))
        << ::testing::PrintToString(exportLeftovers(m_scratch.path()));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(count("Sharevale.Upload.Finish"), 0) << "the upload stopped";
    EXPECT_TRUE(service.uploadedFile("Uploaded.mp4").empty());
    std::string const usage = sharevaleFileText(home() / ".local" / "share" / "Veltrano" / "usage.plist");
    EXPECT_EQ(usage.find("<key>sharevale</key>"), std::string::npos) << usage;
    EXPECT_EQ(screen.findWindow("Shared on Sharevale"), 0u);
    EXPECT_TRUE(veltrano.running());

    EXPECT_TRUE(quit(window)) << "the program runs on after File > Quit";
}

} // namespace
