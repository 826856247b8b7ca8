/*
 * Checks a loader that serves sound from .mp3 files: which paths it accepts by name alone, the
 * figures it reports for a freshly encoded file, and how it refuses files that hold no sound. The
 * fixtures write real files into a scratch folder, the loader fills a MediaFileStats, and the
 * tests read that back.
 */
#include "medialib/clipbin/EAFStatsLoader.h"

#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/exceptions/IOException.h"

#include <gtest/gtest.h>

namespace VtMediaLib {
namespace {

using VtMediaLibTest::AudioShape;
using VtMediaLibTest::ScratchFolder;

TEST(EAFStatsLoaderTest, AcceptsExactlyTheMp3ExtensionWithoutOpening) {
    struct Case {
        char const* path;
        bool accepted;
    };
    Case const cases[] = {
        {"/nowhere/song.mp3", true}, {"song.mp3", true},     {"/a.b/song.MP3", false},
        {"song.mp3.bak", false},     {"/a.mp3/song", false}, {"song", false},
    };
    EAFStatsLoader loader;
    for (Case const& c : cases)
        EXPECT_EQ(c.accepted, loader.canOpenFile(c.path)) << c.path;
}

TEST(EAFStatsLoaderTest, Mp3GivesOneAudioTrackCountedInSampleFrames) {
    ScratchFolder folder;
    std::string const path = folder.file("song.mp3");
    // 441000 samples at 44100 per second make ten seconds, and the range below must match to the
    // sample although MP3 packs sound into frames of 1152.
    VtMediaLibTest::writeMedia(path, {}, {AudioShape{441000, 44100, 2, "libmp3lame"}});

    MediaFileStats stats;
    EAFStatsLoader().loadStats(path, &stats);
    ASSERT_EQ(1u, stats.numTracks());
    EXPECT_EQ(MediaFileStats::Audio, stats.trackType(0));
    EXPECT_EQ(Range<long long>(0, 441000), stats.trackRange(0));
    EXPECT_EQ(MediaFileStats::Rate(44100, 1), stats.rangeEditRate(0));
    EXPECT_EQ(MediaFileStats::Rate(44100, 1), stats.sampleRate(0));
    EXPECT_EQ(2, stats.numChannels(0));
    EXPECT_EQ(0, stats.bitDepth(0));
    EXPECT_EQ(Rect<int>(0, 0, 0, 0), stats.trackRect(0));
    EXPECT_TRUE(stats.filename().empty());
}

TEST(EAFStatsLoaderTest, FilesWithoutSoundCannotBeOpened) {
    ScratchFolder folder;
    std::string const words = folder.file("words.mp3");
    VtMediaLibTest::writeText(words, std::string(3000, 'w'));
    std::string const picture = folder.file("picture.mp3");
    VtMediaLibTest::writePng(picture, 8, 8);
    // Each path ends in .mp3, so the name check would pass and the refusal has to come from
    // reading.
    for (std::string const& path : {words, picture, folder.file("missing.mp3")}) {
        MediaFileStats stats;
        try {
            EAFStatsLoader().loadStats(path, &stats);
            ADD_FAILURE() << "expected an IOException for " << path;
        } catch (IOException const& e) {
            EXPECT_EQ("IOException: EAFStatsLoader could not open: " + path, std::string(e.what()));
        }
        // A failed load must not leave a half-filled result.
        EXPECT_EQ(0u, stats.numTracks());
    }
}

} // namespace
} // namespace VtMediaLib
