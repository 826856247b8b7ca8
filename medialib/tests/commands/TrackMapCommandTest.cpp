/*
 * Exercises copying clips from the tracks of one timeline onto tracks of another, driven by pairs
 * of source and destination tracks. A minimal command runs the visual part of the mapping as its
 * single step, so execution, undo and redo pass through the same path as in a real command. The
 * fixture holds two separate projects, a source and a destination, and the tests compare start
 * times and the written destination before and after. Pairs have to be added before the command is
 * executed.
 */
#include "medialib/commands/TrackMapCommand.h"

#include "CommandTestSupport.h"
#include "medialib/timeline/AbstractVisualTrack.h"
#include "medialib/timeline/AudioTrack.h"

#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtTest::CommandFixture;

namespace {

// Runs the visual part as its one step, as the clipping commands do.
class VisualMapCmd : public TrackMapCommand {
public:
    VisualMapCmd(std::shared_ptr<Timeline const> timeline, long long time)
        : TrackMapCommand(std::move(timeline), time) {}
    std::string description() const override { return {}; }
    // The copy shares the visual part with the original, so pairs added to one are seen by the
    // other.
    VisualMapCmd* clone() const override { return new VisualMapCmd(*this); }
    void xmlName(XMLOptions& options) const override { options << "VisualMapCmd"; }
    void xmlAttributes(XMLOptions&) const override {}
    void xmlBody(XMLOptions& options, int indent) const override { visualPart()->toXML(options, indent, ""); }

protected:
    void executeCommands(CommandHandler const*) override { execute(visualPart()); }
};

class TrackMapCommandTest : public ::testing::Test {
protected:
    // Lists the start times in the order the track keeps its clips, which makes placement easy to
    // compare.
    std::vector<long long> starts(std::shared_ptr<Track const> const& track) const {
        std::vector<long long> result;
        for (auto const& media : track->allMedias())
            result.push_back(media->startTime());
        return result;
    }

    std::shared_ptr<AbstractVisualTrack const> destination(int index) const { return f.tracks[index]; }

    CommandFixture f;
    // The source timeline: clips at 0 and 40 on its first track, at 10 on its second.
    CommandFixture source{2};
    // The arguments are track, start and duration. These initializers use the source fixture, so
    // it has to stay declared above them.
    std::shared_ptr<Media> first = source.place(0, 0, 30), second = source.place(0, 40, 20),
                           third = source.place(1, 10, 50);
    std::shared_ptr<AbstractVisualTrack const> clipTrack0 = source.tracks[0], clipTrack1 = source.tracks[1];
};

TEST_F(TrackMapCommandTest, CopiesMappedTracksAtTheTimeAndUndoes) {
    f.place(0, 0, 100);
    std::string const before = f.written();
    auto const command = std::make_shared<VisualMapCmd>(source.timeline, 200);
    command->addTrackMap(clipTrack0, destination(0));
    command->addTrackMap(clipTrack1, destination(1));
    // One source track may feed several destinations. Looking it up then yields the first pair,
    // here destination 0.
    command->addTrackMap(clipTrack0, destination(2));
    EXPECT_TRUE(command->hasMapping(clipTrack1));
    EXPECT_EQ(command->mappedTrack(clipTrack0), destination(0));
    // This track is a destination, not a source, so the lookup finds nothing.
    EXPECT_FALSE(command->mappedTrack(std::shared_ptr<AbstractVisualTrack const>(f.tracks[1])));
    f.execute(command);
    // Each copy starts at the command's time plus its source start: 200 + 0 and 200 + 40 here, 200
    // + 10 on the next track. The clip already at 0 stays.
    EXPECT_EQ(starts(f.tracks[0]), (std::vector<long long>{0, 200, 240}));
    EXPECT_EQ(starts(f.tracks[1]), std::vector<long long>{210});
    EXPECT_EQ(starts(f.tracks[2]), (std::vector<long long>{200, 240}));
    auto const& part = *command->visualPart();
    // Two clips for the first pair, one for the second and two for the third. The check is fatal
    // because the next lines dereference the first entry.
    ASSERT_EQ(std::distance(part.cloneListBegin(), part.cloneListEnd()), 5);
    EXPECT_EQ((*part.cloneListBegin())->trackRange(), Range<long long>(200, 30));
    EXPECT_NE(*part.cloneListBegin(), first);
    // The source timeline is untouched.
    EXPECT_EQ(starts(source.tracks[0]), (std::vector<long long>{0, 40}));

    std::string const after = f.written();
    f.undo();
    EXPECT_TRUE(f.written() == before);
    f.redo();
    EXPECT_TRUE(f.written() == after);
}

// The first copy would cover 200 to 230 and fit; the second, 240 to 260, meets the clip at 245 to
// 255. The whole command must fail, with no trace of the copy that fits.
TEST_F(TrackMapCommandTest, OverlapLeavesNothingBehind) {
    f.place(1, 245, 10);
    std::string const before = f.written();
    auto const command = std::make_shared<VisualMapCmd>(source.timeline, 200);
    command->addTrackMap(clipTrack0, destination(1));
    EXPECT_THROW(f.execute(command), CollisionException);
    EXPECT_TRUE(f.written() == before);
}

TEST_F(TrackMapCommandTest, CopySharesThePairs) {
    auto const command = std::make_shared<VisualMapCmd>(source.timeline, 0);
    std::unique_ptr<VisualMapCmd> copy(command->clone());
    copy->addTrackMap(clipTrack0, destination(0));
    EXPECT_TRUE(command->hasMapping(clipTrack0));
    auto const empty = std::make_shared<VisualMapCmd>(source.timeline, 0);
    // Without pairs the command still succeeds and records no steps.
    EXPECT_TRUE(f.execute(empty));
    EXPECT_EQ(empty->visualPart()->numUndoCommands(), 0u);
}

TEST_F(TrackMapCommandTest, WritesItsPairs) {
    AddTimelinesTracksCmd<AbstractVisualTrack> part(source.timeline, 7);
    part.addTrackMap(clipTrack0, destination(0));
    std::ostringstream out;
    part.toXML(out);
    // Addresses differ from run to run, so the expected text is built from the same pointers the
    // command writes.
    std::ostringstream expected;
    expected << "<AddTimelinesTracksCmd id=\"1\" time=\"7\" clip=\""
             << static_cast<void const*>(source.timeline.get()) << "\" >\n <TrackMaps>\n  <Map clipTrack=\""
             << static_cast<void const*>(clipTrack0.get()) << "\" destTrack=\""
             << static_cast<void const*>(destination(0).get())
             << "\"/>\n </TrackMaps>\n</AddTimelinesTracksCmd>\n";
    EXPECT_EQ(out.str(), expected.str());
}

} // namespace
