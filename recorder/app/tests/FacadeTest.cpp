#include "ProcessTestSupport.h"
#include "facade/DezEzizezod.h"
#include "recorder/Recorder.h"
#include "renderlib/moviewriter/MovieTypes.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace RecorderLib;
namespace fs = std::filesystem;
using VtRenderLib::fourCharCode;

namespace {

ScreenSettings screenOf(char const (&codec)[5], int32_t width = 320, int32_t height = 240) {
    return ScreenSettings(8, 16, width, height, 15, fourCharCode(codec), -1, 45, 500000, 0, 0, false, false,
                          false, false, false, true);
}

AudioSettings audioEntry(char const* name, int32_t rate = 44000, int32_t depth = 32, int32_t channels = 2) {
    return AudioSettings(name, 0, 0.0, rate, depth, channels, 0, {0, 0, 0});
}

RecorderSettings bundleSettings(fs::path const& folder) {
    RecorderSettings settings;
    settings.setOutputFolder(folder.string());
    settings.setLumrecFileName("Rec 1.vlrec");
    settings.setBundleToLumrec(true);
    return settings;
}

struct SynchLog : Recorder::SynchListener {
    void synchStateChanged(Recorder* recorder, Recorder::SynchState old) override {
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
    EXPECT_EQ(options.soundCaptureMethod, 1);
    EXPECT_EQ(options.screenCaptureMethod, 3);
    EXPECT_EQ(options.outputFormat, 2);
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
    EXPECT_EQ(options.recoveryDirectoryPath, "/out/Rec 1.vlrec/");

    settings.addCameraSettings(CameraSettings("second", 0, 0));
    CameraSettings narrow("first", 0, 0);
    narrow.setWidth(0);
    RecorderSettings narrowSettings;
    narrowSettings.addCameraSettings(narrow);
    narrowSettings.addCameraSettings(CameraSettings("second", 0, 0));
    DezEzizezod other;
    other.setSettings(narrowSettings);
    other.fillCaptureOptions();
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
    EXPECT_EQ(facade.captureOptions().outputFormat, 2);
    EXPECT_EQ(facade.captureOptions().width, 320);
}

TEST(FacadeTest, PrepareThatCannotMakeTheBundleFolderAborts) {
    VtRecorderTest::PrivateTemporaryFolder tmp("facade-folder");
    fs::path const root = KryCaptureTest::freshTestFolder("facade-folder");
    std::ofstream(root / "blocked") << "a file where a folder should be";
    RecorderSettings settings = bundleSettings(root / "blocked");
    settings.setScreenSettings(screenOf("kry2"));
    DezEzizezod facade;
    facade.setSettings(settings);
    SynchLog synch;
    facade.addSynchListener(&synch);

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
    fs::create_directories(root / "Rec 1.vlrec");
    facade.fillCaptureOptions();
    fs::path const cwd = fs::current_path();
    EXPECT_TRUE(facade.stop());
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
    facade.setCaptureOrigin(5.75, -3.5);
    int32_t x = 0, y = 0, width = 0, height = 0;
    facade.captureRect(x, y, width, height);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, -3);
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 40);
    facade.addMarker(Recorder::Marker{2500});
    facade.addMarker();
    std::vector<Recorder::Marker> markers;
    facade.getMarkers(markers);
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].elapsedMilliseconds, 2500);
    EXPECT_EQ(markers[1].elapsedMilliseconds, 0);
    std::vector<string> names{"x"};
    EXPECT_FALSE(facade.recover(names, false, nullptr)) << "there is no screen movie";
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(facade.recover(names, true, nullptr));
}

} // namespace
