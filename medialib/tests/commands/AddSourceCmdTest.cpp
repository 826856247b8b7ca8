// Adding a source's clips to the timeline: copies land at the clip's start plus the time on the mapped
// tracks, all linked to the first copy; a range cuts out the part of the source to add. Undo and redo
// give back the documents before and after; a failure part-way leaves the timeline as it was.
#include "medialib/commands/AddSourceCmd.h"

#include "StructuralCommandFixture.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "support/SoundFileStats.h"

#include <memory>

using namespace VtMediaLib;
using VtStructuralTest::StructuralFixture;

namespace {

// Project with one sound source loaded and three empty audio tracks to map it onto. The tests take
// the source's clip on track 0 as the thing to copy and compare the three tracks with each other.
struct SourceOnTimeline : StructuralFixture {
    SourceOnTimeline() {
        auto stats = VtTest::soundFileStats("/nowhere/a.wav");
        source = VtMediaLib::Source::create(project, project, stats);
        // The setup runs as one edit on the project, with the mixer made before the tracks that
        // follow it.
        edit([&](CommandHandler& h) {
            h.loadSource(source);
            h.newAudioMixer(44100, 32, 2);
            first = h.newAudioTrack(-1);
            second = h.newAudioTrack(-1);
            third = h.newAudioTrack(-1);
        });
    }

    // The key for addTrackMap: the track inside the source that holds its clip. It is null when
    // the clip has no parent or the parent is not an audio track, which is why one test asserts it
    // first.
    std::shared_ptr<AudioTrack const> sourceTrack() const {
        return std::dynamic_pointer_cast<AudioTrack const>(
            source->mediaForTrackNumber(0)->parentTrack().lock());
    }

    std::shared_ptr<Source> source;
    std::shared_ptr<AudioTrack> first, second, third;
};

// With no map there is no target track, so the written project must stay the same even though the
// command runs.
TEST(AddSourceCmd, NoMapChangesNothing) {
    SourceOnTimeline p;
    auto const command = AddSourceCmd::create(p.source, 30, Range<long long>(0, 30));
    VtTest::roundTrip(p, command, VtTest::Change::Forbidden);
    // The two track steps ran with nothing to copy; no link was made.
    EXPECT_EQ(command->numUndoCommands(), 2u);
}

// One source track is mapped onto three targets, so the same clip is copied three times. Each copy
// must start 45 ticks after the original's start, and the second and third are linked to the
// first.
TEST(AddSourceCmd, CopiesLandAtTheTimeLinkedToTheFirstSoundCopy) {
    SourceOnTimeline p;
    ASSERT_TRUE(p.sourceTrack());
    auto const command = AddSourceCmd::create(p.source, 45, Range<long long>(0, 30));
    command->addTrackMap<AudioTrack>(p.sourceTrack(), p.first);
    command->addTrackMap<AudioTrack>(p.sourceTrack(), p.second);
    command->addTrackMap<AudioTrack>(p.sourceTrack(), p.third);
    VtTest::roundTrip(p, command);
    // The two track steps (the visual one empty) and one link per later copy.
    EXPECT_EQ(command->numUndoCommands(), 4u);
    auto const copies = p.first->allMedias();
    long long const start = p.source->mediaForTrackNumber(0)->startTime() + 45;
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies.front()->startTime(), start);
    for (auto const& track : {p.second, p.third}) {
        auto const others = track->allMedias();
        ASSERT_EQ(others.size(), 1u);
        EXPECT_EQ(others.front()->startTime(), start);
        EXPECT_TRUE(copies.front()->isLinkedWith(others.front()));
    }
    // The first entry in the sound step's clone list is the copy on the first mapped track, the
    // one the others are linked to.
    EXPECT_EQ(std::dynamic_pointer_cast<Media const>(*command->audioPart()->cloneListBegin()),
              copies.front());
}

TEST(AddSourceCmd, DebugFormHoldsTheVisualThenTheSoundStep) {
    SourceOnTimeline p;
    auto const command = AddSourceCmd::create(p.source, 7, Range<long long>(0, 1));
    std::string const text = VtStructuralTest::xmlOf(*command);
    std::string const head = "<AddSourceCmd id=\"1\" time=\"7\" timeline=\"" +
                             VtStructuralTest::pointerText(p.source->timeline().get()) + "\"";
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(text.rfind(head, 0), 0u) << text;
    std::size_t const visual = text.find("<AddTimelinesTracksCmd");
    ASSERT_NE(visual, std::string::npos) << text;
    // Starting one character past the first match finds a second step element, not the same one
    // again.
    EXPECT_NE(text.find("<AddTimelinesTracksCmd", visual + 1), std::string::npos) << text;
    std::unique_ptr<AddSourceCmd> const copy(command->clone());
    // The clone must carry the time, the timeline and both steps, or its text would differ.
    EXPECT_EQ(VtStructuralTest::xmlOf(*copy), text);
}

// The source is one sound clip covering ticks 0 to 30; it is mapped onto the first track at tick 45.
struct RangeCase {
    char const* name;
    Range<long long> range;
    long long start;    // where the copy lands; -1 when nothing is added
    long long duration; // of the copy
    long long mediaCut; // ticks cut off the start of the clip's media
};

// A range is given as start and duration in source ticks and is clipped to the clip's 0 to 30. For
// (20,50) only 20 to 30 remains: 10 ticks, with 20 cut off the media's start. For (-10,20) ticks 0
// to 10 remain and still land at 45, not at 55. A duration of zero means the whole source,
// whatever the start.
TEST(AddSourceCmd, TheRangePicksThePartOfTheSourceWhoseStartLandsAtTheTime) {
    RangeCase const cases[] = {
        {"empty range: the whole source", Range<long long>(7, 0), 45, 30, 0},
        {"range covering the source", Range<long long>(-5, 100), 45, 30, 0},
        {"range inside", Range<long long>(10, 10), 45, 10, 10},
        {"range over the end", Range<long long>(20, 50), 45, 10, 20},
        {"range over the start", Range<long long>(-10, 20), 45, 10, 0},
        {"range past the end", Range<long long>(100, 10), -1, 0, 0},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own project, so copies from an earlier case cannot collide with this
        // one.
        SourceOnTimeline p;
        auto const original = p.source->mediaForTrackNumber(0);
        ASSERT_EQ(original->startTime(), 0);
        ASSERT_EQ(original->trackRange().duration(), 30);
        auto const command = AddSourceCmd::create(p.source, 45, c.range);
        command->addTrackMap<AudioTrack>(p.sourceTrack(), p.first);
        // A range that misses the source adds nothing, and there the round trip must find no
        // change.
        VtTest::roundTrip(p, command, VtTest::changeWhen(c.start >= 0));
        auto const copies = p.first->allMedias();
        if (c.start < 0) {
            EXPECT_TRUE(copies.empty());
            continue;
        }
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies.front()->trackRange().start(), c.start);
        EXPECT_EQ(copies.front()->trackRange().duration(), c.duration);
        double const cut = copies.front()->mediaRange().start() - original->mediaRange().start();
        // Media positions are in other units than track ticks, so the expected cut is scaled by
        // the media length of one tick, taken from the uncut clip of 30 ticks.
        double const perTick = original->mediaRange().duration() / 30;
        ASSERT_GT(perTick, 0);
        EXPECT_DOUBLE_EQ(cut, c.mediaCut * perTick);
        // The source keeps its clip whole.
        EXPECT_EQ(original->trackRange().duration(), 30);
    }
}

// Ticks 5 to 15 of the source land at time 0, giving (0,10) on both tracks. Cutting must not lose
// the link between copies, even with the second track left out of the map.
TEST(AddSourceCmd, CutCopiesAreLinkedToTheFirst) {
    SourceOnTimeline p;
    auto const command = AddSourceCmd::create(p.source, 0, Range<long long>(5, 10));
    command->addTrackMap<AudioTrack>(p.sourceTrack(), p.first);
    command->addTrackMap<AudioTrack>(p.sourceTrack(), p.third);
    VtTest::roundTrip(p, command);
    auto const first = p.first->allMedias();
    auto const third = p.third->allMedias();
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third.front()->trackRange(), Range<long long>(0, 10));
    EXPECT_TRUE(first.front()->isLinkedWith(third.front()));
}

TEST(AddSourceCmd, ACollisionOfACutCopyLeavesTheTimelineAsItWas) {
    SourceOnTimeline p;
    p.edit([&](CommandHandler& h) {
        // The obstacle is a copy, as the original already lies on the source's own track. It
        // covers 50 to 80 on the second track, and the cut copy would cover 45 to 55.
        h.addMedia(p.second, TrackMediaOps::sharedCopy(*p.source->mediaForTrackNumber(0)), 50);
    });
    auto const command = AddSourceCmd::create(p.source, 45, Range<long long>(10, 10));
    command->addTrackMap<AudioTrack>(p.sourceTrack(), p.first);
    command->addTrackMap<AudioTrack>(p.sourceTrack(), p.second);
    // Taken after the obstacle is placed, so the comparison covers only what the failed command
    // did.
    std::string const before = p.written();
    EXPECT_ANY_THROW(p.project->execute(command));
    EXPECT_EQ(p.written(), before);
    // The first track has room for its copy, so a failure on the second must not leave that one
    // behind.
    EXPECT_TRUE(p.first->allMedias().empty());
}

TEST(AddSourceCmd, ACutRangeCutsPairsAddedThroughTheBase) {
    SourceOnTimeline p;
    auto const command = AddSourceCmd::create(p.source, 45, Range<long long>(10, 10));
    // Function templates cannot be virtual, so a call through the base reference picks the base's
    // addTrackMap. The cut must apply to pairs added this way too, which the duration of 10 at
    // tick 45 shows.
    TrackMapCommand& base = *command;
    base.addTrackMap<AudioTrack>(p.sourceTrack(), p.first);
    p.project->execute(command);
    auto const copies = p.first->allMedias();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies.front()->trackRange(), Range<long long>(45, 10));
}

} // namespace
