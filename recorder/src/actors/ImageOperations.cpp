/*
 * Moves pixels between images with plain memcpy and draws the cursor through Cairo. Image rows are
 * taken as packed: one row is width times bytes per pixel, without padding. Rectangles are floats
 * that are clipped to the images first and cut to whole pixels afterwards. saveRect and
 * restoreRect work as a pair around a temporary drawing: the saved copy puts the pixels back, and
 * the rectangle added for the drawing leaves the list.
 */
#include "recorder/actors/ImageOperations.h"

#include "recorder/CursorBuffer.h"
#include "vtbase/PixelBuffer.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>

namespace KryCapture {

using VtBase::KryImage;

// Written as negated comparisons so that a NaN side counts as empty too, which a test for <= 0
// would miss.
bool isEmpty(CGRect const& rect) {
    return !(rect.width > 0) || !(rect.height > 0);
}

CGRect intersection(CGRect const& a, CGRect const& b) {
    float const x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float const x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0)
        return CGRect{};
    return CGRect{x0, y0, x1 - x0, y1 - y0};
}

CGRect bounds(KryImage const& image) {
    return CGRect{0, 0, float(image.width()), float(image.height())};
}

void copyDirtyRegions(KryImage const& source, std::vector<CGRect> const& rects, KryImage& destination) {
    size_t const bytesPerPixel = source.bytesPerPixel();
    size_t const rowBytes = size_t(source.width()) * bytesPerPixel;
    CGRect const whole = bounds(source);
    if (rects.size() == 1 && rects[0].x == 0 && rects[0].y == 0 && rects[0].width == whole.width &&
        rects[0].height == whole.height) {
        std::memcpy(destination.data(), source.data(), rowBytes * source.height());
        return;
    }
    for (CGRect const& listed : rects) {
        // Offsets are counted in whole numbers: single precision loses bytes beyond 16 MB frames.
        CGRect const rect = intersection(listed, whole);
        if (isEmpty(rect))
            continue;
        size_t const x = size_t(std::trunc(rect.x));
        // Capped at what is left of the row from column x on, so that rounding in single precision
        // cannot carry the copy into the next row.
        size_t const bytes =
            std::min(size_t(std::trunc(float(bytesPerPixel) * rect.width)), rowBytes - x * bytesPerPixel);
        // A row covered only in part is copied too: y 10.5 with height 2 takes rows 10, 11 and 12,
        // since 12 is below 12.5.
        for (int y = int(std::trunc(rect.y)); float(y) < rect.y + rect.height; ++y) {
            size_t const offset = rowBytes * size_t(y) + x * bytesPerPixel;
            std::memcpy(destination.data() + offset, source.data() + offset, bytes);
        }
    }
}

void copyRect(CGRect const& sourceRect, KryImage const& source, KryImage& destination,
              CGRect const& destinationRect) {
    CGRect const a = intersection(sourceRect, bounds(source));
    CGRect const b = intersection(destinationRect, bounds(destination));
    if (isEmpty(a) || isEmpty(b))
        return;
    // The smaller of the two clipped sizes wins: a 32 x 32 source going to a place with 20 columns
    // left copies 20 * 4 = 80 bytes for each row.
    int const rows = int(std::min(std::trunc(a.height), std::trunc(b.height)));
    size_t const bytes = size_t(std::trunc(std::min(a.width, b.width) * 4));
    size_t const sourceRowBytes = size_t(source.width()) * source.bytesPerPixel();
    size_t const destinationRowBytes = size_t(destination.width()) * destination.bytesPerPixel();
    size_t const sourceColumn = size_t(std::trunc(a.x)) * source.bytesPerPixel();
    size_t const destinationColumn = size_t(std::trunc(b.x)) * destination.bytesPerPixel();
    size_t const sourceRow = size_t(std::trunc(a.y)), destinationRow = size_t(std::trunc(b.y));
    for (int i = 0; i < rows; ++i)
        std::memcpy(destination.data() + (destinationRow + size_t(i)) * destinationRowBytes +
                        destinationColumn,
                    source.data() + (sourceRow + size_t(i)) * sourceRowBytes + sourceColumn, bytes);
}

std::unique_ptr<KryImage> saveRect(KryImage const& image, CGRect const& rect) {
    uint32_t const width = uint32_t(std::trunc(rect.width)), height = uint32_t(std::trunc(rect.height));
    auto saved = std::make_unique<KryImage>(width, height, image.pixelFormat(), 4, nullptr);
    copyRect(rect, image, *saved, CGRect{0, 0, rect.width, rect.height});
    return saved;
}

void restoreRect(KryImage& destination, std::unique_ptr<KryImage>& saved, CGRect const& rect,
                 std::vector<CGRect>& rects) {
    if (!saved)
        return;
    copyRect(bounds(*saved), *saved, destination, rect);
    saved.reset();
    // Drops the last entry, whichever rectangle it is. With two saved images the caller restores
    // both before it reads the list again, so only the number of entries taken off matters.
    if (!rects.empty())
        rects.pop_back();
}

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

// The cursor as a Cairo image (premultiplied, in the destination's channel order), or none when its
// pixels cannot be read.
std::unique_ptr<cairo_surface_t, SurfaceDeleter> cursorSurface(CursorBuffer const& cursor,
                                                               uint32_t destinationFormat) {
    int const width = int(cursor.width()), height = int(cursor.height());
    if (cursor.data() == nullptr || width <= 0 || height <= 0 || cursor.bytesPerPixel() != 4)
        return nullptr;
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    // Cairo asks for a flush before its pixels are written directly, and for mark_dirty
    // afterwards, or it may go on using what it had cached.
    cairo_surface_flush(surface.get());
    uint8_t* out = cairo_image_surface_get_data(surface.get());
    int const stride = cairo_image_surface_get_stride(surface.get());
    // A destination in R, G, B, A order gets red where Cairo writes blue.
    bool const swapRedBlue = destinationFormat == VtBase::k32RGBAPixelFormat;
    for (int y = 0; y < height; ++y) {
        uint8_t const* in = cursor.data() + size_t(y) * size_t(width) * 4;
        auto* row = reinterpret_cast<uint32_t*>(out + size_t(y) * size_t(stride));
        for (int x = 0; x < width; ++x, in += 4) {
            uint32_t a, r, g, b;
            switch (cursor.pixelFormat()) {
            case VtBase::k32BGRAPixelFormat:
                b = in[0], g = in[1], r = in[2], a = in[3];
                break;
            case VtBase::k32RGBAPixelFormat:
                r = in[0], g = in[1], b = in[2], a = in[3];
                break;
            default: // 32-bit ARGB
                a = in[0], r = in[1], g = in[2], b = in[3];
                break;
            }
            if (swapRedBlue)
                std::swap(r, b);
            // Alpha last and not premultiplied: Cairo wants it premultiplied.
            r = r * a / 255, g = g * a / 255, b = b * a / 255;
            // Cairo's ARGB32 is one native 32-bit word with alpha in the top byte, so the value is
            // built by shifts and not byte by byte. Red 200 at alpha 128 has become 200 * 128 /
            // 255 = 100 by now.
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

} // namespace

void drawCursorImage(KryImage& image, CursorBuffer const& cursor, CGRect const& rect, float height) {
    if (image.bytesPerPixel() != 4)
        return;
    auto surface = cursorSurface(cursor, image.pixelFormat());
    cairo_t* context = image.getCGContextRef();
    if (!surface || context == nullptr)
        return;
    // The drawing's bottom edge in upward coordinates, as whole rows; Cairo counts rows downward.
    double const bottomUp = std::trunc(double(height) - rect.y - rect.height);
    // With height and image both 1080 rows and a 32-row cursor at y 100.5, bottomUp is 947 and top
    // is 1080 - 947 - 32 = 101, so the cursor starts on a whole row.
    double const top = double(image.height()) - bottomUp - rect.height;
    cairo_surface_t* target = cairo_get_target(context);
    // The image's bytes are also changed by memcpy behind Cairo's back, so Cairo is told to read
    // them afresh. The flush at the end makes the drawing visible to the next direct read.
    cairo_surface_mark_dirty(target);
    cairo_save(context);
    cairo_set_operator(context, CAIRO_OPERATOR_OVER);
    cairo_rectangle(context, rect.x, top, rect.width, rect.height);
    cairo_clip(context);
    cairo_set_source_surface(context, surface.get(), rect.x, top);
    cairo_paint(context);
    cairo_restore(context);
    cairo_surface_flush(target);
}

void touchPixels(KryImage& image) {
    if (image.data() != nullptr)
        std::memset(image.data(), 0, size_t(image.width()) * image.height() * image.bytesPerPixel());
}

} // namespace KryCapture
