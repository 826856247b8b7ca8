#include "medialib/commands/SplittingRippleMoveCmd.h"

#include "OpenRoomTestSupport.h"
#include "medialib/exceptions/CollisionException.h"
#include "medialib/exceptions/ValueException.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtOpenRoomTest::Spans;
using VtOpenRoomTest::spans;
using VtTest::CommandFixture;
using VtTest::Runner;

namespace {

class SplittingRippleMoveCmdTest : public ::testing::Test {
protected:
    CommandFixture f{2, Runner::Project};
};

struct MoveCase {
    char const* name;
    long long location, offset;
    Spans expected;
    std::size_t steps;
};

// Track 0 holds A [100, 200), B [300, 400), C [400, 500) (B and C touch) and D [600, 700).
TEST_F(SplittingRippleMoveCmdTest, OpensRoomAtTheLocationAndUndoesExactly) {
    Spans const start{{100, 200}, {300, 400}, {400, 500}, {600, 700}};
    for (MoveCase const& c : {
             MoveCase{
                 "inside a clip", 150, 50, {{100, 150}, {200, 250}, {350, 450}, {450, 550}, {650, 750}}, 2},
             MoveCase{"at a clip start", 300, 50, {{100, 200}, {350, 450}, {450, 550}, {650, 750}}, 1},
             MoveCase{"where two clips meet", 400, 50, {{100, 200}, {300, 400}, {450, 550}, {650, 750}}, 1},
             MoveCase{
                 "at a clip end before a gap", 200, 50, {{100, 200}, {350, 450}, {450, 550}, {650, 750}}, 1},
             MoveCase{"in a gap, moving left", 250, -40, {{100, 200}, {260, 360}, {360, 460}, {560, 660}}, 1},
             MoveCase{"before the first clip", 0, 10, {{110, 210}, {310, 410}, {410, 510}, {610, 710}}, 1},
             MoveCase{"offset 0 inside a clip",
                      650,
                      0,
                      {{100, 200}, {300, 400}, {400, 500}, {600, 650}, {650, 700}},
                      2},
             MoveCase{"after the last clip", 700, 50, start, 0},
         }) {
        SCOPED_TRACE(c.name);
        CommandFixture g{2, Runner::Project};
        for (auto const& [from, to] : start)
            g.place(0, from, to - from);
        g.place(1, 120, 10); // a track that is not added stays as it is
        auto const cmd = SplittingRippleMoveCmd::create(c.location, c.offset);
        cmd->addTrack(g.tracks[0]);
        cmd->addTrack(g.tracks[0]);
        VtTest::roundTrip(g, cmd, VtTest::changeWhen(c.steps > 0));
        EXPECT_EQ(spans(*g.tracks[0]), c.expected);
        EXPECT_EQ(spans(*g.tracks[1]), (Spans{{120, 130}}));
        EXPECT_EQ(cmd->numUndoCommands(), c.steps);
    }
}

TEST_F(SplittingRippleMoveCmdTest, EmptyTrackRecordsNothing) {
    f.place(1, 0, 100);
    auto const cmd = SplittingRippleMoveCmd::create(50, 20);
    cmd->addTrack(f.tracks[0]);
    std::string const before = f.written();
    ASSERT_TRUE(f.execute(cmd));
    EXPECT_EQ(cmd->numUndoCommands(), 0u);
    EXPECT_EQ(f.written(), before);
}

TEST_F(SplittingRippleMoveCmdTest, EveryTrackOpensTheSameRoom) {
    f.place(0, 100, 100);
    f.place(0, 300, 100);
    f.place(1, 150, 100);
    auto const cmd = SplittingRippleMoveCmd::create(160, 30);
    cmd->addTrack(f.tracks[0]);
    cmd->addTrack(f.tracks[1]);
    VtTest::roundTrip(f, cmd);
    EXPECT_EQ(spans(*f.tracks[0]), (Spans{{100, 160}, {190, 230}, {330, 430}}));
    EXPECT_EQ(spans(*f.tracks[1]), (Spans{{150, 160}, {190, 280}}));
}

TEST_F(SplittingRippleMoveCmdTest, LinkedTracksAreWorkedOnOnce) {
    // A [100, 200) on track 0 is linked with A' of the same range on track 1; each track also holds a
    // later clip that is linked with nothing.
    auto const a = f.place(0, 100, 100);
    auto const partner = f.place(1, 100, 100);
    CommandFixture::link(a, partner);
    f.place(0, 500, 100);
    f.place(1, 700, 100);
    auto const cmd = SplittingRippleMoveCmd::create(150, 50);
    cmd->addTrack(f.tracks[0]);
    cmd->addTrack(f.tracks[1]);
    VtTest::roundTrip(f, cmd);
    // Both clips are split and both second parts move, once; only the track worked on moves its later
    // clip, the other track's later clip stays, since it is linked with no moved clip.
    bool const firstWorked =
        std::shared_ptr<Track const>(f.tracks[0]) < std::shared_ptr<Track const>(f.tracks[1]);
    EXPECT_EQ(spans(*f.tracks[0]),
              (Spans{{100, 150},
                     {200, 250},
                     firstWorked ? Spans::value_type{550, 650} : Spans::value_type{500, 600}}));
    EXPECT_EQ(spans(*f.tracks[1]),
              (Spans{{100, 150},
                     {200, 250},
                     firstWorked ? Spans::value_type{700, 800} : Spans::value_type{750, 850}}));
    auto const movedPart = f.tracks[0]->mediaAtTime(200).second;
    ASSERT_NE(movedPart, nullptr);
    EXPECT_TRUE(movedPart->isLinkedWith(f.tracks[1]->mediaAtTime(200).second));
    EXPECT_EQ(cmd->numUndoCommands(), 2u);
}

struct LinkedCase {
    char const* name;
    long long location;
    Spans expected; // the same on both tracks
    std::size_t steps;
};

// Both tracks hold M [100, 150) and then P [300, 400), each linked with its partner of the same range
// on the other track. Linked clips move once, carried by the links, whichever track is worked on.
TEST_F(SplittingRippleMoveCmdTest, LinkedClipsMoveOnceWhereverTheLocationLies) {
    for (LinkedCase const& c : {
             LinkedCase{"in the gap before a linked pair", 200, {{100, 150}, {350, 450}}, 1},
             LinkedCase{"at the end of a linked pair", 150, {{100, 150}, {350, 450}}, 1},
             LinkedCase{"before every clip", 50, {{150, 200}, {350, 450}}, 1},
             LinkedCase{"inside a linked pair", 120, {{100, 120}, {170, 200}, {350, 450}}, 2},
         }) {
        SCOPED_TRACE(c.name);
        CommandFixture g{2, Runner::Project};
        CommandFixture::link(g.place(0, 100, 50), g.place(1, 100, 50));
        CommandFixture::link(g.place(0, 300, 100), g.place(1, 300, 100));
        auto const cmd = SplittingRippleMoveCmd::create(c.location, 50);
        cmd->addTrack(g.tracks[0]);
        cmd->addTrack(g.tracks[1]);
        VtTest::roundTrip(g, cmd);
        EXPECT_EQ(spans(*g.tracks[0]), c.expected);
        EXPECT_EQ(spans(*g.tracks[1]), c.expected);
        EXPECT_EQ(cmd->numUndoCommands(), c.steps);
    }
}

TEST_F(SplittingRippleMoveCmdTest, AClipEndingAtTheLocationDoesNotCostItsPartnerTrackTheRoom) {
    // The linked pair ends at the location and does not move; each track's later clip, linked with
    // nothing, must move on its own track.
    CommandFixture::link(f.place(0, 100, 50), f.place(1, 100, 50));
    f.place(0, 300, 100);
    f.place(1, 500, 100);
    auto const cmd = SplittingRippleMoveCmd::create(150, 20);
    cmd->addTrack(f.tracks[0]);
    cmd->addTrack(f.tracks[1]);
    VtTest::roundTrip(f, cmd);
    EXPECT_EQ(spans(*f.tracks[0]), (Spans{{100, 150}, {320, 420}}));
    EXPECT_EQ(spans(*f.tracks[1]), (Spans{{100, 150}, {520, 620}}));
}

TEST_F(SplittingRippleMoveCmdTest, RefusalsLeaveTheProjectAsItWas) {
    f.place(0, 100, 100);
    f.place(0, 230, 100);
    std::string const before = f.written();

    auto const noTracks = SplittingRippleMoveCmd::create(150, 10);
    try {
        f.execute(noTracks);
        ADD_FAILURE() << "executed without tracks";
    } catch (VtMediaLibException const& e) {
        EXPECT_STREQ(e.what(), "can't perform a splitting ripple move without tracks");
    }
    EXPECT_EQ(f.written(), before);

    // Moving left from inside a clip runs the second part into the first at once.
    auto const left = SplittingRippleMoveCmd::create(150, -10);
    left->addTrack(f.tracks[0]);
    EXPECT_THROW(f.execute(left), CollisionException);
    EXPECT_EQ(f.written(), before);

    // Both tracks refuse the move to the left; whichever is worked on first, its finished steps are
    // undone and nothing enters the history.
    f.place(1, 200, 100);
    std::string const withSecond = f.written();
    auto const both = SplittingRippleMoveCmd::create(230, -40);
    both->addTrack(f.tracks[0]);
    both->addTrack(f.tracks[1]);
    EXPECT_THROW(f.execute(both), CollisionException);
    EXPECT_EQ(f.written(), withSecond);
    EXPECT_EQ(f.project->commandHistory()->numUndoCommands(), 1u); // the fixture's own set-up only
}

TEST_F(SplittingRippleMoveCmdTest, WritesLocationAndOffset) {
    auto const cmd = SplittingRippleMoveCmd::create(150, -20);
    cmd->addTrack(f.tracks[0]);
    std::stringstream out;
    XMLOptions options(out);
    cmd->xmlName(options);
    out << ' ';
    cmd->xmlAttributes(options);
    EXPECT_EQ(out.str(), "SplittingRippleMoveCmd location=\"150\" offset=\"-20\"");
}

} // namespace
