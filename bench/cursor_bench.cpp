// The cursor effects, the front-window spotlight and the recorded cursor on a 1920 x 1080 screen
// recording in a headless context, each beside a plain textured copy pass of the frame timed in the
// same iterations: every benchmark reports "x_copy", its time per frame over the copy's. Goals: each
// effect within 3 copies; the recorded cursor, drawn from a recording of 100,000 cursor keyframes
// and a cursor file of as many records, within 5 % of a copy; beside it an empty frame and one bare
// 32 x 32 quad show the floor that any drawing into the frame pays the software rasteriser. Every
// iteration ends with glFinish.
#include "RecordingClip.h"
#include "krycursordata/CrossPlatformWriter.h"
#include "medialib/datatypes/Quad.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/VisualMedia.h"
#include "rendering/core/GenericTexture.h"
#include "rendering/core/MultiTextureFBO.h"
#include "rendering/core/OpenGLUtil.h"
#include "rendering/core/ScopedBasicOrthoState.h"
#include "rendering/core/ScopedBindTexture.h"
#include "rendering/core/TextureEffectParams.h"
#include "rendering/cursor/POCursorRenderer.h"
#include "rendering/effects/POShaderEffectCursorHighlight.h"
#include "rendering/effects/POShaderEffectCursorMagnify.h"
#include "rendering/effects/POShaderEffectCursorSpotlight.h"
#include "rendering/effects/POShaderEffectWindowSpotlight.h"
#include "rendering/effects/VisualEffectCursorSideEffect.h"
#include "rendering/effects/VisualEffectCursorSideEffects.h"
#include "rendering/gl/EmptyOpenGLContext.h"
#include "rendering/gl/OpenGL.h"
#include "rendering/gl/ScopedCglContextLockAndMakeCurrent.h"
#include "rendering/shaders/SharedCGLData.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace VtRenderLib;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr long long kKeyframes = 100000;
constexpr int kCursorImages = 16;

// One context, current on the benchmark thread for the whole run, the frame's texture and a screen
// recording of the frame's size whose cursor moves and changes image at every tick.
struct Scene {
    std::shared_ptr<EmptyOpenGLContext> context = EmptyOpenGLContext::create();
    std::optional<ScopedCglContextLockAndMakeCurrent> current;
    std::shared_ptr<SharedCGLData> shared;
    std::shared_ptr<GenericTexture> frame;
    std::optional<VtRenderLibTest::RecordingClip> recording;

    Scene() {
        if (!context)
            return;
        current.emplace(context->cglContextObj());
        shared = std::make_shared<SharedCGLData>(context->cglContextObj(), context->cglPixelFormatObj());
        VtMediaLib::Color const transparent(0, 0, 0, 0);
        shared->multiTextureFBO()->setClearColor(&transparent);
        std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                unsigned char* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
                p[0] = static_cast<unsigned char>(x * 255 / kWidth);
                p[1] = static_cast<unsigned char>(y * 255 / kHeight);
                p[2] = static_cast<unsigned char>((x ^ y) & 0xFF);
                p[3] = 255;
            }
        }
        frame = GenericTexture::create(kWidth, kHeight, pixels.data());
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
        glColor4f(1, 1, 1, 1);
        shared->multiTextureFBO()->updateTextures(kWidth, kHeight);
        makeRecording();
    }

    void makeRecording() {
        recording.emplace(kWidth, kHeight);
        using Loader = VtTest::MemoryScreenMetaDataLoader;
        Loader::Records<VtMediaLib::Point> positions;
        Loader::Records<std::string> images;
        std::vector<unsigned char> image(32 * 32 * 4, 200);
        auto writer = KryCursorData::CrossPlatformWriter::create(recording->cursorFile());
        writer->startWriting();
        for (long long tick = 0; tick < kKeyframes; ++tick) {
            double const x = 200 + (tick * 7) % 1500, y = 100 + (tick * 3) % 800;
            positions.push_back({tick, VtMediaLib::Point(VtRenderLibTest::RecordingClip::kRegionX + x,
                                                         VtRenderLibTest::RecordingClip::kRegionY + y, 0)});
            int const id = static_cast<int>(tick % kCursorImages);
            images.push_back({tick, "cursorImageData.dat:" + std::to_string(id)});
            writer->writeCursor(KryCursorData::TimeStamp(tick, 30), id, 255, 32, 32, 128,
                                KryCursorData::Writer::kPixelFormatARGB, image.data(), 4, 28);
            if (tick % 15 == 0)
                writer->flush();
        }
        writer->finishWriting();
        recording->loader.serve<VtMediaLib::Point>(recording->side("cursorlocation.dat"), positions);
        recording->serveImages(images);
        recording->serveWindow(VtMediaLib::Rect<float>(400, 300, 800, 500));
    }

    std::shared_ptr<VtMediaLib::GenericEffect>
    effect(std::string const& name, std::vector<std::pair<std::string, double>> const& values) {
        auto e = std::make_shared<VtMediaLib::GenericEffect>(name, recording->project);
        for (auto const& [parameter, value] : values) {
            auto p =
                std::dynamic_pointer_cast<VtMediaLib::Parameter<double>>(e->parameterWithName(parameter));
            p->changeKeyFrame(p->firstKeyFrameTime(), value);
        }
        return e;
    }

    // The reference: the frame copied into the scratch framebuffer by a plain textured quad.
    void copyPass() {
        auto const& fbo = shared->multiTextureFBO();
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

// Runs the work per iteration, each time beside one copy pass timed on its own, so that the ratio
// holds while the machine's load changes; reports the work's time over the copy's.
void measure(benchmark::State& state, std::function<void(long long)> const& once) {
    Scene& s = scene();
    if (!s.shared) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    once(0);
    glFinish();
    double work = 0, copy = 0;
    long long frames = 0;
    for (auto _ : state) {
        // A different recorded moment every frame.
        long long const tick = (frames * 997) % kKeyframes;
        auto const start = Clock::now();
        once(tick);
        glFinish();
        auto const middle = Clock::now();
        s.copyPass();
        glFinish();
        work += std::chrono::duration<double>(middle - start).count();
        copy += std::chrono::duration<double>(Clock::now() - middle).count();
        ++frames;
    }
    state.counters["x_copy"] = work / copy;
    state.counters["ms"] = work / frames * 1000;
    state.counters["copy_ms"] = copy / frames * 1000;
}

void shaderEffect(benchmark::State& state, POShaderEffect& effect,
                  std::shared_ptr<VtMediaLib::GenericEffect const> const& model) {
    Scene& s = scene();
    measure(state, [&](long long tick) {
        auto const& fbo = s.shared->multiTextureFBO();
        fbo->updateTextures(kWidth, kHeight);
        fbo->swapTextures(nullptr);
        TextureEffectParams params;
        params.setCoordinatesAsBox(kWidth, kHeight);
        VisualEffectCursorSideEffect side;
        ScopedBasicOrthoState ortho(kWidth, kHeight);
        effect.applyEffect(s.frame->textureID(), fbo, s.recording->clip(), s.recording->provider(), &params,
                           tick, model, &side);
    });
}

std::shared_ptr<Shaders> shaders() {
    return scene().shared ? scene().shared->shaders() : nullptr;
}

void BM_CopyPass(benchmark::State& state) {
    measure(state, [](long long) { scene().copyPass(); });
}

void BM_CursorHighlight(benchmark::State& state) {
    POShaderEffectCursorHighlight effect(shaders());
    shaderEffect(state, effect, scene().effect("CursorHilight", {{"radius", 60}, {"blur", 0.5}}));
}

void BM_CursorSpotlight(benchmark::State& state) {
    POShaderEffectCursorSpotlight effect(shaders());
    shaderEffect(state, effect, scene().effect("CursorSpotlight", {}));
}

void BM_CursorMagnify(benchmark::State& state) {
    POShaderEffectCursorMagnify effect(shaders());
    shaderEffect(state, effect, scene().effect("CursorMagnify", {{"radius", 150}, {"zoom-level", 200}}));
}

// The catalogue's defaults: a blurred and dimmed background under the enlarged window.
void BM_WindowSpotlight(benchmark::State& state) {
    POShaderEffectWindowSpotlight effect(shaders());
    shaderEffect(state, effect, scene().effect("FrontMostWindowHighlight", {}));
}

// The floor under every figure: binding the framebuffer and waiting for an empty frame to finish.
void BM_EmptyFrame(benchmark::State& state) {
    measure(state, [](long long) {
        ScopedBasicOrthoState ortho(kWidth, kHeight);
        ScopedMultiTextureFBOBinder binder(scene().shared->multiTextureFBO());
    });
}

// What any small drawing into the frame costs the software rasteriser: one 32 x 32 textured
// quad blended into the framebuffer, with no model behind it.
void BM_SmallQuad(benchmark::State& state) {
    measure(state, [](long long tick) {
        ScopedBasicOrthoState ortho(kWidth, kHeight);
        ScopedMultiTextureFBOBinder binder(scene().shared->multiTextureFBO());
        ScopedBindTexture bound(GL_TEXTURE_RECTANGLE_ARB, scene().frame->textureID());
        double const x = 200 + (tick * 7) % 1500, y = 100 + (tick * 3) % 800;
        OpenGLUtil::renderQuad(VtMediaLib::Quad(VtMediaLib::Point(0, 0, 0), VtMediaLib::Point(0, 32, 0),
                                                VtMediaLib::Point(32, 32, 0), VtMediaLib::Point(32, 0, 0)),
                               VtMediaLib::Quad(VtMediaLib::Point(x, y, 0), VtMediaLib::Point(x, y + 32, 0),
                                                VtMediaLib::Point(x + 32, y + 32, 0),
                                                VtMediaLib::Point(x + 32, y, 0)));
    });
}

// A window enlarged 1.2 times over a background dimmed to half and blurred by 10 of the catalogue's 50:
// two blur passes each way.
void BM_WindowSpotlightBlurred(benchmark::State& state) {
    POShaderEffectWindowSpotlight effect(shaders());
    shaderEffect(
        state, effect,
        scene().effect("FrontMostWindowHighlight", {{"zoomUp", 1.2}, {"opacity", 0.5}, {"blur", 10}}));
}

// The recorded cursor over the frame as the clip renderer draws it: into the framebuffer with the
// origin at the frame's centre.
void BM_RecordedCursor(benchmark::State& state) {
    Scene& s = scene();
    if (!s.shared) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    auto const renderer = POCursorRenderer::create(s.recording->clip(), s.recording->provider(), s.shared);
    TextureCoordinates frame;
    frame.setAsBox(kWidth, kHeight);
    VisualEffectCursorSideEffects const none;
    measure(state, [&](long long tick) {
        ScopedBasicOrthoState ortho(kWidth, kHeight);
        ScopedMultiTextureFBOBinder binder(s.shared->multiTextureFBO());
        glTranslated(kWidth / 2.0, kHeight / 2.0, 0);
        renderer->render(tick, frame, none, false);
        glTranslated(-kWidth / 2.0, -kHeight / 2.0, 0);
    });
}

BENCHMARK(BM_CopyPass)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_CursorHighlight)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_CursorSpotlight)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_CursorMagnify)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_WindowSpotlight)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WindowSpotlightBlurred)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SmallQuad)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RecordedCursor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
