// One cursor image of a recording as the reader hands it out: R, G, B, A bytes, rows one after the
// other with the top row first, and the hot spot in pixels from the image's lower left corner.
// Held by shared pointer; immutable once read.
#pragma once

#include <cstdint>
#include <vector>

namespace KryCursorData {

class CursorData {
public:
    CursorData(unsigned width, unsigned height, std::vector<std::uint8_t> pixels, float hotSpotX,
               float hotSpotY)
        : m_width(width), m_height(height), m_pixels(std::move(pixels)), m_hotSpotX(hotSpotX),
          m_hotSpotY(hotSpotY) {}

    unsigned width() const { return m_width; }
    unsigned height() const { return m_height; }
    // width x height x 4 bytes.
    std::uint8_t const* pixels() const { return m_pixels.data(); }
    float hotSpotX() const { return m_hotSpotX; }
    float hotSpotY() const { return m_hotSpotY; }

private:
    unsigned m_width;
    unsigned m_height;
    std::vector<std::uint8_t> m_pixels;
    float m_hotSpotX;
    float m_hotSpotY;
};

} // namespace KryCursorData
