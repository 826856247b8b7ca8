#include "rendering/platform/CGBitmapContext.h"

#include <bit>
#include <cairo.h>
#include <cstdint>
#include <cstring>

namespace VtRenderLib {

namespace {

// Cairo's native-endian A, R, G, B words lie in memory as B, G, R, A on little-endian machines, so
// between them and R, G, B, A bytes only red and blue trade places; one pass of word arithmetic
// does that in both directions and vectorises well.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

void swapRedAndBlue(unsigned char* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i, pixels += 4) {
        std::uint32_t word = 0;
        std::memcpy(&word, pixels, 4);
        word = (word & 0xFF00FF00u) | ((word >> 16) & 0xFFu) | ((word & 0xFFu) << 16);
        std::memcpy(pixels, &word, 4);
    }
}

void bytesToWords(unsigned char* pixels, std::size_t count) {
    if constexpr (kLittleEndian) {
        swapRedAndBlue(pixels, count);
        return;
    }
    for (std::size_t i = 0; i < count; ++i, pixels += 4) {
        std::uint32_t const word = (std::uint32_t{pixels[3]} << 24) | (std::uint32_t{pixels[0]} << 16) |
                                   (std::uint32_t{pixels[1]} << 8) | std::uint32_t{pixels[2]};
        std::memcpy(pixels, &word, 4);
    }
}

void wordsToBytes(unsigned char* pixels, std::size_t count) {
    if constexpr (kLittleEndian) {
        swapRedAndBlue(pixels, count);
        return;
    }
    for (std::size_t i = 0; i < count; ++i, pixels += 4) {
        std::uint32_t word = 0;
        std::memcpy(&word, pixels, 4);
        pixels[0] = static_cast<unsigned char>(word >> 16);
        pixels[1] = static_cast<unsigned char>(word >> 8);
        pixels[2] = static_cast<unsigned char>(word);
        pixels[3] = static_cast<unsigned char>(word >> 24);
    }
}

// Zero pixels read the same in both layouts; renderers hand over freshly cleared buffers, which
// then need no conversion at all.
bool allZero(unsigned char const* bytes, std::size_t size) {
    // Block by block, so that a picture stops the scan early while the inner loop stays free of
    // branches and vectorises.
    constexpr std::size_t kBlock = 4096;
    std::size_t i = 0;
    for (; i + kBlock <= size; i += kBlock) {
        std::uint64_t any = 0;
        for (std::size_t j = 0; j < kBlock; j += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + i + j, 8);
            any |= word;
        }
        if (any != 0)
            return false;
    }
    unsigned char rest = 0;
    for (; i < size; ++i)
        rest |= bytes[i];
    return rest == 0;
}

std::size_t pixelCount(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

} // namespace

std::unique_ptr<CGBitmapContext> CGBitmapContext::create(void* buffer, int width, int height) {
    if (buffer == nullptr || width <= 0 || height <= 0)
        return nullptr;
    int const stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    if (stride != width * 4)
        return nullptr;
    auto* bytes = static_cast<unsigned char*>(buffer);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cairo = cairo_create(surface);
    if (cairo_status(cairo) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cairo);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Whatever the buffer already shows is drawn over, so it is put into Cairo's layout first.
    std::size_t const count = pixelCount(width, height);
    if (!allZero(bytes, count * 4))
        bytesToWords(bytes, count);
    cairo_surface_mark_dirty(surface);
    cairo_translate(cairo, 0.0, height);
    cairo_scale(cairo, 1.0, -1.0);
    return std::unique_ptr<CGBitmapContext>(new CGBitmapContext(bytes, width, height, surface, cairo));
}

CGBitmapContext::CGBitmapContext(unsigned char* buffer, int width, int height, cairo_surface_t* surface,
                                 cairo_t* cairo)
    : m_buffer(buffer), m_width(width), m_height(height), m_surface(surface), m_cairo(cairo) {}

CGBitmapContext::~CGBitmapContext() {
    cairo_destroy(m_cairo);
    cairo_surface_flush(m_surface);
    cairo_surface_destroy(m_surface);
    wordsToBytes(m_buffer, pixelCount(m_width, m_height));
}

} // namespace VtRenderLib
