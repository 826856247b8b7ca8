// Each screen format VtRecorder writes (KRDR screen data, and the KRY2 movie the editor asks for), on
// the road a user takes: the recorder, given the codec plug-ins the editor names among the resources,
// records the private X server's screen while a client draws, without a word about a plug-in; the
// editor's movie layer, with the plug-ins loaded as the editor loads them at its start, opens the
// screen movie and plays it to what the client drew; and the editor's export road (its runner, which
// hands VtExporter the plug-ins it finds) produces a movie that shows it.
#include "ExportedMovie.h"
#include "ProcessRecorderRun.h"
#include "ProcessTestSupport.h"
#include "RunnerExport.h"
#include "actionlib/LumrecStatsLoader.h"
#include "actionlib/RecordingBundleProject.h"
#include "export/MCExporterSettings.h"
#include "export/QTVtExporterRunner.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/project/InternalProject.h"
#include "moviewriter/MovieTypes.h"
#include "recorderipc/Communicator.h"
#include "rendering/platform/MovieCodecComponents.h"
#include "rendering/platform/MovieFrameDecoder.h"
#include "support/TestFolder.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int kFormatX = 100, kFormatY = 100, kFormatWidth = 320, kFormatHeight = 240;
VtExporterTest::Rgb const kBackground{30, 90, 200}, kRectangle{240, 220, 20};
constexpr int kRectX = 200, kRectY = 20, kRectWidth = 80, kRectHeight = 60;

struct ScreenFormat {
    char const* name;
    // What the editor adds to the recorder's command line for it.
    std::vector<std::string> codecArguments;
    std::uint32_t trackCode;
};

// The resources folder beside the programs, where the editor, the recorder and the runner look.
std::string componentPath(char const* name) {
    return (fs::path(VT_EXPORTER_PATH).parent_path().parent_path() / "share" / "veltrano" /
            (std::string(name) + ".component"))
        .string();
}

std::string linesOf(VtRecorderTest::RecorderRun& run) {
    std::string text;
    for (std::string const& line : run.lines())
        text += "  " + line + "\n";
    return text + run.standardError();
}

// The editor's start loads every plug-in it finds among the resources, once a process.
void loadComponentsAsTheEditorDoes() {
    static bool const loaded = [] {
        for (char const* name : {"KRDR", "KRY2"})
            VtRenderLib::MovieCodecComponents::loadComponent(componentPath(name));
        return true;
    }();
    (void)loaded;
}

VtExporterTest::Rgb rgbAt(VtRenderLib::DecodedFrame const& frame, int x, int y) {
    std::size_t const row = std::size_t(frame.bottomRowFirst ? frame.height - 1 - y : y);
    unsigned char const* pixel = frame.rgba.data() + (row * std::size_t(frame.width) + std::size_t(x)) * 4;
    return frame.blueFirst ? VtExporterTest::Rgb{pixel[2], pixel[1], pixel[0]}
                           : VtExporterTest::Rgb{pixel[0], pixel[1], pixel[2]};
}

class ScreenFormatsRoad : public ::testing::TestWithParam<ScreenFormat> {};

TEST_P(ScreenFormatsRoad, ARecordingOpensPlaysAndExportsInTheEditor) {
#ifndef VT_RECORDER_PATH
    GTEST_SKIP() << "VtRecorder is not part of this build";
#else
    VT_REQUIRE_XVFB();
    ScreenFormat const& format = GetParam();
    for (char const* name : {"KRDR", "KRY2"})
        ASSERT_TRUE(fs::exists(componentPath(name))) << name << " is installed among the resources";
    fs::path const root = KryCaptureTest::freshTestFolder(std::string("screen-format-") + format.name);
    fs::path const recordings = root / "Recordings";
    std::string const bundleName = std::string(format.name) + " take.vlrec";
    fs::path const bundle = recordings / bundleName;
    fs::create_directories(recordings);
    fs::create_directories(root / "home");
    VtRecorderTest::PrivateTemporaryFolder tmp(std::string("screen-format-") + format.name);
    VtRecorderTest::privateCommandChannel();
    auto editor = VtRecorderIPC::Communicator::create();

    KryCaptureTest::XTestClient client;
    unsigned long const window = client.createWindow(kFormatX, kFormatY, kFormatWidth, kFormatHeight);
    auto const drawn = [](VtExporterTest::Rgb c) {
        return KryCaptureTest::Rgb{uint8_t(c.r), uint8_t(c.g), uint8_t(c.b)};
    };
    client.fillRect(window, 0, 0, kFormatWidth, kFormatHeight, drawn(kBackground));
    client.fillRect(window, kRectX, kRectY, kRectWidth, kRectHeight, drawn(kRectangle));
    client.moveTo(1900, 1070);

    std::vector<std::string> arguments = {"--screen",
                                          "-x" + std::to_string(kFormatX),
                                          "-y" + std::to_string(kFormatY),
                                          "-w" + std::to_string(kFormatWidth),
                                          "-h" + std::to_string(kFormatHeight),
                                          "-f" + recordings.string(),
                                          "-b",
                                          "-n" + bundleName,
                                          "-q" + componentPath("KRDR"),
                                          "-q" + componentPath("KRY2"),
                                          "-F15"};
    arguments.insert(arguments.end(), format.codecArguments.begin(), format.codecArguments.end());
    arguments.push_back("--recoveryDirectoryPath=" + bundle.string());
    VtRecorderTest::RecorderRun run(
        VT_RECORDER_PATH, arguments,
        {{"HOME", (root / "home").string()}, {"XDG_CONFIG_HOME", (root / "home" / ".config").string()}},
        (root / "recorder.stderr").string());
    editor->prepare();
    ASSERT_TRUE(run.waitForLine("%prepared")) << linesOf(run);
    editor->start();
    ASSERT_TRUE(run.waitForLine("%running")) << linesOf(run);
    std::this_thread::sleep_for(1500ms);
    editor->stop();
    editor->quit();
    ASSERT_EQ(run.waitForExit(), 0) << linesOf(run);
    client.destroyWindow(window);
    for (std::string const& line : run.lines())
        EXPECT_EQ(line.find("failed to register"), std::string::npos) << line;
    fs::path const screen = bundle / "screen.mov";
    ASSERT_TRUE(fs::exists(screen)) << linesOf(run);

    // Opened and played by the editor's movie layer.
    loadComponentsAsTheEditorDoes();
    VtRenderLib::MovieFrameDecoder movie(screen.string());
    bool coded = false;
    for (VtRenderLib::MovieTrackInfo const& track : movie.tracks())
        coded = coded ||
                (track.kind == VtRenderLib::MovieTrackInfo::kVideo && track.codecType == format.trackCode);
    EXPECT_TRUE(coded) << "the screen track is in the format asked for";
    ASSERT_EQ(movie.width(), kFormatWidth);
    ASSERT_EQ(movie.height(), kFormatHeight);
    int played = 0;
    for (VtRenderLib::DecodedFrame frame; movie.nextFrame(frame); ++played) {
        EXPECT_TRUE(VtExporterTest::near(rgbAt(frame, kRectX + kRectWidth / 2, kRectY + kRectHeight / 2),
                                         kRectangle, 12))
            << "picture " << played << ": "
            << VtExporterTest::describe(rgbAt(frame, kRectX + 40, kRectY + 30));
        EXPECT_TRUE(VtExporterTest::near(rgbAt(frame, 10, kFormatHeight - 10), kBackground, 12))
            << "picture " << played;
    }
    EXPECT_GE(played, 10) << "about a second and a half at 15 pictures a second";

    // Exported as the editor exports it.
    static VtMediaLib::LumrecStatsLoader bundles;
    static bool const registered = (VtMediaLib::MediaFileStats::addStatsLoader(&bundles), true);
    (void)registered;
    auto const project = ZuMediaLib::RecordingBundleProject::create(
        bundle.string(), VtMediaLib::ProjectEditRate::EditRate(30, 1), float(kFormatWidth),
        float(kFormatHeight));
    fs::path const output = root / "exported.mp4";
    VtExporterTest::RunnerHandlers handlers;
    ASSERT_EQ(VtExporterTest::exportThroughRunner(
                  project, output.string(),
                  std::make_shared<VtRenderLib::MCExporterSettings>(kFormatWidth, kFormatHeight), handlers),
              VtRenderLib::QTVtExporterRunner::kSucceeded);
    std::vector<VtExporterTest::Picture> const pictures = VtExporterTest::decodePictures(output.string());
    ASSERT_GE(pictures.size(), 20u);
    VtExporterTest::Picture const& middle = pictures[pictures.size() / 2];
    VtExporterTest::Rgb const inRect = middle.at(kRectX + kRectWidth / 2, kRectY + kRectHeight / 2);
    EXPECT_TRUE(VtExporterTest::near(inRect, kRectangle)) << VtExporterTest::describe(inRect);
    VtExporterTest::Rgb const corner = middle.at(10, kFormatHeight - 10);
    EXPECT_TRUE(VtExporterTest::near(corner, kBackground)) << VtExporterTest::describe(corner);
#endif
}

INSTANTIATE_TEST_SUITE_P(EachFormat, ScreenFormatsRoad,
                         ::testing::Values(ScreenFormat{"KRDR", {}, VtRenderLib::fourCharCode("KRDR")},
                                           ScreenFormat{"KRY2",
                                                        {"--KRY2", "-K90", "-M1048576"},
                                                        VtRenderLib::fourCharCode("kry2")}),
                         [](auto const& info) { return std::string(info.param.name); });

} // namespace
