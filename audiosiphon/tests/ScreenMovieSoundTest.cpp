// A screen recording's movie read for its sound: its picture track is coded with the screen codec of
// our own component registry, which FFmpeg has no decoder for. The sound reads whole, and FFmpeg has
// nothing to warn about: the picture track is not put to its analysis.
#include "ExtractionTestSupport.h"
#include "audiosiphon/SynchronousMovieAudioExtractor.h"
#include "fixtures/FFmpegWarnings.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace AudioSiphon;
using namespace AudioSiphonTest;

namespace ScreenMovieSound {

TEST(ScreenMovieSoundTest, TheSoundOfARecordingReadsWholeAndFFmpegHasNothingToWarnAbout) {
    VtMediaLibTest::ScratchFolder const folder;
    std::string const path = folder.file("screen.mov");
    VtMediaLibTest::writeScreenCodecMovie(path);
    std::size_t frames = 0;
    std::vector<std::string> const warnings = VtMediaLibTest::ffmpegWarningsDuring([&] {
        std::unique_ptr<MovieAudioExtractor> extractor(MovieAudioExtractor::create(path));
        extractor->setAudioStreamBasicDescription(floatFormat(44100, 2));
        frames = readFrames(*extractor, 2, 10'000'000)[0].size();
    });
    EXPECT_EQ(frames, 44100u);
    for (std::string const& warning : warnings)
        ADD_FAILURE() << "FFmpeg said: " << warning;
}

} // namespace ScreenMovieSound
