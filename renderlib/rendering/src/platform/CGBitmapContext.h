// A drawing context over a caller's pixel buffer (a Cairo image surface here): width x height
// pixels, 4 bytes each, rows packed, the first row in memory at the top of the picture, and the
// user space y-up with its origin at the lower left. Between creation and destruction the buffer
// holds Cairo's own layout (native-endian premultiplied ARGB words); outside that time it holds
// R, G, B, A bytes with premultiplied alpha. Owned by its creator; one thread at a time.
#pragma once

#include <memory>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace VtRenderLib {

class CGBitmapContext {
public:
    // Null when the size is not positive, the buffer is missing or Cairo refuses the surface.
    static std::unique_ptr<CGBitmapContext> create(void* buffer, int width, int height);
    // Finishes the drawing and leaves R, G, B, A bytes in the buffer.
    ~CGBitmapContext();

    CGBitmapContext(CGBitmapContext const&) = delete;
    CGBitmapContext& operator=(CGBitmapContext const&) = delete;

    cairo_t* cairo() const { return m_cairo; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    CGBitmapContext(unsigned char* buffer, int width, int height, cairo_surface_t* surface, cairo_t* cairo);

    unsigned char* m_buffer;
    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cairo;
};

} // namespace VtRenderLib
