// Moving dragged clips along their tracks and onto other tracks, and bringing displaced clips back,
// on real clips of every kind and linked pairs; checked in the written document after the edit, undo
// and redo.
#include "core/commands/DragCommandsFixture.h"
#include "editor/core/commands/MoveDraggedMediaToNewTrackCmd.h"
#include "editor/core/commands/RemoveMediaAloneCmd.h"
#include "editor/core/commands/RestoreDisplacedMediaCmd.h"
#include "editor/core/commands/RestoreShiftedMediaCmd.h"
#include "editor/core/commands/ShiftMediaRightOnTrackCmd.h"
#include "editor/core/commands/SimpleMoveDraggedMediaCmd.h"
#include "editor/core/commands/UnlinkDraggedMediaCmd.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/exceptions/IndexException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/Timeline.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using namespace VtMediaLib;
using VtEditorTest::DragProject;
using VtTest::ClipKind;

namespace {

using MediaPtr = std::shared_ptr<Media const>;
using Dragged = std::vector<std::shared_ptr<AdjustableDraggedMediaData>>;

// Records of a drag: each clip with its track offset; time offsets from the first clip's start.
Dragged records(std::initializer_list<std::pair<MediaPtr, int>> clips) {
    Dragged dragged;
    long long const anchor = clips.begin()->first->trackRange().start();
    for (auto const& [clip, trackOffset] : clips)
        dragged.push_back(std::make_shared<AdjustableDraggedMediaData>(clip, trackOffset,
                                                                       clip->trackRange().start() - anchor));
    return dragged;
}

std::shared_ptr<SimpleMoveDraggedMediaCmd> moveCmd(DragProject& d, long long amount, Dragged const& dragged,
                                                   DisplacedMediaList& displaced) {
    return std::make_shared<SimpleMoveDraggedMediaCmd>(amount, dragged, 0, d.p.zu->timeline(), displaced);
}

class SimpleMoveEveryKind : public testing::TestWithParam<ClipKind> {};

// The wanted move of -20 is cut to -5 by a clip ending 5 ticks before the dragged one; to the right,
// the dragged clip's end stops at the next clip's start.
TEST_P(SimpleMoveEveryKind, StopsAtTheClipInTheWay) {
    for (long long const amount : {-20LL, 20LL}) {
        SCOPED_TRACE(amount);
        DragProject d;
        d.movie(0, 50, 45);
        MediaPtr const clip = d.place(GetParam(), 0, 100, 60);
        d.movie(0, 165, 30);
        DisplacedMediaList displaced;
        auto const before = d.p.snapshot();
        ASSERT_TRUE(d.execute(moveCmd(d, amount, records({{clip, 0}}), displaced)));
        EXPECT_EQ(amount < 0 ? "[50..95 95..155 165..195 ][][]" : "[50..95 105..165 165..195 ][][]",
                  d.layout());
        d.expectReplays(before);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SimpleMoveEveryKind, testing::ValuesIn(VtEditorTest::unifiedKinds()),
                         [](auto const& info) { return VtTest::kindName(info.param); });

// Dragged: [100, 140) and [140, 180) on track 0, [100, 160) on track 1. Standing: [20, 60) on track 0
// and [200, 230) on track 1.
TEST(SimpleMoveDraggedMediaCmd, CutsTheCommonAmountForAllTracks) {
    struct Case {
        char const* what;
        long long amount;
        char const* layout;
    };
    for (Case const& c : {
             Case{"neighbours never hold each other back", -30,
                  "[20..60 70..110 110..150 ][70..130 200..230 ][]"},
             Case{"a clip on another track cuts the amount for all", 50,
                  "[20..60 140..180 180..220 ][140..200 200..230 ][]"},
             Case{"cut to touch the end of a standing clip", -100,
                  "[20..60 60..100 100..140 ][60..120 200..230 ][]"},
             Case{"nothing moves for 0", 0, "[20..60 100..140 140..180 ][100..160 200..230 ][]"},
         }) {
        SCOPED_TRACE(c.what);
        DragProject d;
        d.movie(0, 20, 40);
        MediaPtr const a = d.movie(0, 100, 40);
        MediaPtr const b = d.movie(0, 140, 40);
        MediaPtr const lower = d.movie(1, 100, 60);
        d.movie(1, 200, 30);
        DisplacedMediaList displaced;
        auto const before = d.p.snapshot();
        ASSERT_TRUE(d.execute(moveCmd(d, c.amount, records({{a, 0}, {b, 0}, {lower, 1}}), displaced)));
        EXPECT_EQ(c.layout, d.layout());
        d.expectReplays(before);
    }
}

TEST(SimpleMoveDraggedMediaCmd, JumpsOverAClipItsTargetLiesWhollyBefore) {
    DragProject d;
    d.movie(0, 80, 10);
    MediaPtr const clip = d.movie(0, 100, 20);
    DisplacedMediaList displaced;
    auto const before = d.p.snapshot();
    // [60, 80) ends where the standing clip starts: nothing overlaps, the clip goes past it.
    ASSERT_TRUE(d.execute(moveCmd(d, -40, records({{clip, 0}}), displaced)));
    EXPECT_EQ("[60..80 80..90 ][][]", d.layout());
    d.expectReplays(before);
}

TEST(SimpleMoveDraggedMediaCmd, ALinkedPairDraggedTogetherMovesAndStaysLinked) {
    DragProject d;
    auto const [picture, sound] = d.linkedPair(0, 1, 100, 60);
    d.movie(1, 20, 50);
    DisplacedMediaList displaced;
    auto const before = d.p.snapshot();
    auto const move = moveCmd(d, -50, records({{picture, 0}, {sound, 1}}), displaced);
    ASSERT_TRUE(d.execute(move));
    EXPECT_EQ("[70..130 ][20..70 70..130 ][]", d.layout());
    EXPECT_TRUE(picture->isLinkedWith(sound) && sound->isLinkedWith(picture));
    d.expectReplays(before);
    EXPECT_TRUE(picture->isLinkedWith(sound) && sound->isLinkedWith(picture));
    EXPECT_EQ("SimpleMoveDraggedMediaCmd", move->description());
    EXPECT_EQ("<SimpleMoveDraggedMediaCmd id=\"1\"  />\n", VtEditorTest::xmlOf(*move));
}

// A dragged clip linked with a clip that stays is linked with it again where the two still cover one
// range; a move that parts them fails at the relinking, its last step, and leaves everything as it
// was.
TEST(SimpleMoveDraggedMediaCmd, APartnerLeftBehindIsRelinkedOrTheMoveFails) {
    DragProject d;
    auto const [picture, sound] = d.linkedPair(0, 1, 100, 60);
    d.movie(0, 40, 60);
    DisplacedMediaList displaced;
    auto before = d.p.snapshot();
    ASSERT_TRUE(d.execute(moveCmd(d, -30, records({{picture, 0}}), displaced)));
    EXPECT_EQ(before.document, d.p.document());
    EXPECT_TRUE(picture->isLinkedWith(sound));
    d.expectReplays(before);

    before = d.p.snapshot();
    EXPECT_THROW(d.execute(moveCmd(d, 30, records({{picture, 0}}), displaced)), VtMediaLibException);
    d.p.expectUnchanged(before);
    EXPECT_TRUE(picture->isLinkedWith(sound));
}

// A drag's updates merged into one undo step, as the drop controller merges them: a move cut short by
// a clip, that clip shifted aside, the move on over its place, and back again with the clip returning.
TEST(SimpleMoveDraggedMediaCmd, ADragsUpdatesAreOneUndoStep) {
    DragProject d;
    MediaPtr const dragged = d.movie(0, 0, 30);
    MediaPtr const standing = d.movie(0, 40, 30);
    DisplacedMediaList displaced;
    ShiftedMediaMap shifted;
    auto const before = d.p.snapshot();
    Dragged const records1 = records({{dragged, 0}});
    auto update = [&](std::shared_ptr<Command> const& command, bool first) {
        ASSERT_TRUE(d.execute(command));
        if (!first)
            d.p.zu->combineLastCommands();
    };
    update(moveCmd(d, 20, records1, displaced), true);
    EXPECT_EQ("[10..40 40..70 ][][]", d.layout());
    update(ShiftMediaRightOnTrackCmd::create(Range<long long>(40, 30), d.track(0), d.mixer, shifted), false);
    update(moveCmd(d, 30, records1, displaced), false);
    EXPECT_EQ("[40..70 70..100 ][][]", d.layout());
    update(moveCmd(d, -40, records1, displaced), false);
    update(RestoreShiftedMediaCmd::create(d.mixer, shifted), false);
    EXPECT_EQ("[0..30 40..70 ][][]", d.layout());
    EXPECT_TRUE(shifted.empty());
    d.expectReplays(before);
}

TEST(UnlinkDraggedMediaCmd, RecordsEachLinkOnceAndUnlinksClipsWithoutLinksAllTheSame) {
    DragProject d;
    auto const [picture, sound] = d.linkedPair(0, 1, 100, 60);
    MediaPtr const alone = d.movie(2, 0, 10);
    Dragged const dragged = records({{picture, 0}, {sound, 1}, {alone, 2}});
    MediaLinkRecord record;
    auto const unlink = std::make_shared<UnlinkDraggedMediaCmd>(dragged, record);
    auto const before = d.p.snapshot();
    ASSERT_TRUE(d.execute(unlink));
    EXPECT_FALSE(picture->isLinkedWith(sound) || sound->isLinkedWith(picture));
    EXPECT_EQ((MediaLinkRecord{{picture, {sound}}}), record);
    EXPECT_EQ(3u, unlink->numUndoCommands());
    d.expectReplays(before);
    EXPECT_EQ("<UnlinkDraggedMediaCmd id=\"1\"  />\n", VtEditorTest::xmlOf(*unlink));
}

TEST(RemoveMediaAloneCmd, TakesOffTheClipAndLeavesItsPartner) {
    DragProject d;
    auto const [picture, sound] = d.linkedPair(1, 0, 100, 60);
    auto const before = d.p.snapshot();
    auto const remove = RemoveMediaAloneCmd::create(picture);
    ASSERT_TRUE(d.execute(remove));
    EXPECT_EQ("[100..160 ][][]", d.layout());
    EXPECT_TRUE(picture->parentTrack().expired());
    EXPECT_EQ(100, picture->trackRange().start());
    EXPECT_TRUE(picture->isLinkedWith(sound));
    d.expectReplays(before);
    EXPECT_EQ("<RemoveMediaAloneCmd id=\"1\"  />\n", VtEditorTest::xmlOf(*remove));

    // A clip on no track: the model's exception, nothing recorded.
    auto const now = d.p.snapshot();
    EXPECT_THROW(d.execute(RemoveMediaAloneCmd::create(d.p.kinds.detached(ClipKind::Video, 10))),
                 VtMediaLibException);
    d.p.expectUnchanged(now);

    d.p.zu->undo();
    EXPECT_EQ(d.track(1), picture->parentTrack().lock());
}

class NewTrackEveryKind : public testing::TestWithParam<ClipKind> {};

// A clip dragged from track 2 onto track 1 over a clip of the kind: the clips change places and the
// displaced one enters the list with its former track.
TEST_P(NewTrackEveryKind, TheDraggedAndTheDisplacedClipChangePlaces) {
    DragProject d;
    MediaPtr const dragged = d.movie(2, 100, 60);
    MediaPtr const there = d.place(GetParam(), 1, 120, 60);
    auto const formerTrack = d.track(1);
    DisplacedMediaList displaced;
    auto const before = d.p.snapshot();
    ASSERT_TRUE(
        d.execute(MoveDraggedMediaToNewTrackCmd::create(1, records({{dragged, 0}}), d.mixer, displaced)));
    EXPECT_EQ("[][100..160 ][120..180 ]", d.layout());
    EXPECT_EQ(2, d.trackIndexOf(there));
    EXPECT_EQ((DisplacedMediaList{{there, formerTrack}}), displaced);
    d.expectReplays(before);
    EXPECT_EQ(1, d.trackIndexOf(dragged));
}

INSTANTIATE_TEST_SUITE_P(Kinds, NewTrackEveryKind, testing::ValuesIn(VtEditorTest::unifiedKinds()),
                         [](auto const& info) { return VtTest::kindName(info.param); });

// Every track on the displaced clip's side holds a dragged clip over its range: a new track is made
// at that end of the mixer.
TEST(MoveDraggedMediaToNewTrackCmd, ANewTrackWhereEveryTrackOnTheSideIsTaken) {
    for (bool const upwards : {true, false}) {
        SCOPED_TRACE(upwards ? "to higher tracks" : "to lower tracks");
        DragProject d;
        int const from = upwards ? 0 : 2;
        int const to = upwards ? 2 : 0;
        int const side = upwards ? -1 : 1;
        MediaPtr const anchor = d.movie(from, 100, 30);
        MediaPtr const second = d.movie(from, 130, 30);
        MediaPtr const third = d.movie(from, 40, 30);
        MediaPtr const there = d.movie(to, 50, 90);
        DisplacedMediaList displaced;
        auto const before = d.p.snapshot();
        auto const move = MoveDraggedMediaToNewTrackCmd::create(
            to, records({{anchor, 0}, {second, side}, {third, 2 * side}}), d.mixer, displaced);
        ASSERT_TRUE(d.execute(move));
        EXPECT_EQ(upwards ? "[50..140 ][40..70 ][130..160 ][100..130 ]"
                          : "[100..130 ][130..160 ][40..70 ][50..140 ]",
                  d.layout());
        ASSERT_EQ(1u, displaced.size());
        EXPECT_EQ(there, displaced.front().first);
        d.expectReplays(before);
    }
}

TEST(MoveDraggedMediaToNewTrackCmd, ADisplacedClipDisplacesWhatItLandsOn) {
    DragProject d;
    MediaPtr const dragged = d.movie(2, 100, 60);
    MediaPtr const first = d.movie(1, 100, 70);
    MediaPtr const second = d.movie(2, 160, 40);
    DisplacedMediaList displaced;
    auto const before = d.p.snapshot();
    ASSERT_TRUE(
        d.execute(MoveDraggedMediaToNewTrackCmd::create(1, records({{dragged, 0}}), d.mixer, displaced)));
    EXPECT_EQ("[][100..160 ][100..170 ][160..200 ]", d.layout());
    EXPECT_EQ((DisplacedMediaList{{first, d.track(1)}, {second, d.track(2)}}), displaced);
    d.expectReplays(before);
}

TEST(MoveDraggedMediaToNewTrackCmd, EndingWhereAClipStartsDisplacesNothing) {
    DragProject d;
    MediaPtr const dragged = d.movie(0, 100, 60);
    d.movie(1, 160, 40);
    DisplacedMediaList displaced;
    ASSERT_TRUE(
        d.execute(MoveDraggedMediaToNewTrackCmd::create(1, records({{dragged, 0}}), d.mixer, displaced)));
    EXPECT_EQ("[][100..160 160..200 ][]", d.layout());
    EXPECT_TRUE(displaced.empty());
}

// The target plus a record's offset past the last track: the removals already made are undone.
TEST(MoveDraggedMediaToNewTrackCmd, ATargetOutsideTheMixerFailsAndChangesNothing) {
    DragProject d;
    MediaPtr const anchor = d.movie(0, 100, 60);
    MediaPtr const above = d.movie(1, 100, 60);
    d.movie(2, 100, 60);
    DisplacedMediaList displaced;
    auto const before = d.p.snapshot();
    EXPECT_THROW(d.execute(MoveDraggedMediaToNewTrackCmd::create(2, records({{anchor, 0}, {above, 1}}),
                                                                 d.mixer, displaced)),
                 IndexException);
    d.p.expectUnchanged(before);
}

// The clips leave their tracks alone: a dragged clip's partner that is not dragged, and a displaced
// clip's partner, stay on their tracks and linked.
TEST(MoveDraggedMediaToNewTrackCmd, LinkedPartnersStayWhereTheyAre) {
    DragProject d;
    d.addTrack();
    auto const [picture, sound] = d.linkedPair(2, 3, 100, 60);
    auto const [otherPicture, otherSound] = d.linkedPair(1, 0, 100, 60);
    DisplacedMediaList displaced;
    auto const before = d.p.snapshot();
    auto const move = MoveDraggedMediaToNewTrackCmd::create(1, records({{picture, 0}}), d.mixer, displaced);
    ASSERT_TRUE(d.execute(move));
    EXPECT_EQ("[100..160 ][100..160 ][100..160 ][100..160 ]", d.layout());
    EXPECT_EQ(1, d.trackIndexOf(picture));
    EXPECT_EQ(3, d.trackIndexOf(sound));
    EXPECT_EQ(2, d.trackIndexOf(otherPicture));
    EXPECT_EQ(0, d.trackIndexOf(otherSound));
    EXPECT_TRUE(picture->isLinkedWith(sound) && otherPicture->isLinkedWith(otherSound));
    d.expectReplays(before);
    EXPECT_EQ(3, d.trackIndexOf(sound));
    EXPECT_EQ(0, d.trackIndexOf(otherSound));
    EXPECT_EQ("MoveDraggedMediaToNewTrack", move->description());
    EXPECT_EQ("<MoveDraggedMediaToNewTrack id=\"1\"  />\n", VtEditorTest::xmlOf(*move));
}

// The displaced clip goes home alone once the dragged clip has moved on: its partner stays.
TEST(RestoreDisplacedMediaCmd, ALinkedPartnerStaysWhereItIs) {
    DragProject d;
    MediaPtr const dragged = d.movie(2, 100, 60);
    auto const [picture, sound] = d.linkedPair(1, 0, 100, 60);
    DisplacedMediaList displaced;
    ASSERT_TRUE(
        d.execute(MoveDraggedMediaToNewTrackCmd::create(1, records({{dragged, 0}}), d.mixer, displaced)));
    ASSERT_EQ(2, d.trackIndexOf(picture));
    ASSERT_TRUE(d.execute(moveCmd(d, 100, records({{dragged, 0}}), displaced)));
    auto const before = d.p.snapshot();
    ASSERT_TRUE(d.execute(RestoreDisplacedMediaCmd::create(d.mixer, displaced)));
    EXPECT_EQ("[100..160 ][100..160 200..260 ][]", d.layout());
    EXPECT_EQ(1, d.trackIndexOf(picture));
    EXPECT_EQ(0, d.trackIndexOf(sound));
    EXPECT_TRUE(picture->isLinkedWith(sound) && sound->isLinkedWith(picture));
    EXPECT_TRUE(displaced.empty());
    d.expectReplays(before);
    EXPECT_EQ(0, d.trackIndexOf(sound));
}

TEST(RestoreDisplacedMediaCmd, BringsAClipHomeOrAsCloseAsIsFree) {
    DragProject d;
    d.addTrack();
    MediaPtr const clip = d.movie(0, 100, 60);
    DisplacedMediaList displaced{{clip, d.track(0)}};
    // Displaced as far as track 3; tracks 0 to 2 taken over its range.
    d.p.removeFromItsTrack(clip);
    MediaPtr const onZero = d.movie(0, 120, 10);
    d.movie(1, 90, 20);
    MediaPtr const onTwo = d.movie(2, 150, 20);
    d.execute(AddMediaCmd::create(d.track(3), clip, 100));

    // None is free: it stays and keeps its pair.
    auto before = d.p.snapshot();
    ASSERT_TRUE(d.execute(RestoreDisplacedMediaCmd::create(d.mixer, displaced)));
    EXPECT_EQ(before.document, d.p.document());
    EXPECT_EQ(1u, displaced.size());

    // Track 2 frees up: the clip goes there and keeps its pair.
    d.p.removeFromItsTrack(onTwo);
    before = d.p.snapshot();
    ASSERT_TRUE(d.execute(RestoreDisplacedMediaCmd::create(d.mixer, displaced)));
    EXPECT_EQ(2, d.trackIndexOf(clip));
    EXPECT_EQ(1u, displaced.size());
    d.expectReplays(before);

    // Its home frees up: it goes home and leaves the list.
    d.p.removeFromItsTrack(onZero);
    before = d.p.snapshot();
    ASSERT_TRUE(d.execute(RestoreDisplacedMediaCmd::create(d.mixer, displaced)));
    EXPECT_EQ(0, d.trackIndexOf(clip));
    EXPECT_TRUE(displaced.empty());
    d.expectReplays(before);
}

TEST(RestoreDisplacedMediaCmd, APairAlreadyHomeGoesWithoutAStepAndAnEmptyListDoesNothing) {
    DragProject d;
    MediaPtr const clip = d.movie(1, 100, 60);
    DisplacedMediaList displaced{{clip, d.track(1)}};
    auto const restore = RestoreDisplacedMediaCmd::create(d.mixer, displaced);
    ASSERT_TRUE(d.execute(restore));
    EXPECT_EQ(0u, restore->numUndoCommands());
    EXPECT_TRUE(displaced.empty());
    auto const again = RestoreDisplacedMediaCmd::create(d.mixer, displaced);
    ASSERT_TRUE(d.execute(again));
    EXPECT_EQ(0u, again->numUndoCommands());
    EXPECT_EQ("<RestoreDisplacedMediaCmd id=\"1\"  />\n", VtEditorTest::xmlOf(*again));
}

} // namespace
