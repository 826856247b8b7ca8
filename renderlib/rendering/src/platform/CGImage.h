// A decoded still picture: R, G, B, A bytes with straight alpha, rows packed, the top row first.
// Immutable once made; any thread may read it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace VtRenderLib {

class CGImage {
public:
    // The first picture of an image (or movie) file; null when the file cannot be opened or decoded.
    static std::shared_ptr<CGImage const> createFromFile(std::string const& path);

    CGImage(int width, int height, std::vector<unsigned char> rgba)
        : m_width(width), m_height(height), m_rgba(std::move(rgba)) {}

    int width() const { return m_width; }
    int height() const { return m_height; }
    int bytesPerRow() const { return m_width * 4; }
    unsigned char const* pixels() const { return m_rgba.data(); }

private:
    int m_width;
    int m_height;
    std::vector<unsigned char> m_rgba;
};

using CGImageRef = std::shared_ptr<CGImage const>;

} // namespace VtRenderLib
