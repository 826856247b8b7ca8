// A picture of raw 32-bit pixels, owned or lent by the caller. It lends its pixels to compression
// sessions as a pixel buffer without copying, and can alpha-blend another image onto itself (the
// recorder draws the cursor so). One thread at a time.
#pragma once

#include "vtbase/KryRect.h"
#include "vtbase/Object.h"
#include "vtbase/PixelBuffer.h"

#include <cstdint>
#include <string>

// Cairo stands for the bitmap context and image over the pixels.
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace VtBase {

struct tagKryImageFormat {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t pixelFormat = 0;
    uint32_t bytesPerPixel = 0;
};

class KryImage : public virtual Object {
public:
    KryImage();
    explicit KryImage(tagKryImageFormat const& format);
    // The pixels are lent, not owned; a null pointer makes the image allocate zeroed owned pixels.
    KryImage(uint32_t width, uint32_t height, uint32_t pixelFormat, uint32_t bytesPerPixel, uint8_t* data);
    // Copies the pixels into a new owned buffer. No cached pixel buffer, context or image is shared:
    // they would go on drawing into the other image's pixels.
    KryImage(KryImage const& other);
    KryImage& operator=(KryImage const&) = delete;
    ~KryImage() override;

    void create(uint32_t width, uint32_t height, uint32_t pixelFormat, uint32_t bytesPerPixel, uint8_t* data);
    void create(tagKryImageFormat const& format);
    void destroy();
    void getFormat(tagKryImageFormat& format) const;

    // Wraps the pixels in a new pixel buffer of that format (no copy). Throws SetupException
    // "error creating new cv pixel buffer" when the image has no pixels.
    void createCVPixelBufferWithPixelFormat(uint32_t pixelFormat);
    void init();
    // The cached buffer when it was made with that format, otherwise a new one. The image keeps it.
    PixelBufferRef const& getCVPixelBufferWithPixelFormat(uint32_t pixelFormat);
    PixelBufferRef const& getCVPixelBuffer();

    // A drawing context over the pixels (premultiplied alpha first, 32-bit little-endian: bytes B, G,
    // R, A), made once and kept; releaseCGContextRef lets it go. getCGImageRef is the picture itself.
    cairo_t* getCGContextRef();
    void releaseCGContextRef();
    cairo_surface_t* getCGImageRef();

    void blitOnto(KryImage& target) const;
    void alphaBlit(KryImage const& source, tagKryRect const& placement);
    void swapBytes();
    void flipInPlace();
    void writePPM(std::string const& path) const;

    uint8_t* data() const { return m_data; }
    uint32_t width() const { return m_width; }
    uint32_t height() const { return m_height; }
    uint32_t pixelFormat() const { return m_pixelFormat; }
    uint32_t bytesPerPixel() const { return m_bytesPerPixel; }
    bool created() const { return m_created; }
    bool ownsData() const { return m_ownsData; }

private:
    size_t byteCount() const { return size_t(m_width) * m_height * m_bytesPerPixel; }
    void releaseDrawing();

    uint8_t* m_data = nullptr;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_pixelFormat = 0;
    uint32_t m_bytesPerPixel = 0;
    bool m_created = false;
    bool m_ownsData = false;
    cairo_t* m_cgContext = nullptr;
    cairo_surface_t* m_cgImage = nullptr;
    PixelBufferRef m_pixelBuffer;
    uint32_t m_pixelBufferFormat = 0;
};

} // namespace VtBase
