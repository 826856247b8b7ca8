// A screen recording's movie opened for its sound tracks and its sound's extraction: its picture
// track is coded with the screen codec of our own component registry, which FFmpeg has no decoder
// for. Both tracks are there, the sound's format is read, and FFmpeg has nothing to warn about: the
// picture track is not put to its analysis.
#include "engine/platform/QTMovieAudio.h"
#include "fixtures/MediaFixtures.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdarg>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace VtRenderLib;

namespace ScreenMovieTracks {

std::mutex heardMutex;
std::vector<std::string> heard;

extern "C" void listen(void*, int level, char const* format, va_list arguments) {
    if (level > AV_LOG_WARNING)
        return;
    char text[1024];
    std::vsnprintf(text, sizeof text, format, arguments);
    std::lock_guard<std::mutex> const lock(heardMutex);
    heard.emplace_back(text);
}

struct ScreenMovieCloser {
    void operator()(MovieRecord* movie) const { DisposeMovie(movie); }
};

TEST(ScreenMovieTracksTest, ARecordingsTracksAndSoundOpenWithoutFFmpegWarnings) {
    VtMediaLibTest::ScratchFolder const folder;
    std::string const plain = folder.file("plain.mov");
    VtMediaLibTest::writeMedia(plain, {VtMediaLibTest::VideoShape{.frames = 30}},
                               {VtMediaLibTest::AudioShape{.codec = "pcm_s16le"}});
    // The pictures' track marked as the screen codec's, as FFmpeg reads a recording.
    std::string const path = folder.file("screen.mov");
    VtMediaLibTest::runFfmpeg(
        {"-i", plain, "-map", "0", "-c", "copy", "-tag:v", "kry2", "-strict", "-2", path});

    heard.clear();
    int const level = av_log_get_level();
    av_log_set_level(AV_LOG_WARNING);
    av_log_set_callback(listen);
    long tracks = 0;
    double rate = 0;
    OSStatus begun = -1;
    {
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
    }
    av_log_set_callback(av_log_default_callback);
    av_log_set_level(level);
    EXPECT_EQ(tracks, 2);
    EXPECT_EQ(rate, 44100.0);
    EXPECT_EQ(begun, noErr);
    std::lock_guard<std::mutex> const lock(heardMutex);
    for (std::string const& warning : heard)
        ADD_FAILURE() << "FFmpeg said: " << warning;
}

} // namespace ScreenMovieTracks
