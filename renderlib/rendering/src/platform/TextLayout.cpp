/*
 * Turns an attributed string into wrapped Pango lines and answers geometry questions from them.
 * The constructor configures the layout, copies each line's byte range and box into m_lines, and
 * counts the leading lines that fit the height. The const methods then read that copy and the
 * layout; those that return rectangles or draw stop at m_fittingLines. Callers count in UTF-16
 * units while Pango counts UTF-8 bytes, so ranges are converted on the way in and indices on the
 * way out.
 */
#include "rendering/platform/TextLayout.h"

#include "rendering/text/Utf8Text.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <pango/pangocairo.h>

namespace VtRenderLib {

namespace {

struct ContextDeleter {
    void operator()(PangoContext* context) const { g_object_unref(context); }
};

// One Pango context per thread: layouts are made and drawn on the calling thread. Glyph metrics
// are unhinted and unrounded so that a text measures the same at every scale it is drawn at.
PangoContext* threadContext() {
    thread_local std::unique_ptr<PangoContext, ContextDeleter> context;
    if (!context) {
        // The default font map belongs to Pango and is not released here; the context made from it
        // is a reference this thread owns until it ends.
        PangoFontMap* fontMap = pango_cairo_font_map_get_default();
        context.reset(pango_font_map_create_context(fontMap));
        // At 72 dots per inch one typographic point is one layout unit, which lets sizes and
        // rectangles be read as points.
        pango_cairo_context_set_resolution(context.get(), 72.0);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context.get(), options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context.get(), FALSE);
    }
    return context.get();
}

float points(int pangoUnits) {
    return static_cast<float>(pangoUnits) / PANGO_SCALE;
}

// The negated test also sends NaN to 0. The cap keeps the width within int once it is in Pango
// units: 1.0e6 * 1024 is 1024000000.
float containerSide(float side) {
    if (!(side > 0.0f))
        return 0.0f;
    return std::min(side, TextLayout::kMaxContainerSide);
}

// Justified text starts from left alignment; the stretching itself is a separate layout setting
// made in the constructor.
PangoAlignment pangoAlignment(AttributedString::Alignment alignment) {
    switch (alignment) {
    case AttributedString::Alignment::Center:
        return PANGO_ALIGN_CENTER;
    case AttributedString::Alignment::Right:
        return PANGO_ALIGN_RIGHT;
    case AttributedString::Alignment::Left:
    case AttributedString::Alignment::Justified:
        break;
    }
    return PANGO_ALIGN_LEFT;
}

TextRect unite(TextRect const& a, TextRect const& b) {
    float const left = std::min(a.x, b.x);
    float const top = std::min(a.y, b.y);
    float const right = std::max(a.x + a.width, b.x + b.width);
    float const bottom = std::max(a.y + a.height, b.y + b.height);
    return TextRect{left, top, right - left, bottom - top};
}

} // namespace

std::unique_ptr<TextLayout> TextLayout::create(std::shared_ptr<AttributedString const> string,
                                               float containerWidth, float containerHeight) {
    if (!string)
        return nullptr;
    PangoLayout* layout = pango_layout_new(threadContext());
    if (layout == nullptr)
        return nullptr;
    // The new object takes over the layout reference, which its destructor drops.
    return std::unique_ptr<TextLayout>(new TextLayout(
        std::move(string), layout, containerSide(containerWidth), containerSide(containerHeight)));
}

TextLayout::TextLayout(std::shared_ptr<AttributedString const> string, PangoLayout* layout,
                       float containerWidth, float containerHeight)
    : m_string(std::move(string)), m_layout(layout) {
    std::string const& text = m_string->string();
    pango_layout_set_text(m_layout, text.c_str(), static_cast<int>(text.size()));
    pango_layout_set_attributes(m_layout, m_string->pangoAttributes());
    // Pango wraps at any width from 0 up and reads -1 as no wrapping, so a side cut to 0 still
    // wraps. 200 points become 204800 units.
    pango_layout_set_width(m_layout, static_cast<int>(std::lround(containerWidth * PANGO_SCALE)));
    // A word wider than the container is broken between characters instead of running past the
    // edge.
    pango_layout_set_wrap(m_layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(m_layout, pangoAlignment(m_string->alignment()));
    pango_layout_set_justify(m_layout, m_string->alignment() == AttributedString::Alignment::Justified);

    PangoLayoutIter* iterator = pango_layout_get_iter(m_layout);
    // A layout has at least one line even for empty text, so the body may run before the first
    // advance.
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iterator);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iterator, nullptr, &logical);
        PangoRectangle lineLogical;
        pango_layout_line_get_extents(line, nullptr, &lineLogical);
        Line info{};
        info.beginByte = static_cast<std::size_t>(line->start_index);
        info.top = points(logical.y);
        info.height = points(logical.height);
        info.x = points(logical.x);
        info.width = points(logical.width);
        // The iterator's box is in layout coordinates and the line's own box is relative to its
        // drawing origin; their difference is the x at which drawing must start.
        info.originX = static_cast<double>(logical.x - lineLogical.x) / PANGO_SCALE;
        info.baseline = static_cast<double>(pango_layout_iter_get_baseline(iterator)) / PANGO_SCALE;
        m_lines.push_back(info);
    } while (pango_layout_iter_next_line(iterator));
    pango_layout_iter_free(iterator);
    // A line ends where the next one begins, so a line break belongs to the line it closes:
    // "ab\ncd" gives bytes 0 to 3 and 3 to 5.
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        m_lines[i].endByte = i + 1 < m_lines.size() ? m_lines[i + 1].beginByte : text.size();

    // Lines are laid out while they fit whole: the rest of the text lies outside the container.
    constexpr float kTolerance = 0.01f;
    while (m_fittingLines < m_lines.size() &&
           m_lines[m_fittingLines].top + m_lines[m_fittingLines].height <= containerHeight + kTolerance)
        ++m_fittingLines;
    std::size_t const endByte = m_fittingLines == 0 ? 0 : m_lines[m_fittingLines - 1].endByte;
    m_glyphRange = TextRange{0, Utf8Text::utf16Index(text, endByte)};
}

TextLayout::~TextLayout() {
    g_object_unref(m_layout);
}

TextRect TextLayout::boundingRectForRange(TextRange range) const {
    std::string const& text = m_string->string();
    std::size_t const begin = Utf8Text::byteOffset(text, range.location);
    std::size_t const end = Utf8Text::byteOffset(text, range.end());
    if (range.length == 0) {
        // A location equal to the end of the laid-out text is accepted, so the caret can stand
        // after the last character.
        if (text.empty() || m_glyphRange.length == 0 || range.location > m_glyphRange.end())
            return TextRect{};
        PangoRectangle strong;
        pango_layout_get_cursor_pos(m_layout, static_cast<int>(begin), &strong, nullptr);
        return TextRect{points(strong.x), points(strong.y), points(strong.width), points(strong.height)};
    }
    std::optional<TextRect> bounds;
    for (std::size_t i = 0; i < m_fittingLines; ++i) {
        Line const& line = m_lines[i];
        // Both ranges are half-open: bytes 3 to 5 do not touch a line holding 0 to 3.
        if (begin < line.endByte && end > line.beginByte) {
            TextRect const rect{line.x, line.top, line.width, line.height};
            bounds = bounds ? unite(*bounds, rect) : rect;
        }
    }
    return bounds.value_or(TextRect{});
}

std::size_t TextLayout::characterIndexAtPoint(float x, float y, float* fraction) const {
    std::string const& text = m_string->string();
    if (fraction)
        *fraction = 0.0f;
    if (text.empty())
        return 0;
    int index = 0;
    int trailing = 0;
    pango_layout_xy_to_index(m_layout, static_cast<int>(std::lround(x * PANGO_SCALE)),
                             static_cast<int>(std::lround(y * PANGO_SCALE)), &index, &trailing);
    // The index is held between 0 and the text size before conversion, so the byte is a valid
    // position for the lookup.
    auto const byte = std::min(static_cast<std::size_t>(std::max(index, 0)), text.size());
    std::size_t const character = Utf8Text::utf16Index(text, byte);
    if (fraction && byte < text.size()) {
        PangoRectangle box;
        pango_layout_index_to_pos(m_layout, static_cast<int>(byte), &box);
        // Pango measures from the leading edge and gives right-to-left characters a negative
        // width, so one division serves both directions: x 12 in a box at 10 of width 8 gives
        // 0.25, and x 8 with width -4 gives 0.5. A box of no width cannot be divided by and takes
        // the side from trailing.
        if (box.width != 0) {
            float const into = (x * PANGO_SCALE - static_cast<float>(box.x)) / static_cast<float>(box.width);
            *fraction = std::clamp(into, 0.0f, 1.0f);
        } else {
            *fraction = trailing > 0 ? 1.0f : 0.0f;
        }
    }
    return character;
}

TextRect TextLayout::usedRect() const {
    // Pango still reports one line for empty text; without this test its height would be returned.
    if (m_string->empty())
        return TextRect{};
    std::optional<TextRect> bounds;
    for (std::size_t i = 0; i < m_fittingLines; ++i) {
        TextRect const rect{m_lines[i].x, m_lines[i].top, m_lines[i].width, m_lines[i].height};
        bounds = bounds ? unite(*bounds, rect) : rect;
    }
    return bounds.value_or(TextRect{});
}

std::vector<TextRect> TextLayout::selectionRects(TextRange range) const {
    std::vector<TextRect> rects;
    if (range.length == 0)
        return rects;
    std::string const& text = m_string->string();
    std::size_t const begin = Utf8Text::byteOffset(text, range.location);
    std::size_t const end = Utf8Text::byteOffset(text, range.end());
    for (std::size_t i = 0; i < m_fittingLines; ++i) {
        Line const& line = m_lines[i];
        if (!(begin < line.endByte && end > line.beginByte))
            continue;
        // m_lines was filled in layout order, so i names the same line in both.
        PangoLayoutLine* pangoLine = pango_layout_get_line_readonly(m_layout, static_cast<int>(i));
        int* ranges = nullptr;
        int count = 0;
        // The selection is passed without cutting it to the line: Pango extends a range that runs
        // past a line's start or end to the layout's edge, which gives a selection over several
        // lines its full-width highlight.
        pango_layout_line_get_x_ranges(pangoLine, static_cast<int>(begin), static_cast<int>(end), &ranges,
                                       &count);
        // Pango gives one range per run of a font; touching ranges are one highlight.
        std::size_t const lineFirst = rects.size();
        // The array holds count pairs of left and right edges in Pango units, and the caller must
        // free it.
        for (int k = 0; k < count; ++k) {
            float const left = points(ranges[2 * k]);
            float const right = points(ranges[2 * k + 1]);
            if (!(right > left))
                continue;
            // lineFirst keeps a rectangle from merging with one of the line above. Ranges 0 to 10
            // and 10 to 25 become one rectangle of width 25.
            if (rects.size() > lineFirst && std::fabs(rects.back().x + rects.back().width - left) < 0.01f)
                rects.back().width = right - rects.back().x;
            else
                rects.push_back(TextRect{left, line.top, right - left, line.height});
        }
        g_free(ranges);
    }
    return rects;
}

void TextLayout::drawGlyphs(cairo_t* cairo, double x, double y) const {
    if (cairo == nullptr)
        return;
    cairo_save(cairo);
    cairo_set_source_rgba(cairo, 0.0, 0.0, 0.0, 1.0);
    // Lines are drawn one by one because showing the whole layout would also draw those that do
    // not fit.
    for (std::size_t i = 0; i < m_fittingLines; ++i) {
        Line const& line = m_lines[i];
        // Pango places a line's baseline origin at the current point, hence originX and baseline
        // instead of the box's corner.
        cairo_move_to(cairo, x + line.originX, y + line.baseline);
        pango_cairo_show_layout_line(cairo, pango_layout_get_line_readonly(m_layout, static_cast<int>(i)));
    }
    cairo_restore(cairo);
}

} // namespace VtRenderLib
