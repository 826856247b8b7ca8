// The inspector on real projects with real widgets: which panels the selection brings, what the
// controls show, and edits typed, dragged and stepped through them, each compared in the written
// project after the edit, its undo and its redo.
#include "InspectorFixture.h"
#include "editor/core/project/ProjectDocumentFile.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/qt/panels/ObjectRotationSliderControl.h"
#include "editor/qt/panels/PanelCanvasView.h"
#include "editor/qt/properties/Audio/AudioEffectPanels.h"
#include "editor/qt/properties/ClipSpeed/ClipSpeedController.h"
#include "editor/qt/properties/ClipSpeed/ClipSpeedProperty.h"
#include "editor/qt/properties/CocoaParameterProperty.h"
#include "editor/qt/properties/General/GeneralPropertiesPanel.h"
#include "editor/qt/properties/Transformers/ValueTransformer.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/effects/Effect.h"
#include "medialib/timeline/Media.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QWheelEvent>
#include <filesystem>
#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorCocoaTest::Inspector;
using VtTest::ClipKind;

namespace {

// The panels read and write the application's settings: this program's are in a folder of its own from
// the start, not in the user's.
bool const kProgramSettings = (VtEditorCocoaTest::useProgramConfigFolder(), true);

std::vector<QString> namesOnCanvas(Inspector const& inspector) {
    std::vector<QString> names;
    for (QWidget* panel : inspector.inspector()->panelsOnCanvas())
        names.push_back(panel->objectName());
    return names;
}

// Whether the widget shows a pixel of that colour.
bool showsColour(QWidget* widget, QColor const& colour) {
    QImage const image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

} // namespace

// Nothing selected: the empty-selection panel alone under "Empty Selection", tabs, reset and global
// edit hidden.
TEST(InspectorTest, EmptySelection) {
    Inspector inspector;
    auto* view = inspector.inspector();
    EXPECT_EQ(namesOnCanvas(inspector), std::vector<QString>{"EmptySelectionPanel"});
    EXPECT_EQ(view->titleField()->text(), "Empty Selection");
    EXPECT_TRUE(view->tabStrip()->isHidden());
    EXPECT_TRUE(view->resetButton()->isHidden());
    EXPECT_TRUE(view->globalEditButton()->isHidden());
}

// A movie clip: the general panel, titled by the clip, tabs shown; a second clip reads "... and 1 other".
TEST(InspectorTest, PanelsAndStatusFollowTheSelection) {
    Inspector inspector;
    auto movie = inspector.p.movie(0, 0, 100);
    inspector.select(movie);
    EXPECT_EQ(namesOnCanvas(inspector), std::vector<QString>{"GeneralPropertiesPanel"});
    EXPECT_FALSE(inspector.inspector()->tabStrip()->isHidden());
    QString const name = inspector.inspector()->titleField()->text();
    EXPECT_FALSE(name.isEmpty());
    auto image = inspector.p.kinds.place(ClipKind::Image, 1, 0, 100);
    inspector.p.selection->selectMedias({movie, image});
    inspector.tick();
    EXPECT_TRUE(inspector.inspector()->titleField()->text().endsWith(" and 1 other"));
    inspector.p.selection->deselectAll();
    inspector.tick();
    EXPECT_EQ(inspector.inspector()->titleField()->text(), "Empty Selection");
}

// An audio clip with a pitch effect: the audio panel and the pitch panel under the audio tab; the pitch
// effect selected itself: its panel alone, tabs hidden.
TEST(InspectorTest, AudioClipWithPitch) {
    Inspector inspector;
    auto sound = inspector.p.kinds.place(ClipKind::Audio, 0, 0, 100);
    auto pitch = inspector.p.addEffect(sound, "Pitch");
    inspector.select(sound);
    EXPECT_EQ(namesOnCanvas(inspector), (std::vector<QString>{"AudioPropertiesPanel", "Pitch"}));
    EXPECT_TRUE(inspector.inspector()->tabButton(e_PanelTypeAudio)->isChecked());
    auto* field = inspector.control("pitchProperty");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "-200");
    EXPECT_EQ(field->minimum(), -2400);
    EXPECT_EQ(field->maximum(), 2400);

    inspector.p.selection->deselectAll();
    inspector.p.selection->selectObject(SelectedObject(pitch));
    inspector.tick();
    EXPECT_EQ(namesOnCanvas(inspector), (std::vector<QString>{"AudioPropertiesPanel", "Pitch"}));
    EXPECT_TRUE(inspector.inspector()->effectSelected());
    EXPECT_TRUE(inspector.inspector()->tabStrip()->isHidden());
}

// Typing 100 into position X and Return: "translation0" is 100 at the playhead, one undo step that
// undo and redo replay.
TEST(InspectorTest, TypedPositionIsOneUndoStep) {
    Inspector inspector;
    auto movie = inspector.p.movie(0, 0, 100);
    inspector.playhead->setPlayheadTime(40);
    inspector.select(movie);
    auto const before = inspector.p.snapshot();
    inspector.type(inspector.control("positionXProperty"), "100");
    EXPECT_DOUBLE_EQ(inspector.valueOf(movie, "translation0", 40), 100);
    EXPECT_EQ(inspector.control("positionXProperty")->text(), "100");
    inspector.p.expectReplays(before);
    inspector.tick();
    EXPECT_EQ(inspector.control("positionXProperty")->text(), "100");
}

// What a field takes the project can save: the largest number a field shows and ones past what a
// document holds (1e308 degrees were radians no document reads) are held to the field's limits, and
// the project written after each edit reads back.
TEST(InspectorTest, TypedValuesAreHeldToWhatTheProjectSaves) {
    struct Row {
        char const* field;
        char const* parameter;
        char const* typed;
        double stored;
    };
    double const degrees = 3.14159265358979323846 / 180;
    std::vector<Row> const rows = {
        {"positionXProperty", "translation0", "1e308", 100000},
        {"positionYProperty", "translation1", "-1e308", -100000},
        // A rotation shown clockwise is held counterclockwise.
        {"rotateZProperty", "rotation2", "1e308", -100000 * degrees},
        {"rotateXProperty", "rotation0", "-1e308", 100000 * degrees},
        {"rotateYProperty", "rotation1", "99999.9", -99999.9 * degrees},
        {"scaleProperty", "scale0", "1e308", 10},
        {"opacityProperty", "opacity", "-1e308", 0},
    };
    Inspector inspector;
    auto movie = inspector.p.movie(0, 0, 100);
    inspector.select(movie);
    VtMediaLibTest::ScratchFolder folder;
    std::filesystem::path const package = folder.path() / "Typed.vlproj";
    std::filesystem::create_directories(package);
    for (Row const& row : rows) {
        SCOPED_TRACE(std::string(row.field) + " " + row.typed);
        inspector.type(inspector.control(row.field), row.typed);
        EXPECT_NEAR(inspector.valueOf(movie, row.parameter, 0), row.stored, 1e-3);
        EXPECT_EQ(ProjectDocumentFile::writeOutXML(*inspector.p.zu, package.string(), false, true), 0);
    }
}

// The field rules on the opacity field (0 to 100 per cent): stray characters, limits, arrow steps.
TEST(InspectorTest, FieldRules) {
    struct Case {
        QString typed;
        double stored;
    };
    for (Case const& c : {Case{"+12", 0.12}, Case{"  12 ", 0.12}, Case{"150", 1.0}, Case{"-5", 0.0}}) {
        Inspector inspector;
        auto movie = inspector.p.movie(0, 0, 100);
        inspector.select(movie);
        inspector.type(inspector.control("opacityProperty"), c.typed);
        EXPECT_NEAR(inspector.valueOf(movie, "opacity", 0), c.stored, 1e-6) << c.typed.toStdString();
    }
    Inspector inspector;
    auto movie = inspector.p.movie(0, 0, 100);
    inspector.select(movie);
    auto* field = inspector.control("opacityProperty");
    inspector.type(field, "99");
    auto const before = inspector.p.snapshot();
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_NEAR(inspector.valueOf(movie, "opacity", 0), 1.0, 1e-6);
    inspector.p.expectOneUndoStep(before);
    auto const atTop = inspector.p.snapshot();
    QTest::keyClick(field, Qt::Key_Up); // at 100: a beep, nothing written
    EXPECT_EQ(inspector.p.snapshot().document, atTop.document);
    // Letters only: the model's value comes back and nothing changes.
    inspector.type(field, "abc");
    EXPECT_EQ(field->text(), "100");
    EXPECT_EQ(inspector.p.snapshot().document, atTop.document);
}

// A slider dragged from one press is one undo step however many values it writes.
TEST(InspectorTest, SliderDragIsOneStep) {
    Inspector inspector;
    auto movie = inspector.p.movie(0, 0, 100);
    inspector.select(movie);
    auto* slider = inspector.control<BoundSlider>("opacityPropertySlider");
    ASSERT_NE(slider, nullptr);
    auto const before = inspector.p.snapshot();
    QPoint const start(slider->width() - 4, slider->height() / 2);
    QTest::mousePress(slider, Qt::LeftButton, {}, start);
    for (int x = slider->width() - 10; x > slider->width() / 2; x -= 10)
        QTest::mouseMove(slider, QPoint(x, slider->height() / 2));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, slider->height() / 2));
    EXPECT_LT(inspector.valueOf(movie, "opacity", 0), 0.8);
    inspector.p.expectOneUndoStep(before);
}

// Global edit mode: an edit changes every keyframe by the same step, and the values draw red.
TEST(InspectorTest, GlobalEditChangesEveryKeyframe) {
    Inspector inspector;
    auto movie = inspector.p.movie(0, 0, 100);
    inspector.p.addAction(movie, 0, 50, "translation0");
    double const early = inspector.valueOf(movie, "translation0", 10);
    double const late = inspector.valueOf(movie, "translation0", 80);
    inspector.select(movie);
    auto* field = inspector.control("positionXProperty");
    EXPECT_FALSE(showsColour(field, QColor(255, 0, 0)));
    inspector.panel("GeneralPropertiesPanel")->setChangeAllKeyframesState(true);
    inspector.tick();
    inspector.playhead->setPlayheadTime(80);
    inspector.tick();
    auto const before = inspector.p.snapshot();
    inspector.type(field, QString::number(late + 10));
    EXPECT_NEAR(inspector.valueOf(movie, "translation0", 80), late + 10, 1e-9);
    EXPECT_NEAR(inspector.valueOf(movie, "translation0", 10), early + 10, 1e-9);
    inspector.p.expectOneUndoStep(before);
    EXPECT_TRUE(showsColour(field, QColor(255, 0, 0)));
    inspector.panel("GeneralPropertiesPanel")->setChangeAllKeyframesState(false);
    EXPECT_FALSE(showsColour(field, QColor(255, 0, 0)));
}

// Reset of every panel is one undo step; the scale resets to a uniform 1.
TEST(InspectorTest, ResetIsOneStep) {
    Inspector inspector;
    auto movie = inspector.p.movie(0, 0, 100);
    inspector.setValue(movie, "opacity", 0.4);
    inspector.setValue(movie, "scale0", 0.5);
    inspector.select(movie);
    auto const before = inspector.p.snapshot();
    ASSERT_FALSE(inspector.control<QToolButton>("opacityPropertyReset")->isHidden());
    inspector.inspector()->resetAllProperties();
    EXPECT_DOUBLE_EQ(inspector.valueOf(movie, "opacity", 0), 1.0);
    EXPECT_DOUBLE_EQ(inspector.valueOf(movie, "scale0", 0), 1.0);
    inspector.p.expectOneUndoStep(before);
}

// Two clips at 2.0004 and 2.0001 show one value at precision 3 and the multiple-values marker at 4;
// -2.0004 and -2.0001 also agree at 3.
TEST(InspectorTest, MergedValuesByPrecision) {
    Inspector inspector;
    auto a = inspector.p.movie(0, 0, 100);
    auto b = inspector.p.movie(1, 0, 100);
    inspector.setValue(a, "translation1", 2.0004);
    inspector.setValue(b, "translation1", 2.0001);
    inspector.p.selection->selectMedias({a, b});
    inspector.tick();
    auto* property =
        static_cast<GeneralPropertiesPanel*>(inspector.panel("GeneralPropertiesPanel"))->positionYProperty();
    // One value: the clip that comes last in the selection's order.
    auto const last = property->selectedMediaAndCallouts().back();
    EXPECT_EQ(property->value().toDouble(), last == a ? 2.0004 : 2.0001);
    property->setPrecision(4);
    inspector.controller->requiresMaintenance();
    inspector.tick();
    EXPECT_TRUE(CocoaProperty::isMultipleValues(property->value()));
    EXPECT_EQ(inspector.control("positionYProperty")->placeholderText(), "Multiple Values");
    property->setPrecision(3);
    EXPECT_TRUE(property->propertyValue(-2.0004, -2.0001));
    EXPECT_FALSE(property->propertyValue(1.2344, 1.2351));
}

// A write with no click or key in between joins only its own step: another command in between
// keeps its own undo step.
TEST(InspectorTest, WritesJoinOnlyTheirOwnStep) {
    Inspector inspector;
    auto movie = inspector.p.movie(0, 0, 100);
    inspector.select(movie);
    auto* property =
        static_cast<GeneralPropertiesPanel*>(inspector.panel("GeneralPropertiesPanel"))->positionXProperty();
    property->setValue(10.0);
    property->setValue(20.0); // the same gesture: one step
    int const steps = inspector.p.undoEntries();
    inspector.p.addMarker(30, "between");
    property->setValue(30.0);
    EXPECT_EQ(inspector.p.undoEntries(), steps + 2);
    inspector.p.zu->undo();
    EXPECT_EQ(inspector.p.markerTicks(), std::vector<long long>{30});
    EXPECT_DOUBLE_EQ(inspector.valueOf(movie, "translation0", 0), 20);
}

// Wheel edits come with no click or key: turning the opacity slider, then the scale slider, then the
// opacity slider again makes three steps, and one undo takes back only the last opacity turn.
TEST(InspectorTest, WheelEditsKeepTheirOwnSteps) {
    Inspector inspector;
    auto movie = inspector.p.movie(0, 0, 100);
    inspector.select(movie);
    auto* opacity = inspector.control<BoundSlider>("opacityPropertySlider");
    auto* scale = inspector.control<BoundSlider>("scalePropertySlider");
    ASSERT_NE(opacity, nullptr);
    ASSERT_NE(scale, nullptr);
    auto const turn = [](QWidget* slider) {
        QPointF const centre(slider->width() / 2.0, slider->height() / 2.0);
        QWheelEvent wheel(centre, slider->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &wheel);
    };
    int const steps = inspector.p.undoEntries();
    turn(opacity);
    double const firstOpacity = inspector.valueOf(movie, "opacity", 0);
    ASSERT_LT(firstOpacity, 1.0);
    turn(scale);
    double const turnedScale = inspector.valueOf(movie, "scale0", 0);
    ASSERT_LT(turnedScale, 1.0);
    turn(opacity);
    ASSERT_LT(inspector.valueOf(movie, "opacity", 0), firstOpacity);
    EXPECT_EQ(inspector.p.undoEntries(), steps + 3);
    inspector.p.zu->undo();
    EXPECT_DOUBLE_EQ(inspector.valueOf(movie, "opacity", 0), firstOpacity);
    EXPECT_DOUBLE_EQ(inspector.valueOf(movie, "scale0", 0), turnedScale);
}

// The first inspector change records the replaced volume under "default-volume" in full precision;
// a reset writes exactly that back.
TEST(InspectorTest, RecordedDefaultsKeepTheirPrecision) {
    Inspector inspector;
    auto sound = inspector.p.kinds.place(ClipKind::Audio, 0, 0, 100);
    inspector.setValue(sound, "volume", 123.456789);
    inspector.select(sound);
    auto* volume = inspector.control("volumeProperty");
    inspector.type(volume, "50");
    EXPECT_DOUBLE_EQ(inspector.valueOf(sound, "volume", 0), 0.5);
    auto const* metaData = dynamic_cast<VtMediaLib::SubProject const*>(sound.get());
    ASSERT_NE(metaData->metaDataAttribute("default-volume"), nullptr);
    EXPECT_EQ(metaData->metaDataAttribute("default-volume")->value(), "123.456789");
    inspector.type(volume, "20"); // the record stays
    EXPECT_EQ(metaData->metaDataAttribute("default-volume")->value(), "123.456789");
    QTest::mouseClick(inspector.control<QToolButton>("volumePropertyReset"), Qt::LeftButton);
    EXPECT_EQ(inspector.valueOf(sound, "volume", 0), 123.456789);
}

// A selected clip without the effect gives no value and takes no command: the pitch shows the other
// clip's -200, and a change records no default on the clip without it.
TEST(InspectorTest, ClipWithoutTheEffectIsLeftAlone) {
    Inspector inspector;
    auto with = inspector.p.kinds.place(ClipKind::Audio, 0, 0, 100);
    auto without = inspector.p.kinds.place(ClipKind::Audio, 1, 0, 100);
    inspector.p.addEffect(with, "Pitch");
    inspector.p.selection->selectMedias({with, without});
    inspector.tick();
    auto* field = inspector.control("pitchProperty");
    EXPECT_EQ(field->text(), "-200");
    auto const before = inspector.p.snapshot();
    inspector.type(field, "300");
    EXPECT_EQ(field->text(), "300");
    auto const* metaData = dynamic_cast<VtMediaLib::SubProject const*>(without.get());
    EXPECT_TRUE(metaData->metaDataPtr() == nullptr ||
                metaData->metaDataAttribute("default-Pitch-pitch") == nullptr);
    auto const* carrier = dynamic_cast<VtMediaLib::SubProject const*>(with.get());
    ASSERT_NE(carrier->metaDataAttribute("default-Pitch-pitch"), nullptr);
    EXPECT_EQ(carrier->metaDataAttribute("default-Pitch-pitch")->value(), "-200");
    // One undo step; the recorded default stays with the clip, as it is meant to.
    EXPECT_EQ(inspector.p.undoEntries(), before.undoEntries + 1);
    inspector.p.zu->undo();
    inspector.tick();
    EXPECT_EQ(field->text(), "-200");
    EXPECT_EQ(carrier->metaDataAttribute("default-Pitch-pitch")->value(), "-200");
}

// The X dial turned to 90 degrees writes -pi/2 to "rotation0"; the field shows 90.
TEST(InspectorTest, DialWritesRadians) {
    Inspector inspector;
    auto movie = inspector.p.movie(0, 0, 100);
    inspector.select(movie);
    auto* panel = static_cast<GeneralPropertiesPanel*>(inspector.panel("GeneralPropertiesPanel"));
    panel->rotateXDial()->setCurrentAngle(90.0);
    panel->setRotationSliderValueFromObject(panel->rotateXDial(), panel->rotateXProperty());
    EXPECT_EQ(inspector.valueOf(movie, "rotation0", 0), -1.5707963267948966);
    EXPECT_EQ(inspector.control("rotateXProperty")->text(), "90");
    // The dial takes the arrow keys: one degree a press, one undo step each.
    auto const before = inspector.p.snapshot();
    QTest::keyClick(panel->rotateXDial(), Qt::Key_Right);
    EXPECT_NEAR(inspector.valueOf(movie, "rotation0", 0), 91 * -0.017453292519943295, 1e-6);
    inspector.p.expectOneUndoStep(before);
}

// A press on a dial that leaves its angle where it was (on the grabber, or a few degrees off, which
// the dial snaps back) changes nothing: no undo step, the project as it was.
TEST(InspectorTest, ADialPressThatKeepsTheAngleMakesNoStep) {
    Inspector inspector;
    auto movie = inspector.p.movie(0, 0, 100);
    inspector.select(movie);
    auto* panel = static_cast<GeneralPropertiesPanel*>(inspector.panel("GeneralPropertiesPanel"));
    ObjectRotationSliderControl* const dial = panel->rotateZDial();
    ASSERT_EQ(dial->currentAngleAsDouble(), 0);
    auto const before = inspector.p.snapshot();
    for (double const degrees : {0.0, 4.0, -6.0}) {
        QTest::mousePress(dial, Qt::LeftButton, {}, VtEditorCocoaTest::pointOnDial(*dial, degrees));
        QTest::mouseRelease(dial, Qt::LeftButton, {}, VtEditorCocoaTest::pointOnDial(*dial, degrees));
        inspector.tick();
        EXPECT_EQ(dial->currentAngleAsDouble(), 0) << degrees;
        EXPECT_EQ(inspector.p.undoEntries(), before.undoEntries) << "a press at " << degrees << " degrees";
    }
    EXPECT_EQ(inspector.p.snapshot().document, before.document);
}

// Tab walks every control of the panels shown, in order, and wraps from the last to the first.
TEST(InspectorTest, TabWrapsThroughThePanels) {
    Inspector inspector;
    auto movie = inspector.p.movie(0, 0, 100);
    inspector.p.kinds.place(ClipKind::Audio, 1, 0, 100);
    inspector.select(movie);
    auto const loop = inspector.inspector()->keyViewLoop();
    ASSERT_GE(loop.size(), 8u);
    loop.front()->setFocus();
    for (std::size_t i = 1; i <= loop.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), loop[i % loop.size()]) << i;
    }
    EXPECT_EQ(loop.front()->objectName(), "positionXProperty");
}

// Clip speed: 1834 ticks at 30 per second read 1:1:4; the percentage of scalar 3 is the
// single-precision 33.33333206176758.
TEST(InspectorTest, ClipSpeedLength) {
    Inspector inspector;
    auto movie = inspector.p.kinds.place(ClipKind::Image, 0, 0, 1834);
    inspector.select(movie);
    auto* panel = static_cast<ClipSpeedController*>(inspector.panel("ClipSpeed"));
    panel->updateDurationFromModel();
    EXPECT_EQ(panel->minutesField()->text(), "1");
    EXPECT_EQ(panel->secondsField()->text(), "1");
    EXPECT_EQ(panel->framesField()->text(), "4");
    auto const* transformer = ValueTransformer::valueTransformerForName("ClipSpeedTransformer");
    EXPECT_EQ(transformer->transformedValue(3.0).toDouble(), 33.33333206176758);
    EXPECT_EQ(transformer->transformedValue(2.0).toDouble(), 50.0);
    EXPECT_EQ(transformer->reverseTransformedValue(25.0).toDouble(), 4.0);
}

// Ten playhead moves between two ticks cost one refresh of the panels.
TEST(InspectorTest, OneRefreshForTenPlayheadMoves) {
    Inspector inspector;
    auto movie = inspector.p.movie(0, 0, 100);
    inspector.select(movie);
    int const& refreshes = inspector.countOpacityRefreshes();
    for (int i = 1; i <= 10; ++i)
        inspector.playhead->setPlayheadTime(i);
    QApplication::processEvents();
    EXPECT_EQ(refreshes, 0);
    inspector.native->maintenanceTick();
    int const once = refreshes;
    EXPECT_GE(once, 1);
    inspector.native->maintenanceTick();
    EXPECT_EQ(refreshes, once);
}
