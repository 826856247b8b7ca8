/*
 * Runs the stretch commands on clips and on groups and checks three things: the range on the
 * track, the resulting speed, and the written document around execute, undo and redo. The clip
 * tests drive the history of a CommandFixture directly, while the group tests execute through a
 * GroupFixture whose groups come from files in a scratch folder. Comparing whole documents catches
 * side effects on links and neighbouring clips that checks of single values would miss. Collision
 * cases compare the document too, to show that a refused stretch leaves nothing behind.
 */
#include "medialib/commands/StretchCmd.h"

#include "CommandTestSupport.h"
#include "GroupCommandFixture.h"
#include "medialib/commands/CommandPair.h"
#include "medialib/commands/MoveCmd.h"
#include "medialib/commands/StretchTrimEndCmd.h"
#include "medialib/commands/StretchTrimStartCmd.h"

#include <functional>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtTest::CommandFixture;

namespace {

struct StretchCase {
    std::string name;
    // A function rather than a finished command, because the clip to stretch exists only once the
    // test body has placed it.
    std::function<std::shared_ptr<Command>(std::shared_ptr<Media const>)> make;
    // Start and duration, not start and end: {100, 450} covers 100 to 550.
    Range<long long> expected;
    // New duration over the unstretched 300 ticks, so a value above 1 means slower: 350 / 300
    // gives 7/6.
    SafeRational scalar;
};

class StretchCommands : public ::testing::TestWithParam<StretchCase> {};

// A clip covering 100 to 400 at speed 1, linked with one of the same range on another track.
TEST_P(StretchCommands, ChangeRangeAndSpeedAndUndoRestoresEverything) {
    CommandFixture f;
    auto const media = f.place(0, 100, 300);
    auto const linked = f.place(1, 100, 300);
    CommandFixture::link(media, linked);
    // A later clip on the same track. The longest case ends at 100 + 450 = 550, so no case reaches
    // it at 600.
    f.place(0, 600, 100);
    std::string const before = f.written();
    f.history.execute(GetParam().make(media));
    EXPECT_EQ(media->trackRange(), GetParam().expected);
    EXPECT_EQ(media->rationalScalar(), GetParam().scalar);
    // The command was given only the first clip; its linked partner has to follow to the same
    // range.
    EXPECT_EQ(linked->trackRange(), GetParam().expected);
    std::string const after = f.written();
    f.history.undo();
    EXPECT_EQ(f.written(), before);
    f.history.redo();
    EXPECT_EQ(f.written(), after);
}

// A positive trim offset moves the edge right and a negative one left. Trimming the end by 100
// shortens the clip to 300 - 100 = 200 ticks, while trimming the start by -50 begins it at 50 with
// 350 ticks. The double factor 0.5 still has to give exactly 1/2 as the rational speed.
INSTANTIATE_TEST_SUITE_P(
    Stretches, StretchCommands,
    ::testing::Values(StretchCase{"TrimEndShorter",
                                  [](auto m) { return StretchTrimEndCmd::create(m, 100); },
                                  {100, 200},
                                  SafeRational(2, 3)},
                      StretchCase{"TrimEndByNothing",
                                  [](auto m) { return StretchTrimEndCmd::create(m, 0); },
                                  {100, 300},
                                  SafeRational(1)},
                      StretchCase{"TrimStartShorter",
                                  [](auto m) { return StretchTrimStartCmd::create(m, 100); },
                                  {200, 200},
                                  SafeRational(2, 3)},
                      StretchCase{"TrimStartLonger",
                                  [](auto m) { return StretchTrimStartCmd::create(m, -50); },
                                  {50, 350},
                                  SafeRational(7, 6)},
                      StretchCase{"RationalSlower",
                                  [](auto m) { return StretchCmd::create(m, SafeRational(3, 2)); },
                                  {100, 450},
                                  SafeRational(3, 2)},
                      StretchCase{"DoubleFaster",
                                  [](auto m) { return StretchCmd::create(m, 0.5); },
                                  {100, 150},
                                  SafeRational(1, 2)}),
    [](auto const& info) { return info.param.name; });

// Factors count from the unstretched duration: 2.0 makes 600 ticks, and 0.5 after it makes 150,
// not 300. Once combined, the second command alone stands on the undo stack, so one undo must take
// back both stretches and one redo must go straight to 150.
TEST(StretchCmdTest, SuccessiveStretchesOfOneClipMerge) {
    CommandFixture f;
    auto const media = f.place(0, 100, 300);
    std::string const before = f.written();
    f.history.execute(StretchCmd::create(media, 2.0));
    auto const second = StretchCmd::create(media, 0.5);
    f.history.execute(second);
    f.history.combineLastCommands();
    ASSERT_EQ(f.history.numUndoCommands(), 1u);
    EXPECT_EQ(f.history.getCurrentUndoStackTop(), second);
    EXPECT_EQ(media->trackRange(), Range<long long>(100, 150));
    f.history.undo();
    EXPECT_EQ(f.written(), before);
    f.history.redo();
    EXPECT_EQ(media->trackRange(), Range<long long>(100, 150));
    EXPECT_DOUBLE_EQ(second->actualScalar(), 0.5);
}

// Combining falls back to a CommandPair when the other command stretches a different clip or is of
// another kind. None of these commands is executed; only the result of combine matters.
TEST(StretchCmdTest, OtherClipsAndKindsPair) {
    CommandFixture f;
    auto const a = f.place(0, 100, 300);
    auto const b = f.place(1, 100, 300);
    auto const stretch = StretchCmd::create(a, 2.0);
    EXPECT_TRUE(std::dynamic_pointer_cast<CommandPair>(stretch->combine(StretchCmd::create(b, 2.0))));
    EXPECT_TRUE(std::dynamic_pointer_cast<CommandPair>(stretch->combine(MoveCmd::create(f.tracks[0], a, 1))));
}

// The neighbour starts at 450. Trimming the end by -100 would reach 500 and doubling would reach
// 700, so both must throw.
TEST(StretchCmdTest, CollidingStretchChangesNothing) {
    CommandFixture f;
    auto const media = f.place(0, 100, 300);
    f.place(0, 450, 100);
    std::string const before = f.written();
    EXPECT_THROW(f.history.execute(StretchTrimEndCmd::create(media, -100)), CollisionException);
    EXPECT_THROW(f.history.execute(StretchCmd::create(media, 2.0)), CollisionException);
    EXPECT_EQ(f.written(), before);
}

// A group of clips of real files, 45 ticks long, on a track of a real project. A group is stretched
// by a double factor measured against its unstretched duration, rounded to whole ticks; the scalar
// it takes makes that duration exact. Undo gives back the whole written document, redo the
// stretched one, twice over.
struct GroupStretchCase {
    std::string name;
    double factor;
    // The factor times 45 ticks, rounded to a whole tick.
    long long duration;
    // The duration divided by 45, which differs from the factor wherever rounding took place.
    double scalar;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes.
void PrintTo(GroupStretchCase const& stretch, std::ostream* out) {
    *out << stretch.name;
}

class GroupStretches : public ::testing::TestWithParam<GroupStretchCase> {};

TEST_P(GroupStretches, StretchTheWindowAndUndoGivesBackTheWholeDocument) {
    VtMediaLibTest::ScratchFolder folder;
    VtGroupTest::GroupFixture g(1);
    auto const group = g.placeGroupOfFiles(0, 100, 45, folder);
    std::string const before = g.written();
    auto const stretch = StretchCmd::create(group, GetParam().factor);
    ASSERT_TRUE(g.f.execute(stretch));
    EXPECT_EQ(group->trackRange(), Range<long long>(100, GetParam().duration));
    EXPECT_DOUBLE_EQ(group->scalar(), GetParam().scalar);
    EXPECT_DOUBLE_EQ(stretch->actualScalar(), GetParam().scalar);
    std::string const after = g.written();
    // Without a real change here, the undo and redo comparisons below would pass trivially.
    EXPECT_NE(after, before);
    // The second cycle shows that a redo leaves the command able to undo again.
    for (int cycle = 0; cycle < 2; ++cycle) {
        g.f.undo();
        EXPECT_EQ(g.written(), before) << "undo, cycle " << cycle;
        g.f.redo();
        EXPECT_EQ(g.written(), after) << "redo, cycle " << cycle;
    }
}

// Half of 45 is 22.5, which rounds up to 23 ticks, so the scalar becomes 23/45 (about 0.511)
// instead of 0.5. A third gives 15 ticks without a remainder.
INSTANTIATE_TEST_SUITE_P(Stretches, GroupStretches,
                         ::testing::Values(GroupStretchCase{"Slower", 2.0, 90, 2.0},
                                           GroupStretchCase{"FasterRoundsHalfUp", 0.5, 23, 23.0 / 45.0},
                                           GroupStretchCase{"ByThirds", 1.0 / 3.0, 15, 15.0 / 45.0}),
                         [](auto const& info) { return info.param.name; });

// The second factor applies to the original 45 ticks: 3.0 gives 135, not 270. The two commands are
// not combined here, so one undo returns to the first stretch.
TEST(StretchCmdTest, GroupStretchesAreMeasuredAgainstTheUnstretchedDuration) {
    VtMediaLibTest::ScratchFolder folder;
    VtGroupTest::GroupFixture g(1);
    auto const group = g.placeGroupOfFiles(0, 100, 45, folder);
    g.f.execute(StretchCmd::create(group, 2.0));
    g.f.execute(StretchCmd::create(group, 3.0));
    EXPECT_EQ(group->duration(), 135);
    EXPECT_EQ(group->scalar(), 3.0);
    g.f.undo();
    EXPECT_EQ(group->duration(), 90);
    EXPECT_EQ(group->scalar(), 2.0);
}

// Doubling would take the group from 145 to 190, past the neighbour that starts at 180.
TEST(StretchCmdTest, GroupStretchIntoANeighbourChangesNothing) {
    VtMediaLibTest::ScratchFolder folder;
    VtGroupTest::GroupFixture g(1);
    auto const group = g.placeGroupOfFiles(0, 100, 45, folder);
    g.placeGroup(0, 180, 10, {});
    std::string const before = g.written();
    EXPECT_THROW(g.f.execute(StretchCmd::create(group, 2.0)), CollisionException);
    EXPECT_EQ(g.written(), before);
}

} // namespace
