/*
 * Drives CocoaWidgetView with synthetic Qt mouse, wheel and menu input and checks what arrives on
 * the core side. Two table tests call the static conversions directly; the others share a fixture
 * with a shown window widget and one child inside it. Input goes to a widget's Qt view, and
 * RecordingWidget keeps the core events it was handed, so a test reads the route and the converted
 * values from its events list. Flags such as takesPresses, takesWheel and throwsIn must be set
 * before the input is sent, as they decide how the recorder answers it.
 */
#include "editor/qt/widgets/CocoaWidgetView.h"

#include "editor/core/widgets/AutoscrollObserver.h"
#include "editor/qt/widgets/CocoaMenuItem.h"
#include "editor/qt/widgets/EventFailureAlert.h"
#include "qt/support/CocoaTestWidgets.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <gtest/gtest.h>

using VtEditor::CocoaWidgetView;
using VtEditor::MenuItem;
using VtEditor::Point;
using VtEditor::Rect;
using VtEditor::Widget;
using VtEditorCocoaTest::RecordingWidget;

namespace {

// The window refuses presses and wheels by default, so a test that wants the parent to take over
// switches that on itself.
class CocoaWidgetViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before the first widget is built, so this call comes
        // first.
        VtEditorCocoaTest::qtApplication();
        m_window = new RecordingWidget(Rect(100, 100, 400, 300), nullptr, Qt::black);
        m_window->takesPresses = false;
        m_window->takesWheel = false;
        VtEditorCocoaTest::showAndExpose(*m_window);
        // The child covers x 50 to 250 and y 40 to 140 of the window; a window point becomes a
        // child point by subtracting (50, 40), which the expected positions below rely on.
        m_child = new RecordingWidget(Rect(50, 40, 200, 100), m_window, Qt::white);
        // The window is already visible, and Qt does not show a child added to a visible parent
        // until it is asked to.
        m_child->view()->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        // An open menu and failure alerts are top-level widgets that could outlast the test and
        // upset the popup lookups and alert counts of the next one, so they go before the widgets
        // do.
        VtEditorCocoaTest::closeMenu(m_window->view());
        VtEditorCocoaTest::visibleFailureAlerts(true);
        // Only the window is deleted by hand; the child was created with it as parent.
        Widget::deleteWidget(m_window);
        QApplication::processEvents();
    }

    RecordingWidget* m_window = nullptr;
    RecordingWidget* m_child = nullptr;
};

// Reduces the records to their kinds, so that one comparison checks order and number of events
// together.
std::vector<std::string> names(std::vector<VtEditorCocoaTest::Recorded> const& events) {
    std::vector<std::string> result;
    for (auto const& event : events)
        result.push_back(event.what);
    return result;
}

// Each modifier has its own bit and combinations add up: Shift (1) with Control (4) gives 5, Meta
// (2) with Alt (8) gives 10.
TEST(CocoaModifierFlagsTest, QtModifiersBecomeTheCoreFlags) {
    struct Case {
        Qt::KeyboardModifiers modifiers;
        long flags;
    };
    Case const cases[] = {
        {Qt::ShiftModifier, 1},
        {Qt::MetaModifier, 2},
        {Qt::ControlModifier, 4},
        {Qt::AltModifier, 8},
        {Qt::ShiftModifier | Qt::ControlModifier, 5},
        {Qt::MetaModifier | Qt::AltModifier, 10},
        // Caps Lock is no modifier to Qt; the key pad and group switch states count nothing either.
        {Qt::NoModifier, 0},
        {Qt::KeypadModifier | Qt::GroupSwitchModifier, 0},
    };
    for (Case const& c : cases)
        EXPECT_EQ(CocoaWidgetView::convertModifierFlags(c.modifiers), c.flags) << c.modifiers.toInt();
}

// Qt counts 120 units of angle per wheel notch, so 240 becomes 2.0 steps and 60 becomes 0.5. With
// Shift, a vertical -120 comes out as deltaX -1.0 and deltaY 0; Control leaves the axis alone.
TEST(CocoaWheelTest, NotchesBecomeStepsAndShiftTurnsAVerticalWheelSideways) {
    struct Case {
        QPoint angleDelta;
        Qt::KeyboardModifiers modifiers;
        double deltaX;
        double deltaY;
        int flags;
    };
    Case const cases[] = {
        {QPoint(0, 240), Qt::NoModifier, 0.0, 2.0, 0},
        {QPoint(60, 0), Qt::NoModifier, 0.5, 0.0, 0},
        {QPoint(0, -120), Qt::ShiftModifier, -1.0, 0.0, 1},
        {QPoint(0, 120), Qt::ControlModifier, 0.0, 1.0, 4},
    };
    for (Case const& c : cases) {
        // The pixel delta is left null, so the angle delta is the only source for the steps.
        QWheelEvent const event(QPointF(1, 1), QPointF(1, 1), QPoint(), c.angleDelta, Qt::NoButton,
                                c.modifiers, Qt::NoScrollPhase, false);
        VtEditor::MouseWheelEvent const core = CocoaWidgetView::mouseWheelEvent(event);
        EXPECT_DOUBLE_EQ(core.deltaX, c.deltaX);
        EXPECT_DOUBLE_EQ(core.deltaY, c.deltaY);
        EXPECT_DOUBLE_EQ(core.deltaZ, 0.0);
        // Shift stays in the flags even though it has already been used to turn the axis.
        EXPECT_EQ(core.modifiers(), c.flags);
    }
}

TEST_F(CocoaWidgetViewTest, APressCarriesPositionFlagsTimeAndClickCount) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(12, 7), m_child->view()->mapToGlobal(QPointF(12, 7)),
                      Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    // Qt timestamps are in milliseconds and the core time is in seconds, hence 12.345 below.
    press.setTimestamp(12345);
    QApplication::sendEvent(m_child->view(), &press);
    ASSERT_EQ(m_child->events.size(), 1u);
    // This refers into the events list and is invalid once the list is cleared further down, so it
    // is read completely before that.
    auto const& down = m_child->events[0];
    EXPECT_EQ(down.what, "down");
    EXPECT_EQ(down.pos, Point(12, 7));
    EXPECT_EQ(down.modifiers, 5);
    EXPECT_DOUBLE_EQ(down.time, 12.345);
    EXPECT_EQ(down.clickCount, 1);

    // Ends the first gesture, so that the double click starts with no button held.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(12, 7),
                        m_child->view()->mapToGlobal(QPointF(12, 7)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(m_child->view(), &release);
    m_child->events.clear();
    VtEditorCocoaTest::doubleClick(m_child->view(), QPoint(20, 20));
    ASSERT_FALSE(m_child->events.empty());
    // Searched from the back because the click count of 2 belongs to the last down; earlier downs
    // of the same double click do not matter.
    auto lastDown = std::find_if(m_child->events.rbegin(), m_child->events.rend(),
                                 [](auto const& event) { return event.what == "down"; });
    ASSERT_NE(lastDown, m_child->events.rend());
    EXPECT_EQ(lastDown->clickCount, 2);
}

TEST_F(CocoaWidgetViewTest, TheWidgetThatTakesAPressGetsTheDragsAndTheRelease) {
    VtEditorCocoaTest::press(m_child->view(), QPoint(10, 10));
    // Dragged far outside the child, over the window.
    VtEditorCocoaTest::move(m_window->view(), QPoint(380, 280));
    // The move and the release are sent to the window's view, yet they must reach the child, which
    // took the press.
    VtEditorCocoaTest::release(m_window->view(), QPoint(380, 280));
    ASSERT_EQ(names(m_child->events), (std::vector<std::string>{"down", "dragged", "up"}));
    // Window point (380, 280) less the child's origin (50, 40) is (330, 240): positions stay in
    // child coordinates and are not clipped to its 200 by 100 size.
    EXPECT_EQ(m_child->events[1].pos, Point(330, 240));
    EXPECT_EQ(m_child->events[2].pos, Point(330, 240));
    EXPECT_EQ(names(m_window->events), std::vector<std::string>{});
}

TEST_F(CocoaWidgetViewTest, ARefusedPressGoesToTheParentAtItsPosition) {
    m_child->takesPresses = false;
    m_window->takesPresses = true;
    VtEditorCocoaTest::press(m_child->view(), QPoint(10, 10));
    VtEditorCocoaTest::move(m_window->view(), QPoint(70, 60));
    VtEditorCocoaTest::release(m_window->view(), QPoint(70, 60));
    // The child is offered the press first and records it even while refusing it; after that it
    // sees nothing more of the gesture.
    EXPECT_EQ(names(m_child->events), std::vector<std::string>{"down"});
    ASSERT_EQ(names(m_window->events), (std::vector<std::string>{"down", "dragged", "up"}));
    // The press at (10, 10) in the child is translated by the child's origin (50, 40) to (60, 50)
    // in the window.
    EXPECT_EQ(m_window->events[0].pos, Point(60, 50));
}

TEST_F(CocoaWidgetViewTest, ARefusedWheelGoesToTheParent) {
    m_child->takesWheel = false;
    m_window->takesWheel = true;
    VtEditorCocoaTest::move(m_child->view(), QPoint(10, 10));
    VtEditorCocoaTest::wheel(m_child->view(), QPoint(10, 10), QPoint(0, 120), Qt::ControlModifier);
    // The single event is the refused wheel; the move before it left no record because the child
    // has not asked for moves.
    ASSERT_EQ(m_child->events.size(), 1u);
    ASSERT_EQ(m_window->events.size(), 1u);
    EXPECT_EQ(m_window->events[0].what, "wheel");
    // For a wheel the recorder's pos holds the steps, not the place: 120 units make one vertical
    // step, so (0, 1), while the pointer is at (60, 50) in the window.
    EXPECT_EQ(m_window->events[0].pos, Point(0, 1));
    EXPECT_EQ(m_window->events[0].modifiers, 4);
}

TEST_F(CocoaWidgetViewTest, HoverReachesOnlyAWidgetThatAsksForMoves) {
    VtEditorCocoaTest::move(m_child->view(), QPoint(10, 10));
    EXPECT_TRUE(m_child->events.empty());
    m_child->setReceivesMouseMoveEvents(true);
    m_child->setImpResizeEventHandler(nullptr);
    VtEditorCocoaTest::move(m_child->view(), QPoint(20, 15));
    ASSERT_FALSE(m_child->events.empty());
    EXPECT_EQ(m_child->events.back().what, "moved");
    EXPECT_EQ(m_child->events.back().pos, Point(20, 15));
}

// The drag first goes to x 10, still inside the child, where the amount is already -20. It then
// returns to the middle and ends at child x 220, which is 20 past the right edge at 200 and gives
// 20.
TEST_F(CocoaWidgetViewTest, DraggingPastTheMarginOrTheRightEdgeAutoscrolls) {
    VtEditorCocoaTest::Scroller scroller;
    m_child->setAutoscrollObserver(&scroller);
    VtEditorCocoaTest::press(m_child->view(), QPoint(100, 10));
    VtEditorCocoaTest::move(m_child->view(), QPoint(10, 10));
    VtEditorCocoaTest::move(m_child->view(), QPoint(100, 10));
    // Written as child origin plus child x, so 270 in the window is 220 in the child.
    VtEditorCocoaTest::move(m_window->view(), QPoint(50 + 220, 50));
    VtEditorCocoaTest::release(m_window->view(), QPoint(50 + 220, 50));
    // A slow machine may let the drag resting past an edge repeat itself in between.
    ASSERT_FALSE(scroller.amounts.empty());
    // Splits the amounts at the first rightward one. Both parts must be non-empty and uniform,
    // which also shows that the stop in the middle added no other amount, however often either
    // edge repeated.
    auto const firstRight = std::find(scroller.amounts.begin(), scroller.amounts.end(), 20.0);
    ASSERT_NE(firstRight, scroller.amounts.begin());
    ASSERT_NE(firstRight, scroller.amounts.end());
    EXPECT_TRUE(
        std::all_of(scroller.amounts.begin(), firstRight, [](double amount) { return amount == -20.0; }));
    EXPECT_TRUE(
        std::all_of(firstRight, scroller.amounts.end(), [](double amount) { return amount == 20.0; }));
}

TEST_F(CocoaWidgetViewTest, ARightPressOpensTheCoreMenuBroughtUpToDateAndEnabledByItsTests) {
    int done = 0;
    bool allowed = false;
    // The last argument is the test that decides whether the item is enabled. It captures allowed
    // by reference, so changing the variable later changes its answer.
    MenuItem* first = m_child->addMenuItem(
        "First", [&] { ++done; }, [&] { return allowed; });
    m_child->addMenuSeparator();
    MenuItem* last = m_child->addMenuItem(
        "Last", [] {}, nullptr);
    MenuItem* middle = m_child->addMenuItemAfterMenuItem(
        first, "Middle", [] {}, nullptr);
    // The separator counts as an item and takes an index: First 0, Middle 1, separator 2, Last 3.
    // An index past the end gives null.
    EXPECT_EQ(m_child->numberOfMenuItems(), 4);
    EXPECT_EQ(m_child->menuItemAtIndex(1), middle);
    EXPECT_EQ(m_child->menuItemAtIndex(3), last);
    EXPECT_EQ(m_child->menuItemAtIndex(4), nullptr);

    VtEditorCocoaTest::press(m_child->view(), QPoint(30, 20), Qt::RightButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // The widget gets its chance to update the menu once per opening, and the press itself is
    // recorded as well.
    EXPECT_EQ(m_child->menuUpdates, 1);
    EXPECT_EQ(m_child->events.back().pos, Point(30, 20));
    EXPECT_EQ(m_child->events.back().clickCount, 1);
    QStringList titles;
    for (QAction* action : menu->actions())
        titles << action->text();
    EXPECT_EQ(titles, (QStringList{"First", "Middle", "", "Last"}));
    // First is disabled because its test returns false; Middle was given no test and so is
    // enabled.
    EXPECT_FALSE(menu->actions()[0]->isEnabled());
    EXPECT_TRUE(menu->actions()[1]->isEnabled());
    VtEditorCocoaTest::closeMenu(m_child->view());

    // The enabling tests are asked again at each opening, so the same item now comes up enabled.
    // The popup is looked up afresh instead of reusing the earlier pointer.
    allowed = true;
    VtEditorCocoaTest::press(m_child->view(), QPoint(30, 20), Qt::RightButton);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions()[0]->isEnabled());
    menu->actions()[0]->trigger();
    EXPECT_EQ(done, 1);
    VtEditorCocoaTest::closeMenu(m_child->view());

    // Removal by title reports whether something was found, so the second try returns false.
    // Removing Last by pointer then leaves First and the separator.
    EXPECT_TRUE(m_child->removeMenuItem("Middle"));
    EXPECT_FALSE(m_child->removeMenuItem("Middle"));
    EXPECT_TRUE(m_child->removeMenuItem(last));
    EXPECT_EQ(m_child->numberOfMenuItems(), 2);
    m_child->setMenuItemName(0, "Renamed");
    EXPECT_EQ(m_child->menuItemAtIndex(0)->title(), "Renamed");
}

// A context menu's actions are made when it is first made: a menu edited before that opens with
// what one edited while made shows, items, separators, titles, check marks, enabled states and
// actions alike.
TEST_F(CocoaWidgetViewTest, AMenuEditedBeforeItIsMadeOpensAsOneEditedAfter) {
    struct Shown {
        QString title;
        bool separator;
        bool checkable;
        bool checked;
        bool enabled;
        bool operator==(Shown const&) const = default;
    };
    // Traced: Cut, Copy, separator, Paste; Trim goes in after Cut, Split at the end, and Copy is
    // removed, leaving five. Paste is Mixed, which the Qt action shows as checked just like On;
    // Cut Clip is disabled by its test.
    std::vector<Shown> const expected = {
        {"Cut Clip", false, false, false, false}, {"Trim", false, true, true, true},
        {"", true, false, false, true},           {"Paste", false, true, true, true},
        {"Split", false, false, false, true},
    };
    // Runs the same edits twice: once after the menu has been opened with Cut alone, once with no
    // earlier opening. The trailing madeFirst in the checks tells which pass failed.
    for (bool const madeFirst : {true, false}) {
        // Each pass has a widget of its own, placed below the fixture's child, which ends at y
        // 140.
        auto* widget = new RecordingWidget(Rect(50, 150, 200, 100), m_window, Qt::white);
        widget->view()->show();
        int pasted = 0;
        MenuItem* cut = widget->addMenuItem(
            "Cut", [] {}, [] { return false; });
        if (madeFirst) {
            VtEditorCocoaTest::press(widget->view(), QPoint(30, 20), Qt::RightButton);
            ASSERT_NE(qobject_cast<QMenu*>(QApplication::activePopupWidget()), nullptr);
            VtEditorCocoaTest::closeMenu(widget->view());
        }
        MenuItem* copy = widget->addMenuItem(
            "Copy", [] {}, nullptr);
        widget->addMenuSeparator();
        MenuItem* paste = widget->addMenuItem(
            "Paste", [&] { ++pasted; }, [] { return true; });
        MenuItem* trim = widget->addMenuItemAfterMenuItem(
            cut, "Trim", [] {}, nullptr);
        // Index -1 appends, which is why Split is expected last.
        widget->addMenuItemAtIndex(
            "Split", [] {}, nullptr, -1);
        widget->setMenuItemName(0, "Cut Clip");
        trim->setState(MenuItem::On);
        copy->setState(MenuItem::On);
        paste->setState(MenuItem::Mixed);
        EXPECT_TRUE(widget->removeMenuItem(copy)) << madeFirst;
        // The item itself still tells Mixed from On, though the Qt action does not.
        EXPECT_EQ(paste->state(), MenuItem::Mixed) << madeFirst;
        EXPECT_EQ(trim->state(), MenuItem::On) << madeFirst;
        EXPECT_EQ(widget->menuItemAtIndex(0)->title(), "Cut Clip") << madeFirst;
        EXPECT_EQ(widget->numberOfMenuItems(), 5) << madeFirst;

        VtEditorCocoaTest::press(widget->view(), QPoint(30, 20), Qt::RightButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << madeFirst;
        std::vector<Shown> shown;
        for (QAction* action : menu->actions())
            shown.push_back({action->text(), action->isSeparator(), action->isCheckable(),
                             action->isChecked(), action->isEnabled()});
        EXPECT_TRUE(shown == expected) << madeFirst;
        // Action 3 is Paste, since the separator takes index 2; running it shows that the action
        // stayed with its item through the edits.
        menu->actions().value(3)->trigger();
        EXPECT_EQ(pasted, 1) << madeFirst;
        VtEditorCocoaTest::closeMenu(widget->view());
        Widget::deleteWidget(widget);
        QApplication::processEvents();
    }
}

TEST_F(CocoaWidgetViewTest, AViewWithoutMenuLeavesTheRightPressToItsParent) {
    m_window->addMenuItem(
        "Of the window", [] {}, nullptr);
    VtEditorCocoaTest::press(m_child->view(), QPoint(30, 20), Qt::RightButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().value(0)->text(), "Of the window");
    EXPECT_EQ(m_window->menuUpdates, 1);
    // The press at (30, 20) in the child is (80, 60) in the window. The window opens its menu
    // although its takesPresses is false.
    EXPECT_EQ(m_window->events.back().pos, Point(80, 60));
}

TEST_F(CocoaWidgetViewTest, MenuItemStatesMapOffOnAndMixed) {
    MenuItem* item = m_child->addMenuItem(
        "Item", [] {}, nullptr);
    // Off comes last, so it is set on an item that is Mixed and cannot pass merely because nothing
    // changed.
    for (MenuItem::State state : {MenuItem::On, MenuItem::Mixed, MenuItem::Off}) {
        item->setState(state);
        EXPECT_EQ(item->state(), state);
    }
    item->setState(MenuItem::On);
    EXPECT_TRUE(static_cast<VtEditor::CocoaMenuItem*>(item)->menuItem()->isChecked());
}

// One escaping a Qt event handler would end the program: each is caught, logged and shown once per
// gesture.
TEST_F(CocoaWidgetViewTest, AnExceptionFromAHandlerIsShownOncePerGestureAndTheEditorGoesOn) {
    // Both drags throw but only one alert may appear, and the up must still arrive. The recorder
    // notes an event before throwing, so both drags are in the list.
    m_child->throwsIn = "dragged";
    VtEditorCocoaTest::press(m_child->view(), QPoint(10, 10));
    VtEditorCocoaTest::move(m_child->view(), QPoint(20, 10));
    VtEditorCocoaTest::move(m_child->view(), QPoint(30, 10));
    VtEditorCocoaTest::release(m_child->view(), QPoint(30, 10));
    EXPECT_EQ(names(m_child->events), (std::vector<std::string>{"down", "dragged", "dragged", "up"}));
    EXPECT_EQ(VtEditorCocoaTest::visibleFailureAlerts(), 1);
    // The alert is a top-level widget, found by its object name; its text and its only button are
    // checked here.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == "operationFailureAlert" && top->isVisible()) {
            auto* box = qobject_cast<QMessageBox*>(top);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), QString(VtEditor::EventFailureAlert::message));
            ASSERT_EQ(box->buttons().size(), 1);
            EXPECT_EQ(box->buttons()[0]->text(), "Close");
        }
    }
    // Passing true also dismisses the alerts, so the counts below start from zero.
    VtEditorCocoaTest::visibleFailureAlerts(true);

    // Presses, wheels and menu actions are guarded as well; each is a gesture of its own.
    m_child->throwsIn = "down";
    VtEditorCocoaTest::press(m_child->view(), QPoint(10, 10));
    VtEditorCocoaTest::release(m_child->view(), QPoint(10, 10));
    EXPECT_EQ(VtEditorCocoaTest::visibleFailureAlerts(true), 1);

    m_child->throwsIn = "wheel";
    VtEditorCocoaTest::wheel(m_child->view(), QPoint(10, 10), QPoint(0, 120));
    EXPECT_EQ(VtEditorCocoaTest::visibleFailureAlerts(true), 1);

    // throwsIn is still "wheel" here, so the right press goes through and the one alert counted
    // below comes from the menu action.
    m_child->addMenuItem(
        "Fails", [] { throw std::runtime_error("menu action failed"); }, nullptr);
    VtEditorCocoaTest::press(m_child->view(), QPoint(30, 20), Qt::RightButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    menu->actions()[0]->trigger();
    VtEditorCocoaTest::closeMenu(m_child->view());
    EXPECT_EQ(VtEditorCocoaTest::visibleFailureAlerts(true), 1);
}

// A menu action may delete the widget whose menu it is (Ripple Delete removes the clip).
TEST_F(CocoaWidgetViewTest, AMenuActionMayDeleteItsOwnWidget) {
    // Sits in the window's top left corner, clear of the fixture's child, so the press reaches
    // this widget.
    auto* doomed = new RecordingWidget(Rect(0, 0, 50, 20), m_window);
    doomed->view()->show();
    bool ran = false;
    doomed->addMenuItem(
        "Delete",
        [&] {
            // Set before the deletion, because the running action belongs to the widget's menu and
            // its captures should not be used once the widget is gone.
            ran = true;
            Widget::deleteWidget(doomed);
        },
        nullptr);
    VtEditorCocoaTest::press(doomed->view(), QPoint(5, 5), Qt::RightButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // The widget is destroyed while this call is still running, so neither it nor the menu is used
    // afterwards.
    menu->actions()[0]->trigger();
    EXPECT_TRUE(ran);
    // Lets work left pending by the deletion run, so that a failure there would show up in the
    // alert count.
    QApplication::processEvents();
    EXPECT_EQ(VtEditorCocoaTest::visibleFailureAlerts(), 0);
}

} // namespace
