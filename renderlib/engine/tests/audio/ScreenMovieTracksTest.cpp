// A screen recording's movie opened for its sound tracks and its sound's extraction: its picture
// track is coded with the screen codec of our own component registry, which FFmpeg has no decoder
// for. Both tracks are there, the sound's format is read, and FFmpeg has nothing to warn about: the
// picture track is not put to its analysis.
#include "engine/platform/QTMovieAudio.h"
#include "fixtures/FFmpegWarnings.h"
#include "fixtures/MediaFixtures.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace VtRenderLib;

namespace ScreenMovieTracks {

struct ScreenMovieCloser {
    void operator()(MovieRecord* movie) const { DisposeMovie(movie); }
};

TEST(ScreenMovieTracksTest, ARecordingsTracksAndSoundOpenWithoutFFmpegWarnings) {
    VtMediaLibTest::ScratchFolder const folder;
    std::string const path = folder.file("screen.mov");
    VtMediaLibTest::writeScreenCodecMovie(path);

    long tracks = 0;
    double rate = 0;
    OSStatus begun = -1;
    std::vector<std::string> const warnings = VtMediaLibTest::ffmpegWarningsDuring([&] {
        Movie opened = nullptr;
        ASSERT_EQ(NewMovieFromPath(path, &opened), noErr);
        std::unique_ptr<MovieRecord, ScreenMovieCloser> const movie(opened);
        tracks = GetMovieTrackCount(movie.get());
        for (long i = 1; i <= tracks; ++i) {
            AudioStreamBasicDescription format{};
            if (GetMediaAudioFormat(GetTrackMedia(GetMovieIndTrack(movie.get(), i)), &format) == noErr)
                rate = format.mSampleRate;
        }
        MovieAudioExtractionRef extraction = nullptr;
        begun = MovieAudioExtractionBegin(movie.get(), 0, &extraction);
        if (begun == noErr)
            MovieAudioExtractionEnd(extraction);
    });
    EXPECT_EQ(tracks, 2);
    EXPECT_EQ(rate, 44100.0);
    EXPECT_EQ(begun, noErr);
    for (std::string const& warning : warnings)
        ADD_FAILURE() << "FFmpeg said: " << warning;
}

} // namespace ScreenMovieTracks
