// Transitions dragged over real clips: the edge the mouse chooses (offsets 50 and 51 of a 100-tick
// clip, an edge holding a transition keeping the mouse), the transition added live and taken back by
// undoing its add, the selected clips taking it at the same edge, and the drop's one undo step.
#include "DragTimeline.h"
#include "actionlib/EdgeTransitionBin.h"
#include "actionlib/TransitionDescription.h"
#include "actionlib/ZuProject.h"
#include "editor/core/dragndrop/EdgeTransitionDragObject.h"
#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "medialib/timeline/Media.h"

#include <gtest/gtest.h>
#include <string>

using VtEditor::EdgeTransitionDragObject;
using VtEditor::Point;
using VtEditorTest::DragTimeline;
using VtEditorTest::MediaPtr;
using VtMediaLib::SafeRational;
using VtTest::ClipKind;

namespace {

// Makes a description with one modifier, a fade-in paired with a fade-out on the named parameter.
// The name is left to the caller so that a test can also ask for a parameter the clip does not
// have.
ZuMediaLib::TransitionDescription fade(std::string const& parameter = "opacity") {
    ZuMediaLib::TransitionDescription description;
    description.addModifier(ZuMediaLib::TransitionDescription::ModifierDescription(
        parameter, VtMediaLib::FadeInFunc(), VtMediaLib::FadeOutFunc()));
    return description;
}

// The bin and the project both come from the test's own timeline. The object is only built here. A
// test starts the drag itself, after its clips are placed and its snapshot is taken.
std::shared_ptr<EdgeTransitionDragObject> fadeDrag(DragTimeline& t, long long duration,
                                                   std::string const& parameter = "opacity") {
    return std::make_shared<EdgeTransitionDragObject>(&t.drags, t.p.zu->videoEdgeTransitionBin(),
                                                      fade(parameter), duration, t.p.zu);
}

std::string const& group(DragTimeline& t) {
    return t.p.zu->videoEdgeTransitionBin()->groupName();
}

// The lengths of the clip's transitions of the drag's group, left and right, in ticks.
std::pair<SafeRational, SafeRational> edgesOf(DragTimeline& t, MediaPtr const& clip) {
    // The clip has to be EdgeModifiable, as the cast is used unchecked. Lengths are looked up by
    // group name, and a side without a transition of that group is expected to read as 0.
    auto const edges = std::dynamic_pointer_cast<VtMediaLib::EdgeModifiable const>(clip);
    return {edges->leftEdgeModificationLength(group(t)), edges->rightEdgeModificationLength(group(t))};
}

} // namespace

TEST(EdgeTransitionDragTest, TheLeftEdgeTakesTheMouseAtOffsetFiftyAndTheRightEdgeAtFiftyOne) {
    struct Case {
        long long offset;
        bool left;
    };
    // 50 and 51 stand on the two sides of the change from left to right; 0 and 99 are the first
    // and last ticks of the clip. With the clip starting at 100, offset 51 is time 151.
    for (Case const& c : {Case{50, true}, Case{51, false}, Case{0, true}, Case{99, false}}) {
        SCOPED_TRACE(c.offset);
        DragTimeline t;
        auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 100, 100);
        t.snapshot();
        auto const object = fadeDrag(t, 20);
        t.drags.startDrag(nullptr, object, nullptr);
        // A point whose time is exactly the offset into the clip.
        Point point = t.pointAt(100 + c.offset, 0);
        // The pixel that pointAt gives may convert back to a neighbouring tick, and one tick
        // decides the edge here: 150 in place of 151 would test the wrong side. Quarter-pixel
        // steps go right while the time is too early, then left while it is too late, and the
        // assertion stops the test if the tick was not hit.
        while (t.timeline().timeForGlobalPosition(point.x()) < 100 + c.offset)
            point.setX(point.x() + 0.25);
        while (t.timeline().timeForGlobalPosition(point.x()) > 100 + c.offset)
            point.setX(point.x() - 0.25);
        ASSERT_EQ(t.timeline().timeForGlobalPosition(point.x()), 100 + c.offset);
        EXPECT_TRUE(t.moveTo(point));
        auto const [left, right] = edgesOf(t, clip);
        EXPECT_EQ(left, SafeRational(c.left ? 20 : 0));
        EXPECT_EQ(right, SafeRational(c.left ? 0 : 20));
        // Ending with false is no drop, so the transition added live has to go again.
        t.drags.endDrag(false);
        EXPECT_EQ(edgesOf(t, clip), std::make_pair(SafeRational(0), SafeRational(0)));
    }
}

TEST(EdgeTransitionDragTest, MovingToTheOtherEdgeTakesTheTransitionBackAndADropKeepsTheLastInOneStep) {
    DragTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 100, 100);
    auto const before = t.snapshot();
    auto const object = fadeDrag(t, 30);
    t.drags.startDrag(nullptr, object, nullptr);
    // Time 110 is 10 ticks into the clip, near its left edge. The 30 ticks added there reach to
    // 130, which is why 125 in the next move still lies inside the transition.
    t.moveTo(t.pointAt(110, 0));
    EXPECT_EQ(edgesOf(t, clip), std::make_pair(SafeRational(30), SafeRational(0)));
    // Inside the provisional left transition the left edge keeps the mouse.
    t.moveTo(t.pointAt(125, 0));
    EXPECT_EQ(edgesOf(t, clip), std::make_pair(SafeRational(30), SafeRational(0)));
    // 190 is 90 ticks into the clip, beyond the left transition and in the right half. The left
    // length must return to 0, or the clip would hold both.
    t.moveTo(t.pointAt(190, 0));
    EXPECT_EQ(edgesOf(t, clip), std::make_pair(SafeRational(0), SafeRational(30)));
    t.release(t.pointAt(190, 0));
    EXPECT_EQ(edgesOf(t, clip), std::make_pair(SafeRational(0), SafeRational(30)));
    // A left transition came and went before the right one was kept; the history may show only a
    // single step for the whole drag.
    t.p.expectReplays(before);
}

TEST(EdgeTransitionDragTest, ASelectedClipSharesItsEdgeWithTheOtherSelectedClipsUntilTheMouseLeavesThem) {
    DragTimeline t;
    auto const first = t.p.placeOnUnified(ClipKind::Image, 0, 100, 100);
    auto const second = t.p.placeOnUnified(ClipKind::Image, 1, 400, 100);
    // Never selected, so it shows both that the selection's transition does not spread to it and
    // that it takes one alone.
    auto const alone = t.p.placeOnUnified(ClipKind::Image, 2, 700, 100);
    t.p.selection->selectMedia(first);
    t.p.selection->selectMedia(second);
    t.snapshot();
    auto const object = fadeDrag(t, 20);
    t.drags.startDrag(nullptr, object, nullptr);
    // The mouse is over the first clip only; the second gets its transition through the selection,
    // at the left edge too.
    t.moveTo(t.pointAt(110, 0));
    EXPECT_EQ(edgesOf(t, first).first, SafeRational(20));
    EXPECT_EQ(edgesOf(t, second).first, SafeRational(20));
    // 10 ticks into the unselected clip. Both selected clips lose their transitions in this one
    // move, although they stay selected.
    t.moveTo(t.pointAt(710, 2));
    EXPECT_EQ(edgesOf(t, first).first, SafeRational(0));
    EXPECT_EQ(edgesOf(t, second).first, SafeRational(0));
    EXPECT_EQ(edgesOf(t, alone).first, SafeRational(20));
    t.drags.endDrag(false);
}

TEST(EdgeTransitionDragTest, ADropAfterEveryTransitionWasTakenBackLeavesNoUndoStep) {
    DragTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 100, 100);
    auto const before = t.snapshot();
    auto const object = fadeDrag(t, 20);
    t.drags.startDrag(nullptr, object, nullptr);
    t.moveTo(t.pointAt(110, 0));
    EXPECT_EQ(edgesOf(t, clip).first, SafeRational(20));
    // The only clip covers 100 to 200 on track 0, so time 600 on track 1 is empty and the move
    // there already takes the transition back. The release that follows is a real drop with
    // nothing left to keep.
    t.moveTo(t.pointAt(600, 1));
    t.release(t.pointAt(600, 1));
    t.p.expectUnchanged(before);
}

TEST(EdgeTransitionDragTest, AClipLackingTheParameterTakesNothingAndAZeroDurationIsOneTick) {
    DragTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 100, 100);
    auto const before = t.snapshot();
    auto const object = fadeDrag(t, 20, "nosuchparameter");
    t.drags.startDrag(nullptr, object, nullptr);
    // The same point takes an opacity transition in the tests above, so the refusal comes from the
    // parameter and not from the position.
    EXPECT_FALSE(t.moveTo(t.pointAt(110, 0)));
    t.release(t.pointAt(110, 0));
    t.p.expectUnchanged(before);
    // Nothing is dragged here: a duration of 0 is already raised to 1 when the object is asked for
    // it.
    EXPECT_EQ(fadeDrag(t, 0)->duration(), 1);
    (void)clip;
}
