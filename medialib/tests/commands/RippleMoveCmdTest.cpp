/*
 * Checks the container that hands out items last-first or first-first, and the command that shifts
 * a clip and the later clips of its track by an offset. The fixture lays four clips on track 0 and
 * links one with a clip on track 1, so each ripple also has to carry a clip of another track.
 * Cases run through the fixture's history and cover both directions, collisions, a clip that is
 * not on the given track, and a cloned command.
 */
#include "medialib/commands/RippleMoveCmd.h"

#include "CommandTestSupport.h"
#include "medialib/commands/StackOrQueue.h"

#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtTest::CommandFixture;

namespace {

TEST(StackOrQueueTest, HandsOutInTheChosenOrder) {
    // The third pair casts a value that is neither Stack nor Queue; it must behave as Stack.
    for (auto [kind, expected] :
         {std::pair{Stack, std::vector<int>{3, 2, 1}}, std::pair{Queue, std::vector<int>{1, 2, 3}},
          std::pair{static_cast<StackOrQueueEnum>(7), std::vector<int>{3, 2, 1}}}) {
        StackOrQueue<int> container(kind);
        for (int i : {1, 2, 3})
            container.push(i);
        std::vector<int> out;
        for (; !container.empty(); container.pop())
            out.push_back(container.top());
        EXPECT_EQ(out, expected);
    }
}

class RippleMoveCmdTest : public ::testing::Test {
protected:
    std::vector<long long> starts(int track) const {
        std::vector<long long> result;
        for (auto const& media : f.tracks[track]->allMedias())
            result.push_back(media->startTime());
        return result;
    }

    // W covers 0 to 100, X 105 to 200, Y 300 to 400, Z 500 to 600; Y is linked with a clip on track 1.
    CommandFixture f;
    // Members are initialized in order of declaration, so f has to stay above the clips it places.
    std::shared_ptr<Media> w = f.place(0, 0, 100), x = f.place(0, 105, 95), y = f.place(0, 300, 100),
                           z = f.place(0, 500, 100), linked = f.place(1, 300, 100);

    void SetUp() override { CommandFixture::link(y, linked); }
};

TEST_F(RippleMoveCmdTest, MovesTheClipAndEveryLaterOneAndUndoes) {
    // At -5 the clip X starts at 100, exactly where W ends: touching is no collision.
    for (long long offset : {250LL, 0LL, -5LL}) {
        std::string const before = f.written();
        auto const ripple = RippleMoveCmd::create(f.tracks[0], x, offset);
        f.history.execute(ripple);
        // One move each for X, Y and Z; the linked clip goes with Y and is not counted apart. An
        // offset of 0 still records all three.
        EXPECT_EQ(ripple->numUndoCommands(), 3u);
        EXPECT_EQ(starts(0), (std::vector<long long>{0, 105 + offset, 300 + offset, 500 + offset}));
        EXPECT_EQ(linked->startTime(), 300 + offset);
        std::string const after = f.written();
        f.history.undo();
        EXPECT_EQ(f.written(), before);
        f.history.redo();
        EXPECT_EQ(f.written(), after);
        // Puts the clips back so that the next offset starts from the same places.
        f.history.undo();
    }
}

TEST_F(RippleMoveCmdTest, OrderOfTheMovesFollowsTheDirection) {
    auto const later = RippleMoveCmd::create(f.tracks[0], x, 10);
    f.history.execute(later);
    EXPECT_EQ(later->numUndoCommands(), 3u);
    // Moving later never collides on the track itself: the last clip goes first.
    f.history.undo();
    f.history.execute(RippleMoveCmd::create(f.tracks[0], z, 10));
    EXPECT_EQ(starts(0), (std::vector<long long>{0, 105, 300, 510}));
}

TEST_F(RippleMoveCmdTest, CollisionLeavesEveryClipInPlace) {
    std::string const before = f.written();
    // X would start at 95, inside W, which ends at 100.
    EXPECT_THROW(f.history.execute(RippleMoveCmd::create(f.tracks[0], x, -10)), CollisionException);
    // The linked clip would go to 400..500 and hit this one at 450, so the collision comes from
    // the other track.
    f.place(1, 450, 100);
    EXPECT_THROW(f.history.execute(RippleMoveCmd::create(f.tracks[0], x, 100)), CollisionException);
    EXPECT_EQ(starts(0), (std::vector<long long>{0, 105, 300, 500}));
    EXPECT_EQ(f.history.numUndoCommands(), 0u);
}

TEST_F(RippleMoveCmdTest, ClipOfAnotherTrackMovesNothing) {
    auto const ripple = RippleMoveCmd::create(f.tracks[1], x, 10);
    EXPECT_TRUE(f.history.execute(ripple));
    EXPECT_EQ(ripple->numUndoCommands(), 0u);
}

TEST_F(RippleMoveCmdTest, CloneMovesAgainFromTheCurrentPlaces) {
    auto const ripple = RippleMoveCmd::create(f.tracks[0], y, 10);
    f.history.execute(ripple);
    std::shared_ptr<Command> const copy(ripple->clone());
    f.history.execute(copy);
    // Y moves by 10 twice, 300 to 320; one undo then takes back only the copy's move.
    EXPECT_EQ(starts(0), (std::vector<long long>{0, 105, 320, 520}));
    f.history.undo();
    EXPECT_EQ(starts(0), (std::vector<long long>{0, 105, 310, 510}));
}

} // namespace
