// Writing 1080p H.264 movies: 90 frames through QTWriter's compressed video track (with and without
// the recovery index) beside the same frames encoded with the same libx264 settings and written
// straight through libavformat's mov muxer. The pictures are made once per run; each iteration writes
// a whole movie into a scratch folder. Frames per second are the figure to compare; on a busy machine
// run with --benchmark_repetitions=6 --benchmark_enable_random_interleaving=true and compare the
// CPU time of the whole process (all coder threads) as well as the wall-clock time.
#include "moviewriter/QTICMVideoTrack.h"
#include "moviewriter/QTWriter.h"
#include "vtbase/KryImage.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

using namespace VtBase;
using namespace VtRenderLib;

namespace {

// Both paths encode the same in-memory pictures and time the whole life of a movie, from opening
// the file to closing it, so setup and finishing count as well as encoding. The writer path drives
// QTWriter and one QTICMVideoTrack, while the bare path converts, encodes and muxes by hand. They
// share the picture set, the scratch folder and the constants below, so a change to a constant
// reaches both sides of the comparison. The pictures are built before the first benchmark, and the
// folder is deleted after the last.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrames = 90;
constexpr int kPictures = 10;
// One frame's length in ticks; at the bare path's 1/30000 time base, 90 frames last 90090 ticks,
// or 3.003 seconds.
constexpr long kDuration = 1001;
constexpr uint32_t kQuality = 512;
constexpr int kKeyFrameInterval = 30;

// A moving gradient with a bright square, BGRA.
std::vector<std::vector<uint8_t>> const& pictures() {
    // Ten pictures of 1920 x 1080 x 4 = 8,294,400 bytes each, about 83 MB, stay in memory until
    // the process ends. Every benchmark reads this one copy, so none may change it.
    static std::vector<std::vector<uint8_t>> all = [] {
        std::vector<std::vector<uint8_t>> out(kPictures);
        for (int k = 0; k < kPictures; ++k) {
            auto& p = out[size_t(k)];
            p.resize(size_t(kWidth) * kHeight * 4);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    uint8_t* px = &p[(size_t(y) * kWidth + size_t(x)) * 4];
                    // The square is 199 pixels on a side, and its centre moves from (200, 300) in
                    // picture 0 to (560, 480) in picture 9.
                    bool square = std::abs(x - 200 - k * 40) < 100 && std::abs(y - 300 - k * 20) < 100;
                    // The divisors keep the gradients within a byte: the largest blue value is
                    // (1919 + 72) / 8 = 248.
                    px[0] = uint8_t(square ? 255 : (x + k * 8) / 8);
                    px[1] = uint8_t(square ? 255 : (y + k * 4) / 5);
                    px[2] = uint8_t(square ? 255 : (x + y) / 12);
                    px[3] = 255;
                }
        }
        return out;
    }();
    return all;
}

std::filesystem::path scratch() {
    static std::filesystem::path folder = [] {
        // The process id keeps two runs at the same time out of each other's folder.
        auto path =
            std::filesystem::temp_directory_path() / ("vt-moviewriter-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

void throughWriter(benchmark::State& state, bool recoverable) {
    auto const& images = pictures();
    std::string movie = (scratch() / "writer.mov").string();
    std::string index = (scratch() / "writer.bif").string();
    for (auto _ : state) {
        auto* writer = new QTWriter(movie, kWidth, kHeight, recoverable, index.c_str());
        writer->retain();
        // The track takes its id, movie and recovery file from the writer, so the writer has to
        // exist first. The post-increment passes the current id and advances the writer's counter.
        auto* track = new QTICMVideoTrack(writer->nextVideoTrackId()++, KryRectCreate(0, 0, kWidth, kHeight),
                                          0, k32BGRAPixelFormat, 4, writer->movie(), fourCharCode("avc1"),
                                          kQuality, kKeyFrameInterval, writer->recoveryFile());
        writer->addTrack(track);
        writer->start();
        for (int i = 0; i < kFrames; ++i) {
            // Pictures repeat after ten frames, so each is encoded nine times per movie. The cast
            // only drops const for the constructor's parameter.
            KryImage image(kWidth, kHeight, k32BGRAPixelFormat, 4,
                           const_cast<uint8_t*>(images[size_t(i % kPictures)].data()));
            track->compressAndWriteKryImage(image, kDuration);
        }
        // Finishing stays inside the timed loop, as the trailer does in the bare path.
        writer->flushTrackDataToDisk();
        writer->finalizeTracksWithTrackMediaDuration();
        writer->finalizeMovie();
        writer->release();
    }
    // The rate divides the total frames by the elapsed wall-clock time, since the benchmarks are
    // registered with UseRealTime.
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}

// FFmpeg calls report errors as negative numbers. Zero and positive results pass, which matters
// for avformat_write_header, as it can succeed with 1.
void check(int status, char const* what) {
    if (status < 0)
        throw std::runtime_error(what);
}

// The same encoder settings the writer's 'avc1' session uses, written with the mov muxer directly.
void bare(benchmark::State& state) {
    auto const& images = pictures();
    std::string movie = (scratch() / "bare.mov").string();
    for (auto _ : state) {
        AVCodec const* codec = avcodec_find_encoder_by_name("libx264");
        AVCodecContext* c = avcodec_alloc_context3(codec);
        c->width = kWidth;
        c->height = kHeight;
        c->time_base = {1, 30000};
        c->framerate = {30, 1};
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        // Must be set before the encoder opens: it puts the parameter sets in extradata, which is
        // copied to the stream below for the mov header.
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        c->gop_size = kKeyFrameInterval;
        c->max_b_frames = 2;
        av_opt_set(c->priv_data, "preset", "veryfast", 0);
        // With quality 512 this gives 35 - 20 * 512 / 1024 = 25; a higher quality lowers the crf.
        av_opt_set_double(c->priv_data, "crf", 35.0 - 20.0 * kQuality / 1024.0, 0);
        av_opt_set(c->priv_data, "forced-idr", "1", 0);
        check(avcodec_open2(c, codec, nullptr), "open libx264");
        AVFormatContext* f = nullptr;
        check(avformat_alloc_output_context2(&f, nullptr, "mov", movie.c_str()), "mov muxer");
        AVStream* st = avformat_new_stream(f, nullptr);
        avcodec_parameters_from_context(st->codecpar, c);
        st->time_base = c->time_base;
        check(avio_open(&f->pb, movie.c_str(), AVIO_FLAG_WRITE), "open file");
        check(avformat_write_header(f, nullptr), "header");
        SwsContext* sws = sws_getContext(kWidth, kHeight, AV_PIX_FMT_BGRA, kWidth, kHeight,
                                         AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        AVFrame* frame = av_frame_alloc();
        frame->format = c->pix_fmt;
        frame->width = kWidth;
        frame->height = kHeight;
        // Needs the format and size set above. The row padding is left to the library, so the
        // conversion has to use the frame's own linesize.
        av_frame_get_buffer(frame, 0);
        AVPacket* packet = av_packet_alloc();
        auto drain = [&] {
            // One frame sent may yield no packet or several, because B-frames and lookahead delay
            // the output. The loop ends both when the encoder wants more input and when it is
            // fully drained.
            while (avcodec_receive_packet(c, packet) == 0) {
                // The muxer may replace the stream's time base while writing the header, so
                // timestamps are converted from the encoder's.
                av_packet_rescale_ts(packet, c->time_base, st->time_base);
                packet->stream_index = 0;
                check(av_write_frame(f, packet), "write");
                av_packet_unref(packet);
            }
        };
        for (int i = 0; i < kFrames; ++i) {
            // The encoder may still hold a reference to the previous picture's buffer; this gives
            // the frame a fresh one in that case, so the conversion can't overwrite a picture
            // waiting to be encoded.
            av_frame_make_writable(frame);
            uint8_t const* planes[1] = {images[size_t(i % kPictures)].data()};
            int strides[1] = {kWidth * 4};
            sws_scale(sws, planes, strides, 0, kHeight, frame->data, frame->linesize);
            frame->pts = int64_t(i) * kDuration;
            check(avcodec_send_frame(c, frame), "encode");
            drain();
        }
        // A null frame starts the flush, and the drain after it collects the delayed packets. Both
        // must come before the trailer, or the last frames would be missing from the movie.
        avcodec_send_frame(c, nullptr);
        drain();
        check(av_write_trailer(f), "trailer");
        avio_closep(&f->pb);
        avformat_free_context(f);
        av_packet_free(&packet);
        av_frame_free(&frame);
        sws_freeContext(sws);
        avcodec_free_context(&c);
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}

void BM_BareLibavformat(benchmark::State& state) {
    bare(state);
}
void BM_WriterWithoutIndex(benchmark::State& state) {
    throughWriter(state, false);
}
void BM_WriterWithIndex(benchmark::State& state) {
    throughWriter(state, true);
}

} // namespace

// Four fixed iterations make 360 frames per benchmark, the same amount of work for all three.
BENCHMARK(BM_BareLibavformat)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(4);
BENCHMARK(BM_WriterWithoutIndex)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(4);
BENCHMARK(BM_WriterWithIndex)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(4);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    pictures();
    benchmark::RunSpecifiedBenchmarks();
    // If a filter selected no benchmark, scratch() creates the folder here and it is removed at
    // once.
    std::filesystem::remove_all(scratch());
    return 0;
}
