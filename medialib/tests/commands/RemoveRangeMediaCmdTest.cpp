// Removing a range of chosen tracks and a selection of clips through a real project: what is left on
// the tracks, and the written project document after execute and two cycles of undo and redo.
#include "medialib/commands/RemoveRangeMediaCmd.h"

#include "CommandTestSupport.h"
#include "medialib/commands/RemoveSelectMediaCmd.h"
#include "medialib/exceptions/VtMediaLibException.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace VtMediaLib;
using VtTest::CommandFixture;
using VtTest::Runner;

namespace {

// Writes each clip as "start..end" and a space, so expected strings need the trailing space, and a
// track without clips gives an empty string.
std::string removeRangeMediaCmdClipsOf(Track const& track) {
    std::string text;
    for (auto it = track.mediaBegin(); it != track.mediaEnd(); ++it) {
        auto const r = it->second->trackRange();
        text += std::to_string(r.start()) + ".." + std::to_string(r.end()) + ' ';
    }
    return text;
}

struct RemoveRangeMediaCmdProject : CommandFixture {
    RemoveRangeMediaCmdProject() : CommandFixture(3, Runner::Project) {}
};

struct RangeCase {
    std::string name;
    std::vector<std::pair<long long, long long>> clips; // start, duration on track 0
    // A start and a length, not an end: {100, 100} is 100..200.
    Range<long long> range;
    std::string left;
};

// In the first row the clips are 0..150, 150..180 and 180..260. The range 100..200 cuts the first
// to 0..100, takes the second whole and leaves 200..260 of the third. A clip that ends at 100 or
// starts at 200 only touches the range and stays whole. The gap is not closed: after removing
// 40..140 the clip at 300 is still at 300.
std::vector<RangeCase> const kRanges = {
    {"SplitsBothEndsAndRemovesBetween", {{0, 150}, {150, 30}, {180, 80}}, {100, 100}, "0..100 200..260 "},
    {"OneClipOverTheWholeRange", {{50, 250}}, {100, 100}, "50..100 200..300 "},
    {"TouchingClipsAreUntouched", {{0, 100}, {120, 30}, {200, 50}}, {100, 100}, "0..100 200..250 "},
    {"ClipsAfterTheRangeDoNotMove", {{0, 50}, {300, 50}}, {40, 100}, "0..40 300..350 "},
};

class RemoveRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RemoveRange, LeavesTheRangeEmptyAndUndoesExactly) {
    RemoveRangeMediaCmdProject p;
    for (auto const& [start, duration] : GetParam().clips)
        p.place(0, start, duration);
    auto const command = RemoveRangeMediaCmd::create(p.timeline, GetParam().range);
    command->addTrack(p.tracks[0]);
    // Ends with the command redone, so the clips read next are those left by the removal.
    VtTest::roundTrip(p, command);
    EXPECT_EQ(removeRangeMediaCmdClipsOf(*p.tracks[0]), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RemoveRange, ::testing::ValuesIn(kRanges),
                         [](auto const& info) { return info.param.name; });

// Cutting one clip of a linked pair also cuts the other. When the second listed track has its
// turn, its range is already empty, and that must neither fail nor cut again.
TEST(RemoveRangeLinks, LinkedClipsOnListedTracksAreCutOnce) {
    RemoveRangeMediaCmdProject p;
    auto const a = p.place(0, 50, 250);
    auto const b = p.place(1, 50, 250);
    CommandFixture::link(a, b);
    // Spans the whole range, so a cut on this track would show.
    p.place(2, 0, 400);
    auto const command = RemoveRangeMediaCmd::create(p.timeline, Range<long long>(100, 100));
    // The linked track is given first, so its clip is cut from there and the other track's clip with it.
    command->addTrack(p.tracks[1]);
    command->addTrack(p.tracks[0]);
    VtTest::roundTrip(p, command);
    EXPECT_EQ(removeRangeMediaCmdClipsOf(*p.tracks[0]), "50..100 200..300 ");
    EXPECT_EQ(removeRangeMediaCmdClipsOf(*p.tracks[1]), "50..100 200..300 ");
    // A track not listed is left alone.
    EXPECT_EQ(removeRangeMediaCmdClipsOf(*p.tracks[2]), "0..400 ");
}

TEST(RemoveRangeNothing, NoTrackNoLengthOrNoClipRecordsNothing) {
    RemoveRangeMediaCmdProject p;
    p.place(0, 0, 100);
    // The range covers part of the clip, but no track is listed.
    auto const noTrack = RemoveRangeMediaCmd::create(p.timeline, Range<long long>(0, 50));
    std::string const before = p.written();
    // Having nothing to do counts as success, not as a refusal.
    EXPECT_TRUE(p.execute(noTrack));
    // The empty range lies inside the clip 0..100, so a split at 50 would show in the document.
    auto const empty = RemoveRangeMediaCmd::create(p.timeline, Range<long long>(50, 0));
    empty->addTrack(p.tracks[0]);
    EXPECT_TRUE(p.execute(empty));
    // Starts exactly where the clip ends, so it meets no clip.
    auto const gap = RemoveRangeMediaCmd::create(p.timeline, Range<long long>(100, 50));
    gap->addTrack(p.tracks[0]);
    EXPECT_TRUE(p.execute(gap));
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both documents on failure.
    EXPECT_TRUE(p.written() == before);
    // The counts are unsigned, so a sum of zero means that none of the three commands recorded a
    // step.
    EXPECT_EQ(noTrack->numUndoCommands() + empty->numUndoCommands() + gap->numUndoCommands(), 0u);
}

// The command is written without being executed, so its text rests on its arguments alone.
TEST(RemoveRangeXml, NamesTheTimelineAndTheRange) {
    RemoveRangeMediaCmdProject p;
    auto const command = RemoveRangeMediaCmd::create(p.timeline, Range<long long>(100, 50));
    command->addTrack(p.tracks[0]);
    std::ostringstream out;
    XMLOptions options(out);
    command->toXML(options, 0, std::string());
    std::ostringstream expected;
    // The timeline is named by its address, streamed as a void pointer, and the range by start and
    // length: (100,50), not (100,150).
    expected << "target=\"" << static_cast<void const*>(p.timeline.get()) << "\" range=\"(100,50)\"";
    EXPECT_NE(out.str().find("<RemoveRangeMediaCmd"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(expected.str()), std::string::npos) << out.str();
}

TEST(RemoveSelect, LinkedClipsAndRepeatsAreRemovedOnce) {
    RemoveRangeMediaCmdProject p;
    auto const a = p.place(0, 100, 100);
    auto const b = p.place(1, 100, 100);
    CommandFixture::link(a, b);
    auto const c = p.place(2, 0, 50);
    p.place(2, 300, 50);
    // The selection names both clips of the linked pair, the one on track 1 first, and c twice. A
    // clip that has already gone as a partner or a repeat must not be taken for one on no track,
    // which the next test expects to be refused.
    auto const command = RemoveSelectMediaCmd::create(p.timeline, {b, a, c, c});
    VtTest::roundTrip(p, command);
    EXPECT_EQ(removeRangeMediaCmdClipsOf(*p.tracks[0]), "");
    EXPECT_EQ(removeRangeMediaCmdClipsOf(*p.tracks[1]), "");
    EXPECT_EQ(removeRangeMediaCmdClipsOf(*p.tracks[2]), "300..350 ");
    // One removal for the linked pair, one for the repeated clip.
    EXPECT_EQ(command->numUndoCommands(), 2u);
}

TEST(RemoveSelect, AClipOnNoTrackIsRefusedAndNothingChanges) {
    RemoveRangeMediaCmdProject p;
    auto const onTrack = p.place(0, 0, 100);
    auto const detached = p.clip(50);
    std::string const before = p.written();
    // The valid clip comes first, so its removal must not remain when the second one is refused.
    auto const command = RemoveSelectMediaCmd::create(p.timeline, {onTrack, detached});
    EXPECT_THROW(p.execute(command), VtMediaLibException);
    EXPECT_TRUE(p.written() == before);
    EXPECT_EQ(removeRangeMediaCmdClipsOf(*p.tracks[0]), "0..100 ");
}

} // namespace
