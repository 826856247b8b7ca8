#include "moviewriter/platform/PictureConverter.h"

#include "vtlog/Log.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <functional>
#include <mutex>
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
#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))
#include <immintrin.h>
#define VT_PICTURES_AVX2 1
#endif

namespace VtRenderLib::FFmpeg {

// Threads that convert the bands of one picture after another: band 0 on the caller's thread, each
// other band on a thread of its own that waits for the next picture in between. A thread started and
// joined for each band of each picture cost a drawn export seven thread starts a frame (the movie's
// pictures in five bands, the drawn frames in four), each one system calls and, on a busy machine, a
// wait to be scheduled before the picture could go on. Owned by one converter; one caller at a time.
class BandThreads {
public:
    explicit BandThreads(int bands) {
        m_threads.reserve(std::size_t(std::max(bands - 1, 0)));
        for (int band = 1; band < bands; ++band)
            m_threads.emplace_back([this, band] { serve(band); });
    }
    ~BandThreads() {
        {
            std::lock_guard<std::mutex> const lock(m_lock);
            m_stopping = true;
        }
        m_start.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }
    BandThreads(BandThreads const&) = delete;
    BandThreads& operator=(BandThreads const&) = delete;

    int bands() const { return int(m_threads.size()) + 1; }

    // Runs convert(band) for every band and returns once all have run.
    void run(std::function<void(int band)> const& convert) {
        {
            std::lock_guard<std::mutex> const lock(m_lock);
            m_convert = &convert;
            m_running = int(m_threads.size());
            ++m_round;
        }
        m_start.notify_all();
        convert(0);
        std::unique_lock<std::mutex> lock(m_lock);
        m_finished.wait(lock, [this] { return m_running == 0; });
        m_convert = nullptr;
    }

private:
    void serve(int band) {
        unsigned long long done = 0;
        for (;;) {
            std::function<void(int)> const* convert = nullptr;
            {
                std::unique_lock<std::mutex> lock(m_lock);
                m_start.wait(lock, [&] { return m_stopping || m_round != done; });
                if (m_stopping)
                    return;
                done = m_round;
                convert = m_convert;
            }
            (*convert)(band);
            bool last = false;
            {
                std::lock_guard<std::mutex> const lock(m_lock);
                last = --m_running == 0;
            }
            if (last)
                m_finished.notify_one();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_start;
    std::condition_variable m_finished;
    std::function<void(int)> const* m_convert = nullptr;
    unsigned long long m_round = 0;
    int m_running = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

void BandThreadsFree::operator()(BandThreads* threads) const {
    std::default_delete<BandThreads>()(threads);
}

namespace {

// Bicubic for any other scaling; exact rounding, and chroma interpolated to every pixel on the way out
// of 4:2:0 and taken from every pixel on the way in, instead of the nearest sample. At a picture's
// own size the filter only resamples the half-size chroma planes, and there too bicubic is kept: a
// linear filter converted a 1080p picture to RGB in half the time (2.3 ms against 4.7 on eight
// threads), but a coloured edge came back from YUV further from what was drawn (44.0 dB against 46.1),
// beyond what the exports take for the encoder's noise.
constexpr int kScalerFlags = SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT | SWS_FULL_CHR_H_INP;

// A picture made a quarter as wide and high or smaller (a timeline's thumbnail of a movie) is
// averaged over the pixels each of its own covers: bicubic's taps grow with the reduction, and a
// 1080p picture took 1.4 ms to become 50 x 28 against 0.5 ms averaged, a seventh of a thumbnail's cost.
constexpr int kReducingFlags = SWS_AREA | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT | SWS_FULL_CHR_H_INP;
constexpr int kLeastReduction = 4;

int scalerFlags(PictureShape const& from, PictureShape const& to) {
    bool const reduces =
        to.width * kLeastReduction <= from.width && to.height * kLeastReduction <= from.height;
    return reduces ? kReducingFlags : kScalerFlags;
}

char const* formatName(AVPixelFormat format) {
    char const* const name = av_get_pix_fmt_name(format);
    return name != nullptr ? name : "unknown";
}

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

// A scaler that works on `threads` threads of its own when there are more than one; null when the
// scaler refuses the shapes.
SwsContext* makeScaler(PictureShape const& from, PictureShape const& to, int threads) {
    // FFmpeg 5.1's threaded scaler keeps what it set up (about 53 KB for a 1200 x 1 picture) when it
    // refuses a pair of shapes; the one on one thread refuses the same shapes and frees it all, so it
    // is asked first. Asking costs about half a millisecond for a 1080p picture, once per shape.
    int const flags = scalerFlags(from, to);
    SwsContext* const single = sws_getContext(from.width, from.height, from.format, to.width, to.height,
                                              to.format, flags, nullptr, nullptr, nullptr);
    if (threads <= 1 || !single)
        return single;
    SwsContext* scaler = sws_alloc_context();
    if (!scaler)
        return single;
    bool const set = av_opt_set_int(scaler, "srcw", from.width, 0) >= 0 &&
                     av_opt_set_int(scaler, "srch", from.height, 0) >= 0 &&
                     av_opt_set_int(scaler, "src_format", from.format, 0) >= 0 &&
                     av_opt_set_int(scaler, "dstw", to.width, 0) >= 0 &&
                     av_opt_set_int(scaler, "dsth", to.height, 0) >= 0 &&
                     av_opt_set_int(scaler, "dst_format", to.format, 0) >= 0 &&
                     av_opt_set_int(scaler, "sws_flags", flags, 0) >= 0 &&
                     av_opt_set_int(scaler, "threads", threads, 0) >= 0;
    if (!set || sws_init_context(scaler, nullptr, nullptr) < 0) {
        // The shapes are converted on one thread then.
        sws_freeContext(scaler);
        return single;
    }
    sws_freeContext(single);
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

#if defined(VT_PICTURES_AVX2)
// Where the processor has them, the conversions at a picture's own size work sixteen pixels at a time
// in 256-bit vectors: the same integer arithmetic as the eight at a time, so the bytes are the same. A
// drawn export converts every picture of its movies out of YUV and every frame it draws into it: out
// of YUV, eight at a time took a third of the CPU that x264's trellis took in a 1080p export with a
// callout, sixteen a fifth. Each function returns how far it went; the narrower loops take the rest.
bool hasWideVectors() {
    static bool const wide = __builtin_cpu_supports("avx2");
    return wide;
}

#define VT_WIDE __attribute__((target("avx2")))

// The 256-bit instructions work in two 128-bit halves: the low halves of `a` and `b`, and their high
// halves.
VT_WIDE inline __m256i lowHalves(__m256i a, __m256i b) {
    return _mm256_permute2x128_si256(a, b, 0x20);
}
VT_WIDE inline __m256i highHalves(__m256i a, __m256i b) {
    return _mm256_permute2x128_si256(a, b, 0x31);
}

VT_WIDE inline __m256i widePairSums(__m256i a, __m256i b) {
    __m256 const af = _mm256_castsi256_ps(a);
    __m256 const bf = _mm256_castsi256_ps(b);
    __m256i const even = _mm256_castps_si256(_mm256_shuffle_ps(af, bf, _MM_SHUFFLE(2, 0, 2, 0)));
    __m256i const odd = _mm256_castps_si256(_mm256_shuffle_ps(af, bf, _MM_SHUFFLE(3, 1, 3, 1)));
    return _mm256_add_epi32(even, odd);
}

// A pixel's four weights, for each of eight pixels.
VT_WIDE inline __m256i wideWeights(std::int16_t const w[4]) {
    return _mm256_setr_epi16(w[0], w[1], w[2], w[3], w[0], w[1], w[2], w[3], w[0], w[1], w[2], w[3], w[0],
                             w[1], w[2], w[3]);
}

// Sixteen pixels of each of two rows at a time, from column 0: each half of the vectors works on
// eight of them as convertEight does.
VT_WIDE int intoYuvSixteens(RgbToYuv420 const& c, int width, std::uint8_t const* const rows[2],
                            std::uint8_t* const lumaRows[2], std::uint8_t* blueRow, std::uint8_t* redRow) {
    __m256i const lumaWeights = wideWeights(c.luma);
    __m256i const blueWeights = wideWeights(c.blue);
    __m256i const redWeights = wideWeights(c.red);
    __m256i const lumaOffset = _mm256_set1_epi32(c.lumaOffset);
    __m256i const chromaOffset = _mm256_set1_epi32(kChromaOffset);
    __m256i const zero = _mm256_setzero_si256();
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        __m256i pixels[2][4];
        for (int row = 0; row < 2; ++row) {
            std::uint8_t const* const at = rows[row] + std::ptrdiff_t(x) * 4;
            __m256i const left = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(at));
            __m256i const right = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(at + 32));
            // Pixels 0-3 and 8-11, then 4-7 and 12-15: each half holds the eight of its own.
            __m256i const first = lowHalves(left, right);
            __m256i const second = highHalves(left, right);
            pixels[row][0] = _mm256_unpacklo_epi8(first, zero);
            pixels[row][1] = _mm256_unpackhi_epi8(first, zero);
            pixels[row][2] = _mm256_unpacklo_epi8(second, zero);
            pixels[row][3] = _mm256_unpackhi_epi8(second, zero);
            __m256i const low = _mm256_srai_epi32(
                _mm256_add_epi32(widePairSums(_mm256_madd_epi16(pixels[row][0], lumaWeights),
                                              _mm256_madd_epi16(pixels[row][1], lumaWeights)),
                                 lumaOffset),
                kFixedShift);
            __m256i const high = _mm256_srai_epi32(
                _mm256_add_epi32(widePairSums(_mm256_madd_epi16(pixels[row][2], lumaWeights),
                                              _mm256_madd_epi16(pixels[row][3], lumaWeights)),
                                 lumaOffset),
                kFixedShift);
            // Each half's luma in its low eight bytes; the two brought together.
            __m256i const luma = _mm256_packus_epi16(_mm256_packs_epi32(low, high), zero);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(lumaRows[row] + x),
                             _mm256_castsi256_si128(_mm256_permute4x64_epi64(luma, _MM_SHUFFLE(3, 1, 2, 0))));
        }
        __m256i blocks[4];
        for (int i = 0; i < 4; ++i) {
            __m256i const columns = _mm256_add_epi16(pixels[0][i], pixels[1][i]);
            blocks[i] = _mm256_add_epi16(columns, _mm256_srli_si256(columns, 8));
        }
        __m256i const firstPair = _mm256_unpacklo_epi64(blocks[0], blocks[1]);
        __m256i const secondPair = _mm256_unpacklo_epi64(blocks[2], blocks[3]);
        for (int plane = 0; plane < 2; ++plane) {
            __m256i const w = plane == 0 ? blueWeights : redWeights;
            __m256i const values =
                _mm256_srai_epi32(_mm256_add_epi32(widePairSums(_mm256_madd_epi16(firstPair, w),
                                                                _mm256_madd_epi16(secondPair, w)),
                                                   chromaOffset),
                                  kChromaShift);
            __m256i const bytes = _mm256_packus_epi16(_mm256_packs_epi32(values, zero), zero);
            int const low = _mm_cvtsi128_si32(_mm256_castsi256_si128(bytes));
            int const high = _mm_cvtsi128_si32(_mm256_extracti128_si256(bytes, 1));
            std::uint8_t* const out = (plane == 0 ? blueRow : redRow) + x / 2;
            std::memcpy(out, &low, 4);
            std::memcpy(out + 4, &high, 4);
        }
    }
    return x;
}
#else
bool hasWideVectors() {
    return false;
}
#endif

// Converts the pairs of rows from `firstPair` up to (not including) `endPair`.
void convertRows(RgbToYuv420 const& c, int width, std::uint8_t const* source, std::ptrdiff_t sourceStride,
                 std::uint8_t* const planes[], int const strides[], int firstPair, int endPair) {
    [[maybe_unused]] bool const wide = hasWideVectors();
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
#if defined(VT_PICTURES_AVX2)
        if (wide)
            x = intoYuvSixteens(c, width, rows, lumaRows, blueRow, redRow);
#endif
#if defined(__SSE2__)
        for (; x + 8 <= width; x += 8)
            convertEight(lumaWeights, blueWeights, redWeights, lumaOffset, chromaOffset, x, rows, lumaRows,
                         blueRow, redRow);
#endif
        for (; x < width; x += 2)
            convertBlock(c, x, rows, lumaRows, blueRow, redRow);
    }
}

// The whole picture, in bands of row pairs on the converter's threads when there are more than one.
// Each band writes rows and chroma samples of its own, so the result is the same on any number of
// threads.
void convertDirect(RgbToYuv420 const& c, PictureShape const& shape, std::uint8_t const* const fromPlanes[],
                   int const fromStrides[], std::uint8_t* const toPlanes[], int const toStrides[],
                   BandThreads* threads) {
    int const pairs = shape.height / 2;
    int const bands = threads ? std::min(threads->bands(), pairs) : 1;
    auto const convert = [&](int band) {
        if (band < bands)
            convertRows(c, shape.width, fromPlanes[0], fromStrides[0], toPlanes, toStrides,
                        pairs * band / bands, pairs * (band + 1) / bands);
    };
    if (threads && bands > 1)
        threads->run(convert);
    else
        convert(0);
}

// A movie's 4:2:0 picture shown at its own size takes a path of its own too: the chroma planes are
// brought up to every pixel with a four-tap cubic filter, each sample centred on the two by two block
// it stands for (as the scaler and the way into YUV put it), and each pixel's colour then follows from
// its luma and chroma in fixed point with rounding, eight pixels at a time. The scaler's accurate
// bicubic conversion out of YUV cost a compositing export, which draws every picture of its movies,
// more than the encoder; a linear filter would be cheaper still, but blurs coloured edges beyond what
// the exports take for the encoder's noise.
constexpr int kOutShift = 14;

struct Yuv420ToRgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    // Scaled by 2^kOutShift: luma to R, G and B; the blue difference to G and B; the red difference to
    // R and G. The differences come with two bits more than a sample (see upsampleChroma).
    int luma = 0;
    int blueToGreen = 0;
    int blueToBlue = 0;
    int redToRed = 0;
    int redToGreen = 0;
    int lumaBlack = 0;
};

// The direct conversion out of YUV, when the shapes are ones it takes: even sizes as the other way.
bool directConversion(PictureShape const& from, PictureShape const& to, Yuv420ToRgb& conversion) {
    double kr = 0;
    double kb = 0;
    if (from.format != AV_PIX_FMT_YUV420P || from.width != to.width || from.height != to.height ||
        from.width <= 0 || from.height <= 0 || from.width % 2 != 0 || from.height % 2 != 0 ||
        !colourOffsets(to.format, conversion.red, conversion.green, conversion.blue) ||
        !lumaWeights(from.colours.matrix, kr, kb))
        return false;
    bool const full = from.colours.fullRange;
    double const lumaScale = 255.0 / (full ? 255.0 : 219.0);
    double const chromaScale = 255.0 / (full ? 255.0 : 224.0) / 4.0;
    double const kg = 1.0 - kr - kb;
    auto const fixed = [](double weight) {
        return int(weight * double(1 << kOutShift) + (weight < 0 ? -0.5 : 0.5));
    };
    conversion.luma = fixed(lumaScale);
    conversion.blueToBlue = fixed(2.0 * (1.0 - kb) * chromaScale);
    conversion.blueToGreen = fixed(-2.0 * kb * (1.0 - kb) / kg * chromaScale);
    conversion.redToRed = fixed(2.0 * (1.0 - kr) * chromaScale);
    conversion.redToGreen = fixed(-2.0 * kr * (1.0 - kr) / kg * chromaScale);
    conversion.lumaBlack = full ? 0 : 16;
    return true;
}

// The cubic filter's taps, scaled by 128, for a point three quarters of a sample past the second of four
// samples, and for one a quarter past it.
constexpr std::int16_t kThreeQuarterTaps[4] = {-3, 29, 111, -9};
constexpr std::int16_t kQuarterTaps[4] = {-9, 111, 29, -3};
// Down the rows the sums keep five bits more than a sample (they fit 16 bits); across, what is kept
// has two bits more than a sample.
constexpr int kDownShift = 2;
constexpr int kAcrossShift = 14 - kDownShift - 2;

inline int downSum(std::int16_t const taps[4], std::uint8_t const* const rows[4], int x) {
    return (taps[0] * rows[0][x] + taps[1] * rows[1][x] + taps[2] * rows[2][x] + taps[3] * rows[3][x] +
            (1 << (kDownShift - 1))) >>
           kDownShift;
}

inline int acrossSum(std::int16_t const taps[4], std::int16_t const* c) {
    return (taps[0] * c[0] + taps[1] * c[1] + taps[2] * c[2] + taps[3] * c[3] + (1 << (kAcrossShift - 1))) >>
           kAcrossShift;
}

#if defined(VT_PICTURES_AVX2)
VT_WIDE inline __m256i wideSixteenBytes(std::uint8_t const* bytes) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<__m128i const*>(bytes)));
}

VT_WIDE inline __m256i wideSixteenWords(std::int16_t const* words) {
    return _mm256_loadu_si256(reinterpret_cast<__m256i const*>(words));
}

VT_WIDE inline __m256i widePair(int a, int b) {
    return _mm256_set1_epi32(int(std::uint16_t(a)) | int(std::uint32_t(std::uint16_t(b)) << 16));
}

// Two sums of pairs of words with their taps, the half added, shifted down.
VT_WIDE inline __m256i wideSum(__m256i first, __m256i firstTaps, __m256i second, __m256i secondTaps,
                               __m256i half, int shift) {
    return _mm256_srai_epi32(_mm256_add_epi32(_mm256_add_epi32(_mm256_madd_epi16(first, firstTaps),
                                                               _mm256_madd_epi16(second, secondTaps)),
                                              half),
                             shift);
}

VT_WIDE int downSixteens(std::uint8_t const* const rows[4], std::int16_t const taps[4], int chromaWidth,
                         std::int16_t* down) {
    __m256i const taps01 = widePair(taps[0], taps[1]);
    __m256i const taps23 = widePair(taps[2], taps[3]);
    __m256i const downHalf = _mm256_set1_epi32(1 << (kDownShift - 1));
    int x = 0;
    for (; x + 16 <= chromaWidth; x += 16) {
        __m256i const r0 = wideSixteenBytes(rows[0] + x);
        __m256i const r1 = wideSixteenBytes(rows[1] + x);
        __m256i const r2 = wideSixteenBytes(rows[2] + x);
        __m256i const r3 = wideSixteenBytes(rows[3] + x);
        // Within each half its first four samples, then its last four; the pack puts them in order.
        __m256i const low = wideSum(_mm256_unpacklo_epi16(r0, r1), taps01, _mm256_unpacklo_epi16(r2, r3),
                                    taps23, downHalf, kDownShift);
        __m256i const high = wideSum(_mm256_unpackhi_epi16(r0, r1), taps01, _mm256_unpackhi_epi16(r2, r3),
                                     taps23, downHalf, kDownShift);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(down + x), _mm256_packs_epi32(low, high));
    }
    return x;
}

// The chroma across a row, sixteen samples (thirty-two pixels) at a time; `down` already has its
// margins.
VT_WIDE int acrossSixteens(std::int16_t const* down, int chromaWidth, std::int16_t* out) {
    __m256i const even01 = widePair(kThreeQuarterTaps[0], kThreeQuarterTaps[1]);
    __m256i const even23 = widePair(kThreeQuarterTaps[2], kThreeQuarterTaps[3]);
    __m256i const odd01 = widePair(kQuarterTaps[0], kQuarterTaps[1]);
    __m256i const odd23 = widePair(kQuarterTaps[2], kQuarterTaps[3]);
    __m256i const acrossHalf = _mm256_set1_epi32(1 << (kAcrossShift - 1));
    int k = 0;
    for (; k + 16 <= chromaWidth; k += 16) {
        std::int16_t const* c = down + k - 2;
        __m256i const a = wideSixteenWords(c);
        __m256i const b = wideSixteenWords(c + 1);
        __m256i const d = wideSixteenWords(c + 2);
        __m256i const e = wideSixteenWords(c + 3);
        __m256i const f = wideSixteenWords(c + 4);
        // Samples 0-3 and 8-11 of the sixteen, then 4-7 and 12-15, each half on its own.
        __m256i const evenLow = wideSum(_mm256_unpacklo_epi16(a, b), even01, _mm256_unpacklo_epi16(d, e),
                                        even23, acrossHalf, kAcrossShift);
        __m256i const oddLow = wideSum(_mm256_unpacklo_epi16(b, d), odd01, _mm256_unpacklo_epi16(e, f), odd23,
                                       acrossHalf, kAcrossShift);
        __m256i const evenHigh = wideSum(_mm256_unpackhi_epi16(a, b), even01, _mm256_unpackhi_epi16(d, e),
                                         even23, acrossHalf, kAcrossShift);
        __m256i const oddHigh = wideSum(_mm256_unpackhi_epi16(b, d), odd01, _mm256_unpackhi_epi16(e, f),
                                        odd23, acrossHalf, kAcrossShift);
        // Pixels 0-7 and 16-23, then 8-15 and 24-31.
        __m256i const low = _mm256_packs_epi32(_mm256_unpacklo_epi32(evenLow, oddLow),
                                               _mm256_unpackhi_epi32(evenLow, oddLow));
        __m256i const high = _mm256_packs_epi32(_mm256_unpacklo_epi32(evenHigh, oddHigh),
                                                _mm256_unpackhi_epi32(evenHigh, oddHigh));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * k), lowHalves(low, high));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * k + 16), highHalves(low, high));
    }
    return k;
}

// One colour of sixteen pixels from luma and one difference with their weights, and the other
// difference weighed against 1 with the half (or the half alone when there is none); its bytes in
// order in the low eight of each half.
VT_WIDE inline __m256i wideColour(__m256i y, __m256i difference, __m256i lumaAnd, __m256i const* other,
                                  __m256i otherTaps, __m256i halfOnly) {
    __m256i const one = _mm256_set1_epi16(1);
    __m256i low = _mm256_madd_epi16(_mm256_unpacklo_epi16(y, difference), lumaAnd);
    __m256i high = _mm256_madd_epi16(_mm256_unpackhi_epi16(y, difference), lumaAnd);
    if (other) {
        low = _mm256_add_epi32(low, _mm256_madd_epi16(_mm256_unpacklo_epi16(*other, one), otherTaps));
        high = _mm256_add_epi32(high, _mm256_madd_epi16(_mm256_unpackhi_epi16(*other, one), otherTaps));
    } else {
        low = _mm256_add_epi32(low, halfOnly);
        high = _mm256_add_epi32(high, halfOnly);
    }
    __m256i const words =
        _mm256_packs_epi32(_mm256_srai_epi32(low, kOutShift), _mm256_srai_epi32(high, kOutShift));
    return _mm256_packus_epi16(words, _mm256_setzero_si256());
}

VT_WIDE int rgbSixteens(Yuv420ToRgb const& c, std::uint8_t const* luma, std::int16_t const* blue,
                        std::int16_t const* red, int width, std::uint8_t* out) {
    __m256i const zero = _mm256_setzero_si256();
    __m256i const black = _mm256_set1_epi16(std::int16_t(c.lumaBlack));
    __m256i const chromaZero = _mm256_set1_epi16(512);
    int const half = 1 << (kOutShift - 1);
    __m256i const lumaRed = widePair(c.luma, c.redToRed);
    __m256i const lumaBlue = widePair(c.luma, c.blueToBlue);
    __m256i const lumaBlueToGreen = widePair(c.luma, c.blueToGreen);
    __m256i const redToGreenHalf = widePair(c.redToGreen, half);
    __m256i const halfOnly = _mm256_set1_epi32(half);
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        __m256i const y = _mm256_sub_epi16(wideSixteenBytes(luma + x), black);
        __m256i const cb = _mm256_sub_epi16(wideSixteenWords(blue + x), chromaZero);
        __m256i const cr = _mm256_sub_epi16(wideSixteenWords(red + x), chromaZero);
        __m256i channels[4];
        channels[c.red] = wideColour(y, cr, lumaRed, nullptr, zero, halfOnly);
        channels[c.green] = wideColour(y, cb, lumaBlueToGreen, &cr, redToGreenHalf, halfOnly);
        channels[c.blue] = wideColour(y, cb, lumaBlue, nullptr, zero, halfOnly);
        channels[6 - c.red - c.green - c.blue] = _mm256_set1_epi8(char(255));
        __m256i const first = _mm256_unpacklo_epi8(channels[0], channels[1]);
        __m256i const second = _mm256_unpacklo_epi8(channels[2], channels[3]);
        // Pixels 0-3 and 8-11, then 4-7 and 12-15.
        __m256i const low = _mm256_unpacklo_epi16(first, second);
        __m256i const high = _mm256_unpackhi_epi16(first, second);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + std::ptrdiff_t(x) * 4), lowHalves(low, high));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + std::ptrdiff_t(x) * 4 + 32),
                            highHalves(low, high));
    }
    return x;
}

#undef VT_WIDE
#endif

// One picture row's chroma at every pixel (`out`, `width` of them), from the four chroma rows around it
// filtered down, then across. `column` holds the chroma width and four places of margin on each side,
// into which the edge columns are repeated.
void upsampleChroma(std::uint8_t const* const rows[4], std::int16_t const taps[4], int chromaWidth,
                    std::int16_t* column, std::int16_t* out, [[maybe_unused]] bool wide) {
    std::int16_t* const down = column + 4;
    int x = 0;
#if defined(VT_PICTURES_AVX2)
    if (wide)
        x = downSixteens(rows, taps, chromaWidth, down);
#endif
#if defined(__SSE2__)
    __m128i const zero = _mm_setzero_si128();
    __m128i const taps01 =
        _mm_set1_epi32(int(std::uint16_t(taps[0])) | int(std::uint32_t(std::uint16_t(taps[1])) << 16));
    __m128i const taps23 =
        _mm_set1_epi32(int(std::uint16_t(taps[2])) | int(std::uint32_t(std::uint16_t(taps[3])) << 16));
    __m128i const downHalf = _mm_set1_epi32(1 << (kDownShift - 1));
    for (; x + 8 <= chromaWidth; x += 8) {
        __m128i const r0 =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<__m128i const*>(rows[0] + x)), zero);
        __m128i const r1 =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<__m128i const*>(rows[1] + x)), zero);
        __m128i const r2 =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<__m128i const*>(rows[2] + x)), zero);
        __m128i const r3 =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<__m128i const*>(rows[3] + x)), zero);
        __m128i const low =
            _mm_srai_epi32(_mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(r0, r1), taps01),
                                                       _mm_madd_epi16(_mm_unpacklo_epi16(r2, r3), taps23)),
                                         downHalf),
                           kDownShift);
        __m128i const high =
            _mm_srai_epi32(_mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(r0, r1), taps01),
                                                       _mm_madd_epi16(_mm_unpackhi_epi16(r2, r3), taps23)),
                                         downHalf),
                           kDownShift);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(down + x), _mm_packs_epi32(low, high));
    }
#endif
    for (; x < chromaWidth; ++x)
        down[x] = std::int16_t(downSum(taps, rows, x));
    for (int i = 1; i <= 4; ++i) {
        down[-i] = down[0];
        down[chromaWidth - 1 + i] = down[chromaWidth - 1];
    }
    // Pixel 2k sits a quarter sample before chroma sample k (between k - 1 and k), pixel 2k + 1 a
    // quarter after it.
    int k = 0;
#if defined(VT_PICTURES_AVX2)
    if (wide)
        k = acrossSixteens(down, chromaWidth, out);
#endif
#if defined(__SSE2__)
    auto const pairTaps = [](std::int16_t a, std::int16_t b) {
        return _mm_set1_epi32(int(std::uint16_t(a)) | int(std::uint32_t(std::uint16_t(b)) << 16));
    };
    __m128i const even01 = pairTaps(kThreeQuarterTaps[0], kThreeQuarterTaps[1]);
    __m128i const even23 = pairTaps(kThreeQuarterTaps[2], kThreeQuarterTaps[3]);
    __m128i const odd01 = pairTaps(kQuarterTaps[0], kQuarterTaps[1]);
    __m128i const odd23 = pairTaps(kQuarterTaps[2], kQuarterTaps[3]);
    __m128i const acrossHalf = _mm_set1_epi32(1 << (kAcrossShift - 1));
    for (; k + 4 <= chromaWidth; k += 4) {
        std::int16_t const* c = down + k - 2;
        __m128i const a = _mm_loadu_si128(reinterpret_cast<__m128i const*>(c));
        __m128i const b = _mm_loadu_si128(reinterpret_cast<__m128i const*>(c + 1));
        __m128i const d = _mm_loadu_si128(reinterpret_cast<__m128i const*>(c + 2));
        __m128i const e = _mm_loadu_si128(reinterpret_cast<__m128i const*>(c + 3));
        __m128i const f = _mm_loadu_si128(reinterpret_cast<__m128i const*>(c + 4));
        __m128i const even =
            _mm_srai_epi32(_mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(a, b), even01),
                                                       _mm_madd_epi16(_mm_unpacklo_epi16(d, e), even23)),
                                         acrossHalf),
                           kAcrossShift);
        __m128i const odd =
            _mm_srai_epi32(_mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(b, d), odd01),
                                                       _mm_madd_epi16(_mm_unpacklo_epi16(e, f), odd23)),
                                         acrossHalf),
                           kAcrossShift);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * k),
                         _mm_packs_epi32(_mm_unpacklo_epi32(even, odd), _mm_unpackhi_epi32(even, odd)));
    }
#endif
    for (; k < chromaWidth; ++k) {
        out[2 * k] = std::int16_t(acrossSum(kThreeQuarterTaps, down + k - 2));
        out[2 * k + 1] = std::int16_t(acrossSum(kQuarterTaps, down + k - 1));
    }
}

// One pixel's colour bytes, the same arithmetic as the eight at a time below.
inline void writePixel(Yuv420ToRgb const& c, int luma, int blue, int red, std::uint8_t* pixel) {
    int const y = c.luma * (luma - c.lumaBlack) + (1 << (kOutShift - 1));
    int const cb = blue - 512;
    int const cr = red - 512;
    pixel[c.red] = clampSample((y + c.redToRed * cr) >> kOutShift);
    pixel[c.green] = clampSample((y + c.blueToGreen * cb + c.redToGreen * cr) >> kOutShift);
    pixel[c.blue] = clampSample((y + c.blueToBlue * cb) >> kOutShift);
    pixel[6 - c.red - c.green - c.blue] = 255;
}

void writeRgbRow(Yuv420ToRgb const& c, std::uint8_t const* luma, std::int16_t const* blue,
                 std::int16_t const* red, int width, std::uint8_t* out, [[maybe_unused]] bool wide) {
    int x = 0;
#if defined(VT_PICTURES_AVX2)
    if (wide)
        x = rgbSixteens(c, luma, blue, red, width, out);
#endif
#if defined(__SSE2__)
    auto const pair = [](int a, int b) {
        return _mm_set1_epi32(int(std::uint16_t(a)) | int(std::uint32_t(std::uint16_t(b)) << 16));
    };
    __m128i const zero = _mm_setzero_si128();
    __m128i const black = _mm_set1_epi16(std::int16_t(c.lumaBlack));
    __m128i const chromaZero = _mm_set1_epi16(512);
    __m128i const one = _mm_set1_epi16(1);
    int const half = 1 << (kOutShift - 1);
    // Each colour as two sums of pairs: (luma, one difference) and (the other difference, 1).
    __m128i const lumaRed = pair(c.luma, c.redToRed);
    __m128i const lumaBlue = pair(c.luma, c.blueToBlue);
    __m128i const lumaBlueToGreen = pair(c.luma, c.blueToGreen);
    __m128i const redToGreenHalf = pair(c.redToGreen, half);
    __m128i const halfOnly = _mm_set1_epi32(half);
    for (; x + 8 <= width; x += 8) {
        __m128i const y = _mm_sub_epi16(
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<__m128i const*>(luma + x)), zero), black);
        __m128i const cb =
            _mm_sub_epi16(_mm_loadu_si128(reinterpret_cast<__m128i const*>(blue + x)), chromaZero);
        __m128i const cr =
            _mm_sub_epi16(_mm_loadu_si128(reinterpret_cast<__m128i const*>(red + x)), chromaZero);
        auto const colour = [&](__m128i lumaAnd, __m128i difference, __m128i const* other,
                                __m128i otherTaps) {
            __m128i low = _mm_madd_epi16(_mm_unpacklo_epi16(y, difference), lumaAnd);
            __m128i high = _mm_madd_epi16(_mm_unpackhi_epi16(y, difference), lumaAnd);
            if (other) {
                low = _mm_add_epi32(low, _mm_madd_epi16(_mm_unpacklo_epi16(*other, one), otherTaps));
                high = _mm_add_epi32(high, _mm_madd_epi16(_mm_unpackhi_epi16(*other, one), otherTaps));
            } else {
                low = _mm_add_epi32(low, halfOnly);
                high = _mm_add_epi32(high, halfOnly);
            }
            __m128i const words =
                _mm_packs_epi32(_mm_srai_epi32(low, kOutShift), _mm_srai_epi32(high, kOutShift));
            return _mm_packus_epi16(words, zero);
        };
        __m128i channels[4];
        channels[c.red] = colour(lumaRed, cr, nullptr, zero);
        channels[c.green] = colour(lumaBlueToGreen, cb, &cr, redToGreenHalf);
        channels[c.blue] = colour(lumaBlue, cb, nullptr, zero);
        channels[6 - c.red - c.green - c.blue] = _mm_set1_epi8(char(255));
        __m128i const first = _mm_unpacklo_epi8(channels[0], channels[1]);
        __m128i const second = _mm_unpacklo_epi8(channels[2], channels[3]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + std::ptrdiff_t(x) * 4),
                         _mm_unpacklo_epi16(first, second));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + std::ptrdiff_t(x) * 4 + 16),
                         _mm_unpackhi_epi16(first, second));
    }
#endif
    for (; x < width; ++x)
        writePixel(c, luma[x], blue[x], red[x], out + std::ptrdiff_t(x) * 4);
}

inline std::uint8_t const* chromaRow(std::uint8_t const* plane, int stride, int y, int height) {
    return plane + std::ptrdiff_t(stride) * std::clamp(y, 0, height - 1);
}

// Converts the picture rows from `firstRow` up to (not including) `endRow`.
void convertRowsOut(Yuv420ToRgb const& c, PictureShape const& shape, std::uint8_t const* const planes[],
                    int const strides[], std::uint8_t* out, std::ptrdiff_t outStride, int firstRow,
                    int endRow) {
    int const chromaWidth = shape.width / 2;
    int const chromaHeight = shape.height / 2;
    bool const wide = hasWideVectors();
    // Eight more at each end: the margin of the filter across and room for whole vectors.
    std::vector<std::int16_t> column(std::size_t(chromaWidth) + 16);
    std::vector<std::int16_t> blue(std::size_t(shape.width) + 8);
    std::vector<std::int16_t> red(std::size_t(shape.width) + 8);
    for (int y = firstRow; y < endRow; ++y) {
        // Row 2j sits a quarter chroma row before chroma row j, row 2j + 1 a quarter after it.
        int const j = y / 2;
        int const first = y % 2 == 0 ? j - 2 : j - 1;
        std::int16_t const* const taps = y % 2 == 0 ? kThreeQuarterTaps : kQuarterTaps;
        for (int plane = 1; plane <= 2; ++plane) {
            std::uint8_t const* const rows[4] = {
                chromaRow(planes[plane], strides[plane], first, chromaHeight),
                chromaRow(planes[plane], strides[plane], first + 1, chromaHeight),
                chromaRow(planes[plane], strides[plane], first + 2, chromaHeight),
                chromaRow(planes[plane], strides[plane], first + 3, chromaHeight)};
            upsampleChroma(rows, taps, chromaWidth, column.data(), plane == 1 ? blue.data() : red.data(),
                           wide);
        }
        writeRgbRow(c, planes[0] + std::ptrdiff_t(strides[0]) * y, blue.data(), red.data(), shape.width,
                    out + outStride * y, wide);
    }
}

// The whole picture, in bands of rows on the converter's threads when there are more than one.
void convertDirect(Yuv420ToRgb const& c, PictureShape const& shape, std::uint8_t const* const fromPlanes[],
                   int const fromStrides[], std::uint8_t* const toPlanes[], int const toStrides[],
                   BandThreads* threads) {
    int const bands = threads ? std::min(threads->bands(), shape.height) : 1;
    auto const convert = [&](int band) {
        if (band < bands)
            convertRowsOut(c, shape, fromPlanes, fromStrides, toPlanes[0], toStrides[0],
                           shape.height * band / bands, shape.height * (band + 1) / bands);
    };
    if (threads && bands > 1)
        threads->run(convert);
    else
        convert(0);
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
    auto const bands = [this] {
        if (!m_bands && m_threads > 1)
            m_bands.reset(std::make_unique<BandThreads>(m_threads).release());
        return m_bands.get();
    };
    RgbToYuv420 intoYuv;
    if (directConversion(from, to, intoYuv)) {
        convertDirect(intoYuv, from, fromPlanes, fromStrides, toPlanes, toStrides, bands());
        return true;
    }
    Yuv420ToRgb outOfYuv;
    if (directConversion(from, to, outOfYuv)) {
        convertDirect(outOfYuv, from, fromPlanes, fromStrides, toPlanes, toStrides, bands());
        return true;
    }
    if (!m_scaler || !(from == m_from) || !(to == m_to)) {
        // Every picture of a stream has the shape of the one before: a shape the scaler refused is
        // refused again without asking it once more for each picture.
        if (m_refused && from == m_refusedFrom && to == m_refusedTo)
            return false;
        auto const refuse = [&] {
            VtLog::warn("pictures of ", from.width, " x ", from.height, " ", formatName(from.format),
                        " cannot be converted to ", to.width, " x ", to.height, " ", formatName(to.format),
                        ": the scaler refuses them");
            m_scaler.reset();
            m_refused = true;
            m_refusedFrom = from;
            m_refusedTo = to;
            return false;
        };
        m_scaler.reset(makeScaler(from, to, m_threads));
        if (!m_scaler)
            return refuse();
        // RGB has no range of its own: giving it the YUV side's keeps the scaler from adding a range
        // conversion of its own on top of the matrix's.
        bool const fromRgb = isRgb(from.format);
        bool const toRgb = isRgb(to.format);
        PictureColours const fromColours = fromRgb && !toRgb ? to.colours : from.colours;
        PictureColours const toColours = toRgb && !fromRgb ? from.colours : to.colours;
        int const status = sws_setColorspaceDetails(
            m_scaler.get(), sws_getCoefficients(fromColours.matrix), fromColours.fullRange ? 1 : 0,
            sws_getCoefficients(toColours.matrix), toColours.fullRange ? 1 : 0, 0, 1 << 16, 1 << 16);
        if (status < 0)
            return refuse();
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
