// The window under the mouse in the frozen list: transparent parts and missing pictures let the window
// behind show through, the selecting program's own windows, the desktop and the Dock are passed over;
// the keys of the selection.
#include "support/CoreOnScreens.h"
#include "support/TestProcess.h"
#include "zonecommon/hud/KryHoverButton.h"
#include "zonecommon/windows/WindowLevels.h"
#include "zonepicker/entry/CaptureOptions.h"
#include "zonepicker/entry/SelectionDefaults.h"
#include "zonepicker/view/CGZonepickerView.h"
#include "zonepicker/windows/WindowFilters.h"

#include <QImage>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace Zonepicker {
namespace {

using Zonecommon::WindowInfo;
using ZonepickerTest::CoreOnScreens;
using ZonepickerTest::oneScreen;

WindowInfo window(int32_t id, QRectF frame, QImage picture, QString app = QStringLiteral("App"),
                  int32_t level = Zonecommon::WindowLevel::normal, int32_t pid = 4242) {
    WindowInfo made;
    made.setWindowID(id);
    made.setFrame(frame);
    made.setImage(std::move(picture));
    made.setAppName(app);
    made.setName(app);
    made.setWindowLevel(level);
    made.setOwnerPID(pid);
    return made;
}

QImage solid(QSize size, QColor colour) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(colour);
    return picture;
}

class WindowsUnderMouseTest : public ::testing::Test {
protected:
    void SetUp() override { ZP_REQUIRE_DISPLAY(); }
};

TEST_F(WindowsUnderMouseTest, TheFrontMostWindowThatShowsSomethingThere) {
    // Front to back: one with a clear left half (its shadow, say), one without a picture, ours, a dock
    // and a normal window behind them all.
    QImage shadowed = solid({200, 200}, Qt::blue);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 100; ++x)
            shadowed.setPixel(x, y, 0);
    std::vector<WindowInfo> windows{
        window(1, {100, 100, 200, 200}, shadowed),
        window(2, {400, 100, 200, 200}, QImage()),
        window(3, {700, 100, 200, 200}, solid({200, 200}, Qt::red), QStringLiteral("Ours"),
               Zonecommon::WindowLevel::normal, int32_t(::getpid())),
        window(4, {1000, 100, 200, 200}, solid({200, 200}, Qt::gray), QStringLiteral("Panel"),
               Zonecommon::WindowLevel::dock),
        window(5, {0, 0, 1920, 1000}, solid({1920, 1000}, Qt::green)),
    };
    CoreOnScreens picker(oneScreen(), CaptureOptions::create(), windows);
    Zonepicker& core = picker.core();
    struct Case {
        QPointF point;
        int32_t id;
    };
    for (auto const& c : std::vector<Case>{{{250, 150}, 1},
                                           {{150, 150}, 5},
                                           {{500, 150}, 5},
                                           {{800, 150}, 5},
                                           {{1100, 150}, 5},
                                           {{1500, 1050}, -1}})
        EXPECT_EQ(core.getWindowIdForPoint(c.point), c.id) << c.point.x() << "," << c.point.y();
    // Over the bare desktop: no window, no program, everything.
    EXPECT_EQ(core.getPIDForPoint({1500, 1050}), -1);
    EXPECT_EQ(core.getWindowRectForPoint({1500, 1050}), infiniteRect());
    EXPECT_EQ(core.getPIDForPoint({250, 150}), 4242);
    // The right and top edges belong to the window beyond.
    EXPECT_EQ(core.getWindowIdForPoint({300, 150}), 5);
    EXPECT_EQ(core.getWindowIdForPoint({250, 300}), 5);
    // The frames in front of a window, transparent ones left out.
    EXPECT_EQ(core.listOfRectsInFrontOfWindow(3), (std::vector<QRectF>{{100, 100, 200, 200}}));
    EXPECT_EQ(core.listOfRectsInFrontOfWindow(99).size(), 5u);
    // A missing picture reads as clear.
    EXPECT_EQ(Zonepicker::getPixelAtPoint({1, 1}, QImage()).alphaF(), 0.0f);
    EXPECT_EQ(Zonepicker::getPixelAtPoint({150, 150}, shadowed).alphaF(), 1.0f);
    // Pixels count from the picture's lower left.
    QImage rows = solid({10, 10}, Qt::black);
    rows.setPixel(0, 9, qRgb(255, 0, 0));
    EXPECT_EQ(Zonepicker::getPixelAtPoint({0, 0}, rows).redF(), 1.0f);
}

TEST_F(WindowsUnderMouseTest, HoveringSelectsTheWindowCutToItsScreenAndFirefoxOffersItsWholeArea) {
    std::vector<WindowInfo> windows{window(7, {1800, 500, 400, 300}, solid({400, 300}, Qt::blue), "Firefox")};
    auto options = CaptureOptions::create();
    options->setShowScrollAreas(true);
    CoreOnScreens picker(oneScreen(), options, windows);
    picker.pollAt({1850, 600});
    EXPECT_EQ(picker.core().currentSelectionRect(), QRectF(1800, 500, 120, 300));
    EXPECT_EQ(picker.core().possibleScrollDirection(), 4);
    EXPECT_FALSE(picker.core().currentUIElement());
    // Direction 4 offers the entire-area button only; "x" wants direction 3.
    auto buttons = picker.core().view(0)->scrollButtons();
    EXPECT_TRUE(buttons[0]->isHidden());
    EXPECT_FALSE(buttons[2]->isHidden());
    QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    picker.core().keyDown(&x);
    EXPECT_FALSE(x.isAccepted());
    EXPECT_TRUE(picker.listener().calls.empty());
    // Its button reports the window and the whole area, without an element.
    picker.core().scrollBoth();
    ASSERT_EQ(picker.listener().calls.size(), 0u) << "a listener without the optional callback hears nothing";
    EXPECT_TRUE(picker.core().ended());
}

TEST_F(WindowsUnderMouseTest, OverAScrollButtonTheCrosshairMakesWayForThePointer) {
    std::vector<WindowInfo> windows{window(7, {1400, 500, 400, 300}, solid({400, 300}, Qt::blue), "Firefox")};
    for (bool video : {false, true}) {
        auto options = CaptureOptions::create();
        options->setShowScrollAreas(true);
        options->setVideoMode(video);
        CoreOnScreens picker(oneScreen(), options, windows);
        CGZonepickerView* view = picker.core().view(0);
        picker.pollAt({1500, 600});
        auto* both = view->scrollButtons()[2];
        ASSERT_FALSE(both->isHidden());
        QRectF const button = view->buttonFrame(both);
        Qt::CursorShape const cursor = view->baseCursor();
        picker.pollAt(button.center());
        // In video mode the crosshair stays, as the scroll buttons are not for video.
        EXPECT_EQ(view->crosshairLayer()->horizontalLine()->isHidden(), !video) << video;
        EXPECT_EQ(view->baseCursor(), video ? cursor : Qt::PointingHandCursor) << video;
        EXPECT_FALSE(view->scrollTips()[2]->isHidden());
        picker.pollAt({1500, 600});
        EXPECT_FALSE(view->crosshairLayer()->horizontalLine()->isHidden());
        EXPECT_TRUE(view->scrollTips()[2]->isHidden() || video);
    }
}

TEST_F(WindowsUnderMouseTest, KeysToggleTheMagnifierAndGuidesAskForThePromptAndPassTheRestOn) {
    auto options = CaptureOptions::create();
    CoreOnScreens picker(oneScreen(), options);
    auto key = [&](Qt::Key code, char const* text) {
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier, QString::fromLatin1(text));
        event.setAccepted(true);
        picker.core().keyDown(&event);
        return event.isAccepted();
    };
    bool const magnifier = SelectionDefaults::boolForKey(SelectionDefaults::showMagnifier);
    EXPECT_TRUE(key(Qt::Key_M, "M"));
    EXPECT_EQ(SelectionDefaults::boolForKey(SelectionDefaults::showMagnifier), !magnifier);
    EXPECT_TRUE(key(Qt::Key_M, "m"));
    EXPECT_EQ(SelectionDefaults::boolForKey(SelectionDefaults::showMagnifier), magnifier);
    // "g" is swallowed unless the options allow it.
    bool const guides = SelectionDefaults::boolForKey(SelectionDefaults::showSizeGuide);
    EXPECT_TRUE(key(Qt::Key_G, "g"));
    EXPECT_EQ(SelectionDefaults::boolForKey(SelectionDefaults::showSizeGuide), guides);
    options->setAllowToggleAspectGuides(true);
    EXPECT_TRUE(key(Qt::Key_G, "G"));
    EXPECT_EQ(SelectionDefaults::boolForKey(SelectionDefaults::showSizeGuide), !guides);
    EXPECT_TRUE(key(Qt::Key_G, "g"));
    // Without help "h" goes on, and so does anything else.
    EXPECT_FALSE(key(Qt::Key_H, "h"));
    EXPECT_FALSE(key(Qt::Key_Q, "q"));
    EXPECT_FALSE(key(Qt::Key_R, "r"));
    EXPECT_TRUE(picker.listener().calls.empty());
    // "s" ends the selection for the accessibility prompt: nothing for a listener without it.
    EXPECT_TRUE(key(Qt::Key_S, "s"));
    EXPECT_TRUE(picker.core().ended());
    EXPECT_TRUE(picker.listener().calls.empty());
}

TEST_F(WindowsUnderMouseTest, AClickWithThePostStepKeepsTheWindowsRectangleUnchanged) {
    std::vector<WindowInfo> windows{window(9, {1700, 100, 400, 300}, solid({400, 300}, Qt::blue))};
    auto options = CaptureOptions::create();
    options->setDoPostSelection(true);
    CoreOnScreens picker(oneScreen(), options, windows);
    picker.pollAt({1800, 200});
    picker.press({1800, 200});
    picker.release({1800, 200});
    EXPECT_EQ(picker.core().currentSelectionRect(), QRectF(1700, 100, 220, 300));
    EXPECT_FALSE(picker.core().windowSelectionMode());
    EXPECT_TRUE(picker.listener().calls.empty());
    picker.core().select();
    ASSERT_EQ(picker.listener().calls.size(), 1u);
    EXPECT_EQ(picker.listener().calls[0].rect, QRectF(1700, 100, 220, 300));
}

TEST_F(WindowsUnderMouseTest, RedoStartsAgainInWindowMode) {
    auto options = CaptureOptions::create();
    options->setDoPostSelection(true);
    CoreOnScreens picker(oneScreen(), options);
    picker.pollAt({100, 100});
    picker.press({100, 100});
    picker.dragTo({200, 150});
    picker.dragTo({300, 200});
    picker.release({300, 200});
    EXPECT_FALSE(picker.core().windowSelectionMode());
    EXPECT_TRUE(picker.core().postStepPending());
    picker.core().redoSelection();
    EXPECT_TRUE(picker.core().windowSelectionMode());
    EXPECT_FALSE(picker.core().didModifyRect());
    EXPECT_EQ(picker.core().mouseDownCursorRectIndex(), -1);
    // The next poll sees a change even at the old place, and selects the screen again.
    picker.pollAt({300, 200});
    EXPECT_EQ(picker.core().currentSelectionRect(), QRectF(0, 0, 1920, 1080));
    picker.core().cancelSelection();
    ASSERT_EQ(picker.listener().calls.size(), 1u);
    EXPECT_EQ(picker.listener().calls[0].name, QStringLiteral("selectionCancelled"));
}

// The bounds of the selection's green outline in a picture of the overlay; empty when none shows.
QRect outlineIn(QImage const& picture) {
    QRect bounds;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            QRgb const pixel = picture.pixel(x, y);
            if (qGreen(pixel) > 180 && qRed(pixel) < 90 && qBlue(pixel) < 90)
                bounds |= QRect(x, y, 1, 1);
        }
    return bounds;
}

// The first window under the pointer is outlined where it stands in every picture from the first poll
// on, and so is the bare screen, all a Wayland client knows of (its outline lies just beyond the screen's
// edges): no outline grows in from the screen's lower left corner, its edges crossing the screen like a
// second crosshair. From that window to the next the outline moves.
TEST_F(WindowsUnderMouseTest, TheFirstOutlineStandsAtItsWindowAtOnceAndMovesToTheNext) {
    // On an 800 x 600 screen, the outline 2 points wide just outside the window, in the picture's rows
    // running downward.
    QRectF const first(200, 150, 300, 200), second(550, 100, 200, 300);
    auto shown = [](QRectF frame) {
        return QRect(int(frame.x()) - 2, 600 - int(frame.y() + frame.height()) - 2, int(frame.width()) + 4,
                     int(frame.height()) + 4);
    };
    struct Case {
        char const* name;
        std::vector<WindowInfo> windows;
        QRect outline;
    };
    for (auto const& c : std::vector<Case>{
             {"a window",
              {window(1, first, solid({300, 200}, Qt::blue)), window(2, second, solid({200, 300}, Qt::blue))},
              shown(first)},
             {"the bare screen", {}, QRect()}}) {
        auto options = CaptureOptions::create();
        options->setSelectionColor(QColor(0, 255, 0));
        options->setSelectionLineWidth(2);
        CoreOnScreens picker(oneScreen(800, 600), options, c.windows);
        CGZonepickerView* view = picker.core().view(0);
        picker.pollAt({300, 250});
        int pictures = 0;
        std::optional<QRect> off;
        ASSERT_TRUE(waitFor([&] {
            QRect const outline = outlineIn(view->renderedImage());
            if (outline != c.outline && !off)
                off = outline;
            ++pictures;
            return !view->animator().running();
        })) << c.name;
        EXPECT_FALSE(off) << c.name << ": " << pictures << " pictures, one with "
                          << (off && !off->isEmpty()
                                  ? "the outline at (" + std::to_string(off->x()) + ", " +
                                        std::to_string(off->y()) + ") " + std::to_string(off->width()) +
                                        " x " + std::to_string(off->height())
                                  : std::string("no outline"));
        if (c.windows.empty())
            continue;
        picker.pollAt({650, 250});
        EXPECT_EQ(outlineIn(view->renderedImage()), shown(first)) << "it moves from the first window";
        ASSERT_TRUE(waitFor([&] { return !view->animator().running(); }));
        EXPECT_EQ(outlineIn(view->renderedImage()), shown(second));
    }
}

// Run in a process of its own by the test below, its accessibility bus gone: scrolling areas are
// offered, none can be found, and the selection follows the windows as ever.
TEST_F(WindowsUnderMouseTest, DISABLED_WithoutAnAccessibilityBus) {
    ASSERT_FALSE(Zonepicker::accessibilityEnabled());
    std::vector<WindowInfo> windows{window(9, {500, 100, 400, 300}, solid({400, 300}, Qt::blue))};
    auto options = CaptureOptions::create();
    options->setShowScrollAreas(true);
    CoreOnScreens picker(oneScreen(), options, windows);
    picker.pollAt({600, 200});
    EXPECT_EQ(picker.core().currentSelectionRect(), QRectF(500, 100, 400, 300));
    EXPECT_FALSE(picker.core().currentUIElement());
    EXPECT_EQ(picker.core().possibleScrollDirection(), 0);
    EXPECT_EQ(picker.core().probe().workersStarted(), 0);
    picker.press({600, 200});
    picker.release({600, 200});
    EXPECT_TRUE(picker.core().ended());
}

TEST(WithoutAccessibilityBus, TheSelectionGoesOn) {
    char self[4096] = {};
    ssize_t const length = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
    ASSERT_GT(length, 0);
    std::string output;
    int const status = KryCaptureTest::runProgram(
        {self, "--gtest_filter=WindowsUnderMouseTest.DISABLED_WithoutAnAccessibilityBus",
         "--gtest_also_run_disabled_tests"},
        {{"AT_SPI_BUS_ADDRESS", "unix:path=/nonexistent/at-spi-bus"}}, &output);
    if (output.find("[  SKIPPED ]") != std::string::npos)
        GTEST_SKIP() << output;
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

} // namespace
} // namespace Zonepicker
