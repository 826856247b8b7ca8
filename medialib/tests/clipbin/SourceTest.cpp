/*
 * Builds Source objects from hand-made statistics and checks their time range, their written form
 * and their offline behaviour. Each test describes its tracks with trackStats, gathers them with
 * statsFor and passes the result to fromStats, which adds the fixture's project. No test supplies
 * a readable movie, so what a Source knows about its tracks here comes from those statistics.
 * Expected tick values rest on the project's default rate of 30 ticks a second.
 */
#include "medialib/clipbin/Source.h"

#include "SourceTestSupport.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/exceptions/IndexException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/Timeline.h"
#include "support/RecordingObserver.h"

#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace VtMediaLib {
namespace {

using Rate = MediaFileStats::Rate;
using VtMediaLibTest::statsFor;
using VtMediaLibTest::TestProject;
using VtMediaLibTest::trackStats;

// A track kind from which no clip is made: these sources need no file-backed clips.
constexpr int kSourceOtherKind = 9;

class SourceTest : public ::testing::Test {
protected:
    // The project goes in twice because one object plays both roles, lock owner and edit rate.
    std::shared_ptr<Source> fromStats(std::shared_ptr<MediaFileStats> const& stats) {
        return Source::create(m_project, m_project, stats);
    }

    static std::string written(Source const& source) {
        std::ostringstream out;
        source.toXML(out);
        return out.str();
    }

    std::shared_ptr<TestProject> m_project = TestProject::create();
    VtMediaLibTest::ScratchFolder m_folder;
};

// At 30 ticks a second, 6000 units at 600/1 last 10 seconds or 300 ticks, and 9500 at 1000/1 last
// 9.5 seconds or 285 ticks. The shorter track sets the end, so the range is (0,285).
TEST_F(SourceTest, TimeRangeIsTheIntersectionOfTheTracksInProjectTicks) {
    auto const source = fromStats(
        statsFor(m_folder.file("gone.mov"), {trackStats(kSourceOtherKind, {0, 6000}, Rate(600, 1)),
                                             trackStats(kSourceOtherKind, {0, 9500}, Rate(1000, 1))}));
    EXPECT_EQ(Range<long long>(0, 285), source->timeRange());
    EXPECT_EQ(nullptr, source->mediaForTrackNumber(0));
    EXPECT_FALSE(source->timeline()->hasVisualMixer());
    // Creating and querying the source must leave no read hold behind on the project.
    EXPECT_EQ(0, m_project->readHolds());
}

TEST_F(SourceTest, CreationFailsWithoutAPositiveTimeRange) {
    try {
        // The tracks become ticks 0 to 30 and 30 to 60. They touch at 30 but share no tick, so the
        // intersection has no duration and creation must throw.
        fromStats(statsFor("/x.mov", {trackStats(kSourceOtherKind, {0, 600}, Rate(600, 1)),
                                      trackStats(kSourceOtherKind, {600, 600}, Rate(600, 1))}));
        FAIL() << "expected a VtMediaLibException";
    } catch (VtMediaLibException const& e) {
        EXPECT_STREQ("source has timerange of zero", e.what());
    }
    // With no tracks there is no first range to start from, which gives a different exception than
    // an empty intersection does.
    EXPECT_THROW(fromStats(statsFor("/x.mov", {})), IndexException);
    EXPECT_THROW(fromStats(statsFor("/x.mov", {trackStats(kSourceOtherKind, {0, 600}, Rate(0, 1))})),
                 VtMediaLibException);
}

TEST_F(SourceTest, SourceOfAMissingFileIsOfflineAndWritesNoDate) {
    // The name holds all the characters the expected text shows escaped: ampersand, angle brackets
    // and double quotes.
    auto stats =
        statsFor(m_folder.file("a&b <\"c\">.mov"), {trackStats(kSourceOtherKind, {0, 6000}, Rate(600, 1))});
    stats->setRect(Rect<int>(0, 0, 1024, 768));
    stats->trackStats(0).rect = Rect<int>(0, 0, 640, 480);
    stats->trackStats(0).sampleRate = Rate(44100, 1);
    stats->trackStats(0).bitDepth = 16;
    stats->trackStats(0).numChannels = 2;
    stats->trackStats(0).filename = "/bundle/in&side.mov";
    stats->trackStats(0).metaData = {"/bundle/cursorlocation.dat", "/bundle/dirtyrect.dat"};
    // This track keeps its default rect, sample rate, bit depth and names, which shows how unset
    // fields are written. Its negative start is written as it stands, and it still overlaps the
    // first track, so creation succeeds.
    stats->addTrackStats(trackStats(kSourceOtherKind, {-5, 6000}, Rate(30000, 1001)));

    auto const source = fromStats(stats);
    EXPECT_FALSE(source->isOnline());
    // Track file names and metadata names lose their folders, and a semicolon follows each
    // metadata name, the last one included. The source path keeps its folder, so the comparison
    // needs a scratch folder path without characters that get escaped.
    EXPECT_EQ(
        "<Source id=\"1\" src=\"" + m_folder.file("a&amp;b &lt;&quot;c&quot;&gt;.mov") +
            "\" lastMod=\"not-a-date-time\" rect=\"(0,0,1024,768)\" >\n"
            "  <SourceTrack range=\"(0,6000)\" type=\"9\" editRate=\"600/1\" trackRect=\"(0,0,640,480)\" "
            "sampleRate=\"44100/1\" bitDepth=\"16\" numChannels=\"2\" filename=\"in&amp;side.mov\" "
            "metaData=\"cursorlocation.dat;dirtyrect.dat;\" />\n"
            "  <SourceTrack range=\"(-5,6000)\" type=\"9\" editRate=\"30000/1001\" trackRect=\"(0,0,0,0)\" "
            "sampleRate=\"0/1\" bitDepth=\"0\" numChannels=\"0\" filename=\"\" metaData=\"\" />\n"
            "</Source>\n",
        written(*source));
    // The track's own rect is returned, not the 1024 by 768 one of the whole source.
    EXPECT_EQ(Rect<float>(0, 0, 640, 480), source->trackRect(0));
    EXPECT_THROW(source->trackRect(2), IndexException);
}

TEST_F(SourceTest, SourceOfAFileThatNoLongerReadsIsOffline) {
    std::string const path = m_folder.file("damaged.mov");
    // Here the file exists but holds plain text, so being present on disk is not enough to be
    // online.
    VtMediaLibTest::writeText(path, "this used to be a movie");
    auto const source = fromStats(statsFor(path, {trackStats(kSourceOtherKind, {0, 600}, Rate(600, 1))}));
    EXPECT_FALSE(source->isOnline());
}

TEST_F(SourceTest, MetadataIsWrittenAfterTheTracks) {
    auto const source = fromStats(statsFor("/x.mov", {trackStats(kSourceOtherKind, {0, 600}, Rate(600, 1))}));
    source->addMetaData(std::string("note"), std::string("kept"));
    std::string const text = written(*source);
    // The pattern starts with the end of the last track element, which pins the order as well as
    // the presence of the metadata.
    EXPECT_NE(std::string::npos, text.find("/>\n <MetaData>\n")) << text;
}

TEST_F(SourceTest, GoingOfflineAndFailingToComeBack) {
    auto const source = fromStats(
        statsFor(m_folder.file("missing.mov"), {trackStats(kSourceOtherKind, {0, 600}, Rate(600, 1))}));
    VtTest::RecordingObserver observer;
    source->attach(&observer);

    source->dropOffline();
    // A second drop on a source already offline still notifies, hence two updates.
    source->dropOffline();
    EXPECT_EQ(2, observer.updates);
    EXPECT_FALSE(source->isOnline());

    try {
        source->bringOnline();
        FAIL() << "expected a VtMediaLibException";
    } catch (VtMediaLibException const& e) {
        EXPECT_STREQ("unable to bring source online.", e.what());
    }
    EXPECT_FALSE(source->isOnline());
    // The failed attempt must not notify, so the count stays at two.
    EXPECT_EQ(2, observer.updates);
    // The observer is declared after the source and is destroyed before it, so it is detached
    // while both still exist.
    source->detach(&observer);
}

TEST_F(SourceTest, DescriptionHoldsTheTimelineAndTheStatistics) {
    auto const source = fromStats(statsFor("/x.mov", {trackStats(kSourceOtherKind, {0, 600}, Rate(600, 1))}));
    std::string const text = source->description();
    // Position zero means the text begins with this; the address after it differs from run to run.
    EXPECT_EQ(0u, text.find("Source at 0x"));
    EXPECT_NE(std::string::npos, text.find("<Timeline"));
    EXPECT_NE(std::string::npos, text.find("MediaFileStats at "));
    EXPECT_NE(std::string::npos, text.find("filename: /x.mov\n"));
}

} // namespace
} // namespace VtMediaLib
