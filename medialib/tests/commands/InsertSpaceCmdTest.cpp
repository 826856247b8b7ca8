#include "medialib/commands/InsertSpaceCmd.h"

#include "OpenRoomTestSupport.h"
#include "medialib/exceptions/CollisionException.h"

#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtOpenRoomTest::Spans;
using VtOpenRoomTest::spans;
using VtTest::CommandFixture;
using VtTest::Runner;

namespace {

struct SpaceCase {
    char const* name;
    Spans track0, track1;
    long long location, size;
    Spans expected0, expected1;
};

// No clip is ever split; a clip spanning the location is pushed whole past the inserted time, and every
// track moves on by the largest distance a spanning clip started before the location.
TEST(InsertSpaceCmdTest, InsertsSpaceWithoutSplittingAndUndoesExactly) {
    for (SpaceCase const& c : {
             SpaceCase{"a spanning clip 10 in, a clip starting at the location",
                       {{0, 50}, {90, 200}, {300, 400}},
                       {{100, 150}, {300, 350}},
                       100,
                       30,
                       {{0, 50}, {130, 240}, {340, 440}},
                       {{140, 190}, {340, 390}}},
             SpaceCase{"no clip spans the location",
                       {{0, 50}, {100, 200}},
                       {{60, 80}, {150, 200}},
                       100,
                       30,
                       {{0, 50}, {130, 230}},
                       {{60, 80}, {180, 230}}},
             SpaceCase{"spanning clips 10 and 25 in",
                       {{90, 200}, {300, 400}},
                       {{75, 200}, {250, 260}},
                       100,
                       30,
                       {{145, 255}, {355, 455}},
                       {{130, 255}, {305, 315}}},
             SpaceCase{"nothing at or after the location", {{0, 50}}, {}, 100, 30, {{0, 50}}, {}},
         }) {
        SCOPED_TRACE(c.name);
        CommandFixture f{3, Runner::Project};
        for (auto const& [from, to] : c.track0)
            f.place(0, from, to - from);
        for (auto const& [from, to] : c.track1)
            f.place(1, from, to - from);
        f.place(2, 0, 1000); // a track that is not added stays as it is
        auto const cmd = InsertSpaceCmd::create(c.location, c.size);
        cmd->addTrack(f.tracks[0]);
        cmd->addTrack(f.tracks[1]);
        cmd->addTrack(f.tracks[1]);
        VtTest::roundTrip(f, cmd, VtTest::changeWhen(c.expected0 != c.track0 || c.expected1 != c.track1));
        EXPECT_EQ(spans(*f.tracks[0]), c.expected0);
        EXPECT_EQ(spans(*f.tracks[1]), c.expected1);
        EXPECT_EQ(spans(*f.tracks[2]), (Spans{{0, 1000}}));
    }
}

// Both tracks hold linked pairs of equal ranges, as a video and its sound do: every pair moves once,
// by the size plus the overhang, however many of its tracks were added.
TEST(InsertSpaceCmdTest, LinkedClipsMoveOnce) {
    struct Case {
        char const* name;
        long long location;
        Spans expected;
    };
    for (Case const& c : {Case{"a linked pair spanning the location", 110, {{140, 190}, {340, 440}}},
                          Case{"a linked pair starting at the location", 100, {{130, 180}, {330, 430}}},
                          Case{"a gap before a linked pair", 200, {{100, 150}, {330, 430}}}}) {
        SCOPED_TRACE(c.name);
        CommandFixture f{2, Runner::Project};
        CommandFixture::link(f.place(0, 100, 50), f.place(1, 100, 50));
        CommandFixture::link(f.place(0, 300, 100), f.place(1, 300, 100));
        auto const cmd = InsertSpaceCmd::create(c.location, 30);
        cmd->addTrack(f.tracks[0]);
        cmd->addTrack(f.tracks[1]);
        VtTest::roundTrip(f, cmd);
        EXPECT_EQ(spans(*f.tracks[0]), c.expected);
        EXPECT_EQ(spans(*f.tracks[1]), c.expected);
    }
}

TEST(InsertSpaceCmdTest, WithoutTracksDoesNothing) {
    CommandFixture f{1, Runner::Project};
    f.place(0, 0, 100);
    std::string const before = f.written();
    auto const cmd = InsertSpaceCmd::create(50, 10);
    ASSERT_TRUE(f.execute(cmd));
    EXPECT_EQ(cmd->numUndoCommands(), 0u);
    EXPECT_EQ(f.written(), before);
    EXPECT_EQ(cmd->location(), 50);
    EXPECT_EQ(cmd->size(), 10);
}

TEST(InsertSpaceCmdTest, ACollisionLeavesTheProjectAsItWas) {
    // Taking time out (a negative size) runs the clip at the location into the one before it.
    CommandFixture f{2, Runner::Project};
    f.place(0, 0, 95);
    f.place(0, 100, 50);
    f.place(1, 100, 50);
    std::string const before = f.written();
    auto const cmd = InsertSpaceCmd::create(100, -10);
    cmd->addTrack(f.tracks[0]);
    cmd->addTrack(f.tracks[1]);
    EXPECT_THROW(f.execute(cmd), CollisionException);
    EXPECT_EQ(f.written(), before);
}

TEST(InsertSpaceCmdTest, CloneKeepsTracksAndValuesWithStepsOfItsOwn) {
    CommandFixture f{1, Runner::Project};
    f.place(0, 100, 50);
    auto const cmd = InsertSpaceCmd::create(100, 20);
    cmd->addTrack(f.tracks[0]);
    ASSERT_TRUE(f.execute(cmd));
    std::shared_ptr<InsertSpaceCmd> const copy(cmd->clone());
    EXPECT_EQ(copy->numUndoCommands(), 0u);
    ASSERT_TRUE(f.execute(copy));
    EXPECT_EQ(spans(*f.tracks[0]), (Spans{{140, 190}}));
    f.undo();
    EXPECT_EQ(spans(*f.tracks[0]), (Spans{{120, 170}}));
}

} // namespace
