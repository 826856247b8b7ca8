// The overlay's layers: the crosshair and the magnifier's place beside the mouse, the magnifier's
// frames, the size guide's label, the fixed-size panel and the tooltips.
#include "support/CoreOnScreens.h"
#include "zonepicker/entry/CaptureOptions.h"
#include "zonepicker/layers/AspectGridLayer.h"
#include "zonepicker/layers/CrosshairLayer.h"
#include "zonepicker/layers/FixedSizeLayer.h"
#include "zonepicker/layers/FrameworkImages.h"
#include "zonepicker/layers/MagnifierLayer.h"
#include "zonepicker/layers/TooltipTextLayer.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace Zonepicker {
namespace {

class LayersTest : public ::testing::Test {
protected:
    void SetUp() override { ZP_REQUIRE_DISPLAY(); }

    // A crosshair over a view of the given frame, on one screen of that size.
    std::shared_ptr<CrosshairLayer> crosshair(QRectF frame, int32_t kind, bool magnifier = true) {
        auto options = CaptureOptions::create();
        options->setMagnifierImage(kind);
        options->setShowMagnifier(magnifier);
        root = Layer::create();
        root->setAnchorPoint(QPointF(0, 0));
        root->setBounds(QRectF(QPointF(0, 0), frame.size()));
        auto made = CrosshairLayer::initWithFrame(frame, options,
                                                  ZonepickerTest::oneScreen(frame.width(), frame.height()));
        root->addSublayer(made);
        return made;
    }

    std::shared_ptr<Layer> root;
};

TEST_F(LayersTest, TheMagnifierSitsBesideTheMouseWhereThereIsRoom) {
    struct Case {
        int32_t kind;
        QPoint mouse;
        QPointF place;
    };
    for (auto const& c : std::vector<Case>{{1, {500, 400}, {510, 269}},
                                           {0, {500, 400}, {386, 269}},
                                           {1, {500, 100}, {510, 110}},
                                           {0, {500, 100}, {510, 110}},
                                           {1, {1400, 400}, {1286, 269}},
                                           {1, {114, 400}, {124, 269}},
                                           {0, {114, 400}, {124, 269}},
                                           {1, {500, 131}, {510, 141}}}) {
        auto layer = crosshair(QRectF(0, 0, 1440, 900), c.kind);
        layer->setCursorPosition(c.mouse.x(), c.mouse.y(), QPointF(c.mouse));
        EXPECT_EQ(layer->magnifier()->position(), c.place)
            << c.kind << " " << c.mouse.x() << "," << c.mouse.y();
        EXPECT_FALSE(layer->magnifier()->isHidden());
        // The lines cover the mouse's pixel row and column.
        EXPECT_EQ(layer->horizontalLine()->frame(), QRectF(0, c.mouse.y(), 1440, 1));
        EXPECT_EQ(layer->verticalLine()->frame(), QRectF(c.mouse.x(), 0, 1, 900));
    }
}

TEST_F(LayersTest, TheMagnifierHidesAtTheRightEdgeNotAtTheTopAndStaysSwitchedOff) {
    auto layer = crosshair(QRectF(0, 0, 1440, 900), 1);
    layer->setCursorPosition(1440, 400, QPointF(1439, 400));
    EXPECT_TRUE(layer->magnifier()->isHidden());
    layer->setCursorPosition(500, 900, QPointF(500, 899));
    EXPECT_FALSE(layer->magnifier()->isHidden());
    // Off and on again while the mouse is outside: still hidden.
    layer->setCursorPosition(-5, 400, QPointF(0, 400));
    layer->setMagnifierShowing(false);
    layer->setMagnifierShowing(true);
    EXPECT_TRUE(layer->magnifier()->isHidden());
    layer->setCursorPosition(600, 400, QPointF(600, 400));
    EXPECT_FALSE(layer->magnifier()->isHidden());
    layer->setMagnifierShowing(false);
    EXPECT_TRUE(layer->magnifier()->isHidden());
}

TEST_F(LayersTest, LinesSpanTheWholeNumberOfTheFrame) {
    auto layer = crosshair(QRectF(0, 0, 1440.6, 900.4), 1);
    EXPECT_EQ(layer->horizontalLine()->bounds(), QRectF(0, 0, 1440, 1));
    EXPECT_EQ(layer->horizontalLine()->position().x(), 720);
    EXPECT_EQ(layer->verticalLine()->bounds(), QRectF(0, 0, 1, 900));
}

// The tree rendered as the view paints it, on a transparent picture of the root's size.
QImage rendered(Layer const& root) {
    QImage picture(root.bounds().size().toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    root.render(painter, root.bounds().height());
    return picture;
}

std::shared_ptr<Layer> rootOf(int width, int height) {
    auto root = Layer::create();
    root->setAnchorPoint(QPointF(0, 0));
    root->setBounds(QRectF(0, 0, width, height));
    return root;
}

TEST_F(LayersTest, AShadowFallsSoftlyToTheLowerRightInItsColourAndOpacity) {
    auto root = rootOf(120, 120);
    auto square = Layer::create();
    square->setAnchorPoint(QPointF(0, 0));
    // 20 to 80 across, and 20 to 80 up from the bottom: rows 40 to 100 of the picture.
    square->setFrame(QRectF(20, 20, 60, 60));
    square->setBackgroundColor(Qt::white);
    square->setShadow(QColor(0, 0, 0), 0.75, QPointF(5, -5), 5);
    root->addSublayer(square);
    QImage const picture = rendered(*root);
    // Inside the square its own colour, over the shadow.
    EXPECT_EQ(picture.pixel(50, 70), qRgba(255, 255, 255, 255));
    // Beyond its right and lower edges the shadow: black, at most the shadow's opacity, fading outward.
    QRgb const right = picture.pixel(82, 70);
    QRgb const below = picture.pixel(50, 102);
    for (QRgb shade : {right, below}) {
        EXPECT_GT(qAlpha(shade), 60) << std::hex << shade;
        EXPECT_LE(qAlpha(shade), 192) << std::hex << shade;
        EXPECT_EQ(qRed(shade), 0);
    }
    EXPECT_GT(qAlpha(picture.pixel(82, 70)), qAlpha(picture.pixel(88, 70)));
    // Well above and left of the square nothing (the blur reaches a few points past the offset).
    EXPECT_EQ(qAlpha(picture.pixel(50, 30)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(10, 70)), 0);
    // The part of the root to draw anew when the square moves holds its shadow too.
    EXPECT_TRUE(square->visualExtentInRoot().contains(QPointF(88, 12)));
}

TEST_F(LayersTest, TheMagnifierCastsItsShadowToTheLowerRight) {
    auto root = rootOf(300, 300);
    auto magnifier = MagnifierLayer::initWithMagnifierImage(0);
    magnifier->setPosition(QPointF(50, 50));
    root->addSublayer(magnifier);
    QImage const shadowed = rendered(*root);
    magnifier->setShadow(QColor(0, 0, 0), 0, QPointF(5, -5), 5);
    QImage const plain = rendered(*root);
    // The frame is 104 x 121 from (50, 50) up: columns 50 to 154, rows 129 to 250 of the picture.
    int darkerBeyond = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) {
            QRgb const with = shadowed.pixel(x, y);
            QRgb const without = plain.pixel(x, y);
            bool const outside = x < 50 || x >= 154 || y < 129 || y >= 250;
            if (x < 40 || y < 119)
                EXPECT_EQ(with, without)
                    << "no shadow well above or left of the frame, at " << x << ", " << y;
            else if (outside && qAlpha(without) == 0 && qAlpha(with) > 0) {
                EXPECT_EQ(qRed(with), 0);
                ++darkerBeyond;
            }
        }
    EXPECT_GT(darkerBeyond, 500) << "a band of shadow beyond the right and lower edges";
}

TEST_F(LayersTest, EachMagnifierKindWearsItsOwnFrame) {
    QImage const still = FrameworkImages::magnifierFrameImage(0);
    QImage const recorder = FrameworkImages::magnifierFrameImage(1);
    EXPECT_NE(still, recorder);
    // The circle is clear where the content shows: around (52, 52) and (52, 70) from the bottom.
    EXPECT_EQ(qAlpha(still.pixel(52, 121 - 52)), 0);
    EXPECT_EQ(qAlpha(recorder.pixel(52, 121 - 70)), 0);
    // Where each puts its readout the frame is solid.
    EXPECT_EQ(qAlpha(recorder.pixel(52, 121 - 8)), 255);
    EXPECT_EQ(qAlpha(still.pixel(52, 8)), 255);
    auto kindOne = MagnifierLayer::initWithMagnifierImage(1);
    EXPECT_EQ(kindOne->contentLayer()->position(), QPointF(52, 70));
    EXPECT_EQ(kindOne->textLayer()->frame().y(), 3);
    auto kindZero = MagnifierLayer::create();
    EXPECT_EQ(kindZero->contentLayer()->position(), QPointF(52, 52));
    EXPECT_EQ(kindZero->textLayer()->frame().bottom(), 121 - 5);
}

TEST_F(LayersTest, TheGuideLabelShowsTheSizeAndSitsAtTheLowerRight) {
    auto guide = AspectGridLayer::initWithFontColor(Qt::green);
    struct Case {
        QSizeF size;
        double pixelsPerPoint;
        char const* label;
    };
    // On a screen scaled to 200 % the label gives the pixels a recording of the guide has.
    for (auto const& c : std::vector<Case>{{{1280, 720}, 1, "1280 x 720, 16:9"},
                                           {{1000, 500}, 1, "1000 x 500"},
                                           {{640.9, 480.2}, 1, "640 x 480"},
                                           {{640, 480}, 1, "640 x 480, 4:3"},
                                           {{960, 540}, 2, "1920 x 1080, 16:9"},
                                           {{500, 250}, 2, "1000 x 500"}}) {
        guide->setGridRect(QRectF(QPointF(10, 10), c.size), c.pixelsPerPoint);
        EXPECT_EQ(guide->labelText()->string(), QString::fromLatin1(c.label));
    }
    guide->setFrame(QRectF(100, 100, 640, 480));
    for (int32_t corner : {0, 2, 6, 8, -1}) {
        guide->setDimsQuadrant(corner);
        EXPECT_EQ(guide->dimsQuadrant(), corner);
        QRectF const box = guide->labelBox()->frame();
        EXPECT_EQ(box.right(), 640 - 10) << corner;
        EXPECT_EQ(box.top(), 10) << corner;
    }
    QSizeF const text = guide->labelText()->preferredFrameSize();
    EXPECT_EQ(guide->labelBox()->bounds().size(), QSizeF(text.width() + 15, text.height() + 10));
    guide->setSnapped(true);
    EXPECT_EQ(guide->opacity(), 1.0);
    EXPECT_EQ(guide->labelText()->opacity(), 1.0);
    guide->setSnapped(false);
    EXPECT_EQ(guide->opacity(), 0.5);
    EXPECT_EQ(guide->labelText()->opacity(), 0.5);
}

TEST_F(LayersTest, AFixedSizePanelNeverGrowsBeyondItsSize) {
    auto panel = FixedSizeLayer::create(QSizeF(352, 101));
    panel->setAnchorPoint(QPointF(0, 0));
    panel->setFrame(QRectF(10, 20, 400, 50));
    EXPECT_EQ(panel->frame(), QRectF(10, 20, 352, 101));
    panel->setFrame(QRectF(10, 20, 300, 90));
    EXPECT_EQ(panel->frame(), QRectF(10, 20, 300, 90));
    auto free = FixedSizeLayer::create(QSizeF(0, 0));
    free->setAnchorPoint(QPointF(0, 0));
    free->setFrame(QRectF(10, 20, 4000, 5000));
    EXPECT_EQ(free->frame(), QRectF(10, 20, 4000, 5000));
}

TEST_F(LayersTest, ATooltipFitsItsTextWhenItsFontChangesNotWhenItsTextDoes) {
    auto tip = TooltipTextLayer::create(QStringLiteral("Capture Vertical Scrolling Area"));
    QSizeF const small = tip->bounds().size();
    tip->setFontSize(18);
    QSizeF const text = tip->textLayer()->preferredFrameSize();
    EXPECT_EQ(tip->bounds().size(), QSizeF(text.width() + 15, text.height() + 10));
    EXPECT_GT(tip->bounds().width(), small.width());
    QSizeF const fitted = tip->bounds().size();
    tip->setString(QStringLiteral("Short"));
    EXPECT_EQ(tip->bounds().size(), fitted);
}

} // namespace
} // namespace Zonepicker
