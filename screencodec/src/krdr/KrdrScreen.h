// The picture a KRDR screen-data track shows: the screen rebuilt sample by sample from the coded
// changed rectangles (delta run-length streams in zlib), with the recorded cursor drawn over it.
// A sample is outside input: a damaged one is refused whole and the picture keeps what it showed.
// Owned by one decoder session; one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace VtScreenCodec {

class KrdrScreen {
public:
    // A black screen of that size; the first key frame fills it.
    KrdrScreen(int width, int height);

    // Applies one KRDR sample. False when it is not a whole sample of this size; nothing changes then.
    bool apply(uint8_t const* sample, std::size_t size);

    // The screen with the cursor over it as A, R, G, B bytes, rows top down, rowBytes apart.
    void draw(uint8_t* argb, std::ptrdiff_t rowBytes) const;

    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    struct Rect {
        int32_t x = 0, y = 0, width = 0, height = 0;
    };
    struct Cursor {
        Rect rect;
        bool shown = false;
        // A, R, G, B premultiplied, rect.width x rect.height.
        std::vector<uint8_t> argb;
        int imageWidth = 0;
        int imageHeight = 0;
    };

    bool decodeRect(uint8_t const* stream, std::size_t size, Rect const& rect,
                    std::vector<uint32_t>& into) const;

    int m_width;
    int m_height;
    // The screen as recorded: B, G, R, A bytes per pixel (one little-endian word each).
    std::vector<uint32_t> m_screen;
    Cursor m_cursor;
};

} // namespace VtScreenCodec
