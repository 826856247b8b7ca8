/*
 * Turns sets of capture options into recorders through RecorderBuilder and checks the inputs that
 * come out, the refusals, and the files a short recording leaves behind. A test fills an Options
 * value, builds, compares the names of the recorder's inputs in order and, where it records, calls
 * prepare, start and stop in that order. The recording tests keep the Recorder in an inner scope,
 * so it is destroyed before the files are examined. Refusal tests check instead that an exception
 * leaves the recorder without inputs. Output goes to a folder named for the test, and the option
 * helper for the screen tests is shared.
 */
#include "recorder/builder/RecorderBuilder.h"

#include "CaptureTestSupport.h"
#include "moviewriter/MovieTypes.h"
#include "recorder/Recorder.h"
#include "recorder/VideoEventIssuer.h"
#include "recorder/quicktime/RealTimeQTCapture.h"
#include "support/PulseServer.h"
#include "support/TestFolder.h"
#include "support/WaveReader.h"
#include "support/XvfbServer.h"
#include "vtbase/KryException.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <utility>

using namespace KryCapture;
using namespace KryCaptureTest;
using Options = RecorderBuilder::CaptureOptions;
using VtRenderLib::fourCharCode;

namespace {

// Keeps the order of recorder.inputs(), so comparing the result with a vector checks the order in
// which the builder added the inputs as well as which ones it added. Equal names are kept: two
// "PollingInput" entries stay two.
std::vector<std::string> inputNames(Recorder const& recorder) {
    std::vector<std::string> names;
    for (MediaInput* input : recorder.inputs())
        names.emplace_back(input->name());
    return names;
}

// Width, height, fps and codec quality have no check of their own among the first expectations;
// their defaults are pinned by the printed text below.
TEST(CaptureOptionsTest, DefaultsAndTheirPrintedForm) {
    Options options;
    EXPECT_EQ(options.outputFormat, 2);
    EXPECT_EQ(options.codecType, fourCharCode("rle "));
    EXPECT_EQ(options.pixelFormat, fourCharCode("BGRA"));
    EXPECT_EQ(options.cameraCodecType, fourCharCode("mp4v"));
    EXPECT_EQ(options.cameraFps, 30);
    EXPECT_EQ(options.maxBytesBetweenKeyFrames, 2097152);
    EXPECT_EQ(options.cameraFile, "/Users/Shared/CameraCapture.mov");
    EXPECT_EQ(options.audioToMovie, 1);

    // A fractional x shows that the position is neither stored nor printed as a whole number: it
    // must come out as "x:10.5", while the untouched y prints as plain "0".
    options.x = 10.5;
    options.audioDeviceName = "pulse";
    std::ostringstream printed;
    printed << options;
    // The four-character codes are printed as decimal integers, so the expected text is assembled
    // from the same fourCharCode values instead of being one literal.
    std::string const expected =
        "Sound Capture Method:0\nScreen Capture Method:0\n"
        "Camera File:/Users/Shared/CameraCapture.mov\nCamera Input:\nAudio Input:pulse\n"
        "Output Format:2\ncodec quality:1023\ncodec type:" +
        std::to_string(fourCharCode("rle ")) + "\npixelFormat:" + std::to_string(fourCharCode("BGRA")) +
        "\nwidth:640\nheight:480\nx:10.5\ny:0\nfps:30\ncursor capture:0\n";
    EXPECT_EQ(printed.str(), expected);
}

// Sound capture is switched on as well, so an empty input list proves that the format is rejected
// before the audio input is added, not just before the screen input. As nothing is built, the test
// asks for neither a display nor a sound server.
TEST(RecorderBuilderTest, UnknownOutputFormatThrowsBeforeAddingAnything) {
    for (int32_t format : {4, -1, 99}) {
        Options options;
        options.screenCaptureMethod = 3;
        options.outputFormat = format;
        options.soundCaptureMethod = 2;
        Recorder recorder;
        try {
            RecorderBuilder::build(&recorder, options);
            // Records a failure without leaving the test, so the remaining formats are still
            // tried.
            ADD_FAILURE() << "format " << format << " was accepted";
        } catch (VtBase::KryException const& error) {
            EXPECT_STREQ(error.what(), "RecorderBuilder: unknown output format");
        }
        EXPECT_TRUE(recorder.inputs().empty()) << format;
    }
}

// A movie stores its picture size in 16 bits: an area wider or higher would be written as another size
// (99999 as 34463), which no player nor the exporter takes for the recording.
TEST(RecorderBuilderTest, AnAreaLargerThanAMovieHoldsIsRefusedBeforeAnythingIsAdded) {
    // 65536 is the first width past the limit of 65535, paired with a height that fits; the last
    // pair does the reverse and exceeds the limit by height alone. So each side must be checked
    // separately.
    for (auto const& [width, height] :
         {std::pair{65536, 480}, std::pair{99999, 800}, std::pair{640, 70000}}) {
        // The limit must not depend on the output road: three sizes times three formats give nine
        // refused builds.
        for (int32_t format : {0, 2, 3}) {
            Options options;
            options.screenCaptureMethod = 3;
            options.outputFormat = format;
            options.width = width;
            options.height = height;
            options.outputFile = (freshTestFolder("builder-too-large") / "screen.mov").string();
            Recorder recorder;
            try {
                RecorderBuilder::build(&recorder, options);
                ADD_FAILURE() << width << " x " << height << " was accepted";
            } catch (VtBase::KryException const& error) {
                EXPECT_EQ(std::string(error.what()), "the recording area of " + std::to_string(width) +
                                                         " x " + std::to_string(height) +
                                                         " is larger than a movie holds (65535 x 65535)");
            }
            EXPECT_TRUE(recorder.inputs().empty());
            // The refusal has to come before a movie writer creates its file, otherwise an
            // unusable movie would be left at the output path.
            EXPECT_FALSE(std::filesystem::exists(options.outputFile));
        }
    }
}

TEST(RecorderBuilderTest, AScreenCaptureMethodWithoutGrabberIsRefused) {
    // 2 lies between the accepted methods 1 and 3, so a plain range check in the builder would not
    // satisfy this test.
    for (int32_t method : {2, 4, -1}) {
        Options options;
        options.screenCaptureMethod = method;
        // A format the builder accepts, so that the exception can only be about the capture
        // method; the message check below confirms which of the two was refused.
        options.outputFormat = 3;
        Recorder recorder;
        try {
            RecorderBuilder::build(&recorder, options);
            ADD_FAILURE() << "method " << method << " was accepted";
        } catch (VtBase::KryException const& error) {
            EXPECT_STREQ(error.what(), "RecorderBuilder: unknown screen capture method");
        }
        EXPECT_TRUE(recorder.inputs().empty()) << method;
    }
}

// Pairs capture method 1 with the output format that the other KRY2 tests use with method 3. Here
// the test cares that a movie gets written, not which inputs are added.
TEST(RecorderBuilderTest, WholeFrameGrabbingServesTheKry2Road) {
    VT_REQUIRE_XVFB();
    auto const folder = freshTestFolder("builder-full-frame");
    Options options;
    options.screenCaptureMethod = 1;
    options.outputFormat = 3;
    options.width = 160;
    options.height = 120;
    options.outputFile = (folder / "screen.mov").string();
    options.recoveryDirectoryPath = folder.string();
    {
        Recorder recorder;
        RecorderBuilder::Built const built = RecorderBuilder::build(&recorder, options);
        recorder.prepare();
        recorder.start();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        recorder.stop();
    }
    // file_size throws when the file is missing, so this line fails the test for an absent movie
    // as well as for an empty one.
    EXPECT_GT(std::filesystem::file_size(folder / "screen.mov"), 0u);
}

// Format 4 is refused when a screen method is set. With method 0 the same value must pass, so the
// builder has to look at the method before it validates the format.
TEST(RecorderBuilderTest, WithoutScreenTheOutputFormatIsNotLookedAt) {
    Options options;
    options.screenCaptureMethod = 0;
    options.outputFormat = 4;
    Recorder recorder;
    RecorderBuilder::Built const built = RecorderBuilder::build(&recorder, options);
    EXPECT_TRUE(recorder.inputs().empty());
    EXPECT_EQ(built.screenHandler, nullptr);
    // An empty path tells the caller that no folder for side files was set up, so there is nothing
    // to clean up afterwards.
    EXPECT_TRUE(built.dataFolder.empty());
}

// One row of the path table: the two options that decide the name of the system audio file, and
// the path expected from them.
struct AudioFileCase {
    char const* outputFile;
    int32_t audioToMovie;
    char const* expected;
};

class SystemAudioFileTest : public ::testing::TestWithParam<AudioFileCase> {};

// The path is worked out from the options alone, without a Recorder, so callers can ask for it
// independently of a build.
TEST_P(SystemAudioFileTest, LiesBesideTheScreenOutput) {
    Options options;
    options.outputFile = GetParam().outputFile;
    options.audioToMovie = GetParam().audioToMovie;
    EXPECT_EQ(RecorderBuilder::systemAudioFile(options), GetParam().expected);
}

// Any directory part is kept and the file name replaced: "/a/b/screen.mov" gives
// "/a/b/audiotrack0.mov", "/a/b/" gives the same folder, and a bare "screen.mov" gives a bare
// name. The 7 shows that audioToMovie is tested for being non-zero, not for being 1.
INSTANTIATE_TEST_SUITE_P(Paths, SystemAudioFileTest,
                         ::testing::Values(AudioFileCase{"/a/b/screen.mov", 1, "/a/b/audiotrack0.mov"},
                                           AudioFileCase{"/a/b/screen.mov", 0, "/a/b/audiotrack0.wav"},
                                           AudioFileCase{"/a/b/", 7, "/a/b/audiotrack0.mov"},
                                           AudioFileCase{"screen.mov", 0, "audiotrack0.wav"}));

TEST(RecorderBuilderTest, SystemAudioIntoAWaveFileBesideTheScreenOutput) {
    VT_REQUIRE_PULSE();
    auto const folder = freshTestFolder("builder-system-audio");
    Options options;
    options.soundCaptureMethod = 2;
    options.audioToMovie = 0;
    options.outputFile = (folder / "screen.mov").string();
    {
        Recorder recorder;
        RecorderBuilder::build(&recorder, options);
        // outputFile is set but no screen method is, so it serves here just to place the audio
        // file; the system audio input must be the sole input.
        EXPECT_EQ(inputNames(recorder), std::vector<std::string>{"SystemAudioInput"});
        recorder.prepare();
        recorder.start();
        // Interleaved stereo: 44100 / 2 = 22050 frames of two samples each, half a second at 44100
        // frames a second.
        std::vector<float> tone(44100 / 2 * 2);
        // i / 2 is the frame number, so both channels of a frame get the same value. The sign
        // changes every 50 frames, which makes a square wave with a period of 100 frames, 441 Hz
        // at that rate.
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = (i / 2) % 100 < 50 ? 0.5f : -0.5f;
        PulseServer::shared().play(tone);
        recorder.stop();
    }
    // Read after the Recorder is gone, so that whatever its destruction still writes or closes is
    // in the file.
    WaveContents const wave = readWave((folder / "audiotrack0.wav").string());
    ASSERT_TRUE(wave.opened);
    EXPECT_EQ(wave.channels, 2);
    EXPECT_GT(wave.frames, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "audiotrack0.mov"));
}

// Common starting point for the screen tests. It leaves outputFile and recoveryDirectoryPath
// unset: each test must supply its own output file, and whether it sets a recovery folder decides
// where the side files go.
Options kry2Screen() {
    Options options;
    options.screenCaptureMethod = 3;
    options.outputFormat = 3;
    options.soundCaptureMethod = 0;
    options.cursorCapture = 1;
    options.width = 320;
    options.height = 240;
    options.x = 100;
    options.y = 50;
    options.fps = 15;
    return options;
}

// The files expected with and without a recovery folder. cursorImageData.dat is left out and
// checked separately, because it belongs to one output format while a test may use another.
std::vector<std::string> const SideFiles{"cursorlocation.dat",  "frontmost.dat", "cursoraction.dat",
                                         "recordingregion.dat", "dirtyrect.dat", "slideTitles.dat",
                                         "slideTexts.dat",      "slideNotes.dat"};

// The handlers are gathered in a set of pointers, so one that is reported twice by the same input
// counts once.
std::size_t handlerCount(MediaInput* input) {
    std::set<CaptureHandler*> handlers;
    input->getCaptureHandlers(&handlers);
    return handlers.size();
}

TEST(RecorderBuilderTest, Kry2ScreenWithoutRecoveryFolder) {
    VT_REQUIRE_XVFB();
    auto const folder = freshTestFolder("builder-kry2");
    Options options = kry2Screen();
    options.outputFile = (folder / "screen.mov").string();
    // Declared outside the scope because the path is needed after the build result and the
    // Recorder have been destroyed.
    std::string dataFolder;
    {
        Recorder recorder;
        RecorderBuilder::Built const built = RecorderBuilder::build(&recorder, options);
        dataFolder = built.dataFolder;
        EXPECT_EQ(inputNames(recorder),
                  (std::vector<std::string>{"ActorScreenInputToTarnipHandler", "PollingInput",
                                            "DirtyRectInput", "PollingInput"}));
        // Fatal on purpose: the lines below index the list up to 3, which would run past the end
        // of a shorter one.
        ASSERT_EQ(recorder.inputs().size(), 4u);
        EXPECT_EQ(handlerCount(recorder.inputs()[0]), 1u);
        EXPECT_EQ(handlerCount(recorder.inputs()[1]), 3u) << "cursor location, front window, cursor actions";
        EXPECT_EQ(handlerCount(recorder.inputs()[3]), 1u);

        // Not a fixed name in the shared temporary folder: a folder of this recording, ours alone.
        ASSERT_FALSE(dataFolder.empty());
        // rfind with position 0 can match nowhere but at the start, so a result of 0 means "begins
        // with the temporary folder".
        EXPECT_EQ(dataFolder.rfind(std::filesystem::temp_directory_path().string(), 0), 0u) << dataFolder;
        // A path ending in a slash has itself without the slash as its parent: "/tmp/a/" gives
        // "/tmp/a" and passes, while "/tmp/a" gives "/tmp" and fails. Code that changes how
        // dataFolder is ended has to take this into account.
        EXPECT_NE(std::filesystem::path(dataFolder).parent_path(), std::filesystem::temp_directory_path());
        struct stat info {};
        ASSERT_EQ(::stat(dataFolder.c_str(), &info), 0);
        // The mask removes the file type bits from st_mode. What remains must be exactly 0700: the
        // owner may read, write and enter, group and others nothing.
        EXPECT_EQ(info.st_mode & 0777, 0700u);

        recorder.prepare();
        recorder.start();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        recorder.stop();
    }
    EXPECT_GT(std::filesystem::file_size(folder / "screen.mov"), 0u);
    for (std::string const& name : SideFiles)
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dataFolder) / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dataFolder) / "cursorImageData.dat"));
    EXPECT_FALSE(std::filesystem::exists(folder / "screen.bif")) << "no recovery folder, no recovery index";
    // This folder lies outside the test's own folder, so it has to be removed here, after the last
    // check that looks into it.
    std::filesystem::remove_all(dataFolder);
}

TEST(RecorderBuilderTest, RecoveryFolderTakesTheSideFilesAndTheRecoveryIndex) {
    VT_REQUIRE_XVFB();
    auto const folder = freshTestFolder("builder-recovery");
    Options options = kry2Screen();
    options.outputFile = (folder / "screen.mov").string();
    // The trailing slash matters for the comparison below: dataFolder must equal this string
    // character for character.
    options.recoveryDirectoryPath = folder.string() + "/";
    {
        Recorder recorder;
        RecorderBuilder::Built const built = RecorderBuilder::build(&recorder, options);
        EXPECT_EQ(built.dataFolder, options.recoveryDirectoryPath);
        recorder.prepare();
        recorder.start();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        recorder.stop();
    }
    for (std::string const& name : SideFiles)
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(folder / "cursorImageData.dat"));
    EXPECT_TRUE(std::filesystem::exists(folder / "screen.bif"));
    // The builder's own answer for the index path must name the file just found: the movie's name
    // with its extension changed from .mov to .bif.
    EXPECT_EQ(RecorderBuilder::screenRecoveryFile(options), (folder / "screen.bif").string());
}

TEST(RecorderBuilderTest, BuildRecorderMakesTheRecorderWithItsInputsInOneCall) {
    // Without anything to record the new Recorder stands stopped and has no input to prepare.
    RecorderBuilder::BuiltRecorder const empty = RecorderBuilder::buildRecorder(Options());
    ASSERT_NE(empty.recorder, nullptr);
    EXPECT_TRUE(empty.recorder->inputs().empty());
    EXPECT_EQ(empty.recorder->state(), Recorder::Stopped);
    EXPECT_EQ(empty.built.screenHandler, nullptr);

    // buildRecorder must pass on the refusal that build raises, rather than return a recorder
    // without inputs.
    Options refused;
    refused.screenCaptureMethod = 3;
    refused.outputFormat = 4;
    EXPECT_THROW(RecorderBuilder::buildRecorder(refused), VtBase::KryException);
}

TEST(RecorderBuilderTest, BuildRecorderKeepsTheScreenHandlerForTheWholeRecording) {
    VT_REQUIRE_XVFB();
    auto const folder = freshTestFolder("builder-one-call");
    Options options = kry2Screen();
    options.outputFile = (folder / "screen.mov").string();
    options.recoveryDirectoryPath = folder.string() + "/";
    {
        // Not const, because the result is moved from below; after that move the test goes through
        // held alone.
        RecorderBuilder::BuiltRecorder made = RecorderBuilder::buildRecorder(options);
        ASSERT_NE(made.recorder, nullptr);
        EXPECT_EQ(inputNames(*made.recorder),
                  (std::vector<std::string>{"ActorScreenInputToTarnipHandler", "PollingInput",
                                            "DirtyRectInput", "PollingInput"}));
        ASSERT_NE(made.built.screenHandler, nullptr);
        EXPECT_EQ(made.built.dataFolder, options.recoveryDirectoryPath);
        // Moved, the pair still holds the one Recorder and the handler its screen input feeds.
        RecorderBuilder::BuiltRecorder held(std::move(made));
        // From here on the recording runs through the moved pair, so a handler pointer that did
        // not survive the move would show up in the polling below.
        held.recorder->prepare();
        held.recorder->start();
        // The first coded picture reaches the movie one frame late: wait until the handler wrote one.
        EXPECT_TRUE(pollUntil([&] { return held.built.screenHandler->maxSecondsRecorded() > 0.0; },
                              std::chrono::seconds(10)))
            << "no picture reached the screen movie within 10 s";
        held.recorder->stop();
        EXPECT_EQ(held.recorder->state(), Recorder::Stopped);
    }
    EXPECT_GT(std::filesystem::file_size(folder / "screen.mov"), 0u);
    EXPECT_TRUE(std::filesystem::exists(folder / "screen.bif"));
}

TEST(RecorderBuilderTest, SwfMovieFedByTheQuickTimeRoadsScreenInput) {
    VT_REQUIRE_XVFB();
    auto const folder = freshTestFolder("builder-swf");
    Options options = kry2Screen();
    // Format 1 shares its screen input with format 0, as the matching input lists of the two tests
    // show; the formats differ in the file that is written.
    options.outputFormat = 1;
    options.outputFile = (folder / "screen.swf").string();
    options.recoveryDirectoryPath = folder.string();
    {
        Recorder recorder;
        RecorderBuilder::Built const built = RecorderBuilder::build(&recorder, options);
        EXPECT_EQ(inputNames(recorder),
                  (std::vector<std::string>{"ActorScreenInputToMOVHandler", "PollingInput", "DirtyRectInput",
                                            "PollingInput"}));
        recorder.prepare();
        recorder.start();
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        recorder.stop();
    }
    std::ifstream in(folder / "screen.swf", std::ios::binary);
    char signature[3] = {};
    in.read(signature, 3);
    // The stream turns false when the file cannot be opened or holds fewer than three bytes, so
    // this covers a missing movie too.
    ASSERT_TRUE(in) << "the movie is written";
    // The first byte is skipped because an SWF file may begin with FWS, CWS or ZWS depending on
    // its compression; "WS" is common to the three.
    EXPECT_EQ(std::string(signature + 1, 2), "WS");
    EXPECT_FALSE(std::filesystem::exists(folder / "cursorImageData.dat")) << "only the KRY2 movie writes it";
}

TEST(RecorderBuilderTest, KrdrDataRoadWithRecoveryIndex) {
    VT_REQUIRE_XVFB();
    auto const folder = freshTestFolder("builder-krdr");
    Options options = kry2Screen();
    options.outputFormat = 2;
    options.outputFile = (folder / "screen.mov").string();
    options.recoveryDirectoryPath = folder.string() + "/";
    {
        Recorder recorder;
        RecorderBuilder::Built const built = RecorderBuilder::build(&recorder, options);
        EXPECT_EQ(inputNames(recorder),
                  (std::vector<std::string>{"ActorScreenInputToDeltaRLEZlib", "PollingInput",
                                            "DirtyRectInput", "PollingInput"}));
        recorder.prepare();
        recorder.start();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        recorder.stop();
    }
    EXPECT_GT(std::filesystem::file_size(folder / "screen.mov"), 0u);
    EXPECT_TRUE(std::filesystem::exists(folder / "screen.bif"));
    EXPECT_FALSE(std::filesystem::exists(folder / "cursorImageData.dat"));
}

TEST(RecorderBuilderTest, QuickTimeMovieRoad) {
    VT_REQUIRE_XVFB();
    auto const folder = freshTestFolder("builder-quicktime");
    Options options = kry2Screen();
    options.outputFormat = 0;
    // kry2Screen leaves the codec at its default "rle ", so this road is given another one
    // explicitly.
    options.codecType = fourCharCode("mp4v");
    options.outputFile = (folder / "screen.mov").string();
    options.recoveryDirectoryPath = folder.string();
    {
        Recorder recorder;
        RecorderBuilder::Built const built = RecorderBuilder::build(&recorder, options);
        EXPECT_EQ(inputNames(recorder),
                  (std::vector<std::string>{"ActorScreenInputToMOVHandler", "PollingInput", "DirtyRectInput",
                                            "PollingInput"}));
        recorder.prepare();
        recorder.start();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        recorder.stop();
    }
    EXPECT_GT(std::filesystem::file_size(folder / "screen.mov"), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder / "screen.bif")) << "this road keeps no recovery index";
}

TEST(RecorderBuilderTest, SystemAudioIntoAMovieBesideTheScreenOutput) {
    VT_REQUIRE_PULSE();
    auto const folder = freshTestFolder("builder-system-audio-movie");
    Options options;
    options.soundCaptureMethod = 2;
    // audioToMovie stays at its default of 1, which is what sends the sound to a .mov here instead
    // of the .wav of the earlier test.
    options.outputFile = (folder / "screen.mov").string();
    {
        Recorder recorder;
        RecorderBuilder::build(&recorder, options);
        EXPECT_EQ(inputNames(recorder), std::vector<std::string>{"SystemAudioInput"});
        recorder.prepare();
        recorder.start();
        std::vector<float> tone(44100 / 2 * 2, 0.25f);
        PulseServer::shared().play(tone);
        recorder.stop();
    }
    EXPECT_GT(std::filesystem::file_size(folder / "audiotrack0.mov"), 1000u);
    EXPECT_FALSE(std::filesystem::exists(folder / "audiotrack0.wav"));
}

TEST(RecorderBuilderTest, MicrophoneAloneStillRecordsIntoTheCameraMovie) {
    VT_REQUIRE_PULSE();
    auto const folder = freshTestFolder("builder-microphone");
    Options options;
    options.soundCaptureMethod = 1;
    options.audioDeviceName = "pulse";
    // No camera is named, yet the microphone's sound goes into this file, so cameraFile has to be
    // set for a recording with sound method 1 alone. The recovery index takes its name from it as
    // well: camera.bif.
    options.cameraFile = (folder / "camera.mov").string();
    options.recoveryDirectoryPath = folder.string();
    {
        Recorder recorder;
        RecorderBuilder::build(&recorder, options);
        EXPECT_EQ(inputNames(recorder), std::vector<std::string>{"PortAudioInput"});
        recorder.prepare();
        recorder.start();
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        recorder.stop();
    }
    EXPECT_GT(std::filesystem::file_size(folder / "camera.mov"), 1000u);
    EXPECT_TRUE(std::filesystem::exists(folder / "camera.bif"));
}

TEST(RecorderBuilderTest, ACameraOrAnUnknownMicrophoneIsRefusedByName) {
    auto const folder = freshTestFolder("builder-camera");
    Options options;
    options.videoDeviceName = "/dev/video7";
    options.cameraFile = (folder / "camera.mov").string();
    Recorder recorder;
    // EXPECT_THROW checks the type but does not give access to the exception. The inner try
    // therefore examines the message, which must contain the device name, and rethrows so that the
    // outer macro still sees it.
    EXPECT_THROW(
        {
            try {
                RecorderBuilder::build(&recorder, options);
            } catch (VtBase::KryException const& error) {
                EXPECT_NE(std::string(error.what()).find("/dev/video7"), std::string::npos) << error.what();
                throw;
            }
        },
        VtBase::KryException);
    EXPECT_TRUE(recorder.inputs().empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "camera.mov"))
        << "no movie for a camera that cannot record";

    // Placed halfway because the camera refusal above needs no sound server; the microphone part
    // does.
    VT_REQUIRE_PULSE();
    Options microphone;
    microphone.soundCaptureMethod = 1;
    microphone.audioDeviceName = "no such microphone";
    microphone.cameraFile = (folder / "camera.mov").string();
    // The same recorder is used again, which works because the first refusal left it without
    // inputs. A second refusal must do so too.
    EXPECT_THROW(RecorderBuilder::build(&recorder, microphone), VtBase::KryException);
    EXPECT_TRUE(recorder.inputs().empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "camera.mov"));
}

TEST(RecorderBuilderTest, ACameraOfThisSystemBuildsACameraInputIntoTheCameraMovie) {
    ::setenv("VT_TEST_CAMERAS", "Test Camera=testsrc2=size=640x480:rate=30", 1);
    auto const folder = freshTestFolder("builder-test-camera");
    Options options;
    // Matches the name before the first "=" in VT_TEST_CAMERAS. The variable has to be set before
    // build looks for the camera, and it is cleared at the end because it applies to the whole
    // process.
    options.videoDeviceName = "Test Camera";
    options.cameraFile = (folder / "camera.mov").string();
    {
        // Whether the camera opens is found out at preparation.
        Recorder recorder;
        RecorderBuilder::build(&recorder, options);
        EXPECT_EQ(inputNames(recorder), std::vector<std::string>{"QTCameraInput"});
    }
    ::unsetenv("VT_TEST_CAMERAS");
}

TEST(RecorderBuilderTest, NullVideoInputFillsACameraMovieWithBlackFrames) {
    auto const folder = freshTestFolder("builder-null-video");
    Options options;
    options.cameraWidth = 160;
    options.cameraHeight = 120;
    options.cameraFps = 10;
    // Keeps the writer reachable after the Recorder's scope has ended, so the reference taken
    // below can be given back.
    VtBase::Object* held = nullptr;
    {
        Recorder recorder;
        // Built by hand with the same size as in the options, since the test calls
        // addNullVideoInput directly instead of going through build.
        auto* camera = new RealTimeQTCapture((folder / "camera.mov").string(), 160, 120,
                                             options.cameraCodecType, uint32_t(options.cameraCodecQuality),
                                             24, 32, false, std::string(), fourCharCode("aacl"));
        // The extra reference keeps the writer alive while the Recorder is torn down; release
        // after the scope balances it, and the file is measured only then.
        held = camera->retain();
        RecorderBuilder::addNullVideoInput(&recorder, options, camera);
        ASSERT_EQ(inputNames(recorder), std::vector<std::string>{"NullVideoInput"});
        VideoEventIssuer* const issuer = dynamic_cast<VideoEventIssuer*>(recorder.inputs()[0]);
        ASSERT_NE(issuer, nullptr);
        EXPECT_EQ(issuer->getRect().width, 160);
        EXPECT_EQ(issuer->getRect().height, 120);
        // 10 comes from cameraFps, not from the default of 30 or from the screen's fps.
        EXPECT_EQ(issuer->getFrameRate(), 10);
        EXPECT_EQ(issuer->getPixelFormat(), 32u);
        EXPECT_EQ(issuer->getBytesPerPixel(), 4);
        recorder.prepare();
        recorder.start();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        recorder.stop();
    }
    held->release();
    EXPECT_GT(std::filesystem::file_size(folder / "camera.mov"), 0u);
}

// The stream data header (magic, version 1, start time 0) and then the one record of the region.
TEST(RecorderBuilderTest, RecordingRegionIsOneRecordAfterTheVersionedHeader) {
    VT_REQUIRE_XVFB();
    auto const folder = freshTestFolder("builder-region");
    Options options = kry2Screen();
    options.x = 10.5;
    options.y = 20;
    options.width = 640;
    options.height = 480;
    options.outputFile = (folder / "screen.mov").string();
    options.recoveryDirectoryPath = folder.string();
    Recorder recorder;
    RecorderBuilder::Built const built = RecorderBuilder::build(&recorder, options);
    // Opened straight after build, without prepare or start and with the recorder still alive: the
    // region record must already have reached the file by then.
    std::ifstream in(folder / "recordingregion.dat", std::ios::binary);
    std::vector<char> const bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 8 bytes of magic, 4 of version, 8 of start time, 8 of record time and 4 floats of 4 bytes: 8
    // + 4 + 8 + 8 + 16 = 44. An exact size also rules out a second record.
    ASSERT_EQ(bytes.size(), 44u);
    int32_t version = 0;
    // The times start at -1 and the version at 0, so the expected 0.0 and 1 must really come from
    // the file.
    double start = -1;
    double time = -1;
    float region[4] = {};
    // Fields are packed without padding, which puts the doubles at offsets 12 and 20, neither a
    // multiple of 8. memcpy reads them without needing alignment, in the machine's own byte order.
    std::memcpy(&version, bytes.data() + 8, 4);
    std::memcpy(&start, bytes.data() + 12, 8);
    std::memcpy(&time, bytes.data() + 20, 8);
    std::memcpy(region, bytes.data() + 28, 16);
    // The explicit length 8 is needed: without it the string literal would end at its first zero
    // byte and the four zeros after "bnfh" would not be compared.
    EXPECT_EQ(std::string(bytes.data(), 8), std::string("bnfh\0\0\0\0", 8));
    EXPECT_EQ(version, 1);
    EXPECT_EQ(start, 0.0);
    EXPECT_EQ(time, 0.0);
    // The region is stored as x, y, width, height in single precision. The chosen values, 10.5
    // included, are exact as floats, so plain equality is correct.
    EXPECT_EQ(region[0], 10.5f);
    EXPECT_EQ(region[1], 20.0f);
    EXPECT_EQ(region[2], 640.0f);
    EXPECT_EQ(region[3], 480.0f);
}

} // namespace
