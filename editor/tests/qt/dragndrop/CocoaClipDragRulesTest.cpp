// Clips dragged with the mouse on the Qt timeline of a real project, by the rules a user meets:
// past the last track the clip gets a new track; against a clip in its way it sticks, is blocked
// when pushed on and lands behind it when pushed past; held still it shifts the clips in its way or
// swaps tracks when the editor's own timers run out; at the timeline's edge the timeline scrolls
// while the mouse stays; the mouse may leave the timeline and come back. QTest presses, moves and
// releases on the clip's view reach the core through the Qt drag controller's capture; every drag
// ends as one undo step that replays, and the grabbed timeline shows the clips where they landed.
#include "CocoaDragTimeline.h"
#include "editor/core/dragndrop/TimelineDragNDropController.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/MixerController.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"

#include <QColor>
#include <QTest>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using VtEditor::MixerController;
using VtEditor::Rect;
using VtTest::ClipKind;

namespace {

class CocoaClipDragRulesTest : public VtEditorCocoaTest::CocoaDragTimeline {
protected:
    void SetUp() override {
        // The shift and swap pauses and the autoscroll run on the editor's Qt timers, as for a user.
        factory.qtTimers = true;
        CocoaDragTimeline::SetUp();
    }

    MediaPtr place(int track, long long start, long long length) {
        return p.placeOnUnified(ClipKind::Callout, track, start, length);
    }
    // Selects the clip, shows the timeline's widgets and keeps the project for the replay check.
    void ready(MediaPtr const& clip) {
        p.selection->selectMedia(clip);
        hub->mediaController()->updateMediaWidgets();
        VtEditorCocoaTest::settle();
        before = p.snapshot();
        empty = grab();
        background = empty.pixelColor(at(900, 2));
        clipColour = colourOf(clip);
        ASSERT_NE(clipColour, background);
    }
    QPoint pressOn(MediaPtr const& clip) {
        QPoint const point = at(startOf(clip) + clip->trackRange().duration() / 2, trackOf(clip));
        VtEditorCocoaTest::press(view(), point);
        EXPECT_TRUE(drags.isDragging());
        return point;
    }
    void moveAlong(QPoint const& from, QPoint const& to, int steps) {
        for (int i = 1; i <= steps; ++i)
            VtEditorCocoaTest::move(view(), from + (to - from) * i / steps);
        VtEditorCocoaTest::settle();
    }
    // The mouse point that puts the dragged clip's start at `start`, for a press at `pressed` on a clip
    // that started at `anchorStart`.
    QPoint forStart(long long start, QPoint const& pressed, long long anchorStart) const {
        double const shift = hub->globalPositionForTime(start) - hub->globalPositionForTime(anchorStart);
        return QPoint(pressed.x() + static_cast<int>(std::lround(shift)), pressed.y());
    }
    int pixels(long long ticks) const {
        return static_cast<int>(
            std::lround(hub->globalPositionForTime(ticks) - hub->globalPositionForTime(0)));
    }
    // Lets the event loop run, the editor's timers with it, until the condition holds.
    static bool waitFor(std::function<bool()> const& done) { return QTest::qWaitFor(done, 10000); }

    void releaseAt(QPoint const& point) {
        VtEditorCocoaTest::release(view(), point);
        VtEditorCocoaTest::settle();
        EXPECT_FALSE(drags.isDragging());
        EXPECT_FALSE(drags.isCapturingMouse());
    }
    // The clip's colour on screen now, at its middle.
    QColor colourOf(MediaPtr const& clip) const {
        return grab().pixelColor(at(startOf(clip) + clip->trackRange().duration() / 2, trackOf(clip)));
    }
    // Both ends of the clip drawn on its row in its colour and neither edge's neighbourhood in it.
    void expectDrawn(MediaPtr const& clip, QColor const& colour) {
        QImage const shown = grab();
        long long const start = startOf(clip);
        long long const end = start + clip->trackRange().duration();
        int const track = trackOf(clip);
        EXPECT_EQ(shown.pixelColor(at(start + 6, track)), colour) << "start " << start;
        EXPECT_EQ(shown.pixelColor(at(end - 6, track)), colour) << "end " << end;
        if (start >= 8)
            EXPECT_NE(shown.pixelColor(at(start - 8, track)), colour) << "before " << start;
        EXPECT_NE(shown.pixelColor(at(end + 8, track)), colour) << "after " << end;
    }

    VtEditorTest::EditorProject::Snapshot before;
    QImage empty;
    QColor background;
    QColor clipColour;
};

TEST_F(CocoaClipDragRulesTest, AClipDraggedPastTheLastTrackGetsOneNewTrack) {
    auto const clip = place(0, 300, 150);
    ready(clip);
    QPoint const from = pressOn(clip);
    Rect const last = hub->mixerController()->lastTrackGlobalGeometry();
    double const beyond = hub->mixerController()->orientation() == MixerController::BottomUp
                              ? last.top() - last.height() / 2
                              : last.bottom() + last.height() / 2;
    QPoint const over(from.x(), view()->mapFromGlobal(QPoint(0, static_cast<int>(beyond))).y());
    moveAlong(from, over, 8);
    // Back to its own track and past the last once more: still one new track.
    moveAlong(over, from, 8);
    moveAlong(from, over, 8);
    releaseAt(over);
    EXPECT_EQ(p.unifiedMixer()->numTracks(), 4);
    EXPECT_EQ(trackOf(clip), 3);
    // Within the pixel the mouse was pressed on.
    EXPECT_NEAR(startOf(clip), 300, 3);
    EXPECT_EQ(grab().pixelColor(at(375, 0)), background);
    p.expectReplays(before);
}

TEST_F(CocoaClipDragRulesTest, AClipPushedIntoAnotherSticksThenIsBlockedThenLandsBehindIt) {
    auto const clip = place(0, 300, 150);
    // 100 pixels long: the clip sticks until pushed 40 pixels into it.
    long long const blockerLength = hub->durationForLength(100) + 1;
    auto const blocker = place(0, 1000, blockerLength);
    ready(clip);
    QPoint const from = pressOn(clip);
    long long const stop = 1000 - 150;
    QPoint const near = forStart(stop - 100, from, 300);
    moveAlong(from, near, 10);
    // 39 pixels into the clip in the way: it stands against it.
    QPoint const into = forStart(stop + hub->durationForLength(39), from, 300);
    moveAlong(near, into, 4);
    EXPECT_EQ(startOf(clip), stop);
    expectDrawn(clip, clipColour);
    // Past the clip in the way by more than 8 pixels: it goes behind it.
    long long const blockerEnd = 1000 + blockerLength;
    QPoint const past = forStart(blockerEnd + hub->durationForLength(8) + 4 - 150 + 2, from, 300);
    moveAlong(into, past, 12);
    EXPECT_EQ(startOf(clip), blockerEnd);
    releaseAt(past);
    EXPECT_EQ(startOf(clip), blockerEnd);
    EXPECT_EQ(startOf(blocker), 1000);
    expectDrawn(clip, clipColour);
    EXPECT_EQ(grab().pixelColor(at(375, 0)), background);
    p.expectReplays(before);
}

TEST_F(CocoaClipDragRulesTest, HeldAgainstAClipNearTheStartTheClipShiftsItAsideAfterThePause) {
    auto const first = place(0, 0, 100);
    auto const clip = place(0, 300, 150);
    ready(clip);
    QColor const firstColour = colourOf(first);
    QPoint const from = pressOn(clip);
    QPoint const nearZero = forStart(2, from, 300);
    moveAlong(from, nearZero, 20);
    EXPECT_EQ(startOf(clip), 100);
    ASSERT_TRUE(drop()->isShiftPending());
    // The mouse stays; the pause runs out on its own.
    EXPECT_TRUE(waitFor([&] { return !drop()->isShiftPending(); }));
    EXPECT_EQ(startOf(clip), 0);
    EXPECT_EQ(startOf(first), 150);
    releaseAt(nearZero);
    EXPECT_EQ(startOf(clip), 0);
    EXPECT_EQ(startOf(first), 150);
    expectDrawn(clip, clipColour);
    expectDrawn(first, firstColour);
    EXPECT_EQ(grab().pixelColor(at(375, 0)), background);
    p.expectReplays(before);
}

TEST_F(CocoaClipDragRulesTest, HeldOverAnOccupiedTrackTheClipSwapsThereAfterThePause) {
    auto const clip = place(0, 300, 150);
    auto const other = place(1, 250, 300);
    ready(clip);
    QColor const otherColour = colourOf(other);
    QPoint const from = pressOn(clip);
    QPoint const over(from.x(), at(300, 1).y());
    moveAlong(from, over, 6);
    EXPECT_EQ(trackOf(clip), 0);
    ASSERT_TRUE(drop()->isSwapPending());
    EXPECT_TRUE(waitFor([&] { return !drop()->isSwapPending(); }));
    EXPECT_EQ(trackOf(clip), 1);
    releaseAt(over);
    EXPECT_EQ(trackOf(clip), 1);
    EXPECT_NEAR(startOf(clip), 300, 3);
    EXPECT_NE(trackOf(other), 1);
    EXPECT_EQ(startOf(other), 250);
    expectDrawn(clip, clipColour);
    expectDrawn(other, otherColour);
    p.expectReplays(before);
}

TEST_F(CocoaClipDragRulesTest, AtTheTimelinesEdgeTheTimelineScrollsWhileTheMouseStays) {
    auto const clip = place(0, 300, 150);
    ready(clip);
    QPoint const from = pressOn(clip);
    Rect const area = hub->globalMixerRect();
    QPoint const edge(view()->mapFromGlobal(QPoint(static_cast<int>(area.right()) - 4, 0)).x(), from.y());
    long long const leftBefore = hub->timeForGlobalPosition(area.left());
    moveAlong(from, edge, 10);
    ASSERT_NE(drop()->horizontalScrollTimer(), nullptr);
    EXPECT_TRUE(drop()->horizontalScrollTimer()->isRunning());
    // Twenty steps of 8 pixels at least, the mouse still.
    long long const scrolled = hub->durationForLength(160);
    EXPECT_TRUE(waitFor([&] { return hub->timeForGlobalPosition(area.left()) >= leftBefore + scrolled; }));
    // A scroll step moves only the timeline; the next mouse move, back out of the edge's 8 pixels so
    // that the scrolling stops, places the clip under the mouse on the scrolled timeline.
    QPoint const nudged = edge - QPoint(20, 0);
    VtEditorCocoaTest::move(view(), nudged);
    EXPECT_FALSE(drop()->horizontalScrollTimer()->isRunning());
    long long const underMouse = hub->timeForGlobalPosition(view()->mapToGlobal(nudged).x());
    EXPECT_NEAR(startOf(clip) + 75, underMouse, hub->durationForLength(2) + 1);
    releaseAt(nudged);
    EXPECT_EQ(drop()->horizontalScrollTimer(), nullptr);
    EXPECT_GE(hub->timeForGlobalPosition(area.left()), leftBefore + scrolled);
    EXPECT_GT(startOf(clip), 300 + scrolled);
    EXPECT_EQ(trackOf(clip), 0);
    p.expectReplays(before);
}

TEST_F(CocoaClipDragRulesTest, TheMouseMayLeaveTheTimelineAndComeBackToDrop) {
    auto const clip = place(0, 300, 150);
    ready(clip);
    QPoint const from = pressOn(clip);
    QPoint const outside(from.x() + pixels(200), -60);
    moveAlong(from, outside, 8);
    EXPECT_TRUE(drags.isDragging());
    QPoint const back = forStart(900, from, 300);
    QPoint const there(back.x(), at(900, 1).y());
    moveAlong(outside, there, 8);
    releaseAt(there);
    EXPECT_EQ(trackOf(clip), 1);
    EXPECT_NEAR(startOf(clip), 900, 4);
    expectDrawn(clip, clipColour);
    EXPECT_EQ(grab().pixelColor(at(375, 0)), background);
    p.expectReplays(before);
}

} // namespace
