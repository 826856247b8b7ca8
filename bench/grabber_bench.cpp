// 1080p frames of a project (a 1080p movie clip on a track of the timeline's clip mixer) grabbed with
// both frame grabbers, against the same frames rendered by the same render graph into a framebuffer of
// the benchmark's own and read back with a bare glReadPixels, in the same run. "x_bare" is a grabber's
// frame rate over the bare rate (goal at least 0.9). Headless OpenGL on this machine's renderer.
#include "IndexMovies.h"
#include "engine/grabbers/FrameGrabberContext.h"
#include "engine/grabbers/POAsyncFrameGrabber.h"
#include "engine/grabbers/POFrameGrabber.h"
#include "engine/graph/POTimeline.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/ParentlessMedia.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "rendering/core/CPBitmap.h"
#include "rendering/gl/EmptyOpenGLContext.h"
#include "rendering/gl/OpenGL.h"
#include "rendering/gl/ScopedCglContextLockAndMakeCurrent.h"
#include "rendering/shaders/SharedCGLData.h"
#include "support/FunctionCommand.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

using namespace VtRenderLib;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// This is both the length of the movie written for the scene and the number of frames in each
// timed pass, so the loops ask for frames 0 to 59 and stay inside the movie.
constexpr int kFrames = 60;

struct Scene {
    Scene() {
        // The process id in the name keeps two runs at the same time from writing and deleting
        // each other's movie.
        path =
            (std::filesystem::temp_directory_path() / ("grabber_bench_" + std::to_string(getpid()) + ".mov"))
                .string();
        VtRenderLibTest::IndexMovieShape shape;
        shape.frames = kFrames;
        shape.width = kWidth;
        shape.height = kHeight;
        shape.keyInterval = 30;
        VtRenderLibTest::writeIndexMovie(path, shape);

        context = EmptyOpenGLContext::create();
        {
            // The shared GL data is built with its context current. The inner block gives the
            // context up again before the project is set up.
            ScopedCglContextLockAndMakeCurrent current(context->cglContextObj());
            shared = std::make_shared<SharedCGLData>(context->cglContextObj(), context->cglPixelFormatObj());
        }
        project = VtMediaLib::InternalProject::create(VtMediaLib::ProjectEditRate::EditRate(30, 1));
        std::shared_ptr<VtMediaLib::Track const> track;
        // The command hands the new track out through the captured variable, because the later
        // command that adds the clip needs it.
        project->execute(std::make_shared<VtTest::FunctionCommand>([&](VtMediaLib::CommandHandler& h) {
            h.newVisualMixer(kWidth, kHeight);
            track = h.newTrack(h.newMixer("clips"), -1);
        }));
        // The load command has to be executed before its source is asked for the media. The clip
        // is a copy of that media, and its start is set to 0 before it goes onto the track.
        auto const load = VtMediaLib::LoadSourceCmd::create(path);
        project->execute(load);
        auto const clip = VtMediaLib::TrackMediaOps::sharedCopy(*load->source()->mediaForTrackNumber(0));
        VtMediaLib::ParentlessMedia(clip).setTrackStart(0);
        project->execute(std::make_shared<VtTest::FunctionCommand>(
            [&](VtMediaLib::CommandHandler& h) { h.addMedia(track, clip, 0); }));
        timeline.reset(POTimeline::create(project, shared));
    }
    // Teardown runs against the order of construction: the timeline goes before the shared data it
    // was created with, and the shared data goes while its context is current. The context
    // outlives both, as it is released with the members after this body.
    ~Scene() {
        timeline.reset();
        {
            ScopedCglContextLockAndMakeCurrent current(context->cglContextObj());
            shared.reset();
        }
        std::filesystem::remove(path);
    }

    std::string path;
    std::shared_ptr<EmptyOpenGLContext> context;
    std::shared_ptr<SharedCGLData> shared;
    std::shared_ptr<VtMediaLib::InternalProject> project;
    std::shared_ptr<POTimeline> timeline;
};

// Built on the first call and shared by both benchmarks. That call is made while a grabber is
// being created, outside the timed passes, so writing the movie and loading it count in no figure.
Scene& scene() {
    static Scene made;
    return made;
}

template <class Run> double timed(Run const& run) {
    auto const begin = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// The graph's frames rendered into the render context's framebuffer and read back with one plain call.
double bareSeconds(std::vector<std::uint8_t>& pixels) {
    // Each call makes its own render context, and its setup stays outside the timing. The lock
    // below is declared after it and so is released first.
    FrameGrabberContext renderContext(scene().timeline, kWidth, kHeight);
    renderContext.init();
    ScopedCglContextLockAndMakeCurrent current(renderContext.cglContext());
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, renderContext.fboID());
    double const seconds = timed([&] {
        for (int frame = 0; frame < kFrames; ++frame) {
            renderContext.renderFrame(frame, false);
            // The read takes whichever framebuffer is bound, so the loop relies on the binding
            // made before it still holding after renderFrame. The caller's vector must hold 1920 x
            // 1080 x 4 = 8,294,400 bytes, and each frame overwrites the last.
            glReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
        }
    });
    return seconds;
}

void BM_FrameGrabber(benchmark::State& state) {
    auto grabber = POFrameGrabber::create(scene().timeline, kWidth, kHeight);
    CPBitmap bitmap(kWidth, kHeight, 4, CPBitmap::kPixelFormatBGRA, CPBitmap::kDeviceRGB);
    std::vector<std::uint8_t> pixels(std::size_t(kWidth) * kHeight * 4);
    double grab = 0;
    double bare = 0;
    for (auto _ : state) {
        // The bare pass runs in every iteration next to the grabber's, so a change in machine load
        // touches both sums.
        bare += bareSeconds(pixels);
        double const seconds = timed([&] {
            for (int frame = 0; frame < kFrames; ++frame)
                grabber->imageAtTime(frame, &bitmap, false);
        });
        grab += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["frames_per_s"] = kFrames * state.iterations() / grab;
    state.counters["bare_frames_per_s"] = kFrames * state.iterations() / bare;
    // Both sums cover the same number of frames, so the ratio of times is the ratio of rates: 1.2
    // s bare against 1.5 s grabbed gives 0.8.
    state.counters["x_bare"] = bare / grab;
}

void BM_AsyncFrameGrabber(benchmark::State& state) {
    auto grabber = POAsyncFrameGrabber::create(scene().timeline, kWidth, kHeight);
    std::vector<std::uint8_t> pixels(std::size_t(kWidth) * kHeight * 4);
    double grab = 0;
    double bare = 0;
    for (auto _ : state) {
        bare += bareSeconds(pixels);
        double const seconds = timed([&] {
            // This grabber is used with its context made current by the caller, once per pass and
            // inside the timing. The lock ends with the lambda, before the next bare pass makes
            // another context current.
            ScopedCglContextLockAndMakeCurrent current(grabber->cglContext());
            for (int frame = 0; frame < kFrames; ++frame) {
                // Each buffer is unlocked before the next frame is grabbed. Its pixels are not
                // copied out here, while the other benchmark has a bitmap filled.
                benchmark::DoNotOptimize(grabber->lockAndGrabBuffer(frame));
                grabber->unlockBuffer();
            }
        });
        grab += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["frames_per_s"] = kFrames * state.iterations() / grab;
    state.counters["bare_frames_per_s"] = kFrames * state.iterations() / bare;
    state.counters["x_bare"] = bare / grab;
}

} // namespace

// Manual time makes the reported time the one given to SetIterationTime, which leaves out the bare
// pass. Two iterations give 120 frames on each side.
BENCHMARK(BM_FrameGrabber)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_AsyncFrameGrabber)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
