// Edge trims and frame extensions dragged on real clips through their widgets, at zoom 25 (about
// 0.4775 pixels per tick): where the edges end, the limits they stop at, the press point restoring
// every edge, and each drag one undo step with the selection.
#include "ClipTimeline.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/Identified.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"

#include <gtest/gtest.h>
#include <string>

using VtEditorTest::ClipTimeline;
using VtTest::ClipKind;

namespace {

using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

long long startOf(MediaPtr const& clip) {
    return clip->trackRange().start();
}
// The end is the start plus the duration, the first tick after the clip, so two touching clips
// share the number: one placed at 0 for 300 ends at 300.
long long endOf(MediaPtr const& clip) {
    return clip->trackRange().end();
}

} // namespace

TEST(ClipEdgeDragTest, FortyMovesDraggingTheRightHandleFiftyPixelsLeftEndTheClip105TicksEarlierInOneStep) {
    ClipTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 0, 1000);
    auto* widget = t.widget(clip);
    ASSERT_NE(widget, nullptr);
    t.p.selection->selectMedia(clip);
    t.clips().updateMediaWidgets();
    auto const before = t.p.snapshot();
    // Fifty pixels at about 0.4775 pixels a tick are 104.7 ticks, rounded to 105, so the end goes
    // from 1000 to 895. Split over forty moves, that total comes out only if rounding does not
    // pile up from move to move.
    t.drag(widget, ClipTimeline::rightHandle(widget), -50, 40);
    EXPECT_EQ(startOf(clip), 0);
    EXPECT_EQ(endOf(clip), 895);
    t.p.expectReplays(before);
}

TEST(ClipEdgeDragTest, APlainPressOnAnUnselectedClipSelectsItAloneThenItsTrimIsOneStep) {
    ClipTimeline t;
    auto const other = t.p.placeOnUnified(ClipKind::Image, 1, 0, 400);
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 0, 1000);
    t.p.selection->selectMedia(other);
    auto* widget = t.widget(clip);
    t.press(widget, ClipTimeline::rightHandle(widget));
    EXPECT_TRUE(t.p.selection->isMediaSelected(clip));
    EXPECT_FALSE(t.p.selection->isMediaSelected(other));
    t.clips().updateMediaWidgets();
    // Taken after the press and before the first move, so the change of selection made by the
    // press is part of the starting state and the step that is replayed holds just the trim.
    auto const before = t.p.snapshot();
    // The offsets count from the press point, not from the move before: -5, -10 and so on to -50
    // pixels, the same 105 ticks as one drag of fifty.
    for (int i = 1; i <= 10; ++i)
        t.dragBy(widget, 0, -5.0 * i);
    t.release(widget);
    EXPECT_EQ(endOf(clip), 895);
    EXPECT_EQ(endOf(other), 400);
    t.p.expectReplays(before);
}

TEST(ClipEdgeDragTest, TheEdgesStopAtTheirNeighboursAtTickZeroAndAtFourPixels) {
    ClipTimeline t;
    // Asked of the timeline itself, so that the expected least length is rounded to ticks the same
    // way as the limit being checked.
    long long const fourPixels = t.hub->durationForLength(4.0);
    auto const left = t.p.placeOnUnified(ClipKind::Image, 0, 0, 300);
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 500, 300);
    auto const right = t.p.placeOnUnified(ClipKind::Image, 0, 1000, 300);
    // Alone on its track, this clip has no neighbour before it, which leaves tick 0 as the one
    // thing that can stop its start.
    auto const alone = t.p.placeOnUnified(ClipKind::Image, 1, 200, 300);
    struct EdgeCase {
        std::string name;
        MediaPtr clip;
        bool startEdge;
        double offset;
        long long start;
        long long end;
    };
    // An offset of 400 pixels is about 838 ticks, more than any gap or clip length here, so the
    // limit decides where the edge ends. Without one, the end at 800 would go to about 1638
    // instead of 1000, and the start at 500 to about -338 instead of 300.
    for (EdgeCase const& c :
         {EdgeCase{"end grows to the next clip", clip, false, 400, 500, 1000},
          EdgeCase{"start grows to the previous clip", clip, true, -400, 300, 800},
          EdgeCase{"start grows to tick 0", alone, true, -400, 0, 500},
          EdgeCase{"end shrinks to four pixels", clip, false, -400, 500, 500 + fourPixels},
          EdgeCase{"start shrinks to four pixels", clip, true, 400, 800 - fourPixels, 800}}) {
        SCOPED_TRACE(c.name);
        t.p.selection->deselectAll();
        t.p.selection->selectMedia(c.clip);
        t.clips().updateMediaWidgets();
        auto const before = t.p.snapshot();
        auto* widget = t.widget(c.clip);
        t.drag(widget, c.startEdge ? 2 : ClipTimeline::rightHandle(widget), c.offset, 8);
        EXPECT_EQ(startOf(c.clip), c.start);
        EXPECT_EQ(endOf(c.clip), c.end);
        // The neighbours must stay where they are: a trim that reaches them stops and does not
        // push or cut them.
        EXPECT_EQ(endOf(left), 300);
        EXPECT_EQ(startOf(right), 1000);
        t.p.expectReplays(before);
        // The trim is still applied after the replay check, so it is undone here; the next case
        // counts on the clips being back at their first places.
        t.p.zu->undo();
    }
}

TEST(ClipEdgeDragTest, BackToThePressPointEveryEdgeIsWhereItBeganStillOneStep) {
    ClipTimeline t;
    auto const a = t.p.placeOnUnified(ClipKind::Image, 0, 200, 600);
    auto const b = t.p.placeOnUnified(ClipKind::Image, 1, 300, 400);
    auto const blocker = t.p.placeOnUnified(ClipKind::Image, 1, 750, 100);
    t.p.selection->selectMedias({a, b});
    t.clips().updateMediaWidgets();
    auto const document = t.p.document();
    int const entries = t.p.undoEntries();
    auto* widget = t.widget(a);
    double const handle = ClipTimeline::rightHandle(widget);
    t.press(widget, handle);
    // 150 pixels are about 314 ticks. That would take a's end from 800 to about 1114 and b's from
    // 700 to about 1014, but b has only 50 ticks free before the blocker.
    t.dragBy(widget, handle, 150);
    // b's end stopped at the blocker, a's went on.
    EXPECT_EQ(endOf(b), 750);
    EXPECT_GT(endOf(a), 1000);
    // Now about 314 ticks to the left of the press point, to about 486 for a and 386 for b, both
    // still longer than four pixels. An edge moved by the difference between moves would have lost
    // what the blocker held back, and would miss 700 on the return.
    t.dragBy(widget, handle, -150);
    t.dragBy(widget, handle, 0);
    t.release(widget);
    EXPECT_EQ(endOf(a), 800);
    EXPECT_EQ(endOf(b), 700);
    EXPECT_EQ(startOf(blocker), 750);
    EXPECT_EQ(t.p.document(), document);
    // The drag adds its one undo entry even though the document ends up equal to what it was at
    // the press.
    EXPECT_EQ(t.p.undoEntries(), entries + 1);
}

TEST(ClipEdgeDragTest, AClipAlreadyUnderFourPixelsIsLeftAloneNotLengthenedPastItsNeighbourOrTickZero) {
    ClipTimeline t;
    // Two ticks long, less than four pixels at this zoom, with neighbours touching both sides.
    auto const left = t.p.placeOnUnified(ClipKind::Image, 0, 0, 100);
    auto const tiny = t.p.placeOnUnified(ClipKind::Image, 0, 100, 2);
    auto const right = t.p.placeOnUnified(ClipKind::Image, 0, 102, 100);
    auto const atZero = t.p.placeOnUnified(ClipKind::Image, 1, 0, 2);
    // Guards the premise: two ticks are about 0.96 pixels here. At a scale where they reached four
    // pixels, the cases below would no longer be about a clip under the limit.
    ASSERT_LT(t.hub->lengthForDuration(2, 0), 4.0);
    for (auto const& [clip, startEdge] :
         {std::pair{tiny, false}, std::pair{tiny, true}, std::pair{atZero, true}}) {
        t.p.selection->deselectAll();
        t.p.selection->selectMedia(clip);
        t.clips().updateMediaWidgets();
        auto const before = t.p.snapshot();
        auto const range = clip->trackRange();
        auto* widget = t.widget(clip);
        t.press(widget, startEdge ? 0 : ClipTimeline::rightHandle(widget));
        // Both directions shorten the clip, by about 63 ticks if nothing stopped them. Forcing the
        // least length instead would push the end past 102, or the start below 100 or below tick
        // 0.
        t.dragBy(widget, 0, startEdge ? 30 : -30);
        t.release(widget);
        EXPECT_EQ(clip->trackRange().start(), range.start());
        EXPECT_EQ(clip->trackRange().duration(), range.duration());
        EXPECT_EQ(endOf(left), 100);
        EXPECT_EQ(startOf(right), 102);
        // No undo follows, unlike in the tests that trim: the cases share these clips and rely on
        // none of them having changed anything.
        t.p.expectUnchanged(before);
    }
}

TEST(ClipEdgeDragTest, CommandSuspendsSnappingWhichOtherwisePullsTheEdgeOntoANeighboursEdge) {
    ClipTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 0, 1000);
    // An edge 5 ticks past where the drag ends, well within 8 pixels.
    t.p.placeOnUnified(ClipKind::Image, 1, 900, 300);
    for (long modifiers : {0L, ClipTimeline::kCommand}) {
        SCOPED_TRACE(modifiers);
        t.p.selection->deselectAll();
        t.p.selection->selectMedia(clip);
        auto* widget = t.widget(clip);
        t.drag(widget, ClipTimeline::rightHandle(widget), -50, 5, modifiers);
        // The drag itself ends at 895. The neighbour's start at 900 is 5 ticks off, about 2.4
        // pixels, so without the modifier the edge is pulled there.
        EXPECT_EQ(endOf(clip), modifiers ? 895 : 900);
        // Puts the end back at 1000, so that the second pass drags from the same place as the
        // first.
        t.p.zu->undo();
    }
}

TEST(ClipEdgeDragTest, AnOptionDragOfTheRightHandleMakesFrameOfTheClipAndDragsItsEndInOneStep) {
    ClipTimeline t;
    auto const video = t.p.placeOnUnified(ClipKind::Video, 0, 0, 60);
    t.p.selection->selectMedia(video);
    t.clips().updateMediaWidgets();
    auto const before = t.p.snapshot();
    auto* widget = t.widget(video);
    t.drag(widget, ClipTimeline::rightHandle(widget), 100, 10, ClipTimeline::kOption);
    auto const track = t.p.unifiedTrack(0);
    auto const clips = track->allMedias();
    // Stops the test here if no still was made, since the last clip would then be the video itself
    // and the checks below would compare it with itself.
    ASSERT_EQ(clips.size(), 2u);
    MediaPtr const still = clips.back();
    auto const name = [](MediaPtr const& clip) {
        return std::dynamic_pointer_cast<VtMediaLib::Identified const>(clip)->identAttribute()->value();
    };
    EXPECT_EQ(name(still), "Frame of " + name(video));
    EXPECT_EQ(startOf(still), 60);
    // One tick long after the first move, then its end follows the pointer from the press point.
    EXPECT_EQ(endOf(still), 61 + t.hub->durationForLength(100));
    EXPECT_EQ(endOf(video), 60);
    EXPECT_TRUE(t.p.selection->isMediaSelected(still));
    EXPECT_FALSE(t.p.selection->isMediaSelected(video));
    t.p.expectReplays(before);
}

TEST(ClipEdgeDragTest, AnOptionDragOfTheLeftHandleMakesTheStillBeforeTheClip) {
    ClipTimeline t;
    auto const video = t.p.placeOnUnified(ClipKind::Video, 0, 400, 60);
    t.p.selection->selectMedia(video);
    t.clips().updateMediaWidgets();
    auto const before = t.p.snapshot();
    auto* widget = t.widget(video);
    t.drag(widget, 2, -100, 10, ClipTimeline::kOption);
    auto const clips = t.p.unifiedTrack(0)->allMedias();
    ASSERT_EQ(clips.size(), 2u);
    MediaPtr const still = clips.front();
    EXPECT_EQ(endOf(still), 400);
    // The mirror of the right handle: the still's end stays on the video's start at 400, its first
    // tick puts its start at 399, and the drag takes that about 209 ticks further left, to about
    // 190.
    EXPECT_EQ(startOf(still), 399 - t.hub->durationForLength(100));
    t.p.expectReplays(before);
}

TEST(ClipEdgeDragTest, AnOptionDragWithNoRoomMakesNoStillAndAtTickZeroLeavesTheEdgeAlone) {
    ClipTimeline t;
    auto const video = t.p.placeOnUnified(ClipKind::Video, 0, 0, 60);
    t.p.placeOnUnified(ClipKind::Image, 0, 60, 300);
    for (bool startEdge : {false, true}) {
        SCOPED_TRACE(startEdge);
        t.p.selection->deselectAll();
        t.p.selection->selectMedia(video);
        t.clips().updateMediaWidgets();
        std::string const layout = t.p.unifiedLayout();
        auto* widget = t.widget(video);
        t.drag(widget, startEdge ? 2 : ClipTimeline::rightHandle(widget), startEdge ? -60 : 60, 6,
               ClipTimeline::kOption);
        // The layout is compared and not a whole snapshot, because the selection does change: the
        // video is no longer selected afterwards, though no still took its place.
        EXPECT_EQ(t.p.unifiedLayout(), layout);
        EXPECT_FALSE(t.p.selection->isMediaSelected(video));
    }
}

TEST(ClipEdgeDragTest, AnOptionDragOnASoundClipTrims) {
    ClipTimeline t;
    auto const sound = t.p.placeOnUnified(ClipKind::Audio, 0, 0, 80);
    t.p.selection->selectMedia(sound);
    auto* widget = t.widget(sound);
    t.drag(widget, ClipTimeline::rightHandle(widget), -20, 5, ClipTimeline::kOption);
    EXPECT_EQ(t.p.unifiedTrack(0)->allMedias().size(), 1u);
    // The sound itself gets shorter, by about 42 ticks, and stays the one clip on its track: with
    // this kind of clip the option key makes no still.
    EXPECT_EQ(endOf(sound), 80 - t.hub->durationForLength(20));
}

TEST(ClipEdgeDragTest, ALinkedPairIsTrimmedTogetherEachEdgeByTheDragOnce) {
    for (bool startEdge : {false, true}) {
        SCOPED_TRACE(startEdge ? "start" : "end");
        ClipTimeline t;
        auto const picture = t.p.placeOnUnified(ClipKind::Image, 0, 0, 1000);
        auto const sound = t.p.placeOnUnified(ClipKind::Image, 1, 0, 1000);
        t.p.link(picture, sound);
        t.p.selection->selectMedia(picture);
        // The sound must be reached through its link alone. Were it not indirectly selected, the
        // trim below would have no reason to include it.
        ASSERT_TRUE(t.p.selection->isMediaIndirectlySelected(sound));
        t.clips().updateMediaWidgets();
        auto const before = t.p.snapshot();
        auto* widget = t.widget(picture);
        t.drag(widget, startEdge ? 2 : ClipTimeline::rightHandle(widget), startEdge ? 50 : -50, 40);
        for (auto const& clip : {picture, sound}) {
            // A pair trimmed once for the selected clip and again for its link would move by 210
            // ticks, giving 210 or 790 in place of 105 or 895.
            EXPECT_EQ(startOf(clip), startEdge ? 105 : 0);
            EXPECT_EQ(endOf(clip), startEdge ? 1000 : 895);
        }
        t.p.expectReplays(before);
    }
}

namespace {

// The window's canvas controller holds its renderer back by doing nothing: this one only counts what
// the timeline asks of it, and how the pressed clip's thumbnail looked when it was asked.
struct CountingPreview : VtEditor::PreviewControllerInterface {
    void previewStartIgnoringUpdates() override {}
    void previewStopIgnoringUpdates() override {}
    void rendererStartIgnoringUpdates() override {
        ++starts;
        // Read during the call, so it shows whether the fade was already set when the renderer was
        // held back, which a look after the move could not tell. It stays false while no widget is
        // set.
        fadedAtStart = widget && (widget->thumbnailFadeFlags() & 4) != 0;
    }
    void rendererStopIgnoringUpdates() override { ++stops; }

    // Borrowed from the timeline and set by the test once the clip has its widget.
    VtEditor::MediaWidget* widget = nullptr;
    int starts = 0;
    int stops = 0;
    bool fadedAtStart = false;
};

} // namespace

TEST(ClipEdgeDragTest, AnEdgeTrimHoldsTheCanvasRendererBackUntilTheReleaseAndOnlyTheStartFadesTheThumbnail) {
    for (bool startEdge : {false, true}) {
        SCOPED_TRACE(startEdge ? "start" : "end");
        // Declared before the timeline, which is given its address, so that it is destroyed after
        // it.
        CountingPreview preview;
        ClipTimeline t(3, &preview);
        auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 0, 1000);
        t.p.selection->selectMedia(clip);
        t.clips().updateMediaWidgets();
        auto* widget = t.widget(clip);
        preview.widget = widget;
        double const pressX = startEdge ? 2 : ClipTimeline::rightHandle(widget);
        t.press(widget, pressX);
        // A press alone holds nothing back, since it may turn out to be a click with no trim.
        EXPECT_EQ(preview.starts, 0);
        for (int i = 1; i <= 5; ++i)
            t.dragBy(widget, pressX, (startEdge ? 10.0 : -10.0) * i);
        // Held back once, at the trim's first step.
        EXPECT_EQ(preview.starts, 1);
        EXPECT_EQ(preview.stops, 0);
        EXPECT_EQ(preview.fadedAtStart, startEdge);
        EXPECT_EQ((widget->thumbnailFadeFlags() & 4) != 0, startEdge);
        t.release(widget);
        EXPECT_EQ(preview.stops, 1);
        EXPECT_EQ(widget->thumbnailFadeFlags() & 4, 0);
        // Either way this is how far the dragged edge moved inwards: 105 from the start at 0, or
        // 1000 - 895 from the end.
        EXPECT_EQ(startEdge ? startOf(clip) : 1000 - endOf(clip), t.hub->durationForLength(50));
    }
}
