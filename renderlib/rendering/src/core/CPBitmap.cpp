/*
 * Sizes the pixel buffer once at construction, then reads it back as single words or as a text
 * dump. Both readers go through byteAt, so pixels of fewer than four bytes cannot lead past the
 * buffer's end.
 */
#include "rendering/core/CPBitmap.h"

#include <cstdio>
#include <memory>

namespace VtRenderLib {

namespace {
std::size_t lengthOf(int width, int height, int bytesPerPixel) {
    // A negative size would turn into a huge one when cast, so it gives an empty buffer instead.
    if (width <= 0 || height <= 0 || bytesPerPixel <= 0)
        return 0;
    // Widened before multiplying: 40000 x 20000 x 4 is 3200000000, too much for a 32-bit int.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
           static_cast<std::size_t>(bytesPerPixel);
}

// unique_ptr skips its deleter for null, so a failed open never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
} // namespace

CPBitmap::CPBitmap(int width, int height, int bytesPerPixel, _PixelFormat pixelFormat,
                   _ColorSpaceModel colorSpaceModel)
    : m_pixels(lengthOf(width, height, bytesPerPixel)), m_width(width), m_height(height),
      m_bytesPerPixel(bytesPerPixel), m_pixelFormat(pixelFormat), m_colorSpaceModel(colorSpaceModel) {}

std::size_t CPBitmap::bufferLength() const {
    return m_pixels.size();
}

std::uint32_t CPBitmap::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    // With a width of 10 and 4 bytes per pixel, (3, 2) starts at (3 + 20) * 4 = 92.
    std::size_t const start =
        (static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width)) *
        static_cast<std::size_t>(m_bytesPerPixel);
    unsigned char bytes[4] = {byteAt(start), byteAt(start + 1), byteAt(start + 2), byteAt(start + 3)};
    std::uint32_t word = 0;
    static_assert(sizeof word == sizeof bytes);
    __builtin_memcpy(&word, bytes, sizeof word);
    return word;
}

void CPBitmap::writePPM(std::string const& path) const {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "w"));
    if (!file)
        return;
    std::fprintf(file.get(), "P3\n%d %d\n%d\n", m_width, m_height, 255);
    std::size_t pixel = 0;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x, pixel += static_cast<std::size_t>(m_bytesPerPixel))
            std::fprintf(file.get(), "%d %d %d ", byteAt(pixel + 2), byteAt(pixel + 1), byteAt(pixel));
        std::fprintf(file.get(), "\n");
    }
}

} // namespace VtRenderLib
