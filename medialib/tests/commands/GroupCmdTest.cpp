#include "medialib/commands/GroupCmd.h"

#include "GroupCommandFixture.h"
#include "medialib/exceptions/VtMediaLibException.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace VtMediaLib;
using VtGroupTest::GroupFixture;

namespace {

using MediaPtr = std::shared_ptr<Media const>;

std::shared_ptr<GroupCmd> groupOf(GroupFixture const& g, std::vector<MediaPtr> const& medias) {
    auto cmd = GroupCmd::create(g.mixer);
    for (auto const& media : medias)
        cmd->addMedia(media);
    return cmd;
}

// What one case expects after execution: where the group lies, the number of tracks of the mixer,
// and each grouped clip's inner track and range in the group's own time.
struct Placed {
    MediaPtr media;
    int innerTrack;
    Range<long long> range;
};

struct Expected {
    int groupTrack;
    Range<long long> groupRange;
    int numTracks;
    int numInnerTracks;
    std::vector<Placed> placed;
};

struct GroupCase {
    std::string name;
    int numTracks;
    // Builds the starting project and returns the clips to group and what grouping them gives.
    std::function<std::pair<std::vector<MediaPtr>, Expected>(GroupFixture&)> build;
};

std::vector<GroupCase> const kGroupCmdCases = {
    {"OneClipTakesItsOwnPlace", 3,
     [](GroupFixture& g) {
         auto const a = g.place(1, 100, 50);
         return std::make_pair(std::vector<MediaPtr>{a}, Expected{1, {100, 50}, 3, 1, {{a, 0, {0, 50}}}});
     }},
    {"TwoClipsOfOneTrackKeepTheirGap", 2,
     [](GroupFixture& g) {
         auto const a = g.place(0, 100, 50);
         auto const b = g.place(0, 300, 50);
         g.place(1, 0, 1000);
         return std::make_pair(std::vector<MediaPtr>{b, a},
                               Expected{0, {100, 250}, 2, 1, {{a, 0, {0, 50}}, {b, 0, {200, 50}}}});
     }},
    {"ClipsOfTracksOneAndThree", 5,
     [](GroupFixture& g) {
         auto const a = g.place(1, 100, 100);
         auto const b = g.place(3, 150, 250);
         // Added in the other order: the inner tracks still follow the order of the tracks.
         return std::make_pair(std::vector<MediaPtr>{b, a},
                               Expected{1, {100, 300}, 5, 2, {{a, 0, {0, 100}}, {b, 1, {50, 250}}}});
     }},
    {"ClipLeftInTheSpanInsertsATrack", 5,
     [](GroupFixture& g) {
         auto const a = g.place(1, 100, 100);
         auto const b = g.place(3, 150, 250);
         g.place(1, 350, 150);
         g.place(3, 50, 100); // only the lowest track is looked at
         return std::make_pair(std::vector<MediaPtr>{a, b},
                               Expected{1, {100, 300}, 6, 2, {{a, 0, {0, 100}}, {b, 1, {50, 250}}}});
     }},
    {"ClipsTouchingTheSpanInsertNoTrack", 3,
     [](GroupFixture& g) {
         auto const a = g.place(1, 100, 100);
         auto const b = g.place(2, 150, 250);
         g.place(1, 0, 100);
         g.place(1, 400, 50);
         return std::make_pair(std::vector<MediaPtr>{a, b},
                               Expected{1, {100, 300}, 3, 2, {{a, 0, {0, 100}}, {b, 1, {50, 250}}}});
     }},
    {"LinkedClipsGoTogether", 2,
     [](GroupFixture& g) {
         auto const a = g.place(0, 100, 100);
         auto const b = g.place(1, 100, 100);
         VtTest::CommandFixture::link(a, b);
         return std::make_pair(std::vector<MediaPtr>{b, a},
                               Expected{0, {100, 100}, 2, 2, {{a, 0, {0, 100}}, {b, 1, {0, 100}}}});
     }},
};

class GroupCmdCases : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupCmdCases, GroupsTheClipsAndUndoRedoGiveBackExactlyTheDocuments) {
    GroupFixture g(GetParam().numTracks);
    auto const built = GetParam().build(g);
    auto const& medias = built.first;
    auto const& expected = built.second;
    auto const cmd = groupOf(g, medias);
    std::vector<Range<long long>> ranges;
    for (auto const& media : medias)
        ranges.push_back(media->trackRange());

    std::shared_ptr<Group> group;
    auto const placedAsExpected = [&] {
        group = cmd->group();
        ASSERT_TRUE(group);
        EXPECT_EQ(group->trackRange(), expected.groupRange);
        EXPECT_EQ(g.indexOf(group), expected.groupTrack);
        EXPECT_EQ(g.numTracks(), expected.numTracks);
        ASSERT_EQ(group->mixer()->numTracks(), expected.numInnerTracks);
        for (auto const& placed : expected.placed) {
            EXPECT_EQ(placed.media->parentTrack().lock(), group->mixer()->trackAtIndex(placed.innerTrack));
            EXPECT_EQ(placed.media->trackRange(), placed.range);
        }
    };
    VtTest::roundTrip(g.f, cmd, VtTest::Change::Required,
                      {placedAsExpected,
                       [&](int) {
                           ASSERT_TRUE(group);
                           EXPECT_FALSE(group->parentTrack().lock());
                           EXPECT_EQ(group->mixer()->numTracks(),
                                     expected.numInnerTracks); // not steps: they stay
                           EXPECT_EQ(g.numTracks(), GetParam().numTracks);
                           for (std::size_t i = 0; i < medias.size(); ++i)
                               EXPECT_EQ(medias[i]->trackRange(), ranges[i]);
                       },
                       [&](int) {
                           EXPECT_EQ(cmd->group(), group);
                           EXPECT_EQ(g.indexOf(group), expected.groupTrack);
                       }});
}

INSTANTIATE_TEST_SUITE_P(GroupCmd, GroupCmdCases, ::testing::ValuesIn(kGroupCmdCases),
                         [](auto const& info) { return info.param.name; });

TEST(GroupCmdTest, ClipsAreSortedByTrackAndTheOverlapCaseMovesTheFormerTrackUp) {
    GroupFixture g(5);
    auto const a = g.place(1, 100, 100);
    auto const b = g.place(3, 150, 250);
    auto const other = g.place(1, 350, 150);
    auto const formerTrack = g.track(1);
    auto const cmd = groupOf(g, {b, a});
    ASSERT_TRUE(g.f.execute(cmd));
    EXPECT_EQ(cmd->medias(), (std::vector<MediaPtr>{a, b}));
    EXPECT_EQ(g.mixer->indexForTrack(formerTrack), 2);
    EXPECT_EQ(other->parentTrack().lock(), formerTrack);
    EXPECT_EQ(g.track(1)->parentMixer().lock(), g.mixer);
    EXPECT_NE(g.track(1), formerTrack);
}

TEST(GroupCmdTest, AnEmptyCommandChangesNothing) {
    GroupFixture g(2);
    g.place(0, 0, 100);
    auto const cmd = GroupCmd::create(g.mixer);
    std::string const before = g.written();
    EXPECT_TRUE(g.f.execute(cmd));
    EXPECT_EQ(g.written(), before);
    EXPECT_EQ(cmd->numUndoCommands(), 0u);
    EXPECT_FALSE(cmd->group());
}

TEST(GroupCmdTest, TheSameClipTwiceIsRefusedAndListedOnce) {
    GroupFixture g(1);
    auto const a = g.place(0, 0, 100);
    auto const cmd = GroupCmd::create(g.mixer);
    cmd->addMedia(a);
    EXPECT_THROW(cmd->addMedia(a), std::runtime_error);
    EXPECT_EQ(cmd->medias(), (std::vector<MediaPtr>{a}));
}

// Clips that cannot be grouped are refused before anything changes.
struct RefusedCase {
    std::string name;
    std::function<std::vector<MediaPtr>(GroupFixture&)> build;
};

std::vector<RefusedCase> const kRefused = {
    {"ClipOnNoTrack",
     [](GroupFixture& g) {
         return std::vector<MediaPtr>{g.place(0, 0, 100), g.f.clip(50)};
     }},
    {"ClipOfAnotherMixer",
     [](GroupFixture& g) {
         std::shared_ptr<Media> outside = g.f.clip(50);
         g.edit([&](CommandHandler& h) { h.addMedia(h.newTrack(h.newMixer("other"), -1), outside, 0); });
         return std::vector<MediaPtr>{g.place(1, 0, 100), outside};
     }},
    {"ClipWhosePartnerIsNotGrouped",
     [](GroupFixture& g) {
         auto const a = g.place(0, 100, 100);
         VtTest::CommandFixture::link(a, g.place(1, 100, 100));
         return std::vector<MediaPtr>{g.place(1, 300, 50), a};
     }},
};

class GroupCmdRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(GroupCmdRefused, LeavesTheProjectAsItWas) {
    GroupFixture g(2);
    auto const cmd = groupOf(g, GetParam().build(g));
    std::string const before = g.written();
    EXPECT_THROW(g.f.execute(cmd), VtMediaLibException);
    EXPECT_EQ(g.written(), before);
    EXPECT_EQ(cmd->numUndoCommands(), 0u);
    EXPECT_FALSE(cmd->group());
}

INSTANTIATE_TEST_SUITE_P(GroupCmd, GroupCmdRefused, ::testing::ValuesIn(kRefused),
                         [](auto const& info) { return info.param.name; });

TEST(GroupCmdTest, AStepFailingHalfWayUndoesTheFinishedSteps) {
    GroupFixture g(3);
    auto const first = g.place(0, 100, 100);
    auto const second = g.place(1, 100, 100);
    {
        // A link to a clip that no longer exists: the removal of `second` refuses it.
        auto gone = g.place(2, 100, 100);
        second->addLink(gone);
        g.edit([&](CommandHandler& h) { h.removeMedia(g.track(2), gone, 100); });
    }
    auto const cmd = groupOf(g, {second, first});
    std::string const before = g.written();
    EXPECT_THROW(g.f.execute(cmd), VtMediaLibException);
    EXPECT_EQ(g.written(), before);
    EXPECT_EQ(g.indexOf(first), 0);
    EXPECT_EQ(first->trackRange(), Range<long long>(100, 100));
    ASSERT_TRUE(cmd->group()); // made before the steps ran, and kept
    EXPECT_FALSE(cmd->group()->parentTrack().lock());
}

// Video tracks take no groups: the last step fails and every clip goes back where it was.
TEST(GroupCmdTest, ClipsOfTheVideoTracksStayWhereTheyAre) {
    VtTest::CommandFixture f(2, VtTest::Runner::Project);
    auto const a = f.place(0, 100, 100);
    auto const b = f.place(1, 150, 100);
    auto const cmd = GroupCmd::create(f.project->timeline()->visualMixer());
    cmd->addMedia(a);
    cmd->addMedia(b);
    std::string const before = f.written();
    EXPECT_THROW(f.execute(cmd), VtMediaLibException);
    EXPECT_EQ(f.written(), before);
    EXPECT_EQ(a->parentTrack().lock(), f.tracks[0]);
    EXPECT_EQ(b->trackRange(), Range<long long>(150, 100));
    EXPECT_EQ(cmd->numUndoCommands(), 0u);
}

TEST(GroupCmdTest, ACloneCarriesTheClipsButNoGroup) {
    GroupFixture g(2);
    auto const a = g.place(0, 100, 100);
    auto const b = g.place(1, 150, 100);
    auto const cmd = groupOf(g, {a, b});
    std::string const before = g.written();
    ASSERT_TRUE(g.f.execute(cmd));
    std::string const after = g.written();
    g.f.undo();

    std::shared_ptr<GroupCmd> const copy(cmd->clone());
    EXPECT_EQ(copy->medias(), cmd->medias());
    EXPECT_FALSE(copy->group());
    EXPECT_EQ(copy->numUndoCommands(), 0u);
    ASSERT_TRUE(g.f.execute(copy));
    EXPECT_EQ(g.written(), after);
    EXPECT_NE(copy->group(), cmd->group());
    g.f.undo();
    EXPECT_EQ(g.written(), before);
}

TEST(GroupCmdTest, WritesAnEmptyElement) {
    GroupFixture g(1);
    auto const cmd = groupOf(g, {g.place(0, 0, 10)});
    std::ostringstream out;
    XMLOptions options(out);
    cmd->toXML(options, 0, std::string());
    EXPECT_EQ(out.str().rfind("<GroupCmd id=\"", 0), 0u) << out.str();
    EXPECT_EQ(out.str().substr(out.str().size() - 3), "/>\n");
    EXPECT_EQ(cmd->description(), "");
}

} // namespace
