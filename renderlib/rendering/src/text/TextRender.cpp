/*
 * Parses RTF or plain text, shrinks its fonts until it fits the box, lays it out and paints it
 * with cairo. The drawing functions go through layoutInBox, which refuses unusable boxes, and then
 * layoutString, which also yields either selection rectangles or a caret. Fitting measures through
 * rectForStringAndWidth, whose results are kept in a small cache shared by the whole process.
 * Painting goes from back to front: selection, caret, glyphs.
 */
#include "rendering/text/TextRender.h"

#include "rendering/platform/CGBitmapContext.h"
#include "vtlog/Log.h"

#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace VtRenderLib {

// Guards both the instance pointer and the cache. It is not recursive, so instance(),
// rectForStringAndWidth and cachedMeasurements must not be called while it is held.
std::mutex TextRender::s_mutex;
TextRender* TextRender::s_instance = nullptr;
std::list<TextRender::CacheInfo> TextRender::s_cacheData;

namespace {

// Measurements use this tall box instead of the caller's, so a cached rectangle depends on the
// string and the width only.
constexpr float kMeasuringHeight = 10000.0f;
constexpr float kWidthTolerance = 0.001f;
// Sizes scaled below a point would vanish and then "fit" any box.
constexpr float kSmallestFittedSize = 1.0f;

AttributedString::Font const& defaultFont() {
    static AttributedString::Font const font{"Helvetica", 12.0f, false, false};
    return font;
}

// Also refuses boxes that are not a number.
bool usableBox(float width, float height) {
    return width > 0.0f && height > 0.0f;
}

// A negative location becomes a position far past any text. Half of SIZE_MAX leaves room for
// TextRange::end() to add a length without wrapping round.
std::size_t location(TextSelRange selection) {
    return selection.location < 0 ? SIZE_MAX / 2 : static_cast<std::size_t>(selection.location);
}

// Restores the cairo state on every way out of a scope, exceptions included, so a translation or
// source colour set by the drawing code does not leak to the caller. The context must outlive this
// object.
class SavedState {
public:
    explicit SavedState(cairo_t* cairo) : m_cairo(cairo) { cairo_save(m_cairo); }
    ~SavedState() { cairo_restore(m_cairo); }
    SavedState(SavedState const&) = delete;
    SavedState& operator=(SavedState const&) = delete;

private:
    cairo_t* m_cairo;
};

} // namespace

TextRender& TextRender::instance() {
    std::lock_guard<std::mutex> lock(s_mutex);
    if (s_instance == nullptr)
        s_instance = new TextRender();
    return *s_instance;
}

// The cache keeps the caller's pointer, not a copy, so a string must not be changed after it has
// been measured here; its entry would then pair the new content with the old rectangle.
TextRect TextRender::rectForStringAndWidth(std::shared_ptr<AttributedString const> const& string,
                                           float width) {
    if (!string)
        return TextRect{};
    std::lock_guard<std::mutex> lock(s_mutex);
    for (auto entry = s_cacheData.begin(); entry != s_cacheData.end(); ++entry) {
        if (std::fabs(entry->width - width) < kWidthTolerance && entry->string->isEqualTo(*string)) {
            // Moves the hit to the front without copying or reallocating, which keeps the list in
            // order of use and makes the back the entry to drop.
            s_cacheData.splice(s_cacheData.begin(), s_cacheData, entry);
            return s_cacheData.front().rect;
        }
    }
    TextRect rect;
    // The layout is built with the lock held, so other threads wait for it. When no layout can be
    // made, the empty rectangle is cached like any other result.
    if (auto layout = TextLayout::create(string, width, kMeasuringHeight))
        rect = layout->boundingRectForRange(layout->glyphRange());
    s_cacheData.push_front(CacheInfo{string, width, rect});
    while (s_cacheData.size() > kCacheCapacity)
        s_cacheData.pop_back();
    return rect;
}

// Searches for the scale by halving steps, measuring the text at each trial. A null string comes
// back as null. One call can add up to nine entries to the cache, the original and eight trials.
std::shared_ptr<AttributedString const>
TextRender::createStringToFitInSize(std::shared_ptr<AttributedString const> const& string, float width,
                                    float height) {
    if (!string || string->empty() || rectForStringAndWidth(string, width).height <= height)
        return string;
    // The first trial at scale 1 is not wasted: it rounds sizes down to whole points, which may be
    // enough. If it fails, 0.5 follows, then 0.75 after a fit or 0.25 after a failure. Eight
    // failures in a row end at 1/128.
    float scale = 1.0f;
    float step = 0.5f;
    std::shared_ptr<AttributedString const> best = string;
    std::vector<AttributedString::Run> const runs = string->attributeRuns();
    for (int trial = 0; trial < kFitTrials; ++trial) {
        // Each trial starts again from the original string and its runs, so rounding down does not
        // build up from trial to trial. With 24 points, scale 0.625 gives 15.
        std::shared_ptr<AttributedString> copy = string->mutableCopy();
        for (AttributedString::Run const& run : runs) {
            // Runs without a font are given the default one explicitly, since otherwise there
            // would be no size to scale.
            AttributedString::Font font = run.font.value_or(defaultFont());
            font.pointSize = std::max(std::floor(font.pointSize * scale), kSmallestFittedSize);
            copy->setFont(run.begin, run.end, font);
        }
        if (rectForStringAndWidth(copy, width).height > height) {
            scale -= step;
        } else {
            scale = std::min(1.0f, scale + step);
            // The last fit is the one to keep: after a fit the later steps add up to less than the
            // step just taken, so no later trial uses a smaller scale.
            best = copy;
        }
        step *= 0.5f;
    }
    return best;
}

std::unique_ptr<TextLayout> TextRender::layoutString(std::string const& rtf, float width, float height,
                                                     TextSelRange selection, TextRange* glyphRange,
                                                     TextRect* insertionRect,
                                                     std::vector<TextRect>* selectionRects) {
    std::shared_ptr<AttributedString> parsed = AttributedString::createWithRTFOrText(rtf);
    // The caret after a final line break needs a line of its own to stand on.
    if (!parsed->empty())
        parsed->appendWithAttributesOfLastCharacter("\n");
    std::shared_ptr<AttributedString const> fitted = createStringToFitInSize(parsed, width, height);
    std::unique_ptr<TextLayout> layout = TextLayout::create(fitted, width, height);
    if (!layout)
        return nullptr;
    TextRange const glyphs = layout->glyphRange();
    if (glyphRange != nullptr)
        *glyphRange = glyphs;
    // A selection yields rectangles and leaves insertionRect untouched; anything else, a selection
    // in empty text included, yields a caret.
    if (glyphs.length > 0 && selection.location >= 0 && selection.length > 0) {
        if (selectionRects != nullptr)
            *selectionRects = layout->selectionRects(TextRange{static_cast<std::size_t>(selection.location),
                                                               static_cast<std::size_t>(selection.length)});
    } else if (insertionRect != nullptr) {
        // A range of length 0 stands for the caret position.
        TextRect rect = layout->boundingRectForRange(TextRange{location(selection), 0});
        if (rect.height != 0.0f) {
            // The caret is one unit wide and starts on a whole x: 12.7 becomes 12. A rectangle
            // without height is passed on as it is, and renderInsertionCursor draws nothing for
            // it.
            rect.x = std::trunc(rect.x);
            rect.width = 1.0f;
        }
        *insertionRect = rect;
    }
    return layout;
}

TextRender::BoxLayout TextRender::layoutInBox(char const* caller, std::string const& rtf, float width,
                                              float height, TextSelRange selection) {
    BoxLayout box;
    // The returned box has no layout, which is what the callers test before they draw.
    if (!usableBox(width, height)) {
        VtLog::warn("TextRender::", caller, " unable to render in rect");
        return box;
    }
    box.layout = layoutString(rtf, width, height, selection, &box.glyphs, &box.insertion, &box.selected);
    return box;
}

// Text as high as the box or higher stays at the top instead of getting a negative offset.
// Fractions are cut off: a box of 100 with text of 45.5 gives 27 for "center" and 54 for "bottom".
int TextRender::verticalOffset(float boxHeight, float textHeight, std::string const& alignment) {
    if (!(boxHeight > textHeight))
        return 0;
    if (alignment == "top")
        return 0;
    if (alignment == "center")
        return static_cast<int>((boxHeight - textHeight) * 0.5f);
    if (alignment == "bottom")
        return static_cast<int>(boxHeight - textHeight);
    throw std::runtime_error("unrecognized vertical alignment");
}

int TextRender::calculateVerticalOffset(std::string const& rtf, float width, float height,
                                        std::string const& alignment) {
    if (!usableBox(width, height)) {
        VtLog::warn("TextRender::drawRTFText unable to render in rect");
        return 0;
    }
    // Uses the same fitting as drawRTFText, so for text with glyphs the result is the offset drawn
    // there.
    TextRange glyphs;
    std::unique_ptr<TextLayout> layout =
        layoutString(rtf, width, height, TextSelRange::none(), &glyphs, nullptr, nullptr);
    if (!layout || glyphs.length == 0)
        return 0;
    return verticalOffset(height, layout->boundingRectForRange(glyphs).height, alignment);
}

void TextRender::drawRTFText(std::string const& rtf, float width, float height, std::string const& alignment,
                             CGBitmapContext* context, TextSelRange selection,
                             TextColor const* insertionColor) {
    BoxLayout const box = layoutInBox("drawRTFText", rtf, width, height, selection);
    // Empty text is still worth drawing when a caret colour is given.
    if (!box.layout || (box.glyphs.length == 0 && insertionColor == nullptr) || context == nullptr)
        return;
    float const textHeight =
        box.glyphs.length > 0 ? box.layout->boundingRectForRange(box.glyphs).height : 0.0f;
    int const offset = verticalOffset(height, textHeight, alignment);
    SavedState const saved(context->cairo());
    // Selection, caret and glyphs are all in layout coordinates, so this one translation moves
    // them together.
    cairo_translate(context->cairo(), 0.0, offset);
    renderSelectionBackground(context, &box.selected);
    renderInsertionCursor(context, insertionColor, box.insertion);
    if (box.glyphs.length > 0)
        box.layout->drawGlyphs(context->cairo(), 0.0, 0.0);
}

// Returns the selection rectangles, or the caret when there are none, and draws only the glyphs.
// No vertical offset is applied to either. With a null context the rectangles are still filled in.
void TextRender::drawRTFTextCreateSelectionOrInsertionRects(std::string const& rtf, float width, float height,
                                                            CGBitmapContext* context, TextSelRange selection,
                                                            std::vector<TextRect>& rects) {
    rects.clear();
    BoxLayout const box =
        layoutInBox("drawRTFTextCreateSelectionOrInsertionRects", rtf, width, height, selection);
    if (!box.layout)
        return;
    if (!box.selected.empty())
        rects = box.selected;
    else
        rects.push_back(box.insertion);
    if (box.glyphs.length > 0 && context != nullptr) {
        SavedState const saved(context->cairo());
        box.layout->drawGlyphs(context->cairo(), 0.0, 0.0);
    }
}

// Here a selection is painted rather than returned, so rects stays empty for it; only a caret is
// handed back, and it is not drawn.
void TextRender::drawRTFTextCreateCursorRect(std::string const& rtf, float width, float height,
                                             CGBitmapContext* context, TextSelRange selection,
                                             std::vector<TextRect>& rects) {
    rects.clear();
    BoxLayout const box = layoutInBox("drawRTFTextCreateCursorRect", rtf, width, height, selection);
    if (!box.layout)
        return;
    if (box.selected.empty())
        rects.push_back(box.insertion);
    if (box.glyphs.length > 0 && context != nullptr) {
        SavedState const saved(context->cairo());
        renderSelectionBackground(context, &box.selected);
        box.layout->drawGlyphs(context->cairo(), 0.0, 0.0);
    }
}

TextColor TextRender::selectionColor() {
    return TextColor{0.70, 0.84, 1.0, 1.0};
}

void TextRender::renderSelectionBackground(CGBitmapContext* context, std::vector<TextRect> const* rects) {
    if (context == nullptr || rects == nullptr || rects->empty())
        return;
    cairo_t* cairo = context->cairo();
    TextColor const color = selectionColor();
    cairo_set_source_rgba(cairo, color.red, color.green, color.blue, color.alpha);
    // The rectangles are gathered into one path and filled together.
    for (TextRect const& rect : *rects)
        cairo_rectangle(cairo, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(cairo);
}

void TextRender::renderInsertionCursor(CGBitmapContext* context, TextColor const* color,
                                       TextRect const& rect) {
    // The negated comparisons also refuse NaN. A default TextRect, which is what remains when a
    // selection took the caret's place, is refused too.
    if (context == nullptr || color == nullptr || !(rect.width > 0.0f) || !(rect.height > 0.0f))
        return;
    cairo_t* cairo = context->cairo();
    cairo_set_source_rgba(cairo, color->red, color->green, color->blue, color->alpha);
    cairo_rectangle(cairo, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(cairo);
}

std::vector<TextRender::CacheInfo> TextRender::cachedMeasurements() const {
    std::lock_guard<std::mutex> lock(s_mutex);
    // Copies the list under the lock; the strings themselves are shared with the cache.
    return {s_cacheData.begin(), s_cacheData.end()};
}

} // namespace VtRenderLib
