// A reader of the KRDR screen data for the tests: splits DRDT chunks, inflates their zlib payloads,
// parses KRDR samples and rebuilds the screen picture from them, independently of the writer's code
// (only the delta run-length decoder is shared). Throws std::runtime_error on malformed data.
#pragma once

#include "recorder/krdr/DeltaRLE.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KrdrTest {

using Bytes = std::vector<uint8_t>;

struct Rect {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(Rect const&) const = default;
};

uint32_t readU32(uint8_t const* p);
int32_t readI32(uint8_t const* p);

// The payloads of consecutive DRDT chunks filling exactly `size` bytes.
std::vector<Bytes> splitDRDTChunks(uint8_t const* data, size_t size);
// A whole zlib stream (header, deflate data, Adler-32) inflated; throws when it is incomplete.
Bytes inflateAll(Bytes const& compressed);

struct KrdrSample {
    int32_t frameRate = 0;
    int32_t duration = 0;
    bool keyFrame = false;
    std::vector<Rect> rects;
    std::vector<Bytes> chunks; // the DRDT payloads, one per rectangle
    Rect cursorRect;
    bool hasCursorImage = false;
    uint32_t cursorPixelFormat = 0;
    Bytes cursorPixels;
};

KrdrSample parseKrdrSample(uint8_t const* data, size_t size);

// The screen picture as a player rebuilds it: each sample's rectangles applied over the last picture.
class KrdrPicture {
public:
    KrdrPicture(int width, int height, uint32_t mask)
        : m_width(width), m_height(height), m_mask(mask), m_pixels(size_t(width) * height, 0) {}
    void apply(KrdrSample const& sample);
    std::vector<uint32_t> const& pixels() const { return m_pixels; }

private:
    int m_width, m_height;
    uint32_t m_mask;
    std::vector<uint32_t> m_pixels;
};

} // namespace KrdrTest
