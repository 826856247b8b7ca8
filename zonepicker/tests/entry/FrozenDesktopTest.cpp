// The desktop a selection freezes, on the private X server with a background colour set on the root
// window alone (as xsetroot sets one, published nowhere) and another window: a region selection and
// then a window-picking selection each show the screen as it was, dimmed around what they show in
// colour, on the screen itself.
#include "support/DesktopTest.h"
#include "support/PickerTestSupport.h"
#include "zonepicker/core/Zonepicker.h"
#include "zonepicker/entry/CaptureOptions.h"
#include "zonepicker/entry/ZonepickerController.h"
#include "zonepicker/expose/ExposeSelector.h"
#include "zonepicker/expose/ExposeSelectorView.h"
#include "zonepicker/view/CGZonepickerView.h"

#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
// Xlib after Qt: its macros break Qt's headers.
#include <X11/Xlib.h>

namespace Zonepicker {
namespace {

using ZonepickerTest::grabScreen;
using ZonepickerTest::RecordingListener;
using ZonepickerTest::waitFor;

constexpr QRgb kDesktop = 0x336699;
constexpr QRgb kOther = 0x00ff00;

bool near(QRgb shown, QRgb expected) {
    return std::abs(qRed(shown) - qRed(expected)) <= 2 && std::abs(qGreen(shown) - qGreen(expected)) <= 2 &&
           std::abs(qBlue(shown) - qBlue(expected)) <= 2;
}

// The region overlay's dimming: the colour's grey, halved.
QRgb dimmedForRegion(QRgb colour) {
    QImage one(1, 1, QImage::Format_RGB32);
    one.setPixel(0, 0, colour | 0xff000000u);
    int const grey = one.convertToFormat(QImage::Format_Grayscale8).constScanLine(0)[0] / 2;
    return qRgb(grey, grey, grey);
}

// The window-picking mode's desktop: a fifth of it over black.
QRgb dimmedForWindowPicking(QRgb colour) {
    return qRgb(int(qRed(colour) * 0.2 + 0.5), int(qGreen(colour) * 0.2 + 0.5),
                int(qBlue(colour) * 0.2 + 0.5));
}

class FrozenDesktopTest : public ZonepickerTest::DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        XSetWindowBackground(display, DefaultRootWindow(display), kDesktop);
        XClearWindow(display, DefaultRootWindow(display));
        XSync(display, False);
    }
    void TearDown() override {
        if (display != nullptr) {
            XSetWindowBackgroundPixmap(display, DefaultRootWindow(display), None);
            XClearWindow(display, DefaultRootWindow(display));
            XCloseDisplay(display);
        }
        DesktopTest::TearDown();
    }

    ::Display* display = nullptr;
};

TEST_F(FrozenDesktopTest, ARegionSelectionAndThenAWindowPickingSelectionBothShowTheDesktopDimmed) {
    QRect const otherRect(300, 300, 400, 300);
    unsigned long const other = clients->create({otherRect, kOther, "Other", "OtherApp", 4242, nullptr});
    ASSERT_NE(other, 0u);
    QPoint const desktopPoint(1500, 150);
    QPoint const otherPoint = otherRect.center();

    // The region selection over the other window, which it shows in colour as the window under the
    // pointer (seen above and right of it, away from the crosshair's lines and the magnifier), the
    // desktop around it dimmed; over the desktop the whole screen would be the selection.
    ZonepickerTest::pointer().moveTo(otherPoint.x(), otherPoint.y());
    RecordingListener regionListener(false);
    controller = std::make_unique<ZonepickerController>(&regionListener, CaptureOptions::create());
    controller->startSelectingRegion();
    auto* core = dynamic_cast<Zonepicker*>(controller->selector());
    ASSERT_NE(core, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(core->view(0)->window()));
    QPoint const inOther = otherPoint + QPoint(50, -40);
    QImage shown;
    EXPECT_TRUE(waitFor([&] {
        shown = grabScreen();
        return near(shown.pixel(desktopPoint), dimmedForRegion(kDesktop)) &&
               near(shown.pixel(inOther), kOther);
    })) << std::hex
        << "the desktop " << shown.pixel(desktopPoint) << ", the other window " << shown.pixel(inOther);
    core->cancelSelection();
    ASSERT_TRUE(waitFor([&] { return !regionListener.calls.empty(); }));
    controller.reset();
    ZonepickerTest::deleteLeftWindows();

    RecordingListener windowListener(true);
    controller = std::make_unique<ZonepickerController>(&windowListener, CaptureOptions::create());
    controller->startSelectingExpose();
    auto* mode = dynamic_cast<ExposeSelector*>(controller->selector());
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mode->view(0)->window()));
    ASSERT_TRUE(
        waitFor([&] { return mode->view(0)->trackCursor() && !mode->view(0)->animator().running(); }));
    // The other window's picture where the arrangement put it (the view's rows run upward).
    QRectF const placed = mode->view(0)->layerOfWindow(int32_t(other))->frame();
    QPoint const pictureCentre(int(placed.center().x()), int(1080 - placed.center().y()));
    EXPECT_TRUE(waitFor([&] {
        shown = grabScreen();
        return near(shown.pixel(desktopPoint), dimmedForWindowPicking(kDesktop)) &&
               near(shown.pixel(pictureCentre), kOther);
    })) << std::hex
        << "the desktop " << shown.pixel(desktopPoint) << ", the other window " << shown.pixel(pictureCentre);
    mode->endSelecting();
    ASSERT_TRUE(waitFor([&] { return !windowListener.calls.empty(); }));
}

// Over another program's window the window shows in colour in its frame, and the rest of the frozen
// desktop keeps its own grey, dimmed, as around any selection.
TEST_F(FrozenDesktopTest, HoveringAWindowLeavesTheRestOfTheDesktopDimmed) {
    QRect const otherRect(500, 400, 200, 150);
    unsigned long const other = clients->create({otherRect, kOther, "Other", "OtherApp", 4242, nullptr});
    ASSERT_NE(other, 0u);
    QRect const frame = clients->frameOf(other);

    RecordingListener listener(false);
    // The editor's options: a green frame 2 points wide, the magnifier, video mode, a post step.
    auto options = CaptureOptions::create();
    options->setShowMagnifier(true);
    options->setDoPostSelection(true);
    options->setSelectionColor(QColor(0, 255, 0));
    options->setCrosshairColor(QColor(0, 255, 0));
    options->setSelectionLineWidth(2.0f);
    options->setMagnifierImage(1);
    options->setVideoMode(true);
    controller = std::make_unique<ZonepickerController>(&listener, options);
    controller->startSelectingRegion();
    auto* core = dynamic_cast<Zonepicker*>(controller->selector());
    ASSERT_NE(core, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(core->view(0)->window()));
    QPoint const over = otherRect.center();
    ZonepickerTest::pointer().moveTo(over.x(), over.y());
    // The window's frame is the selection (its rows counted upward).
    QRectF const selected(frame.x(), 1080 - frame.y() - frame.height(), frame.width(), frame.height());
    ASSERT_TRUE(waitFor([&] { return core->currentSelectionRect() == selected; }))
        << core->currentSelectionRect().x() << "," << core->currentSelectionRect().y() << " "
        << core->currentSelectionRect().width() << "x" << core->currentSelectionRect().height();
    // Away from the crosshair's lines and the magnifier below and right of the pointer. Around the
    // window each pixel shows the grey of what the frozen screen holds there (windows other tests
    // left may lie on the desktop too), far away the desktop's own colour.
    QImage const& frozen = controller->screenImages().front();
    ASSERT_EQ(frozen.pixel(1500, 900) | 0xff000000u, kDesktop | 0xff000000u);
    struct Place {
        char const* where;
        QPoint point;
        QRgb expected;
    };
    auto const around = [&](char const* where, QPoint point) {
        return Place{where, point, dimmedForRegion(frozen.pixel(point))};
    };
    Place const places[] = {
        around("the desktop far away", {1500, 900}),
        around("the desktop above the window", {over.x() + 60, frame.y() - 40}),
        around("the desktop left of the window", {frame.x() - 40, over.y() + 40}),
        {"the window", {over.x() - 50, over.y() + 40}, kOther},
    };
    QImage shown;
    EXPECT_TRUE(waitFor([&] {
        shown = grabScreen();
        for (Place const& place : places)
            if (!near(shown.pixel(place.point), place.expected))
                return false;
        return true;
    }));
    for (Place const& place : places)
        EXPECT_TRUE(near(shown.pixel(place.point), place.expected))
            << place.where << std::hex << ": " << shown.pixel(place.point) << " for " << place.expected;
    core->cancelSelection();
    ASSERT_TRUE(waitFor([&] { return !listener.calls.empty(); }));
}

} // namespace
} // namespace Zonepicker
