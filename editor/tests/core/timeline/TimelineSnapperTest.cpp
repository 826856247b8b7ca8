// Where dragged ranges snap on a real project's timeline: clip edges, the edges of actions, effects
// and edge transitions inside clips, markers while the rail is open, the playhead and a caller's own
// positions, each left out when the dragged objects are its own.
#include "editor/core/timeline/TimelineSnapper.h"

#include "actionlib/EdgeTransitionBin.h"
#include "actionlib/TransitionDescription.h"
#include "actionlib/commands/AddTransitionCmd.h"
#include "core/timeline/SnapWindow.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/timeline/SnapLocationProvider.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parser/KeyFrameCmdInstances.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/MediaFaces.h"
#include "medialib/timeline/Timeline.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

using namespace VtEditor;
using VtEditorTest::Positions;
using VtEditorTest::SnapWindow;
using VtMediaLib::Range;
using VtTest::ClipKind;

namespace {

using Points = std::set<long long>;

// The result is the range's start after the shift, even when its end did the snapping. With points
// 98 and 151 and the range 100 to 150, the end is 1 tick away and the start 2, so the range moves
// by 1 to 101. With 98 and 152 both are 2 away and the start decides: 98. With only 153 the end
// alone is in reach, 3 ticks off, which gives 103.
TEST(TimelineSnapperTest, TheNearestPointWinsTiesGoToTheEarlierPointAndToTheStart) {
    struct Case {
        Points points;
        long long start;
        long long duration;
        long long snapped;
    };
    // A single edge at 100 within 5 ticks; then a range (100, 50) whose end point is nearer or
    // only as near as its start's; the window includes T − 5 and leaves out T + 5.
    for (Case const& c :
         {Case{{95, 103}, 100, 0, 103}, Case{{97, 103}, 100, 0, 97}, Case{{98, 151}, 100, 50, 101},
          Case{{98, 152}, 100, 50, 98}, Case{{95}, 100, 0, 95}, Case{{105}, 100, 0, 100},
          Case{{}, 100, 50, 100}, Case{{10, 1000}, 100, 50, 100}, Case{{153}, 100, 50, 103}}) {
        // Names the failing case, as all of them go through the same expectation.
        SCOPED_TRACE(testing::Message() << c.start << "+" << c.duration << " → " << c.snapped);
        EXPECT_EQ(TimelineSnapper::snapRangeToPoints(c.points, Range<long long>(c.start, c.duration), 5),
                  c.snapped);
    }
}

TEST(TimelineSnapperTest, ADraggedEdgeSnapsToTheNearestClipEdgeAndShowsWhereItSnapped) {
    SnapWindow w;
    w.place(ClipKind::Image, 0, 95, 8);
    w.place(ClipKind::Video, 2, 300, 40);
    EXPECT_EQ(w.points(), (Points{95, 103, 300, 340}));

    // Both edges of the clip at 95 are in reach, 5 ticks back and 3 ticks on, so the nearer one at
    // 103 wins.
    EXPECT_EQ(w.snapper.snapRangeToGuides(Range<long long>(100, 0), 100, 5, {}, true, {}), 103);
    // The snapper remembers the last snap: it reports the point landed on, not the time that was
    // asked for.
    EXPECT_TRUE(w.snapper.hasSnapAtTime(103));
    EXPECT_FALSE(w.snapper.hasSnapAtTime(100));
    // A clip of 40 ticks dragged to 262 ends at 302: its end snaps onto the other clip's start.
    EXPECT_EQ(w.snapper.snapRangeToGuides(Range<long long>(262, 40), 262, 5, {}, true, {}), 260);
}

TEST(TimelineSnapperTest, ThePlayheadIsAPointUnlessIgnored) {
    SnapWindow w;
    w.place(ClipKind::Image, 0, 95, 8);
    w.playhead->setPlayheadTime(99);
    // The playhead is 1 tick from 100 and the clip edge 3, so the playhead wins. The same call
    // with the flag set to true falls back to the edge at 103.
    EXPECT_EQ(w.snapper.snapRangeToGuides(Range<long long>(100, 0), 100, 5, {}, false, {}), 99);
    EXPECT_EQ(w.snapper.snapRangeToGuides(Range<long long>(100, 0), 100, 5, {}, true, {}), 103);
    // The second call replaced the result of the first, so the earlier snap at 99 no longer shows.
    EXPECT_FALSE(w.snapper.hasSnapAtTime(99));
}

TEST(TimelineSnapperTest, AProjectWithoutJoinedTracksSnapsOnlyToThePlayheadAndTheCallersPoints) {
    VtEditorTest::EditorProject p;
    p.movie(0, 100, 60);
    auto const playhead = std::make_shared<VtRenderLib::SharedPlayheadData>();
    playhead->setPlayheadTime(40);
    TimelineSnapper snapper(p.zu, playhead, std::make_shared<SharedValue<bool>>(true));
    Positions mine({7, 1234});
    // The movie spans 100 to 160 yet adds neither edge. The playhead at 40 lands between the two
    // positions of the caller, as the points form a sorted set.
    snapper.refreshSnapPoints({}, false, {&mine});
    EXPECT_EQ(snapper.snapPoints(), (Points{7, 40, 1234}));
    // Without playhead data nothing stands for it.
    TimelineSnapper withoutPlayhead(p.zu, nullptr, nullptr);
    // The flag still asks for the playhead here, so the empty result comes from the null pointer
    // and not from ignoring it.
    withoutPlayhead.refreshSnapPoints({}, false, {});
    EXPECT_TRUE(withoutPlayhead.snapPoints().empty());
}

TEST(TimelineSnapperTest, TheDraggedClipGivesNoPointsOfItsOwnOrOfWhatItHolds) {
    SnapWindow w;
    auto const dragged = w.place(ClipKind::Image, 0, 100, 100);
    // The action starts 20 ticks into the clip and lasts 30, which puts its edges at 120 and 150
    // on the timeline. They vanish together with the clip's own edges once the clip is dragged.
    w.p.addAction(dragged, 20, 30);
    auto const other = w.place(ClipKind::Image, 1, 400, 50);
    EXPECT_EQ(w.points(), (Points{100, 120, 150, 200, 400, 450}));
    EXPECT_EQ(w.points({SelectedObject(dragged)}), (Points{400, 450}));
    EXPECT_EQ(w.points({SelectedObject(dragged), SelectedObject(other)}), Points{});
}

TEST(TimelineSnapperTest, ActionEdgesInsideTheClipArePointsThoseOnItsEdgesAddNothing) {
    SnapWindow w;
    auto const clip = w.place(ClipKind::Image, 0, 100, 100);
    w.p.addAction(clip, 0, 10);
    auto const inside = w.p.addAction(clip, 20, 30);
    w.p.addAction(clip, 60, 40);
    // The first action starts on the clip's start and the last one ends on its end, so 100 and 200
    // appear once each and only 110 and 160 are new from these two.
    EXPECT_EQ(w.points(), (Points{100, 110, 120, 150, 160, 200}));
    // The dragged action leaves its own edges out.
    EXPECT_EQ(w.points({SelectedObject(inside)}), (Points{100, 110, 160, 200}));
}

TEST(TimelineSnapperTest, EffectEdgesComeInTheClipsTime) {
    SnapWindow w;
    // A movie clip at tick 100 showing its file from tick 30: parameter time p is clip time p − 30.
    auto const clip = w.place(ClipKind::Video, 0, 100, 60);
    auto const effect = std::make_shared<VtMediaLib::GenericEffect>(
        VtMediaLib::EffectDef::glowEffectName, std::weak_ptr<VtMediaLib::ThreadSafe const>(w.p.zu));
    // The range is in parameter time, 40 to 50. Less the 30 ticks the clip starts into its file
    // this is 10 to 20 in the clip, and with the clip at 100 the points are 110 and 120.
    effect->setParameterRange(
        Range<VtMediaLib::RationalTime>(VtMediaLib::RationalTime(40), VtMediaLib::RationalTime(10)));
    w.p.kinds.execute(VtMediaLib::AddEffectCmd::create(
        std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip), effect));
    EXPECT_EQ(w.points(), (Points{100, 110, 120, 160}));
    // The pointer is converted to the effect base type before it is wrapped as a selection. The
    // clip is not selected, so its own edges stay.
    EXPECT_EQ(w.points({SelectedObject(std::shared_ptr<VtMediaLib::Effect const>(effect))}),
              (Points{100, 160}));
}

TEST(TimelineSnapperTest, EdgeTransitionsEndWhereTheyMeetTheClipsMiddle) {
    SnapWindow w;
    auto const clip = w.place(ClipKind::Image, 0, 0, 100);
    ZuMediaLib::TransitionDescription fade;
    fade.addModifier(ZuMediaLib::TransitionDescription::ModifierDescription(
        "opacity", VtMediaLib::FadeInFunc(), VtMediaLib::FadeOutFunc()));
    // The two transition commands are given a non-const pointer to the clip, hence the cast.
    auto const owned = std::const_pointer_cast<VtMediaLib::Media>(clip);
    w.p.zu->execute(ZuMediaLib::AddLeftTransitionCmd::create(owned, "Visual", fade, 20));
    w.p.zu->execute(ZuMediaLib::AddRightTransitionCmd::create(owned, "Visual", fade, 30));
    auto const bin = w.p.zu->videoEdgeTransitionBin();
    // This comes after both commands, so that the bin makes its transitions from a clip that has
    // both, and before the left one is looked up below.
    bin->createEdgeTransitionsForMedia(clip);
    // The left transition runs from 0 to 20 and the right one covers the last 30 ticks of 100, so
    // it starts at 70. Their outer ends fall on the clip's edges.
    EXPECT_EQ(w.points(), (Points{0, 20, 70, 100}));
    SelectedObject const left(
        std::shared_ptr<ZuMediaLib::EdgeTransition const>(bin->leftEdgeTransitionForMedia(clip)));
    // Only 20 goes: 0 is also the clip's start, which is not being dragged.
    EXPECT_EQ(w.points({left}), (Points{0, 70, 100}));
}

TEST(TimelineSnapperTest, MarkersArePointsOnlyWhileTheRailIsOpen) {
    SnapWindow w;
    auto const clip = w.place(ClipKind::Image, 0, 100, 100);
    auto const& faces = dynamic_cast<VtMediaLib::MediaFaces const&>(*clip);
    w.p.zu->execute(VtMediaLib::AddParameterKeyFrameCmd<VtMediaLib::Parameter<std::string>>::create(
        clip, faces.toc(), VtMediaLib::SafeRational(30), "In the clip", 0));
    // The end is read from the timeline instead of written as a number, so the expectations hold
    // wherever it lies.
    long long const end = w.p.zu->timeline()->endTime();
    w.p.addMarker(40, "Chapter");
    w.p.addMarker(end, "The end");
    EXPECT_EQ(w.points(), (Points{100, 200}));

    // The rail's value is shared with the snapper and changed after the markers were added; the
    // next collection of points follows it. The key frame 30 ticks into the clip then counts at
    // 130.
    w.markerRail->value = true;
    EXPECT_EQ(w.points(), (Points{40, 100, 130, 200, end}));
    // A dragged marker does not snap to itself.
    auto const timeline = w.p.zu->timeline();
    // Key frames are looked up in parameter time, so the marker's timeline position has to be
    // converted first.
    auto const chapter = timeline->toc()->keyframeAtTime(
        timeline->toParameterTime(timeline->toc(), VtMediaLib::SafeRational(40)));
    ASSERT_TRUE(chapter);
    SelectedObject const dragged(SelectedKeyFrame<std::string>(chapter, timeline, timeline->toc()));
    // Only 40 is missing. The marker inside the clip and the one at the end still count, as the
    // selection names a single key frame.
    EXPECT_EQ(w.points({dragged}), (Points{100, 130, 200, end}));
}

TEST(TimelineSnapperTest, TheCallersPositionsAreAdded) {
    SnapWindow w;
    // Given out of order on purpose of the set: the points compare sorted. The object is passed by
    // address and has to outlive the calls.
    Positions mine({250, 7});
    EXPECT_EQ(w.points({}, true, {&mine}), (Points{7, 250}));
    // From 245 the position 250 is 5 ticks away, well within the 17 allowed, while 7 is far out of
    // reach.
    EXPECT_EQ(w.snapper.snapRangeToGuides(Range<long long>(245, 0), 245, 17, {}, true, {&mine}), 250);
}

} // namespace
