// Adding a source's clips to the timeline: copies land at the clip's start plus the time on the mapped
// tracks, all linked to the first copy; undo and redo give back the documents before and after.
#include "StructuralCommandFixture.h"

#include "clipbin/MediaFileStats.h"
#include "clipbin/Source.h"
#include "commands/AddSourceCmd.h"
#include "timeline/AudioMixer.h"
#include "timeline/AudioTrack.h"
#include "timeline/Media.h"
#include "timeline/AudioMedia.h"
#include "timeline/Timeline.h"
#include "support/SoundFileStats.h"

#include <memory>

using namespace VtMediaLib;
using VtStructuralTest::StructuralFixture;

namespace {

struct SourceOnTimeline : StructuralFixture {
    SourceOnTimeline() {
        auto stats = VtTest::soundFileStats("/nowhere/a.wav");
        source = VtMediaLib::Source::create(project, project, stats);
        edit([&](CommandHandler& h) {
            h.loadSource(source);
            h.newAudioMixer(44100, 32, 2);
            first = h.newAudioTrack(-1);
            second = h.newAudioTrack(-1);
            third = h.newAudioTrack(-1);
        });
    }

    std::shared_ptr<AudioTrack const> sourceTrack() const {
        return std::dynamic_pointer_cast<AudioTrack const>(
            source->mediaForTrackNumber(0)->parentTrack().lock());
    }

    std::shared_ptr<Source> source;
    std::shared_ptr<AudioTrack> first, second, third;
};

TEST(AddSourceCmd, NoMapChangesNothing) {
    SourceOnTimeline p;
    auto const command = AddSourceCmd::create(p.source, 30, Range<long long>(0, 30));
    p.roundTrip(command, false);
    // The two track steps ran with nothing to copy; no link was made.
    EXPECT_EQ(command->numUndoCommands(), 2u);
}

TEST(AddSourceCmd, CopiesLandAtTheTimeLinkedToTheFirstSoundCopy) {
    SourceOnTimeline p;
    ASSERT_TRUE(p.sourceTrack());
    auto const command = AddSourceCmd::create(p.source, 45, Range<long long>(0, 30));
    command->addTrackMap<AudioTrack>(p.sourceTrack(), p.first);
    command->addTrackMap<AudioTrack>(p.sourceTrack(), p.second);
    command->addTrackMap<AudioTrack>(p.sourceTrack(), p.third);
    p.roundTrip(command);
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
    EXPECT_EQ(std::dynamic_pointer_cast<Media const>(*command->audioPart()->cloneListBegin()), copies.front());
}

TEST(AddSourceCmd, DebugFormHoldsTheVisualThenTheSoundStep) {
    SourceOnTimeline p;
    auto const command = AddSourceCmd::create(p.source, 7, Range<long long>(0, 1));
    std::string const text = VtStructuralTest::xmlOf(*command);
    std::string const head = "<AddSourceCmd id=\"1\" time=\"7\" timeline=\"" +
                             VtStructuralTest::pointerText(p.source->timeline().get()) + "\"";
    EXPECT_EQ(text.rfind(head, 0), 0u) << text;
    std::size_t const visual = text.find("<AddTimelinesTracksCmd");
    ASSERT_NE(visual, std::string::npos) << text;
    EXPECT_NE(text.find("<AddTimelinesTracksCmd", visual + 1), std::string::npos) << text;
    std::unique_ptr<AddSourceCmd> const copy(command->clone());
    EXPECT_EQ(VtStructuralTest::xmlOf(*copy), text);
}

} // namespace
