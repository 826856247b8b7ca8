/*
 * Tests the movie loader against files encoded on the spot, from well-formed movies, sound files
 * and pictures to empty, cut and garbage ones. A test usually writes into the fixture's scratch
 * folder, reads through load or MediaFileStats::create, and compares tracks, rectangles, rates and
 * lengths with what it had encoded. Lengths are mostly compared in seconds, because a container
 * may choose its own time scale. Unusable files must end in an IOException, and a file changed
 * between check and load must be read as it now stands.
 */
#include "medialib/clipbin/QTStatsLoader.h"

#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/exceptions/IOException.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace VtMediaLib {
namespace {

using VtMediaLibTest::AudioShape;
using VtMediaLibTest::ScratchFolder;
using VtMediaLibTest::VideoShape;

// A track's length in seconds, from its range and rate.
double seconds(MediaFileStats const& stats, unsigned track) {
    // The rate is units per second, so the length is units times denominator over numerator: 11025
    // units at 22050/1 are 0.5 seconds. Converting to double first keeps the fraction.
    auto const rate = stats.rangeEditRate(track);
    return static_cast<double>(stats.trackRange(track).duration()) * rate.denominator() / rate.numerator();
}

MediaFileStats load(std::string const& path) {
    QTStatsLoader loader;
    // Check and load go through the same loader object. A refusal is recorded but loading goes on,
    // since a fatal assertion cannot be used in a function that returns a value.
    EXPECT_TRUE(loader.canOpenFile(path)) << path;
    MediaFileStats stats;
    loader.loadStats(path, &stats);
    return stats;
}

// A new fixture, and so a new folder, is made for each test, so file names may repeat between
// tests.
class QTStatsLoaderTest : public ::testing::Test {
protected:
    ScratchFolder folder;
};

TEST_F(QTStatsLoaderTest, MovieWithVideoAndSoundGivesBothTracksInOrder) {
    // 10 frames at 30 per second, one second of stereo sound at 44.1 kHz.
    for (auto const* name : {"movie.mov", "movie.mp4"}) {
        std::string const path = folder.file(name);
        VtMediaLibTest::writeMedia(path, {VideoShape{10, 64, 48, 30, "libx264"}},
                                   {AudioShape{44100, 44100, 2, "aac"}});
        MediaFileStats const stats = load(path);

        EXPECT_EQ(path, stats.filename());
        EXPECT_EQ(Rect<int>(0, 0, 64, 48), stats.rect());
        ASSERT_EQ(2u, stats.numTracks()) << name;

        EXPECT_EQ(MediaFileStats::Video, stats.trackType(0));
        EXPECT_EQ(0, stats.trackRange(0).start());
        // 10 frames at 30 per second are a third of a second. The time scale itself is left to the
        // container, so only its denominator is pinned below.
        EXPECT_DOUBLE_EQ(1.0 / 3.0, seconds(stats, 0)) << stats.description();
        EXPECT_EQ(1u, stats.rangeEditRate(0).denominator());
        EXPECT_EQ(Rect<int>(0, 0, 64, 48), stats.trackRect(0));
        EXPECT_EQ(0, stats.numChannels(0));

        EXPECT_EQ(MediaFileStats::Audio, stats.trackType(1));
        // AAC usually packs 1024 samples to a frame, so 44100 samples need at least 44 frames, or
        // 45056 samples. Exactly 1.0 is expected, so the filling must not count towards the
        // length.
        EXPECT_DOUBLE_EQ(1.0, seconds(stats, 1)) << stats.description();
        EXPECT_EQ(MediaFileStats::Rate(44100, 1), stats.sampleRate(1));
        EXPECT_EQ(2, stats.numChannels(1));
        // A compressed sound declares no bits per channel.
        EXPECT_EQ(0, stats.bitDepth(1));
        EXPECT_TRUE(stats.filename(1).empty());
        EXPECT_TRUE(stats.metaData(1).empty());
    }
}

TEST_F(QTStatsLoaderTest, ATurnedMovieHasItsSizeAsShown) {
    std::string const stored = folder.file("stored.mp4");
    // Encoded once and then copied without encoding again, so the stored picture stays 64 by 48
    // and the rotation alone decides the result. A quarter turn swaps the sides, a half turn does
    // not.
    VtMediaLibTest::writeMedia(stored, {VideoShape{10, 64, 48, 30, "libx264"}}, {});
    struct Case {
        int rotate;
        Rect<int> shown;
    };
    for (auto const& c : std::vector<Case>{{0, Rect<int>(0, 0, 64, 48)},
                                           {90, Rect<int>(0, 0, 48, 64)},
                                           {180, Rect<int>(0, 0, 64, 48)},
                                           {270, Rect<int>(0, 0, 48, 64)}}) {
        std::string const turned = folder.file("turned" + std::to_string(c.rotate) + ".mp4");
        VtMediaLibTest::runFfmpeg("-i '" + stored + "' -c copy -metadata:s:v:0 rotate=" +
                                  std::to_string(c.rotate) + " '" + turned + "'");
        MediaFileStats const stats = load(turned);
        EXPECT_EQ(c.shown, stats.rect()) << c.rotate;
        EXPECT_EQ(c.shown, stats.trackRect(0)) << c.rotate;
    }
}

TEST_F(QTStatsLoaderTest, SoundFileGivesOneAudioTrack) {
    struct Case {
        char const* name;
        AudioShape shape;
        int bitDepth;
    };
    // The last column is 16 for plain 16-bit samples and 0 for MP3, which declares no bit depth.
    // mono.wav has a rate and channel count of its own and lasts 11025 / 22050 = 0.5 seconds.
    Case const cases[] = {
        {"stereo.wav", AudioShape{44100, 44100, 2, "pcm_s16le"}, 16},
        {"mono.wav", AudioShape{11025, 22050, 1, "pcm_s16le"}, 16},
        {"song.mp3", AudioShape{44100, 44100, 2, "libmp3lame"}, 0},
    };
    // Lengths are compared with a slack of two MP3 frames: 2 * 1152 / 44100 is about 0.052
    // seconds.
    for (Case const& c : cases) {
        std::string const path = folder.file(c.name);
        VtMediaLibTest::writeMedia(path, {}, {c.shape});
        MediaFileStats const stats = load(path);
        ASSERT_EQ(1u, stats.numTracks()) << c.name;
        EXPECT_EQ(Rect<int>(0, 0, 0, 0), stats.rect()) << c.name;
        EXPECT_EQ(MediaFileStats::Audio, stats.trackType(0)) << c.name;
        EXPECT_EQ(MediaFileStats::Rate(static_cast<unsigned>(c.shape.sampleRate), 1), stats.sampleRate(0))
            << c.name;
        EXPECT_EQ(c.shape.channels, stats.numChannels(0)) << c.name;
        EXPECT_EQ(c.bitDepth, stats.bitDepth(0)) << c.name;
        EXPECT_EQ(Rect<int>(0, 0, 0, 0), stats.trackRect(0)) << c.name;
        // MP3 frames carry the encoder's delay and padding: within one frame of 1152 samples.
        EXPECT_NEAR(static_cast<double>(c.shape.samples) / c.shape.sampleRate, seconds(stats, 0),
                    2 * 1152.0 / c.shape.sampleRate)
            << c.name;
    }
    // Plain sample formats are exact.
    MediaFileStats const wav = load(folder.file("mono.wav"));
    EXPECT_EQ(Range<long long>(0, 11025), wav.trackRange(0));
    EXPECT_EQ(MediaFileStats::Rate(22050, 1), wav.rangeEditRate(0));
}

// In these cases the track's rectangle follows the aperture where it is narrower at the same
// height, while the movie's rectangle keeps the stored size.
TEST_F(QTStatsLoaderTest, ATrackWhoseCleanApertureIsNarrowerIsReportedAtTheAperturesSize) {
    struct Case {
        char const* name;
        int width;
        int height;
        // The pixels' aspect ratio the container states; empty for square pixels.
        char const* aspect;
        // The clean aperture's sides in stored pixels; 0 by 0 for none.
        int apertureWidth;
        int apertureHeight;
        Rect<int> track;
    };
    Case const cases[] = {
        {"narrower.mov", 720, 480, "", 640, 480, Rect<int>(0, 0, 640, 480)},
        {"narrower.mp4", 720, 480, "", 640, 480, Rect<int>(0, 0, 640, 480)},
        {"none.mov", 720, 480, "", 0, 0, Rect<int>(0, 0, 720, 480)},
        {"same.mov", 640, 480, "", 640, 480, Rect<int>(0, 0, 640, 480)},
        // Another height: the track keeps its bounds.
        {"shorter.mov", 640, 480, "", 640, 360, Rect<int>(0, 0, 640, 480)},
        // The aperture as shown: 720 stored pixels of 8:9 are 640 square ones.
        {"anamorphic.mov", 720, 480, "4:3", 720, 480, Rect<int>(0, 0, 640, 480)},
    };
    for (Case const& c : cases) {
        std::string path = folder.file(c.name);
        VtMediaLibTest::writeMedia(path, {VideoShape{3, c.width, c.height, 30, "libx264"}},
                                   {AudioShape{4410, 44100, 2, "aac"}});
        // FFmpeg cannot write onto the file it reads, so the aspect ratio goes into a copy and
        // path moves on to it. This comes before the aperture is added, so the file that is loaded
        // carries both. At 4:3, 480 lines are 480 * 4 / 3 = 640 wide.
        if (*c.aspect) {
            std::string const square = path;
            path = folder.file(std::string("aspect-") + c.name);
            VtMediaLibTest::runFfmpeg({"-i", square, "-map", "0", "-c", "copy", "-aspect", c.aspect, path});
        }
        if (c.apertureWidth > 0)
            VtMediaLibTest::addCleanAperture(path, c.apertureWidth, c.apertureHeight);
        MediaFileStats const stats = load(path);
        ASSERT_EQ(2u, stats.numTracks()) << c.name;
        EXPECT_EQ(c.track, stats.trackRect(0)) << c.name;
        // The movie keeps its stored size; the sound track has no picture.
        EXPECT_EQ(Rect<int>(0, 0, c.width, c.height), stats.rect()) << c.name;
        EXPECT_EQ(MediaFileStats::Audio, stats.trackType(1)) << c.name;
        EXPECT_EQ(Rect<int>(0, 0, 0, 0), stats.trackRect(1)) << c.name;
        // The box added is read as the movie it is: every frame still decodes.
        EXPECT_EQ(MediaFileStats::Video, stats.trackType(0)) << c.name;
        EXPECT_DOUBLE_EQ(0.1, seconds(stats, 0)) << c.name;
    }
}

// A single frame counts as a still in a movie and in a PNG alike, and its range is one unit,
// whatever the movie's time scale.
TEST_F(QTStatsLoaderTest, VideoOfOneSampleIsAStillImageOneUnitLong) {
    VtMediaLibTest::writeMedia(folder.file("one.mov"), {VideoShape{1, 32, 16, 30, "libx264"}}, {});
    VtMediaLibTest::writePng(folder.file("still.png"), 40, 30);

    MediaFileStats const movie = load(folder.file("one.mov"));
    ASSERT_EQ(1u, movie.numTracks());
    EXPECT_EQ(MediaFileStats::StillImage, movie.trackType(0));
    EXPECT_EQ(1, movie.trackRange(0).duration());
    EXPECT_EQ(Rect<int>(0, 0, 32, 16), movie.trackRect(0));

    MediaFileStats const image = load(folder.file("still.png"));
    ASSERT_EQ(1u, image.numTracks());
    EXPECT_EQ(MediaFileStats::StillImage, image.trackType(0));
    EXPECT_EQ(Range<long long>(0, 1), image.trackRange(0));
    EXPECT_EQ(Rect<int>(0, 0, 40, 30), image.rect());
    EXPECT_EQ(Rect<int>(0, 0, 40, 30), image.trackRect(0));
}

// Two is the smallest count that makes a video, and each frame keeps its length: 2 / 30 of a
// second in all.
TEST_F(QTStatsLoaderTest, TwoFramesAreVideoNotAStill) {
    VtMediaLibTest::writeMedia(folder.file("two.mov"), {VideoShape{2, 32, 16, 30, "mpeg4"}}, {});
    MediaFileStats const stats = load(folder.file("two.mov"));
    ASSERT_EQ(1u, stats.numTracks());
    EXPECT_EQ(MediaFileStats::Video, stats.trackType(0));
    EXPECT_DOUBLE_EQ(2.0 / 30.0, seconds(stats, 0));
}

TEST_F(QTStatsLoaderTest, FileWithoutVideoOrSoundIsRefused) {
    std::string const path = folder.file("words.srt");
    VtMediaLibTest::writeText(path, "1\n00:00:00,000 --> 00:00:01,000\nHello\n\n");
    QTStatsLoader loader;
    // The text passes the check although it holds nothing to show or hear; the refusal comes from
    // loadStats, which finds neither video nor sound to report.
    ASSERT_TRUE(loader.canOpenFile(path));
    MediaFileStats stats;
    try {
        loader.loadStats(path, &stats);
        FAIL() << "expected an IOException";
    } catch (IOException const& e) {
        EXPECT_EQ("IOException: No track information read from " + path, std::string(e.what()));
    }
}

TEST_F(QTStatsLoaderTest, MissingEmptyAndGarbageFilesAreRefusedNamingThePath) {
    std::string const empty = folder.file("empty.mov");
    std::string const noise = folder.file("noise.mov");
    VtMediaLibTest::writeText(empty, "");
    VtMediaLibTest::writeText(noise, std::string(4096, '\x5a'));

    QTStatsLoader loader;
    // Each unusable file is tried three ways: the check says no, create finds no loader that
    // accepts it and names the path, and a direct loadStats that ignores the check throws as well.
    for (std::string const& path : {folder.file("missing.mov"), empty, noise}) {
        EXPECT_FALSE(loader.canOpenFile(path)) << path;
        try {
            MediaFileStats::create(path);
            ADD_FAILURE() << "expected an IOException for " << path;
        } catch (IOException const& e) {
            EXPECT_EQ("IOException: No appropriate stats loader for file: " + path, std::string(e.what()));
        }
        MediaFileStats stats;
        EXPECT_THROW(loader.loadStats(path, &stats), IOException) << path;
    }
}

TEST_F(QTStatsLoaderTest, TruncatedMoviesAreRefusedOrReadInFull) {
    std::string const movie = folder.file("good.mov");
    VtMediaLibTest::writeMedia(movie, {VideoShape{10, 64, 48, 30, "libx264"}},
                               {AudioShape{22050, 44100, 2, "aac"}});
    auto const size = std::filesystem::file_size(movie);
    auto const whole = MediaFileStats::create(movie);

    // The movie's index is written after its samples, so most cuts lose it. A cut that keeps every
    // fact the statistics need may be read, but then it must give the same facts.
    for (std::uintmax_t const bytes : {std::uintmax_t{0}, std::uintmax_t{16}, size / 10, size / 2,
                                       size * 9 / 10, size * 99 / 100, size - 8, size - 1}) {
        std::string const cut = folder.file("cut" + std::to_string(bytes) + ".mov");
        VtMediaLibTest::writeTruncatedCopy(movie, cut, bytes);
        // Both outcomes are allowed: the same facts, or an IOException with the cut file's path in
        // its message. What fails the test is a result that differs from the whole movie.
        try {
            auto const stats = MediaFileStats::create(cut);
            // Stops the test on a different count, because the loop indexes both results by the
            // whole movie's tracks.
            ASSERT_EQ(whole->numTracks(), stats->numTracks()) << cut;
            for (unsigned i = 0; i < whole->numTracks(); ++i) {
                EXPECT_EQ(whole->trackType(i), stats->trackType(i)) << cut;
                EXPECT_EQ(whole->trackRange(i), stats->trackRange(i)) << cut;
                EXPECT_EQ(whole->rangeEditRate(i), stats->rangeEditRate(i)) << cut;
                EXPECT_EQ(whole->sampleRate(i), stats->sampleRate(i)) << cut;
                EXPECT_EQ(whole->numChannels(i), stats->numChannels(i)) << cut;
            }
        } catch (IOException const& e) {
            EXPECT_NE(std::string::npos, std::string(e.what()).find(cut)) << e.what();
        }
        // With the index at the end, a cut at half the size or less has lost it, so here refusal
        // is required and not just allowed.
        if (bytes <= size / 2) {
            EXPECT_FALSE(MediaFileStats::isFileOpenable(cut)) << cut;
        }
    }
}

TEST_F(QTStatsLoaderTest, StatisticsMadeForAPathUseTheDefaultLoader) {
    std::string const path = folder.file("clip.mov");
    VtMediaLibTest::writeMedia(path, {VideoShape{6, 64, 48, 30, "libx264"}}, {});
    EXPECT_TRUE(MediaFileStats::isFileOpenable(path));
    // No loader is registered in this test, so the one that answers has to be in the registry
    // already.
    auto const stats = MediaFileStats::create(path);
    EXPECT_EQ(path, stats->filename());
    ASSERT_EQ(1u, stats->numTracks());
    EXPECT_EQ(MediaFileStats::Video, stats->trackType(0));
}

// The file is read once for a check and the statistics that follow it, but never stale: a file
// changed, removed or replaced after the check is read as it is now.
TEST_F(QTStatsLoaderTest, StatisticsAfterACheckReadTheFileAsItIsNow) {
    std::string const path = folder.file("clip.mp4");
    std::string const other = folder.file("other.mp4");
    // This file stays unchanged and is written once; path is written anew each round, as some
    // rounds rewrite or remove it.
    VtMediaLibTest::writeMedia(other, {VideoShape{6, 32, 16, 30, "libx264"}}, {});
    enum class Change { none, rewritten, removed, checkedAnother };
    for (Change const change : {Change::none, Change::rewritten, Change::removed, Change::checkedAnother}) {
        SCOPED_TRACE(static_cast<int>(change));
        VtMediaLibTest::writeMedia(path, {VideoShape{6, 64, 48, 30, "libx264"}}, {});
        // A new loader each round, so nothing remembered from the last round can help or spoil
        // this one.
        QTStatsLoader loader;
        ASSERT_TRUE(loader.canOpenFile(path));
        // The new file differs in picture size and in number of tracks, so stale statistics would
        // show in both checks below.
        if (change == Change::rewritten)
            VtMediaLibTest::writeMedia(path, {VideoShape{10, 96, 64, 30, "libx264"}},
                                       {AudioShape{44100, 44100, 2, "aac"}});
        if (change == Change::removed)
            std::filesystem::remove(path);
        // The loader's latest check is now of the other file, 32 by 16; loading path must still
        // give 64 by 48.
        if (change == Change::checkedAnother)
            ASSERT_TRUE(loader.canOpenFile(other));
        MediaFileStats stats;
        // The check succeeded while the file existed, yet its result must not stand in for a file
        // that is gone.
        if (change == Change::removed) {
            EXPECT_THROW(loader.loadStats(path, &stats), IOException);
            continue;
        }
        loader.loadStats(path, &stats);
        bool const rewritten = change == Change::rewritten;
        EXPECT_EQ(rewritten ? Rect<int>(0, 0, 96, 64) : Rect<int>(0, 0, 64, 48), stats.rect());
        EXPECT_EQ(rewritten ? 2u : 1u, stats.numTracks());
        // A second read without a check between opens the file anew.
        MediaFileStats again;
        loader.loadStats(path, &again);
        EXPECT_EQ(stats.rect(), again.rect());
        EXPECT_EQ(stats.numTracks(), again.numTracks());
    }
}

} // namespace
} // namespace VtMediaLib
