// The picture effects on a 1920 x 1080 frame in a headless context, each beside a plain textured
// copy pass of the same frame timed in the same iterations: every benchmark reports "x_copy", its
// time per frame over the copy's (the benchmark's own time includes both). Goals: single-pass effects within
// 3 copies, the glow at its catalogue defaults within 20, the drop shadow drawn from its cached silhouette
// within 2. Every iteration ends with glFinish, so times are those of the finished picture.
#include "medialib/datatypes/Quad.h"
#include "medialib/datatypes/TransformMatrix.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Callout.h"
#include "rendering/core/GenericTexture.h"
#include "rendering/core/MultiTextureFBO.h"
#include "rendering/core/OpenGLUtil.h"
#include "rendering/core/ProjectRenderInfo.h"
#include "rendering/core/ScopedBasicOrthoState.h"
#include "rendering/core/ScopedBindTexture.h"
#include "rendering/core/TextureCoordinates.h"
#include "rendering/core/TextureEffectParams.h"
#include "rendering/effects/DropShadowEffect.h"
#include "rendering/effects/POShaderEffectBloom.h"
#include "rendering/effects/POShaderEffectChromaKey.h"
#include "rendering/effects/POShaderEffectColorAdjustment.h"
#include "rendering/effects/POShaderEffectColorMatrix.h"
#include "rendering/effects/POShaderEffectColorize.h"
#include "rendering/effects/POShaderEffectSepia.h"
#include "rendering/effects/ReflectionEffect.h"
#include "rendering/effects/VisualEffectCursorSideEffect.h"
#include "rendering/gl/EmptyOpenGLContext.h"
#include "rendering/gl/OpenGL.h"
#include "rendering/gl/ScopedCglContextLockAndMakeCurrent.h"
#include "rendering/shaders/SharedCGLData.h"
#include "support/TestLockOwner.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace VtRenderLib;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// One context, current on the benchmark thread for the whole run, and the frame's texture.
struct Scene {
    // Declaration order is also the teardown order in reverse: the frame texture and the shared
    // data are released while the context is current, and the context itself goes last.
    std::shared_ptr<EmptyOpenGLContext> context = EmptyOpenGLContext::create();
    std::optional<ScopedCglContextLockAndMakeCurrent> current;
    std::shared_ptr<SharedCGLData> shared;
    std::shared_ptr<GenericTexture> frame;
    // Made by its initialiser, even when there is no context, because effect() needs it and the
    // shader benchmarks call effect() before measure() has checked for a context.
    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();

    Scene() {
        // Without a context, shared and frame stay null. The benchmarks take a null shared as the
        // sign to skip.
        if (!context)
            return;
        current.emplace(context->cglContextObj());
        shared = std::make_shared<SharedCGLData>(context->cglContextObj(), context->cglPixelFormatObj());
        VtMediaLib::Color const transparent(0, 0, 0, 0);
        shared->multiTextureFBO()->setClearColor(&transparent);
        std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
        // Red rises from left to right and green with y, while blue changes from pixel to pixel.
        // Multiplying before dividing keeps the integer gradient: x = 960 gives 960 * 255 / 1920 =
        // 127, and the last column, 1919, gives 254.
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Four bytes per pixel, row after row: x = 2, y = 1 starts at byte (1920 + 2) * 4
                // = 7688.
                unsigned char* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
                p[0] = static_cast<unsigned char>(x * 255 / kWidth);
                p[1] = static_cast<unsigned char>(y * 255 / kHeight);
                p[2] = static_cast<unsigned char>((x ^ y) & 0xFF);
                p[3] = 255;
            }
        }
        frame = GenericTexture::create(kWidth, kHeight, pixels.data());
        // Blending for premultiplied alpha; since the frame is opaque, its pixels fully replace
        // those beneath them.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
        glColor4f(1, 1, 1, 1);
        shared->multiTextureFBO()->updateTextures(kWidth, kHeight);
    }

    // Makes a model that belongs to no clip and sets only the listed parameters; the rest keep the
    // values the effect was created with, so an empty list means the defaults. Each name must be
    // that of a double parameter of this effect, since the cast gives null for anything else.
    std::shared_ptr<VtMediaLib::GenericEffect>
    effect(std::string const& name, std::vector<std::pair<std::string, double>> const& values) {
        auto e = std::make_shared<VtMediaLib::GenericEffect>(name, lock);
        for (auto const& [parameter, value] : values) {
            auto p =
                std::dynamic_pointer_cast<VtMediaLib::Parameter<double>>(e->parameterWithName(parameter));
            // The time of the existing first key frame is passed back in, so the new value is
            // meant for that key frame and not for one at another time.
            p->changeKeyFrame(p->firstKeyFrameTime(), value);
        }
        return e;
    }

    // The reference: the frame copied into the scratch framebuffer by a plain textured quad.
    void copyPass() {
        auto const& fbo = shared->multiTextureFBO();
        // Projection, framebuffer and texture binding are set up inside the pass and so count in
        // its time, just as shaderEffect sets up its projection on every run.
        ScopedBasicOrthoState ortho(kWidth, kHeight);
        ScopedMultiTextureFBOBinder binder(fbo);
        fbo->swapTextures(nullptr);
        ScopedBindTexture bound(GL_TEXTURE_RECTANGLE_ARB, frame->textureID());
        OpenGLUtil::renderQuadAtLLZero(kWidth, kHeight);
    }
};

Scene& scene() {
    static Scene instance;
    return instance;
}

// Runs the work per iteration, each time beside one copy pass timed on its own, so that the
// ratio holds while the machine's load changes; reports the work's time over the copy's.
void measure(benchmark::State& state, std::function<void()> const& once) {
    Scene& s = scene();
    if (!s.shared) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    // The first run can carry one-time setup costs, so it stays out of the sums. The glFinish
    // after it keeps its GPU work from running into the first timed frame.
    once();
    glFinish();
    double work = 0, copy = 0;
    long frames = 0;
    for (auto _ : state) {
        auto const start = Clock::now();
        once();
        // Without this wait, drawing still queued from the effect would be charged to the copy
        // that follows.
        glFinish();
        // One time stamp both ends the work and starts the copy, so no time between the two is
        // lost.
        auto const middle = Clock::now();
        s.copyPass();
        glFinish();
        work += std::chrono::duration<double>(middle - start).count();
        copy += std::chrono::duration<double>(Clock::now() - middle).count();
        ++frames;
    }
    // The ratio is taken from the sums, not averaged per frame. With 0.6 s of work and 0.2 s of
    // copying over 100 frames, x_copy is 3, ms is 6 and copy_ms is 2.
    state.counters["x_copy"] = work / copy;
    state.counters["ms"] = work / frames * 1000;
    state.counters["copy_ms"] = copy / frames * 1000;
}

// Shared body of the shader benchmarks: one full-frame pass of the given effect at time 0. The
// clip and the metadata provider are passed as null, so it suits only effects that need neither.
void shaderEffect(benchmark::State& state, POShaderEffect& effect,
                  std::shared_ptr<VtMediaLib::GenericEffect const> const& model) {
    Scene& s = scene();
    // Capturing by reference works because measure() finishes all its calls before it returns,
    // while the effect and the model are still alive in the calling benchmark.
    measure(state, [&] {
        auto const& fbo = s.shared->multiTextureFBO();
        // The size is requested before every pass, so a pass does not rely on what an earlier one
        // left in the shared framebuffer.
        fbo->updateTextures(kWidth, kHeight);
        // New parameters and side effect for every pass, as applyEffect receives them as mutable
        // pointers and could pass changes on to the next run.
        TextureEffectParams params;
        params.setCoordinatesAsBox(kWidth, kHeight);
        VtRenderLib::VisualEffectCursorSideEffect side;
        ScopedBasicOrthoState ortho(kWidth, kHeight);
        effect.applyEffect(s.frame->textureID(), fbo, nullptr, nullptr, &params, 0, model, &side);
    });
}

// Work and reference are the same pass here, so x_copy should come out near 1; a clear departure
// shows how much noise to expect in the other ratios.
void BM_CopyPass(benchmark::State& state) {
    measure(state, [] { scene().copyPass(); });
}

// The effect is constructed before measure() can skip, hence the null shaders when there is no
// context. In that case measure() returns without ever applying the effect. The other shader
// benchmarks follow the same pattern.
void BM_Sepia(benchmark::State& state) {
    POShaderEffectSepia effect(scene().shared ? scene().shared->shaders() : nullptr);
    shaderEffect(state, effect, scene().effect("Sepia", {{"intensity", 0.8}}));
}

void BM_Colorize(benchmark::State& state) {
    POShaderEffectColorize effect(scene().shared ? scene().shared->shaders() : nullptr);
    shaderEffect(state, effect, scene().effect("Colorize", {{"amount", 0.7}}));
}

void BM_ColorAdjustment(benchmark::State& state) {
    POShaderEffectColorAdjustment effect(scene().shared ? scene().shared->shaders() : nullptr);
    shaderEffect(state, effect, scene().effect("ColorAdjustment", {}));
}

void BM_ColorMatrix(benchmark::State& state) {
    POShaderEffectColorMatrix effect(scene().shared ? scene().shared->shaders() : nullptr);
    shaderEffect(state, effect, scene().effect("Sepia", {}));
}

void BM_ChromaKey(benchmark::State& state) {
    POShaderEffectChromaKey effect(scene().shared ? scene().shared->shaders() : nullptr);
    shaderEffect(state, effect, scene().effect("ChromaKey", {{"clrCompensation", 0.5}, {"defringe", 0.3}}));
}

// The catalogue's defaults: radius 35, intensity 0.6.
void BM_GlowAtDefaults(benchmark::State& state) {
    POShaderEffectBloom effect(scene().shared ? scene().shared->shaders() : nullptr);
    shaderEffect(state, effect, scene().effect("Glow", {}));
}

// The drop shadow at its catalogue defaults, drawn from its cached silhouette over the frame.
void BM_DropShadowCached(benchmark::State& state) {
    Scene& s = scene();
    // Checked here as well as in measure(), because the shadow's constructor, the framebuffer and
    // the draws before measure() already use the shared data.
    if (!s.shared) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    // The clip starts at 0, so the time 0 used for drawing lies within its range.
    std::shared_ptr<VtMediaLib::Callout> clip(
        VtMediaLib::Callout::create(VtMediaLib::Range<long long>(0, 100), s.lock));
    DropShadowEffect shadow(clip, s.shared, s.effect("DropShadow", {}));
    TextureCoordinates coordinates;
    coordinates.setAsBox(kWidth, kHeight);
    ProjectRenderInfo info;
    auto const& fbo = s.shared->multiTextureFBO();
    // One complete draw, used both for settling and for the timed runs, so both go through exactly
    // the same steps.
    auto draw = [&] {
        ScopedBasicOrthoState ortho(kWidth, kHeight);
        ScopedMultiTextureFBOBinder binder(fbo);
        // Puts the origin at the centre of the target, (960, 540).
        glTranslated(kWidth / 2.0, kHeight / 2.0, 0);
        shadow.applyEffectPreRender(0, *s.frame, coordinates, 1.0, VtMediaLib::TransformMatrix(), info);
    };
    // Until the new watchers have settled, the silhouette is made anew.
    for (int i = 0; i < 6; ++i)
        draw();
    // The untimed call inside measure() adds a seventh draw to the six above before timing begins.
    measure(state, draw);
}

void BM_DropShadowRegeneration(benchmark::State& state) {
    Scene& s = scene();
    if (!s.shared) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    std::shared_ptr<VtMediaLib::Callout> clip(
        VtMediaLib::Callout::create(VtMediaLib::Range<long long>(0, 100), s.lock));
    DropShadowEffect shadow(clip, s.shared, s.effect("DropShadow", {}));
    // Calls the regeneration directly, so the silhouette is made in every iteration whatever the
    // cache holds. Nothing is drawn over the frame, which is why no projection or framebuffer is
    // set up here.
    measure(state, [&] { shadow.regenerateDropShadowTexture(0, *s.frame); });
}

void BM_Reflection(benchmark::State& state) {
    Scene& s = scene();
    if (!s.shared) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    // As with the shadow, the effect needs a clip to belong to, and time 0 lies within this one's
    // range.
    std::shared_ptr<VtMediaLib::Callout> clip(
        VtMediaLib::Callout::create(VtMediaLib::Range<long long>(0, 100), s.lock));
    ReflectionEffect reflection(clip, s.shared, s.effect("Reflection", {}));
    TextureCoordinates coordinates;
    coordinates.setAsBox(kWidth, kHeight);
    ProjectRenderInfo info;
    auto const& fbo = s.shared->multiTextureFBO();
    // There is no settling loop here; the single untimed call in measure() is the only run before
    // timing.
    measure(state, [&] {
        ScopedBasicOrthoState ortho(kWidth, kHeight);
        ScopedMultiTextureFBOBinder binder(fbo);
        // Puts the origin at (960, 1620), one frame height further up than for the drop shadow.
        // The target then shows the strip from 540 to 1620 units below the origin, where a
        // reflection under the picture falls.
        glTranslated(kWidth / 2.0, kHeight * 1.5, 0);
        reflection.applyEffectPreRender(0, *s.frame, coordinates, 1.0, VtMediaLib::TransformMatrix(), info);
    });
}

// The minimum time is in seconds and makes the library repeat each benchmark until it is reached,
// so the sums behind x_copy cover many frames.
BENCHMARK(BM_CopyPass)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Sepia)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Colorize)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ColorAdjustment)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ColorMatrix)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ChromaKey)->Unit(benchmark::kMillisecond)->MinTime(1.0);
// Twice the time of the single-pass effects: the glow may cost up to 20 copies a frame, so one
// second would hold far fewer frames to average.
BENCHMARK(BM_GlowAtDefaults)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DropShadowCached)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DropShadowRegeneration)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Reflection)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    // Initialize takes the flags it knows out of argv, so it must come before the run that depends
    // on them, such as a filter for the benchmarks to run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
