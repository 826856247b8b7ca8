// Every clip command, executed, undone and redone through a history or a project, must give back
// exactly the document it started from and exactly the one after it.
#include "CommandTestSupport.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LinkCmd.h"
#include "medialib/commands/MoveCmd.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/commands/RippleMoveCmd.h"
#include "medialib/commands/StretchCmd.h"
#include "medialib/commands/StretchTrimStartCmd.h"
#include "medialib/commands/TrimEndCmd.h"
#include "medialib/commands/TrimStartCmd.h"
#include "medialib/commands/UnlinkCmd.h"

#include <functional>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtTest::CommandFixture;

namespace {

// Builds the starting timeline and returns the command to run on it.
using Scenario = std::function<std::shared_ptr<Command>(CommandFixture&)>;

// The name ends up in the generated test name, so it must be unique in the table and hold only
// letters, digits or underscores. The scenario stays a function because the timeline has to be
// built afresh on the fixture of each test.
struct RoundTripCase {
    std::string name;
    Scenario scenario;
};

// Gives back the clip on track 0 of a linked pair, both covering 100..400. The two further clips
// limit the free room: 500..600 on track 0 leaves 100 ticks behind the pair, and 0..50 on track 1
// leaves 50 ticks in front of it. Offsets in the cases below are chosen against these numbers.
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
         // Kept in a variable because the start asked for is the one the clip already has, so
         // adding it changes only its track.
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
         // A link is made for each of the three pairs, so every clip has both others as partners.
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
         // Moving 100..400 by -40 gives 60..360, which still clears the partner's neighbour ending
         // at 50.
         return MoveCmd::create(f.tracks[0], linkedPair(f), -40);
     }},
    {"TrimStartShorter",
     [](CommandFixture& f) -> std::shared_ptr<Command> {
         return TrimStartCmd::create(f.tracks[0], f.place(0, 100, 300), 50);
     }},
    {"TrimStartLongerLinked",
     [](CommandFixture& f) -> std::shared_ptr<Command> {
         // The offset equals the whole gap between 50 and 100 on track 1, so the partner's start
         // comes to touch its neighbour's end without overlapping.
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
    {"LinkGroups",
     [](CommandFixture& f) -> std::shared_ptr<Command> {
         // The first clip already has a partner when it is linked to the lone clip on track 2, so
         // undo must take away only the new links.
         auto const a = linkedPair(f);
         return LinkCmd::create(a, f.place(2, 100, 300));
     }},
    {"UnlinkFromGroup",
     [](CommandFixture& f) -> std::shared_ptr<Command> {
         auto const a = linkedPair(f);
         // linkedPair() hands out only one clip, so the partner is fetched through its link. This
         // has to come before the links to the third clip, while the partner is the only link
         // there is.
         auto const b = std::const_pointer_cast<Media>(a->linkBegin()->lock());
         auto const c = f.place(2, 100, 300);
         CommandFixture::link(a, c);
         CommandFixture::link(b, c);
         return UnlinkCmd::create(a);
     }},
    {"StretchLinked",
     [](CommandFixture& f) -> std::shared_ptr<Command> {
         // A third has no exact floating point value, so the factor is given as a rational; 300
         // ticks divide by three without a remainder.
         return StretchCmd::create(linkedPair(f), SafeRational(1, 3));
     }},
    {"StretchTrimStartLinked",
     [](CommandFixture& f) -> std::shared_ptr<Command> {
         return StretchTrimStartCmd::create(linkedPair(f), 60);
     }},
    {"RippleLinked",
     [](CommandFixture& f) -> std::shared_ptr<Command> {
         return RippleMoveCmd::create(f.tracks[0], linkedPair(f), 70);
     }},
};

class ClipCommandRoundTrip : public ::testing::TestWithParam<std::tuple<RoundTripCase, VtTest::Runner>> {};

TEST_P(ClipCommandRoundTrip, UndoGivesBackTheStartAndRedoTheResult) {
    // Three tracks are needed because the scenarios use indexes 0 to 2.
    CommandFixture f(3, std::get<1>(GetParam()));
    VtTest::roundTrip(f, std::get<0>(GetParam()).scenario(f));
}

INSTANTIATE_TEST_SUITE_P(Commands, ClipCommandRoundTrip,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(VtTest::Runner::History,
                                                              VtTest::Runner::Project)),
                         [](auto const& info) {
                             // Each case runs once per runner, and the suffix keeps the two names
                             // apart: MoveLater and MoveLaterInProject.
                             return std::get<0>(info.param).name +
                                    (std::get<1>(info.param) == VtTest::Runner::Project ? "InProject" : "");
                         });

} // namespace
