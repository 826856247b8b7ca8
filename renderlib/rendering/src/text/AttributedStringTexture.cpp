/*
 * Paints a text box into a bitmap: the rounded background first, then the glyphs inside the inset.
 * Measuring and drawing both go through TextLayout, so a caller can measure a string first and
 * construct the texture with that size plus twice the inset.
 */
#include "rendering/text/AttributedStringTexture.h"

#include "rendering/platform/CGBitmapContext.h"
#include "rendering/platform/TextLayout.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <limits>

namespace VtRenderLib {

namespace {

unsigned pixels(float size) {
    // Written as a negation so that NaN gives 0 too.
    if (!(size > 0.0f))
        return 0;
    // Adding 0.5 before the truncating cast rounds to nearest: 20.4 gives 20, 20.5 gives 21. The
    // cap keeps huge or infinite sizes inside the range of unsigned, outside which the cast is
    // undefined.
    return static_cast<unsigned>(std::min(size + 0.5f, 1.0e9f));
}

void roundedRectangle(cairo_t* cairo, double x, double y, double w, double h, double radius) {
    // Limited to half the shorter side so that opposite arcs can't overlap: a 30 x 10 box gets
    // radius 5 instead of 8.
    double const r = std::min({radius, w / 2.0, h / 2.0});
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x + w - r, y + r, r, -M_PI / 2.0, 0.0);
    cairo_arc(cairo, x + w - r, y + h - r, r, 0.0, M_PI / 2.0);
    cairo_arc(cairo, x + r, y + h - r, r, M_PI / 2.0, M_PI);
    cairo_arc(cairo, x + r, y + r, r, M_PI, 3.0 * M_PI / 2.0);
    cairo_close_path(cairo);
}

} // namespace

AttributedStringTexture::AttributedStringTexture(std::shared_ptr<AttributedString const> string,
                                                 TextColor const& background, TextSize const& inset,
                                                 float width, float height)
    : m_string(std::move(string)), m_background(background), m_inset(inset), m_width(width),
      m_height(height) {}

unsigned AttributedStringTexture::width() const {
    return pixels(m_width);
}

unsigned AttributedStringTexture::height() const {
    return pixels(m_height);
}

TextSize
AttributedStringTexture::sizeForAttributedString(std::shared_ptr<AttributedString const> const& string,
                                                 float width) {
    // The height is unlimited, so only the width breaks lines and no text is cut from the
    // measurement.
    auto const layout = TextLayout::create(string, width, std::numeric_limits<float>::max());
    if (!layout)
        return TextSize{};
    TextRect const used = layout->usedRect();
    return TextSize{used.width, used.height};
}

void AttributedStringTexture::drawTextureContent() {
    cairo_t* cairo = drawingContext()->cairo();
    cairo_save(cairo);
    roundedRectangle(cairo, 0.0, 0.0, m_width, m_height, kCornerRadius);
    cairo_set_source_rgba(cairo, m_background.red, m_background.green, m_background.blue, m_background.alpha);
    cairo_fill(cairo);

    // The inset comes off both sides: a 110 x 30 box with an inset of 5 leaves 100 x 20. When
    // nothing is left, the background is still painted but no layout is made.
    double const innerWidth = m_width - 2.0 * m_inset.width;
    double const innerHeight = m_height - 2.0 * m_inset.height;
    auto const layout =
        innerWidth > 0.0 && innerHeight > 0.0
            ? TextLayout::create(m_string, static_cast<float>(innerWidth), std::numeric_limits<float>::max())
            : nullptr;
    if (layout && layout->glyphRange().length > 0) {
        // The bitmap's user space is y-up; the text is laid out y-down from the inner top edge.
        cairo_rectangle(cairo, m_inset.width, m_inset.height, innerWidth, innerHeight);
        cairo_clip(cairo);
        // The origin moves to the inner top edge before the flip. In a box 30 high with inset 5 it
        // lands at y = 25, and a layout y of 4 is then drawn at 21.
        cairo_translate(cairo, m_inset.width, m_inset.height + innerHeight);
        cairo_scale(cairo, 1.0, -1.0);
        layout->drawGlyphs(cairo, 0.0, 0.0);
    }
    cairo_restore(cairo);
}

} // namespace VtRenderLib
