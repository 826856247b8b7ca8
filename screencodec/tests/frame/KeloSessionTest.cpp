/*
 * Runs encoder and decoder sessions on small generated pictures and checks their settings, their
 * output and the processor functions they pick. An encoder session is given a row group by pointer
 * and leaves its coded bytes there, so the tests read sizes, types and buffer from the group. The
 * last test hands one group to both an encoder and a decoder, so each encodeFrame must come before
 * its decodeFrame. The processor level limit lives outside the sessions, and a scope object
 * restores it.
 */
#include "frame/TestPictures.h"
#include "screencodec/frame/KeloCompressorSession.h"
#include "screencodec/frame/KeloDecompressorSession.h"

#include <gtest/gtest.h>
#include <vector>

using namespace VtScreenCodec;

TEST(KeloSessionTest, LevelGettersFollowTheSettings) {
    InterlacedRowInfo group(2, 2, 0, 1);
    KeloCompressorSession session(32, 16, 128, PixelFormatRGBA, &group, nullptr, false);
    // The two levels differ, so a getter that returned the other one's value would fail.
    session.setQuantizationLevels(4, 11);
    EXPECT_EQ(session.quantizationLevelA(), 4);
    EXPECT_EQ(session.quantizationLevelB(), 11);
    EXPECT_EQ(session.settingsA()->q, 4);
    EXPECT_EQ(session.settingsB()->q, 11);
}

TEST(KeloSessionTest, CodingWithoutRegionsIsCodingWithAnEmptyList) {
    int const w = 70, h = 37, bpp = 4;
    std::vector<uint8_t> const prev = VtScreenCodecTest::screenPicture(w, h, bpp, 1);
    std::vector<uint8_t> const cur = VtScreenCodecTest::screenPicture(w, h, bpp, 2);
    for (bool key : {true, false}) {
        // A null previous picture stands for the key frame case; the second pass codes against
        // prev.
        uint8_t const* previous = key ? nullptr : prev.data();
        InterlacedRowInfo a(5, 5, 0, 1), b(5, 5, 0, 1);
        // Each call gets its own session and group, so neither can see what the other left behind.
        KeloCompressorSession sa(w, h, w * bpp, PixelFormatRGBA, &a, nullptr, false);
        KeloCompressorSession sb(w, h, w * bpp, PixelFormatRGBA, &b, nullptr, false);
        sa.encodeFrame(cur.data(), previous);
        sb.encodeFrame(cur.data(), previous, DirtyRects{});
        EXPECT_EQ(a.sizes, b.sizes);
        EXPECT_EQ(a.buffer, b.buffer);
        EXPECT_EQ(a.types, b.types);
        // Two empty results would also compare equal, so the key frame must have produced bytes.
        if (key)
            EXPECT_GT(a.sizes[0], 0);
        EXPECT_EQ(sa.frameCount(), 1);
    }
}

namespace {

// Puts the processor level limit back however the test ends.
class LevelLimit {
public:
    // The initialiser saves the old limit before the body replaces it.
    explicit LevelLimit(ProcessorLevel limit) : m_saved(processorLevelLimit()) {
        setProcessorLevelLimit(limit);
    }
    ~LevelLimit() { setProcessorLevelLimit(m_saved); }
    // A copy would restore the limit a second time, when it went out of scope.
    LevelLimit(LevelLimit const&) = delete;
    LevelLimit& operator=(LevelLimit const&) = delete;

private:
    ProcessorLevel m_saved;
};

struct LevelForms {
    ProcessorLevel level;
    PlaneCompressFunction planeCoder;
    PlaneDecompressFunction planeDecoder;
};

LevelForms formsOf(ProcessorLevel level) {
    switch (level) {
    case ProcessorLevel::SSSE3:
        return {level, h261_compress_16x8_block_SSSE3, h261_decompress_16x8_block_SSSE3};
    case ProcessorLevel::SSE2:
        return {level, h261_compress_16x8_block_SSE2, h261_decompress_16x8_block_SSE2};
    case ProcessorLevel::Plain:
        break;
    }
    return {ProcessorLevel::Plain, h261_compress_16x8_block_C, h261_decompress_16x8_block_C};
}

} // namespace

TEST(KeloSessionTest, EveryFrameCodesWithTheProcessorLevelAllowedWhenItStarts) {
    int const w = 70, h = 37, bpp = 4;
    std::vector<uint8_t> const picture = VtScreenCodecTest::screenPicture(w, h, bpp, 3);
    // Must precede the sessions, so that they start out with the plain C functions.
    LevelLimit const limit(ProcessorLevel::Plain);
    InterlacedRowInfo group(5, 5, 0, 1);
    KeloCompressorSession encoder(w, h, w * bpp, PixelFormatRGBA, &group, nullptr, false);
    KeloDecompressorSession decoder(w, h, w * bpp, PixelFormatRGBA, &group, nullptr);
    ASSERT_EQ(encoder.functions().planeCoder, h261_compress_16x8_block_C);

    // The limit changes after the sessions were made: each frame takes the one in force as it starts.
    setProcessorLevelLimit(ProcessorLevel::SSSE3);
    // The level really in use under the highest limit tried here; it may be lower than SSSE3 if
    // the processor lacks that.
    ProcessorLevel const machine = selectedProcessorLevel();
    std::vector<uint8_t> firstBytes;
    std::vector<uint8_t> firstPicture;
    for (ProcessorLevel const allowed :
         {ProcessorLevel::SSSE3, ProcessorLevel::Plain, ProcessorLevel::SSE2}) {
        setProcessorLevelLimit(allowed);
        // Expectations follow the selected level, not the allowed one, so the test also holds on a
        // machine without SSSE3.
        LevelForms const expected = formsOf(selectedProcessorLevel());
        // No previous picture is passed, so the frames can be compared byte for byte.
        encoder.encodeFrame(picture.data(), nullptr);
        EXPECT_EQ(encoder.functions().level, expected.level) << "allowed " << int(allowed);
        EXPECT_EQ(encoder.functions().planeCoder, expected.planeCoder) << "allowed " << int(allowed);
        std::vector<uint8_t> decoded(picture.size(), 0);
        ASSERT_TRUE(decoder.decodeFrame(decoded.data())) << "allowed " << int(allowed);
        EXPECT_EQ(decoder.functions().level, expected.level) << "allowed " << int(allowed);
        EXPECT_EQ(decoder.functions().planeDecoder, expected.planeDecoder) << "allowed " << int(allowed);

        int32_t coded = 0;
        // The buffer may be longer than the coded data; only the sum of the sizes is compared.
        for (int32_t const size : group.sizes)
            coded += size;
        ASSERT_GT(coded, 0);
        std::vector<uint8_t> const bytes(group.buffer.begin(), group.buffer.begin() + coded);
        // The first pass becomes the reference for the later ones.
        if (firstBytes.empty()) {
            firstBytes = bytes;
            firstPicture = decoded;
        }
        // Every level writes and reads the same bits.
        EXPECT_EQ(bytes, firstBytes) << "allowed " << int(allowed);
        EXPECT_EQ(decoded, firstPicture) << "allowed " << int(allowed);
    }
    EXPECT_NE(machine, ProcessorLevel::Plain) << "x86-64 has SSE2 at least, so the limit was seen to change";
}
