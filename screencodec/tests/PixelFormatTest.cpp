#include "screencodec/PixelFormat.h"

#include <gtest/gtest.h>

using namespace VtScreenCodec;

TEST(PixelFormatTest, PixelValueIsRedGreenBlueFromTheLowByte) {
    uint8_t const bytes[4] = {0x11, 0x22, 0x33, 0x44};
    // 0xF81F: red and blue fields full, green empty (low to high: 31, 0, 31).
    uint8_t const rgb565[2] = {0x1F, 0xF8};
    uint8_t const mid565[2] = {0xE0, 0x07}; // green 63 only
    const struct {
        uint8_t const* pixel;
        int32_t format;
        uint32_t value;
    } cases[] = {
        {bytes, PixelFormatRGBA, 0x332211},
        {bytes, PixelFormatRGB, 0x332211},
        {bytes, PixelFormatARGB, 0x443322},
        {bytes, PixelFormatBGRA, 0x112233},
        {bytes, PixelFormatBGR, 0x112233},
        {rgb565, PixelFormatRGB565, 0xFF00FF},
        {mid565, PixelFormatRGB565, 0x00FF00},
        {bytes, 0, 0},
        {bytes, 9, 0},
    };
    for (auto const& c : cases)
        EXPECT_EQ(pixelValue(c.pixel, c.format), c.value) << c.format;
    uint8_t const some565[2] = {0x10, 0x84}; // fields 16, 32, 16
    EXPECT_EQ(pixelValue(some565, PixelFormatRGB565),
              16u * 255 / 31 | (32u * 255 / 63) << 8 | (16u * 255 / 31) << 16);
}
