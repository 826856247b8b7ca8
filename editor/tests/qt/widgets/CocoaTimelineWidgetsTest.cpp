#include "editor/core/widgets/PlayheadBarWidget.h"
#include "editor/core/widgets/PlayheadTrackWidget.h"
#include "editor/core/widgets/PlayheadWidget.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/widgets/CocoaPlayheadTrackWidget.h"
#include "editor/qt/widgets/CocoaPlayheadWidget.h"
#include "qt/support/CocoaTestWidgets.h"
#include "support/FixedTimeScale.h"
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

// The playhead bar's two columns: grey at its x + 1, white at its x + 2.
QColor const barGrey(189, 189, 189);
QColor const barWhite(255, 255, 255);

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
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        timeline = factory.createTimelineWidget(Rect(50, 50, 600, 200), nullptr);
        cocoaTimeline = dynamic_cast<CocoaWidget*>(timeline);
        ASSERT_NE(cocoaTimeline, nullptr);
        VtEditorCocoaTest::showAndExpose(*cocoaTimeline);
        clip = new RecordingWidget(Rect(50, 20, 200, 60), timeline, Qt::blue);
        clip->setAcceptsForwardedMouseEvents(true);
        clip->view()->show();
        bar = factory.createPlayheadBarWidget(Rect(0, 0, 0, 0), timeline);
        // Where the playhead controller puts it: 3 wide at x 100, the whole height, clipped to the
        // timeline.
        bar->setGeometry(Rect(100, 0, 3, 200));
        bar->setClipRect(Rect(0, 0, 600, 200));
        dynamic_cast<CocoaWidget*>(bar)->view()->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        Widget::deleteWidget(timeline);
        VtEditorCocoaTest::settle();
    }

    QImage grab() const { return cocoaTimeline->view()->grab().toImage(); }
    QWidget* barView() const { return dynamic_cast<CocoaWidget*>(bar)->view(); }

    CocoaWidgetFactory& factory = CocoaWidgetFactory::instance();
    VtEditor::TimelineWidget* timeline = nullptr;
    CocoaWidget* cocoaTimeline = nullptr;
    RecordingWidget* clip = nullptr;
    VtEditor::PlayheadBarWidget* bar = nullptr;
};

TEST_F(CocoaTimelineWidgetsTest, EachKindIsMadeWithItsName) {
    EXPECT_EQ(bar->widgetType(), "PlayheadBarWidget");
    Widget* handle = factory.createPlayheadWidget(Rect(0, 0, 30, 20), timeline);
    EXPECT_EQ(handle->widgetType(), "PlayheadWidget");
    // As wide as its image, which stands one pixel below the top.
    QImage const& image = VtEditor::CocoaPlayheadWidget::handleImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(handle->geometry(), Rect(0, 0, image.width(), 20));
    auto* handleView = dynamic_cast<CocoaWidget*>(handle)->view();
    handleView->show();
    QImage const drawn = handleView->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(image.width() / 2, 5), image.pixelColor(image.width() / 2, 4));
    Widget* ruler = factory.createPlayheadTrackWidget(Rect(0, 0, 600, 20), timeline);
    EXPECT_EQ(ruler->widgetType(), "PlayheadTrackWidget");
    EXPECT_EQ(timeline->widgetType(), "TimelineWidget");
}

TEST_F(CocoaTimelineWidgetsTest, ControlWheelZoomsAndShiftWheelScrolls) {
    RecordingTimelineController controller;
    timeline->setTimelineController(&controller);
    QWidget* view = cocoaTimeline->view();
    VtEditorCocoaTest::wheel(view, QPoint(300, 150), QPoint(0, 240), Qt::ControlModifier);
    VtEditorCocoaTest::wheel(view, QPoint(300, 150), QPoint(0, 120), Qt::ShiftModifier);
    VtEditorCocoaTest::wheel(view, QPoint(300, 150), QPoint(-60, 0));
    EXPECT_EQ(controller.zooms, std::vector<double>{2.0});
    EXPECT_EQ(controller.scrolls, (std::vector<int>{-4, 2}));
    timeline->setTimelineController(nullptr);
}

TEST_F(CocoaTimelineWidgetsTest, ThePlayheadLineIsDrawnWhereItStandsAndLeavesOutWhatObscuresIt) {
    QImage image = grab();
    EXPECT_EQ(image.pixelColor(101, 5), barGrey);
    EXPECT_EQ(image.pixelColor(102, 5), barWhite);
    EXPECT_EQ(image.pixelColor(101, 190), barGrey);
    EXPECT_EQ(image.pixelColor(102, 190), barWhite);
    QColor const background = image.pixelColor(300, 5);
    EXPECT_EQ(image.pixelColor(100, 5), background);
    EXPECT_EQ(image.pixelColor(103, 5), background);

    // A widget lying over the line (above it in the tree) is left out.
    auto* over = new RecordingWidget(Rect(90, 100, 30, 20), timeline, Qt::green);
    over->view()->show();
    bar->addObscuringWidget(over);
    over->view()->lower();
    image = grab();
    EXPECT_EQ(image.pixelColor(101, 110), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(101, 95), barGrey);
    Widget::deleteWidget(over);
    VtEditorCocoaTest::settle();
    EXPECT_EQ(grab().pixelColor(101, 110), barGrey);

    // The clip rectangle is in the timeline's coordinates, as the playhead controller gives it.
    bar->setClipRect(Rect(0, 0, 600, 50));
    image = grab();
    EXPECT_EQ(image.pixelColor(101, 40), barGrey);
    EXPECT_EQ(image.pixelColor(101, 60), QColor(Qt::blue));
}

TEST_F(CocoaTimelineWidgetsTest, ThePlayheadBarIgnoresTheRectangleItIsMadeWith) {
    auto* other = factory.createPlayheadBarWidget(Rect(100, 10, 3, 200), timeline);
    EXPECT_EQ(other->geometry(), Rect(3, 2, 0, 0));
    Widget::deleteWidget(other);
}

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

// A ruler 600 wide and 40 high at one pixel a tick, 30 ticks a second.
struct ShownRuler {
    explicit ShownRuler(Widget* parent, int pixelsPerTick = 1) : scale(pixelsPerTick) {
        ruler = CocoaWidgetFactory::instance().createPlayheadTrackWidget(Rect(0, 0, 600, 40), parent);
        view = dynamic_cast<CocoaWidget*>(ruler)->view();
        view->show();
        ruler->setTimeScaleController(&scale);
    }
    QImage grab() const { return view->grab().toImage(); }
    // The rows of column x in the mark colour, from the top.
    std::vector<int> markRows(QImage const& image, int x) const {
        std::vector<int> rows;
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == markColour)
                rows.push_back(y);
        return rows;
    }
    VtEditorTest::FixedTimeScale scale;
    VtEditor::PlayheadTrackWidget* ruler = nullptr;
    QWidget* view = nullptr;
    QColor const markColour{98, 98, 98};
};

TEST_F(CocoaTimelineWidgetsTest, TheRulerDrawsItsMarksFromTimeZeroRightOfTheCap) {
    ShownRuler shown(timeline);
    shown.ruler->setTickMarkStepSize(10);
    shown.ruler->setTimeStampStepSize(0);
    shown.ruler->setOffset(0);
    QImage const image = shown.grab();
    int const cap = CocoaPlayheadTrackWidget::leftCap;
    EXPECT_EQ(shown.ruler->leftCapWidth(), cap);
    // The mark for time 0 fills column 25; the one for −10 lies under the cap.
    std::vector<int> const zero = shown.markRows(image, cap);
    ASSERT_EQ(zero.size(), 12u);
    EXPECT_EQ(zero.front(), 18);
    std::vector<int> const second = shown.markRows(image, cap + 10);
    ASSERT_EQ(second.size(), 9u);
    EXPECT_EQ(second.front(), 18);
    EXPECT_EQ(shown.markRows(image, cap + 50).size(), 12u);
    EXPECT_EQ(shown.markRows(image, cap + 40).size(), 9u);
    EXPECT_TRUE(shown.markRows(image, cap + 5).empty());
    for (int x = 0; x < cap; ++x)
        EXPECT_TRUE(shown.markRows(image, x).empty()) << x;
    // The strip the handle slides in is black, the cap's right edge grey 39.
    EXPECT_EQ(image.pixelColor(300, 3), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(cap - 1, 5), QColor(39, 39, 39));
}

TEST_F(CocoaTimelineWidgetsTest, TheRulerMarksFollowTheOffsetAndCountMajorsFromTimeZero) {
    ShownRuler shown(timeline);
    shown.ruler->setTickMarkStepSize(10);
    shown.ruler->setOffset(-33);
    QImage const image = shown.grab();
    int const cap = CocoaPlayheadTrackWidget::leftCap;
    // Time 40 at 25 − 33 + 40 = 32 is minor; time 50 at 42 major.
    EXPECT_EQ(shown.markRows(image, cap + 7).size(), 9u);
    EXPECT_EQ(shown.markRows(image, cap + 17).size(), 12u);
    EXPECT_TRUE(shown.markRows(image, cap + 12).empty());
}

TEST_F(CocoaTimelineWidgetsTest, WithoutATimeScaleOrWithAZeroStepTheRulerDrawsNoMarks) {
    ShownRuler shown(timeline);
    shown.ruler->setTickMarkStepSize(0);
    EXPECT_TRUE(shown.markRows(shown.grab(), 25).empty());
    auto* bare = factory.createPlayheadTrackWidget(Rect(0, 50, 600, 40), timeline);
    QWidget* bareView = dynamic_cast<CocoaWidget*>(bare)->view();
    bareView->show();
    bare->setTickMarkStepSize(10);
    EXPECT_TRUE(shown.markRows(bareView->grab().toImage(), 25).empty());
}

TEST_F(CocoaTimelineWidgetsTest, TimeStampsReadHoursMinutesSecondsAndFrames) {
    using Rate = VtMediaLib::ProjectEditRate::EditRate;
    EXPECT_EQ(CocoaPlayheadTrackWidget::timeStamp(95, Rate(30, 1)), QStringLiteral("0:00:03:05"));
    EXPECT_EQ(CocoaPlayheadTrackWidget::timeStamp(108000, Rate(30, 1)), QStringLiteral("1:00:00:00"));
    EXPECT_EQ(CocoaPlayheadTrackWidget::timeStamp(0, Rate(30, 1)), QStringLiteral("0:00:00:00"));
    // The ruler and the playhead share one time code: drop-frame at 29.97 only.
    EXPECT_EQ(CocoaPlayheadTrackWidget::timeStamp(1800, Rate(30000, 1001)), QStringLiteral("0:01:00;02"));
}

// A stamp is white text 2 pixels right of its time's x, from y 28 down; scrolled far to the right
// (the walk then starts near the view's left edge) the same stamps stand where walking from 0
// would put them.
TEST_F(CocoaTimelineWidgetsTest, TimeStampsStandRightOfTheirTimeAndFollowTheScroll) {
    ShownRuler shown(timeline);
    shown.ruler->setTickMarkStepSize(0);
    shown.ruler->setTimeStampStepSize(150);
    auto whiteColumns = [](QImage const& image, int from, int to) {
        std::vector<int> columns;
        for (int x = from; x < to; ++x)
            for (int y = 28; y < image.height() - 1; ++y)
                if (image.pixelColor(x, y).lightness() > 200) {
                    columns.push_back(x);
                    break;
                }
        return columns;
    };
    QImage const atZero = shown.grab();
    std::vector<int> const firstStamp = whiteColumns(atZero, 25, 175);
    ASSERT_FALSE(firstStamp.empty());
    EXPECT_GE(firstStamp.front(), 27);
    EXPECT_LE(firstStamp.front(), 29);
    EXPECT_TRUE(whiteColumns(atZero, 0, 25).empty());
    // Scrolled by 100,075 pixels: the stamp for tick 100,050 stands at x 0, half under the cap, and
    // the one for tick 100,200 at 150.
    shown.ruler->setOffset(-100075);
    QImage const scrolled = shown.grab();
    EXPECT_FALSE(whiteColumns(scrolled, 25, 60).empty());
    std::vector<int> const there = whiteColumns(scrolled, 60, 300);
    ASSERT_FALSE(there.empty());
    EXPECT_GE(there.front(), 152);
    EXPECT_LE(there.front(), 154);
}

} // namespace
