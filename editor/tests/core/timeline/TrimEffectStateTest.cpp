// The trim and move gestures on effect bars, clip-speed bars and animation arrows, on real clips of a
// real timeline: a whole gesture is one undo step; bars dragged with the mouse move by the ticks the
// pixels stand for and snap to neighbouring clips; the bounds (5 ticks over the clip, another effect
// of the same name, 1 tick at least, no left trim before the clip); eased fades on a new edge; clip
// speed changing the clip's speed within its limits; selected neighbours moving together; and a
// failing command taking the gesture back.
#include "editor/core/timeline/TrimEffectState.h"

#include "DrawerTimeline.h"
#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ZuProject.h"
#include "editor/core/commands/DisplacingStretchCmd.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/ClipSpeedEffect.h"
#include "editor/core/timeline/EffectUtil.h"
#include "editor/core/widgets/MediaWidget.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorTest::DrawerTimeline;
using VtMediaLib::Range;
using VtMediaLib::RationalTime;
using VtMediaLib::SafeRational;
using VtMediaLib::RationalUtil::toVtTime;
using VtTest::ClipKind;
using Def = VtMediaLib::EffectDef;

namespace {

using Ticks = Range<long long>;

// The effect's range in its clip's time, in whole ticks.
Ticks clipRange(std::shared_ptr<VtMediaLib::Media const> const& clip,
                std::shared_ptr<VtMediaLib::Effect const> const& effect) {
    // An effect stores its range in the clip's parameter time, so it is converted to the clip's
    // own time first. Start and end are each turned into ticks and the length is their difference,
    // so that rounding cannot move the end away from where the effect really stops.
    auto const r = clip->fromParameterTimeRange(clip->parameterVector()->front(), effect->parameterRange());
    return Ticks(toVtTime(r.start()), toVtTime(r.start() + r.duration()) - toVtTime(r.start()));
}

// An effect over [start, start + duration) of the clip's own time.
std::shared_ptr<VtMediaLib::Effect const> effectAt(DrawerTimeline& t,
                                                   std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                   std::string const& name, long long start,
                                                   long long duration) {
    // The parameter list holds the project's read lock while it lives: let it go before the command.
    auto const p =
        clip->toParameterTimeRange(clip->parameterVector()->front(), Range<SafeRational>(start, duration));
    // The reverse of clipRange, again with the length taken as end minus start, so a range placed
    // here reads back the same. The temporary parameter list is gone by now, as it died at the end
    // of the statement above, and p holds the result alone.
    return t.addEffect(clip, name, toVtTime(p.start().asRational()),
                       toVtTime(p.start().asRational() + p.duration().asRational()) -
                           toVtTime(p.start().asRational()));
}

// Which end of the selected effects a gesture drags, or whether it moves them whole.
enum class Gesture { Left, Right, Move };

// Builds the state a press on a bar would start, without a widget or a mouse. It is given the
// selection and no effect, so a test has to select its objects before calling this. The length is
// that of the grabbed object and is passed on for Move alone.
std::unique_ptr<TrimEffectState> gesture(DrawerTimeline& t, Gesture kind, long long length = 0) {
    switch (kind) {
    case Gesture::Left:
        return std::make_unique<TrimEffectLeftEndState>(&t.clips(), t.p.zu, t.p.selection, t.hub, 0.0, 0,
                                                        nullptr);
    case Gesture::Right:
        return std::make_unique<TrimEffectRightEndState>(&t.clips(), t.p.zu, t.p.selection, t.hub, 0.0, 0,
                                                         nullptr);
    case Gesture::Move:
        return std::make_unique<MoveEffectState>(&t.clips(), t.p.zu, t.p.selection, t.hub, 0.0, 0, length,
                                                 false);
    }
    return nullptr;
}

} // namespace

TEST(TrimEffectStateTest, ABarDraggedWithCommandMovesItsEffectByTheTicksOfThePixelsInOneStep) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 0, 3000);
    auto const glow = effectAt(t, clip, Def::glowEffectName, 300, 600);
    // The bars live in the clip's effect drawer, so it has to be opened before a bar can be looked
    // up.
    t.clips().toggleEffectDrawer(clip);
    auto* const bar = t.bar(clip, glow);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry().x(), t.pixels(300));
    // The middle of the bar is away from both end handles, so this press starts a move and not a
    // trim.
    t.press(bar, bar->width() / 2);
    auto const before = t.p.snapshot();
    // Each offset counts from the press, so the three moves end at 50 pixels and not at their sum
    // of 90. They still have to make a single undo step.
    for (double offset : {10.0, 30.0, 50.0})
        t.moveTo(bar, offset, DrawerTimeline::kCommand);
    t.release(bar);
    // The expected distance is converted by the timeline itself, so the test holds to the same
    // rounding from pixels to ticks as the gesture.
    long long const moved = t.hub->durationForLength(50);
    EXPECT_EQ(clipRange(clip, glow), Ticks(300 + moved, 600));
    EXPECT_EQ(bar->geometry().x(), t.pixels(300 + moved));
    EXPECT_EQ(bar->geometry().width(), t.pixels(600));
    t.p.expectReplays(before);
    // The release has to end the gesture in the drawer as well: a state left behind would take
    // part in the next mouse event.
    EXPECT_EQ(t.drawer(clip).currentState(), nullptr);
}

TEST(TrimEffectStateTest, ADraggedRightEndSnapsToANeighboursEdgeWithinEightPixels) {
    for (long const modifiers : {0L, DrawerTimeline::kCommand}) {
        DrawerTimeline t;
        auto const clip = t.place(ClipKind::Image, 0, 0, 3000);
        // Lies on another track and starts at 1000, which is 100 ticks after the effect's right
        // end at 300 + 600 = 900.
        t.place(ClipKind::Image, 1, 1000, 500);
        auto const glow = effectAt(t, clip, Def::glowEffectName, 300, 600);
        t.clips().toggleEffectDrawer(clip);
        auto* const bar = t.bar(clip, glow);
        t.press(bar, bar->width() - 2);
        // Confirms that 2 pixels inside the bar's end counts as its right handle. Without this
        // check a press taken as a move could make the numbers below fail for another reason.
        ASSERT_NE(dynamic_cast<TrimEffectRightEndState*>(t.drawer(clip).currentState()), nullptr);
        // 3 pixels short of the other clip's start.
        t.moveTo(bar, t.pixels(100) - 3, modifiers);
        t.release(bar);
        long long const end = clipRange(clip, glow).end();
        // Without a modifier the remaining 3 pixels are closed and the end lands on 1000 exactly.
        // With Command it stays at 900 plus the ticks of the pixels dragged.
        if (modifiers == 0)
            EXPECT_EQ(end, 1000);
        else
            EXPECT_EQ(end, 900 + t.hub->durationForLength(t.pixels(100) - 3));
    }
}

TEST(TrimEffectStateTest, BoundsKeepFiveTicksOverTheClipOneTickOfLengthAndNoStartBeforeTheClip) {
    struct Case {
        char const* what;
        Gesture gesture;
        long long change;
        Ticks expected;
    };
    // The effect covers 100 to 300 of a clip of 1000. A left trim holds the end at 300, so its
    // limits are 0 with length 300 and 299 with length 1. A right trim holds the start at 100. A
    // move keeps the length of 200: the last start is 1000 - 5 = 995 and the first is 5 - 200 =
    // -195, where 5 ticks still lie over the clip.
    for (Case const& c : {
             Case{"left trim far left stops at the clip's start", Gesture::Left, -5000, Ticks(0, 300)},
             Case{"left trim far right keeps one tick", Gesture::Left, 5000, Ticks(299, 1)},
             Case{"right trim far left keeps one tick", Gesture::Right, -5000, Ticks(100, 1)},
             Case{"move far right keeps five ticks over the clip", Gesture::Move, 5000, Ticks(995, 200)},
             Case{"move far left keeps five ticks over the clip", Gesture::Move, -5000, Ticks(-195, 200)},
         }) {
        DrawerTimeline t;
        auto const clip = t.place(ClipKind::Image, 0, 0, 1000);
        auto const glow = effectAt(t, clip, Def::glowEffectName, 100, 200);
        t.p.selection->selectObject(SelectedObject(glow));
        auto state = gesture(t, c.gesture, 200);
        // The drag runs its commands at once, so the range can be read while the gesture is still
        // open.
        state->mouseDragEvent(t.pixels(c.change), DrawerTimeline::kCommand);
        EXPECT_EQ(clipRange(clip, glow), c.expected) << c.what;
    }
}

TEST(TrimEffectStateTest, AnEffectStopsAtAnotherOfItsNameButPassesOtherNames) {
    // The first pass puts a second effect of the same name in the way, the second pass one of
    // another name. Everything else is equal, so the name alone makes the difference.
    for (auto const& name : {Def::glowEffectName, Def::sepiaEffectName}) {
        DrawerTimeline t;
        auto const clip = t.place(ClipKind::Image, 0, 0, 1000);
        auto const glow = effectAt(t, clip, Def::glowEffectName, 100, 200);
        effectAt(t, clip, name, 600, 100);
        t.p.selection->selectObject(SelectedObject(glow));
        auto state = gesture(t, Gesture::Move, 200);
        state->mouseDragEvent(t.pixels(5000), DrawerTimeline::kCommand);
        // Blocked by its own name, the 200 tick effect ends where the other begins: 600 - 200 =
        // 400. Past another name it goes on to the clip's bound of 1000 - 5 = 995.
        EXPECT_EQ(clipRange(clip, glow).start(), name == Def::glowEffectName ? 400 : 995) << name;
    }
}

// On a clip that plays at another speed the bounds are in the clip's time, like the clip's length:
// the effect still keeps exactly five ticks over the clip.
TEST(TrimEffectStateTest, OnAClipAtDoubleSpeedAMoveStillKeepsFiveTicksOverTheClip) {
    DrawerTimeline t;
    // 80 ticks of the movie played in 40.
    auto const clip = t.place(ClipKind::Video, 0, 0, 80);
    t.p.zu->execute(DisplacingStretchCmd::create(clip, SafeRational(1, 2)));
    // The bound below rests on this length, so the test stops here if the stretch by one half did
    // not turn 80 ticks into 40.
    ASSERT_EQ(clip->trackRange().duration(), 40);
    auto const glow = effectAt(t, clip, Def::glowEffectName, 10, 20);
    ASSERT_EQ(clipRange(clip, glow), Ticks(10, 20));
    t.p.selection->selectObject(SelectedObject(glow));
    auto state = gesture(t, Gesture::Move, 20);
    state->mouseDragEvent(t.pixels(5000), DrawerTimeline::kCommand);
    // The clip now lasts 40 ticks, so the last start is 40 - 5 = 35. Measured against the 80 ticks
    // before the stretch it would have been 75, beyond the clip's end.
    EXPECT_EQ(clipRange(clip, glow), Ticks(35, 20));
}

TEST(TrimEffectStateTest, AnOpenStartTrimmedAtItsLeftEndFadesInInTheSameStep) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 0, 1000);
    auto const glow =
        t.addEffect(clip, Def::glowEffectName, EffectUtil::kOpenStart, EffectUtil::kOpenDuration);
    t.p.selection->selectObject(SelectedObject(glow));
    auto const before = t.p.snapshot();
    {
        // The inner block destroys the state, which closes the gesture, before its undo step is
        // examined below.
        auto state = gesture(t, Gesture::Left);
        state->mouseDragEvent(t.pixels(20), DrawerTimeline::kCommand);
        state->mouseDragEvent(t.pixels(40), DrawerTimeline::kCommand);
    }
    EXPECT_EQ(clipRange(clip, glow).start(), 40);
    // A duration of -1 is that of an effect without a set end. Trimming the left end gives the
    // effect a start but must leave its end open.
    EXPECT_EQ(glow->parameterRange().duration(), RationalTime(-1));
    auto const fades = glow->leftEdgeModifications("Video");
    // The new left edge fades in both parameters of the effect, intensity first and radius second,
    // over 30 ticks. The right end was not trimmed, so it gets no fade. Two drags were made, yet
    // there is one pair of fades and not two.
    ASSERT_EQ(fades.size(), 2U);
    EXPECT_EQ(fades.front().parameter(), glow->paramWithName("intensity"));
    EXPECT_EQ(fades.back().parameter(), glow->paramWithName("radius"));
    EXPECT_EQ(glow->leftEdgeModificationLength("Video"), SafeRational(30));
    EXPECT_TRUE(glow->rightEdgeModifications("Video").empty());
    t.p.expectReplays(before);
}

TEST(TrimEffectStateTest, AClipSpeedBarTrimmedChangesTheClipsLengthAndSpeedInOneStep) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Video, 0, 0, 80);
    t.addClipSpeed(clip);
    t.clips().toggleEffectDrawer(clip);
    // The clip-speed bar has its own accessor in the drawer and is not found through an effect of
    // the clip. It stands for the whole clip, so it is as wide as the clip is long, before and
    // after the trim.
    auto* const bar = t.drawer(clip).clipSpeedWidget();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry().width(), t.pixels(80));
    // Kept from before the drag, because the result is expected as a proportion of it and not as
    // an absolute number.
    SafeRational const speed = clip->rationalScalar();
    t.press(bar, bar->width() - 2);
    ASSERT_NE(dynamic_cast<TrimEffectRightEndState*>(t.drawer(clip).currentState()), nullptr);
    auto const before = t.p.snapshot();
    t.moveTo(bar, -t.pixels(10), DrawerTimeline::kCommand);
    t.moveTo(bar, -t.pixels(20), DrawerTimeline::kCommand);
    t.release(bar);
    EXPECT_EQ(clip->trackRange(), Ticks(0, 60));
    // The scalar grows with the clip's length, so it is not the playing rate: from 80 ticks to 60
    // it becomes three quarters of what it was, while the clip plays faster. Rational numbers make
    // the comparison exact.
    EXPECT_EQ(clip->rationalScalar(), speed * SafeRational(60, 80));
    EXPECT_EQ(bar->geometry().width(), t.pixels(60));
    t.p.expectReplays(before);
}

TEST(TrimEffectStateTest, AClipSpeedOutsideAThousandthAndAThousandIsRefusedSilently) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Video, 0, 0, 80);
    t.addClipSpeed(clip);
    // The speed effect is made from the clip just to be selected. Casting it to a pointer to const
    // gives SelectedObject the type it takes.
    t.p.selection->selectObject(
        SelectedObject(std::shared_ptr<ClipSpeedEffect const>(ClipSpeedEffect::create(clip))));
    auto const before = t.p.snapshot();
    auto state = gesture(t, Gesture::Right);
    // 80 ticks stretched to 80080 would play at a thousandth and a bit of their speed.
    state->mouseDragEvent(t.pixels(80000), DrawerTimeline::kCommand);
    // Ends the refused gesture before the comparison, so that a step it might add on closing would
    // be noticed as well.
    state.reset();
    t.p.expectUnchanged(before);
    EXPECT_EQ(clip->trackRange().duration(), 80);
    // 80000 more is still a speed the editor plays.
    state = gesture(t, Gesture::Right);
    // 80 + 79920 = 80000 ticks, exactly 1000 times the original length and so still accepted. The
    // 80080 ticks refused above are 1001 times as long.
    state->mouseDragEvent(t.pixels(79920), DrawerTimeline::kCommand);
    EXPECT_EQ(clip->trackRange().duration(), 80000);
}

TEST(TrimEffectStateTest, SelectedNeighbourActionsMoveAlongWhileUnselectedOnesBlock) {
    struct Case {
        bool secondSelected;
        long long moved;
    };
    // The three animations lie at 0 to 100, 120 to 220 and 300 to 400, and the drag asks for 200
    // ticks. With the first two selected, the second one's end at 220 can go to 300, so both move
    // by 80. With the first alone, the unselected second one at 120 stops it after 20.
    for (Case const& c : {Case{true, 80}, Case{false, 20}}) {
        DrawerTimeline t;
        auto const clip = t.place(ClipKind::Image, 0, 0, 1000);
        auto const first = t.p.addAction(clip, 0, 100);
        auto const second = t.p.addAction(clip, 120, 100);
        t.p.addAction(clip, 300, 100);
        t.p.selection->selectObject(SelectedObject(first));
        if (c.secondSelected)
            t.p.selection->selectObject(SelectedObject(second));
        auto const before = t.p.snapshot();
        {
            // The length of 100 is that of the grabbed animation, not of the selected pair. The
            // state's end at the closing brace finishes the step that is replayed below.
            auto state = gesture(t, Gesture::Move, 100);
            state->mouseDragEvent(t.pixels(200), DrawerTimeline::kCommand);
        }
        EXPECT_EQ(first->parametricTimeRange().start(), SafeRational(c.moved));
        // Selected, the second one moves by the same amount, 120 + 80 = 200, which keeps the gap
        // of 20 ticks between them. Unselected, it must not be pushed along.
        EXPECT_EQ(second->parametricTimeRange().start(),
                  SafeRational(c.secondSelected ? 120 + c.moved : 120));
        t.p.expectReplays(before);
    }
}

TEST(TrimEffectStateTest, ACommandThatFailsTakesTheWholeGestureBackAndFailsOnce) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 0, 1000);
    auto const loose = t.place(ClipKind::Video, 1, 2000, 80);
    auto const glow = effectAt(t, clip, Def::glowEffectName, 100, 200);
    // Done while the clip is still on its track. The removal that follows is a command of its own
    // and comes before the snapshot, so it is not part of what the gesture has to take back.
    t.addClipSpeed(loose);
    // The second clip leaves its track: stretching it can only fail.
    t.p.zu->execute(
        VtMediaLib::RemoveMediaCmd<VtMediaLib::Media>::create(loose->parentTrack().lock(), loose));
    t.p.selection->selectObject(SelectedObject(glow));
    t.p.selection->selectObject(
        SelectedObject(std::shared_ptr<ClipSpeedEffect const>(ClipSpeedEffect::create(loose))));
    auto const before = t.p.snapshot();
    auto state = gesture(t, Gesture::Right);
    // One wrapper for each selected object, the effect and the clip speed. This makes sure the
    // failing one really takes part in the gesture.
    ASSERT_EQ(state->numWrappers(), 2U);
    // Trimming the effect by 50 ticks would work by itself, but the speed change fails and the
    // exception reaches the caller. The drag after it has to be ignored quietly, so one failure is
    // not reported again at each mouse move.
    EXPECT_ANY_THROW(state->mouseDragEvent(t.pixels(-50), DrawerTimeline::kCommand));
    EXPECT_NO_THROW(state->mouseDragEvent(t.pixels(-60), DrawerTimeline::kCommand));
    state.reset();
    t.p.expectUnchanged(before);
    // Still 200 ticks long and not 150: the part of the gesture that could succeed was taken back
    // with the part that failed.
    EXPECT_EQ(clipRange(clip, glow), Ticks(100, 200));
}

// An effect and an animation whose clip has left its track: the gesture still works on them, or
// fails whole; nothing is left half done.
TEST(TrimEffectStateTest, AnEffectAndAnActionWhoseClipLeftItsTrackDoNotBreakAGesture) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 0, 1000);
    auto const glow = effectAt(t, clip, Def::glowEffectName, 100, 200);
    auto const action = t.p.addAction(clip, 300, 100);
    t.p.selection->selectObject(SelectedObject(glow));
    t.p.selection->selectObject(SelectedObject(action));
    t.p.removeFromItsTrack(clip);
    auto const before = t.p.snapshot();
    // All three kinds run on the same timeline and are compared with the same snapshot, so each
    // pass has to leave the document as it found it.
    for (Gesture const kind : {Gesture::Left, Gesture::Right, Gesture::Move}) {
        auto state = gesture(t, kind, 100);
        // Both outcomes are accepted here, a gesture that works and one that throws. What is
        // checked is that a throw leaves neither a change in the document nor an undo entry.
        try {
            state->mouseDragEvent(t.pixels(30), DrawerTimeline::kCommand);
        } catch (std::exception const&) {
            // The state is destroyed first, so the comparison sees the document after the gesture
            // has fully ended.
            state.reset();
            EXPECT_EQ(t.p.document(), before.document);
            EXPECT_EQ(t.p.undoEntries(), before.undoEntries);
            continue;
        }
        state.reset();
        // A gesture that changed nothing adds no undo entry, and there is nothing to take back
        // before the next kind.
        if (t.p.undoEntries() == before.undoEntries)
            continue;
        t.p.expectOneUndoStep(before);
        // Shows that the single step restores the document completely, and gives the next kind the
        // same starting point.
        t.p.zu->undo();
        EXPECT_EQ(t.p.document(), before.document);
    }
}
