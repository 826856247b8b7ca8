// Screen-like test pictures made by the tests themselves.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace VtScreenCodecTest {

// A light window with a dark title bar, a frame edge and rows of "text"
// (small dark glyph marks), in a 4- or 3-byte layout with R, G, B at the
// given byte positions.
inline std::vector<uint8_t> screenPicture(int width, int height, int bpp, int seed = 0, int rOff = 0,
                                          int gOff = 1, int bOff = 2) {
    std::vector<uint8_t> p(size_t(width) * height * bpp, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int r = 236, g = 238, b = 242; // window background
            if (y < 9) {
                r = 60, g = 70, b = 90; // title bar
            } else if (x == 3 || y == 9) {
                r = g = b = 20; // frame edge
            } else if ((y / 7) % 2 == 1 && ((x * 7 + y * 3 + seed) % 11) < 3 && x > 5) {
                r = g = b = 30; // glyph strokes
            } else if (x > width / 2 && y > height / 2) {
                r = 40 + (x * 3 + seed) % 150, g = 90, b = 200 - y % 100; // a picture area
            }
            uint8_t* px = &p[(size_t(y) * width + x) * bpp];
            px[rOff] = uint8_t(r), px[gOff] = uint8_t(g), px[bOff] = uint8_t(b);
            if (bpp == 4)
                px[6 - rOff - gOff - bOff] = 0xFF;
        }
    return p;
}

inline int maxDifference(std::vector<uint8_t> const& a, std::vector<uint8_t> const& b, int bpp,
                         int skipByte = -1) {
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (int(i % bpp) == skipByte)
            continue;
        worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    }
    return worst;
}

} // namespace VtScreenCodecTest
