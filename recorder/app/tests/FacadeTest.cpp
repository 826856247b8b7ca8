/*
 * Drives the recorder facade from settings to finished bundle and checks what it hands to the
 * capture engine, which files it leaves and what state it reports. The option tests stop after
 * fillCaptureOptions and read the result back, so nothing is recorded. The recording tests go
 * through setSettings, prepare, start and stop in that order, against a private X server or sound
 * server, and then compare the bundle's file names as a whole set. Failures are provoked on
 * purpose: a blocked folder, a camera that cannot be opened, and an input that reports an error.
 * Tests that stop a recording put the working directory back, since it is shared by the whole
 * process.
 */
#include "ProcessTestSupport.h"
#include "facade/DezEzizezod.h"
#include "moviewriter/MovieTypes.h"
#include "recorder/Recorder.h"
#include "support/PulseServer.h"
#include "support/TestFolder.h"
#include "support/XvfbServer.h"
#include "vtbase/KryException.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <thread>

using namespace RecorderLib;
namespace fs = std::filesystem;
using VtRenderLib::fourCharCode;

namespace {

// The codec parameter is an array of five characters, so only a literal of four letters and its
// terminator compiles. The limit of 500000 is the low half and the 0 after it the high half. Width
// and height differ from each other, as do x and y, so swapped values show up.
ScreenSettings screenOf(char const (&codec)[5], int32_t width = 320, int32_t height = 240) {
    return ScreenSettings(8, 16, width, height, 15, fourCharCode(codec), -1, 45, 500000, 0, 0, false, false,
                          false, false, false, true);
}

// The defaults are those the command line gives a microphone without refinements: 44000, 32 and 2.
// Tests that check the format pass other values, so that a default cannot pass for a value carried
// over.
AudioSettings audioEntry(char const* name, int32_t rate = 44000, int32_t depth = 32, int32_t channels = 2) {
    return AudioSettings(name, 0, 0.0, rate, depth, channels, 0, {0, 0, 0});
}

// No recovery folder is set here. Tests that want the side files inside the bundle set it to the
// bundle's own path, which is the folder followed by "Rec 1.vlrec".
RecorderSettings bundleSettings(fs::path const& folder) {
    RecorderSettings settings;
    settings.setOutputFolder(folder.string());
    settings.setLumrecFileName("Rec 1.vlrec");
    settings.setBundleToLumrec(true);
    return settings;
}

struct SynchLog : Recorder::SynchListener {
    void synchStateChanged(Recorder* recorder, Recorder::SynchState old) override {
        // The new state is read from the recorder during the call, so a pair is right only if the
        // recorder has changed its state before it tells its listeners.
        changes.emplace_back(old, recorder->synchState());
    }
    std::vector<std::pair<Recorder::SynchState, Recorder::SynchState>> changes;
};

TEST(FacadeOptionsTest, KrdrScreenAndOneMicrophone) {
    RecorderSettings settings = bundleSettings("/out");
    settings.setScreenSettings(screenOf("krdr"));
    settings.addAudioSettings(audioEntry("mic", 48000, 16, 1));
    DezEzizezod facade;
    facade.setSettings(settings);
    facade.fillCaptureOptions();
    RecorderBuilder::CaptureOptions const& options = facade.captureOptions();
    // The codes seen in these tests are 0 for no sound, 1 for a microphone alone and 3 for a
    // microphone with system audio.
    EXPECT_EQ(options.soundCaptureMethod, 1);
    EXPECT_EQ(options.screenCaptureMethod, 3);
    // "krdr" gives format 2 and "kry2" gives 3; the screen capture method does not tell the two
    // codecs apart here.
    EXPECT_EQ(options.outputFormat, 2);
    // The path is filled in although no camera was asked for: a microphone recorded without a
    // camera goes into camera.mov too, as the bundle cases below show.
    EXPECT_EQ(options.cameraFile, "/out/Rec 1.vlrec/camera.mov");
    EXPECT_EQ(facade.screenFilePath().str(), "/out/Rec 1.vlrec/screen.mov");
    EXPECT_EQ(options.x, 8.0);
    EXPECT_EQ(options.y, 16.0);
    EXPECT_EQ(options.width, 320);
    EXPECT_EQ(options.height, 240);
    EXPECT_EQ(options.fps, 15);
    EXPECT_EQ(options.keyFrameInterval, 45);
    EXPECT_EQ(options.maxBytesBetweenKeyFrames, 500000);
    EXPECT_EQ(options.audioDeviceName, "mic");
    EXPECT_EQ(options.audioSampleRate, 48000);
    EXPECT_EQ(options.audioBitDepth, 16);
    EXPECT_EQ(options.audioNumberOfChannels, 1);
    EXPECT_EQ(options.cursorCapture, 1);
    EXPECT_EQ(options.audioToMovie, 1);
    EXPECT_TRUE(options.recoveryDirectoryPath.empty());
}

TEST(FacadeOptionsTest, MicrophoneAndSystemAudioKry2AndCamera) {
    RecorderSettings settings = bundleSettings("/out");
    settings.setScreenSettings(screenOf("kry2"));
    // The name "systemAudio" alone marks this entry. Its format of 1, 2, 3 is nonsense on purpose:
    // the options must take the microphone's 22050, even though the microphone comes second in the
    // list.
    settings.addAudioSettings(audioEntry("systemAudio", 1, 2, 3));
    settings.addAudioSettings(audioEntry("mic", 22050, 24, 1));
    settings.addCameraSettings(CameraSettings("cam", 0, 0));
    settings.setRecoveryDirectoryPath("/out/Rec 1.vlrec");
    DezEzizezod facade;
    facade.setSettings(settings);
    facade.fillCaptureOptions();
    RecorderBuilder::CaptureOptions const& options = facade.captureOptions();
    EXPECT_EQ(options.soundCaptureMethod, 3);
    EXPECT_EQ(options.outputFormat, 3);
    EXPECT_EQ(options.audioDeviceName, "mic");
    EXPECT_EQ(options.audioSampleRate, 22050);
    EXPECT_EQ(options.videoDeviceName, "cam");
    EXPECT_EQ(options.cameraWidth, 640) << "width -1 keeps the engine's own";
    // The folder was set without a slash at its end and comes back with one, so a file name can be
    // appended directly.
    EXPECT_EQ(options.recoveryDirectoryPath, "/out/Rec 1.vlrec/");

    settings.addCameraSettings(CameraSettings("second", 0, 0));
    CameraSettings narrow("first", 0, 0);
    // Width 0 is a value like any other and reaches the options as 0; only -1 leaves the engine's
    // 640 in place.
    narrow.setWidth(0);
    RecorderSettings narrowSettings;
    narrowSettings.addCameraSettings(narrow);
    narrowSettings.addCameraSettings(CameraSettings("second", 0, 0));
    DezEzizezod other;
    other.setSettings(narrowSettings);
    other.fillCaptureOptions();
    // Of two cameras the first one added is used.
    EXPECT_EQ(other.captureOptions().videoDeviceName, "first");
    EXPECT_EQ(other.captureOptions().cameraWidth, 0);
    EXPECT_EQ(other.captureOptions().screenCaptureMethod, 0);
    EXPECT_EQ(other.captureOptions().soundCaptureMethod, 0);
}

TEST(FacadeOptionsTest, AnUnknownScreenCodecLeavesTheScreenOff) {
    RecorderSettings settings = bundleSettings("/out");
    settings.setScreenSettings(screenOf("mp4v"));
    DezEzizezod facade;
    facade.setSettings(settings);
    facade.fillCaptureOptions();
    EXPECT_EQ(facade.captureOptions().screenCaptureMethod, 0);
    // The rest of the screen's settings is still copied: the width stays 320 and the format is 2,
    // as for "krdr". Only the capture method, 0, says that no screen is recorded.
    EXPECT_EQ(facade.captureOptions().outputFormat, 2);
    EXPECT_EQ(facade.captureOptions().width, 320);
}

// A screen given no area (a recording started by hand with --screen alone) or only part of one reaches
// to the edges of the screen under its corner; the private X server's screen is 1920 x 1080.
TEST(FacadeOptionsTest, AScreenWithoutWidthOrHeightReachesToTheScreensEdges) {
    VT_REQUIRE_XVFB();
    struct Row {
        int32_t x, y, width, height;
        double recordedX, recordedY;
        int32_t recordedWidth, recordedHeight;
    };
    // Each row gives the asked area, then the recorded one. A missing side is the screen's size
    // less the corner: 1920 - 100 = 1820 wide and 1080 - 50 = 1030 high. Each side is filled in on
    // its own, so a given width of 320 stays while the height becomes 1030. The last row, complete
    // already, must come through unchanged.
    Row const rows[] = {
        {0, 0, 0, 0, 0, 0, 1920, 1080},
        {100, 50, 0, 0, 100, 50, 1820, 1030},
        {100, 50, 320, 0, 100, 50, 320, 1030},
        {100, 50, 0, 240, 100, 50, 1820, 240},
        // A corner on no screen says nothing of where the area lies: the whole main screen.
        {5000, 5000, 0, 0, 0, 0, 1920, 1080},
        {8, 16, 320, 240, 8, 16, 320, 240},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << row.x << ", " << row.y << ", " << row.width << ", " << row.height);
        RecorderSettings settings = bundleSettings("/out");
        settings.setScreenSettings(ScreenSettings(row.x, row.y, row.width, row.height, 15,
                                                  fourCharCode("krdr"), -1, 45, 500000, 0, 0, false, false,
                                                  false, false, false, true));
        DezEzizezod facade;
        facade.setSettings(settings);
        facade.fillCaptureOptions();
        int32_t x = 0, y = 0, width = 0, height = 0;
        // The area is read back from the facade after fillCaptureOptions, since that is the step
        // which resolves the missing sides.
        facade.captureRect(x, y, width, height);
        EXPECT_EQ(x, row.recordedX);
        EXPECT_EQ(y, row.recordedY);
        EXPECT_EQ(width, row.recordedWidth);
        EXPECT_EQ(height, row.recordedHeight);
    }
}

// Only a Wayland desktop has a chooser of windows: on X11 a window is recorded as the area of its frame,
// and a window asked for there records the area given.
TEST(FacadeOptionsTest, AWindowAskedForOnX11RecordsTheAreaGiven) {
    VT_REQUIRE_XVFB();
    ScreenSettings screen = screenOf("kry2");
    screen.setWindow(true);
    RecorderSettings settings = bundleSettings("/out");
    settings.setScreenSettings(screen);
    DezEzizezod facade;
    facade.setSettings(settings);
    facade.fillCaptureOptions();
    int32_t x = 0, y = 0, width = 0, height = 0;
    facade.captureRect(x, y, width, height);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 16);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
}

TEST(FacadeTest, PrepareThatCannotMakeTheBundleFolderAborts) {
    // Declared before the facade, so it is destroyed after it: the private folder outlives
    // everything the facade does. The error file is read from here.
    VtRecorderTest::PrivateTemporaryFolder tmp("facade-folder");
    fs::path const root = KryCaptureTest::freshTestFolder("facade-folder");
    // A plain file takes the place of the output folder, so no bundle folder can be made beneath
    // it, whatever rights the user running the test has.
    std::ofstream(root / "blocked") << "a file where a folder should be";
    RecorderSettings settings = bundleSettings(root / "blocked");
    settings.setScreenSettings(screenOf("kry2"));
    DezEzizezod facade;
    facade.setSettings(settings);
    SynchLog synch;
    facade.addSynchListener(&synch);

    // This failure is reported by a false result and the Aborted state, unlike a camera that
    // cannot be opened, which throws.
    EXPECT_FALSE(facade.prepare());
    EXPECT_EQ(facade.facadeState(), DezEzizezod::Aborted);
    EXPECT_TRUE(facade.isStopped());
    EXPECT_TRUE(facade.IsStopping());
    std::string const message =
        "Veltrano could not add the recording into the folder specified in the Veltrano "
        "Preferences. Please check your permissions for the folder";
    EXPECT_EQ(facade.errorText().str(), message);
    auto const file = VtRecorderTest::readErrorFile(tmp.errorFile());
    ASSERT_TRUE(file);
    // The error file repeats the text of errorText under a title; its first field stays empty.
    EXPECT_EQ(*file, (VtRecorderTest::ErrorFileContent{std::nullopt, "Unable to Create Folder", message}));
    EXPECT_TRUE(facade.captureEngine()->inputs().empty()) << "nothing was built";
    EXPECT_TRUE(synch.changes.empty()) << "synch state stays stopped";
}

TEST(FacadeTest, StopWithoutBundleModeWritesNoProject) {
    fs::path const root = KryCaptureTest::freshTestFolder("facade-no-bundle");
    RecorderSettings settings = bundleSettings(root);
    settings.setBundleToLumrec(false);
    DezEzizezod facade;
    facade.setSettings(settings);
    EXPECT_TRUE(facade.stop());
    EXPECT_EQ(facade.facadeState(), DezEzizezod::Idle);
    // IsStopping stays false here although stop succeeded. With bundle mode on, the same call
    // leaves it true, as the next test shows.
    EXPECT_FALSE(facade.IsStopping());
    EXPECT_TRUE(facade.errorText().empty());
    EXPECT_FALSE(fs::exists(root / "Rec 1.vlrec" / "project.xml"));
}

TEST(FacadeTest, StopInBundleModeWithoutRecordingReportsTheMissingData) {
    fs::path const root = KryCaptureTest::freshTestFolder("facade-missing");
    RecorderSettings settings = bundleSettings(root);
    settings.setScreenSettings(screenOf("kry2"));
    DezEzizezod facade;
    facade.setSettings(settings);
    // The bundle folder is made by hand because prepare is not called; without it there would be
    // no place for the project file.
    fs::create_directories(root / "Rec 1.vlrec");
    // Filling the options without preparing makes them announce a screen movie that nobody writes.
    // The stop must notice the gap, yet still return true and write the project.
    facade.fillCaptureOptions();
    fs::path const cwd = fs::current_path();
    EXPECT_TRUE(facade.stop());
    // Put back at once, so that a change of directory during the stop cannot reach the checks or
    // tests that follow.
    fs::current_path(cwd);
    EXPECT_TRUE(facade.IsStopping());
    EXPECT_FALSE(facade.errorText().empty()) << "the screen movie the flags announce is missing";
    EXPECT_TRUE(fs::exists(root / "Rec 1.vlrec" / "project.xml"));
}

TEST(FacadeTest, StateQueriesBeforeAnyRecording) {
    DezEzizezod facade;
    EXPECT_EQ(facade.facadeState(), DezEzizezod::Idle);
    EXPECT_EQ(facade.synchState(), Recorder::SynchStopped);
    EXPECT_FALSE(facade.IsStopping());
    EXPECT_EQ(facade.averageFrameRate(), 0.0);
    EXPECT_EQ(facade.elapsedMilliseconds(), 0);
    EXPECT_TRUE(facade.screenFilePath().empty()) << "no settings, no paths";
    facade.setCaptureRect(1, 2, 30, 40);
    // Moves the corner only; the size from setCaptureRect stays 30 x 40. The fractions are cut off
    // toward zero: 5.75 becomes 5 and -3.5 becomes -3, where rounding down would give -4.
    facade.setCaptureOrigin(5.75, -3.5);
    int32_t x = 0, y = 0, width = 0, height = 0;
    facade.captureRect(x, y, width, height);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, -3);
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 40);
    facade.addMarker(Recorder::Marker{2500});
    // A marker without a time takes the elapsed time of the moment, which is 0 while nothing
    // records. The marker before it keeps its own 2500.
    facade.addMarker();
    std::vector<Recorder::Marker> markers;
    facade.getMarkers(markers);
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].elapsedMilliseconds, 2500);
    EXPECT_EQ(markers[1].elapsedMilliseconds, 0);
    // The list starts with a stale name, and the call must empty it even when it returns false.
    std::vector<string> names{"x"};
    EXPECT_FALSE(facade.recover(names, false, nullptr)) << "there is no screen movie";
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(facade.recover(names, true, nullptr));
}

// Names only, without their folder, and not looking inside subfolders. A set makes the comparison
// independent of the order in which the file system lists entries. The folder must exist, or the
// iterator throws.
std::set<std::string> filesIn(fs::path const& folder) {
    std::set<std::string> names;
    for (auto const& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The side files every screen recording leaves in its recovery folder, whichever codec it uses.
// Files that depend on the case, such as cursorImageData.dat for "kry2" or the .bif files, are
// left out and added by each test.
std::set<std::string> const SideFiles{"cursorlocation.dat",  "frontmost.dat", "cursoraction.dat",
                                      "recordingregion.dat", "dirtyrect.dat", "slideTitles.dat",
                                      "slideTexts.dat",      "slideNotes.dat"};

// A screen recording of the private X server into a bundle under `root`.
struct ScreenRecording : ::testing::Test {
    void SetUp() override {
        VT_REQUIRE_XVFB();
        // The folder carries the running test's name, so tests of this fixture do not share one.
        root = KryCaptureTest::freshTestFolder(
            std::string("facade-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        settings = bundleSettings(root);
        settings.setScreenSettings(screenOf("kry2"));
        bundle = root / "Rec 1.vlrec";
        cwd = fs::current_path();
    }
    void TearDown() override { fs::current_path(cwd); }

    // The settings are handed over here, so a test must change them before it calls this. It
    // returns void because ASSERT_TRUE leaves the function without a value; such a failure ends
    // this helper, not the test that called it.
    void record(DezEzizezod& facade, std::chrono::milliseconds length = std::chrono::milliseconds(400)) {
        facade.setSettings(settings);
        ASSERT_TRUE(facade.prepare());
        EXPECT_EQ(facade.facadeState(), DezEzizezod::Prepared);
        EXPECT_TRUE(facade.start());
        EXPECT_TRUE(facade.isRecording());
        std::this_thread::sleep_for(length);
    }

    fs::path root;
    fs::path bundle;
    fs::path cwd;
    RecorderSettings settings;
};

TEST_F(ScreenRecording, Kry2ScreenWithTheBundleAsRecoveryFolder) {
    // With the bundle as recovery folder, the side files are written straight into it and stay
    // there after the stop.
    settings.setRecoveryDirectoryPath(bundle.string());
    DezEzizezod facade;
    SynchLog synch;
    facade.addSynchListener(&synch);
    record(facade);
    EXPECT_TRUE(facade.pause());
    EXPECT_TRUE(facade.isPaused());
    EXPECT_TRUE(facade.isPausedState());
    EXPECT_TRUE(facade.resume());
    EXPECT_TRUE(facade.stop());
    EXPECT_EQ(facade.facadeState(), DezEzizezod::Idle);
    EXPECT_TRUE(facade.IsStopping());
    EXPECT_EQ(facade.errorText().str(), "") << "nothing the flags announce is missing";

    std::set<std::string> expected = SideFiles;
    // These five join the side files. The sets must be equal, so a leftover temporary file fails
    // the test as surely as a missing one.
    expected.insert({"screen.mov", "screen.bif", "cursorImageData.dat", "capturedframes.txt", "project.xml"});
    EXPECT_EQ(filesIn(bundle), expected);
    using S = Recorder::SynchState;
    // Four changes and no more: prepare causes none, and resuming is reported as a change from
    // paused to recording, not as a new start from stopped.
    EXPECT_EQ(synch.changes,
              (std::vector<std::pair<S, S>>{{Recorder::SynchStopped, Recorder::SynchRecording},
                                            {Recorder::SynchRecording, Recorder::SynchPaused},
                                            {Recorder::SynchPaused, Recorder::SynchRecording},
                                            {Recorder::SynchRecording, Recorder::SynchStopped}}));
}

TEST_F(ScreenRecording, WithoutRecoveryFolderTheBundleHoldsMovieAndProjectOnly) {
    VtRecorderTest::PrivateTemporaryFolder tmp("facade-side-data");
    // The folder is scanned anew on each call, so the same check serves during the recording, when
    // one private folder must exist, and after the stop, when none may.
    auto privateFolders = [&] {
        std::vector<fs::path> folders;
        for (auto const& entry : fs::directory_iterator(tmp.path()))
            if (entry.path().filename().string().rfind("vtrecorder-", 0) == 0)
                folders.push_back(entry.path());
        return folders;
    };
    DezEzizezod facade;
    record(facade);
    std::vector<fs::path> const during = privateFolders();
    ASSERT_EQ(during.size(), 1u) << "the side files have a folder of their own";
    EXPECT_TRUE(fs::exists(during.front() / "recordingregion.dat"));
    EXPECT_TRUE(facade.stop());
    // Without a recovery folder neither the side files nor screen.bif and cursorImageData.dat end
    // up in the bundle.
    EXPECT_EQ(filesIn(bundle), (std::set<std::string>{"screen.mov", "capturedframes.txt", "project.xml"}));
    EXPECT_TRUE(privateFolders().empty()) << "nobody reads those side files: they go with the recording";
}

TEST_F(ScreenRecording, AbortRemovesTheWholeBundle) {
    settings.setRecoveryDirectoryPath(bundle.string());
    DezEzizezod facade;
    record(facade);
    EXPECT_TRUE(facade.abort());
    EXPECT_EQ(facade.facadeState(), DezEzizezod::Aborted);
    EXPECT_TRUE(facade.isStopped());
    EXPECT_TRUE(facade.IsStopping());
    EXPECT_FALSE(fs::exists(bundle));
    // Only the bundle goes; the output folder around it may hold other recordings and must stay.
    EXPECT_TRUE(fs::exists(root));
    EXPECT_TRUE(facade.stop()) << "a stop after the abort writes no project";
    EXPECT_FALSE(fs::exists(bundle));
}

// Which files a bundle holds, by what was recorded (the editor passes the bundle as recovery folder).
struct BundleCase {
    char const* name;
    char const* screenCodec; // null: no screen
    // The microphone is recorded through the sound server's "pulse" device and system audio
    // through the "systemAudio" entry, so either one needs the private sound server.
    bool microphone;
    bool systemAudio;
    // The complete content of the bundle, compared for equality.
    std::set<std::string> files;
};

// Does at run time what screenOf leaves to fourCharCode, since a test case holds a pointer and not
// an array. The first letter goes into the top byte: "krdr" gives 0x6b726472. The cast to uint8_t
// comes first so that a negative char cannot spread ones over the higher bytes. The text must have
// at least four characters.
uint32_t codeOf(char const* code) {
    return uint32_t(uint8_t(code[0])) << 24 | uint32_t(uint8_t(code[1])) << 16 |
           uint32_t(uint8_t(code[2])) << 8 | uint32_t(uint8_t(code[3]));
}

class BundleLayoutTest : public ::testing::TestWithParam<BundleCase> {};

TEST_P(BundleLayoutTest, HoldsExactlyItsFiles) {
    BundleCase const& c = GetParam();
    if (c.screenCodec != nullptr)
        VT_REQUIRE_XVFB();
    if (c.microphone || c.systemAudio)
        VT_REQUIRE_PULSE();
    // The case's name becomes the folder's name, so two cases must not share one.
    fs::path const root = KryCaptureTest::freshTestFolder(std::string("bundle-layout-") + c.name);
    fs::path const bundle = root / "Rec 1.vlrec";
    RecorderSettings settings = bundleSettings(root);
    settings.setRecoveryDirectoryPath(bundle.string());
    if (c.screenCodec != nullptr)
        settings.setScreenSettings(ScreenSettings(0, 0, 320, 240, 15, codeOf(c.screenCodec), -1, 90, 1048576,
                                                  0, 0, false, false, false, false, false, true));
    if (c.microphone)
        settings.addAudioSettings(audioEntry("pulse", 44100));
    if (c.systemAudio)
        settings.addAudioSettings(audioEntry("systemAudio"));
    fs::path const cwd = fs::current_path();
    {
        // The facade lives in a block of its own and is destroyed before the files are listed, so
        // the set is compared after its cleanup as well.
        DezEzizezod facade;
        facade.setSettings(settings);
        ASSERT_TRUE(facade.prepare());
        ASSERT_TRUE(facade.start());
        // System audio needs something to be playing, so a constant level is sent to the sound
        // server; the other cases merely let 600 ms pass.
        if (c.systemAudio)
            KryCaptureTest::PulseServer::shared().play(std::vector<float>(44100, 0.25f));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
        ASSERT_TRUE(facade.stop());
        EXPECT_EQ(facade.errorText().str(), "");
    }
    fs::current_path(cwd);
    EXPECT_EQ(filesIn(bundle), c.files);
}

// Takes its argument by value, so the caller's set is left alone and the shared SideFiles are only
// read.
std::set<std::string> withSideFiles(std::set<std::string> files) {
    files.insert(SideFiles.begin(), SideFiles.end());
    return files;
}

INSTANTIATE_TEST_SUITE_P(
    Recordings, BundleLayoutTest,
    ::testing::Values(
        BundleCase{"KrdrScreen", "krdr", false, false,
                   withSideFiles({"screen.mov", "screen.bif", "capturedframes.txt", "project.xml"})},
        BundleCase{"Kry2ScreenAndMicrophone", "kry2", true, false,
                   withSideFiles({"screen.mov", "screen.bif", "capturedframes.txt", "cursorImageData.dat",
                                  "camera.mov", "camera.bif", "project.xml"})},
        BundleCase{"SystemAudioOnly", nullptr, false, true, {"audiotrack0.mov", "project.xml"}},
        BundleCase{"MicrophoneOnly", nullptr, true, false, {"camera.mov", "camera.bif", "project.xml"}}),
    [](auto const& info) { return std::string(info.param.name); });

TEST(FacadeTest, ACameraThisSystemCannotOpenFailsThePrepare) {
    fs::path const root = KryCaptureTest::freshTestFolder("facade-camera");
    RecorderSettings settings = bundleSettings(root);
    settings.addCameraSettings(CameraSettings("/dev/video9", 0, 0));
    DezEzizezod facade;
    facade.setSettings(settings);
    EXPECT_THROW(facade.prepare(), VtBase::KryException);
    // An exception leaves the facade Idle and not Aborted, and no empty camera movie may remain.
    EXPECT_EQ(facade.facadeState(), DezEzizezod::Idle);
    EXPECT_FALSE(fs::exists(root / "Rec 1.vlrec" / "camera.mov"));
}

// An input that fails on request, as a device that goes away does.
class FailingInput : public KryCapture::MediaInput {
public:
    void prepareCapture() override { m_state = 0; }
    void startCapture() override { m_state = 1; }
    void pauseCapture() override { m_state = 2; }
    void unpauseCapture() override { m_state = 1; }
    void stopCapture() override {
        // A failure outlasts the stop: if 4 were overwritten with 3, the input would look like one
        // that ended normally.
        if (m_state != 4)
            m_state = 3;
    }
    void getCaptureHandlers(std::set<KryCapture::CaptureHandler*>*) override {}
    int32_t state() const override { return m_state; }
    char const* name() const override { return "FailingInput"; }
    void fail() {
        // The state is set before the notification, so whoever is told about the change already
        // reads 4.
        m_state = 4;
        notify();
    }

private:
    // Atomic, so the state can be read on another thread while the test sets it. It starts as 3,
    // the value a normal stop leaves.
    std::atomic<int32_t> m_state{3};
};

TEST_F(ScreenRecording, CaptureErrorStopsWritesTheProjectAndReportsError) {
    settings.setRecoveryDirectoryPath(bundle.string());
    DezEzizezod facade;
    auto* failing = new FailingInput();
    // Added before prepare, so the input goes through the same prepare and start as the screen's
    // own inputs.
    facade.captureEngine()->addInput(failing);
    record(facade);
    failing->fail();
    // Called directly, so the error is dealt with here on the test's thread and the checks below
    // need no waiting.
    facade.captureEngine()->processInputErrors();
    EXPECT_EQ(facade.captureEngine()->state(), KryCapture::Recorder::StoppedByInputError);
    // The engine remembers that an input error stopped it, while the facade goes back to Idle as
    // after a normal stop. What was recorded is kept, with its project; only the error text tells
    // the difference.
    EXPECT_EQ(facade.facadeState(), DezEzizezod::Idle);
    EXPECT_TRUE(facade.isStopped());
    EXPECT_TRUE(facade.IsStopping());
    EXPECT_EQ(facade.errorText().str(), "ERROR");
    EXPECT_TRUE(fs::exists(bundle / "project.xml"));
    EXPECT_TRUE(fs::exists(bundle / "screen.mov"));
}

// An input that fails while the recording is only prepared ends it before anything was recorded: no
// bundle of empty movies stays, the reason names the input, and the start that comes after it records
// nothing.
TEST_F(ScreenRecording, ACaptureErrorBeforeTheStartKeepsNothingAndRefusesTheStart) {
    settings.setRecoveryDirectoryPath(bundle.string());
    DezEzizezod facade;
    auto* failing = new FailingInput();
    facade.captureEngine()->addInput(failing);
    facade.setSettings(settings);
    ASSERT_TRUE(facade.prepare());
    // The movie file exists as soon as prepare returns. This makes the later check meaningful: the
    // bundle was removed, not merely never made.
    ASSERT_TRUE(fs::exists(bundle / "screen.mov"));
    failing->fail();
    facade.captureEngine()->processInputErrors();
    EXPECT_EQ(facade.facadeState(), DezEzizezod::Idle);
    EXPECT_TRUE(facade.IsStopping());
    EXPECT_NE(facade.nothingRecorded().find("(FailingInput) failed before the recording started"),
              std::string::npos)
        << facade.nothingRecorded();
    EXPECT_EQ(facade.errorText().str(), facade.nothingRecorded());
    EXPECT_FALSE(fs::exists(bundle));
    // The refused start must not bring the bundle back, nor clear the engine's error state.
    EXPECT_FALSE(facade.start());
    EXPECT_EQ(facade.captureEngine()->state(), KryCapture::Recorder::StoppedByInputError);
    EXPECT_FALSE(fs::exists(bundle));
}

TEST_F(ScreenRecording, ElapsedTimeAndMarkersFollowTheRecording) {
    DezEzizezod facade;
    // 1200 ms is long enough for elapsedSeconds to reach 1, with some room to spare.
    record(facade, std::chrono::milliseconds(1200));
    EXPECT_GE(facade.elapsedMilliseconds(), 1200);
    EXPECT_GE(facade.elapsedSeconds(), 1);
    EXPECT_EQ(facade.averageFrameRate(), 0.0) << "the engine counts no frames";
    facade.addMarker();
    std::vector<Recorder::Marker> markers;
    facade.getMarkers(markers);
    ASSERT_EQ(markers.size(), 1u);
    // While recording, a marker without a time gets the elapsed time, at least 1200 here, where
    // the idle facade gave 0.
    EXPECT_GE(markers[0].elapsedMilliseconds, 1200);
    EXPECT_TRUE(facade.stop());
    EXPECT_TRUE(facade.recoverScreenRecording(false, nullptr)) << "the screen movie exists";
}

} // namespace
