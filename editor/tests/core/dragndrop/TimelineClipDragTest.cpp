// Clips dragged along and between the tracks of a real timeline, through the drag controller as the
// platform drives it: where the clips land in the model, each drag one undo step, and a drag ended
// elsewhere leaving the project and its history as they were.
#include "DragTimeline.h"
#include "editor/core/dragndrop/MediaDragObject.h"
#include "editor/core/widgets/DropZoneWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

#include <gtest/gtest.h>

using VtEditor::Point;
using VtEditor::Rect;
using VtEditorTest::DragTimeline;
using VtEditorTest::MediaPtr;
using VtEditorTest::startOf;
using VtEditorTest::trackOf;
using VtTest::ClipKind;

TEST(TimelineClipDragTest, AClipDraggedAlongItsTrackLandsAtTheMouseTimeInOneUndoStep) {
    DragTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 300, 150);
    t.p.placeOnUnified(ClipKind::Image, 1, 0, 100);
    t.p.selection->selectMedia(clip);
    auto const before = t.snapshot();
    t.drag(clip, t.pixels(600), 0);
    EXPECT_EQ(trackOf(t, clip), 0);
    EXPECT_NEAR(startOf(clip), 900, 3);
    EXPECT_FALSE(t.drags.isDragging());
    EXPECT_FALSE(t.drags.capturing);
    t.p.expectReplays(before);
}

TEST(TimelineClipDragTest, AClipDraggedOntoAnotherTrackMovesThere) {
    DragTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 300, 150);
    t.p.selection->selectMedia(clip);
    auto const before = t.snapshot();
    Point const from = t.press(clip);
    Point const to = t.pointAt(startOf(clip), 2);
    t.moveAlong(from, Point(from.x(), to.y()), 10);
    t.release(Point(from.x(), to.y()));
    EXPECT_EQ(trackOf(t, clip), 2);
    EXPECT_EQ(startOf(clip), 300);
    t.p.expectReplays(before);
}

TEST(TimelineClipDragTest, AClipDragThePlatformEndsWithoutADropLeavesProjectAndHistoryAsTheyWere) {
    DragTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 300, 150);
    t.p.placeOnUnified(ClipKind::Image, 1, 0, 100);
    t.p.selection->selectMedia(clip);
    t.snapshot();
    t.p.zu->undo();
    int const redo = t.p.redoEntries();
    auto const before = t.snapshot();
    Point const from = t.press(clip);
    t.moveAlong(from, Point(from.x() + t.pixels(500), from.y() - 60), 10);
    EXPECT_NE(t.p.document(), before.document);
    t.drags.endDrag(false);
    EXPECT_EQ(t.p.document(), before.document);
    EXPECT_EQ(t.p.undoEntries(), before.undoEntries);
    EXPECT_EQ(t.p.redoEntries(), redo);
    EXPECT_FALSE(t.drags.capturing);
}

TEST(TimelineClipDragTest, AClipDragKeepsItsTimelineWhileTheMouseIsOutsideAndDropsThere) {
    DragTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 300, 150);
    t.p.selection->selectMedia(clip);
    auto const before = t.snapshot();
    Point const from = t.press(clip);
    Point const placed(from.x() + t.pixels(300), from.y());
    t.moveAlong(from, placed, 10);
    long long const start = startOf(clip);
    EXPECT_NEAR(start, 600, 3);
    Point const outside(placed.x(), 2000);
    t.moveTo(outside);
    t.release(outside);
    EXPECT_EQ(startOf(clip), start);
    EXPECT_EQ(trackOf(t, clip), 0);
    t.p.expectReplays(before);
}
