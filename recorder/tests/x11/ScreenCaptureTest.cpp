#include "recorder/ScreenCapture.h"

#include "CaptureTestSupport.h"
#include "recorder/CursorBuffer.h"
#include "recorder/DirtyRectCapture.h"
#include "recorder/FrameBuffer.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <atomic>
#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

using namespace KryCapture;
using namespace KryCaptureTest;
using VtBase::k32BGRAPixelFormat;
using VtBase::k32RGBAPixelFormat;
using VtBase::tagKryImageFormat;

namespace {

// The number of pixels of the frame's area (x, y, w, h), in capture coordinates, that differ from
// the client's pattern drawn with its window at (windowX, windowY).
int mismatches(FrameBuffer const& frame, int x, int y, int w, int h, int windowX, int windowY, int captureX,
               int captureY, int seed, bool bgra = true) {
    int wrong = 0;
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column) {
            uint8_t const* p = frame.data() + (size_t(row) * frame.width() + size_t(column)) * 4;
            Rgb expected =
                XTestClient::patternAt(column + captureX - windowX, row + captureY - windowY, seed);
            Rgb got = bgra ? Rgb{p[2], p[1], p[0]} : Rgb{p[0], p[1], p[2]};
            wrong += !(got == expected) || p[3] != 0xFF;
        }
    return wrong;
}

struct ScreenFixture : ::testing::Test {
    void SetUp() override {
        VT_REQUIRE_XVFB();
        client = std::make_unique<XTestClient>();
        window = client->createWindow(windowX, windowY, 800, 600);
        client->drawPattern(window, 800, 600, seed);
    }
    void TearDown() override {
        if (client && window != 0)
            client->destroyWindow(window);
    }

    static constexpr int windowX = 200, windowY = 100, seed = 3;
    std::unique_ptr<XTestClient> client;
    unsigned long window = 0;
};

TEST_F(ScreenFixture, AFullFrameIsWhatTheClientDrew) {
    tagKryImageFormat format{320, 240, k32BGRAPixelFormat, 4};
    Held<CapturePosition> position(260.0, 130.0);
    Held<FullFrameCapture> capture(&format, position.get());
    EXPECT_FALSE(capture->isFlipped());
    EXPECT_EQ(nativePixelFormat(), k32BGRAPixelFormat);
    FrameBuffer frame(&format);
    capture->capture(&frame);
    EXPECT_EQ(mismatches(frame, 0, 0, 320, 240, windowX, windowY, 260, 130, seed), 0);
    auto rects = frame.getDirtyRects();
    ASSERT_EQ(rects->size(), 1u);
    EXPECT_EQ((*rects)[0].width, 320.0f);
    EXPECT_EQ((*rects)[0].height, 240.0f);
    EXPECT_EQ((*rects)[0].x, 0.0f);
}

TEST_F(ScreenFixture, OtherFormatsStoreRedGreenBlue) {
    tagKryImageFormat format{64, 32, k32RGBAPixelFormat, 4};
    Held<CapturePosition> position(300.0, 150.0);
    Held<FullFrameCapture> capture(&format, position.get());
    FrameBuffer frame(&format);
    capture->capture(&frame);
    EXPECT_EQ(mismatches(frame, 0, 0, 64, 32, windowX, windowY, 300, 150, seed, false), 0);
}

TEST_F(ScreenFixture, GrabsLandInPlaceAndLeaveTheRestAlone) {
    tagKryImageFormat format{320, 240, k32BGRAPixelFormat, 4};
    Held<CapturePosition> position(260.0, 130.0);
    Held<FullFrameCapture> capture(&format, position.get());
    FrameBuffer frame(&format);
    std::fill(frame.data(), frame.data() + 320 * 240 * 4, uint8_t(0x11));
    capture->grabRect(frame.data(), CGRect{300, 150, 40, 20});
    EXPECT_EQ(mismatches(frame, 40, 20, 40, 20, windowX, windowY, 260, 130, seed), 0);
    EXPECT_EQ(frame.data()[0], 0x11);
    EXPECT_EQ(frame.data()[(size_t(19) * 320 + 40) * 4], 0x11);
    // Wholly outside the capture rectangle: nothing changes.
    std::vector<uint8_t> before(frame.data(), frame.data() + 320 * 240 * 4);
    capture->grabRect(frame.data(), CGRect{0, 0, 100, 100});
    EXPECT_TRUE(std::equal(before.begin(), before.end(), frame.data()));
}

TEST_F(ScreenFixture, TheCaptureRectangleFollowsItsPosition) {
    tagKryImageFormat format{128, 64, k32BGRAPixelFormat, 4};
    Held<CapturePosition> position(260.0, 130.0);
    Held<FullFrameCapture> capture(&format, position.get());
    FrameBuffer frame(&format);
    position->setCallback([](double* x, double* y, void*) { *x = 400.0, *y = 300.0; }, nullptr);
    capture->capture(&frame);
    EXPECT_EQ(capture->getCaptureRect().x, 400);
    EXPECT_EQ(mismatches(frame, 0, 0, 128, 64, windowX, windowY, 400, 300, seed), 0);
}

TEST(ScreenCaptureTest, CursorsMoveIntoTheCaptureAreaMeasuredFromItsBottom) {
    VT_REQUIRE_XVFB();
    tagKryImageFormat format{640, 480, k32BGRAPixelFormat, 4};
    Held<CapturePosition> position(100.0, 50.0);
    Held<FullFrameCapture> capture(&format, position.get());
    CursorBuffer cursor;
    cursor.x = 110;
    cursor.y = 60;
    capture->toCaptureCoordinates(&cursor);
    EXPECT_EQ(cursor.x, 10.0f);
    EXPECT_EQ(cursor.y, 470.0f);
}

TEST(ScreenCaptureTest, AnAreaOffEveryDisplayUsesTheMainOne) {
    VT_REQUIRE_XVFB();
    tagKryImageFormat format{64, 64, k32BGRAPixelFormat, 4};
    Held<CapturePosition> position(5000.0, 5000.0);
    testing::internal::CaptureStderr();
    Held<FullFrameCapture> capture(&format, position.get());
    EXPECT_THAT(
        testing::internal::GetCapturedStderr(),
        ::testing::HasSubstr("Veltrano [warn] No displays intersect the recording area(5000, 5000, 64, "
                             "64)! Selecting the main display ..."));
    EXPECT_EQ(capture->getDisplayBounds().width, 1920.0f);
    EXPECT_EQ(capture->getDisplayBounds().height, 1080.0f);
}

// A changed-rectangle source whose collector also takes notices from the test, delivered as the
// display server's notice thread delivers them.
class NoticeFedCapture : public DirtyRectCaptureDirect {
public:
    using DirtyRectCaptureDirect::DirtyRectCaptureDirect;
    void notice(std::vector<CGRect> const& rects) {
        collector->screenRefreshRects(uint32_t(rects.size()), rects.data());
    }
    DirtyRectList take() { return collector->takeDirtyRects(); }
};

// A position the test moves by hand: the capture reads it on the test's thread.
void standAt(double* x, double* y, void* spot) {
    *x = static_cast<double const*>(spot)[0];
    *y = static_cast<double const*>(spot)[1];
}

bool within(CGRect const& r, VtBase::tagKryRect const& area) {
    return r.x >= float(area.x) && r.y >= float(area.y) && r.x + r.width <= float(area.x + area.width) &&
           r.y + r.height <= float(area.y + area.height);
}

TEST(DirtyRectCaptureTest, NoticesAfterAMoveAreClippedToTheNewArea) {
    VT_REQUIRE_XVFB();
    tagKryImageFormat format{640, 480, k32BGRAPixelFormat, 4};
    double spot[2] = {0, 0};
    Held<CapturePosition> position(0.0, 0.0);
    Held<NoticeFedCapture> capture(&format, position.get());
    FrameBuffer frame(&format);
    // Made at (0, 0); the first frame is grabbed at (1000, 500).
    spot[0] = 1000, spot[1] = 500;
    position->setCallback(&standAt, spot);
    capture->capture(&frame);
    EXPECT_EQ(capture->getCaptureRect().x, 1000);

    // Where the area was, where it is, and across its far corner.
    capture->notice({{100, 100, 1, 1}, {1100, 600, 1, 1}, {1630, 970, 4, 4}});
    ASSERT_NO_THROW(capture->capture(&frame));
    auto rects = frame.getDirtyRects();
    bool atTheChange = false, atTheCorner = false;
    for (CGRect const& r : *rects) {
        EXPECT_TRUE(within(r, VtBase::tagKryRect{0, 0, 640, 480}));
        atTheChange =
            atTheChange || (r.x <= 88 && r.y <= 84 && r.x + r.width >= 120 && r.y + r.height >= 116);
        atTheCorner =
            atTheCorner || (r.x <= 616 && r.y <= 456 && r.x + r.width == 640 && r.y + r.height == 480);
    }
    EXPECT_TRUE(atTheChange);
    EXPECT_TRUE(atTheCorner);
}

TEST(DirtyRectCaptureTest, NoticesDuringMovesAreClippedToOneWholeArea) {
    VT_REQUIRE_XVFB();
    tagKryImageFormat format{64, 64, k32BGRAPixelFormat, 4};
    VtBase::tagKryRect const first{0, 0, 64, 64}, second{1000, 500, 64, 64};
    double spot[2] = {0, 0};
    Held<CapturePosition> position(0.0, 0.0);
    position->setCallback(&standAt, spot);
    Held<NoticeFedCapture> capture(&format, position.get());
    FrameBuffer frame(&format);

    // Inside the first area, inside the second, and inside neither: only an area read while it
    // was half moved, (1000, 0), would keep the last one.
    std::atomic<bool> done{false};
    std::thread notices([&] {
        while (!done)
            capture->notice({{10, 10, 1, 1}, {1010, 510, 1, 1}, {1010, 10, 1, 1}});
    });
    std::vector<CGRect> collected;
    for (int move = 0; move < 200; ++move) {
        VtBase::tagKryRect const& to = move % 2 == 0 ? second : first;
        spot[0] = to.x, spot[1] = to.y;
        capture->grabAll(frame.data());
        DirtyRectList rects = capture->take();
        collected.insert(collected.end(), rects->begin(), rects->end());
    }
    done = true;
    notices.join();
    for (CGRect const& r : collected)
        ASSERT_TRUE(within(r, first) || within(r, second)) << r.x << ", " << r.y;
}

// Gives the collector's notice thread time to see what the server did, for a check that nothing was seen.
void settle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

// Captures until the frame lists a changed area, or ten seconds have gone by: the collector's notice
// thread sees the server's drawing some time after it was done.
void captureUntilChanged(DirtyRectCaptureDirect& capture, FrameBuffer& frame) {
    pollUntil(
        [&] {
            capture.capture(&frame);
            return !frame.getDirtyRects()->empty();
        },
        std::chrono::seconds(10));
}

TEST_F(ScreenFixture, ChangedRectanglesAreGrabbedAndListedInCaptureCoordinates) {
    tagKryImageFormat format{640, 480, k32BGRAPixelFormat, 4};
    Held<CapturePosition> position(200.0, 100.0);
    Held<DirtyRectCaptureDirect> capture(&format, position.get());
    FrameBuffer frame(&format);
    capture->beginCapture(0);
    capture->capture(&frame);
    // The first frame is the whole area.
    ASSERT_EQ(frame.getDirtyRects()->size(), 1u);
    EXPECT_EQ((*frame.getDirtyRects())[0].width, 640.0f);
    EXPECT_EQ(mismatches(frame, 0, 0, 640, 480, windowX, windowY, 200, 100, seed), 0);

    // Nothing drawn: nothing listed, nothing grabbed.
    settle();
    capture->capture(&frame);
    EXPECT_TRUE(frame.getDirtyRects()->empty());

    // A new picture in one corner: only it is listed and grabbed.
    client->fillRect(window, 100, 40, 30, 20, Rgb{250, 10, 20});
    captureUntilChanged(*capture, frame);
    auto rects = frame.getDirtyRects();
    ASSERT_FALSE(rects->empty());
    bool inside = false;
    for (CGRect const& r : *rects) {
        // Aligned to the grid of the screen, not of the capture area.
        EXPECT_EQ((int(r.x) + 200) % 16, 0);
        EXPECT_EQ((int(r.y) + 100) % 8, 0);
        inside = inside || (r.x <= 100 && r.y <= 40 && r.x + r.width >= 130 && r.y + r.height >= 60);
    }
    EXPECT_TRUE(inside);
    uint8_t const* p = frame.data() + (size_t(50) * 640 + 110) * 4;
    EXPECT_EQ(p[2], 250);
    EXPECT_EQ(p[1], 10);
    EXPECT_EQ(p[0], 20);
    // Far from the change, the frame keeps the first picture.
    EXPECT_EQ(mismatches(frame, 400, 300, 100, 100, windowX, windowY, 200, 100, seed), 0);
}

} // namespace
