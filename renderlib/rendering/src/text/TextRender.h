// The library's single text renderer: reads RTF, shrinks text until it fits its box, lays it out,
// draws it with its selection and insertion point, measures strings and computes the offset of
// vertically aligned text. The callouts, the text boxes and the editor draw and measure through it.
// A process-wide instance; the measurement cache is locked, the drawing calls take no lock and
// run on the calling thread (render, export or main thread).
#pragma once

#include "rendering/platform/AttributedString.h"
#include "rendering/platform/TextLayout.h"
#include "rendering/text/TextGeometry.h"
#include "rendering/text/TextSelRange.h"

#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace VtRenderLib {

class CGBitmapContext;

class TextRender {
public:
    struct CacheInfo {
        std::shared_ptr<AttributedString const> string;
        float width;
        TextRect rect;
    };

    // The measurement cache keeps at most this many strings, most recently used first.
    static constexpr std::size_t kCacheCapacity = 25;
    // Trials of the font-scale search of createStringToFitInSize.
    static constexpr int kFitTrials = 8;

    static TextRender& instance();

    // The string itself when it fits (or is empty), otherwise a copy whose fonts are scaled down
    // so that it fits, or the string itself when no scale down to 1/128 fits.
    std::shared_ptr<AttributedString const>
    createStringToFitInSize(std::shared_ptr<AttributedString const> const& string, float width, float height);
    // The bounding rectangle of the string laid out at that width (cached).
    TextRect rectForStringAndWidth(std::shared_ptr<AttributedString const> const& string, float width);

    // The layout of the fitted text, or null when the RTF cannot be read. The out arguments may be
    // null; the selection rectangles are given only when the selection and the text are not
    // empty, the insertion rectangle otherwise.
    std::unique_ptr<TextLayout> layoutString(std::string const& rtf, float width, float height,
                                             TextSelRange selection, TextRange* glyphRange,
                                             TextRect* insertionRect, std::vector<TextRect>* selectionRects);

    // The downward offset in whole points of text aligned "top", "center" or "bottom" in the box.
    int calculateVerticalOffset(std::string const& rtf, float width, float height,
                                std::string const& alignment);

    // The context's user space is taken as the layout's, y-down: the picture is upside down in the
    // bitmap and upright once uploaded as a texture whose first row is its bottom row.
    void drawRTFText(std::string const& rtf, float width, float height, std::string const& alignment,
                     CGBitmapContext* context, TextSelRange selection, TextColor const* insertionColor);
    void drawRTFTextCreateSelectionOrInsertionRects(std::string const& rtf, float width, float height,
                                                    CGBitmapContext* context, TextSelRange selection,
                                                    std::vector<TextRect>& rects);
    void drawRTFTextCreateCursorRect(std::string const& rtf, float width, float height,
                                     CGBitmapContext* context, TextSelRange selection,
                                     std::vector<TextRect>& rects);

    void renderSelectionBackground(CGBitmapContext* context, std::vector<TextRect> const* rects);
    void renderInsertionCursor(CGBitmapContext* context, TextColor const* color, TextRect const& rect);

    // The highlight behind selected text.
    static TextColor selectionColor();
    // Alignment of text textHeight high in a box boxHeight high; throws std::runtime_error
    // "unrecognized vertical alignment" for another word when the text is shorter than the box.
    static int verticalOffset(float boxHeight, float textHeight, std::string const& alignment);

    // A copy of the measurement cache, most recently used first.
    std::vector<CacheInfo> cachedMeasurements() const;

private:
    // What the drawing functions lay out; no layout when the box is unusable or the RTF unreadable.
    struct BoxLayout {
        std::unique_ptr<TextLayout> layout;
        TextRange glyphs;
        TextRect insertion;
        std::vector<TextRect> selected;
    };

    TextRender() = default;
    // Warns "TextRender::<caller> unable to render in rect" for a box without width or height.
    BoxLayout layoutInBox(char const* caller, std::string const& rtf, float width, float height,
                          TextSelRange selection);

    static std::mutex s_mutex;
    static TextRender* s_instance;
    static std::list<CacheInfo> s_cacheData;
};

} // namespace VtRenderLib
