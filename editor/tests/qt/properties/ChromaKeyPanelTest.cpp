// The chroma key panel in the real inspector over real clips carrying the effect: its amounts and key
// colour, the invert check box over equal and differing clips, and what a pick or a cancelled pick
// of the screen colour picker does to the selection.
#include "InspectorFixture.h"
#include "editor/qt/panels/MaskedColorWell.h"
#include "editor/qt/properties/ChromaKey/ChromaKeyController.h"
#include "medialib/effects/Effect.h"

#include <QCheckBox>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorCocoaTest::Inspector;

namespace {

ChromaKeyController* chromaPanel(Inspector& inspector) {
    return inspector.effectPanel<ChromaKeyController>("ChromaKey");
}

} // namespace

// The panel comes for the effect, titled "Remove a Color", with the catalogue's amounts and limits
// and the effect's green key colour in its well.
TEST(ChromaKeyPanelTest, ShowsTheEffectsValues) {
    Inspector inspector;
    inspector.selectMoviesWithEffect("ChromaKey");
    ChromaKeyController* panel = chromaPanel(inspector);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->objectName(), "ChromaKey");
    EXPECT_EQ(panel->selectionStatus(), "Remove a Color");
    EXPECT_TRUE(panel->isVisible());
    struct Field {
        char const* key;
        char const* shown;
        double minimum;
        double maximum;
    };
    for (Field const& f :
         {Field{"toleranceProperty", "0.1", 0, 1}, Field{"softnessProperty", "0.1", 0, 1},
          Field{"clrCompensateProperty", "0", 0, 1}, Field{"defringeProperty", "0", -1, 1}}) {
        auto* field = inspector.control(f.key);
        ASSERT_NE(field, nullptr) << f.key;
        EXPECT_EQ(field->text(), f.shown) << f.key;
        EXPECT_EQ(field->minimum(), f.minimum) << f.key;
        EXPECT_EQ(field->maximum(), f.maximum) << f.key;
    }
    MaskedColorWell* well = panel->maskedColorWell();
    EXPECT_EQ(well->grab().toImage().pixelColor(well->width() / 2, well->height() / 2), QColor(0, 255, 0));
    EXPECT_EQ(panel->invertEffectCheckbox()->checkState(), Qt::Unchecked);
    EXPECT_FALSE(panel->magnifierButton()->isChecked());
}

// Differing invert values show the box mixed; a click that leaves it on or mixed sets both clips to
// 1, off sets both to 0, each one undo step; one inverted clip shows it on, and resetting it to its
// default 0 turns it off.
TEST(ChromaKeyPanelTest, InvertCheckBoxFollowsAndSetsTheSelection) {
    Inspector inspector;
    auto const [clips, keys] = inspector.selectMoviesWithEffect("ChromaKey", 2);
    auto const &a = clips[0], &b = clips[1];
    auto const &keyA = keys[0], &keyB = keys[1];
    inspector.setEffectValue(b, keyB, "invertEffect", 1.0);
    inspector.tick();
    ChromaKeyController* panel = chromaPanel(inspector);
    QCheckBox* box = panel->invertEffectCheckbox();
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);

    int const steps = inspector.p.undoEntries();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    inspector.tick();
    EXPECT_EQ(inspector.effectValue<double>(a, keyA, "invertEffect"), 1);
    EXPECT_EQ(inspector.effectValue<double>(b, keyB, "invertEffect"), 1);
    EXPECT_EQ(box->checkState(), Qt::Checked);
    EXPECT_EQ(inspector.p.undoEntries(), steps + 1);

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    inspector.tick();
    EXPECT_EQ(inspector.effectValue<double>(a, keyA, "invertEffect"), 0);
    EXPECT_EQ(inspector.effectValue<double>(b, keyB, "invertEffect"), 0);
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    EXPECT_EQ(inspector.p.undoEntries(), steps + 2);
    inspector.p.zu->undo();
    inspector.tick();
    EXPECT_EQ(box->checkState(), Qt::Checked);

    // The first clip was 0 when the panel first changed it: that is the default its reset brings back.
    inspector.p.selection->deselectAll();
    inspector.select(a);
    EXPECT_EQ(box->checkState(), Qt::Checked);
    auto* reset = inspector.control<QToolButton>("invertEffectPropertyReset");
    ASSERT_FALSE(reset->isHidden());
    QTest::mouseClick(reset, Qt::LeftButton);
    inspector.tick();
    EXPECT_EQ(inspector.effectValue<double>(a, keyA, "invertEffect"), 0);
    EXPECT_EQ(inspector.effectValue<double>(b, keyB, "invertEffect"), 1);
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
}

// A picked colour becomes the key colour of every selected clip in one undo step and turns the
// magnifier button off; a cancelled pick changes nothing.
TEST(ChromaKeyPanelTest, PickSetsTheKeyColourAndCancelLeavesIt) {
    Inspector inspector;
    auto const [clips, keys] = inspector.selectMoviesWithEffect("ChromaKey", 2);
    auto const &a = clips[0], &b = clips[1];
    auto const &keyA = keys[0], &keyB = keys[1];
    ChromaKeyController* panel = chromaPanel(inspector);

    panel->magnifierButton()->setChecked(true);
    auto const before = inspector.p.snapshot();
    panel->colorSelected(std::nullopt);
    EXPECT_FALSE(panel->magnifierButton()->isChecked());
    EXPECT_EQ(inspector.p.snapshot().document, before.document);
    EXPECT_EQ(inspector.p.undoEntries(), before.undoEntries);

    panel->magnifierButton()->setChecked(true);
    panel->colorSelected(QColor(12, 34, 56));
    inspector.tick();
    EXPECT_FALSE(panel->magnifierButton()->isChecked());
    EXPECT_EQ(inspector.effectValue<VtMediaLib::Color>(a, keyA, "color"), VtMediaLib::Color(12, 34, 56, 255));
    EXPECT_EQ(inspector.effectValue<VtMediaLib::Color>(b, keyB, "color"), VtMediaLib::Color(12, 34, 56, 255));
    EXPECT_EQ(inspector.p.undoEntries(), before.undoEntries + 1);
    MaskedColorWell* well = panel->maskedColorWell();
    EXPECT_EQ(well->grab().toImage().pixelColor(well->width() / 2, well->height() / 2), QColor(12, 34, 56));
    inspector.p.zu->undo();
    EXPECT_EQ(inspector.effectValue<VtMediaLib::Color>(a, keyA, "color"), VtMediaLib::Color(0, 255, 0, 255));
}
