// What the caption editor looks like, as grabbed pixels with their alpha: the frame's black panel at
// 0.85 with its grey outline, the tab below it with rounded bottom corners and sharp corners where
// it meets the panel, nothing around them; the duration slider's red fill up to 2 pixels past the
// knob's left edge while it is dragged, no fill and the faint knob when it is off; the slider cell's
// theme key through an archive.
#include "CaptionEditorFixture.h"
#include "editor/qt/properties/Caption/CaptionEditorView.h"
#include "editor/qt/properties/Caption/DurationSliderCell.h"

#include <QPainter>
#include <QVariantMap>

using VtEditor::CaptionEditorBorder;
using VtEditor::CaptionSlider;
using VtEditor::DurationSliderCell;

namespace {

bool isOutline(QColor const& c) {
    return c.alpha() == 255 && c.red() == 76 && c.green() == 76 && c.blue() == 76;
}
bool isRed(QColor const& c) {
    return c.red() > 90 && c.green() < 45 && c.blue() < 45;
}

// A frame of 200 x 120 whose control area lies at the bottom, as the window's does.
struct Frame {
    explicit Frame(QRect const& controlArea) {
        host.resize(200, 120);
        host.setAttribute(Qt::WA_TranslucentBackground);
        border = new CaptionEditorBorder(&host);
        border->setGeometry(0, 0, 200, 120);
        auto* area = new QWidget(border);
        area->setGeometry(controlArea);
        border->setControlAreaView(area);
        border->awakeFromNib();
    }
    // What the frame draws, over nothing.
    QImage grab() const {
        QImage image(border->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        border->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
    QWidget host;
    CaptionEditorBorder* border = nullptr;
};

struct CaptionEditorLookTest : ::testing::Test {
    void SetUp() override { VT_REQUIRE_CAPTION_DISPLAY(); }
};

} // namespace

TEST_F(CaptionEditorLookTest, TheFrameIsATranslucentPanelWithATabBelowItAndAGreyOutline) {
    Frame const frame(QRect(50, 80, 100, 30));
    QImage const image = frame.grab();
    // The panel above the tab, the tab itself.
    EXPECT_TRUE(CaptionEditorTest::isPanel(image.pixelColor(100, 40)))
        << image.pixelColor(100, 40).name(QColor::HexArgb).toStdString();
    EXPECT_TRUE(CaptionEditorTest::isPanel(image.pixelColor(100, 95)));
    // The outline along the panel's left and top edges and the tab's bottom edge.
    EXPECT_TRUE(isOutline(image.pixelColor(1, 40)))
        << image.pixelColor(1, 40).name(QColor::HexArgb).toStdString();
    EXPECT_TRUE(isOutline(image.pixelColor(100, 0)));
    EXPECT_TRUE(isOutline(image.pixelColor(100, 110)));
    EXPECT_TRUE(isOutline(image.pixelColor(49, 95)));
    // Beside the tab and below everything: nothing at all.
    for (QPoint const& bare : {QPoint(20, 100), QPoint(180, 100), QPoint(100, 116)})
        EXPECT_EQ(image.pixelColor(bare).alpha(), 0) << bare.x() << "," << bare.y();
    // The panel's outer corners and the tab's bottom corners are rounded: their very corner pixel is
    // bare; where the tab meets the panel the corner is sharp and drawn.
    for (QPoint const& rounded : {QPoint(1, 0), QPoint(198, 0), QPoint(49, 110), QPoint(151, 110)})
        EXPECT_LT(image.pixelColor(rounded).alpha(), 100) << rounded.x() << "," << rounded.y();
    for (QPoint const& sharp : {QPoint(49, 78), QPoint(151, 78)}) {
        QColor const c = image.pixelColor(sharp);
        EXPECT_GE(c.alpha(), 220) << sharp.x() << "," << sharp.y();
        EXPECT_GE(c.red(), 50) << sharp.x() << "," << sharp.y();
    }
    // Beside it the outline runs straight on: across above the bare area, down the tab's side.
    EXPECT_TRUE(isOutline(image.pixelColor(44, 78)));
    EXPECT_TRUE(isOutline(image.pixelColor(49, 82)));
}

TEST_F(CaptionEditorLookTest, AControlAreaAsWideAsTheFrameGivesATabAcrossTheWholeWidth) {
    Frame const frame(QRect(0, 80, 200, 30));
    QImage const image = frame.grab();
    EXPECT_TRUE(CaptionEditorTest::isPanel(image.pixelColor(100, 95)));
    EXPECT_TRUE(CaptionEditorTest::isPanel(image.pixelColor(5, 95)));
    EXPECT_TRUE(CaptionEditorTest::isPanel(image.pixelColor(194, 95)));
    // The tab's bottom corners stay rounded.
    EXPECT_LT(image.pixelColor(0, 110).alpha(), 100);
    EXPECT_TRUE(isOutline(image.pixelColor(100, 110)));
}

TEST_F(CaptionEditorLookTest, TheSliderFillsRedUpToTwoPixelsPastTheKnobWhileItIsDragged) {
    QWidget host;
    host.resize(140, 40);
    auto* slider = new CaptionSlider(&host);
    slider->setGeometry(10, 10, 120, 22);
    slider->setMinValue(1.5);
    slider->setMaxValue(9.5);
    slider->setDoubleValue(4.0);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    auto const bar = [&] { return slider->grab().toImage().convertToFormat(QImage::Format_ARGB32); };
    int const y = 11; // inside the 5-pixel bar at the middle of the slider
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(slider->knobRect().center().toPoint().x(), y));
    for (int x : {20, 45, 70, 100}) {
        QTest::mouseMove(slider, QPoint(x, y));
        QImage const image = bar();
        int const knob = int(slider->knobRect().x());
        SCOPED_TRACE(x);
        EXPECT_NEAR(slider->knobRect().center().x(), x, 1.0);
        // Red from the bar's start to the knob; the track's own grey right of the knob.
        EXPECT_TRUE(isRed(image.pixelColor(std::max(4, knob - 2), y)))
            << image.pixelColor(std::max(4, knob - 2), y).name(QColor::HexArgb).toStdString();
        EXPECT_FALSE(isRed(image.pixelColor(knob + 13, y)));
        // The pressed knob.
        EXPECT_EQ(image.pixelColor(knob + 5, y).red(), 150);
    }
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(100, y));
    EXPECT_EQ(bar().pixelColor(int(slider->knobRect().x()) + 5, y).red(), 214);

    // Off: no red anywhere, the faint knob.
    slider->setEnabled(false);
    QImage const off = bar();
    for (int x = 0; x < off.width(); ++x)
        ASSERT_FALSE(isRed(off.pixelColor(x, y))) << x;
    EXPECT_EQ(off.pixelColor(int(slider->knobRect().x()) + 5, y).red(), 90);
}

TEST_F(CaptionEditorLookTest, TheCellKeepsItsThemeKeyThroughAnArchive) {
    DurationSliderCell cell;
    EXPECT_EQ(cell.themeKey(), DurationSliderCell::gradientThemeKey());
    cell.setThemeKey("blueTheme");
    QVariantMap archive;
    cell.encodeWithCoder(archive);
    EXPECT_EQ(DurationSliderCell(archive).themeKey(), "blueTheme");
    EXPECT_EQ(DurationSliderCell(QVariantMap()).themeKey(), DurationSliderCell::gradientThemeKey());
    EXPECT_TRUE(DurationSliderCell::usesCustomTrackImage());
}

// The bar's place in the rectangle the slider gives, for each control size and tick-mark placement.
TEST_F(CaptionEditorLookTest, TheBarSitsWhereItsControlSizeAndTickMarksPutIt) {
    struct Case {
        DurationSliderCell::ControlSize size;
        int ticks;
        int position;
        QRectF bar;
    };
    QRectF const given(10, 20, 100, 30);
    for (Case const& c : {Case{DurationSliderCell::RegularControlSize, 0, 0, {12.5, 43, 95, 5}},
                          Case{DurationSliderCell::RegularControlSize, 5, 1, {12.5, 40.5, 95, 5}},
                          Case{DurationSliderCell::RegularControlSize, 5, 0, {12.5, 24.5, 95, 5}},
                          Case{DurationSliderCell::SmallControlSize, 5, 1, {10.5, 42.5, 99, 5}},
                          Case{DurationSliderCell::SmallControlSize, 0, 0, {10.5, 43, 99, 5}},
                          Case{DurationSliderCell::MiniControlSize, 5, 0, {10.5, 22.5, 99, 3}},
                          Case{DurationSliderCell::MiniControlSize, 0, 0, {10.5, 43.5, 99, 3}},
                          Case{DurationSliderCell::ControlSize(3), 0, 0, given}}) {
        DurationSliderCell cell;
        cell.controlSize = c.size;
        cell.numberOfTickMarks = c.ticks;
        cell.tickMarkPosition = c.position;
        EXPECT_EQ(cell.barRectangle(given), c.bar) << c.size << " " << c.ticks << " " << c.position;
    }
}

// The bar drawn alone over nothing, the knob's left edge at 40: the red (186, 0, 1) at 0.6 over the
// track ends at pixel 41, the track's own colour follows; off, the track alone in its faint colour.
TEST_F(CaptionEditorLookTest, TheFillIsTheRedAtSixTenthsOverTheTrackUpToTwoPixelsPastTheKnob) {
    auto const drawn = [](bool enabled) {
        DurationSliderCell cell;
        cell.enabled = enabled;
        cell.knobRect = QRectF(40, 5, 11, 11);
        QImage image(120, 22, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        cell.drawBarInside(painter, QRectF(0, 0, 120, 22), false);
        return image;
    };
    auto const near = [](QColor const& c, int r, int g, int b, int a) {
        return std::abs(c.red() - r) <= 2 && std::abs(c.green() - g) <= 2 && std::abs(c.blue() - b) <= 2 &&
               std::abs(c.alpha() - a) <= 2;
    };
    QImage const on = drawn(true);
    int const y = 11; // the bar's middle row, away from its outline
    // Track (38, 38, 38) at 230/255 with the red at 0.6 over it.
    for (int x : {6, 20, 41})
        EXPECT_TRUE(near(on.pixelColor(x, y), 130, 14, 15, 245))
            << x << " " << on.pixelColor(x, y).name(QColor::HexArgb).toStdString();
    for (int x : {42, 60, 110})
        EXPECT_TRUE(near(on.pixelColor(x, y), 38, 38, 38, 230))
            << x << " " << on.pixelColor(x, y).name(QColor::HexArgb).toStdString();
    QImage const off = drawn(false);
    for (int x : {6, 41, 60})
        EXPECT_TRUE(near(off.pixelColor(x, y), 38, 38, 38, 128))
            << x << " " << off.pixelColor(x, y).name(QColor::HexArgb).toStdString();
}
