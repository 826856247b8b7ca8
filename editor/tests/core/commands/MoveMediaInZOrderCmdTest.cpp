// The stacking-order commands on a real project's visual tracks: each case lays clips on the three
// tracks, moves some of them and checks the tracks afterwards and through undo and redo.
#include "ReplayCheck.h"
#include "editor/core/commands/MoveMediaBackwardCmd.h"
#include "editor/core/commands/MoveMediaForwardCmd.h"
#include "editor/core/commands/MoveMediaToBackCmd.h"
#include "editor/core/commands/MoveMediaToFrontCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <vector>

using namespace VtEditor;
using namespace VtMediaLib;
using VtEditorTest::EditorProject;
using VtTest::ClipKind;
using VtTest::TrackFamily;

namespace {

// Selects the command that commandFor builds, so the case table can hold plain values instead of
// commands that need a project.
enum class Order { ToFront, ToBack, Forward, Backward };

// Holds a start and a duration, while the expected layouts print start and end: {2, 10, 30}
// appears on track 2 as "10..40 ".
struct Clip {
    int track;
    long long start;
    long long duration;
};

struct ZOrderCase {
    char const* name;
    Order order;
    std::vector<Clip> clips;
    // Indexes into `clips`, in the caller's order.
    std::vector<int> moved;
    // One pair of brackets per track, from index 0 at the bottom upwards, with a space after each
    // clip. The text is compared whole, so an empty track that was added or lost fails the case
    // too.
    char const* layout;
};

// The list and the mixer are taken by value and moved into the one command that is created, so the
// caller's own copies stay usable for further calls.
std::shared_ptr<MoveMediaInZOrderCmd> commandFor(Order order, MoveMediaInZOrderCmd::MediaList medias,
                                                 std::shared_ptr<Mixer const> mixer) {
    switch (order) {
    case Order::ToFront:
        return MoveMediaToFrontCmd::create(std::move(medias), std::move(mixer));
    case Order::ToBack:
        return MoveMediaToBackCmd::create(std::move(medias), std::move(mixer));
    case Order::Forward:
        return MoveMediaForwardCmd::create(std::move(medias), std::move(mixer));
    // Leaves the switch for the return below it, which gives the function a result on every path.
    case Order::Backward:
        break;
    }
    return MoveMediaBackwardCmd::create(std::move(medias), std::move(mixer));
}

class ZOrder : public testing::TestWithParam<ZOrderCase> {};

TEST_P(ZOrder, MovesClipsToTheTracksOfTheirNewLayer) {
    ZOrderCase const& c = GetParam();
    EditorProject p;
    std::vector<std::shared_ptr<Media const>> clips;
    for (Clip const& clip : c.clips)
        clips.push_back(p.kinds.place(ClipKind::Video, clip.track, clip.start, clip.duration));
    MoveMediaInZOrderCmd::MediaList moved;
    // The indexes refer to clips that are already placed, and the list keeps the order given in
    // the case, which need not be the stacking order.
    for (int index : c.moved)
        moved.push_back(clips[index]);
    // Taken after all clips are placed, so the replay check covers the move alone and not the
    // setup.
    auto const before = p.snapshot();

    ASSERT_TRUE(p.zu->execute(commandFor(c.order, moved, p.kinds.mixer(TrackFamily::Visual))));
    EXPECT_EQ(c.layout, p.kinds.layout(TrackFamily::Visual));
    VtEditorTest::expectReplays(p, before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZOrder,
    testing::Values(
        ZOrderCase{"ToFrontAboveTheTopTrack",
                   Order::ToFront,
                   {{0, 0, 30}, {2, 10, 30}},
                   {0},
                   "[][][10..40 ][0..30 ]"},
        ZOrderCase{
            "ToFrontOverNothing", Order::ToFront, {{1, 0, 30}, {2, 40, 30}}, {0}, "[0..30 ][][40..70 ]"},
        ZOrderCase{"ToBackOverNothing", Order::ToBack, {{1, 0, 30}}, {0}, "[][][0..30 ]"},
        ZOrderCase{"ToBackBelowTheBottomTrack",
                   Order::ToBack,
                   {{0, 10, 30}, {2, 0, 30}},
                   {1},
                   "[0..30 ][10..40 ][][]"},
        ZOrderCase{
            "ForwardWithNothingAbove", Order::Forward, {{0, 0, 30}, {1, 30, 30}}, {0}, "[0..30 ][30..60 ][]"},
        ZOrderCase{"ForwardOntoTheFreeTrackAbove",
                   Order::Forward,
                   {{0, 0, 30}, {1, 10, 30}},
                   {0},
                   "[][10..40 ][0..30 ]"},
        ZOrderCase{"ForwardOntoANewTrack",
                   Order::Forward,
                   {{0, 0, 30}, {1, 10, 30}, {2, 5, 30}},
                   {0},
                   "[][10..40 ][0..30 ][5..35 ]"},
        ZOrderCase{"ForwardPastTheTopTrack",
                   Order::Forward,
                   {{1, 0, 30}, {2, 10, 30}},
                   {0},
                   "[][][10..40 ][0..30 ]"},
        ZOrderCase{"BackwardOntoANewTrackBelowTheOverlap",
                   Order::Backward,
                   {{2, 0, 30}, {1, 10, 30}},
                   {0},
                   "[][0..30 ][10..40 ][]"},
        ZOrderCase{"BackwardWithNothingBelow",
                   Order::Backward,
                   {{2, 0, 30}, {1, 30, 30}},
                   {0},
                   "[][30..60 ][0..30 ]"},
        // The lower clip goes first and the higher one lands above it: their order stays.
        ZOrderCase{"ToFrontKeepsTheOrderOfTheMovedClips",
                   Order::ToFront,
                   {{0, 0, 30}, {1, 10, 30}, {2, 20, 30}},
                   {1, 0},
                   "[][][20..50 ][0..30 ][10..40 ]"},
        ZOrderCase{"ToBackKeepsTheOrderOfTheMovedClips",
                   Order::ToBack,
                   {{0, 20, 30}, {1, 0, 30}, {2, 10, 30}},
                   {1, 2},
                   "[0..30 ][10..40 ][20..50 ][][]"}),
    [](auto const& info) { return std::string(info.param.name); });

// The movie's sound lies on a track of another mixer: the movie moves forward, the sound stays.
TEST(MoveMediaForwardCmd, LeavesALinkedClipOnItsTrack) {
    EditorProject p;
    auto const [movie, sound] = p.kinds.placeMovieWithSound(0, 0, 30);
    // At 10..40 this clip overlaps the movie's 0..30. Without an overlap the movie would have
    // nothing to pass and would stay, and the sound staying as well would prove nothing.
    p.kinds.place(ClipKind::Video, 1, 10, 30);
    auto const before = p.snapshot();

    ASSERT_TRUE(p.zu->execute(MoveMediaForwardCmd::create({movie}, p.kinds.mixer(TrackFamily::Visual))));
    EXPECT_EQ("[][10..40 ][0..30 ]", p.kinds.layout(TrackFamily::Visual));
    EXPECT_EQ("[0..30 ][][]", p.kinds.layout(TrackFamily::Audio));
    EXPECT_TRUE(movie->isLinkedWith(sound));
    VtEditorTest::expectReplays(p, before);
}

// A clip on no track has no layer to move from: the command fails after it took the first clip off,
// which is back on its track, and nothing is recorded.
TEST(MoveMediaForwardCmd, AClipOnNoTrackChangesNothing) {
    EditorProject p;
    auto const onTrack = p.kinds.place(ClipKind::Video, 0, 0, 30);
    auto const offTrack = p.kinds.place(ClipKind::Video, 1, 0, 30);
    p.kinds.place(ClipKind::Video, 1, 40, 30);
    // The clip leaves its track before the snapshot, so its removal belongs to the starting state
    // that the failed command must restore.
    p.removeFromItsTrack(offTrack);
    auto const before = p.snapshot();

    // The order of the list matters: the valid clip comes first, so there is a change to take back
    // when the second one fails.
    EXPECT_THROW(
        p.zu->execute(MoveMediaForwardCmd::create({onTrack, offTrack}, p.kinds.mixer(TrackFamily::Visual))),
        std::runtime_error);
    p.expectUnchanged(before);
    EXPECT_EQ("[0..30 ][40..70 ][]", p.kinds.layout(TrackFamily::Visual));
}

TEST(MoveMediaInZOrderCmd, NamesEachCommand) {
    EditorProject p;
    auto const mixer = p.kinds.mixer(TrackFamily::Visual);
    MoveMediaInZOrderCmd::MediaList const clips{p.kinds.place(ClipKind::Video, 0, 0, 30)};
    // std::pair deduces char const* from each literal, whatever its length, so all four entries
    // have the one type that a braced list needs.
    for (auto [order, name] :
         {std::pair{Order::ToFront, "MoveMediaToFrontCmd"}, std::pair{Order::ToBack, "MoveMediaToBackCmd"},
          std::pair{Order::Forward, "MoveMediaForwardCmd"},
          std::pair{Order::Backward, "MoveMediaBackwardCmd"}}) {
        // The commands are never executed, so the same clip list and mixer serve all four.
        auto const command = commandFor(order, clips, mixer);
        EXPECT_EQ(name, command->description());
        // clone() returns a raw pointer that the caller owns; the unique_ptr frees it at the end
        // of the statement.
        EXPECT_EQ(name, std::unique_ptr<MoveMediaInZOrderCmd>(command->clone())->description());
        std::ostringstream out;
        command->toXML(out);
        // Position 0 means that the output starts with the element named after the command;
        // finding the name further inside would not do.
        EXPECT_EQ(0u, out.str().find(std::string("<") + name + " id=")) << out.str();
    }
}

} // namespace
