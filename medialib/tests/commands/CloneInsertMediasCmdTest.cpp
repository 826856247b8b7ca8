#include "medialib/commands/CloneInsertMediasCmd.h"

#include "OpenRoomTestSupport.h"
#include "medialib/exceptions/CollisionException.h"

#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtOpenRoomTest::Spans;
using VtOpenRoomTest::spans;
using VtTest::CommandFixture;
using VtTest::Runner;

namespace {

// Source clips live on tracks 0 and 1; tracks 2 and 3 are the targets.
class CloneInsertMediasCmdTest : public ::testing::Test {
protected:
    CommandFixture f{4, Runner::Project};
};

TEST_F(CloneInsertMediasCmdTest, OpensExactlyTheSpanOfTheCopiesWhenTheEarliestClipStartsAtTheAddTime) {
    auto const a = f.place(0, 500, 50);
    auto const b = f.place(1, 560, 40);
    f.place(2, 400, 300); // spans the add time: split there
    f.place(2, 800, 100);
    f.place(3, 500, 100); // starts at the add time: moved whole
    auto const cmd = CloneInsertMediasCmd::create(500);
    cmd->addMapping(f.tracks[2], a);
    cmd->addMapping(f.tracks[3], b);
    EXPECT_EQ(cmd->additionLength(), 100);
    VtTest::roundTrip(f, cmd);
    EXPECT_EQ(spans(*f.tracks[2]), (Spans{{400, 500}, {500, 550}, {600, 800}, {900, 1000}}));
    EXPECT_EQ(spans(*f.tracks[3]), (Spans{{560, 600}, {600, 700}}));
    EXPECT_EQ(spans(*f.tracks[0]), (Spans{{500, 550}})); // sources untouched
    ASSERT_EQ(cmd->clones()->size(), 2u);
    EXPECT_EQ(cmd->cloneMap().at(a)->parentTrack().lock().get(), f.tracks[2].get());
    EXPECT_EQ(cmd->cloneMap().at(b)->trackRange(), Range<long long>(560, 40));
}

TEST_F(CloneInsertMediasCmdTest, ACopyReachingIntoAMovedClipLeavesTheProjectUnchanged) {
    // The earliest source starts before the add time, so the room (60) is shorter than the copies'
    // span (160): the copy of b lands on [280, 360), where the clip pushed from 200 now lies.
    auto const a = f.place(0, 100, 50);
    auto const b = f.place(1, 180, 80);
    f.place(2, 150, 100); // split at the add time, undone again
    f.place(3, 200, 100);
    std::string const before = f.written();
    auto const cmd = CloneInsertMediasCmd::create(200);
    cmd->addMapping(f.tracks[2], a);
    cmd->addMapping(f.tracks[3], b);
    EXPECT_EQ(cmd->additionLength(), 60);
    EXPECT_THROW(f.execute(cmd), CollisionException);
    EXPECT_EQ(f.written(), before);
    EXPECT_EQ(f.project->commandHistory()->numUndoCommands(), 1u); // the fixture's own set-up only
}

TEST_F(CloneInsertMediasCmdTest, TargetsLinkedAtTheAddTimeAreOpenedOnce) {
    // Linked clips spanning the add time on both targets: opening one target splits and moves both.
    auto const a = f.place(0, 500, 50);
    auto const b = f.place(1, 500, 100);
    CommandFixture::link(f.place(2, 400, 300), f.place(3, 400, 300));
    f.place(2, 800, 100);
    f.place(3, 850, 100);
    auto const cmd = CloneInsertMediasCmd::create(500);
    cmd->addMapping(f.tracks[2], a);
    cmd->addMapping(f.tracks[3], b);
    VtTest::roundTrip(f, cmd);
    // Only the target worked on moves its later clip; the other target's later clip is linked with
    // nothing that moved.
    bool const firstWorked =
        std::shared_ptr<Track const>(f.tracks[2]) < std::shared_ptr<Track const>(f.tracks[3]);
    EXPECT_EQ(spans(*f.tracks[2]),
              (Spans{{400, 500},
                     {500, 550},
                     {600, 800},
                     firstWorked ? Spans::value_type{900, 1000} : Spans::value_type{800, 900}}));
    EXPECT_EQ(spans(*f.tracks[3]),
              (Spans{{400, 500},
                     {500, 600},
                     {600, 800},
                     firstWorked ? Spans::value_type{850, 950} : Spans::value_type{950, 1050}}));
}

TEST_F(CloneInsertMediasCmdTest, NothingMappedRecordsNothing) {
    f.place(2, 0, 100);
    std::string const before = f.written();
    auto const cmd = CloneInsertMediasCmd::create(50);
    ASSERT_TRUE(f.execute(cmd));
    EXPECT_EQ(cmd->numUndoCommands(), 0u);
    EXPECT_EQ(f.written(), before);
}

TEST_F(CloneInsertMediasCmdTest, CloneKeepsMappingsAndWritesItsOwnElement) {
    auto const a = f.place(0, 100, 50);
    auto const cmd = CloneInsertMediasCmd::create(300);
    cmd->addMapping(f.tracks[2], a);
    std::unique_ptr<CloneInsertMediasCmd> const copy(cmd->clone());
    EXPECT_EQ(copy->mappedTrack(a), f.tracks[2]);
    EXPECT_EQ(copy->time(), 300);
    std::stringstream out;
    XMLOptions options(out);
    copy->xmlName(options);
    copy->xmlAttributes(options);
    EXPECT_EQ(out.str(), "CloneInsertMediasCmd");
}

} // namespace
