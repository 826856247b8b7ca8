// A screen recording's movie, whose pictures only our codec component decodes, opened, probed and
// sought as the editor does for every clip and thumbnail: FFmpeg has nothing to warn about, since
// the tracks it cannot decode are not put to its analysis, and the movie still shows its pictures.
#include "IndexMovies.h"
#include "fixtures/FFmpegWarnings.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/platform/MovieProbe.h"
#include "rendering/movie/QuicktimeMovie.h"
#include "rendering/movie/VisualContextPixelBuffer.h"
#include "rendering/platform/MovieCodecComponents.h"
#include "rendering/platform/MovieFrameDecoder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VtRenderLib;
using VtMediaLibTest::ffmpegWarningsDuring;
using VtRenderLibTest::IndexMovieShape;

namespace {

TEST(ScreenMovieAnalysisTest, OpeningProbingAndSeekingARecordingLeaveFFmpegNothingToWarnAbout) {
    VtMediaLibTest::ScratchFolder const folder;
    IndexMovieShape shape;
    shape.width = 48;
    shape.height = 32;
    shape.frames = 25;
    std::string const path = folder.file("screen.mov");
    VtRenderLibTest::writeKry2IndexMovie(path, shape);
    MovieCodecComponents::loadComponent(KELOCODEC_PLUGIN_PATH);
    int shown = -1;
    std::vector<std::string> const warnings = ffmpegWarningsDuring([&] {
        VtMediaLib::platform::MovieProbe const probe(path);
        ASSERT_EQ(probe.streams().size(), 1u);
        EXPECT_EQ(probe.streams()[0].kind, VtMediaLib::platform::StreamFacts::Kind::Video);
        EXPECT_EQ(probe.streams()[0].width, 48);
        EXPECT_EQ(probe.streams()[0].fourCharCode, 0x6b727932u); // 'kry2'
        QuicktimeMovie movie(path);
        VisualContextPixelBuffer context(48, 32);
        movie.setVisualContext(context.visualContext());
        movie.setTime(QTMakeTime(13, 30));
        movie.task(0);
        auto const picture = context.image(ImageSize{48, 32});
        ASSERT_NE(picture, nullptr);
        unsigned char const* p = picture->pixels() + (16 * 48 + 24) * 4;
        shown = VtRenderLibTest::indexOfColour(p[0], p[1], p[2]);
    });
    EXPECT_EQ(shown, 13);
    for (std::string const& warning : warnings)
        ADD_FAILURE() << "FFmpeg said: " << warning;
}

} // namespace
