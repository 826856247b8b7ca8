// A 1080p movie clip drawn through its clip renderer for 300 frames (decode, upload, the copy into
// the extractor's texture and the clip's quad into a 1920 x 1080 frame) against the same 300
// pictures decoded and uploaded bare in the same run. Headless OpenGL on this machine's renderer;
// every frame ends with glFinish so that the GPU work is counted.
#include "IndexMovies.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddSourceCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/AbstractVisualTrack.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VMFile.h"
#include "medialib/timeline/VisualMixer.h"
#include "rendering/core/ProjectRenderInfo.h"
#include "rendering/core/VisualTrackCachedData.h"
#include "rendering/gl/EmptyOpenGLContext.h"
#include "rendering/gl/OpenGL.h"
#include "rendering/gl/ScopedCglContextLockAndMakeCurrent.h"
#include "rendering/movie/MovieVisualContextTextureExtractor.h"
#include "rendering/movie/POVMFile.h"
#include "rendering/platform/MovieFrameDecoder.h"
#include "rendering/shaders/SharedCGLData.h"
#include "support/FunctionCommand.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace {

using namespace VtRenderLib;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrames = 300;

// The movie, the GL context, the one-clip project and the render target that the benchmarks share.
// Members are destroyed in reverse order, so the project and the shared GL data go while the
// context is still current, and the hold on the context goes before the context itself.
struct Scene {
    Scene() {
        // The process id in the name keeps two runs at the same time from writing to one file.
        path = (std::filesystem::temp_directory_path() /
                ("movie_clip_bench_" + std::to_string(getpid()) + ".mov"))
                   .string();
        VtRenderLibTest::IndexMovieShape shape;
        shape.frames = kFrames;
        shape.width = kWidth;
        shape.height = kHeight;
        shape.keyInterval = 30;
        VtRenderLibTest::writeIndexMovie(path, shape);

        context = EmptyOpenGLContext::create();
        // Held for the life of the scene: the GL calls below, in the benchmarks and in the
        // destructor need a current context. It is an optional because the lock can't be made
        // until the context exists.
        current.emplace(context->cglContextObj());
        shared = std::make_shared<SharedCGLData>(context->cglContextObj(), context->cglPixelFormatObj());

        project = VtMediaLib::InternalProject::create(VtMediaLib::ProjectEditRate::EditRate(30, 1));
        std::shared_ptr<VtMediaLib::Track const> track;
        // The command fills in the track through the captured reference, so the track is usable
        // once execute has run it.
        project->execute(std::make_shared<VtTest::FunctionCommand>([&](VtMediaLib::CommandHandler& h) {
            h.newVisualMixer(kWidth, kHeight);
            track = h.newVisualTrack(-1);
        }));
        // Loading has to run before the add command is built, because that command takes the
        // loaded source and its timeline's visual track.
        auto const load = VtMediaLib::LoadSourceCmd::create(path);
        project->execute(load);
        auto const add =
            VtMediaLib::AddSourceCmd::create(load->source(), 0, VtMediaLib::Range<long long>(0, kFrames));
        // Pairs the movie's first visual track with the project's track, where the clip is then
        // looked up at time 0.
        add->addTrackMap<VtMediaLib::AbstractVisualTrack>(
            std::dynamic_pointer_cast<VtMediaLib::AbstractVisualTrack const>(
                load->source()->timeline()->visualMixer()->trackAtIndex(0)),
            std::dynamic_pointer_cast<VtMediaLib::AbstractVisualTrack const>(track));
        project->execute(add);
        clip = std::dynamic_pointer_cast<VtMediaLib::VMFile const>(track->mediaAtTime(0).second);

        // A rectangle texture is addressed in pixels rather than from 0 to 1. The null data
        // pointer reserves the storage without uploading a picture.
        glGenTextures(1, &target);
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, target);
        glTexImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glGenFramebuffersEXT(1, &framebuffer);
        // Stays bound until the scene ends, so the clip renderer's drawing and the pixel read back
        // both go to this texture and no window is needed.
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_RECTANGLE_ARB,
                                  target, 0);
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The origin is the middle of the frame and one unit is one pixel: x runs from -960 to 960
        // and y from -540 to 540.
        glOrtho(-kWidth / 2.0, kWidth / 2.0, -kHeight / 2.0, kHeight / 2.0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_BLEND);
        // Blending for colours already multiplied by their alpha: an opaque pixel replaces what is
        // there, a transparent one leaves it.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(1, 1, 1, 1);
    }
    // The body runs before the members are destroyed, so the context is still current for the GL
    // deletions.
    ~Scene() {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        glDeleteFramebuffersEXT(1, &framebuffer);
        glDeleteTextures(1, &target);
        std::filesystem::remove(path);
    }

    std::string path;
    std::shared_ptr<EmptyOpenGLContext> context;
    std::optional<ScopedCglContextLockAndMakeCurrent> current;
    std::shared_ptr<SharedCGLData> shared;
    std::shared_ptr<VtMediaLib::InternalProject> project;
    std::shared_ptr<VtMediaLib::VMFile const> clip;
    GLuint target = 0;
    GLuint framebuffer = 0;
};

// Built on the first call and kept until the program ends. Each benchmark calls it before its
// timed loop, so writing the movie and setting up the project are not in the figures.
Scene& scene() {
    static Scene instance;
    return instance;
}

void BM_ClipRenderer300Frames(benchmark::State& state) {
    Scene& s = scene();
    ProjectRenderInfo const info;
    for (auto _ : state) {
        // A new renderer for each iteration, so opening the movie counts along with its 300
        // frames, and each pass starts again from the first picture.
        auto movie = POVMFile::create(s.clip, s.shared, VisualTrackCachedData::create());
        for (long long t = 0; t < kFrames; ++t) {
            // The clip is blended over the frame, so the previous picture is cleared first.
            glClear(GL_COLOR_BUFFER_BIT);
            movie->render(t, nullptr, info);
            glFinish();
        }
        // The last frame drawn must be the movie's last picture, or the figures mean nothing.
        unsigned char centre[4] = {};
        glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre);
        // The expected index is 299 % 100 = 99, as the index colours are compared modulo 100. The
        // check reads one pixel, at (960, 540), once per 300 frames.
        if (VtRenderLibTest::indexOfColour(centre[0], centre[1], centre[2]) != (kFrames - 1) % 100)
            state.SkipWithError("the clip renderer drew the wrong picture");
    }
    // Counts frames over all iterations, 3 * 300 = 900, so the reported items per second are
    // frames per second.
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_ClipRenderer300Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

// The extractor's part of the clip renderer: decode, upload and the copy into its texture.
void BM_TextureExtractor300Frames(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        // Made anew in each iteration, as the renderer and the decoder are in the other two
        // benchmarks, so that all three include their opening cost.
        auto extractor = MovieVisualContextTextureExtractor::create(s.path, s.shared, kWidth, kHeight);
        for (long long t = 0; t < kFrames; ++t) {
            extractor->extractFrameAtTime(t, true);
            glFinish();
        }
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_TextureExtractor300Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareDecodeAndUpload300Frames(benchmark::State& state) {
    Scene& s = scene();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, texture);
    // Storage is reserved once, before the loop; the timed uploads replace the contents of this
    // texture and allocate nothing in GL.
    glTexImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    for (auto _ : state) {
        MovieFrameDecoder decoder(s.path);
        DecodedFrame frame;
        // Ends after 300 pictures, or earlier if the decoder has no further one to give.
        for (int i = 0; i < kFrames && decoder.nextFrame(frame); ++i) {
            glTexSubImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, 0, 0, frame.width, frame.height, GL_RGBA,
                            GL_UNSIGNED_BYTE, frame.rgba.data());
            glFinish();
        }
    }
    // The context outlives this function, so the texture is unbound and deleted here rather than
    // left to the scene.
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
    glDeleteTextures(1, &texture);
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_BareDecodeAndUpload300Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
