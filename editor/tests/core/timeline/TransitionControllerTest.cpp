// Edge transitions on the clips of a real timeline, made by the action layer's commands: their widgets
// as wide as they last and inset in the clip, presses that select (Shift, Command, plain) or go on to
// the clip, inner edges dragged (every selected transition alike, capped at its clip and at one tick,
// snapping unless Command is held) as one undo step, a double click to the inner edge, the menu's
// delete and "Remove All Transitions", and transition clips that touch no clip.
#include "editor/core/timeline/TransitionController.h"

#include "DrawerTimeline.h"
#include "actionlib/EdgeTransition.h"
#include "actionlib/EdgeTransitionBin.h"
#include "actionlib/TransitionDescription.h"
#include "actionlib/ZuProject.h"
#include "actionlib/commands/AddTransitionCmd.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/EdgeTransitionWidget.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/MenuItem.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "medialib/timeline/Media.h"
#include "support/HeadlessWidget.h"
#include "support/HeadlessWidgetFactory.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorTest::DrawerTimeline;
using VtMediaLib::RationalUtil::toVtTime;
using VtTest::ClipKind;

namespace {

using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
using TransitionPtr = std::shared_ptr<ZuMediaLib::EdgeTransition const>;

// One opacity modifier that carries both a fade-in and a fade-out function, so the same
// description serves addLeft and addRight. It holds no length: the ticks go to the command that
// adds the transition.
ZuMediaLib::TransitionDescription fade() {
    ZuMediaLib::TransitionDescription description;
    description.addModifier(ZuMediaLib::TransitionDescription::ModifierDescription(
        "opacity", VtMediaLib::FadeInFunc(), VtMediaLib::FadeOutFunc()));
    return description;
}

// Adds to the drawer fixture the commands that create edge transitions and shortcuts to read them
// back, from the widgets through the controller and from the project through its bin. Comparing
// both sides shows whether pixels and stored lengths agree.
struct TransitionTimeline : DrawerTimeline {
    TransitionController& transitions() { return *clips().transitionController(); }

    // The fixture hands out clips as const while the command takes a changeable one, hence the
    // cast. Each call runs one command through the project, so one undo takes back one transition.
    // The ticks are the length of the transition.
    void addLeft(MediaPtr const& clip, long long ticks) {
        p.zu->execute(ZuMediaLib::AddLeftTransitionCmd::create(
            std::const_pointer_cast<VtMediaLib::Media>(clip), "Visual", fade(), ticks));
    }
    void addRight(MediaPtr const& clip, long long ticks) {
        p.zu->execute(ZuMediaLib::AddRightTransitionCmd::create(
            std::const_pointer_cast<VtMediaLib::Media>(clip), "Visual", fade(), ticks));
    }
    // Null when the edge has no widget. An undo, a delete or a refusing factory can cause that, so
    // a test asks again after such a step and does not go on with a pointer it took before.
    EdgeTransitionWidget* left(MediaPtr const& clip) {
        return transitions().leftEdgeTransitionWidgetForMedia(clip);
    }
    EdgeTransitionWidget* right(MediaPtr const& clip) {
        return transitions().rightEdgeTransitionWidgetForMedia(clip);
    }
    // Reads the length from the project and not from the widget, so a drag is judged by what it
    // stored. An edge without a transition gives 0, which the deletion tests rely on.
    long long leftLength(MediaPtr const& clip) {
        return toVtTime(p.zu->videoEdgeTransitionBin()->leftEdgeModificationLength(clip));
    }
    long long rightLength(MediaPtr const& clip) {
        return toVtTime(p.zu->videoEdgeTransitionBin()->rightEdgeModificationLength(clip));
    }
    // The selection holds the transition itself and not its widget, so the widget must exist when
    // this is called: it is dereferenced to get at the transition.
    bool selected(EdgeTransitionWidget* widget) {
        return p.selection->isObjectSelected(SelectedObject(widget->edgeTransition()));
    }
};

} // namespace

TEST(TransitionControllerTest, AWidgetIsAsWideAsItsTransitionLastsAndInsetInTheClip) {
    TransitionTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 0, 300);
    t.addLeft(clip, 20);
    t.addRight(clip, 40);
    MediaWidget* const widget = t.widget(clip);
    EdgeTransitionWidget* const left = t.left(clip);
    EdgeTransitionWidget* const right = t.right(clip);
    ASSERT_TRUE(left && right);
    // The vertical place comes from the clip widget's content rectangle: 8 pixels free above and 8
    // below, so the height is 16 less than the content's. The horizontal place comes from the
    // whole widget: the left transition starts at 0, the right one ends at the widget's width,
    // which puts its start 40 ticks before the clip's end.
    Rect const content = widget->contentRect();
    EXPECT_EQ(left->geometry(), Rect(0, content.y() + 8, t.pixels(20), content.height() - 16));
    EXPECT_EQ(right->geometry(),
              Rect(widget->width() - t.pixels(40), content.y() + 8, t.pixels(40), content.height() - 16));
    EXPECT_EQ(left->parent(), widget);
    EXPECT_TRUE(t.transitions().mediaHasTransitions(clip));
    // The right transition's removal takes its widget away.
    t.p.zu->undo();
    EXPECT_EQ(t.right(clip), nullptr);
    // The same widget object as before the undo: taking the right transition away must not rebuild
    // the one on the left edge.
    EXPECT_EQ(t.left(clip), left);
    t.p.zu->undo();
    EXPECT_EQ(t.left(clip), nullptr);
    EXPECT_FALSE(t.transitions().mediaHasTransitions(clip));
}

TEST(TransitionControllerTest, AThreePixelLeftTransitionNeverTrimsAndGivesPressesOnTheHandleToItsClip) {
    TransitionTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 0, 3000);
    // The length is chosen in pixels and converted to ticks. The conversion can lose a fraction,
    // so the width is checked below to be at most 3 pixels, not exactly 3.
    t.addLeft(clip, t.hub->durationForLength(3));
    EdgeTransitionWidget* const left = t.left(clip);
    ASSERT_LE(left->width(), 3);
    t.press(left, 2);
    // On a transition wide enough to be trimmed, a drag of 30 pixels to the right would lengthen
    // it. Here the stored length has to stay as it was made.
    t.moveTo(left, 30);
    t.release(left);
    EXPECT_EQ(t.leftLength(clip), t.hub->durationForLength(3));
    // The press went on to the clip's own trimming handle: the clip is selected.
    EXPECT_TRUE(t.p.selection->isMediaSelected(clip));
}

TEST(TransitionControllerTest, DraggingTheInnerEdgeTrimsEverySelectedTransitionInOneStep) {
    TransitionTimeline t;
    auto const a = t.place(ClipKind::Image, 0, 0, 3000);
    // This clip is 220 ticks long and its transition 200, which leaves room for 20 more. The drag
    // asks for 30, so the cap at the clip's length takes effect here, while the 3000 ticks of the
    // other clip leave its transition free to follow.
    auto const b = t.place(ClipKind::Image, 1, 0, 220);
    t.addLeft(a, 100);
    t.addLeft(b, 200);
    EdgeTransitionWidget* const first = t.left(a);
    EdgeTransitionWidget* const second = t.left(b);
    // A press in the middle is away from the inner edge, so press and release select the
    // transition without trimming it.
    t.press(second, second->width() / 2);
    t.release(second);
    ASSERT_TRUE(t.selected(second));
    // Two pixels inside the right side lies on the inner edge of a left transition, so this press
    // starts a trim. Shift adds the transition to the selection at the press already, before the
    // first move, and so both are part of the drag.
    t.press(first, first->width() - 2, DrawerTimeline::kShift);
    ASSERT_TRUE(t.selected(first));
    ASSERT_TRUE(t.selected(second));
    // Taken after the presses, so the selection they made is part of the starting state and what
    // is replayed later is the drag alone.
    auto const before = t.p.snapshot();
    // Offsets count from the press, not from the previous move: 15 and then 30 ticks end at 100 +
    // 30 = 130, not at 145. Command keeps snapping out of the numbers.
    t.moveTo(first, t.pixels(15), DrawerTimeline::kCommand);
    // This bit is set on the clip's widget while its left transition is being dragged, and the
    // release has to clear it again.
    EXPECT_NE(t.widget(a)->thumbnailFadeFlags() & 4, 0);
    t.moveTo(first, t.pixels(30), DrawerTimeline::kCommand);
    t.release(first);
    EXPECT_EQ(t.widget(a)->thumbnailFadeFlags() & 4, 0);
    EXPECT_EQ(t.leftLength(a), 130);
    // Capped at its clip's length.
    EXPECT_EQ(t.leftLength(b), 220);
    EXPECT_EQ(first->width(), t.pixels(130));
    t.p.expectReplays(before);

    // Far to the left: one tick is left of each.
    t.press(first, first->width() - 2);
    // 5000 ticks is far more than either length (130 and 220), so both transitions run into the
    // lower limit. The plain press before it keeps both selected, because the pressed one already
    // was.
    t.moveTo(first, -t.pixels(5000), DrawerTimeline::kCommand);
    t.release(first);
    EXPECT_EQ(t.leftLength(a), 1);
    EXPECT_EQ(t.leftLength(b), 1);
}

TEST(TransitionControllerTest, TheInnerEdgeOfARightTransitionSnapsUnlessCommandIsHeld) {
    for (long const modifiers : {0L, DrawerTimeline::kCommand}) {
        TransitionTimeline t;
        auto const clip = t.place(ClipKind::Image, 0, 0, 300);
        // The snap target lies on another track: its start at 200 is what the dragged edge finds.
        t.place(ClipKind::Image, 1, 200, 300);
        t.addRight(clip, 40);
        EdgeTransitionWidget* const right = t.right(clip);
        // The inner edge of a right transition is its left side, so the handle is at x = 2 and not
        // near the width as on a left transition.
        t.press(right, 2);
        // The inner edge at 260 goes to 3 pixels right of the other clip's start at 200.
        t.moveTo(right, -(t.pixels(60) - 3), modifiers);
        t.release(right);
        // The clip ends at 300. Snapped to 200, the transition lasts 300 - 200 = 100 ticks. With
        // Command the edge stays where the mouse left it, 3 pixels short of that, and the length
        // is 40 plus the ticks of the dragged pixels.
        if (modifiers == 0)
            EXPECT_EQ(t.rightLength(clip), 100);
        else
            EXPECT_EQ(t.rightLength(clip), 40 + t.hub->durationForLength(t.pixels(60) - 3));
    }
}

TEST(TransitionControllerTest, PressesSelectByTheirModifiers) {
    TransitionTimeline t;
    auto const a = t.place(ClipKind::Image, 0, 0, 3000);
    auto const b = t.place(ClipKind::Image, 1, 0, 3000);
    t.addLeft(a, 100);
    t.addLeft(b, 100);
    EdgeTransitionWidget* const first = t.left(a);
    EdgeTransitionWidget* const second = t.left(b);
    // Both transitions last 100 ticks, so one offset hits the middle of either and keeps clear of
    // the inner edges.
    double const body = first->width() / 2;
    // Plain press on an unselected transition: it alone, though the press went on to its clip.
    t.p.selection->selectMedia(b);
    t.press(first, body);
    t.release(first);
    // A count of 1 excludes two leftovers: the clip selected beforehand, and the clip under the
    // pressed transition, which also receives the press.
    EXPECT_EQ(t.p.selection->numSelectedObjects(), 1);
    EXPECT_TRUE(t.selected(first));
    // Shift adds and leaves no clip selected.
    t.press(second, body, DrawerTimeline::kShift);
    t.release(second);
    EXPECT_TRUE(t.selected(first) && t.selected(second));
    EXPECT_EQ(t.p.selection->numSelectedObjects(), 2);
    // A plain press on a selected one keeps both, so they are trimmed together.
    t.press(first, body);
    t.release(first);
    EXPECT_TRUE(t.selected(first) && t.selected(second));
    // Command on a selected one takes it out.
    t.press(first, body, DrawerTimeline::kCommand);
    t.release(first);
    // The press only takes the pressed transition out. The other one stays selected, so Command
    // toggles and does not replace the selection.
    EXPECT_FALSE(t.selected(first));
    EXPECT_TRUE(t.selected(second));
}

TEST(TransitionControllerTest, ADoubleClickStopsPlaybackAndPutsThePlayheadAtTheInnerEdge) {
    TransitionTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 500, 300);
    t.addLeft(clip, 60);
    t.addRight(clip, 80);
    // The last two arguments are the modifiers (none) and the click count of 2. The clip runs from
    // 500 to 800, so the inner edges are at 500 + 60 = 560 on the left and 800 - 80 = 720 on the
    // right, both in timeline time and not in the clip's own.
    t.press(t.left(clip), t.left(clip)->width() / 2, 0, 2);
    t.release(t.left(clip));
    EXPECT_EQ(t.playhead->playheadTime(), 560);
    t.press(t.right(clip), t.right(clip)->width() / 2, 0, 2);
    t.release(t.right(clip));
    EXPECT_EQ(t.playhead->playheadTime(), 720);
}

TEST(TransitionControllerTest, DeletingATransitionFromItsMenuIsOneStepWithTheSelection) {
    TransitionTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 0, 300);
    t.addLeft(clip, 20);
    EdgeTransitionWidget* const left = t.left(clip);
    // Selects the transition as a right click would, before the snapshot is taken. The deletion
    // then starts with a selected transition, and undoing it has to lead back to that state.
    t.transitions().selectTransitionOnRightClick(left->edgeTransition());
    auto const before = t.p.snapshot();
    auto const titles = dynamic_cast<VtEditorTest::HeadlessWidget*>(left)->menuTitles();
    ASSERT_EQ(titles, std::vector<std::string>{"Delete Transition"});
    // The action removes the transition and with it the widget that owns this menu, so the checks
    // below look the widget up again and leave the old pointer alone.
    left->menuItemAtIndex(0)->performAction();
    EXPECT_EQ(t.leftLength(clip), 0);
    EXPECT_EQ(t.left(clip), nullptr);
    EXPECT_EQ(t.p.selection->numSelectedObjects(), 0);
    t.p.expectReplays(before);
}

TEST(TransitionControllerTest, RemoveAllTransitionsOfThreeClipsAndATrackIsOneStep) {
    TransitionTimeline t;
    std::vector<MediaPtr> clips;
    for (int i = 0; i < 3; ++i) {
        // One clip on each of the three tracks, all at time 0. The fourth clip below shares track
        // 0 but is left unselected, to show that the removal follows the selection and not the
        // track.
        clips.push_back(t.place(ClipKind::Image, i, 0, 300));
        t.addLeft(clips.back(), 20);
        t.addRight(clips.back(), 30);
    }
    auto const untouched = t.place(ClipKind::Image, 0, 1000, 300);
    t.addLeft(untouched, 20);
    for (MediaPtr const& clip : clips)
        t.p.selection->selectMedia(clip);
    // A selected track has no edge transitions to remove. It is in the selection to show that such
    // an object neither stops the removal nor adds a step.
    t.p.selection->selectObject(SelectedObject(t.p.unifiedTrack(0)));
    // The clip's menu offers it only while the clip has a transition.
    t.clips().updateMediaWidgetMenuBeforeOpening(t.widget(clips[0]));
    auto const titles = dynamic_cast<VtEditorTest::HeadlessWidget*>(t.widget(clips[0]))->menuTitles();
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Remove All Transitions"), titles.end());
    auto const before = t.p.snapshot();
    // The widget passed in belongs to one clip, yet the transitions of all three selected clips
    // go: six removals that one undo has to bring back together.
    t.transitions().removeAllTransitions(t.widget(clips[0]));
    for (MediaPtr const& clip : clips) {
        EXPECT_EQ(t.leftLength(clip), 0);
        EXPECT_EQ(t.rightLength(clip), 0);
        EXPECT_EQ(t.left(clip), nullptr);
    }
    EXPECT_EQ(t.leftLength(untouched), 20);
    t.p.expectReplays(before);
    // Undo brings the transitions back and redo takes them away again, with a menu update after
    // each. The menu item therefore has to disappear after it was offered again, which the last
    // check looks for.
    t.p.zu->undo();
    t.clips().updateMediaWidgetMenuBeforeOpening(t.widget(clips[0]));
    t.p.zu->redo();
    t.clips().updateMediaWidgetMenuBeforeOpening(t.widget(clips[0]));
    auto const after = dynamic_cast<VtEditorTest::HeadlessWidget*>(t.widget(clips[0]))->menuTitles();
    EXPECT_EQ(std::find(after.begin(), after.end(), "Remove All Transitions"), after.end());
}

TEST(TransitionControllerTest, ATransitionClipIsIsolatedWhenNoListedClipTouchesIt) {
    TransitionTimeline t;
    auto const before = t.place(ClipKind::Image, 0, 0, 100);
    auto const transition = t.place(ClipKind::ImageTransition, 0, 100, 30);
    // On track 0 the clips follow without gaps: 0 to 100, the transition 100 to 130, then 130 to
    // 230. The clip on track 1 has the same start as the last one but must not count as touching,
    // as it lies on another track.
    auto const after = t.place(ClipKind::Image, 0, 130, 100);
    auto const elsewhere = t.place(ClipKind::Image, 1, 130, 100);
    struct Case {
        MediaPtr dispatched;
        std::list<MediaPtr> clips;
        bool isolated;
    };
    // Just the clips passed in the list count, not what lies on the track: with an empty list the
    // transition is isolated although it has two neighbours. The last case is an ordinary clip,
    // which is no isolated transition even with an empty list.
    for (Case const& c :
         {Case{transition, {}, true}, Case{transition, {before}, false}, Case{transition, {after}, false},
          Case{transition, {elsewhere}, true}, Case{before, {}, false}}) {
        // The visitor learns about the clip through the dispatch, so that has to come before the
        // question. A new visitor for each case keeps the answer of one from reaching the next.
        TransitionQueryVisitor visitor;
        c.dispatched->receiveDispatcher(&visitor);
        EXPECT_EQ(visitor.isIsolatedTransition(c.clips), c.isolated);
    }
}

TEST(TransitionControllerTest, AFactoryThatMakesNoWidgetLeavesTheEdgeWithoutOneUntilTheNextUpdate) {
    TransitionTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 0, 300);
    // The factory is a shared instance, so the flag would outlive this test if it stayed set. The
    // checks before it is cleared are EXPECTs, which go on after a failure and so still reach the
    // reset.
    VtEditorTest::HeadlessWidgetFactory::instance().refusesClipModifierWidgets = true;
    t.addLeft(clip, 20);
    EXPECT_EQ(t.left(clip), nullptr);
    // The transition exists in the project even though it has no widget: a widget that could not
    // be made must not fail the command. The later update then finds the edge without one and asks
    // the factory again.
    EXPECT_TRUE(t.transitions().mediaHasTransitions(clip));
    VtEditorTest::HeadlessWidgetFactory::instance().refusesClipModifierWidgets = false;
    t.widget(clip)->updateTransitionWidgets();
    EXPECT_NE(t.left(clip), nullptr);
}

// A zoom resizes each clip widget near the view: the resize finds a transition that came or went
// since the last one, also through undo and redo, and keeps the others where their lengths put them.
TEST(TransitionControllerTest, AResizedClipWidgetGainsAndLosesTransitionsWithItsClip) {
    TransitionTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 0, 300);
    auto const other = t.place(ClipKind::Image, 0, 300, 300);
    MediaWidget* const widget = t.widget(clip);
    ASSERT_NE(widget, nullptr);
    // Resizes the clip's widget directly and leaves the zoom value alone, so t.pixels() gives the
    // same result throughout and the expected transition widths stay fixed while the clip's width
    // changes.
    auto const resize = [&](double width) { widget->setPositionAndLength(0, width); };
    resize(t.pixels(300) / 2);
    EXPECT_EQ(t.left(clip), nullptr);
    t.addLeft(clip, 20);
    t.addRight(clip, 40);
    enum class Edit { None, Undo, Redo };
    struct Step {
        char const* name;
        Edit edit;
        double width;
        bool hasLeft;
        bool hasRight;
    };
    // The steps build on one another and follow the undo stack: the right transition was added
    // last, so the first undo takes it and the second takes the left one. Redo brings them back in
    // the opposite order. The widths differ from step to step so that each resize is a real
    // change.
    Step const steps[] = {
        {"after adding both", Edit::None, t.pixels(300), true, true},
        {"undo the right one", Edit::Undo, t.pixels(300) / 3, true, false},
        {"undo the left one", Edit::Undo, t.pixels(300) * 2, false, false},
        {"redo the left one", Edit::Redo, t.pixels(300) / 2, true, false},
        {"redo the right one", Edit::Redo, t.pixels(300), true, true},
    };
    for (Step const& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.edit == Edit::Undo)
            t.p.zu->undo();
        else if (step.edit == Edit::Redo)
            t.p.zu->redo();
        resize(step.width);
        // ASSERT and not EXPECT, because the checks below dereference these widgets when the step
        // says they exist.
        ASSERT_EQ(t.left(clip) != nullptr, step.hasLeft);
        ASSERT_EQ(t.right(clip) != nullptr, step.hasRight);
        double const top = widget->contentRect().y() + 8;
        if (step.hasLeft)
            EXPECT_EQ(t.left(clip)->geometry().topLeft(), Point(0, top));
        if (step.hasLeft)
            EXPECT_DOUBLE_EQ(t.left(clip)->width(), t.pixels(20));
        // The right transition hangs on the widget's right side, so its x follows the new width,
        // while its own width stays at 40 ticks and does not scale with the clip's widget.
        if (step.hasRight)
            EXPECT_EQ(t.right(clip)->geometry(), Rect(widget->width() - t.pixels(40), top, t.pixels(40),
                                                      widget->contentRect().height() - 16));
        // The neighbour was never given a transition.
        EXPECT_EQ(t.left(other), nullptr);
        EXPECT_EQ(t.right(other), nullptr);
    }
}
