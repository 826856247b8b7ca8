// Helpers of the text tests: RTF documents in DejaVu Sans and a bitmap to draw text into, read
// back in layout coordinates (y down from the top of the layout).
#pragma once

#include "rendering/core/CGUtil.h"

#include <memory>
#include <string>
#include <vector>

namespace VtRenderLibTest {

inline std::string dejaVuRtf(std::string const& body, int halfPoints = 24) {
    return "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl\\f0\\fnil DejaVu Sans;}"
           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\f0\\fs" +
           std::to_string(halfPoints) + " " + body + "}";
}

struct TextBitmap {
    int width;
    int height;
    std::vector<unsigned char> pixels;
    std::unique_ptr<VtRenderLib::CGBitmapContext> context;

    TextBitmap(int w, int h)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0),
          context(VtRenderLib::CGUtil::createCGBitmapContext(pixels.data(), w, h)) {}

    // Ends the drawing; the pixels are R, G, B, A bytes afterwards.
    void finish() { context.reset(); }

    // The pixel at layout point (x, y): the layout's y grows upward in the context's user space,
    // so layout row y is bitmap row height - 1 - y.
    unsigned char const* atLayout(int x, int y) const {
        std::size_t const row = static_cast<std::size_t>(height - 1 - y);
        return &pixels[(row * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    }
    bool inkAt(int x, int y) const { return atLayout(x, y)[3] > 0; }
    // The first layout row with any ink, or -1.
    int firstInkRow() const {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (inkAt(x, y))
                    return y;
        return -1;
    }
    int inkCount() const {
        int count = 0;
        for (std::size_t i = 3; i < pixels.size(); i += 4)
            count += pixels[i] > 0 ? 1 : 0;
        return count;
    }
};

} // namespace VtRenderLibTest
