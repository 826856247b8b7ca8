#include "ActorTestSupport.h"
#include "CaptureTestSupport.h"
#include "cueline/Receiver.h"
#include "recorder/CaptureBufferArray.h"
#include "recorder/CursorCapture.h"
#include "recorder/MouseLocationCapture.h"
#include "recorder/actors/CursorCaptureActor.h"
#include "recorder/actors/GenericCaptureActor.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"
#include "vtbase/PixelBuffer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>

using namespace KryCapture;
using namespace KryCaptureTest;

namespace {

constexpr int kWindowX = 200, kWindowY = 100, kSeed = 5;
constexpr int kCaptureX = 240, kCaptureY = 130, kWidth = 96, kHeight = 64;

// Pixels of the frame (B, G, R, A) that differ from the client's pattern.
int patternMismatches(uint8_t const* pixels) {
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint8_t const* p = pixels + (size_t(y) * kWidth + size_t(x)) * 4;
            Rgb const expected =
                XTestClient::patternAt(x + kCaptureX - kWindowX, y + kCaptureY - kWindowY, kSeed);
            wrong += !(Rgb{p[2], p[1], p[0]} == expected);
        }
    return wrong;
}

// A capture actor driven message by message on a clock the test moves, over the real grabber of a
// private X server. Its frames and pause acknowledgements land in receivers the test reads.
struct CaptureActorFixture : ::testing::Test {
    void SetUp() override {
        VT_REQUIRE_XVFB();
        client = std::make_unique<XTestClient>();
        window = client->createWindow(kWindowX, kWindowY, 400, 300);
        client->drawPattern(window, 400, 300, kSeed);
    }
    void TearDown() override {
        if (actor) {
            sendControl(*actor, ActorCode::Quit);
            actor->join();
            releaseQueuedBuffers<CaptureBuffer>(*actor);
            if (cursorActor) {
                sendControl(*cursorActor, ActorCode::Quit);
                cursorActor->join();
            }
        }
        if (client && window != 0)
            client->destroyWindow(window);
    }

    void startActor(CursorCapture* cursor = nullptr, bool burnIn = false) {
        screen = std::make_unique<Held<CountingCapture>>(&format, position.get());
        actor = std::make_unique<CaptureActor>(screen->get(), cursor, 10.0, 2, burnIn, clock);
        actor->setFailureReporter([](std::string const& what) { ADD_FAILURE() << what; });
        actor->addListener(ActorCode::Frame, &frames, ActorCode::Frame);
        actor->addListener(ActorCode::PauseAcknowledged, &acks, ActorCode::Paused);
        int const flags = CaptureBuffer::WithFrame | (cursor ? CaptureBuffer::WithCursor : 0);
        buffers = std::make_unique<Held<CaptureBufferArray>>(&format, 2, flags);
        if (cursor) {
            cursorActor = std::make_unique<CursorCaptureActor>(cursor);
            cursorActor->addListener(ActorCode::CursorImage, actor.get(), ActorCode::CursorImage);
            actor->addListener(ActorCode::CursorTakenOver, cursorActor.get(), ActorCode::CursorTakenOver);
            cursorActor->start();
        } else {
            // A cursor message without an image is acknowledged at once: the test's barrier.
            actor->addListener(ActorCode::CursorTakenOver, &barrierReplies, ActorCode::CursorTakenOver);
        }
        actor->start();
        for (int i = 0; i < 2; ++i)
            home((*buffers)->at(i));
    }

    void home(CaptureBuffer* buffer) {
        Cueline::Message message(ActorCode::BufferHome, Cueline::unique_ptr<CaptureBuffer>(buffer));
        actor->receive(&message);
    }
    // Returns once the actor has handled everything sent before.
    void barrier() {
        sendControl(*actor, ActorCode::CursorImage);
        Cueline::Message reply;
        barrierReplies.poll(&reply);
    }
    // The frame the tick produced, or null when it was dropped.
    CaptureBuffer* tick() {
        sendControl(*actor, ActorCode::Tick);
        barrier();
        Cueline::Message message;
        if (!frames.nonWaitPoll(&message))
            return nullptr;
        return Cueline::takePayload<CaptureBuffer>(&message).release();
    }
    bool acknowledged() {
        Cueline::Message message;
        return acks.nonWaitPoll(&message);
    }

    VtBase::tagKryImageFormat format{kWidth, kHeight, VtBase::k32BGRAPixelFormat, 4};
    Held<CapturePosition> position{double(kCaptureX), double(kCaptureY)};
    ManualClock clock{1000.0};
    std::unique_ptr<Held<CountingCapture>> screen;
    std::unique_ptr<Held<CaptureBufferArray>> buffers;
    std::unique_ptr<CaptureActor> actor;
    std::unique_ptr<CursorCaptureActor> cursorActor;
    Cueline::Receiver frames, acks, barrierReplies;
    std::unique_ptr<XTestClient> client;
    unsigned long window = 0;
};

TEST_F(CaptureActorFixture, TicksCaptureWhenAPeriodIsDueAndABufferIsFreeAndTheNextFrameCoversTheMissedOnes) {
    startActor();
    struct Step {
        double at;        // seconds since the first tick
        int returnBuffer; // index of an earlier frame whose buffer comes home first, or -1
        int duration;     // of the captured frame, 0 when the tick is dropped
        char const* what;
    };
    Step const steps[] = {
        {0.00, -1, 1, "the first tick captures at once, one period"},
        {0.14, -1, 0, "1.4 periods since the start, one scheduled: not due"},
        {0.24, -1, 1, "the second period is due (within half a period); now both buffers are out"},
        {0.34, -1, 0, "no free buffer"},
        {0.44, -1, 0, "no free buffer"},
        {0.54, -1, 0, "no free buffer"},
        {0.64, 0, 4, "a buffer is home: the frame covers the four periods since the last"},
        {0.645, 1, 0, "a buffer is free but no period is due"},
        {0.66, -1, 1, "the next period, a little early"},
        {0.74, 2, 0, "a buffer is free but this period has its frame"},
        {0.83, -1, 1, "the next period, a little late"},
    };
    std::vector<CaptureBuffer*> captured;
    double const start = clock.now();
    for (Step const& step : steps) {
        if (step.returnBuffer >= 0)
            home(captured[size_t(step.returnBuffer)]);
        clock.advance(start + step.at - clock.now());
        CaptureBuffer* frame = tick();
        if (step.duration == 0) {
            EXPECT_EQ(frame, nullptr) << step.what;
            continue;
        }
        ASSERT_NE(frame, nullptr) << step.what;
        EXPECT_EQ(frame->duration, step.duration) << step.what;
        EXPECT_EQ(frame->timeScale, 10.0f);
        EXPECT_DOUBLE_EQ(frame->captureTime, clock.now());
        EXPECT_EQ(patternMismatches(frame->frame->data()), 0) << step.what;
        captured.push_back(frame);
    }
    EXPECT_EQ((*screen)->grabs, 5);
}

TEST_F(CaptureActorFixture, APauseIsAcknowledgedOnceEveryBufferIsHomeAndResumeRestartsTheSchedule) {
    startActor();
    CaptureBuffer* first = tick();
    ASSERT_NE(first, nullptr);
    clock.advance(0.14);
    EXPECT_EQ(tick(), nullptr);
    clock.advance(0.1);
    CaptureBuffer* second = tick();
    ASSERT_NE(second, nullptr);

    sendControl(*actor, ActorCode::Pause);
    barrier();
    EXPECT_FALSE(acknowledged()) << "both buffers are still out";
    home(first);
    clock.advance(0.5);
    EXPECT_EQ(tick(), nullptr) << "paused: a free buffer does not capture";
    EXPECT_FALSE(acknowledged()) << "one buffer is still out";
    home(second);
    barrier();
    EXPECT_TRUE(acknowledged());

    clock.advance(60.0);
    sendControl(*actor, ActorCode::Resume);
    CaptureBuffer* resumed = tick();
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(resumed->duration, 1) << "the paused minute is not counted";
    clock.advance(0.04);
    EXPECT_EQ(tick(), nullptr) << "the schedule restarted at the resume";
    home(resumed);

    // Both buffers home: a pause is acknowledged at once.
    sendControl(*actor, ActorCode::Pause);
    barrier();
    EXPECT_TRUE(acknowledged());
}

// A busy machine can keep both buffers out when the stop comes: the periods since the last picture
// are still held by a last one, grabbed once a buffer is home, so the pictures last until the stop.
TEST_F(CaptureActorFixture, AtTheStopALastPictureHoldsThePeriodsSinceThePreviousOneOnceABufferIsHome) {
    startActor();
    CaptureBuffer* first = tick();
    ASSERT_NE(first, nullptr);
    clock.advance(0.2);
    CaptureBuffer* second = tick();
    ASSERT_NE(second, nullptr);
    clock.advance(0.7);
    EXPECT_EQ(tick(), nullptr) << "no free buffer";

    // The stop comes 1.2 s after the second picture, both buffers still out.
    clock.advance(0.5);
    sendControl(*actor, ActorCode::Quit);
    // While it waits for a buffer the actor still answers the cursor hand-over.
    sendControl(*actor, ActorCode::CursorImage);
    bool waiting = false;
    for (int attempt = 0; attempt < 2000 && !waiting; ++attempt) {
        Cueline::Message reply;
        waiting = barrierReplies.nonWaitPoll(&reply);
        if (!waiting)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(waiting) << "the actor ended at the stop without a picture for the periods since the last";

    // The buffer comes home two seconds later; those seconds are after the stop.
    clock.advance(2.0);
    home(first);
    actor->join();
    Cueline::Message message;
    ASSERT_TRUE(frames.nonWaitPoll(&message));
    CaptureBuffer* last = Cueline::takePayload<CaptureBuffer>(&message).release();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->duration, 12) << "periods 2 to 13: from the second picture to the stop";
    EXPECT_EQ(patternMismatches(last->frame->data()), 0);
    EXPECT_EQ((*screen)->grabs, 3);
    releaseQueuedBuffers<CaptureBuffer>(*actor);
    actor.reset();
    (void)second;
}

TEST_F(CaptureActorFixture, AGrabThatThrowsIsReportedOnceAndKeepsItsBuffer) {
    startActor();
    (*screen)->failAt = 1;
    std::vector<std::string> reports;
    actor->setFailureReporter([&](std::string const& what) { reports.push_back(what); });
    EXPECT_EQ(tick(), nullptr);
    clock.advance(1.0);
    EXPECT_EQ(tick(), nullptr) << "a failed actor captures no more";
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("the display went away"), std::string::npos) << reports[0];
    sendControl(*actor, ActorCode::Pause);
    barrier();
    EXPECT_TRUE(acknowledged()) << "the buffer of the failed grab stayed home";
}

// The cursor actor hands over each changed image once; frames carry it, numbered, at the live
// position in capture coordinates (y from the frame's last row), and burn-in draws it in.
TEST_F(CaptureActorFixture, CursorImagesAreHandedOverOnceNumberedAndBurntIn) {
    Held<CGSLiveCursorProperties> properties;
    Held<NSCursorCapture> cursor(properties.get());
    Held<CarbonMouseLocation> location;
    cursor->setMouseLocation(location.get());
    TestCursor const look = TestCursor::numbered(1);
    client->setCursor(window, look);
    int const pointerX = kCaptureX + 30, pointerY = kCaptureY + 20;
    client->moveTo(pointerX, pointerY);
    startActor(cursor.get(), true);

    // With the cursor actor wired there is no barrier: a due tick with a free buffer always captures.
    auto nextFrame = [&] {
        clock.advance(0.25);
        sendControl(*actor, ActorCode::Tick);
        Cueline::Message message;
        frames.poll(&message);
        return Cueline::takePayload<CaptureBuffer>(&message).release();
    };
    auto frameWithImage = [&](int imageId) -> CaptureBuffer* {
        for (int attempt = 0; attempt < 100; ++attempt) {
            sendControl(*cursorActor, ActorCode::CursorTick);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            CaptureBuffer* frame = nextFrame();
            if (frame->cursor->imageId == imageId)
                return frame;
            home(frame);
        }
        return nullptr;
    };

    CaptureBuffer* frame = frameWithImage(1);
    ASSERT_NE(frame, nullptr);
    CursorBuffer const& c = *frame->cursor;
    EXPECT_FALSE(c.newImage);
    EXPECT_EQ(c.x, float(pointerX - kCaptureX));
    EXPECT_EQ(c.y, float(kHeight - (pointerY - kCaptureY)));
    EXPECT_EQ(c.hotSpotX, float(look.hotX));
    EXPECT_EQ(c.hotSpotY, float(look.hotY));
    int wrong = 0, drawn = 0;
    for (int y = 0; y < look.height; ++y)
        for (int x = 0; x < look.width; ++x) {
            uint32_t const argb = look.argbAt(x, y);
            if (argb == 0)
                continue;
            int const fx = pointerX - kCaptureX - look.hotX + x, fy = pointerY - kCaptureY - look.hotY + y;
            uint8_t const* p = frame->frame->data() + (size_t(fy) * kWidth + size_t(fx)) * 4;
            wrong += p[2] != uint8_t(argb >> 16) || p[1] != uint8_t(argb >> 8) || p[0] != uint8_t(argb);
            ++drawn;
        }
    EXPECT_GT(drawn, 100);
    EXPECT_EQ(wrong, 0);
    home(frame);

    // The same image polled again is not handed over again.
    for (int i = 0; i < 5; ++i) {
        sendControl(*cursorActor, ActorCode::CursorTick);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    frame = nextFrame();
    EXPECT_EQ(frame->cursor->imageId, 1);
    home(frame);

    client->setCursor(window, TestCursor::numbered(2));
    frame = frameWithImage(2);
    ASSERT_NE(frame, nullptr) << "a changed image gets the next number";
    EXPECT_EQ(frame->cursor->hotSpotX, float(TestCursor::numbered(2).hotX));
    home(frame);
}

} // namespace
