// The cursor and click effect panels on real screen recordings (bundles as the recorder leaves them)
// carrying real effects: which panel each effect brings, the status line, edits through the controls,
// the pre-click checkbox and its share, each compared in the written project after the edit, its
// undo and its redo.
#include "editor/qt/properties/CursorEffects/CursorEffectPanels.h"

#include "InspectorFixture.h"
#include "editor/core/timeline/EffectNameLocalizer.h"
#include "editor/qt/panels/ColorSwatchGrid.h"
#include "editor/qt/panels/MaskedColorWell.h"
#include "editor/qt/properties/CocoaEffectProperty.h"
#include "editor/qt/properties/CursorEffects/ClickEffectPanels.h"
#include "editor/qt/properties/EffectEdgeModProperty.h"
#include "krystreamdata/UnseenInputFile.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/EffectLibrary.h"
#include "support/RecordingBundle.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string_view>

using namespace VtEditor;
using VtEditorCocoaTest::Inspector;
using VtEditorTest::RecordingBundle;
using Def = VtMediaLib::EffectDef;

namespace {

using EffectPtr = std::shared_ptr<VtMediaLib::Effect const>;

std::shared_ptr<PropertyParameter<double>> effectParameter(Inspector& inspector, MediaConstPtr const& clip,
                                                           EffectPtr const& effect, std::string const& name) {
    return PropertyParameterCreator<double>::createEffectPropertyParameter(
        clip, effect, name, inspector.p.zu->actionBin(), false);
}

double effectValue(Inspector& inspector, MediaConstPtr const& clip, EffectPtr const& effect,
                   std::string const& name, long long time = 0) {
    return effectParameter(inspector, clip, effect, name)->valueAtGlobalTime(time);
}

void setEffectValue(Inspector& inspector, MediaConstPtr const& clip, EffectPtr const& effect,
                    std::string const& name, double value) {
    inspector.p.zu->zuExecute(
        effectParameter(inspector, clip, effect, name)->commandToSetValueAtGlobalTime(value, 0, false));
}

std::vector<QString> panelNamesShown(Inspector const& inspector) {
    std::vector<QString> names;
    for (QWidget* panel : inspector.inspector()->panelsOnCanvas())
        names.push_back(panel->objectName());
    return names;
}

// Selects the clips and shows the cursor tab as a user does, by clicking it.
void selectOnCursorTab(Inspector& inspector, std::vector<MediaConstPtr> const& clips) {
    inspector.p.selection->deselectAll();
    inspector.p.selection->selectMedias(clips);
    inspector.tick();
    QToolButton* tab = inspector.inspector()->tabButton(e_PanelTypeCursor);
    ASSERT_FALSE(tab->isHidden());
    QTest::mouseClick(tab, Qt::LeftButton);
    inspector.tick();
}

// Two recordings of their own on tracks 0 and 1, each carrying one effect of the kind.
struct TwoRecordings {
    TwoRecordings(Inspector& inspector, std::string const& name, std::string const& effect)
        : first(name + "-a"), second(name + "-b"), a(first.place(inspector.p, 0)),
          b(second.place(inspector.p, 1)), ea(inspector.p.addEffect(a, effect)),
          eb(inspector.p.addEffect(b, effect)) {}

    RecordingBundle const first;
    RecordingBundle const second;
    std::shared_ptr<VtMediaLib::Media> const a;
    std::shared_ptr<VtMediaLib::Media> const b;
    EffectPtr const ea;
    EffectPtr const eb;
};

template <typename T> T* effectPanel(Inspector const& inspector, std::string const& name) {
    return dynamic_cast<T*>(inspector.inspector()->effectPanel(name));
}

QString localized(std::string const& effect) {
    return QString::fromStdString(EffectNameLocalizer::localizedEffectName(effect));
}

} // namespace

// Every cursor and click effect has its own panel, filed under the effect's name, under the cursor
// tab, named after its layout; its properties act on that effect.
TEST(CursorEffectPanelsTest, EachEffectHasItsPanel) {
    struct Case {
        std::string const& effect;
        char const* layout;
        std::vector<char const*> keys;
    };
    std::vector<char const*> const rings = {"colorOpacityProperty", "radiusProperty", "scaleProperty",
                                            "clickDurationProperty"};
    std::vector<char const*> const plain = {"radiusProperty", "scaleProperty", "clickDurationProperty"};
    std::vector<Case> const cases = {
        {Def::cursorHilightEffectName,
         "CursorHilight",
         {"radiusProperty", "colorOpacityProperty", "blurProperty"}},
        {Def::cursorSpotlightEffectName,
         "CursorSpotlight",
         {"radiusProperty", "blurProperty", "saturationProperty", "opacityProperty"}},
        {Def::cursorMagnifyEffectName,
         "CursorMagnify",
         {"radiusProperty", "borderWidthProperty", "zoomLevelProperty"}},
        {Def::leftClickRingsEffectName, "ClickRings", rings},
        {Def::rightClickRingsEffectName, "ClickRings", rings},
        {Def::leftClickRippleEffectName, "ClickRipple", plain},
        {Def::rightClickRippleEffectName, "ClickRipple", plain},
        {Def::leftClickWarpEffectName, "ClickWarp", plain},
        {Def::rightClickWarpEffectName, "ClickWarp", plain},
        {Def::leftClickTargetEffectName, "ClickTarget", rings},
        {Def::rightClickTargetEffectName, "ClickTarget", rings},
        {Def::leftClickScopeEffectName, "ClickScope", rings},
        {Def::rightClickScopeEffectName, "ClickScope", rings},
    };
    Inspector inspector;
    for (Case const& c : cases) {
        auto* panel = inspector.inspector()->effectPanel(c.effect);
        ASSERT_NE(panel, nullptr) << c.effect;
        EXPECT_EQ(panel->effectName(), c.effect);
        EXPECT_EQ(panel->objectName(), c.layout) << c.effect;
        EXPECT_EQ(panel->panelType(), e_PanelTypeCursor) << c.effect;
        EXPECT_EQ(panel->localizedEffectName(), localized(c.effect));
        auto* cursor = dynamic_cast<CursorEffectController*>(panel);
        ASSERT_NE(cursor, nullptr) << c.effect;
        for (char const* key : c.keys) {
            ASSERT_NE(cursor->property(key), nullptr) << c.effect << " " << key;
            EXPECT_EQ(cursor->property(key)->effectName(), c.effect) << key;
            EXPECT_NE(panel->findChild<BoundField*>(key), nullptr) << c.effect << " " << key;
        }
        // The panels with a colour opacity have the colour grid and well, bound to their colour.
        bool const coloured =
            std::find(c.keys.begin(), c.keys.end(), std::string_view("colorOpacityProperty")) != c.keys.end();
        EXPECT_EQ(cursor->colorGrid() != nullptr, coloured) << c.effect;
        EXPECT_EQ(cursor->maskedColorWell() != nullptr, coloured) << c.effect;
        EXPECT_EQ(cursor->property("colorProperty") != nullptr, coloured) << c.effect;
        EXPECT_EQ(panel->easeInProperty()->effectName(), c.effect);
        EXPECT_EQ(panel->findChild<QCheckBox*>("showEffectCheckbox") != nullptr,
                  VtMediaLib::EffectLibrary::instance().isClickEffectName(c.effect))
            << c.effect;
    }
}

// A recording with the highlight: the cursor tab shows the cursor panel and the highlight's, whose
// fields read the effect's values; a radius typed into the panel is one undo step.
TEST(CursorEffectPanelsTest, HighlightValuesShowAndATypedRadiusIsOneStep) {
    Inspector inspector;
    RecordingBundle const bundle("highlight");
    auto const recording = bundle.place(inspector.p, 0);
    auto const highlight = inspector.p.addEffect(recording, Def::cursorHilightEffectName);
    selectOnCursorTab(inspector, {recording});
    EXPECT_EQ(panelNamesShown(inspector), (std::vector<QString>{"CursorPanel", "CursorHilight"}));
    EXPECT_EQ(inspector.control("radiusProperty")->text(), "50");
    EXPECT_EQ(inspector.control("colorOpacityProperty")->text(), "75");
    EXPECT_EQ(inspector.control("blurProperty")->text(), "10");
    EXPECT_EQ(inspector.control("radiusProperty")->maximum(), 800);
    // The first change records the replaced radius on the clip, which stays through undo.
    inspector.type(inspector.control("radiusProperty"), "80");
    EXPECT_DOUBLE_EQ(effectValue(inspector, recording, highlight, "radius"), 80);
    auto const before = inspector.p.snapshot();
    inspector.type(inspector.control("radiusProperty"), "120");
    EXPECT_DOUBLE_EQ(effectValue(inspector, recording, highlight, "radius"), 120);
    inspector.p.expectReplays(before);
    inspector.tick();
    EXPECT_EQ(inspector.control("radiusProperty")->text(), "120");
}

// Two recordings carry cursor effects, only one the highlight: the highlight's status reads its name
// with 1 of 2; a clip that carries the highlight and the magnifier counts once.
TEST(CursorEffectPanelsTest, TheStatusCountsRecordingsWithCursorEffects) {
    Inspector inspector;
    RecordingBundle const first("counted-a");
    RecordingBundle const second("counted-b");
    auto const a = first.place(inspector.p, 0);
    auto const b = second.place(inspector.p, 1);
    inspector.p.addEffect(a, Def::cursorHilightEffectName);
    inspector.p.addEffect(a, Def::cursorMagnifyEffectName);
    inspector.p.addEffect(b, Def::cursorSpotlightEffectName);
    selectOnCursorTab(inspector, {a, b});
    auto* highlight = effectPanel<CursorHilightController>(inspector, Def::cursorHilightEffectName);
    EXPECT_EQ(highlight->numMedia(), 2);
    EXPECT_EQ(highlight->useCount(), 1);
    EXPECT_EQ(highlight->selectionStatus(), localized(Def::cursorHilightEffectName) + " (1/2)");
    // The magnifier's status is the title when its panel comes first on the tab.
    selectOnCursorTab(inspector, {a});
    EXPECT_EQ(highlight->numMedia(), 1);
    EXPECT_EQ(highlight->selectionStatus(), localized(Def::cursorHilightEffectName));
    EXPECT_EQ(
        effectPanel<CursorMagnifyController>(inspector, Def::cursorMagnifyEffectName)->selectionStatus(),
        localized(Def::cursorMagnifyEffectName));
}

// The red swatch clicked in the highlight's grid colours the highlight of both selected recordings,
// and the panel's well shows red; the colour's reset button brings both back to their yellow in one
// undo step, and the grid and the well follow.
TEST(CursorEffectPanelsTest, ASwatchColoursTheHighlightAndResetBringsItBack) {
    Inspector inspector;
    TwoRecordings const two(inspector, "colour", Def::cursorHilightEffectName);
    auto const& a = two.a;
    auto const& b = two.b;
    auto const& ha = two.ea;
    auto const& hb = two.eb;
    selectOnCursorTab(inspector, {a, b});
    auto* panel = effectPanel<CursorHilightController>(inspector, Def::cursorHilightEffectName);
    ColorSwatchGrid* grid = panel->colorGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->swatches().size(), 8u);
    EXPECT_EQ(grid->color(), QColor(255, 255, 0)) << "the effect's yellow";
    auto const colour = [&](MediaConstPtr const& clip, EffectPtr const& effect) {
        return std::array{effectValue(inspector, clip, effect, "color-red"),
                          effectValue(inspector, clip, effect, "color-green"),
                          effectValue(inspector, clip, effect, "color-blue")};
    };
    auto const wellCentre = [&] {
        QImage const image = panel->maskedColorWell()->grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    };

    auto const yellow = inspector.p.snapshot();
    QTest::mouseClick(grid->swatches()[7], Qt::LeftButton, {}, QPoint(10, 10));
    for (auto const& [clip, effect] : {std::pair(a, ha), std::pair(b, hb)})
        EXPECT_EQ(colour(clip, effect), (std::array{1.0, 0.0, 0.0}));
    EXPECT_EQ(inspector.p.undoEntries(), yellow.undoEntries + 1);
    inspector.tick();
    QColor const shown = wellCentre();
    EXPECT_TRUE(shown.red() > 200 && shown.green() < 60 && shown.blue() < 60) << shown.name().toStdString();

    auto const red = inspector.p.snapshot();
    QToolButton* reset = inspector.control<QToolButton>("colorPropertyReset");
    ASSERT_NE(reset, nullptr);
    ASSERT_FALSE(reset->isHidden());
    QTest::mouseClick(reset, Qt::LeftButton);
    for (auto const& [clip, effect] : {std::pair(a, ha), std::pair(b, hb)})
        EXPECT_EQ(colour(clip, effect), (std::array{1.0, 1.0, 0.0}));
    inspector.p.expectOneUndoStep(red);
    inspector.tick();
    EXPECT_EQ(grid->color(), QColor(255, 255, 0));
    QColor const back = wellCentre();
    EXPECT_TRUE(back.red() > 200 && back.green() > 200 && back.blue() < 60) << back.name().toStdString();
}

// The left and right rings are separate panels: editing a clip that carries both through the left
// panel changes only the left effect.
TEST(CursorEffectPanelsTest, LeftAndRightRingsEditOnlyTheirOwnEffect) {
    Inspector inspector;
    RecordingBundle const bundle("rings");
    auto const recording = bundle.place(inspector.p, 0);
    auto const left = inspector.p.addEffect(recording, Def::leftClickRingsEffectName);
    auto const right = inspector.p.addEffect(recording, Def::rightClickRingsEffectName);
    selectOnCursorTab(inspector, {recording});
    auto* leftPanel = inspector.inspector()->effectPanel(Def::leftClickRingsEffectName);
    auto* rightPanel = inspector.inspector()->effectPanel(Def::rightClickRingsEffectName);
    ASSERT_NE(leftPanel, rightPanel);
    auto* field = leftPanel->findChild<BoundField*>("radiusProperty");
    inspector.type(field, "100");
    auto const before = inspector.p.snapshot();
    inspector.type(field, "200");
    EXPECT_DOUBLE_EQ(effectValue(inspector, recording, left, "radius"), 200);
    EXPECT_DOUBLE_EQ(effectValue(inspector, recording, right, "radius"), 50);
    inspector.p.expectOneUndoStep(before);
    EXPECT_EQ(rightPanel->findChild<BoundField*>("radiusProperty")->text(), "50");
}

// The checkbox follows the share after the click, compared as whole numbers with the maximum 100.
TEST(CursorEffectPanelsTest, ThePreClickCheckboxFollowsTheShare) {
    struct Case {
        double share;
        Qt::CheckState shown;
    };
    for (Case const& c :
         {Case{100, Qt::Unchecked}, Case{25, Qt::Checked}, Case{99.6, Qt::Checked}, Case{0, Qt::Checked}}) {
        Inspector inspector;
        RecordingBundle const bundle("share");
        auto const recording = bundle.place(inspector.p, 0);
        auto const ripple = inspector.p.addEffect(recording, Def::leftClickRippleEffectName);
        setEffectValue(inspector, recording, ripple, Def::click_postClickPercent, c.share);
        selectOnCursorTab(inspector, {recording});
        auto* panel = effectPanel<ClickEffectController>(inspector, Def::leftClickRippleEffectName);
        EXPECT_EQ(panel->showEffectCheckbox()->checkState(), c.shown) << c.share;
    }
}

// Shares 25 and 100 on two clips: mixed. A click turns the box on and resets both: the clip at 25
// has no recorded share and keeps it, the clip at 100 takes the catalogue's 25 (reset alone would
// leave it at 100 and the box would spring back to off). One undo step.
TEST(CursorEffectPanelsTest, APreClickTurnedOnFromMixedResetsBoth) {
    Inspector inspector;
    TwoRecordings const two(inspector, "mixed", Def::leftClickTargetEffectName);
    auto const& a = two.a;
    auto const& b = two.b;
    auto const& ea = two.ea;
    auto const& eb = two.eb;
    setEffectValue(inspector, a, ea, Def::click_postClickPercent, 25);
    setEffectValue(inspector, b, eb, Def::click_postClickPercent, 100);
    selectOnCursorTab(inspector, {a, b});
    auto* panel = effectPanel<ClickEffectController>(inspector, Def::leftClickTargetEffectName);
    QCheckBox* box = panel->showEffectCheckbox();
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    auto const before = inspector.p.snapshot();
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(effectValue(inspector, a, ea, Def::click_postClickPercent), 25);
    EXPECT_EQ(effectValue(inspector, b, eb, Def::click_postClickPercent), 25);
    EXPECT_EQ(box->checkState(), Qt::Checked);
    inspector.p.expectOneUndoStep(before);
    inspector.tick();
    EXPECT_EQ(box->checkState(), Qt::Checked);
}

// Each clip turned off alone (shares 40 and 60 become 100); both selected show off, and a click
// brings back 40 and 60, each clip's share recorded at its first change, in one undo step; the box
// then shows the differing shares as mixed and follows an undo at the next refresh.
TEST(CursorEffectPanelsTest, ThePreClickCheckboxTurnedOnBringsBackEachClipsShare) {
    Inspector inspector;
    TwoRecordings const two(inspector, "shares", Def::rightClickScopeEffectName);
    auto const& a = two.a;
    auto const& b = two.b;
    auto const& ea = two.ea;
    auto const& eb = two.eb;
    setEffectValue(inspector, a, ea, Def::click_postClickPercent, 40);
    setEffectValue(inspector, b, eb, Def::click_postClickPercent, 60);
    auto* panel = effectPanel<ClickEffectController>(inspector, Def::rightClickScopeEffectName);
    QCheckBox* box = panel->showEffectCheckbox();
    auto const shares = [&] {
        return std::pair(effectValue(inspector, a, ea, Def::click_postClickPercent),
                         effectValue(inspector, b, eb, Def::click_postClickPercent));
    };
    for (auto const& clip : {a, b}) {
        selectOnCursorTab(inspector, {clip});
        ASSERT_EQ(box->checkState(), Qt::Checked);
        int const steps = inspector.p.undoEntries();
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(box->checkState(), Qt::Unchecked);
        // The former share is recorded with the clip and stays there through undo: count the step.
        EXPECT_EQ(inspector.p.undoEntries(), steps + 1);
    }
    EXPECT_EQ(shares(), std::pair(100.0, 100.0));

    selectOnCursorTab(inspector, {a, b});
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    auto const off = inspector.p.snapshot();
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(shares(), std::pair(40.0, 60.0));
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    inspector.p.expectOneUndoStep(off);

    inspector.p.zu->undo();
    EXPECT_EQ(shares(), std::pair(100.0, 100.0));
    inspector.tick();
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
}

// From the keyboard alone: Tab walks the cursor tab's controls (the cursor panel's, then the rings',
// its swatches, well and pre-click box among them) and wraps; Space on the box turns the pre-click
// part off in one undo step.
TEST(CursorEffectPanelsTest, TheKeyboardReachesEveryControlAndTogglesThePreClick) {
    Inspector inspector;
    RecordingBundle const bundle("keys");
    auto const recording = bundle.place(inspector.p, 0);
    auto const rings = inspector.p.addEffect(recording, Def::leftClickRingsEffectName);
    selectOnCursorTab(inspector, {recording});
    auto const loop = inspector.inspector()->keyViewLoop();
    std::vector<QString> names;
    for (QWidget* control : loop)
        names.push_back(control->objectName());
    auto const has = [&names](QString const& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (char const* name :
         {"scaleProperty", "opacityProperty", "colorPropertyWell", "colorOpacityProperty", "radiusProperty",
          "clickDurationProperty", "showEffectCheckbox", "easeInProperty", "deleteEffectButton"})
        EXPECT_TRUE(has(name)) << name;
    auto* panel = effectPanel<ClickEffectController>(inspector, Def::leftClickRingsEffectName);
    for (QWidget* swatch : panel->colorGrid()->swatches())
        EXPECT_NE(std::find(loop.begin(), loop.end(), swatch), loop.end()) << "every swatch";
    loop.front()->setFocus();
    for (std::size_t i = 1; i <= loop.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), loop[i % loop.size()]) << i;
    }

    QCheckBox* box = panel->showEffectCheckbox();
    ASSERT_EQ(box->checkState(), Qt::Checked);
    box->setFocus();
    int const steps = inspector.p.undoEntries();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(effectValue(inspector, recording, rings, Def::click_postClickPercent), 100);
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    EXPECT_EQ(inspector.p.undoEntries(), steps + 1);
    inspector.p.zu->undo();
    EXPECT_EQ(effectValue(inspector, recording, rings, Def::click_postClickPercent), 25);
    inspector.tick();
    EXPECT_EQ(box->checkState(), Qt::Checked);
}

// A recording made where the desktop kept its clicks from the recorder has none to animate: its click
// panels say why, each in a line of its own under the pre-click checkbox that makes the panel taller;
// a recording that saw its clicks shows no such line, and selecting it after the other hides it again.
TEST(CursorEffectPanelsTest, ARecordingWhoseDesktopHidItsClicksSaysWhyInItsClickPanels) {
    Inspector inspector;
    RecordingBundle const wayland("wayland");
    ASSERT_TRUE(KryStreamData::writeUnseenInputFile(wayland.path + "/unseeninput.txt",
                                                    KryStreamData::unseenOnWayland()));
    RecordingBundle const x11("x11");
    auto const hidden = wayland.place(inspector.p, 0);
    auto const seen = x11.place(inspector.p, 1);
    for (std::string const* effect : {&Def::leftClickRingsEffectName, &Def::rightClickWarpEffectName}) {
        inspector.p.addEffect(hidden, *effect);
        inspector.p.addEffect(seen, *effect);
    }
    for (std::string const* effect : {&Def::leftClickRingsEffectName, &Def::rightClickWarpEffectName}) {
        auto* panel = effectPanel<ClickEffectController>(inspector, *effect);
        ASSERT_NE(panel, nullptr) << *effect;
        selectOnCursorTab(inspector, {seen});
        EXPECT_FALSE(panel->noClicksLabel()->isVisible()) << *effect;
        int const plainHeight = panel->height();
        selectOnCursorTab(inspector, {hidden});
        ASSERT_TRUE(panel->noClicksLabel()->isVisible()) << *effect;
        EXPECT_EQ(panel->noClicksLabel()->text(),
                  "This recording has no clicks: it was made on a Wayland desktop, which does not let a "
                  "program see the mouse buttons.");
        EXPECT_GT(panel->height(), plainHeight + panel->noClicksLabel()->height() / 2) << *effect;
        QRect const line = panel->noClicksLabel()->geometry();
        EXPECT_GT(line.top(), panel->showEffectCheckbox()->geometry().bottom()) << *effect;
        EXPECT_LE(line.right(), panel->width()) << *effect;
        selectOnCursorTab(inspector, {seen});
        EXPECT_FALSE(panel->noClicksLabel()->isVisible()) << *effect;
    }
}
