// What the selection answers about itself on real projects: the clip lists with and without
// indirect selection, the region queries, saving and restoring, media operations, and the
// preceding, succeeding and select-all actions.
#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ActionDescription.h"
#include "actionlib/commands/AddActionCmd.h"
#include "editor/core/selection/SelectUtil.h"
#include "editor/core/selection/SelectedMediaOperation.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/effects/Effect.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace VtEditor;
using VtEditorTest::EditorProject;
using VtEditorTest::NotificationCount;
using VtTest::ClipKind;
using VtTest::TrackFamily;

namespace {

using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
using MediaList = ZuSelectedObjects::MediaList;

// Offers record what they were given; the clip named `failing` throws when applied.
class RecordingOperation : public SelectedMediaOperation {
public:
    using SelectedMediaOperation::SelectedMediaOperation;

    void apply(MediaPtr clip) override {
        // Throws before anything is recorded, so a failing clip shows up in `calls` as "can " with
        // no "apply " after it.
        if (clip == failing)
            throw std::runtime_error("this clip cannot be removed");
        calls += "apply ";
        // Runs through the base class, which lets the selection gather the removals of one
        // operation into one undo step or take them all back.
        execute(VtMediaLib::RemoveMediaCmd<VtMediaLib::Media>::create(clip->parentTrack().lock(), clip));
    }
    bool canApply(MediaPtr clip) const override {
        calls += "can ";
        // `refused` is null unless a test sets it, so by default each selected clip is accepted.
        return clip != refused;
    }
    void finalize() override { calls += "finalize"; }

    // Mutable because canApply() is const and still has to record its call. The order of the words
    // is what the tests compare.
    mutable std::string calls;
    MediaPtr refused;
    MediaPtr failing;
};

} // namespace

TEST(SelectionQueriesTest, AnEffectSelectsItsClipOnlyIndirectly) {
    EditorProject p;
    auto [picture, sound] = std::pair<MediaPtr, MediaPtr>(p.kinds.placeMovieWithSound(0, 0, 60));
    auto effect = p.addEffect(picture, "Glow");
    p.selection->selectObject(effect);

    // The effect leads to the picture, and the picture to the sound linked with it. With false,
    // neither step is taken and the list is empty.
    EXPECT_EQ(p.selection->selectedMediaList(true), (MediaList{picture, sound}));
    EXPECT_TRUE(p.selection->selectedMediaList(false).empty());
    EXPECT_TRUE(p.selection->isMediaIndirectlySelected(sound));

    // The clip itself beside its effect: listed twice.
    p.selection->selectObject(picture);
    // The picture comes once for itself and once through its effect, the sound once. Code that
    // acts on this list must cope with the same clip appearing twice.
    EXPECT_EQ(p.selection->selectedMediaList(true), (MediaList{picture, picture, sound}));
    EXPECT_EQ(p.selection->selectedMediaList(false), (MediaList{picture}));
    // The audio list does not follow links: the sound is reached only through the picture, so it
    // is missing here.
    EXPECT_EQ(p.selection->selectedAudioMediaList().size(), 0u);
}

TEST(SelectionQueriesTest, AnActionSelectsItsClipWithLinksIndirectly) {
    EditorProject p;
    auto placed = p.kinds.placeMovieWithSound(0, 0, 90);
    MediaPtr picture = placed.first;
    MediaPtr sound = placed.second;
    ZuMediaLib::ActionDescription fade;
    // An action needs at least one parameter to act on; the opacity range gives it one.
    fade.addParameterRange(
        ZuMediaLib::ActionDescription::RangeDescription("opacity", ZuMediaLib::OrigToModified(), "0.25"));
    auto add = ZuMediaLib::AddActionCmd::create(picture, p.zu->actionBin(), fade,
                                                VtMediaLib::SafeRational(10), VtMediaLib::SafeRational(20));
    // createdAction() is read after the command has run. The two asserts stop the test before a
    // missing action could be selected.
    ASSERT_TRUE(p.zu->zuExecute(add));
    ASSERT_TRUE(add->createdAction());
    p.selection->select(add->createdAction());

    EXPECT_TRUE(p.selection->isSelected(add->createdAction()));
    EXPECT_EQ(p.selection->selectedActionList().size(), 1u);
    EXPECT_EQ(p.selection->selectedMediaList(true), (MediaList{picture, sound}));
    EXPECT_TRUE(p.selection->selectedMediaList(false).empty());

    // Once its clip is off the track, the action brings nothing.
    p.removeFromItsTrack(picture);
    // The action stays selected, hence the count of 1, but the walk to the linked sound goes
    // through the picture and ends with it.
    EXPECT_TRUE(p.selection->selectedMediaList(true).empty());
    EXPECT_EQ(p.selection->numSelectedObjects(), 1);
}

TEST(SelectionQueriesTest, AClipOffItsTrackIsLeftOutButStillCounted) {
    EditorProject p;
    MediaPtr clip = p.movie(0, 0, 60);
    MediaPtr other = p.movie(1, 0, 60);
    p.selection->selectMedias({clip, other});
    // Taking a clip off its track does not deselect it. The lists filter it out when asked, so
    // their size and numSelectedObjects() can differ, here 1 against 2.
    p.removeFromItsTrack(clip);

    EXPECT_EQ(p.selection->selectedMediaList(false), (MediaList{other}));
    EXPECT_EQ(p.selection->selectedMediaList(true), (MediaList{other}));
    EXPECT_EQ(p.selection->numSelectedObjects(), 2);
    // A filter of the caller's replaces the on-a-track test.
    EXPECT_EQ(p.selection->selectedMediaList(false, {}).size(), 2u);
}

TEST(SelectionQueriesTest, ACalloutNodeBringsItsCalloutAlsoDirectly) {
    EditorProject p;
    auto callout =
        std::dynamic_pointer_cast<VtMediaLib::Callout const>(p.kinds.place(ClipKind::Callout, 0, 0, 60));
    // The selected entry pairs the callout with its drawing's root node, so the clip can be found
    // from the entry itself.
    p.selection->selectObject(CalloutVectorNode(callout, callout->vectorNode()->value()));

    // False does not keep the callout out, unlike the clip of a selected effect or action, which
    // is listed only with true.
    EXPECT_EQ(p.selection->selectedMediaList(false), (MediaList{callout}));
    EXPECT_EQ(p.selection->selectedVectorNodeList().size(), 1u);
    // A filter that refuses the callout keeps it out.
    EXPECT_TRUE(p.selection->selectedMediaList(false, [](MediaPtr const&) { return false; }).empty());
}

TEST(SelectionQueriesTest, PartsListsClassifyEachClip) {
    EditorProject p;
    MediaPtr caption = p.kinds.place(ClipKind::Caption, 0, 0, 60);
    MediaPtr movie = p.movie(0, 0, 60);
    MediaPtr joined = p.kinds.place(ClipKind::Unified, 1, 0, 60);
    MediaPtr sound = p.kinds.place(ClipKind::Audio, 0, 0, 60);

    p.selection->selectMedias({caption, movie});
    // Two clips are selected but one is listed: the caption counts as neither picture nor sound.
    EXPECT_EQ(p.selection->selectedVisualMediaList(false).size(), 1u);
    EXPECT_EQ(p.selection->selectedVisualMediaListReturnedMediaList(false).size(), 1u);
    EXPECT_TRUE(p.selection->selectedAudioMediaList().empty());

    // Replaces the selection, so the movie from above no longer counts. The joined clip has both
    // parts and appears in both lists: one visual entry, and two audio entries together with the
    // sound.
    p.selection->setSelectedMedia({joined, sound});
    EXPECT_EQ(p.selection->selectedVisualMediaList(false).size(), 1u);
    EXPECT_EQ(p.selection->selectedAudioMediaList().size(), 2u);

    // A group has no parts of its own.
    p.selection->setSelectedMedia({p.kinds.place(ClipKind::Group, 2, 300, 30)});
    // A group makes the call throw instead of being passed over, so a caller has to expect the
    // exception when groups may be selected.
    EXPECT_THROW(p.selection->selectedVisualMediaList(false), std::runtime_error);
}

TEST(SelectionQueriesTest, TheRegionCountsOnlyWhenItIsTheOneEntry) {
    EditorProject p;
    auto track = p.kinds.track(TrackFamily::Visual, 0);
    auto region = std::make_shared<SelectedRegion const>(
        100, 200, std::vector<ZuSelectedObjects::TrackPtr>{track}, true);
    p.selection->selectObject(region);

    // The list starts with an audio track to show that the query appends: the region's track lands
    // at index 1 and the caller's own entry stays.
    std::vector<ZuSelectedObjects::TrackPtr> tracks{p.kinds.track(TrackFamily::Audio, 0)};
    VtMediaLib::Range<long long> range = p.selection->selectedTrackRegions(tracks);
    EXPECT_EQ(range.start(), 100);
    // The range holds a start and a duration, the region a start and an end: 100 to 200 gives a
    // duration of 200 - 100 = 100.
    EXPECT_EQ(range.duration(), 100);
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[1], track);
    SelectedRegion copy = p.selection->selectedRegion();
    EXPECT_EQ(copy.start(), 100);
    EXPECT_EQ(copy.end(), 200);
    EXPECT_TRUE(copy.aboveTopTrack());

    // A clip beside the region makes two entries, and the region queries then answer with zeros
    // and no tracks, although the region is still selected. Zero length is how a caller sees that
    // no region applies.
    p.selection->selectMedia(p.movie(1, 0, 60));
    range = p.selection->selectedTimeRange();
    EXPECT_EQ(range.start(), 0);
    EXPECT_EQ(range.duration(), 0);
    copy = p.selection->selectedRegion();
    EXPECT_EQ(copy.start(), 0);
    EXPECT_EQ(copy.end(), 0);
    EXPECT_TRUE(copy.tracks().empty());
    EXPECT_FALSE(copy.aboveTopTrack());
}

TEST(SelectionQueriesTest, ARegionIsEmptyWithoutClipsInItsSpan) {
    EditorProject p;
    auto track = p.kinds.track(TrackFamily::Visual, 0);
    p.movie(0, 100, 50);
    struct Case {
        long long start, end;
        bool empty;
    };
    // The clip covers 100 up to but not including 150. A span ending at 100 or starting at 150
    // only touches it and is empty; 0 to 101 takes in its first unit and 149 to 300 its last.
    Case const cases[] = {{0, 100, true}, {0, 101, false}, {149, 300, false}, {150, 300, true}};
    for (Case const& c : cases)
        EXPECT_EQ(SelectedRegion(c.start, c.end, {track}, false).isEmpty(), c.empty)
            << c.start << ".." << c.end;
    // Without tracks there is nothing to look through, so the region is empty even though 0 to
    // 1000 spans the clip.
    EXPECT_TRUE(SelectedRegion(VtMediaLib::Range<long long>(0, 1000)).isEmpty());
}

TEST(SelectionQueriesTest, RestoringASavedEmptySetStillNotifies) {
    EditorProject p;
    auto saved = p.selection->saveSelection();
    // Counting starts after the save, so the single notification comes from the restore, which
    // tells listeners even when the set is the same as before.
    NotificationCount told(*p.selection);
    p.selection->restoreSelection(saved);
    EXPECT_EQ(told.count, 1);
    EXPECT_EQ(p.selection->numSelectedObjects(), 0);
}

TEST(SelectionQueriesTest, MediaOperationsAreOfferedTheDirectlySelectedClips) {
    EditorProject p;
    MediaPtr first = p.movie(0, 0, 60);
    MediaPtr second = p.movie(1, 0, 60);
    p.selection->selectMedias({first, second});
    // The effect would bring the first clip a second time if indirect selection counted. The two
    // "can" entries below show that it does not.
    p.selection->selectObject(p.addEffect(first, "Glow"));
    std::string const before = p.document();
    int const undo = p.undoEntries();

    RecordingOperation operation(p.zu);
    operation.refused = first;
    // One clip is refused and the other accepted: a single acceptable clip is enough for true.
    EXPECT_TRUE(p.selection->canApplyOperationToSelectedMedia(operation));
    // The query above also went through canApply(), so its entries are cleared before the real
    // run.
    operation.calls.clear();
    p.selection->applyOperationToSelectedMedia(operation);
    // The set keeps clips in the order of their ownership records, not of their addresses.
    EXPECT_EQ(operation.calls,
              std::string(first.owner_before(second) ? "can can apply finalize" : "can apply can finalize"));
    EXPECT_EQ(p.undoEntries(), undo + 1);
    p.zu->undo();
    EXPECT_EQ(p.document(), before);

    EditorProject empty;
    RecordingOperation none(empty.zu);
    // With no clips there is nothing to accept, so the query says false, yet applying still
    // finalizes.
    EXPECT_FALSE(empty.selection->canApplyOperationToSelectedMedia(none));
    empty.selection->applyOperationToSelectedMedia(none);
    EXPECT_EQ(none.calls, "finalize");
}

TEST(SelectionQueriesTest, AFailingMediaOperationLeavesNothingBehind) {
    EditorProject p;
    MediaPtr first = p.movie(0, 0, 60);
    MediaPtr second = p.movie(1, 0, 60);
    p.selection->selectMedias({first, second});
    std::string const before = p.document();
    int const undo = p.undoEntries();
    int const redo = p.redoEntries();

    // Whichever comes second in the set fails after the first was removed.
    MediaList const order = p.selection->selectedMediaList(false);
    RecordingOperation operation(p.zu);
    operation.failing = order.back();
    EXPECT_THROW(p.selection->applyOperationToSelectedMedia(operation), std::runtime_error);
    // The first clip is asked and removed, the second is asked and throws. There is no "finalize":
    // it is skipped when a step fails.
    EXPECT_EQ(operation.calls, "can apply can ");
    EXPECT_EQ(p.document(), before);
    EXPECT_EQ(p.undoEntries(), undo);
    EXPECT_EQ(p.redoEntries(), redo);
}

TEST(SelectUtilTest, PrecedingTakesClipsEndingAtTheStart) {
    EditorProject p;
    MediaPtr earlier = p.movie(0, 0, 40);
    MediaPtr touching = p.movie(0, 50, 50);  // ends at 100
    MediaPtr selected = p.movie(0, 100, 50); // starts at 100
    MediaPtr later = p.movie(0, 200, 20);
    // Another track's clips are not neighbours, wherever they lie.
    MediaPtr overlapping = p.movie(1, 0, 101);
    // Starts at 150, exactly where the selected clip ends, so only its being on another track
    // keeps it out of the succeeding clips.
    MediaPtr sameTrackOther = p.movie(1, 150, 10);
    p.selection->selectMedia(selected);

    NotificationCount told(*p.selection);
    SelectUtil::selectPrecedingMedia(p.selection);
    EXPECT_TRUE(p.selection->isMediaSelected(earlier));
    EXPECT_TRUE(p.selection->isMediaSelected(touching));
    EXPECT_FALSE(p.selection->isMediaSelected(later));
    EXPECT_FALSE(p.selection->isMediaSelected(overlapping));
    // Two clips were added, 0 to 40 and 50 to 100, with one notification for each; the additions
    // are not gathered into one change.
    EXPECT_EQ(told.count, 2);

    // Drops the clips added above, so the count of 2 below is the selected clip plus the later
    // one.
    p.selection->setSelectedMedia({selected});
    SelectUtil::selectSucceedingMedia(p.selection);
    EXPECT_EQ(p.selection->numSelectedObjects(), 2);
    EXPECT_TRUE(p.selection->isMediaSelected(later));
    EXPECT_FALSE(p.selection->isMediaSelected(sameTrackOther));
}

TEST(SelectUtilTest, NeighboursOfAClipOffItsTrackAreSkipped) {
    EditorProject p;
    MediaPtr before = p.movie(0, 0, 40);
    MediaPtr gone = p.movie(0, 100, 50);
    MediaPtr after = p.movie(0, 200, 20);
    p.selection->selectMedia(gone);
    // The clip stays selected but has no track to search along. Clips lie on both sides of its old
    // place, so a search there would have found them.
    p.removeFromItsTrack(gone);

    NotificationCount told(*p.selection);
    SelectUtil::selectPrecedingMedia(p.selection);
    SelectUtil::selectSucceedingMedia(p.selection);
    // No neighbours means no change, and listeners are not told either.
    EXPECT_EQ(told.count, 0);
    EXPECT_EQ(p.selection->numSelectedObjects(), 1);
    EXPECT_FALSE(p.selection->isMediaSelected(before));
    EXPECT_FALSE(p.selection->isMediaSelected(after));
}

TEST(SelectUtilTest, SelectAllTakesTheVisualAndAudioMixersInOneChange) {
    EditorProject p;
    MediaPtr movie = p.movie(0, 0, 60);
    MediaPtr secondMovie = p.movie(2, 100, 60);
    MediaPtr sound = p.kinds.place(ClipKind::Audio, 1, 0, 60);
    // The generic mixer is not one the editor selects from.
    MediaPtr caption = p.kinds.place(ClipKind::Caption, 0, 0, 60);
    p.selection->selectMedia(caption);

    NotificationCount told(*p.selection);
    SelectUtil::selectAllMedia(p.selection, p.zu);
    EXPECT_EQ(told.count, 2); // deselecting, then selecting
    // The movies on tracks 0 and 2 and the sound. The caption selected beforehand is dropped, as
    // the old selection is cleared first.
    EXPECT_EQ(p.selection->numSelectedObjects(), 3);
    EXPECT_TRUE(p.selection->isMediaSelected(movie));
    EXPECT_TRUE(p.selection->isMediaSelected(secondMovie));
    EXPECT_TRUE(p.selection->isMediaSelected(sound));
    EXPECT_FALSE(p.selection->isMediaSelected(caption));

    // Everything is already selected, yet the clearing and selecting run again and notify twice
    // more, 2 + 2 = 4. Listeners cannot take a notification as proof that the set differs.
    SelectUtil::selectAllMedia(p.selection, p.zu);
    EXPECT_EQ(told.count, 4);
}
