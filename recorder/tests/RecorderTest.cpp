#include "recorder/Recorder.h"

#include "CaptureTestSupport.h"
#include "recorder/MonolithicHandler.h"
#include "recorder/VideoEventIssuer.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using namespace KryCaptureTest;
using KryCapture::Recorder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Reads the state back from the recorder inside each notification, so the list shows what an
// observer would see at that moment. The numbers in the expectations are 0 prepared, 1 running, 2
// paused, 3 after a stop and 4 stopped by an input error.
class CountingObserver : public KryCapture::Observer {
public:
    explicit CountingObserver(Recorder const& recorder) : m_recorder(recorder) {}
    void observerUpdate() override { states.push_back(m_recorder.state()); }
    std::vector<int32_t> states;

private:
    Recorder const& m_recorder;
};

// Declaration order matters: the log and the clock must exist before the members built with
// references to them, and the recorder before the observer that reads it.
struct RecorderFixture : ::testing::Test {
    CallLog log;
    ManualClock clock;
    RecordingHandler shared{"movie", log};
    Held<RecordingInput> screen{"screen", log};
    Held<RecordingInput> micro{"micro", log};
    Recorder recorder{clock};
    CountingObserver observer{recorder};

    // Both inputs feed the same handler, so a recorder that called handlers per input would log
    // each movie step twice. The expected logs also rely on screen being added before micro.
    void SetUp() override {
        screen->handlers = {&shared};
        micro->handlers = {&shared};
        recorder.addInput(screen.get());
        recorder.addInput(micro.get());
        recorder.addObserver(&observer);
    }
};

TEST_F(RecorderFixture, HandlersAreCalledOncePerStepWhateverNumberOfInputsFeedThem) {
    recorder.prepare();
    recorder.start();
    // The handler starts before the inputs do, so it is ready when the first input begins to
    // deliver.
    EXPECT_THAT(log.take(), ElementsAre("screen: prepare", "micro: prepare", "movie: start", "screen: start",
                                        "micro: start"));
    clock.advance(3);
    recorder.pause();
    // A pause reaches the handler twice: "pausing" with the 3 seconds recorded so far, before the
    // inputs pause, and "pause" once they all have.
    EXPECT_THAT(log.take(),
                ElementsAre("movie: pausing 3", "screen: pause", "micro: pause", "movie: pause 0"));
    recorder.unpause();
    EXPECT_THAT(log.take(), ElementsAre("movie: unpause", "screen: unpause", "micro: unpause"));
    recorder.stop();
    EXPECT_THAT(log.take(), ElementsAre("movie: stopping", "screen: stop", "micro: stop", "movie: stop"));
    EXPECT_THAT(observer.states, ElementsAre(0, 1, 2, 1, 3));
}

TEST_F(RecorderFixture, PauseWithHandlersAnsweringZeroPausesEveryInputInOnePass) {
    // Starting without prepare() is allowed; the state then goes straight to running.
    recorder.start();
    int const before = clock.eventLoopRuns;
    recorder.pause();
    // With nothing to wait for, the pause still runs the event loop once, but not a second time.
    EXPECT_EQ(clock.eventLoopRuns - before, 1);
    EXPECT_EQ(recorder.state(), Recorder::Paused);
}

TEST(RecorderTest, PrepareWithoutInputsThrowsAndKeepsTheState) {
    ManualClock clock;
    Recorder recorder(clock);
    try {
        recorder.prepare();
        FAIL() << "prepare() without inputs succeeded";
    } catch (std::runtime_error const& error) {
        EXPECT_STREQ(error.what(), "preparing a recorder without inputs");
    }
    EXPECT_EQ(recorder.state(), Recorder::Stopped);
}

TEST_F(RecorderFixture, PrepareWaitsInHalfSecondSlicesUntilEveryInputIsPrepared) {
    micro->preparedAfterCalls = 5;
    recorder.prepare();
    // The first four polls of micro say no, and each is followed by one run of the event loop; the
    // fifth says yes, so five polls make four runs.
    EXPECT_EQ(clock.eventLoopRuns, 4);
    EXPECT_EQ(recorder.state(), Recorder::Prepared);
    EXPECT_THAT(observer.states, ElementsAre(0));
}

TEST_F(RecorderFixture, AnInputThatNeverCatchesUpMakesPauseTimeOutNamingIt) {
    RecordingHandler slow("slow", log);
    Held<RecordingInput> camera("camera", log);
    camera->handlers = {&slow};
    recorder.addInput(camera.get());
    // With these values the camera's handler never counts as caught up while the clock moves, so
    // the wait can end just by its time limit.
    slow.pausingAnswer = 4.0;
    slow.minSeconds = 1.0;
    slow.bufferSeconds = 2.0;
    recorder.start();
    // Drops the entries of the start, leaving the pause alone in the later comparison.
    log.take();

    double const requested = clock.now();
    testing::internal::CaptureStderr();
    try {
        recorder.pause();
        FAIL() << "pause() returned";
    } catch (std::runtime_error const& error) {
        EXPECT_STREQ(error.what(), "pause inputs timeout:camera \n");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Veltrano [error] pause inputs timeout:camera \n");
    // The limit is 5 seconds, but time passes in slices of the event loop, so the wait may end
    // slightly past it. The upper bound leaves room for about two slices of 0.1 s.
    EXPECT_GT(clock.now() - requested, 5.0);
    EXPECT_LT(clock.now() - requested, 5.2);
    EXPECT_EQ(recorder.state(), Recorder::Running);
    // A pause that times out announces nothing: the single 1 comes from the start.
    EXPECT_TRUE(observer.states == std::vector<int32_t>{1});
    // The inputs that were ready stay paused; the late one was never told.
    auto const calls = log.take();
    EXPECT_THAT(calls, ::testing::Contains("screen: pause"));
    EXPECT_THAT(calls, ::testing::Not(::testing::Contains("camera: pause")));
}

TEST_F(RecorderFixture, PauseAndUnpauseGuardsThrow) {
    recorder.start();
    // The inner catch checks the message and throws again, because EXPECT_THROW must still see the
    // exception to check its type.
    EXPECT_THROW(
        try { recorder.unpause(); } catch (std::runtime_error const& error) {
            EXPECT_STREQ(error.what(), "Trying to unpause when already running");
            throw;
        },
        std::runtime_error);
    recorder.pause();
    EXPECT_THROW(
        try { recorder.pause(); } catch (std::runtime_error const& error) {
            EXPECT_STREQ(error.what(), "Trying to pause when already paused");
            throw;
        },
        std::runtime_error);
    // The two refused calls notified nobody; these entries come from the start and the one pause
    // that succeeded.
    EXPECT_THAT(observer.states, ElementsAre(1, 2));
}

TEST_F(RecorderFixture, ElapsedTimeSkipsThePauses) {
    double const origin = clock.now();
    // Moves the clock to a second counted from the origin, not by a fixed step, so time the
    // recorder itself used up is absorbed. After the pause at 10 the clock stands at 10.1, and
    // at(12) adds just 1.9.
    auto at = [&](double second) { clock.advance(origin + second - clock.now()); };
    recorder.start();
    at(10);
    recorder.pause(); // the pause's own event-loop slice moves the clock on by 0.1 s
    at(12);
    // While paused the length stands still: 10, although the clock is at 12.
    EXPECT_NEAR(recorder.getRecordingElapsedTime(), 10.0, 1e-9);
    at(15);
    recorder.unpause();
    at(20);
    recorder.stop();
    // 10 seconds before the pause and 5 after it, from 15 to 20, make 15; the 5 paused seconds are
    // left out.
    EXPECT_NEAR(recorder.getRecordingElapsedTime(), 15.0, 1e-9);
}

TEST_F(RecorderFixture, StoppingWhilePausedKeepsTheElapsedTimeOfThePause) {
    double const origin = clock.now();
    recorder.start();
    clock.advance(origin + 10 - clock.now());
    recorder.pause();
    clock.advance(origin + 20 - clock.now());
    recorder.stop();
    // The stop comes at 20, but the length stays at the 10 reached when the pause began.
    EXPECT_NEAR(recorder.getRecordingElapsedTime(), 10.0, 1e-9);
}

// A movie handler whose finishing takes its time, as the movie output's does on a busy machine (the
// writer thread's backlog, the movie resource).
class SlowlyFinishingHandler : public RecordingHandler {
public:
    SlowlyFinishingHandler(CallLog& log, ManualClock& clock, double seconds)
        : RecordingHandler("slow movie", log), m_clock(clock), m_seconds(seconds) {}
    // Moves the clock during the stop itself. A recorder that read the end time after this call
    // would report 7.75 seconds in the test below, not 7.25.
    void stopCapture() override {
        RecordingHandler::stopCapture();
        m_clock.advance(m_seconds);
    }

private:
    ManualClock& m_clock;
    double m_seconds;
};

// However the recording ends, its length is the time up to the end, not the time its files take to
// finish after it.
TEST(RecorderTest, TheTimeTheFilesTakeToFinishIsNoPartOfTheRecordingsLength) {
    for (bool byInputError : {false, true}) {
        SCOPED_TRACE(byInputError ? "ended by an input's error" : "stopped");
        CallLog log;
        ManualClock clock;
        SlowlyFinishingHandler movie(log, clock, 0.5);
        Held<RecordingInput> screen{"screen", log};
        screen->handlers = {&movie};
        Recorder recorder{clock};
        recorder.addInput(screen.get());
        recorder.prepare();
        recorder.start();
        clock.advance(7.25);
        // Both ways of ending run on the thread that drives the recorder, so the input's error is
        // handled within notify() and needs no processInputErrors().
        if (byInputError)
            screen->notify();
        else
            recorder.stop();
        // Shows that the slow handler really was stopped; without that the length below would
        // prove nothing.
        EXPECT_THAT(log.take(), ::testing::Contains("slow movie: stop"));
        EXPECT_NEAR(recorder.getRecordingElapsedTime(), 7.25, 1e-9);
    }
}

// Adds a third input with a handler of its own and hands each test a recording already running.
// The log and the states are emptied last, so the tests see just what the error causes.
struct InputErrorFixture : RecorderFixture {
    Held<RecordingInput> cursor{"cursor", log};
    RecordingHandler cursorFile{"cursorfile", log};

    void SetUp() override {
        RecorderFixture::SetUp();
        cursor->handlers = {&cursorFile};
        recorder.addInput(cursor.get());
        recorder.prepare();
        recorder.start();
        log.take();
        observer.states.clear();
    }
};

TEST_F(InputErrorFixture, AnErrorOnTheDrivingThreadStopsTheOtherInputsAtOnce) {
    clock.advance(4);
    micro->notify();
    auto calls = log.take();
    // The order between the two handlers is left open, but the three phases are not: two
    // "stopping", two inputs, two "stop". That puts the inputs at positions 2 and 3. The failed
    // micro is absent, since it is not told to stop.
    EXPECT_THAT(calls,
                ::testing::UnorderedElementsAre("movie: stopping", "cursorfile: stopping", "screen: stop",
                                                "cursor: stop", "movie: stop", "cursorfile: stop"));
    // Handlers hear "stopping" before any input stops and "stop" after all have.
    EXPECT_THAT(std::vector<std::string>(calls.begin() + 2, calls.begin() + 4),
                ElementsAre("screen: stop", "cursor: stop"));
    EXPECT_EQ(recorder.state(), Recorder::StoppedByInputError);
    EXPECT_NEAR(recorder.getRecordingElapsedTime(), 4.0, 1e-9);
    EXPECT_THAT(observer.states, ElementsAre(4));
}

TEST_F(InputErrorFixture, AnErrorFromAnotherThreadWaitsForTheDrivingThread) {
    std::thread device([&] { micro->notify(); });
    // Joining first makes sure the error has been reported before the checks, so the empty log
    // means it was held back, not that it had yet to arrive.
    device.join();
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(recorder.state(), Recorder::Running);

    // Errors held back from other threads are acted on here, on the calling thread.
    recorder.processInputErrors();
    EXPECT_EQ(recorder.state(), Recorder::StoppedByInputError);
    EXPECT_THAT(log.take(), ::testing::Not(::testing::Contains("micro: stop")));
}

TEST_F(InputErrorFixture, AnErrorDuringAPauseRunsOnlyAfterThePauseHasFinished) {
    // The error arrives while pause() waits in its event loop, from a device thread.
    clock.onEventLoop = [&] {
        std::thread device([&] { cursor->notify(); });
        device.join();
        // Clears the hook so that the error is reported in one slice of the wait only.
        clock.onEventLoop = nullptr;
    };
    recorder.pause();
    auto const calls = log.take();
    auto const paused = std::find(calls.begin(), calls.end(), "movie: pause 0");
    auto const stopping = std::find(calls.begin(), calls.end(), "movie: stopping");
    // Both entries must be found before their positions are compared; an end iterator would make
    // the order meaningless.
    ASSERT_NE(paused, calls.end());
    ASSERT_NE(stopping, calls.end());
    EXPECT_LT(paused, stopping);
    EXPECT_THAT(observer.states, ElementsAre(2, 4));
}

TEST_F(RecorderFixture, AnInputFailingWhilePreparingEndsTheWaitAndStopsTheRecording) {
    // So many polls are needed that the input's error, not its readiness, ends the wait.
    micro->preparedAfterCalls = 1000000;
    clock.onEventLoop = [&] {
        std::thread device([&] { micro->notify(); });
        device.join();
    };
    recorder.prepare();
    EXPECT_EQ(recorder.state(), Recorder::StoppedByInputError);
    // The prepared state, 0, is never announced; observers hear of the failure alone.
    EXPECT_THAT(observer.states, ElementsAre(4));
}

} // namespace

namespace {

// One object that takes both video and audio. It answers zero to pausingCapture(), so a pause has
// nothing to wait for, and it logs the steps whose count the test below checks.
class RecordingMovie : public KryCapture::MonolithicHandler {
public:
    explicit RecordingMovie(CallLog& log) : m_log(log) {}
    void startCapture() override { m_log.add("movie: start"); }
    void stoppingCapture() override { m_log.add("movie: stopping"); }
    void stopCapture() override { m_log.add("movie: stop"); }
    double pausingCapture(double) override { return 0; }
    void pauseCapture(double) override { m_log.add("movie: pause"); }
    void unpauseCapture() override {}
    int32_t getNumScreenFramesWritten() override { return 0; }
    double maxSecondsRecorded() const override { return 0; }
    double minSecondsRecorded() const override { return 0; }
    double pauseBufferLength() override { return 0; }
    void addInput(KryCapture::VideoEventIssuer*) override { m_log.add("movie: video source"); }
    void videoEvent(KryCapture::VideoEventIssuer*, KryCapture::CaptureBuffer*) override {}
    void videoEvent(KryCapture::VideoEventIssuer*, VtBase::PixelBufferRef const&, int64_t, int64_t, int32_t,
                    uint32_t, void const*) override {}
    void compressedVideoEvent(KryCapture::VideoEventIssuer*, KryCapture::CompressedCaptureBuffer*) override {}
    void addInput(KryCapture::AudioInput*) override {}
    void audioEvent(KryCapture::AudioInput*, void const*, uint32_t,
                    VtRenderLib::SampleDescriptionHandle const&) override {}
    void audioEvent(KryCapture::AudioInput*, int16_t const*, uint32_t, int32_t*, int32_t, int32_t,
                    VtRenderLib::SampleDescriptionHandle const&) override {}

private:
    CallLog& m_log;
};

// A video source that is told its handler by the Recorder, as the screen and camera inputs are.
class VideoStandIn : public RecordingInput, public KryCapture::VideoEventIssuer {
public:
    using RecordingInput::RecordingInput;
    void setCaptureHandler(KryCapture::VideoCaptureHandler* handler) { handlers = {handler}; }
    bool isFlipped() override { return false; }
    VtBase::tagKryRect getRect() override { return {}; }
    int getFrameRate() override { return 30; }
    unsigned long getPixelFormat() override { return 32; }
    int getBytesPerPixel() override { return 4; }
};

class AudioStandIn : public RecordingInput {
public:
    using RecordingInput::RecordingInput;
    void setAudioHandler(KryCapture::AudioCaptureHandler* handler) { handlers = {handler}; }
};

// The movie reaches the recorder once as a video handler and once as an audio handler. Pointers to
// two bases of one object can hold different addresses, so comparing them as they are could count
// the movie twice and start or stop it twice.
TEST(RecorderTest, AMovieFedThroughTwoOfItsBasesIsCalledOncePerStep) {
    CallLog log;
    ManualClock clock;
    RecordingMovie movie(log);
    Held<VideoStandIn> screen("screen", log);
    Held<AudioStandIn> micro("micro", log);
    Recorder recorder(clock);
    // This overload also introduces the two to each other: the input is given its handler and the
    // movie its video source, which the log shows before anything is prepared.
    recorder.addInput<VideoStandIn, KryCapture::VideoCaptureHandler>(screen.get(), &movie);
    micro->setAudioHandler(&movie);
    recorder.addInput(micro.get());
    EXPECT_THAT(log.take(), ElementsAre("movie: video source"));

    recorder.prepare();
    recorder.start();
    recorder.pause();
    recorder.stop();
    auto const calls = log.take();
    for (std::string step : {"movie: start", "movie: pause", "movie: stopping", "movie: stop"})
        EXPECT_EQ(std::count(calls.begin(), calls.end(), step), 1) << step;
}

} // namespace
