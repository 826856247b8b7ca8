/*
 * Builds a timeline through the widget factory, feeds it synthetic Qt mouse and wheel events, and
 * checks what comes out in two ways: pixels of a grabbed image, and calls noted by a recording
 * clip or controller. The fixture puts a clip and the playhead bar into one timeline, and the
 * tests add a ruler, a handle or an obscuring widget as they need them. Positions inside the
 * timeline count from its own corner, not the screen's. Image checks compare exact colours, so a
 * changed colour or size in the widgets shows up here.
 */
#include "cocoa/support/CocoaTestWidgets.h"
#include "editor/cocoa/factories/CocoaWidgetFactory.h"
#include "editor/cocoa/widgets/CocoaPlayheadTrackWidget.h"
#include "editor/core/widgets/PlayheadBarWidget.h"
#include "editor/core/widgets/PlayheadTrackWidget.h"
#include "editor/core/widgets/PlayheadWidget.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "support/TestTimelineController.h"

#include <QApplication>
#include <gtest/gtest.h>

using VtEditor::CocoaPlayheadTrackWidget;
using VtEditor::CocoaWidget;
using VtEditor::CocoaWidgetFactory;
using VtEditor::Point;
using VtEditor::Rect;
using VtEditor::Widget;
using VtEditorCocoaTest::RecordingWidget;

namespace {

QColor const playheadRed(220, 30, 30);

// Both scrolling calls land in the one list `scrolls`, so a test sees amounts and their order but
// not which of the two was called. The cast cuts an autoscroll amount towards zero: -2.9 would be
// noted as -2.
struct RecordingTimelineController : VtEditorTest::TestTimelineController {
    RecordingTimelineController() : VtEditorTest::TestTimelineController(nullptr, nullptr) {}
    std::vector<double> zooms;
    std::vector<int> scrolls;
    void zoomBy(double delta) override { zooms.push_back(delta); }
    void scrollBy(int pixels) override { scrolls.push_back(pixels); }
    void autoscrollHorizontally(double amount) override { scrolls.push_back(static_cast<int>(amount)); }
};

// A timeline of 600 × 200 on the screen with one clip-like widget that takes forwarded presses and
// the playhead line over it.
class CocoaTimelineWidgetsTest : public ::testing::Test {
protected:
    // The application has to exist before the first QWidget is made. The bar is made after the
    // clip, so it lies over it where they cross, at x 100 to 102 and y 20 to 79. `timeline` is set
    // before the ASSERT, so TearDown, which gtest runs even after a failed SetUp, still has it to
    // delete.
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        timeline = factory.createTimelineWidget(Rect(50, 50, 600, 200), nullptr);
        cocoaTimeline = dynamic_cast<CocoaWidget*>(timeline);
        ASSERT_NE(cocoaTimeline, nullptr);
        VtEditorCocoaTest::showAndExpose(*cocoaTimeline);
        clip = new RecordingWidget(Rect(50, 20, 200, 60), timeline, Qt::blue);
        clip->setAcceptsForwardedMouseEvents(true);
        // A child given to a parent that is already visible stays hidden in Qt until it is shown,
        // hence the explicit show() for each view.
        clip->view()->show();
        bar = factory.createPlayheadBarWidget(Rect(100, 0, 3, 200), timeline);
        dynamic_cast<CocoaWidget*>(bar)->view()->show();
        QApplication::processEvents();
    }
    // Only the timeline is deleted by hand; the clip, the bar and the widgets the tests leave
    // behind are its children.
    void TearDown() override {
        Widget::deleteWidget(timeline);
        VtEditorCocoaTest::settle();
    }

    QImage grab() const { return cocoaTimeline->view()->grab().toImage(); }
    QWidget* barView() const { return dynamic_cast<CocoaWidget*>(bar)->view(); }

    // Fetched while the fixture is constructed, before SetUp makes the Qt application, so
    // instance() must not need one.
    CocoaWidgetFactory& factory = CocoaWidgetFactory::instance();
    VtEditor::TimelineWidget* timeline = nullptr;
    CocoaWidget* cocoaTimeline = nullptr;
    RecordingWidget* clip = nullptr;
    VtEditor::PlayheadBarWidget* bar = nullptr;
};

TEST_F(CocoaTimelineWidgetsTest, EachKindIsMadeWithItsName) {
    EXPECT_EQ(bar->widgetType(), "PlayheadBarWidget");
    Widget* handle = factory.createPlayheadWidget(Rect(0, 0, 11, 11), timeline);
    EXPECT_EQ(handle->widgetType(), "PlayheadWidget");
    Widget* ruler = factory.createPlayheadTrackWidget(Rect(0, 0, 600, 20), timeline);
    EXPECT_EQ(ruler->widgetType(), "PlayheadTrackWidget");
    EXPECT_EQ(timeline->widgetType(), "TimelineWidget");
}

// A wheel delta of 240 with Control zooms by 2.0, so 120 counts as one step. Scrolling turns the
// sign and divides by 30: the vertical 120 with Shift gives -4, the horizontal -60 without a
// modifier gives 2.
TEST_F(CocoaTimelineWidgetsTest, ControlWheelZoomsAndShiftWheelScrolls) {
    RecordingTimelineController controller;
    timeline->setTimelineController(&controller);
    QWidget* view = cocoaTimeline->view();
    VtEditorCocoaTest::wheel(view, QPoint(300, 150), QPoint(0, 240), Qt::ControlModifier);
    VtEditorCocoaTest::wheel(view, QPoint(300, 150), QPoint(0, 120), Qt::ShiftModifier);
    VtEditorCocoaTest::wheel(view, QPoint(300, 150), QPoint(-60, 0));
    EXPECT_EQ(controller.zooms, std::vector<double>{2.0});
    EXPECT_EQ(controller.scrolls, (std::vector<int>{-4, 2}));
    // The controller is a local that dies before TearDown deletes the timeline, so the raw pointer
    // is taken back first.
    timeline->setTimelineController(nullptr);
}

// The bar starts at x 100 and is 3 wide, so columns 100 to 102 are red while 99 and 103 show the
// timeline's background.
TEST_F(CocoaTimelineWidgetsTest, ThePlayheadLineIsDrawnWhereItStandsAndLeavesOutWhatObscuresIt) {
    QImage image = grab();
    EXPECT_EQ(image.pixelColor(100, 5), playheadRed);
    EXPECT_EQ(image.pixelColor(102, 190), playheadRed);
    EXPECT_EQ(image.pixelColor(99, 5), QColor(43, 43, 43));
    EXPECT_EQ(image.pixelColor(103, 5), QColor(43, 43, 43));

    // A widget lying over the line (above it in the tree) is left out.
    auto* over = new RecordingWidget(Rect(90, 100, 30, 20), timeline, Qt::green);
    over->view()->show();
    bar->addObscuringWidget(over);
    // Puts the widget below the bar in Qt's stacking. Green at (101, 110) can then come only from
    // the bar leaving that area unpainted, not from the widget covering it.
    over->view()->lower();
    image = grab();
    EXPECT_EQ(image.pixelColor(101, 110), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(101, 95), playheadRed);
    // Deleting the widget is enough to bring the line back; the test never takes it off the bar's
    // list itself.
    Widget::deleteWidget(over);
    VtEditorCocoaTest::settle();
    EXPECT_EQ(grab().pixelColor(101, 110), playheadRed);

    // The clip rectangle is in the bar's own coordinates, so x starts at 0 although the bar stands
    // at 100. Of the 200 rows the first 50 stay: row 40 is red, row 60 is not.
    bar->setClipRect(Rect(0, 0, 3, 50));
    image = grab();
    EXPECT_EQ(image.pixelColor(101, 40), playheadRed);
    EXPECT_NE(image.pixelColor(101, 60), playheadRed);
}

// Positions are carried from the bar to the clip: (1, 40) on the bar is (101, 40) in the timeline,
// and less the clip's corner (50, 20) that is (51, 20). The move to x 31 is far outside the
// 3-pixel bar and must still reach the clip, as (81, 20). Shift arrives as the editor's own flag
// 1, not as Qt's value.
TEST_F(CocoaTimelineWidgetsTest, APressOnThePlayheadLineReachesTheClipUnderIt) {
    VtEditorCocoaTest::press(barView(), QPoint(1, 40), Qt::LeftButton, Qt::ShiftModifier);
    VtEditorCocoaTest::move(barView(), QPoint(31, 40));
    VtEditorCocoaTest::release(barView(), QPoint(31, 40));
    ASSERT_EQ(clip->events.size(), 3u);
    EXPECT_EQ(clip->events[0].what, "down");
    EXPECT_EQ(clip->events[0].pos, Point(51, 20));
    EXPECT_EQ(clip->events[0].clickCount, 1);
    EXPECT_EQ(clip->events[0].modifiers, 1);
    EXPECT_EQ(clip->events[1].what, "dragged");
    EXPECT_EQ(clip->events[1].pos, Point(81, 20));
    EXPECT_EQ(clip->events[2].what, "up");
}

TEST_F(CocoaTimelineWidgetsTest, TheRulerDrawsItsTicksAtEveryStepFromTheOffset) {
    auto* ruler = factory.createPlayheadTrackWidget(Rect(0, 0, 600, 20), timeline);
    auto* rulerView = dynamic_cast<CocoaWidget*>(ruler)->view();
    rulerView->show();
    ruler->setTickMarkStepSize(10);
    ruler->setTimeStampStepSize(50);
    ruler->setOffset(3);
    QImage const image = rulerView->grab().toImage();
    QColor const tick(200, 200, 200);
    // Right of the left cap, which holds no tick.
    int const cap = CocoaPlayheadTrackWidget::leftCap;
    EXPECT_EQ(ruler->leftCapWidth(), cap);
    for (int x = 0; x < cap; ++x)
        EXPECT_NE(image.pixelColor(x, 19), tick) << x;
    // Ticks stand at cap + 10k - 3, the offset shifting them left: 7 and 17 are ticks, 12 lies
    // between them. Row 19 is the last of the ruler's 20.
    EXPECT_EQ(image.pixelColor(cap + 7, 19), tick);
    EXPECT_EQ(image.pixelColor(cap + 17, 19), tick);
    EXPECT_NE(image.pixelColor(cap + 12, 19), tick);
    // Every time-stamp step the tick is taller.
    EXPECT_EQ(image.pixelColor(cap + 47, 11), tick);
    // The step of 50 less the offset 3 gives the tall tick at 47; 37 is an ordinary tick, too
    // short to reach row 11.
    EXPECT_NE(image.pixelColor(cap + 37, 11), tick);
}

} // namespace
