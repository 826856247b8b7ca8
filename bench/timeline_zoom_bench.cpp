// One zoom step of the timeline, headless: every clip widget placed at the new scale
// (setPositionAndLength) and told that its visible part changed (visibleRectChanged), as the clip
// controller does after a zoom. Timelines of 1,000 and 10,000 real clips, laid end to end on three
// picture tracks and two sound tracks; the editor's budget for the 10,000-clip step is 4 ms. Each run
// alternates between two scales, so every step really moves and resizes every widget.
#include "editor/core/widgets/MediaWidget.h"
#include "medialib/timeline/Media.h"
#include "support/ClipWidgetScene.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kTracks = 5;
constexpr long long kClipTicks = 30;

struct ShownTimeline {
    explicit ShownTimeline(int clips) {
        VtEditor::MediaWidget::disableAnimations();
        for (int i = 0; i < clips; ++i) {
            int const track = i % kTracks;
            long long const start = (i / kTracks) * kClipTicks;
            auto const clip =
                track < 3 ? scene.p.kinds.place(VtTest::ClipKind::Video, track, start, kClipTicks)
                          : scene.p.kinds.place(VtTest::ClipKind::Audio, track - 3, start, kClipTicks);
            widgets.push_back(scene.show(clip));
        }
    }

    VtEditorTest::ClipWidgetScene scene;
    std::vector<VtEditor::MediaWidget*> widgets;
};

// One timeline at a time: a scene installs the process's editor-object factory.
ShownTimeline& shownTimeline(int clips) {
    static std::unique_ptr<ShownTimeline> timeline;
    if (!timeline || static_cast<int>(timeline->widgets.size()) != clips) {
        timeline.reset();
        timeline = std::make_unique<ShownTimeline>(clips);
    }
    return *timeline;
}

// The 1,000-clip run's time per step, which the 10,000-clip run is compared with: the step's cost
// should follow the clips in view, not the clips in the project.
double millisecondsAt1000 = 0.0;

void BM_ZoomStep(benchmark::State& state) {
    ShownTimeline& timeline = shownTimeline(static_cast<int>(state.range(0)));
    double const scales[] = {0.5, 0.6};
    int step = 0;
    auto const started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        double const pixelsPerTick = scales[step++ % 2];
        timeline.scene.controller.pixelsPerTick = pixelsPerTick;
        for (VtEditor::MediaWidget* widget : timeline.widgets) {
            VtMediaLib::Range<long long> const range = widget->media()->trackRange();
            widget->setPositionAndLength(static_cast<double>(range.start()) * pixelsPerTick,
                                         static_cast<double>(range.duration()) * pixelsPerTick);
            widget->visibleRectChanged();
        }
    }
    std::chrono::duration<double, std::milli> const spent = std::chrono::steady_clock::now() - started;
    double const milliseconds =
        spent.count() / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["clips"] = static_cast<double>(timeline.widgets.size());
    state.counters["ms_per_step"] = milliseconds;
    if (timeline.widgets.size() == 1000)
        millisecondsAt1000 = milliseconds;
    else if (millisecondsAt1000 > 0.0)
        state.counters["ratio_to_1000"] = milliseconds / millisecondsAt1000;
}
BENCHMARK(BM_ZoomStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
