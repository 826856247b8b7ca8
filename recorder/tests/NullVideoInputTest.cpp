/*
 * Runs the black-frame input on a hand-driven clock and checks the time stamps, durations and
 * states it produces. Frames arrive while the test thread waits, so FrameLog collects them under a
 * mutex and the test polls for a count. The input's sleeps move the clock, so a second of video
 * takes no real second. When the wanted number has come, FrameLog stops sleeps from moving time,
 * which makes the frame counts exact.
 */
#include "recorder/NullVideoInput.h"

#include "CaptureTestSupport.h"
#include "recorder/Recorder.h"
#include "vtbase/KryException.h"

#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace KryCapture;
using namespace KryCaptureTest;

namespace {

struct Delivery {
    int64_t time, duration;
    int32_t scale;
    uint32_t flags;
};

// Keeps what the input delivers; after `limit` frames it freezes the clock so no more are due.
class FrameLog : public VideoCaptureHandler {
public:
    explicit FrameLog(ManualClock& clock) : m_clock(clock) {}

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
    // The overload that records; the one taking a CaptureBuffer ignores its input. The mutex is
    // held throughout, onFrame included, so a hook must not call waitFor or lock the mutex itself.
    void videoEvent(VideoEventIssuer* issuer, VtBase::PixelBufferRef const& pixels, int64_t time,
                    int64_t duration, int32_t scale, uint32_t flags, void const*) override {
        std::lock_guard lock(mutex);
        // Once false it stays false, so a single check after the run covers all frames. Just the
        // first byte of each is looked at.
        black = black && pixels && pixels->baseAddress != nullptr && pixels->baseAddress[0] == 0;
        width = pixels ? pixels->width : 0;
        frames.push_back({time, duration, scale, flags});
        if (onFrame)
            onFrame(int(frames.size()));
        // Done before the delivery returns, so the input finds a frozen clock at its next sleep
        // and no further frame falls due.
        if (int(frames.size()) >= limit)
            m_clock.sleepsMoveTime = false;
    }

    // False, with a failure, when the frames have not all come within 20 seconds.
    [[nodiscard]] bool waitFor(size_t count) {
        // Real time, not the test's clock: that one may be frozen, and a limit measured on it
        // would never be reached.
        auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            {
                std::lock_guard lock(mutex);
                if (frames.size() >= count)
                    return true;
                if (std::chrono::steady_clock::now() >= end) {
                    ADD_FAILURE() << "waited 20 s for " << count << " frames; " << frames.size() << " came";
                    return false;
                }
            }
            std::this_thread::yield();
        }
    }

    std::mutex mutex;
    std::vector<Delivery> frames;
    std::function<void(int)> onFrame;
    int limit = 30;
    bool black = true;
    uint32_t width = 0;

private:
    ManualClock& m_clock;
};

// On a scale of 30000 a frame at 30 a second lasts 1000 units, so the thirtieth is stamped 29000.
// The clock starts at 1000 seconds but the first stamp is 0: times count from the start of the
// capture.
TEST(NullVideoInputTest, ThirtyBlackFramesASecondOnAThirtyThousandScale) {
    ManualClock clock;
    Held<FrameLog> handler(clock);
    Held<NullVideoInput> input(VtBase::tagKryRect{0, 0, 64, 48}, 30.0f, 32u, 4u, clock);
    EXPECT_STREQ(input->name(), "NullVideoInput");
    EXPECT_EQ(input->state(), 3);
    Recorder recorder(clock);
    recorder.addInput(input.get(), handler.get());
    recorder.prepare();
    EXPECT_EQ(input->state(), 0);
    recorder.start();
    ASSERT_TRUE(handler->waitFor(30));
    recorder.stop();
    EXPECT_EQ(input->state(), 3);
    ASSERT_EQ(handler->frames.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(handler->frames[size_t(i)].time, 1000 * i) << i;
        EXPECT_EQ(handler->frames[size_t(i)].duration, 1000) << i;
        EXPECT_EQ(handler->frames[size_t(i)].scale, 30000);
        EXPECT_EQ(handler->frames[size_t(i)].flags, 3u);
    }
    EXPECT_EQ(input->framesDelivered(), 30);
    EXPECT_TRUE(handler->black);
    EXPECT_EQ(handler->width, 64u);
}

// The hook moves the clock by 0.1 s, three periods, during the fifth delivery. The next frame
// keeps its due time of 5000 but lasts 3000 instead of being followed by two more, and the one
// after it starts at 8000.
TEST(NullVideoInputTest, ALateTickDeliversOneLongerFrame) {
    ManualClock clock;
    Held<FrameLog> handler(clock);
    handler->limit = 7;
    // The fifth delivery takes three frame periods.
    handler->onFrame = [&](int n) {
        if (n == 5)
            clock.advance(0.1);
    };
    Held<NullVideoInput> input(VtBase::tagKryRect{0, 0, 8, 8}, 30.0f, 32u, 4u, clock);
    input->setCaptureHandler(handler.get());
    input->prepareCapture();
    input->startCapture();
    ASSERT_TRUE(handler->waitFor(7));
    input->stopCapture();
    ASSERT_EQ(handler->frames.size(), 7u);
    EXPECT_EQ(handler->frames[5].time, 5000);
    EXPECT_EQ(handler->frames[5].duration, 3000);
    EXPECT_EQ(handler->frames[6].time, 8000);
}

TEST(NullVideoInputTest, APauseIsLeftOutOfTheTimeStamps) {
    ManualClock clock;
    Held<FrameLog> handler(clock);
    handler->limit = 10;
    Held<NullVideoInput> input(VtBase::tagKryRect{0, 0, 8, 8}, 29.97f, 32u, 4u, clock);
    EXPECT_EQ(input->getFrameRate(), 29);
    input->setCaptureHandler(handler.get());
    input->prepareCapture();
    input->startCapture();
    ASSERT_TRUE(handler->waitFor(10));
    input->pauseCapture();
    EXPECT_EQ(input->state(), 2);
    clock.advance(5.0);
    // The limit is raised before time runs again; with the old limit of 10 the eleventh frame
    // would freeze the clock at once. The five seconds are added while the input is still paused.
    handler->limit = 20;
    clock.sleepsMoveTime = true;
    input->unpauseCapture();
    ASSERT_TRUE(handler->waitFor(20));
    input->stopCapture();
    ASSERT_EQ(handler->frames.size(), 20u);
    // One frame period each at 29 frames a second; the frame after the pause goes on from the
    // tenth, the five paused seconds are in none of them.
    for (int64_t i = 0; i < 20; ++i) {
        // The rate of 29.97 is cut to 29. Stamps are multiplied before they are divided, so the
        // remainder does not add up: frame 3 is at 90000 / 29 = 3103, where three durations of
        // 1034 would give 3102.
        EXPECT_EQ(handler->frames[size_t(i)].time, i * 30000 / 29) << i;
        EXPECT_EQ(handler->frames[size_t(i)].duration, 30000 / 29) << i;
    }
    EXPECT_EQ(input->framesDelivered(), 20);
}

// An area of 0 x 0 makes the frame fail. The input's error stops the recording only when
// processInputErrors is called, so the loop keeps asking until the recorder's state changes; the
// input itself ends in state 4.
TEST(NullVideoInputTest, AFrameThatCannotBeMadeStopsTheRecording) {
    ManualClock clock;
    Held<FrameLog> handler(clock);
    Held<NullVideoInput> input(VtBase::tagKryRect{0, 0, 0, 0}, 30.0f, 32u, 4u, clock);
    Recorder recorder(clock);
    recorder.addInput(input.get(), handler.get());
    recorder.prepare();
    testing::internal::CaptureStderr();
    recorder.start();
    while (recorder.state() != Recorder::StoppedByInputError) {
        recorder.processInputErrors();
        std::this_thread::yield();
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Error creating black frame"), std::string::npos);
    EXPECT_EQ(input->state(), 4);
    EXPECT_TRUE(handler->frames.empty());
}

TEST(NullVideoInputTest, ANullHandlerIsRefused) {
    Held<NullVideoInput> input(VtBase::tagKryRect{0, 0, 8, 8}, 30.0f, 32u, 4u);
    EXPECT_THROW(input->setCaptureHandler(nullptr), VtBase::KryException);
}

} // namespace
