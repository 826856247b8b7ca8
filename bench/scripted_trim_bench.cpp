// A script's trim of one clip's start and end (the scriptable clip's trimMedia handler with its named
// arguments) on a project of 10,000 real movie clips on the five tracks of the unified mixer, against
// the same two commands executed through the project directly. Budget: at most 1.2 times the direct
// commands. Both run in one program, alternately, each followed by undoing its two steps (not timed);
// the counters give both medians and their ratio.
#include "RunFigures.h"
#include "editor/qt/scripting/AppleScriptBus.h"
#include "editor/qt/scripting/AppleScriptMedia.h"
#include "editor/qt/scripting/AppleScriptProject.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/TrimEndCmd.h"
#include "medialib/commands/TrimStartCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "support/EditorProject.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <vector>

namespace {

constexpr int kClips = 10000;
constexpr int kTracks = 5;
constexpr long long kClipTicks = 30;
constexpr long long kPitch = 40;

struct FilledProject {
    FilledProject() {
        auto const make = VtMediaLib::NewMixerCmd::create("UnifiedMixer");
        project.zu->execute(make);
        mixer = make->createdMixer();
        for (int t = 0; t < kTracks; ++t)
            project.zu->execute(
                VtMediaLib::NewTrackCmd<VtMediaLib::Mixer, VtMediaLib::Track>::create(mixer, -1));
        for (int i = 0; i < kClips; ++i) {
            auto const track = mixer->trackAtIndex(static_cast<unsigned>(i % kTracks));
            project.zu->execute(VtMediaLib::AddMediaCmd::create(
                track, project.kinds.detached(VtTest::ClipKind::Video, kClipTicks), (i / kTracks) * kPitch));
        }
        track = mixer->trackAtIndex(2);
        clip = track->lower_bound((kClips / kTracks / 2) * kPitch)->second;
        scriptable = VtEditor::AppleScriptProject::create(project.zu, nullptr);
        scripted = VtEditor::AppleScriptMedia::forMedia(clip, *scriptable);
    }

    VtEditorTest::EditorProject project;
    std::shared_ptr<VtMediaLib::Mixer const> mixer;
    std::shared_ptr<VtMediaLib::Track const> track;
    std::shared_ptr<VtMediaLib::Media const> clip;
    std::shared_ptr<VtEditor::AppleScriptProject> scriptable;
    std::shared_ptr<VtEditor::AppleScriptMedia> scripted;
};

double microsecondsOf(std::function<void()> const& run) {
    auto const start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

void BM_ScriptedTrimAgainstDirectCommands(benchmark::State& state) {
    static FilledProject filled;
    VtEditor::AppleScriptArguments const arguments(QVariantMap{{"startTrimAmount", 5}, {"endTrimAmount", 5}});
    std::vector<double> direct, scripted;
    for (auto _ : state) {
        direct.push_back(microsecondsOf([&] {
            filled.project.zu->execute(VtMediaLib::TrimStartCmd::create(filled.track, filled.clip, 5));
            filled.project.zu->execute(VtMediaLib::TrimEndCmd::create(filled.track, filled.clip, 5));
        }));
        filled.project.zu->undo();
        filled.project.zu->undo();
        double const took = microsecondsOf([&] { filled.scripted->trimMedia(arguments); });
        scripted.push_back(took);
        state.SetIterationTime(took / 1e6);
        filled.project.zu->undo();
        filled.project.zu->undo();
    }
    double const directMedian = VtBench::median(direct);
    double const scriptedMedian = VtBench::median(scripted);
    state.counters["direct_us"] = directMedian;
    state.counters["scripted_us"] = scriptedMedian;
    state.counters["ratio"] = directMedian > 0 ? scriptedMedian / directMedian : 0;
    state.counters["budget_ratio"] = 1.2;
}
BENCHMARK(BM_ScriptedTrimAgainstDirectCommands)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
