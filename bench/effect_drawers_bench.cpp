// The effect drawers and animation arrows of every clip of a project window's timeline, headless, on
// the real timeline controller: clips on five tracks of the unified mixer (every tenth with an
// animation and an effect), each with its drawer and arrow controllers. Measured at 1,000 and 10,000
// clips: building the controllers of all clips (as a project opens), select all, a playhead step
// with everything selected, and one drag step of a move gesture with one selected effect and with
// 100 selected animations (the gesture made at the press and its first step). The editor's budgets at 10,000
// clips: 100 ms, 10 ms, 1 ms, 4 ms and 16 ms, and no more than 1.5 times the 1,000-clip figures; each
// figure's ratio to the 1,000-clip run of the same program is reported as `ratio_to_1000`, and the
// heap blocks one run takes from operator new as `allocations` (each one that goes down malloc's
// slow paths costs most once earlier benches of the program have left the heap full of holes).
#include "ClipTimeline.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/TrimEffectState.h"
#include "editor/core/timeline/UniversalEffectsController.h"
#include "editor/core/widgets/SharedValue.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/commands/ChangeEffectParameterRangeCmd.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"
#include "support/HeadlessEditorObjectFactory.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {
// The blocks operator new gave this thread so far.
thread_local long long t_allocations = 0;

void* countedAllocation(std::size_t size) {
    ++t_allocations;
    if (void* const block = std::malloc(size != 0 ? size : 1))
        return block;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return countedAllocation(size);
}

void* operator new[](std::size_t size) {
    return countedAllocation(size);
}

namespace {

constexpr int kTracks = 5;
constexpr long long kClipTicks = 30;

// One set of services for the whole program: both timelines live at once.
VtEditorTest::InstalledHeadlessFactory& services() {
    static VtEditorTest::InstalledHeadlessFactory installed;
    return installed;
}

struct DrawerTimeline {
    explicit DrawerTimeline(int clips) : window(placed(p, clips)) {
        for (int track = 0; track < kTracks; ++track)
            for (auto const& clip : p.unifiedTrack(track)->allMedias())
                all.push_back(clip);
        for (std::size_t i = 0; i < all.size(); i += 10) {
            actions.push_back(p.addAction(all[i], 5, 10));
            effects.push_back(p.addEffect(all[i], VtMediaLib::EffectDef::glowEffectName));
            // A finite range, which a move really moves.
            p.zu->execute(VtMediaLib::ChangeEffectParameterRangeCmd::create(
                effects.back(), VtMediaLib::Range<VtMediaLib::RationalTime>(VtMediaLib::RationalTime(5),
                                                                            VtMediaLib::RationalTime(10))));
        }
        window.hub->mediaController()->updateMediaWidgets();
    }

    static VtEditorTest::EditorProject& placed(VtEditorTest::EditorProject& project, int clips) {
        services();
        project.addUnifiedMixer(kTracks);
        for (int track = 0; track < kTracks; ++track)
            for (int i = 0; i < clips / kTracks; ++i)
                project.placeOnUnified(VtTest::ClipKind::Image, track, i * kClipTicks, kClipTicks);
        return project;
    }

    VtEditorTest::EditorProject p;
    VtEditorTest::TimelineWindow window;
    std::vector<std::shared_ptr<VtMediaLib::Media const>> all;
    std::vector<std::shared_ptr<ZuMediaLib::Action const>> actions;
    std::vector<std::shared_ptr<VtMediaLib::Effect const>> effects;
};

DrawerTimeline& timeline(int clips) {
    static std::map<int, std::unique_ptr<DrawerTimeline>> shown;
    auto& entry = shown[clips];
    if (!entry)
        entry = std::make_unique<DrawerTimeline>(clips);
    return *entry;
}

// The 1,000-clip figure of each benchmark, for the ratio of the 10,000-clip run.
std::map<std::string, double>& baselines() {
    static std::map<std::string, double> figures;
    return figures;
}

void report(benchmark::State& state, std::string const& name, double secondsPerRun,
            double allocationsPerRun) {
    int const clips = static_cast<int>(state.range(0));
    state.counters["clips"] = clips;
    state.counters["allocations"] = allocationsPerRun;
    if (clips == 1000)
        baselines()[name] = secondsPerRun;
    else if (baselines().count(name))
        state.counters["ratio_to_1000"] = secondsPerRun / baselines()[name];
}

// Times `run` alone; `reset` runs after it, outside the timing.
template <typename Run, typename Reset>
void timed(benchmark::State& state, std::string const& name, Run const& run, Reset const& reset) {
    double total = 0.0;
    long long runs = 0;
    long long allocations = 0;
    for (auto _ : state) {
        long long const allocationsBefore = t_allocations;
        auto const start = std::chrono::steady_clock::now();
        run();
        auto const end = std::chrono::steady_clock::now();
        allocations += t_allocations - allocationsBefore;
        reset();
        double const seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        ++runs;
    }
    double const perRun = runs ? 1.0 / static_cast<double>(runs) : 0.0;
    report(state, name, total * perRun, static_cast<double>(allocations) * perRun);
}

using Flag = std::shared_ptr<VtEditor::SharedValue<bool>>;

void BM_BuildAllControllers(benchmark::State& state) {
    DrawerTimeline& t = timeline(static_cast<int>(state.range(0)));
    Flag const visible = std::make_shared<VtEditor::SharedValue<bool>>(true);
    std::unique_ptr<VtEditor::UniversalEffectsController> controllers;
    timed(
        state, "build",
        [&] {
            controllers = std::make_unique<VtEditor::UniversalEffectsController>(
                t.p.zu, t.window.hub->mediaController(), t.window.hub.get(), visible, visible, visible);
            benchmark::DoNotOptimize(controllers->numControllers());
        },
        // Taking them down again is not part of opening.
        [&] { controllers.reset(); });
}
BENCHMARK(BM_BuildAllControllers)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_SelectAll(benchmark::State& state) {
    DrawerTimeline& t = timeline(static_cast<int>(state.range(0)));
    std::vector<std::shared_ptr<VtMediaLib::Media const>> const clips(t.all.begin(), t.all.end());
    timed(
        state, "select all", [&] { t.p.selection->setSelectedMedia(clips); },
        [&] { t.p.selection->deselectAll(); });
}
BENCHMARK(BM_SelectAll)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PlayheadStepWithAllSelected(benchmark::State& state) {
    DrawerTimeline& t = timeline(static_cast<int>(state.range(0)));
    t.p.selection->setSelectedMedia({t.all.begin(), t.all.end()});
    long long tick = 0;
    timed(
        state, "playhead", [&] { t.window.playhead->setPlayheadTime(++tick % 3000); }, [] {});
    t.p.selection->deselectAll();
}
BENCHMARK(BM_PlayheadStepWithAllSelected)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One drag step of a fresh gesture, to the model change; the gesture is taken back outside the timing,
// so every run moves the same objects from the same place. (Later steps of one long gesture also pay
// for merging into an ever longer undo step, which the command history does link by link.)
void gestureSteps(benchmark::State& state, std::string const& name,
                  std::vector<VtEditor::SelectedObject> const& objects) {
    DrawerTimeline& t = timeline(static_cast<int>(state.range(0)));
    t.p.selection->deselectAll();
    t.p.selection->selectObjects(objects);
    auto* const clips = t.window.hub->mediaController();
    std::unique_ptr<VtEditor::MoveEffectState> gesture;
    int const undoEntries = t.p.undoEntries();
    timed(
        state, name,
        [&] {
            gesture = std::make_unique<VtEditor::MoveEffectState>(clips, t.p.zu, t.p.selection,
                                                                  t.window.hub.get(), 0.0, 0, 10, false);
            gesture->mouseDragEvent(clips->lengthForDuration(2, 0), 4);
        },
        [&] {
            gesture.reset();
            if (t.p.undoEntries() > undoEntries)
                t.p.zu->undo();
        });
    t.p.selection->deselectAll();
}

void BM_GestureStepOneEffect(benchmark::State& state) {
    DrawerTimeline& t = timeline(static_cast<int>(state.range(0)));
    gestureSteps(state, "one effect", {VtEditor::SelectedObject(t.effects[t.effects.size() / 2])});
}
BENCHMARK(BM_GestureStepOneEffect)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GestureStepHundredActions(benchmark::State& state) {
    DrawerTimeline& t = timeline(static_cast<int>(state.range(0)));
    std::vector<VtEditor::SelectedObject> objects;
    for (std::size_t i = 0; i < 100 && i < t.actions.size(); ++i)
        objects.emplace_back(t.actions[i]);
    gestureSteps(state, "hundred actions", objects);
}
BENCHMARK(BM_GestureStepHundredActions)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
