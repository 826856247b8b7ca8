/*
 * Runs moves, trims, additions and removals of clips through an undo history and checks the clip
 * ranges, the written document and the history's entries. Parameterised tests cover each single
 * edit, first on a plain clip and then on a group of real files. The tests after them look at how
 * successive commands merge or pair, which edits are refused, and what adding and removing do to a
 * clip's parent track and links. Ranges are written as start and duration.
 */
#include "CommandTestSupport.h"
#include "GroupCommandFixture.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/CommandPair.h"
#include "medialib/commands/MoveCmd.h"
#include "medialib/commands/NullCmd.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/commands/TrimEndCmd.h"
#include "medialib/commands/TrimStartCmd.h"

#include <functional>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtTest::CommandFixture;

namespace {

using Edit = std::function<std::shared_ptr<Command>(std::shared_ptr<Track const>,
                                                    std::shared_ptr<Media const>, long long)>;

// The sign of the offset follows the moved edge. A positive one moves the start later for a move
// or a start trim, but takes ticks off the end for an end trim; a negative one lengthens in both
// trims.
struct EditCase {
    std::string name;
    Edit edit;
    long long offset;
    Range<long long> expected;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(EditCase const& edit, std::ostream* out) {
    *out << edit.name;
}

class AtomicEditRanges : public ::testing::TestWithParam<EditCase> {};

// The clip starts as (100,300). An offset of 50 gives (150,300) when moved, (150,250) when trimmed
// at the start and (100,250) when trimmed at the end.
TEST_P(AtomicEditRanges, ChangeTheRangeAndUndoRestoresIt) {
    CommandFixture f;
    auto const media = f.place(0, 100, 300);
    f.history.execute(GetParam().edit(f.tracks[0], media, GetParam().offset));
    EXPECT_EQ(media->trackRange(), GetParam().expected);
    f.history.undo();
    EXPECT_EQ(media->trackRange(), Range<long long>(100, 300));
}

// Wraps the create function of one command type, so that a table row can hold different command
// types behind the same signature.
template <class T> Edit edit() {
    return [](auto track, auto media, long long offset) { return T::create(track, media, offset); };
}

INSTANTIATE_TEST_SUITE_P(Edits, AtomicEditRanges,
                         ::testing::Values(EditCase{"MoveLater", edit<MoveCmd>(), 50, {150, 300}},
                                           EditCase{"TrimStartShorter", edit<TrimStartCmd>(), 50, {150, 250}},
                                           EditCase{"TrimStartLonger", edit<TrimStartCmd>(), -50, {50, 350}},
                                           EditCase{"TrimEndShorter", edit<TrimEndCmd>(), 50, {100, 250}},
                                           EditCase{"TrimEndLonger", edit<TrimEndCmd>(), -50, {100, 350}}),
                         [](auto const& info) { return info.param.name; });

// A group of clips of real files on a track of a real project: a trim changes only the group's
// window, and undo gives back the whole written document exactly, redo the trimmed one, twice over.
class GroupTrims : public ::testing::TestWithParam<EditCase> {};

TEST_P(GroupTrims, UndoGivesBackTheWholeDocument) {
    VtMediaLibTest::ScratchFolder folder;
    VtGroupTest::GroupFixture g(1);
    auto const group = g.placeGroupOfFiles(0, 100, 60, folder);
    std::string const before = g.written();
    ASSERT_TRUE(g.f.execute(GetParam().edit(g.track(0), group, GetParam().offset)));
    EXPECT_EQ(group->trackRange(), GetParam().expected);
    std::string const after = g.written();
    // Without a visible difference the undo and redo comparisons below would prove nothing.
    EXPECT_NE(after, before);
    // The second cycle shows that undo and redo leave the command itself in a state from which it
    // can run again.
    for (int cycle = 0; cycle < 2; ++cycle) {
        g.f.undo();
        EXPECT_EQ(g.written(), before) << "undo, cycle " << cycle;
        // Not written, but it places the inner clips on the outer track.
        EXPECT_EQ(group->parameterTimeOffset(), 0) << "undo, cycle " << cycle;
        g.f.redo();
        EXPECT_EQ(g.written(), after) << "redo, cycle " << cycle;
    }
}

// The group starts as (100,60). A start trim of -20 gives (80,80) and an end trim of -30 gives
// (100,90), so the group needs hidden content on both sides for these to succeed.
INSTANTIATE_TEST_SUITE_P(Edits, GroupTrims,
                         ::testing::Values(EditCase{"TrimStartShorter", edit<TrimStartCmd>(), 10, {110, 50}},
                                           EditCase{"TrimStartLonger", edit<TrimStartCmd>(), -20, {80, 80}},
                                           EditCase{"TrimEndShorter", edit<TrimEndCmd>(), 15, {100, 45}},
                                           EditCase{"TrimEndLonger", edit<TrimEndCmd>(), -30, {100, 90}}),
                         [](auto const& info) { return info.param.name; });

TEST(AtomicEditCmdTest, SuccessiveMovesOfOneClipMergeIntoOneEntry) {
    CommandFixture f;
    auto const media = f.place(0, 100, 300);
    // The unrelated command at the bottom makes the first combine produce a pair. The second
    // combine must then reach inside that pair and merge the new move with its second half.
    f.history.execute(NullCmd::create());
    f.history.execute(MoveCmd::create(f.tracks[0], media, 30));
    f.history.combineLastCommands();
    f.history.execute(MoveCmd::create(f.tracks[0], media, -10));
    f.history.combineLastCommands();
    ASSERT_EQ(f.history.numUndoCommands(), 1u);
    auto const pair = std::dynamic_pointer_cast<CommandPair>(f.history.getCurrentUndoStackTop());
    ASSERT_TRUE(pair);
    auto const merged = std::dynamic_pointer_cast<MoveCmd>(pair->command2());
    ASSERT_TRUE(merged);
    // 30 and -10 add up to 20, so the clip goes from 100 to 120 and one undo brings it back to
    // 100.
    EXPECT_EQ(merged->offset(), 20);
    std::ostringstream out;
    merged->toXML(out);
    EXPECT_NE(out.str().find("offset=\"20\""), std::string::npos) << out.str();
    EXPECT_EQ(media->startTime(), 120);
    f.history.undo();
    EXPECT_EQ(media->startTime(), 100);
    f.history.redo();
    EXPECT_EQ(media->startTime(), 120);
}

TEST(AtomicEditCmdTest, MergedTrimsUndoToTheStateBeforeTheFirst) {
    CommandFixture f;
    auto const media = f.place(0, 100, 300);
    std::string const before = f.written();
    auto const first = TrimEndCmd::create(f.tracks[0], media, 20);
    f.history.execute(first);
    // The two trims add up to 50, leaving 250 of the 300 ticks.
    f.history.execute(TrimEndCmd::create(f.tracks[0], media, 30));
    f.history.combineLastCommands();
    auto const merged = std::dynamic_pointer_cast<TrimEndCmd>(f.history.getCurrentUndoStackTop());
    ASSERT_TRUE(merged);
    // Merging makes a new command and leaves the first one's offset at 20, so anyone still holding
    // the first sees no change.
    EXPECT_NE(merged, first);
    EXPECT_EQ(merged->offset(), 50);
    EXPECT_EQ(first->offset(), 20);
    EXPECT_EQ(media->trackRange(), Range<long long>(100, 250));
    f.history.undo();
    EXPECT_EQ(f.written(), before);
}

// Commands merge only when both the kind and the clip match; otherwise combine returns a pair.
// Nothing is executed here, as combine can be called on commands that have not run.
TEST(AtomicEditCmdTest, EditsOfOtherClipsOrKindsPair) {
    CommandFixture f;
    auto const a = f.place(0, 100, 300);
    auto const b = f.place(1, 100, 300);
    auto const move = MoveCmd::create(f.tracks[0], a, 10);
    EXPECT_TRUE(std::dynamic_pointer_cast<CommandPair>(move->combine(MoveCmd::create(f.tracks[1], b, 10))));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<CommandPair>(move->combine(TrimStartCmd::create(f.tracks[0], a, 10))));
    auto const cancel =
        std::dynamic_pointer_cast<MoveCmd>(move->combine(MoveCmd::create(f.tracks[0], a, -10)));
    ASSERT_TRUE(cancel);
    // Opposite moves still give a MoveCmd, with offset 0, and not a null result.
    EXPECT_EQ(cancel->offset(), 0);
}

// A null track is accepted only for a clip that has no parent. Such a clip starts at 0, so
// trimming 40 off its start gives (40,260).
TEST(AtomicEditCmdTest, TrimWithoutTrackTrimsADetachedClip) {
    CommandFixture f;
    auto const media = f.clip(300);
    f.history.execute(TrimStartCmd::create(nullptr, media, 40));
    EXPECT_EQ(media->trackRange(), Range<long long>(40, 260));
    f.history.undo();
    EXPECT_EQ(media->trackRange(), Range<long long>(0, 300));

    auto const placed = f.place(0, 0, 100);
    // This clip lies on a track, so leaving the track out is refused and the clip keeps its range.
    EXPECT_THROW(f.history.execute(TrimEndCmd::create(nullptr, placed, 10)),
                 ValueException<std::shared_ptr<Media>>);
    EXPECT_EQ(placed->trackRange(), Range<long long>(0, 100));
}

TEST(AtomicEditCmdTest, RefusedEditsChangeNothing) {
    CommandFixture f;
    auto const media = f.place(0, 100, 300);
    f.place(0, 450, 100);
    std::string const before = f.written();
    // The move would cover 200 to 500 and run into the clip at 450.
    EXPECT_THROW(f.history.execute(MoveCmd::create(f.tracks[0], media, 100)), CollisionException);
    // The clip lies on track 0, so a command that names track 1 is refused.
    EXPECT_THROW(f.history.execute(MoveCmd::create(f.tracks[1], media, 10)), VtMediaLibException);
    // The media holds ticks 0 to 1000 and the clip shows 100 to 400.
    EXPECT_THROW(f.history.execute(TrimStartCmd::create(f.tracks[0], media, -150)), VtMediaLibException);
    EXPECT_EQ(f.written(), before);
    // A command that throws must not enter the history, or a later undo would revert an edit that
    // never took place.
    EXPECT_EQ(f.history.numUndoCommands(), 0u);
}

TEST(AddRemoveMediaCmdTest, AddThenUndoLeavesTheClipDetachedAtItsOldStart) {
    CommandFixture f;
    auto const media = f.clip(100);
    auto const add = AddMediaCmd::create(f.tracks[0], media, 300);
    f.history.execute(add);
    EXPECT_EQ(media->startTime(), 300);
    EXPECT_EQ(media->parentTrack().lock(), f.tracks[0]);
    f.history.undo();
    EXPECT_FALSE(media->parentTrack().lock());
    // Undo restores the start as well as the parent: back to 0, where the clip was before the add.
    EXPECT_EQ(media->startTime(), 0);
    f.history.redo();
    EXPECT_EQ(media->startTime(), 300);

    std::ostringstream out;
    add->toXML(out);
    std::ostringstream expected;
    // Tracks and clips are written as their addresses, so the expected text is built from the live
    // pointers.
    expected << "<AddMediaCmd id=\"1\" track=\"" << static_cast<void const*>(f.tracks[0].get())
             << "\" media=\"" << static_cast<void const*>(media.get()) << "\" time=\"300\" />\n";
    EXPECT_EQ(out.str(), expected.str());
}

TEST(AddRemoveMediaCmdTest, AddingAPlacedClipIsRefused) {
    CommandFixture f;
    auto const media = f.place(0, 0, 100);
    try {
        // Track 1 is empty, so the refusal comes from the clip already having a parent and not
        // from a collision.
        f.history.execute(AddMediaCmd::create(f.tracks[1], media, 500));
        FAIL();
    } catch (VtMediaLibException const& error) {
        EXPECT_STREQ(error.what(), "trying to edit parented media like a parentless media");
    }
    EXPECT_EQ(media->parentTrack().lock(), f.tracks[0]);
    EXPECT_EQ(f.tracks[1]->numMedias(), 0);
}

TEST(AddRemoveMediaCmdTest, RemoveTakesLinkedClipsFirstAndUndoPutsThemBack) {
    CommandFixture f;
    auto const a = f.place(0, 100, 300);
    auto const b = f.place(1, 100, 300);
    auto const c = f.place(2, 100, 300);
    a->addLink(c);
    a->addLink(b);
    // The command is given track 1 although the clip lies on track 0. The list checked below must
    // record the track each clip was really on.
    auto const remove = RemoveMediaCmd<Media>::create(f.tracks[1], a);
    f.history.execute(remove);
    ASSERT_EQ(remove->removedMedias()->size(), 3u);
    // Linked clips come first, in the order they were linked here, and the named clip comes last.
    // Each entry keeps its track, which undo needs to put the clip back.
    auto it = remove->removedMedias()->begin();
    EXPECT_EQ(it->first, c);
    EXPECT_EQ(it->second, f.tracks[2]);
    EXPECT_EQ((++it)->first, b);
    EXPECT_EQ((++it)->first, a);
    EXPECT_EQ(it->second, f.tracks[0]);
    // Taking the clips off their tracks keeps the links between them.
    EXPECT_TRUE(a->isLinkedWith(b));
    f.history.undo();
    EXPECT_TRUE(f.tracks[0]->hasMedia(a));
    EXPECT_TRUE(f.tracks[1]->hasMedia(b));
    EXPECT_TRUE(f.tracks[2]->hasMedia(c));

    try {
        // The clip is back on its track by now, so only the null track can cause this failure.
        f.history.execute(RemoveMediaCmd<Media>::create(nullptr, a));
        FAIL();
    } catch (VtMediaLibException const& error) {
        EXPECT_STREQ(error.what(), "attempting to remove a media with a null track");
    }
}

// Once paired, a single undo must take back both the move to 200 and the add, leaving the clip
// without a parent and at its old start of 0.
TEST(AddRemoveMediaCmdTest, AddFollowedByMoveUndoesAsOnePair) {
    CommandFixture f;
    auto const media = f.clip(100);
    std::string const before = f.written();
    f.history.execute(AddMediaCmd::create(f.tracks[0], media, 0));
    f.history.execute(MoveCmd::create(f.tracks[0], media, 200));
    f.history.combineLastCommands();
    ASSERT_EQ(f.history.numUndoCommands(), 1u);
    f.history.undo();
    EXPECT_EQ(f.written(), before);
    EXPECT_EQ(media->startTime(), 0);
    EXPECT_FALSE(media->parentTrack().lock());
}

} // namespace
