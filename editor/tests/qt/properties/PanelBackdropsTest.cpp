// The panels' backdrops as real widgets, each grabbed as the user sees it over a backdrop of its own:
// the solid colours, the two banners' gradient, shadow and edge lines, the band and its separator
// lines where its locations put them; and the bands of the general and callout panels of real clips
// in the real inspector, around the rows they group.
#include "InspectorFixture.h"
#include "editor/qt/panels/BandedPropertyView.h"
#include "editor/qt/panels/ColorBackgroundView.h"
#include "editor/qt/panels/FilterGradientBanner.h"
#include "editor/qt/panels/GradientBanner.h"
#include "editor/qt/properties/General/GeneralPropertiesPanel.h"

#include <QImage>
#include <QLabel>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace VtEditor;

// A grey's level, the three channels equal within one step.
int greyLevel(QColor const& c) {
    EXPECT_LE(std::abs(c.red() - c.green()), 1);
    EXPECT_LE(std::abs(c.red() - c.blue()), 1);
    return c.red();
}

// The view on a backdrop of the colour, both of the size, grabbed whole.
QImage onBackdrop(QWidget* view, QColor const& backdrop, QSize const& size) {
    VtEditorCocoaTest::qtApplication();
    ColorBackgroundView parent(nullptr, backdrop);
    parent.resize(size);
    view->setParent(&parent);
    view->setGeometry(QRect(QPoint(0, 0), size));
    QImage const image = parent.grab().toImage();
    view->setParent(nullptr);
    return image;
}

struct Expected {
    QPoint at;
    int level;
    int tolerance;
};

struct BackdropCase {
    char const* name;
    std::function<QWidget*()> make;
    QColor backdrop;
    QSize size;
    std::vector<Expected> pixels;
};

TEST(PanelBackdropsTest, EachBackdropDrawsItsColoursWhereItsGeometryPutsThem) {
    VtEditorCocoaTest::qtApplication();
    std::vector<BackdropCase> const cases = {
        {"the grey backdrop",
         [] { return new ColorBackgroundView(); },
         Qt::white,
         {40, 20},
         {{{0, 0}, 62, 0}, {{39, 19}, 62, 0}}},
        {"the black backdrop",
         [] { return new BlackBackgroundView(); },
         Qt::white,
         {40, 20},
         {{{0, 0}, 0, 0}, {{39, 19}, 0, 0}}},
        {"a backdrop given its colour",
         [] {
             auto* view = new ColorBackgroundView();
             view->setBackgroundColor(QColor(150, 150, 150));
             return view;
         },
         Qt::white,
         {40, 20},
         {{{20, 10}, 150, 0}}},
        // The gradient runs from 0.47 at the top to 0.29 at the foot of the banner (37 of the 40
        // rows), its top and foot edges half-covered by the 0.18 outline; the shadow shows in the three
        // rows below, 0.4 black over the white backdrop, and falls to the right: the first columns get
        // less of it.
        {"the gradient banner",
         [] { return new GradientBanner(); },
         Qt::white,
         {100, 40},
         {{{50, 0}, 82, 4},
          {{50, 2}, 117, 3},
          {{50, 18}, 98, 3},
          {{50, 34}, 77, 3},
          {{50, 38}, 153, 3},
          {{99, 38}, 153, 3},
          {{0, 38}, 210, 30}}},
        // The filter banner: a dark hairline on its top row, the same gradient, and a shadow that
        // falls to the left, so its first column is shaded as the middle is.
        {"the filter banner",
         [] { return new FilterGradientBanner(); },
         Qt::white,
         {100, 40},
         {{{50, 0}, 21, 6}, {{50, 2}, 117, 3}, {{50, 34}, 77, 3}, {{50, 38}, 153, 3}, {{0, 38}, 153, 5}}},
        // A band of locations 73 and 176 in a view 300 high: lines of 20 and 47 on rows 72 and 73,
        // the band of 35 down to the lines of 20 and 40 on rows 175 and 176; the first column and
        // the rows outside show the backdrop.
        {"the band",
         [] {
             auto* view = new BandedPropertyView();
             view->setTopLocation(73);
             view->setBottomLocation(176);
             return view;
         },
         QColor(62, 62, 62),
         {60, 300},
         {{{30, 71}, 62, 0},
          {{30, 72}, 20, 1},
          {{30, 73}, 47, 1},
          {{30, 74}, 35, 1},
          {{30, 120}, 35, 1},
          {{59, 174}, 35, 1},
          {{30, 175}, 20, 1},
          {{30, 176}, 40, 1},
          {{30, 177}, 62, 0},
          {{0, 120}, 62, 0}}},
        // Locations past the view's height would put the band over rows it does not belong to:
        // nothing is drawn.
        {"a band that does not fit its view",
         [] {
             auto* view = new BandedPropertyView();
             view->setTopLocation(73);
             view->setBottomLocation(176);
             return view;
         },
         QColor(62, 62, 62),
         {60, 150},
         {{{30, 72}, 62, 0}, {{30, 73}, 62, 0}, {{30, 100}, 62, 0}, {{30, 149}, 62, 0}}},
    };
    for (BackdropCase const& backdrop : cases) {
        std::unique_ptr<QWidget> const view(backdrop.make());
        QImage const image = onBackdrop(view.get(), backdrop.backdrop, backdrop.size);
        for (Expected const& pixel : backdrop.pixels)
            EXPECT_NEAR(greyLevel(image.pixelColor(pixel.at)), pixel.level, pixel.tolerance)
                << backdrop.name << " at (" << pixel.at.x() << ", " << pixel.at.y() << ")";
    }
}

// The general panel of a movie clip: the rotation rows on the band, its separator lines in the two
// rows of spacing above the first dial and just below the last one, and the position and scale rows
// off it. Read in the panel's left margin, where no control is drawn over the band.
TEST(PanelBackdropsTest, TheGeneralPanelShowsTheRotationRowsOnTheirBand) {
    VtEditorCocoaTest::Inspector inspector;
    inspector.select(inspector.p.movie(0, 0, 100));
    auto* panel = static_cast<GeneralPropertiesPanel*>(inspector.panel("GeneralPropertiesPanel"));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    ASSERT_NE(panel->bandedView(), nullptr);
    EXPECT_EQ(panel->bandedView()->topLocation(), 73);
    EXPECT_EQ(panel->bandedView()->bottomLocation(), 176);
    QImage const image = panel->grab().toImage();
    int const first = panel->rotateXDial()->geometry().top();
    int const last = panel->rotateZDial()->geometry().bottom();
    QColor const background = image.pixelColor(5, 2);
    int const x = 5;
    EXPECT_NEAR(greyLevel(image.pixelColor(x, first - 2)), 20, 1);
    EXPECT_NEAR(greyLevel(image.pixelColor(x, first - 1)), 47, 1);
    for (int y = first; y <= last; y += 7)
        EXPECT_NEAR(greyLevel(image.pixelColor(x, y)), 35, 1) << y;
    EXPECT_NEAR(greyLevel(image.pixelColor(x, last + 2)), 20, 1);
    EXPECT_NEAR(greyLevel(image.pixelColor(x, last + 3)), 40, 1);
    EXPECT_NE(greyLevel(background), 35);
    auto* positionZ = panel->findChild<QLabel*>("positionZPropertyLabel");
    auto* scale = panel->findChild<QLabel*>("scalePropertyLabel");
    ASSERT_NE(positionZ, nullptr);
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(image.pixelColor(x, positionZ->geometry().center().y()), background);
    EXPECT_EQ(image.pixelColor(x, scale->geometry().center().y()), background);
    // The band lets clicks through to the dials over it.
    EXPECT_EQ(panel->childAt(panel->rotateXDial()->geometry().center()), panel->rotateXDial());
}

// Every callout layout shows the clip's opacity row, its last, on a band that reaches the panel's
// bottom edge: the separator pair in the spacing above the row, the band down to the pair on the
// panel's last two rows.
TEST(PanelBackdropsTest, TheCalloutPanelsShowTheOpacityRowOnABandToTheirFoot) {
    VtEditorCocoaTest::Inspector inspector;
    auto const clip = inspector.p.kinds.place(VtTest::ClipKind::Callout, 0, 0, 100);
    inspector.select(clip);
    for (char const* name : {"CalloutPanel", "ShapePanel", "ArrowPanel", "HighlightPanel", "BlurPanel"}) {
        PropertyPanelController* panel = inspector.panel(name);
        ASSERT_NE(panel, nullptr) << name;
        ASSERT_NE(panel->bandedView(), nullptr) << name;
        QImage const image = panel->grab().toImage();
        EXPECT_EQ(panel->bandedView()->topLocation(), 160) << name;
        EXPECT_EQ(panel->bandedView()->bottomLocation(), panel->bandedView()->height() - 1) << name;
        auto* opacity = panel->findChild<QLabel*>("opacityPropertyLabel");
        ASSERT_NE(opacity, nullptr) << name;
        int const top = opacity->geometry().top();
        int const foot = image.height() - 1;
        int const x = 5;
        EXPECT_NEAR(greyLevel(image.pixelColor(x, top - 3)), 20, 1) << name;
        EXPECT_NEAR(greyLevel(image.pixelColor(x, top - 2)), 47, 1) << name;
        EXPECT_NEAR(greyLevel(image.pixelColor(x, top - 1)), 35, 1) << name;
        EXPECT_NEAR(greyLevel(image.pixelColor(x, foot - 2)), 35, 1) << name;
        EXPECT_NEAR(greyLevel(image.pixelColor(x, foot - 1)), 20, 1) << name;
        EXPECT_NEAR(greyLevel(image.pixelColor(x, foot)), 40, 1) << name;
        if (top > 10)
            EXPECT_NE(greyLevel(image.pixelColor(x, 2)), 35) << name;
    }
}

} // namespace
