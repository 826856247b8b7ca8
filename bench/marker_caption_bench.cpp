// The marker rail and the caption strip over a project window's timeline, headless, on the real
// timeline controller: 10,000 real clips (three picture and two sound tracks of the unified mixer,
// 2,000 clips each), 1,000 markers on picture clips and 5,000 captions on sound clips. The budgets:
// opening builds the rail and the strip within 200 ms; a marker or boundary drag step reaches the
// model within 4 ms (16 ms with the widgets). Baselines in the same run: the marker times read
// straight from the model, and the caption stretches computed by the range finder alone.
#include "ClipTimeline.h"
#include "MarkedProject.h"
#include "actionlib/ZuProject.h"
#include "editor/core/commands/MoveParameterKeyFrameCmd.h"
#include "editor/core/timeline/CaptionTimelineEditor.h"
#include "editor/core/timeline/PlayheadController.h"
#include "editor/core/timeline/TOCController.h"
#include "editor/core/timeline/TOCEntryTimes.h"
#include "editor/core/widgets/PlayheadTrackWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "engine/graph/ActiveMediaCaptionRangeFinder.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "medialib/timeline/MediaFaces.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct MarkedTimeline {
    MarkedTimeline() : window(VtBench::placeMarkedClips(p)) {}

    VtEditorTest::InstalledTestFactory services;
    VtEditorTest::EditorProject p;
    VtEditorTest::TimelineWindow window;
};

MarkedTimeline& timeline() {
    static MarkedTimeline shown;
    return shown;
}

std::unique_ptr<VtEditor::TOCController> openRail(MarkedTimeline& t) {
    static auto const open = std::make_shared<VtEditor::SharedValue<bool>>(true);
    return std::make_unique<VtEditor::TOCController>(
        t.p.zu, t.window.hub.get(), t.window.hub.get(), t.window.hub->mediaController(), open, nullptr,
        t.window.timelineWidget, t.window.hub->playheadController()->playheadTrackWidget(), t.p.selection,
        t.window.playhead, std::make_shared<VtRenderLib::SharedPlayState>(),
        &VtEditorTest::HeadlessWidgetFactory::instance(), 120, nullptr);
}

std::unique_ptr<VtEditor::CaptionTimelineEditor> openStrip(MarkedTimeline& t) {
    return std::make_unique<VtEditor::CaptionTimelineEditor>(
        t.p.zu, t.p.selection, t.window.hub.get(), t.window.playhead,
        std::make_shared<VtRenderLib::SharedPlayState>(),
        t.p.zu->timeline()->captionAttributes()->enabledAttr(), t.window.timelineWidget, 120, nullptr,
        &VtEditorTest::HeadlessWidgetFactory::instance(),
        std::make_shared<VtEditor::SharedValue<bool>>(true));
}

void BM_MarkerTimesFromTheModel(benchmark::State& state) {
    MarkedTimeline& t = timeline();
    for (auto _ : state)
        benchmark::DoNotOptimize(VtEditor::TOCEntryTimes::ofProject(t.p.zu).times().size());
}

void BM_OpenMarkerRail(benchmark::State& state) {
    MarkedTimeline& t = timeline();
    for (auto _ : state) {
        auto rail = openRail(t);
        benchmark::DoNotOptimize(rail->allEntryGroups().size());
        state.PauseTiming();
        rail.reset();
        state.ResumeTiming();
    }
}

void BM_CaptionStretchesFromTheModel(benchmark::State& state) {
    MarkedTimeline& t = timeline();
    VtMediaLib::ActiveMediaCaptionRangeFinder finder(t.p.unifiedMixer(), {});
    for (auto _ : state)
        benchmark::DoNotOptimize(finder.refreshMediaCaptionRanges()->size());
}

void BM_OpenCaptionStrip(benchmark::State& state) {
    MarkedTimeline& t = timeline();
    for (auto _ : state) {
        auto strip = openStrip(t);
        benchmark::DoNotOptimize(strip->rangeWidgets().size());
        state.PauseTiming();
        strip.reset();
        state.ResumeTiming();
    }
}

// One step of a marker drag on the timeline's own rail: the selected marker moves one tick and back.
void BM_MarkerDragStepWithRail(benchmark::State& state) {
    MarkedTimeline& t = timeline();
    VtEditor::TOCController* rail = t.window.hub->tocController();
    auto const& first = *rail->allEntryGroups().begin();
    rail->select(first.first);
    long long step = 1;
    for (auto _ : state) {
        rail->moveSelectedTOCEntries(VtMediaLib::SafeRational(step), true);
        step = -step;
    }
    rail->deselectAll();
}

// One step of a boundary drag under the timeline's own caption strip: a caption boundary moves one
// tick and back.
void BM_BoundaryDragStepWithStrip(benchmark::State& state) {
    using namespace VtMediaLib;
    MarkedTimeline& t = timeline();
    auto const clip =
        std::dynamic_pointer_cast<CaptionableMedia const>(t.p.unifiedTrack(3)->medias().begin()->second);
    auto const captions = clip->captions();
    // Where the boundary stands between runs of the benchmark.
    static long long from = 6;
    for (auto _ : state) {
        long long const to = from == 6 ? 7 : 6;
        t.p.zu->execute(VtEditor::MoveParameterKeyFrameCmd<LeftParameter<CaptionData>>::create(
            clip, captions, SafeRational(from), SafeRational(to)));
        from = to;
    }
}

} // namespace

BENCHMARK(BM_MarkerTimesFromTheModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMarkerRail)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CaptionStretchesFromTheModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCaptionStrip)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MarkerDragStepWithRail)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoundaryDragStepWithStrip)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
