// The rules a dragged block of clips follows on a real timeline: one new track per entry, nothing
// before tick 0, sticking against clips in the way and the thresholds past which it is blocked, the
// run of clips it jumps over, the shift and swap pauses, the track it snaps onto, drop zones,
// autoscroll at the edges, and clips of another project kept out of this timeline.
#include "DragTimeline.h"
#include "editor/core/dragndrop/MediaDragObject.h"
#include "editor/core/widgets/DropZoneWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using VtEditor::MixerController;
using VtEditor::Point;
using VtEditor::Rect;
using VtEditorTest::DragTimeline;
using VtEditorTest::MediaPtr;
using VtEditorTest::startOf;
using VtEditorTest::trackOf;
using VtTest::ClipKind;

namespace {

// Where the drag widget is now, in screen coordinates.
Rect dragWidget(DragTimeline& t) {
    return t.drop().currentDragObject()->widgetGeometry();
}

// The mouse point that puts the dragged block's start (its anchor, grabbed at `grab`) at the time.
Point mouseForStart(DragTimeline& t, long long start, Point const& grab, long long anchorStart) {
    return Point(grab.x() + t.timeline().globalPositionForTime(start) -
                     t.timeline().globalPositionForTime(anchorStart),
                 grab.y());
}

} // namespace

TEST(TimelineDragRulesTest, AClipDraggedPastTheLastTrackMakesOneNewTrackPerEntry) {
    DragTimeline t(2);
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 300, 150);
    t.p.selection->selectMedia(clip);
    auto const before = t.snapshot();
    Point const from = t.press(clip);
    Rect const last = t.mixer().lastTrackGlobalGeometry();
    double const beyond = t.mixer().orientation() == MixerController::BottomUp
                              ? last.top() - last.height() / 2
                              : last.bottom() + last.height() / 2;
    Point const over(from.x(), beyond);
    t.moveAlong(from, over, 6);
    EXPECT_EQ(t.p.unifiedMixer()->numTracks(), 3);
    EXPECT_EQ(trackOf(t, clip), 2);
    // Back to track 0 and beyond the last track again: no second track.
    t.moveAlong(over, from, 6);
    t.moveAlong(from, over, 6);
    t.moveAlong(over, Point(over.x(), beyond + (beyond - from.y())), 4);
    EXPECT_EQ(t.p.unifiedMixer()->numTracks(), 3);
    t.release(over);
    t.p.expectReplays(before);
}

TEST(TimelineDragRulesTest, NoDraggedClipStartsBeforeTickZero) {
    DragTimeline t;
    auto const first = t.p.placeOnUnified(ClipKind::Image, 0, 200, 100);
    auto const second = t.p.placeOnUnified(ClipKind::Image, 1, 400, 100);
    t.p.selection->selectMedia(first);
    t.p.selection->selectMedia(second);
    auto const before = t.snapshot();
    // Pressed on the later clip: the earlier one is 200 ticks before it and stops the block at 0.
    t.drag(second, -t.pixels(1000), 0, 20);
    EXPECT_EQ(startOf(first), 0);
    EXPECT_EQ(startOf(second), 200);
    EXPECT_EQ(trackOf(t, first), 0);
    EXPECT_EQ(trackOf(t, second), 1);
    t.p.expectReplays(before);
}

TEST(TimelineDragRulesTest, ABlockSticksAgainstAClipUntilPushedThresholdPixelsIntoIt) {
    // The threshold halves from 40 pixels while it is more than half the clip in the way is long.
    struct Case {
        double blockerPixels;
        double threshold;
    };
    for (Case const& c : {Case{100, 40}, Case{50, 20}, Case{30, 10}, Case{8, 5}}) {
        SCOPED_TRACE(c.blockerPixels);
        DragTimeline t;
        long long const blockerTicks = t.timeline().durationForLength(c.blockerPixels) + 1;
        auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 300, 150);
        long long const blockerStart = 1000;
        t.p.placeOnUnified(ClipKind::Image, 0, blockerStart, blockerTicks);
        t.p.selection->selectMedia(clip);
        t.snapshot();
        Point const grab = t.press(clip);
        long long const stop = blockerStart - 150;
        // Near the clip in the way, then a pixel short of the threshold into it: stuck against it.
        t.moveAlong(grab, mouseForStart(t, stop - 100, grab, 300), 10);
        long long const shortTicks = t.timeline().durationForLength(c.threshold - 1.0);
        t.moveTo(mouseForStart(t, stop + shortTicks, grab, 300));
        EXPECT_EQ(startOf(clip), stop);
        EXPECT_NEAR(dragWidget(t).left(), t.timeline().globalPositionForTime(stop), 1.0);
        // At the threshold it is blocked: the clip stays, the widget follows the mouse.
        long long const atTicks = t.timeline().durationForLength(c.threshold) + 1;
        Point const blocked = mouseForStart(t, stop + atTicks, grab, 300);
        t.moveTo(blocked);
        EXPECT_EQ(startOf(clip), stop);
        EXPECT_NEAR(dragWidget(t).left(), t.timeline().globalPositionForTime(stop + atTicks), 1.0);
        t.release(blocked);
    }
}

TEST(TimelineDragRulesTest, ATwoSecondBlockMeetsOneSecondClipsHalfASecondApartAsOneRun) {
    DragTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 100, 60);
    t.p.placeOnUnified(ClipKind::Image, 0, 600, 30);
    t.p.placeOnUnified(ClipKind::Image, 0, 645, 30);
    t.p.selection->selectMedia(clip);
    auto const before = t.snapshot();
    Point const grab = t.press(clip);
    // The block's middle past the first clip's middle: a block longer than that clip alone would
    // jump into the gap; against the run it stays in front.
    Point const middle = mouseForStart(t, 600 - 30 + 20, grab, 100);
    t.moveAlong(grab, middle, 20);
    EXPECT_EQ(startOf(clip), 600 - 60);
    // Past the run's far edge by more than 8 pixels: it goes behind the run.
    long long const beyond = 675 + t.timeline().durationForLength(8.0) + 4;
    Point const past = mouseForStart(t, beyond - 60 + 2, grab, 100);
    t.moveAlong(middle, past, 10);
    EXPECT_EQ(startOf(clip), 675);
    t.release(past);
    t.p.expectReplays(before);
}

TEST(TimelineDragRulesTest, ABlockedBlockNearTickZeroShiftsTheClipsInTheWayAfterThePause) {
    DragTimeline t;
    auto const first = t.p.placeOnUnified(ClipKind::Image, 0, 0, 100);
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 300, 150);
    t.p.selection->selectMedia(clip);
    auto const before = t.snapshot();
    Point const grab = t.press(clip);
    Point const nearZero = mouseForStart(t, 2, grab, 300);
    t.moveAlong(grab, nearZero, 20);
    EXPECT_EQ(startOf(clip), 100);
    ASSERT_TRUE(t.drop().isShiftPending());
    EXPECT_DOUBLE_EQ(t.drop().shiftingTimer()->interval(), 1.0 / 3.0);
    t.drop().shiftingTimer()->fire();
    EXPECT_FALSE(t.drop().isShiftPending());
    EXPECT_EQ(startOf(clip), 0);
    EXPECT_EQ(startOf(first), 150);
    t.release(nearZero);
    EXPECT_EQ(startOf(clip), 0);
    EXPECT_EQ(startOf(first), 150);
    t.p.expectReplays(before);
}

TEST(TimelineDragRulesTest, HeldStillOverAnOccupiedTrackTheBlockSwapsThereAndAnyVerticalMoveCancels) {
    for (bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved" : "held");
        DragTimeline t;
        auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 300, 150);
        auto const other = t.p.placeOnUnified(ClipKind::Image, 1, 250, 300);
        t.p.selection->selectMedia(clip);
        auto const before = t.snapshot();
        Point const grab = t.press(clip);
        Point const over(grab.x(), t.pointAt(300, 1).y());
        t.moveAlong(grab, over, 6);
        EXPECT_EQ(trackOf(t, clip), 0);
        ASSERT_TRUE(t.drop().isSwapPending());
        Point last = over;
        if (moved) {
            last = Point(over.x(), over.y() + 25);
            t.moveTo(last);
        }
        t.drop().swappingTimer()->fire();
        EXPECT_FALSE(t.drop().isSwapPending());
        EXPECT_EQ(trackOf(t, clip), moved ? 0 : 1);
        EXPECT_EQ(startOf(clip), 300);
        if (!moved)
            EXPECT_NE(trackOf(t, other), 1);
        t.release(last);
        // A cancelled swap changed nothing: the drag leaves no undo step.
        if (moved)
            t.p.expectUnchanged(before);
        else
            t.p.expectReplays(before);
    }
}

TEST(TimelineDragRulesTest, TheDragWidgetSnapsOntoATrackWithinTwentyPixelsOfItsGrabLine) {
    DragTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 300, 150);
    t.p.selection->selectMedia(clip);
    t.snapshot();
    Point const grab = t.press(clip);
    EXPECT_FALSE(t.timeline().mediaController()->areEffectsHiddenForMedia(clip));
    VtEditor::TrackWidget* const track1 = t.mixer().trackWidget(1);
    Rect const g = track1->globalRect();
    // The mouse's share of the drag widget's height, as the drag entered.
    auto const object = t.drags.dragObject();
    double const fraction = object->yLocationRelativeToMouse() / object->widgetGeometry().height();
    double const line = g.top() + track1->mediaYPositionInTrack() + fraction * track1->mediaHeight();
    double const mediaBottom = g.top() + track1->mediaYPositionInTrack() + track1->mediaHeight();
    t.moveAlong(grab, Point(grab.x(), line), 6);
    for (double offset : {-20.0, 20.0, 0.0}) {
        t.moveTo(Point(grab.x(), line + offset));
        EXPECT_NEAR(dragWidget(t).bottom(), mediaBottom, 1e-6) << offset;
    }
    t.moveTo(Point(grab.x(), line + 21));
    EXPECT_GT(std::abs(dragWidget(t).bottom() - mediaBottom), 0.5);
    // Floating between tracks the dragged clip's effects are hidden until the drag ends.
    EXPECT_TRUE(t.timeline().mediaController()->areEffectsHiddenForMedia(clip));
    t.moveTo(Point(grab.x(), line));
    EXPECT_TRUE(t.timeline().mediaController()->areEffectsHiddenForMedia(clip));
    t.release(Point(grab.x(), line));
    EXPECT_FALSE(t.timeline().mediaController()->areEffectsHiddenForMedia(clip));
}

TEST(TimelineDragRulesTest, DropZonesOutlineWhereEachClipLiesInsetTwoAndThreePixels) {
    DragTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 300, 150);
    t.p.selection->selectMedia(clip);
    t.snapshot();
    Point const grab = t.press(clip);
    t.moveAlong(grab, Point(grab.x() + t.pixels(200), grab.y()), 8);
    auto const& records = t.drop().draggedWidgets();
    ASSERT_EQ(records.size(), 1u);
    VtEditor::DropZoneWidget* const zone = records.front()->dropZone.get();
    ASSERT_NE(zone, nullptr);
    Rect const track = t.mixer().trackWidget(0)->globalRect();
    Rect const shown = zone->globalRect();
    EXPECT_DOUBLE_EQ(shown.left(), t.timeline().globalPositionForTime(startOf(clip)) + 2);
    EXPECT_DOUBLE_EQ(shown.top(), track.top() + 3);
    EXPECT_DOUBLE_EQ(shown.width(), t.pixels(150) - 4);
    EXPECT_DOUBLE_EQ(shown.height(), track.height() - 6);
    t.release(Point(grab.x() + t.pixels(200), grab.y()));
}

TEST(TimelineDragRulesTest, TheTimelineScrollsOnlyPastEightPixelsInsideItsEdges) {
    DragTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 300, 150);
    t.p.selection->selectMedia(clip);
    t.snapshot();
    Point const grab = t.press(clip);
    Rect const area = t.timeline().globalMixerRect();
    t.moveTo(Point(area.right() - 8, grab.y()));
    EXPECT_TRUE(!t.drop().horizontalScrollTimer() || !t.drop().horizontalScrollTimer()->isRunning());
    t.moveTo(Point(area.right() - 7.5, grab.y()));
    ASSERT_NE(t.drop().horizontalScrollTimer(), nullptr);
    EXPECT_TRUE(t.drop().horizontalScrollTimer()->isRunning());
    EXPECT_DOUBLE_EQ(t.drop().horizontalScrollTimer()->interval(), 1.0 / 60.0);
    long long const leftBefore = t.timeline().timeForGlobalPosition(area.left());
    t.drop().horizontalScrollTimer()->fire();
    EXPECT_NEAR(t.timeline().timeForGlobalPosition(area.left()),
                leftBefore + t.timeline().durationForLength(8), 1);
    t.moveTo(Point(area.left() + 8, grab.y()));
    ASSERT_NE(t.drop().horizontalScrollTimer(), nullptr);
    EXPECT_FALSE(t.drop().horizontalScrollTimer()->isRunning());
    t.moveTo(Point(area.left() + 7, grab.y()));
    EXPECT_TRUE(t.drop().horizontalScrollTimer()->isRunning());
    t.release(Point(area.left() + 7, grab.y()));
    EXPECT_EQ(t.drop().horizontalScrollTimer(), nullptr);
}

TEST(TimelineDragRulesTest, ClipsOfAnotherProjectNeverEnterThisTimeline) {
    DragTimeline t;
    auto const mine = t.p.placeOnUnified(ClipKind::Image, 0, 300, 150);
    VtEditorTest::EditorProject other;
    other.addUnifiedMixer(3);
    auto const theirs = other.placeOnUnified(ClipKind::Image, 0, 100, 150);
    VtEditorTest::DragWindow otherWindow(other, t.drags, Point(0, 600));
    auto const before = t.snapshot();
    auto const otherBefore = other.snapshot();
    auto const object = std::make_shared<VtEditor::MediaDragObject>(&t.drags, theirs, other.zu);
    EXPECT_FALSE(object->acceptedByDestination(&t.drop()));
    t.drags.startDrag(nullptr, object, nullptr);
    Point const over = t.pointAt(600, 1);
    t.moveAlong(Point(over.x() - 50, over.y()), over, 4);
    t.release(over);
    EXPECT_EQ(t.p.document(), before.document);
    EXPECT_EQ(t.p.undoEntries(), before.undoEntries);
    EXPECT_EQ(startOf(theirs), 100);
    EXPECT_EQ(other.document(), otherBefore.document);
    (void)mine;
}

TEST(TimelineDragRulesTest, AShiftableClipIsOneStartingWithinTheToleranceOrTimeZeroForTheTimelinesStart) {
    DragTimeline t;
    t.p.placeOnUnified(ClipKind::Image, 1, 100, 50);
    t.p.placeOnUnified(ClipKind::Image, 1, 30, 20);
    long long time = 104;
    long long length = 40;
    EXPECT_TRUE(t.drop().shiftableMediaNearTimeOnTrack(time, length, 1, 8));
    EXPECT_EQ(time, 100);
    time = 120;
    EXPECT_FALSE(t.drop().shiftableMediaNearTimeOnTrack(time, length, 1, 8));
    // Near the timeline's start: time 0, the length cut back by the first clip's start within it.
    time = 3;
    length = 40;
    EXPECT_TRUE(t.drop().shiftableMediaNearTimeOnTrack(time, length, 1, 8));
    EXPECT_EQ(time, 0);
    EXPECT_EQ(length, 10);
}
