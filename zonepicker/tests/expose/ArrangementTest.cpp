// The window pictures' arrangements as pure rectangle geometry: separation, scaling, centring.
#include "support/CoreOnScreens.h"
#include "zonepicker/entry/CaptureOptions.h"
#include "zonepicker/expose/ExposeSelectorView.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Zonepicker {
namespace {

// The frames share one centre, so nothing in their geometry says which way to push. The unchanged
// y values require a purely horizontal split, with the list's order deciding that the first box
// goes left.
TEST(ArrangementTest, TwoBoxesWithTheSameFrameEndSideBySideFirstTheLeftOne) {
    std::vector<QRectF> boxes{{100, 100, 200, 100}, {100, 100, 200, 100}};
    ExposeSelectorView::placeBoxes2(boxes);
    EXPECT_FALSE(ExposeSelectorView::anyBoxesOverlap(boxes));
    EXPECT_EQ(boxes[0].y(), 100);
    EXPECT_EQ(boxes[1].y(), 100);
    EXPECT_LT(boxes[0].x(), boxes[1].x());
}

TEST(ArrangementTest, TouchingBoxesStayAndASmallBoxIsPushedFurtherThanALargeOne) {
    std::vector<QRectF> touching{{0, 0, 100, 100}, {100, 0, 100, 100}};
    // The result is the number of steps taken. The boxes share only the edge at x = 100, which
    // does not count as overlap, so no step runs.
    EXPECT_EQ(ExposeSelectorView::placeBoxes2(touching), 0);
    EXPECT_EQ(touching, (std::vector<QRectF>{{0, 0, 100, 100}, {100, 0, 100, 100}}));
    std::vector<QRectF> boxes{{0, 0, 400, 400}, {150, 150, 100, 100}};
    std::vector<QRectF> const start = boxes;
    // A single step need not separate the boxes. Both centres start at (200, 200), so the checks
    // compare how far each one moved, not in which direction.
    ExposeSelectorView::explodeBoxesSingleStep(boxes, ExposeSelectorView::areaOfLargestBox(boxes));
    // The large box is pushed by the small one's share (1/16 of 10 points), the small one by 10.
    QPointF const large = boxes[0].center() - start[0].center();
    QPointF const small = boxes[1].center() - start[1].center();
    EXPECT_LT(std::hypot(large.x(), large.y()), std::hypot(small.x(), small.y()));
    EXPECT_NEAR(std::hypot(small.x(), small.y()), 10, 1e-9);
}

TEST(ArrangementTest, TheSeparationEndsAfterItsStepLimit) {
    // Two specks under a far larger box elsewhere push each other by a billionth of a point a step.
    std::vector<QRectF> boxes{{1e6, 1e6, 1e5, 1e5}, {10, 10, 1, 1}, {10, 10, 1, 1}};
    // A result equal to the limit means the loop gave up, so a caller may still hold overlapping
    // boxes.
    EXPECT_EQ(ExposeSelectorView::placeBoxes2(boxes), ExposeSelectorView::maximumSeparationSteps);
    EXPECT_TRUE(ExposeSelectorView::anyBoxesOverlap(boxes));
}

TEST(ArrangementTest, BoundingBoxesScalingAndOffsets) {
    std::vector<QRectF> boxes{{10, 20, 30, 40}, {-5, 100, 10, 10}};
    // x runs from -5 to 40 and y from 20 to 110, which gives 45 by 90.
    EXPECT_EQ(ExposeSelectorView::boundingBoxOfRects(boxes), QRectF(-5, 20, 45, 90));
    // Origins shrink along with sizes: the second box becomes (-2.5, 50, 5, 5), and the offset
    // then takes it to (-1.5, 49).
    ExposeSelectorView::scale(boxes, 0.5);
    EXPECT_EQ(boxes[0], QRectF(5, 10, 15, 20));
    ExposeSelectorView::offsetRects(boxes, 1, -1);
    EXPECT_EQ(boxes[1], QRectF(-1.5, 49, 5, 5));
    EXPECT_EQ(ExposeSelectorView::areaOfLargestBox({}), 0);
    // The centres are (1, 1) and (1, 11), so the second lies straight along positive y from the
    // first.
    EXPECT_NEAR(ExposeSelectorView::angleBetweenBox({0, 0, 2, 2}, {0, 10, 2, 2}), M_PI / 2, 1e-12);
}

class ViewArrangementTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZP_REQUIRE_DISPLAY();
        view = std::make_unique<ExposeSelectorView>(QRectF(0, 0, 1440, 900), CaptureOptions::create(),
                                                    ZonepickerTest::oneScreen(1440, 900));
    }
    void add(QRectF frame, int32_t id) {
        Zonecommon::WindowInfo window;
        window.setFrame(frame);
        window.setWindowID(id);
        view->addWindowInfo(window);
    }
    std::unique_ptr<ExposeSelectorView> view;
};

TEST_F(ViewArrangementTest, NoWindowsOneSmallOneLarge) {
    EXPECT_TRUE(view->calculateNewRects2().empty());
    add({100, 100, 400, 300}, 1);
    // The picture is centred and not enlarged: (1440 - 400) / 2 = 520 and (900 - 300) / 2 = 300.
    EXPECT_EQ(view->calculateNewRects2(), std::vector<QRectF>{QRectF(520, 300, 400, 300)});
    // Windows add up in a view, so the second case needs a new one.
    view = std::make_unique<ExposeSelectorView>(QRectF(0, 0, 1440, 900), CaptureOptions::create(),
                                                ZonepickerTest::oneScreen(1440, 900));
    add({0, 0, 2880, 900}, 1);
    // Fitting 2880 into 1440 halves both sides, and the 450 points of height left over split into
    // 225 below and above.
    EXPECT_EQ(view->calculateNewRects2(), std::vector<QRectF>{QRectF(0, 225, 1440, 450)});
}

TEST_F(ViewArrangementTest, TheRowPackingPlacesTheFirstAtTheOriginAndTheNextOnItsGrid) {
    add({500, 500, 200, 100}, 1);
    add({600, 550, 200, 100}, 2);
    // The packing keeps the sizes but drops the windows' own positions.
    std::vector<QRectF> const placed = view->calculateNewRects();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0], QRectF(0, 0, 200, 100));
    // The first x of the 5-point grid at least 3 points right of the first box.
    EXPECT_EQ(placed[1], QRectF(205, 0, 200, 100));
    EXPECT_EQ(view->virtualDesktop(), QSizeF(1440, 900));
}

} // namespace
} // namespace Zonepicker
