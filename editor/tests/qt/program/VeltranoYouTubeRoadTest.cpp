// A user's road to the video site through the real program: a package with a movie, captions and two
// markers open under a private X server with a window manager; File > Share > YouTube... chosen with
// the keyboard, the sign-in and the title typed into the sheet, the project produced by VtExporter and
// uploaded to the loopback HTTPS server with the site's routes (its CA given to the program through
// VT_EXTRA_CA_FILE). While the server keeps the upload waiting, first before the movie and then once
// its bytes arrived, the progress window shows the upload's progress rise from 0 %. The server gets a
// canvas-sized H.264/AAC MP4 of the project's length (ffprobe on the bytes received) and the SRT of
// the captions; the links window shows the watch link and the embed code, and its Copy buttons put
// them on the clipboard; closing it ends the share, which is counted once, and no temporary file
// stays.
#include "ProgramDefaults.h"
#include "ProgramDocuments.h"
#include "ProgramScreen.h"
#include "ProgramText.h"
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "fixtures/MediaFixtures.h"
#include "httpclienttest/HttpsTestServer.h"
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
#include "support/CaptionClips.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

// "Road.vlproj": a 640 x 480 canvas, a two-second movie with its sound, captions "One" and "Two" at 0
// and 1 s on a caption clip, and markers at 10 and 40.
ProgramDocuments::SharePackage youTubePackage() {
    ProgramDocuments::SharePackage shape;
    shape.captions = {{0, "One"}, {30, "Two"}};
    shape.markers = {{10, "First"}, {40, "Second"}};
    return shape;
}

// What the X clipboard holds, as another program reads it.
std::string clipboard() {
    std::string out;
    KryCaptureTest::runProgram(
        {"python3", "-c",
         "import tkinter\nr = tkinter.Tk()\nr.withdraw()\n"
         "try:\n    print(r.clipboard_get(), end='')\nexcept tkinter.TclError:\n    pass\n"},
        {{"DISPLAY", KryCaptureTest::XvfbServer::shared().display()}}, &out);
    return out;
}

std::vector<std::string> leftYouTubeFolders(fs::path const& root) {
    std::vector<std::string> found;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        if (it->path().filename().string().rfind("youtube-", 0) == 0)
            found.push_back(it->path().string());
    return found;
}

// The height of the window that has the keyboard, or 0.
int focusedHeight(Display* display) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    XWindowAttributes attributes{};
    if (focus == 0 || focus == PointerRoot || !XGetWindowAttributes(display, focus, &attributes))
        return 0;
    return attributes.height;
}

using VeltranoYouTubeRoadTest = ProgramScreen::RoadTest;

TEST_F(VeltranoYouTubeRoadTest, ShareToYouTubeUploadsTheMovieAndCaptionsAndCopiesTheLinks) {
    VtHttpTest::HttpsTestServer server({{VT_YOUTUBE_TEST_SERVER}, false});
    if (!server.started())
        GTEST_SKIP() << "no loopback HTTPS server: " << server.error();
    // The program holds no developer key: the site asks for the test key, which the defaults hold.
    char const* const developerKey = "road_developer_key-81c0";
    server.setSettings({{"user", "ann"}, {"password", "secret"}, {"developerKey", developerKey}});
    // The upload waits before its movie, and again once the movie's bytes arrived.
    server.setFaults(
        {{.method = "POST", .path = "/resumable/feeds/api/users/default/uploads", .hold = "session"},
         {.method = "PUT", .path = "/upload-sessions/", .hold = "movie"}});
    fs::path const package = ProgramDocuments::writeSharePackage(m_scratch.path(), youTubePackage());
    fs::path const defaults = m_scratch.path() / "home" / ".config" / "Veltrano" / "Veltrano.conf";
    fs::create_directories(defaults.parent_path());
    ProgramDefaults::setText(defaults, "YT_API", server.baseUrl());
    ProgramDefaults::setText(defaults, "YT_DEVELOPER_KEY", developerKey);

    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    ASSERT_TRUE(screen.connected());
    auto environment = ProgramScreen::editorEnvironment(m_scratch.path());
    environment.emplace_back("VT_EXTRA_CA_FILE", server.caFile().string());
    ASSERT_TRUE(veltrano.start({VT_VELTRANO_PATH, package.string()}, environment));
    Window window = 0;
    ASSERT_TRUE(waitFor([&] { return (window = screen.findWindow("Road")) != 0; }, std::chrono::seconds(60)))
        << "the project window did not show";
    KryCaptureTest::XTestClient keys;
    ASSERT_TRUE(keys.connected());
    ASSERT_TRUE(
        waitFor([&] { return keys.activate(window) && screen.hasFocus(window); }, std::chrono::seconds(20)));

    ASSERT_TRUE(ProgramScreen::openMenu(keys, screen, {"Alt_L", "f"})) << "the File menu did not show";
    ASSERT_TRUE(ProgramScreen::openMenu(keys, screen, {"h"}, 2))
        << "File > Share did not open"; // Sharevale..., YouTube...
    press(keys, {"Down"});
    press(keys, {"Return"});
    // The sheet opens on the sign-in page with the e-mail field focused.
    std::unique_ptr<Display, int (*)(Display*)> display(
        XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str()), XCloseDisplay);
    ASSERT_TRUE(display);
    ASSERT_TRUE(waitFor([&] { return !screen.hasFocus(window) && focusedHeight(display.get()) > 0; },
                        std::chrono::seconds(20)))
        << "no sign-in sheet";
    int const signInHeight = focusedHeight(display.get());
    ProgramScreen::typeText(keys, "ann");
    press(keys, {"Tab"});
    ProgramScreen::typeText(keys, "secret");
    press(keys, {"Return"}); // Sign In
    auto const has = [&](char const* method, char const* start) {
        for (auto const& request : server.requests())
            if (request.method == method && request.target.rfind(start, 0) == 0)
                return true;
        return false;
    };
    ASSERT_TRUE(
        waitFor([&] { return has("GET", "/feeds/api/users/default/uploads"); }, std::chrono::seconds(20)))
        << "no sign-in reached the server";
    // Signed in, the sheet shrinks to its details page, whose title field has the keyboard: the title
    // becomes "Road".
    ASSERT_TRUE(waitFor(
        [&] {
            int const h = focusedHeight(display.get());
            return h > 0 && h < signInHeight;
        },
        std::chrono::seconds(20)))
        << "the sheet did not turn to the details page";
    press(keys, {"Control_L", "a"});
    ProgramScreen::typeText(keys, "Road");
    press(keys, {"Return"}); // Share
    ASSERT_EQ(ProgramText::progressRiseFailure(
                  display.get(), "Uploading to YouTube...", [&] { return has("POST", "/resumable/"); },
                  [&] { server.releaseHold("session"); }),
              "");
    server.releaseHold("movie");
    ASSERT_TRUE(
        waitFor([&] { return has("POST", "/feeds/api/videos/vt0001/captions"); }, std::chrono::seconds(240)))
        << "the movie and its captions did not arrive";

    // The bytes the server holds: a canvas-sized H.264/AAC MP4 of the project's two seconds.
    auto const uploads = server.uploads();
    ASSERT_EQ(uploads.size(), 1u);
    fs::path const received = m_scratch.path() / "received.mp4";
    std::ofstream(received, std::ios::binary) << uploads[0].second;
    std::string probe;
    ASSERT_EQ(KryCaptureTest::runProgram({"ffprobe", "-v", "error", "-show_entries",
                                          "stream=codec_name,width,height:format=duration", "-of",
                                          "default=nw=1", received.string()},
                                         {}, &probe),
              0);
    EXPECT_NE(probe.find("codec_name=h264"), std::string::npos) << probe;
    EXPECT_NE(probe.find("codec_name=aac"), std::string::npos) << probe;
    EXPECT_NE(probe.find("width=640"), std::string::npos) << probe;
    EXPECT_NE(probe.find("height=480"), std::string::npos) << probe;
    std::smatch duration;
    ASSERT_TRUE(std::regex_search(probe, duration, std::regex("duration=([0-9.]+)"))) << probe;
    EXPECT_NEAR(std::stod(duration[1]), 2.0, 0.1);
    std::string srt;
    for (auto const& request : server.requests())
        if (request.method == "POST" && request.target.rfind("/feeds/api/videos/vt0001/captions", 0) == 0)
            srt = request.body;
    EXPECT_NE(srt.find("00:00:00,000 --> "), std::string::npos) << srt;
    EXPECT_NE(srt.find("One"), std::string::npos) << srt;
    EXPECT_NE(srt.find("00:00:01,000 --> "), std::string::npos) << srt;
    EXPECT_NE(srt.find("Two"), std::string::npos) << srt;

    // The links window shows the ends of its two links: each field shows the end of a link longer
    // than itself, its last letter against the frame (the embed code's closing ">" half hidden). The
    // window is read alone, the keyboard's: the project window's timeline holds long grey clip bands
    // in which the reader would find any text.
    auto const linksWindow = [&] {
        return ProgramText::grab(display.get(), ProgramText::focusedWindow(display.get()));
    };
    EXPECT_TRUE(waitFor(
        [&] {
            QImage const shot = linksWindow();
            return ProgramText::showsText(shot, "youtube.com/watch?v=vt0001") &&
                   ProgramText::showsText(shot, "\"344\"></embed></object");
        },
        std::chrono::seconds(30)))
        << "the links window does not show the links";
    EXPECT_FALSE(ProgramText::showsText(linksWindow(), "youtube.com/watch?v=vt7777"))
        << "another video's link would show as well: the reading tells nothing";
    // Its first field has the keyboard; Tab reaches Copy, then Open, the embed code and its Copy,
    // then Close.
    std::string const watch = "https://www.youtube.com/watch?v=vt0001";
    ASSERT_TRUE(waitFor(
        [&] {
            press(keys, {"Tab"});
            press(keys, {"space"});
            if (clipboard() == watch)
                return true;
            press(keys, {"Shift_L", "Tab"});
            return false;
        },
        std::chrono::seconds(30)))
        << "Copy did not put the watch link on the clipboard: " << clipboard();
    press(keys, {"Tab"});
    press(keys, {"Tab"});
    press(keys, {"Tab"});
    press(keys, {"space"});
    EXPECT_TRUE(waitFor(
        [&] { return clipboard().find("http://www.youtube.com/v/vt0001&hl=en&fs=1") != std::string::npos; },
        std::chrono::seconds(10)))
        << clipboard();
    press(keys, {"Tab"});
    press(keys, {"space"}); // Close ends the share

    fs::path const usage = m_scratch.path() / "home" / ".local" / "share" / "Veltrano" / "usage.plist";
    auto const counted = [&] {
        std::ifstream in(usage);
        std::stringstream text;
        text << in.rdbuf();
        return std::regex_search(text.str(), std::regex("<key>youtube</key>\\s*<integer>1</integer>"));
    };
    EXPECT_TRUE(waitFor(counted, std::chrono::seconds(20))) << "the share was not counted once";
    EXPECT_TRUE(leftYouTubeFolders(m_scratch.path()).empty());

    press(keys, {"Control_L", "q"});
    EXPECT_TRUE(waitFor([&] { return !veltrano.running(); }, std::chrono::seconds(20)));
}

} // namespace
