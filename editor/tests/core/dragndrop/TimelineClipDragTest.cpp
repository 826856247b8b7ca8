// Clips dragged along and between the tracks of a real timeline, through the drag controller as the
// platform drives it: where the clips land in the model, each drag one undo step, and a drag ended
// elsewhere leaving the project and its history as they were.
#include "DragTimeline.h"
#include "editor/core/dragndrop/MediaDragObject.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/widgets/DropZoneWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

#include <gtest/gtest.h>
#include <vector>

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

// A clip dragged onto another track takes its widget along into that track's widget, at the time it
// landed on, and back and forth through undo and redo. The widget of a clip on a third track, which
// no edit touches, keeps the place it has: it was nudged off its clip's time (as an animation under
// way holds it) and no update walks every widget and puts it back.
TEST(TimelineClipDragTest, AClipMovedOntoAnotherTrackTakesItsWidgetAlongAndLeavesOtherTracksWidgetsAlone) {
    DragTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 300, 150);
    auto const other = t.p.placeOnUnified(ClipKind::Image, 1, 900, 100);
    t.p.selection->selectMedia(clip);
    t.snapshot();
    VtEditor::MediaWidget* const otherWidget = t.widget(other);
    auto const nudge = [&] {
        Rect place = otherWidget->geometry();
        place.moveTo(t.pixels(900) + 37, place.y());
        otherWidget->setGeometry(place);
        return place;
    };
    auto const expectClipWidgetAt = [&](int track, long long start) {
        VtEditor::MediaWidget* const moved = t.widget(clip);
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(moved->parent(), t.mixer().trackWidget(t.p.unifiedTrack(track)));
        Point const content = moved->mapToGlobal(Point(moved->contentRect().x(), 0));
        EXPECT_NEAR(content.x(), t.timeline().globalPositionForTime(start), 1.0);
        EXPECT_NEAR(moved->contentRect().width(), t.pixels(150), 1.0);
    };

    Rect const nudged = nudge();
    Point const from = t.press(clip);
    Point const to = t.pointAt(startOf(clip), 2);
    Point const onTrack2(from.x() + t.pixels(200), to.y());
    t.moveAlong(from, onTrack2, 10);
    // The clip is on track 2 now and left track 0: the widget of track 1 was not put back.
    ASSERT_EQ(trackOf(t, clip), 2);
    EXPECT_EQ(otherWidget->geometry(), nudged);
    t.release(onTrack2);
    long long const landed = startOf(clip);
    ASSERT_EQ(trackOf(t, clip), 2);
    EXPECT_NEAR(landed, 500, 3);
    expectClipWidgetAt(2, landed);

    Rect const again = nudge();
    t.p.zu->undo();
    ASSERT_EQ(trackOf(t, clip), 0);
    expectClipWidgetAt(0, 300);
    EXPECT_EQ(otherWidget->geometry(), again);
    t.p.zu->redo();
    ASSERT_EQ(trackOf(t, clip), 2);
    expectClipWidgetAt(2, landed);
    EXPECT_EQ(otherWidget->geometry(), again);
}

// Clips a tick apart at about half a pixel a tick: a window opened over them gives no widget to a
// clip that stands in the same columns as the clip after it, whose widget stands over it whole.
// Lifted by a drag, that widget uncovers it, and it gets a widget of its own at once, where its
// times put it, which stays when the dragged clip lands elsewhere.
TEST(TimelineClipDragTest, AClipUnderADraggedClipsWidgetGetsItsOwnAsItIsLifted) {
    constexpr int kClips = 8;
    constexpr long long kFirst = 600;
    DragTimeline t(3, [](VtEditorTest::EditorProject& p) {
        for (int i = 0; i < kClips; ++i)
            p.placeOnUnified(ClipKind::Image, 0, kFirst + i, 1);
    });
    auto const listed = t.p.unifiedTrack(0)->allMedias();
    std::vector<MediaPtr> const clips(listed.begin(), listed.end());
    ASSERT_EQ(clips.size(), static_cast<std::size_t>(kClips));
    VtEditor::MediaController& controller = *t.timeline().mediaController();
    int over = 1;
    while (over < kClips && !(controller.existingMediaWidgetForMedia(clips[over]) &&
                              !controller.existingMediaWidgetForMedia(clips[over - 1])))
        ++over;
    ASSERT_LT(over, kClips) << "no clip stands under the next one's widget";
    MediaPtr const under = clips[over - 1];
    t.p.selection->selectMedia(clips[over]);
    Point const from = t.press(clips[over]);
    // Lifted by the move that starts the drag, before the clip moves on its track.
    ASSERT_TRUE(t.moveTo(Point(from.x() + 6, from.y() - 40)));
    ASSERT_TRUE(t.drags.isDragging());
    EXPECT_NE(controller.existingMediaWidgetForMedia(under), nullptr) << "as the drag starts";
    Point const away(from.x() + t.pixels(300), from.y());
    t.moveAlong(from, away, 10);
    VtEditor::MediaWidget* const uncovered = controller.existingMediaWidgetForMedia(under);
    ASSERT_NE(uncovered, nullptr) << "no widget for the clip the lifted one stood over";
    EXPECT_EQ(uncovered->parent(), t.mixer().trackWidget(t.p.unifiedTrack(0)));
    EXPECT_DOUBLE_EQ(uncovered->geometry().x(), t.pixels(kFirst + over - 1));
    EXPECT_FALSE(uncovered->isHidden());
    t.release(away);
    EXPECT_NEAR(startOf(clips[over]), kFirst + over + 300, 3);
    EXPECT_EQ(controller.existingMediaWidgetForMedia(under), uncovered);
    EXPECT_DOUBLE_EQ(uncovered->geometry().x(), t.pixels(kFirst + over - 1));
}
