// One laid-out text: a Pango layout of an attributed string in a container of a width (lines wrap
// at words) and a height (lines that do not fit whole are not laid out), with no padding. Answers
// the ranges, rectangles and caret positions that editing and drawing need, in points with y
// growing downward from the top of the container. Owned by its creator; one thread at a time.
#pragma once

#include "rendering/platform/AttributedString.h"
#include "rendering/text/TextGeometry.h"

#include <memory>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace VtRenderLib {

class TextLayout {
public:
    // The largest container side; larger sides (and infinite ones) are cut to it.
    static constexpr float kMaxContainerSide = 1.0e6f;

    // Null when Pango makes no layout.
    static std::unique_ptr<TextLayout> create(std::shared_ptr<AttributedString const> string,
                                              float containerWidth, float containerHeight);
    ~TextLayout();
    TextLayout(TextLayout const&) = delete;
    TextLayout& operator=(TextLayout const&) = delete;

    AttributedString const& attributedString() const { return *m_string; }

    // The characters (UTF-16 units) of the lines that fit the container.
    TextRange glyphRange() const { return m_glyphRange; }
    // For an empty range the caret at its location (zero when the location is not laid out);
    // otherwise the union of the lines that hold characters of the range.
    TextRect boundingRectForRange(TextRange range) const;
    // The rectangle of all lines laid out, an empty last line included.
    TextRect usedRect() const;
    // The highlighted rectangles of a selection, one or more per line; a line whose end is
    // selected is highlighted to the container's right edge.
    std::vector<TextRect> selectionRects(TextRange range) const;

    // The character (UTF-16 units) under a point of the container, and how far into it the point
    // lies (0 at its leading edge, 1 at its trailing edge); points beside a line take its nearest
    // character, points below the text the last line's.
    std::size_t characterIndexAtPoint(float x, float y, float* fraction) const;

    // Draws the lines laid out, their background colours first, with the layout's top-left corner
    // at (x, y) of the context's user space; text without a colour of its own is black.
    void drawGlyphs(cairo_t* cairo, double x, double y) const;

private:
    struct Line {
        std::size_t beginByte;
        std::size_t endByte;
        float top;
        float height;
        float x;
        float width;
        double originX;
        double baseline;
    };

    TextLayout(std::shared_ptr<AttributedString const> string, PangoLayout* layout, float containerWidth,
               float containerHeight);

    std::shared_ptr<AttributedString const> m_string;
    PangoLayout* m_layout;
    std::vector<Line> m_lines;
    std::size_t m_fittingLines = 0;
    TextRange m_glyphRange;
};

} // namespace VtRenderLib
