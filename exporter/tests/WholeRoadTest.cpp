// The whole road without the editor: VtRecorder, driven as the editor drives it, records the private
// X server's screen and the system audio while a client draws and moves the pointer; the bundle's own
// project document is then produced by VtExporter. The movie must last as long as the recording, show
// what the client drew, and carry the recorded cursor where the pointer was.
#include "ExportedMovie.h"
#include "ProcessRecorderRun.h"
#include "ProcessTestSupport.h"
#include "RunnerExport.h"
#include "actionlib/LumrecStatsLoader.h"
#include "actionlib/RecordingBundleProject.h"
#include "export/MCExporterSettings.h"
#include "export/QTVtExporterRunner.h"
#include "krystreamdata/StreamDataReader.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "recorderipc/Communicator.h"
#include "support/PulseServer.h"
#include "support/TestFolder.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <thread>

using namespace VtMediaLib;
using namespace VtExporterTest;
using KryCaptureTest::PulseServer;
using KryCaptureTest::TestCursor;
using KryCaptureTest::XTestClient;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

namespace {

constexpr char const* kBundleName = "Whole Road 2026-12-17 at 11.00.00.vlrec";
// The recorded area of the screen; the client's window covers it exactly.
constexpr int kRegionX = 100, kRegionY = 100, kWidth = 320, kHeight = 240;
constexpr int kExportRate = 30;
// The recording: the first scene with the pointer at A, then the second scene with the pointer at B.
constexpr auto kSceneLength = 3s;
struct WindowPoint {
    int x, y;
};
// Window coordinates.
constexpr WindowPoint kPointerA{80, 60}, kPointerB{240, 180};

// What the client draws in each scene: a background and one rectangle.
struct Scene {
    Rgb background;
    int rectX, rectY, rectWidth, rectHeight;
    Rgb rect;
};
Scene const kScenes[2] = {
    {Rgb{30, 90, 200}, 200, 20, 80, 60, Rgb{240, 220, 20}},
    {Rgb{20, 140, 60}, 20, 150, 80, 60, Rgb{240, 120, 20}},
};
// A solid 16 x 16 cursor with its hot spot in the middle, in a colour neither scene uses.
Rgb const kCursorColour{255, 0, 255};

KryCaptureTest::Rgb drawn(Rgb const& colour) {
    return KryCaptureTest::Rgb{uint8_t(colour.r), uint8_t(colour.g), uint8_t(colour.b)};
}

TestCursor solidCursor() {
    TestCursor cursor;
    cursor.hotX = cursor.hotY = 8;
    cursor.shape.assign(std::size_t(cursor.width * cursor.height), true);
    cursor.mask = cursor.shape;
    cursor.foreground = cursor.background = drawn(kCursorColour);
    return cursor;
}

void drawScene(XTestClient& client, unsigned long window, Scene const& scene) {
    client.fillRect(window, 0, 0, kWidth, kHeight, drawn(scene.background));
    client.fillRect(window, scene.rectX, scene.rectY, scene.rectWidth, scene.rectHeight, drawn(scene.rect));
}

// The length of a movie's picture or sound track ("v:0", "a:0"): the sum of its sample durations.
double trackSeconds(fs::path const& movie, char const* track) {
    std::string output;
    KryCaptureTest::runProgram({"ffprobe", "-v", "error", "-select_streams", track, "-show_entries",
                                "packet=duration_time", "-of", "csv=p=0", movie.string()},
                               {}, &output);
    double total = 0;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        total += std::atof(line.c_str());
    return total;
}

// The largest sample of a movie's sound as mono float; -1 when it has none.
float audioPeak(fs::path const& movie) {
    std::string samples;
    int const status = KryCaptureTest::runProgram(
        {"ffmpeg", "-v", "error", "-i", movie.string(), "-vn", "-ac", "1", "-f", "f32le", "-"}, {}, &samples);
    if (status != 0 || samples.size() < sizeof(float))
        return -1.0f;
    float peak = 0.0f;
    for (std::size_t at = 0; at + sizeof(float) <= samples.size(); at += sizeof(float)) {
        float sample = 0.0f;
        std::memcpy(&sample, samples.data() + at, sizeof sample);
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

#ifdef VT_RECORDER_PATH
std::string describe(VtRecorderTest::RecorderRun& run) {
    std::string text = "standard output:\n";
    for (std::string const& line : run.lines())
        text += "  " + line + "\n";
    return text + "standard error:\n" + run.standardError();
}
#endif

// Runs VtExporter to its end, `environment` ("NAME=value ...") set for it; answers its exit code and
// what it printed.
int runExporter(std::vector<std::string> const& arguments, std::string* printed,
                std::string const& environment = "") {
    std::string command = environment + " '" + VT_EXPORTER_PATH + "'";
    for (std::string const& argument : arguments)
        command += " '" + argument + "'";
    command += " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        printed->append(buffer.data(), n);
    int const status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// VtExporter opens a bundle as the editor opens it, in the canvas of the user's preferences: the
// environment ("XDG_CONFIG_HOME=...") of a user whose preferences, kept in the folder, hold these
// lines of the editor's defaults file (none: the editor's defaults).
std::string userWithPreferences(fs::path const& folder, std::string const& lines) {
    fs::create_directories(folder / "Veltrano");
    std::ofstream(folder / "Veltrano" / "Veltrano.conf", std::ios::trunc) << "[General]\n" << lines;
    return "XDG_CONFIG_HOME='" + folder.string() + "'";
}

// A user whose new projects have the recording's size, so that a bundle exports as recorded.
std::string userOfTheRecordingsSize(fs::path const& root) {
    return userWithPreferences(root / "recording-size-user",
                               "CanvasPercentFlag=true\nCanvasWidth=" + std::to_string(kWidth) +
                                   "\nCanvasHeight=" + std::to_string(kHeight) + "\n");
}

// The recorded pointer position nearest to `seconds` into the recording, in screen coordinates.
std::optional<KryStreamData::CGPoint>
recordedPointer(KryStreamData::StreamData<KryStreamData::CGPoint> const& data, double seconds) {
    std::optional<KryStreamData::CGPoint> best;
    double bestDistance = 1e9;
    for (auto const& [time, point] : data.records) {
        double const distance = std::fabs(time - data.startTime - seconds);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = point;
        }
    }
    return best;
}

// The editor's project around the recording, written where VtExporter reads it.
std::shared_ptr<InternalProject> writeEditorProject(fs::path const& bundle, fs::path const& document) {
    static LumrecStatsLoader bundles;
    static bool const registered = (MediaFileStats::addStatsLoader(&bundles), true);
    (void)registered;
    auto const project = ZuMediaLib::RecordingBundleProject::create(
        bundle.string(), ProjectEditRate::EditRate(30, 1), float(kWidth), float(kHeight));
    std::ofstream out(document, std::ios::trunc);
    project->toXML(out);
    return project;
}

// One recording by the recorder program, made by the first test that asks for it and shared by all.
struct Recording {
    fs::path root;
    fs::path bundle;
    double recordedSeconds = 0;
    bool made = false;
    // What the recorder said at the stop of its screen pictures and its sound, for a recording that
    // comes out short.
    std::string account;
};

// The recorder's own account of its inputs among what it wrote to standard error.
std::string inputAccount(std::string const& standardError) {
    std::string account;
    std::istringstream lines(standardError);
    for (std::string line; std::getline(lines, line);)
        if (line.find("screen capture:") != std::string::npos ||
            line.find("AudioInput:") != std::string::npos)
            account += "  " + line + "\n";
    return account;
}

#ifdef VT_RECORDER_PATH
void record(Recording& recording) {
    fs::path const root = KryCaptureTest::freshTestFolder("whole-road");
    fs::path const recordings = root / "Recordings";
    fs::path const bundle = recordings / kBundleName;
    fs::create_directories(recordings);
    fs::create_directories(root / "home");
    VtRecorderTest::PrivateTemporaryFolder tmp("whole-road");
    VtRecorderTest::privateCommandChannel();
    // The editor holds its command sender from before the launch.
    auto editor = VtRecorderIPC::Communicator::create();

    XTestClient client;
    unsigned long const window = client.createWindow(kRegionX, kRegionY, kWidth, kHeight);
    client.setCursor(window, solidCursor());
    drawScene(client, window, kScenes[0]);
    client.moveTo(kRegionX + kPointerA.x, kRegionY + kPointerA.y);

    // The editor's argument list for the screen area with system audio.
    Lines const arguments = {"--screen",
                             "-x" + std::to_string(kRegionX),
                             "-y" + std::to_string(kRegionY),
                             "-w" + std::to_string(kWidth),
                             "-h" + std::to_string(kHeight),
                             "--systemAudio",
                             "-f" + recordings.string(),
                             "-b",
                             std::string("-n") + kBundleName,
                             std::string("-q") + VT_KELOCODEC_PATH,
                             "-F30",
                             "--KRY2",
                             "-K90",
                             "-M1048576",
                             "--recoveryDirectoryPath=" + bundle.string()};
    VtRecorderTest::RecorderRun run(VT_RECORDER_PATH, arguments,
                                    {{"HOME", (root / "home").string()},
                                     {"XDG_CONFIG_HOME", (root / "home" / ".config").string()},
                                     {"VT_LOG", "info"}},
                                    (root / "recorder.stderr").string());
    editor->prepare();
    ASSERT_TRUE(run.waitForLine("%prepared")) << describe(run);

    // A tone plays into the system output from before the start to after the stop. (The test server's
    // null sink gives its monitor nothing while nothing plays, so the system audio would only begin
    // with the first sound.) The server makes it itself: a player program that a busy machine starts
    // late would leave the start of the recording without sound.
    ASSERT_TRUE(PulseServer::shared().startTone(660));
    if (!PulseServer::shared().waitUntilMonitorSounds(20s)) {
        PulseServer::shared().stopTone();
        FAIL() << "the system audio gives no sound";
    }
    editor->start();
    if (!run.waitForLine("%running")) {
        PulseServer::shared().stopTone();
        FAIL() << describe(run);
    }
    auto const started = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(kSceneLength);
    drawScene(client, window, kScenes[1]);
    client.moveTo(kRegionX + kPointerB.x, kRegionY + kPointerB.y);
    std::this_thread::sleep_for(kSceneLength);
    editor->stop();
    double const recordedSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    editor->quit();
    int const status = run.waitForExit();
    PulseServer::shared().stopTone();
    ASSERT_EQ(status, 0) << describe(run);
    EXPECT_THAT(run.statusLines(), ::testing::ElementsAre("%prepared", "%running", "%stopped",
                                                          ::testing::StartsWith("%framesMissed ")));
    ASSERT_TRUE(fs::exists(bundle / "project.xml"));
    client.destroyWindow(window);
    recording = Recording{root, bundle, recordedSeconds, true, inputAccount(run.standardError())};
}
#endif

Recording const& theRecording() {
    static Recording recording;
    static bool tried = false;
#ifdef VT_RECORDER_PATH
    if (!tried) {
        tried = true;
        record(recording);
    }
#endif
    return recording;
}

// The movie produced from the recording: as long as the recording ran, with its sound, what the
// client drew and the recorded cursor where the pointer was.
void expectTheRecording(fs::path const& output, Recording const& recording) {
    std::vector<Picture> const pictures = decodePictures(output.string());
    ASSERT_FALSE(pictures.empty());
    ASSERT_EQ(pictures[0].width, kWidth);
    ASSERT_EQ(pictures[0].height, kHeight);
    // It plays for as long as the recording ran: the time from the start to the stop (the recorder
    // takes a command within its half-second event wait). A bundle's clips cover the stretch that all
    // its files cover: the screen movie's length, or the sound's when that ends a frame or two sooner.
    double const playSeconds = double(pictures.size()) / kExportRate;
    double const screenSeconds = trackSeconds(recording.bundle / "screen.mov", "v:0");
    double const soundSeconds = trackSeconds(recording.bundle / "audiotrack0.mov", "a:0");
    std::string const tracks = "the screen track lasts " + std::to_string(screenSeconds) + " s, the sound " +
                               std::to_string(soundSeconds) + " s; the recorder said:\n" + recording.account;
    EXPECT_NEAR(playSeconds, std::min(screenSeconds, soundSeconds), 1.5 / kExportRate) << tracks;
    EXPECT_GT(playSeconds, recording.recordedSeconds - 0.1) << tracks;
    EXPECT_LT(playSeconds, recording.recordedSeconds + 0.7) << tracks;
    // The tone went along.
    EXPECT_GT(audioPeak(output), 0.1f);

    auto const pointerTrack =
        KryStreamData::readStreamDataFile<KryStreamData::CGPoint>(recording.bundle / "cursorlocation.dat");
    ASSERT_TRUE(pointerTrack && !pointerTrack->records.empty());
    double const sceneSeconds = std::chrono::duration<double>(kSceneLength).count();
    struct Moment {
        double seconds;
        Scene const& scene;
        WindowPoint pointer, elsewhere;
    };
    for (Moment const moment : {Moment{sceneSeconds / 2, kScenes[0], kPointerA, kPointerB},
                                Moment{sceneSeconds * 1.5, kScenes[1], kPointerB, kPointerA}}) {
        SCOPED_TRACE("at " + std::to_string(moment.seconds) + " s");
        std::size_t const index = std::size_t(moment.seconds * kExportRate);
        ASSERT_LT(index, pictures.size());
        Picture const& picture = pictures[index];

        // What the client drew, away from the cursor.
        Scene const& scene = moment.scene;
        Rgb const inRect = picture.at(scene.rectX + scene.rectWidth / 2, scene.rectY + scene.rectHeight / 2);
        EXPECT_TRUE(near(inRect, scene.rect)) << describe(inRect);
        Rgb const outside = picture.at(moment.elsewhere.x, moment.elsewhere.y);
        EXPECT_TRUE(near(outside, scene.background)) << describe(outside);
        Rgb const corner = picture.at(4, kHeight - 4);
        EXPECT_TRUE(near(corner, scene.background)) << describe(corner);

        // The recorder saw the pointer where the client put it, and its cursor is drawn there.
        std::optional<KryStreamData::CGPoint> const recorded = recordedPointer(*pointerTrack, moment.seconds);
        ASSERT_TRUE(recorded);
        int const x = int(std::lround(recorded->x)) - kRegionX, y = int(std::lround(recorded->y)) - kRegionY;
        EXPECT_EQ(x, moment.pointer.x);
        EXPECT_EQ(y, moment.pointer.y);
        ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight);
        Rgb const cursor = picture.at(x, y);
        EXPECT_TRUE(near(cursor, kCursorColour, 60)) << describe(cursor);
    }
}

// Skips without the recorder or a test server; fails when the recording could not be made.
#define VT_REQUIRE_RECORDING(recording)                                                                      \
    VT_REQUIRE_XVFB();                                                                                       \
    VT_REQUIRE_PULSE();                                                                                      \
    Recording const& recording = theRecording();                                                             \
    ASSERT_TRUE(recording.made) << "the recording was not made"

} // namespace

TEST(WholeRoad, ARecordingByTheRecorderProgramIsExportedWithWhatWasDrawnAndTheCursorWhereThePointerWas) {
#ifndef VT_RECORDER_PATH
    GTEST_SKIP() << "VtRecorder is not part of this build";
#else
    VT_REQUIRE_RECORDING(recording);
    // The editor's project holding the bundle, produced at the recorded size with the KRY2 decoder the
    // editor hands over.
    fs::path const project = recording.root / "project.xml";
    std::shared_ptr<InternalProject> const editorProject = writeEditorProject(recording.bundle, project);
    auto const source = editorProject->sourceBin()->sourceForFile(recording.bundle.string());
    ASSERT_TRUE(source);
    ASSERT_TRUE(std::dynamic_pointer_cast<ScreenVMFile const>(source->mediaForTrackNumber(0)))
        << "the bundle's screen track";
    EXPECT_EQ(source->mediaFileStats()->numTracks(), 2u) << "the screen and the system audio";
    fs::path const settings = recording.root / "settings.plist";
    VtRenderLib::MCExporterSettings(kWidth, kHeight).saveToFile(settings.string());
    fs::path const output = recording.root / "whole-road.mp4";
    std::string printed;
    ASSERT_EQ(runExporter({"-p", project.string(), "-s", settings.string(), "-o", output.string(), "-c",
                           VT_KELOCODEC_PATH},
                          &printed),
              0)
        << printed;

    // The same project exported as the editor exports it: the runner finds the KRY2 decoder among the
    // resources beside the programs and hands it to VtExporter.
    fs::path const runnerOutput = recording.root / "through-the-runner.mp4";
    RunnerHandlers handlers;
    EXPECT_EQ(exportThroughRunner(editorProject, runnerOutput.string(),
                                  std::make_shared<VtRenderLib::MCExporterSettings>(kWidth, kHeight),
                                  handlers),
              VtRenderLib::QTVtExporterRunner::kSucceeded);
    std::vector<Picture> const runnerPictures = decodePictures(runnerOutput.string());
    ASSERT_FALSE(runnerPictures.empty());
    {
        Scene const& scene = kScenes[0];
        Picture const& picture = runnerPictures[std::size_t(
            kExportRate * std::chrono::duration<double>(kSceneLength).count() / 2)];
        Rgb const inRect = picture.at(scene.rectX + scene.rectWidth / 2, scene.rectY + scene.rectHeight / 2);
        EXPECT_TRUE(near(inRect, scene.rect)) << "through the runner: " << describe(inRect);
        Rgb const corner = picture.at(4, kHeight - 4);
        EXPECT_TRUE(near(corner, scene.background)) << "through the runner: " << describe(corner);
    }

    expectTheRecording(output, recording);
#endif
}

// A user who exports a recording straight from its bundle: the recorder's own document lays the clips
// out in the visual and audio mixers, which the render graph does not render ("Can't get outputASBD if
// there are no mixers" before).
TEST(WholeRoad, TheRecordersOwnDocumentExportsTheRecordingWithItsSoundAndCursor) {
#ifndef VT_RECORDER_PATH
    GTEST_SKIP() << "VtRecorder is not part of this build";
#else
    VT_REQUIRE_RECORDING(recording);
    fs::path const settings = recording.root / "own-document.plist";
    VtRenderLib::MCExporterSettings(kWidth, kHeight).saveToFile(settings.string());
    fs::path const output = recording.root / "own-document.mp4";
    std::string printed;
    ASSERT_EQ(runExporter({"-p", (recording.bundle / "project.xml").string(), "-s", settings.string(), "-o",
                           output.string(), "-c", VT_KELOCODEC_PATH},
                          &printed, userOfTheRecordingsSize(recording.root)),
              0)
        << printed;
    expectTheRecording(output, recording);
#endif
}

// A user names the bundle alone: it exports as the editor opens it, decoded with the plug-in installed
// beside the program, at its canvas size with the default preset.
TEST(WholeRoad, ABundleNamedByItsFolderExportsWithThePlugInsBesideTheProgram) {
#ifndef VT_RECORDER_PATH
    GTEST_SKIP() << "VtRecorder is not part of this build";
#else
    VT_REQUIRE_RECORDING(recording);
    fs::path const output = recording.root / "by-its-folder.mp4";
    std::string printed;
    ASSERT_EQ(runExporter({"-p", recording.bundle.string(), "-o", output.string()}, &printed,
                          userOfTheRecordingsSize(recording.root)),
              0)
        << printed;
    expectTheRecording(output, recording);
#endif
}

// A bundle exports in the canvas the editor gives a recording it opens into a new project: half the
// test server's 1920 x 1080 screen by default, with the recording at its own size in its middle (a
// recording is never enlarged); a fixed size of the preferences, the recording shrunk into it with
// black beside it; and, with no display to take a share of, the recording's own size.
TEST(WholeRoad, ABundleExportsInTheCanvasTheEditorsPreferencesGiveANewProject) {
#ifndef VT_RECORDER_PATH
    GTEST_SKIP() << "VtRecorder is not part of this build";
#else
    VT_REQUIRE_RECORDING(recording);
    struct Case {
        char const* name;
        std::string preferences;
        bool display;
        int width, height;
        // Where the recording lies in the movie, and its scale.
        int x, y;
        double scale;
    };
    for (Case const& c : {Case{"half the screen", "", true, 960, 540, 320, 150, 1.0},
                          Case{"a fixed size", "CanvasPercentFlag=true\nCanvasWidth=200\nCanvasHeight=120\n",
                               true, 200, 120, 20, 0, 0.5},
                          Case{"a quarter of the screen", "CanvasPercent=25\n", true, 480, 270, 80, 15, 1.0},
                          Case{"no display", "", false, kWidth, kHeight, 0, 0, 1.0}}) {
        SCOPED_TRACE(c.name);
        std::string const user =
            userWithPreferences(recording.root / "preferences" / std::to_string(c.width), c.preferences);
        fs::path const output = recording.root / ("canvas-" + std::to_string(c.width) + ".mp4");
        std::string printed;
        ASSERT_EQ(runExporter({"-p", recording.bundle.string(), "-o", output.string()}, &printed,
                              user + (c.display ? "" : " DISPLAY=")),
                  0)
            << printed;
        std::vector<Picture> const pictures = decodePictures(output.string());
        ASSERT_FALSE(pictures.empty());
        ASSERT_EQ(pictures[0].width, c.width);
        ASSERT_EQ(pictures[0].height, c.height);
        Picture const& picture =
            pictures[std::size_t(std::chrono::duration<double>(kSceneLength).count() / 2 * kExportRate)];
        Scene const& scene = kScenes[0];
        auto const at = [&](int x, int y) {
            return picture.at(c.x + int(x * c.scale), c.y + int(y * c.scale));
        };
        Rgb const inRect = at(scene.rectX + scene.rectWidth / 2, scene.rectY + scene.rectHeight / 2);
        EXPECT_TRUE(near(inRect, scene.rect)) << describe(inRect);
        Rgb const corner = at(8, kHeight - 8);
        EXPECT_TRUE(near(corner, scene.background)) << describe(corner);
        if (c.x > 2) {
            Rgb const beside = picture.at(c.x / 2, c.height / 2);
            EXPECT_TRUE(near(beside, Rgb{0, 0, 0})) << describe(beside);
        }
        if (c.y > 2) {
            Rgb const above = picture.at(c.width / 2, c.y / 2);
            EXPECT_TRUE(near(above, Rgb{0, 0, 0})) << describe(above);
        }
    }
#endif
}

// The recorder's document names the bundle's files by their names alone: a bundle that lost its screen
// movie is refused naming the movie where it was looked for, and nothing is written.
TEST(WholeRoad, ABundleWithoutItsScreenMovieIsRefusedNamingWhereTheMovieWasLookedFor) {
#ifndef VT_RECORDER_PATH
    GTEST_SKIP() << "VtRecorder is not part of this build";
#else
    VT_REQUIRE_RECORDING(recording);
    fs::path const bundle = recording.root / "without-its-movie" / "Take.vlrec";
    fs::create_directories(bundle.parent_path());
    fs::copy(recording.bundle, bundle, fs::copy_options::recursive);
    fs::remove(bundle / "screen.mov");
    fs::path const output = recording.root / "without-its-movie.mp4";
    std::string printed;
    EXPECT_EQ(runExporter({"-p", bundle.string(), "-o", output.string()}, &printed), 1) << printed;
    EXPECT_THAT(printed, testing::HasSubstr("\nerror: media file not available: " +
                                            (bundle / "screen.mov").string() + ": the file is missing\n"));
    EXPECT_FALSE(fs::exists(output));
#endif
}

// Without its decoder (its plug-in missing from the resources, and none named) a screen recording's
// pictures cannot be drawn: the export fails and says which file and codec, and leaves nothing behind
// (an all-black movie and success before).
TEST(WholeRoad, WithoutItsDecoderARecordingIsAnErrorNamingTheFileAndTheCodec) {
#ifndef VT_RECORDER_PATH
    GTEST_SKIP() << "VtRecorder is not part of this build";
#else
    VT_REQUIRE_RECORDING(recording);
    fs::path const project = recording.root / "no-decoder.xml";
    writeEditorProject(recording.bundle, project);
    fs::path const settings = recording.root / "no-decoder.plist";
    VtRenderLib::MCExporterSettings(kWidth, kHeight).saveToFile(settings.string());
    fs::path const folder = recording.root / "no-decoder";
    fs::create_directories(folder);
    fs::path const output = folder / "out.mp4";
    fs::path const resources = recording.root / "no-decoder-resources";
    fs::create_directories(resources);
    std::string printed;
    EXPECT_EQ(runExporter({"-p", project.string(), "-s", settings.string(), "-o", output.string()}, &printed,
                          "VELTRANO_RESOURCES='" + resources.string() + "'"),
              1)
        << printed;
    std::string const expected =
        "No decoder for the pictures of " + (recording.bundle / "screen.mov").string() + " (codec 'kry2')";
    EXPECT_NE(printed.find(expected), std::string::npos) << printed;
    EXPECT_TRUE(fs::is_empty(folder)) << "something was left at the output";
#endif
}
