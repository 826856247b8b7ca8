// The KRDR screen rebuilt from samples made here byte by byte: a key frame fills the screen, a delta
// frame changes only its rectangle, the cursor is drawn over the screen without becoming part of it,
// and any sample cut short or pointing outside the screen is refused whole, leaving the picture as
// it was.
#include "screencodec/krdr/KrdrScreen.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>
#include <zlib.h>

using VtScreenCodec::KrdrScreen;

namespace {

using Bytes = std::vector<uint8_t>;

struct SampleRect {
    int32_t x, y, width, height;
};

void putWord(Bytes& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

void putTag(Bytes& out, char const* tag) {
    out.insert(out.end(), tag, tag + 4);
    out.push_back(0);
}

Bytes deflated(Bytes const& stream) {
    uLongf size = compressBound(uLong(stream.size()));
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, stream.data(), uLong(stream.size()), 1), Z_OK);
    out.resize(size);
    return out;
}

// A sample with one coded stream per rectangle and a cursor part: no image, or an A, R, G, B one.
Bytes sample(bool key, std::vector<std::pair<SampleRect, Bytes>> const& rects, SampleRect cursor = {},
             Bytes const& cursorArgb = {}, bool imageFollows = true) {
    Bytes out;
    putTag(out, "SMPL");
    putWord(out, 15);
    putWord(out, 1);
    out.push_back(key ? 1 : 0);
    out.push_back(3);
    putWord(out, uint32_t(rects.size()));
    for (auto const& [rect, stream] : rects)
        for (int32_t value : {rect.x, rect.y, rect.width, rect.height})
            putWord(out, uint32_t(value));
    for (auto const& [rect, stream] : rects) {
        Bytes const payload = deflated(stream);
        putTag(out, "DRDT");
        putWord(out, uint32_t(payload.size()));
        out.insert(out.end(), payload.begin(), payload.end());
    }
    putTag(out, "SPDT");
    for (int32_t value : {cursor.x, cursor.y, cursor.width, cursor.height})
        putWord(out, uint32_t(value));
    out.push_back(imageFollows ? 1 : 0);
    if (imageFollows) {
        Bytes const image = cursorArgb.empty() ? Bytes(4, 0) : cursorArgb;
        putWord(out, 32);
        out.push_back(0);
        putWord(out, uint32_t(image.size()));
        out.insert(out.end(), image.begin(), image.end());
    }
    return out;
}

// What the screen shows: one A, R, G, B pixel per entry, rows top down.
std::vector<uint32_t> shown(KrdrScreen const& screen) {
    Bytes argb(size_t(screen.width()) * size_t(screen.height()) * 4);
    screen.draw(argb.data(), screen.width() * 4);
    std::vector<uint32_t> pixels;
    for (size_t i = 0; i < argb.size(); i += 4)
        pixels.push_back(uint32_t(argb[i]) << 24 | uint32_t(argb[i + 1]) << 16 | uint32_t(argb[i + 2]) << 8 |
                         argb[i + 3]);
    return pixels;
}

// A 4 x 2 screen: row 0 a run of 4 blue pixels (B, G, R values 255, 0, 0); row 1 a literal stretch
// of red, green and white, then one black.
Bytes const kKeyStream = {4, 255, 0, 0, 0, 0, 0, 3, 0, 0, 255, 0, 255, 0, 255, 255, 255, 1, 0, 0, 0, 0, 1};
constexpr uint32_t kBlue = 0xFF0000FF, kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kWhite = 0xFFFFFFFF,
                   kBlack = 0xFF000000;

TEST(KrdrScreen, AKeyFrameFillsTheScreenAndADeltaChangesOnlyItsRectangle) {
    KrdrScreen screen(4, 2);
    ASSERT_TRUE(screen.apply(sample(true, {{{0, 0, 4, 2}, kKeyStream}}).data(),
                             sample(true, {{{0, 0, 4, 2}, kKeyStream}}).size()));
    EXPECT_EQ(shown(screen),
              (std::vector<uint32_t>{kBlue, kBlue, kBlue, kBlue, kRed, kGreen, kWhite, kBlack}));
    // The rectangle at (1, 1), 2 x 1: a delta of one pixel right, then one white pixel.
    Bytes const delta = sample(false, {{{1, 1, 2, 1}, {0, 2, 1, 0, 1, 255, 255, 255, 0, 1}}});
    ASSERT_TRUE(screen.apply(delta.data(), delta.size()));
    EXPECT_EQ(shown(screen),
              (std::vector<uint32_t>{kBlue, kBlue, kBlue, kBlue, kRed, kGreen, kWhite, kBlack}));
    Bytes const second = sample(false, {{{1, 1, 2, 1}, {1, 0, 0, 0, 0, 1}}});
    ASSERT_TRUE(screen.apply(second.data(), second.size()));
    EXPECT_EQ(shown(screen),
              (std::vector<uint32_t>{kBlue, kBlue, kBlue, kBlue, kRed, kBlack, kWhite, kBlack}));
}

TEST(KrdrScreen, TheCursorIsDrawnOverTheScreenAndGoesWithTheNextSampleWithoutOne) {
    KrdrScreen screen(4, 2);
    // An opaque yellow pixel and a clear one, at (2, 0).
    Bytes const cursor = {255, 255, 255, 0, 0, 0, 0, 0};
    Bytes const first = sample(true, {{{0, 0, 4, 2}, kKeyStream}}, {2, 0, 2, 1}, cursor);
    ASSERT_TRUE(screen.apply(first.data(), first.size()));
    EXPECT_EQ(shown(screen),
              (std::vector<uint32_t>{kBlue, kBlue, 0xFFFFFF00, kBlue, kRed, kGreen, kWhite, kBlack}));
    // The same image is not sent again: the cursor moves with the rectangle alone.
    Bytes const moved = sample(false, {}, {0, 1, 2, 1}, {}, false);
    ASSERT_TRUE(screen.apply(moved.data(), moved.size()));
    EXPECT_EQ(shown(screen),
              (std::vector<uint32_t>{kBlue, kBlue, kBlue, kBlue, 0xFFFFFF00, kGreen, kWhite, kBlack}));
    // No cursor: an empty rectangle and the one-pixel empty image.
    Bytes const none = sample(false, {}, {0, 0, 0, 0});
    ASSERT_TRUE(screen.apply(none.data(), none.size()));
    EXPECT_EQ(shown(screen),
              (std::vector<uint32_t>{kBlue, kBlue, kBlue, kBlue, kRed, kGreen, kWhite, kBlack}));
}

TEST(KrdrScreen, ADamagedSampleIsRefusedWholeAndThePictureStaysAsItWas) {
    KrdrScreen screen(4, 2);
    Bytes const key = sample(true, {{{0, 0, 4, 2}, kKeyStream}});
    ASSERT_TRUE(screen.apply(key.data(), key.size()));
    std::vector<uint32_t> const before = shown(screen);
    Bytes const good =
        sample(false, {{{1, 1, 2, 1}, {1, 0, 0, 0, 0, 1}}, {{0, 0, 1, 1}, {1, 0, 0, 0, 0, 1}}});
    struct Case {
        char const* what;
        Bytes bytes;
    };
    Bytes wrongTag = good;
    wrongTag[0] = 'X';
    std::vector<Case> cases = {
        {"a rectangle past the right edge", sample(false, {{{3, 0, 2, 1}, {2, 0, 0, 0, 0, 1}}})},
        {"a rectangle above the top", sample(false, {{{0, -1, 1, 1}, {1, 0, 0, 0, 0, 1}}})},
        {"a stream without its end", sample(false, {{{1, 1, 2, 1}, {1, 0, 0, 0}}})},
        {"a run cut inside its value", sample(false, {{{1, 1, 2, 1}, {2, 0, 0}}})},
        {"a literal stretch longer than its stream", sample(false, {{{1, 1, 2, 1}, {0, 9, 1, 2, 3}}})},
        {"not a sample", wrongTag},
        {"a cursor image of the wrong length", sample(false, {}, {0, 0, 2, 2}, Bytes(5, 1))},
    };
    // Every cut of a good sample short of its end.
    for (size_t length = 0; length + 1 < good.size(); ++length)
        cases.push_back({"a sample cut short", Bytes(good.begin(), good.begin() + std::ptrdiff_t(length))});
    for (Case const& c : cases) {
        EXPECT_FALSE(screen.apply(c.bytes.data(), c.bytes.size())) << c.what << " (" << c.bytes.size() << ")";
        EXPECT_EQ(shown(screen), before) << c.what;
    }
    EXPECT_FALSE(screen.apply(nullptr, 10));
    ASSERT_TRUE(screen.apply(good.data(), good.size()));
    EXPECT_NE(shown(screen), before);
}

} // namespace
