// Shifting clips aside while a drag passes, bringing them back, and the unlink and relink steps the
// drag commands take around their moves, on real clips of every kind, checked in the written document
// after the edit, undo and redo.
#include "core/commands/DragCommandsFixture.h"
#include "editor/core/commands/RelinkMediaCmd.h"
#include "editor/core/commands/RestoreShiftedMediaCmd.h"
#include "editor/core/commands/ShiftMediaLeftOnTrackCmd.h"
#include "editor/core/commands/ShiftMediaRightOnTrackCmd.h"
#include "editor/core/commands/UnlinkMediaAfterTimeOnMixerCmd.h"
#include "medialib/exceptions/CollisionException.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using namespace VtMediaLib;
using VtEditorTest::DragProject;
using VtTest::ClipKind;

namespace {

using MediaPtr = std::shared_ptr<Media const>;
using Ticks = Range<long long>;

std::shared_ptr<ShiftMediaOnTrackCmd> shiftCmd(bool left, Ticks range, int track, std::set<int> const& tracks,
                                               std::shared_ptr<Mixer const> const& mixer,
                                               ShiftedMediaMap& map) {
    if (left)
        return ShiftMediaLeftOnTrackCmd::create(range, track, tracks, mixer, map);
    return ShiftMediaRightOnTrackCmd::create(range, track, tracks, mixer, map);
}

// Every kind a user has is shifted like any other clip.
class ShiftEveryKind : public testing::TestWithParam<ClipKind> {};

TEST_P(ShiftEveryKind, PacksAgainstTheRangeAndPushesWhatItWouldCover) {
    for (bool const left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        DragProject d;
        // The shifted clip of the kind, a second one behind a gap, and a third the packing reaches.
        MediaPtr const pushed = d.movie(0, left ? 20 : 380, 30);
        MediaPtr const far = d.movie(0, left ? 100 : 300, 40);
        MediaPtr const near = d.place(GetParam(), 0, left ? 160 : 200, 40);
        MediaPtr const elsewhere = d.movie(1, 0, 90);
        auto const before = d.p.snapshot();
        ShiftedMediaMap map;

        // Left: [120, 260) covers `far` and `near`; they pack to end at 120, `pushed` goes before them.
        // Right: [150, 320) covers `near` and `far`; they pack from 320 on, `pushed` after them.
        Ticks const range = left ? Ticks(120, 140) : Ticks(150, 170);
        ASSERT_TRUE(d.execute(shiftCmd(left, range, 0, {0}, d.mixer, map)));
        if (left) {
            EXPECT_EQ("[10..40 40..80 80..120 ][0..90 ][]", d.layout());
            EXPECT_EQ((ShiftedMediaMap{{pushed, 20}, {far, 100}, {near, 160}}), map);
        } else {
            EXPECT_EQ("[320..360 360..400 400..430 ][0..90 ][]", d.layout());
            EXPECT_EQ((ShiftedMediaMap{{pushed, 380}, {far, 300}, {near, 200}}), map);
        }
        EXPECT_EQ(0, elsewhere->trackRange().start());
        d.expectReplays(before);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShiftEveryKind, testing::ValuesIn(VtEditorTest::unifiedKinds()),
                         [](auto const& info) { return VtTest::kindName(info.param); });

TEST(ShiftMediaOnTrackCmd, MovesOneClipToTheRangeEdgeAndNothingElse) {
    struct Case {
        bool left;
        Ticks range;
        char const* layout;
    };
    for (Case const& c : {Case{true, Ticks(130, 70), "[70..130 300..360 ][]["},
                          Case{false, Ticks(50, 70), "[120..180 300..360 ][]["}}) {
        DragProject d;
        d.movie(0, 100, 60);
        d.movie(0, 300, 60);
        ShiftedMediaMap map;
        ASSERT_TRUE(d.execute(shiftCmd(c.left, c.range, 0, {0}, d.mixer, map)));
        EXPECT_EQ(std::string(c.layout) + "]", d.layout());
        EXPECT_EQ(1u, map.size());
    }
}

TEST(ShiftMediaOnTrackCmd, ARangeOverNothingMovesNothingOnAnyTrack) {
    DragProject d;
    d.movie(0, 0, 50);
    d.movie(1, 60, 50);
    ShiftedMediaMap map;
    auto const before = d.p.snapshot();
    ASSERT_TRUE(d.execute(ShiftMediaLeftOnTrackCmd::create(Ticks(60, 50), 0, {0, 1}, d.mixer, map)));
    EXPECT_EQ(before.document, d.p.document());
    EXPECT_TRUE(map.empty());
}

TEST(ShiftMediaOnTrackCmd, TheOtherTracksMoveAsOneBlockWithTheClipNextToTheRange) {
    for (bool const left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        DragProject d;
        d.movie(0, 100, 60);
        d.movie(0, 180, 40);
        // On track 1 two clips over the range, not packed: both move by the amount of the clip next to
        // the range (the later one for a shift to the left, the earlier one to the right).
        d.movie(1, 110, 20);
        d.movie(1, 150, 20);
        d.movie(2, 110, 20);
        auto const before = d.p.snapshot();
        ShiftedMediaMap map;
        ASSERT_TRUE(d.execute(shiftCmd(left, Ticks(120, 80), 0, {0, 1}, d.mixer, map)));
        if (left)
            EXPECT_EQ("[20..80 80..120 ][10..30 50..70 ][110..130 ]", d.layout());
        else
            EXPECT_EQ("[200..260 260..300 ][210..230 250..270 ][110..130 ]", d.layout());
        EXPECT_EQ(4u, map.size());
        d.expectReplays(before);
    }
}

TEST(ShiftMediaOnTrackCmd, AClipShiftedTwiceKeepsItsFirstStart) {
    DragProject d;
    MediaPtr const clip = d.movie(0, 100, 40);
    ShiftedMediaMap map;
    ASSERT_TRUE(d.execute(ShiftMediaLeftOnTrackCmd::create(Ticks(120, 10), d.track(0), d.mixer, map)));
    EXPECT_EQ(80, clip->trackRange().start());
    ASSERT_TRUE(d.execute(ShiftMediaLeftOnTrackCmd::create(Ticks(100, 10), d.track(0), d.mixer, map)));
    EXPECT_EQ(60, clip->trackRange().start());
    EXPECT_EQ((ShiftedMediaMap{{clip, 100}}), map);
}

// Nothing may be pushed before the timeline's start: the shift fails as a collision does and leaves
// the project and its history as they were.
TEST(ShiftMediaOnTrackCmd, PushingAClipBeforeTickZeroFailsAsACollision) {
    DragProject d;
    d.movie(0, 10, 30);
    d.movie(0, 50, 40);
    auto const before = d.p.snapshot();
    ShiftedMediaMap map;
    EXPECT_THROW(d.execute(ShiftMediaLeftOnTrackCmd::create(Ticks(60, 40), 0, {0}, d.mixer, map)),
                 CollisionException);
    d.p.expectUnchanged(before);
    EXPECT_EQ(before.document, d.p.document());
}

// The moves on the other tracks make no room for themselves: one that lands on a clip fails after the
// main track's moves ran, and those are undone.
TEST(ShiftMediaOnTrackCmd, ACollisionOnAnotherTrackUndoesTheFinishedMoves) {
    DragProject d;
    d.movie(0, 100, 60);
    d.movie(1, 110, 20);
    d.movie(1, 60, 40);
    auto const before = d.p.snapshot();
    ShiftedMediaMap map;
    EXPECT_THROW(d.execute(ShiftMediaLeftOnTrackCmd::create(Ticks(120, 80), 0, {0, 1}, d.mixer, map)),
                 CollisionException);
    d.p.expectUnchanged(before);
}

TEST(ShiftMediaOnTrackCmd, ALinkedPairMovesTogetherAndStaysLinked) {
    DragProject d;
    auto const [picture, sound] = d.linkedPair(0, 1, 100, 60);
    // A linked pair the shift does not reach keeps its links without any step for it.
    auto const [farPicture, farSound] = d.linkedPair(0, 1, 400, 60);
    auto const before = d.p.snapshot();
    ShiftedMediaMap map;
    auto const shift = ShiftMediaLeftOnTrackCmd::create(Ticks(130, 70), 0, {0, 1}, d.mixer, map);
    ASSERT_TRUE(d.execute(shift));
    EXPECT_EQ("[70..130 400..460 ][70..130 400..460 ][]", d.layout());
    EXPECT_TRUE(picture->isLinkedWith(sound));
    EXPECT_TRUE(sound->isLinkedWith(picture));
    EXPECT_TRUE(farPicture->isLinkedWith(farSound));
    // Unlink, two moves, relink: the clips whose links no move touches take no step.
    EXPECT_EQ(4u, shift->numUndoCommands());
    d.expectReplays(before);
}

TEST(ShiftMediaOnTrackCmd, WritesItsNameAloneForBothSides) {
    DragProject d;
    ShiftedMediaMap map;
    auto const left = ShiftMediaLeftOnTrackCmd::create(Ticks(0, 1), 0, {0}, d.mixer, map);
    auto const right = ShiftMediaRightOnTrackCmd::create(Ticks(0, 1), 0, {0}, d.mixer, map);
    for (ShiftMediaOnTrackCmd const* cmd : {static_cast<ShiftMediaOnTrackCmd const*>(left.get()),
                                            static_cast<ShiftMediaOnTrackCmd const*>(right.get())}) {
        EXPECT_EQ("ShiftMediaOnTrackCmd", cmd->description());
        EXPECT_EQ("<ShiftMediaOnTrackCmd id=\"1\"  />\n", VtEditorTest::xmlOf(*cmd));
    }
    std::unique_ptr<ShiftMediaOnTrackCmd> const copy(right->clone());
    EXPECT_NE(nullptr, dynamic_cast<ShiftMediaRightOnTrackCmd*>(copy.get()));
}

TEST(ListCursor, WalksForwardAndBackAndEndsAtOnceOnAnEmptyList) {
    auto const list = std::make_shared<std::list<int> const>(std::list<int>{1, 2, 3});
    std::vector<int> forward, backward;
    for (ForwardListCursor<int> c(list); !c.atLastItem(); c.goToNextItem())
        forward.push_back(c.currentItem());
    ReverseListCursor<int> reverse(list);
    for (; !reverse.atLastItem(); reverse.goToNextItem())
        backward.push_back(reverse.currentItem());
    reverse.goToFirstItem();
    EXPECT_EQ(3, reverse.currentItem());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), forward);
    EXPECT_EQ((std::vector<int>{3, 2, 1}), backward);
    auto const empty = std::make_shared<std::list<int> const>();
    EXPECT_TRUE(ForwardListCursor<int>(empty).atLastItem());
    EXPECT_TRUE(ReverseListCursor<int>(empty).atLastItem());
}

TEST(RestoreShiftedMediaCmd, BringsClipsHomeAsTheirRangesFreeUp) {
    DragProject d;
    MediaPtr const first = d.movie(0, 100, 40);
    MediaPtr const second = d.movie(0, 140, 40);
    ShiftedMediaMap map;
    // Shifted right by a drag over [90, 190): both pack from 190 on.
    ASSERT_TRUE(d.execute(ShiftMediaRightOnTrackCmd::create(Ticks(90, 100), 0, {0}, d.mixer, map)));
    ASSERT_EQ("[190..230 230..270 ][][]", d.layout());

    // Something else now lies over the first clip's home: neither moves (the second's home is free,
    // so it goes back; the first stays and keeps its entry).
    MediaPtr const blocker = d.movie(0, 100, 30);
    auto before = d.p.snapshot();
    ASSERT_TRUE(d.execute(RestoreShiftedMediaCmd::create(d.mixer, map)));
    EXPECT_EQ("[100..130 140..180 190..230 ][][]", d.layout());
    EXPECT_EQ((ShiftedMediaMap{{first, 100}}), map);
    d.expectReplays(before);

    d.p.removeFromItsTrack(blocker);
    before = d.p.snapshot();
    ASSERT_TRUE(d.execute(RestoreShiftedMediaCmd::create(d.mixer, map)));
    EXPECT_EQ("[100..140 140..180 ][][]", d.layout());
    EXPECT_TRUE(map.empty());
    d.expectReplays(before);

    // An empty map does nothing.
    before = d.p.snapshot();
    ASSERT_TRUE(d.execute(RestoreShiftedMediaCmd::create(d.mixer, map)));
    EXPECT_EQ(before.document, d.p.document());
}

TEST(RestoreShiftedMediaCmd, OneReturnFreesTheHomeOfAnother) {
    DragProject d;
    MediaPtr const a = d.movie(0, 100, 40);
    MediaPtr const b = d.movie(0, 140, 40);
    ShiftedMediaMap map;
    ASSERT_TRUE(d.execute(ShiftMediaLeftOnTrackCmd::create(Ticks(150, 10), 0, {0}, d.mixer, map)));
    // b now lies where a was: [110, 150); a before it at [70, 110). Whichever the map holds first,
    // both go home in one execution.
    ASSERT_EQ("[70..110 110..150 ][][]", d.layout());
    auto const before = d.p.snapshot();
    ASSERT_TRUE(d.execute(RestoreShiftedMediaCmd::create(d.mixer, map)));
    EXPECT_EQ("[100..140 140..180 ][][]", d.layout());
    EXPECT_TRUE(map.empty());
    d.expectReplays(before);
}

// The model's move carries linked clips along: a pair shifted together goes home once, each clip by
// its own move, and is linked again.
TEST(RestoreShiftedMediaCmd, ALinkedPairGoesHomeOnceAndStaysLinked) {
    DragProject d;
    auto const [picture, sound] = d.linkedPair(0, 1, 100, 60);
    ShiftedMediaMap map;
    ASSERT_TRUE(d.execute(ShiftMediaRightOnTrackCmd::create(Ticks(90, 40), 0, {0, 1}, d.mixer, map)));
    ASSERT_EQ("[130..190 ][130..190 ][]", d.layout());
    ASSERT_EQ(2u, map.size());
    auto const before = d.p.snapshot();
    ASSERT_TRUE(d.execute(RestoreShiftedMediaCmd::create(d.mixer, map)));
    EXPECT_EQ("[100..160 ][100..160 ][]", d.layout());
    EXPECT_TRUE(picture->isLinkedWith(sound));
    EXPECT_TRUE(sound->isLinkedWith(picture));
    EXPECT_TRUE(map.empty());
    d.expectReplays(before);
}

// A failing return leaves every clip where it was and every entry in the map.
TEST(RestoreShiftedMediaCmd, AFailureKeepsTheMap) {
    DragProject d;
    auto const [picture, sound] = d.linkedPair(0, 1, 100, 60);
    ShiftedMediaMap map;
    ASSERT_TRUE(d.execute(ShiftMediaRightOnTrackCmd::create(Ticks(90, 40), 0, {0, 1}, d.mixer, map)));
    // Only the picture's home is free: it cannot be linked again with its sound away from home.
    d.movie(1, 60, 60);
    ShiftedMediaMap const shifted = map;
    auto const before = d.p.snapshot();
    EXPECT_ANY_THROW(d.execute(RestoreShiftedMediaCmd::create(d.mixer, map)));
    d.p.expectUnchanged(before);
    EXPECT_EQ(shifted, map);
}

TEST(UnlinkMediaAfterTimeOnMixerCmd, HandlesTheClipsFromTheTimeOn) {
    DragProject d;
    auto const [early, earlySound] = d.linkedPair(0, 1, 99, 1);
    auto const [late, lateSound] = d.linkedPair(0, 1, 100, 10);
    MediaPtr const alone = d.movie(2, 200, 10);
    auto const before = d.p.snapshot();
    MediaLinkRecord record;
    auto const unlink = UnlinkMediaAfterTimeOnMixerCmd::create(100, d.mixer, record);
    ASSERT_TRUE(d.execute(unlink));
    EXPECT_TRUE(early->isLinkedWith(earlySound));
    EXPECT_FALSE(late->isLinkedWith(lateSound));
    EXPECT_FALSE(lateSound->isLinkedWith(late));
    // The picture's track comes first; the sound then has no link left, and the lone clip none at all.
    EXPECT_EQ((MediaLinkRecord{{late, {lateSound}}}), record);
    d.expectReplays(before);
    EXPECT_EQ("UnlinkMediaAfterTimeOnMixerCmd", unlink->description());
    EXPECT_EQ("<UnlinkMediaAfterTimeOnMixerCmd id=\"1\"  />\n", VtEditorTest::xmlOf(*unlink));
}

TEST(RelinkMediaCmd, MakesEveryLostLinkOnce) {
    DragProject d;
    MediaPtr const a = d.movie(0, 100, 40);
    MediaPtr const b = d.place(ClipKind::Audio, 1, 100, 40);
    MediaPtr const c = d.place(ClipKind::Audio, 2, 100, 40);
    d.p.link(a, b);
    d.p.link(a, c);
    ASSERT_TRUE(b->isLinkedWith(c));

    MediaLinkRecord record;
    ASSERT_TRUE(d.execute(UnlinkMediaAfterTimeOnMixerCmd::create(0, d.mixer, record)));
    EXPECT_FALSE(a->isLinkedWith(b) || a->isLinkedWith(c) || b->isLinkedWith(c));
    auto const before = d.p.snapshot();
    auto const relink = RelinkMediaCmd::create(record);
    ASSERT_TRUE(d.execute(relink));
    for (auto const& [x, y] : {std::pair{a, b}, std::pair{a, c}, std::pair{b, c}}) {
        EXPECT_TRUE(x->isLinkedWith(y));
        EXPECT_TRUE(y->isLinkedWith(x));
    }
    // The first LinkCmd joins a with b, the second a's group with c; nothing is left for b's entry.
    EXPECT_EQ(2u, relink->numUndoCommands());
    d.expectReplays(before);
    EXPECT_EQ("RelinkMediaCmd", relink->description());
    EXPECT_EQ("<RelinkMediaCmd id=\"1\"  />\n", VtEditorTest::xmlOf(*relink));
}

} // namespace
