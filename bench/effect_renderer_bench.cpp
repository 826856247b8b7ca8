// The cost of the click effects and of the effect renderer's cache on a 1920 x 1080 frame, each
// against a plain copy pass of the same frame in the same run (headless OpenGL on this machine's
// renderer). Every iteration ends with glFinish so that the GPU work is counted.
#include "ScreenRecordingFixture.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/ScreenMetaDataProvider.h"
#include "medialib/timeline/VisualMedia.h"
#include "rendering/core/MultiTextureFBO.h"
#include "rendering/core/OpenGLUtil.h"
#include "rendering/core/ScopedBasicOrthoState.h"
#include "rendering/core/ScopedBindTexture.h"
#include "rendering/core/TextureEffectParams.h"
#include "rendering/core/VisualTrackCachedData.h"
#include "rendering/effects/POShaderClickEffectRings.h"
#include "rendering/effects/VisualEffectCursorSideEffect.h"
#include "rendering/effects/VisualEffectRenderer.h"
#include "rendering/gl/EmptyOpenGLContext.h"
#include "rendering/gl/OpenGL.h"
#include "rendering/gl/ScopedCglContextLockAndMakeCurrent.h"
#include "rendering/shaders/SharedCGLData.h"
#include "support/FunctionCommand.h"

#include <benchmark/benchmark.h>
#include <optional>
#include <vector>

namespace {

using namespace VtRenderLib;

// The frame texture, the framebuffer textures, the projection and the coordinate boxes all take
// their size from this pair, so the copy pass and the effect passes cover the same 1920 x 1080
// pixels.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The drawing context, the frame and a screen recording with one left click at tick 60.
struct Scene {
    // The order matters: the context has to be current before the first GL call, and the shared
    // data has to exist before its framebuffer can be sized. The recording is served its click and
    // cursor position before the clip is asked for.
    Scene() {
        context = EmptyOpenGLContext::create();
        current.emplace(context->cglContextObj());
        shared = std::make_shared<SharedCGLData>(context->cglContextObj(), context->cglPixelFormatObj());
        VtMediaLib::Color const transparent(0, 0, 0, 0);
        shared->multiTextureFBO()->setClearColor(&transparent);
        shared->multiTextureFBO()->updateTextures(kWidth, kHeight);
        // This is blending for premultiplied alpha. The frame's alpha is 255 throughout, so the
        // destination factor is 0 and a drawn frame replaces what lies under it.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
        glColor4f(1, 1, 1, 1);
        std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
        // A fixed pattern, so every run works on the same pixels. Each fourth byte is alpha and
        // gets 255; the others cycle through 0 to 250, for example byte 1 gives 37 and byte 8
        // gives 296 % 251 = 45.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = (i % 4 == 3) ? 255 : static_cast<unsigned char>((i * 37) % 251);
        glGenTextures(1, &frame);
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, frame);
        // Rectangle textures are addressed in pixels, not from 0 to 1, which is why the passes use
        // boxes of kWidth by kHeight. GL copies the pixels during this call, so the vector may go
        // at the end of the constructor.
        glTexImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
        recording.serveActions({{60, 1}, {61, 0}});
        recording.serveLocations({{0, VtMediaLib::Point(32, 24, 0)}});
        clip = recording.clip();
    }
    // The body runs before the members are destroyed, so the context is still current when the
    // texture is deleted.
    ~Scene() { glDeleteTextures(1, &frame); }

    // Builds an effect by name and adds it to the scene's clip through a project command, so that
    // a renderer made for this clip finds it there. BM_OneVisibleClick instead hands its model
    // straight to the effect class.
    std::shared_ptr<VtMediaLib::GenericEffect> clipEffect(std::string const& name) {
        auto effect = std::make_shared<VtMediaLib::GenericEffect>(
            name, std::weak_ptr<VtMediaLib::ThreadSafe const>(recording.project));
        recording.project->execute(
            std::make_shared<VtTest::FunctionCommand>([&](VtMediaLib::CommandHandler& h) {
                h.addEffect(std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip), effect);
            }));
        return effect;
    }

    // Members are destroyed in reverse order, so the shared GL data goes while the context is
    // current, then the current state ends, and the context's own pointer is released last.
    std::shared_ptr<EmptyOpenGLContext> context;
    std::optional<ScopedCglContextLockAndMakeCurrent> current;
    std::shared_ptr<SharedCGLData> shared;
    GLuint frame = 0;
    VtRenderLibTest::ScreenRecordingFixture recording;
    std::shared_ptr<VtMediaLib::VisualMedia> clip;
};

Scene& scene() {
    // Built at the first call, inside a running benchmark, and then shared by all of them; GL
    // setup therefore happens on the benchmark thread and not during static initialisation.
    static Scene s;
    return s;
}

void BM_CopyPass(benchmark::State& state) {
    Scene& s = scene();
    ScopedBasicOrthoState ortho(kWidth, kHeight);
    for (auto _ : state) {
        // Bound and released within each iteration, so the cost of switching framebuffers is part
        // of the reference figure.
        ScopedMultiTextureFBOBinder binder(s.shared->multiTextureFBO());
        s.shared->multiTextureFBO()->swapTextures(nullptr);
        ScopedBindTexture input(GL_TEXTURE_RECTANGLE_ARB, s.frame);
        OpenGLUtil::renderQuadAtLLZero(kWidth, kHeight);
        glFinish();
    }
}
BENCHMARK(BM_CopyPass)->Unit(benchmark::kMicrosecond);

// One visible click: the effect's copy of the frame and its one ring pass.
void BM_OneVisibleClick(benchmark::State& state) {
    Scene& s = scene();
    // The effect and its model are made once before the loop, so their construction is not in the
    // measured time.
    POShaderClickEffectRings rings(s.shared->shaders());
    rings.setTriggerOnSecondaryClick(false);
    auto const model = std::make_shared<VtMediaLib::GenericEffect>(
        "LeftClickRings", std::weak_ptr<VtMediaLib::ThreadSafe const>(s.recording.project));
    auto const provider = std::dynamic_pointer_cast<VtMediaLib::ScreenMetaDataProvider const>(
        std::shared_ptr<VtMediaLib::VisualMedia const>(s.clip));
    ScopedBasicOrthoState ortho(kWidth, kHeight);
    for (auto _ : state) {
        // Both objects go to applyEffect as mutable pointers. Fresh ones in each iteration keep
        // one pass from handing changed coordinates or cursor data to the next.
        TextureEffectParams params;
        params.setCoordinatesAsBox(kWidth, kHeight);
        VisualEffectCursorSideEffect side;
        // The frame is drawn for tick 58, two ticks before the button press that the scene serves
        // at tick 60.
        benchmark::DoNotOptimize(rings.applyEffect(s.frame, s.shared->multiTextureFBO(), s.clip, provider,
                                                   &params, 58, model, &side));
        glFinish();
    }
}
BENCHMARK(BM_OneVisibleClick)->Unit(benchmark::kMicrosecond);

// A frame whose effects and values did not change since the last call: no pass runs.
void BM_UnchangedFrameThroughTheRenderer(benchmark::State& state) {
    Scene& s = scene();
    s.clipEffect("LeftClickRings");
    VisualEffectRenderer renderer(s.shared, s.clip, VisualTrackCachedData::create());
    TextureEffectParams first;
    first.setCoordinatesAsBox(kWidth, kHeight);
    // This call runs outside the loop with the same frame, box and tick as the timed ones, so the
    // first rendering is already done when timing starts.
    renderer.applyEffects(s.frame, &first, false, 58, nullptr);
    for (auto _ : state) {
        // A new object with the same box each time: the address may differ from the first call's,
        // the values do not.
        TextureEffectParams params;
        params.setCoordinatesAsBox(kWidth, kHeight);
        benchmark::DoNotOptimize(renderer.applyEffects(s.frame, &params, false, 58, nullptr));
        glFinish();
    }
}
BENCHMARK(BM_UnchangedFrameThroughTheRenderer)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
