#include "vtbase/KryImage.h"

#include "vtbase/KryException.h"

#include <algorithm>
#include <cairo.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace VtBase {

namespace {

uint8_t* allocateZeroed(size_t bytes) {
    return static_cast<uint8_t*>(std::calloc(bytes ? bytes : 1, 1));
}

uint8_t mix(uint8_t x, uint8_t y, uint8_t a) {
    return uint8_t((double(x) * a + double(y) * (255 - a)) / 255.0);
}

// Blends one source pixel onto one destination pixel; false for a pair of formats that is not blended.
bool blendPixel(uint32_t dstFormat, uint32_t srcFormat, uint8_t const* s, uint8_t const* d, uint8_t* t) {
    if (dstFormat == k32ARGBPixelFormat && srcFormat == k32ARGBPixelFormat) {
        uint8_t a = s[3];
        t[0] = 255, t[1] = mix(s[0], d[1], a), t[2] = mix(s[1], d[2], a), t[3] = mix(s[2], d[3], a);
    } else if (dstFormat == k32ARGBPixelFormat && srcFormat == k32RGBAPixelFormat) {
        uint8_t a = s[0];
        t[0] = 255, t[1] = mix(s[1], d[1], a), t[2] = mix(s[2], d[2], a), t[3] = mix(s[3], d[3], a);
    } else if (dstFormat == k32BGRAPixelFormat && srcFormat == k32ARGBPixelFormat) {
        uint8_t a = s[3];
        t[0] = mix(s[2], d[0], a), t[1] = mix(s[1], d[1], a), t[2] = mix(s[0], d[2], a), t[3] = 255;
    } else if (dstFormat == k32BGRAPixelFormat && srcFormat == k32RGBAPixelFormat) {
        uint8_t a = s[0];
        t[0] = mix(s[3], d[0], a), t[1] = mix(s[2], d[1], a), t[2] = mix(s[1], d[2], a), t[3] = 255;
    } else if (dstFormat == k32BGRAPixelFormat && srcFormat == k32BGRAPixelFormat) {
        uint8_t a = s[3];
        t[0] = mix(s[0], d[0], a), t[1] = mix(s[1], d[1], a), t[2] = mix(s[2], d[2], a), t[3] = 255;
    } else {
        return false;
    }
    return true;
}

} // namespace

KryImage::KryImage() = default;

KryImage::KryImage(tagKryImageFormat const& format) {
    create(format);
}

KryImage::KryImage(uint32_t width, uint32_t height, uint32_t pixelFormat, uint32_t bytesPerPixel,
                   uint8_t* data) {
    create(width, height, pixelFormat, bytesPerPixel, data);
}

KryImage::KryImage(KryImage const& other) : Object() {
    create(other.m_width, other.m_height, other.m_pixelFormat, other.m_bytesPerPixel, nullptr);
    if (other.m_data != nullptr)
        std::memcpy(m_data, other.m_data, byteCount());
}

KryImage::~KryImage() {
    m_pixelBuffer.reset();
    destroy();
}

void KryImage::create(uint32_t width, uint32_t height, uint32_t pixelFormat, uint32_t bytesPerPixel,
                      uint8_t* data) {
    destroy();
    m_pixelBuffer.reset();
    m_width = width;
    m_height = height;
    m_pixelFormat = pixelFormat;
    m_bytesPerPixel = bytesPerPixel;
    m_ownsData = data == nullptr;
    m_data = m_ownsData ? allocateZeroed(byteCount()) : data;
    m_created = true;
}

void KryImage::create(tagKryImageFormat const& format) {
    create(format.width, format.height, format.pixelFormat, format.bytesPerPixel, nullptr);
}

void KryImage::releaseDrawing() {
    releaseCGContextRef();
    if (m_cgImage)
        cairo_surface_destroy(m_cgImage);
    m_cgImage = nullptr;
}

cairo_surface_t* KryImage::getCGImageRef() {
    if (!m_cgImage && m_data && m_width && m_height)
        m_cgImage = cairo_image_surface_create_for_data(m_data, CAIRO_FORMAT_ARGB32, int(m_width),
                                                        int(m_height), int(m_width * m_bytesPerPixel));
    return m_cgImage;
}

cairo_t* KryImage::getCGContextRef() {
    if (!m_cgContext && getCGImageRef())
        m_cgContext = cairo_create(m_cgImage);
    return m_cgContext;
}

void KryImage::releaseCGContextRef() {
    if (m_cgContext)
        cairo_destroy(m_cgContext);
    m_cgContext = nullptr;
}

void KryImage::destroy() {
    releaseDrawing();
    m_width = m_height = m_pixelFormat = m_bytesPerPixel = 0;
    if (m_ownsData)
        std::free(m_data);
    m_data = nullptr;
    m_ownsData = false;
    m_created = false;
}

void KryImage::getFormat(tagKryImageFormat& format) const {
    format = {m_width, m_height, m_pixelFormat, m_bytesPerPixel};
}

void KryImage::createCVPixelBufferWithPixelFormat(uint32_t pixelFormat) {
    m_pixelBuffer.reset();
    if (m_data == nullptr || m_width == 0 || m_height == 0)
        throw SetupException("error creating new cv pixel buffer", 0);
    auto buffer = std::make_shared<PixelBuffer>();
    buffer->baseAddress = m_data;
    buffer->width = m_width;
    buffer->height = m_height;
    buffer->pixelFormat = pixelFormat;
    buffer->bytesPerRow = size_t(m_width) * m_bytesPerPixel;
    m_pixelBuffer = std::move(buffer);
    m_pixelBufferFormat = pixelFormat;
}

void KryImage::init() {
    createCVPixelBufferWithPixelFormat(m_pixelFormat);
}

PixelBufferRef const& KryImage::getCVPixelBufferWithPixelFormat(uint32_t pixelFormat) {
    if (!m_pixelBuffer || m_pixelBufferFormat != pixelFormat)
        createCVPixelBufferWithPixelFormat(pixelFormat);
    return m_pixelBuffer;
}

PixelBufferRef const& KryImage::getCVPixelBuffer() {
    if (!m_pixelBuffer)
        createCVPixelBufferWithPixelFormat(m_pixelFormat);
    return m_pixelBuffer;
}

void KryImage::blitOnto(KryImage& target) const {
    std::memcpy(target.m_data, m_data, byteCount());
}

void KryImage::alphaBlit(KryImage const& source, tagKryRect const& placement) {
    double ix0 = std::max(0.0, double(placement.x));
    double iy0 = std::max(0.0, double(placement.y));
    double ix1 = std::min(double(m_width), double(placement.x) + placement.width);
    double iy1 = std::min(double(m_height), double(placement.y) + placement.height);
    if (ix1 <= ix0 || iy1 <= iy0 || placement.width <= 0 || placement.height <= 0)
        return;
    auto ix = int64_t(ix0), iy = int64_t(iy0), iw = int64_t(ix1 - ix0), ih = int64_t(iy1 - iy0);
    // The source is read from its own top-left corner: a placement larger than the source (a cursor
    // placed at a scaled size) blends only the pixels the source has.
    iw = std::min(iw, int64_t(source.m_width));
    ih = std::min(ih, int64_t(source.m_height));
    if (iw <= 0 || ih <= 0 || source.m_data == nullptr)
        return;
    uint8_t scratch[16];
    for (int64_t r = iy; r < iy + ih; ++r) {
        for (int64_t c = ix; c < ix + iw; ++c) {
            uint8_t* d = m_data + (size_t(r) * m_width + size_t(c)) * m_bytesPerPixel;
            uint8_t const* s =
                source.m_data + (size_t(r - iy) * source.m_width + size_t(c - ix)) * source.m_bytesPerPixel;
            if (m_bytesPerPixel < 4 || m_bytesPerPixel > sizeof scratch ||
                !blendPixel(m_pixelFormat, source.m_pixelFormat, s, d, scratch))
                continue;
            std::memcpy(d, scratch, m_bytesPerPixel);
        }
    }
}

void KryImage::swapBytes() {
    size_t words = byteCount() / 4;
    for (size_t i = 0; i < words; ++i)
        std::reverse(m_data + i * 4, m_data + i * 4 + 4);
    if (m_pixelFormat == k32ARGBPixelFormat)
        m_pixelFormat = k32BGRAPixelFormat;
    else if (m_pixelFormat == k32BGRAPixelFormat)
        m_pixelFormat = k32ARGBPixelFormat;
}

void KryImage::flipInPlace() {
    size_t rowBytes = size_t(m_width) * m_bytesPerPixel;
    uint8_t* flipped = allocateZeroed(byteCount());
    for (uint32_t i = 0; i < m_height; ++i)
        std::memcpy(flipped + i * rowBytes, m_data + size_t(m_height - 1 - i) * rowBytes, rowBytes);
    if (m_ownsData)
        std::free(m_data);
    m_data = flipped;
    m_ownsData = true;
    m_pixelBuffer.reset();
    releaseDrawing();
}

void KryImage::writePPM(std::string const& path) const {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "w"), &std::fclose);
    if (!file)
        return;
    std::fprintf(file.get(), "P3\n%d %d\n%d\n", int(m_width), int(m_height), 255);
    for (uint32_t r = 0; r < m_height; ++r) {
        for (uint32_t c = 0; c < m_width; ++c) {
            uint8_t const* p = m_data + (size_t(r) * m_width + c) * m_bytesPerPixel;
            if (m_pixelFormat == k32RGBAPixelFormat)
                std::fprintf(file.get(), "%d %d %d ", p[0], p[1], p[2]);
            else if (m_pixelFormat == k32BGRAPixelFormat)
                std::fprintf(file.get(), "%d %d %d ", p[2], p[1], p[0]);
            else if (m_pixelFormat == k32ARGBPixelFormat)
                std::fprintf(file.get(), "%d %d %d ", p[1], p[2], p[3]);
        }
        std::fputc('\n', file.get());
    }
}

} // namespace VtBase
