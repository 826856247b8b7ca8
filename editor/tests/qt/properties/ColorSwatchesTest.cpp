// The panels' colour controls: the swatch gradient, the grid of stored swatch colours (picking,
// the editable mode that stores colours back, other grids following), and the masked colour well
// (its masks, the one active masked well). Drawn looks are checked as pixels of the widgets' grabs.
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/panels/ColorSwatchGrid.h"
#include "editor/qt/panels/MaskedColorWell.h"
#include "editor/qt/properties/PropertiesUtil.h"
#include "editor/qt/widgets/CocoaNamedImage.h"
#include "qt/support/QtTestApplication.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace VtEditor;

namespace {

// The stored swatches are the process's defaults: every test starts and ends with none stored.
class ColorSwatchesTest : public ::testing::Test {
protected:
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        defaults().removeObject("ColorSwatchesFlag");
    }
    void TearDown() override {
        for (ColorWell* well : ColorWell::activeWells())
            well->deactivate();
        ColorWell::sharedColorPanel()->hide();
        defaults().removeObject("ColorSwatchesFlag");
    }
    static UserDefaults& defaults() { return VeltranoZuPrefs::sharedPrefs().defaults(); }
};

// Whether two colours agree within one step of eight bits per component.
bool near(QColor const& a, QColor const& b) {
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 &&
           std::abs(a.blue() - b.blue()) <= 1 && std::abs(a.alpha() - b.alpha()) <= 1;
}

QColor pixelAt(QWidget* widget, QPoint point) {
    return widget->grab().toImage().pixelColor(point);
}

struct Watcher : ColorSwatchProtocal {
    void selectedColor(QColor const& color) override { picks.push_back(color); }
    std::vector<QColor> picks;
};

} // namespace

// Each stop is the colour darkened, itself and lightened as the render library shades callout fills,
// with the colour's own alpha; colours of other models are turned into RGB first.
TEST(SwatchGradientTest, StopsFollowTheColour) {
    struct Case {
        char const* name;
        QColor color;
        QColor dark;
        QColor middle;
        QColor light;
    };
    QColor const grey65 = QColor::fromRgbF(0.65f, 0.65f, 0.65f);
    QColor const grey35 = QColor::fromRgbF(0.35f, 0.35f, 0.35f);
    Case const cases[] = {
        {"white", Qt::white, grey65, Qt::white, Qt::white},
        {"black", Qt::black, Qt::black, Qt::black, grey35},
        {"half-transparent red", QColor::fromRgbF(1, 0, 0, 0.5f), QColor::fromRgbF(0.65f, 0, 0, 0.5f),
         QColor::fromRgbF(1, 0, 0, 0.5f), QColor::fromRgbF(1, 0.35f, 0.35f, 0.5f)},
        {"pure blue given as HSV", QColor::fromHsvF(2.0f / 3, 1, 1), QColor::fromRgbF(0, 0, 0.65f),
         QColor::fromRgbF(0, 0, 1), QColor::fromRgbF(0.35f, 0.35f, 1)},
        {"grey swatch", ColorSwatch::toQColor(SwatchColor::gray(0.5f)),
         QColor::fromRgbF(0.325f, 0.325f, 0.325f), QColor::fromRgbF(0.5f, 0.5f, 0.5f),
         QColor::fromRgbF(0.675f, 0.675f, 0.675f)},
    };
    for (Case const& c : cases) {
        QGradientStops const stops = PropertiesUtil::gradientForColor(c.color).stops();
        ASSERT_EQ(stops.size(), 3) << c.name;
        EXPECT_EQ(stops[0].first, 0.0);
        EXPECT_EQ(stops[1].first, 0.5);
        EXPECT_EQ(stops[2].first, 1.0);
        EXPECT_TRUE(near(stops[0].second, c.dark))
            << c.name << " dark " << stops[0].second.name().toStdString();
        EXPECT_TRUE(near(stops[1].second, c.middle)) << c.name;
        EXPECT_EQ(stops[1].second.spec(), QColor::Rgb) << c.name;
        EXPECT_TRUE(near(stops[2].second, c.light))
            << c.name << " light " << stops[2].second.name().toStdString();
        EXPECT_EQ(stops[0].second.alpha(), stops[1].second.alpha()) << c.name;
        EXPECT_EQ(stops[2].second.alpha(), stops[1].second.alpha()) << c.name;
    }
}

// With the registered colours the upper row shows white, yellow, cyan and blue and the lower row
// black, orange, green and red; with the gradient a swatch runs from dark at the bottom to light on top.
TEST_F(ColorSwatchesTest, GridShowsTheStoredColours) {
    ColorSwatchGrid grid;
    EXPECT_TRUE(grid.swatches().empty()) << "no swatches before the grid is woken";
    grid.awakeFromNib();
    grid.resize(grid.sizeHint());
    grid.show();
    ASSERT_EQ(grid.swatches().size(), 8u);
    QColor const expected[] = {Qt::white, Qt::yellow,          Qt::cyan,  Qt::blue,
                               Qt::black, QColor(255, 128, 0), Qt::green, Qt::red};
    QImage const image = grid.grab().toImage();
    for (int i = 0; i < 8; ++i) {
        QPoint const centre(11 + 22 * (i % 4), i < 4 ? 11 : 33);
        EXPECT_TRUE(near(image.pixelColor(centre), expected[i]))
            << "swatch " << i + 1 << " shows " << image.pixelColor(centre).name().toStdString();
        EXPECT_EQ(grid.swatches()[i]->storageIndex(), i);
        EXPECT_EQ(grid.swatches()[i]->manager(), &grid);
    }
    // Between the swatches the grid shows through.
    EXPECT_FALSE(near(image.pixelColor(21, 11), Qt::white));

    grid.setHasGradient(true);
    ColorSwatch* red = grid.swatches()[7];
    EXPECT_TRUE(red->hasGradient());
    QImage const shaded = red->grab().toImage();
    EXPECT_GT(shaded.pixelColor(10, 10).red(), 240) << "the colour itself in the middle";
    EXPECT_GT(shaded.pixelColor(10, 2).green(), 60) << "light at the top";
    EXPECT_LT(shaded.pixelColor(10, 17).red(), 200) << "dark at the bottom";
    grid.setNilValueForKey("hasGradient");
    EXPECT_FALSE(red->hasGradient());
    EXPECT_THROW(grid.setNilValueForKey("color"), std::invalid_argument);
}

// A click on a swatch in the normal mode sets the grid's colour and tells the watcher once; nothing is
// stored and no colour panel opens.
TEST_F(ColorSwatchesTest, ClickPicksTheSwatchColour) {
    ColorSwatchGrid grid;
    grid.awakeFromNib();
    grid.show();
    auto watcher = std::make_shared<Watcher>();
    grid.setWatcher(watcher);
    int changes = 0;
    grid.onColorChanged(&grid, [&changes] { ++changes; });
    QTest::mouseClick(grid.swatches()[2], Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(near(grid.color(), Qt::cyan));
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(watcher->picks.size(), 1u);
    EXPECT_TRUE(near(watcher->picks[0], Qt::cyan));
    EXPECT_FALSE(defaults().hasStoredValue("ColorSwatchesFlag"));
    EXPECT_FALSE(ColorWell::sharedColorPanel()->isVisible());
    EXPECT_TRUE(ColorWell::activeWells().empty());
    // From the keyboard: Space on a focused swatch picks it.
    grid.swatches()[7]->setFocus();
    QTest::keyClick(grid.swatches()[7], Qt::Key_Space);
    EXPECT_TRUE(near(grid.color(), Qt::red));
    EXPECT_EQ(watcher->picks.size(), 2u);
}

// In the editable mode a click opens the colour panel; the colour typed there is stored at entry 2 for
// swatch 3, and another grid on screen shows it at once. The other entries keep their colours.
TEST_F(ColorSwatchesTest, EditableSwatchStoresItsColour) {
    ColorSwatchGrid preferences;
    preferences.awakeFromNib();
    preferences.setDisableColorPanel(false);
    preferences.show();
    ColorSwatchGrid panel;
    panel.awakeFromNib();
    panel.show();
    EXPECT_FALSE(defaults().hasStoredValue("ColorSwatchesFlag")) << "reading writes nothing back";

    ColorSwatch* third = preferences.swatches()[2];
    QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(10, 10));
    QColorDialog* colourPanel = ColorWell::sharedColorPanel();
    ASSERT_TRUE(colourPanel->isVisible());
    EXPECT_TRUE(third->isActive());
    EXPECT_TRUE(near(colourPanel->currentColor(), Qt::cyan)) << "the panel starts at the swatch's colour";
    QLineEdit* html = nullptr;
    for (QLineEdit* edit : colourPanel->findChildren<QLineEdit*>()) {
        if (edit->text().startsWith('#'))
            html = edit;
    }
    ASSERT_NE(html, nullptr);
    html->setFocus();
    html->selectAll();
    QTest::keyClicks(html, "#804020");
    ASSERT_TRUE(defaults().hasStoredValue("ColorSwatchesFlag"));
    QVariantList const stored = VeltranoZuPrefs::sharedPrefs().colorSwatches();
    ASSERT_EQ(stored.size(), 8);
    EXPECT_TRUE(
        near(ColorSwatch::toQColor(SwatchColor::unarchive(stored[2].toByteArray())), QColor(128, 64, 32)));
    EXPECT_EQ(SwatchColor::unarchive(stored[0].toByteArray()), SwatchColor::gray(1)) << "white stays grey";
    EXPECT_TRUE(near(pixelAt(panel.swatches()[2], QPoint(10, 10)), QColor(128, 64, 32)));
    EXPECT_TRUE(near(pixelAt(panel.swatches()[1], QPoint(10, 10)), Qt::yellow));
    // The panel's grid picks the new colour.
    QTest::mouseClick(panel.swatches()[2], Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(near(panel.color(), QColor(128, 64, 32)));
    // A click on the active swatch ends its turn: the panel's colours no longer reach it.
    QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(third->isActive());
    colourPanel->setCurrentColor(Qt::magenta);
    EXPECT_TRUE(near(ColorSwatch::toQColor(SwatchColor::unarchive(
                         VeltranoZuPrefs::sharedPrefs().colorSwatches()[2].toByteArray())),
                     QColor(128, 64, 32)));
}

// A stored list that is short or holds something that is no colour shows the registered colours
// in the places it leaves open.
TEST_F(ColorSwatchesTest, ShortStoredListKeepsRegisteredColours) {
    defaults().setObject("ColorSwatchesFlag",
                         QVariantList{SwatchColor::rgb(0.5f, 0, 0.5f).archive(), QByteArray("no colour")});
    ColorSwatchGrid grid;
    grid.awakeFromNib();
    grid.show();
    EXPECT_TRUE(near(pixelAt(grid.swatches()[0], QPoint(10, 10)), QColor(128, 0, 128)));
    EXPECT_TRUE(near(pixelAt(grid.swatches()[1], QPoint(10, 10)), Qt::yellow));
    EXPECT_TRUE(near(pixelAt(grid.swatches()[7], QPoint(10, 10)), Qt::red));
}

// The masked well draws its colour under its mask, the selected mask while active, the normal mask
// while active when it has no selected one; one masked well is the active one at a time.
TEST_F(ColorSwatchesTest, MaskedWellDrawsItsStateAndIsTheActiveOne) {
    QImage const mask = namedImage("pui_CalloutFillPicker");
    QImage const selected = namedImage("pui_CalloutFillPicker_Selected");
    ASSERT_FALSE(mask.isNull()) << "the interface images are drawn at build time";
    ASSERT_FALSE(selected.isNull());
    QColor const border = mask.pixelColor(1, 20);
    QColor const selectedBorder = selected.pixelColor(1, 20);
    ASSERT_NE(border, selectedBorder);

    MaskedColorWell well;
    well.resize(44, 42);
    well.setColor(QColor(10, 200, 30));
    well.setImageMask(mask);
    well.show();
    EXPECT_TRUE(near(pixelAt(&well, QPoint(20, 20)), QColor(10, 200, 30)));
    EXPECT_EQ(pixelAt(&well, QPoint(1, 20)), border);
    EXPECT_EQ(MaskedColorWell::activeColorWell(), nullptr);

    QTest::mouseClick(&well, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(MaskedColorWell::activeColorWell(), &well);
    EXPECT_EQ(pixelAt(&well, QPoint(1, 20)), border) << "no selected mask: the normal one";
    well.setSelectedMask(selected);
    EXPECT_EQ(pixelAt(&well, QPoint(1, 20)), selectedBorder);

    // The panel's colour reaches the active well and its followers.
    std::vector<QColor> chosen;
    well.onColorChosen(&well, [&chosen](QColor const& c) { chosen.push_back(c); });
    ColorWell::sharedColorPanel()->setCurrentColor(QColor(0, 0, 255));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_TRUE(near(pixelAt(&well, QPoint(20, 20)), QColor(0, 0, 255)));

    {
        MaskedColorWell text;
        text.setName(MaskedColorWell::textPanelColorWellName());
        text.activate(true);
        EXPECT_EQ(MaskedColorWell::activeColorWell(), &text);
        EXPECT_EQ(MaskedColorWell::activeColorWell()->name(), "textPanelColorWell");
        EXPECT_FALSE(well.isActive()) << "an exclusive activation ends the other wells";
        EXPECT_EQ(pixelAt(&well, QPoint(1, 20)), border);
    }
    EXPECT_EQ(MaskedColorWell::activeColorWell(), nullptr) << "the active well went";
    EXPECT_TRUE(ColorWell::activeWells().empty());

    well.setHasGradient(true);
    EXPECT_LT(pixelAt(&well, QPoint(20, 37)).blue(), 200) << "dark at the bottom";
    well.setNilValueForKey("hasGradient");
    EXPECT_FALSE(well.hasGradient());
}
