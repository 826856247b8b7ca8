/*
 * Wraps both pixel buffers as Cairo surfaces without copying, clears the target and paints the
 * source through a translate and scale.
 */
#include "export/platform/FrameScaler.h"

#include <cairo.h>
#include <memory>

namespace VtRenderLib::platform {

namespace {
struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
} // namespace

void drawScaledCentered(std::uint8_t const* source, int sourceWidth, int sourceHeight,
                        std::uint8_t* destination, int destinationWidth, int destinationHeight,
                        double drawnWidth, double drawnHeight) {
    std::unique_ptr<cairo_surface_t, SurfaceFree> target(cairo_image_surface_create_for_data(
        destination, CAIRO_FORMAT_ARGB32, destinationWidth, destinationHeight, destinationWidth * 4));
    // Cairo only reads the source; the cast lends it the frame without a copy.
    std::unique_ptr<cairo_surface_t, SurfaceFree> image(cairo_image_surface_create_for_data(
        const_cast<std::uint8_t*>(source), CAIRO_FORMAT_ARGB32, sourceWidth, sourceHeight, sourceWidth * 4));
    std::unique_ptr<cairo_t, CairoFree> cr(cairo_create(target.get()));
    // SOURCE replaces whatever the bitmap held; OVER, set afterwards, lets the black show through
    // transparent pixels.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr.get(), 0, 0, 0, 1);
    cairo_paint(cr.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
    // A 1440 wide drawing in a 1920 wide bitmap starts at 240; a wider one starts at a negative
    // offset and is clipped. The translation comes before the scale, so it counts in destination
    // pixels.
    cairo_translate(cr.get(), (destinationWidth - drawnWidth) / 2.0, (destinationHeight - drawnHeight) / 2.0);
    cairo_scale(cr.get(), drawnWidth / sourceWidth, drawnHeight / sourceHeight);
    cairo_set_source_surface(cr.get(), image.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_BILINEAR);
    // Repeats the edge pixels, so filtering at the border does not blend in transparency.
    cairo_pattern_set_extend(cairo_get_source(cr.get()), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr.get(), 0, 0, sourceWidth, sourceHeight);
    cairo_fill(cr.get());
    // Completes pending drawing before the caller reads the buffer.
    cairo_surface_flush(target.get());
}

} // namespace VtRenderLib::platform
