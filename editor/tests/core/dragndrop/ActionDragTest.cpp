// Actions dragged over real clips: where the applier puts an action among the clip's actions and how
// long it may be, the live action following the mouse through the drag controller, merging with an
// action under the mouse, copies on the other selected clips, the playhead at the dropped action's
// end, and no action placed where the clip has no room.
#include "DragTimeline.h"
#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ActionDescription.h"
#include "actionlib/Modifier.h"
#include "actionlib/ZuProject.h"
#include "editor/core/dragndrop/ActionDragObject.h"
#include "editor/core/dragndrop/DraggedActionApplier.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/timeline/Media.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using VtEditor::DraggedActionApplier;
using VtEditor::Point;
using VtEditorTest::DragTimeline;
using VtEditorTest::MediaPtr;
using VtTest::ClipKind;

namespace {

ZuMediaLib::ActionDescription opacity() {
    ZuMediaLib::ActionDescription description;
    description.addParameterRange(
        ZuMediaLib::ActionDescription::RangeDescription("opacity", ZuMediaLib::OrigToModified(), "0.25"));
    return description;
}

// Each action of the clip as (start, end) ticks of clip time.
std::vector<std::pair<long long, long long>> actionsOn(DragTimeline& t, MediaPtr const& clip) {
    std::vector<std::pair<long long, long long>> ranges;
    auto const actions = t.p.zu->actionBin()->mediasActions(clip);
    for (auto const& action : *actions) {
        auto const r = action->parametricTimeRange();
        ranges.emplace_back(VtMediaLib::RationalUtil::toVtTime(r.start()),
                            VtMediaLib::RationalUtil::toVtTime(r.start() + r.duration()));
    }
    return ranges;
}

DraggedActionApplier::ActionList listOf(DragTimeline& t, MediaPtr const& clip) {
    return *t.p.zu->actionBin()->mediasActions(clip);
}

} // namespace

TEST(ActionDragTest, AnActionKeepsClearOfTheClipsEndAndItsOtherActions) {
    DragTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 0, 100);
    auto const none = listOf(t, clip);
    EXPECT_EQ(DraggedActionApplier::adjustActionTime(90, -1000, nullptr, 30, none, 100), 69);
    EXPECT_EQ(DraggedActionApplier::adjustActionTime(-5, -1000, nullptr, 30, none, 100), 0);
    EXPECT_EQ(DraggedActionApplier::adjustActionTime(0, -1000, nullptr, 120, none, 100), 0);
    EXPECT_EQ(DraggedActionApplier::adjustActionDuration(0, 120, none, 100, nullptr), 100);

    t.p.addAction(clip, 40, 20);
    auto const one = listOf(t, clip);
    EXPECT_EQ(DraggedActionApplier::adjustActionTime(50, -1000, nullptr, 20, one, 100), 61);
    EXPECT_EQ(DraggedActionApplier::adjustActionTime(30, -1000, nullptr, 20, one, 100), 19);
    t.p.addAction(clip, 10, 15);
    auto const two = listOf(t, clip);
    long long const start = DraggedActionApplier::adjustActionTime(30, -1000, nullptr, 20, two, 100);
    EXPECT_EQ(start, 26);
    EXPECT_EQ(DraggedActionApplier::adjustActionDuration(start, 20, two, 100, nullptr), 13);
}

TEST(ActionDragTest, NoActionIsPlacedWhereTheClipHasNoRoomLeft) {
    DragTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 0, 3000);
    t.p.addAction(clip, 2900, 99);
    auto const before = t.snapshot();
    DraggedActionApplier applier(t.p.zu, &t.timeline());
    // Zoomed out, two pixels left of the mouse lie some 210 ticks: the wished start lands in the
    // clip's last action, and just after it no room is left.
    EXPECT_FALSE(applier.updateDraggedAction(opacity(), 30, t.p.zu->actionBin(), clip, 2990, 3200, 0, {}));
    EXPECT_EQ(actionsOn(t, clip), (std::vector<std::pair<long long, long long>>{{2900, 2999}}));
    t.p.expectUnchanged(before);
    // A gap of one tick between two actions is no room either.
    auto const other = t.p.placeOnUnified(ClipKind::Image, 1, 0, 100);
    t.p.addAction(other, 10, 10);
    t.p.addAction(other, 22, 40);
    auto const gap = t.snapshot();
    EXPECT_FALSE(applier.updateDraggedAction(opacity(), 30, t.p.zu->actionBin(), other, 45, 45 + 300, 0, {}));
    EXPECT_EQ(actionsOn(t, other).size(), 2u);
    t.p.expectUnchanged(gap);
}

TEST(ActionDragTest, ADraggedActionFollowsTheMouseAndTheDropPutsThePlayheadAtItsEnd) {
    DragTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 100, 300);
    auto const before = t.snapshot();
    auto const object =
        std::make_shared<VtEditor::ActionDragObject>(&t.drags, opacity(), t.p.zu->actionBin(), 30, t.p.zu);
    t.drags.startDrag(nullptr, object, nullptr);
    EXPECT_TRUE(t.moveTo(t.pointAt(250, 0)));
    auto placed = actionsOn(t, clip);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].second - placed[0].first, 30);
    EXPECT_NEAR(placed[0].second, 150, 6);
    EXPECT_TRUE(t.moveTo(t.pointAt(330, 0)));
    placed = actionsOn(t, clip);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_NEAR(placed[0].second, 230, 6);
    // Off the clip the action goes; back on, a new one is placed.
    EXPECT_FALSE(t.moveTo(t.pointAt(800, 0)));
    EXPECT_TRUE(actionsOn(t, clip).empty());
    EXPECT_TRUE(t.moveTo(t.pointAt(330, 0)));
    t.release(t.pointAt(330, 0));
    placed = actionsOn(t, clip);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(t.window.playhead->playheadTime(), 100 + placed[0].second);
    t.p.expectReplays(before);
}

TEST(ActionDragTest, OverAnExistingActionTheDragMergesAndAddsNothing) {
    DragTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 100, 300);
    t.p.addAction(clip, 100, 50);
    auto const before = t.snapshot();
    auto const object =
        std::make_shared<VtEditor::ActionDragObject>(&t.drags, opacity(), t.p.zu->actionBin(), 30, t.p.zu);
    t.drags.startDrag(nullptr, object, nullptr);
    // The probe (the mouse time less the duration, in clip time) falls inside [100, 150].
    EXPECT_TRUE(t.moveTo(t.pointAt(100 + 130 + 30, 0)));
    EXPECT_EQ(actionsOn(t, clip).size(), 1u);
    t.release(t.pointAt(100 + 130 + 30, 0));
    EXPECT_EQ(t.window.playhead->playheadTime(), 100 + 150);
    // Nothing was added: no empty undo step is left either.
    t.p.expectUnchanged(before);
}

TEST(ActionDragTest, TheOtherSelectedClipsGetCopiesAtTheSameMomentThatLeaveWithTheAction) {
    DragTimeline t;
    auto const first = t.p.placeOnUnified(ClipKind::Image, 0, 100, 300);
    auto const second = t.p.placeOnUnified(ClipKind::Image, 1, 50, 300);
    t.p.selection->selectMedia(first);
    t.p.selection->selectMedia(second);
    auto const before = t.snapshot();
    auto const object =
        std::make_shared<VtEditor::ActionDragObject>(&t.drags, opacity(), t.p.zu->actionBin(), 30, t.p.zu);
    t.drags.startDrag(nullptr, object, nullptr);
    t.moveTo(t.pointAt(250, 0));
    auto const placed = actionsOn(t, first);
    auto const copied = actionsOn(t, second);
    ASSERT_EQ(placed.size(), 1u);
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].first, placed[0].first + 50);
    t.moveTo(t.pointAt(900, 2));
    EXPECT_TRUE(actionsOn(t, first).empty());
    EXPECT_TRUE(actionsOn(t, second).empty());
    t.moveTo(t.pointAt(250, 0));
    t.release(t.pointAt(250, 0));
    EXPECT_EQ(actionsOn(t, second).size(), 1u);
    t.p.expectReplays(before);
}

TEST(ActionDragTest, AZeroOrNegativeDurationIsOneTick) {
    DragTimeline t;
    for (long long duration : {0LL, -5LL}) {
        VtEditor::ActionDragObject const object(nullptr, opacity(), t.p.zu->actionBin(), duration, t.p.zu);
        EXPECT_EQ(object.duration(), 1);
    }
}

// A clip whose effect drawer is open stands over the track above its own: an action dragged onto the
// drawer goes to that clip, not to the clip of the track beneath the mouse.
TEST(ActionDragTest, AClipWithAnOpenEffectDrawerIsTheClipUnderTheMouseOverItsDrawer) {
    DragTimeline t;
    auto const lower = t.p.placeOnUnified(ClipKind::Image, 0, 100, 300);
    auto const upper = t.p.placeOnUnified(ClipKind::Image, 1, 100, 300);
    t.p.addEffect(lower, VtMediaLib::EffectDef::glowEffectName);
    t.timeline().mediaController()->toggleEffectDrawer(lower);
    ASSERT_TRUE(t.timeline().mediaController()->isEffectDrawerOpen(lower));
    VtEditor::Rect const drawn = t.widget(lower)->globalRect();
    // Inside the lifted widget, above its own track.
    Point const point(t.pointAt(250, 0).x(), drawn.top() + 2);
    ASSERT_FALSE(t.mixer().trackGlobalGeometry(0).contains(point));
    EXPECT_EQ(t.drop().mediaUnderMouse(point), lower);
    // Beside the lifted widget the track beneath counts.
    EXPECT_EQ(t.drop().mediaUnderMouse(t.pointAt(450, 1)), MediaPtr());
    EXPECT_EQ(t.drop().mediaUnderMouse(Point(t.pointAt(50, 1).x(), point.y())), MediaPtr());

    t.timeline().mediaController()->toggleEffectDrawer(lower);
    ASSERT_FALSE(t.timeline().mediaController()->isEffectDrawerOpen(lower));
    EXPECT_NE(t.drop().mediaUnderMouse(point), lower);
}
