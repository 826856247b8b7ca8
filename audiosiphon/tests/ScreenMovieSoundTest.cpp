// A screen recording's movie read for its sound: its picture track is coded with the screen codec of
// our own component registry, which FFmpeg has no decoder for. The sound reads whole, and FFmpeg has
// nothing to warn about: the picture track is not put to its analysis.
#include "ExtractionTestSupport.h"
#include "audiosiphon/SynchronousMovieAudioExtractor.h"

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

using namespace AudioSiphon;
using namespace AudioSiphonTest;

namespace ScreenMovieSound {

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

// A second of 30 fps pictures and of stereo sound at 44100 Hz, the pictures' track marked as the screen
// codec's ('kry2'): FFmpeg reads it as a picture track of a code it does not know, as it reads a
// recording.
std::string writeScreenMovie(VtMediaLibTest::ScratchFolder const& folder) {
    std::string const plain = folder.file("plain.mov");
    VtMediaLibTest::writeMedia(plain, {VtMediaLibTest::VideoShape{.frames = 30}},
                               {VtMediaLibTest::AudioShape{.codec = "pcm_s16le"}});
    std::string const screen = folder.file("screen.mov");
    VtMediaLibTest::runFfmpeg(
        {"-i", plain, "-map", "0", "-c", "copy", "-tag:v", "kry2", "-strict", "-2", screen});
    return screen;
}

TEST(ScreenMovieSoundTest, TheSoundOfARecordingReadsWholeAndFFmpegHasNothingToWarnAbout) {
    VtMediaLibTest::ScratchFolder const folder;
    std::string const path = writeScreenMovie(folder);
    heard.clear();
    int const level = av_log_get_level();
    av_log_set_level(AV_LOG_WARNING);
    av_log_set_callback(listen);
    std::size_t frames = 0;
    {
        std::unique_ptr<MovieAudioExtractor> extractor(MovieAudioExtractor::create(path));
        extractor->setAudioStreamBasicDescription(floatFormat(44100, 2));
        frames = readFrames(*extractor, 2, 10'000'000)[0].size();
    }
    av_log_set_callback(av_log_default_callback);
    av_log_set_level(level);
    EXPECT_EQ(frames, 44100u);
    std::lock_guard<std::mutex> const lock(heardMutex);
    for (std::string const& warning : heard)
        ADD_FAILURE() << "FFmpeg said: " << warning;
}

} // namespace ScreenMovieSound
