/*
 * Checks how sound output moves the playhead: the arithmetic between ticks and samples, the
 * PortAudio callback called by hand, real streams into a PulseAudio null sink, and a process
 * without any output device. The hand-driven tests call fill() to set up the callback's record and
 * then pull() once per buffer, looking at the playhead, the observer's count and the sample
 * position in between. The stream tests pass the same playhead to POPlayback::play and poll it,
 * since the clock then runs beside the test. Both fixtures share one audio clip of 60 ticks, so
 * tick 60 is the end of the timeline.
 */
#include "GraphTestSupport.h"
#include "engine/playback/POPlayback.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/timeline/Timeline.h"
#include "support/PulseServer.h"
#include "support/RecordingObserver.h"
#include "support/TestProcess.h"
#include "support/WaveReader.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using VtRenderLib::PACallbackInfo;
using VtRenderLib::POPlayback;
using VtTest::ClipKind;
using VtTest::TrackFamily;

namespace {

// PortAudio's paComplete, the callback result that ends a stream; a plain 0 in the tests is
// paContinue, which asks for more buffers.
constexpr int kComplete = 1;

// The audio output's clock driven by hand: the record filled as play fills it, the callback called
// with buffers of the test's own.
class PlaybackClockTest : public VtRenderLibTest::GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        // The clip is placed before build(), so the graph that fill() puts in the record has
        // something to play.
        kinds.placeOn(TrackFamily::Generic, ClipKind::Audio, 0, 0, 60);
        build();
        playhead->attach(&observer);
    }
    void TearDown() override {
        // The playhead is declared before the observer and is destroyed after it, so it must let
        // go of the observer's address first.
        playhead->detach(&observer);
        GraphTest::TearDown();
    }

    // Moving the playhead to `start` first makes it agree with lastWrittenTime, as at a real
    // start. The sample position follows from the time: tick 30 at 30/1 is sample 44100. The
    // record takes plain pointers, so the fixture's graph and playhead have to stay alive while
    // buffers are pulled.
    void fill(long long start, long long end, PACallbackInfo::EditRate rate = {30, 1}) {
        playhead->setPlayheadTime(start);
        record.timeline = m_graph.get();
        record.playhead = playhead.get();
        record.editRate = rate;
        record.sampleRate = 44100;
        record.startTime = start;
        record.endTime = end;
        record.samplePosition = VtRenderLib::samplePositionOfTime(start, rate);
        record.lastWrittenTime = start;
        record.fadeInPending = true;
        record.stopRequested = false;
        long long from = start;
        long long to = end;
        m_graph->prepareAudioForPlayback(from, to);
    }

    // One buffer of the given frames; its two channels are kept in `left` and `right`.
    int pull(unsigned long frames) {
        // 7 is far above the levels the tests compare with, so a sample the callback left
        // unwritten would show in peak(); a peak of exactly 0 therefore means silence was really
        // written.
        left.assign(frames, 7.0f);
        right.assign(frames, 7.0f);
        // The output is not interleaved: the callback gets an array with one pointer per channel.
        float* channels[2] = {left.data(), right.data()};
        return VtRenderLib::paCallback(nullptr, channels, frames, nullptr, 0, &record);
    }

    // The largest absolute sample in the half-open range from `from` to `to`; an empty range gives
    // 0. The indices are not checked, so `to` must not exceed the size.
    static double peak(std::vector<float> const& samples, std::size_t from, std::size_t to) {
        double largest = 0;
        for (std::size_t i = from; i < to; ++i)
            largest = std::max(largest, std::fabs(static_cast<double>(samples[i])));
        return largest;
    }

    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead =
        std::make_shared<VtRenderLib::SharedPlayheadData>();
    VtTest::RecordingObserver observer;
    PACallbackInfo record{2};
    std::vector<float> left;
    std::vector<float> right;
};

TEST(PlaybackTimeTest, FramesPerBufferAreOneEditRateFrameRoundedUp) {
    struct Case {
        unsigned numerator;
        unsigned denominator;
        unsigned long frames;
    };
    // One frame lasts 44100 x denominator / numerator samples: 30000/1001 gives 1471.47, hence
    // 1472, and 24000/1001 gives 1839.34, hence 1840. The other three divide evenly and show that
    // rounding up adds nothing to a whole number.
    for (Case const& c : {Case{30, 1, 1470}, Case{30000, 1001, 1472}, Case{25, 1, 1764},
                          Case{24000, 1001, 1840}, Case{44100, 1, 1}})
        EXPECT_EQ(VtRenderLib::samplesPerEditRateFrame({c.numerator, c.denominator}), c.frames)
            << c.numerator << "/" << c.denominator;
    EXPECT_EQ(VtRenderLib::samplePositionOfTime(30, {30, 1}), 44100);
    // Sample 44099 is the last one of tick 29, as tick 30 begins at 44100; rounding to the nearest
    // would already give 30.
    EXPECT_EQ(VtRenderLib::timeOfSamplePosition(44099, {30, 1}), 29) << "truncated";
    // 30000 ticks of 1001/30000 s are exactly 1001 s, so nothing is rounded. Multiplied out before
    // the division the value passes 1.3 x 10^12, more than 32 bits hold.
    EXPECT_EQ(VtRenderLib::samplePositionOfTime(30000, {30000, 1001}), 1001LL * 44100);
}

TEST_F(PlaybackClockTest, PlayheadAdvancesOneTickPerBufferAt30) {
    fill(30, 60);
    EXPECT_EQ(record.samplePosition, 44100);
    std::vector<long long> times;
    // At 30/1 a buffer of 1470 samples is exactly one tick, so buffer i starts at tick 30 + i. The
    // playhead shows where the latest buffer starts, not where it ends: after the tenth it is 39,
    // while the sample position already stands at tick 40.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(pull(1470), 0);
        times.push_back(playhead->playheadTime());
    }
    EXPECT_EQ(times, (std::vector<long long>{30, 31, 32, 33, 34, 35, 36, 37, 38, 39}));
    // The first buffer's time was already the playhead's start: nothing written for it.
    EXPECT_EQ(observer.updates, 9 + 1) << "a write per new time, the start included once";
    EXPECT_EQ(record.samplePosition, 44100 + 10 * 1470);
}

// While the picture's clock leads (its ticks already in the playhead), the sound that comes late
// writes only the times the playhead has not shown yet, so the picture never steps back.
TEST_F(PlaybackClockTest, SoundThatComesLateNeverTakesThePlayheadBack) {
    fill(0, 60);
    record.clockLeads = true;
    // The picture's clock runs five ticks ahead before the first buffer is pulled; samplePosition
    // is still at 0.
    for (long long tick = 1; tick <= 5; ++tick)
        record.writePlayhead(tick);
    ASSERT_EQ(playhead->playheadTime(), 5);
    std::vector<long long> times;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(pull(1470), 0);
        times.push_back(playhead->playheadTime());
    }
    // The eight buffers start at ticks 0 to 7. Those at 0 to 5 bring nothing later than the 5
    // already shown, and only 6 and 7 are written.
    EXPECT_EQ(times, (std::vector<long long>{5, 5, 5, 5, 5, 5, 6, 7}))
        << "the sound's own ticks once it passes";
    record.writePlayhead(3);
    EXPECT_EQ(playhead->playheadTime(), 7) << "an earlier tick of the clock is not written either";
    record.clockLeads = false;
}

TEST_F(PlaybackClockTest, PlayheadAdvancesOneTickPerBufferAtNtscRate) {
    fill(0, 1000, {30000, 1001});
    unsigned long const frames = VtRenderLib::samplesPerEditRateFrame(record.editRate);
    ASSERT_EQ(frames, 1472u);
    // A buffer is 0.53 samples longer than a tick of 1471.47, so buffer n starts slightly inside
    // tick n; after 199 buffers the lead is about 105 samples, far from a whole tick. With 1471
    // samples, buffer 1 would start before tick 1 and show tick 0 twice.
    for (long long expected = 0; expected < 200; ++expected) {
        pull(frames);
        ASSERT_EQ(playhead->playheadTime(), expected);
    }
}

TEST_F(PlaybackClockTest, FirstBufferFadesInAndTheClipIsHeard) {
    fill(0, 60);
    pull(1470);
    EXPECT_LT(std::fabs(left[0]), 0.01) << "the first buffer starts from silence";
    // Read-ahead may leave the first buffers short; the tone is there after a few.
    double loudest = 0;
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(pull(1470), 0);
        loudest = std::max(loudest, peak(left, 0, left.size()));
    }
    EXPECT_GT(loudest, 0.05);
    // Three samples are added up because a tone may cross zero at any single one.
    EXPECT_GT(std::fabs(left[0]) + std::fabs(left[1]) + std::fabs(left[2]), 0.0)
        << "later buffers do not fade in";
}

TEST_F(PlaybackClockTest, StopFadesOutAndEnds) {
    fill(0, 60);
    // The tone has to be audible before the stop, or the silence asserted at the end of the last
    // buffer would prove nothing.
    for (int i = 0; i < 12; ++i)
        pull(1470);
    ASSERT_GT(peak(left, 0, left.size()), 0.05);
    // A stop is a request that the next buffer answers: it still plays 1470 samples and counts
    // them in the position, fades out over them, returns complete and clears the flag.
    record.stopRequested = true;
    long long const position = record.samplePosition;
    EXPECT_EQ(pull(1470), kComplete);
    EXPECT_LT(peak(left, 1460, 1470), 0.05) << "faded to silence";
    EXPECT_FALSE(record.stopRequested);
    EXPECT_EQ(record.samplePosition, position + 1470);
}

TEST_F(PlaybackClockTest, BufferPastTheEndWritesTheEndOnceAndEndsSilent) {
    fill(20, 20);
    // The stream's clock has gone past the end: the next buffer starts at tick 21.
    record.samplePosition = VtRenderLib::samplePositionOfTime(21, record.editRate);
    long long const position = record.samplePosition;
    EXPECT_EQ(pull(1470), kComplete);
    EXPECT_EQ(playhead->playheadTime(), 20);
    EXPECT_EQ(peak(left, 0, left.size()), 0.0);
    EXPECT_EQ(peak(right, 0, right.size()), 0.0);
    // Unlike the fading buffer of a stop, a buffer past the end does not advance the position, so
    // the second pull below starts from the same place and takes the same path.
    EXPECT_EQ(record.samplePosition, position) << "the sample position stays";
    int const updates = observer.updates;
    EXPECT_EQ(pull(1470), kComplete);
    EXPECT_EQ(observer.updates, updates) << "the end is written once";
}

TEST_F(PlaybackClockTest, PlayheadReachesTheEndExactly) {
    fill(55, 60);
    int result = 0;
    int buffers = 0;
    // Only buffers that return 0 are counted, so the one that ends the stream is left out. The end
    // tick itself is played: 60 still returns 0 and 61 completes. The limit of 100 turns a stream
    // that never completes into a failed test instead of an endless loop.
    while ((result = pull(1470)) == 0 && buffers < 100)
        ++buffers;
    EXPECT_EQ(result, kComplete);
    EXPECT_EQ(buffers, 6) << "ticks 55 to 60 play, the seventh buffer ends the stream";
    EXPECT_EQ(playhead->playheadTime(), 60);
}

// Real streams through a private sound server's null sink.
class PlaybackStreamTest : public PlaybackClockTest {
protected:
    void SetUp() override {
        // Before PortAudio looks for devices.
        VT_REQUIRE_PULSE();
        POPlayback::initializePortAudio();
        PlaybackClockTest::SetUp();
    }
    void TearDown() override {
        // The playback was given references to the graph and the playhead, so it goes before the
        // base class takes its fixture down.
        playback.reset();
        PlaybackClockTest::TearDown();
    }

    // Polls every 5 ms for up to 10 s. The condition is asked before the time is looked at, so one
    // that already holds returns true at once; false means the time ran out.
    bool waitFor(std::function<bool()> const& done) {
        auto const until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    std::shared_ptr<VtRenderLib::SharedPlayState> playState =
        std::make_shared<VtRenderLib::SharedPlayState>();
    std::unique_ptr<POPlayback> playback = std::make_unique<POPlayback>();
};

TEST_F(PlaybackStreamTest, PlaysFromThePlayheadToTheTimelinesEnd) {
    long long const end = kinds.project->timeline()->endTime();
    ASSERT_EQ(end, 60);
    playhead->setPlayheadTime(40);
    playState->setIsPlaying(true);
    playback->play(1.0f, *kinds.project, *m_graph, *playhead, *playState);
    ASSERT_TRUE(playback->hasStream()) << "the null sink takes the stream";
    EXPECT_TRUE(playback->isPlaying());
    EXPECT_EQ(playback->playbackEnd(), 60);
    EXPECT_TRUE(waitFor([&] { return playhead->playheadTime() > 40; }))
        << "the audio clock moves the playhead";
    EXPECT_TRUE(waitFor([&] { return playhead->playheadTime() == 60; })) << "and stops it at the end";
    EXPECT_TRUE(playback->isPlaying()) << "until the renderer sees the end";
    EXPECT_TRUE(playState->isPlaying());
    playback->stop();
    EXPECT_FALSE(playback->hasStream());
    // Stopping also sets the rate back to 0, while the playhead keeps the end it reached.
    EXPECT_FLOAT_EQ(playback->playRate(), 0.0f);
    EXPECT_EQ(playhead->playheadTime(), 60);
}

TEST_F(PlaybackStreamTest, TheSinksMonitorCarriesTheProjectsSound) {
    if (!KryCaptureTest::programExists("parecord"))
        GTEST_SKIP() << "no parecord to capture the sink's monitor";
    VtMediaLibTest::ScratchFolder const folder;
    std::string const path = folder.file("monitor.wav");
    KryCaptureTest::TestProcess recorder;
    ASSERT_TRUE(recorder.start({"parecord", "--device=nullsink.monitor", "--file-format=wav",
                                "--format=float32le", "--channels=2", "--rate=44100", path}));
    // The recorder needs time to connect to the monitor before the first sound; the equal wait
    // after the end lets sound still buffered in the sink reach the file.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    playState->setIsPlaying(true);
    playback->play(1.0f, *kinds.project, *m_graph, *playhead, *playState);
    ASSERT_TRUE(playback->hasStream());
    EXPECT_TRUE(waitFor([&] { return playhead->playheadTime() == 60; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    playback->stop();
    // The recorder is stopped before the file is read, so that nothing is still being written to
    // it.
    recorder.stop();
    KryCaptureTest::WaveContents const wave = KryCaptureTest::readWave(path);
    ASSERT_TRUE(wave.opened);
    EXPECT_GT(wave.frames, 44100) << "two seconds of playback were captured";
    EXPECT_GT(peak(wave.samples, 0, wave.samples.size()), 0.05) << "the clip's tone reached the sink";
}

TEST_F(PlaybackStreamTest, PlayAtTheEndOpensButDoesNotStart) {
    playhead->setPlayheadTime(60);
    playState->setIsPlaying(true);
    playback->play(1.0f, *kinds.project, *m_graph, *playhead, *playState);
    EXPECT_TRUE(playback->hasStream());
    EXPECT_FALSE(playback->isPlaying());
    // The caller had set the play state to playing; play() itself takes that back when there is
    // nothing left to play.
    EXPECT_FALSE(playState->isPlaying());
    EXPECT_EQ(playhead->playheadTime(), 60);
    playback->stop();
    EXPECT_FALSE(playback->hasStream());
}

TEST_F(PlaybackStreamTest, StopDuringPlaybackClosesTheStream) {
    playState->setIsPlaying(true);
    playback->play(1.0f, *kinds.project, *m_graph, *playhead, *playState);
    ASSERT_TRUE(playback->hasStream());
    ASSERT_TRUE(waitFor([&] { return playhead->playheadTime() > 2; }));
    playback->stop();
    long long const stoppedAt = playhead->playheadTime();
    EXPECT_FALSE(playback->isPlaying());
    // Stopping short of 60 matters for the next check: at the end the playhead would stand still
    // anyway.
    EXPECT_LT(stoppedAt, 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(playhead->playheadTime(), stoppedAt) << "no buffer is pulled once stopped";
}

// A process whose sound library finds no device at all, as on a machine without a sound card: the
// picture plays all the same, the playhead moved by the system's clock one tick at a time to the end
// of the timeline, and standard error says why there is no sound.
TEST_F(PlaybackClockTest, WithoutAnOutputDeviceThePlayheadRunsOnTheSystemClock) {
    // In this style the child runs the test program anew instead of going on from a fork, so it
    // has neither the parent's threads nor a PortAudio already initialized there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    VtMediaLibTest::ScratchFolder const folder;
    std::string const noServer = folder.file("client.conf");
    // Assertions in the child would not reach the parent's result, so each step exits with its own
    // code: 1 for the state after play, 2 for a playhead that went back or past 60, 3 for an end
    // never reached, 4 for an end not kept, 5 for a stop without effect, 6 for a second run that
    // did not advance, 7 for a playhead that moved after the stop or had reached the end.
    EXPECT_EXIT(
        {
            // The sound library's only way out, the sound server, is not there and may not be started.
            { std::ofstream(noServer.c_str()) << "autospawn = no\n"; }
            setenv("PULSE_CLIENTCONFIG", noServer.c_str(), 1);
            setenv("PULSE_SERVER", ("unix:" + folder.file("no-server")).c_str(), 1);
            POPlayback::initializePortAudio();
            auto const playState = std::make_shared<VtRenderLib::SharedPlayState>();
            playState->setIsPlaying(true);
            POPlayback playback;
            playback.play(1.0f, *kinds.project, *m_graph, *playhead, *playState);
            auto const waitFor = [](std::function<bool()> const& done) {
                auto const limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                while (!done() && std::chrono::steady_clock::now() < limit)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return done();
            };
            if (playback.hasStream() || !playback.playsWithoutSound() || !playback.isPlaying() ||
                !playState->isPlaying())
                std::exit(1);
            // Forward only, up to the end.
            long long seen = playhead->playheadTime();
            bool const ticks = waitFor([&] {
                long long const now = playhead->playheadTime();
                // An equal time is allowed, since polling every 5 ms sees the same tick several
                // times.
                if (now < seen || now > 60)
                    std::exit(2);
                seen = now;
                return now == 60;
            });
            if (!ticks)
                std::exit(3);
            // The end stays: the renderer stops playback at its next refresh.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (playhead->playheadTime() != 60 || !playback.isPlaying())
                std::exit(4);
            playback.stop();
            if (playback.isPlaying() || playback.playsWithoutSound())
                std::exit(5);
            // Played again from the middle, stopped before the end: the playhead stays where it stopped.
            playhead->setPlayheadTime(20);
            playback.play(1.0f, *kinds.project, *m_graph, *playhead, *playState);
            if (!waitFor([&] { return playhead->playheadTime() > 22; }))
                std::exit(6);
            playback.stop();
            long long const stoppedAt = playhead->playheadTime();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::exit(playhead->playheadTime() == stoppedAt && stoppedAt < 60 ? 0 : 7);
        },
        ::testing::ExitedWithCode(0), "Playback runs without sound: no audio output could be opened");
}

TEST(PlaybackStopTest, StopWithoutAStreamDoesNothing) {
    POPlayback playback;
    playback.setPlayRate(0.5f);
    playback.stop();
    EXPECT_FLOAT_EQ(playback.playRate(), 0.5f);
    // isPlaying() goes by the rate and needs no stream: 0.5 counts as playing, 0 and -1 do not.
    EXPECT_TRUE(playback.isPlaying());
    playback.setPlayRate(0.0f);
    EXPECT_FALSE(playback.isPlaying());
    playback.setPlayRate(-1.0f);
    EXPECT_FALSE(playback.isPlaying());
}

} // namespace
