/*
 * Checks that ungrouping moves the visible clips of a group onto tracks of the mixer, starting at
 * the group's own track, and that undo and redo restore the exact states. A table of layouts
 * drives one round-trip test, which builds the mixer, places and trims the group, remembers tracks
 * and clips as objects, and compares where they end up. Further tests cover groups that are
 * refused, a failure after some steps have run, clones and the XML form. Tracks and clips must be
 * remembered before the command runs, since ungrouping shifts positions and empties the group.
 */
#include "medialib/commands/UnGroupCmd.h"

#include "GroupCommandFixture.h"
#include "medialib/commands/GroupCmd.h"
#include "medialib/exceptions/VtMediaLibException.h"

#include <functional>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtGroupTest::GroupFixture;
using VtGroupTest::InnerTracks;

namespace {

using MediaPtr = std::shared_ptr<Media const>;

// Where one clip of the group is expected after ungrouping: on the mixer's track at `track`, or
// still in the group (track -1), with its range there.
struct Landing {
    // Track within the group, and below it the position of the clip on that track; together they
    // find the clip in the lists gathered before ungrouping.
    int innerTrack;
    int clip;
    int track;
    // Mixer time for a clip that landed, the group's inner time for one that stayed. An inner clip
    // at 40 in a group placed at 100 lands at 140.
    Range<long long> range;
};

// Example with trims: a group at 80 to 170, cut by 20 at both ends, shows 100 to 150. Its inner
// clip at 0 to 30 maps to 80 to 110 and lands as start 100, duration 10. The one at 40 to 90 maps
// to 120 to 170 and lands as start 120, duration 30. The one at 70 to 80 maps to 150 to 160, past
// the visible end, and stays in the group.
struct UnGroupCase {
    std::string name;
    int numTracks;
    int groupTrack;
    // Start and duration as first placed, before the trims below are applied.
    Range<long long> groupRange;
    InnerTracks inner;
    // Trims of the group clip after it was placed: at its start and at its end.
    long long trimStart;
    long long trimEnd;
    // Clips already on the mixer's tracks: (track, start, duration).
    std::vector<std::tuple<int, long long, long long>> outer;
    // Positions of the mixer's tracks (before ungrouping) that the predicate refuses; none: no predicate.
    std::vector<int> refused;
    // Grows when tracks are inserted or appended. A group track whose clips are all hidden counts
    // too: with a two-track group on the last of three tracks, the mixer ends with four.
    int numTracksAfter;
    std::vector<Landing> landings;
    // Positions the tracks of the starting mixer have afterwards.
    std::vector<int> formerTracksAt;
};

// Each case on two lines, in the order of the fields above; one field a line would hide the layout.
// clang-format off
std::vector<UnGroupCase> const kUnGroupCmdCases = {
    {"UntrimmedGroupLandsOnItsOwnTrack", 5, 2, {100, 90}, {{{0, 30}, {40, 50}}}, 0, 0, {}, {}, 5,
     {{0, 0, 2, {100, 30}}, {0, 1, 2, {140, 50}}}, {0, 1, 2, 3, 4}},
    {"TrimmedGroupTrimsItsClipsAndKeepsTheHiddenOnes", 5, 2, {80, 90}, {{{0, 30}, {40, 50}}, {{70, 10}}}, 20, 20,
     {}, {}, 5, {{0, 0, 2, {100, 10}}, {0, 1, 2, {120, 30}}, {1, 0, -1, {70, 10}}}, {0, 1, 2, 3, 4}},
    {"CollisionOnTheNextTrackInsertsOne", 5, 2, {100, 100}, {{{0, 50}}, {{0, 50}}, {{60, 40}}}, 0, 0,
     {{3, 120, 30}}, {}, 6, {{0, 0, 2, {100, 50}}, {1, 0, 3, {100, 50}}, {2, 0, 4, {160, 40}}}, {0, 1, 2, 4, 5}},
    {"CollisionOfALaterGroupTrackInsertsTracksForThoseBeforeIt", 5, 2, {100, 100}, {{{0, 50}}, {{0, 50}}, {{60, 40}}},
     0, 0, {{3, 170, 20}}, {}, 7, {{0, 0, 2, {100, 50}}, {1, 0, 3, {100, 50}}, {2, 0, 4, {160, 40}}},
     {0, 1, 2, 5, 6}},
    {"ClipsLeftOnTheGroupTrackOutsideItsSpanDoNotMatter", 3, 1, {100, 100}, {{{0, 100}}}, 0, 0,
     {{1, 0, 100}, {1, 200, 50}}, {}, 3, {{0, 0, 1, {100, 100}}}, {0, 1, 2}},
    {"PredicateRefusingTheGroupTrackInsertsOne", 4, 2, {100, 50}, {{{0, 50}}}, 0, 0, {}, {2}, 5,
     {{0, 0, 2, {100, 50}}}, {0, 1, 3, 4}},
    {"PredicateIsAskedOnlyAboutTargetTracks", 4, 2, {100, 50}, {{{0, 50}}, {{10, 20}}}, 0, 0, {}, {0}, 4,
     {{0, 0, 2, {100, 50}}, {1, 0, 3, {110, 20}}}, {0, 1, 2, 3}},
    {"MoreGroupTracksThanTheMixerHasLeftAppendsTracks", 3, 1, {0, 40}, {{{0, 10}}, {{10, 10}}, {{20, 10}}, {{30, 10}}},
     0, 0, {}, {}, 5, {{0, 0, 1, {0, 10}}, {1, 0, 2, {10, 10}}, {2, 0, 3, {20, 10}}, {3, 0, 4, {30, 10}}}, {0, 1, 2}},
    {"HiddenTrackStillTakesItsPlace", 3, 2, {100, 100}, {{{0, 50}}, {{150, 20}}}, 0, 50, {}, {}, 4,
     {{0, 0, 2, {100, 50}}, {1, 0, -1, {150, 20}}}, {0, 1, 2}},
    {"ClipsTouchingExistingOnesInsertNoTrack", 3, 1, {100, 100}, {{{0, 50}}, {{0, 100}}}, 0, 0,
     {{2, 0, 100}, {2, 200, 50}}, {}, 3, {{0, 0, 1, {100, 50}}, {1, 0, 2, {100, 100}}}, {0, 1, 2}},
};
// clang-format on

class UnGroupCmdCases : public ::testing::TestWithParam<UnGroupCase> {};

TEST_P(UnGroupCmdCases, PlacesTheShownClipsAndUndoRedoGiveBackExactlyTheDocuments) {
    UnGroupCase const& c = GetParam();
    GroupFixture g(c.numTracks);
    // The outer clips and the group share the mixer's tracks, so a case must choose ranges that do
    // not overlap on the group's own track.
    for (auto const& [index, start, duration] : c.outer)
        g.place(index, start, duration);
    auto const group = g.placeGroup(c.groupTrack, c.groupRange.start(), c.groupRange.duration(), c.inner);
    // The trims are done before the command is created, so undo has to bring back a group that is
    // already trimmed.
    g.edit([&](CommandHandler& h) {
        if (c.trimStart != 0)
            h.trimStart(g.track(c.groupTrack), group, c.trimStart);
        if (c.trimEnd != 0)
            h.trimEnd(g.track(c.groupTrack), group, c.trimEnd);
    });
    // Kept as objects because inserted tracks move the others: a track that started at 3 may be
    // found at 4 afterwards.
    std::vector<std::shared_ptr<Track const>> former;
    for (int i = 0; i < c.numTracks; ++i)
        former.push_back(g.track(i));
    // Gathered now, as the visible clips can no longer be reached through the group once it is
    // ungrouped.
    std::vector<std::vector<MediaPtr>> clips;
    for (std::size_t i = 0; i < c.inner.size(); ++i)
        clips.push_back(GroupFixture::innerClips(*group, static_cast<int>(i)));
    // Stays empty when the case refuses nothing, which covers the command without a predicate.
    UnGroupCmd::TrackPredicate predicate;
    if (!c.refused.empty())
        predicate = [&](std::shared_ptr<Track const> const& track) {
            // Compares track objects, not current positions, so a refusal keeps meaning the
            // starting track even after an insertion. If track 2 is refused, the group's clips go
            // to a new track at 2 and the refused one moves to 3.
            for (int index : c.refused)
                if (track == former.at(index))
                    return false;
            return true;
        };
    auto const cmd = UnGroupCmd::create(g.mixer, group, predicate);

    // Describes the state after ungrouping. It works from the remembered objects and can therefore
    // follow each clip and track to its new place.
    auto const landedAsExpected = [&] {
        // The group itself must no longer lie on any track.
        EXPECT_FALSE(group->parentTrack().lock());
        EXPECT_EQ(g.numTracks(), c.numTracksAfter);
        for (auto const& landing : c.landings) {
            auto const& media = clips.at(landing.innerTrack).at(landing.clip);
            // A hidden clip is still on its old track in the group's own mixer.
            if (landing.track < 0)
                EXPECT_EQ(media->parentTrack().lock(), group->mixer()->trackAtIndex(landing.innerTrack));
            else
                EXPECT_EQ(g.indexOf(media), landing.track);
            EXPECT_EQ(media->trackRange(), landing.range);
        }
        // The starting tracks must survive as the same objects, with new ones merely placed among
        // or after them.
        for (std::size_t i = 0; i < former.size(); ++i)
            EXPECT_EQ(g.mixer->indexForTrack(former[i]), c.formerTracksAt.at(i)) << "former track " << i;
    };
    // The three callbacks match the states after execution, after undo and after redo. The number
    // passed to the last two is not needed here.
    VtTest::roundTrip(g.f, cmd, VtTest::Change::Required,
                      {landedAsExpected,
                       [&](int) {
                           EXPECT_EQ(g.indexOf(group), c.groupTrack);
                           EXPECT_EQ(g.numTracks(), c.numTracks);
                           // The table's inner ranges are the untrimmed ones, so this also proves
                           // that undo reverses the trimming of clips that were cut by the group's
                           // edges.
                           for (std::size_t i = 0; i < c.inner.size(); ++i)
                               for (std::size_t k = 0; k < c.inner[i].size(); ++k)
                                   EXPECT_EQ(clips[i][k]->trackRange(),
                                             Range<long long>(c.inner[i][k].first, c.inner[i][k].second));
                       },
                       [&](int) { EXPECT_EQ(g.numTracks(), c.numTracksAfter); }});
}

INSTANTIATE_TEST_SUITE_P(UnGroupCmd, UnGroupCmdCases, ::testing::ValuesIn(kUnGroupCmdCases),
                         [](auto const& info) { return info.param.name; });

// The clips a and b are linked with each other and both go into the group, so their link does not
// stand in the way of ungrouping and must outlast it. The clip on track 2 takes no part and must
// stay as it is.
TEST(UnGroupCmdTest, UngroupingWhatWasGroupedGivesBackTheProject) {
    GroupFixture g(3);
    auto const a = g.place(0, 100, 100);
    auto const b = g.place(1, 100, 100);
    VtTest::CommandFixture::link(a, b);
    auto const c = g.place(1, 250, 50);
    g.place(2, 0, 500);
    std::string const start = g.written();

    auto const grouping = GroupCmd::create(g.mixer);
    grouping->addMedia(a);
    grouping->addMedia(b);
    grouping->addMedia(c);
    ASSERT_TRUE(g.f.execute(grouping));
    // The group is taken from the grouping command after that has run, hence the fatal check
    // above.
    auto const ungrouping = UnGroupCmd::create(g.mixer, grouping->group());
    ASSERT_TRUE(g.f.execute(ungrouping));
    EXPECT_EQ(g.written(), start);
    EXPECT_TRUE(a->isLinkedWith(b));

    // The first undo takes back the ungrouping, which puts the group on track 0 again; the second
    // takes back the grouping.
    g.f.undo();
    EXPECT_EQ(g.indexOf(grouping->group()), 0);
    g.f.undo();
    EXPECT_EQ(g.written(), start);
}

// A group that cannot be ungrouped is refused before anything changes.
struct RefusedCase {
    std::string name;
    // Prepares the given fixture and returns the group to try. It may change the project, so it
    // has to run before the reference text is taken.
    std::function<std::shared_ptr<Group const>(GroupFixture&)> build;
};

std::vector<RefusedCase> const kRefused = {
    {"GroupOnNoTrack",
     [](GroupFixture& g) {
         auto const group = g.placeGroup(0, 0, 50, {{{0, 50}}});
         // The returned pointer keeps the group alive after it has left its track.
         g.edit([&](CommandHandler& h) { h.removeMedia(g.track(0), group); });
         return std::shared_ptr<Group const>(group);
     }},
    {"GroupOfAnotherMixer",
     [](GroupFixture& g) {
         auto const group = Group::create(Range<long long>(0, 50), g.f.lock);
         // The group does lie on a track, but on one of a different mixer than the one handed to
         // the command.
         g.edit([&](CommandHandler& h) { h.addMedia(h.newTrack(h.newMixer("other"), -1), group, 0); });
         return std::shared_ptr<Group const>(group);
     }},
    {"GroupLinkedWithAnotherGroup",
     [](GroupFixture& g) {
         auto const group = g.placeGroup(0, 0, 50, {{{0, 50}}});
         VtTest::CommandFixture::link(group, g.placeGroup(1, 0, 50, {{{0, 50}}}));
         return std::shared_ptr<Group const>(group);
     }},
    {"ShownClipLinkedWithAClipOutsideTheGroup",
     [](GroupFixture& g) {
         auto const group = g.placeGroup(0, 0, 50, {{{0, 50}}});
         // The inner clips are handed out as const, while linking needs a mutable clip.
         auto const inner = std::const_pointer_cast<Media>(GroupFixture::innerClips(*group, 0).front());
         // In contrast to two linked clips inside one group, this link reaches a clip that would
         // not be ungrouped with it.
         VtTest::CommandFixture::link(inner, g.place(1, 0, 50));
         return std::shared_ptr<Group const>(group);
     }},
};

class UnGroupCmdRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(UnGroupCmdRefused, LeavesTheProjectAsItWas) {
    GroupFixture g(2);
    // Building the group comes first, so that the text taken next already contains it.
    auto const cmd = UnGroupCmd::create(g.mixer, GetParam().build(g));
    std::string const before = g.written();
    EXPECT_THROW(g.f.execute(cmd), VtMediaLibException);
    EXPECT_EQ(g.written(), before);
    // No step was kept, so there is nothing left to undo.
    EXPECT_EQ(cmd->numUndoCommands(), 0u);
}

INSTANTIATE_TEST_SUITE_P(UnGroupCmd, UnGroupCmdRefused, ::testing::ValuesIn(kRefused),
                         [](auto const& info) { return info.param.name; });

// The trimmed group shows 110 to 200, so the first clip of its first track has to lose 10 at its
// start. The failure comes with the clip of the second track, when there is already work to roll
// back.
TEST(UnGroupCmdTest, AStepFailingHalfWayUndoesTheFinishedSteps) {
    GroupFixture g(3);
    // The group is trimmed, so that its clips are trimmed before any of them moves.
    auto const group = g.placeGroup(1, 100, 100, {{{0, 50}, {50, 50}}, {{0, 100}}});
    g.edit([&](CommandHandler& h) { h.trimStart(g.track(1), group, 10); });
    auto const inner = GroupFixture::innerClips(*group, 1);
    {
        // A link to a clip that no longer exists: the first step on the second track's clip refuses it.
        auto gone = g.place(2, 0, 100);
        // The link is set from the inner clip's side. The block ends the life of the local
        // pointer, so that the link leads nowhere by the time the command runs.
        std::const_pointer_cast<Media>(inner.at(0))->addLink(gone);
        g.edit([&](CommandHandler& h) { h.removeMedia(g.track(2), gone, 0); });
    }
    auto const cmd = UnGroupCmd::create(g.mixer, group);
    std::string const before = g.written();
    EXPECT_THROW(g.f.execute(cmd), VtMediaLibException);
    EXPECT_EQ(g.written(), before);
    EXPECT_EQ(g.indexOf(group), 1);
    // The full range 0 to 50 is back, not the 10 to 50 that trimming to the visible part leaves.
    EXPECT_EQ(GroupFixture::innerClips(*group, 0).front()->trackRange(), Range<long long>(0, 50));
}

// Running the copy must leave no steps in the original. After undo has put the group back, the
// original can run on the same group and reach the same result.
TEST(UnGroupCmdTest, ACloneWorksOnItsOwn) {
    GroupFixture g(2);
    auto const group = g.placeGroup(0, 100, 50, {{{0, 50}}, {{0, 50}}});
    auto const cmd = UnGroupCmd::create(g.mixer, group, [](auto const&) { return true; });
    std::string const before = g.written();
    std::shared_ptr<UnGroupCmd> const copy(cmd->clone());
    ASSERT_TRUE(g.f.execute(copy));
    std::string const after = g.written();
    EXPECT_FALSE(group->parentTrack().lock());
    EXPECT_EQ(cmd->numUndoCommands(), 0u);
    g.f.undo();
    EXPECT_EQ(g.written(), before);
    ASSERT_TRUE(g.f.execute(cmd));
    EXPECT_EQ(g.written(), after);
}

TEST(UnGroupCmdTest, WritesAnEmptyElement) {
    GroupFixture g(1);
    auto const cmd = UnGroupCmd::create(g.mixer, g.placeGroup(0, 0, 10, {}));
    std::ostringstream out;
    XMLOptions options(out);
    cmd->toXML(options, 0, std::string());
    // Searching backwards from position 0 can match just at the start, so this tests the prefix
    // and leaves the id itself open. The ending below shows that the element has no body.
    EXPECT_EQ(out.str().rfind("<UnGroupCmd id=\"", 0), 0u) << out.str();
    EXPECT_EQ(out.str().substr(out.str().size() - 3), "/>\n");
    EXPECT_EQ(cmd->description(), "");
}

} // namespace
