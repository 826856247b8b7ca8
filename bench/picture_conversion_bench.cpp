// What a compositing export spends on turning its drawn frames into the encoder's YUV. The export's GL
// path hands each drawn 1080p frame (B, G, R, A rows: a moving picture with a callout over it) to the
// H.264 encoder, which converts it to 4:2:0 and encodes it with libx264 at the exporter's settings
// (preset "faster", high profile, two B-frames, one quantiser, every core). Both conversions run in the
// same process, round after round:
//   today: the scaler as every drawn frame went until now (bicubic, exact rounding, chroma from every
//          pixel, on four threads of its own);
//   ours:  PictureConverter, as the encoder converts now.
// BM_DrawnFramesIntoH264: after a warm-up, three rounds of 60 frames each way, the order turning each
// round; in each, the frames are converted (measured alone) and then encoded. Reported, as medians: CPU
// milliseconds a frame of the conversion ("today_convert_ms", "ours_convert_ms", "convert_x_today"), of
// conversion and encoding together ("today_cpu_ms", "ours_cpu_ms", "cpu_x_today"), the whole
// compositing export's CPU against today's worked out from the shares its profile gave the scaler and
// the encoder ("export_cpu_x_today", goal 0.7 or less), and how each picture shows after the
// conversion out of YUV that the preview and a player use, as PSNR against the drawn frame
// ("today_psnr_dB", "ours_psnr_dB"; goal: ours within 0.5 dB of today's) and against each other
// ("ours_vs_today_psnr_dB").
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

    std::uint8_t const* frame(int index) {
        int const pictureWidth = kWidth + kMove;
        int const shift = (index * 3) % kMove;
        for (int y = 0; y < kHeight; ++y)
            std::copy_n(&m_picture[(std::size_t(y) * pictureWidth + shift) * 4], kWidth * 4,
                        &m_frame[std::size_t(y) * kWidth * 4]);
        drawCallout();
        return m_frame.data();
    }

private:
    static constexpr int kMove = 256;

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

// The conversion every drawn frame took until now: the scaler with bicubic filtering, exact rounding
// and chroma from every pixel, on four threads of its own.
class TodaysConversion {
public:
    TodaysConversion() {
        SwsContext* scaler = sws_alloc_context();
        int const flags = SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT | SWS_FULL_CHR_H_INP;
        bool const set = av_opt_set_int(scaler, "srcw", kWidth, 0) >= 0 &&
                         av_opt_set_int(scaler, "srch", kHeight, 0) >= 0 &&
                         av_opt_set_int(scaler, "src_format", AV_PIX_FMT_BGRA, 0) >= 0 &&
                         av_opt_set_int(scaler, "dstw", kWidth, 0) >= 0 &&
                         av_opt_set_int(scaler, "dsth", kHeight, 0) >= 0 &&
                         av_opt_set_int(scaler, "dst_format", AV_PIX_FMT_YUV420P, 0) >= 0 &&
                         av_opt_set_int(scaler, "sws_flags", flags, 0) >= 0 &&
                         av_opt_set_int(scaler, "threads", 4, 0) >= 0;
        if (!set || sws_init_context(scaler, nullptr, nullptr) < 0)
            throw std::runtime_error("the scaler does not open");
        m_scaler.reset(scaler);
        int const* const coefficients = sws_getCoefficients(AVCOL_SPC_BT709);
        sws_setColorspaceDetails(scaler, coefficients, 0, coefficients, 0, 0, 1 << 16, 1 << 16);
    }

    void convert(std::uint8_t const* bgra, AVFrame& yuv) {
        std::unique_ptr<AVFrame, FrameFree> const source(av_frame_alloc());
        source->width = kWidth;
        source->height = kHeight;
        source->format = AV_PIX_FMT_BGRA;
        source->data[0] = const_cast<std::uint8_t*>(bgra);
        source->linesize[0] = kWidth * 4;
        source->buf[0] = av_buffer_create(
            source->data[0], 1, [](void*, std::uint8_t*) {}, nullptr, 0);
        std::unique_ptr<AVFrame, FrameFree> const target(av_frame_alloc());
        target->width = kWidth;
        target->height = kHeight;
        target->format = AV_PIX_FMT_YUV420P;
        for (int i = 0; i < 4; ++i) {
            target->data[i] = yuv.data[i];
            target->linesize[i] = yuv.linesize[i];
        }
        target->buf[0] = av_buffer_create(
            target->data[0], 1, [](void*, std::uint8_t*) {}, nullptr, 0);
        if (sws_scale_frame(m_scaler.get(), target.get(), source.get()) < 0)
            throw std::runtime_error("the scaler failed");
    }

private:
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

using Convert = std::function<void(std::uint8_t const*, AVFrame&)>;

// CPU milliseconds a frame of converting the round's frames alone (the conversion's own threads
// included), keeping the converted frames for the encoder.
double convertRound(DrawnFrames& frames, Convert const& convert,
                    std::vector<std::unique_ptr<AVFrame, FrameFree>>& out) {
    out.clear();
    double spent = 0;
    for (int i = 0; i < kFramesPerRound; ++i) {
        std::uint8_t const* drawn = frames.frame(i);
        out.push_back(yuvFrame());
        double const before = processCpuSeconds();
        convert(drawn, *out.back());
        spent += processCpuSeconds() - before;
    }
    return spent * 1000 / kFramesPerRound;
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
    TodaysConversion today;
    PictureConverter ours{4};
    Convert const todays = [&](std::uint8_t const* bgra, AVFrame& yuv) { today.convert(bgra, yuv); };
    Convert const ourConversion = [&](std::uint8_t const* bgra, AVFrame& yuv) {
        std::uint8_t const* planes[4] = {bgra, nullptr, nullptr, nullptr};
        int const strides[4] = {kWidth * 4, 0, 0, 0};
        ours.convert(PictureShape{kWidth, kHeight, AV_PIX_FMT_BGRA, kHd}, planes, strides,
                     PictureShape{kWidth, kHeight, AV_PIX_FMT_YUV420P, kHd}, yuv.data, yuv.linesize);
    };
    for (auto _ : state) {
        std::vector<std::unique_ptr<AVFrame, FrameFree>> converted;
        convertRound(frames, todays, converted);
        encodeRound(converted);
        convertRound(frames, ourConversion, converted);
        std::vector<double> todayConvert, oursConvert, todayEncode, oursEncode;
        for (int round = 0; round < kRounds; ++round) {
            bool const todayFirst = round % 2 == 0;
            for (bool const today : {todayFirst, !todayFirst}) {
                double const converting = convertRound(frames, today ? todays : ourConversion, converted);
                double const encoding = encodeRound(converted);
                (today ? todayConvert : oursConvert).push_back(converting);
                (today ? todayEncode : oursEncode).push_back(encoding);
            }
        }
        double const todayConvertMs = VtBench::median(todayConvert);
        double const oursConvertMs = VtBench::median(oursConvert);
        double const todayMs = todayConvertMs + VtBench::median(todayEncode);
        double const oursMs = oursConvertMs + VtBench::median(oursEncode);
        state.counters["today_cpu_ms"] = todayMs;
        state.counters["ours_cpu_ms"] = oursMs;
        state.counters["cpu_x_today"] = oursMs / todayMs;
        state.counters["today_convert_ms"] = todayConvertMs;
        state.counters["ours_convert_ms"] = oursConvertMs;
        state.counters["convert_x_today"] = oursConvertMs / todayConvertMs;
        // The whole compositing export, from the shares its profile gave the scaler (37 %) and the
        // encoder (40 %): the rest (drawing, decoding, writing) is left as it was.
        state.counters["export_cpu_x_today"] =
            1.0 - 0.37 * (1.0 - oursConvertMs / todayConvertMs) -
            0.40 * (1.0 - VtBench::median(oursEncode) / VtBench::median(todayEncode));

        auto const todaysFrame = yuvFrame();
        auto const oursFrame = yuvFrame();
        std::uint8_t const* drawn = frames.frame(7);
        todays(drawn, *todaysFrame);
        ourConversion(drawn, *oursFrame);
        std::vector<std::uint8_t> const todayShown = shown(*todaysFrame);
        std::vector<std::uint8_t> const oursShown = shown(*oursFrame);
        state.counters["today_psnr_dB"] = colourPsnr(todayShown, drawn);
        state.counters["ours_psnr_dB"] = colourPsnr(oursShown, drawn);
        state.counters["ours_vs_today_psnr_dB"] = colourPsnr(oursShown, todayShown.data());
        state.counters["load"] = VtBench::loadAverage();
    }
}

} // namespace

BENCHMARK(BM_DrawnFramesIntoH264)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
