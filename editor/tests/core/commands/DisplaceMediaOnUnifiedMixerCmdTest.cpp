// Displacing clips across the tracks of the mixer on real clips of every kind: chains to new tracks at
// either end, the displacement map, and linked partners that stay where they are; checked in the
// written document after the edit, undo and redo.
#include "editor/core/commands/DisplaceMediaOnUnifiedMixerCmd.h"

#include "core/commands/DragCommandsFixture.h"
#include "medialib/exceptions/IndexException.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using namespace VtMediaLib;
using VtEditorTest::DragProject;
using VtTest::ClipKind;

namespace {

using MediaPtr = std::shared_ptr<Media const>;
using Ticks = Range<long long>;
using Map = DisplaceMediaOnUnifiedMixerCmd::DisplacementMap;
using MediaSet = DisplaceMediaOnUnifiedMixerCmd::MediaSet;

std::shared_ptr<DisplaceMediaOnUnifiedMixerCmd> displace(DragProject& d, Ticks range, MediaPtr const& by,
                                                         int track, MediaSet const& excluded, Map& map,
                                                         int direction = 1) {
    return std::make_shared<DisplaceMediaOnUnifiedMixerCmd>(range, by, track, d.mixer, excluded, map,
                                                            direction);
}

class DisplaceEveryKind : public testing::TestWithParam<ClipKind> {};

// The chain: the clip on track 1 overlaps one on track 2, which overlaps one on track 3; they move to
// tracks 2, 3 and 4, the deepest first, and track 4 is made for them.
TEST_P(DisplaceEveryKind, PushesAChainToTracksTwoThreeAndFour) {
    DragProject d;
    d.addTrack();
    ASSERT_EQ(4, d.mixer->numTracks());
    MediaPtr const by = d.movie(0, 500, 10);
    MediaPtr const first = d.place(GetParam(), 1, 100, 50);
    MediaPtr const second = d.movie(2, 140, 50);
    MediaPtr const third = d.movie(3, 180, 50);
    MediaPtr const untouched = d.movie(2, 0, 50);
    auto const before = d.p.snapshot();
    MediaSet const excluded;
    Map map;
    ASSERT_TRUE(d.execute(displace(d, Ticks(120, 10), by, 1, excluded, map)));
    EXPECT_EQ(5, d.mixer->numTracks());
    EXPECT_EQ("[500..510 ][][0..50 100..150 ][140..190 ][180..230 ]", d.layout());
    EXPECT_EQ(2, d.trackIndexOf(first));
    EXPECT_EQ(3, d.trackIndexOf(second));
    EXPECT_EQ(4, d.trackIndexOf(third));
    EXPECT_EQ((Map{{first, {by, d.track(1)}}, {second, {first, d.track(2)}}, {third, {second, d.track(3)}}}),
              map);
    EXPECT_EQ(2, d.trackIndexOf(untouched));
    d.expectReplays(before);
    // Redo puts back the same clips and the same new track.
    EXPECT_EQ(d.track(4), third->parentTrack().lock());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DisplaceEveryKind, testing::ValuesIn(VtEditorTest::unifiedKinds()),
                         [](auto const& info) { return VtTest::kindName(info.param); });

TEST(DisplaceMediaOnUnifiedMixerCmd, NothingInTheRangeRecordsNoStep) {
    DragProject d;
    d.movie(1, 0, 50);
    MediaSet const excluded;
    Map map;
    auto const cmd = displace(d, Ticks(50, 10), d.movie(0, 0, 10), 1, excluded, map);
    std::string const before = d.p.document();
    ASSERT_TRUE(d.execute(cmd));
    EXPECT_EQ(0u, cmd->numUndoCommands());
    EXPECT_EQ(before, d.p.document());
    EXPECT_TRUE(map.empty());
}

TEST(DisplaceMediaOnUnifiedMixerCmd, TwoClipsInTheWayBothGoToTheNextTrack) {
    DragProject d;
    MediaPtr const by = d.movie(0, 0, 10);
    MediaPtr const a = d.movie(1, 100, 30);
    MediaPtr const b = d.movie(1, 140, 30);
    d.movie(2, 120, 30);
    MediaSet const excluded;
    Map map;
    auto const before = d.p.snapshot();
    ASSERT_TRUE(d.execute(displace(d, Ticks(110, 50), by, 1, excluded, map)));
    // The clip on track 2 in a's way goes up to a new track 3; b's range is free there.
    EXPECT_EQ("[0..10 ][][100..130 140..170 ][120..150 ]", d.layout());
    EXPECT_EQ(3u, map.size());
    d.expectReplays(before);
}

TEST(DisplaceMediaOnUnifiedMixerCmd, ASecondDisplacementKeepsTheFirstTrack) {
    DragProject d;
    MediaPtr const clip = d.movie(1, 100, 30);
    MediaPtr const first = d.movie(0, 0, 10);
    MediaPtr const second = d.movie(0, 20, 10);
    MediaSet const excluded;
    Map map;
    ASSERT_TRUE(d.execute(displace(d, Ticks(100, 10), first, 1, excluded, map)));
    ASSERT_EQ(2, d.trackIndexOf(clip));
    ASSERT_TRUE(d.execute(displace(d, Ticks(100, 10), second, 2, excluded, map)));
    EXPECT_EQ(3, d.trackIndexOf(clip));
    EXPECT_EQ((Map{{clip, {second, d.track(1)}}}), map);
}

TEST(DisplaceMediaOnUnifiedMixerCmd, AnExcludedClipInTheWayIsTakenOffNotDisplaced) {
    DragProject d;
    MediaPtr const by = d.movie(0, 0, 10);
    MediaPtr const pushed = d.movie(1, 100, 30);
    MediaPtr const excludedClip = d.movie(2, 110, 30);
    MediaSet const excluded{excludedClip};
    Map map;
    auto const before = d.p.snapshot();
    ASSERT_TRUE(d.execute(displace(d, Ticks(100, 10), by, 1, excluded, map)));
    EXPECT_EQ("[0..10 ][][100..130 ]", d.layout());
    EXPECT_TRUE(excludedClip->parentTrack().expired());
    EXPECT_EQ((Map{{pushed, {by, d.track(1)}}}), map);
    d.expectReplays(before);
}

// Downwards from track 0: a new track is inserted below it and the former track 0 becomes track 1.
TEST(DisplaceMediaOnUnifiedMixerCmd, DownwardsFromTrackZeroInsertsATrackBelow) {
    DragProject d;
    MediaPtr const by = d.movie(2, 0, 10);
    MediaPtr const clip = d.movie(0, 100, 30);
    auto const formerZero = d.track(0);
    MediaSet const excluded;
    Map map;
    auto const before = d.p.snapshot();
    ASSERT_TRUE(d.execute(displace(d, Ticks(100, 10), by, 0, excluded, map, -1)));
    EXPECT_EQ(4, d.mixer->numTracks());
    EXPECT_EQ("[100..130 ][][][0..10 ]", d.layout());
    EXPECT_EQ(1, d.mixer->indexForTrack(formerZero));
    EXPECT_EQ((Map{{clip, {by, formerZero}}}), map);
    d.expectReplays(before);
}

// A displaced clip leaves its track alone: its linked partner stays on its own track, and the two are
// still linked after the edit, its undo and its redo.
TEST(DisplaceMediaOnUnifiedMixerCmd, ALinkedPartnerStaysWhereItIs) {
    DragProject d;
    MediaPtr const by = d.movie(2, 0, 10);
    auto const [picture, sound] = d.linkedPair(1, 0, 100, 30);
    MediaSet const excluded;
    Map map;
    auto const before = d.p.snapshot();
    ASSERT_TRUE(d.execute(displace(d, Ticks(100, 10), by, 1, excluded, map)));
    EXPECT_EQ("[100..130 ][][0..10 100..130 ]", d.layout());
    EXPECT_EQ(0, d.trackIndexOf(sound));
    EXPECT_TRUE(picture->isLinkedWith(sound));
    d.expectReplays(before);
    EXPECT_EQ(0, d.trackIndexOf(sound));
    EXPECT_TRUE(picture->isLinkedWith(sound) && sound->isLinkedWith(picture));
}

// Two tracks at a time: the first clip moves, then the clip in the second one's way would go past the
// last track; the index fails and the finished moves are undone.
TEST(DisplaceMediaOnUnifiedMixerCmd, AFailingStepUndoesTheFinishedOnes) {
    DragProject d;
    MediaPtr const by = d.movie(1, 0, 10);
    d.movie(0, 100, 30);
    d.movie(0, 200, 30);
    d.movie(2, 210, 30);
    MediaSet const excluded;
    Map map;
    auto const before = d.p.snapshot();
    auto const cmd = displace(d, Ticks(100, 150), by, 0, excluded, map, 2);
    EXPECT_THROW(d.execute(cmd), IndexException);
    d.p.expectUnchanged(before);
}

TEST(DisplaceMediaOnUnifiedMixerCmd, WritesItsNameAlone) {
    DragProject d;
    MediaSet const excluded;
    Map map;
    auto const cmd = displace(d, Ticks(0, 1), nullptr, 0, excluded, map);
    EXPECT_EQ("DisplaceMediaOnUnifiedMixerCmd", cmd->description());
    EXPECT_EQ("<DisplaceMediaOnUnifiedMixerCmd id=\"1\"  />\n", VtEditorTest::xmlOf(*cmd));
}

} // namespace
