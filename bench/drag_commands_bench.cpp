// One drag update's command on a project window of 10,000 real movie clips on the five tracks of the
// unified mixer, each clip 30 ticks long with a 10-tick gap after it: moving dragged clips along
// their tracks, moving them onto another track, and shifting the clips in their way aside with the
// return that follows. Budget: 2 ms for one dragged clip, 16 ms for 100. Each run times the command's
// execution; the counters give its undo and redo, which must be no slower.
#include "editor/core/commands/MoveDraggedMediaToNewTrackCmd.h"
#include "editor/core/commands/RestoreShiftedMediaCmd.h"
#include "editor/core/commands/ShiftMediaLeftOnTrackCmd.h"
#include "editor/core/commands/SimpleMoveDraggedMediaCmd.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/CommandPair.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "support/EditorProject.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

namespace {

constexpr int kClips = 10000;
constexpr int kTracks = 5;
constexpr long long kClipTicks = 30;
constexpr long long kPitch = 40;

using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
using Dragged = std::vector<std::shared_ptr<VtEditor::AdjustableDraggedMediaData>>;

struct FilledWindow {
    FilledWindow() {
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
    }

    // `count` clips from the middle of the timeline, the same number from each track from `firstTrack`
    // on; track offsets count from that track.
    Dragged dragged(int count, int firstTrack) const {
        Dragged records;
        long long const middle = (kClips / kTracks / 2) * kPitch;
        int const tracks = std::min(count, kTracks - firstTrack);
        for (int t = firstTrack; t < firstTrack + tracks; ++t) {
            auto it = mixer->trackAtIndex(static_cast<unsigned>(t))->lower_bound(middle);
            for (int i = 0; i < count / tracks; ++i, ++it)
                records.push_back(std::make_shared<VtEditor::AdjustableDraggedMediaData>(
                    it->second, t - firstTrack, it->second->trackRange().start() - middle));
        }
        return records;
    }

    VtEditorTest::EditorProject project;
    std::shared_ptr<VtMediaLib::Mixer const> mixer;
};

FilledWindow& filledWindow() {
    static FilledWindow window;
    return window;
}

double millisecondsOf(std::function<void()> const& run) {
    auto const start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Times the command made by `make` (execution only), then its undo and redo as counters; a last undo
// leaves the project as it was for the next run.
void runDragCommand(benchmark::State& state,
                    std::function<std::shared_ptr<VtMediaLib::Command>()> const& make) {
    auto& p = filledWindow().project;
    double executeMs = 0, undoMs = 0, redoMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto const command = make();
        state.ResumeTiming();
        auto const started = std::chrono::steady_clock::now();
        p.zu->execute(command);
        executeMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        state.PauseTiming();
        undoMs += millisecondsOf([&] { p.zu->undo(); });
        redoMs += millisecondsOf([&] { p.zu->redo(); });
        p.zu->undo();
        state.ResumeTiming();
    }
    state.counters["undo_ms"] = benchmark::Counter(undoMs, benchmark::Counter::kAvgIterations);
    state.counters["redo_ms"] = benchmark::Counter(redoMs, benchmark::Counter::kAvgIterations);
    // Undo and redo against the execution they replay (goal: no slower, a ratio of 1 or less).
    if (executeMs > 0.0) {
        state.counters["undo_to_execute"] = undoMs / executeMs;
        state.counters["redo_to_execute"] = redoMs / executeMs;
    }
}

// Dragged by five ticks to the left, into the gaps before them.
void BM_SimpleMoveDraggedMedia(benchmark::State& state) {
    Dragged const dragged = filledWindow().dragged(static_cast<int>(state.range(0)), 0);
    VtEditor::DisplacedMediaList displaced;
    runDragCommand(state, [&] {
        return std::make_shared<VtEditor::SimpleMoveDraggedMediaCmd>(
            -5, dragged, 0, filledWindow().project.zu->timeline(), displaced);
    });
}

// Dragged from tracks 1 to 4 one track down: every clip they land on is displaced upwards onto the
// track a dragged clip left.
void BM_MoveDraggedMediaToNewTrack(benchmark::State& state) {
    Dragged const dragged = filledWindow().dragged(static_cast<int>(state.range(0)), 1);
    VtEditor::DisplacedMediaList displaced;
    runDragCommand(state, [&] {
        displaced.clear();
        return VtEditor::MoveDraggedMediaToNewTrackCmd::create(0, dragged, filledWindow().mixer, displaced);
    });
}

// The clips under a landing range as long as the dragged clips of one track, shifted to the left on
// track 0, and returned by the drag's next update; both as one merged step, as a drag records them.
void BM_ShiftAndRestore(benchmark::State& state) {
    auto const& window = filledWindow();
    int const count = static_cast<int>(state.range(0));
    long long const length = (count < kTracks ? 1 : count / kTracks) * kPitch;
    long long const middle = (kClips / kTracks / 2) * kPitch;
    VtMediaLib::Range<long long> const range(middle + 5, length);
    VtEditor::ShiftedMediaMap shifted;
    runDragCommand(state, [&] {
        shifted.clear();
        auto const shift = VtEditor::ShiftMediaLeftOnTrackCmd::create(range, 0, {0}, window.mixer, shifted);
        auto const restore = VtEditor::RestoreShiftedMediaCmd::create(window.mixer, shifted);
        return std::make_shared<VtMediaLib::CommandPair>(shift, restore);
    });
}

} // namespace

BENCHMARK(BM_SimpleMoveDraggedMedia)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveDraggedMediaToNewTrack)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShiftAndRestore)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
