#include "frame/TestPictures.h"
#include "screencodec/KeloH263.h"
#include "screencodec/frame/ErrorImages.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace VtScreenCodec;
using namespace VtScreenCodecTest;

namespace {

using CodecPtr = std::unique_ptr<KeloH263, decltype(&DeleteKelo)>;

CodecPtr makeCodec(int w, int h, _PixelFormat format = PixelFormatRGBA) {
    CodecPtr codec(CreateKelo(2, 8, true), DeleteKelo);
    codec->init(w, h, w * pixelFormatBytesPerPixel(format), format);
    return codec;
}

std::vector<uint8_t> keyFrame(int w, int h) {
    CodecPtr codec(CreateKelo(2, 8, false), DeleteKelo);
    codec->init(w, h, w * 4, PixelFormatRGBA);
    auto picture = screenPicture(w, h, 4);
    std::vector<uint8_t> out(codec->maxFrameSize());
    out.resize(size_t(codec->compressFrame(picture.data(), 0, nullptr, out.data(), out.size())));
    return out;
}

// Decodes an exact-size copy of the bytes, so any read past them is caught.
int32_t tryDecode(KeloH263& codec, std::vector<uint8_t> const& frame, std::vector<uint8_t>& picture) {
    std::vector<uint8_t> exact(frame);
    return codec.tryDecompressFrame(exact.empty() ? nullptr : exact.data(), exact.size(), picture.data(),
                                    picture.size());
}

} // namespace

TEST(KeloH263DecodeErrorsTest, FrameKindsAndLengths) {
    const struct {
        std::vector<uint8_t> frame;
        int32_t result;
    } cases[] = {
        {{}, 0},
        {{0}, 0},
        {{1}, 0}, // lengths below 2 are never examined
        {{5, 2, 8, 0, 0, 0, 0, 0}, 2},
        {{2, 2}, 2},
        {{8, 2, 8, 0}, 2},
        {{9, 2, 8, 0, 0, 0, 0, 0}, 1},
        {{0, 2, 8, 0}, 1},
        {{255, 2, 8, 0, 0, 0, 0, 0}, 1},
        {{1, 2, 8, 0, 0}, 1},                            // shorter than the header and run count
        {{1, 1, 8, 0, 2, 0, 0, 0, 0x7F, 0x41, 1, 1}, 1}, // a level without code tables
        {{1, 2, 15, 0, 2, 0, 0, 0, 0x7F, 0x41, 1, 1}, 1},
    };
    CodecPtr codec = makeCodec(32, 16);
    for (auto const& c : cases) {
        std::vector<uint8_t> picture(32 * 16 * 4, 0x33);
        EXPECT_EQ(tryDecode(*codec, c.frame, picture), c.result) << int(c.frame.empty() ? -1 : c.frame[0]);
        EXPECT_EQ(picture, std::vector<uint8_t>(32 * 16 * 4, 0x33));
    }
}

TEST(KeloH263DecodeErrorsTest, MapsThatDoNotCoverTheBlocksExactlyAreCorrupt) {
    // 32 x 16: 2 x 2 blocks.
    const std::vector<std::vector<uint8_t>> frames = {
        {1, 2, 8, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}, // runCount 2 x blocks + 1
        {1, 2, 8, 0, 1, 0, 0, 0, 0x03, 1, 1},                      // covers 3 of 4 blocks
        {1, 2, 8, 0, 2, 0, 0, 0, 0x03, 0x02, 1, 1},                // covers 5
        {1, 2, 8, 0, 3, 0, 0, 0, 0x04},                            // runs past the end of the frame
        {1, 2, 8, 0, 1, 0, 0, 0, 0x44, 1},                         // second row record missing
        {1, 2, 8, 0, 1, 0, 0, 0, 0x44, 20, 0, 0, 0, 1, 2, 3, 1},   // record claims 10 bytes, 3 remain
        {1, 2, 8, 0, 1, 0, 0, 0, 0x44, 0xFE, 0xFF, 0xFF, 0xFF, 1}, // negative size
        {1, 2, 8, 0, 1, 0, 0, 0, 0x44, 0xFE, 0xFF, 0xFF, 0x7F, 1}, // beyond any buffer
    };
    CodecPtr codec = makeCodec(32, 16);
    for (size_t i = 0; i < frames.size(); ++i) {
        std::vector<uint8_t> picture(32 * 16 * 4, 0x33);
        EXPECT_EQ(tryDecode(*codec, frames[i], picture), 1) << "frame " << i;
        EXPECT_EQ(picture, std::vector<uint8_t>(32 * 16 * 4, 0x33)) << "frame " << i;
    }
    // A well-formed frame that codes nothing, with bytes appended: accepted.
    std::vector<uint8_t> picture(32 * 16 * 4, 0x33);
    EXPECT_EQ(tryDecode(*codec, {1, 2, 8, 0, 1, 0, 0, 0, 0x04, 1, 1, 0xAB, 0xCD}, picture), 0);
    EXPECT_EQ(picture, std::vector<uint8_t>(32 * 16 * 4, 0x33));
}

TEST(KeloH263DecodeErrorsTest, PayloadsShorterThanTheirBlocksAreCorrupt) {
    // The map says every block is coded but the rows carry a single byte each.
    CodecPtr codec = makeCodec(32, 16);
    std::vector<uint8_t> picture(32 * 16 * 4, 0x33);
    EXPECT_EQ(tryDecode(*codec, {1, 2, 8, 0, 1, 0, 0, 0, 0x44, 2, 0, 0, 0, 0x00, 2, 0, 0, 0, 0x00}, picture),
              1);
    // All rows empty although the map codes blocks: nothing to read.
    EXPECT_EQ(tryDecode(*codec, {1, 2, 8, 0, 1, 0, 0, 0, 0x44, 1, 1}, picture), 1);
}

TEST(KeloH263DecodeErrorsTest, TruncatedAndDamagedFramesNeverReadOutside) {
    int const w = 64, h = 40;
    auto const frame = keyFrame(w, h);
    CodecPtr codec = makeCodec(w, h);
    codec->setRowGroupThreadCount(1); // the groups are checked alike; threads only cost time here
    std::vector<uint8_t> picture(size_t(w) * h * 4, 0);
    for (size_t length = 0; length < frame.size(); length += 1 + length / 16) {
        std::vector<uint8_t> cut(frame.begin(), frame.begin() + std::ptrdiff_t(length));
        const int32_t r = tryDecode(*codec, cut, picture);
        EXPECT_TRUE(length < 2 ? r == 0 : r == 1) << "length " << length << " gave " << r;
    }
    std::mt19937 rng(17);
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<uint8_t> damaged(frame);
        for (int k = 0; k < 1 + trial % 4; ++k)
            damaged[8 + rng() % (damaged.size() - 8)] ^= uint8_t(1 << (rng() % 8));
        const int32_t r = tryDecode(*codec, damaged, picture);
        EXPECT_TRUE(r == 0 || r == 1);
    }
}

TEST(KeloH263DecodeErrorsTest, ErrorPictureIsDrawnInTheTopLeftCorner) {
    int const w = 160, h = 20;
    CodecPtr codec = makeCodec(w, h);
    std::vector<uint8_t> picture(size_t(w) * h * 4, 0x77);
    const std::vector<uint8_t> badVersion = {3, 2, 8, 0, 0, 0, 0, 0};
    EXPECT_EQ(codec->decompressFrame(badVersion.data(), badVersion.size(), picture.data(), picture.size()),
              2);
    int lit = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t const* p = &picture[(size_t(y) * w + x) * 4];
            if (x >= kErrorImageWidth || y >= kErrorImageHeight) {
                ASSERT_EQ(p[0], 0x77);
                continue;
            }
            const uint8_t expected = errorImagePixel(badVersionMsg, x, y) ? 255 : 0;
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(p[c], expected);
            lit += expected != 0;
        }
    EXPECT_GT(lit, 50);
    EXPECT_NE(corruptDataMsg, badVersionMsg);

    // Only the visible part on a small picture.
    CodecPtr small = makeCodec(60, 5, PixelFormatRGB);
    std::vector<uint8_t> tiny(60 * 5 * 3 + 16, 0x77);
    const std::vector<uint8_t> corrupt = {9, 9};
    EXPECT_EQ(small->decompressFrame(corrupt.data(), corrupt.size(), tiny.data(), tiny.size()), 1);
    for (size_t i = 60 * 5 * 3; i < tiny.size(); ++i)
        ASSERT_EQ(tiny[i], 0x77);
}

TEST(KeloH263DecodeErrorsTest, RegressionFramesAreRefusedSafely) {
    // Frames that broke earlier decoders (read past tables or data); each for
    // a 32 x 16 RGBA picture.
    const std::string dir = std::string(SCREENCODEC_TEST_DATA) + "/decoder-regressions/";
    int seen = 0;
    for (char const* name : {"level-beyond-tables.bin", "level-zero.bin", "raw-plane-past-payload.bin",
                             "pair-past-sub-block.bin", "runs-past-map.bin"}) {
        FILE* file = std::fopen((dir + name).c_str(), "rb");
        ASSERT_NE(file, nullptr) << name;
        std::vector<uint8_t> frame(4096);
        frame.resize(std::fread(frame.data(), 1, frame.size(), file));
        std::fclose(file);
        for (int threads : {1, 4}) {
            CodecPtr codec = makeCodec(32, 16);
            codec->setRowGroupThreadCount(threads);
            std::vector<uint8_t> picture(32 * 16 * 4, 0x33);
            EXPECT_EQ(tryDecode(*codec, frame, picture), 1) << name;
        }
        ++seen;
    }
    EXPECT_EQ(seen, 5);
}

TEST(KeloH263DecodeErrorsTest, DestinationsThatCannotHoldThePictureAreRefused) {
    // Each buffer is allocated at exactly the given length, so a write past it
    // is caught by the address sanitizer.
    int const w = 40, h = 20, tight = w * 4;
    auto const frame = keyFrame(w, h);
    const struct {
        char const* what;
        int rowBytes;
        long lengthChange; // against |rowBytes| x height
        std::vector<uint8_t> frame;
        int32_t result;
    } cases[] = {
        {"exact size", tight, 0, frame, 0},
        {"padded rows, exact size", tight + 12, 0, frame, 0},
        {"bottom-up, exact size", -tight, 0, frame, 0},
        {"one byte short", tight, -1, frame, 3},
        {"padded rows, one byte short", tight + 12, -1, frame, 3},
        {"bottom-up, one byte short", -tight, -1, frame, 3},
        {"one row short", tight, -tight, frame, 3},
        {"rows one byte narrower than the width needs", tight - 1, 0, frame, 3},
        {"bottom-up rows one pixel narrower", -(tight - 4), 0, frame, 3},
        {"one byte short, one-byte frame", tight, -1, {0}, 3},
        {"one byte short, corrupt frame", tight, -1, {9, 2, 8, 0}, 3},
    };
    for (auto const& c : cases) {
        const size_t rowLength = size_t(c.rowBytes < 0 ? -c.rowBytes : c.rowBytes);
        for (bool drawErrors : {false, true}) {
            CodecPtr codec(CreateKelo(2, 8, true), DeleteKelo);
            codec->init(w, h, c.rowBytes, PixelFormatRGBA);
            std::vector<uint8_t> buffer(rowLength * h + c.lengthChange, 0x33);
            uint8_t* picture = buffer.data() + (c.rowBytes < 0 ? rowLength * (h - 1) : 0);
            const int32_t result =
                drawErrors
                    ? codec->decompressFrame(c.frame.data(), c.frame.size(), picture, buffer.size())
                    : codec->tryDecompressFrame(c.frame.data(), c.frame.size(), picture, buffer.size());
            EXPECT_EQ(result, c.result) << c.what;
            if (result == 0) {
                EXPECT_NE(buffer, std::vector<uint8_t>(buffer.size(), 0x33)) << c.what << ": decoded";
            } else {
                EXPECT_EQ(buffer, std::vector<uint8_t>(buffer.size(), 0x33)) << c.what << ": left alone";
            }
        }
    }

    CodecPtr codec = makeCodec(w, h);
    EXPECT_EQ(codec->decompressFrame(frame.data(), frame.size(), nullptr, size_t(tight) * h), 3);
}
