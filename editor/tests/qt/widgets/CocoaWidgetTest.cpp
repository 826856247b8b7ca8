/*
 * Checks how a core widget drives its Qt view: geometry and screen coordinates, repaints, cursor
 * rectangles, animation, change of parent, autoresizing and lifetime. The coordinate tests call
 * static functions alone; the others share a fixture whose window is the root for
 * RecordingWidgets, which note the resizes and mouse events they get. Drawing is judged by
 * grabbing the window's view, so pixel positions are the child's position plus those of its
 * parents. Views are freed only once the event loop runs, so the lifetime tests watch them through
 * QPointer and call settle() before expecting them gone.
 */
#include "editor/qt/widgets/CocoaWidget.h"

#include "editor/qt/widgets/CocoaCursor.h"
#include "editor/qt/widgets/CocoaWidgetView.h"
#include "qt/support/CocoaTestWidgets.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using VtEditor::CocoaWidget;
using VtEditor::Point;
using VtEditor::Rect;
using VtEditor::Size;
using VtEditor::Widget;
using VtEditorCocoaTest::RecordingWidget;

namespace {

// Owns one black window, made at the first call of window() and returned again by later calls.
// Widgets a test leaves under it are deleted with it in TearDown, which is why most tests delete
// nothing themselves.
class CocoaWidgetTest : public ::testing::Test {
protected:
    void SetUp() override { VtEditorCocoaTest::qtApplication(); }
    void TearDown() override {
        Widget::deleteWidget(m_window);
        QApplication::processEvents();
    }

    // A shown top-level widget at (100, 100, 400, 300) on the screen.
    RecordingWidget& window() {
        if (!m_window) {
            m_window = new RecordingWidget(Rect(100, 100, 400, 300), nullptr, Qt::black);
            VtEditorCocoaTest::showAndExpose(*m_window);
        }
        return *m_window;
    }

private:
    RecordingWidget* m_window = nullptr;
};

// Compares the four parts one by one, so a failure names the part that is off, and allows the
// last-digit rounding of floating point.
void expectRect(Rect const& actual, Rect const& expected) {
    EXPECT_DOUBLE_EQ(actual.x(), expected.x());
    EXPECT_DOUBLE_EQ(actual.y(), expected.y());
    EXPECT_DOUBLE_EQ(actual.width(), expected.width());
    EXPECT_DOUBLE_EQ(actual.height(), expected.height());
}

TEST(CocoaScreenMappingTest, TurnsTheYAxisOverAboutTheFixedLine) {
    // The flip is y = 2000 - y: 300 becomes 1700 and 2100 becomes -100, while x is kept.
    Point const core = CocoaWidget::mapCocoaScreenPointToCoreScreenPoint(QPointF(100, 300));
    EXPECT_EQ(core, Point(100, 1700));
    // The overload that takes a core point goes the other way. The flip is its own inverse, so
    // 1700 comes back as 300.
    EXPECT_EQ(CocoaWidget::mapCocoaScreenPointToCoreScreenPoint(Point(100, 1700)), QPointF(100, 300));
    // Above the top of a tall screen the core y is negative; nothing clamps it.
    EXPECT_EQ(CocoaWidget::mapCocoaScreenPointToCoreScreenPoint(QPointF(0, 2100)), Point(0, -100));

    // A rectangle's origin moves from its top edge to its bottom edge, so the height counts too:
    // 2000 - 20 - 100 = 1880.
    Rect const cocoa = CocoaWidget::mapCoreScreenRectToCocoaScreenRect(Rect(10, 20, 200, 100));
    expectRect(cocoa, Rect(10, 1880, 200, 100));
    expectRect(CocoaWidget::mapCocoaScreenRectToCoreScreenRect(cocoa), Rect(10, 20, 200, 100));
    // The conversion there and back keeps fractions; nothing is rounded to whole pixels here.
    expectRect(CocoaWidget::MakeRectFromNSRect(CocoaWidget::MakeNSRectFromRect(Rect(1.5, 2, 3, 4))),
               Rect(1.5, 2, 3, 4));
}

TEST(CocoaScreenMappingTest, FramesKeepNeighboursTouching) {
    struct Case {
        Rect rect;
        QRect frame;
    };
    // The second and third rectangles touch at 49.75. The second runs from 37.5 to 49.75, which
    // becomes 38 to 50, and the third starts at 50 as well, so neither a gap nor an overlap
    // appears between them.
    Case const cases[] = {
        {Rect(0, 0, 10, 10), QRect(0, 0, 10, 10)},
        {Rect(37.5, 0, 12.25, 54), QRect(38, 0, 12, 54)},
        {Rect(49.75, 0, 10, 54), QRect(50, 0, 10, 54)},
    };
    for (Case const& c : cases)
        EXPECT_EQ(CocoaWidget::frameFromRect(c.rect), c.frame) << c.rect.x();
}

TEST_F(CocoaWidgetTest, AWidgetWithoutParentStandsInAFramelessWindowAtItsScreenRectangle) {
    // Never deleted by name: once it has been put under window(), TearDown takes it along.
    auto* top = new RecordingWidget(Rect(10, 20, 200, 100), nullptr);
    QWidget* view = top->view();
    EXPECT_TRUE(view->isWindow());
    EXPECT_TRUE(view->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(view->geometry(), QRect(10, 20, 200, 100));
    // The widget's own rectangle starts at 0, 0 wherever it stands on the screen.
    expectRect(top->rect(), Rect(0, 0, 200, 100));

    // Given a parent, it loses its window and stands in the parent's view.
    top->setParent(&window());
    EXPECT_FALSE(view->isWindow());
    EXPECT_EQ(view->parentWidget(), window().view());
    EXPECT_EQ(top->parent(), &window());
    auto children = window().findChildren();
    // Exactly one entry: changing the parent must not list the child twice.
    EXPECT_EQ(std::count(children.begin(), children.end(), top), 1);
}

TEST_F(CocoaWidgetTest, ChildGeometryAndMappingFollowTheParentsView) {
    auto* child = new RecordingWidget(Rect(5, 6, 50, 20), &window());
    expectRect(child->geometry(), Rect(5, 6, 50, 20));
    EXPECT_EQ(child->view()->parentWidget(), window().view());
    EXPECT_DOUBLE_EQ(child->width(), 50);
    EXPECT_DOUBLE_EQ(child->height(), 20);
    // The child's origin is added on the way to the parent, 5 + 1 and 6 + 2, and taken off again
    // on the way back.
    EXPECT_EQ(child->mapToParent(Point(1, 2)), Point(6, 8));
    EXPECT_EQ(child->mapFromParent(Point(6, 8)), Point(1, 2));
    // Core screen points are Qt global points.
    QPoint const global = child->view()->mapToGlobal(QPoint(1, 2));
    EXPECT_EQ(child->mapToGlobal(Point(1, 2)), Point(global.x(), global.y()));
    EXPECT_EQ(child->mapFromGlobal(Point(global.x(), global.y())), Point(1, 2));
    // The global point belongs to the child's point (1, 2), so the child's origin on the screen is
    // that point less 1 and 2.
    expectRect(child->globalRect(), Rect(global.x() - 1, global.y() - 2, 50, 20));
    EXPECT_TRUE(child->isGlobalPointVisible(Point(global.x(), global.y())));
    // 100 pixels further right is still inside the window but past the child's width of 50, so the
    // child's own bounds decide.
    EXPECT_FALSE(child->isGlobalPointVisible(Point(global.x() + 100, global.y())));
}

TEST_F(CocoaWidgetTest, OnlyASizeChangeIsReportedWithThePreviousSize) {
    auto* child = new RecordingWidget(Rect(0, 0, 50, 20), &window());
    // Drops whatever was recorded while the widget was being made, so that the counts below start
    // from zero.
    child->resizes.clear();
    child->setGeometry(Rect(30, 40, 50, 20));
    expectRect(child->geometry(), Rect(30, 40, 50, 20));
    EXPECT_TRUE(child->resizes.empty());

    child->setGeometry(Rect(30, 40, 80, 25));
    ASSERT_EQ(child->resizes.size(), 1u);
    // The report carries the size before the change; the new size is read from the widget itself.
    EXPECT_EQ(child->resizes[0], Size(50, 20));
    expectRect(child->geometry(), Rect(30, 40, 80, 25));
    // With no animation running, the target is simply the current geometry.
    expectRect(child->targetGeometry(), Rect(30, 40, 80, 25));

    // A hidden view reports at once too, not when it is shown.
    child->hide();
    child->resize(90, 25);
    ASSERT_EQ(child->resizes.size(), 2u);
    EXPECT_EQ(child->resizes[1], Size(80, 25));
}

TEST_F(CocoaWidgetTest, AnUpdateRepaintsTheRectangleGrownByTwoAndClampedAtTheOrigin) {
    struct Case {
        Rect asked;
        QRect painted;
    };
    // Each side grows by 2, so the size grows by 4. At the origin the corner is held at 0 instead
    // of -2 but the size is still 14, so the painted area reaches 4 past the right and bottom
    // edges asked for.
    Case const cases[] = {
        {Rect(0, 0, 10, 10), QRect(0, 0, 14, 14)},
        {Rect(20, 30, 10, 5), QRect(18, 28, 14, 9)},
    };
    for (Case const& c : cases) {
        auto* view = static_cast<VtEditorCocoaTest::FilledView*>(window().view());
        // Pending paints are let through before the record is cleared; otherwise one of them could
        // be counted, or merged, with the update under test.
        QApplication::processEvents();
        view->painted.clear();
        window().update(c.asked);
        QApplication::processEvents();
        ASSERT_EQ(view->painted.size(), 1u);
        EXPECT_EQ(view->painted[0], c.painted);
    }
}

TEST_F(CocoaWidgetTest, CursorRectanglesStartOnePixelInAtTheLeftEdgeAndApplyAsThePointerCrossesThem) {
    auto* child = new RecordingWidget(Rect(10, 10, 200, 40), &window());
    child->view()->show();
    QCursor const resize(Qt::SizeHorCursor);
    VtEditor::CocoaCursor cursor(resize);
    child->setCursorRect(&cursor, Rect(0, 0, 50, 20));
    child->setCursorRect(&cursor, Rect(100, 0, 50, 20));
    auto const& rects = child->view()->cursorRects();
    ASSERT_EQ(rects.size(), 2u);
    // The rectangle at x 0 gives up its first column and keeps its right edge: 1 + 49 = 50. The
    // one at x 100 does not touch the left edge and stays whole.
    EXPECT_EQ(rects[0].rect, QRectF(1, 0, 49, 20));
    EXPECT_EQ(rects[1].rect, QRectF(100, 0, 50, 20));

    // The points visit the second rectangle, then the gap between 50 and 100, then column 0, which
    // was asked for but left out. Both of the latter must bring the arrow back.
    VtEditorCocoaTest::move(child->view(), QPoint(120, 5));
    EXPECT_EQ(child->view()->cursor().shape(), Qt::SizeHorCursor);
    VtEditorCocoaTest::move(child->view(), QPoint(70, 5));
    EXPECT_EQ(child->view()->cursor().shape(), Qt::ArrowCursor);
    VtEditorCocoaTest::move(child->view(), QPoint(0, 5));
    EXPECT_EQ(child->view()->cursor().shape(), Qt::ArrowCursor);

    child->clearCursorRects();
    EXPECT_TRUE(child->view()->cursorRects().empty());
}

TEST_F(CocoaWidgetTest, AnAnimatedMoveEndsAtTheTargetGeometryAndCompletes) {
    auto* child = new RecordingWidget(Rect(0, 0, 50, 20), &window());
    bool done = false;
    // The callback writes to a local variable, so the test has to wait for it before returning.
    child->setGeometryWithAnimation(Rect(100, 50, 60, 20), [&] { done = true; });
    // The target is known at once, while the view is still on its way there.
    expectRect(child->targetGeometry(), Rect(100, 50, 60, 20));
    // Set again while it runs, the animation heads there instead.
    child->setGeometry(Rect(120, 60, 60, 20));
    expectRect(child->targetGeometry(), Rect(120, 60, 60, 20));
    // The second setGeometry brought no callback of its own, so the one given to the first move
    // must survive the change of target. The wait runs the event loop and ends as soon as the flag
    // is set, after 2 seconds at the latest.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 2000));
    expectRect(child->geometry(), Rect(120, 60, 60, 20));
}

TEST_F(CocoaWidgetTest, FadesWithoutDurationAreImmediate) {
    auto* child = new RecordingWidget(Rect(0, 0, 50, 20), &window());
    // Without a duration the second argument does not set the end: 0.5 is passed and the opacity
    // becomes 1. A timed fade, tested below, does end at the value passed.
    child->fadeIn(0.0, 0.5);
    EXPECT_DOUBLE_EQ(child->opacity(), 1.0);
    child->fadeOut(0.0);
    EXPECT_DOUBLE_EQ(child->opacity(), 0.0);
    child->fadeIn(0.0, 0.5);
    EXPECT_DOUBLE_EQ(child->opacity(), 1.0);
}

// A highlight fades in to 0.8 and must stay there, not jump to 1 when the fade ends.
TEST_F(CocoaWidgetTest, AnAnimatedFadeInEndsAtItsTarget) {
    auto* child = new RecordingWidget(Rect(0, 0, 50, 20), &window(), Qt::white);
    child->view()->show();
    child->fadeIn(0.05, 0.8);
    // The wait outlasts the fade, so the opacity is read after the end step has run and not on the
    // way up.
    QTest::qWait(200);
    EXPECT_DOUBLE_EQ(child->opacity(), 0.8);

    child->fadeOut(0.05);
    QTest::qWait(200);
    EXPECT_DOUBLE_EQ(child->opacity(), 0.0);
    // Nothing of the white child shows on the black window any more.
    QImage const image = window().view()->grab().toImage();
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::black));
}

TEST_F(CocoaWidgetTest, AChildIsDrawnWhereItsGeometryPutsIt) {
    auto* child = new RecordingWidget(Rect(40, 30, 60, 20), &window(), Qt::red);
    child->view()->show();
    QImage const image = window().view()->grab().toImage();
    // The child covers x 40 to 99 and y 30 to 49. Its first and last pixels are checked together
    // with neighbours just outside, so a shift or a size wrong by one pixel shows.
    EXPECT_EQ(image.pixelColor(40, 30), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(99, 49), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(39, 30), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(100, 30), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(40, 50), QColor(Qt::black));
    child->hide();
    EXPECT_EQ(window().view()->grab().toImage().pixelColor(40, 30), QColor(Qt::black));
}

// A widget given another parent in the same window is drawn there at its frame, no longer in the
// old one, and takes the presses there; a child of its own goes along.
TEST_F(CocoaWidgetTest, AWidgetMovedToAnotherParentIsDrawnAndPressedThere) {
    // Blue and green mark the old and the new parent, red the moved widget and yellow its child,
    // so each pixel tells which widget was drawn last at that point.
    auto* left = new RecordingWidget(Rect(0, 0, 100, 100), &window(), Qt::blue);
    auto* right = new RecordingWidget(Rect(200, 0, 100, 100), &window(), Qt::green);
    auto* child = new RecordingWidget(Rect(10, 10, 30, 20), left, Qt::red);
    auto* grandchild = new RecordingWidget(Rect(0, 0, 5, 5), child, Qt::yellow);
    QImage image = window().view()->grab().toImage();
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(12, 12), QColor(Qt::yellow));

    child->setParent(right);
    EXPECT_EQ(child->parent(), right);
    EXPECT_EQ(child->view()->parentWidget(), right->view());
    EXPECT_EQ(grandchild->view()->parentWidget(), child->view());
    image = window().view()->grab().toImage();
    // The child keeps its frame (10, 10, 30, 20) in the new parent at x 200, so it covers x 210 to
    // 239 in the window. Column 240 already belongs to the new parent.
    EXPECT_EQ(image.pixelColor(220, 20), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(239, 29), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(212, 12), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(240, 12), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(205, 5), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(12, 12), QColor(Qt::blue));

    // The press goes to the window's view at a window position, so it has to find the moved child
    // by where it now stands.
    VtEditorCocoaTest::press(window().view(), QPoint(220, 20));
    VtEditorCocoaTest::release(window().view(), QPoint(220, 20));
    ASSERT_FALSE(child->events.empty());
    EXPECT_EQ(child->events.front().what, "down");
    EXPECT_TRUE(left->events.empty());
}

TEST_F(CocoaWidgetTest, ARetainedChildOutlivesItsParentWithItsView) {
    auto* parent = new RecordingWidget(Rect(0, 0, 200, 100), &window());
    auto* kept = new RecordingWidget(Rect(10, 10, 20, 20), parent);
    auto* given = new RecordingWidget(Rect(40, 10, 20, 20), parent);
    // A QPointer turns null when its view is destroyed, which shows the moment of deletion without
    // touching freed memory.
    QPointer<QWidget> keptView = kept->view();
    QPointer<QWidget> givenView = given->view();
    // The extra reference is what keeps this child when the parent goes; its sibling has none and
    // goes along.
    kept->retain();
    Widget::deleteWidget(parent);
    VtEditorCocoaTest::settle();
    EXPECT_FALSE(givenView);
    ASSERT_TRUE(keptView);
    EXPECT_EQ(kept->parent(), nullptr);
    // Without a parent the widget can still be used: its geometry can be set and read back.
    kept->setGeometry(Rect(5, 5, 30, 30));
    expectRect(kept->geometry(), Rect(5, 5, 30, 30));
    // Gives back the test's reference, the last one, so the widget must not be used after this
    // line.
    kept->release();
    VtEditorCocoaTest::settle();
    EXPECT_FALSE(keptView);
}

// A widget's view, and with it the views of the children that go with it, grandchildren too, leaves
// the screen at once and is freed once control is back in the event loop, not before: a widget may
// go while one of those views handles an event.
TEST_F(CocoaWidgetTest, TheViewsOfADeletedWidgetAndItsChildrenGoOnceBackInTheEventLoop) {
    auto* parent = new RecordingWidget(Rect(0, 0, 200, 100), &window(), Qt::blue);
    auto* child = new RecordingWidget(Rect(10, 10, 80, 80), parent, Qt::red);
    auto* grandchild = new RecordingWidget(Rect(10, 10, 20, 20), child, Qt::yellow);
    auto* sibling = new RecordingWidget(Rect(110, 10, 20, 20), parent, Qt::green);
    std::vector<QPointer<QWidget>> views = {parent->view(), child->view(), grandchild->view(),
                                            sibling->view()};
    QApplication::processEvents();
    // Inside the grandchild, which starts at 10 + 10 = 20 in the window and is 20 wide.
    EXPECT_EQ(window().view()->grab().toImage().pixelColor(25, 25), QColor(Qt::yellow));

    Widget::deleteWidget(parent);
    // No event loop runs between the deletion and this loop, so the views must still exist but be
    // off the screen already.
    for (QPointer<QWidget> const& view : views) {
        ASSERT_TRUE(view);
        EXPECT_FALSE(view->isVisible());
    }
    EXPECT_EQ(window().view()->grab().toImage().pixelColor(25, 25), QColor(Qt::black));
    VtEditorCocoaTest::settle();
    for (QPointer<QWidget> const& view : views)
        EXPECT_FALSE(view);
}

// Several retained children outlive their parent together: each keeps its view off screen, can be
// given a new parent and is drawn there, and nothing of them stays once all are released.
TEST_F(CocoaWidgetTest, RetainedChildrenOutliveTheirParentAndCanMoveOn) {
    auto* parent = new RecordingWidget(Rect(0, 0, 200, 100), &window(), Qt::blue);
    auto* other = new RecordingWidget(Rect(200, 0, 100, 100), &window(), Qt::green);
    auto* first = new RecordingWidget(Rect(10, 10, 20, 20), parent, Qt::red);
    auto* second = new RecordingWidget(Rect(40, 10, 20, 20), parent, Qt::yellow);
    auto* given = new RecordingWidget(Rect(70, 10, 20, 20), parent);
    QPointer<QWidget> firstView = first->view();
    QPointer<QWidget> secondView = second->view();
    QPointer<QWidget> givenView = given->view();
    first->retain();
    second->retain();
    // Counted before the parent goes, since a retained view that lost its parent could otherwise
    // stay behind as a window of its own; the count is compared again further down.
    auto const windowsBefore = QApplication::topLevelWidgets().size();
    Widget::deleteWidget(parent);
    VtEditorCocoaTest::settle();
    EXPECT_FALSE(givenView);
    ASSERT_TRUE(firstView);
    ASSERT_TRUE(secondView);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_TRUE(first->isHidden());
    EXPECT_TRUE(second->isHidden());
    QImage image = window().view()->grab().toImage();
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(50, 20), QColor(Qt::black));

    second->setParent(other);
    EXPECT_EQ(second->view()->parentWidget(), other->view());
    // Taking a new parent shows the view again without a call to show().
    EXPECT_FALSE(second->isHidden());
    image = window().view()->grab().toImage();
    // The frame (40, 10, 20, 20) is kept, so the widget starts at 200 + 40 = 240 in the window. At
    // (215, 15) the other retained child would appear had it moved too, but only the new parent's
    // green is there.
    EXPECT_EQ(image.pixelColor(245, 15), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(215, 15), QColor(Qt::green));

    // This one never got a new parent; releasing it must free its view all the same.
    first->release();
    VtEditorCocoaTest::settle();
    EXPECT_FALSE(firstView);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
    second->release();
    VtEditorCocoaTest::settle();
}

TEST_F(CocoaWidgetTest, ResizableViewsAndBottomAnchorsFollowTheParentsSize) {
    auto* parent = new RecordingWidget(Rect(0, 0, 200, 100), &window());
    auto* stretching = new RecordingWidget(Rect(10, 10, 50, 50), parent);
    auto* anchored = new RecordingWidget(Rect(10, 70, 50, 20), parent);
    auto* fixed = new RecordingWidget(Rect(100, 10, 50, 20), parent);
    stretching->setResizable(true, true);
    anchored->setAnchorTop();
    anchored->setAnchorBottom();
    EXPECT_EQ(stretching->autoresizing(), CocoaWidget::WidthSizable | CocoaWidget::HeightSizable);
    // The later anchor replaces the earlier one: what is left is a flexible space above the widget
    // and a fixed one below.
    EXPECT_EQ(anchored->autoresizing(), CocoaWidget::MinYMargin);

    // The parent grows by 20 and 30. The stretching child takes both into its size, the anchored
    // one moves down by 30 and keeps its 10 pixels to the bottom, and the third, with no flags,
    // stays as it was.
    parent->setGeometry(Rect(0, 0, 220, 130));
    expectRect(stretching->geometry(), Rect(10, 10, 70, 80));
    expectRect(anchored->geometry(), Rect(10, 100, 50, 20));
    expectRect(fixed->geometry(), Rect(100, 10, 50, 20));
    ASSERT_FALSE(stretching->resizes.empty());
    EXPECT_EQ(stretching->resizes.back(), Size(50, 50));
}

// Several flexible parts of one axis share a change in proportion to their sizes, as the window's
// splitter (flexible top and bottom margins and height) needs: it must stay inside its parent.
TEST_F(CocoaWidgetTest, FlexiblePartsShareASizeChangeInProportion) {
    using W = CocoaWidget;
    // In the first case the height splits into 30 above, 60 for the child and 10 below, all
    // flexible. From 100 to 140 each part grows by 1.4, to 42, 84 and 14, which still add up to
    // the parent's height.
    struct Case {
        // The Min margins are the space left of and above the child, the Max margins the space
        // right of and below it. Parts not in the mask keep their size.
        int mask;
        Rect before;
        // Where the flexible parts are all zero there is no proportion to go by, and the change is
        // split evenly: margins of 0 and 0 share 40 as 20 and 20.
        Rect after;
    };
    // The parent goes from 200 x 100 to 240 x 140.
    Case const cases[] = {
        {W::WidthSizable | W::MaxXMargin | W::MinYMargin | W::HeightSizable | W::MaxYMargin,
         Rect(0, 30, 200, 60), Rect(0, 42, 240, 84)},
        {W::MinXMargin | W::MaxXMargin, Rect(50, 0, 100, 100), Rect(70, 0, 100, 100)},
        {W::MinXMargin | W::WidthSizable, Rect(20, 0, 180, 10), Rect(24, 0, 216, 10)},
        {W::MinYMargin | W::MaxYMargin, Rect(0, 0, 10, 100), Rect(0, 20, 10, 100)},
        {W::WidthSizable | W::HeightSizable, Rect(10, 10, 50, 50), Rect(10, 10, 90, 90)},
        {W::MaxXMargin | W::MaxYMargin, Rect(10, 10, 50, 50), Rect(10, 10, 50, 50)},
    };
    for (Case const& c : cases) {
        // A new parent for every case, as the last round left the old size at 240 x 140 and the
        // shares depend on the starting sizes.
        auto* parent = new RecordingWidget(Rect(0, 0, 200, 100), &window());
        auto* child = new RecordingWidget(c.before, parent);
        // The mask must be set before the parent is resized, because the resize is what applies
        // it.
        child->view()->setAutoresizingMask(c.mask);
        parent->setGeometry(Rect(0, 0, 240, 140));
        // Adds the mask to a failure message, which would otherwise point only into expectRect.
        SCOPED_TRACE(c.mask);
        expectRect(child->geometry(), c.after);
        Widget::deleteWidget(parent);
        VtEditorCocoaTest::settle();
    }
}

TEST_F(CocoaWidgetTest, TheVisibleRectangleIsClippedByTheAncestorsViews) {
    auto* parent = new RecordingWidget(Rect(0, 0, 100, 100), &window());
    auto* child = new RecordingWidget(Rect(80, 10, 50, 20), parent);
    // The result is in the child's own coordinates: it starts at x 80 in a parent 100 wide, so its
    // first 20 columns show.
    expectRect(child->visibleRect(), Rect(0, 0, 20, 20));
    child->setGeometry(Rect(150, 10, 50, 20));
    // Wholly outside the parent the rectangle is empty at the origin, not one with a negative
    // width, even though the window itself would have room for the child.
    expectRect(child->visibleRect(), Rect(0, 0, 0, 0));
}

} // namespace
