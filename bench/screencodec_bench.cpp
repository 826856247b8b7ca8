// Encodes and decodes 1920x1080 screen-like frames with the KRY2 codec on one
// thread (threads:1) and on the codec's kept row-group threads (threads:4, the
// caller and three threads that stay from frame to frame), with each processor
// variant, beside zlib level 1 and a plain memcpy of the same frames, so the
// figures read as ratios.
#include "screencodec/KeloH263.h"
#include "screencodec/block/ProcessorFeatures.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <vector>
#include <zlib.h>

using namespace VtScreenCodec;

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kBpp = 4, kFrames = 8;
// The box spans x 700 to 1339 and y 200 to 759. It stays clear of the picture at x 1400 and of the
// cursor, whose 16-pixel block ends at x 574 in the last frame, so the dirty rectangles of a frame
// never mix the two changes.
constexpr int kScrollX = 700, kScrollY = 200, kScrollW = 640, kScrollH = 560, kLine = 14;

// Writes without clipping, so callers must keep the rectangle inside a buffer of kWidth x kHeight
// pixels.
void fill(std::vector<uint8_t>& p, int x0, int y0, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            uint8_t* px = &p[(size_t(y) * kWidth + x) * kBpp];
            // Blue comes first and alpha is opaque, matching the PixelFormatBGRA the codecs are
            // set up with.
            px[0] = b, px[1] = g, px[2] = r, px[3] = 255;
        }
}

// Glyph-like marks: a few dark strokes per 7-pixel character cell.
void text(std::vector<uint8_t>& p, int x0, int y0, int w, int h, int seed) {
    // A line needs 10 rows of room for its 9-row marks: a height of 560 gives 40 lines, the last
    // starting at row 546, and a height of 14 gives one.
    for (int line = 0; line * kLine + 10 <= h; ++line) {
        int const words = 3 + (line * 7 + seed) % 9;
        int x = x0 + 4;
        // The 60-pixel margin keeps words inside the box. The longest has 9 letters, so one
        // starting at the last allowed x, x0 + w - 61, puts its last letter 56 pixels on and its
        // last column 4 further, at x0 + w - 1. Longer words or wider cells need a larger margin,
        // or marks land outside the dirty rectangle.
        for (int word = 0; word < words && x < x0 + w - 60; ++word) {
            int const letters = 2 + (line * 13 + word * 5 + seed) % 8;
            for (int c = 0; c < letters; ++c, x += 7) {
                // A wrapping unsigned hash of line, position and seed: the same arguments draw the
                // same marks on every run, and another seed changes them.
                unsigned const shape =
                    (unsigned(line) * 2654435761u ^ unsigned(x) * 40503u ^ unsigned(seed)) >> 7;
                // A set bit is drawn only in the left column, the bottom row or the column given
                // by the low three bits. Values 5 to 7 there add no column, and the 45 cells share
                // 23 bits.
                for (int gy = 0; gy < 9; ++gy)
                    for (int gx = 0; gx < 5; ++gx)
                        if ((shape >> ((gy * 5 + gx) % 23)) & 1 &&
                            (gx == 0 || gy == 8 || (shape & 7) == unsigned(gx)))
                            fill(p, x + gx, y0 + line * kLine + gy, 1, 1, 30, 30, 40);
            }
            x += 7;
        }
    }
}

struct Sequence {
    std::vector<std::vector<uint8_t>> frames;
    std::vector<DirtyRects> rects; // rects[k]: where frame k differs from frame k - 1
};

// Built on the first call and kept until the program ends. The benchmarks call it before their
// timed loops, so the drawing is not measured.
Sequence const& sequence() {
    static const Sequence s = [] {
        Sequence seq;
        std::vector<uint8_t> desktop(size_t(kWidth) * kHeight * kBpp);
        fill(desktop, 0, 0, kWidth, kHeight, 58, 110, 165); // desktop
        fill(desktop, 0, 0, kWidth, 24, 235, 235, 235);     // menu bar
        text(desktop, 10, 6, 800, 14, 99);
        fill(desktop, 80, 120, 1700, 880, 40, 40, 40);    // window frame edge
        fill(desktop, 81, 121, 1698, 878, 250, 250, 250); // window
        fill(desktop, 81, 121, 1698, 30, 214, 214, 218);  // title bar
        fill(desktop, 81, 151, 520, 848, 240, 242, 246);  // sidebar
        text(desktop, 90, 170, 500, 800, 7);
        fill(desktop, 1400, 200, 340, 240, 200, 80, 60); // a picture
        // Only every second column is overwritten, so varying pixels alternate with the flat
        // colour beneath. Red peaks at 239 and green at 179, so neither wraps in its byte.
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 340; x += 2)
                fill(desktop, 1400 + x, 200 + y, 1, 1, uint8_t(120 + (x * y) % 120), uint8_t(60 + y / 2), 90);
        std::vector<uint8_t> document(size_t(kScrollW) * (kScrollH + kFrames * kLine) * kBpp);
        for (int k = 0; k < kFrames; ++k) {
            // Each frame starts from the clean desktop, which removes the last frame's cursor and
            // text and confines the differences to the rectangles listed below.
            std::vector<uint8_t> frame = desktop;
            // The scrolling document shows lines k .. k + 40 of a long text.
            fill(frame, kScrollX, kScrollY, kScrollW, kScrollH, 255, 255, 255);
            text(frame, kScrollX, kScrollY - (k % 2) * 0, kScrollW, kScrollH, 3 + k);
            // A moving cursor (16 x 16 arrow-ish block).
            const int cx = 300 + 37 * k, cy = 500 + 11 * k;
            // The rows widen from 1 to 12 pixels and then stay at 12, within the 16 x 16 rectangle
            // reported for the cursor.
            for (int y = 0; y < 16; ++y)
                fill(frame, cx, cy + y, y + 1 < 12 ? y + 1 : 12, 1, 0, 0, 0);
            DirtyRects rects{true, {}};
            if (k > 0) {
                rects.rects.push_back({kScrollX, kScrollY, kScrollW, kScrollH});
                // Where the cursor stood one frame earlier: that area changes too, as the desktop
                // shows again. For k = 1 this is (300, 500), and the new place is (337, 511).
                rects.rects.push_back({cx - 37, cy - 11, 16, 16});
                rects.rects.push_back({cx, cy, 16, 16});
            }
            seq.frames.push_back(std::move(frame));
            seq.rects.push_back(std::move(rects));
        }
        return seq;
    }();
    return s;
}

using CodecPtr = std::unique_ptr<KeloH263, decltype(&DeleteKelo)>;

// The level is not passed to the codec but set as a limit around its creation and set-up, so a
// codec has to choose its variant within these calls for the argument to count.
CodecPtr makeCodec(int threads, ProcessorLevel level, _PixelFormat format) {
    setProcessorLevelLimit(level);
    CodecPtr codec(CreateKelo(2, 8, false), DeleteKelo);
    codec->init(kWidth, kHeight, kWidth * kBpp, format);
    codec->setRowGroupThreadCount(threads);
    // Puts the limit back to SSSE3, so a lower level does not carry over to code that runs later.
    setProcessorLevelLimit(ProcessorLevel::SSSE3);
    return codec;
}

// Args: threads, processor level (0 plain, 1 SSE2, 2 SSSE3).
void BM_EncodeDifferenceFrame(benchmark::State& state) {
    Sequence const& s = sequence();
    CodecPtr codec = makeCodec(int(state.range(0)), ProcessorLevel(state.range(1)), PixelFormatBGRA);
    std::vector<uint8_t> out(codec->maxFrameSize());
    // Frame 0 is encoded before the loop, which keeps its cost out of the difference figures.
    codec->compressFrame(s.frames[0].data(), 0, nullptr, out.data(), out.size());
    int k = 1;
    int64_t bytes = 0;
    for (auto _ : state) {
        bytes += codec->compressFrame(s.rects[k], s.frames[k].data(), 0, s.frames[k - 1].data(), out.data(),
                                      out.size());
        // Wraps from 7 to 1, not 0: frame 0 has no predecessor and an empty rectangle list. The
        // previous frame passed above is k - 1, so it matches rects[k] after the wrap as well.
        k = k + 1 < kFrames ? k + 1 : 1;
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes_per_frame"] = double(bytes) / double(state.iterations());
}

void BM_EncodeKeyFrame(benchmark::State& state) {
    Sequence const& s = sequence();
    CodecPtr codec = makeCodec(int(state.range(0)), ProcessorLevel(state.range(1)), PixelFormatBGRA);
    std::vector<uint8_t> out(codec->maxFrameSize());
    int64_t bytes = 0;
    for (auto _ : state) {
        // Asked for before each call, because the same picture is encoded every time and the run
        // is meant to measure key frames alone.
        codec->forceNextFrameToBeAKeyframe();
        bytes += codec->compressFrame(s.frames[0].data(), 0, nullptr, out.data(), out.size());
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes_per_frame"] = double(bytes) / double(state.iterations());
}

// Encodes with four threads and SSSE3 whatever the decoder's arguments are, so all variants of a
// decode benchmark read the same bytes.
std::vector<std::vector<uint8_t>> encodedSequence() {
    Sequence const& s = sequence();
    CodecPtr codec = makeCodec(4, ProcessorLevel::SSSE3, PixelFormatBGRA);
    std::vector<std::vector<uint8_t>> frames;
    for (int k = 0; k < kFrames; ++k) {
        std::vector<uint8_t> out(codec->maxFrameSize());
        // The encoder fills the full-size buffer while the argument is evaluated; only then is the
        // buffer cut to the returned length, which the decoders later pass as the frame's size.
        out.resize(
            size_t(codec->compressFrame(s.rects[k], s.frames[k].data(), 0,
                                        k ? s.frames[k - 1].data() : nullptr, out.data(), out.size())));
        frames.push_back(std::move(out));
    }
    return frames;
}

void BM_DecodeDifferenceFrame(benchmark::State& state) {
    // Static because the library calls this function again for each argument pair and while it
    // settles the iteration count; the sequence is encoded only once.
    static auto const frames = encodedSequence();
    CodecPtr codec = makeCodec(int(state.range(0)), ProcessorLevel(state.range(1)), PixelFormatBGRA);
    std::vector<uint8_t> picture(size_t(kWidth) * kHeight * kBpp);
    // Decodes the first frame into the picture ahead of the timing, and the loop goes on decoding
    // into that same buffer.
    codec->decompressFrame(frames[0].data(), frames[0].size(), picture.data(), picture.size());
    int k = 1;
    for (auto _ : state) {
        codec->decompressFrame(frames[k].data(), frames[k].size(), picture.data(), picture.size());
        k = k + 1 < kFrames ? k + 1 : 1;
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DecodeKeyFrame(benchmark::State& state) {
    static auto const frames = encodedSequence();
    CodecPtr codec = makeCodec(int(state.range(0)), ProcessorLevel(state.range(1)), PixelFormatBGRA);
    std::vector<uint8_t> picture(size_t(kWidth) * kHeight * kBpp);
    for (auto _ : state)
        codec->decompressFrame(frames[0].data(), frames[0].size(), picture.data(), picture.size());
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes_per_frame"] = double(frames[0].size());
}

void BM_ZlibLevel1(benchmark::State& state) {
    Sequence const& s = sequence();
    // zlib's worst-case size for this input, so a frame that does not shrink still fits.
    std::vector<uint8_t> out(compressBound(uLong(s.frames[0].size())));
    int k = 0;
    int64_t bytes = 0;
    for (auto _ : state) {
        // compress2 reads the capacity from n and overwrites it with the compressed length, so n
        // is set afresh each round; otherwise one frame's small result would limit the next.
        uLongf n = uLongf(out.size());
        compress2(out.data(), &n, s.frames[k].data(), uLong(s.frames[k].size()), 1);
        bytes += int64_t(n);
        k = (k + 1) % kFrames;
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes_per_frame"] = double(bytes) / double(state.iterations());
}

void BM_Memcpy(benchmark::State& state) {
    Sequence const& s = sequence();
    std::vector<uint8_t> out(s.frames[0].size());
    int k = 0;
    for (auto _ : state) {
        std::memcpy(out.data(), s.frames[k].data(), out.size());
        // This and the clobber below make the copied bytes count as used; without them the
        // compiler could drop the copy.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        k = (k + 1) % kFrames;
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The order of the arguments is fixed by the benchmarks, which read threads from range(0) and the
// level from range(1). The loops give six runs each.
void codecArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"threads", "level"});
    for (int level : {0, 1, 2})
        for (int threads : {1, 4})
            b->Args({threads, level});
    // Wall time is used because work on the codec's other threads would not show in the calling
    // thread's CPU time; the fps rates follow the same clock.
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZlibLevel1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EncodeDifferenceFrame)->Apply(codecArgs);
BENCHMARK(BM_EncodeKeyFrame)->Apply(codecArgs);
BENCHMARK(BM_DecodeDifferenceFrame)->Apply(codecArgs);
BENCHMARK(BM_DecodeKeyFrame)->Apply(codecArgs);

BENCHMARK_MAIN();
