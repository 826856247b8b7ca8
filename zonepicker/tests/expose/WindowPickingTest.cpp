// The window-picking mode on the private X server: client windows of the test's own spread out without
// overlapping, the one under the pointer highlighted with its name, a click on it reported once, and
// Escape or a right click cancelled once.
#include "support/CoreOnScreens.h"
#include "support/DesktopTest.h"
#include "support/PickerTestSupport.h"
#include "zonecommon/geometry/RectHelpers.h"
#include "zonecommon/windows/WindowLevelHelpers.h"
#include "zonecommon/windows/WindowLevels.h"
#include "zonepicker/entry/CaptureOptions.h"
#include "zonepicker/entry/ZonepickerController.h"
#include "zonepicker/expose/ExposeSelector.h"
#include "zonepicker/expose/ExposeSelectorView.h"
#include "zonepicker/platform/InputGrab.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace Zonepicker {
namespace {

using ZonepickerTest::grabScreen;
using ZonepickerTest::pointer;
using ZonepickerTest::RecordingListener;
using ZonepickerTest::waitFor;

// Gives each test two client windows that overlap on the desktop, and helpers that start the mode
// through the controller and turn view points into root pixels.
class WindowPickingTest : public ZonepickerTest::DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        // A skip or fatal failure in the base's SetUp returns only from that function, so it has
        // to be checked here before the clients are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Alpha covers x 200 to 800 and y 200 to 600, Bravo x 400 to 1000 and y 300 to 700. They
        // share 400 by 300 pixels, so the arrangement has something to separate.
        alpha = clients->create({QRect(200, 200, 600, 400), 0x0000ff, "Alpha", "AlphaApp", 4242, nullptr});
        bravo = clients->create({QRect(400, 300, 600, 400), 0x00ff00, "Bravo", "BravoApp", 4343, nullptr});
        ASSERT_NE(alpha, 0u);
        ASSERT_NE(bravo, 0u);
    }
    // Null when the controller's selector is of another kind; start() checks this before view()
    // dereferences it.
    ExposeSelector* mode() const { return dynamic_cast<ExposeSelector*>(controller->selector()); }
    ExposeSelectorView* view() const { return mode()->view(0); }

    void start(RecordingListener& listener) {
        controller = std::make_unique<ZonepickerController>(&listener, CaptureOptions::create());
        controller->startSelectingExpose();
        ASSERT_NE(mode(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view()->window()));
        // Tests move the pointer right after this and wait for the hover to follow, so the view
        // must already be tracking it.
        ASSERT_TRUE(waitFor([&] { return view()->trackCursor(); }));
    }
    // The root pixel at a point of the view.
    static QPoint rootOf(QPointF viewPoint) { return {int(viewPoint.x()), int(1080 - viewPoint.y() - 1)}; }

    unsigned long alpha = 0;
    unsigned long bravo = 0;
};

TEST_F(WindowPickingTest, PicturesSpreadTheOneUnderThePointerIsNamedAndAClickReportsItOnce) {
    RecordingListener listener(true);
    start(listener);
    // Layers are looked up by a 32-bit id, so the X window id is narrowed here; id 0 finds the
    // desktop's layer.
    auto a = view()->layerOfWindow(int32_t(alpha));
    auto b = view()->layerOfWindow(int32_t(bravo));
    ASSERT_TRUE(a && b);
    // The desktop comes first, then the windows back to front.
    ASSERT_TRUE(view()->desktopWindowInfo().has_value());
    // The frames still change while the animation runs, so positions are read only once it has
    // ended.
    ASSERT_TRUE(waitFor([&] { return !view()->animator().running(); }));
    EXPECT_FALSE(Zonecommon::RectHelpers::intersects(a->frame(), b->frame()));
    // The picture was moved but not scaled down.
    EXPECT_EQ(a->frame().size(), QSizeF(clients->frameOf(alpha).size()));

    // The point lies right of the centre and low in the picture, because the pixel read there
    // later must show the plain tint and not the name's label.
    QPointF const inside =
        b->frame().topLeft() + QPointF(b->frame().width() * 0.8, b->frame().height() * 0.3);
    pointer().moveTo(rootOf(inside).x(), rootOf(inside).y());
    ASSERT_TRUE(waitFor([&] { return view()->hoverLayer() == b; }));
    // The highlight with the window's name over the picture.
    ASSERT_EQ(b->sublayers().size(), 1u);
    // The nesting is highlight, then label box, then text; the cast below relies on this order.
    auto const label = b->sublayers()[0]->sublayers()[0];
    EXPECT_EQ(static_cast<TextLayer*>(label->sublayers()[0].get())->string(), QStringLiteral("Bravo"));
    QImage shown;
    // The highlight's colour (0.41, 0.69, 0.9) at 0.3 over the window's pure green at 0.7. Green
    // is 178.5 + 52.8, about 231, with red 31 and blue 69.
    QRgb const tinted = qRgb(int(0.3 * 0.41 * 255 + 0.5), int(0.7 * 255 + 0.3 * 0.69 * 255 + 0.5),
                             int(0.3 * 0.9 * 255 + 0.5));
    QPoint const at = rootOf(inside);
    // The screen is painted some time after the layers change, so it is grabbed again until the
    // colour arrives, with 2 levels of tolerance for rounding.
    EXPECT_TRUE(waitFor([&] {
        shown = grabScreen();
        QRgb const pixel = shown.pixel(at);
        return std::abs(qRed(pixel) - qRed(tinted)) <= 2 && std::abs(qGreen(pixel) - qGreen(tinted)) <= 2 &&
               std::abs(qBlue(pixel) - qBlue(tinted)) <= 2;
    })) << std::hex
        << shown.pixel(at);
    // The desktop dimmed to a fifth.
    EXPECT_NEAR(view()->layerOfWindow(0)->opacity(), 0.2, 1e-9);

    // Off the pictures the highlight goes.
    QPointF const gap = QPointF(5, 5);
    pointer().moveTo(rootOf(gap).x(), rootOf(gap).y());
    ASSERT_TRUE(waitFor([&] { return view()->hoverLayer() == nullptr; }));
    // The highlight is taken out of the layer tree, not just hidden.
    EXPECT_TRUE(b->sublayers().empty());

    pointer().moveTo(at.x(), at.y());
    // The click has to find the picture hovered again, so the move must be handled first.
    ASSERT_TRUE(waitFor([&] { return view()->hoverLayer() == b; }));
    pointer().click(1);
    ASSERT_TRUE(waitFor([&] { return !listener.calls.empty(); }));
    // Leaves time for a second report to arrive; without the pause the count of one could pass too
    // early.
    QTest::qWait(100);
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0].name, QStringLiteral("selectWindowId"));
    EXPECT_EQ(listener.calls[0].number, int64_t(bravo));
    // When the host is told, the overlay is already hidden and the input grab released.
    EXPECT_FALSE(view()->window()->isVisible());
    EXPECT_FALSE(InputGrab::held());
    // The pictures went back to their places first.
    EXPECT_EQ(b->frame(), view()->convertScreenRectToView(
                              QRectF(clients->frameOf(bravo).x(), 1080 - clients->frameOf(bravo).bottom() - 1,
                                     clients->frameOf(bravo).width(), clients->frameOf(bravo).height())));
}

TEST_F(WindowPickingTest, AReleaseHandledAfterThePointerMovedOnPicksTheWindowWhereTheButtonCameUp) {
    RecordingListener listener(true);
    start(listener);
    auto b = view()->layerOfWindow(int32_t(bravo));
    ASSERT_TRUE(b);
    ASSERT_TRUE(waitFor([&] { return !view()->animator().running(); }));
    QPointF const inside =
        b->frame().topLeft() + QPointF(b->frame().width() * 0.8, b->frame().height() * 0.3);
    QPoint const at = rootOf(inside);
    // By the time the release is handled the pointer is off the pictures.
    pointer().moveTo(rootOf(QPointF(5, 5)).x(), rootOf(QPointF(5, 5)).y());
    // With no picture hovered any more, the pick can come only from the position the release
    // itself carries.
    ASSERT_TRUE(waitFor([&] { return view()->hoverLayer() == nullptr; }));
    // The event takes a position within the window as well as a global one; subtracting the
    // window's origin makes both name the same pixel.
    QPointF const local = QPointF(at) - QPointF(view()->window()->geometry().topLeft());
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, QPointF(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // Delivered directly and handled before the call returns, so the real pointer stays off the
    // pictures throughout.
    QApplication::sendEvent(view(), &release);
    ASSERT_TRUE(waitFor([&] { return !listener.calls.empty(); }));
    EXPECT_EQ(listener.calls[0].name, QStringLiteral("selectWindowId"));
    EXPECT_EQ(listener.calls[0].number, int64_t(bravo));
}

TEST_F(WindowPickingTest, EscapeARightClickOrAClickBesideThePicturesCancelOnce) {
    // 0 is Escape, 1 a right click (X button 3) and 2 a left click (button 1) beside the pictures.
    for (int way : {0, 1, 2}) {
        RecordingListener listener(true);
        start(listener);
        if (way == 0) {
            pointer().keyDown("Escape");
            pointer().keyUp("Escape");
        } else {
            pointer().moveTo(3, 3);
            // No highlight change tells when this move has been handled, so a short pause stands
            // in before the click.
            QTest::qWait(60);
            pointer().click(way == 1 ? 3 : 1);
        }
        ASSERT_TRUE(waitFor([&] { return !listener.calls.empty(); })) << way;
        // Told once, after the exit: a right click used to tell it at once and again at the end.
        ASSERT_TRUE(waitFor([&] { return !view()->window()->isVisible(); }));
        QTest::qWait(100);
        ASSERT_EQ(listener.calls.size(), 1u) << way;
        EXPECT_EQ(listener.calls[0].name, QStringLiteral("selectionCancelled")) << way;
        // The controller was given this pass's listener, which ends with the pass, so the
        // controller goes first.
        controller.reset();
        ZonepickerTest::deleteLeftWindows();
    }
}

// The selector is built directly from a list holding one ordinary window and no desktop entry; the
// controller serves only as the parent that passes the result to the listener.
TEST_F(WindowPickingTest, AScreenWithoutADesktopDescriptionStillEndsTheMode) {
    RecordingListener listener(true);
    ZonepickerController parent(&listener, CaptureOptions::create());
    std::vector<QImage> pictures{QImage(1920, 1080, QImage::Format_RGB32)};
    Zonecommon::WindowInfo window;
    window.setFrame(QRectF(100, 100, 300, 200));
    window.setWindowID(77);
    auto windows = std::make_shared<std::vector<Zonecommon::WindowInfo>>(std::vector{window});
    auto made = ExposeSelector::create(&parent, &pictures, windows, CaptureOptions::create(),
                                       ZonepickerTest::oneScreen());
    ASSERT_NE(made, nullptr);
    made->startSelecting();
    // Checked without a wait: with no desktop description the view tracks the pointer as soon as
    // startSelecting returns.
    EXPECT_TRUE(made->view(0)->trackCursor());
    EXPECT_FALSE(made->view(0)->desktopWindowInfo().has_value());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Handing the key straight to the selector makes the test independent of keyboard focus.
    made->keyDown(&escape);
    ASSERT_TRUE(waitFor([&] { return !listener.calls.empty(); }));
    EXPECT_EQ(listener.calls[0].name, QStringLiteral("selectionCancelled"));
    EXPECT_FALSE(InputGrab::held());
    // The selector was given the addresses of the parent and the pictures, so it must not outlive
    // them.
    made.reset();
}

TEST_F(WindowPickingTest, WithTwoScreensTheHostIsToldOnceBothHaveFinished) {
    RecordingListener listener(true);
    ZonepickerController parent(&listener, CaptureOptions::create());
    auto screens = ZonepickerTest::sideBySide();
    std::vector<QImage> pictures(2);
    std::vector<Zonecommon::WindowInfo> list;
    // One desktop entry for each screen, with that screen's frame, gives both views a desktop to
    // dim and brighten again.
    for (auto const& screen : screens.screens()) {
        Zonecommon::WindowInfo desktop;
        desktop.setFrame(screen.frame);
        desktop.setWindowLevel(Zonecommon::WindowLevel::desktop);
        list.push_back(desktop);
    }
    auto windows = std::make_shared<std::vector<Zonecommon::WindowInfo>>(list);
    auto made = ExposeSelector::create(&parent, &pictures, windows, CaptureOptions::create(), screens);
    ASSERT_NE(made, nullptr);
    made->startSelecting();
    ASSERT_TRUE(waitFor([&] { return made->view(0)->trackCursor() && made->view(1)->trackCursor(); }));
    made->endSelecting();
    // endSelecting only begins the exit. The host hears nothing until the views have finished, so
    // the list is still empty here.
    EXPECT_TRUE(listener.calls.empty());
    ASSERT_TRUE(waitFor([&] { return !listener.calls.empty(); }));
    // Told when both desktops are back to full brightness, and once.
    EXPECT_EQ(made->view(0)->layerOfWindow(0)->opacity(), 1.0);
    EXPECT_EQ(made->view(1)->layerOfWindow(0)->opacity(), 1.0);
    QTest::qWait(50);
    // Two views finish, but they must add up to a single report; the pause before this would let a
    // second one show.
    EXPECT_EQ(listener.calls.size(), 1u);
    made.reset();
}

TEST_F(WindowPickingTest, AWindowOnlyTouchingAScreenIsNotShownThereOneAcrossTwoIsShownOnBoth) {
    RecordingListener listener(true);
    ZonepickerController parent(&listener, CaptureOptions::create());
    auto screens = ZonepickerTest::sideBySide();
    std::vector<QImage> pictures(2);
    auto describe = [](QRectF frame, int32_t id) {
        Zonecommon::WindowInfo window;
        window.setFrame(frame);
        window.setWindowID(id);
        return window;
    };
    // The screens meet at x = 1440. Window 2 runs from 1300 to 1600, with 140 points on the first
    // and 160 on the second. Window 3 ends at 1442, so it has only a 2 by 2 corner on the second.
    auto windows = std::make_shared<std::vector<Zonecommon::WindowInfo>>(
        std::vector{describe({1438, 100, 300, 200}, 1), describe({1300, 400, 300, 200}, 2),
                    describe({100, 100, 1342, 2}, 3)});
    auto made = ExposeSelector::create(&parent, &pictures, windows, CaptureOptions::create(), screens);
    ASSERT_NE(made, nullptr);
    // Handing out the descriptions needs no started selection, so no overlay is shown and there is
    // nothing to wait for.
    made->giveWindowInfosToViews();
    auto ids = [&](int index) {
        std::vector<int32_t> found;
        for (auto const& info : made->view(index)->windowInfos())
            found.push_back(info.windowID());
        return found;
    };
    // 1 reaches 2 points into the first screen, 3 is 2 points high: neither is shown there. 2 spans
    // both. Back to front: the list's last comes first.
    EXPECT_EQ(ids(0), (std::vector<int32_t>{2}));
    // Window 1 has 298 points here and is shown. It follows 2 because the list is handed out in
    // reverse.
    EXPECT_EQ(ids(1), (std::vector<int32_t>{2, 1}));
    made.reset();
}

} // namespace
} // namespace Zonepicker
