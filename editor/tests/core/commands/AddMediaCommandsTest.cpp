// Placing one clip at a time on the editor's mixer (the track searched upward, or the lowest track
// above everything the clip overlaps, tracks added on top when needed), moving it on the canvas to a
// point, and adding named tracks: on real projects with every clip kind, through the project, with
// undo and redo compared byte for byte.
#include "editor/core/commands/AddMediaAtTimeCmd.h"
#include "editor/core/commands/AddMediaOnTopAtTimeAndPointCmd.h"
#include "editor/core/commands/AddMediaOnTopAtTimeCmd.h"
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "editor/core/dispatchers/MediaSizer.h"
#include "medialib/exceptions/IndexException.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VtEditor;
using VtEditorTest::EditorProject;
using VtTest::ClipKind;

namespace {

// The clip under test covers 100 to 160. An 'x' clip covers 120 to 180 and so overlaps it from 120
// to 160, while a 't' clip covers 60 to 100 and shares only the boundary. Changing either constant
// has to keep both relations, or the layouts below no longer mean what they say.
constexpr long long kTime = 100;
constexpr long long kLength = 60;

// Occupies the unified tracks given by a layout text: 'x' a clip over the footprint, 't' a clip that
// ends where the footprint starts, '.' nothing.
void occupy(EditorProject& p, std::string const& tracks) {
    // The position of a character is its track index, so the mixer needs at least as many tracks
    // as the text has characters. An empty text places nothing.
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (tracks[i] == 'x')
            p.placeOnUnified(ClipKind::Callout, int(i), kTime + 20, kLength);
        else if (tracks[i] == 't')
            p.placeOnUnified(ClipKind::Callout, int(i), kTime - 40, 40);
    }
}

// The clip holds its parent track weakly, so lock() gives null for a detached clip. Call this only
// once a command has placed the clip.
int trackIndexOf(EditorProject const& p, std::shared_ptr<VtMediaLib::Media const> const& clip) {
    return p.unifiedMixer()->indexForTrack(clip->parentTrack().lock());
}

} // namespace

TEST(AddMediaAtTimeCmdTest, ChoosesItsTrack) {
    // For an on-top case the highest overlapped track decides and startIndex is not read: in "x.x"
    // that is track 2, so the clip goes to 3 and the count grows from 3 to 4, although track 1 is
    // free. Upward, the first free track from startIndex wins: ".xx" from 1 finds 1 and 2 taken
    // and adds track 3.
    struct Case {
        char const* name;
        bool onTop;
        int startIndex;
        char const* tracks;
        int expectedTrack;
        int expectedTracks;
    } const cases[] = {
        {"on top above an occupied track, never below it", true, 0, "x.x", 3, 4},
        {"on top on the lowest of the free top tracks", true, 0, "x..", 1, 3},
        {"on top without tracks", true, 0, "", 0, 1},
        {"on top beside a clip that only touches", true, 0, "t", 0, 1},
        {"upward from the start index", false, 1, ".x.", 2, 3},
        {"upward past the occupied top", false, 1, ".xx", 3, 4},
        {"upward from a free start index", false, 1, "xx..", 2, 4},
        {"upward beside a clip that only touches", false, 0, "t", 0, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EditorProject p;
        auto const mixer = p.addUnifiedMixer(int(std::string(c.tracks).size()));
        occupy(p, c.tracks);
        // The clip belongs to no track when the snapshot is taken, so undo has to leave the layout
        // as occupy() built it, without any track the command added.
        auto const clip = p.kinds.detached(ClipKind::Video, kLength);
        auto const before = p.snapshot();
        if (c.onTop)
            ASSERT_TRUE(p.zu->execute(AddMediaOnTopAtTimeCmd::create(clip, mixer, kTime)));
        else
            ASSERT_TRUE(p.zu->execute(AddMediaAtTimeCmd::create(clip, mixer, c.startIndex, kTime)));
        EXPECT_EQ(trackIndexOf(p, clip), c.expectedTrack);
        EXPECT_EQ(clip->trackRange().start(), kTime);
        EXPECT_EQ(mixer->numTracks(), c.expectedTracks);
        p.expectReplays(before);
        // The clip must be back on its track after the replay, which also requires expectReplays
        // to finish in the redone state.
        EXPECT_EQ(trackIndexOf(p, clip), c.expectedTrack);
    }
}

TEST(AddMediaAtTimeCmdTest, PlacesEveryClipKind) {
    for (ClipKind kind : VtTest::allClipKinds()) {
        if (kind == ClipKind::Group)
            continue;
        SCOPED_TRACE(VtTest::kindName(kind));
        EditorProject p;
        auto const mixer = p.addUnifiedMixer(2);
        // This callout covers 0 to 200 on track 0 and thus the whole footprint, so neither command
        // can use that track.
        p.placeOnUnified(ClipKind::Callout, 0, 0, 200);
        // Upward from track 0 the clip finds free track 1; on top of that one the next goes to a new
        // track 2.
        for (bool onTop : {false, true}) {
            // The second pass builds on the first, whose clip stays on track 1. With the passes
            // swapped, the on-top clip would get track 1 and the upward one track 2.
            auto const clip = p.kinds.detached(kind, kLength);
            auto const before = p.snapshot();
            // The explicit conversion gives both branches of the conditional the common type
            // shared_ptr<Command>.
            std::shared_ptr<VtMediaLib::Command> const command =
                onTop
                    ? std::shared_ptr<VtMediaLib::Command>(AddMediaOnTopAtTimeCmd::create(clip, mixer, kTime))
                    : AddMediaAtTimeCmd::create(clip, mixer, 0, kTime);
            ASSERT_TRUE(p.zu->execute(command));
            EXPECT_EQ(trackIndexOf(p, clip), onTop ? 2 : 1);
            p.expectReplays(before);
        }
    }
}

TEST(AddMediaAtTimeCmdTest, AStartIndexOutsideTheTracksIsRefused) {
    // With three tracks the indices 0 to 2 exist. The values tried lie below zero or beyond the
    // track count; 3, equal to the count, is not among them.
    for (int startIndex : {4, 5, -1}) {
        SCOPED_TRACE(startIndex);
        EditorProject p;
        auto const mixer = p.addUnifiedMixer(3);
        p.placeOnUnified(ClipKind::Image, 1, 0, 200);
        auto const clip = p.kinds.detached(ClipKind::Video, kLength);
        auto const before = p.snapshot();
        // The exception has to travel out through execute(), and the checks after it make sure
        // that no track was added and the clip was not attached on the way.
        EXPECT_THROW(p.zu->execute(AddMediaAtTimeCmd::create(clip, mixer, startIndex, kTime)),
                     VtMediaLib::IndexException);
        p.expectUnchanged(before);
        EXPECT_EQ(mixer->numTracks(), 3);
        EXPECT_TRUE(clip->parentTrack().expired());
    }
}

TEST(AddMediaOnTopAtTimeAndPointCmdTest, MovesTheClipToThePointInOneStep) {
    for (ClipKind kind : {ClipKind::Video, ClipKind::Image, ClipKind::Callout, ClipKind::TextBox,
                          ClipKind::Unified, ClipKind::ScreenRecording}) {
        SCOPED_TRACE(VtTest::kindName(kind));
        EditorProject p;
        auto const mixer = p.addUnifiedMixer(1);
        // The callout covers the footprint on the only track, so the clip has to land on a new
        // track 1.
        p.placeOnUnified(ClipKind::Callout, 0, 0, 200);
        auto const clip = p.kinds.detached(kind, kLength);
        auto const before = p.snapshot();
        auto const command = AddMediaOnTopAtTimeAndPointCmd::create(
            clip, mixer, kTime, VtMediaLib::Point(100, -50, 0), p.zu->actionBin());
        ASSERT_TRUE(p.zu->zuExecute(command));
        EXPECT_EQ(trackIndexOf(p, clip), 1);
        MediaSizer sizer;
        // The call goes through a pointer to const, which selects the const form of
        // receiveDispatcher. It fills the sizer, so it must come before hasTranslation and
        // translationAt are read.
        std::shared_ptr<VtMediaLib::Media const>(clip)->receiveDispatcher(&sizer);
        ASSERT_TRUE(sizer.hasTranslation);
        std::vector<double> translation;
        for (int i = 0; i < 3; ++i) {
            auto const parameter = sizer.translationAt(i);
            // kTime is a time on the track, whereas a parameter is read in its own time, so the
            // clip converts it for each of the three coordinates.
            translation.push_back(
                parameter->valueAtTime(clip->toParameterTime(parameter, VtMediaLib::SafeRational(kTime))));
        }
        EXPECT_EQ(translation, (std::vector<double>{100, -50, 0}));
        // The snapshot predates both the placing and the move, so undo has to take back the two
        // together.
        p.expectReplays(before);
        EXPECT_EQ(command->description(), "AddMediaOnTopAtTimeAndPointCmd");
    }
}

TEST(NewNamedTrackCmdTest, AddsAtItsIndexAndKeepsTheTrack) {
    // Index -1 appends: with three tracks the new one gets index 3, the same as asking for 3.
    // Index 0 inserts at the bottom and pushes the former track 0 up to 1.
    struct Case {
        int index;
        int expectedIndex;
    } const cases[] = {{-1, 3}, {0, 0}, {3, 3}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.index);
        EditorProject p;
        auto const mixer = p.addUnifiedMixer(3);
        auto const former = mixer->trackAtIndex(0);
        auto const before = p.snapshot();
        auto const command = std::make_shared<NewNamedTrackCmd>(mixer, c.index);
        ASSERT_TRUE(p.zu->execute(command));
        // The command has a created track only after it has run; a refused command keeps null
        // here, as the next test checks.
        auto const created = command->createdTrack();
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(mixer->indexForTrack(created), c.expectedIndex);
        EXPECT_EQ(mixer->numTracks(), 4);
        EXPECT_EQ(mixer->indexForTrack(former), c.expectedIndex == 0 ? 1 : 0);
        p.expectReplays(before);
        // This compares pointers: redo must put the same track object back, not an equal new one,
        // so that references to it stay valid.
        EXPECT_EQ(mixer->trackAtIndex(c.expectedIndex), created);
        EXPECT_EQ(command->description(), "NewNamedTrackCmd");
    }
}

TEST(NewNamedTrackCmdTest, AnIndexPastTheTracksIsRefused) {
    EditorProject p;
    auto const mixer = p.addUnifiedMixer(3);
    auto const before = p.snapshot();
    auto const command = std::make_shared<NewNamedTrackCmd>(mixer, 5);
    // A try block rather than EXPECT_THROW lets the test check the message too. FAIL() returns
    // from the test, so the checks below run only after the expected exception.
    try {
        p.zu->execute(command);
        FAIL() << "an index past the tracks was accepted";
    } catch (VtMediaLib::ValueException<int> const& e) {
        EXPECT_STREQ(e.what(), "invalid index");
    }
    p.expectUnchanged(before);
    EXPECT_EQ(mixer->numTracks(), 3);
    EXPECT_EQ(command->createdTrack(), nullptr);
}
