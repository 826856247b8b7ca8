// A user's road to a movie through the real program: the sample package open under a private X
// server with a window manager, File > Export chosen with its shortcut, the save panel proposing the
// project's name in the project's own folder, a name typed into it, the export produced by the editor's
// own producer through VtExporter, "Export finished" closed with Return; the MP4 of that name beside the
// package is read back with FFmpeg.
#include "FFmpegReadback.h"
#include "ProgramScreen.h"
#include "ProgramText.h"
#include "fixtures/MediaFixtures.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

class VeltranoExportRoadTest : public ProgramScreen::RoadTest {
protected:
    // The sample open in the editor with its clips shown on the timeline: `window` is its project
    // window. Call it through ASSERT_NO_FATAL_FAILURE.
    void openSampleWithClips(KryCaptureTest::TestProcess& veltrano, Screen& screen, Window& window) {
        fs::create_directories(m_scratch.path() / "home");
        ASSERT_NO_FATAL_FAILURE(openSample(veltrano, screen, window));
        ASSERT_TRUE(ProgramScreen::clipsShow(screen, window)) << "the clips did not show";
    }
};

TEST_F(VeltranoExportRoadTest, FileExportProducesTheSampleAsAnMp4WithItsPicturesAndSound) {
    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    Window window = 0;
    ASSERT_NO_FATAL_FAILURE(openSampleWithClips(veltrano, screen, window));
    fs::path const package = m_scratch.path() / "sample" / "sample.vlproj";

    KryCaptureTest::XTestClient keys;
    ASSERT_TRUE(keys.connected());
    keys.activate(window);
    press(keys, {"Control_L", "e"}); // File > Export...
    Window panel = 0;
    ASSERT_TRUE(waitFor([&] { return (panel = screen.findWindow("Export")) != 0 && panel != window; },
                        std::chrono::seconds(20)))
        << "no save panel";
    // It proposes the project's name for the movie (read once the name is no longer selected).
    press(keys, {"End"});
    std::unique_ptr<Display, int (*)(Display*)> display{
        XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str()), XCloseDisplay};
    EXPECT_TRUE(waitFor(
        [&] {
            return display && ProgramText::showsText(ProgramText::grab(display.get(), panel), "sample.mp4");
        },
        std::chrono::seconds(20)))
        << "the panel does not propose the project's name";
    // The panel opens in the folder that holds the package, with its name field focused.
    press(keys, {"Control_L", "a"});
    for (char const* key : {"Shift_L+r", "o", "a", "d"}) {
        std::string const k = key;
        if (k.rfind("Shift_L+", 0) == 0)
            press(keys, {"Shift_L", k.substr(8)});
        else
            press(keys, {k});
    }
    press(keys, {"Return"});

    fs::path const movie = package.parent_path() / "Road.mp4";
    ASSERT_TRUE(waitFor([&] { return screen.findWindow("Export finished") != 0; }, std::chrono::seconds(180)))
        << "the export did not finish";
    ASSERT_TRUE(fs::exists(movie));
    EXPECT_FALSE(fs::exists(m_scratch.path() / "home" / "Road.mp4")) << "the movie went to the home folder";
    press(keys, {"Return"}); // Close
    EXPECT_TRUE(waitFor([&] { return screen.findWindow("Export finished") == 0; }, std::chrono::seconds(20)));

    VtMovieReadback::MovieFile file(movie.string());
    int const video = file.bestStream(AVMEDIA_TYPE_VIDEO);
    int const audio = file.bestStream(AVMEDIA_TYPE_AUDIO);
    ASSERT_GE(video, 0);
    ASSERT_GE(audio, 0);
    EXPECT_EQ(file.stream(video).codecpar->codec_id, AV_CODEC_ID_H264);
    EXPECT_EQ(file.stream(audio).codecpar->codec_id, AV_CODEC_ID_AAC);
    EXPECT_EQ(file.stream(video).codecpar->width, 1280);
    EXPECT_EQ(file.stream(video).codecpar->height, 720);
    int frames = 0;
    float peak = 0;
    file.decode({video, audio}, [&](int stream, AVFrame& frame) {
        if (stream == video) {
            ++frames;
            return;
        }
        for (int i = 0; i < frame.nb_samples; ++i)
            peak = std::max(peak, std::fabs(VtMovieReadback::sampleAt(frame, 0, i)));
    });
    EXPECT_EQ(frames, 90) << "the sample's three seconds at 30 frames a second";
    EXPECT_GT(peak, 0.05f) << "the sample's tone is in the sound";

    press(keys, {"Control_L", "q"});
    EXPECT_TRUE(waitFor([&] { return !veltrano.running(); }, std::chrono::seconds(20)));
}

// The movie the sample shows deleted while the project is open, from its package and from where it
// came from: File > Export fails, its "Export Failed" box naming the file and saying it is missing,
// and no movie is written with the clip left out.
TEST_F(VeltranoExportRoadTest, AnExportOverAMovieDeletedWhileTheProjectIsOpenFailsNamingIt) {
    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    Window window = 0;
    ASSERT_NO_FATAL_FAILURE(openSampleWithClips(veltrano, screen, window));
    fs::path const package = m_scratch.path() / "sample" / "sample.vlproj";

    std::vector<fs::path> copies;
    for (auto const& entry : fs::recursive_directory_iterator(m_scratch.path() / "sample"))
        if (entry.path().filename() == "sample-bars.mp4")
            copies.push_back(entry.path());
    ASSERT_FALSE(copies.empty()) << "the sample holds no movie to delete";
    for (fs::path const& copy : copies)
        fs::remove(copy);

    KryCaptureTest::XTestClient keys;
    ASSERT_TRUE(keys.connected());
    // The keys go to the project window only once it has the focus: on a loaded machine the press came
    // before that once, and no panel opened.
    ASSERT_TRUE(
        waitFor([&] { return keys.activate(window) && screen.hasFocus(window); }, std::chrono::seconds(20)));
    press(keys, {"Control_L", "e"}); // File > Export...
    ASSERT_TRUE(waitFor(
        [&] {
            Window const panel = screen.findWindow("Export");
            return panel != 0 && panel != window;
        },
        std::chrono::seconds(20)))
        << "no save panel";
    ASSERT_TRUE(ProgramScreen::typeIntoDialogUntilItCloses(keys, screen, "Export", {"Gone"}))
        << screen.describeWindows();
    Window failed = 0;
    ASSERT_TRUE(waitFor([&] { return (failed = screen.findWindow("Export Failed")) != 0; },
                        std::chrono::seconds(180)))
        << "the export did not fail\n"
        << screen.describeWindows();
    EXPECT_EQ(screen.findWindow("Export finished"), 0u);
    std::unique_ptr<Display, int (*)(Display*)> display{
        XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str()), XCloseDisplay};
    ASSERT_TRUE(display);
    // The reason names the file by its whole path, which the box breaks where it has to.
    fs::path used = copies.front();
    for (fs::path const& copy : copies)
        if (copy.string().rfind(package.string(), 0) == 0)
            used = copy;
    QString const told =
        QString::fromStdString("media file not available: " + used.string() + ": the file is missing");
    EXPECT_TRUE(waitFor(
        [&] {
            return ProgramText::showsRichText(ProgramText::grab(display.get(), failed), told.toHtmlEscaped());
        },
        std::chrono::seconds(30)))
        << "the box does not say \"" << told.toStdString() << "\"";
    EXPECT_FALSE(fs::exists(package.parent_path() / "Gone.mp4"));
    press(keys, {"Return"}); // Close
    EXPECT_TRUE(waitFor([&] { return screen.findWindow("Export Failed") == 0; }, std::chrono::seconds(20)));

    press(keys, {"Control_L", "q"});
    EXPECT_TRUE(waitFor([&] { return !veltrano.running(); }, std::chrono::seconds(20)));
}

} // namespace
