/*
 * Lets Cairo draw straight into a caller's R, G, B, A buffer. Creation rewrites the pixels in
 * place as Cairo's words and turns the y axis upwards; destruction finishes the drawing and
 * rewrites them back. Between the two the buffer holds Cairo's layout, so it must outlive the
 * object and reads as R, G, B, A only afterwards.
 */
#include "renderlib/platform/CGBitmapContext.h"

#include <cairo.h>
#include <cstdint>
#include <cstring>

namespace VtRenderLib {

namespace {

// Both directions between R, G, B, A bytes and Cairo's native-endian A, R, G, B words.
void bytesToWords(unsigned char* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i, pixels += 4) {
        // Bytes 11 22 33 FF (hex) become the word FF112233, whatever the machine's byte order.
        std::uint32_t const word = (std::uint32_t{pixels[3]} << 24) | (std::uint32_t{pixels[0]} << 16) |
                                   (std::uint32_t{pixels[1]} << 8) | std::uint32_t{pixels[2]};
        std::memcpy(pixels, &word, 4);
    }
}

void wordsToBytes(unsigned char* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i, pixels += 4) {
        std::uint32_t word = 0;
        std::memcpy(&word, pixels, 4);
        pixels[0] = static_cast<unsigned char>(word >> 16);
        pixels[1] = static_cast<unsigned char>(word >> 8);
        pixels[2] = static_cast<unsigned char>(word);
        pixels[3] = static_cast<unsigned char>(word >> 24);
    }
}

std::size_t pixelCount(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

} // namespace

std::unique_ptr<CGBitmapContext> CGBitmapContext::create(void* buffer, int width, int height) {
    if (buffer == nullptr || width <= 0 || height <= 0)
        return nullptr;
    int const stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    // The converters walk the buffer without gaps, so a padded row would shift each later one.
    if (stride != width * 4)
        return nullptr;
    auto* bytes = static_cast<unsigned char*>(buffer);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        // Cairo reports failure through an error object, not null, so it is released like a real
        // one.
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
    bytesToWords(bytes, pixelCount(width, height));
    cairo_surface_mark_dirty(surface);
    // User y maps to height - y: with height 48, y = 0 falls on the bottom edge and y = 48 on the
    // top.
    cairo_translate(cairo, 0.0, height);
    cairo_scale(cairo, 1.0, -1.0);
    return std::unique_ptr<CGBitmapContext>(new CGBitmapContext(bytes, width, height, surface, cairo));
}

CGBitmapContext::CGBitmapContext(unsigned char* buffer, int width, int height, cairo_surface_t* surface,
                                 cairo_t* cairo)
    : m_buffer(buffer), m_width(width), m_height(height), m_surface(surface), m_cairo(cairo) {}

CGBitmapContext::~CGBitmapContext() {
    cairo_destroy(m_cairo);
    // Pending drawing has to reach the buffer before its words are read back.
    cairo_surface_flush(m_surface);
    cairo_surface_destroy(m_surface);
    wordsToBytes(m_buffer, pixelCount(m_width, m_height));
}

} // namespace VtRenderLib
