#include "recorder/builder/RecorderBuilder.h"

#include "recorder/Recorder.h"
#include "renderlib/moviewriter/KryException.h"
#include "renderlib/moviewriter/MovieTypes.h"
#include "support/PulseServer.h"
#include "support/TestFolder.h"
#include "support/WaveReader.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

using namespace KryCapture;
using namespace KryCaptureTest;
using Options = RecorderBuilder::CaptureOptions;
using VtRenderLib::fourCharCode;

namespace {

std::vector<std::string> inputNames(Recorder const& recorder) {
    std::vector<std::string> names;
    for (MediaInput* input : recorder.inputs())
        names.emplace_back(input->name());
    return names;
}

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

    options.x = 10.5;
    options.audioDeviceName = "pulse";
    std::ostringstream printed;
    printed << options;
    std::string const expected =
        "Sound Capture Method:0\nScreen Capture Method:0\n"
        "Camera File:/Users/Shared/CameraCapture.mov\nCamera Input:\nAudio Input:pulse\n"
        "Output Format:2\ncodec quality:1023\ncodec type:" +
        std::to_string(fourCharCode("rle ")) + "\npixelFormat:" + std::to_string(fourCharCode("BGRA")) +
        "\nwidth:640\nheight:480\nx:10.5\ny:0\nfps:30\ncursor capture:0\n";
    EXPECT_EQ(printed.str(), expected);
}

TEST(RecorderBuilderTest, UnknownOutputFormatThrowsBeforeAddingAnything) {
    for (int32_t format : {4, -1, 99}) {
        Options options;
        options.screenCaptureMethod = 3;
        options.outputFormat = format;
        options.soundCaptureMethod = 2;
        Recorder recorder;
        try {
            RecorderBuilder::build(&recorder, options);
            ADD_FAILURE() << "format " << format << " was accepted";
        } catch (VtRenderLib::KryException const& error) {
            EXPECT_STREQ(error.what(), "RecorderBuilder: unknown output format");
        }
        EXPECT_TRUE(recorder.inputs().empty()) << format;
    }
}

TEST(RecorderBuilderTest, WithoutScreenTheOutputFormatIsNotLookedAt) {
    Options options;
    options.screenCaptureMethod = 0;
    options.outputFormat = 4;
    Recorder recorder;
    RecorderBuilder::Built const built = RecorderBuilder::build(&recorder, options);
    EXPECT_TRUE(recorder.inputs().empty());
    EXPECT_EQ(built.screenHandler, nullptr);
    EXPECT_TRUE(built.dataFolder.empty());
}

struct AudioFileCase {
    char const* outputFile;
    int32_t audioToMovie;
    char const* expected;
};

class SystemAudioFileTest : public ::testing::TestWithParam<AudioFileCase> {};

TEST_P(SystemAudioFileTest, LiesBesideTheScreenOutput) {
    Options options;
    options.outputFile = GetParam().outputFile;
    options.audioToMovie = GetParam().audioToMovie;
    EXPECT_EQ(RecorderBuilder::systemAudioFile(options), GetParam().expected);
}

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
        EXPECT_EQ(inputNames(recorder), std::vector<std::string>{"SystemAudioInput"});
        recorder.prepare();
        recorder.start();
        std::vector<float> tone(44100 / 2 * 2);
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = (i / 2) % 100 < 50 ? 0.5f : -0.5f;
        PulseServer::shared().play(tone);
        recorder.stop();
    }
    WaveContents const wave = readWave((folder / "audiotrack0.wav").string());
    ASSERT_TRUE(wave.opened);
    EXPECT_EQ(wave.channels, 2);
    EXPECT_GT(wave.frames, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "audiotrack0.mov"));
}

} // namespace
