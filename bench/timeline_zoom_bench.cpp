// One zoom step of the timeline, headless: every clip widget placed at the new scale
// (setPositionAndLength) and told that its visible part changed (visibleRectChanged), as the clip
// controller does after a zoom. Timelines of 1,000 and 10,000 real clips, laid end to end on three
// picture tracks and two sound tracks; the editor's budget for the 10,000-clip step is 4 ms. Each run
// alternates between two scales, so every step really moves and resizes every widget.
#include "editor/core/widgets/MediaWidget.h"
#include "medialib/timeline/Media.h"
#include "support/ClipWidgetScene.h"

#include <benchmark/benchmark.h>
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

void BM_ZoomStep(benchmark::State& state) {
    ShownTimeline& timeline = shownTimeline(static_cast<int>(state.range(0)));
    double const scales[] = {0.5, 0.6};
    int step = 0;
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
    state.counters["clips"] = static_cast<double>(timeline.widgets.size());
}
BENCHMARK(BM_ZoomStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
