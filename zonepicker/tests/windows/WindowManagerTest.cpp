// The per-screen selection windows: which screens get one by the layout default, and the pointer poll.
#include "support/CoreOnScreens.h"
#include "zonepicker/entry/CaptureOptions.h"
#include "zonepicker/entry/SelectionDefaults.h"
#include "zonepicker/view/CGZonepickerView.h"
#include "zonepicker/windows/MultiScreenWindowManager.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace Zonepicker {
namespace {

using ZonepickerTest::oneScreen;
using ZonepickerTest::sideBySide;

// Both overrides only record and never call the base, so a test can tell from the vector and the
// counter which of the two callbacks each poll chose. The inherited constructors let it be built
// exactly like the real manager.
class CountingManager : public MultiScreenWindowManager {
public:
    using MultiScreenWindowManager::MultiScreenWindowManager;
    void polledMouseLocationChangedWithPoint(QPointF point) override { changes.push_back(point); }
    void polledLocationUnchanged() override { ++unchanged; }
    std::vector<QPointF> changes;
    int unchanged = 0;
};

class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ZP_REQUIRE_DISPLAY(); }
    // Runs even when a fatal assertion ends a test early, so a stored mode can't leak into the
    // next test. The test's local managers are already destroyed by then.
    void TearDown() override {
        SelectionDefaults::removeKey(SelectionDefaults::displayDebugMode);
        ZonepickerTest::deleteLeftWindows();
    }
    std::unique_ptr<CountingManager> make(Zonecommon::ScreenList screens) {
        return std::make_unique<CountingManager>(CGZonepickerView::factory(), CaptureOptions::create(),
                                                 screens);
    }
};

TEST_F(WindowManagerTest, TheLayoutDefaultChoosesTheScreensThatGetAWindow) {
    struct Case {
        // nullopt means the key is absent, which is a different case from a stored "0".
        std::optional<QString> mode;
        bool twoScreens;
        // Expected frames in screen order, with y growing upwards from the bottom; an empty list
        // means no window at all.
        std::vector<QRectF> frames;
    };
    // With two screens, "1" and "2" pick a single screen, while "0" and "5" give windows on both.
    // "-1" depends on the screen count: the whole first screen when there are two, but a 640 by
    // 540 corner (1920 / 3, 1080 / 2) when there is one. Text that isn't a number acts like an
    // absent key.
    for (auto const& c : std::vector<Case>{
             {std::nullopt, false, {{0, 0, 1920, 1080}}},
             {QStringLiteral("0"), true, {{0, 0, 1440, 900}, {1440, 0, 1920, 1080}}},
             {QStringLiteral("5"), true, {{0, 0, 1440, 900}, {1440, 0, 1920, 1080}}},
             {QStringLiteral("1"), true, {{0, 0, 1440, 900}}},
             {QStringLiteral("2"), true, {{1440, 0, 1920, 1080}}},
             {QStringLiteral("-1"), true, {{0, 0, 1440, 900}}},
             {QStringLiteral("-1"), false, {{0, 0, 640, 540}}},
             {QStringLiteral("-2"), false, {}},
             {QStringLiteral("-3"), false, {{0, 0, 640, 540}}},
             {QStringLiteral("not a number"), false, {{0, 0, 1920, 1080}}},
         }) {
        // The setting outlives each pass of the loop, so a case without a mode has to remove the
        // key rather than just skip the write.
        if (c.mode)
            QSettings().setValue(SelectionDefaults::displayDebugMode, *c.mode);
        else
            SelectionDefaults::removeKey(SelectionDefaults::displayDebugMode);
        auto manager = make(c.twoScreens ? sideBySide() : oneScreen());
        EXPECT_EQ(manager->windowFrames(), c.frames) << (c.mode ? c.mode->toStdString() : "none");
        EXPECT_EQ(manager->views().size(), c.frames.size());
    }
    // A third of the screen wide and half high, at its lower left: root pixels from the top left.
    QSettings().setValue(SelectionDefaults::displayDebugMode, -1);
    // The mode is stored as an integer here and as text in the table; both must read the same. The
    // frame's bottom edge at 0 becomes a top edge at 1080 - 540 = 540.
    auto small = make(oneScreen());
    ASSERT_EQ(small->windows().size(), 1u);
    EXPECT_EQ(small->windows()[0]->geometry(), QRect(0, 540, 640, 540));
}

TEST_F(WindowManagerTest, APollReadsThePointerOnePointDownAndReportsOnlyChanges) {
    auto manager = make(oneScreen());
    QPointF location(100.7, 200.2);
    // The lambda captures by reference, so assigning to location below changes what the next poll
    // reads.
    manager->setMouseLocationSource([&] { return location; });
    manager->startPollingMouseLocation();
    // The first poll happens at once.
    ASSERT_EQ(manager->changes.size(), 1u);
    // The fraction is dropped and y goes down by one: 200.2 gives 199.
    EXPECT_EQ(manager->changes[0], QPointF(100, 199));
    manager->pollMouse();
    manager->pollMouse();
    EXPECT_EQ(manager->changes.size(), 1u);
    EXPECT_EQ(manager->unchanged, 2);
    location = QPointF(-3.5, 10);
    manager->pollMouse();
    // Truncation is towards zero, so -3.5 gives -3, where rounding down would give -4.
    EXPECT_EQ(manager->changes.back(), QPointF(-3, 9));
    EXPECT_TRUE(manager->polling());
    manager->stopPollingMouseLocation();
    EXPECT_FALSE(manager->polling());
}

TEST_F(WindowManagerTest, WindowsFollowTheMouseEventsFlagAndTheirViewsReportToTheManager) {
    auto manager = make(sideBySide());
    manager->setWindowsIgnoresMouseEvents(true);
    EXPECT_TRUE(manager->windowsIgnoresMouseEvents());
    manager->setWindowsIgnoresMouseEvents(false);
    EXPECT_FALSE(manager->windowsIgnoresMouseEvents());
    for (SelectorView* view : manager->views())
        EXPECT_EQ(view->nextResponder(), manager.get());
    EXPECT_EQ(manager->views()[1]->windowOrigin(), QPointF(1440, 0));
    // The second screen's window sits right of the first in root pixels, bottoms level.
    EXPECT_EQ(manager->windows()[1]->geometry(), QRect(1440, -180, 1920, 1080));
}

} // namespace
} // namespace Zonepicker
