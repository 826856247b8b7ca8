// The camera and microphone actors on their own threads, fed by hand on a clock the test drives:
// the camera stream's times and durations at a constant rate, held frames, paused time left out;
// the microphone's blocks in order with gaps filled by silence. And a test camera (a lavfi graph)
// through the camera input into a real camera movie.
#include "CaptureTestSupport.h"
#include "cueline/Receiver.h"
#include "moviewriter/MovieTypes.h"
#include "recorder/AudioCaptureHandler.h"
#include "recorder/AudioInput.h"
#include "recorder/Recorder.h"
#include "recorder/VideoCaptureHandler.h"
#include "recorder/VideoInput.h"
#include "recorder/camera/CameraActorCodes.h"
#include "recorder/camera/QTAudioActor.h"
#include "recorder/camera/QTCameraActor.h"
#include "recorder/camera/QTCameraInput.h"
#include "recorder/quicktime/RealTimeQTCapture.h"
#include "support/TestFolder.h"
#include "support/TestProcess.h"

#include <condition_variable>
#include <cstdio>
#include <gtest/gtest.h>
#include <mutex>
#include <sstream>

using namespace KryCapture;
using KryCaptureTest::ManualClock;

namespace {

void send(Cueline::MessageReceiver& to, int32_t code) {
    Cueline::Message message;
    message.code = code;
    to.receive(&message);
}

// Every event a handler receives, with a wait for the n-th.
class EventLog {
public:
    void add(std::vector<int64_t> event) {
        std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(event));
        m_changed.notify_all();
    }
    bool waitFor(std::size_t count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_events.size() >= count; });
    }
    std::vector<std::vector<int64_t>> events() {
        std::lock_guard lock(m_mutex);
        return m_events;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::vector<int64_t>> m_events;
};

class VideoEvents : public VideoCaptureHandler {
public:
    void startCapture() override {}
    void stoppingCapture() override {}
    void stopCapture() override {}
    double pausingCapture(double) override { return 0; }
    void pauseCapture(double) override {}
    void unpauseCapture() override {}
    int32_t getNumScreenFramesWritten() override { return 0; }
    double maxSecondsRecorded() const override { return 0; }
    double minSecondsRecorded() const override { return 0; }
    double pauseBufferLength() override { return 0; }
    void addInput(VideoEventIssuer*) override {}
    void videoEvent(VideoEventIssuer*, CaptureBuffer*) override {}
    void videoEvent(VideoEventIssuer*, VtBase::PixelBufferRef const& pixels, int64_t time, int64_t duration,
                    int32_t scale, uint32_t flags, void const*) override {
        log.add({time, duration, scale, int64_t(flags), pixels ? int64_t(pixels->width) : 0});
    }
    EventLog log;
};

class AudioEvents : public AudioCaptureHandler {
public:
    void startCapture() override {}
    void stoppingCapture() override {}
    void stopCapture() override {}
    double pausingCapture(double) override { return 0; }
    void pauseCapture(double) override {}
    void unpauseCapture() override {}
    int32_t getNumScreenFramesWritten() override { return 0; }
    double maxSecondsRecorded() const override { return 0; }
    double minSecondsRecorded() const override { return 0; }
    double pauseBufferLength() override { return 0; }
    void addInput(AudioInput*) override {}
    void audioEvent(AudioInput*, void const* bytes, uint32_t length,
                    VtRenderLib::SampleDescriptionHandle const& description) override {
        auto const* data = static_cast<uint8_t const*>(bytes);
        bool const silent = std::all_of(data, data + length, [](uint8_t b) { return b == 0; });
        log.add({int64_t(length), silent ? 1 : 0, description ? 1 : 0});
    }
    void audioEvent(AudioInput*, int16_t const*, uint32_t, int32_t*, int32_t, int32_t,
                    VtRenderLib::SampleDescriptionHandle const&) override {}
    EventLog log;
};

// A camera actor with its frame source and a handler that records, on a clock the test moves.
struct CameraActorRun {
    CameraActorRun() : actor(30.0f, clock) {
        clock.sleepsMoveTime = false;
        actor.start();
    }
    ~CameraActorRun() {
        send(actor, CameraCode::Quit);
        actor.join();
    }
    void frame() {
        auto pixels = std::make_shared<VtBase::PixelBuffer>();
        pixels->width = 640;
        Cueline::Message message(CameraCode::Frame, Cueline::unique_ptr<QTCameraBuffer>(new QTCameraBuffer(
                                                        pixels, {}, {}, {}, nullptr, &handler)));
        actor.receive(&message);
    }
    ManualClock clock;
    VideoEvents handler;
    QTCameraActor actor;
};

TEST(QTCameraActor, TicksWriteAConstantRateStreamThatHoldsTheLatestFrameForThePeriodsThatPassed) {
    CameraActorRun run;
    send(run.actor, CameraCode::CameraStart);
    // Ticks before the first frame write nothing and do not start the clock.
    send(run.actor, CameraCode::Tick);
    run.clock.advance(1.0);
    run.frame();
    send(run.actor, CameraCode::Tick);
    ASSERT_TRUE(run.handler.log.waitFor(1));
    run.clock.advance(0.1);
    send(run.actor, CameraCode::Tick);
    ASSERT_TRUE(run.handler.log.waitFor(2));
    // A tick too soon writes nothing.
    run.clock.advance(0.01);
    send(run.actor, CameraCode::Tick);
    run.clock.advance(0.03);
    send(run.actor, CameraCode::Tick);
    ASSERT_TRUE(run.handler.log.waitFor(3));
    auto const events = run.handler.log.events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], (std::vector<int64_t>{0, 1000, 30000, 3, 640}));
    EXPECT_EQ(events[1], (std::vector<int64_t>{1000, 2000, 30000, 3, 640}));
    EXPECT_EQ(events[2], (std::vector<int64_t>{3000, 1000, 30000, 3, 640}));
}

// The times the actor reads, one after the other, whichever thread is quicker: the first write, the
// pause, the resume and the next tick.
class ScriptedClock : public CaptureClock {
public:
    explicit ScriptedClock(std::vector<double> times) : m_times(std::move(times)) {}
    double now() override {
        std::lock_guard lock(m_mutex);
        double const time = m_times[std::min(m_next, m_times.size() - 1)];
        ++m_next;
        return time;
    }
    void sleepMicroseconds(unsigned long) override {}
    void runEventLoop(double) override {}

private:
    std::mutex m_mutex;
    std::vector<double> m_times;
    std::size_t m_next = 0;
};

TEST(QTCameraActor, APauseIsLeftOutOfTheStreamWithoutCatchingUpAfterwards) {
    // Five seconds paused, then two frame periods and a little after the first write.
    ScriptedClock clock({1000.0, 1000.0, 1005.0, 1005.0 + 2.1 / 30.0});
    VideoEvents handler;
    QTCameraActor actor(30.0f, clock);
    Cueline::Receiver paused;
    actor.addListener(CameraCode::CameraPauseTaken, &paused, CameraCode::PauseAcknowledged);
    actor.start();
    send(actor, CameraCode::CameraStart);
    auto pixels = std::make_shared<VtBase::PixelBuffer>();
    auto frame = [&] {
        Cueline::Message message(CameraCode::Frame, Cueline::unique_ptr<QTCameraBuffer>(new QTCameraBuffer(
                                                        pixels, {}, {}, {}, nullptr, &handler)));
        actor.receive(&message);
    };
    frame();
    send(actor, CameraCode::Tick);
    send(actor, CameraCode::Pause);
    Cueline::Message reply;
    ASSERT_TRUE(paused.poll(&reply));
    EXPECT_EQ(reply.code, CameraCode::PauseAcknowledged);
    frame(); // a paused actor still takes frames
    send(actor, CameraCode::Tick);
    send(actor, CameraCode::Resume);
    send(actor, CameraCode::Tick);
    ASSERT_TRUE(handler.log.waitFor(2));
    send(actor, CameraCode::Quit);
    actor.join();
    auto const events = handler.log.events();
    // Not 150 frames of catching up: one period, the second of the stream. The quit writes nothing
    // more, as no period is due.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (std::vector<int64_t>{0, 1000, 30000, 3, 0}));
    EXPECT_EQ(events[1], (std::vector<int64_t>{1000, 1000, 30000, 3, 0}));
}

TEST(QTCameraActor, TicksALittleEarlyOrLateEachWriteOnePeriod) {
    // A timer that keeps time on the whole but fires up to 3 ms (a tenth of a period) either side.
    std::vector<double> times{1000.0};
    for (int tick = 1; tick <= 30; ++tick)
        times.push_back(1000.0 + tick / 30.0 + (tick % 2 ? -0.003 : 0.003));
    ScriptedClock clock(times);
    VideoEvents handler;
    QTCameraActor actor(30.0f, clock);
    actor.start();
    send(actor, CameraCode::CameraStart);
    auto pixels = std::make_shared<VtBase::PixelBuffer>();
    for (int tick = 0; tick <= 30; ++tick) {
        Cueline::Message message(CameraCode::Frame, Cueline::unique_ptr<QTCameraBuffer>(new QTCameraBuffer(
                                                        pixels, {}, {}, {}, nullptr, &handler)));
        actor.receive(&message);
        send(actor, CameraCode::Tick);
    }
    send(actor, CameraCode::Quit);
    actor.join();
    auto const events = handler.log.events();
    // The first write stands for the period it began; the first tick after it is still within that
    // period's reach, and every later tick writes exactly the period that came due.
    ASSERT_EQ(events.size(), 30u);
    for (std::size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(events[i], (std::vector<int64_t>{int64_t(i) * 1000, 1000, 30000, 3, 0})) << "event " << i;
}

// A microphone block of 4-byte frames at 44100 Hz, its times on the sample rate's scale.
std::unique_ptr<QTAudioBuffer> block(AudioEvents* handler, int64_t startFrame, int64_t frames) {
    AudioStreamFormat const format{44100.0, VtRenderLib::fourCharCode("lpcm"), 2, 16, 4};
    return std::make_unique<QTAudioBuffer>(std::vector<uint8_t>(std::size_t(frames) * 4, 7), format,
                                           CaptureTime{startFrame, 44100}, CaptureTime{frames, 44100},
                                           nullptr, handler);
}

void sendBlock(QTAudioActor& actor, std::unique_ptr<QTAudioBuffer> buffer) {
    Cueline::Message message(CameraCode::AudioBuffer, Cueline::unique_ptr<QTAudioBuffer>(buffer.release()));
    actor.receive(&message);
}

TEST(QTAudioActor, AGapInTheTimesIsFilledWithSilenceAndAnEarlyBlockGoesOnUnchanged) {
    AudioEvents handler;
    QTAudioActor actor;
    actor.start();
    // Before the start, blocks are dropped.
    sendBlock(actor, block(&handler, 0, 100));
    send(actor, CameraCode::AudioStart);
    sendBlock(actor, block(&handler, 44100, 4410));
    // Half a second after the end of the block before.
    sendBlock(actor, block(&handler, 44100 + 4410 + 22050, 4410));
    // Earlier than expected: no silence.
    sendBlock(actor, block(&handler, 44100, 441));
    ASSERT_TRUE(handler.log.waitFor(4));
    send(actor, CameraCode::Quit);
    actor.join();
    auto const events = handler.log.events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], (std::vector<int64_t>{4410 * 4, 0, 1}));
    EXPECT_EQ(events[1], (std::vector<int64_t>{88200, 1, 1}));
    EXPECT_EQ(events[2], (std::vector<int64_t>{4410 * 4, 0, 1}));
    EXPECT_EQ(events[3], (std::vector<int64_t>{441 * 4, 0, 1}));
}

TEST(QTAudioActor, APausedActorDropsWhatArrivesAndAResumeStartsTheTimesAfresh) {
    AudioEvents handler;
    QTAudioActor actor;
    Cueline::Receiver paused;
    actor.addListener(CameraCode::AudioPauseTaken, &paused, CameraCode::PauseAcknowledged);
    actor.start();
    send(actor, CameraCode::AudioStart);
    sendBlock(actor, block(&handler, 0, 441));
    send(actor, CameraCode::Pause);
    Cueline::Message reply;
    ASSERT_TRUE(paused.poll(&reply));
    sendBlock(actor, block(&handler, 441, 441));
    send(actor, CameraCode::Resume);
    // Far later, after the resume: no silence for the paused time.
    sendBlock(actor, block(&handler, 441000, 441));
    ASSERT_TRUE(handler.log.waitFor(2));
    send(actor, CameraCode::Quit);
    actor.join();
    auto const events = handler.log.events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], (std::vector<int64_t>{441 * 4, 0, 1}));
}

// The video packets of a movie as (time, duration) on a 1/30000 time base; empty when it cannot be read.
std::vector<std::pair<int64_t, int64_t>> videoPackets(std::filesystem::path const& movie,
                                                      std::string* timeBase) {
    std::string output;
    std::vector<std::pair<int64_t, int64_t>> packets;
    if (KryCaptureTest::runProgram({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                    "stream=time_base", "-of", "csv=p=0", movie.string()},
                                   {}, timeBase) != 0 ||
        KryCaptureTest::runProgram({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                    "packet=pts,duration", "-of", "csv=p=0", movie.string()},
                                   {}, &output) != 0)
        return packets;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        long long time = 0, duration = 0;
        if (std::sscanf(line.c_str(), "%lld,%lld", &time, &duration) == 2)
            packets.emplace_back(time, duration);
    }
    return packets;
}

// A picture of a movie (or a lavfi graph) as RGB bytes.
std::string firstPicture(std::vector<std::string> input) {
    std::vector<std::string> arguments = {"ffmpeg", "-v", "error"};
    arguments.insert(arguments.end(), input.begin(), input.end());
    arguments.insert(arguments.end(), {"-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    std::string bytes;
    KryCaptureTest::runProgram(arguments, {}, &bytes);
    return bytes;
}

TEST(QTCameraInput, ACameraThatCannotBeOpenedStaysStoppedAndStartsNoThread) {
    auto session = QTCameraInput::createCaptureSession();
    VtBase::ObjectRef<QTCameraInput> const input = VtBase::ObjectRef<QTCameraInput>::retain(new QTCameraInput(
        {0, 0, 640, 480}, 30.0f, VtBase::k32BGRAPixelFormat, 4, "No Such Camera", session.get()));
    input->prepareCapture();
    EXPECT_EQ(input->state(), 3);
    input->stopCapture();
    EXPECT_EQ(input->state(), 3);
}

TEST(QTCameraInput, ATestCameraRecordsThirtyFramesASecondIntoTheCameraMovie) {
    ::setenv("VT_TEST_CAMERAS", "Test Camera=testsrc2=size=640x480:rate=30", 1);
    std::filesystem::path const folder = KryCaptureTest::freshTestFolder("camera-movie");
    std::filesystem::path const movie = folder / "camera.mov";
    Recorder recorder;
    auto session = QTCameraInput::createCaptureSession();
    VtBase::ObjectRef<RealTimeQTCapture> const writer = VtBase::ObjectRef<RealTimeQTCapture>::retain(
        new RealTimeQTCapture(movie.string(), 640, 480, VtRenderLib::fourCharCode("mp4v"), 512, 24, 32, false,
                              "", VtRenderLib::fourCharCode("aacl")));
    VtBase::ObjectRef<QTCameraInput> const camera =
        VtBase::ObjectRef<QTCameraInput>::retain(new QTCameraInput(
            {0, 0, 640, 480}, 30.0f, VtBase::k32BGRAPixelFormat, 4, "Test Camera", session.get()));
    recorder.addInput<VideoInput, VideoCaptureHandler>(camera.get(), writer.get());
    recorder.prepare();
    EXPECT_EQ(camera->state(), 0);
    using Clock = std::chrono::steady_clock;
    auto const started = Clock::now();
    recorder.start();
    // Two seconds from the first frame written. The stream begins at the camera's first frame, which
    // comes between the start and that write: a loaded machine may hold either back for a second.
    auto const limit = Clock::now() + std::chrono::seconds(10);
    while (writer->maxSecondsRecorded() <= 0 && Clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(writer->maxSecondsRecorded(), 0) << "no frame was written";
    auto const written = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    auto const stopping = Clock::now();
    recorder.stop();
    auto const stopped = Clock::now();
    auto seconds = [](Clock::duration span) { return std::chrono::duration<double>(span).count(); };
    ::unsetenv("VT_TEST_CAMERAS");
    std::string timeBase;
    auto const packets = videoPackets(movie, &timeBase);
    EXPECT_EQ(timeBase.substr(0, timeBase.find_first_of("\r\n")), "1/30000");
    // A third of the 60 frames at least, not one held for the whole recording: a loaded machine (two
    // cores, a sanitizer, a test beside) delivered 25 of them, each held for the periods it missed.
    ASSERT_GE(packets.size(), 20u);
    // A stream of whole frame periods at 30 a second, one after the other from 0, as long as the
    // recording (a held frame stands for several periods).
    int64_t expected = 0;
    for (auto const& [time, duration] : packets) {
        EXPECT_EQ(time, expected);
        EXPECT_EQ(duration % 1000, 0) << duration;
        EXPECT_GE(duration, 1000);
        expected = time + duration;
    }
    // As long as the recording: at least from the first write to the stop, at most from the start to
    // the stop's end.
    double const length = double(expected) / 30000.0;
    EXPECT_GE(length, seconds(stopping - written) - 0.25);
    EXPECT_LE(length, seconds(stopped - started) + 0.25);
    // The pictures are the test camera's.
    std::string const recorded = firstPicture({"-i", movie.string()});
    std::string const reference = firstPicture({"-f", "lavfi", "-i", "testsrc2=size=640x480:rate=30"});
    ASSERT_EQ(recorded.size(), std::size_t(640 * 480 * 3));
    ASSERT_EQ(reference.size(), recorded.size());
    double difference = 0;
    for (std::size_t i = 0; i < recorded.size(); ++i)
        difference += std::abs(int(uint8_t(recorded[i])) - int(uint8_t(reference[i])));
    EXPECT_LT(difference / double(recorded.size()), 12.0);
}

} // namespace
