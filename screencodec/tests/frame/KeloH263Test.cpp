#include "screencodec/KeloH263.h"

#include "frame/TestPictures.h"
#include "screencodec/block/ProcessorFeatures.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

using namespace VtScreenCodec;
using namespace VtScreenCodecTest;

namespace {

using CodecPtr = std::unique_ptr<KeloH263, decltype(&DeleteKelo)>;

CodecPtr makeCodec(int w, int h, _PixelFormat format, bool lookAhead = false, int rowBytes = 0) {
    CodecPtr codec(CreateKelo(2, 8, lookAhead), DeleteKelo);
    codec->init(w, h, rowBytes ? rowBytes : w * pixelFormatBytesPerPixel(format), format);
    return codec;
}

std::vector<uint8_t> compress(KeloH263& codec, std::vector<uint8_t> const& current,
                              std::vector<uint8_t> const* previous, DirtyRects const* rects = nullptr) {
    std::vector<uint8_t> out(codec.maxFrameSize());
    uint8_t const* prev = previous ? previous->data() : nullptr;
    const int32_t n =
        rects ? codec.compressFrame(*rects, current.data(), current.size(), prev, out.data(), out.size())
              : codec.compressFrame(current.data(), current.size(), prev, out.data(), out.size());
    out.resize(size_t(n > 0 ? n : 0));
    return out;
}

size_t taskCount() {
    return size_t(std::distance(std::filesystem::directory_iterator("/proc/self/task"), {}));
}

// Threads of this process, counted until they reach expected (a thread that
// was just joined may take a moment to leave the list) or 5 s have passed.
size_t taskCountSettlingAt(size_t expected) {
    size_t count = 0;
    for (int attempt = 0; attempt < 500; ++attempt) {
        count = taskCount();
        if (count == expected)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return count;
}

class ProcessorLevelGuard {
public:
    explicit ProcessorLevelGuard(ProcessorLevel level) : m_saved(processorLevelLimit()) {
        setProcessorLevelLimit(level);
    }
    ~ProcessorLevelGuard() { setProcessorLevelLimit(m_saved); }

private:
    ProcessorLevel m_saved;
};

} // namespace

TEST(KeloH263Test, NameCarriesTheLevels) {
    CodecPtr codec(CreateKelo(2, 8, true), DeleteKelo);
    EXPECT_EQ(codec->name(), "KeloH261(Q=2,8)");
    EXPECT_TRUE(codec->requiresUpcomingFrame());
    EXPECT_EQ(codec->endCompress(), 0);
    DeleteKelo(nullptr);
}

TEST(KeloH263Test, KeyFrameRoundTripsInEveryLayout) {
    const struct {
        _PixelFormat format;
        int bpp, r, g, b;
    } layouts[] = {
        {PixelFormatRGBA, 4, 0, 1, 2},
        {PixelFormatBGRA, 4, 2, 1, 0},
        {PixelFormatRGB, 3, 0, 1, 2},
        {PixelFormatBGR, 3, 2, 1, 0},
    };
    for (auto const& l : layouts) {
        int const w = 70, h = 29; // edge blocks 6 wide and 5 high
        auto picture = screenPicture(w, h, l.bpp, 0, l.r, l.g, l.b);
        CodecPtr encoder = makeCodec(w, h, l.format);
        auto frame = compress(*encoder, picture, nullptr);
        ASSERT_GT(frame.size(), 8u);
        EXPECT_EQ(frame[0], 1);
        EXPECT_EQ(frame[1], 2);
        EXPECT_EQ(frame[2], 8);
        EXPECT_EQ(frame[3], 1);
        EXPECT_LT(frame.size(), picture.size() / 3) << "a screen picture compresses";

        CodecPtr decoder = makeCodec(w, h, l.format);
        std::vector<uint8_t> decoded(picture.size(), 0);
        ASSERT_EQ(decoder->decompressFrame(frame.data(), frame.size(), decoded.data(), decoded.size()), 0);
        EXPECT_LE(maxDifference(decoded, picture, l.bpp, l.bpp == 4 ? 3 : -1), 16) << l.format;
    }
}

TEST(KeloH263Test, EncodesFromBGRAAndDecodesToARGB) {
    int const w = 48, h = 24;
    auto bgra = screenPicture(w, h, 4, 1, 2, 1, 0);
    CodecPtr encoder = makeCodec(w, h, PixelFormatBGRA);
    auto frame = compress(*encoder, bgra, nullptr);
    CodecPtr decoder = makeCodec(w, h, PixelFormatARGB);
    std::vector<uint8_t> argb(bgra.size());
    ASSERT_EQ(decoder->decompressFrame(frame.data(), frame.size(), argb.data(), argb.size()), 0);
    int worst = 0;
    for (size_t p = 0; p < argb.size(); p += 4) {
        EXPECT_EQ(argb[p], 255);
        worst = std::max({worst, std::abs(argb[p + 1] - bgra[p + 2]), std::abs(argb[p + 2] - bgra[p + 1]),
                          std::abs(argb[p + 3] - bgra[p])});
    }
    EXPECT_LE(worst, 16);
}

TEST(KeloH263Test, DifferenceFramesCodeOnlyChangedBlocks) {
    int const w = 64, h = 40;
    auto first = screenPicture(w, h, 4);
    auto second = first;
    for (int y = 17; y < 22; ++y) // a small change inside block (2, 2)
        for (int x = 35; x < 40; ++x)
            std::memset(&second[(size_t(y) * w + x) * 4], 0, 3);
    CodecPtr encoder = makeCodec(w, h, PixelFormatRGBA);
    auto key = compress(*encoder, first, nullptr);
    auto delta = compress(*encoder, second, &first);
    EXPECT_EQ(key[3], 1);
    ASSERT_EQ(delta[0], 1);
    EXPECT_EQ(delta[3], 0);
    EXPECT_LT(delta.size(), 400u) << "one block at most";

    CodecPtr decoder = makeCodec(w, h, PixelFormatRGBA);
    std::vector<uint8_t> picture(first.size(), 0);
    ASSERT_EQ(decoder->decompressFrame(key.data(), key.size(), picture.data(), picture.size()), 0);
    auto const afterKey = picture;
    ASSERT_EQ(decoder->decompressFrame(delta.data(), delta.size(), picture.data(), picture.size()), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t(y) * w + x) * 4;
            bool const inBlock = x / 16 == 2 && y / 8 == 2;
            if (!inBlock)
                ASSERT_EQ(0, memcmp(&picture[i], &afterKey[i], 4)) << x << "," << y;
        }
    EXPECT_LE(maxDifference(picture, second, 4, 3), 16);

    // No change at all: the one-byte frame.
    auto none = compress(*encoder, second, &second);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0], 0);
}

TEST(KeloH263Test, FirstFrameIsKeyEvenWhenPreviousIsEqual) {
    int const w = 32, h = 16;
    auto picture = screenPicture(w, h, 4);
    CodecPtr encoder = makeCodec(w, h, PixelFormatRGBA);
    auto frame = compress(*encoder, picture, &picture);
    EXPECT_GT(frame.size(), 1u);
    EXPECT_EQ(frame[3], 1);
    encoder->forceNextFrameToBeAKeyframe();
    auto forced = compress(*encoder, picture, &picture);
    EXPECT_EQ(forced, frame);
}

TEST(KeloH263Test, RectanglesLimitWhatIsTested) {
    int const w = 64, h = 32;
    auto first = screenPicture(w, h, 4);
    auto second = screenPicture(w, h, 4, 5);
    CodecPtr encoder = makeCodec(w, h, PixelFormatRGBA);
    compress(*encoder, first, nullptr);
    DirtyRects none{true, {}};
    auto frame = compress(*encoder, second, &first, &none);
    EXPECT_EQ(frame.size(), 1u);
    DirtyRects one{true, {{16, 8, 16, 8}}};
    frame = compress(*encoder, second, &first, &one);
    ASSERT_GT(frame.size(), 1u);
    // The map: 4 x 4 blocks, only block (1, 1) coded: runs 5 x 0, 1 x 1, 10 x 0.
    EXPECT_EQ(frame[4], 3);
    EXPECT_EQ(frame[8], 0x05);
    EXPECT_EQ(frame[9], 0x41);
    EXPECT_EQ(frame[10], 0x0A);
}

TEST(KeloH263Test, LookAheadCodesBlocksThatChangeAgainAtLevelB) {
    int const w = 48, h = 16;
    auto f0 = screenPicture(w, h, 4, 0);
    auto f1 = f0, f2 = f0;
    auto paint = [&](std::vector<uint8_t>& p, int bx, int value) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
                std::memset(&p[(size_t(y) * w + bx * 16 + x) * 4], value, 3);
    };
    paint(f1, 0, 100); // block 0 changes into f1 and again into f2
    paint(f2, 0, 180);
    paint(f1, 2, 50); // block 2 changes into f1 and stays
    paint(f2, 2, 50);

    CodecPtr encoder = makeCodec(w, h, PixelFormatRGBA, true);
    std::vector<uint8_t> out(encoder->maxFrameSize());
    // No picture to code yet: one byte, and the key frame stays pending.
    EXPECT_EQ(encoder->compressFrame(f0.data(), f0.size(), nullptr, out.data(), out.size()), 1);
    // In look-ahead mode previous is the picture coded, current the next one.
    auto k = compress(*encoder, f1, &f0);
    EXPECT_EQ(k[3], 1);
    auto d1 = compress(*encoder, f2, &f1);
    ASSERT_GT(d1.size(), 1u);
    EXPECT_EQ(d1[3], 0);
    // Map of 3 x 2 blocks: block 0 again (2), block 1 untouched (0), block 2 settled (1), row 1 unchanged.
    ASSERT_EQ(d1[4], 4);
    EXPECT_EQ(d1[8], 0x81);
    EXPECT_EQ(d1[9], 0x01);
    EXPECT_EQ(d1[10], 0x41);
    EXPECT_EQ(d1[11], 0x03);
    // The last picture, with nothing after it: flagged blocks at level A, then nothing.
    std::vector<uint8_t> out2(encoder->maxFrameSize());
    const int32_t n = encoder->compressFrame(nullptr, 0, f2.data(), out2.data(), out2.size());
    ASSERT_GT(n, 1);
    EXPECT_EQ(out2[8], 0x41);
    std::vector<uint8_t> out3(encoder->maxFrameSize());
    EXPECT_EQ(encoder->compressFrame(nullptr, 0, f2.data(), out3.data(), out3.size()), 1);

    CodecPtr decoder = makeCodec(w, h, PixelFormatRGBA);
    std::vector<uint8_t> picture(f0.size(), 0);
    for (auto* frame : {&k, &d1}) {
        ASSERT_EQ(decoder->decompressFrame(frame->data(), frame->size(), picture.data(), picture.size()), 0);
    }
    EXPECT_LE(maxDifference(picture, f1, 4, 3), 24);
    ASSERT_EQ(decoder->decompressFrame(out2.data(), size_t(n), picture.data(), picture.size()), 0);
    EXPECT_LE(maxDifference(picture, f2, 4, 3), 16);
}

TEST(KeloH263Test, OneThreadAndEveryProcessorLevelWriteTheSameBytes) {
    int const w = 100, h = 44; // 11 block rows: uneven groups
    auto first = screenPicture(w, h, 4, 0, 2, 1, 0);
    auto second = screenPicture(w, h, 4, 3, 2, 1, 0);
    std::vector<std::vector<uint8_t>> reference;
    std::vector<uint8_t> referencePicture;
    for (ProcessorLevel level : {ProcessorLevel::Plain, ProcessorLevel::SSE2, ProcessorLevel::SSSE3}) {
        for (int threads : {1, 4}) {
            ProcessorLevelGuard guard(level);
            CodecPtr encoder = makeCodec(w, h, PixelFormatBGRA);
            encoder->setRowGroupThreadCount(threads);
            std::vector<std::vector<uint8_t>> frames = {compress(*encoder, first, nullptr),
                                                        compress(*encoder, second, &first)};
            CodecPtr decoder = makeCodec(w, h, PixelFormatBGRA);
            decoder->setRowGroupThreadCount(threads);
            std::vector<uint8_t> picture(first.size(), 0);
            for (auto& f : frames) {
                ASSERT_EQ(decoder->decompressFrame(f.data(), f.size(), picture.data(), picture.size()), 0);
            }
            if (reference.empty()) {
                reference = frames;
                referencePicture = picture;
            }
            EXPECT_EQ(frames, reference) << "level " << int(level) << " threads " << threads;
            EXPECT_EQ(picture, referencePicture) << "level " << int(level) << " threads " << threads;
        }
    }
}

TEST(KeloH263Test, BottomUpPicturesCodeLikeTopDownOnes) {
    int const w = 40, h = 20, stride = w * 4;
    auto picture = screenPicture(w, h, 4);
    std::vector<uint8_t> flipped(picture.size());
    for (int y = 0; y < h; ++y)
        std::memcpy(&flipped[size_t(h - 1 - y) * stride], &picture[size_t(y) * stride], stride);
    CodecPtr topDown = makeCodec(w, h, PixelFormatRGBA);
    CodecPtr bottomUp = makeCodec(w, h, PixelFormatRGBA, false, -stride);
    std::vector<uint8_t> a(topDown->maxFrameSize()), b(bottomUp->maxFrameSize());
    const int32_t na = topDown->compressFrame(picture.data(), 0, nullptr, a.data(), a.size());
    const int32_t nb =
        bottomUp->compressFrame(flipped.data() + size_t(h - 1) * stride, 0, nullptr, b.data(), b.size());
    ASSERT_EQ(na, nb);
    EXPECT_EQ(0, memcmp(a.data(), b.data(), size_t(na)));
    std::vector<uint8_t> decoded(picture.size(), 0);
    ASSERT_EQ(bottomUp->decompressFrame(a.data(), size_t(na), decoded.data() + size_t(h - 1) * stride,
                                        decoded.size()),
              0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < stride; ++x)
            if (x % 4 != 3)
                ASSERT_NEAR(decoded[size_t(h - 1 - y) * stride + x], picture[size_t(y) * stride + x], 16);
}

TEST(KeloH263Test, SmallAndExactPictures) {
    for (auto [w, h] : {std::pair{16, 8}, {20, 10}, {5, 3}, {33, 17}}) {
        auto picture = screenPicture(w, h, 3);
        CodecPtr codec = makeCodec(w, h, PixelFormatRGB);
        auto frame = compress(*codec, picture, nullptr);
        std::vector<uint8_t> decoded(picture.size(), 0);
        ASSERT_EQ(codec->decompressFrame(frame.data(), frame.size(), decoded.data(), decoded.size()), 0);
        EXPECT_LE(maxDifference(decoded, picture, 3), 16) << w << "x" << h;
    }
}

TEST(KeloH263Test, FormatsWithoutAnEncoderOrDecoderAreRefused) {
    int const w = 32, h = 16;
    CodecPtr argb = makeCodec(w, h, PixelFormatARGB);
    std::vector<uint8_t> picture(size_t(w) * h * 4, 9), out(argb->maxFrameSize(), 0xEE);
    EXPECT_EQ(argb->compressFrame(picture.data(), 0, nullptr, out.data(), out.size()), 0);
    EXPECT_EQ(out[0], 0xEE);

    CodecPtr rgb565 = makeCodec(w, h, PixelFormatRGB565);
    std::vector<uint8_t> words(size_t(w) * h * 2, 0x1F);
    auto frame = compress(*rgb565, words, nullptr);
    ASSERT_GT(frame.size(), 1u);
    auto copy = words;
    EXPECT_EQ(rgb565->decompressFrame(frame.data(), frame.size(), words.data(), words.size()), 0);
    EXPECT_EQ(words, copy);

    // An output buffer below the bound is refused rather than overrun.
    CodecPtr rgba = makeCodec(w, h, PixelFormatRGBA);
    std::vector<uint8_t> small(16);
    EXPECT_EQ(rgba->compressFrame(picture.data(), 0, nullptr, small.data(), small.size()), 0);
}

TEST(KeloH263Test, InitAgainStartsOverWithTheNewSize) {
    CodecPtr codec = makeCodec(32, 16, PixelFormatRGBA);
    auto small = screenPicture(32, 16, 4);
    compress(*codec, small, nullptr);
    codec->init(80, 24, 80 * 4, PixelFormatRGBA);
    auto big = screenPicture(80, 24, 4);
    auto frame = compress(*codec, big, &big);
    EXPECT_EQ(frame[3], 1);
    std::vector<uint8_t> decoded(big.size(), 0);
    ASSERT_EQ(codec->decompressFrame(frame.data(), frame.size(), decoded.data(), decoded.size()), 0);
    EXPECT_LE(maxDifference(decoded, big, 4, 3), 16);
}

TEST(KeloH263Test, KeptThreadsWriteTheSingleThreadBytesAcrossFramesAndSessions) {
    // Each session is one init; the sizes give uneven groups (10, 5 and 1 block rows).
    const struct { int w, h, threads; } sessions[] = {{100, 76, 4}, {37, 40, 3}, {64, 8, 4}};
    for (bool lookAhead : {false, true}) {
        CodecPtr single(CreateKelo(2, 8, lookAhead), DeleteKelo);
        CodecPtr kept(CreateKelo(2, 8, lookAhead), DeleteKelo);
        CodecPtr singleDecoder(CreateKelo(2, 8, true), DeleteKelo);
        CodecPtr keptDecoder(CreateKelo(2, 8, true), DeleteKelo);
        single->setRowGroupThreadCount(1);
        singleDecoder->setRowGroupThreadCount(1);
        for (auto const& session : sessions) {
            int const w = session.w, h = session.h;
            for (KeloH263* codec : {single.get(), kept.get(), singleDecoder.get(), keptDecoder.get()})
                codec->init(w, h, w * 4, PixelFormatBGRA);
            kept->setRowGroupThreadCount(session.threads);
            keptDecoder->setRowGroupThreadCount(session.threads);
            std::vector<std::vector<uint8_t>> pictures;
            for (int k = 0; k < 7; ++k) {
                auto p = screenPicture(w, h, 4, k / 2, 2, 1, 0); // some frames repeat the one before
                for (int y = 0; y < 12 && 3 * k + y < h; ++y)    // a box moving down the left edge
                    std::memset(&p[(size_t(3 * k + y) * w) * 4], 40 * k, 4 * 12);
                pictures.push_back(std::move(p));
            }
            std::vector<uint8_t> singlePicture(pictures[0].size(), 0), keptPicture(pictures[0].size(), 0);
            for (int k = 0; k < 7; ++k) {
                if (k == 4) {
                    single->forceNextFrameToBeAKeyframe();
                    kept->forceNextFrameToBeAKeyframe();
                }
                // Normal mode codes picture k against k - 1; look-ahead mode
                // codes k - 1 with k following it (and k = 0 codes nothing).
                auto const* previous = k ? &pictures[size_t(k - 1)] : nullptr;
                DirtyRects rects{k % 3 == 2, {{0, 3 * k - 3, 12, 15}, {w / 2, h / 2, w, h}}};
                auto a = compress(*single, pictures[size_t(k)], previous, &rects);
                auto b = compress(*kept, pictures[size_t(k)], previous, &rects);
                ASSERT_FALSE(a.empty());
                ASSERT_EQ(a, b) << "look-ahead " << lookAhead << ", " << w << "x" << h << ", frame " << k;
                ASSERT_EQ(singleDecoder->decompressFrame(a.data(), a.size(), singlePicture.data(),
                                                         singlePicture.size()),
                          0);
                ASSERT_EQ(
                    keptDecoder->decompressFrame(b.data(), b.size(), keptPicture.data(), keptPicture.size()),
                    0);
                ASSERT_EQ(singlePicture, keptPicture) << "look-ahead " << lookAhead << ", frame " << k;
            }
        }
    }
}

TEST(KeloH263Test, RowGroupThreadsLiveAsLongAsTheSession) {
    int const w = 64, h = 64;
    auto picture = screenPicture(w, h, 4);
    const size_t before = taskCount();
    CodecPtr codec = makeCodec(w, h, PixelFormatRGBA);
    std::vector<uint8_t> decoded(picture.size(), 0);
    for (int k = 0; k < 5; ++k) {
        codec->forceNextFrameToBeAKeyframe();
        auto frame = compress(*codec, picture, &picture);
        ASSERT_EQ(codec->decompressFrame(frame.data(), frame.size(), decoded.data(), decoded.size()), 0);
        EXPECT_EQ(taskCountSettlingAt(before + 3), before + 3) << "frame " << k;
    }
    codec->init(w, h, w * 4, PixelFormatRGBA); // a new session
    EXPECT_EQ(taskCountSettlingAt(before), before);
    compress(*codec, picture, nullptr);
    EXPECT_EQ(taskCountSettlingAt(before + 3), before + 3);
    codec->setRowGroupThreadCount(2);
    compress(*codec, picture, nullptr);
    EXPECT_EQ(taskCountSettlingAt(before + 1), before + 1);
    codec->setRowGroupThreadCount(1);
    compress(*codec, picture, nullptr);
    EXPECT_EQ(taskCountSettlingAt(before), before);
    codec->setRowGroupThreadCount(4);
    compress(*codec, picture, nullptr);
    codec.reset();
    EXPECT_EQ(taskCountSettlingAt(before), before);
}

TEST(KeloH263Test, MaximumFrameSizeBoundsRealFrames) {
    EXPECT_EQ(maximumFrameSize(1, 1), 5440u);
    EXPECT_EQ(maximumFrameSize(640, 480), 974872u);
    for (auto [w, h] : {std::pair{1, 1}, std::pair{37, 13}, std::pair{640, 480}, std::pair{1921, 1081}}) {
        CodecPtr codec = makeCodec(w, h, PixelFormatBGRA);
        EXPECT_GE(maximumFrameSize(w, h), codec->maxFrameSize()) << w << "x" << h;
    }
    // Noise is the costliest picture to code.
    int const w = 64, h = 40;
    std::vector<uint8_t> noise(size_t(w) * h * 4);
    uint32_t x = 12345;
    for (uint8_t& b : noise)
        b = uint8_t((x = x * 1103515245u + 12345u) >> 24);
    CodecPtr codec = makeCodec(w, h, PixelFormatBGRA);
    std::vector<uint8_t> const frame = compress(*codec, noise, nullptr);
    ASSERT_FALSE(frame.empty());
    EXPECT_LE(frame.size(), maximumFrameSize(w, h));
}
