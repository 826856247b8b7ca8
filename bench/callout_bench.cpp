// Rasterising a speech-bubble callout that fills a 1280 x 720 frame (the shape's gradient-free
// fill and stroke and a paragraph of RTF text, through the drawing tool, the vector node renderer
// and the texture upload) against Cairo drawing the same fill and stroke straight onto an image
// surface, in the same run. The callout's share should stay within three times the bare drawing
// plus what its text costs.
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeAttribute.h"
#include "rendering/callouts/POCallout.h"
#include "rendering/core/VisualTrackCachedData.h"
#include "rendering/gl/EmptyOpenGLContext.h"
#include "rendering/gl/ScopedCglContextLockAndMakeCurrent.h"
#include "rendering/shaders/SharedCGLData.h"
#include "support/TestLockOwner.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <cmath>
#include <memory>

using VtMediaLib::refcount_ptr;
using VtMediaLib::VectorNode;

namespace {

// Half the frame, less the stroke margin (a stroke width of 4 plus 4).
constexpr double kRadiusX = 636;
constexpr double kRadiusY = 356;
constexpr double kTailX = 500;
constexpr double kTailY = 340;
constexpr double kStrokeWidth = 4;

char const* const kParagraph =
    "{\\rtf1\\ansi{\\fonttbl\\f0 DejaVu Sans;}\\f0\\fs36 A callout shows what the viewer should look at: "
    "a speech bubble over the recording, a few words that explain the step, and a tail that points at the "
    "button to press next. {\\b Bold words} and {\\i slanted ones} keep their place in the paragraph.}";

struct BubbleCallout {
    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();
    std::shared_ptr<VtMediaLib::Callout> clip;

    explicit BubbleCallout(char const* text) {
        std::weak_ptr<VtMediaLib::ThreadSafe const> const owner = lock;
        refcount_ptr<VectorNode> bubble(VectorNode::create(owner, "speech-bubble-object", ""));
        struct Value {
            char const* name;
            double value;
        };
        Value const numbers[] = {{"fill-red", 0.2},   {"fill-green", 0.4},   {"fill-blue", 0.9},
                                 {"fill-opacity", 1}, {"stroke-red", 0},     {"stroke-green", 0},
                                 {"stroke-blue", 0},  {"stroke-opacity", 1}, {"stroke-width", kStrokeWidth},
                                 {"point-x", kTailX}, {"point-y", kTailY}};
        for (Value const& v : numbers)
            bubble->addValue<double>(owner, v.name, v.value);
        bubble->addValue<std::string>(owner, "text", text);
        VectorNode* ellipse = VectorNode::create(owner, "ellipse", bubble.get());
        Value const shape[] = {{"center-x", 0},
                               {"center-y", 0},
                               {"radius-x", kRadiusX},
                               {"radius-y", kRadiusY},
                               {"textrect-ratio", 0.7}};
        for (Value const& v : shape)
            ellipse->addValue<double>(owner, v.name, v.value);
        VectorNode::create(owner, "rtf-textbox", ellipse);
        clip.reset(VtMediaLib::Callout::create(VtMediaLib::Range<long long>(0, 90), owner));
        clip->vectorNode()->setValue(refcount_ptr<VectorNode const>(bubble));
    }
};

void rasteriseCallout(benchmark::State& state, char const* text) {
    auto const context = VtRenderLib::EmptyOpenGLContext::create();
    if (!context) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    VtRenderLib::ScopedCglContextLockAndMakeCurrent const current(context->cglContextObj());
    BubbleCallout const bubble(text);
    std::shared_ptr<VtRenderLib::POCallout> const object = VtRenderLib::POCallout::create(
        bubble.clip,
        std::make_shared<VtRenderLib::SharedCGLData>(context->cglContextObj(), context->cglPixelFormatObj()),
        VtRenderLib::VisualTrackCachedData::create());
    for (auto _ : state) {
        // Showing the selection marks the texture out of date, as an edit of the drawing would.
        object->editableText()->setDrawSelection(false);
        double glScale[2] = {1, 1};
        benchmark::DoNotOptimize(object->calculateGLScaleAndUpdateImage(0, glScale));
    }
}

void BM_CalloutRasterise(benchmark::State& state) {
    rasteriseCallout(state, kParagraph);
}

void BM_CalloutRasteriseWithoutText(benchmark::State& state) {
    rasteriseCallout(state, "");
}

// The same ellipse with its tail, filled and stroked by Cairo on a 1280 x 720 image surface.
void BM_CairoBubbleDirect(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 720);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_translate(cr, 640, 360);
        double const a = std::atan2(kTailY, kTailX / kRadiusX * kRadiusY);
        cairo_save(cr);
        cairo_scale(cr, kRadiusX, kRadiusY);
        cairo_arc(cr, 0, 0, 1, a + 0.15, a - 0.15);
        cairo_restore(cr);
        cairo_line_to(cr, kTailX, kTailY);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.2, 0.4, 0.9, 1);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_set_line_width(cr, kStrokeWidth);
        cairo_stroke(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_surface_destroy(surface);
}

} // namespace

BENCHMARK(BM_CalloutRasterise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalloutRasteriseWithoutText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoBubbleDirect)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
