#include "moviewriter/platform/PictureConverter.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace VtRenderLib::FFmpeg {

namespace {

// Bicubic for any scaling; exact rounding, and chroma interpolated to every pixel on the way out
// of 4:2:0 and taken from every pixel on the way in, instead of the nearest sample. At a picture's
// own size the filter only resamples the half-size chroma planes, and there too bicubic is kept: a
// linear filter converted a 1080p picture to RGB in half the time (2.3 ms against 4.7 on eight
// threads), but a coloured edge came back from YUV further from what was drawn (44.0 dB against 46.1),
// beyond what the exports take for the encoder's noise.
constexpr int kScalerFlags = SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT | SWS_FULL_CHR_H_INP;

bool isRgb(AVPixelFormat format) {
    AVPixFmtDescriptor const* descriptor = av_pix_fmt_desc_get(format);
    return descriptor != nullptr && (descriptor->flags & AV_PIX_FMT_FLAG_RGB) != 0;
}

// The matrices the scaler knows; anything else (unspecified, RGB, reserved) is left to the size.
bool isKnownMatrix(AVColorSpace matrix) {
    switch (matrix) {
    case AVCOL_SPC_BT709:
    case AVCOL_SPC_FCC:
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M:
    case AVCOL_SPC_SMPTE240M:
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
        return true;
    default:
        return false;
    }
}

bool isFullRangeFormat(AVPixelFormat format) {
    switch (format) {
    case AV_PIX_FMT_YUVJ420P:
    case AV_PIX_FMT_YUVJ422P:
    case AV_PIX_FMT_YUVJ444P:
    case AV_PIX_FMT_YUVJ440P:
    case AV_PIX_FMT_YUVJ411P:
        return true;
    default:
        return false;
    }
}

// A scaler that works on `threads` threads of its own when there are more than one.
SwsContext* makeScaler(PictureShape const& from, PictureShape const& to, int threads) {
    if (threads <= 1)
        return sws_getContext(from.width, from.height, from.format, to.width, to.height, to.format,
                              kScalerFlags, nullptr, nullptr, nullptr);
    SwsContext* scaler = sws_alloc_context();
    if (!scaler)
        return nullptr;
    bool const set = av_opt_set_int(scaler, "srcw", from.width, 0) >= 0 &&
                     av_opt_set_int(scaler, "srch", from.height, 0) >= 0 &&
                     av_opt_set_int(scaler, "src_format", from.format, 0) >= 0 &&
                     av_opt_set_int(scaler, "dstw", to.width, 0) >= 0 &&
                     av_opt_set_int(scaler, "dsth", to.height, 0) >= 0 &&
                     av_opt_set_int(scaler, "dst_format", to.format, 0) >= 0 &&
                     av_opt_set_int(scaler, "sws_flags", kScalerFlags, 0) >= 0 &&
                     av_opt_set_int(scaler, "threads", threads, 0) >= 0;
    if (!set || sws_init_context(scaler, nullptr, nullptr) < 0) {
        sws_freeContext(scaler);
        return nullptr;
    }
    return scaler;
}

// Drawn frames going to a 4:2:0 encoder at their own size take a path of their own: each luma sample
// from its pixel, each chroma sample from the mean of the two by two pixels it stands for, in fixed
// point with rounding, eight pixels at a time. The scaler's bicubic filter with exact rounding cost a
// compositing export about as much as the encoder itself; this path keeps the picture within a tenth
// of a decibel of the scaler's, a hard coloured edge included.
constexpr int kFixedShift = 15;

struct RgbToYuv420 {
    // The weights of the four bytes of a pixel (in memory order; the alpha or padding byte weighs
    // nothing) for luma, blue difference and red difference, scaled by 2^15, range included.
    std::int16_t luma[4] = {};
    std::int16_t blue[4] = {};
    std::int16_t red[4] = {};
    int lumaOffset = 0;
};

// The byte offsets of red, green and blue in a packed 32-bit RGB format; false for any other format.
bool colourOffsets(AVPixelFormat format, int& red, int& green, int& blue) {
    switch (format) {
    case AV_PIX_FMT_BGRA:
    case AV_PIX_FMT_BGR0:
        blue = 0, green = 1, red = 2;
        return true;
    case AV_PIX_FMT_RGBA:
    case AV_PIX_FMT_RGB0:
        red = 0, green = 1, blue = 2;
        return true;
    case AV_PIX_FMT_ARGB:
    case AV_PIX_FMT_0RGB:
        red = 1, green = 2, blue = 3;
        return true;
    case AV_PIX_FMT_ABGR:
    case AV_PIX_FMT_0BGR:
        blue = 1, green = 2, red = 3;
        return true;
    default:
        return false;
    }
}

// The luma weights of red and blue of the matrices this path converts with.
bool lumaWeights(AVColorSpace matrix, double& kr, double& kb) {
    switch (matrix) {
    case AVCOL_SPC_BT709:
        kr = 0.2126, kb = 0.0722;
        return true;
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M:
        kr = 0.299, kb = 0.114;
        return true;
    default:
        return false;
    }
}

// The conversion from a drawn frame's shape to the encoder's, when it is one this path takes.
bool directConversion(PictureShape const& from, PictureShape const& to, RgbToYuv420& conversion) {
    int offsets[3] = {};
    double kr = 0;
    double kb = 0;
    // Only even sizes, as the encoders take them: at an odd size the scaler's chroma samples do not
    // stand for two by two pixels, and its conversion out of YUV expects them where it put them.
    if (to.format != AV_PIX_FMT_YUV420P || from.width != to.width || from.height != to.height ||
        from.width <= 0 || from.height <= 0 || from.width % 2 != 0 || from.height % 2 != 0 ||
        !colourOffsets(from.format, offsets[0], offsets[1], offsets[2]) ||
        !lumaWeights(to.colours.matrix, kr, kb))
        return false;
    bool const full = to.colours.fullRange;
    double const lumaScale = (full ? 255.0 : 219.0) / 255.0;
    double const chromaScale = (full ? 255.0 : 224.0) / 255.0;
    auto const fixed = [](double weight) {
        return int(weight * double(1 << kFixedShift) + (weight < 0 ? -0.5 : 0.5));
    };
    double const luma[3] = {kr, 1.0 - kr - kb, kb};
    int y[3];
    int cb[3];
    int cr[3];
    for (int i = 0; i < 3; ++i) {
        y[i] = fixed(luma[i] * lumaScale);
        // Cb = (B - Y) / (2 (1 - Kb)), Cr = (R - Y) / (2 (1 - Kr)).
        cb[i] = fixed(((i == 2 ? 1.0 : 0.0) - luma[i]) / (2.0 * (1.0 - kb)) * chromaScale);
        cr[i] = fixed(((i == 0 ? 1.0 : 0.0) - luma[i]) / (2.0 * (1.0 - kr)) * chromaScale);
    }
    // Each set of weights sums to what it must exactly, so that white and grey stay where they belong.
    y[1] = fixed(lumaScale) - y[0] - y[2];
    cb[1] = -cb[0] - cb[2];
    cr[1] = -cr[0] - cr[2];
    for (int i = 0; i < 3; ++i) {
        conversion.luma[offsets[i]] = std::int16_t(y[i]);
        conversion.blue[offsets[i]] = std::int16_t(cb[i]);
        conversion.red[offsets[i]] = std::int16_t(cr[i]);
    }
    conversion.lumaOffset = ((full ? 0 : 16) << kFixedShift) + (1 << (kFixedShift - 1));
    return true;
}

// Chroma comes from sums of four pixels: two bits more than one pixel's, and half a sample to round.
constexpr int kChromaShift = kFixedShift + 2;
constexpr int kChromaOffset = (128 << kChromaShift) + (1 << (kChromaShift - 1));

inline int weighed(std::int16_t const weights[4], int const values[4]) {
    return weights[0] * values[0] + weights[1] * values[1] + weights[2] * values[2] + weights[3] * values[3];
}

inline std::uint8_t clampSample(int value) {
    return std::uint8_t(std::clamp(value, 0, 255));
}

// One chroma sample and the luma of the four pixels it stands for, from column `x` on.
void convertBlock(RgbToYuv420 const& c, int x, std::uint8_t const* const rows[2],
                  std::uint8_t* const lumaRows[2], std::uint8_t* blueRow, std::uint8_t* redRow) {
    int sums[4] = {};
    for (int row = 0; row < 2; ++row) {
        for (int column : {x, x + 1}) {
            std::uint8_t const* pixel = rows[row] + std::ptrdiff_t(column) * 4;
            int const values[4] = {pixel[0], pixel[1], pixel[2], pixel[3]};
            for (int i = 0; i < 4; ++i)
                sums[i] += values[i];
            lumaRows[row][column] = std::uint8_t((weighed(c.luma, values) + c.lumaOffset) >> kFixedShift);
        }
    }
    blueRow[x / 2] = clampSample((weighed(c.blue, sums) + kChromaOffset) >> kChromaShift);
    redRow[x / 2] = clampSample((weighed(c.red, sums) + kChromaOffset) >> kChromaShift);
}

#if defined(__SSE2__)
// The sums of each two neighbouring 32-bit lanes of `a` and then of `b`: per pixel, the two halves
// of what _mm_madd_epi16 made of its four weighed bytes.
inline __m128i pairSums(__m128i a, __m128i b) {
    __m128 const af = _mm_castsi128_ps(a);
    __m128 const bf = _mm_castsi128_ps(b);
    __m128i const even = _mm_castps_si128(_mm_shuffle_ps(af, bf, _MM_SHUFFLE(2, 0, 2, 0)));
    __m128i const odd = _mm_castps_si128(_mm_shuffle_ps(af, bf, _MM_SHUFFLE(3, 1, 3, 1)));
    return _mm_add_epi32(even, odd);
}

// Eight pixels of each of two rows, from column `x`: eight luma samples a row, four of each chroma.
// The same arithmetic as convertBlock, to the same bytes.
inline void convertEight(__m128i lumaWeights, __m128i blueWeights, __m128i redWeights, __m128i lumaOffset,
                         __m128i chromaOffset, int x, std::uint8_t const* const rows[2],
                         std::uint8_t* const lumaRows[2], std::uint8_t* blueRow, std::uint8_t* redRow) {
    __m128i const zero = _mm_setzero_si128();
    // Per row, four vectors of two pixels each, a pixel's four bytes as 16-bit numbers.
    __m128i pixels[2][4];
    for (int row = 0; row < 2; ++row) {
        __m128i const first =
            _mm_loadu_si128(reinterpret_cast<__m128i const*>(rows[row] + std::ptrdiff_t(x) * 4));
        __m128i const second =
            _mm_loadu_si128(reinterpret_cast<__m128i const*>(rows[row] + std::ptrdiff_t(x) * 4 + 16));
        pixels[row][0] = _mm_unpacklo_epi8(first, zero);
        pixels[row][1] = _mm_unpackhi_epi8(first, zero);
        pixels[row][2] = _mm_unpacklo_epi8(second, zero);
        pixels[row][3] = _mm_unpackhi_epi8(second, zero);
        __m128i const low =
            _mm_srai_epi32(_mm_add_epi32(pairSums(_mm_madd_epi16(pixels[row][0], lumaWeights),
                                                  _mm_madd_epi16(pixels[row][1], lumaWeights)),
                                         lumaOffset),
                           kFixedShift);
        __m128i const high =
            _mm_srai_epi32(_mm_add_epi32(pairSums(_mm_madd_epi16(pixels[row][2], lumaWeights),
                                                  _mm_madd_epi16(pixels[row][3], lumaWeights)),
                                         lumaOffset),
                           kFixedShift);
        __m128i const luma = _mm_packus_epi16(_mm_packs_epi32(low, high), zero);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(lumaRows[row] + x), luma);
    }
    // Each two by two block: the two rows added, then each pixel of a pair added to its neighbour.
    __m128i blocks[4];
    for (int i = 0; i < 4; ++i) {
        __m128i const columns = _mm_add_epi16(pixels[0][i], pixels[1][i]);
        blocks[i] = _mm_add_epi16(columns, _mm_srli_si128(columns, 8));
    }
    __m128i const firstPair = _mm_unpacklo_epi64(blocks[0], blocks[1]);
    __m128i const secondPair = _mm_unpacklo_epi64(blocks[2], blocks[3]);
    auto const chroma = [&](__m128i weights) {
        __m128i const values = _mm_srai_epi32(
            _mm_add_epi32(pairSums(_mm_madd_epi16(firstPair, weights), _mm_madd_epi16(secondPair, weights)),
                          chromaOffset),
            kChromaShift);
        return _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(values, zero), zero));
    };
    int const blue = chroma(blueWeights);
    int const red = chroma(redWeights);
    std::memcpy(blueRow + x / 2, &blue, 4);
    std::memcpy(redRow + x / 2, &red, 4);
}
#endif

// Converts the pairs of rows from `firstPair` up to (not including) `endPair`.
void convertRows(RgbToYuv420 const& c, int width, std::uint8_t const* source, std::ptrdiff_t sourceStride,
                 std::uint8_t* const planes[], int const strides[], int firstPair, int endPair) {
#if defined(__SSE2__)
    auto const weights = [](std::int16_t const w[4]) {
        return _mm_setr_epi16(w[0], w[1], w[2], w[3], w[0], w[1], w[2], w[3]);
    };
    __m128i const lumaWeights = weights(c.luma);
    __m128i const blueWeights = weights(c.blue);
    __m128i const redWeights = weights(c.red);
    __m128i const lumaOffset = _mm_set1_epi32(c.lumaOffset);
    __m128i const chromaOffset = _mm_set1_epi32(kChromaOffset);
#endif
    for (int pair = firstPair; pair < endPair; ++pair) {
        int const top = pair * 2;
        int const bottom = top + 1;
        std::uint8_t const* const rows[2] = {source + sourceStride * top, source + sourceStride * bottom};
        std::uint8_t* const lumaRows[2] = {planes[0] + std::ptrdiff_t(strides[0]) * top,
                                           planes[0] + std::ptrdiff_t(strides[0]) * bottom};
        std::uint8_t* const blueRow = planes[1] + std::ptrdiff_t(strides[1]) * pair;
        std::uint8_t* const redRow = planes[2] + std::ptrdiff_t(strides[2]) * pair;
        int x = 0;
#if defined(__SSE2__)
        for (; x + 8 <= width; x += 8)
            convertEight(lumaWeights, blueWeights, redWeights, lumaOffset, chromaOffset, x, rows, lumaRows,
                         blueRow, redRow);
#endif
        for (; x < width; x += 2)
            convertBlock(c, x, rows, lumaRows, blueRow, redRow);
    }
}

// The whole picture, in bands of row pairs on `threads` threads when there are more than one. Each band
// writes rows and chroma samples of its own, so the result is the same on any number of threads.
void convertDirect(RgbToYuv420 const& c, PictureShape const& shape, std::uint8_t const* const fromPlanes[],
                   int const fromStrides[], std::uint8_t* const toPlanes[], int const toStrides[],
                   int threads) {
    int const pairs = shape.height / 2;
    int const bands = std::clamp(threads, 1, pairs);
    std::vector<std::thread> workers;
    workers.reserve(std::size_t(bands - 1));
    for (int band = 1; band < bands; ++band)
        workers.emplace_back(convertRows, std::cref(c), shape.width, fromPlanes[0],
                             std::ptrdiff_t(fromStrides[0]), toPlanes, toStrides, pairs * band / bands,
                             pairs * (band + 1) / bands);
    convertRows(c, shape.width, fromPlanes[0], fromStrides[0], toPlanes, toStrides, 0, pairs / bands);
    for (std::thread& worker : workers)
        worker.join();
}

void keepPlanes(void*, std::uint8_t*) {}

using ConverterFrame = std::unique_ptr<AVFrame, FrameFree>;

// A frame over planes that someone else owns, which the scaler may reference and never frees.
ConverterFrame frameOver(PictureShape const& shape, std::uint8_t* const planes[], int const strides[]) {
    ConverterFrame frame(av_frame_alloc());
    if (!frame)
        return nullptr;
    frame->width = shape.width;
    frame->height = shape.height;
    frame->format = shape.format;
    for (int i = 0; i < 4; ++i) {
        frame->data[i] = planes[i];
        frame->linesize[i] = strides[i];
    }
    frame->buf[0] = av_buffer_create(planes[0], 1, keepPlanes, nullptr, 0);
    if (!frame->buf[0])
        return nullptr;
    return frame;
}

} // namespace

bool isHighDefinition(int width, int height) {
    return width >= 1280 || height >= 720;
}

PictureColours coloursOf(AVFrame const& picture) {
    PictureColours colours = outputColours(picture.width, picture.height);
    if (isKnownMatrix(picture.colorspace))
        colours.matrix = picture.colorspace;
    colours.fullRange = picture.color_range == AVCOL_RANGE_JPEG ||
                        isFullRangeFormat(static_cast<AVPixelFormat>(picture.format));
    return colours;
}

PictureColours outputColours(int width, int height) {
    return PictureColours{isHighDefinition(width, height) ? AVCOL_SPC_BT709 : AVCOL_SPC_SMPTE170M, false};
}

bool PictureConverter::convert(PictureShape const& from, std::uint8_t const* const fromPlanes[],
                               int const fromStrides[], PictureShape const& to,
                               std::uint8_t* const toPlanes[], int const toStrides[]) {
    RgbToYuv420 direct;
    if (directConversion(from, to, direct)) {
        convertDirect(direct, from, fromPlanes, fromStrides, toPlanes, toStrides, m_threads);
        return true;
    }
    if (!m_scaler || !(from == m_from) || !(to == m_to)) {
        m_scaler.reset(makeScaler(from, to, m_threads));
        if (!m_scaler)
            return false;
        // RGB has no range of its own: giving it the YUV side's keeps the scaler from adding a range
        // conversion of its own on top of the matrix's.
        bool const fromRgb = isRgb(from.format);
        bool const toRgb = isRgb(to.format);
        PictureColours const fromColours = fromRgb && !toRgb ? to.colours : from.colours;
        PictureColours const toColours = toRgb && !fromRgb ? from.colours : to.colours;
        int const status = sws_setColorspaceDetails(
            m_scaler.get(), sws_getCoefficients(fromColours.matrix), fromColours.fullRange ? 1 : 0,
            sws_getCoefficients(toColours.matrix), toColours.fullRange ? 1 : 0, 0, 1 << 16, 1 << 16);
        if (status < 0) {
            m_scaler.reset();
            return false;
        }
        m_from = from;
        m_to = to;
    }
    if (m_threads <= 1) {
        sws_scale(m_scaler.get(), fromPlanes, fromStrides, 0, from.height, toPlanes, toStrides);
        return true;
    }
    ConverterFrame const source = frameOver(from, const_cast<std::uint8_t* const*>(fromPlanes), fromStrides);
    ConverterFrame const target = frameOver(to, toPlanes, toStrides);
    return source && target && sws_scale_frame(m_scaler.get(), target.get(), source.get()) >= 0;
}

bool isOpaqueYuv(AVFrame const& picture) {
    AVPixFmtDescriptor const* descriptor = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(picture.format));
    return descriptor != nullptr && descriptor->nb_components == 3 &&
           (descriptor->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_ALPHA | AV_PIX_FMT_FLAG_PAL |
                                 AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_BITSTREAM)) == 0;
}

AVFrame* YuvPictureFeed::frameFor(AVFrame const& picture, PictureColours const& colours,
                                  AVFrame& encoderFrame) {
    auto const format = static_cast<AVPixelFormat>(picture.format);
    PictureColours const given = coloursOf(picture);
    if (format == encoderFrame.format && given == colours && picture.width == encoderFrame.width &&
        picture.height == encoderFrame.height) {
        // The decoder's picture itself: the encoder takes its own reference to the planes.
        m_same.reset(av_frame_clone(&picture));
        if (!m_same)
            return nullptr;
        m_same->color_range = colours.fullRange ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
        m_same->colorspace = colours.matrix;
        // The picture alone: what the decoder attached (captions, film grain, ...) stays behind.
        while (m_same->nb_side_data > 0)
            av_frame_remove_side_data(m_same.get(), m_same->side_data[0]->type);
        return m_same.get();
    }
    if (av_frame_make_writable(&encoderFrame) < 0 ||
        !m_converter.convert(PictureShape{picture.width, picture.height, format, given}, picture.data,
                             picture.linesize,
                             PictureShape{encoderFrame.width, encoderFrame.height,
                                          static_cast<AVPixelFormat>(encoderFrame.format), colours},
                             encoderFrame.data, encoderFrame.linesize))
        return nullptr;
    return &encoderFrame;
}

} // namespace VtRenderLib::FFmpeg
