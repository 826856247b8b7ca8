// Scrolling areas of another program under the mouse, found through the accessibility bus: the
// test's Qt program with an outer scroll area holding an inner one, on the private X server.
#include "support/AccessibilitySession.h"
#include "support/PickerTestSupport.h"
#include "zonecommon/accessibility/AXUIHelper.h"
#include "zonecommon/geometry/RectHelpers.h"
#include "zonecommon/hud/KryHoverButton.h"
#include "zonecommon/windows/WindowLevelHelpers.h"
#include "zonepicker/core/ScrollAreaProbe.h"
#include "zonepicker/core/Zonepicker.h"
#include "zonepicker/entry/CaptureOptions.h"
#include "zonepicker/entry/ZonepickerController.h"
#include "zonepicker/view/CGZonepickerView.h"

#include <QElapsedTimer>
#include <QTest>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

namespace Zonepicker {
namespace {

using Zonecommon::AXElement;
using Zonecommon::AXUIHelper;
using ZonepickerTest::pointer;
using ZonepickerTest::polledLocationOf;
using ZonepickerTest::RecordingListener;
using ZonepickerTest::waitFor;

ZonecommonTest::AccessibilitySession& session() {
    return ZonecommonTest::accessibilitySession(ZP_SCROLL_AREA_PROBE);
}

class ScrollAreasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZP_REQUIRE_DISPLAY();
        if (!session().ready)
            GTEST_SKIP() << "no accessibility session: " << session().why;
        ASSERT_TRUE(Zonecommon::WindowLevelHelpers::keepWindowPicturesAvailable());
        pointer().moveTo(1900, 1070);
        // The program's window is listed with its picture before a selection freezes the list.
        ASSERT_TRUE(waitFor([] {
            auto windows =
                Zonecommon::WindowLevelHelpers::onScreenWindowInfos(Zonecommon::ScreenList::current());
            Zonecommon::WindowLevelHelpers::fillInImageForWindowInfos(windows);
            for (auto& window : windows)
                if (window.ownerPID() == session().probe.pid() && !window.isFullyTransparent())
                    return true;
            return false;
        }));
    }
    void TearDown() override {
        controller.reset();
        ZonepickerTest::deleteLeftWindows();
    }
    Zonepicker* core() const { return dynamic_cast<Zonepicker*>(controller->selector()); }

    void start(RecordingListener& listener) {
        auto options = CaptureOptions::create();
        options->setShowScrollAreas(true);
        options->setVideoMode(false);
        controller = std::make_unique<ZonepickerController>(&listener, options);
        controller->startSelectingRegion();
        ASSERT_NE(core(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(core()->view(0)->window()));
    }
    // The program's window, and its areas' rectangles, in window-server coordinates.
    static QRectF window() {
        AXElement const anything = AXUIHelper::elementAtPosition({500, 500}, session().probe.pid());
        return AXUIHelper::getRectOfAXUIElement(AXUIHelper::parentWindowForElement(anything), false);
    }
    static AXElement areaAt(QPointF point) {
        return AXUIHelper::copyAXScrollAreaParentInAXWindow(
            AXUIHelper::elementAtPosition(point, session().probe.pid()));
    }

    // Rests the pointer there as a hand does, a pixel to and fro, so that polls keep looking: the first
    // questions to a program may take longer than a poll waits, and seconds on a busy machine.
    static bool hoverUntil(QPointF point, std::function<bool()> const& condition) {
        int step = 0;
        return waitFor(
            [&] {
                if (condition())
                    return true;
                int const offset = (step++ / 5) % 2;
                pointer().moveTo(int(point.x()) + offset, int(point.y()));
                return false;
            },
            30000);
    }

    std::unique_ptr<ZonepickerController> controller;
};

TEST_F(ScrollAreasTest, OverAScrollAreaItsRectangleIsSelectedAndItsButtonsReportTheirDirection) {
    RecordingListener listener(true);
    start(listener);
    QPointF const innerPoint = window().topLeft() + QPointF(60, 60);
    AXElement const inner = areaAt(innerPoint);
    ASSERT_TRUE(inner);
    QRectF const innerRect = AXUIHelper::getRectOfAXUIElement(inner, true);
    ASSERT_TRUE(hoverUntil(innerPoint, [&] { return core()->currentUIElement() == inner; }));
    EXPECT_EQ(core()->possibleScrollDirection(), 3);
    EXPECT_EQ(core()->currentSelectionRect(), innerRect);

    // The outer area further in.
    QPointF const outerPoint = window().topLeft() + QPointF(400, 300);
    AXElement const outer = areaAt(outerPoint);
    ASSERT_TRUE(outer);
    ASSERT_TRUE(hoverUntil(outerPoint, [&] { return core()->currentUIElement() == outer; }));
    EXPECT_EQ(core()->possibleScrollDirection(), 3);
    // Its rectangle, trimmed to its window.
    QRectF const outerRect = AXUIHelper::getRectOfAXUIElement(outer, true);
    EXPECT_TRUE(Zonecommon::RectHelpers::containsRect(outerRect, core()->currentSelectionRect()));
    EXPECT_FALSE(core()->currentSelectionRect().isEmpty());

    // The vertical button, shown at the bottom middle of the area, reports direction 1.
    CGZonepickerView* overlay = core()->view(0);
    auto* vertical = overlay->scrollButtons()[0];
    ASSERT_TRUE(waitFor([&] { return !vertical->isHidden(); }));
    QPoint const button = vertical->mapToGlobal(vertical->rect().center());
    // Resting on it while the area is still the one found there (a slow answer may drop it a moment).
    ASSERT_TRUE(hoverUntil(QPointF(button), [&] {
        return core()->currentScreenLocation() == polledLocationOf(button) &&
               core()->currentUIElement() == outer && !vertical->isHidden();
    }));
    pointer().click(1);
    ASSERT_TRUE(waitFor([&] { return !listener.calls.empty(); }, 8000));
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0].name, QStringLiteral("selectScrollingWindowId"));
    EXPECT_EQ(listener.calls[0].direction, 1);
    EXPECT_GT(listener.calls[0].number, 0);
}

TEST_F(ScrollAreasTest, WhenTheProgramStopsAnsweringItsWindowStaysSelectedAndThePollsGoOn) {
    RecordingListener listener(true);
    start(listener);
    QPointF const innerPoint = window().topLeft() + QPointF(60, 60);
    ASSERT_TRUE(hoverUntil(innerPoint, [&] { return static_cast<bool>(core()->currentUIElement()); }));
    ::kill(session().probe.pid(), SIGSTOP);
    int const started = core()->probe().workersStarted();
    // Polls over the same window, elsewhere, read from here while the program is stopped.
    QPointF location = Zonecommon::RectHelpers::flippedPoint(innerPoint + QPointF(300, 200), 1080);
    core()->setMouseLocationSource([&] { return location; });
    QElapsedTimer took;
    took.start();
    core()->pollMouse();
    qint64 const firstPoll = took.elapsed();
    Zonecommon::WindowInfo const* window = core()->getWindowInfoForPoint(core()->currentScreenLocation());
    bool const windowSelected =
        window != nullptr && core()->currentSelectionRect() == Zonecommon::RectHelpers::intersection(
                                                                   window->frame(), QRectF(0, 0, 1920, 1080));
    bool const noArea = !core()->currentUIElement();
    // The bus gives up on the stopped program after its own half second; until then a poll finds no
    // area and starts no second look-up. Each poll stays bounded.
    took.restart();
    for (int i = 1; i <= 5; ++i) {
        location += QPointF(3, 0);
        core()->pollMouse();
    }
    qint64 const laterPolls = took.elapsed();
    int const workers = core()->probe().workersStarted() - started;
    ::kill(session().probe.pid(), SIGCONT);
    // The wait for the look-up is bounded, and letting go of the area found before never waits for it.
    // Unbounded, a poll would wait out the bus's default of 25 s; the bounds leave room for a loaded
    // machine.
    EXPECT_GE(firstPoll, 450);
    EXPECT_LT(firstPoll, 5000);
    EXPECT_TRUE(windowSelected);
    EXPECT_TRUE(noArea);
    EXPECT_LT(laterPolls, 5 * 2500);
    EXPECT_LE(workers, 6);
    EXPECT_FALSE(core()->currentUIElement());
    EXPECT_TRUE(listener.calls.empty());
}

TEST(ScrollAreaProbeTest, AtMostOneLookUpRunsAndALateAnswerIsDropped) {
    ScrollAreaProbe probe;
    std::atomic<bool> release{false};
    std::atomic<bool> sawCancel{false};
    AXElement found;
    auto stuck = [&](std::atomic<bool> const& cancelled) {
        while (!release.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sawCancel = cancelled.load();
        return AXElement();
    };
    EXPECT_EQ(probe.probe(stuck, &found, std::chrono::milliseconds(50)), ScrollAreaProbe::Outcome::timedOut);
    EXPECT_TRUE(probe.busy());
    // While it runs, another probe finds nothing at once and starts no worker.
    EXPECT_EQ(probe.probe([](auto const&) { return AXElement(); }, &found), ScrollAreaProbe::Outcome::busy);
    EXPECT_EQ(probe.workersStarted(), 1);
    release = true;
    ASSERT_TRUE(waitFor([&] { return !probe.busy(); }, 2000));
    EXPECT_TRUE(sawCancel.load());
    EXPECT_EQ(probe.probe([](auto const&) { return AXElement(); }, &found), ScrollAreaProbe::Outcome::none);
    EXPECT_EQ(probe.workersStarted(), 2);
}

} // namespace
} // namespace Zonepicker
