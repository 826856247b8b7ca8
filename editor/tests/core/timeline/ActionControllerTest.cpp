// A clip's animation arrows on a real timeline: their rows (one middle row, or two once the clip has
// animations in both bins), arrows following the bins, end points active from an action's end to the
// next start on a selected clip (all of them in the edit mode), grab zones, a double click to the
// action's end, moves and trims of an arrow as one undo step, and the snap locations of a clip's
// actions.
#include "DrawerTimeline.h"
#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ActionDescription.h"
#include "actionlib/Modifier.h"
#include "actionlib/ZuProject.h"
#include "actionlib/commands/AddActionCmd.h"
#include "actionlib/commands/RemoveActionCmd.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/TrimEffectState.h"
#include "editor/core/widgets/ActionWidget.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/commands/MoveCmd.h"
#include "medialib/timeline/Media.h"
#include "support/HeadlessWidgetFactory.h"

#include <gtest/gtest.h>
#include <vector>

using namespace VtEditor;
using VtEditorTest::DrawerTimeline;
using VtMediaLib::SafeRational;
using VtTest::ClipKind;

namespace {

using ActionPtr = std::shared_ptr<ZuMediaLib::Action const>;

ActionPtr addAudioAction(DrawerTimeline& t, std::shared_ptr<VtMediaLib::Media const> const& clip,
                         long long start, long long duration) {
    ZuMediaLib::ActionDescription description;
    description.addParameterRange(
        ZuMediaLib::ActionDescription::RangeDescription("volume", ZuMediaLib::OrigToModified(), "0.25"));
    auto command = ZuMediaLib::AddActionCmd::create(clip, t.p.zu->audioActionBin(), description,
                                                    SafeRational(start), SafeRational(duration));
    t.p.zu->zuExecute(command);
    return command->createdAction();
}

ActionWidget* arrow(DrawerTimeline& t, std::shared_ptr<VtMediaLib::Media const> const& clip,
                    ActionPtr const& action) {
    auto const& visual = t.arrows(clip).actionWidgets();
    auto const found = visual.find(action);
    if (found != visual.end())
        return found->second.get();
    auto const& audio = t.arrows(clip).audioActionWidgets();
    auto const other = audio.find(action);
    return other == audio.end() ? nullptr : other->second.get();
}

// A clip at 100 with animations over [10, 30) and [50, 70) of its time: they end at 130 and 170.
struct TwoAnimations {
    DrawerTimeline t;
    std::shared_ptr<VtMediaLib::Media> clip = t.place(ClipKind::Image, 0, 100, 300);
    ActionPtr first = t.p.addAction(clip, 10, 20);
    ActionPtr second = t.p.addAction(clip, 50, 20);

    // The actions whose end points are active with the playhead at the tick.
    std::set<ActionPtr> activeAt(long long tick) {
        t.playhead->setPlayheadTime(tick);
        return t.arrows(clip).activeActions();
    }
};

} // namespace

TEST(ActionControllerTest, RowsAreEighteenHighOnFortyPixelsAndThirtyTwoOnAHundred) {
    struct Case {
        double height;
        double rowHeight;
    };
    for (Case const& c : {Case{40, 18}, Case{100, 32}, Case{67, 31}, Case{68, 32}}) {
        Rect const content(0, 10, 200, c.height);
        Rect const upper = ActionController::upperActionTrackForRect(content);
        Rect const lower = ActionController::lowerActionTrackForRect(content);
        Rect const middle = ActionController::middleActionTrackForRect(content);
        EXPECT_EQ(upper.height(), c.rowHeight) << c.height;
        EXPECT_EQ(lower.height(), c.rowHeight) << c.height;
        // A 4-pixel gap around the middle, and a centred 32-pixel middle row.
        EXPECT_EQ(upper.bottom(), 10 + c.height / 2 - 2) << c.height;
        EXPECT_EQ(lower.y(), 10 + c.height / 2 + 2) << c.height;
        EXPECT_EQ(middle.height(), 32);
        EXPECT_EQ(middle.y(), 10 + (c.height - 32) / 2);
        EXPECT_EQ(upper.x(), 0);
        EXPECT_EQ(upper.width(), 0);
    }
}

TEST(ActionControllerTest, ArrowsLieInTheMiddleRowUntilAnAudioAnimationComes) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Unified, 0, 0, 80);
    auto const visual = t.p.addAction(clip, 10, 20);
    ActionWidget* const arrowOfVisual = arrow(t, clip, visual);
    ASSERT_NE(arrowOfVisual, nullptr);
    Rect const content = t.widget(clip)->contentRect();
    EXPECT_EQ(arrowOfVisual->geometry().y(), ActionController::middleActionTrackForRect(content).y());
    EXPECT_EQ(arrowOfVisual->geometry().height(), 32);
    EXPECT_EQ(arrowOfVisual->geometry().x(), t.pixels(10));
    EXPECT_EQ(arrowOfVisual->actionType(), VisualActionType);

    auto const sound = addAudioAction(t, clip, 40, 20);
    ActionWidget* const arrowOfSound = arrow(t, clip, sound);
    ASSERT_NE(arrowOfSound, nullptr);
    EXPECT_EQ(arrowOfSound->actionType(), AudioActionType);
    EXPECT_EQ(arrowOfVisual->geometry().y(), ActionController::upperActionTrackForRect(content).y());
    EXPECT_EQ(arrowOfSound->geometry().y(), ActionController::lowerActionTrackForRect(content).y());
    EXPECT_EQ(arrowOfSound->geometry().height(), ActionController::lowerActionTrackForRect(content).height());

    // The sound's animation goes; the picture's arrow goes back to the middle.
    t.p.zu->undo();
    EXPECT_EQ(arrow(t, clip, sound), nullptr);
    EXPECT_EQ(arrowOfVisual->geometry().y(), ActionController::middleActionTrackForRect(content).y());
}

TEST(ActionControllerTest, WhileTheClipIsDraggedArrowsOfRemovedActionsStay) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 0, 300);
    auto const action = t.p.addAction(clip, 10, 20);
    ASSERT_NE(arrow(t, clip, action), nullptr);
    t.widget(clip)->setBeingDragged(true);
    t.p.zu->zuExecute(ZuMediaLib::RemoveActionCmd::create(action));
    EXPECT_NE(arrow(t, clip, action), nullptr);
    t.widget(clip)->setBeingDragged(false);
    t.arrows(clip).updateWidgets();
    EXPECT_EQ(arrow(t, clip, action), nullptr);
}

TEST(ActionControllerTest, AnEndPointIsActiveFromItsActionsEndToOneTickBeforeTheNextStart) {
    TwoAnimations a;
    auto& t = a.t;
    auto const& clip = a.clip;
    auto const& first = a.first;
    auto const& second = a.second;
    using Active = std::set<ActionPtr>;
    auto const activeAt = [&a](long long tick) { return a.activeAt(tick); };
    // An unselected clip shows no end point.
    EXPECT_EQ(activeAt(130), Active{});
    t.p.selection->selectMedia(clip);
    struct Case {
        long long tick;
        Active active;
    };
    std::vector<Case> const cases{Case{115, {}},       Case{130, {first}},   Case{140, {first}},
                                  Case{149, {first}},  Case{150, {}},        Case{160, {}},
                                  Case{170, {second}}, Case{10000, {second}}};
    // Forwards, backwards, then in jumps across the ends: the playhead goes every way.
    std::vector<Case> walk(cases.begin(), cases.end());
    walk.insert(walk.end(), cases.rbegin(), cases.rend());
    for (std::size_t const i : {6U, 1U, 7U, 4U, 2U, 0U, 5U, 3U})
        walk.push_back(cases[i]);
    for (Case const& c : walk) {
        EXPECT_EQ(activeAt(c.tick), c.active) << c.tick;
        for (ActionPtr const& action : {first, second})
            EXPECT_EQ(arrow(t, clip, action)->isPointActive(), c.active.count(action) == 1) << c.tick;
    }
    // Selecting one of its actions selects the clip indirectly.
    t.p.selection->deselectAll();
    EXPECT_EQ(activeAt(130), Active{});
    t.p.selection->selectObject(SelectedObject(first));
    EXPECT_EQ(activeAt(131), Active{first});
}

// A clip without animations hears nothing of the selection; its first animation still shows its end
// point as the clip's selection is then.
TEST(ActionControllerTest, AClipsFirstAnimationShowsItsEndPointAsTheClipIsSelectedThen) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 100, 300);
    auto const other = t.place(ClipKind::Image, 1, 100, 300);
    t.playhead->setPlayheadTime(140);
    t.p.selection->selectMedia(clip);
    auto const first = t.p.addAction(clip, 10, 20);
    t.playhead->setPlayheadTime(141);
    EXPECT_EQ(t.arrows(clip).activeActions(), std::set<ActionPtr>{first});
    // The animation taken back, the clip deselected, then the animation back on the unselected clip.
    t.p.zu->undo();
    ASSERT_TRUE(t.arrows(clip).actionWidgets().empty());
    t.p.selection->deselectAll();
    t.p.selection->selectMedia(other);
    t.p.zu->redo();
    ASSERT_EQ(t.arrows(clip).actionWidgets().size(), 1u);
    t.playhead->setPlayheadTime(142);
    EXPECT_TRUE(t.arrows(clip).activeActions().empty());
    t.p.selection->selectMedia(clip);
    t.playhead->setPlayheadTime(143);
    EXPECT_EQ(t.arrows(clip).activeActions().size(), 1u);
    // Deselected with its animation: told at once.
    t.p.selection->deselectAll();
    EXPECT_TRUE(t.arrows(clip).activeActions().empty());
}

// The end ticks worked out while a clip was selected are kept while it is not; a move and its undo
// and redo made meanwhile still show on selecting it again, right away and as the playhead steps.
TEST(ActionControllerTest, EndPointsFollowAMoveUndoAndRedoMadeWhileTheClipWasDeselected) {
    TwoAnimations a;
    auto& selection = *a.t.p.selection;
    using Active = std::set<ActionPtr>;
    Active const first{a.first};
    Active const second{a.second};
    // The end points shown as the clip is selected again, before the playhead moves.
    auto const reselect = [&a, &selection] {
        selection.deselectAll();
        selection.selectMedia(a.clip);
        return a.t.arrows(a.clip).activeActions();
    };
    selection.selectMedia(a.clip);
    EXPECT_EQ(a.activeAt(140), first);
    EXPECT_EQ(a.activeAt(340), second);
    selection.deselectAll();
    EXPECT_EQ(a.activeAt(345), Active{});
    // Moved by 200 to 300 while deselected: the first action now ends at 330, the second starts at 350.
    a.t.p.zu->execute(VtMediaLib::MoveCmd::create(a.t.p.unifiedTrack(0), a.clip, 200));
    EXPECT_EQ(reselect(), first);
    EXPECT_EQ(a.activeAt(140), Active{});
    EXPECT_EQ(a.activeAt(355), Active{});
    selection.deselectAll();
    a.t.p.zu->undo();
    a.t.playhead->setPlayheadTime(340);
    EXPECT_EQ(reselect(), second);
    EXPECT_EQ(a.activeAt(140), first);
    selection.deselectAll();
    a.t.p.zu->redo();
    EXPECT_EQ(reselect(), Active{});
    EXPECT_EQ(a.activeAt(340), first);
    EXPECT_EQ(a.activeAt(400), second);
    // Deselected and selected again with nothing done between: the same end points.
    EXPECT_EQ(reselect(), second);
    EXPECT_EQ(a.activeAt(335), first);
}

// With every clip selected a playhead step reaches only the arrows whose end points change between the
// playhead's old and new tick: stepping into, along and out of a clip's animations tells it; a far
// clip is not told until the playhead reaches its animation, and its end point is right then.
TEST(ActionControllerTest, APlayheadStepTellsOnlyTheClipsWhoseEndPointsItChanges) {
    TwoAnimations a;
    auto& t = a.t;
    auto const far = t.place(ClipKind::Image, 1, 5000, 300);
    auto const farAction = t.p.addAction(far, 10, 20);
    auto const still = t.place(ClipKind::Image, 2, 100, 300);
    t.p.selection->setSelectedMedia({a.clip, far, still});
    using Active = std::set<ActionPtr>;
    struct Step {
        long long tick;
        Active near;
        Active far;
        // Whether the clip's arrows were told of the step.
        bool nearTold;
        bool farTold;
    };
    std::vector<Step> const steps{
        Step{115, {}, {}, false, false},
        Step{130, {a.first}, {}, true, false},
        Step{149, {a.first}, {}, false, false},
        Step{150, {}, {}, true, false},
        Step{4999, {a.second}, {}, true, false},
        Step{5030, {a.second}, {farAction}, false, true},
        Step{5100, {a.second}, {farAction}, false, false},
        Step{120, {}, {}, true, true},
        Step{10000, {a.second}, {farAction}, true, true},
    };
    for (Step const& step : steps) {
        std::size_t const nearBefore = t.arrows(a.clip).playheadStepsTold();
        std::size_t const farBefore = t.arrows(far).playheadStepsTold();
        t.playhead->setPlayheadTime(step.tick);
        EXPECT_EQ(t.arrows(a.clip).activeActions(), step.near) << step.tick;
        EXPECT_EQ(t.arrows(far).activeActions(), step.far) << step.tick;
        EXPECT_EQ(t.arrows(a.clip).playheadStepsTold() - nearBefore, step.nearTold ? 1u : 0u) << step.tick;
        EXPECT_EQ(t.arrows(far).playheadStepsTold() - farBefore, step.farTold ? 1u : 0u) << step.tick;
        EXPECT_EQ(arrow(t, far, farAction)->isPointActive(), !step.far.empty()) << step.tick;
    }
    // Deselected, none follows the playhead any more.
    t.p.selection->deselectAll();
    std::size_t const nearBefore = t.arrows(a.clip).playheadStepsTold();
    std::size_t const farBefore = t.arrows(far).playheadStepsTold();
    for (long long const tick : {130, 5030, 0})
        t.playhead->setPlayheadTime(tick);
    EXPECT_EQ(t.arrows(a.clip).playheadStepsTold(), nearBefore);
    EXPECT_EQ(t.arrows(far).playheadStepsTold(), farBefore);
    EXPECT_TRUE(t.arrows(far).activeActions().empty());
}

// A controller of its own, with an edit-mode flag of the test's and no dispatcher, as a clip's
// controllers are made without one.
TEST(ActionControllerTest, InTheEditModeEveryActionOfASelectedClipIsActiveWhereverThePlayheadIs) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 100, 300);
    auto const first = t.p.addAction(clip, 10, 20);
    auto const second = t.p.addAction(clip, 50, 20);
    auto const editMode = std::make_shared<SharedValue<bool>>(false);
    ActionController own(clip, t.p.zu, &t.clips(), t.hub, t.p.selection, nullptr, editMode, t.playhead);
    t.playhead->setPlayheadTime(115);
    t.p.selection->selectMedia(clip);
    EXPECT_TRUE(own.activeActions().empty());
    editMode->value = true;
    editMode->notify();
    EXPECT_EQ(own.activeActions(), (std::set<ActionPtr>{first, second}));
    t.playhead->setPlayheadTime(160);
    EXPECT_EQ(own.activeActions(), (std::set<ActionPtr>{first, second}));
    t.p.selection->deselectAll();
    EXPECT_TRUE(own.activeActions().empty());
    editMode->value = false;
    editMode->notify();
    t.p.selection->selectMedia(clip);
    t.playhead->setPlayheadTime(130);
    EXPECT_EQ(own.activeActions(), (std::set<ActionPtr>{first}));
}

TEST(ActionControllerTest, GrabZonesAreAOneTwelfthOfTheArrowBetweenOneAndEightPixels) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 0, 3000);
    auto const action = t.p.addAction(clip, 100, 1000);
    ActionWidget* const widget = arrow(t, clip, action);
    ASSERT_NE(widget, nullptr);
    enum Kind { Left, Right, Move };
    struct Case {
        double width;
        double x;
        Kind kind;
    };
    // 60 px: zone 5, trims within 6; 6 px: zone 1 (not 0), trims within 2; 200 px: zone 8.
    for (Case const& c : {Case{60, 6, Left}, Case{60, 7, Move}, Case{60, 53, Move}, Case{60, 54, Right},
                          Case{6, 2, Left}, Case{6, 3, Move}, Case{6, 4, Right}, Case{200, 9, Left},
                          Case{200, 10, Move}, Case{200, 191, Right}}) {
        widget->setGeometry(Rect(0, widget->geometry().y(), c.width, widget->height()));
        MouseEvent press(c.x, 5, 0, 0.0, 1, 1);
        ASSERT_TRUE(t.arrows(clip).mousePressEvent(widget, &press));
        TrimEffectState* const state = t.arrows(clip).mouseState();
        Kind const made = dynamic_cast<TrimEffectLeftEndState*>(state)    ? Left
                          : dynamic_cast<TrimEffectRightEndState*>(state) ? Right
                                                                          : Move;
        EXPECT_EQ(made, c.kind) << c.width << " at " << c.x;
        t.arrows(clip).mouseReleaseEvent(widget, &press);
    }
}

TEST(ActionControllerTest, ADoubleClickPutsThePlayheadAtTheActionsEndAndStillStartsAGesture) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 100, 3000);
    auto const action = t.p.addAction(clip, 100, 1000);
    ActionWidget* const widget = arrow(t, clip, action);
    MouseEvent press(2, 5, 0, 0.0, 2, 1);
    EXPECT_TRUE(widget->mouseDown(&press));
    EXPECT_EQ(t.playhead->playheadTime(), 1200);
    EXPECT_NE(t.arrows(clip).mouseState(), nullptr);
    EXPECT_TRUE(t.p.selection->isSelected(action));
    widget->mouseUp(&press);
    EXPECT_EQ(t.arrows(clip).mouseState(), nullptr);
}

TEST(ActionControllerTest, AnArrowMovedAndTrimmedIsOneUndoStepEach) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 0, 3000);
    auto const action = t.p.addAction(clip, 100, 400);
    ActionWidget* const widget = arrow(t, clip, action);
    auto const dragTo = [&](double pressGlobalX, double offset) {
        MouseEvent drag(widget->mapFromGlobal(Point(pressGlobalX + offset, 0)).x(), 5,
                        DrawerTimeline::kCommand, 0.0, 1, 1);
        widget->mouseDragged(&drag);
    };

    // A move from the arrow's body, which the headless arrow does not take itself.
    MouseEvent body(widget->width() / 2, 5, 0, 0.0, 1, 1);
    double const bodyX = widget->mapToGlobal(body.pos()).x();
    ASSERT_TRUE(t.arrows(clip).mousePressEvent(widget, &body));
    auto const beforeMove = t.p.snapshot();
    for (long long ticks : {10, 20, 40})
        dragTo(bodyX, t.pixels(ticks));
    widget->mouseUp(&body);
    EXPECT_EQ(action->parametricTimeRange(), VtMediaLib::Range<SafeRational>(140, 400));
    EXPECT_EQ(widget->geometry().x(), t.pixels(140));
    t.p.expectReplays(beforeMove);

    // A trim of its end from the head grip, driven through the arrow.
    MouseEvent head(widget->width() - 2, 5, 0, 0.0, 1, 1);
    double const headX = widget->mapToGlobal(head.pos()).x();
    ASSERT_TRUE(widget->mouseDown(&head));
    ASSERT_NE(dynamic_cast<TrimEffectRightEndState*>(t.arrows(clip).mouseState()), nullptr);
    auto const beforeTrim = t.p.snapshot();
    dragTo(headX, t.pixels(25));
    dragTo(headX, t.pixels(50));
    widget->mouseUp(&head);
    EXPECT_EQ(action->parametricTimeRange(), VtMediaLib::Range<SafeRational>(140, 450));
    EXPECT_EQ(widget->geometry().width(), t.pixels(450));
    // The playhead followed the dragged end.
    EXPECT_EQ(t.playhead->playheadTime(), 590);
    t.p.expectReplays(beforeTrim);
}

TEST(ActionControllerTest, ASnapProviderOffersBothEndsOfEveryActionNotLeftOut) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 100, 3000);
    auto const a = t.p.addAction(clip, 10, 20);
    auto const b = t.p.addAction(clip, 50, 20);
    auto const c = t.p.addAction(clip, 90, 20);
    ActionSnapLocationProvider const provider(clip, nullptr, t.p.zu->actionBin(), {b});
    ASSERT_EQ(provider.numberOfSnapLocations(), 4);
    std::vector<long long> locations;
    for (int i = 0; i < provider.numberOfSnapLocations(); ++i)
        locations.push_back(provider.snapLocation(i));
    EXPECT_EQ(locations, (std::vector<long long>{110, 130, 190, 210}));
    // A clip without actions offers the fallback clip's, at its own start.
    auto const empty = t.place(ClipKind::Image, 1, 1000, 300);
    ActionSnapLocationProvider const fallback(empty, clip, t.p.zu->actionBin(), {a, c});
    ASSERT_EQ(fallback.numberOfSnapLocations(), 2);
    EXPECT_EQ(fallback.snapLocation(0), 1050);
    // Snapping a range near an action's end, and not with Command held.
    long long const threshold = t.hub->durationForLength(8.0);
    for (long const modifiers : {0L, DrawerTimeline::kCommand}) {
        long long const snapped = ActionSnapLocationProvider::snapActionRangeToGuides(
            VtMediaLib::Range<long long>(132, 40), 0, static_cast<double>(threshold), modifiers, clip, t.p.zu,
            {a}, t.hub);
        EXPECT_EQ(snapped, modifiers == 0 ? 130 : 132);
    }
}

TEST(ActionControllerTest, AFactoryThatMakesNoArrowLeavesTheActionWithoutOneUntilTheNextUpdate) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 0, 300);
    VtEditorTest::HeadlessWidgetFactory::instance().refusesClipModifierWidgets = true;
    auto const action = t.p.addAction(clip, 10, 20);
    EXPECT_EQ(arrow(t, clip, action), nullptr);
    // With no arrow there is no end point to show either.
    t.p.selection->selectMedia(clip);
    t.playhead->setPlayheadTime(40);
    EXPECT_TRUE(t.arrows(clip).activeActions().empty());
    VtEditorTest::HeadlessWidgetFactory::instance().refusesClipModifierWidgets = false;
    t.arrows(clip).updateWidgets();
    ASSERT_NE(arrow(t, clip, action), nullptr);
    EXPECT_EQ(t.arrows(clip).activeActions(), std::set<ActionPtr>{action});
}
