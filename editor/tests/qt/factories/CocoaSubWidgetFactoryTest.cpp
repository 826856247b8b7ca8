// The factory's rows for the kinds drawn inside their parent's view, made over real model objects
// (a clip with an effect, its speed, an animation and edge transitions) on a shown widget, and their
// drawn look.
#include "actionlib/EdgeTransition.h"
#include "editor/core/project/TransientAttributeManager.h"
#include "editor/core/timeline/ClipSpeedEffect.h"
#include "editor/core/widgets/ActionLineWidget.h"
#include "editor/core/widgets/ActionWidget.h"
#include "editor/core/widgets/ControlPointWidget.h"
#include "editor/core/widgets/EdgeTransitionWidget.h"
#include "editor/core/widgets/EffectWidget.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/widgets/CocoaActionWidget.h"
#include "editor/qt/widgets/CocoaEdgeTransitionWidget.h"
#include "editor/qt/widgets/CocoaHighlightablePointWidget.h"
#include "editor/qt/widgets/CocoaSubWidget.h"
#include "medialib/attributes/Attribute.h"
#include "qt/support/CocoaTestWidgets.h"
#include "support/EditorProject.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorCocoaTest::RecordingWidget;

namespace {

// Every test starts with a shown, black 300 × 60 parent and makes its sub-widgets in it. Their
// rectangles and the sampled points both count from the parent view's own top left, so the
// parent's position at 100, 100 does not enter into them.
class CocoaSubWidgetFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before any QWidget is built, so this comes ahead of the
        // parent widget.
        VtEditorCocoaTest::qtApplication();
        m_clipWidget = new RecordingWidget(Rect(100, 100, 300, 60), nullptr, Qt::black);
        VtEditorCocoaTest::showAndExpose(*m_clipWidget);
    }
    void TearDown() override {
        // Only the parent is deleted here. The one-column test is the only one that deletes
        // sub-widgets itself, because it reuses their place.
        Widget::deleteWidget(m_clipWidget);
        VtEditorCocoaTest::settle();
    }

    // Each call renders the whole view afresh, so it shows the state at that moment without
    // waiting for a paint event. Points map one to one to image pixels at a device pixel ratio of
    // 1.
    QColor pixel(int x, int y) const { return m_clipWidget->view()->grab().toImage().pixelColor(x, y); }

    CocoaWidgetFactory& factory = CocoaWidgetFactory::instance();
    VtEditorTest::EditorProject p;
    // Initialised from p, so it must stay declared after it.
    std::shared_ptr<VtMediaLib::Media> clip = p.movie(0, 100, 200);
    RecordingWidget* m_clipWidget = nullptr;
};

TEST_F(CocoaSubWidgetFactoryTest, EffectBarsAreSubWidgetsDrawnInTheClipsView) {
    auto effect = p.addEffect(clip, "Glow");
    // The order of these two calls matters: the list checked below holds the sub-widgets in the
    // order they were made.
    EffectWidgetBase* bar = factory.createFilterWidget(Rect(0, 0, 100, 16), m_clipWidget, effect);
    ClipSpeedWidget* speedBar =
        factory.createClipSpeedWidget(Rect(0, 20, 120, 16), m_clipWidget, ClipSpeedEffect::create(clip));
    auto const& listed = m_clipWidget->view()->subWidgets();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], dynamic_cast<CocoaSubWidget*>(bar));
    EXPECT_EQ(listed[1], dynamic_cast<CocoaSubWidget*>(speedBar));
    EXPECT_EQ(bar->geometry(), Rect(0, 0, 100, 16));
    EXPECT_EQ(bar->parent(), m_clipWidget);
    EXPECT_EQ(bar->object(), effect);

    // The visual effects' blue bar and the clip speed's purple one.
    QColor const effectCap = pixel(95, 8);
    // The right cap is 6 pixels wide, columns 94 to 99 of this 100 wide bar, so 95 falls inside
    // it. The comparison leaves a margin of 40 instead of fixing an exact shade.
    EXPECT_GT(effectCap.blue(), effectCap.red() + 40);
    QColor const speedCap = pixel(2, 28);
    // Row 28 is 8 rows into the bar that starts at 20, the same depth as the sample above, and
    // column 2 lies in its left cap.
    EXPECT_GT(speedCap.blue(), speedCap.green() + 40);
    EXPECT_GT(speedCap.red(), speedCap.green());
    // Column 200 is right of both bars, which end at 100 and 120, so the parent's black shows.
    EXPECT_EQ(pixel(200, 8), QColor(Qt::black));
}

// The head image is 15 × 16: the arrow's end is its last 15 pixels, between 1 pixel inside the
// head's top and bottom edges.
TEST_F(CocoaSubWidgetFactoryTest, AnArrowsEndIsItsHeadsWidthAndItsLookFollowsItsKind) {
    auto action = p.addAction(clip, 0, 50);
    // Both arrows carry the same action and differ in the type passed and in their row, so a
    // difference in colour can only come from the type.
    ActionWidget* visual =
        factory.createActionWidget(Rect(0, 0, 100, 20), m_clipWidget, action, VisualActionType);
    ActionWidget* audio =
        factory.createActionWidget(Rect(0, 30, 100, 20), m_clipWidget, action, AudioActionType);
    audio->setActionType(AudioActionType);
    EXPECT_NE(dynamic_cast<CocoaActionWidget*>(visual), nullptr);
    EXPECT_NE(dynamic_cast<CocoaActionWidget*>(audio), nullptr);
    EXPECT_EQ(visual->action(), action);
    EXPECT_EQ(CocoaActionWidget::headSize(), QSizeF(15, 16));
    // hitTail answers for the arrow's right end and hitHead for the stretch left of it. With a
    // width of 100 and a head of 15 the border is at 100 - 15 = 85: 85 itself belongs to the end,
    // 84.5 to the stretch before it.
    EXPECT_TRUE(visual->hitTail(Point(92, 10)));
    EXPECT_FALSE(visual->hitHead(Point(92, 10)));
    EXPECT_TRUE(visual->hitTail(Point(85, 10)));
    EXPECT_FALSE(visual->hitHead(Point(85, 10)));
    EXPECT_TRUE(visual->hitHead(Point(84.5, 10)));
    EXPECT_FALSE(visual->hitTail(Point(84.5, 10)));
    // A 16 high head centred in 20 spans 2 to 18, and 1 pixel inside that gives 3 to 17. Both
    // limits are themselves misses, while 25 is below the arrow altogether.
    for (double y : {3.0, 17.0, 25.0}) {
        EXPECT_FALSE(visual->hitTail(Point(92, y))) << y;
        EXPECT_FALSE(visual->hitHead(Point(50, y))) << y;
    }
    // Half a pixel past the upper limit already hits.
    EXPECT_TRUE(visual->hitTail(Point(92, 3.5)));
    // The tail, stretched along the arrow: blue for a picture animation, green for a sound one.
    EXPECT_EQ(pixel(40, 8), QColor(89, 153, 243));
    // Row 38 is the audio arrow's row 8, as it starts at 30.
    EXPECT_EQ(pixel(40, 38), QColor(76, 204, 102));
    // The stretched tail does not fill the arrow's height: two rows from the top the clip still
    // shows.
    EXPECT_EQ(pixel(40, 2), QColor(Qt::black));
    // The white start dot.
    EXPECT_EQ(pixel(2, 10), QColor(Qt::white));
    // The drawing may reach 8 past the arrow's right end.
    EXPECT_EQ(dynamic_cast<CocoaSubWidget*>(visual)->visualGeometry(), Rect(0, 0, 108, 20));

    ActionLineWidget* line = factory.createActionLineWidget(Rect(0, 52, 200, 6), m_clipWidget);
    // Two arrows and this line: the line is a sub-widget of the same view.
    EXPECT_EQ(m_clipWidget->view()->subWidgets().size(), 3u);
    // The line is only drawn; being deaf to the mouse, it cannot take presses from what lies
    // around it.
    EXPECT_TRUE(dynamic_cast<CocoaSubWidget*>(line)->ignoresMouseEvents());
    EXPECT_EQ(pixel(100, 55), QColor(102, 25, 23));
    // A highlight leaves the line's colour alone, hence the same value before and after.
    line->setHighlighted(true);
    EXPECT_EQ(pixel(100, 55), QColor(102, 25, 23));
}

TEST_F(CocoaSubWidgetFactoryTest, AnArrowNarrowerThanItsHeadIsWidenedToTheHead) {
    auto action = p.addAction(clip, 0, 50);
    // The 6 asked for is less than the head's 15, so the width grows to 15 while the left edge
    // stays at 10.
    ActionWidget* arrow =
        factory.createActionWidget(Rect(10, 0, 6, 20), m_clipWidget, action, VisualActionType);
    EXPECT_EQ(arrow->geometry(), Rect(10, 0, 15, 20));
    // The minimum holds on later changes too, not only at creation: 40 is kept as given, 3 becomes
    // 15.
    arrow->setGeometry(Rect(10, 0, 40, 20));
    EXPECT_EQ(arrow->geometry(), Rect(10, 0, 40, 20));
    arrow->setGeometry(Rect(10, 0, 3, 20));
    EXPECT_EQ(arrow->geometry().width(), 15);
}

TEST_F(CocoaSubWidgetFactoryTest, ALineWithoutGrippersIsAPlainRectangleAndGrippersAreWhiteDots) {
    ActionLineWidget* line = factory.createActionLineWidget(Rect(50, 20, 100, 2), m_clipWidget);
    // The rectangle covers columns 50 to 149 and rows 20 and 21, so these two samples are its
    // first and last pixels.
    EXPECT_EQ(pixel(50, 20), QColor(102, 25, 23));
    EXPECT_EQ(pixel(149, 21), QColor(102, 25, 23));
    // Without grippers nothing is drawn outside the rectangle: 47 is left of it and 150 is the
    // first column after it.
    EXPECT_EQ(pixel(47, 21), QColor(Qt::black));
    EXPECT_EQ(pixel(150, 21), QColor(Qt::black));
    // The dots reach beyond the line at both ends. Columns 49 and 151, checked below, are outside
    // 50 to 149, so white there cannot come from the line itself.
    line->setDrawLeftGripper(true);
    line->setDrawRightGripper(true);
    dynamic_cast<CocoaSubWidget*>(line)->update();
    EXPECT_EQ(pixel(49, 21), QColor(Qt::white));
    EXPECT_EQ(pixel(151, 21), QColor(Qt::white));
}

TEST_F(CocoaSubWidgetFactoryTest, EdgeTransitionWidgetsTakeTheirOwnSideOnly) {
    auto left = std::make_shared<ZuMediaLib::LeftEdgeTransition const>(clip, "Visual");
    auto right = std::make_shared<ZuMediaLib::RightEdgeTransition const>(clip, "Visual");
    EdgeTransitionWidget* leftWidget =
        factory.createLeftEdgeTransitionWidget(Rect(0, 0, 40, 60), m_clipWidget, left);
    EdgeTransitionWidget* rightWidget =
        factory.createRightEdgeTransitionWidget(Rect(260, 0, 40, 60), m_clipWidget, right);
    EXPECT_EQ(leftWidget->edgeTransition(), left);
    EXPECT_EQ(rightWidget->edgeTransition(), right);
    EXPECT_EQ(m_clipWidget->view()->subWidgets().size(), 2u);

    // Either side's transition is accepted by the parameter's type, so a mismatch shows only at
    // run time, as an exception.
    EXPECT_THROW(factory.createLeftEdgeTransitionWidget(Rect(0, 0, 40, 60), m_clipWidget, right),
                 std::invalid_argument);
    EXPECT_THROW(factory.createRightEdgeTransitionWidget(Rect(0, 0, 40, 60), m_clipWidget, left),
                 std::invalid_argument);
    // A refused call must not leave a half-made sub-widget in the view's list, so the count stays
    // at 2.
    EXPECT_EQ(m_clipWidget->view()->subWidgets().size(), 2u);
    // Teal bars, darker towards the clip's own edge: the left one at its left end, the right one at
    // its right end.
    QColor const middle = pixel(20, 45);
    EXPECT_GT(middle.green(), middle.red() + 40);
    // Columns 3 and 36 are near the two ends of the 40 wide left bar. The next line takes the same
    // offsets in the right bar, 260 + 3 and 260 + 36, with the comparison turned round.
    EXPECT_LT(pixel(3, 45).green(), pixel(36, 45).green());
    EXPECT_GT(pixel(263, 45).green(), pixel(296, 45).green());
    EXPECT_EQ(pixel(150, 30), QColor(Qt::black));
}

// Yellow, however far the darkening towards the clip's edge dims it.
bool yellowish(QColor const& c) {
    // Full yellow (255, 255, 0) passes and so does the same dimmed to (130, 130, 0); at 120 it no
    // longer does. Red and green must stay within 20 of each other, which keeps out orange and
    // green.
    return c.red() > 120 && c.green() > 120 && c.blue() < 60 && std::abs(c.red() - c.green()) < 20;
}

bool teal(QColor const& c) {
    // Green must lead red by more than 40, while yellowish allows less than 20 between them, so no
    // colour can pass both tests.
    return c.green() > c.red() + 40 && c.blue() > c.red() + 40;
}

TEST_F(CocoaSubWidgetFactoryTest, ABarIsTealAndTurnsYellowWhileHighlighted) {
    auto left = std::make_shared<ZuMediaLib::LeftEdgeTransition const>(clip, "Visual");
    EdgeTransitionWidget* widget =
        factory.createLeftEdgeTransitionWidget(Rect(0, 0, 60, 60), m_clipWidget, left);
    QImage image = m_clipWidget->view()->grab().toImage();
    EXPECT_TRUE(teal(image.pixelColor(40, 45))) << image.pixelColor(40, 45).name().toStdString();
    // Rounded corners: the very corner shows the clip behind.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    // The highlight is set on the transition's transient attribute and not on the widget, so this
    // also covers the widget following its model object.
    auto highlight = TransientAttributeManager::instance().boolAttribute(left, "highlight");
    ASSERT_TRUE(highlight);
    highlight->setValue(true);
    // Pending events are handled before the widget's state and look are read.
    QApplication::processEvents();
    EXPECT_TRUE(widget->isHighlighted());
    image = m_clipWidget->view()->grab().toImage();
    EXPECT_TRUE(yellowish(image.pixelColor(40, 45))) << image.pixelColor(40, 45).name().toStdString();
    // Switching back shows that the yellow is not left behind once the highlight ends.
    highlight->setValue(false);
    QApplication::processEvents();
    EXPECT_TRUE(teal(m_clipWidget->view()->grab().toImage().pixelColor(40, 45)));
}

TEST_F(CocoaSubWidgetFactoryTest, ABarOnePixelWideOrNarrowerIsOneSquareColumn) {
    auto right = std::make_shared<ZuMediaLib::RightEdgeTransition const>(clip, "Visual");
    // A width of exactly 1 and one below it must look alike: column 150 alone, rows 10 to 49.
    for (double width : {1.0, 0.4}) {
        EdgeTransitionWidget* widget =
            factory.createRightEdgeTransitionWidget(Rect(150, 10, width, 40), m_clipWidget, right);
        QImage const image = m_clipWidget->view()->grab().toImage();
        // Square: the corner rows are drawn; one column only.
        EXPECT_NE(image.pixelColor(150, 10), QColor(Qt::black)) << width;
        EXPECT_NE(image.pixelColor(150, 49), QColor(Qt::black)) << width;
        EXPECT_EQ(image.pixelColor(149, 30), QColor(Qt::black)) << width;
        EXPECT_EQ(image.pixelColor(151, 30), QColor(Qt::black)) << width;
        EXPECT_EQ(image.pixelColor(150, 9), QColor(Qt::black)) << width;
        EXPECT_EQ(image.pixelColor(150, 50), QColor(Qt::black)) << width;
        // The next round puts its bar in the same place. Were this one still there, its pixels
        // would satisfy the checks for the 0.4 wide bar.
        Widget::deleteWidget(widget);
        VtEditorCocoaTest::settle();
    }
}

// Drawn into an image 200 × 40: the stored rectangle's y and height do not move the lines along the
// top and bottom of the view.
TEST_F(CocoaSubWidgetFactoryTest, TheEdgeHighlightBracketsBothEndsAndFollowsTheViewsBounds) {
    VtMediaLib::Color const yellow(255, 255, 0, 255);
    // The stored rectangle spans columns 20 to 169 and rows 10 to 29, less than the 200 × 40 drawn
    // into, so the samples can tell which of the two a part follows.
    CocoaEdgeTransitionDecoration decoration(yellow, yellow, 5, Rect(20, 10, 150, 20), 0, 0, 50, 50);
    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    {
        // The inner scope ends the painter, and with it the painting, before the image is read.
        QPainter painter(&image);
        decoration.draw(painter, QRectF(0, 0, 200, 40));
    }
    // Red alone is enough to find yellow on black. The image is captured by reference, so the
    // lambda sees what has been drawn.
    auto lit = [&](int x, int y) { return image.pixelColor(x, y).red() > 120; };
    // The brackets at both ends, nothing of the frame in the middle.
    EXPECT_TRUE(lit(20, 20));
    // The last column of the stored rectangle: 20 + 150 - 1 = 169.
    EXPECT_TRUE(lit(169, 20));
    EXPECT_FALSE(lit(95, 10));
    // The lines along the top and bottom rows, solid near the ends and gone towards the middle.
    for (int y : {0, 39}) {
        // Columns 25 and 164 are each 5 in from the stored rectangle's ends, 20 and 169, and 95 is
        // about halfway between them.
        EXPECT_TRUE(lit(25, y)) << y;
        EXPECT_TRUE(lit(164, y)) << y;
        EXPECT_FALSE(lit(95, y)) << y;
    }
    // Row 5 is between the line on the view's top row and the stored rectangle's top at 10, and
    // nothing is drawn there.
    EXPECT_FALSE(lit(25, 5));
}

int downs(RecordingWidget const& widget) {
    // Counts the presses that reached the widget itself. One taken by a handle's mouse handler
    // does not appear among them.
    return static_cast<int>(std::count_if(widget.events.begin(), widget.events.end(),
                                          [](auto const& event) { return event.what == "down"; }));
}

// Takes every press of a handle and records what reached it.
template <typename T, int n> class PointHandler : public MouseHandler<ControlPointWidget<T, n>> {
public:
    bool mousePressEvent(ControlPointWidget<T, n>* widget, MouseEvent*) override {
        // The widget is stored so that a test can tell which handle was pressed, and not just that
        // one was.
        pressed.push_back(widget);
        return true;
    }
    void mouseDragEvent(ControlPointWidget<T, n>*, MouseEvent*) override { ++drags; }
    void mouseReleaseEvent(ControlPointWidget<T, n>*, MouseEvent*) override { ++releases; }

    std::vector<ControlPointWidget<T, n>*> pressed;
    int drags = 0;
    int releases = 0;
};

// Pixels of the handle's rectangle that are plainly red: the ring, nothing else in its drawing.
int redPixels(QImage const& image, QRect const& area) {
    int red = 0;
    // The bottom and right of a QRect are its last row and column, not one past them, so the loops
    // include them: a 20 × 20 area at 20, 20 runs from 20 to 39.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            QColor const c = image.pixelColor(x, y);
            // Red must lead both other channels by more than 60. White, grey and black have equal
            // channels and never count, however bright they are.
            if (c.red() - c.green() > 60 && c.red() - c.blue() > 60)
                ++red;
        }
    }
    return red;
}

TEST_F(CocoaSubWidgetFactoryTest, ControlPointsAreHandlesThatCarryTheirObjectAndRingWhenHighlighted) {
    auto action = p.addAction(clip, 0, 50);
    Widget* start = factory.createStartActionControlPointWidget(Rect(20, 20, 20, 20), m_clipWidget, action);
    Widget* end = factory.createEndActionControlPointWidget(Rect(60, 20, 20, 20), m_clipWidget, action);
    Widget* left =
        factory.createLeftEdgeTransitionControlPointWidget(Rect(100, 20, 20, 20), m_clipWidget, clip);
    Widget* right =
        factory.createRightEdgeTransitionControlPointWidget(Rect(140, 20, 20, 20), m_clipWidget, clip);
    // The number in the type tells the two ends apart, 0 for start or left and 1 for end or right,
    // so a factory row giving the wrong end fails the cast. The extra parentheses keep the macro
    // from splitting its argument at the comma in the template list.
    EXPECT_EQ((dynamic_cast<ControlPointWidget<ZuMediaLib::Action, 0>*>(start)->object()), action);
    EXPECT_EQ((dynamic_cast<ControlPointWidget<ZuMediaLib::Action, 1>*>(end)->object()), action);
    EXPECT_EQ((dynamic_cast<ControlPointWidget<VtMediaLib::Media, 0>*>(left)->object()), clip);
    EXPECT_EQ((dynamic_cast<ControlPointWidget<VtMediaLib::Media, 1>*>(right)->object()), clip);
    EXPECT_EQ(m_clipWidget->view()->subWidgets().size(), 4u);
    for (Widget* handle : {start, end, left, right})
        EXPECT_TRUE(handle->acceptsForwardedMouseEvents());

    // A light handle over black, without a ring until it is highlighted; then only that one rings.
    QRect const startArea(20, 20, 20, 20);
    QRect const endArea(60, 20, 20, 20);
    QImage before = m_clipWidget->view()->grab().toImage();
    EXPECT_GT(before.pixelColor(30, 30).lightness(), 180);
    EXPECT_EQ(redPixels(before, startArea), 0);
    // Only the start handle is highlighted, so the end handle serves as the control: its count
    // must stay at 0.
    dynamic_cast<HighlightablePointWidget*>(start)->setHighlighted(true);
    QImage after = m_clipWidget->view()->grab().toImage();
    EXPECT_GT(redPixels(after, startArea), 20);
    EXPECT_EQ(redPixels(after, endArea), 0);
    // The ring leaves the handle's centre at 30, 30 as light as before.
    EXPECT_GT(after.pixelColor(30, 30).lightness(), 180);
    dynamic_cast<HighlightablePointWidget*>(start)->setHighlighted(false);
    EXPECT_EQ(redPixels(m_clipWidget->view()->grab().toImage(), startArea), 0);
}

TEST_F(CocoaSubWidgetFactoryTest, AHandlesPressDragAndReleaseGoToItsMouseHandlerAndNoneWithoutOne) {
    auto action = p.addAction(clip, 0, 50);
    Widget* start = factory.createStartActionControlPointWidget(Rect(20, 20, 20, 20), m_clipWidget, action);
    auto* handle = dynamic_cast<ControlPointWidget<ZuMediaLib::Action, 0>*>(start);
    ASSERT_NE(handle, nullptr);

    // Without a handler the press goes on to the widget below.
    VtEditorCocoaTest::press(m_clipWidget->view(), QPoint(30, 30));
    VtEditorCocoaTest::release(m_clipWidget->view(), QPoint(30, 30));
    // The clip's widget has recorded this one press. The count is checked again at the end of the
    // test.
    EXPECT_EQ(downs(*m_clipWidget), 1);

    PointHandler<ZuMediaLib::Action, 0> handler;
    handle->setMouseHandler(&handler);
    VtEditorCocoaTest::press(m_clipWidget->view(), QPoint(30, 30));
    // Column 45 is past the handle's last column, 39, so the drag and the release must follow the
    // handle that took the press and not what is under the pointer.
    VtEditorCocoaTest::move(m_clipWidget->view(), QPoint(45, 30));
    VtEditorCocoaTest::release(m_clipWidget->view(), QPoint(45, 30));
    ASSERT_EQ(handler.pressed.size(), 1u);
    EXPECT_EQ(handler.pressed[0], handle);
    // One move may arrive as more than one drag, so only the lower limit is fixed.
    EXPECT_GE(handler.drags, 1);
    EXPECT_EQ(handler.releases, 1);
    // Still the 1 from before the handler was set: the second press did not reach the clip's
    // widget.
    EXPECT_EQ(downs(*m_clipWidget), 1);
}

} // namespace
