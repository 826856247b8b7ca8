/*
 * Rebuilds a screen from a sample in three steps: it parses the header and rectangle list,
 * inflates and decodes each rectangle's stream, then reads the cursor. Sample reads go through a
 * bounds-checked reader, and pixels go into a copy of the screen. Screen and cursor are replaced
 * together after the last check. Drawing writes the stored screen as opaque pixels and blends the
 * cursor over them in the destination, so the cursor never enters the stored screen.
 */
#include "screencodec/krdr/KrdrScreen.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace VtScreenCodec {

namespace {

constexpr uint32_t kArgbPixelFormat = 32;
constexpr uint32_t kBgraPixelFormat = 0x42475241; // 'BGRA'
// The recorder codes 'BGRA' screens with three value bytes a pixel (alpha left out).
constexpr uint8_t kValueBytes = 3;
// No cursor image is larger than this on any desktop; a larger one is damage.
constexpr int32_t kLargestCursorSide = 1024;

// Reads the sample front to back; every read says whether the bytes were there.
class SampleReader {
public:
    // Nothing is copied, so the sample must outlive the reader and the pointers that bytes() hands
    // out.
    SampleReader(uint8_t const* data, std::size_t size) : m_at(data), m_left(size) {}

    // The tag is four characters and a zero byte, five bytes in all; a mismatch consumes nothing.
    bool tag(char const (&name)[5]) {
        if (m_left < 5 || std::memcmp(m_at, name, 4) != 0 || m_at[4] != 0)
            return false;
        skip(5);
        return true;
    }
    bool u8(uint8_t& value) {
        if (m_left < 1)
            return false;
        value = *m_at;
        skip(1);
        return true;
    }
    bool u32(uint32_t& value) {
        if (m_left < 4)
            return false;
        value =
            uint32_t(m_at[0]) | uint32_t(m_at[1]) << 8 | uint32_t(m_at[2]) << 16 | uint32_t(m_at[3]) << 24;
        skip(4);
        return true;
    }
    bool i32(int32_t& value) {
        uint32_t raw = 0;
        if (!u32(raw))
            return false;
        value = static_cast<int32_t>(raw);
        return true;
    }
    bool bytes(std::size_t count, uint8_t const*& where) {
        if (m_left < count)
            return false;
        where = m_at;
        skip(count);
        return true;
    }
    std::size_t left() const { return m_left; }

private:
    void skip(std::size_t count) {
        m_at += count;
        m_left -= count;
    }
    uint8_t const* m_at;
    std::size_t m_left;
};

// The largest delta run-length stream a rectangle of that size can need: a one-pixel run for every
// pixel, a line end and a delta for every row, and the end.
std::size_t largestStream(int32_t width, int32_t height) {
    std::size_t const w = std::size_t(width), h = std::size_t(height);
    // A 10 x 2 rectangle gives 4 * 20 + 8 * 2 + 16 = 112 bytes. A line end takes two bytes and a
    // delta four, so eight a row leaves slack, and an empty rectangle still has room for its end
    // code.
    return (1 + kValueBytes) * w * h + 8 * h + 16;
}

// Inflates a zlib stream that must end within `limit` bytes.
bool inflateWhole(uint8_t const* data, std::size_t size, std::size_t limit, std::vector<uint8_t>& out) {
    out.resize(limit);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(limit);
    // The whole input and output are offered in one call, so Z_STREAM_END comes back only when the
    // stream is complete and fitted; a cut or oversized one fails.
    int const result = inflate(&stream, Z_FINISH);
    std::size_t const written = limit - stream.avail_out;
    inflateEnd(&stream);
    if (result != Z_STREAM_END)
        return false;
    out.resize(written);
    return true;
}

// The value bytes are blue, green, red: 0x10, 0x20, 0x30 become the opaque pixel 0xFF302010.
uint32_t pixelOfValue(uint8_t const* value) {
    return uint32_t(value[0]) | uint32_t(value[1]) << 8 | uint32_t(value[2]) << 16 | 0xFF000000u;
}

} // namespace

// Negative sizes become zero and give an empty screen. m_screen is sized from m_width and
// m_height, so those two must stay declared before it.
KrdrScreen::KrdrScreen(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_screen(std::size_t(m_width) * std::size_t(m_height), 0xFF000000u) {}

// Decodes one inflated stream. A non-zero byte n repeats the next value n times; after a zero
// byte, 0 ends the row, 1 ends the stream, 2 skips right and down, and 3 or more copies that many
// literal pixels. Skipped pixels keep what the target already holds, so it must start as the
// current screen.
bool KrdrScreen::decodeRect(uint8_t const* stream, std::size_t size, Rect const& rect,
                            std::vector<uint32_t>& into) const {
    // Offsets from the rectangle's corner, in 64 bits so that many skips cannot overflow them
    // before the screen test.
    int64_t rowsDown = 0;
    int64_t advanced = 0;
    std::size_t at = 0;
    auto put = [&](uint32_t pixel) {
        int64_t const x = int64_t(rect.x) + advanced, y = int64_t(rect.y) + rowsDown;
        // The coder keeps inside its rectangle; what a damaged stream would put outside the screen goes.
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            into[std::size_t(y) * std::size_t(m_width) + std::size_t(x)] = pixel;
        // Dropped pixels advance too, so later ones keep their place.
        ++advanced;
    };
    // From corner (10, 5), the bytes 2 B G R, 0 2 3 1, 1 B G R, 0 1 paint x 10 and 11 of row 5,
    // move 3 right and 1 down, paint (15, 6) and end.
    while (at < size) {
        uint8_t const count = stream[at++];
        if (count != 0) {
            if (size - at < kValueBytes)
                return false;
            uint32_t const pixel = pixelOfValue(stream + at);
            at += kValueBytes;
            for (int i = 0; i < count; ++i)
                put(pixel);
            continue;
        }
        if (at >= size)
            return false;
        uint8_t const code = stream[at++];
        if (code == 0) {
            ++rowsDown;
            advanced = 0;
        } else if (code == 1) {
            return true;
        } else if (code == 2) {
            if (size - at < 2)
                return false;
            // Unlike a line end, a delta keeps the column and adds to it.
            advanced += stream[at];
            rowsDown += stream[at + 1];
            at += 2;
        } else {
            // Literal pixels are not padded to an even length, unlike in BMP run-length data.
            if (size - at < std::size_t(code) * kValueBytes)
                return false;
            for (int i = 0; i < code; ++i, at += kValueBytes)
                put(pixelOfValue(stream + at));
        }
    }
    // A stream without its end is cut short.
    return false;
}

// The order is SMPL header, rectangle list, one DRDT chunk for each rectangle in list order, then
// SPDT with the cursor and an optional image. Frame rate, duration and the key byte are read only
// to reach the fields behind them.
bool KrdrScreen::apply(uint8_t const* sample, std::size_t size) {
    if (!sample)
        return false;
    SampleReader in(sample, size);
    uint32_t frameRate = 0, duration = 0, count = 0;
    uint8_t key = 0, kind = 0;
    // A rectangle takes 16 bytes, so the count is tested before it sizes the vector: with 100
    // bytes left, at most 6 pass.
    if (!in.tag("SMPL") || !in.u32(frameRate) || !in.u32(duration) || !in.u8(key) || !in.u8(kind) ||
        kind != kValueBytes || !in.u32(count) || std::size_t(count) > in.left() / 16)
        return false;
    std::vector<Rect> rects(count);
    for (Rect& rect : rects) {
        if (!in.i32(rect.x) || !in.i32(rect.y) || !in.i32(rect.width) || !in.i32(rect.height))
            return false;
        // Subtracting avoids overflow in x + width. On a screen 100 wide, x 90 with width 20 is
        // refused because 90 > 80.
        if (rect.x < 0 || rect.y < 0 || rect.width < 0 || rect.height < 0 || rect.x > m_width - rect.width ||
            rect.y > m_height - rect.height)
            return false;
    }
    // A damaged sample leaves the screen as it was: the rectangles go into a copy first.
    std::vector<uint32_t> next = m_screen;
    std::vector<uint8_t> stream;
    for (Rect const& rect : rects) {
        uint32_t length = 0;
        uint8_t const* payload = nullptr;
        if (!in.tag("DRDT") || !in.u32(length) || !in.bytes(length, payload))
            return false;
        if (!inflateWhole(payload, length, largestStream(rect.width, rect.height), stream) ||
            !decodeRect(stream.data(), stream.size(), rect, next))
            return false;
    }
    Rect cursorRect;
    uint8_t imageFollows = 0;
    if (!in.tag("SPDT") || !in.i32(cursorRect.x) || !in.i32(cursorRect.y) || !in.i32(cursorRect.width) ||
        !in.i32(cursorRect.height) || !in.u8(imageFollows) || imageFollows > 1)
        return false;
    // Starting from the last cursor lets a sample without an image move it and keep its picture.
    Cursor cursor = m_cursor;
    if (imageFollows == 1) {
        uint32_t format = 0, length = 0;
        uint8_t zero = 0;
        uint8_t const* pixels = nullptr;
        if (!in.u32(format) || !in.u8(zero) || !in.u32(length) || !in.bytes(length, pixels))
            return false;
        // A new image always displaces the old one; one in another pixel format is stepped over
        // and leaves no cursor to show.
        cursor.argb.clear();
        cursor.imageWidth = cursor.imageHeight = 0;
        // A frame without a cursor has an empty rectangle and the one-pixel empty image; a cursor's
        // image holds its rectangle's pixels, four bytes each.
        bool const placed = cursorRect.width > 0 && cursorRect.height > 0;
        // The side limit is tested first and bounds the product at 1024 * 1024 * 4 bytes.
        if (placed &&
            (cursorRect.width > kLargestCursorSide || cursorRect.height > kLargestCursorSide ||
             std::size_t(length) != std::size_t(cursorRect.width) * std::size_t(cursorRect.height) * 4))
            return false;
        if (placed && (format == kArgbPixelFormat || format == kBgraPixelFormat)) {
            cursor.argb.assign(pixels, pixels + length);
            // Reversing each four bytes turns B, G, R, A into the A, R, G, B order that draw()
            // reads.
            if (format == kBgraPixelFormat)
                for (std::size_t i = 0; i + 3 < cursor.argb.size(); i += 4)
                    std::swap(cursor.argb[i], cursor.argb[i + 3]),
                        std::swap(cursor.argb[i + 1], cursor.argb[i + 2]);
            cursor.imageWidth = cursorRect.width;
            cursor.imageHeight = cursorRect.height;
        }
    }
    cursor.rect = cursorRect;
    // A new rectangle size without a new image hides the cursor, as the kept pixels no longer
    // match it. They stay stored, so a later sample with the old size shows them again.
    cursor.shown = !cursor.argb.empty() && cursorRect.width == cursor.imageWidth &&
                   cursorRect.height == cursor.imageHeight;
    // The commit point: no check follows, so screen and cursor change together.
    m_screen.swap(next);
    m_cursor = std::move(cursor);
    return true;
}

// The target must have room for the full screen size at four bytes a pixel; only a null pointer is
// checked here.
void KrdrScreen::draw(uint8_t* argb, std::ptrdiff_t rowBytes) const {
    if (!argb)
        return;
    for (int y = 0; y < m_height; ++y) {
        uint8_t* out = argb + rowBytes * y;
        uint32_t const* row = m_screen.data() + std::size_t(y) * std::size_t(m_width);
        for (int x = 0; x < m_width; ++x, out += 4) {
            uint32_t const pixel = row[x];
            out[0] = 0xFF;
            out[1] = uint8_t(pixel >> 16);
            out[2] = uint8_t(pixel >> 8);
            out[3] = uint8_t(pixel);
        }
    }
    if (!m_cursor.shown)
        return;
    // The cursor image is premultiplied: each channel is its own plus what it lets through.
    Rect const& at = m_cursor.rect;
    for (int row = 0; row < m_cursor.imageHeight; ++row) {
        int const y = at.y + row;
        // The cursor may hang over an edge; rows and columns off the screen are left out.
        if (y < 0 || y >= m_height)
            continue;
        for (int column = 0; column < m_cursor.imageWidth; ++column) {
            int const x = at.x + column;
            if (x < 0 || x >= m_width)
                continue;
            uint8_t const* source =
                m_cursor.argb.data() +
                (std::size_t(row) * std::size_t(m_cursor.imageWidth) + std::size_t(column)) * 4;
            uint8_t* target = argb + rowBytes * y + std::ptrdiff_t(x) * 4;
            // With alpha 128, a channel of 100 over 200 gives through = 127 and 100 + (200 * 127 +
            // 127) / 255 = 200. Adding 127 rounds to nearest, and the cap at 255 catches a colour
            // larger than its alpha allows.
            int const through = 255 - source[0];
            for (int channel = 1; channel < 4; ++channel)
                target[channel] = uint8_t(
                    std::min(255, int(source[channel]) + (int(target[channel]) * through + 127) / 255));
        }
    }
}

} // namespace VtScreenCodec
