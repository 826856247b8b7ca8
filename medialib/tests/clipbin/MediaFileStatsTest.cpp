#include "medialib/clipbin/MediaFileStats.h"

#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/StatsLoader.h"
#include "medialib/exceptions/IOException.h"
#include "medialib/exceptions/IndexException.h"

#include <gtest/gtest.h>

namespace VtMediaLib {
namespace {

using VtMediaLibTest::ScratchFolder;

// Accepts the paths that end in its own suffix and reports the tracks it was given.
class ScriptedLoader : public StatsLoader {
public:
    ScriptedLoader(std::string suffix, std::vector<MediaFileStats::TrackStats> tracks)
        : m_suffix(std::move(suffix)), m_tracks(std::move(tracks)) {}
    bool canOpenFile(std::string const& path) override {
        ++asked;
        return path.size() >= m_suffix.size() &&
               path.compare(path.size() - m_suffix.size(), m_suffix.size(), m_suffix) == 0;
    }
    void loadStats(std::string const&, MediaFileStats* stats) override {
        for (auto const& t : m_tracks)
            stats->addTrackStats(t);
    }
    int asked = 0;

private:
    std::string m_suffix;
    std::vector<MediaFileStats::TrackStats> m_tracks;
};

MediaFileStats::TrackStats track(MediaFileStats::TrackType type, std::string filename = {}) {
    MediaFileStats::TrackStats t;
    t.type = type;
    t.range = Range<long long>(0, 100);
    t.rangeEditRate = MediaFileStats::Rate(600, 1);
    t.filename = std::move(filename);
    return t;
}

TEST(MediaFileStatsTest, NoLoaderForThePathIsAnIOExceptionNamingIt) {
    ScratchFolder folder;
    std::string const path = folder.file("notes.xyz");
    VtMediaLibTest::writeText(path, "just some words, not a movie\n");
    try {
        MediaFileStats::create(path);
        FAIL() << "expected an IOException";
    } catch (IOException const& e) {
        EXPECT_EQ(std::string("IOException: No appropriate stats loader for file: ") + path, e.what());
    }
    EXPECT_FALSE(MediaFileStats::isFileOpenable(path));
    EXPECT_FALSE(MediaFileStats::isFileOpenable(folder.file("missing.mov")));
}

TEST(MediaFileStatsTest, TheFirstAcceptingLoaderFillsTheStatistics) {
    // Never freed: the registry keeps its loaders for the life of the process.
    static auto* const loader =
        new ScriptedLoader(".scripted-a", {track(MediaFileStats::Video), track(MediaFileStats::Audio)});
    MediaFileStats::addStatsLoader(loader);
    MediaFileStats::addStatsLoader(loader);

    auto const stats = MediaFileStats::create("/nowhere/clip.scripted-a");
    EXPECT_EQ("/nowhere/clip.scripted-a", stats->filename());
    ASSERT_EQ(2u, stats->numTracks());
    EXPECT_EQ(MediaFileStats::Audio, stats->trackType(1));

    // Registered twice, asked once per choice.
    int const before = loader->asked;
    EXPECT_TRUE(MediaFileStats::isFileOpenable("/nowhere/other.scripted-a"));
    EXPECT_EQ(before + 1, loader->asked);
}

TEST(MediaFileStatsTest, PerTrackAccessorsRefuseIndicesPastTheTracks) {
    auto const empty = MediaFileStats::create();
    EXPECT_THROW(empty->trackType(0), IndexException);

    MediaFileStats stats;
    stats.addTrackStats(track(MediaFileStats::Video));
    EXPECT_NO_THROW(stats.trackRange(0));
    try {
        stats.trackType(1);
        FAIL() << "expected an IndexException";
    } catch (IndexException const& e) {
        EXPECT_EQ(1, e.index());
    }
    EXPECT_THROW(stats.metaData(1), IndexException);
    EXPECT_THROW(stats.trackStats(7), IndexException);
}

TEST(MediaFileStatsTest, FileTrackNumberOfASingleFileIsTheIndex) {
    MediaFileStats stats;
    for (int i = 0; i < 4; ++i)
        stats.addTrackStats(track(MediaFileStats::Audio));
    EXPECT_EQ(3, stats.fileTrackNumberForTrackNumber(3));
}

TEST(MediaFileStatsTest, FileTrackNumberOfABundleCountsTracksOfTheKindInTheComponentFile) {
    // The component files: a.mov holds video then audio, b.wav holds two audio tracks.
    static auto* const movieLoader =
        new ScriptedLoader("/bundle/a.mov", {track(MediaFileStats::Video), track(MediaFileStats::Audio)});
    static auto* const soundLoader =
        new ScriptedLoader("/bundle/b.wav", {track(MediaFileStats::Audio), track(MediaFileStats::Audio)});
    MediaFileStats::addStatsLoader(movieLoader);
    MediaFileStats::addStatsLoader(soundLoader);

    MediaFileStats bundle;
    bundle.addTrackStats(track(MediaFileStats::Video, "/bundle/a.mov"));
    bundle.addTrackStats(track(MediaFileStats::Audio, "/bundle/b.wav"));
    bundle.addTrackStats(track(MediaFileStats::Audio, "/bundle/a.mov"));
    bundle.addTrackStats(track(MediaFileStats::Audio, "/bundle/b.wav"));
    bundle.addTrackStats(track(MediaFileStats::Video, "/bundle/b.wav"));

    EXPECT_EQ(0, bundle.fileTrackNumberForTrackNumber(0));
    EXPECT_EQ(1, bundle.fileTrackNumberForTrackNumber(2));
    EXPECT_EQ(0, bundle.fileTrackNumberForTrackNumber(1));
    EXPECT_EQ(1, bundle.fileTrackNumberForTrackNumber(3));
    // b.wav has no video track.
    EXPECT_EQ(-1, bundle.fileTrackNumberForTrackNumber(4));
}

TEST(MediaFileStatsTest, DescriptionOfEmptyStatistics) {
    MediaFileStats stats;
    std::ostringstream address;
    address << static_cast<void const*>(&stats);
    EXPECT_EQ("MediaFileStats at " + address.str() + "\nfilename: \nrect: (0, 0, 0, 0)\nnum tracks: 0\n",
              stats.description());
}

TEST(MediaFileStatsTest, DescriptionListsEveryTrack) {
    MediaFileStats stats;
    MediaFileStats::TrackStats t = track(MediaFileStats::Audio);
    t.range = Range<long long>(5, 441000);
    t.rangeEditRate = MediaFileStats::Rate(44100, 1);
    t.sampleRate = MediaFileStats::Rate(44100, 1);
    t.bitDepth = 16;
    t.numChannels = 2;
    stats.addTrackStats(t);
    std::string const text = stats.description();
    EXPECT_NE(std::string::npos,
              text.find("num tracks: 1\ntrack0:\n  range: (5, 441000)\n  rangeEditRate: 44100/1\n"
                        "  type: 2\n  rect: (0, 0, 0, 0)\n  sampleRate: 44100/1\n"
                        "  bitDepth: 16\n  numChannels: 2\n"))
        << text;
}

TEST(MediaFileStatsTest, TrackTypeTextIsItsNumber) {
    std::ostringstream out;
    out << MediaFileStats::StillImage;
    EXPECT_EQ("1", out.str());
    std::istringstream in("2");
    MediaFileStats::TrackType type = MediaFileStats::Video;
    in >> type;
    EXPECT_EQ(MediaFileStats::Audio, type);
}

} // namespace
} // namespace VtMediaLib
