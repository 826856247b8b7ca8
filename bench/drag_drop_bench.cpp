// Drags over a project window's timeline, headless, through the real drag controller and drop
// controller: clips on the five tracks of the unified mixer, 40 ticks apart, with a free stretch in
// the first 12,000 ticks of track 2 (in view) where the dragged clips move. The editor's budgets: one pointer
// move of a clip drag (placement, collisions, snapping and the move command) within 4 ms for one clip and 16
// ms for 100, and no more than 1.5 times its cost with 1,000 clips; the 3,000th move of a drag no
// slower than 1.5 times the 30th; a move of an effect, action or transition drag within 2 ms; a drag
// start within 33 ms; undo or redo of a 3,000-move drag within 100 ms. Ratios are reported against
// the baselines of the same run.
#include "DragTimeline.h"
#include "actionlib/ActionDescription.h"
#include "actionlib/EdgeTransitionBin.h"
#include "actionlib/Modifier.h"
#include "actionlib/TransitionDescription.h"
#include "actionlib/ZuProject.h"
#include "editor/core/dragndrop/ActionDragObject.h"
#include "editor/core/dragndrop/EdgeTransitionDragObject.h"
#include "editor/core/dragndrop/EffectDragObject.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

namespace {

using VtEditor::Point;
using VtEditorTest::MediaPtr;
using Clock = std::chrono::steady_clock;

constexpr int kTracks = 5;
constexpr long long kPitch = 40;
constexpr long long kClipTicks = 30;
// The free stretch of track 2 and the dragged clips in it.
constexpr long long kFreeTicks = 12000;
constexpr int kDraggedMax = 100;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct DragBench {
    explicit DragBench(int clips) : t(kTracks) {
        int const perTrack = clips / kTracks;
        for (int track = 0; track < kTracks; ++track)
            for (int i = 0; i < perTrack; ++i) {
                long long const start = i * kPitch;
                if (track == 2 && start < kFreeTicks)
                    continue;
                t.p.placeOnUnified(VtTest::ClipKind::Image, track, start, kClipTicks);
            }
        for (int i = 0; i < kDraggedMax; ++i)
            dragged.push_back(
                t.p.placeOnUnified(VtTest::ClipKind::Image, 2, middle + i * kPitch, kClipTicks));
        t.snapshot();
    }

    // Selects the first `count` dragged clips and presses on the first.
    Point startDrag(int count) {
        t.p.selection->deselectAll();
        for (int i = 0; i < count; ++i)
            t.p.selection->selectMedia(dragged[static_cast<std::size_t>(i)]);
        return t.press(dragged.front());
    }

    VtEditorTest::DragTimeline t;
    // Where the dragged clips start, in view at the timeline's start.
    long long middle = 400;
    std::vector<MediaPtr> dragged;
};

// One window at a time: the process has one editor-object factory.
DragBench& bench(int clips) {
    static std::unique_ptr<DragBench> made;
    static int madeClips = 0;
    if (!made || madeClips != clips) {
        made.reset();
        made = std::make_unique<DragBench>(clips);
        madeClips = clips;
    }
    return *made;
}

// Moves that really move: the block goes back and forth by 60 pixels inside the free stretch.
void BM_ClipDragMove(benchmark::State& state) {
    DragBench& b = bench(static_cast<int>(state.range(0)));
    int const count = static_cast<int>(state.range(1));
    Point const grab = b.startDrag(count);
    b.t.moveTo(Point(grab.x() - 60, grab.y()));
    bool right = true;
    for (auto _ : state) {
        b.t.moveTo(Point(grab.x() + (right ? 60 : -60), grab.y()));
        right = !right;
    }
    b.t.drags.endDrag(false);
    state.counters["clips"] = static_cast<double>(state.range(0));
    state.counters["dragged"] = count;
}
BENCHMARK(BM_ClipDragMove)
    ->Iterations(500)
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({10000, 100})
    ->Unit(benchmark::kMillisecond);

void BM_ClipDragStart(benchmark::State& state) {
    DragBench& b = bench(10000);
    for (auto _ : state) {
        b.startDrag(1);
        state.PauseTiming();
        b.t.drags.endDrag(false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClipDragStart)->Iterations(20)->Unit(benchmark::kMillisecond);

// The processor time this thread has spent: other programs running meanwhile do not count.
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double medianOf(std::vector<double> values) {
    if (values.empty())
        return 0;
    auto const middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// One drag of 3,000 moves, dropped: the cost of its early and late moves, then undo and redo.
// Each move's command is merged into the drag's undo entry, a CommandPair chain nested in its second
// half; the chain keeps its innermost pair at hand, so a late move should cost what an early one does.
// The means of moves 21-120 and 2901-3000 follow the machine's load; the medians of the same moves,
// also as this thread's processor time, show what the drag itself costs. With 1,000 clips the move
// itself is cheap, so anything that grew with the drag's length would stand out there.
void BM_LongClipDrag(benchmark::State& state) {
    DragBench& b = bench(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Point const grab = b.startDrag(1);
        double early = 0;
        double late = 0;
        std::vector<double> earlyWall, lateWall, earlyCpu, lateCpu;
        for (int i = 1; i <= 3000; ++i) {
            auto const started = Clock::now();
            double const cpuStarted = threadMilliseconds();
            b.t.moveTo(Point(grab.x() + (i % 2 == 0 ? 60 : -60), grab.y()));
            double const cpu = threadMilliseconds() - cpuStarted;
            double const ms = millisecondsSince(started);
            if (i > 20 && i <= 120) {
                early += ms / 100;
                earlyWall.push_back(ms);
                earlyCpu.push_back(cpu);
            }
            if (i > 2900) {
                late += ms / 100;
                lateWall.push_back(ms);
                lateCpu.push_back(cpu);
            }
        }
        b.t.release(Point(grab.x(), grab.y()));
        auto const undoStart = Clock::now();
        b.t.p.zu->undo();
        double const undoMs = millisecondsSince(undoStart);
        auto const redoStart = Clock::now();
        b.t.p.zu->redo();
        double const redoMs = millisecondsSince(redoStart);
        b.t.p.zu->undo();
        double const earlyMedian = medianOf(earlyWall);
        double const lateMedian = medianOf(lateWall);
        double const earlyCpuMedian = medianOf(earlyCpu);
        double const lateCpuMedian = medianOf(lateCpu);
        state.counters["moves21to120_ms"] = early;
        state.counters["moves2901to3000_ms"] = late;
        state.counters["late_to_early"] = early > 0 ? late / early : 0;
        state.counters["median_early_ms"] = earlyMedian;
        state.counters["median_late_ms"] = lateMedian;
        state.counters["median_late_to_early"] = earlyMedian > 0 ? lateMedian / earlyMedian : 0;
        state.counters["cpu_median_late_to_early"] = earlyCpuMedian > 0 ? lateCpuMedian / earlyCpuMedian : 0;
        state.counters["undo_ms"] = undoMs;
        state.counters["redo_ms"] = redoMs;
    }
    state.counters["clips"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LongClipDrag)->Iterations(1)->Arg(10000)->Arg(1000)->Unit(benchmark::kMillisecond);

// The mouse goes back and forth between two clips (or a clip's two edges): every move takes the
// modifier off one and puts it on the other.
template <class Make> void alternate(benchmark::State& state, Make make, Point const& a, Point const& b) {
    DragBench& bench10k = bench(10000);
    auto const object = make(bench10k);
    bench10k.t.drags.startDrag(nullptr, object, nullptr);
    bool first = true;
    int taken = 0;
    for (auto _ : state) {
        taken += bench10k.t.moveTo(first ? a : b) ? 1 : 0;
        first = !first;
    }
    // Every move takes the modifier somewhere: the share of moves the destination took.
    state.counters["taken"] = static_cast<double>(taken) / static_cast<double>(state.iterations());
    bench10k.t.drags.endDrag(false);
}

void BM_EffectDragMove(benchmark::State& state) {
    DragBench& b = bench(10000);
    alternate(
        state,
        [](DragBench& on) {
            auto const glow = std::make_shared<VtMediaLib::GenericEffect>(
                "Glow", std::weak_ptr<VtMediaLib::ThreadSafe const>(on.t.p.zu));
            return std::make_shared<VtEditor::EffectDragObject>(&on.t.drags, glow, on.t.p.zu);
        },
        b.t.pointAt(b.middle + 10, 2), b.t.pointAt(b.middle + kPitch + 10, 2));
}
BENCHMARK(BM_EffectDragMove)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_ActionDragMove(benchmark::State& state) {
    DragBench& b = bench(10000);
    alternate(
        state,
        [](DragBench& on) {
            ZuMediaLib::ActionDescription description;
            description.addParameterRange(ZuMediaLib::ActionDescription::RangeDescription(
                "opacity", ZuMediaLib::OrigToModified(), "0.25"));
            return std::make_shared<VtEditor::ActionDragObject>(&on.t.drags, description,
                                                                on.t.p.zu->actionBin(), 10, on.t.p.zu);
        },
        b.t.pointAt(b.middle + 25, 2), b.t.pointAt(b.middle + kPitch + 25, 2));
}
BENCHMARK(BM_ActionDragMove)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_TransitionDragMove(benchmark::State& state) {
    DragBench& b = bench(10000);
    alternate(
        state,
        [](DragBench& on) {
            ZuMediaLib::TransitionDescription fade;
            fade.addModifier(ZuMediaLib::TransitionDescription::ModifierDescription(
                "opacity", VtMediaLib::FadeInFunc(), VtMediaLib::FadeOutFunc()));
            return std::make_shared<VtEditor::EdgeTransitionDragObject>(
                &on.t.drags, on.t.p.zu->videoEdgeTransitionBin(), fade, 10, on.t.p.zu);
        },
        b.t.pointAt(b.middle + 2, 2), b.t.pointAt(b.middle + kClipTicks - 2, 2));
}
BENCHMARK(BM_TransitionDragMove)->Iterations(200)->Unit(benchmark::kMillisecond);

// A clip that leaves its track and comes back (undo and redo of its removal), as a clip dragged onto
// another track leaves one and enters the other: only that clip's widget is brought up to date, not
// the other 10,000. Each iteration is one undo and one redo.
void BM_ClipLeavesAndReentersItsTrack(benchmark::State& state) {
    DragBench& b = bench(10000);
    b.t.p.removeFromItsTrack(b.dragged.back());
    for (auto _ : state) {
        b.t.p.zu->undo();
        b.t.p.zu->redo();
    }
    b.t.p.zu->undo();
}
BENCHMARK(BM_ClipLeavesAndReentersItsTrack)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
