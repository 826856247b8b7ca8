// The visual effect panels in the real inspector over real clips carrying real effects: each panel
// comes for its effect with the catalogue's defaults and limits, typed values change every selected
// clip in one undo step, a swatch or the colour panel sets a colour, the drop shadow's dial writes
// clock-face degrees as radians, and the device frame's orientation follows its frame type.
#include "editor/qt/properties/Effects/VisualEffectPanels.h"

#include "InspectorFixture.h"
#include "editor/qt/panels/ColorSwatchGrid.h"
#include "editor/qt/panels/MaskedColorWell.h"
#include "editor/qt/panels/ObjectRotationSliderControl.h"
#include "editor/qt/properties/BoundPopUp.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectLibrary.h"

#include <QColorDialog>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorCocoaTest::Inspector;

namespace {

double const pi = 3.141592653589793;
std::vector<QString> panelNames(Inspector const& inspector) {
    std::vector<QString> names;
    for (QWidget* panel : inspector.inspector()->panelsOnCanvas())
        names.push_back(panel->objectName());
    return names;
}

QColor centreOf(QWidget* widget) {
    return widget->grab().toImage().pixelColor(widget->width() / 2, widget->height() / 2);
}

// The document without the per-clip defaults the inspector records the first time it changes a
// parameter: they are kept outside the history on purpose, so an undo leaves them.
std::string withoutRecordedDefaults(std::string const& document) {
    std::string kept;
    std::size_t start = 0;
    while (start < document.size()) {
        std::size_t end = document.find('\n', start);
        end = end == std::string::npos ? document.size() : end + 1;
        std::string_view const line(document.data() + start, end - start);
        if (line.find("<entry key=\"default-") == std::string_view::npos)
            kept.append(line);
        start = end;
    }
    return kept;
}

// The edit since `before` is one undo step: undo gives the document back (but for recorded defaults),
// redo the edited one; twice over.
void expectOneStep(Inspector& inspector, VtEditorTest::EditorProject::Snapshot const& before) {
    auto const after = inspector.p.snapshot();
    EXPECT_EQ(after.undoEntries, before.undoEntries + 1);
    for (int round = 0; round < 2; ++round) {
        inspector.p.zu->undo();
        EXPECT_EQ(withoutRecordedDefaults(inspector.p.document()), withoutRecordedDefaults(before.document));
        inspector.p.zu->redo();
        EXPECT_EQ(inspector.p.document(), after.document);
    }
    inspector.tick();
}

void dragDial(ObjectRotationSliderControl* dial, double from, double to) {
    QTest::mousePress(dial, Qt::LeftButton, {}, VtEditorCocoaTest::pointOnDial(*dial, from));
    // Small steps, as a hand moves: each is a turn of 2 degrees.
    double const step = to > from ? 2 : -2;
    for (double a = from + step; (step > 0 ? a < to : a > to); a += step)
        QTest::mouseMove(dial, VtEditorCocoaTest::pointOnDial(*dial, a));
    QTest::mouseMove(dial, VtEditorCocoaTest::pointOnDial(*dial, to));
    QTest::mouseRelease(dial, Qt::LeftButton, {}, VtEditorCocoaTest::pointOnDial(*dial, to));
}

} // namespace

// Each effect brings its panel, named after its layout, with every number field at the catalogue's
// default and within its limits; the window spotlight is filed under its effect's name.
TEST(VisualEffectPanelsTest, EachEffectShowsItsPanelWithTheCataloguesDefaults) {
    struct Case {
        std::string effect;
        QString panel;
        struct Field {
            QString key;
            std::string parameter;
            double shown;
        };
        std::vector<Field> fields;
    };
    std::vector<Case> const cases = {
        {"ColorAdjustment",
         "ColorAdjustment",
         {{"brightnessProperty", "brightness", 0.64},
          {"contrastProperty", "contrast", 3.98},
          {"saturationProperty", "saturation", 0}}},
        {"Colorize", "Colorize", {{"amountProperty", "amount", 1}}},
        {"Glow", "Glow", {{"radiusProperty", "radius", 35}, {"intensityProperty", "intensity", 0.6}}},
        {"Reflection",
         "Reflection",
         {{"opacityProperty", "opacity", 0.4}, {"distanceProperty", "distance", 20}}},
        {"FrontMostWindowHighlight",
         "WindowSpotlight",
         {{"zoomUpProperty", "zoomUp", 1}, {"opacityProperty", "opacity", 0.2}, {"blurProperty", "blur", 0}}},
        {"Sepia", "Sepia", {{"intensityProperty", "intensity", 1}}},
        {"DropShadow",
         "DropShadow",
         {{"offsetProperty", "offset", 30},
          {"blurProperty", "blur", 33},
          {"opacityProperty", "opacity", 0.75}}},
    };
    auto const& library = VtMediaLib::EffectLibrary::instance();
    for (Case const& c : cases) {
        Inspector inspector;
        inspector.selectMoviesWithEffect(c.effect);
        auto const names = panelNames(inspector);
        EXPECT_NE(std::find(names.begin(), names.end(), c.panel), names.end()) << c.effect;
        auto* panel = inspector.inspector()->effectPanel(c.effect);
        ASSERT_NE(panel, nullptr) << c.effect;
        EXPECT_EQ(panel->objectName(), c.panel);
        EXPECT_EQ(panel->effectName(), c.effect);
        EXPECT_EQ(panel->selectionStatus(), panel->localizedEffectName()) << c.effect;
        for (auto const& [key, parameter, shown] : c.fields) {
            auto* field = panel->findChild<BoundField*>(key);
            ASSERT_NE(field, nullptr) << c.effect << " " << key.toStdString();
            EXPECT_EQ(field->minimum(), library.effectParamMin(c.effect, parameter)) << key.toStdString();
            EXPECT_EQ(field->maximum(), library.effectParamMax(c.effect, parameter)) << key.toStdString();
            EXPECT_NEAR(field->text().toDouble(), shown, 1e-3)
                << c.effect << " " << key.toStdString() << " shows " << field->text().toStdString();
            EXPECT_TRUE(panel->findChild<QToolButton*>(key + "Reset")->isHidden()) << "at the default";
        }
    }
    Inspector inspector;
    EXPECT_EQ(inspector.inspector()->effectPanel("WindowSpotlight"), nullptr);
    EXPECT_NE(inspector.inspector()->effectPanel("FrontMostWindowHighlight"), nullptr);
}

// A value typed into a panel changes its parameter on every selected clip carrying the effect, as one
// undo step that undo and redo replay; its reset button brings the default back in one more.
TEST(VisualEffectPanelsTest, TypedValuesChangeEverySelectedClip) {
    struct Case {
        std::string effect;
        QString key;
        std::string parameter;
        QString typed;
        double stored;
    };
    Case const cases[] = {
        {"ColorAdjustment", "contrastProperty", "contrast", "2.5", 2.5},
        {"Glow", "radiusProperty", "radius", "70", 70},
        {"Reflection", "distanceProperty", "distance", "400", 250}, // clamped to the catalogue's limit
        {"FrontMostWindowHighlight", "zoomUpProperty", "zoomUp", "2", 2},
        {"Sepia", "intensityProperty", "intensity", "0.25", 0.25},
        {"DropShadow", "offsetProperty", "offset", "12", 12},
        {"Colorize", "amountProperty", "amount", "0.5", 0.5},
    };
    for (Case const& c : cases) {
        Inspector inspector;
        auto const [clips, effects] = inspector.selectMoviesWithEffect(c.effect, 2);
        auto const &a = clips[0], &b = clips[1];
        auto const &effectA = effects[0], &effectB = effects[1];
        auto* field = inspector.control(c.key);
        ASSERT_NE(field, nullptr) << c.effect;
        double const original = inspector.effectValue<double>(a, effectA, c.parameter);
        auto const before = inspector.p.snapshot();
        inspector.type(field, c.typed);
        EXPECT_NEAR(inspector.effectValue<double>(a, effectA, c.parameter), c.stored, 1e-6) << c.effect;
        EXPECT_NEAR(inspector.effectValue<double>(b, effectB, c.parameter), c.stored, 1e-6) << c.effect;
        expectOneStep(inspector, before);
        inspector.tick();
        auto* reset = inspector.control<QToolButton>(c.key + "Reset");
        ASSERT_FALSE(reset->isHidden()) << c.effect;
        auto const edited = inspector.p.snapshot();
        QTest::mouseClick(reset, Qt::LeftButton);
        EXPECT_NEAR(inspector.effectValue<double>(a, effectA, c.parameter), original, 1e-6) << c.effect;
        expectOneStep(inspector, edited);
    }
}

// A click on a swatch of the colourise panel sets the colour of every selected clip's colourise
// effect in one undo step; the well shows it. Differing colours leave the well empty.
TEST(VisualEffectPanelsTest, SwatchSetsTheColouriseColour) {
    Inspector inspector;
    auto const [clips, effects] = inspector.selectMoviesWithEffect("Colorize", 2);
    auto const &a = clips[0], &b = clips[1];
    auto const &effectA = effects[0], &effectB = effects[1];
    auto* panel = inspector.effectPanel<ColorizeController>("Colorize");
    ASSERT_NE(panel->colorGrid(), nullptr);
    EXPECT_TRUE(panel->maskedColorWell()->isVisible());
    EXPECT_EQ(centreOf(panel->maskedColorWell()), QColor(0, 255, 0)) << "the effect's green";
    EXPECT_EQ(panel->colorGrid()->color(), QColor(0, 255, 0));

    auto const before = inspector.p.snapshot();
    QTest::mouseClick(panel->colorGrid()->swatches()[7], Qt::LeftButton, {}, QPoint(10, 10));
    inspector.tick();
    EXPECT_EQ(inspector.effectValue<VtMediaLib::Color>(a, effectA, "color"),
              VtMediaLib::Color(255, 0, 0, 255));
    EXPECT_EQ(inspector.effectValue<VtMediaLib::Color>(b, effectB, "color"),
              VtMediaLib::Color(255, 0, 0, 255));
    EXPECT_EQ(centreOf(panel->maskedColorWell()), QColor(255, 0, 0));
    expectOneStep(inspector, before);

    // Only one clip goes blue: the well shows no colour over the two.
    inspector.p.selection->deselectAll();
    inspector.select(a);
    QTest::mouseClick(panel->colorGrid()->swatches()[3], Qt::LeftButton, {}, QPoint(10, 10));
    inspector.p.selection->selectMedias({a, b});
    inspector.tick();
    EXPECT_FALSE(panel->maskedColorWell()->color().isValid());
    EXPECT_NE(centreOf(panel->maskedColorWell()), QColor(0, 0, 255));
    EXPECT_NE(centreOf(panel->maskedColorWell()), QColor(255, 0, 0));
    // Reset the colour: the effect's green again.
    QTest::mouseClick(inspector.control<QToolButton>("colorPropertyReset"), Qt::LeftButton);
    EXPECT_EQ(inspector.effectValue<VtMediaLib::Color>(b, effectB, "color"),
              VtMediaLib::Color(0, 255, 0, 255));
}

// The drop shadow's well opens the shared colour panel; a colour chosen there becomes the shadow's
// colour, one undo step; closing the panel ends the well's turn.
TEST(VisualEffectPanelsTest, ColourPanelSetsTheShadowColour) {
    Inspector inspector;
    auto const [clips, effects] = inspector.selectMoviesWithEffect("DropShadow");
    auto const& movie = clips[0];
    auto const& shadow = effects[0];
    auto* panel = inspector.effectPanel<DropShadowController>("DropShadow");
    MaskedColorWell* well = panel->maskedColorWell();
    EXPECT_EQ(centreOf(well), QColor(31, 31, 31)) << "0.1216 grey";
    auto const before = inspector.p.snapshot();
    QTest::mouseClick(well, Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_EQ(MaskedColorWell::activeColorWell(), well);
    QColorDialog* colourPanel = ColorWell::sharedColorPanel();
    EXPECT_TRUE(colourPanel->isVisible());
    EXPECT_EQ(inspector.p.snapshot().document, before.document) << "opening the panel changes nothing";
    colourPanel->setCurrentColor(QColor(200, 100, 50));
    inspector.tick();
    EXPECT_EQ(inspector.effectValue<VtMediaLib::Color>(movie, shadow, "color"),
              VtMediaLib::Color(200, 100, 50, 255));
    EXPECT_EQ(centreOf(well), QColor(200, 100, 50));
    expectOneStep(inspector, before);
    colourPanel->close();
    EXPECT_EQ(MaskedColorWell::activeColorWell(), nullptr);
    EXPECT_FALSE(well->isActive());

    // A well whose panel leaves the inspector ends its turn: the panel's colours reach no clip of the
    // new selection.
    QTest::mouseClick(well, Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_TRUE(well->isActive());
    auto other = inspector.p.kinds.place(VtTest::ClipKind::Image, 1, 0, 100);
    auto const otherShadow = inspector.p.addEffect(other, "DropShadow");
    inspector.p.selection->deselectAll();
    inspector.p.selection->selectMedia(other);
    inspector.p.selection->deselectAll();
    inspector.tick();
    EXPECT_FALSE(well->isVisible());
    EXPECT_FALSE(well->isActive());
    inspector.p.selection->selectMedia(other);
    inspector.tick();
    auto const unseen = inspector.p.snapshot();
    colourPanel->setCurrentColor(QColor(1, 2, 3));
    EXPECT_EQ(inspector.p.snapshot().document, unseen.document);
    colourPanel->close();
}

// The dial: 3 o'clock writes 0 radians, 12 o'clock pi/2; a drag that ends near 134 degrees snaps to
// 135 and writes the effect's own default -pi/4, which no limit clamps away.
TEST(VisualEffectPanelsTest, DropShadowDialWritesRadians) {
    Inspector inspector;
    auto const [clips, effects] = inspector.selectMoviesWithEffect("DropShadow");
    auto const& movie = clips[0];
    auto const& shadow = effects[0];
    inspector.setEffectValue(movie, shadow, "angle", pi / 2);
    inspector.tick();
    auto* panel = inspector.effectPanel<DropShadowController>("DropShadow");
    ObjectRotationSliderControl* dial = panel->angleObjectSlider();
    dial->resize(64, 64);
    EXPECT_NEAR(dial->currentAngleAsDouble(), 0, 1e-4) << "pi/2 shows at 12 o'clock";
    EXPECT_EQ(inspector.control("angleProperty")->text(), "0");

    auto const before = inspector.p.snapshot();
    dragDial(dial, 0, 90);
    EXPECT_NEAR(inspector.effectValue<double>(movie, shadow, "angle"), 0, 1e-9);
    expectOneStep(inspector, before);
    dragDial(dial, 90, 0);
    EXPECT_NEAR(inspector.effectValue<double>(movie, shadow, "angle"), pi / 2, 1e-9);
    dragDial(dial, 90, 134);
    EXPECT_DOUBLE_EQ(dial->currentAngleAsDouble(), 135);
    EXPECT_NEAR(inspector.effectValue<double>(movie, shadow, "angle"), -pi / 4, 1e-9);
    inspector.tick();
    EXPECT_EQ(inspector.control("angleProperty")->text(), "135");
    // Typed degrees go through the same transformer, unclamped: 180 is -pi/2.
    inspector.type(inspector.control("angleProperty"), "180");
    EXPECT_NEAR(inspector.effectValue<double>(movie, shadow, "angle"), -pi / 2, 1e-6);
}

// The device frame: choosing the iMac turns the orientation off (its followers are told), the white
// iPad turns it on; both choices are undo steps of the frame type.
TEST(VisualEffectPanelsTest, FrameTypeDecidesTheOrientation) {
    Inspector inspector;
    auto const [clips, effects] = inspector.selectMoviesWithEffect("FrameEffect");
    auto const& movie = clips[0];
    auto const& frame = effects[0];
    auto* panel = inspector.effectPanel<FrameEffectController>("FrameEffect");
    EXPECT_EQ(panel->frameTypePopUp()->currentIndex(), 3) << "MacBookPro_2010";
    EXPECT_FALSE(panel->isHorizontalAllowed());
    EXPECT_FALSE(panel->frameOrientationPopUp()->isEnabled());
    int told = 0;
    panel->onHorizontalAllowedChanged(inspector.container.get(), [&told] { ++told; });

    struct Case {
        int item;
        std::string frameType;
        bool horizontal;
    };
    for (Case const& c :
         {Case{7, "iPad_2_white", true}, Case{2, "iMac_2010", false}, Case{0, "iPhone_4", true}}) {
        auto const before = inspector.p.snapshot();
        int const toldBefore = told;
        QComboBox* popUp = panel->frameTypePopUp();
        popUp->setFocus();
        while (popUp->currentIndex() < c.item)
            QTest::keyClick(popUp, Qt::Key_Down);
        while (popUp->currentIndex() > c.item)
            QTest::keyClick(popUp, Qt::Key_Up);
        inspector.tick();
        EXPECT_EQ(inspector.effectValue<std::string>(movie, frame, "frameType"), c.frameType);
        EXPECT_EQ(panel->isHorizontalAllowed(), c.horizontal) << c.frameType;
        EXPECT_EQ(panel->frameOrientationPopUp()->isEnabled(), c.horizontal) << c.frameType;
        EXPECT_GT(told, toldBefore) << c.frameType;
        EXPECT_GE(inspector.p.undoEntries(), before.undoEntries + 1);
    }
    // A landscape iPhone.
    QTest::keyClick(panel->frameOrientationPopUp(), Qt::Key_Down);
    EXPECT_EQ(inspector.effectValue<int>(movie, frame, "frameOrientation"), 1);
    EXPECT_FALSE(FrameEffectController::frameTypeHasHorizontalOrientation(QVariant(3)));
}

// From the keyboard alone: Tab walks from the amount field through the eight swatches to the colour
// well, and Space on a swatch sets the colour in one undo step.
TEST(VisualEffectPanelsTest, KeyboardReachesTheSwatchesAndTheWell) {
    Inspector inspector;
    auto const [clips, effects] = inspector.selectMoviesWithEffect("Colorize");
    auto const& movie = clips[0];
    auto const& colorize = effects[0];
    auto* panel = inspector.effectPanel<ColorizeController>("Colorize");
    auto const loop = inspector.inspector()->keyViewLoop();
    auto const at = [&loop](QWidget* widget) {
        return static_cast<int>(std::find(loop.begin(), loop.end(), widget) - loop.begin());
    };
    int const first = at(panel->colorGrid()->swatches()[0]);
    ASSERT_LT(first, static_cast<int>(loop.size()));
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(at(panel->colorGrid()->swatches()[i]), first + i);
    EXPECT_EQ(at(panel->maskedColorWell()), first + 8);

    loop[first - 1]->setFocus();
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), panel->colorGrid()->swatches()[7]);
    auto const before = inspector.p.snapshot();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    inspector.tick();
    EXPECT_EQ(inspector.effectValue<VtMediaLib::Color>(movie, colorize, "color"),
              VtMediaLib::Color(255, 0, 0, 255));
    expectOneStep(inspector, before);
}
