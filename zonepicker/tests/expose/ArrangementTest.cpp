// The window pictures' arrangements as pure rectangle geometry: separation, scaling, centring.
#include "zonepicker/expose/ExposeSelectorView.h"

#include <gtest/gtest.h>

namespace Zonepicker {
namespace {

TEST(ArrangementTest, TwoBoxesWithTheSameFrameEndSideBySideFirstTheLeftOne) {
    std::vector<QRectF> boxes{{100, 100, 200, 100}, {100, 100, 200, 100}};
    ExposeSelectorView::placeBoxes2(boxes);
    EXPECT_FALSE(ExposeSelectorView::anyBoxesOverlap(boxes));
    EXPECT_EQ(boxes[0].y(), 100);
    EXPECT_EQ(boxes[1].y(), 100);
    EXPECT_LT(boxes[0].x(), boxes[1].x());
}

} // namespace
} // namespace Zonepicker
