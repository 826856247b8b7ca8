/*
 * Renders movie clips and screen recordings with POVMFile and tells from the pixels which picture
 * was drawn. The pictures of the index movies are each filled with a colour that stands for their
 * number, so a colour read from the canvas can be compared with the picture expected at a clip
 * time. Tests render ticks in and out of order with one renderer while the clip, the source or the
 * file on disk changes behind it. A render that draws nothing leaves the old pixels, so the canvas
 * is cleared wherever they could mislead a check.
 */
#include "rendering/movie/POVMFile.h"

#include "ClipProject.h"
#include "IndexMovies.h"
#include "RecordingClip.h"
#include "fixtures/MediaFixtures.h"
#include "krycursordata/CrossPlatformWriter.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/SplitCmd.h"
#include "medialib/commands/StretchCmd.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VMFile.h"
#include "medialib/timeline/VisualMedia.h"
#include "rendering/core/GenericTexture.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/core/VtRenderLibLimits.h"
#include "rendering/platform/MovieCodecComponents.h"
#include "support/RealClipKinds.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace VtRenderLib;
using VtMediaLib::VMFile;
using VtRenderLibTest::IndexMovieShape;

namespace {

std::shared_ptr<VMFile const> asMovie(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip) {
    return std::dynamic_pointer_cast<VMFile const>(clip);
}

class POVMFileTest : public VtRenderLibTest::CanvasTest {
protected:
    void TearDown() override {
        // The limit is not part of the fixture: the 2048 set for the large movie would stay in
        // force for the tests after it.
        VtRenderLibLimits::setRenderTextureSize(VtRenderLibLimits::maxTextureSize());
        CanvasTest::TearDown();
    }

    // 90 pictures of 64 x 48 at 30 a second, a key frame every 10.
    std::string indexMovie(IndexMovieShape shape = {}, std::string const& name = "index.mov") {
        std::string const path = folder.file(name);
        // The default count is taken to mean "not set" and becomes 90, so a caller cannot ask for
        // exactly that count; any other, such as 6, is kept.
        if (shape.frames == IndexMovieShape{}.frames)
            shape.frames = 90;
        VtRenderLibTest::writeIndexMovie(path, shape);
        return path;
    }

    // The movie is opened here: a damaged file throws from this call, while an offline source does
    // not.
    std::shared_ptr<POVMFile> renderer(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip) {
        return POVMFile::create(asMovie(clip), shared, trackData);
    }

    // The index drawn at the canvas centre for the clip time.
    int indexRenderedAt(POVMFile& movie, long long clipTime) {
        // Cleared first, so that a tick that draws nothing gives -1 and not the index left by the
        // tick before.
        clear();
        movie.render(clipTime, nullptr, info);
        return indexAt();
    }

    VtMediaLibTest::ScratchFolder folder;
    // Renderers are locals of the tests, so they are gone before TearDown runs, while the project
    // and the files still exist.
    VtRenderLibTest::ClipProject project;
};

TEST_F(POVMFileTest, EachTickShowsThePictureOfItsMediaTime) {
    // At track tick 10, the movie's ticks 30 to 69.
    auto const clip = project.place(project.load(indexMovie()), 0, 10, 40, 30);
    auto movie = renderer(clip);
    struct Case {
        // Counted from the clip's own start, not from the start of the track.
        long long clipTime;
        int index;
    };
    // The clip's edges, sequential ticks, a jump forward past key frames and jumps back.
    Case const cases[] = {{0, 30}, {1, 31},  {2, 32},  {39, 69}, {38, 68},
                          {5, 35}, {20, 50}, {21, 51}, {0, 30}};
    // The index is 30 + clipTime, and the clip's place at track tick 10 plays no part: 39 gives
    // 69. One renderer serves all the cases, so their order matters: from 5 to 20 it goes from
    // picture 35 to 50, over the key frame at 40.
    for (Case const& c : cases)
        EXPECT_EQ(indexRenderedAt(*movie, c.clipTime), c.index) << c.clipTime;
}

TEST_F(POVMFileTest, TheQuadCoversTheClipsPixelsAtTheCanvasCentre) {
    auto const clip = project.place(project.load(indexMovie()), 0, 0, 40, 0);
    auto movie = renderer(clip);
    movie->render(3, nullptr, info);
    // 64 x 48 around the centre spans x from -32 to 32 and y from -24 to 24. Adding 0.5 reads
    // pixel centres: first the four corner pixels, then the pixel just beyond each edge.
    for (auto [x, y] : {std::pair{-32, -24}, {31, 23}, {-32, 23}, {31, -24}})
        EXPECT_EQ(indexAt(x + 0.5, y + 0.5), 3) << x << "," << y;
    for (auto [x, y] : {std::pair{-33, 0}, {32, 0}, {0, 24}, {0, -25}})
        EXPECT_FALSE(drawn(x + 0.5, y + 0.5)) << x << "," << y;
}

TEST_F(POVMFileTest, SpeedTwoAdvancesTwoMediaTicksAClipTick) {
    auto const clip = project.place(project.load(indexMovie()), 0, 0, 40, 10);
    // The factor applies to the clip's length, so 0.5 plays it twice as fast: tick 19 shows
    // picture 10 + 2 x 19 = 48.
    ASSERT_TRUE(project.project->execute(VtMediaLib::StretchCmd::create(clip, 0.5)));
    auto movie = renderer(clip);
    for (long long t : {0, 1, 7, 19, 3})
        EXPECT_EQ(indexRenderedAt(*movie, t), 10 + 2 * t) << t;
}

TEST_F(POVMFileTest, BothPiecesOfACutShowTheirOwnPartOfOneSharedMovie) {
    auto const clip = project.place(project.load(indexMovie()), 0, 0, 60, 20);
    // The cut at tick 25 leaves pictures 20 to 44 in the first piece, and the second starts at 20
    // + 25 = 45. Both pieces are looked up again on the track afterwards.
    ASSERT_TRUE(project.project->execute(VtMediaLib::SplitCmd::create(project.track(0), 25)));
    auto const first = project.clipAt(0, 0);
    auto const second = project.clipAt(0, 25);
    ASSERT_NE(first, second);
    // The two renderers are asked in turn below, so a decoding position left by one piece must not
    // show in the other.
    auto firstMovie = renderer(first);
    auto secondMovie = renderer(second);
    // Across the cut and back: the second piece starts with the movie's picture 45.
    EXPECT_EQ(indexRenderedAt(*firstMovie, 24), 44);
    EXPECT_EQ(indexRenderedAt(*secondMovie, 0), 45);
    EXPECT_EQ(indexRenderedAt(*secondMovie, 1), 46);
    EXPECT_EQ(indexRenderedAt(*firstMovie, 2), 22);
    EXPECT_EQ(indexRenderedAt(*secondMovie, 10), 55);
}

TEST_F(POVMFileTest, ALargeMovieIsDecodedAtHalfSizeAndDrawnAtFullSize) {
    // The limit has to be set before the renderer is made, because the scale is already checked
    // right after that: 4096 is twice 2048, which gives 0.5.
    ASSERT_TRUE(VtRenderLibLimits::setRenderTextureSize(2048));
    IndexMovieShape shape;
    shape.width = 4096;
    shape.height = 2304;
    shape.frames = 6;
    shape.keyInterval = 3;
    auto const clip = project.place(project.load(indexMovie(shape, "large.mov")), 0, 0, 6, 0);
    auto movie = renderer(clip);
    EXPECT_EQ(movie->impl().textureScale(), 0.5);
    // 32 canvas units a pixel: the clip covers [-2048, 2048) x [-1152, 1152).
    useCanvas(160, 90, 32);
    movie->render(4, nullptr, info);
    EXPECT_EQ(indexAt(0, 0), 4);
    EXPECT_EQ(indexAt(-2040, -1150), 4);
    EXPECT_EQ(indexAt(2040, 1140), 4);
    EXPECT_FALSE(drawn(-2060, 0));
    EXPECT_FALSE(drawn(2060, 0));
    EXPECT_FALSE(drawn(0, 1170));
    auto const texture = movie->textureAtTime(4);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 2048u);
    EXPECT_EQ(texture->height(), 1152u);
    // Decoded bottom row first: the texture is upright.
    EXPECT_EQ(texture->flipped(), GenericTexture::kNotFlipped);
    EXPECT_FALSE(texture->ownsTexture());
}

TEST_F(POVMFileTest, ASmallMovieKeepsItsSize) {
    auto const clip = project.place(project.load(indexMovie()), 0, 0, 10, 0);
    auto movie = renderer(clip);
    EXPECT_EQ(movie->impl().textureScale(), 1.0);
    // No render came before this: textureAtTime gets the picture by itself.
    auto const texture = movie->textureAtTime(5);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 64u);
    EXPECT_EQ(texture->height(), 48u);
}

TEST_F(POVMFileTest, TheCropTrimsThePictureInPlaceAndACropOfEverythingDrawsNothing) {
    auto const clip = project.place(project.load(indexMovie()), 0, 0, 40, 0);
    auto movie = renderer(clip);
    // Left 10, top 4, right 6, bottom 2: the visible part stays where it was.
    project.setVector(clip->geometryCropParam(), {10, 4, 6, 2});
    clear();
    movie->render(7, nullptr, info);
    // The crop leaves x from -22 to 26 and y from -22 to 20. Each edge is probed half a pixel to
    // either side: on the left -22.5 is clear and -21.5 shows the picture.
    EXPECT_FALSE(drawn(-32 + 9.5, 0));
    EXPECT_EQ(indexAt(-32 + 10.5, 0), 7);
    EXPECT_EQ(indexAt(32 - 6.5, 0), 7);
    EXPECT_FALSE(drawn(32 - 5.5, 0));
    EXPECT_FALSE(drawn(0, 24 - 3.5));
    EXPECT_EQ(indexAt(0, 24 - 4.5), 7);
    EXPECT_EQ(indexAt(0, -24 + 2.5), 7);
    EXPECT_FALSE(drawn(0, -24 + 1.5));

    // 40 + 30 is more than the width of 64: the left edge would come to 8, to the right of the
    // right edge at 2, so there is nothing to draw.
    project.setVector(clip->geometryCropParam(), {40, 0, 30, 0});
    clear();
    movie->render(8, nullptr, info);
    for (double x : {-31.5, -0.5, 0.5, 20.5})
        EXPECT_FALSE(drawn(x, 0)) << x;
}

TEST_F(POVMFileTest, AnEditedCropRunsTheClipsEffectsAgainOnTheSamePicture) {
    auto const clip = project.place(project.load(indexMovie()), 0, 0, 40, 0);
    // The effect holds the project only weakly, so it does not keep it alive.
    auto const effect = std::make_shared<VtMediaLib::GenericEffect>(
        "Sepia", std::weak_ptr<VtMediaLib::ThreadSafe const>(project.project));
    project.edit([&](VtMediaLib::CommandHandler& h) {
        h.addEffect(std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip), effect);
    });
    auto movie = renderer(clip);
    movie->render(5, nullptr, info);
    EXPECT_TRUE(drawn(-32 + 10.5, 0));
    EXPECT_EQ(indexAt(0, 0), -1); // tinted
    // Tick 5 is drawn a second time, so there is no new picture to trigger the effects: the
    // changed crop alone must do it. The left edge moves to -32 + 20 = -12, which clears -21.5 and
    // keeps -11.5. Only coverage is checked, as tinted colours name no index.
    project.setVector(clip->geometryCropParam(), {20, 0, 0, 0});
    clear();
    movie->render(5, nullptr, info);
    EXPECT_FALSE(drawn(-32 + 10.5, 0));
    EXPECT_TRUE(drawn(-32 + 20.5, 0));
}

TEST_F(POVMFileTest, AnOfflineSourceDrawsNothingUntilItComesBack) {
    auto const source = project.load(indexMovie());
    auto const clip = project.place(source, 0, 0, 40, 0);
    auto movie = renderer(clip);
    EXPECT_EQ(indexRenderedAt(*movie, 2), 2);
    project.edit([&](VtMediaLib::CommandHandler&) {
        std::const_pointer_cast<VtMediaLib::Source>(source)->dropOffline();
    });
    EXPECT_EQ(indexRenderedAt(*movie, 3), -1);
    // An index of -1 could also come from a colour that is no index, as with the tinted picture,
    // so this checks that the pixel is empty.
    EXPECT_FALSE(drawn(0, 0));
    EXPECT_EQ(movie->textureAtTime(3), nullptr);
    project.edit([&](VtMediaLib::CommandHandler&) {
        std::const_pointer_cast<VtMediaLib::Source>(source)->bringOnline();
    });
    EXPECT_EQ(indexRenderedAt(*movie, 4), 4);
}

TEST_F(POVMFileTest, AClipWhoseSourceIsOfflineWhenMadeDrawsOnceItComesOnline) {
    auto const source = project.load(indexMovie());
    auto const clip = project.place(source, 0, 0, 40, 0);
    project.edit([&](VtMediaLib::CommandHandler&) {
        std::const_pointer_cast<VtMediaLib::Source>(source)->dropOffline();
    });
    auto movie = renderer(clip);
    // An offline source is no error when the renderer is made; the movie is opened by a later
    // render, once the source is back.
    EXPECT_TRUE(movie->impl().isOffline());
    EXPECT_EQ(indexRenderedAt(*movie, 6), -1);
    project.edit([&](VtMediaLib::CommandHandler&) {
        std::const_pointer_cast<VtMediaLib::Source>(source)->bringOnline();
    });
    EXPECT_EQ(indexRenderedAt(*movie, 6), 6);
}

TEST_F(POVMFileTest, DamagedMoviesAreRefusedOrDrawNothingButNeverCrash) {
    std::string const good = indexMovie();
    auto const clip = project.place(project.load(good), 0, 0, 40, 0);
    std::string const copy = folder.file("copy.mov");
    std::filesystem::copy_file(good, copy);

    // Garbage where the movie was: opening it is refused.
    VtMediaLibTest::writeText(good, std::string(5000, 'z'));
    EXPECT_THROW(renderer(clip), VtRenderLibException);
    // Cut short before its index: refused too.
    VtMediaLibTest::writeTruncatedCopy(copy, good, 400);
    EXPECT_THROW(renderer(clip), VtRenderLibException);

    // Its pictures overwritten while the index stays: whatever decodes is drawn, nothing crashes.
    std::filesystem::copy_file(copy, good, std::filesystem::copy_options::overwrite_existing);
    {
        // Opening for input as well as output keeps the file's content; output alone would empty
        // it, index included.
        std::fstream file(good, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(600);
        std::string const noise(1500, '\x5a');
        file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }
    auto movie = renderer(clip);
    // Nothing is asked of the canvas, as what still decodes is open: reaching the end is the whole
    // check.
    for (long long t : {0, 5, 30, 12, 39})
        movie->render(t, nullptr, info);
    SUCCEED();
}

// The clip's movie holds, when the clip is first drawn, only its pictures before picture `cut`, as a
// movie still being written: the tick whose picture is missing keeps what the clip showed before
// (nothing, or its picture 3). Once the file is whole, the same tick drawn again shows its picture.
TEST_F(POVMFileTest, ATickWhosePictureCameLaterShowsItWhenDrawnAgain) {
    IndexMovieShape shape;
    // With the index in front, a file cut off among its pictures can still be opened.
    shape.indexFirst = true;
    std::string const whole = indexMovie(shape, "whole.mov");
    struct Case {
        char const* what;
        int cut;
        int shownBefore; // a tick drawn first; -1 for none
        // Both clips start at tick 0 of the same project, so each gets a track of its own.
        int track;
    };
    for (Case const& c : {Case{"no picture yet", 0, -1, 0}, Case{"two key frame groups", 20, 3, 1}}) {
        SCOPED_TRACE(c.what);
        std::string const path = folder.file(std::string("growing ") + std::to_string(c.cut) + ".mov");
        // Copied whole first, so the project reads the facts of all 90 pictures; the file is cut
        // only after the clip is placed.
        std::filesystem::copy_file(whole, path);
        auto const clip = project.place(project.load(path), c.track, 0, 90, 0);
        // Where picture `cut` starts in the file is also the number of bytes to keep. With 20,
        // pictures 0 to 19 remain, and picture 25 is missing together with its key frame at 20.
        auto const bytes = static_cast<std::uintmax_t>(VtRenderLibTest::samplePosition(whole, c.cut));
        VtMediaLibTest::writeTruncatedCopy(whole, path, bytes);
        auto movie = renderer(clip);
        if (c.shownBefore >= 0)
            EXPECT_EQ(indexRenderedAt(*movie, c.shownBefore), c.shownBefore);
        EXPECT_NE(indexRenderedAt(*movie, 25), 25);

        VtMediaLibTest::appendRemainder(whole, path, bytes);
        EXPECT_EQ(indexRenderedAt(*movie, 25), 25);
        // Drawn twice: the second time the picture is already there, and it must still reach the
        // cleared canvas.
        EXPECT_EQ(indexRenderedAt(*movie, 25), 25);
        movie->prepareToExitRendering();
    }
}

TEST_F(POVMFileTest, ScreenCodecMoviesDrawThroughThePlugIn) {
    // The codec has to be registered before the renderer opens the movie, because pictures without
    // a decoder make the opening fail.
    MovieCodecComponents::loadComponent(KELOCODEC_PLUGIN_PATH);
    IndexMovieShape shape;
    shape.frames = 20;
    std::string const path = folder.file("screen.mov");
    VtRenderLibTest::writeKry2IndexMovie(path, shape);
    auto const clip = project.place(project.load(path), 0, 0, 20, 0);
    auto movie = renderer(clip);
    for (long long t : {0, 1, 9, 10, 19, 4})
        EXPECT_EQ(indexRenderedAt(*movie, t), t) << t;
}

// The recording's cursor file holds one 8 x 6 image, its top rows red and bottom rows blue, hot
// spot (2, 1), recorded at (40, 30) from the picture's top left: it covers pixels 38 to 46 and 89
// to 95 of the 160 x 120 frame, over the picture.
TEST_F(POVMFileTest, AScreenRecordingDrawsItsCursorOverThePictureAndAMovieDoesNot) {
    VtRenderLibTest::RecordingClip recording;
    recording.serveCursorAt(40, 30);
    std::vector<unsigned char> image;
    // Four bytes a pixel in the order alpha, red, green, blue: rows 0 to 2 are 255, 255, 0, 0 and
    // rows 3 to 5 are 255, 0, 0, 255.
    for (int row = 0; row < 6; ++row)
        for (int x = 0; x < 8; ++x)
            image.insert(image.end(), {255, static_cast<unsigned char>(row < 3 ? 255 : 0), 0,
                                       static_cast<unsigned char>(row < 3 ? 0 : 255)});
    auto writer = KryCursorData::CrossPlatformWriter::create(recording.cursorFile());
    writer->startWriting();
    writer->writeCursor(KryCursorData::TimeStamp(0, 30), 3, 255, 8, 6, 32,
                        KryCursorData::Writer::kPixelFormatARGB, image.data(), 2, 1);
    // The cursor file is finished before the renderer is made and reads it.
    writer->finishWriting();
    recording.serveImages({{0, "cursorImageData.dat:3"}});

    auto screen = renderer(recording.clip());
    screen->render(0, nullptr, info);
    // Rows count from the bottom here: the cursor's blue half lies in rows 89 to 91 and its red
    // half in 92 to 94, so 90 and 93 are the middle of each.
    EXPECT_EQ(VtRenderLibTest::readPixel(40, 93), (VtRenderLibTest::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(VtRenderLibTest::readPixel(40, 90), (VtRenderLibTest::Rgba{0, 0, 255, 255}));
    EXPECT_EQ(VtRenderLibTest::readPixel(30, 93)[3], 255); // the picture around it
    screen->prepareToExitRendering();

    // A plain movie of the recording's size, read at the pixel where the cursor was red: it must
    // show the picture's own colour there.
    IndexMovieShape shape;
    shape.width = 160;
    shape.height = 120;
    shape.frames = 10;
    auto const clip = project.place(project.load(indexMovie(shape, "plain.mov")), 0, 0, 10, 0);
    auto movie = renderer(clip);
    clear();
    movie->render(4, nullptr, info);
    VtRenderLibTest::Rgba const p = VtRenderLibTest::readPixel(40, 93);
    EXPECT_EQ(VtRenderLibTest::indexOfColour(p[0], p[1], p[2]), 4);
}

TEST_F(POVMFileTest, AScreenRecordingDrawsItsPicture) {
    // This clip lives in a project of its own, not in the fixture's.
    VtTest::RealKindsProject kinds;
    auto const clip = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(
        kinds.place(VtTest::ClipKind::ScreenRecording, 0, 0, 60, 0));
    ASSERT_NE(clip, nullptr);
    auto movie = renderer(clip);
    movie->render(10, nullptr, info);
    EXPECT_TRUE(drawn(0, 0));
    // The centre of the bottom left pixel of a 64 x 48 picture; the next probe is one pixel past
    // its left edge.
    EXPECT_TRUE(drawn(-31.5, -23.5));
    EXPECT_FALSE(drawn(-32.5, 0));
    movie->prepareToExitRendering();
}

} // namespace
