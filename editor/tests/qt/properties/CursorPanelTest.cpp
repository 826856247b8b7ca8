// The cursor panel on real screen recordings, each a bundle as the recorder leaves it: which
// selections bring it, its status line, and the recorded cursor's scale and opacity typed and reset
// through its controls, each compared in the written project after the edit, its undo and its redo.
#include "editor/qt/properties/Cursor/CursorPanel.h"

#include "InspectorFixture.h"
#include "editor/core/util/MediaNamer.h"
#include "support/RecordingBundle.h"

#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorCocoaTest::Inspector;
using VtEditorTest::RecordingBundle;
using VtTest::ClipKind;

namespace {

bool cursorPanelOnCanvas(Inspector const& inspector) {
    for (QWidget* panel : inspector.inspector()->panelsOnCanvas())
        if (panel->objectName() == "CursorPanel")
            return true;
    return false;
}

// Shows the cursor tab as a user does, by clicking it.
void showCursorTab(Inspector& inspector) {
    QToolButton* tab = inspector.inspector()->tabButton(e_PanelTypeCursor);
    ASSERT_FALSE(tab->isHidden());
    QTest::mouseClick(tab, Qt::LeftButton);
    inspector.tick();
}

CursorPanel* cursorPanel(Inspector const& inspector) {
    return dynamic_cast<CursorPanel*>(inspector.panel("CursorPanel"));
}

} // namespace

// A recording with its cursor images: the cursor tab holds the cursor panel, titled with the clip's
// name; its fields read the recorded cursor's 100 per cent scale and opacity and can be used.
TEST(CursorPanelTest, ARecordingWithCursorImagesBringsThePanel) {
    Inspector inspector;
    RecordingBundle const bundle("take");
    auto const recording = bundle.place(inspector.p, 0);
    inspector.select(recording);
    EXPECT_FALSE(cursorPanelOnCanvas(inspector)) << "the visual tab is shown first";
    showCursorTab(inspector);
    ASSERT_TRUE(cursorPanelOnCanvas(inspector));
    EXPECT_EQ(inspector.inspector()->titleField()->text().toStdString(), MediaNamer::genMediaName(recording));
    auto* panel = cursorPanel(inspector);
    EXPECT_EQ(panel->panelType(), e_PanelTypeCursor);
    EXPECT_TRUE(panel->enableCursorProperties());
    EXPECT_EQ(inspector.control("scaleProperty")->text(), "100");
    EXPECT_EQ(inspector.control("opacityProperty")->text(), "100");
    for (char const* name : {"scaleProperty", "opacityProperty"})
        EXPECT_TRUE(inspector.control(name)->isEnabled()) << name;
    EXPECT_TRUE(inspector.control<QSlider>("opacityPropertySlider")->isEnabled());
    // At their defaults the reset buttons hide.
    EXPECT_TRUE(inspector.control<QToolButton>("scalePropertyReset")->isHidden());
}

// A recording without cursor images cannot draw its cursor with an opacity: no cursor panel, and the
// panel would not let its controls be used.
TEST(CursorPanelTest, ARecordingWithoutCursorImagesHasNoCursorPanel) {
    Inspector inspector;
    RecordingBundle const bundle("bare", false);
    auto const recording = bundle.place(inspector.p, 0);
    inspector.select(recording);
    EXPECT_TRUE(inspector.inspector()->tabButton(e_PanelTypeCursor)->isHidden());
    EXPECT_FALSE(cursorPanelOnCanvas(inspector));
    EXPECT_FALSE(cursorPanel(inspector)->enableCursorProperties());
    // A movie is no recording at all.
    inspector.select(inspector.p.movie(1, 0, 60));
    EXPECT_FALSE(cursorPanel(inspector)->enableCursorProperties());
}

// Opacity typed as 50 and Return: "cursorOpacity" is 0.5 at the playhead, one undo step that undo
// and redo replay; the field follows.
TEST(CursorPanelTest, TypedOpacityIsOneUndoStep) {
    Inspector inspector;
    RecordingBundle const bundle("typed");
    auto const recording = bundle.place(inspector.p, 0);
    inspector.playhead->setPlayheadTime(20);
    inspector.select(recording);
    showCursorTab(inspector);
    auto const before = inspector.p.snapshot();
    inspector.type(inspector.control("opacityProperty"), "50");
    EXPECT_DOUBLE_EQ(inspector.valueOf(recording, "cursorOpacity", 20), 0.5);
    EXPECT_DOUBLE_EQ(inspector.valueOf(recording, "cursorScale", 20), 1.0);
    inspector.p.expectReplays(before);
    inspector.tick();
    EXPECT_EQ(inspector.control("opacityProperty")->text(), "50");
    EXPECT_FALSE(inspector.control<QToolButton>("opacityPropertyReset")->isHidden());
    // Typed beyond the field's limit: the opacity stops at 100 per cent.
    inspector.type(inspector.control("opacityProperty"), "180");
    EXPECT_DOUBLE_EQ(inspector.valueOf(recording, "cursorOpacity", 20), 1.0);
}

// Two recordings at different scales show "Multiple Values"; the scale's reset button sets both
// back to 1 in one undo step, and the field then reads 100.
TEST(CursorPanelTest, ResetScaleOfTwoRecordingsIsOneStep) {
    Inspector inspector;
    RecordingBundle const first("first");
    RecordingBundle const second("second");
    auto const a = first.place(inspector.p, 0);
    auto const b = second.place(inspector.p, 1);
    inspector.setValue(a, "cursorScale", 2.0);
    inspector.setValue(b, "cursorScale", 0.5);
    inspector.p.selection->selectMedias({a, b});
    inspector.tick();
    showCursorTab(inspector);
    auto* scale = inspector.control("scaleProperty");
    EXPECT_EQ(scale->placeholderText(), "Multiple Values");
    auto const before = inspector.p.snapshot();
    QToolButton* reset = inspector.control<QToolButton>("scalePropertyReset");
    ASSERT_FALSE(reset->isHidden());
    QTest::mouseClick(reset, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(inspector.valueOf(a, "cursorScale", 0), 1.0);
    EXPECT_DOUBLE_EQ(inspector.valueOf(b, "cursorScale", 0), 1.0);
    inspector.p.expectOneUndoStep(before);
    inspector.tick();
    EXPECT_EQ(scale->text(), "100");
    EXPECT_TRUE(reset->isHidden());
}

// The status counts the selected video clips: a recording with two movies reads "<name> and 2
// others"; a recording with two stills counts one video clip and reads a name alone.
TEST(CursorPanelTest, TheStatusCountsVideoClips) {
    Inspector inspector;
    RecordingBundle const bundle("status");
    auto const recording = bundle.place(inspector.p, 0);
    auto const movieA = inspector.p.movie(1, 0, 60);
    auto const movieB = inspector.p.movie(2, 0, 60);
    inspector.p.selection->selectMedias({recording, movieA, movieB});
    inspector.tick();
    auto* panel = cursorPanel(inspector);
    std::string const status = panel->selectionStatus().toStdString();
    std::string const suffix = " and 2 others";
    ASSERT_GT(status.size(), suffix.size());
    EXPECT_EQ(status.substr(status.size() - suffix.size()), suffix);
    std::string const name = status.substr(0, status.size() - suffix.size());
    EXPECT_TRUE(name == MediaNamer::genMediaName(recording) || name == MediaNamer::genMediaName(movieA) ||
                name == MediaNamer::genMediaName(movieB))
        << name;

    auto const stillA = inspector.p.kinds.place(ClipKind::Image, 1, 100, 60);
    auto const stillB = inspector.p.kinds.place(ClipKind::Image, 2, 100, 60);
    inspector.p.selection->deselectAll();
    inspector.p.selection->selectMedias({recording, stillA, stillB});
    inspector.tick();
    showCursorTab(inspector);
    QString const single = panel->selectionStatus();
    EXPECT_FALSE(single.contains(" and ")) << single.toStdString();
    EXPECT_TRUE(single.toStdString() == MediaNamer::genMediaName(recording) ||
                single.toStdString() == MediaNamer::genMediaName(stillA) ||
                single.toStdString() == MediaNamer::genMediaName(stillB))
        << single.toStdString();
    EXPECT_EQ(inspector.inspector()->titleField()->text(), single);
}
