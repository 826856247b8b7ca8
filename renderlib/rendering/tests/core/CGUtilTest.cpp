#include "rendering/core/CGUtil.h"

#include "fixtures/MediaFixtures.h"

#include <algorithm>
#include <cairo.h>
#include <gtest/gtest.h>
#include <vector>

using namespace VtRenderLib;
using VtMediaLib::Color;

namespace {

std::vector<int> bytes(std::vector<unsigned char> const& buffer) {
    return {buffer.begin(), buffer.end()};
}

TEST(CGUtilTest, BitmapContextLeavesRedGreenBlueAlphaBytes) {
    std::vector<unsigned char> buffer(2 * 1 * 4, 0);
    {
        auto const context = CGUtil::createCGBitmapContext(buffer.data(), 2, 1);
        ASSERT_NE(context, nullptr);
        cairo_set_source_rgba(context->cairo(), 1, 0, 0, 1);
        cairo_rectangle(context->cairo(), 0, 0, 1, 1);
        cairo_fill(context->cairo());
    }
    EXPECT_EQ(bytes(buffer), (std::vector<int>{255, 0, 0, 255, 0, 0, 0, 0}));
}

TEST(CGUtilTest, BitmapContextIsYUpWithTheFirstRowAtTheTopAndPremultiplied) {
    std::vector<unsigned char> buffer(2 * 2 * 4, 0);
    {
        auto const context = CGUtil::createCGBitmapContext(buffer.data(), 2, 2);
        ASSERT_NE(context, nullptr);
        // The lower left pixel, half transparent green.
        cairo_set_source_rgba(context->cairo(), 0, 1, 0, 0.5);
        cairo_rectangle(context->cairo(), 0, 0, 1, 1);
        cairo_fill(context->cairo());
    }
    // Second row in memory, first pixel.
    EXPECT_EQ(bytes(buffer), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 128, 0, 128, 0, 0, 0, 0}));
}

TEST(CGUtilTest, WhatTheBufferHeldIsDrawnOverInItsOwnColours) {
    // Opaque blue everywhere, as R, G, B, A.
    std::vector<unsigned char> buffer = {0, 0, 255, 255, 0, 0, 255, 255};
    {
        auto const context = CGUtil::createCGBitmapContext(buffer.data(), 2, 1);
        ASSERT_NE(context, nullptr);
        cairo_set_source_rgba(context->cairo(), 1, 0, 0, 0.5);
        cairo_rectangle(context->cairo(), 1, 0, 1, 1);
        cairo_fill(context->cairo());
    }
    EXPECT_EQ(bytes(buffer), (std::vector<int>{0, 0, 255, 255, 128, 0, 127, 255}));
}

// A buffer that is almost all zero still has its few coloured pixels taken into the context and
// given back unchanged, wherever they lie (first pixel, across a scanning block, the very last).
TEST(CGUtilTest, SparsePicturesSurviveTheContextUnchanged) {
    int const width = 33, height = 65; // an odd byte count per buffer, not a multiple of 8 pixels
    std::size_t const pixels = static_cast<std::size_t>(width) * height;
    for (std::size_t at : {std::size_t{0}, std::size_t{1023}, std::size_t{1024}, pixels / 2, pixels - 1}) {
        std::vector<unsigned char> buffer(pixels * 4, 0);
        unsigned char const colour[4] = {10, 120, 200, 255};
        std::copy(colour, colour + 4, buffer.begin() + static_cast<std::ptrdiff_t>(at * 4));
        std::vector<unsigned char> expected = buffer;
        {
            auto const context = CGUtil::createCGBitmapContext(buffer.data(), width, height);
            ASSERT_NE(context, nullptr);
            // Blending over the pixel shows whether Cairo saw its real colour: half-transparent
            // black halves each premultiplied component.
            cairo_set_source_rgba(context->cairo(), 0, 0, 0, 0.5);
            int const x = static_cast<int>(at % width);
            int const rowFromTop = static_cast<int>(at / width);
            cairo_rectangle(context->cairo(), x, height - 1 - rowFromTop, 1, 1);
            cairo_fill(context->cairo());
        }
        expected[at * 4 + 0] = 5;
        expected[at * 4 + 1] = 60;
        expected[at * 4 + 2] = 100;
        expected[at * 4 + 3] = 255;
        EXPECT_EQ(bytes(buffer), bytes(expected)) << "pixel " << at;
    }
}

// A cleared buffer stays cleared where nothing is drawn, and what is drawn reads back as R, G, B, A.
TEST(CGUtilTest, ClearedBufferComesBackWithOnlyTheDrawing) {
    std::vector<unsigned char> buffer(64 * 64 * 4, 0);
    {
        auto const context = CGUtil::createCGBitmapContext(buffer.data(), 64, 64);
        ASSERT_NE(context, nullptr);
        cairo_set_source_rgba(context->cairo(), 0, 0, 1, 1);
        cairo_rectangle(context->cairo(), 63, 0, 1, 1); // lower right
        cairo_fill(context->cairo());
    }
    std::vector<unsigned char> expected(64 * 64 * 4, 0);
    std::size_t const lowerRight = (63 * 64 + 63) * 4;
    expected[lowerRight + 2] = 255;
    expected[lowerRight + 3] = 255;
    EXPECT_EQ(bytes(buffer), bytes(expected));
}

TEST(CGUtilTest, NoBitmapContextWithoutABufferOrSize) {
    std::vector<unsigned char> buffer(16, 0);
    EXPECT_EQ(CGUtil::createCGBitmapContext(nullptr, 2, 2), nullptr);
    EXPECT_EQ(CGUtil::createCGBitmapContext(buffer.data(), 0, 2), nullptr);
    EXPECT_EQ(CGUtil::createCGBitmapContext(buffer.data(), 2, -1), nullptr);
}

TEST(CGUtilTest, ImageFromFileHasItsPixelsInReadingOrder) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const path = folder.file("picture.png");
    VtMediaLibTest::writePng(path, 5, 3);
    CGImageRef const image = CGUtil::createCGImageFromImage(path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 5);
    EXPECT_EQ(image->height(), 3);
    // The file's byte at column c of row y is c ^ y (three bytes a pixel), rows from the top.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            unsigned char const* p = image->pixels() + y * image->bytesPerRow() + x * 4;
            EXPECT_EQ(p[0], (3 * x) ^ y);
            EXPECT_EQ(p[1], (3 * x + 1) ^ y);
            EXPECT_EQ(p[2], (3 * x + 2) ^ y);
            EXPECT_EQ(p[3], 255);
        }
    }
}

TEST(CGUtilTest, NoImageFromAMissingOrUnreadableFile) {
    VtMediaLibTest::ScratchFolder folder;
    VtMediaLibTest::writeText(folder.file("notes.png"), "not a picture");
    EXPECT_EQ(CGUtil::createCGImageFromImage(folder.file("missing.png")), nullptr);
    EXPECT_EQ(CGUtil::createCGImageFromImage(folder.file("notes.png")), nullptr);
}

TEST(CGUtilTest, ColourConversions) {
    float r = -1, g = -1, b = -1, a = -1;
    CGUtil::mediaLibColorToDeviceRGB(Color(255, 51, 0, 102), r, g, b, &a);
    EXPECT_FLOAT_EQ(r, 1.0f);
    EXPECT_FLOAT_EQ(g, 0.2f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_FLOAT_EQ(a, 0.4f);
    CGUtil::mediaLibColorToDeviceRGB(Color(0, 255, 0, 255), r, g, b, nullptr);
    EXPECT_FLOAT_EQ(g, 1.0f);
    EXPECT_FLOAT_EQ(r, 0.0f);

    // Truncated towards zero after scaling by 255.
    EXPECT_EQ(CGUtil::calibratedRGBColor(1.0f, 0.5f, 0.999f, 0.0f), Color(255, 127, 254, 0));

    double dr = 0.1, dg = 0.5, db = 1.0;
    CGUtil::convertCalibratedColorToDeviceColor(dr, dg, db);
    EXPECT_EQ(dr, static_cast<double>(0.1f));
    EXPECT_EQ(dg, 0.5);
    EXPECT_EQ(db, 1.0);
}

} // namespace
