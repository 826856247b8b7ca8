// One zoom step of the timeline, headless: every clip widget placed at the new scale
// (setPositionAndLength) and told that its visible part changed (visibleRectChanged), the walk over
// every widget a zoom did before the clip controller laid out only those near the view (so this
// figure follows the clips in the project). Timelines of 1,000 and 10,000 real clips, laid end to end on
// three picture tracks and two sound tracks; the editor's budget for the 10,000-clip step is 4 ms. Each run
// alternates between two scales, so every step really moves and resizes every widget.
// BM_TimelineZoomStep: the same zoom through the real timeline controller on the headless half (its
// clip controller lays the clips out, the playhead and the region follow), zooming in and out in
// turn about the playhead in the middle of the view 1,400 wide: that step's budget is the same 4 ms,
// and its cost should follow what is in view.
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/timeline/Media.h"
#include "support/ClipWidgetScene.h"
#include "support/HeadlessWidgetFactory.h"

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
std::unique_ptr<ShownTimeline> shownTimelineNow;

ShownTimeline& shownTimeline(int clips) {
    if (!shownTimelineNow || static_cast<int>(shownTimelineNow->widgets.size()) != clips) {
        shownTimelineNow.reset();
        shownTimelineNow = std::make_unique<ShownTimeline>(clips);
    }
    return *shownTimelineNow;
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

std::shared_ptr<VtEditor::SharedValue<bool>> flag(bool value) {
    return std::make_shared<VtEditor::SharedValue<bool>>(value);
}

// A project window's timeline over the unified mixer: the real timeline controller at zoom 25 over a
// headless timeline widget, with a widget for every clip.
struct ControlledTimeline {
    explicit ControlledTimeline(int clips) {
        VtEditor::MediaWidget::disableAnimations();
        p.addUnifiedMixer(kTracks);
        for (int i = 0; i < clips; ++i) {
            int const track = i % kTracks;
            p.placeOnUnified(track < 3 ? VtTest::ClipKind::Video : VtTest::ClipKind::Audio, track,
                             (i / kTracks) * kClipTicks, kClipTicks);
        }
        auto& factory = VtEditorTest::HeadlessWidgetFactory::instance();
        timelineWidget = factory.createTimelineWidget(VtEditor::Rect(0, 0, 1400, 500), nullptr);
        zoom->maximum = 50;
        zoom->hasMaximum = true;
        zoom->value = 25;
        hub = std::make_unique<VtEditor::TimelineController>(
            p.zu, playhead, std::make_shared<VtRenderLib::SharedPlayState>(), p.selection, nullptr, zoom,
            nullptr, flag(false), flag(true), flag(false), nullptr, nullptr, flag(false), timelineWidget,
            nullptr, nullptr, &factory, flag(false), flag(false), nullptr, nullptr, nullptr);
        hub->initZoom(25);
        hub->resizeEvent(timelineWidget, VtEditor::Size(1400, 500));
        hub->mediaController()->updateMediaWidgets();
        // The playhead in the middle of the timeline and of the view, where a zoom keeps it.
        long long const middle = (clips / kTracks) * kClipTicks / 2;
        playhead->setPlayheadTime(middle);
        hub->scrollToTime(middle - hub->durationForLength(700));
    }
    ~ControlledTimeline() {
        hub.reset();
        VtEditor::Widget::deleteWidget(timelineWidget);
    }
    ControlledTimeline(ControlledTimeline const&) = delete;
    ControlledTimeline& operator=(ControlledTimeline const&) = delete;

    VtEditorTest::InstalledTestFactory services;
    VtEditorTest::EditorProject p;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead =
        std::make_shared<VtRenderLib::SharedPlayheadData>();
    std::shared_ptr<VtEditor::LimitedSharedValue<double>> zoom =
        std::make_shared<VtEditor::LimitedSharedValue<double>>();
    VtEditor::TimelineWidget* timelineWidget = nullptr;
    std::unique_ptr<VtEditor::TimelineController> hub;
    int clips = 0;
    // Zoom steps taken so far: even when at the first zoom.
    long zoomSteps = 0;
};

double controlledMillisecondsAt1000 = 0.0;

void BM_TimelineZoomStep(benchmark::State& state) {
    // One timeline of either kind at a time: each installs the process's editor-object factory.
    static std::unique_ptr<ControlledTimeline> timeline;
    int const clips = static_cast<int>(state.range(0));
    if (!timeline || timeline->clips != clips) {
        timeline.reset();
        shownTimelineNow.reset();
        timeline = std::make_unique<ControlledTimeline>(clips);
        timeline->clips = clips;
    }
    auto const started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Counted over every run of the timeline: a run of an odd number of steps would leave the
        // next one zooming from the other scale, and runs at different scales are not comparable.
        if (timeline->zoomSteps++ % 2 == 0)
            timeline->hub->zoomIn();
        else
            timeline->hub->zoomOut();
    }
    std::chrono::duration<double, std::milli> const spent = std::chrono::steady_clock::now() - started;
    double const milliseconds =
        spent.count() / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["clips"] = static_cast<double>(clips);
    state.counters["ms_per_step"] = milliseconds;
    if (clips == 1000)
        controlledMillisecondsAt1000 = milliseconds;
    else if (controlledMillisecondsAt1000 > 0.0)
        state.counters["ratio_to_1000"] = milliseconds / controlledMillisecondsAt1000;
    if (clips == 10000)
        timeline.reset();
}
BENCHMARK(BM_TimelineZoomStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
