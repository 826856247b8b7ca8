#include "frame/TestPictures.h"
#include "screencodec/frame/KeloCompressorSession.h"

#include <gtest/gtest.h>
#include <vector>

using namespace VtScreenCodec;

TEST(KeloSessionTest, LevelGettersFollowTheSettings) {
    InterlacedRowInfo group(2, 2, 0, 1);
    KeloCompressorSession session(32, 16, 128, PixelFormatRGBA, &group, nullptr, false);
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
        uint8_t const* previous = key ? nullptr : prev.data();
        InterlacedRowInfo a(5, 5, 0, 1), b(5, 5, 0, 1);
        KeloCompressorSession sa(w, h, w * bpp, PixelFormatRGBA, &a, nullptr, false);
        KeloCompressorSession sb(w, h, w * bpp, PixelFormatRGBA, &b, nullptr, false);
        sa.encodeFrame(cur.data(), previous);
        sb.encodeFrame(cur.data(), previous, DirtyRects{});
        EXPECT_EQ(a.sizes, b.sizes);
        EXPECT_EQ(a.buffer, b.buffer);
        EXPECT_EQ(a.types, b.types);
        if (key)
            EXPECT_GT(a.sizes[0], 0);
        EXPECT_EQ(sa.frameCount(), 1);
    }
}
