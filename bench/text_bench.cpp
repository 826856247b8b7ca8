// Lays out and draws a paragraph of RTF text into a 1280x720 bitmap through the text renderer
// (RTF reading, fitting, layout, drawing), beside Pango drawing the same text directly with one
// layout made from markup, so the figures read as ratios. Text too large for its box is measured
// too: once as a text box redrawn with the same text (the measurement cache answers) and once
// with a different text every time (every trial of the fitting lays the text out).
#include "rendering/platform/CGBitmapContext.h"
#include "rendering/text/TextRender.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <string>
#include <vector>

using namespace VtRenderLib;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

char const* const kWords =
    "The quick brown fox jumps over the lazy dog while the editor records the screen and the "
    "captions follow the narration line by line, word by word, until the very last frame of the "
    "movie has been written to disk and the export dialog closes with a cheerful sound";

std::string paragraphRtf(int halfPoints, std::string const& suffix = std::string()) {
    return "{\\rtf1\\ansi{\\fonttbl\\f0\\fnil DejaVu Sans;}{\\colortbl;\\red200\\green20\\blue20;}\\f0\\fs" +
           std::to_string(halfPoints) + " " + kWords +
           " {\\b bold words} and {\\i italic ones} \\cf1 in red\\cf0 ." + suffix + "}";
}

std::string paragraphMarkup(int points) {
    return "<span font_family=\"DejaVu Sans\" size=\"" + std::to_string(points * PANGO_SCALE) + "\">" +
           kWords +
           " <b>bold words</b> and <i>italic ones</i> <span foreground=\"#c81414\">in red</span>.</span>";
}

struct Bitmap {
    std::vector<unsigned char> pixels =
        std::vector<unsigned char>(static_cast<std::size_t>(kWidth) * kHeight * 4);
    std::unique_ptr<CGBitmapContext> context = CGBitmapContext::create(pixels.data(), kWidth, kHeight);

    void clear() {
        cairo_t* cairo = context->cairo();
        cairo_save(cairo);
        cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cairo);
        cairo_restore(cairo);
    }
};

void BM_TextRenderParagraph(benchmark::State& state) {
    Bitmap bitmap;
    std::string const rtf = paragraphRtf(static_cast<int>(state.range(0)) * 2);
    for (auto _ : state) {
        bitmap.clear();
        TextRender::instance().drawRTFText(rtf, kWidth, kHeight, "top", bitmap.context.get(),
                                           TextSelRange::none(), nullptr);
    }
}
BENCHMARK(BM_TextRenderParagraph)->Arg(24)->Arg(48)->Unit(benchmark::kMillisecond);

void BM_PangoDirectParagraph(benchmark::State& state) {
    Bitmap bitmap;
    std::string const markup = paragraphMarkup(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bitmap.clear();
        cairo_t* cairo = bitmap.context->cairo();
        PangoLayout* layout = pango_cairo_create_layout(cairo);
        pango_cairo_context_set_resolution(pango_layout_get_context(layout), 72.0);
        pango_layout_context_changed(layout);
        pango_layout_set_width(layout, kWidth * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_markup(layout, markup.c_str(), -1);
        cairo_move_to(cairo, 0, 0);
        pango_cairo_show_layout(cairo, layout);
        g_object_unref(layout);
    }
}
BENCHMARK(BM_PangoDirectParagraph)->Arg(24)->Arg(48)->Unit(benchmark::kMillisecond);

// 200 points in a 1280x720 box: the text must shrink to fit.
void BM_TextRenderShrinkToFitSameText(benchmark::State& state) {
    Bitmap bitmap;
    std::string const rtf = paragraphRtf(400);
    for (auto _ : state) {
        bitmap.clear();
        TextRender::instance().drawRTFText(rtf, kWidth, kHeight, "center", bitmap.context.get(),
                                           TextSelRange::none(), nullptr);
    }
}
BENCHMARK(BM_TextRenderShrinkToFitSameText)->Unit(benchmark::kMillisecond);

void BM_TextRenderShrinkToFitNewText(benchmark::State& state) {
    Bitmap bitmap;
    long long round = 0;
    for (auto _ : state) {
        std::string const rtf = paragraphRtf(400, " " + std::to_string(++round));
        bitmap.clear();
        TextRender::instance().drawRTFText(rtf, kWidth, kHeight, "center", bitmap.context.get(),
                                           TextSelRange::none(), nullptr);
    }
}
BENCHMARK(BM_TextRenderShrinkToFitNewText)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
