/*
 * Runs a complete recording output, which writes its own movie and, if given paths, a cursor file
 * and a recovery file, and then reads the movie back. Output sets up the handler in a fresh folder
 * and feeds it frames of a thirtieth of a second. A recording goes from startCapture() through
 * frames and perhaps a pause to stopCapture(), and the movie is read after that. The pause tests
 * settle which frames are left out and that sample times run on across the gap.
 */
#include "recorder/outputs/TarnipHandler.h"

#include "CaptureTestSupport.h"
#include "outputs/OutputsTestSupport.h"
#include "recorder/AudioInput.h"
#include "recorder/CaptureBuffer.h"
#include "recorder/CursorBuffer.h"
#include "support/HandFedInput.h"
#include "support/MovieReadback.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

using KryCaptureTest::HandFedInput;
using namespace KryCapture;
using namespace KryCaptureTest;
using VtRenderLib::fourCharCode;
namespace fs = std::filesystem;

namespace {

// The fields are initialised in the order they are declared, so the folder precedes the paths made
// from it and the handler that takes them comes last. The issuer therefore also outlives the
// handler.
struct Output {
    explicit Output(std::string const& name, bool cursorFile = true, bool recovery = true)
        : folder(freshTestFolder("outputs-tarnip-" + name)), moviePath((folder / "screen.mov").string()),
          cursorPath(cursorFile ? (folder / "cursorImageData.dat").string() : ""),
          recoveryPath(recovery ? (folder / "screen.bif").string() : ""),
          handler(moviePath, cursorPath, 64, 48, 60, fourCharCode("BGRA"), recoveryPath,
                  fourCharCode("aacl")) {}

    void add(int number, bool key = false) {
        auto frame = compressedFrame(1, 30, frameBytes(number), key);
        // Each frame carries a small cursor, so an output with a cursor file has something to
        // record.
        frame->source->cursor =
            VtBase::ObjectRef<CursorBuffer>::retain(new CursorBuffer(4, 4, 0x42475241, 4));
        static_cast<CompressedVideoCaptureHandler&>(handler).compressedVideoEvent(&issuer, frame.get());
    }

    fs::path folder;
    std::string moviePath, cursorPath, recoveryPath;
    TestIssuer issuer;
    TarnipHandler handler;
};

} // namespace

// The two tracks differ in length on purpose: 30 frames make 1.0 second of video, while 44100
// floats are 22050 stereo frames, 0.5 second of sound. The longer gives the maximum and the
// shorter the minimum.
TEST(TarnipHandlerTest, AnAudioInputGetsASoundTrackAndTheTracksEndTogether) {
    Output output("audio", false, false);
    Held<HandFedInput> input;
    static_cast<AudioCaptureHandler&>(output.handler).addInput(input.get());
    auto const floats = std::make_shared<VtRenderLib::SampleDescription const>(
        VtRenderLib::SampleDescription::sound(fourCharCode("lpcm"), 2, 32, 44100));
    output.handler.startCapture();
    for (int i = 0; i < 30; ++i)
        output.add(i, i == 0);
    std::vector<float> silence(size_t(44100) * 2 / 2, 0.0f); // half a second of stereo
    output.handler.audioEvent(input.get(), silence.data(), uint32_t(silence.size() * sizeof(float)), floats);
    EXPECT_NEAR(output.handler.maxSecondsRecorded(), 1.0, 1e-9);
    EXPECT_NEAR(output.handler.minSecondsRecorded(), 0.5, 1e-9);
    output.handler.stopCapture();

    ReadMovie movie = readMovie(output.moviePath);
    ASSERT_TRUE(movie.opened) << movie.error;
    EXPECT_EQ(movie.videoTracks, 1);
    EXPECT_EQ(movie.soundTracks, 1);
    // The video is cut to the shorter sound.
    EXPECT_GE(movie.samples.size(), 14u);
    // Half a second at 30 frames per second is 15 samples; one either way is allowed for where the
    // cut falls.
    EXPECT_LE(movie.samples.size(), 16u);
}

TEST(TarnipHandlerTest, SideFilesAreMadeOnlyWhenTheirPathsAreGiven) {
    struct Case {
        bool cursor, recovery;
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        std::string const name = std::string("files-") + (c.cursor ? "c" : "") + (c.recovery ? "r" : "");
        // Kept outside the inner scope because the files are looked at after the output and its
        // handler are destroyed.
        fs::path folder;
        {
            Output output(name, c.cursor, c.recovery);
            folder = output.folder;
            output.handler.startCapture();
            output.add(1, true);
            output.handler.stopCapture();
        }
        EXPECT_EQ(fs::exists(folder / "cursorImageData.dat"), c.cursor) << name;
        EXPECT_EQ(fs::exists(folder / "screen.bif"), c.recovery) << name;
        EXPECT_EQ(readMovie((folder / "screen.mov").string()).samples.size(), 1u) << name;
    }
}

TEST(TarnipHandlerTest, AnswersForTheRecorderWithoutAudio) {
    Output output("answers");
    output.handler.startCapture();
    for (int i = 0; i < 6; ++i)
        output.add(i, i == 0);
    // This output answers 0 here although six frames went in; its progress shows in
    // maxSecondsRecorded(), 6 / 30 = 0.2. With no sound the minimum stays 0.
    EXPECT_EQ(output.handler.getNumScreenFramesWritten(), 0);
    EXPECT_NEAR(output.handler.maxSecondsRecorded(), 0.2, 1e-9);
    EXPECT_DOUBLE_EQ(output.handler.minSecondsRecorded(), 0.0);
    EXPECT_DOUBLE_EQ(output.handler.pausingCapture(5.0), 0.0);
    output.add(6);
    // A frame that arrives between the request and the pause is not reported as held time.
    EXPECT_DOUBLE_EQ(output.handler.pauseBufferLength(), 0.0);
    output.handler.pauseCapture(0.1);
    output.handler.stopCapture();
}

TEST(TarnipHandlerTest, APauseLeavesOneTrackWhoseSamplesRunOnWithoutAGap) {
    Output output("pause");
    output.handler.startCapture();
    for (int i = 0; i < 10; ++i)
        output.add(i, i == 0);
    // The ten frames end exactly at the requested time, so frame 10 begins at it and is left out.
    output.handler.pausingCapture(10.0 / 30.0);
    output.add(10); // arrives while the inputs settle, after the time of the request
    // The 0.3 is where frame 9 begins, yet frame 9 stays in the movie: the time of the request
    // decides here, not this one.
    output.handler.pauseCapture(0.3);
    output.handler.unpauseCapture();
    for (int i = 11; i < 20; ++i)
        output.add(i);
    output.handler.stopCapture();

    ReadMovie movie = readMovie(output.moviePath);
    ASSERT_TRUE(movie.opened) << movie.error;
    EXPECT_EQ(movie.videoTracks, 1);
    EXPECT_EQ(movie.codecTag, fourCharCode("kry2"));
    // Frames 0 to 9 and 11 to 19 make 19 samples, so from sample 10 on the frame number is one
    // higher than the index.
    ASSERT_EQ(movie.samples.size(), 19u);
    for (size_t i = 0; i < movie.samples.size(); ++i) {
        EXPECT_EQ(movie.samples[i].decodeTime, int64_t(i) * 1000) << i;
        EXPECT_EQ(movie.samples[i].bytes, frameBytes(i < 10 ? int(i) : int(i) + 1)) << i;
    }
}

// Frames taken before the pause request but still on their way when it comes are recorded time:
// they are written, whatever time the Recorder agreed on (this output answers none), and only those
// after the request are left out.
TEST(TarnipHandlerTest, FramesStillOnTheirWayAtAPauseThatBeganBeforeItsRequestAreWritten) {
    Output output("pause-in-flight");
    output.handler.startCapture();
    for (int i = 0; i < 10; ++i)
        output.add(i, i == 0);
    // The request falls in the middle of frame 11. Frames 10 and 11 begin before it and are
    // written; frame 12 begins at 12 / 30 and is not. The half keeps rounding from deciding the
    // case.
    EXPECT_DOUBLE_EQ(output.handler.pausingCapture(11.5 / 30.0), 0.0);
    output.add(10);
    output.add(11);
    output.add(12); // begins after the request
    // Passes back the 0.0 that pausingCapture() answered; it must not cut anything.
    output.handler.pauseCapture(0.0);
    output.handler.unpauseCapture();
    output.add(13);
    output.handler.stopCapture();

    ReadMovie movie = readMovie(output.moviePath);
    ASSERT_TRUE(movie.opened) << movie.error;
    ASSERT_EQ(movie.samples.size(), 13u);
    for (size_t i = 0; i < movie.samples.size(); ++i) {
        EXPECT_EQ(movie.samples[i].decodeTime, int64_t(i) * 1000) << i;
        EXPECT_EQ(movie.samples[i].bytes, frameBytes(i < 12 ? int(i) : 13)) << i;
    }
}

// The stop comes with no unpause before it, and the five samples must be neither lost nor inserted
// a second time.
TEST(TarnipHandlerTest, StoppedWhilePausedTheMovieKeepsWhatThePauseInserted) {
    Output output("stop-paused");
    output.handler.startCapture();
    for (int i = 0; i < 5; ++i)
        output.add(i, i == 0);
    output.handler.pausingCapture(1.0);
    output.handler.pauseCapture(1.0);
    output.handler.stopCapture();
    output.handler.stopCapture(); // a second stop does nothing
    ReadMovie movie = readMovie(output.moviePath);
    ASSERT_TRUE(movie.opened) << movie.error;
    EXPECT_EQ(movie.samples.size(), 5u);
}

// The test is whether the file can be opened as a movie, not whether a file exists.
TEST(TarnipHandlerTest, StoppedWithoutStartingTheMovieGetsNoMovieResource) {
    Output output("never-started");
    output.handler.stopCapture();
    EXPECT_FALSE(readMovie(output.moviePath).opened);
}

// The handler is given an uncompressed frame, with a null issuer and before any start, and must do
// no more than log one warning. Capturing starts after the output is built, so only the event's
// own message is compared.
TEST(TarnipHandlerTest, ARawFrameIsOnlyMentioned) {
    Output output("raw-frame");
    CaptureBuffer buffer;
    testing::internal::CaptureStderr();
    static_cast<VideoCaptureHandler&>(output.handler).videoEvent(nullptr, &buffer);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Veltrano [warn] TarnipHandler::videoEvent1\n");
}
