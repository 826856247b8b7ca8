// A user's road to the lecture server through the real program: the sample package with a caption
// track, two markers and a title open under a private X server with a window manager, the lecture
// server's plug-in in the user's plug-ins folder with the last profile saved (server and user name),
// File > Share > Lecture Server chosen with the keyboard, the password typed into the plug-in's view,
// Share, and the last sheet closed. While the server keeps the upload waiting, first at its package
// and then once the movie arrived, the progress window shows the upload's progress rise from 0 % to
// 99 %; the last sheet shows the published presentation's address. The loopback HTTPS lecture
// server holds a valid package whose listed files all arrived: an H.264/AAC MP4 of the canvas size
// and length and the XMP file; the export's own files are gone.
#include "FFmpegReadback.h"
#include "ProgramDocuments.h"
#include "ProgramScreen.h"
#include "ProgramText.h"
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "editor/qt/exporter/PelluxPluginXmlDataContext.h"
#include "httpclienttest/HttpsTestServer.h"
#include "krysharing/KrySharingProfileManager.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parser/KeyFrameCmdInstances.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "support/CaptionClips.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

// The sample's project with a caption clip over its start, two markers and the title "Week 3".
bool addCaptionsMarkersAndTitle(fs::path const& package) {
    auto const project = ProgramDocuments::readPackageProject(package / "project.xml", package);
    if (!project)
        return false;
    auto const track = std::make_shared<NewNamedTrackCmd>(VtEditor::Veltrano::unifiedMixer(project), -1);
    project->execute(track);
    auto const clip =
        std::make_shared<VtMediaLib::Caption>("Hello", VtMediaLib::CaptionData::Lower, 60,
                                              std::weak_ptr<VtMediaLib::ThreadSafe const>(project), true);
    project->execute(VtMediaLib::AddMediaCmd::create(track->createdTrack(), clip, 0));
    VtEditorTest::setCaptions(*project, clip, {{0, "Hello"}, {30, "lecture"}});
    auto const timeline = project->timeline();
    for (auto const& [tick, text] : {std::pair<long long, char const*>{15, "One"}, {45, "Two"}})
        project->execute(VtMediaLib::AddParameterKeyFrameCmd<VtMediaLib::Parameter<std::string>>::create(
            timeline, timeline->toc(), VtMediaLib::SafeRational(tick, 1), text, 0));
    timeline->addMetaData("title", "Week 3");
    std::ostringstream out;
    VtMediaLib::XMLOptions options(out);
    options.setRelativePath(package.string());
    project->toXML(options, 0, std::string());
    std::ofstream(package / "project.xml", std::ios::binary) << out.str();
    return true;
}

// Folders and files left under the root whose names the lecture-server export gives its own.
std::vector<fs::path> exportLeftovers(fs::path const& root) {
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(root, error), end; !error && entry != end;
         entry.increment(error)) {
        std::string const name = entry->path().filename().string();
        if (name.rfind("pellux", 0) == 0 || name.rfind("presentation", 0) == 0 || name.rfind("temp", 0) == 0)
            found.push_back(entry->path());
    }
    return found;
}

using VeltranoLectureServerRoadTest = ProgramScreen::RoadTest;

TEST_F(VeltranoLectureServerRoadTest, SharingToTheLectureServerPublishesTheMovieAndItsPackage) {
    VtHttpTest::HttpsTestServer server({.handlerModules = {PELLUX_TEST_SERVER}});
    if (!server.started())
        GTEST_SKIP() << server.error();
    server.setSettings({{"user", "lecturer"}, {"password", "pw"}});
    // The upload waits at its package, and again once the movie's bytes arrived.
    server.setFaults({{.method = "POST", .path = "/api/v1/presentations", .hold = "package"},
                      {.method = "PUT", .path = "/upload-sessions/", .hold = "movie"}});
    fs::path const scratch = m_scratch.path();
    std::string output;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(scratch / "sample", &output)) << output;
    fs::path const package = scratch / "sample" / "sample.vlproj";
    ASSERT_TRUE(addCaptionsMarkersAndTitle(package));

    fs::path const data = scratch / "home" / ".local" / "share";
    fs::create_directories(data / "Veltrano" / "Plugins");
    fs::copy(PELLUX_BUNDLE, data / "Veltrano" / "Plugins" / "Pellux.bundle", fs::copy_options::recursive);
    fs::create_directories(data / "Veltrano" / "Profiles");
    KrySharing::KrySharingProfileManager profiles;
    profiles.setSettingsPathOnDisk(
        QUrl::fromLocalFile(QString::fromStdString((data / "Veltrano" / "Profiles").string())));
    profiles.setProfile(KrySharing::KrySharingProfile::create(
                            {{"server", QString::fromStdString(server.baseUrl())}, {"user", "lecturer"}}),
                        "com.ardenwick.Veltrano.Pellux");
    ASSERT_TRUE(profiles.saveProfiles());
    fs::path const runtime = ProgramScreen::privateRuntimeFolder(scratch);

    // The editor inherits the test server's CA (VT_EXTRA_CA_FILE, set while the server lives) and
    // this private folder of its own for the export's files.
    char const* const runtimeBefore = std::getenv("XDG_RUNTIME_DIR");
    std::string const previousRuntime = runtimeBefore ? runtimeBefore : "";
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    ASSERT_TRUE(screen.connected());
    Window const window = startEditor(veltrano, screen, package, "sample");
    if (previousRuntime.empty())
        ::unsetenv("XDG_RUNTIME_DIR");
    else
        ::setenv("XDG_RUNTIME_DIR", previousRuntime.c_str(), 1);
    ASSERT_NE(window, 0u) << "the project window did not show";
    KryCaptureTest::XTestClient keys;
    ASSERT_TRUE(keys.connected());
    ASSERT_TRUE(
        waitFor([&] { return keys.activate(window) && screen.hasFocus(window); }, std::chrono::seconds(20)));

    // File > Share > Lecture Server..., the last item of the submenu.
    Window dialog = 0;
    ASSERT_TRUE(ProgramScreen::pressUntil(
        keys, {"Alt_L", "f"},
        [&] {
            press(keys, {"h"});
            press(keys, {"Up"});
            press(keys, {"Return"});
            return waitFor([&] { return (dialog = screen.findWindow("Share to Pellux")) != 0; },
                           std::chrono::seconds(3));
        },
        std::chrono::seconds(30)))
        << "no share dialog";
    ASSERT_TRUE(waitFor([&] { return screen.hasFocus(dialog); }, std::chrono::seconds(10)));
    // The saved profile filled in the server and user: the password field has the keyboard.
    for (char const* key : {"p", "w"})
        press(keys, {key});
    press(keys, {"Return"});
    // Signed in (the server answers in its own time), the title field (the project's title) has the
    // keyboard and Return is Share: the dialog goes.
    ASSERT_TRUE(ProgramScreen::pressUntil(
        keys, {"Return"}, [&] { return screen.findWindow("Share to Pellux") == 0; },
        std::chrono::seconds(60)))
        << "Share did not close the dialog";
    // The progress window, read off the screen while the server keeps the upload waiting.
    std::unique_ptr<Display, int (*)(Display*)> display(
        XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str()), XCloseDisplay);
    ASSERT_TRUE(display);
    ASSERT_EQ(ProgramText::progressRiseFailure(
                  display.get(), "Sharing to Pellux...", [] { return true; },
                  [&] { server.releaseHold("package"); }),
              "");
    server.releaseHold("movie");
    Window shared = 0;
    ASSERT_TRUE(waitFor([&] { return (shared = screen.findWindow("Shared to Pellux")) != 0; },
                        std::chrono::seconds(240)))
        << "the upload did not finish; the server saw " << [&] {
               std::string seen;
               for (auto const& request : server.requests())
                   seen += request.method + " " + request.target + "; ";
               return seen;
           }();

    fs::path presentation;
    for (auto const& entry : fs::directory_iterator(server.stateFolder() / "pellux"))
        presentation = entry.path();
    // The last sheet shows the plug-in's message, centred: the title and the address the server gave,
    // as a link.
    std::string const address = server.baseUrl() + "/p/" + presentation.filename().string();
    EXPECT_TRUE(waitFor(
        [&] {
            return ProgramText::showsRichText(
                ProgramText::grab(display.get(), shared),
                QString("<p>Your presentation <b>Week 3</b> is published.</p><p><a href=\"%1\">%1</a></p>")
                    .arg(QString::fromStdString(address)),
                Qt::AlignHCenter);
        },
        std::chrono::seconds(20)))
        << "the last sheet does not show " << address;
    ASSERT_FALSE(presentation.empty()) << "the server holds no presentation";
    // What the server noted of the presentation (its record is JSON of a fixed shape).
    std::ifstream recordFile(presentation / "record.json");
    std::stringstream recordText;
    recordText << recordFile.rdbuf();
    std::string const record = recordText.str();
    EXPECT_NE(record.find("\"published\": true"), std::string::npos) << record;
    std::regex const fileEntry("\"kind\": \"(\\w+)\", \"session\": \"([0-9a-f]+)\"");
    std::vector<std::pair<std::string, std::string>> files;
    for (std::sregex_iterator match(record.begin(), record.end(), fileEntry), end; match != end; ++match)
        files.emplace_back((*match)[1].str(), (*match)[2].str());
    ASSERT_EQ(files.size(), 2u) << "the movie and the XMP file: " << record;
    auto const sent =
        VtEditor::PelluxPluginXmlDataContext(
            QUrl::fromLocalFile(QString::fromStdString((presentation / "package.xml").string())))
            .presentation();
    ASSERT_TRUE(sent);
    EXPECT_TRUE(sent->isValidWithError());
    EXPECT_EQ(sent->title(), "Week 3");
    EXPECT_EQ(sent->endTrimTime(), 3000u) << "the sample's three seconds";
    ASSERT_EQ(sent->screenRecordingFiles().size(), 1u);
    EXPECT_EQ(sent->screenRecordingFiles()[0].resolution(), QSizeF(1280, 720));

    for (auto const& [kind, session] : files) {
        fs::path const bytes = server.stateFolder() / "uploads" / (session + ".bin");
        if (kind == "xmp") {
            std::ifstream in(bytes);
            std::stringstream xmp;
            xmp << in.rdbuf();
            EXPECT_NE(xmp.str().find("One"), std::string::npos) << "the markers are in the metadata";
            EXPECT_NE(xmp.str().find("lecture"), std::string::npos) << "the captions are in the metadata";
            continue;
        }
        VtMovieReadback::MovieFile movie(bytes.string());
        int const video = movie.bestStream(AVMEDIA_TYPE_VIDEO);
        int const audio = movie.bestStream(AVMEDIA_TYPE_AUDIO);
        ASSERT_GE(video, 0);
        ASSERT_GE(audio, 0);
        EXPECT_EQ(movie.stream(video).codecpar->codec_id, AV_CODEC_ID_H264);
        EXPECT_EQ(movie.stream(audio).codecpar->codec_id, AV_CODEC_ID_AAC);
        EXPECT_EQ(movie.stream(video).codecpar->width, 1280);
        EXPECT_EQ(movie.stream(video).codecpar->height, 720);
        EXPECT_NEAR(double(movie.format()->duration) / AV_TIME_BASE, 3.0, 0.1);
    }

    press(keys, {"Return"}); // Close
    EXPECT_TRUE(
        waitFor([&] { return screen.findWindow("Shared to Pellux") == 0; }, std::chrono::seconds(20)));
    EXPECT_TRUE(
        waitFor([&] { return exportLeftovers(runtime).empty() && exportLeftovers(scratch / "home").empty(); },
                std::chrono::seconds(20)))
        << "left: " << (exportLeftovers(runtime).empty() ? "" : exportLeftovers(runtime).front().string());
    press(keys, {"Control_L", "q"});
    EXPECT_TRUE(waitFor([&] { return !veltrano.running(); }, std::chrono::seconds(20)));
}

} // namespace
