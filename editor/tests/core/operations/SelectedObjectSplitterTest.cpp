// Copy, split and trim at the playhead on real projects: the clipping, the layout and the selection
// after the edit, one undo step that brings back project and selection, and redo.
#include "editor/core/operations/SelectedObjectSplitter.h"

#include "actionlib/ActionBin.h"
#include "editor/core/operations/SelectedObjectCopier.h"
#include "editor/core/selection/SelectedRegion.h"
#include "medialib/clipbin/Clipping.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "support/EditorProject.h"
#include "support/TestEditorObjectFactory.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorTest::EditorProject;
using VtTest::ClipKind;
using VtTest::TrackFamily;

namespace {

using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

// Layout strings show a clip as start..end, so a start of 100 and a duration of 100 read as
// 100..200.
MediaPtr picture(EditorProject& p, int track, long long start, long long duration) {
    return p.kinds.place(ClipKind::Image, track, start, duration);
}

// How many clips the clipping's picture tracks hold.
int clipsIn(VtMediaLib::Clipping& clipping) {
    // A clipping whose timeline has no visual mixer gives an empty layout and so a count of 0, not
    // a failure.
    auto const mixer = VtTest::mixerOf(*clipping.timeline(), TrackFamily::Visual);
    std::string const layout = mixer ? VtTest::layoutOf(*mixer) : std::string();
    int count = 0;
    // Each clip is written with one "..", and the search resumes two characters on so that no pair
    // is counted twice: "[100..150 150..200 ][]" gives 2.
    for (std::size_t at = layout.find(".."); at != std::string::npos; at = layout.find("..", at + 2))
        ++count;
    return count;
}

// Where two clips meet, the tests rely on the shared tick belonging to the later one: after a
// split at 150, tick 150 must find the right part.
MediaPtr clipAt(EditorProject& p, int track, long long tick) {
    return p.kinds.track(TrackFamily::Visual, track)->mediaAtTime(tick).second;
}

} // namespace

TEST(SelectedObjectCopierTest, ClipsComeBeforeARegionAndNothingGivesNoClipping) {
    EditorProject p;
    MediaPtr first = picture(p, 0, 0, 50);
    MediaPtr second = picture(p, 1, 100, 50);
    // The region spans track 0 only, so it takes in the first clip but not the second. That makes
    // the two copies tell apart: 2 clips when the clips win, 1 when the region is used.
    auto region = std::make_shared<SelectedRegion const>(
        0, 200, std::vector<std::shared_ptr<VtMediaLib::Track const>>{p.kinds.track(TrackFamily::Visual, 0)},
        false);
    // Each call makes a new copier and reads the selection as it stands then, so no clipping
    // carries over from an earlier call.
    auto copy = [&p] {
        SelectedObjectCopier copier(p.zu);
        p.selection->applyOperatorToSelectedObjects(copier);
        return copier.clipping();
    };
    // Counted after the clips are placed, because copying itself must add no undo entry.
    int const undo = p.undoEntries();

    p.selection->selectObjects({first, second, region});
    auto clips = copy();
    ASSERT_TRUE(clips);
    EXPECT_EQ(clipsIn(*clips), 2);

    p.selection->deselectAll();
    p.selection->selectObject(region);
    auto cut = copy();
    ASSERT_TRUE(cut);
    EXPECT_EQ(clipsIn(*cut), 1);

    p.selection->deselectAll();
    // A selected track is neither a clip nor a region, so the copier ends with a null clipping.
    p.selection->selectObject(p.kinds.track(TrackFamily::Visual, 0));
    EXPECT_FALSE(copy());
    EXPECT_EQ(p.undoEntries(), undo);
}

TEST(SelectedObjectSplitterTest, TheSelectionFollowsThePreference) {
    // The preference acts as two flags: 1 keeps the left part selected, 2 the right part, 3 both
    // and 0 neither.
    struct Case {
        int preference;
        bool left;
        bool right;
    };
    for (Case const& c :
         {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{3, true, true}}) {
        SCOPED_TRACE(c.preference);
        // Declared before the project, so it is in place when the project is built and outlives
        // it. Each case gets its own, and no preference leaks into the next.
        VtEditorTest::InstalledTestFactory installed;
        static_cast<VtEditorTest::TestPreferences*>(installed.factory().preferences())->selectionAfterSplit =
            c.preference;
        EditorProject p;
        MediaPtr clip = picture(p, 0, 100, 100);
        // This clip ends at 130, before the split at 150. It must stay whole and selected whatever
        // the preference says.
        MediaPtr untouched = picture(p, 1, 100, 30);
        p.selection->selectMedias({clip, untouched});
        auto const before = p.snapshot();

        SelectedObjectSplitter splitter(p.zu, 150, p.selection);
        p.selection->applyOperatorToSelectedObjects(splitter);

        EXPECT_EQ(p.kinds.layout(TrackFamily::Visual), "[100..150 150..200 ][100..130 ][]");
        // The parts are looked up by tick, so the test does not depend on which of them is still
        // the original clip object.
        EXPECT_EQ(p.selection->isMediaSelected(clipAt(p, 0, 100)), c.left);
        EXPECT_EQ(p.selection->isMediaSelected(clipAt(p, 0, 150)), c.right);
        EXPECT_TRUE(p.selection->isMediaSelected(untouched));
        p.expectOneUndoStep(before);
    }
}

// The clip reached twice (itself and through its action) is split once; the action starting where
// the selected one starts on the right part becomes selected too.
TEST(SelectedObjectSplitterTest, AClipWithItsSelectedActionSplitsOnce) {
    VtEditorTest::InstalledTestFactory installed;
    static_cast<VtEditorTest::TestPreferences*>(installed.factory().preferences())->selectionAfterSplit = 3;
    EditorProject p;
    MediaPtr clip = picture(p, 0, 100, 100);
    auto action = p.addAction(clip, 10, 20);
    p.selection->selectObjects({clip, action});
    auto const before = p.snapshot();

    SelectedObjectSplitter splitter(p.zu, 150, p.selection);
    p.selection->applyOperatorToSelectedObjects(splitter);

    // Applying the split for the clip and again for its action must still leave two parts, meeting
    // at 150.
    EXPECT_EQ(p.kinds.layout(TrackFamily::Visual), "[100..150 150..200 ][][]");
    p.expectOneUndoStep(before);
}

TEST(SelectedObjectSplitterTest, TheTesterWantsTheTimeStrictlyInside) {
    EditorProject p;
    MediaPtr clip = picture(p, 0, 100, 100);
    auto action = p.addAction(clip, 10, 20);
    struct Case {
        long long time;
        bool valid;
    };
    for (SelectedObject object : {SelectedObject(clip), SelectedObject(action)}) {
        // The clip covers 100..200, so a cut at either end would leave an empty part. The action
        // gives the same answers as its clip: 199 is valid although it lies far from the action's
        // own 10 and 20.
        for (Case const& c : {Case{100, false}, Case{101, true}, Case{199, true}, Case{200, false}}) {
            SCOPED_TRACE(c.time);
            p.selection->deselectAll();
            p.selection->selectObject(object);
            SelectedObjectSplitableTester tester(p.zu, c.time);
            EXPECT_EQ(p.selection->testSelectedObjects(tester), c.valid);
        }
    }
}

TEST(SelectedObjectTrimmerTest, TrimsToTheTimeFromEitherEnd) {
    struct Case {
        bool start;
        long long time;
        char const* layout;
    };
    // The last two cases trim to the edge the clip already has: the layout stays 100..200, yet one
    // undo step is still expected.
    for (Case const& c : {Case{true, 130, "[130..200 ][][]"}, Case{false, 130, "[100..130 ][][]"},
                          Case{true, 100, "[100..200 ][][]"}, Case{false, 200, "[100..200 ][][]"}}) {
        SCOPED_TRACE(std::string(c.start ? "start " : "end ") + std::to_string(c.time));
        EditorProject p;
        MediaPtr clip = picture(p, 0, 100, 100);
        auto action = p.addAction(clip, 10, 20);
        p.selection->selectObjects({clip, action});
        auto const before = p.snapshot();

        if (c.start) {
            SelectedObjectStartTrimmer trimmer(p.zu, c.time);
            p.selection->applyOperatorToSelectedObjects(trimmer);
        } else {
            SelectedObjectEndTrimmer trimmer(p.zu, c.time);
            p.selection->applyOperatorToSelectedObjects(trimmer);
        }

        EXPECT_EQ(p.kinds.layout(TrackFamily::Visual), c.layout);
        p.expectOneUndoStep(before);
    }
}
