// A clip dragged with the mouse on the Qt timeline of a real project: QTest presses, moves and
// releases on the clip's view reach the core through the Qt drag controller's capture, and the
// grabbed timeline shows the clip at its new time and track, the drop zone while it moves, and
// nothing where it was; the drag is one undo step.
#include "CocoaDragTimeline.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/widgets/DropZoneWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/timeline/Media.h"

#include <QColor>
#include <gtest/gtest.h>

using VtEditor::Rect;
using VtTest::ClipKind;

namespace {

class CocoaClipDragTest : public VtEditorCocoaTest::CocoaDragTimeline {
protected:
    void SetUp() override {
        CocoaDragTimeline::SetUp();
        if (IsSkipped())
            return;
        clip = p.placeOnUnified(ClipKind::Callout, 0, 200, 300);
        p.selection->selectMedia(clip);
        hub->mediaController()->updateMediaWidgets();
        VtEditorCocoaTest::settle();
    }
    MediaPtr clip;
};

TEST_F(CocoaClipDragTest, AClipDraggedToAnotherTimeAndTrackIsDrawnThereAndGoneFromWhereItWas) {
    QWidget* const view = this->view();
    QImage const empty = grab();
    QColor const background = empty.pixelColor(at(900, 1));
    QColor const clipColour = empty.pixelColor(at(350, 0));
    ASSERT_NE(clipColour, background);
    auto const before = p.snapshot();
    // Where a save would have left the history: after the drag and its undo the document is clean again.
    auto const savedTop = p.zu->commandHistory()->getCurrentUndoStackTop();

    QPoint const from = at(350, 0);
    // 400 ticks later and one track up: the clip is to cover 600..900 on row 1.
    QPoint const offset = at(750, 1) - at(350, 0);
    VtEditorCocoaTest::press(view, from);
    EXPECT_TRUE(drags.isDragging());
    EXPECT_TRUE(drags.isCapturingMouse());
    for (int i = 1; i <= 12; ++i)
        VtEditorCocoaTest::move(view, from + offset * i / 12);
    VtEditorCocoaTest::settle();
    EXPECT_EQ(trackOf(clip), 1);
    EXPECT_NEAR(startOf(clip), 600, 4);

    // While it moves, the drop zone outlines where the clip lies in the model, in blue: lifted half a
    // row, the clip's widget floats over the rows and the zone's lower edge shows below it.
    auto* drop = this->drop();
    ASSERT_NE(drop, nullptr);
    ASSERT_FALSE(drop->draggedWidgets().empty());
    QPoint const lifted = from + offset - QPoint(0, 27);
    VtEditorCocoaTest::move(view, lifted);
    VtEditorCocoaTest::settle();
    VtEditor::DropZoneWidget* zone = drop->draggedWidgets().front()->dropZone.get();
    ASSERT_NE(zone, nullptr);
    Rect const zoneRect = zone->globalRect();
    Rect const track = hub->mixerController()->trackWidget(1)->globalRect();
    EXPECT_DOUBLE_EQ(zoneRect.top(), track.top() + 3);
    EXPECT_DOUBLE_EQ(zoneRect.height(), track.height() - 6);
    QPoint const zoneBottom = view->mapFromGlobal(QPoint(
        static_cast<int>(zoneRect.left() + zoneRect.width() / 2), static_cast<int>(zoneRect.bottom()) - 2));
    EXPECT_EQ(grab().pixelColor(zoneBottom), QColor(0, 0, 255));
    VtEditorCocoaTest::move(view, from + offset);
    VtEditorCocoaTest::settle();

    VtEditorCocoaTest::release(view, from + offset);
    VtEditorCocoaTest::settle();
    EXPECT_FALSE(drags.isDragging());
    EXPECT_FALSE(drags.isCapturingMouse());
    long long const start = startOf(clip);
    EXPECT_EQ(trackOf(clip), 1);
    EXPECT_NEAR(start, 600, 4);

    QImage const after = grab();
    // Both ends on row 1, and nothing just outside them; row 0 is empty where the clip was.
    EXPECT_EQ(after.pixelColor(at(start + 6, 1)), clipColour);
    EXPECT_EQ(after.pixelColor(at(start + 300 - 6, 1)), clipColour);
    EXPECT_EQ(after.pixelColor(at(start - 8, 1)), background);
    EXPECT_EQ(after.pixelColor(at(start + 300 + 8, 1)), background);
    EXPECT_EQ(after.pixelColor(at(350, 0)), empty.pixelColor(at(900, 0)));
    // No drop zone is left behind.
    EXPECT_NE(after.pixelColor(zoneBottom), QColor(0, 0, 255));

    // One undo step: undo shows the clip back at 200..500 on row 0, redo at its new place.
    p.expectReplays(before);
    p.zu->undo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(grab().pixelColor(at(350, 0)), clipColour);
    EXPECT_EQ(grab().pixelColor(at(start + 150, 1)), background);
    EXPECT_EQ(p.zu->commandHistory()->getCurrentUndoStackTop(), savedTop);
    p.zu->redo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(grab().pixelColor(at(start + 150, 1)), clipColour);
}

} // namespace
