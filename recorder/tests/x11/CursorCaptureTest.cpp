#include "recorder/CursorCapture.h"

#include "CaptureTestSupport.h"
#include "recorder/CursorBuffer.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"
#include "vtbase/PixelBuffer.h"

#include <gtest/gtest.h>

using namespace KryCapture;
using namespace KryCaptureTest;

namespace {

// Pixels of the buffer (A, R, G, B bytes) that differ from the cursor the client set.
int mismatches(VtBase::KryImage const& image, TestCursor const& cursor, bool swapped = false) {
    int wrong = 0;
    for (int y = 0; y < cursor.height; ++y)
        for (int x = 0; x < cursor.width; ++x) {
            uint8_t const* p = image.data() + (size_t(y) * image.width() + size_t(x)) * 4;
            uint32_t const got =
                swapped ? uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]
                        : uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
            wrong += got != cursor.argbAt(x, y);
        }
    return wrong;
}

// The only test of the program that numbers cursor images: the process's count starts here.
TEST(CursorCaptureTest, ImagesHotSpotsAndLocationsAreWhatTheClientSetNumberedInGrabOrder) {
    VT_REQUIRE_XVFB();
    XTestClient client;
    unsigned long window = client.createWindow(100, 100, 400, 300);
    Held<CGSLiveCursorProperties> properties;
    Held<NSCursorCapture> capture(properties.get());
    Held<CarbonMouseLocation> location;
    capture->setMouseLocation(location.get());

    for (int n = 1; n <= 3; ++n) {
        TestCursor const cursor = TestCursor::numbered(n);
        client.setCursor(window, cursor);
        client.moveTo(150 + 10 * n, 200 + n);
        CursorBuffer out;
        capture->captureCursor(&out);
        ASSERT_TRUE(out.newImage) << n;
        EXPECT_EQ(out.imageId, n);
        EXPECT_EQ(out.width(), uint32_t(cursor.width));
        EXPECT_EQ(out.height(), uint32_t(cursor.height));
        EXPECT_EQ(out.pixelFormat(), VtBase::k32ARGBPixelFormat);
        EXPECT_EQ(mismatches(out, cursor), 0) << n;
        EXPECT_EQ(out.hotSpotX, float(cursor.hotX));
        EXPECT_EQ(out.hotSpotY, float(cursor.hotY));
        EXPECT_EQ(out.x, float(150 + 10 * n));
        EXPECT_EQ(out.y, float(200 + n));
        EXPECT_TRUE(out.outsideFramebuffer);
        EXPECT_TRUE(out.visible);
    }
    client.destroyWindow(window);
}

TEST(CursorCaptureTest, TheSecondSourceSwapsTheBytesToBlueGreenRedAlpha) {
    VT_REQUIRE_XVFB();
    XTestClient client;
    unsigned long window = client.createWindow(100, 100, 400, 300);
    TestCursor const cursor = TestCursor::numbered(2);
    client.setCursor(window, cursor);
    client.moveTo(200, 200);
    Held<CGSLiveCursorProperties> properties;
    Held<QDCursorCapture> capture(properties.get());
    VtBase::KryImage* image = capture->grabImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelFormat(), VtBase::k32BGRAPixelFormat);
    EXPECT_EQ(mismatches(*image, cursor, true), 0);
    EXPECT_EQ(capture->getHotSpot().first, float(cursor.hotX));
    EXPECT_EQ(capture->getHotSpot().second, float(cursor.hotY));
    client.destroyWindow(window);
}

} // namespace
