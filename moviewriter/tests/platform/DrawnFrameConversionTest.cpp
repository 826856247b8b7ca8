// A drawn frame goes into the encoder's 4:2:0 YUV at its own size, and a movie's 4:2:0 picture comes out
// of it at its own size, by paths cheaper than the scaler's bicubic filter: what comes out must be the
// scaler's within the encoder's noise, and show as well as the scaler's did (within half a decibel),
// for each matrix, range and byte order, top row first or bottom row first; a picture of an odd size,
// which no encoder or movie of ours has, is the scaler's as before.
#include "FFmpegReadback.h"
#include "moviewriter/platform/PictureConverter.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace VtRenderLib::FFmpeg;

namespace {

// One picture of the shape in a buffer of its own.
struct ConvertedPlanes {
    explicit ConvertedPlanes(PictureShape const& shape) {
        int const size = av_image_get_buffer_size(shape.format, shape.width, shape.height, 1);
        bytes.assign(std::size_t(size), 0);
        av_image_fill_arrays(planes, strides, bytes.data(), shape.format, shape.width, shape.height, 1);
    }
    std::uint8_t const* const* readPlanes() const { return planes; }
    std::vector<std::uint8_t> bytes;
    std::uint8_t* planes[4] = {};
    int strides[4] = {};
};

// What the converter did before it had paths of its own at a picture's own size: the scaler with
// bicubic filtering, exact rounding and chroma taken from and given to every pixel, in the YUV side's
// matrix and range.
void convertWithScaler(PictureShape const& from, ConvertedPlanes const& source, PictureShape const& to,
                       ConvertedPlanes& target) {
    std::unique_ptr<SwsContext, SwsFree> const scaler(sws_getContext(
        from.width, from.height, from.format, to.width, to.height, to.format,
        SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT | SWS_FULL_CHR_H_INP, nullptr, nullptr, nullptr));
    ASSERT_TRUE(scaler);
    PictureColours const& colours = from.format == AV_PIX_FMT_YUV420P ? from.colours : to.colours;
    int const range = colours.fullRange ? 1 : 0;
    ASSERT_GE(sws_setColorspaceDetails(scaler.get(), sws_getCoefficients(colours.matrix), range,
                                       sws_getCoefficients(colours.matrix), range, 0, 1 << 16, 1 << 16),
              0);
    sws_scale(scaler.get(), source.readPlanes(), source.strides, 0, from.height, target.planes,
              target.strides);
}

// The PSNR of one plane of two pictures of the same shape.
double planePsnr(ConvertedPlanes const& a, ConvertedPlanes const& b, int plane, int width, int height) {
    double sum = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double const d =
                double(a.planes[plane][y * a.strides[plane] + x]) - b.planes[plane][y * b.strides[plane] + x];
            sum += d * d;
        }
    }
    if (sum == 0)
        return 99;
    return 10 * std::log10(255.0 * 255.0 / (sum / (double(width) * height)));
}

// A frame as an export draws one: a moving picture of colour ramps and fine stripes, a callout box
// (white fill, dark border, coloured text strokes) over it, its edges at odd and even columns and rows.
void drawComposite(PictureShape const& shape, ConvertedPlanes& picture, int red, int green, int blue) {
    int const boxLeft = shape.width / 5 + 1;
    int const boxRight = shape.width * 3 / 5;
    int const boxTop = shape.height / 4;
    int const boxBottom = shape.height * 2 / 3 + 1;
    for (int y = 0; y < shape.height; ++y) {
        for (int x = 0; x < shape.width; ++x) {
            std::uint8_t* pixel = picture.planes[0] + y * picture.strides[0] + x * 4;
            int r = (x * 255) / shape.width;
            int g = (y * 255) / shape.height;
            int b = ((x / 3 + y / 5) % 2) ? 200 : 40;
            bool const inBox = x >= boxLeft && x < boxRight && y >= boxTop && y < boxBottom;
            bool const onBorder =
                inBox && (x < boxLeft + 3 || x >= boxRight - 3 || y < boxTop + 3 || y >= boxBottom - 3);
            if (onBorder) {
                r = 20, g = 20, b = 90;
            } else if (inBox) {
                r = g = b = 255;
                // Strokes of text: one pixel and two pixels wide, red and blue.
                if ((y - boxTop) % 12 < 7 && (x - boxLeft) % 9 == 4)
                    r = 200, g = 10, b = 30;
                if ((y - boxTop) % 12 == 9 && (x - boxLeft) % 5 < 3)
                    r = 10, g = 40, b = 220;
            }
            pixel[red] = std::uint8_t(r);
            pixel[green] = std::uint8_t(g);
            pixel[blue] = std::uint8_t(b);
            pixel[6 - red - green - blue] = 255;
        }
    }
}

TEST(DrawnFrameConversionTest, ADrawnFrameGoesIntoYuvAsTheBicubicScalerTookIt) {
    struct Case {
        char const* name;
        int width;
        int height;
        AVPixelFormat format;
        int red;
        int green;
        int blue;
        PictureColours colours;
    };
    PictureColours const hd{AVCOL_SPC_BT709, false};
    for (Case const& c : {Case{"high definition, blue first", 1280, 720, AV_PIX_FMT_BGRA, 2, 1, 0, hd},
                          Case{"standard definition", 720, 480, AV_PIX_FMT_BGRA, 2, 1, 0,
                               PictureColours{AVCOL_SPC_SMPTE170M, false}},
                          Case{"full range, red first", 640, 360, AV_PIX_FMT_RGBA, 0, 1, 2,
                               PictureColours{AVCOL_SPC_BT709, true}},
                          Case{"alpha first", 322, 242, AV_PIX_FMT_ARGB, 1, 2, 3,
                               PictureColours{AVCOL_SPC_BT470BG, false}}}) {
        SCOPED_TRACE(c.name);
        PictureShape const rgb{c.width, c.height, c.format, c.colours};
        PictureShape const yuv{c.width, c.height, AV_PIX_FMT_YUV420P, c.colours};
        ConvertedPlanes drawn(rgb);
        drawComposite(rgb, drawn, c.red, c.green, c.blue);

        ConvertedPlanes ours(yuv);
        ConvertedPlanes scalers(yuv);
        PictureConverter converter;
        ASSERT_TRUE(
            converter.convert(rgb, drawn.readPlanes(), drawn.strides, yuv, ours.planes, ours.strides));
        convertWithScaler(rgb, drawn, yuv, scalers);

        // The samples themselves: luma alike to a step; chroma apart only at the edges of the fine
        // stripes and strokes, where the two filters weigh the neighbouring pixels differently.
        EXPECT_GE(planePsnr(ours, scalers, 0, c.width, c.height), 60.0);
        EXPECT_GE(planePsnr(ours, scalers, 1, c.width / 2, c.height / 2), 35.0);
        EXPECT_GE(planePsnr(ours, scalers, 2, c.width / 2, c.height / 2), 35.0);

        // As both are shown: drawn back into RGB by the same conversion out of YUV, each against the
        // drawn frame, and against each other.
        ConvertedPlanes shownOurs(rgb);
        ConvertedPlanes shownScalers(rgb);
        PictureConverter outOfYuv;
        ASSERT_TRUE(
            outOfYuv.convert(yuv, ours.readPlanes(), ours.strides, rgb, shownOurs.planes, shownOurs.strides));
        ASSERT_TRUE(outOfYuv.convert(yuv, scalers.readPlanes(), scalers.strides, rgb, shownScalers.planes,
                                     shownScalers.strides));
        double const oursPsnr = VtMovieReadback::colourPsnr(shownOurs.bytes, drawn.bytes);
        double const scalersPsnr = VtMovieReadback::colourPsnr(shownScalers.bytes, drawn.bytes);
        EXPECT_GE(oursPsnr, scalersPsnr - 0.5) << "ours " << oursPsnr << " dB, the scaler's " << scalersPsnr;
        EXPECT_GE(VtMovieReadback::colourPsnr(shownOurs.bytes, shownScalers.bytes), 38.0);
    }
}

TEST(DrawnFrameConversionTest, APictureOfAnOddSizeIsTheScalersAsBefore) {
    PictureColours const sd{AVCOL_SPC_SMPTE170M, false};
    PictureShape const rgb{321, 241, AV_PIX_FMT_BGRA, sd};
    PictureShape const yuv{321, 241, AV_PIX_FMT_YUV420P, sd};
    ConvertedPlanes drawn(rgb);
    drawComposite(rgb, drawn, 2, 1, 0);
    ConvertedPlanes ours(yuv);
    ConvertedPlanes scalers(yuv);
    PictureConverter converter;
    ASSERT_TRUE(converter.convert(rgb, drawn.readPlanes(), drawn.strides, yuv, ours.planes, ours.strides));
    convertWithScaler(rgb, drawn, yuv, scalers);
    EXPECT_TRUE(ours.bytes == scalers.bytes);
}

// Flat colours, white, black and grey land where the scaler puts them, to within one step of rounding.
TEST(DrawnFrameConversionTest, FlatColoursConvertToTheScalersSamples) {
    PictureColours const hd{AVCOL_SPC_BT709, false};
    PictureShape const rgb{64, 32, AV_PIX_FMT_BGRA, hd};
    PictureShape const yuv{64, 32, AV_PIX_FMT_YUV420P, hd};
    struct Colour {
        std::uint8_t b, g, r;
    };
    for (Colour const colour :
         {Colour{255, 255, 255}, Colour{0, 0, 0}, Colour{128, 128, 128}, Colour{0, 0, 255}, Colour{0, 255, 0},
          Colour{255, 0, 0}, Colour{60, 160, 30}}) {
        SCOPED_TRACE(testing::Message() << int(colour.r) << "," << int(colour.g) << "," << int(colour.b));
        ConvertedPlanes drawn(rgb);
        for (std::size_t i = 0; i < drawn.bytes.size(); i += 4) {
            drawn.bytes[i] = colour.b;
            drawn.bytes[i + 1] = colour.g;
            drawn.bytes[i + 2] = colour.r;
            drawn.bytes[i + 3] = 255;
        }
        ConvertedPlanes ours(yuv);
        ConvertedPlanes scalers(yuv);
        PictureConverter converter;
        ASSERT_TRUE(
            converter.convert(rgb, drawn.readPlanes(), drawn.strides, yuv, ours.planes, ours.strides));
        convertWithScaler(rgb, drawn, yuv, scalers);
        for (int plane = 0; plane < 3; ++plane) {
            int const step = plane == 0 ? 1 : 2;
            for (int y = 0; y < rgb.height / step; ++y)
                for (int x = 0; x < rgb.width / step; ++x)
                    ASSERT_NEAR(ours.planes[plane][y * ours.strides[plane] + x],
                                scalers.planes[plane][y * scalers.strides[plane] + x], 1)
                        << "plane " << plane << " at " << x << "," << y;
        }
    }
}

// A movie's picture as a decoder gives it: the drawn frame taken into YUV by the scaler.
TEST(DrawnFrameConversionTest, AMoviesPictureComesOutOfYuvAsTheBicubicScalerShowedIt) {
    struct Case {
        char const* name;
        int width;
        int height;
        AVPixelFormat format;
        int red;
        int green;
        int blue;
        PictureColours colours;
        bool bottomRowFirst;
    };
    PictureColours const hd{AVCOL_SPC_BT709, false};
    for (Case const& c :
         {Case{"high definition into B, G, R, A", 1280, 720, AV_PIX_FMT_BGRA, 2, 1, 0, hd, false},
          Case{"bottom row first, as textures take it", 1280, 720, AV_PIX_FMT_RGBA, 0, 1, 2, hd, true},
          Case{"standard definition", 720, 480, AV_PIX_FMT_BGRA, 2, 1, 0,
               PictureColours{AVCOL_SPC_SMPTE170M, false}, false},
          Case{"full range", 640, 360, AV_PIX_FMT_ABGR, 3, 2, 1, PictureColours{AVCOL_SPC_BT709, true},
               false}}) {
        SCOPED_TRACE(c.name);
        PictureShape const rgb{c.width, c.height, c.format, c.colours};
        PictureShape const yuv{c.width, c.height, AV_PIX_FMT_YUV420P, c.colours};
        ConvertedPlanes drawn(rgb);
        drawComposite(rgb, drawn, c.red, c.green, c.blue);
        ConvertedPlanes decoded(yuv);
        convertWithScaler(rgb, drawn, yuv, decoded);

        ConvertedPlanes scalers(rgb);
        convertWithScaler(yuv, decoded, rgb, scalers);
        ConvertedPlanes ours(rgb);
        std::uint8_t* planes[4] = {ours.planes[0], nullptr, nullptr, nullptr};
        int strides[4] = {ours.strides[0], 0, 0, 0};
        if (c.bottomRowFirst) {
            planes[0] += std::ptrdiff_t(strides[0]) * (c.height - 1);
            strides[0] = -strides[0];
        }
        PictureConverter converter;
        ASSERT_TRUE(converter.convert(yuv, decoded.readPlanes(), decoded.strides, rgb, planes, strides));
        if (c.bottomRowFirst) {
            // Turned back over to compare row for row.
            std::vector<std::uint8_t> upright(ours.bytes.size());
            std::size_t const row = std::size_t(ours.strides[0]);
            for (int y = 0; y < c.height; ++y)
                std::copy_n(&ours.bytes[row * std::size_t(c.height - 1 - y)], row,
                            &upright[row * std::size_t(y)]);
            ours.bytes = upright;
        }

        double const oursPsnr = VtMovieReadback::colourPsnr(ours.bytes, drawn.bytes);
        double const scalersPsnr = VtMovieReadback::colourPsnr(scalers.bytes, drawn.bytes);
        EXPECT_GE(oursPsnr, scalersPsnr - 0.5) << "ours " << oursPsnr << " dB, the scaler's " << scalersPsnr;
        EXPECT_GE(VtMovieReadback::colourPsnr(ours.bytes, scalers.bytes), 40.0);
        // Every pixel opaque, whatever byte holds the alpha.
        int const alpha = 6 - c.red - c.green - c.blue;
        for (std::size_t i = std::size_t(alpha); i < ours.bytes.size(); i += 4)
            ASSERT_EQ(ours.bytes[i], 255) << "pixel " << i / 4;
    }
}

TEST(DrawnFrameConversionTest, AMoviesPictureOfAnOddSizeIsTheScalersAsBefore) {
    PictureColours const sd{AVCOL_SPC_SMPTE170M, false};
    PictureShape const rgb{321, 241, AV_PIX_FMT_BGRA, sd};
    PictureShape const yuv{321, 241, AV_PIX_FMT_YUV420P, sd};
    ConvertedPlanes drawn(rgb);
    drawComposite(rgb, drawn, 2, 1, 0);
    ConvertedPlanes decoded(yuv);
    convertWithScaler(rgb, drawn, yuv, decoded);
    ConvertedPlanes ours(rgb);
    ConvertedPlanes scalers(rgb);
    PictureConverter converter;
    ASSERT_TRUE(
        converter.convert(yuv, decoded.readPlanes(), decoded.strides, rgb, ours.planes, ours.strides));
    convertWithScaler(yuv, decoded, rgb, scalers);
    EXPECT_TRUE(ours.bytes == scalers.bytes);
}

} // namespace
