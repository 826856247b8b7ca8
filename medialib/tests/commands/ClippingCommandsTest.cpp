// Copying and cutting to the clip board through a real project: what the clipping holds, what is left
// on the tracks, and that undo gives back exactly the project and clip board it started from and redo
// exactly the ones after it.
#include "ClippingTestSupport.h"
#include "medialib/commands/CopyRangeClippingCmd.h"
#include "medialib/commands/CopySelectClippingCmd.h"
#include "medialib/commands/CutRangeClippingCmd.h"
#include "medialib/commands/CutSelectClippingCmd.h"
#include "medialib/exceptions/VtMediaLibException.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>

using namespace VtMediaLib;
using VtTest::ClippingProject;
using VtTest::clipsOf;
using VtTest::CommandFixture;
using VtTest::layout;

namespace {

std::string projectLayout(ClippingProject const& p) {
    return layout(*p.project->timeline());
}

// The clipping that the last execution or redo put on the clip board.
std::shared_ptr<Clipping> lastOnBoard(ClippingProject const& p) {
    // The watch appends each added clipping, so the newest is at the back. An empty board gives
    // null, which callers must rule out before they dereference the result.
    return p.watch.clippings().empty() ? nullptr : p.watch.clippings().back();
}

// Builds the starting project and returns the command to run on it.
using ClippingCommandsScenario = std::function<std::shared_ptr<Command>(ClippingProject&)>;

// Expected layouts have one pair of brackets per track, and in them each clip as start..end with a
// space after it. "[0..50 ][]" is thus one clip on the first track and none on the second.
struct ClippingCase {
    std::string name;
    ClippingCommandsScenario scenario;
    std::string clipping; // the clipping's tracks and clips after the round trip
    std::string project;  // the project's tracks after the round trip
};

// A range is a start and a duration, so {100, 50} means 100..150. Tracks are added after creation
// and before the command runs; an empty list gives a command without tracks, which the failure
// cases rely on.
std::shared_ptr<Command> copyRange(ClippingProject& p, Range<long long> range, std::vector<int> tracks) {
    auto command = CopyRangeClippingCmd::create(p.timeline, range, "range");
    for (int index : tracks)
        command->addTrack(p.tracks[index]);
    return command;
}

std::shared_ptr<Command> cutRange(ClippingProject& p, Range<long long> range, std::vector<int> tracks) {
    auto command = CutRangeClippingCmd::create(p.timeline, range, "cut");
    for (int index : tracks)
        command->addTrack(p.tracks[index]);
    return command;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. Without it a failing case would be shown as raw bytes.
void PrintTo(ClippingCase const& c, std::ostream* os) {
    *os << c.name;
}

std::vector<ClippingCase> const kClippingCommandsCases = {
    {"RangeOverNothingCopiesEmptyTracks",
     [](ClippingProject& p) {
         p.place(0, 0, 50);
         // The clip ends at 50, before the range starts. Both named tracks still appear in the
         // clipping, while the third, which was not named, does not.
         return copyRange(p, {100, 50}, {0, 1});
     },
     "[][]", "[0..50 ][][]"},
    {"RangeCutsAClipAtItsStart",
     [](ClippingProject& p) {
         p.place(0, 0, 20);
         // The range is 10..30 and the clip 0..20, so they share 10..20, which becomes 0..10 in
         // the clipping. The original stays whole.
         return copyRange(p, {10, 20}, {0});
     },
     "[0..10 ]", "[0..20 ][][]"},
    {"EmptyTimeLeadingTheRangeIsNotKept",
     [](ClippingProject& p) {
         p.place(0, 15, 10);
         p.place(1, 30, 40);
         // The range starts at 10 but the first clip at 15, so all times are shifted by 15: 15..25
         // becomes 0..10 and 30..70 becomes 15..55. The shift is common to both tracks, which
         // keeps their distance.
         return copyRange(p, {10, 100}, {0, 1});
     },
     "[0..10 ][15..55 ]", "[15..25 ][30..70 ][]"},
    {"RangeCopyTakesLinkedPartnersAlong",
     [](ClippingProject& p) {
         CommandFixture::link(p.place(0, 100, 100), p.place(2, 100, 100));
         // Only track 0 is named, yet the partner on track 2 is copied over the same range,
         // 150..200, as 0..50. Track 1 has no part in this and gets no track in the clipping.
         return copyRange(p, {150, 100}, {0});
     },
     "[0..50 ][0..50 ]", "[100..200 ][][100..200 ]"},
    {"SelectCopiesTheChosenClipsFromTheEarliest",
     [](ClippingProject& p) -> std::shared_ptr<Command> {
         auto const a = p.place(0, 200, 50);
         p.place(0, 300, 50);
         auto const b = p.place(2, 120, 30);
         // The earliest chosen clip starts at 120, so the other moves from 200..250 to 80..130.
         // The clipping's tracks follow the order of the project's tracks, not that of the times,
         // and the clip at 300 was not chosen.
         return CopySelectClippingCmd::create(p.timeline, {a, b}, "select");
     },
     "[80..130 ][0..30 ]", "[200..250 300..350 ][][120..150 ]"},
    {"RangeCutSplitsAtBothEnds",
     [](ClippingProject& p) {
         p.place(0, 0, 150);
         p.place(0, 150, 30);
         p.place(1, 120, 200);
         p.place(2, 0, 400);
         // The range is 100..200. On track 0 the first clip gives up 100..150 and the second,
         // 150..180, goes whole; on track 1 the clip 120..320 gives up 120..200. Shifted by 100
         // these are 0..50, 50..80 and 20..100. Track 2 was not named and keeps its clip uncut.
         return cutRange(p, {100, 100}, {0, 1});
     },
     "[0..50 50..80 ][20..100 ]", "[0..100 ][200..320 ][0..400 ]"},
    {"RangeCutOfATrackAddedTwiceCutsItOnce",
     [](ClippingProject& p) {
         p.place(0, 50, 100);
         // The clip 50..150 loses 50..100, and the clipping has one track, not two. A second cut
         // of the same track must find nothing more to do.
         return cutRange(p, {0, 100}, {0, 0});
     },
     "[0..50 ]", "[100..150 ][][]"},
    {"RangeCutTakesLinkedPartnersAlong",
     [](ClippingProject& p) {
         CommandFixture::link(p.place(0, 100, 100), p.place(1, 100, 100));
         // The range 150..250 takes the last 50 ticks of both clips, although only track 0 is
         // named, so the linked pair stays equally long.
         return cutRange(p, {150, 100}, {0});
     },
     "[0..50 ][0..50 ]", "[100..150 ][100..150 ][]"},
    {"SelectCutRemovesLinkedPartnersAndRepeats",
     [](ClippingProject& p) -> std::shared_ptr<Command> {
         auto const a = p.place(0, 100, 100);
         CommandFixture::link(a, p.place(1, 100, 100));
         auto const c = p.place(2, 300, 50);
         p.place(2, 0, 50);
         // One clip is named twice but is copied and removed once. The earliest chosen start is
         // 100, so 300..350 becomes 200..250. The clip 0..50 on track 2 was not chosen and stays.
         return CutSelectClippingCmd::create(p.timeline, {c, a, c}, "select cut");
     },
     // The partner goes with the removal but was not chosen, so it is not copied.
     "[0..100 ][200..250 ]", "[][][0..50 ]"},
};

class ClippingRoundTrip : public ::testing::TestWithParam<ClippingCase> {};

TEST_P(ClippingRoundTrip, UndoGivesBackProjectAndClipBoardAndRedoTheResult) {
    ClippingProject p;
    auto const command = GetParam().scenario(p);
    VtTest::roundTrip(p, command);
    // The round trip ends on the redone result, so exactly one clipping must lie on the board. A
    // fatal check is used because the next line dereferences it.
    ASSERT_EQ(p.watch.clippings().size(), 1u);
    EXPECT_EQ(layout(*lastOnBoard(p)->timeline()), GetParam().clipping);
    EXPECT_EQ(projectLayout(p), GetParam().project);
}

INSTANTIATE_TEST_SUITE_P(Commands, ClippingRoundTrip, ::testing::ValuesIn(kClippingCommandsCases),
                         [](auto const& info) { return info.param.name; });

TEST(ClippingCommands, RedoBuildsAFreshClippingAndLeavesOnlyItOnTheBoard) {
    ClippingProject p;
    auto const a = p.place(0, 0, 100);
    auto const range = CopyRangeClippingCmd::create(p.timeline, {0, 100}, "r");
    range->addTrack(p.tracks[0]);
    auto const select = CopySelectClippingCmd::create(p.timeline, {a}, "s");
    // The two commands have different types, so both are converted to the base pointer to form one
    // list.
    for (std::shared_ptr<Command> command :
         {std::shared_ptr<Command>(range), std::shared_ptr<Command>(select)}) {
        ASSERT_TRUE(p.execute(command));
        // Holding the first clipping keeps it alive after the undo, so its address cannot be
        // reused and the comparison after the redo is meaningful.
        auto const first = lastOnBoard(p);
        p.undo();
        EXPECT_EQ(p.project->clipBoard()->size(), 0u);
        p.redo();
        ASSERT_EQ(p.watch.clippings().size(), 1u);
        EXPECT_NE(lastOnBoard(p), first);
        // Empties the board again, so that the second command starts under the same conditions as
        // the first.
        p.undo();
    }
}

TEST(ClippingCommands, NamesReachTheClippingsAndCutsHaveNoneBeforeRunning) {
    ClippingProject p;
    auto const a = p.place(0, 0, 100);
    auto const b = p.place(1, 0, 100);
    auto const copyRange = CopyRangeClippingCmd::create(p.timeline, {0, 10}, "copy range");
    copyRange->addTrack(p.tracks[0]);
    // This takes 20..30 out of the middle of the first clip, and the later selection copy still
    // names that clip, so the order of execution below matters.
    auto const cutRange = CutRangeClippingCmd::create(p.timeline, {20, 10}, "");
    cutRange->addTrack(p.tracks[0]);
    auto const copySelect = CopySelectClippingCmd::create(p.timeline, {a}, "copy select");
    auto const cutSelect = CutSelectClippingCmd::create(p.timeline, {b}, "cut select");
    EXPECT_FALSE(cutRange->clipping());
    EXPECT_FALSE(cutSelect->clipping());
    for (std::shared_ptr<Command> command :
         {std::shared_ptr<Command>(copyRange), std::shared_ptr<Command>(cutRange),
          std::shared_ptr<Command>(copySelect), std::shared_ptr<Command>(cutSelect)})
        ASSERT_TRUE(p.execute(command));
    EXPECT_EQ(copyRange->clipping()->name()->value(), "copy range");
    EXPECT_EQ(cutRange->clipping()->name()->value(), "");
    EXPECT_EQ(copySelect->clipping()->name()->value(), "copy select");
    EXPECT_EQ(cutSelect->clipping()->name()->value(), "cut select");
    // The pointers are compared, so the clipping each command reports must be the very object on
    // the board, in the order the commands ran.
    EXPECT_EQ(p.watch.clippings(),
              (std::list<std::shared_ptr<Clipping>>{copyRange->clipping(), cutRange->clipping(),
                                                    copySelect->clipping(), cutSelect->clipping()}));
}

struct FailureCase {
    std::string name;
    std::function<std::shared_ptr<Command>(ClippingProject&)> scenario;
    std::string message;
};

void PrintTo(FailureCase const& c, std::ostream* os) {
    *os << c.name;
}

std::vector<FailureCase> const kFailures = {
    {"CopyRangeWithoutTracks",
     [](ClippingProject& p) {
         return copyRange(p, {0, 100}, {});
     },
     "can't perform a copy range clipping without tracks"},
    {"CutRangeWithoutTracks",
     [](ClippingProject& p) {
         return cutRange(p, {0, 100}, {});
     },
     "can't perform a cut range clipping without tracks"},
    {"CopySelectOfNothing",
     [](ClippingProject& p) -> std::shared_ptr<Command> {
         return CopySelectClippingCmd::create(p.timeline, {}, "none");
     },
     "trying to make a clipping with no medias"},
    {"CopySelectOfClipsOnNoTrack",
     [](ClippingProject& p) -> std::shared_ptr<Command> {
         // This clip was never placed on a track. The copy leaves it out, so the outcome is the
         // same as for an empty selection.
         return CopySelectClippingCmd::create(p.timeline, {p.clip(50)}, "none");
     },
     "trying to make a clipping with no medias"},
    {"CutSelectOfNothing",
     [](ClippingProject& p) -> std::shared_ptr<Command> {
         return CutSelectClippingCmd::create(p.timeline, {}, "none");
     },
     "trying to make a clipping with no medias"},
    // The clip on a track is copied, then the removal refuses the clip on no track: the copy must leave
    // the clip board again.
    {"CutSelectWhoseRemovalFails",
     [](ClippingProject& p) -> std::shared_ptr<Command> {
         // The second clip is the one the test places at 200..300 on track 1, so the test must
         // place it before it calls the scenario.
         return CutSelectClippingCmd::create(p.timeline, {p.clip(50), p.tracks[1]->mediaBegin()->second},
                                             "x");
     },
     "attempting to remove a media with a null track"},
};

class ClippingFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ClippingFailure, LeavesProjectAndClipBoardAsTheyWere) {
    ClippingProject p;
    p.place(0, 0, 100);
    p.place(1, 200, 100);
    // Puts one clipping on the board and one command in the history, so that damage to either by
    // the failing command would show.
    auto const earlier = CopyRangeClippingCmd::create(p.timeline, {0, 100}, "earlier");
    earlier->addTrack(p.tracks[0]);
    ASSERT_TRUE(p.execute(earlier));
    auto const command = GetParam().scenario(p);
    // Taken after the scenario has built its command, so that only the execution lies between the
    // two states.
    std::string const before = p.state();
    try {
        p.execute(command);
        // Reached only when nothing was thrown. It records a failure without leaving the test, so
        // the state is still compared below.
        ADD_FAILURE() << "no exception";
    } catch (VtMediaLibException const& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
    EXPECT_TRUE(p.state() == before);
    EXPECT_EQ(p.watch.clippings().front(), earlier->clipping());
    // The earlier command is still the one that undo reaches.
    p.undo();
    // Had the failed command entered the history, this undo would have reached that one and left
    // the earlier clipping on the board.
    EXPECT_EQ(p.project->clipBoard()->size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Commands, ClippingFailure, ::testing::ValuesIn(kFailures),
                         [](auto const& info) { return info.param.name; });

TEST(ClippingCommands, CopiesHoldTheSameArgumentsAndCutCopiesHaveNoSteps) {
    ClippingProject p;
    auto const a = p.place(0, 0, 100);
    auto const copy = CopyRangeClippingCmd::create(p.timeline, {10, 20}, "n");
    copy->addTrack(p.tracks[0]);
    copy->addTrack(p.tracks[1]);
    ASSERT_TRUE(p.execute(copy));
    // clone() returns a bare pointer that the caller owns. The copy refers to the same clipping
    // object and does not duplicate it.
    std::unique_ptr<CopyRangeClippingCmd> const copyOfCopy(copy->clone());
    EXPECT_EQ(copyOfCopy->clipping(), copy->clipping());
    EXPECT_EQ(copyOfCopy->tracks(), copy->tracks());
    EXPECT_EQ(copyOfCopy->range(), copy->range());
    EXPECT_EQ(copyOfCopy->target(), copy->target());

    auto const cut = CutSelectClippingCmd::create(p.timeline, {a}, "n");
    ASSERT_TRUE(p.execute(cut));
    // Two steps are recorded once the cut has run. Its clone shares the clipping but starts with
    // none, so the steps belong to the original alone.
    EXPECT_EQ(cut->numUndoCommands(), 2u);
    std::unique_ptr<CutSelectClippingCmd> const copyOfCut(cut->clone());
    EXPECT_EQ(copyOfCut->numUndoCommands(), 0u);
    EXPECT_EQ(copyOfCut->clipping(), cut->clipping());
    // The original still undoes its own steps.
    p.undo();
    EXPECT_EQ(clipsOf(*p.tracks[0]), "0..100 ");
    // Undoing the cut takes only its own clipping away; that of the earlier copy command remains.
    EXPECT_EQ(p.watch.clippings().size(), 1u);
}

std::string xmlOf(Command const& command) {
    std::ostringstream out;
    command.toXML(out);
    return out.str();
}

TEST(ClippingCommands, WriteEmptyElementsAndOnlyTheSelectionCutItsTarget) {
    ClippingProject p;
    std::ostringstream target;
    // The written target is the timeline's address, which differs from run to run, so the expected
    // text is built by streaming the same pointer.
    target << static_cast<void const*>(p.timeline.get());
    // None of these commands has run, so writing needs no clipping. Each call writes to a new
    // stream and numbers its objects from 1 again. Two spaces remain where the target would stand.
    EXPECT_EQ(xmlOf(*CopyRangeClippingCmd::create(p.timeline, {0, 1}, "a")),
              "<CopyRangeClippingCmd id=\"1\"  />\n");
    EXPECT_EQ(xmlOf(*CopySelectClippingCmd::create(p.timeline, {}, "a")),
              "<CopySelectClippingCmd id=\"1\"  />\n");
    EXPECT_EQ(xmlOf(*CutRangeClippingCmd::create(p.timeline, {0, 1}, "a")),
              "<CutRangeClippingCmd id=\"1\"  />\n");
    EXPECT_EQ(xmlOf(*CutSelectClippingCmd::create(p.timeline, {}, "a")),
              "<CutSelectClippingCmd id=\"1\" target=\"" + target.str() + "\" />\n");
}

} // namespace
