// What a compositing export spends on colour: each picture of its movie comes out of the decoder's
// 4:2:0 YUV into B, G, R, A rows (bottom row first, as textures take them), is drawn over (a callout),
// and the drawn 1080p frame goes back into 4:2:0 for libx264 at the exporter's settings (preset
// "faster", high profile, two B-frames, one quantiser, every core). Both ways of converting run in the
// same process, round after round:
//   today: the scaler as every picture went until now (bicubic, exact rounding, chroma from and to
//          every pixel, on eight threads out of YUV and four into it);
//   ours:  PictureConverter, as the movie decoder and the encoder convert now.
// BM_DrawnFramesIntoH264: after a warm-up, three rounds of 60 frames each way, the order turning each
// round; in each, the frames are converted (each conversion measured alone) and then encoded. Reported,
// as medians: CPU milliseconds a frame of each conversion ("today_out_of_yuv_ms", "ours_out_of_yuv_ms",
// "today_into_yuv_ms", "ours_into_yuv_ms") and of both against today's ("convert_x_today"), of the
// encoder ("today_encode_ms", "ours_encode_ms"), of conversions and encoding together ("cpu_x_today"),
// the whole compositing export's CPU against today's worked out from the shares its profile gave the
// scaler (37 %) and the encoder (40 %) ("export_cpu_x_today", goal 0.7 or less), and how the frame
// shows after the whole road and a player's conversion out of YUV, as PSNR against the drawn frame
// ("today_psnr_dB", "ours_psnr_dB"; goal: ours within 0.5 dB of today's) and against each other
// ("ours_vs_today_psnr_dB"); the machine's load average.
#include "RunFigures.h"
#include "moviewriter/platform/FFmpegHandles.h"
#include "moviewriter/platform/PictureConverter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using namespace VtRenderLib::FFmpeg;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFramesPerRound = 60;
constexpr int kRounds = 3;
PictureColours const kHd{AVCOL_SPC_BT709, false};

// The frames of the export: a picture that moves a little each frame (ramps and a fine texture, as a
// screen recording or a camera gives the encoder work), with a callout (white box, dark border, lines
// of coloured text strokes) over it that stays.
class DrawnFrames {
    static constexpr int kMove = 256;

public:
    DrawnFrames()
        : m_picture(std::size_t(kWidth + kMove) * kHeight * 4), m_frame(std::size_t(kWidth) * kHeight * 4) {
        int const pictureWidth = kWidth + kMove;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < pictureWidth; ++x) {
                std::uint8_t* pixel = &m_picture[(std::size_t(y) * pictureWidth + x) * 4];
                // Grain of a few levels, alike in the three colours, over smooth colour ramps.
                unsigned const grain = (unsigned(x) * 2654435761u ^ unsigned(y) * 40503u) >> 29;
                pixel[0] = std::uint8_t(((x / 8) & 255) / 2 + 40 + grain);
                pixel[1] = std::uint8_t(((y / 5) & 255) / 2 + 60 + grain);
                pixel[2] = std::uint8_t((((x + y) / 12) & 255) / 2 + 20 + grain);
                pixel[3] = 255;
            }
        }
    }

    // The moving picture alone.
    std::uint8_t const* picture(int index) {
        int const pictureWidth = kWidth + kMove;
        int const shift = (index * 3) % kMove;
        for (int y = 0; y < kHeight; ++y)
            std::copy_n(&m_picture[(std::size_t(y) * pictureWidth + shift) * 4], kWidth * 4,
                        &m_frame[std::size_t(y) * kWidth * 4]);
        return m_frame.data();
    }

    // The callout over a picture of the frame's size (B, G, R, A rows, bottom row first).
    void drawCalloutOver(std::uint8_t* rows) {
        std::copy_n(rows, m_frame.size(), m_frame.data());
        drawCallout();
        std::copy_n(m_frame.data(), m_frame.size(), rows);
    }

private:
    void drawCallout() {
        int const left = 601;
        int const right = 1320;
        int const top = 300;
        int const bottom = 651;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                std::uint8_t* pixel = &m_frame[(std::size_t(y) * kWidth + x) * 4];
                bool const border = x < left + 4 || x >= right - 4 || y < top + 4 || y >= bottom - 4;
                std::uint8_t b = 255, g = 255, r = 255;
                if (border) {
                    b = 90, g = 20, r = 20;
                } else if ((y - top) % 28 > 8 && (y - top) % 28 < 22 && (x - left) % 11 < 2) {
                    b = 30, g = 10, r = 200;
                } else if ((y - top) % 28 == 24 && (x - left) % 7 < 4) {
                    b = 220, g = 40, r = 10;
                }
                pixel[0] = b;
                pixel[1] = g;
                pixel[2] = r;
            }
        }
    }

    std::vector<std::uint8_t> m_picture;
    std::vector<std::uint8_t> m_frame;
};

// The conversions pictures took until now: the scaler with bicubic filtering, exact rounding and
// chroma taken from and given to every pixel, on threads of its own (four into the encoder's YUV, as
// many as the movie decoder gives it out of a movie's).
class TodaysConversion {
public:
    TodaysConversion(AVPixelFormat from, AVPixelFormat to, int threads) : m_from(from), m_to(to) {
        SwsContext* scaler = sws_alloc_context();
        int const flags = SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT | SWS_FULL_CHR_H_INP;
        bool const set = av_opt_set_int(scaler, "srcw", kWidth, 0) >= 0 &&
                         av_opt_set_int(scaler, "srch", kHeight, 0) >= 0 &&
                         av_opt_set_int(scaler, "src_format", from, 0) >= 0 &&
                         av_opt_set_int(scaler, "dstw", kWidth, 0) >= 0 &&
                         av_opt_set_int(scaler, "dsth", kHeight, 0) >= 0 &&
                         av_opt_set_int(scaler, "dst_format", to, 0) >= 0 &&
                         av_opt_set_int(scaler, "sws_flags", flags, 0) >= 0 &&
                         av_opt_set_int(scaler, "threads", threads, 0) >= 0;
        if (!set || sws_init_context(scaler, nullptr, nullptr) < 0)
            throw std::runtime_error("the scaler does not open");
        m_scaler.reset(scaler);
        int const* const coefficients = sws_getCoefficients(AVCOL_SPC_BT709);
        sws_setColorspaceDetails(scaler, coefficients, 0, coefficients, 0, 0, 1 << 16, 1 << 16);
    }

    void convert(std::uint8_t const* const fromPlanes[], int const fromStrides[],
                 std::uint8_t* const toPlanes[], int const toStrides[]) {
        std::unique_ptr<AVFrame, FrameFree> const source =
            over(m_from, const_cast<std::uint8_t* const*>(fromPlanes), fromStrides);
        std::unique_ptr<AVFrame, FrameFree> const target = over(m_to, toPlanes, toStrides);
        if (sws_scale_frame(m_scaler.get(), target.get(), source.get()) < 0)
            throw std::runtime_error("the scaler failed");
    }

private:
    static std::unique_ptr<AVFrame, FrameFree> over(AVPixelFormat format, std::uint8_t* const planes[],
                                                    int const strides[]) {
        std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
        frame->width = kWidth;
        frame->height = kHeight;
        frame->format = format;
        for (int i = 0; i < 4; ++i) {
            frame->data[i] = planes[i];
            frame->linesize[i] = strides[i];
        }
        frame->buf[0] = av_buffer_create(
            frame->data[0], 1, [](void*, std::uint8_t*) {}, nullptr, 0);
        return frame;
    }

    AVPixelFormat m_from;
    AVPixelFormat m_to;
    std::unique_ptr<SwsContext, SwsFree> m_scaler;
};

// libx264 as the exporter opens it.
class Encoder {
public:
    Encoder() {
        AVCodec const* codec = avcodec_find_encoder_by_name("libx264");
        if (!codec)
            throw std::runtime_error("no libx264");
        m_codec.reset(avcodec_alloc_context3(codec));
        AVCodecContext* c = m_codec.get();
        c->width = kWidth;
        c->height = kHeight;
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        c->time_base = AVRational{1, 30};
        c->framerate = AVRational{30, 1};
        c->gop_size = 250;
        c->max_b_frames = 2;
        c->colorspace = AVCOL_SPC_BT709;
        c->color_range = AVCOL_RANGE_MPEG;
        c->thread_count = 0;
        av_opt_set(c->priv_data, "preset", "faster", 0);
        av_opt_set(c->priv_data, "profile", "high", 0);
        av_opt_set_int(c->priv_data, "qp", 20, 0);
        av_opt_set(c->priv_data, "x264-params", "scenecut=0", 0);
        if (avcodec_open2(c, codec, nullptr) < 0)
            throw std::runtime_error("libx264 does not open");
        m_packet.reset(av_packet_alloc());
    }

    void encode(AVFrame* frame) {
        if (frame)
            frame->pts = m_pts++;
        avcodec_send_frame(m_codec.get(), frame);
        while (avcodec_receive_packet(m_codec.get(), m_packet.get()) == 0)
            av_packet_unref(m_packet.get());
    }

private:
    std::unique_ptr<AVCodecContext, CodecContextFree> m_codec;
    std::unique_ptr<AVPacket, PacketFree> m_packet;
    std::int64_t m_pts = 0;
};

std::unique_ptr<AVFrame, FrameFree> yuvFrame() {
    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    frame->width = kWidth;
    frame->height = kHeight;
    frame->format = AV_PIX_FMT_YUV420P;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        throw std::runtime_error("no frame");
    return frame;
}

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return VtBench::cpuSeconds(usage);
}

// One way of converting: a movie's picture out of YUV (bottom row first, as textures take it) and a
// drawn frame into the encoder's YUV.
struct Conversions {
    std::function<void(AVFrame const&, std::uint8_t*)> outOfYuv;
    std::function<void(std::uint8_t const*, AVFrame&)> intoYuv;
};

struct Spent {
    double outOfYuvMs = 0;
    double intoYuvMs = 0;
};

// CPU milliseconds a frame of each conversion of a round (the conversions' own threads included):
// each movie picture out of YUV, the callout drawn over it (not counted), the frame into YUV, kept
// for the encoder.
Spent convertRound(DrawnFrames& frames, std::vector<std::unique_ptr<AVFrame, FrameFree>> const& movie,
                   Conversions const& conversions, std::vector<std::unique_ptr<AVFrame, FrameFree>>& out) {
    out.clear();
    Spent spent;
    std::vector<std::uint8_t> drawn(std::size_t(kWidth) * kHeight * 4);
    for (auto const& picture : movie) {
        double const before = processCpuSeconds();
        conversions.outOfYuv(*picture, drawn.data());
        double const between = processCpuSeconds();
        frames.drawCalloutOver(drawn.data());
        out.push_back(yuvFrame());
        double const drawnAt = processCpuSeconds();
        conversions.intoYuv(drawn.data(), *out.back());
        double const after = processCpuSeconds();
        spent.outOfYuvMs += (between - before) * 1000;
        spent.intoYuvMs += (after - drawnAt) * 1000;
    }
    spent.outOfYuvMs /= double(movie.size());
    spent.intoYuvMs /= double(movie.size());
    return spent;
}

// CPU milliseconds a frame of encoding converted frames (every thread of libx264).
double encodeRound(std::vector<std::unique_ptr<AVFrame, FrameFree>> const& converted) {
    Encoder encoder;
    double const before = processCpuSeconds();
    for (auto const& frame : converted)
        encoder.encode(frame.get());
    encoder.encode(nullptr);
    return (processCpuSeconds() - before) * 1000 / double(converted.size());
}

// The frame as it shows after the conversion out of YUV, as B, G, R, A rows.
std::vector<std::uint8_t> shown(AVFrame const& yuv) {
    std::vector<std::uint8_t> rows(std::size_t(kWidth) * kHeight * 4);
    std::uint8_t* planes[4] = {rows.data(), nullptr, nullptr, nullptr};
    int const strides[4] = {kWidth * 4, 0, 0, 0};
    PictureConverter outOfYuv;
    outOfYuv.convert(PictureShape{kWidth, kHeight, AV_PIX_FMT_YUV420P, kHd}, yuv.data, yuv.linesize,
                     PictureShape{kWidth, kHeight, AV_PIX_FMT_BGRA, kHd}, planes, strides);
    return rows;
}

double colourPsnr(std::vector<std::uint8_t> const& a, std::uint8_t const* b) {
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i % 4 == 3)
            continue;
        double const d = double(a[i]) - double(b[i]);
        sum += d * d;
        ++count;
    }
    return sum == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / (sum / double(count)));
}

void BM_DrawnFramesIntoH264(benchmark::State& state) {
    DrawnFrames frames;
    TodaysConversion todayOut(AV_PIX_FMT_YUV420P, AV_PIX_FMT_BGRA, 8);
    TodaysConversion todayIn(AV_PIX_FMT_BGRA, AV_PIX_FMT_YUV420P, 4);
    PictureConverter oursOut{8};
    PictureConverter oursIn{4};
    int const bottomUp[4] = {-kWidth * 4, 0, 0, 0};
    auto const lastRow = [](std::uint8_t* rows) {
        std::uint8_t* planes[4] = {rows + std::ptrdiff_t(kWidth) * 4 * (kHeight - 1), nullptr, nullptr,
                                   nullptr};
        return std::vector<std::uint8_t*>(planes, planes + 4);
    };
    int const packed[4] = {kWidth * 4, 0, 0, 0};
    Conversions const todays{[&](AVFrame const& picture, std::uint8_t* rows) {
                                 todayOut.convert(picture.data, picture.linesize, lastRow(rows).data(),
                                                  bottomUp);
                             },
                             [&](std::uint8_t const* bgra, AVFrame& yuv) {
                                 std::uint8_t const* planes[4] = {bgra, nullptr, nullptr, nullptr};
                                 todayIn.convert(planes, packed, yuv.data, yuv.linesize);
                             }};
    Conversions const ours{
        [&](AVFrame const& picture, std::uint8_t* rows) {
            oursOut.convert(PictureShape{kWidth, kHeight, AV_PIX_FMT_YUV420P, kHd}, picture.data,
                            picture.linesize, PictureShape{kWidth, kHeight, AV_PIX_FMT_BGRA, kHd},
                            lastRow(rows).data(), bottomUp);
        },
        [&](std::uint8_t const* bgra, AVFrame& yuv) {
            std::uint8_t const* planes[4] = {bgra, nullptr, nullptr, nullptr};
            oursIn.convert(PictureShape{kWidth, kHeight, AV_PIX_FMT_BGRA, kHd}, planes, packed,
                           PictureShape{kWidth, kHeight, AV_PIX_FMT_YUV420P, kHd}, yuv.data, yuv.linesize);
        }};
    // The movie: the moving picture as a camera's 4:2:0 frames.
    std::vector<std::unique_ptr<AVFrame, FrameFree>> movie;
    for (int i = 0; i < kFramesPerRound; ++i) {
        movie.push_back(yuvFrame());
        todays.intoYuv(frames.picture(i), *movie.back());
    }
    for (auto _ : state) {
        std::vector<std::unique_ptr<AVFrame, FrameFree>> converted;
        convertRound(frames, movie, todays, converted);
        encodeRound(converted);
        convertRound(frames, movie, ours, converted);
        std::vector<double> todayOutMs, oursOutMs, todayInMs, oursInMs, todayEncode, oursEncode;
        for (int round = 0; round < kRounds; ++round) {
            bool const todayFirst = round % 2 == 0;
            for (bool const today : {todayFirst, !todayFirst}) {
                Spent const spent = convertRound(frames, movie, today ? todays : ours, converted);
                double const encoding = encodeRound(converted);
                (today ? todayOutMs : oursOutMs).push_back(spent.outOfYuvMs);
                (today ? todayInMs : oursInMs).push_back(spent.intoYuvMs);
                (today ? todayEncode : oursEncode).push_back(encoding);
            }
        }
        double const todayConvertMs = VtBench::median(todayOutMs) + VtBench::median(todayInMs);
        double const oursConvertMs = VtBench::median(oursOutMs) + VtBench::median(oursInMs);
        double const todayEncodeMs = VtBench::median(todayEncode);
        double const oursEncodeMs = VtBench::median(oursEncode);
        state.counters["today_out_of_yuv_ms"] = VtBench::median(todayOutMs);
        state.counters["ours_out_of_yuv_ms"] = VtBench::median(oursOutMs);
        state.counters["today_into_yuv_ms"] = VtBench::median(todayInMs);
        state.counters["ours_into_yuv_ms"] = VtBench::median(oursInMs);
        state.counters["convert_x_today"] = oursConvertMs / todayConvertMs;
        state.counters["today_encode_ms"] = todayEncodeMs;
        state.counters["ours_encode_ms"] = oursEncodeMs;
        state.counters["cpu_x_today"] = (oursConvertMs + oursEncodeMs) / (todayConvertMs + todayEncodeMs);
        // The whole compositing export, from the shares its profile gave the scaler (37 %) and the
        // encoder (40 %): the rest (drawing, decoding, writing) is left as it was.
        state.counters["export_cpu_x_today"] =
            1.0 - 0.37 * (1.0 - oursConvertMs / todayConvertMs) - 0.40 * (1.0 - oursEncodeMs / todayEncodeMs);

        // How the frame shows: out of the movie, drawn over, into the encoder's YUV and out again as a
        // player shows it.
        auto const showing = [&](Conversions const& conversions) {
            std::vector<std::uint8_t> drawn(std::size_t(kWidth) * kHeight * 4);
            conversions.outOfYuv(*movie[7], drawn.data());
            frames.drawCalloutOver(drawn.data());
            auto const encoded = yuvFrame();
            conversions.intoYuv(drawn.data(), *encoded);
            return shown(*encoded);
        };
        std::vector<std::uint8_t> original(std::size_t(kWidth) * kHeight * 4);
        std::copy_n(frames.picture(7), original.size(), original.data());
        // The reference rows are bottom row first, as the drawn frames are.
        std::vector<std::uint8_t> reference(original.size());
        std::size_t const row = std::size_t(kWidth) * 4;
        for (int y = 0; y < kHeight; ++y)
            std::copy_n(&original[row * std::size_t(kHeight - 1 - y)], row, &reference[row * std::size_t(y)]);
        frames.drawCalloutOver(reference.data());
        std::vector<std::uint8_t> const todayShown = showing(todays);
        std::vector<std::uint8_t> const oursShown = showing(ours);
        state.counters["today_psnr_dB"] = colourPsnr(todayShown, reference.data());
        state.counters["ours_psnr_dB"] = colourPsnr(oursShown, reference.data());
        state.counters["ours_vs_today_psnr_dB"] = colourPsnr(oursShown, todayShown.data());
        state.counters["load"] = VtBench::loadAverage();
    }
}

} // namespace

BENCHMARK(BM_DrawnFramesIntoH264)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
