/*
 * Exercises how statistics of a media file are found, reused and described. Tests register
 * scripted loaders in a process-wide registry, then ask MediaFileStats::create or isFileOpenable
 * for a path, and the loaders' counters tell whether a file was asked about or read. Registered
 * loaders outlive the test that added them, so the scripted tests each use path endings of their
 * own. The rest covers index checks, track numbers inside bundles and the text forms.
 */
#include "medialib/clipbin/MediaFileStats.h"

#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/StatsLoader.h"
#include "medialib/exceptions/IOException.h"
#include "medialib/exceptions/IndexException.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace VtMediaLib {
namespace {

using VtMediaLibTest::ScratchFolder;

// Accepts the paths that end in its own suffix and reports the tracks it was given.
class ScriptedLoader : public StatsLoader {
public:
    ScriptedLoader(std::string suffix, std::vector<MediaFileStats::TrackStats> tracks)
        : m_suffix(std::move(suffix)), m_tracks(std::move(tracks)) {}
    // Counts the question before answering, so a refusal counts too.
    bool canOpenFile(std::string const& path) override {
        ++asked;
        // The size test comes first because the subtraction would wrap for a path shorter than the
        // suffix. For x.scripted-a, 12 characters, the 11 from position 1 on are compared.
        return path.size() >= m_suffix.size() &&
               path.compare(path.size() - m_suffix.size(), m_suffix.size(), m_suffix) == 0;
    }
    // Takes no notice of the path, so the file need not exist. The counter rises once for each
    // read that a reuse scope did not avoid.
    void loadStats(std::string const&, MediaFileStats* stats) override {
        ++loaded;
        for (auto const& t : m_tracks)
            stats->addTrackStats(t);
    }
    int asked = 0;
    int loaded = 0;

private:
    std::string m_suffix;
    std::vector<MediaFileStats::TrackStats> m_tracks;
};

// Makes a track of 100 units at 600 per second. The file name stays empty except for bundle
// tracks, where it names the component file.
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
    // The same pointer goes in twice; the count at the end proves that the second registration
    // adds no second question.
    MediaFileStats::addStatsLoader(loader);
    MediaFileStats::addStatsLoader(loader);

    // Acceptance rests on the ending alone, so no file is needed. The scripted loader sets no
    // name, so the one checked next comes from create itself.
    auto const stats = MediaFileStats::create("/nowhere/clip.scripted-a");
    EXPECT_EQ("/nowhere/clip.scripted-a", stats->filename());
    ASSERT_EQ(2u, stats->numTracks());
    EXPECT_EQ(MediaFileStats::Audio, stats->trackType(1));

    // Registered twice, asked once per choice.
    int const before = loader->asked;
    EXPECT_TRUE(MediaFileStats::isFileOpenable("/nowhere/other.scripted-a"));
    EXPECT_EQ(before + 1, loader->asked);
}

// Inside a reuse scope, statistics of the file it holds come without a read while the file keeps its
// size and time; any other file, a changed one, or the same file after the scope, is read.
TEST(MediaFileStatsTest, AReuseScopeStandsForItsUnchangedFileOnly) {
    static auto* const loader = new ScriptedLoader(".scripted-reuse", {track(MediaFileStats::Video)});
    MediaFileStats::addStatsLoader(loader);
    struct Case {
        char const* what;
        std::function<void(std::string const& held, std::string const& other)> change;
        bool otherFile;
        bool read;
    };
    Case const cases[] = {
        {"the same file", [](std::string const&, std::string const&) {}, false, false},
        {"another file", [](std::string const&, std::string const&) {}, true, true},
        {"rewritten at another size",
         [](std::string const& held, std::string const&) { VtMediaLibTest::writeText(held, "longer text"); },
         false, true},
        {"touched, same size",
         [](std::string const& held, std::string const&) {
             // The content stays at four bytes, so the time is the only sign of change.
             std::filesystem::last_write_time(held, std::filesystem::last_write_time(held) +
                                                        std::chrono::seconds(1));
         },
         false, true},
        {"removed", [](std::string const& held, std::string const&) { std::filesystem::remove(held); }, false,
         true},
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.what);
        ScratchFolder folder;
        std::string const held = folder.file("held.scripted-reuse");
        std::string const other = folder.file("other.scripted-reuse");
        VtMediaLibTest::writeText(held, "text");
        VtMediaLibTest::writeText(other, "text");
        auto const read = MediaFileStats::create(held);
        // Taken after the first read, so the differences below count later reads only.
        int const before = loader->loaded;
        {
            // The scope opens before the change, so the change befalls a file already held.
            MediaFileStats::Reuse const reuse(*read);
            row.change(held, other);
            auto const again = MediaFileStats::create(row.otherFile ? other : held);
            EXPECT_EQ(loader->loaded - before, row.read ? 1 : 0);
            // Even without a read the caller gets an object of its own, not the one held.
            EXPECT_NE(again.get(), read.get());
            EXPECT_EQ(again->filename(), row.otherFile ? other : held);
            EXPECT_EQ(again->numTracks(), 1u);
        }
        // After the scope the held file is read in any case: 1 read in total for the unchanged
        // row, 1 + 1 = 2 for rows that had already read. The removed row has no file left to ask
        // for and is skipped.
        if (std::filesystem::exists(held)) {
            MediaFileStats::create(held);
            EXPECT_EQ(loader->loaded - before, row.read ? 2 : 1);
        }
    }
}

// Nested scopes each stand for their own file; the inner one's end leaves the outer one in force.
TEST(MediaFileStatsTest, ReuseScopesNest) {
    static auto* const loader = new ScriptedLoader(".scripted-nested", {track(MediaFileStats::Audio)});
    MediaFileStats::addStatsLoader(loader);
    ScratchFolder folder;
    std::string const first = folder.file("first.scripted-nested");
    std::string const second = folder.file("second.scripted-nested");
    VtMediaLibTest::writeText(first, "one");
    VtMediaLibTest::writeText(second, "two");
    auto const firstRead = MediaFileStats::create(first);
    auto const secondRead = MediaFileStats::create(second);
    int const before = loader->loaded;
    MediaFileStats::Reuse const outer(*firstRead);
    {
        MediaFileStats::Reuse const inner(*secondRead);
        // The first file is served by the outer scope although the inner one was opened later.
        MediaFileStats::create(first);
        MediaFileStats::create(second);
        EXPECT_EQ(loader->loaded, before);
    }
    MediaFileStats::create(first);
    EXPECT_EQ(loader->loaded, before);
    MediaFileStats::create(second);
    EXPECT_EQ(loader->loaded, before + 1);
}

TEST(MediaFileStatsTest, PerTrackAccessorsRefuseIndicesPastTheTracks) {
    // Without a path, create gives statistics with no tracks, so even index 0 is out of range.
    auto const empty = MediaFileStats::create();
    EXPECT_THROW(empty->trackType(0), IndexException);

    MediaFileStats stats;
    stats.addTrackStats(track(MediaFileStats::Video));
    EXPECT_NO_THROW(stats.trackRange(0));
    try {
        // With one track, 1 is the lowest index refused, and the exception carries the index asked
        // for.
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
    // Whole paths serve as suffixes, which keeps these loaders from claiming the .mov and .wav
    // files of other tests.
    MediaFileStats::addStatsLoader(movieLoader);
    MediaFileStats::addStatsLoader(soundLoader);

    MediaFileStats bundle;
    bundle.addTrackStats(track(MediaFileStats::Video, "/bundle/a.mov"));
    bundle.addTrackStats(track(MediaFileStats::Audio, "/bundle/b.wav"));
    bundle.addTrackStats(track(MediaFileStats::Audio, "/bundle/a.mov"));
    bundle.addTrackStats(track(MediaFileStats::Audio, "/bundle/b.wav"));
    bundle.addTrackStats(track(MediaFileStats::Video, "/bundle/b.wav"));

    // The expected number is a position in the component file. Track 2 is the first a.mov audio in
    // the bundle, and a.mov's first audio sits at 1, behind its video. Tracks 1 and 3 are the
    // first and second b.wav audio, giving 0 and 1.
    EXPECT_EQ(0, bundle.fileTrackNumberForTrackNumber(0));
    EXPECT_EQ(1, bundle.fileTrackNumberForTrackNumber(2));
    EXPECT_EQ(0, bundle.fileTrackNumberForTrackNumber(1));
    EXPECT_EQ(1, bundle.fileTrackNumberForTrackNumber(3));
    // b.wav has no video track.
    EXPECT_EQ(-1, bundle.fileTrackNumberForTrackNumber(4));
}

TEST(MediaFileStatsTest, DescriptionOfEmptyStatistics) {
    MediaFileStats stats;
    // The first line of the text holds the object's address, which can change from run to run, so
    // the expected text is built around it.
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
    // Searching for the part from the track count on steps over the address line. The range prints
    // as given, 5 and 441000, and type 2 is Audio.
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
    // Starts as another value, so a read that did nothing would be noticed.
    MediaFileStats::TrackType type = MediaFileStats::Video;
    in >> type;
    EXPECT_EQ(MediaFileStats::Audio, type);
}

} // namespace
} // namespace VtMediaLib
