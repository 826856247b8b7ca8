// The scroll area, the scroll bar, the splitter and the pages, made by the factory and driven
// through their core interfaces and real input.
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/widgets/CocoaScrollAreaWidget.h"
#include "editor/qt/widgets/CocoaScrollBarWidget.h"
#include "editor/qt/widgets/CocoaSplitterWidget.h"
#include "editor/qt/widgets/CocoaStackedWidget.h"
#include "qt/support/CocoaTestWidgets.h"
#include "qt/support/ControlsTestSupport.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

using VtEditor::CocoaWidget;
using VtEditor::CocoaWidgetFactory;
using VtEditor::Rect;
using VtEditor::Size;
using VtEditor::Widget;
using VtEditorCocoaTest::RecordingWidget;

namespace {

class CocoaScrollingTest : public VtEditorCocoaTest::ControlsTestWindow {
protected:
    static QColor pixel(QWidget* view, QPoint const& at) { return view->grab().toImage().pixelColor(at); }
};

struct RecordingObserver : VtEditor::ScrollAreaObserver {
    std::vector<double> values;
    void scrollAreaVerticalChanged(double value) override { values.push_back(value); }
};

// A scroll area of 200 × 100 over content 300 wide and 400 high.
struct ScrolledContent {
    VtEditor::CocoaScrollAreaWidget* area;
    RecordingWidget* content;
};

ScrolledContent makeScrolledContent(CocoaWidgetFactory& factory, Widget* window) {
    auto* area = dynamic_cast<VtEditor::CocoaScrollAreaWidget*>(
        factory.createScrollAreaWidget(Rect(20, 10, 200, 100), window));
    auto* content = new RecordingWidget(Rect(0, 0, 300, 400), area, Qt::white);
    content->takesWheel = false;
    area->setWidget(content);
    QApplication::processEvents();
    return {area, content};
}

TEST_F(CocoaScrollingTest, TheScrollAreaScrollsItsContentFromTheTopAndTellsItsObservers) {
    auto [area, content] = makeScrolledContent(factory, window);
    EXPECT_EQ(area->widgetType(), "ScrollAreaWidget");
    EXPECT_EQ(area->scrollArea()->widget(), content->view());
    EXPECT_EQ(area->verticalMaximum(), 300);
    EXPECT_TRUE(area->isScrollBarVisible());
    EXPECT_GT(area->scrollBarWidth(), 0);
    EXPECT_EQ(area->scrollArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    RecordingObserver observer;
    area->addScrollAreaObserver(&observer);
    area->setVerticalSliderPosition(120);
    EXPECT_EQ(area->verticalSliderPosition(), 120);
    EXPECT_EQ(area->verticalValue(), 120);
    ASSERT_FALSE(observer.values.empty());
    EXPECT_EQ(observer.values.back(), 120.0);
    // A point of the scroll area's parent lands 120 further down the content.
    VtEditor::Point const mapped = area->mapFromParent(VtEditor::Point(30, 20));
    EXPECT_EQ(mapped.x(), 10);
    EXPECT_EQ(mapped.y(), 130);
    // The content's row 120 shows at the top of the scroll area.
    EXPECT_EQ(content->view()->mapTo(window->view(), QPoint(0, 120)).y(), 10);
    area->removeScrollAreaObserver(&observer);
}

TEST_F(CocoaScrollingTest, TheScrollAreaNeverKeepsASidewaysOffset) {
    auto [area, content] = makeScrolledContent(factory, window);
    QScrollBar* sideways = area->scrollArea()->horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0);
    sideways->setValue(40);
    EXPECT_EQ(sideways->value(), 0);
    area->scrollArea()->ensureVisible(290, 10);
    EXPECT_EQ(sideways->value(), 0);
    EXPECT_EQ(content->view()->mapTo(area->view(), QPoint(0, 0)).x(), 0);
}

TEST_F(CocoaScrollingTest, EnsureVisibleScrollsALineIntoViewAnimatedOnlyWhenItIsOutside) {
    auto [area, content] = makeScrolledContent(factory, window);
    struct Case {
        int from;
        int line;
        int expected;
    };
    Case const cases[] = {
        {120, 150, 120}, // in view: stays
        {120, 50, 50},   // above: the line at the top edge
        {50, 380, 280},  // below: the line at the bottom edge
        {120, 120, 120}, // the top line itself
        {120, 220, 120}, // the bottom line itself
    };
    for (Case const& c : cases) {
        area->setVerticalSliderPosition(c.from);
        area->ensureVisible(0, c.line, 0, 0);
        QTest::qWait(VtEditor::CocoaScrollAreaWidget::kScrollAnimationMs + 100);
        EXPECT_EQ(area->verticalSliderPosition(), c.expected) << "line " << c.line << " from " << c.from;
    }
}

TEST_F(CocoaScrollingTest, AWheelTurnScrollsAndReachesTheEnclosingWidgetButWithControlOnlyReachesIt) {
    auto [area, content] = makeScrolledContent(factory, window);
    RecordingObserver observer;
    area->addScrollAreaObserver(&observer);
    VtEditorCocoaTest::wheel(content->view(), QPoint(50, 50), QPoint(0, -120));
    int const scrolled = area->verticalSliderPosition();
    EXPECT_GT(scrolled, 0);
    ASSERT_EQ(window->events.size(), 1u);
    EXPECT_EQ(window->events[0].what, "wheel");
    EXPECT_FALSE(observer.values.empty());

    VtEditorCocoaTest::wheel(content->view(), QPoint(50, 50), QPoint(0, -120), Qt::ControlModifier);
    EXPECT_EQ(area->verticalSliderPosition(), scrolled);
    ASSERT_EQ(window->events.size(), 2u);
    EXPECT_EQ(window->events[1].what, "wheel");
    EXPECT_EQ(window->events[1].modifiers, 4);
    // The content saw both first.
    EXPECT_EQ(content->events.size(), 2u);
    area->removeScrollAreaObserver(&observer);
}

// --- the scroll bar

struct RecordingScrollBarListener : VtEditor::ScrollBarListener {
    std::vector<double> positions;
    // Sets this position while it is told (once).
    std::optional<int> setWhileTold;
    void scrollBarValueChanged(VtEditor::ScrollBarWidget* bar, double position) override {
        positions.push_back(position);
        if (setWhileTold) {
            int const wanted = *setWhileTold;
            setWhileTold.reset();
            bar->setSliderPosition(wanted);
        }
    }
};

VtEditor::CocoaScrollBarWidget* makeScrollBar(CocoaWidgetFactory& factory, Widget* parent) {
    return dynamic_cast<VtEditor::CocoaScrollBarWidget*>(
        factory.createHorizontalScrollBarWidget(Rect(10, 300, 300, 40), parent));
}

TEST_F(CocoaScrollingTest, TheScrollBarKeepsItsThicknessAndShowsTheVisibleShareAsItsKnob) {
    auto* bar = makeScrollBar(factory, window);
    int const thickness = VtEditor::CocoaScrollBarWidget::thickness();
    EXPECT_EQ(bar->widgetType(), "ScrollBarWidget");
    EXPECT_EQ(bar->geometry().height(), thickness);
    EXPECT_EQ(bar->geometry().width(), 300);
    bar->setGeometry(Rect(20, 310, 240, 60));
    EXPECT_EQ(bar->geometry().y(), 310);
    EXPECT_EQ(bar->geometry().width(), 240);
    EXPECT_EQ(bar->geometry().height(), thickness);
    bar->setRange(0, 960);
    // Knob share = width ÷ (range + width): Qt's page step is the width.
    EXPECT_EQ(bar->scrollBar()->pageStep(), 240);
}

TEST_F(CocoaScrollingTest, ScrollBarClicksMoveByAThirdOfTheWidthOrByAStepAndReachTheListenerOnce) {
    auto* bar = makeScrollBar(factory, window);
    RecordingScrollBarListener listener;
    bar->setListener(&listener);
    bar->setRange(0, 3000);
    bar->setSliderPosition(1000);
    listener.positions.clear();
    struct Case {
        QAbstractSlider::SliderAction action;
        int expected;
    };
    Case const cases[] = {
        {QAbstractSlider::SliderPageStepAdd, 1100},
        {QAbstractSlider::SliderPageStepSub, 1000},
        {QAbstractSlider::SliderSingleStepAdd, 1006},
        {QAbstractSlider::SliderSingleStepSub, 1000},
    };
    for (Case const& c : cases) {
        bar->scrollBar()->triggerAction(c.action);
        EXPECT_EQ(bar->sliderPosition(), c.expected) << c.action;
        ASSERT_FALSE(listener.positions.empty());
        EXPECT_EQ(listener.positions.back(), c.expected);
    }
    EXPECT_EQ(listener.positions.size(), 4u);
    // A line step is at least 1.
    bar->setRange(0, 100);
    bar->setSliderPosition(50);
    bar->scrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar->sliderPosition(), 51);
    // The same position again tells nobody.
    listener.positions.clear();
    bar->setSliderPosition(51);
    EXPECT_TRUE(listener.positions.empty());
}

TEST_F(CocoaScrollingTest, AClickOnTheBarBesideTheKnobPagesOnce) {
    auto* bar = makeScrollBar(factory, window);
    RecordingScrollBarListener listener;
    bar->setListener(&listener);
    bar->setRange(0, 3000);
    QApplication::processEvents();
    QWidget* control = bar->scrollBar();
    VtEditorCocoaTest::press(control, QPoint(control->width() - 40, control->height() / 2));
    VtEditorCocoaTest::release(control, QPoint(control->width() - 40, control->height() / 2));
    EXPECT_EQ(bar->sliderPosition(), 100);
    ASSERT_EQ(listener.positions.size(), 1u);
    EXPECT_EQ(listener.positions[0], 100.0);
}

TEST_F(CocoaScrollingTest, ScrollBarRangesClampThePositionAndEqualEndsAnswerTheMinimum) {
    auto* bar = makeScrollBar(factory, window);
    RecordingScrollBarListener listener;
    bar->setListener(&listener);
    bar->setRange(0, 200);
    bar->setSliderPosition(150);
    listener.positions.clear();
    bar->setRange(0, 100);
    EXPECT_EQ(bar->sliderPosition(), 100);
    EXPECT_EQ(bar->maximum(), 100);
    ASSERT_FALSE(listener.positions.empty());
    EXPECT_EQ(listener.positions.front(), 100.0);

    bar->setRange(40, 40);
    EXPECT_EQ(bar->sliderPosition(), 40);
    bar->setSliderPosition(90);
    EXPECT_EQ(bar->sliderPosition(), 40);
}

TEST_F(CocoaScrollingTest, AListenerThatSetsThePositionWhileToldIsNotToldAgain) {
    auto* bar = makeScrollBar(factory, window);
    RecordingScrollBarListener listener;
    bar->setRange(0, 500);
    bar->setListener(&listener);
    listener.setWhileTold = 300;
    bar->setSliderPosition(100);
    EXPECT_EQ(bar->sliderPosition(), 100);
    ASSERT_EQ(listener.positions.size(), 1u);
    EXPECT_EQ(listener.positions[0], 100.0);
}

// --- the splitter

// A splitter 200 × 305 with an upper pane of minimum height 60 and a lower one of minimum 50.
struct Split {
    VtEditor::CocoaSplitterWidget* splitter;
    RecordingWidget* upper;
    RecordingWidget* lower;
};

Split makeSplit(CocoaWidgetFactory& factory, Widget* window, double upperMinimum = 60) {
    auto* splitter = dynamic_cast<VtEditor::CocoaSplitterWidget*>(
        factory.createVerticalSplitterWidget(Rect(0, 0, 200, 305), window));
    auto* upper = new RecordingWidget(Rect(0, 0, 200, 100), splitter, Qt::red);
    auto* lower = new RecordingWidget(Rect(0, 0, 200, 200), splitter, Qt::blue);
    upper->setMinimumSize(Size(0, upperMinimum));
    lower->setMinimumSize(Size(0, 50));
    splitter->addWidget(upper);
    splitter->addWidget(lower);
    QApplication::processEvents();
    splitter->setDividerPosition(0, 100);
    QApplication::processEvents();
    return {splitter, upper, lower};
}

TEST_F(CocoaScrollingTest, TheSplitterStacksItsTwoPanesWithAFiveHighDivider) {
    auto [splitter, upper, lower] = makeSplit(factory, window);
    EXPECT_EQ(splitter->splitView()->orientation(), Qt::Vertical);
    EXPECT_EQ(splitter->splitView()->count(), 2);
    EXPECT_EQ(splitter->dividerPosition(0), 100);
    EXPECT_EQ(upper->geometry().height(), 100);
    EXPECT_EQ(lower->geometry().y(), 105);
    EXPECT_EQ(lower->geometry().height(), 200);
    QImage const shown = window->view()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(100, 50), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(100, 200), QColor(Qt::blue));
    // The divider is the "Splitter" image: neither pane's colour.
    EXPECT_NE(shown.pixelColor(100, 102), QColor(Qt::red));
    EXPECT_NE(shown.pixelColor(100, 102), QColor(Qt::blue));
    // Set positions stay between the panes' minimums.
    splitter->setDividerPosition(0, 10);
    EXPECT_EQ(splitter->dividerPosition(0), 60);
    splitter->setDividerPosition(0, 290);
    EXPECT_EQ(splitter->dividerPosition(0), 305 - 5 - 50);
}

TEST_F(CocoaScrollingTest, AnAnimatedDividerMoveStepsAtMost24PointsAndStopsAtTheTarget) {
    auto [splitter, upper, lower] = makeSplit(factory, window);
    upper->resizes.clear();
    splitter->setDividerPositionWithAnimation(0, 200);
    EXPECT_TRUE(splitter->animator().isRunning());
    QTRY_VERIFY(!splitter->animator().isRunning());
    EXPECT_EQ(splitter->dividerPosition(0), 200);
    // The pane heard each size it left: 100, then four steps of 24, then the last 4.
    std::vector<double> heights;
    for (Size const& size : upper->resizes)
        heights.push_back(size.height());
    EXPECT_EQ(heights, (std::vector<double>{100, 124, 148, 172, 196}));
    EXPECT_EQ(upper->geometry().height(), 200);

    // Down to below the upper pane's minimum: it stops at the minimum.
    splitter->setDividerPositionWithAnimation(0, 10);
    QTRY_VERIFY(!splitter->animator().isRunning());
    EXPECT_EQ(splitter->dividerPosition(0), 60);
}

TEST_F(CocoaScrollingTest, AnAnimationTowardAPlaceTheLowerPaneForbidsEndsWhereTheDividerStops) {
    auto [splitter, upper, lower] = makeSplit(factory, window);
    splitter->setDividerPositionWithAnimation(0, 400);
    QTRY_VERIFY(!splitter->animator().isRunning());
    EXPECT_EQ(splitter->dividerPosition(0), 250);
}

TEST_F(CocoaScrollingTest, ASplitterDestroyedWhileItsDividerMovesLeavesNoTimerBehind) {
    auto [splitter, upper, lower] = makeSplit(factory, window);
    splitter->setDividerPositionWithAnimation(0, 240);
    QTest::qWait(15);
    ASSERT_TRUE(splitter->animator().isRunning());
    Widget::deleteWidget(splitter);
    // Ticks that outlived the widget would reach freed memory here (the sanitizer's report).
    QTest::qWait(80);
    VtEditorCocoaTest::settle();
    EXPECT_TRUE(window->findChildren().empty());
}

TEST_F(CocoaScrollingTest, AShrinkThatWouldTakeTheUpperPaneBelowItsMinimumShrinksOnlyTheLowerPane) {
    auto [splitter, upper, lower] = makeSplit(factory, window, 80);
    splitter->setGeometry(Rect(0, 0, 200, 205));
    QApplication::processEvents();
    EXPECT_EQ(splitter->dividerPosition(0), 100);
    EXPECT_EQ(lower->geometry().height(), 100);
}

// A window shorter than both panes' minimums, as on a small screen at a large scale: the split view
// cannot put the divider where the splitter allows, and a drag there ends, the divider within the view.
TEST_F(CocoaScrollingTest, ADividerDraggedInASplitterShorterThanItsPanesMinimumsStaysWithinIt) {
    auto [splitter, upper, lower] = makeSplit(factory, window);
    // The split view keeps to the lower pane's own minimum as well, as it does in the editor's window.
    lower->view()->setMinimumHeight(50);
    splitter->setGeometry(Rect(0, 0, 200, 80));
    QApplication::processEvents();
    for (int position : {10, 40, 70}) {
        splitter->splitView()->moveSplitter(position, 1);
        EXPECT_GE(splitter->dividerPosition(0), 0) << position;
        EXPECT_LE(splitter->dividerPosition(0), 80) << position;
    }
}

// A splitter shorter than both panes' minimums, as the editor's window that fits a small screen at
// 200 %: the lower pane keeps its minimum (the timeline's rows and bars), the upper pane giving way
// below its own, down to nothing; a divider placed higher leaves the lower pane more.
TEST_F(CocoaScrollingTest, ASplitterShorterThanItsPanesMinimumsKeepsTheLowerPanesMinimum) {
    auto [splitter, upper, lower] = makeSplit(factory, window);
    // 95 points between the panes, for minimums of 60 and 50.
    splitter->setGeometry(Rect(0, 0, 200, 100));
    QApplication::processEvents();
    EXPECT_EQ(splitter->dividerPosition(0), 45);
    EXPECT_EQ(lower->geometry().height(), 50);
    struct Placed {
        int asked;
        int upper;
    };
    for (Placed const placed : {Placed{20, 20}, Placed{0, 0}, Placed{45, 45}, Placed{80, 45}}) {
        splitter->setDividerPosition(0, placed.asked);
        QApplication::processEvents();
        EXPECT_EQ(splitter->dividerPosition(0), placed.upper) << placed.asked;
        EXPECT_EQ(lower->geometry().height(), 95 - placed.upper) << placed.asked;
    }
    // With room for both again, the upper pane's minimum holds.
    splitter->setGeometry(Rect(0, 0, 200, 305));
    QApplication::processEvents();
    splitter->setDividerPosition(0, 20);
    EXPECT_EQ(splitter->dividerPosition(0), 60);
}

// --- the pages

TEST_F(CocoaScrollingTest, ThePagesShowTheSelectedWidget) {
    auto* pages = dynamic_cast<VtEditor::CocoaStackedWidget*>(
        factory.createStackedWidget(Rect(10, 10, 100, 80), window));
    auto* first = new RecordingWidget(Rect(0, 0, 100, 80), pages, Qt::green);
    auto* second = new RecordingWidget(Rect(0, 0, 100, 80), window, Qt::yellow);
    pages->addWidget(first, "first");
    pages->addWidget(second, "second");
    EXPECT_EQ(second->parent(), pages);
    EXPECT_EQ(pages->stack()->count(), 2);
    QApplication::processEvents();
    EXPECT_EQ(pixel(window->view(), QPoint(50, 50)), QColor(Qt::green));
    pages->selectWidget(1);
    EXPECT_EQ(pixel(window->view(), QPoint(50, 50)), QColor(Qt::yellow));
    pages->selectWidget(0);
    EXPECT_EQ(pixel(window->view(), QPoint(50, 50)), QColor(Qt::green));
}

} // namespace
