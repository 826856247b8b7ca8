// Still pictures of the real screen and cursor on the private X server.
#include "zonecommon/platform/StaticScreenCapture.h"

#include "support/ClientWindows.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"
#include "support/ZonecommonDisplay.h"
#include "zonecommon/geometry/ScreenList.h"

#include <QCoreApplication>
#include <QImage>
#include <X11/Xlib.h>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace Zonecommon {
namespace {

// Whether some client holds the pointer: while it does, the server shows the grab's cursor wherever
// the pointer goes.
std::string pointerGrabState() {
    Display* display = XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str());
    if (!display)
        return "no connection to tell whether the pointer is grabbed";
    int const result = XGrabPointer(display, DefaultRootWindow(display), False, 0, GrabModeAsync,
                                    GrabModeAsync, None, None, CurrentTime);
    if (result == GrabSuccess)
        XUngrabPointer(display, CurrentTime);
    XCloseDisplay(display);
    return result == AlreadyGrabbed ? "another client holds the pointer" : "the pointer is not grabbed";
}

TEST(StaticScreenCaptureTest, RectanglesTurnAboutTheExactPrimaryHeight) {
    // A 1440 x 900 primary, a second screen above it.
    ScreenList const screens =
        ScreenList::fromRootGeometries({{QRect(0, 900, 1440, 900), QRect(0, 900, 1440, 900), "primary"},
                                        {QRect(0, 0, 1440, 900), {}, "above"}});
    ASSERT_EQ(screens.screens()[1].frame, QRectF(0, 900, 1440, 900));
    struct Case {
        QRectF rect;
        QRect windowServer;
    };
    for (auto const& c : std::vector<Case>{{{0, 0, 1440, 900}, {0, 0, 1440, 900}},
                                           {{100, 100, 200, 50}, {100, 750, 200, 50}},
                                           {{0, 900, 1440, 900}, {0, -900, 1440, 900}}}) {
        // Root pixels are the window server's moved by the primary's root origin (0, 900).
        EXPECT_EQ(StaticScreenCapture::rootRectForRect(c.rect, screens), c.windowServer.translated(0, 900));
    }
    // Not truncated like the flips: a primary 900.5 high keeps its half point.
    ScreenList const half({{QRectF(0, 0, 1440, 900.5), {}, "p", false, nullptr}});
    EXPECT_EQ(StaticScreenCapture::rootRectForRect({100, 100, 200, 50}, half), QRect(100, 751, 200, 50));
}

TEST(StaticScreenCaptureTest, TheRootPictureIsWhatTheScreenShows) {
    ZC_REQUIRE_DISPLAY();
    ZonecommonTest::ClientWindows clients;
    unsigned long const window =
        clients.create({QRect(400, 300, 320, 200), 0x3366cc, "Shown", "Shown", 0, nullptr});
    ASSERT_NE(window, 0u);
    clients.addPatch(window, QRect(10, 20, 30, 40), 0xee8800);
    QRect const content = clients.contentOf(window);

    ScreenList const screens = ScreenList::current();
    QImage const whole =
        StaticScreenCapture::captureScreenBitmapRepWithRect(screens.primary()->frame, screens);
    ASSERT_EQ(whole.size(), QSize(1920, 1080));
    // The same rectangle of root pixels, asked in selection coordinates.
    QRectF const cocoa(content.x(), 1080 - content.y() - content.height(), content.width(), content.height());
    QImage const part = StaticScreenCapture::captureScreenBitmapRepWithRect(cocoa);
    ASSERT_EQ(part.size(), content.size());
    for (int y = 0; y < content.height(); ++y)
        for (int x = 0; x < content.width(); ++x) {
            bool const inPatch = x >= 10 && x < 40 && y >= 20 && y < 60;
            QRgb const expected = 0xff000000u | (inPatch ? 0xee8800u : 0x3366ccu);
            ASSERT_EQ(part.pixel(x, y), expected) << x << ", " << y;
            ASSERT_EQ(whole.pixel(content.x() + x, content.y() + y), expected) << x << ", " << y;
        }
}

// The private server's 1920 x 1080 screen as a desktop scaled to 200 % shows it: 960 x 540 points.
TEST(StaticScreenCaptureTest, AScaledScreensPictureHoldsEveryDevicePixelOfTheRectangle) {
    ZC_REQUIRE_DISPLAY();
    ZonecommonTest::ClientWindows clients;
    unsigned long const window =
        clients.create({QRect(1200, 700, 320, 200), 0x33cc66, "Scaled", "Scaled", 0, nullptr});
    ASSERT_NE(window, 0u);
    QRect const content = clients.contentOf(window);
    ScreenList const screens = ScreenList::fromRootGeometries(
        {{QRect(0, 0, 960, 540), QRect(0, 0, 960, 540), "scaled", false, nullptr, 2.0}});

    QImage const whole =
        StaticScreenCapture::captureScreenBitmapRepWithRect(screens.primary()->frame, screens);
    ASSERT_EQ(whole.size(), QSize(1920, 1080));
    EXPECT_EQ(whole.devicePixelRatio(), 2.0);
    EXPECT_EQ(whole.deviceIndependentSize(), QSizeF(960, 540));
    EXPECT_EQ(whole.pixel(content.center()), 0xff33cc66u);

    // The window's content asked in points is read from its device pixels.
    QRectF const points(content.x() / 2.0, 540 - (content.y() + content.height()) / 2.0,
                        content.width() / 2.0, content.height() / 2.0);
    QImage const part = StaticScreenCapture::captureScreenBitmapRepWithRect(points, screens);
    ASSERT_EQ(part.size(), content.size());
    for (QPoint const at : {QPoint(0, 0), QPoint(content.width() - 1, content.height() - 1)})
        EXPECT_EQ(part.pixel(at), 0xff33cc66u) << at.x() << ", " << at.y();
}

TEST(StaticScreenCaptureTest, PartsOutsideTheRootAreBlack) {
    ZC_REQUIRE_DISPLAY();
    ScreenList const screens = ScreenList::current();
    // Half of it left of the screen.
    QImage const image = StaticScreenCapture::captureScreenBitmapRepWithRect({-50, 500, 100, 20}, screens);
    ASSERT_EQ(image.size(), QSize(100, 20));
    EXPECT_EQ(image.pixel(10, 10), 0xff000000u);
}

TEST(StaticScreenCaptureTest, TheCursorPictureAndHotSpot) {
    ZC_REQUIRE_DISPLAY();
    KryCaptureTest::XTestClient client;
    ASSERT_TRUE(client.connected());
    unsigned long const window = client.createWindow(600, 600, 200, 200);
    auto const cursor = KryCaptureTest::TestCursor::numbered(2);
    client.setCursor(window, cursor);

    // The server shows the window's cursor once the pointer is inside the window; until then the
    // capture reads the root's. A window manager may place the window late or elsewhere, so the
    // pointer goes to wherever the window stands now, again on each look, and the window is raised
    // over any window another test program shows there.
    QPointF hotSpot(-1, -1);
    QImage image;
    auto const until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    do {
        int x = 600, y = 600, w = 200, h = 200;
        client.raise(window);
        client.windowBounds(window, &x, &y, &w, &h);
        client.moveTo(x + w / 2, y + h / 2);
        client.sync();
        hotSpot = QPointF(-1, -1);
        image = StaticScreenCapture::captureCursorImageAndHotSpot(&hotSpot);
        if (image.size() == QSize(cursor.width, cursor.height))
            break;
        // What this program's own windows still owe the server (a hide, a released grab of an earlier
        // test) goes out with its events.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < until);
    ASSERT_EQ(image.size(), QSize(cursor.width, cursor.height)) << pointerGrabState();
    EXPECT_EQ(hotSpot, QPointF(cursor.hotX, cursor.hotY));
    for (int y = 0; y < cursor.height; ++y)
        for (int x = 0; x < cursor.width; ++x)
            ASSERT_EQ(image.pixel(x, y), cursor.argbAt(x, y)) << x << ", " << y;
    client.destroyWindow(window);
}

} // namespace
} // namespace Zonecommon
