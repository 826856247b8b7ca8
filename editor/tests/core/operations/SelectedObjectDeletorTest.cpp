// Delete and ripple delete of the selection on real projects: the layout and markers after the
// edit, one undo step that brings back project and selection, redo, and a failing delete that
// leaves everything as it was.
#include "editor/core/operations/SelectedObjectDeletor.h"

#include "actionlib/ActionBin.h"
#include "editor/core/selection/SelectedRegion.h"
#include "editor/core/timeline/ClipSpeedEffect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace VtEditor;
using VtEditorTest::EditorProject;
using VtTest::ClipKind;
using VtTest::TrackFamily;

namespace {

using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

// The last number is a length, so picture(p, 0, 200, 100) covers 200..300, whereas region() takes
// an end.
MediaPtr picture(EditorProject& p, int track, long long start, long long duration) {
    return p.kinds.place(ClipKind::Image, track, start, duration);
}

// An exception from the deletor passes through to the caller; AFailingStepLeavesEverythingAsBefore
// depends on that.
void deleteSelection(EditorProject& p, bool ripple) {
    SelectedObjectDeletor deletor(p.zu, p.selection, ripple);
    p.selection->applyOperatorToSelectedObjects(deletor);
}

// Both numbers are timeline ticks, start and end. Every visual track goes into the region,
// whatever allTracks says, so the flag alone tells two regions of the same span apart.
std::shared_ptr<SelectedRegion const> region(EditorProject& p, long long start, long long end,
                                             bool allTracks) {
    std::vector<std::shared_ptr<VtMediaLib::Track const>> tracks;
    for (int i = 0; i < VtTest::RealKindsProject::kNumTracks; ++i)
        tracks.push_back(p.kinds.track(TrackFamily::Visual, i));
    return std::make_shared<SelectedRegion const>(start, end, tracks, allTracks);
}

} // namespace

// Two clips of one track are removed while a third behind them has to move for both, so the shifts
// must add up.
TEST(SelectedObjectDeletorTest, RippleDeleteClosesEachGapFromTheLatest) {
    EditorProject p;
    MediaPtr first = picture(p, 0, 0, 100);
    MediaPtr second = picture(p, 0, 200, 100);
    picture(p, 0, 400, 50);
    p.selection->selectMedias({first, second});
    // Taken after the clips are placed and selected, because expectOneUndoStep compares with this
    // state, selection included.
    auto const before = p.snapshot();

    deleteSelection(p, true);

    // Only the time of the deleted clips is closed: the last clip moves from 400 by 100 + 100 to
    // 200. The free stretches 100..200 and 300..400 were there before and stay, which leaves 200
    // empty ticks in front of it. The layout has one bracket per track.
    EXPECT_EQ(p.kinds.layout(TrackFamily::Visual), "[200..250 ][][]");
    EXPECT_EQ(p.selection->numSelectedObjects(), 0);
    p.expectOneUndoStep(before);
}

TEST(SelectedObjectDeletorTest, PlainDeleteLeavesTheGaps) {
    EditorProject p;
    MediaPtr first = picture(p, 0, 0, 100);
    picture(p, 0, 200, 100);
    p.selection->selectMedia(first);
    auto const before = p.snapshot();

    deleteSelection(p, false);

    EXPECT_EQ(p.kinds.layout(TrackFamily::Visual), "[200..300 ][][]");
    p.expectOneUndoStep(before);
}

TEST(SelectedObjectDeletorTest, RippleDeleteOfARegionOverAllTracksMovesTheMarkers) {
    struct Case {
        bool allTracks;
        std::vector<long long> markers;
    };
    // The region covers the same tracks in both cases, so the expected layout is shared and only
    // the markers differ.
    for (Case const& c : {Case{true, {50, 150}}, Case{false, {50, 150, 250}}}) {
        SCOPED_TRACE(c.allTracks ? "over all tracks" : "on its tracks only");
        EditorProject p;
        picture(p, 0, 0, 300);
        picture(p, 1, 150, 100);
        for (long long tick : {50, 150, 250})
            p.addMarker(tick, "chapter");
        p.selection->selectObject(region(p, 100, 200, c.allTracks));
        auto const before = p.snapshot();

        deleteSelection(p, true);

        // Track 0 is cut into 0..100 and 200..300, and the second piece moves back by 100 to
        // 100..200. On track 1 the clip 150..250 loses its first 50 ticks, and the remaining
        // 200..250 moves to 100..150.
        EXPECT_EQ(p.kinds.layout(TrackFamily::Visual), "[0..100 100..200 ][100..150 ][]");
        // With the flag set, the marker at 150 lies in the region and goes, and the one at 250
        // moves to 150, so the 150 left is the former 250. Without the flag no marker is touched,
        // although the clips still move.
        EXPECT_EQ(p.markerTicks(), c.markers);
        p.expectOneUndoStep(before);
    }
}

TEST(SelectedObjectDeletorTest, PlainDeleteOfARegionCutsAndLeavesTheGap) {
    EditorProject p;
    picture(p, 0, 0, 300);
    p.addMarker(250, "chapter");
    p.selection->selectObject(region(p, 100, 200, true));
    auto const before = p.snapshot();

    deleteSelection(p, false);

    EXPECT_EQ(p.kinds.layout(TrackFamily::Visual), "[0..100 200..300 ][][]");
    // Nothing moves in a plain delete, so a marker behind the region keeps its tick even though
    // the region spans all tracks.
    EXPECT_EQ(p.markerTicks(), std::vector<long long>{250});
    p.expectOneUndoStep(before);
}

// Deleting a clip takes its actions and effects along; the selected action or effect of the same
// clip then finds nothing left to remove, and the delete still succeeds as one step.
TEST(SelectedObjectDeletorTest, AClipWithItsOwnSelectedActionAndEffectGoesOnce) {
    for (bool ripple : {false, true}) {
        SCOPED_TRACE(ripple ? "ripple" : "plain");
        EditorProject p;
        MediaPtr clip = picture(p, 0, 0, 100);
        MediaPtr other = picture(p, 1, 0, 100);
        auto action = p.addAction(clip, 10, 20);
        auto otherAction = p.addAction(other, 10, 20);
        auto effect = p.addEffect(clip, "Glow");
        ASSERT_TRUE(action);
        // otherAction belongs to a clip that is not selected, so it has to be removed by its own
        // visit, while action already goes with its clip.
        p.selection->selectObjects({clip, action, effect, otherAction});
        auto const before = p.snapshot();

        ASSERT_NO_THROW(deleteSelection(p, ripple));

        // The track link is a weak pointer, empty once the clip is off its track. The test's own
        // pointer keeps the clip alive to be asked.
        EXPECT_FALSE(clip->parentTrack().lock());
        EXPECT_FALSE(p.zu->actionBin()->containsAction(otherAction));
        EXPECT_TRUE(other->parentTrack().lock());
        p.expectOneUndoStep(before);
        // The check above ends with the delete redone, so it takes another undo to see that both
        // actions are back in the bin.
        p.zu->undo();
        EXPECT_TRUE(p.zu->actionBin()->containsAction(action));
        EXPECT_TRUE(p.zu->actionBin()->containsAction(otherAction));
    }
}

TEST(SelectedObjectDeletorTest, ActionsEffectsAndMarkersGoTogether) {
    EditorProject p;
    MediaPtr clip = picture(p, 0, 0, 100);
    auto action = p.addAction(clip, 10, 20);
    auto effect = p.addEffect(clip, "Glow");
    p.addMarker(40, "chapter");
    auto const timeline = p.zu->timeline();
    auto const markers = timeline->toc();
    // A marker is a keyframe of the timeline's toc, so it is selected as that keyframe together
    // with its timeline and parameter.
    p.selection->selectObjects(
        {action, effect,
         SelectedKeyFrame<std::string>(markers->keyframeAtTime(markers->firstKeyFrameTime()), timeline,
                                       markers)});
    auto const before = p.snapshot();

    deleteSelection(p, false);

    EXPECT_FALSE(p.zu->actionBin()->containsAction(action));
    EXPECT_EQ(std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip)->numEffects(), 0);
    EXPECT_TRUE(p.markerTicks().empty());
    // Removing everything attached to the clip must not take the clip itself, which was not
    // selected.
    EXPECT_TRUE(clip->parentTrack().lock());
    p.expectOneUndoStep(before);
}

// A step that fails after others ran takes the whole delete back: a selected track, or a region
// the model cannot cut (before, a failed cut was only printed and the delete went on as a success).
TEST(SelectedObjectDeletorTest, AFailingStepLeavesEverythingAsBefore) {
    struct Case {
        char const* name;
        bool ripple;
        bool track;
    };
    for (Case const& c : {Case{"a selected track", false, true}, Case{"a selected track", true, true},
                          Case{"a region without tracks", false, false}}) {
        SCOPED_TRACE(std::string(c.name) + (c.ripple ? ", ripple" : ", plain"));
        EditorProject p;
        MediaPtr clip = picture(p, 0, 0, 100);
        picture(p, 0, 200, 100);
        p.addMarker(250, "chapter");
        // Selecting adds to the selection, so this deletable clip stands beside the object that
        // fails; its removal is what has to be taken back.
        p.selection->selectMedia(clip);
        if (c.track)
            p.selection->selectObject(p.kinds.track(TrackFamily::Visual, 1));
        else
            p.selection->selectObject(std::make_shared<SelectedRegion const>(
                150, 200, std::vector<std::shared_ptr<VtMediaLib::Track const>>{}, true));
        auto const before = p.snapshot();

        EXPECT_ANY_THROW(deleteSelection(p, c.ripple));

        p.expectUnchanged(before);
        EXPECT_TRUE(clip->parentTrack().lock());
    }
}

TEST(SelectedObjectDeletorTest, TheTesterFollowsTheRippleFlag) {
    EditorProject p;
    MediaPtr clip = picture(p, 0, 0, 100);
    MediaPtr offTrack = picture(p, 1, 0, 100);
    auto action = p.addAction(clip, 10, 20);
    auto effect = p.addEffect(clip, "Glow");
    auto emptyRegion = region(p, 500, 600, false);
    auto fullRegion = region(p, 50, 60, false);
    // The clip leaves its track before the table is tested, while offTrack still holds it and it
    // can be selected.
    p.kinds.edit([&](VtMediaLib::CommandHandler& handler) {
        handler.removeMedia(p.kinds.track(TrackFamily::Visual, 1), offTrack);
    });
    struct Case {
        char const* name;
        SelectedObject object;
        bool plain;
        bool ripple;
    };
    // An action can only be deleted plainly. The region 500..600 holds no clip, so a plain delete
    // has nothing to cut there, but a ripple delete is still offered; 50..60 lies inside the first
    // clip and suits both.
    std::vector<Case> const cases = {
        {"clip", clip, true, true},
        {"clip off its track", offTrack, false, false},
        {"track", p.kinds.track(TrackFamily::Visual, 0), false, false},
        {"action", action, true, false},
        {"effect", effect, true, true},
        {"clip speed", std::shared_ptr<ClipSpeedEffect const>(ClipSpeedEffect::create(clip)), true, true},
        {"empty region", emptyRegion, false, true},
        {"region", fullRegion, true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the objects of earlier cases would stay selected and be tested along with
        // the current one.
        p.selection->deselectAll();
        p.selection->selectObject(c.object);
        SelectedObjectDeletableTester plain(p.zu, false);
        SelectedObjectDeletableTester ripple(p.zu, true);
        EXPECT_EQ(p.selection->testSelectedObjects(plain), c.plain);
        EXPECT_EQ(p.selection->testSelectedObjects(ripple), c.ripple);
    }
}
