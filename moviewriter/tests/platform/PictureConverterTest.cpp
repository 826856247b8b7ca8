// The picture converter on threads of its own gives exactly what it gives on one: into YUV as the
// encoders take drawn frames, and out of it, scaled or not and bottom row first, as pictures are
// drawn; either way, as many pixels at a time as the processor's widest vectors hold what it gives a
// few at a time. A hard coloured edge comes back from YUV within the encoder's noise.
#include "moviewriter/platform/PictureConverter.h"

#include "FFmpegReadback.h"
#include "vtlog/Log.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace VtRenderLib::FFmpeg;

namespace {

// A picture of the shape with every byte of every plane set from its position, so that no two
// neighbouring rows or columns are alike.
struct Picture {
    explicit Picture(PictureShape const& shape) {
        int const size = av_image_get_buffer_size(shape.format, shape.width, shape.height, 1);
        bytes.assign(std::size_t(size), 0);
        av_image_fill_arrays(planes, strides, bytes.data(), shape.format, shape.width, shape.height, 1);
    }
    // Rows from the last one upwards, as textures take them: the first plane (packed pixels only)
    // starts at its last row and steps back.
    void turnOver(int height) {
        planes[0] += static_cast<std::ptrdiff_t>(strides[0]) * (height - 1);
        strides[0] = -strides[0];
    }
    void fill() {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = std::uint8_t((i * 7 + (i / 1931) * 13) % 251);
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t* planes[4] = {};
    int strides[4] = {};
};

TEST(PictureConverterTest, ThreadsConvertToTheSameBytesAsOne) {
    PictureColours const hd{AVCOL_SPC_BT709, false};
    struct Case {
        char const* name;
        PictureShape from;
        PictureShape to;
        bool bottomRowFirst;
    };
    for (Case const& c : {Case{"drawn frame into the encoder's YUV",
                               {1920, 1080, AV_PIX_FMT_BGRA, hd},
                               {1920, 1080, AV_PIX_FMT_YUV420P, hd},
                               false},
                          Case{"movie picture out of YUV, scaled",
                               {1280, 720, AV_PIX_FMT_YUV420P, hd},
                               {640, 360, AV_PIX_FMT_RGBA, hd},
                               false},
                          Case{"movie picture out of YUV at its size, bottom row first, blue first",
                               {1920, 1080, AV_PIX_FMT_YUV420P, hd},
                               {1920, 1080, AV_PIX_FMT_BGRA, hd},
                               true}}) {
        SCOPED_TRACE(c.name);
        Picture source(c.from);
        source.fill();
        std::vector<std::uint8_t> converted[2];
        int index = 0;
        for (int const threads : {1, 4}) {
            PictureConverter converter(threads);
            Picture target(c.to);
            if (c.bottomRowFirst)
                target.turnOver(c.to.height);
            // Twice: the kept scaler converts the second picture as the first.
            for (int round = 0; round < 2; ++round)
                ASSERT_TRUE(converter.convert(c.from, source.planes, source.strides, c.to, target.planes,
                                              target.strides));
            converted[index++] = target.bytes;
        }
        EXPECT_TRUE(converted[0] == converted[1]);
        // Something was written: the bytes are not all as the target started.
        EXPECT_NE(converted[0], std::vector<std::uint8_t>(converted[0].size(), 0));
    }
}

// A movie's picture out of YUV at its own size is converted many pixels at a time, by the widest
// vectors the processor has, and the last pixels of a row and a narrow picture's few at a time or one
// by one: every way gives the same bytes. Each pixel's colour depends only on the chroma samples
// around it, so a window 14 pixels wide into the picture (its planes' own rows, seven chroma samples
// across, which the narrow loops convert) shows, in its columns 3 to 10, the bytes of the whole
// picture's columns under it, at every column a vector can start on. Bright and dark samples beside
// each other take the sums past what a byte holds, which every way clamps alike.
TEST(PictureConverterTest, APictureOutOfYuvComesOutTheSameManyPixelsAtATimeAsFewAtATime) {
    PictureColours const hd{AVCOL_SPC_BT709, false};
    int const width = 320;
    int const height = 24;
    for (AVPixelFormat const order : {AV_PIX_FMT_BGRA, AV_PIX_FMT_RGBA, AV_PIX_FMT_ARGB}) {
        SCOPED_TRACE(av_get_pix_fmt_name(order));
        PictureShape const yuv{width, height, AV_PIX_FMT_YUV420P, hd};
        PictureShape const rgb{width, height, order, hd};
        Picture movie(yuv);
        movie.fill();
        // Every fifth luma sample black or white, every third chroma sample at an extreme.
        for (int plane = 0; plane < 3; ++plane) {
            int const rows = plane == 0 ? height : height / 2;
            int const columns = plane == 0 ? width : width / 2;
            for (int y = 0; y < rows; ++y)
                for (int x = plane == 0 ? y % 5 : y % 3; x < columns; x += plane == 0 ? 5 : 3)
                    movie.planes[plane][y * movie.strides[plane] + x] = (x / 5 + y + plane) % 2 ? 255 : 0;
        }
        Picture whole(rgb);
        PictureConverter converter;
        ASSERT_TRUE(converter.convert(yuv, movie.planes, movie.strides, rgb, whole.planes, whole.strides));
        int const windowWidth = 14;
        PictureShape const windowYuv{windowWidth, height, AV_PIX_FMT_YUV420P, hd};
        PictureShape const windowRgb{windowWidth, height, order, hd};
        for (int left = 0; left + windowWidth <= width; left += 2) {
            std::uint8_t* const planes[4] = {movie.planes[0] + left, movie.planes[1] + left / 2,
                                             movie.planes[2] + left / 2, nullptr};
            Picture window(windowRgb);
            PictureConverter narrow;
            ASSERT_TRUE(
                narrow.convert(windowYuv, planes, movie.strides, windowRgb, window.planes, window.strides));
            for (int y = 0; y < height; ++y) {
                std::uint8_t const* const shown = window.planes[0] + y * window.strides[0];
                std::uint8_t const* const under = whole.planes[0] + y * whole.strides[0] + left * 4;
                for (int x = 3; x <= 10; ++x)
                    ASSERT_TRUE(std::equal(shown + x * 4, shown + x * 4 + 4, under + x * 4))
                        << "column " << left + x << ", row " << y;
            }
        }
    }
}

// Into YUV too: each two by two block of a drawn frame gives its chroma sample and four luma samples
// alone, so a window 14 pixels wide into the frame (converted eight pixels at a time, then two) gives
// the bytes of the whole frame's planes under it, at every column a vector can start on.
TEST(PictureConverterTest, ADrawnFrameIntoYuvComesOutTheSameManyPixelsAtATimeAsFewAtATime) {
    PictureColours const hd{AVCOL_SPC_BT709, false};
    int const width = 320;
    int const height = 24;
    for (AVPixelFormat const order : {AV_PIX_FMT_BGRA, AV_PIX_FMT_RGBA, AV_PIX_FMT_ARGB, AV_PIX_FMT_0BGR}) {
        SCOPED_TRACE(av_get_pix_fmt_name(order));
        PictureShape const rgb{width, height, order, hd};
        PictureShape const yuv{width, height, AV_PIX_FMT_YUV420P, hd};
        Picture drawn(rgb);
        drawn.fill();
        // Every seventh byte black or white, so that some blocks sum to the extremes.
        for (std::size_t i = 0; i < drawn.bytes.size(); i += 7)
            drawn.bytes[i] = (i / 7) % 2 ? 255 : 0;
        Picture whole(yuv);
        PictureConverter converter;
        ASSERT_TRUE(converter.convert(rgb, drawn.planes, drawn.strides, yuv, whole.planes, whole.strides));
        int const windowWidth = 14;
        PictureShape const windowRgb{windowWidth, height, order, hd};
        PictureShape const windowYuv{windowWidth, height, AV_PIX_FMT_YUV420P, hd};
        for (int left = 0; left + windowWidth <= width; left += 2) {
            std::uint8_t* const planes[4] = {drawn.planes[0] + left * 4, nullptr, nullptr, nullptr};
            Picture window(windowYuv);
            PictureConverter narrow;
            ASSERT_TRUE(
                narrow.convert(windowRgb, planes, drawn.strides, windowYuv, window.planes, window.strides));
            for (int plane = 0; plane < 3; ++plane) {
                int const shift = plane == 0 ? 0 : 1;
                for (int y = 0; y < height >> shift; ++y) {
                    std::uint8_t const* const shown = window.planes[plane] + y * window.strides[plane];
                    std::uint8_t const* const under =
                        whole.planes[plane] + y * whole.strides[plane] + (left >> shift);
                    ASSERT_TRUE(std::equal(shown, shown + (windowWidth >> shift), under))
                        << "plane " << plane << ", row " << y << ", from column " << (left >> shift);
                }
            }
        }
    }
}

// The threads of this process, as the kernel lists them.
int threadsOfThisProcess() {
    int threads = 0;
    for ([[maybe_unused]] auto const& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++threads;
    return threads;
}

// A converter of four threads converts its pictures at their own size in four bands, the first on
// the caller's thread and the others on three threads it starts with its first picture and keeps
// waiting for the next ones, to the end of the converter, in either direction. Started and joined
// for every picture, they were gone again after each.
TEST(PictureConverterTest, TheThreadsOfTheBandsStayForTheNextPicturesUntilTheConverterGoes) {
    PictureColours const hd{AVCOL_SPC_BT709, false};
    PictureShape const drawn{1920, 1080, AV_PIX_FMT_BGRA, hd};
    PictureShape const yuv{1920, 1080, AV_PIX_FMT_YUV420P, hd};
    Picture frame(drawn);
    Picture planes(yuv);
    frame.fill();
    int const before = threadsOfThisProcess();
    {
        PictureConverter converter(4);
        EXPECT_EQ(threadsOfThisProcess(), before) << "threads before the first picture";
        for (int picture = 0; picture < 3; ++picture) {
            ASSERT_TRUE(
                converter.convert(drawn, frame.planes, frame.strides, yuv, planes.planes, planes.strides));
            EXPECT_EQ(threadsOfThisProcess(), before + 3) << "into YUV, picture " << picture;
            ASSERT_TRUE(
                converter.convert(yuv, planes.planes, planes.strides, drawn, frame.planes, frame.strides));
            EXPECT_EQ(threadsOfThisProcess(), before + 3) << "out of YUV, picture " << picture;
        }
    }
    // A thread that has been joined may still be listed for a moment while the kernel lets it go.
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (threadsOfThisProcess() != before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(threadsOfThisProcess(), before) << "threads after the converter";
}

// A damaged movie's picture can have a shape the scaler refuses: one row of 1200 pixels, to be shown
// at 24 x 18. Every picture of that shape is refused, and said to be once, on one thread or several,
// and the converter goes on converting other shapes. FFmpeg 5.1's threaded scaler kept about 53 KB
// each time it refused the shape, which the leak check at the end of the tests finds.
TEST(PictureConverterTest, AShapeTheScalerRefusesIsRefusedForEveryPictureAndSaidToBeOnce) {
    PictureColours const sd{AVCOL_SPC_SMPTE170M, false};
    PictureShape const oneRow{1200, 1, AV_PIX_FMT_YUV420P, sd};
    PictureShape const twoRows{1200, 2, AV_PIX_FMT_YUV420P, sd};
    PictureShape const shown{24, 18, AV_PIX_FMT_RGBA, sd};
    Picture refused(oneRow);
    Picture taken(twoRows);
    refused.fill();
    taken.fill();
    VtLog::ScopedThreshold const warnings(VtLog::Level::warn);
    for (int const threads : {1, 4}) {
        SCOPED_TRACE(threads);
        PictureConverter converter(threads);
        Picture target(shown);
        testing::internal::CaptureStderr();
        for (int picture = 0; picture < 5; ++picture)
            EXPECT_FALSE(converter.convert(oneRow, refused.planes, refused.strides, shown, target.planes,
                                           target.strides));
        std::string const said = testing::internal::GetCapturedStderr();
        std::string const refusal = "1200 x 1 yuv420p cannot be converted to 24 x 18 rgba";
        std::size_t const first = said.find(refusal);
        EXPECT_NE(first, std::string::npos) << said;
        EXPECT_EQ(said.find(refusal, first + 1), std::string::npos) << said;
        EXPECT_TRUE(
            converter.convert(twoRows, taken.planes, taken.strides, shown, target.planes, target.strides));
        EXPECT_NE(target.bytes, std::vector<std::uint8_t>(target.bytes.size(), 0));
    }
}

// A green box on white, its edges at an even column and an odd one, an odd row and an even one, as a
// window or a button shows in a screen recording: drawn into YUV as an export encodes a drawn frame
// and out of it again as the preview and the export draw a movie's picture. 4:2:0 keeps one colour
// for each two by two pixels, so the colour at an edge is the chroma filter's to restore; within
// 45 dB, what the exports take for the encoder's noise. The bicubic filter gave 46.1 dB here, a
// linear one 44.0.
TEST(PictureConverterTest, AHardColouredEdgeComesBackFromYuvWithinTheEncodersNoise) {
    PictureColours const hd{AVCOL_SPC_BT709, false};
    PictureShape const rgb{640, 360, AV_PIX_FMT_BGRA, hd};
    PictureShape const yuv{640, 360, AV_PIX_FMT_YUV420P, hd};
    // The box's columns 400 to 517 and rows 201 to 290, in B, G, R.
    auto const inBox = [](int x, int y) { return x >= 400 && x < 518 && y >= 201 && y < 291; };
    Picture drawn(rgb);
    for (int y = 0; y < rgb.height; ++y) {
        for (int x = 0; x < rgb.width; ++x) {
            std::uint8_t* pixel = drawn.planes[0] + y * drawn.strides[0] + x * 4;
            pixel[0] = pixel[1] = pixel[2] = pixel[3] = 255;
            if (inBox(x, y)) {
                pixel[0] = 60;
                pixel[1] = 160;
                pixel[2] = 30;
            }
        }
    }
    Picture encoded(yuv);
    Picture shown(rgb);
    PictureConverter intoYuv;
    PictureConverter outOfYuv;
    ASSERT_TRUE(intoYuv.convert(rgb, drawn.planes, drawn.strides, yuv, encoded.planes, encoded.strides));
    ASSERT_TRUE(outOfYuv.convert(yuv, encoded.planes, encoded.strides, rgb, shown.planes, shown.strides));
    EXPECT_GE(VtMovieReadback::colourPsnr(shown.bytes, drawn.bytes), 45.0);
}

// A movie's picture made a quarter as wide and high or smaller (a timeline thumbnail) is the mean of
// the pixels each of its own covers: fine lines a row or a column wide come out as their grey, not as
// whichever line a pixel happens to fall on, and plain areas keep their colour to the edge between.
TEST(PictureConverterTest, APictureMadeAQuarterTheSizeOrSmallerIsTheMeanOfWhatEachPixelCovers) {
    PictureColours const hd{AVCOL_SPC_BT709, false};
    PictureShape const yuv{1920, 1080, AV_PIX_FMT_YUV420P, hd};
    PictureShape const thumbnail{50, 28, AV_PIX_FMT_BGRA, hd};
    Picture movie(yuv);
    // Left half: black and white rows in turn over black and white columns in turn (a checker of
    // single pixels); right half a plain grey. Chroma neutral.
    for (int y = 0; y < yuv.height; ++y) {
        for (int x = 0; x < yuv.width; ++x) {
            bool const white = ((x + y) & 1) != 0;
            movie.planes[0][y * movie.strides[0] + x] = x < yuv.width / 2 ? (white ? 235 : 16) : 126;
        }
    }
    for (int plane : {1, 2})
        std::fill(movie.planes[plane], movie.planes[plane] + movie.strides[plane] * yuv.height / 2, 128);
    Picture small(thumbnail);
    PictureConverter converter;
    ASSERT_TRUE(converter.convert(yuv, movie.planes, movie.strides, thumbnail, small.planes, small.strides));
    int const mean = 128;
    for (int y = 1; y < thumbnail.height - 1; ++y) {
        for (int x : {1, 10, 20, 30, 40, 48}) {
            std::uint8_t const* pixel = small.planes[0] + y * small.strides[0] + x * 4;
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(pixel[channel], mean, 3) << x << ", " << y << " channel " << channel;
        }
    }
}

} // namespace
