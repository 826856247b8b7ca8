#include "recorder/krdr/DeltaRLE.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace KryCapture;
using Bytes = std::vector<uint8_t>;

namespace {

// A picture of 32-bit pixels and the stream of one rectangle of it.
struct Picture {
    Picture(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    uint32_t& at(int x, int y) { return pixels[size_t(y) * width + x]; }
    int width, height;
    std::vector<uint32_t> pixels;
};

Bytes encode(Picture const* previous, Picture const& current, int x, int y, int w, int h,
             uint32_t mask = kDeltaRLEMaskFull) {
    Bytes out(deltaRLEBound(w, h, 4) + 64, 0xEE);
    size_t n = deltaRLEEncodeRect(previous ? previous->pixels.data() : nullptr, current.pixels.data(),
                                  current.width, current.height, x, y, w, h, out.data(), mask);
    EXPECT_LE(n, deltaRLEBound(w, h, deltaRLEValueBytes(mask)));
    out.resize(n);
    return out;
}

Bytes runOf(int n, uint32_t v) {
    return {uint8_t(n), uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (auto const& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(DeltaRLETest, RunsAndLiteralsOfASpan) {
    struct Case {
        std::string name;
        std::vector<uint32_t> values;
        Bytes expected;
    };
    std::vector<uint32_t> const five = {1, 2, 3, 4, 5};
    std::vector<uint32_t> const litThenRun = {1, 2, 3, 4, 9, 9, 9, 9};
    std::vector<Case> cases = {
        {"seven equal values are one run", std::vector<uint32_t>(7, 0xA1B2C3D4), runOf(7, 0xA1B2C3D4)},
        {"300 equal values are runs of 255 and 45", std::vector<uint32_t>(300, 7),
         cat({runOf(255, 7), runOf(45, 7)})},
        {"five different values: a literal of 3 and two runs of 1", five,
         cat({{0, 3, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}, runOf(1, 4), runOf(1, 5)})},
        {"a literal ends just before four equal values", litThenRun,
         cat({{0, 4, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}, runOf(4, 9)})},
        {"one value", {42}, runOf(1, 42)},
        {"two different values", {1, 2}, cat({runOf(1, 1), runOf(1, 2)})},
        {"nothing", {}, {}},
    };
    for (auto const& c : cases) {
        Bytes out(c.values.size() * 5 + 8);
        out.resize(rleEncode32(c.values.data(), int(c.values.size()), out.data()));
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

TEST(DeltaRLETest, LiteralsNeverExceedTheWindowLessThree) {
    std::vector<uint32_t> values(255);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = uint32_t(i);
    Bytes out(values.size() * 5 + 8);
    out.resize(rleEncode32(values.data(), int(values.size()), out.data()));
    // A literal of 252 values, then one of the last 3.
    ASSERT_EQ(out.size(), 2 + 252 * 4 + 2 + 3 * 4u);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 252);
    EXPECT_EQ(out[2 + 252 * 4 + 1], 3);
}

TEST(DeltaRLETest, MasksPickTheValueBytesAndTheEquality) {
    // B, G, R, A in memory: 0x00FFFFFF codes B, G, R and ignores alpha.
    std::vector<uint32_t> bgra = {0x11332211, 0xFF332211};
    Bytes out(16);
    out.resize(rleEncodeMasked32(bgra.data(), 2, out.data(), kDeltaRLEMaskLow24));
    EXPECT_EQ(out, (Bytes{2, 0x11, 0x22, 0x33}));
    // 32-bit ARGB words: 0xFFFFFF00 codes bytes 1-3 and ignores byte 0.
    std::vector<uint32_t> argb = {0x332211AA, 0x332211BB, 0x99999999};
    out.assign(16, 0);
    out.resize(rleEncodeMasked32(argb.data(), 3, out.data(), kDeltaRLEMaskHigh24));
    EXPECT_EQ(out, (Bytes{2, 0x11, 0x22, 0x33, 1, 0x99, 0x99, 0x99}));
}

TEST(DeltaRLETest, MaskedDecodingMakesTheDroppedByteOpaque) {
    Bytes const stream = {1, 0x11, 0x22, 0x33, 0, 1};
    std::vector<uint32_t> pixel(1, 0);
    ASSERT_EQ(deltaRLEDecodeRectMasked32(stream.data(), stream.size(), pixel.data(), 1, 1, 0, 0,
                                         kDeltaRLEMaskHigh24),
              6);
    EXPECT_EQ(pixel[0], 0x332211FFu);
    ASSERT_EQ(deltaRLEDecodeRectMasked32(stream.data(), stream.size(), pixel.data(), 1, 1, 0, 0,
                                         kDeltaRLEMaskLow24),
              6);
    EXPECT_EQ(pixel[0], 0xFF332211u);
}

TEST(DeltaRLETest, UnchangedStretchesOfFourOrMore) {
    struct Case {
        std::string name;
        std::vector<int> changed; // 1 where the current pixel differs
        int before, length;
    };
    std::vector<Case> cases = {
        {"all unchanged", {0, 0, 0, 0, 0}, 0, 5},
        {"three unchanged count as changed", {1, 0, 0, 0, 1, 0, 0, 0, 0}, 5, 4},
        {"none", {1, 1, 1}, 3, 0},
        {"three at the end", {1, 0, 0, 0}, 4, 0},
        {"after two changed", {1, 1, 0, 0, 0, 0, 1}, 2, 4},
    };
    for (auto const& c : cases) {
        std::vector<uint32_t> prev(c.changed.size(), 5), cur(c.changed.size(), 5);
        for (size_t i = 0; i < cur.size(); ++i)
            cur[i] += c.changed[i];
        int before = -1, length = -1;
        findUnchangedRun32(prev.data(), cur.data(), int(cur.size()), kDeltaRLEMaskFull, &before, &length);
        EXPECT_EQ(before, c.before) << c.name;
        EXPECT_EQ(length, c.length) << c.name;
    }
}

TEST(DeltaRLETest, RectanglesAgainstThePreviousPicture) {
    struct Case {
        std::string name;
        int width, height;
        std::vector<std::pair<int, int>> changes; // pixels that get the value 9
        Bytes expected;
    };
    std::vector<Case> cases = {
        {"no change codes as end of data", 8, 3, {}, {0, 1}},
        {"300 pixels right of x: two deltas",
         320,
         1,
         {{300, 0}},
         cat({{0, 2, 255, 0, 0, 2, 45, 0}, runOf(1, 9), {0, 1}})},
        {"row 0 ended at x + 10, row 1 unchanged, row 2 at the left edge",
         20,
         3,
         {{9, 0}, {0, 2}},
         cat({{0, 2, 9, 0}, runOf(1, 9), {0, 0, 0, 2, 0, 1}, runOf(1, 9), {0, 1}})},
        {"three unchanged between two changed are coded with them",
         10,
         1,
         {{0, 0}, {4, 0}},
         cat({{0, 3, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, runOf(1, 0), runOf(1, 9), {0, 1}})},
        {"four unchanged are skipped",
         10,
         1,
         {{0, 0}, {5, 0}},
         cat({runOf(1, 9), {0, 2, 4, 0}, runOf(1, 9), {0, 1}})},
        {"a change below a skipped row keeps the column",
         12,
         2,
         {{6, 1}},
         cat({{0, 2, 6, 1}, runOf(1, 9), {0, 1}})},
    };
    for (auto const& c : cases) {
        Picture prev(c.width, c.height), cur(c.width, c.height);
        for (auto [x, y] : c.changes)
            cur.at(x, y) = 9;
        EXPECT_EQ(encode(&prev, cur, 0, 0, c.width, c.height), c.expected) << c.name;
    }
}

TEST(DeltaRLETest, WithoutAPreviousPictureEveryRowIsCoded) {
    Picture cur(3, 2, 4);
    cur.at(2, 1) = 8;
    EXPECT_EQ(encode(nullptr, cur, 0, 0, 3, 2), cat({runOf(3, 4), {0, 0}, runOf(2, 4), runOf(1, 8), {0, 1}}));
}

TEST(DeltaRLETest, WithoutAPreviousPictureOnlyTheRectangleIsRead) {
    // A rectangle narrower than the picture at its right edge: nothing past it is coded or read.
    Picture cur(8, 2, 1);
    Bytes const stream = encode(nullptr, cur, 6, 1, 2, 1);
    EXPECT_EQ(stream, cat({runOf(2, 1), {0, 1}}));
}

TEST(DeltaRLETest, RandomChangesDecodeBackExactly) {
    std::mt19937 random(7);
    for (uint32_t mask : {kDeltaRLEMaskFull, kDeltaRLEMaskLow24, kDeltaRLEMaskHigh24}) {
        for (int trial = 0; trial < 40; ++trial) {
            int const w = 1 + int(random() % 700), h = 1 + int(random() % 12);
            Picture prev(w + 5, h + 3), cur(w + 5, h + 3);
            for (auto& p : prev.pixels)
                p = random() % 3 ? 0x10203040 : uint32_t(random());
            cur.pixels = prev.pixels;
            int const density = 1 + int(random() % 20);
            for (auto& p : cur.pixels)
                if (int(random() % 20) < density)
                    p = random() % 2 ? 0x55667788 : uint32_t(random());
            int const x = int(random() % 5), y = int(random() % 3);
            bool const key = trial % 5 == 0;
            Bytes const stream = encode(key ? nullptr : &prev, cur, x, y, w, h, mask);

            Picture decoded = prev;
            ASSERT_EQ(deltaRLEDecodeRectMasked32(stream.data(), stream.size(), decoded.pixels.data(),
                                                 decoded.width, decoded.height, x, y, mask),
                      int64_t(stream.size()));
            uint32_t const dropped = mask == kDeltaRLEMaskFull ? 0 : ~mask;
            for (int row = 0; row < cur.height; ++row)
                for (int col = 0; col < cur.width; ++col) {
                    bool const inside = col >= x && col < x + w && row >= y && row < y + h;
                    uint32_t const want = inside ? cur.at(col, row) : prev.at(col, row);
                    uint32_t const got = decoded.at(col, row);
                    ASSERT_EQ(got & ~dropped, want & ~dropped) << "mask " << mask << " trial " << trial;
                    // Untouched pixels keep their value, coded ones are opaque in the dropped byte.
                    if (dropped && got != prev.at(col, row))
                        ASSERT_EQ(got & dropped, dropped);
                }
        }
    }
}

TEST(DeltaRLETest, TheBoundHoldsForTheWorstPatterns) {
    // Every pixel different from its neighbours, and changes that alternate with four unchanged pixels,
    // with long unchanged rows between: the shapes that cost most per pixel and per row.
    struct Case {
        std::string name;
        int width, height;
        std::function<bool(int, int)> changed;
    };
    std::vector<Case> cases = {
        {"every pixel changed", 257, 9, [](int, int) { return true; }},
        {"one in five changed", 300, 7, [](int x, int) { return x % 5 == 0; }},
        {"one pixel per row at the right edge", 600, 300, [](int x, int) { return x == 599; }},
        {"one changed row in 300", 40, 900, [](int x, int y) { return y % 300 == 299 && x < 3; }},
        {"single pixels in a 1-wide column", 1, 600, [](int, int y) { return y % 2 == 0; }},
    };
    for (auto const& c : cases)
        for (uint32_t mask : {kDeltaRLEMaskFull, kDeltaRLEMaskLow24}) {
            Picture prev(c.width, c.height), cur(c.width, c.height);
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x)
                    cur.at(x, y) =
                        c.changed(x, y) ? uint32_t(0x01000000u * (x & 0xFF) + 0x11 * x + y + 1) : 0;
            Bytes const stream = encode(&prev, cur, 0, 0, c.width, c.height, mask);
            EXPECT_LE(stream.size(), deltaRLEBound(c.width, c.height, deltaRLEValueBytes(mask))) << c.name;
            Picture decoded = prev;
            EXPECT_EQ(deltaRLEDecodeRectMasked32(stream.data(), stream.size(), decoded.pixels.data(), c.width,
                                                 c.height, 0, 0, mask),
                      int64_t(stream.size()))
                << c.name;
        }
}

TEST(DeltaRLETest, DecodersReportCorruptStreamsWithoutLeavingThePicture) {
    struct Case {
        std::string name;
        Bytes stream;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"no end of data", runOf(1, 5)},
        {"a run cut short", {3, 1, 2}},
        {"a literal cut short", {0, 3, 1, 1, 1, 1, 2, 2}},
        {"a delta cut short", {0, 2, 1}},
        {"a run past the row's end", cat({{0, 2, 3, 0}, runOf(2, 1), {0, 1}})},
        {"a literal past the row's end",
         {0, 5, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"a run below the last row", cat({{0, 2, 0, 2}, runOf(1, 1), {0, 1}})},
        {"end of lines below the last row", cat({{0, 0, 0, 0}, runOf(1, 1), {0, 1}})},
    };
    for (auto const& c : cases) {
        // A 4 x 2 picture inside guard pixels that must not change.
        std::vector<uint32_t> memory(16, 0xCAFE);
        uint32_t* picture = memory.data() + 4;
        EXPECT_EQ(deltaRLEDecodeRect32(c.stream.data(), c.stream.size(), picture, 4, 2, 0, 0),
                  kDeltaRLECorrupt)
            << c.name;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(memory[i], 0xCAFEu) << c.name;
            EXPECT_EQ(memory[12 + i], 0xCAFEu) << c.name;
        }
    }
}

TEST(DeltaRLETest, EightBitRectanglesWithATolerance) {
    // Pixels within the tolerance count as unchanged and are skipped; the others are coded exactly.
    std::vector<uint8_t> prev(6 * 2, 100), cur(6 * 2, 100);
    for (int x = 0; x < 6; ++x)
        cur[x] = uint8_t(101); // within the tolerance
    cur[6 + 5] = 140;
    Bytes out(deltaRLEBound(6, 2, 1));
    out.resize(deltaRLEEncodeRect8(prev.data(), cur.data(), 6, 6, 2, out.data(), 2));
    EXPECT_EQ(out, (Bytes{0, 2, 5, 1, 1, 140, 0, 1}));
    std::vector<uint8_t> decoded = prev;
    EXPECT_EQ(deltaRLEDecodeRect8(out.data(), out.size(), decoded.data(), 6, 2, 0, 0), int64_t(out.size()));
    EXPECT_EQ(decoded[11], 140);
    EXPECT_EQ(decoded[0], 100);

    int before = 0, length = 0;
    findUnchangedRun8(prev.data(), cur.data(), 6, 0, &before, &length);
    EXPECT_EQ(length, 0);
}

TEST(DeltaRLETest, PlainStreamsDecodeOneRecordAfterAnother) {
    // 8-bit: run, literal, end of line (adds nothing), end of data (passed over), run.
    Bytes const stream8 = {2, 7, 0, 3, 1, 2, 3, 0, 0, 0, 1, 1, 9};
    std::vector<uint8_t> out8(6);
    size_t consumed = 0, written = 0;
    ASSERT_TRUE(rleDecode8(stream8.data(), stream8.size(), out8.data(), out8.size(), &consumed, &written));
    EXPECT_EQ(out8, (std::vector<uint8_t>{7, 7, 1, 2, 3, 9}));
    EXPECT_EQ(consumed, stream8.size());
    EXPECT_EQ(written, 6u);
    // Output that does not fit, and a position record, are refused.
    EXPECT_FALSE(rleDecode8(stream8.data(), stream8.size(), out8.data(), 5, &consumed, &written));
    Bytes const delta = {0, 2, 1, 1};
    EXPECT_FALSE(rleDecode8(delta.data(), delta.size(), out8.data(), out8.size(), &consumed, &written));

    std::vector<uint16_t> values16 = {0x1234, 0x1234, 0x1234, 5, 6, 7, 8};
    Bytes coded(64);
    coded.resize(rleEncode16(values16.data(), int(values16.size()), coded.data()));
    EXPECT_EQ(coded, (Bytes{3, 0x34, 0x12, 0, 3, 5, 0, 6, 0, 7, 0, 1, 8, 0}));
    std::vector<uint16_t> out16(7);
    ASSERT_TRUE(rleDecode16(coded.data(), coded.size(), out16.data(), out16.size(), &consumed, &written));
    EXPECT_EQ(out16, values16);
    EXPECT_EQ(written, 14u);

    Bytes const run = runOf(3, 0xDDCCBBAA);
    std::vector<uint32_t> out32(3);
    EXPECT_EQ(rleDecodeRun32(run.data(), out32.data(), 3), 3);
    EXPECT_EQ(out32, (std::vector<uint32_t>(3, 0xDDCCBBAA)));
    EXPECT_EQ(rleDecodeRun32(run.data(), out32.data(), 2), kDeltaRLECorrupt);

    uint32_t first = 0;
    std::vector<uint32_t> lead = {0xAB000001, 0xCD000001, 2};
    EXPECT_EQ(leadingRun32(lead.data(), 3, kDeltaRLEMaskLow24, &first), 2);
    EXPECT_EQ(first, 0xAB000001u);
}

} // namespace
