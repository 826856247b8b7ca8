// The sound of a project mixed through its render graph: 60 s of an 8-track timeline, each track a
// clip of its own 60-second sound file, pulled in the audio output's calls of 1470 frames from a
// fresh start of playback. The rate is reported as seconds of sound per second of work (goal: at
// least 20 times real time). The files are written once per run into a scratch folder.
#include "audiosiphon/AudioBufferListUtil.h"
#include "engine/graph/POTimeline.h"
#include "fixtures/AudioFixtures.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/ParentlessMedia.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "rendering/gl/EmptyOpenGLContext.h"
#include "rendering/gl/ScopedCglContextLockAndMakeCurrent.h"
#include "rendering/shaders/SharedCGLData.h"
#include "support/FunctionCommand.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kTracks = 8;
// The timeline's length in ticks of the project's 30 a second edit rate: 60 s is 1800 ticks.
constexpr long long kTicks = 60 * 30;
// One tick's worth of sound at 44100 frames a second: 44100 / 30 = 1470.
constexpr std::uint32_t kFramesPerCall = 1470;

// Members are destroyed in reverse order, so the shared GL data goes before its context, and the
// scratch folder outlives the project whose sources were loaded from it.
struct MixProject {
    VtMediaLibTest::ScratchFolder folder;
    std::shared_ptr<VtMediaLib::InternalProject> project =
        VtMediaLib::InternalProject::create(VtMediaLib::ProjectEditRate::EditRate(30, 1));
    std::shared_ptr<VtRenderLib::EmptyOpenGLContext> context = VtRenderLib::EmptyOpenGLContext::create();
    std::shared_ptr<VtRenderLib::SharedCGLData> shared;

    MixProject() {
        if (!context)
            throw std::runtime_error("no OpenGL context");
        {
            // The context is current on this thread only inside this block, which is as long as
            // the shared data needs to be made.
            VtRenderLib::ScopedCglContextLockAndMakeCurrent const current(context->cglContextObj());
            shared = std::make_shared<VtRenderLib::SharedCGLData>(context->cglContextObj(),
                                                                  context->cglPixelFormatObj());
        }
        std::vector<std::shared_ptr<VtMediaLib::Source const>> sources;
        for (int t = 0; t < kTracks; ++t) {
            std::string const path = folder.file("tone" + std::to_string(t) + ".wav");
            VtMediaLibTest::SoundTrackShape shape;
            // A second longer than the timeline needs, so each clip is cut to length below instead
            // of running out of sound.
            shape.frames = 44100LL * 61;
            shape.codec = "pcm_s16le";
            VtMediaLibTest::writeSoundFile(path, {shape});
            auto const load = VtMediaLib::LoadSourceCmd::create(path);
            project->execute(load);
            // The source is read from the command only after the project has executed it.
            sources.push_back(load->source());
        }
        // The lambda holds the local sources by reference, so it has to run before this
        // constructor returns.
        project->execute(std::make_shared<VtTest::FunctionCommand>([&](VtMediaLib::CommandHandler& h) {
            auto const mixer = h.newMixer("clips");
            for (auto const& source : sources) {
                auto const track = h.newTrack(mixer, -1);
                auto const clip = VtMediaLib::TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(0));
                VtMediaLib::ParentlessMedia edit(clip);
                // trimEnd takes the amount to remove, not the length to keep: a clip of 1830 ticks
                // loses 30 and keeps 1800.
                edit.trimEnd(clip->trackRange().duration() - kTicks);
                edit.setTrackStart(0);
                h.addMedia(track, clip, 0);
            }
        }));
    }
};

void BM_MixEightTracksThroughTheGraph(benchmark::State& state) {
    // Built on the first call and kept until the program ends, so writing and loading the files
    // stays out of the timed loop.
    static MixProject mix;
    // 1800 * 44100 / 30 = 2646000 frames, which 1470 divides into exactly 1800 calls with no
    // partial one at the end.
    long long const calls = kTicks * 44100 / 30 / kFramesPerCall;
    for (auto _ : state) {
        // A new graph for each iteration, so its creation, preparation and destruction count in
        // the measured time along with the mixing.
        std::unique_ptr<VtRenderLib::POTimeline> const graph(
            VtRenderLib::POTimeline::create(mix.project, mix.shared));
        AudioSiphon::AudioBufferList* list = nullptr;
        AudioSiphon::createAudioBufferList(kFramesPerCall, graph->outputASBD(), &list);
        long long start = 0;
        long long end = kTicks;
        graph->prepareAudioForPlayback(start, end);
        for (long long call = 0; call < calls; ++call) {
            // Each call offers the full 5880 bytes in each buffer, whatever size the previous call
            // left there.
            for (std::uint32_t b = 0; b < list->mNumberBuffers; ++b)
                list->mBuffers[b].mDataByteSize = kFramesPerCall * sizeof(float);
            // The position is in sound frames, while the range prepared above is in ticks.
            graph->renderAudio(call * kFramesPerCall, kFramesPerCall, list);
            benchmark::DoNotOptimize(list->mBuffers[0].mData);
        }
        AudioSiphon::cleanupAudioBufferList(&list);
    }
    // Seconds of sound per second of work.
    state.counters["times_real_time"] =
        benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Real time makes the rate above a wall-clock one: three iterations taking 1.5 s in all give 180 /
// 1.5 = 120.
BENCHMARK(BM_MixEightTracksThroughTheGraph)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
