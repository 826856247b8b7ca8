// Sixty seconds of an eight-track audio timeline mixed through the audio clip renderers, as playback
// pulls it: one stereo mixer with a bus per track, each bus rendering its track's clip one tick
// (1470 frames) at a time. Tracks 0-3 play AAC and WAV tones at speed 1, tracks 4 and 5 play at speed 2
// through the time-stretch unit, track 6 carries a dynamics processor and track 7 a pitch effect. The
// counter "x_realtime" is the seconds of sound mixed per second of wall time.
#include "ToneProject.h"
#include "engine/audio/AudioUnitMixer.h"
#include "engine/audio/POAMFile.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AudioTrack.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

using namespace VtRenderLib;

namespace {

constexpr int kTracks = 8;
// Sixty seconds at 30 ticks a second make 1800 ticks. At 1470 frames each that is 2,646,000
// frames, which is 60 seconds at 44100 Hz.
constexpr long long kTicks = 60 * 30;

// The timeline's mixer: bus i renders track i's clip at the tick being mixed.
class TimelineMixer : public AudioUnitMixer {
public:
    explicit TimelineMixer(std::vector<POAMFile*> clips)
        : AudioUnitMixer(kAudioUnitSubType_StereoMixer), m_clips(clips) {
        // Format and slice size are settings an audio unit refuses once it is initialized, so it
        // is taken down first and brought up again after them. The callbacks follow, when all
        // eight buses exist.
        uninitialize();
        setOutputStreamFormat(VtRenderLibTest::ToneProject::format(), 0);
        setInputBusCount(kTracks);
        // Two ticks' worth of frames; a render may not ask for more than this, and the benchmark
        // asks for 1470.
        setMaxFramesPerSlice(2940);
        initialize();
        for (std::uint32_t bus = 0; bus < kTracks; ++bus)
            connectToCallback(bus);
    }

    OSStatus audioUnitInputProc(AudioUnitRenderActionFlags*, AudioTimeStamp const*, std::uint32_t bus,
                                std::uint32_t frames, AudioBufferList* list) override {
        // Cleared first, so that a clip that writes nothing leaves silence instead of the samples
        // of an earlier pull. Each buffer holds one channel, hence one float per frame.
        for (std::uint32_t i = 0; i < list->mNumberBuffers; ++i)
            std::fill_n(static_cast<float*>(list->mBuffers[i].mData), frames, 0.0f);
        m_clips[bus]->renderAudio(m_tick, frames, list);
        return noErr;
    }

    // The input callback ignores its time stamp and reads the position here, so this must be set
    // before each AudioUnitRender.
    long long m_tick = 0;

private:
    // Borrowed pointers, indexed by bus number: there must be at least kTracks of them, in track
    // order, and they must outlive the mixer.
    std::vector<POAMFile*> m_clips;
};

// The renderers are declared after the project, so they are destroyed before it.
struct Timeline {
    VtRenderLibTest::ToneProject project;
    std::vector<std::unique_ptr<POAMFile>> renderers;

    Timeline() {
        std::string const aac = project.file("tone.m4a");
        std::string const wav = project.file("tone.wav");
        VtMediaLibTest::SoundTrackShape shape;
        // Two seconds longer than the 60 that are mixed.
        shape.frames = 62 * 44100;
        shape.codec = "aac";
        VtMediaLibTest::writeSoundFile(aac, {shape});
        shape.codec = "pcm_s16le";
        VtMediaLibTest::writeSoundFile(wav, {shape});
        for (int track = 0; track < kTracks; ++track) {
            bool const stretched = track == 4 || track == 5;
            // Even tracks take the AAC file and odd ones the WAV, so the stretched pair covers
            // both formats: track 4 is AAC, track 5 WAV.
            auto const clip =
                project.place(track % 2 ? wav : aac, 0, stretched ? kTicks / 2 : kTicks, 0, track);
            if (stretched)
                project.edit(
                    [&](VtMediaLib::CommandHandler& h) { h.stretch(project.track(track), clip, 2.0); });
            std::string const effect = track == 6   ? VtMediaLib::EffectDef::dynamicsProcessorEffectName
                                       : track == 7 ? VtMediaLib::EffectDef::pitchEffectName
                                                    : std::string();
            if (!effect.empty()) {
                auto made = std::make_shared<VtMediaLib::GenericEffect>(effect, project.project);
                project.edit([&](VtMediaLib::CommandHandler& h) {
                    h.addEffect(std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip), made);
                });
            }
            // Made only after the clip's stretch and effect are in place. The order of pushing
            // makes a renderer's index its track and, later, its bus.
            renderers.push_back(project.renderer(clip, track));
        }
    }
};

void BM_MixEightTrackTimeline(benchmark::State& state) {
    // Static, so the tone files and the project are built once, before the measured loop, and
    // outlive the mixer that points into them.
    static Timeline timeline;
    std::vector<POAMFile*> clips;
    for (auto& r : timeline.renderers)
        clips.push_back(r.get());
    TimelineMixer mixer(clips);
    std::vector<float> left(1470), right(1470);
    double mixedSeconds = 0.0, wallSeconds = 0.0, loudest = 0.0;
    for (auto _ : state) {
        // Each iteration starts again from tick 0. This preparation stays out of x_realtime, whose
        // clock starts below, but counts in the time the benchmark library reports for the
        // iteration.
        for (auto* clip : clips) {
            clip->prepareAudioForPlayback(0);
            clip->prefillBuffers(0, 1470);
        }
        auto const start = std::chrono::steady_clock::now();
        for (long long tick = 0; tick < kTicks; ++tick) {
            AudioBufferList* list = nullptr;
            // AudioBufferList declares room for a single buffer, so the storage adds a second for
            // the right channel.
            unsigned char storage[sizeof(AudioBufferList) + sizeof(AudioBuffer)];
            list = reinterpret_cast<AudioBufferList*>(storage);
            list->mNumberBuffers = 2;
            list->mBuffers[0] = {1, 1470 * 4, left.data()};
            list->mBuffers[1] = {1, 1470 * 4, right.data()};
            mixer.m_tick = tick;
            AudioTimeStamp stamp{};
            stamp.mSampleTime = double(tick * 1470);
            stamp.mFlags = kAudioTimeStampSampleTimeValid;
            AudioUnitRender(mixer.audioUnit(), nullptr, &stamp, 0, 1470, list);
            benchmark::DoNotOptimize(left.data());
            // The peak is taken from the left channel alone, and this scan is part of the measured
            // wall time.
            for (float v : left)
                loudest = std::max(loudest, double(std::fabs(v)));
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        mixedSeconds += kTicks / 30.0;
    }
    // Guards against a flattering figure from a mix that rendered nothing: the peak over all
    // iterations must reach 0.1.
    if (loudest < 0.1)
        state.SkipWithError("the timeline mixed to silence");
    // Three iterations mix 180 seconds of sound; if they took 2 seconds of wall time, the counter
    // would read 90.
    state.counters["x_realtime"] = mixedSeconds / wallSeconds;
}

} // namespace

BENCHMARK(BM_MixEightTrackTimeline)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

BENCHMARK_MAIN();
