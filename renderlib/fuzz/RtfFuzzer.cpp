// Feeds arbitrary bytes to the RTF reader and lays the result out and draws it the way text boxes
// and captions do. The first two bytes choose the box; the rest is the document.
#include "rendering/platform/AttributedString.h"
#include "rendering/platform/CGBitmapContext.h"
#include "rendering/platform/TextLayout.h"
#include "rendering/text/RtfReader.h"
#include "rendering/text/TextRender.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace VtRenderLib;

// Inputs shorter than two bytes are skipped, and exactly two give an empty document. Bytes 99 and
// 50 give a box 100 wide and 25 high, with a selection at 99 % 8 = 3 of length 50 % 3 = 2. A
// height of 0 is possible too.
extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size) {
    if (size < 2)
        return 0;
    float const width = static_cast<float>(data[0]) + 1.0f;
    float const height = static_cast<float>(data[1]) / 2.0f;
    std::string const rtf(reinterpret_cast<char const*>(data + 2), size - 2);

    RtfReader::read(rtf);
    if (auto string = AttributedString::createWithRTF(rtf)) {
        auto const runs = string->attributeRuns();
        // Each attribute run must be ordered and end within the text; the trap turns a broken run
        // into a crash that the fuzzer reports.
        for (auto const& run : runs)
            if (run.begin > run.end || run.end > string->string().size())
                __builtin_trap();
        if (auto layout = TextLayout::create(string, width, height)) {
            TextRange const glyphs = layout->glyphRange();
            layout->boundingRectForRange(glyphs);
            // The ranges are not fitted to the text first: even an empty string is asked about
            // position 1.
            layout->selectionRects(TextRange{1, string->length()});
            layout->boundingRectForRange(TextRange{string->length() / 2, 0});
        }
    }
    AttributedString::createWithText(rtf);

    int const w = 64;
    int const h = 32;
    // The context draws into this memory, so the vector is declared first and outlives it. Boxes
    // can be larger than the 64 by 32 bitmap.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w * h * 4), 0);
    auto context = CGBitmapContext::create(pixels.data(), w, h);
    std::vector<TextRect> rects;
    TextColor const black;
    long const location = static_cast<long>(data[0] % 8);
    TextRender& render = TextRender::instance();
    render.drawRTFText(rtf, width, height, "center", context.get(), TextSelRange{location, data[1] % 3},
                       &black);
    render.drawRTFTextCreateCursorRect(rtf, width, height, context.get(), TextSelRange{location, 0}, rects);
    return 0;
}
