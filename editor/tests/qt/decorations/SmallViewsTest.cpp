// The drop zone's frame and the range selection's outlines, as pixels of the window.
#include "editor/core/widgets/AreaSelectionWidget.h"
#include "editor/core/widgets/DropZoneWidget.h"
#include "qt/support/ControlsTestSupport.h"

using VtEditor::Rect;

namespace VtEditorCocoaTest {
namespace {

using SmallViewsTest = ControlsTest;

// The lengths of the runs of equal values along a line, without the first and the last run, which
// the corners may cut short or join.
std::vector<int> innerRuns(std::vector<int> const& line) {
    std::vector<int> runs;
    size_t start = 0;
    for (size_t i = 1; i <= line.size(); ++i) {
        if (i == line.size() || line[i] != line[start]) {
            runs.push_back(static_cast<int>(i - start));
            start = i;
        }
    }
    if (runs.size() < 2)
        return {};
    return std::vector<int>(runs.begin() + 1, runs.end() - 1);
}

TEST_F(SmallViewsTest, ADropZoneIsABlueRoundedFrameThreePixelsWide) {
    VtEditor::DropZoneWidget* zone = factory.createDropZoneWidget(Rect(100, 50, 120, 60), window);
    EXPECT_EQ(zone->widgetType(), "DropZoneWidget");
    QImage const image = grabWindow();
    for (int inside = 0; inside < 3; ++inside) {
        EXPECT_TRUE(near(image.pixelColor(160, 50 + inside), blue, 2)) << inside;
        EXPECT_TRUE(near(image.pixelColor(160, 109 - inside), blue, 2)) << inside;
        EXPECT_TRUE(near(image.pixelColor(100 + inside, 80), blue, 2)) << inside;
        EXPECT_TRUE(near(image.pixelColor(219 - inside, 80), blue, 2)) << inside;
    }
    EXPECT_EQ(image.pixelColor(160, 53), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(160, 80), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(160, 49), QColor(Qt::black));
    // The corners are round.
    EXPECT_EQ(image.pixelColor(100, 50), QColor(Qt::black));
    zone->release();
}

TEST_F(SmallViewsTest, ASelectionBeingMadeIsDashedAndAShownRegionFaintlyOutlined) {
    VtEditor::AreaSelectionWidget* range = factory.createAreaSelectionWidget(Rect(40, 40, 64, 32), window);
    QImage image = grabWindow();
    EXPECT_EQ(image.pixelColor(40, 40), QColor(Qt::black));

    range->setSelectionMode(true);
    image = grabWindow();
    // White and black by turns along the top and the left edge, four pixels each.
    std::vector<int> top;
    std::vector<int> left;
    for (int x = 40; x < 104; ++x)
        top.push_back(image.pixelColor(x, 40) == QColor(Qt::white) ? 1 : 0);
    for (int y = 40; y < 72; ++y)
        left.push_back(image.pixelColor(40, y) == QColor(Qt::white) ? 1 : 0);
    for (std::vector<int> const& edge : {top, left}) {
        std::vector<int> const runs = innerRuns(edge);
        ASSERT_GE(runs.size(), 4u);
        for (int run : runs)
            EXPECT_EQ(run, 4);
    }
    EXPECT_EQ(image.pixelColor(70, 55), QColor(Qt::black));

    range->setSelectionMode(false);
    range->setShowRegion(true);
    image = grabWindow();
    for (int x = 0; x < 16; ++x)
        EXPECT_TRUE(near(image.pixelColor(40 + x, 40), QColor(51, 51, 51), 2)) << x;
    EXPECT_TRUE(near(image.pixelColor(40, 55), QColor(51, 51, 51), 2));
    range->release();
}

} // namespace
} // namespace VtEditorCocoaTest
