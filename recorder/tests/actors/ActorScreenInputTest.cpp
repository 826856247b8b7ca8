#include "ActorTestSupport.h"
#include "CaptureTestSupport.h"
#include "recorder/CursorCapture.h"
#include "recorder/MouseLocationCapture.h"
#include "recorder/Recorder.h"
#include "recorder/actors/ActorScreenInputToMOVHandler.h"
#include "recorder/actors/ActorScreenInputToTarnipHandler.h"
#include "screencodec/KeloH263.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"
#include "vtbase/PixelBuffer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sched.h>
#include <set>
#include <sstream>
#include <thread>

using namespace KryCapture;
using namespace KryCaptureTest;
using std::chrono::milliseconds;

namespace {

constexpr int kWindowX = 100, kWindowY = 80;

// Largest and mean channel difference between two B, G, R, A pictures, alpha left out.
struct Difference {
    int largest = 0;
    double mean = 0;
};
Difference difference(std::vector<uint8_t> const& a, std::vector<uint8_t> const& b) {
    Difference d;
    long total = 0, count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (i % 4 == 3)
            continue;
        int const delta = std::abs(int(a[i]) - int(b[i]));
        d.largest = std::max(d.largest, delta);
        total += delta;
        ++count;
    }
    d.mean = count ? double(total) / double(count) : 0;
    return d;
}

// Decodes the samples one after the other as a player of the movie would.
std::vector<std::vector<uint8_t>> decode(std::vector<HandledFrame> const& frames, int width, int height) {
    VtScreenCodec::KeloH263 codec(2, 8, 1);
    codec.init(width, height, 4 * width, VtScreenCodec::PixelFormatBGRA);
    std::vector<uint8_t> picture(size_t(width) * size_t(height) * 4);
    std::vector<std::vector<uint8_t>> pictures;
    for (HandledFrame const& frame : frames) {
        EXPECT_EQ(
            codec.tryDecompressFrame(frame.coded.data(), frame.coded.size(), picture.data(), picture.size()),
            0);
        pictures.push_back(picture);
    }
    return pictures;
}

// A private screen with a window whose content the test changes while recording.
struct ScreenInputFixture : ::testing::Test {
    void SetUp() override {
        VT_REQUIRE_XVFB();
        client = std::make_unique<XTestClient>();
        window = client->createWindow(kWindowX, kWindowY, 640, 480);
        client->drawPattern(window, 640, 480, 1);
    }
    void TearDown() override {
        if (client && window != 0)
            client->destroyWindow(window);
    }

    std::unique_ptr<Held<CountingCapture>> grabber(int x, int y, int width, int height) {
        format = VtBase::tagKryImageFormat{uint32_t(width), uint32_t(height), VtBase::k32BGRAPixelFormat, 4};
        position = std::make_unique<Held<CapturePosition>>(double(x), double(y));
        return std::make_unique<Held<CountingCapture>>(&format, position->get());
    }
    // Redraws part of the window every `every` while `duration` passes.
    void animate(milliseconds duration, milliseconds every) {
        auto const end = std::chrono::steady_clock::now() + duration;
        for (int step = 0; std::chrono::steady_clock::now() < end; ++step) {
            client->fillRect(window, 40 + 24 * (step % 10), 30 + 8 * (step % 7), 48, 24,
                             Rgb{uint8_t(step * 40), uint8_t(255 - step * 25), uint8_t(step * 90)});
            std::this_thread::sleep_for(every);
        }
    }

    VtBase::tagKryImageFormat format;
    std::unique_ptr<Held<CapturePosition>> position;
    std::unique_ptr<XTestClient> client;
    unsigned long window = 0;
};

VtBase::tagKryRect rectOf(int x, int y, int width, int height) {
    VtBase::tagKryRect rect;
    rect.x = x, rect.y = y, rect.width = width, rect.height = height;
    return rect;
}

// Capture, "sam" and handler in order, two buffers at most, every captured frame but the first
// written; sample k decodes to the picture grabbed for frame k - 1, within quantisation.
TEST_F(ScreenInputFixture, Kry2FramesTravelInOrderAndDecodeToThePreviousGrab) {
    int const width = 160, height = 96;
    auto screen = grabber(kWindowX + 20, kWindowY + 20, width, height);
    Held<ActorScreenInputToTarnipHandler> input(screen->get(), nullptr,
                                                rectOf(kWindowX + 20, kWindowY + 20, width, height), 20,
                                                VtBase::k32BGRAPixelFormat, 4, false);
    FrameKeeper keeper;
    keeper.addInput(input.get());
    input->setCaptureHandler(&keeper);
    EXPECT_EQ(input->state(), 3);
    input->prepareCapture();
    EXPECT_EQ(input->state(), 0);
    input->startCapture();
    EXPECT_EQ(input->state(), 1);
    animate(milliseconds(1200), milliseconds(70));
    // A still screen at the end: the last samples settle on it.
    std::this_thread::sleep_for(milliseconds(600));
    input->stopCapture();
    EXPECT_EQ(input->state(), 3);

    std::vector<HandledFrame> const frames = keeper.taken();
    ASSERT_GE(frames.size(), 10u);
    EXPECT_EQ(int(frames.size()), (*screen)->grabs - 1) << "every frame after the first reaches the handler";
    EXPECT_FALSE(keeper.wrongIssuer);
    std::set<void const*> buffers;
    for (size_t k = 0; k < frames.size(); ++k) {
        buffers.insert(frames[k].buffer);
        if (k > 0)
            EXPECT_GT(frames[k].captureTime, frames[k - 1].captureTime) << k;
        EXPECT_EQ(frames[k].keyFrame, k == 0) << k;
        EXPECT_GT(frames[k].coded.size(), 0u);
    }
    EXPECT_EQ(buffers.size(), 2u);

    // Blocks that change again in the next frame are coded coarsely; once the screen is still every
    // block is coded finely.
    std::vector<std::vector<uint8_t>> const pictures = decode(frames, width, height);
    for (size_t k = 1; k < frames.size(); ++k) {
        Difference const d = difference(pictures[k], frames[k - 1].pixels);
        bool const still = k >= 3 && frames[k - 1].pixels == frames[k - 2].pixels &&
                           frames[k - 2].pixels == frames[k - 3].pixels &&
                           frames[k].pixels == frames[k - 1].pixels;
        if (still)
            EXPECT_LE(d.largest, 24) << "sample " << k << " of a still screen";
        EXPECT_LE(d.mean, 8.0) << "sample " << k;
    }
    EXPECT_TRUE(frames.back().pixels == frames[frames.size() - 4].pixels)
        << "the screen was still at the end";
}

// A slow handler: ticks without a free buffer are dropped and the next frame lasts longer; a pause
// returns once the frame being written is done and nothing arrives while paused; the first frame
// after resume lasts one period; a stop lets every captured frame reach the handler.
TEST_F(ScreenInputFixture, ASlowHandlerThrottlesCapturePausesAfterItsFramesAndStopsBehindTheLast) {
    int const width = 64, height = 48;
    auto screen = grabber(kWindowX, kWindowY, width, height);
    Held<ActorScreenInputToTarnipHandler> input(screen->get(), nullptr,
                                                rectOf(kWindowX, kWindowY, width, height), 30,
                                                VtBase::k32BGRAPixelFormat, 4, false);
    FrameKeeper keeper;
    keeper.addInput(input.get());
    keeper.delay = milliseconds(150);
    input->setCaptureHandler(&keeper);
    input->prepareCapture();
    input->startCapture();
    ASSERT_TRUE(keeper.waitFor(3));

    input->pauseCapture();
    EXPECT_EQ(input->state(), 2);
    EXPECT_FALSE(keeper.inCall) << "the pause returned while a frame was being written";
    size_t const beforePause = keeper.count();
    EXPECT_EQ(int(beforePause), (*screen)->grabs - 1)
        << "every frame grabbed before the pause was handed over";
    std::this_thread::sleep_for(milliseconds(400));
    EXPECT_EQ(keeper.count(), beforePause) << "nothing is captured or delivered while paused";

    input->unpauseCapture();
    EXPECT_EQ(input->state(), 1);
    ASSERT_TRUE(keeper.waitFor(beforePause + 3));
    input->stopCapture();

    std::vector<HandledFrame> const frames = keeper.taken();
    EXPECT_EQ(int(frames.size()), (*screen)->grabs - 1)
        << "frames queued at the stop still reached the handler";
    int const longest = std::max_element(frames.begin(), frames.begin() + long(beforePause),
                                         [](auto const& a, auto const& b) { return a.duration < b.duration; })
                            ->duration;
    EXPECT_GE(longest, 3) << "a 150 ms handler at 30 frames per second leaves ticks without a buffer";
    // The first frame after resume was grabbed at the resume's first tick: one period.
    EXPECT_EQ(frames[beforePause].duration, 1);
    double const pausedGap = frames[beforePause].captureTime - frames[beforePause - 1].captureTime;
    EXPECT_GE(pausedGap, 0.4);
}

// The cursor drawn by "sam" shows in the decoded samples at each frame's cursor place, and where it
// has been before there is no trace of it; the captured frames themselves stay clean.
TEST_F(ScreenInputFixture, BurntInCursorIsCodedWhereItIsAndLeavesNoTrail) {
    int const width = 192, height = 128, captureX = kWindowX + 40, captureY = kWindowY + 40;
    auto screen = grabber(captureX, captureY, width, height);
    Held<CGSLiveCursorProperties> properties;
    Held<NSCursorCapture> cursor(properties.get());
    Held<CarbonMouseLocation> location;
    cursor->setMouseLocation(location.get());
    TestCursor const look = TestCursor::numbered(1);
    client->setCursor(window, look);
    int const ax = captureX + 40, ay = captureY + 30, bx = captureX + 140, by = captureY + 90;
    client->moveTo(ax, ay);

    Held<ActorScreenInputToTarnipHandler> input(screen->get(), cursor.get(),
                                                rectOf(captureX, captureY, width, height), 20,
                                                VtBase::k32BGRAPixelFormat, 4, true);
    FrameKeeper keeper;
    keeper.addInput(input.get());
    input->setCaptureHandler(&keeper);
    input->prepareCapture();
    std::this_thread::sleep_for(milliseconds(300)); // the cursor image is polled from prepare on
    input->startCapture();
    ASSERT_TRUE(keeper.waitFor(6));
    client->moveTo(bx, by);
    size_t const moved = keeper.count();
    ASSERT_TRUE(keeper.waitFor(moved + 6));
    input->stopCapture();

    std::vector<HandledFrame> const frames = keeper.taken();
    std::vector<std::vector<uint8_t>> const pictures = decode(frames, width, height);
    auto pixel = [&](std::vector<uint8_t> const& picture, int x, int y) {
        uint8_t const* p = picture.data() + (size_t(y) * width + size_t(x)) * 4;
        return Rgb{p[2], p[1], p[0]};
    };
    auto near = [](Rgb a, Rgb b) {
        return std::abs(a.red - b.red) <= 48 && std::abs(a.green - b.green) <= 48 &&
               std::abs(a.blue - b.blue) <= 48;
    };
    // Opaque cursor pixels of sample k that do not show the cursor, and, away from it, pixels that
    // differ from the grabbed frame k - 1.
    auto check = [&](size_t k, int pointerX, int pointerY, int* cursorWrong, int* trailWrong) {
        *cursorWrong = *trailWrong = 0;
        int const left = pointerX - captureX - look.hotX, top = pointerY - captureY - look.hotY;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                int const cx = x - left, cy = y - top;
                bool const underCursor = cx >= 0 && cy >= 0 && cx < look.width && cy < look.height;
                uint32_t const argb = underCursor ? look.argbAt(cx, cy) : 0;
                Rgb const decoded = pixel(pictures[k], x, y);
                if (argb != 0)
                    *cursorWrong +=
                        !near(decoded, Rgb{uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb)});
                else if (!underCursor)
                    *trailWrong += !near(decoded, pixel(frames[k - 1].pixels, x, y));
            }
    };
    ASSERT_TRUE(frames[1].hasCursor);
    int cursorWrong, trailWrong;
    // Sample 2 shows frame 1 with the cursor at A.
    EXPECT_EQ(frames[1].cursorX, float(ax - captureX));
    check(2, ax, ay, &cursorWrong, &trailWrong);
    EXPECT_EQ(cursorWrong, 0);
    EXPECT_EQ(trailWrong, 0);
    // The last sample shows the cursor at B and nothing at A.
    size_t const last = frames.size() - 1;
    EXPECT_EQ(frames[last - 1].cursorX, float(bx - captureX));
    check(last, bx, by, &cursorWrong, &trailWrong);
    EXPECT_EQ(cursorWrong, 0);
    EXPECT_EQ(trailWrong, 0) << "the cursor left a trail";
    // The grabbed frames never carry the cursor: they are the window's pattern throughout.
    for (size_t k = 0; k < frames.size(); ++k) {
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                wrong += !(pixel(frames[k].pixels, x, y) ==
                           XTestClient::patternAt(x + captureX - kWindowX, y + captureY - kWindowY, 1));
        EXPECT_EQ(wrong, 0) << "frame " << k;
    }
}

// A rectangle narrower and shorter than a block codes to more bytes than its pixels take.
TEST_F(ScreenInputFixture, ASmallRectangleHasRoomForItsLargestFrame) {
    int const width = 17, height = 9;
    auto screen = grabber(kWindowX + 5, kWindowY + 5, width, height);
    Held<ActorScreenInputToTarnipHandler> input(screen->get(), nullptr,
                                                rectOf(kWindowX + 5, kWindowY + 5, width, height), 30,
                                                VtBase::k32BGRAPixelFormat, 4, false);
    FrameKeeper keeper;
    keeper.addInput(input.get());
    input->setCaptureHandler(&keeper);
    input->prepareCapture();
    input->startCapture();
    animate(milliseconds(400), milliseconds(60));
    ASSERT_TRUE(keeper.waitFor(4));
    input->stopCapture();
    std::vector<HandledFrame> const frames = keeper.taken();
    std::vector<std::vector<uint8_t>> const pictures = decode(frames, width, height);
    for (size_t k = 0; k < frames.size(); ++k) {
        ASSERT_GT(frames[k].coded.size(), 0u) << k;
        if (k > 0)
            EXPECT_LE(difference(pictures[k], frames[k - 1].pixels).largest, 48) << k;
    }
}

// The QuickTime road hands the raw grabs over in order, every one of them, and answers the
// geometry the movie handler asks for.
TEST_F(ScreenInputFixture, QuickTimeRoadHandsOverEveryGrab) {
    int const width = 80, height = 64;
    auto screen = grabber(kWindowX + 8, kWindowY + 8, width, height);
    Held<ActorScreenInputToMOVHandler> input(screen->get(), nullptr,
                                             rectOf(kWindowX + 8, kWindowY + 8, width, height), 25,
                                             VtBase::k32BGRAPixelFormat, 4, false);
    EXPECT_STREQ(input->name(), "ActorScreenInputToMOVHandler");
    VtBase::tagKryRect const rect = input->getRect();
    EXPECT_EQ(rect.x, 0);
    EXPECT_EQ(rect.y, 0);
    EXPECT_EQ(rect.width, width);
    EXPECT_EQ(rect.height, height);
    EXPECT_FALSE(input->isFlipped());
    std::set<CaptureHandler*> handlers;
    input->getCaptureHandlers(&handlers);
    EXPECT_TRUE(handlers.empty()) << "no handler set yet";

    FrameKeeper keeper;
    keeper.addInput(input.get());
    input->setCaptureHandler(&keeper);
    input->getCaptureHandlers(&handlers);
    EXPECT_EQ(handlers, std::set<CaptureHandler*>{static_cast<VideoCaptureHandler*>(&keeper)});
    input->prepareCapture();
    input->startCapture();
    animate(milliseconds(600), milliseconds(50));
    input->stopCapture();
    std::vector<HandledFrame> const frames = keeper.taken();
    ASSERT_GE(frames.size(), 5u);
    EXPECT_EQ(int(frames.size()), (*screen)->grabs);
    for (size_t k = 1; k < frames.size(); ++k)
        EXPECT_GT(frames[k].captureTime, frames[k - 1].captureTime);
}

TEST_F(ScreenInputFixture, StoppedRightAfterPrepareCapturesNothing) {
    auto screen = grabber(kWindowX, kWindowY, 32, 32);
    Held<ActorScreenInputToTarnipHandler> input(screen->get(), nullptr, rectOf(kWindowX, kWindowY, 32, 32),
                                                30, VtBase::k32BGRAPixelFormat, 4, false);
    FrameKeeper keeper;
    input->setCaptureHandler(&keeper);
    input->prepareCapture();
    input->stopCapture();
    EXPECT_EQ((*screen)->grabs, 0);
    EXPECT_EQ(keeper.count(), 0u);
    EXPECT_THROW(ActorScreenInputToMOVHandler(screen->get(), nullptr, rectOf(kWindowX, kWindowY, 32, 32), 0,
                                              VtBase::k32BGRAPixelFormat, 4, false),
                 VtBase::KryException)
        << "a frame rate of 0 has no timer period";
}

// A grab or the handler failing on an actor thread ends the recording through the Recorder's error
// path after the frames already in flight have reached the handler.
TEST_F(ScreenInputFixture, AFailureOnAnActorThreadEndsTheRecordingThroughTheRecorder) {
    struct Case {
        char const* what;
        int grabFailsAt;
        int handlerFailsAt;
    };
    for (Case const c : {Case{"a grab fails", 4, 0}, Case{"the handler fails", 0, 2}}) {
        SCOPED_TRACE(c.what);
        auto screen = grabber(kWindowX, kWindowY, 48, 32);
        (*screen)->failAt = c.grabFailsAt;
        FrameKeeper keeper;
        keeper.failAt = c.handlerFailsAt;
        {
            Recorder recorder;
            auto* input = new ActorScreenInputToTarnipHandler(screen->get(), nullptr,
                                                              rectOf(kWindowX, kWindowY, 48, 32), 30,
                                                              VtBase::k32BGRAPixelFormat, 4, false);
            recorder.addInput(input, &keeper);
            testing::internal::CaptureStderr();
            recorder.prepare();
            recorder.start();
            auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (recorder.state() != Recorder::StoppedByInputError &&
                   std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(milliseconds(20));
                recorder.processInputErrors();
            }
            std::string const said = testing::internal::GetCapturedStderr();
            EXPECT_EQ(recorder.state(), Recorder::StoppedByInputError);
            EXPECT_EQ(input->state(), 4);
            EXPECT_NE(said.find("ActorScreenInputToTarnipHandler"), std::string::npos) << said;
            if (c.grabFailsAt)
                EXPECT_EQ(int(keeper.count()), c.grabFailsAt - 2)
                    << "every good frame after the first was handed over";
            else
                EXPECT_EQ(int(keeper.count()), c.handlerFailsAt);
        }
    }
}

// The failed input reports itself once, after its last frame reached the handler; a pause asked for
// afterwards returns, and the input can go without a stop (the Recorder stops only the others).
TEST_F(ScreenInputFixture, AFailedInputReportsOnceReleasesAPauseAndEndsItsThreadsWhenDestroyed) {
    struct Observer : ErrorObserver {
        void inputError(MediaInput* input) override {
            std::lock_guard lock(mutex);
            reported.push_back(input);
            handledWhenReported = keeper->count();
        }
        std::mutex mutex;
        std::vector<MediaInput*> reported;
        FrameKeeper* keeper = nullptr;
        size_t handledWhenReported = 0;
    };
    auto screen = grabber(kWindowX, kWindowY, 48, 32);
    (*screen)->failAt = 5;
    FrameKeeper keeper;
    keeper.delay = milliseconds(60);
    Observer observer;
    observer.keeper = &keeper;
    auto* input = new ActorScreenInputToTarnipHandler(
        screen->get(), nullptr, rectOf(kWindowX, kWindowY, 48, 32), 30, VtBase::k32BGRAPixelFormat, 4, false);
    input->retain();
    input->attachObserver(&observer);
    input->setCaptureHandler(&keeper);
    testing::internal::CaptureStderr();
    input->prepareCapture();
    input->startCapture();
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (input->state() != 4 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(10));
    EXPECT_EQ(input->state(), 4);
    for (;;) {
        {
            std::lock_guard lock(observer.mutex);
            if (!observer.reported.empty() || std::chrono::steady_clock::now() > deadline)
                break;
        }
        std::this_thread::sleep_for(milliseconds(10));
    }
    // Every actor has ended by now: nothing would acknowledge the pause.
    input->pauseCapture();
    EXPECT_EQ(input->state(), 4) << "a failed input stays failed";
    std::string const said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the display went away"), std::string::npos) << said;
    {
        std::lock_guard lock(observer.mutex);
        ASSERT_EQ(observer.reported.size(), 1u);
        EXPECT_EQ(observer.reported[0], input);
        EXPECT_EQ(observer.handledWhenReported, 3u) << "the frames grabbed before the failure came first";
    }
    input->detachObserver(&observer);
    input->release();
    EXPECT_EQ(keeper.count(), 3u);
}

} // namespace

namespace {

// The scheduling of one thread of this process, from /proc.
struct ThreadSchedule {
    std::string name;
    int policy = 0;
    int priority = 0;
};
std::vector<ThreadSchedule> threadSchedules() {
    std::vector<ThreadSchedule> threads;
    for (auto const& task : std::filesystem::directory_iterator("/proc/self/task")) {
        ThreadSchedule thread;
        std::ifstream(task.path() / "comm") >> thread.name;
        std::ifstream statFile(task.path() / "stat");
        std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
        // Fields after the name: state is field 3; the real-time priority is 40 and the policy 41.
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string field;
        for (int i = 3; i <= 41 && fields >> field; ++i) {
            if (i == 40)
                thread.priority = std::stoi(field);
            if (i == 41)
                thread.policy = std::stoi(field);
        }
        threads.push_back(thread);
    }
    return threads;
}

} // namespace

// The frame timer runs as the capture thread does, its clock; the coding and the handler never run
// under a real-time policy above the X server that the capture waits for, and the coding stays on
// "sam" alone rather than waiting for helper threads.
TEST_F(ScreenInputFixture, TheKry2RoadsClockRunsAsTheCaptureDoesAndItsCodingOnOneNormalThread) {
    int const width = 320, height = 192;
    auto screen = grabber(kWindowX, kWindowY, width, height);
    Held<ActorScreenInputToTarnipHandler> input(screen->get(), nullptr,
                                                rectOf(kWindowX, kWindowY, width, height), 30,
                                                VtBase::k32BGRAPixelFormat, 4, false);
    FrameKeeper keeper;
    keeper.addInput(input.get());
    input->setCaptureHandler(&keeper);
    input->prepareCapture();
    input->startCapture();
    animate(milliseconds(500), milliseconds(50));
    std::vector<ThreadSchedule> const threads = threadSchedules();
    input->stopCapture();
    ASSERT_GE(keeper.taken().size(), 5u);

    auto const capture = std::find_if(threads.begin(), threads.end(),
                                      [](ThreadSchedule const& t) { return t.name == "capture"; });
    ASSERT_NE(capture, threads.end());
    if (capture->policy != SCHED_RR && capture->policy != SCHED_FIFO)
        GTEST_SKIP() << "no real-time priority is granted here";
    std::multiset<std::string> realTime;
    for (ThreadSchedule const& t : threads)
        if (t.policy == capture->policy && t.priority == capture->priority)
            realTime.insert(t.name);
    EXPECT_EQ(realTime.count("sam"), 0u);
    EXPECT_EQ(realTime.count("handler"), 0u);
    // The capture and the frame timer.
    EXPECT_EQ(realTime.size(), 2u);
    EXPECT_EQ(std::count_if(threads.begin(), threads.end(),
                            [](ThreadSchedule const& t) { return t.name == "sam"; }),
              1)
        << "the coding waits for no helper thread";
}
