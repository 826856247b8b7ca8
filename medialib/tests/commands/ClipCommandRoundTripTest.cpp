// Every clip command, executed, undone and redone through a history, must give back exactly the
// timeline it started from and exactly the one after it.
#include "CommandTestSupport.h"
#include "commands/AddMediaCmd.h"
#include "commands/MoveCmd.h"
#include "commands/RemoveMediaCmd.h"
#include "commands/TrimEndCmd.h"
#include "commands/TrimStartCmd.h"

#include <functional>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtTest::CommandFixture;

namespace {

// Builds the starting timeline and returns the command to run on it.
using Scenario = std::function<std::shared_ptr<Command>(CommandFixture&)>;

struct RoundTripCase {
    std::string name;
    Scenario scenario;
};

std::shared_ptr<Media> linkedPair(CommandFixture& f) {
    auto const a = f.place(0, 100, 300);
    auto const b = f.place(1, 100, 300);
    CommandFixture::link(a, b);
    f.place(0, 500, 100);
    f.place(1, 0, 50);
    return a;
}

std::vector<RoundTripCase> const kCases = {
    {"AddDetachedClip",
     [](CommandFixture& f) -> std::shared_ptr<Command> {
         f.place(0, 0, 100);
         return AddMediaCmd::create(f.tracks[0], f.clip(50), 300);
     }},
    {"AddAtItsOwnStart",
     [](CommandFixture& f) -> std::shared_ptr<Command> {
         auto media = f.clip(50);
         return AddMediaCmd::create(f.tracks[1], media, media->startTime());
     }},
    {"RemoveLoneClip",
     [](CommandFixture& f) -> std::shared_ptr<Command> {
         f.place(0, 0, 100);
         return RemoveMediaCmd<Media>::create(f.tracks[0], f.place(0, 200, 100));
     }},
    {"RemoveLinkedClips",
     [](CommandFixture& f) -> std::shared_ptr<Command> {
         auto const a = f.place(0, 100, 300);
         auto const b = f.place(1, 100, 300);
         auto const c = f.place(2, 100, 300);
         CommandFixture::link(a, b);
         CommandFixture::link(a, c);
         CommandFixture::link(b, c);
         // Named track differs from the clip's own.
         return RemoveMediaCmd<Media>::create(f.tracks[2], a);
     }},
    {"MoveLater",
     [](CommandFixture& f) -> std::shared_ptr<Command> {
         return MoveCmd::create(f.tracks[0], f.place(0, 100, 300), 50);
     }},
    {"MoveLinkedEarlier",
     [](CommandFixture& f) -> std::shared_ptr<Command> {
         return MoveCmd::create(f.tracks[0], linkedPair(f), -40);
     }},
    {"TrimStartShorter",
     [](CommandFixture& f) -> std::shared_ptr<Command> {
         return TrimStartCmd::create(f.tracks[0], f.place(0, 100, 300), 50);
     }},
    {"TrimStartLongerLinked",
     [](CommandFixture& f) -> std::shared_ptr<Command> {
         return TrimStartCmd::create(f.tracks[0], linkedPair(f), -50);
     }},
    {"TrimEndShorterLinked",
     [](CommandFixture& f) -> std::shared_ptr<Command> {
         return TrimEndCmd::create(f.tracks[0], linkedPair(f), 120);
     }},
    {"TrimEndLonger",
     [](CommandFixture& f) -> std::shared_ptr<Command> {
         return TrimEndCmd::create(f.tracks[0], f.place(0, 100, 300), -50);
     }},
};

class ClipCommandRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ClipCommandRoundTrip, UndoGivesBackTheStartAndRedoTheResult) {
    CommandFixture f;
    auto const command = GetParam().scenario(f);
    std::string const before = f.written();
    ASSERT_TRUE(f.history.execute(command));
    std::string const after = f.written();
    EXPECT_NE(before, after);
    f.history.undo();
    EXPECT_EQ(f.written(), before);
    f.history.redo();
    EXPECT_EQ(f.written(), after);
    f.history.undo();
    EXPECT_EQ(f.written(), before);
}

INSTANTIATE_TEST_SUITE_P(Commands, ClipCommandRoundTrip, ::testing::ValuesIn(kCases),
                         [](auto const& info) { return info.param.name; });

} // namespace
