// The marker rail and the caption strip with their Qt widgets, over the real timeline controller of
// a 10,000-clip project (MarkedProject.h: 1,000 markers, 5,000 captions) shown through the Qt factory
// on Qt's offscreen platform in a window 1400 wide. The budgets: opening builds the rail or the strip
// with its widgets within 200 ms; a marker or boundary drag step, repainted, within 16 ms. The
// baseline in the same run: the marker times read straight from the model ("ratio_to_model").
#include "MarkedProject.h"
#include "editor/core/commands/MoveParameterKeyFrameCmd.h"
#include "editor/core/timeline/CaptionTimelineEditor.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/PlayheadController.h"
#include "editor/core/timeline/TOCController.h"
#include "editor/core/timeline/TOCEntryTimes.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/PlayheadTrackWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/TOCEntryWidget.h"
#include "editor/core/widgets/TOCMarkerWidget.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "qt/support/CocoaTestWidgets.h"
#include "support/TestEditorObjectFactory.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using VtEditor::Rect;

std::shared_ptr<VtEditor::SharedValue<bool>> flag(bool value) {
    return std::make_shared<VtEditor::SharedValue<bool>>(value);
}

struct ShownMarkedTimeline {
    ShownMarkedTimeline() {
        VtEditorCocoaTest::qtApplication();
        VtEditor::MediaWidget::disableAnimations();
        VtBench::placeMarkedClips(p);
        window = new VtEditorCocoaTest::RecordingWidget(Rect(0, 0, 1400, 500), nullptr, Qt::black);
        window->takesPresses = false;
        VtEditorCocoaTest::showAndExpose(*window);
        timelineWidget = factory.createTimelineWidget(Rect(0, 0, 1400, 500), window);
        dynamic_cast<VtEditor::CocoaWidget*>(timelineWidget)->view()->show();
        zoom->maximum = 50;
        zoom->hasMaximum = true;
        zoom->value = 25;
        hub = std::make_unique<VtEditor::TimelineController>(
            p.zu, playhead, playState, p.selection, nullptr, zoom, nullptr, railOpen, flag(true), flag(false),
            nullptr, p.zu->timeline()->captionAttributes()->enabledAttr(), flag(false), timelineWidget,
            nullptr, nullptr, &factory, flag(false), flag(false), nullptr, nullptr, nullptr);
        hub->initZoom(25);
        hub->resizeEvent(timelineWidget, VtEditor::Size(1400, 500));
        hub->mediaController()->updateMediaWidgets();
        railOpen->value = true;
        railOpen->notify();
        while (!hub->repositionTOC()) {
        }
        QApplication::processEvents();
        // The rail's lines fade in as it opens: the timings start once they have, so that no timed
        // repaint draws this rail's fade.
        QTest::qWaitFor([this] { return linesFadedIn(); }, 10000);
    }

    bool linesFadedIn() const {
        for (auto const& [keyFrame, group] : hub->tocController()->allEntryGroups())
            if (group->line && dynamic_cast<VtEditor::CocoaWidget*>(group->line)->opacity() < 1.0)
                return false;
        return true;
    }

    VtEditorTest::InstalledTestFactory services;
    VtEditorTest::EditorProject p;
    VtEditor::CocoaWidgetFactory& factory = VtEditor::CocoaWidgetFactory::instance();
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead =
        std::make_shared<VtRenderLib::SharedPlayheadData>();
    std::shared_ptr<VtRenderLib::SharedPlayState> playState =
        std::make_shared<VtRenderLib::SharedPlayState>();
    std::shared_ptr<VtEditor::LimitedSharedValue<double>> zoom =
        std::make_shared<VtEditor::LimitedSharedValue<double>>();
    std::shared_ptr<VtEditor::SharedValue<bool>> railOpen = flag(false);
    VtEditorCocoaTest::RecordingWidget* window = nullptr;
    VtEditor::TimelineWidget* timelineWidget = nullptr;
    std::unique_ptr<VtEditor::TimelineController> hub;
};

ShownMarkedTimeline& shown() {
    static ShownMarkedTimeline timeline;
    return timeline;
}

double modelMilliseconds = 0.0;

double millisecondsPerIteration(std::chrono::steady_clock::time_point started,
                                benchmark::State const& state) {
    std::chrono::duration<double, std::milli> const spent = std::chrono::steady_clock::now() - started;
    return spent.count() / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void report(benchmark::State& state, double milliseconds) {
    state.counters["ms"] = milliseconds;
    if (modelMilliseconds > 0)
        state.counters["ratio_to_model"] = milliseconds / modelMilliseconds;
}

void BM_MarkerTimesFromTheModel(benchmark::State& state) {
    ShownMarkedTimeline& t = shown();
    auto const started = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(VtEditor::TOCEntryTimes::ofProject(t.p.zu).times().size());
    modelMilliseconds = millisecondsPerIteration(started, state);
    state.counters["ms"] = modelMilliseconds;
}

// A released rail's widgets stay in the widget tree, which in the editor goes with the timeline: here
// they go with the rail, so that no later opening meets the widgets of the earlier ones.
void releaseRailWidgets(VtEditor::TOCController const& rail) {
    std::vector<VtEditor::Widget*> widgets;
    for (auto const& [keyFrame, group] : rail.allEntryGroups()) {
        widgets.push_back(group->entry);
        widgets.push_back(group->marker);
        widgets.push_back(group->line);
    }
    widgets.push_back(rail.tocWidget());
    widgets.push_back(rail.linesLayer());
    for (VtEditor::Widget* widget : widgets)
        if (widget && VtEditor::Widget::isLiveWidget(widget))
            VtEditor::Widget::deleteWidget(widget);
}

// A second rail over the same timeline, built with its Qt widgets and shown; released untimed.
void BM_OpenMarkerRailWithWidgets(benchmark::State& state) {
    ShownMarkedTimeline& t = shown();
    double total = 0.0;
    for (auto _ : state) {
        auto const started = std::chrono::steady_clock::now();
        auto rail = std::make_unique<VtEditor::TOCController>(
            t.p.zu, t.hub.get(), t.hub.get(), t.hub->mediaController(), t.railOpen, nullptr, t.timelineWidget,
            t.hub->playheadController()->playheadTrackWidget(), t.p.selection, t.playhead, t.playState,
            &t.factory, 120, nullptr);
        rail->relocateMarkerWidgets();
        dynamic_cast<VtEditor::CocoaWidget*>(t.timelineWidget)->view()->repaint();
        std::chrono::duration<double, std::milli> const spent = std::chrono::steady_clock::now() - started;
        total += spent.count();
        state.PauseTiming();
        releaseRailWidgets(*rail);
        rail.reset();
        VtEditorCocoaTest::settle();
        state.ResumeTiming();
    }
    report(state, total / static_cast<double>(state.iterations()));
}

void BM_OpenCaptionStripWithWidgets(benchmark::State& state) {
    ShownMarkedTimeline& t = shown();
    double total = 0.0;
    for (auto _ : state) {
        auto const started = std::chrono::steady_clock::now();
        auto strip = std::make_unique<VtEditor::CaptionTimelineEditor>(
            t.p.zu, t.p.selection, t.hub.get(), t.playhead, t.playState,
            t.p.zu->timeline()->captionAttributes()->enabledAttr(), t.timelineWidget, 120, nullptr,
            &t.factory, flag(true));
        dynamic_cast<VtEditor::CocoaWidget*>(t.timelineWidget)->view()->repaint();
        std::chrono::duration<double, std::milli> const spent = std::chrono::steady_clock::now() - started;
        total += spent.count();
        state.PauseTiming();
        strip.reset();
        VtEditorCocoaTest::settle();
        state.ResumeTiming();
    }
    report(state, total / static_cast<double>(state.iterations()));
}

// One step of a marker drag on the open rail, as the user drags: the pointer, pressed on the marker
// of the earliest entry, moves along by 20 ticks and back through real mouse input, and the window
// repaints. At this zoom the clip's edges are in snapping reach wherever the pointer is, so the marker
// goes from its clip's start to its last tick and back. Press, release and the undo that
// puts the marker back are not timed.
void BM_MarkerDragStepWithWidgets(benchmark::State& state) {
    constexpr long long kDragTicks = 20;
    ShownMarkedTimeline& t = shown();
    VtEditor::TOCController* rail = t.hub->tocController();
    VtEditor::TOCController::TOCEntryWidgetGroup const* earliest = nullptr;
    for (auto const& [keyFrame, group] : rail->allEntryGroups())
        if (group->entry && group->marker &&
            (!earliest || group->entry->globalTime() < earliest->entry->globalTime()))
            earliest = group.get();
    if (!earliest) {
        state.SkipWithError("no marker on the rail");
        return;
    }
    QWidget* view = t.window->view();
    QWidget* marker = dynamic_cast<VtEditor::CocoaWidget*>(earliest->marker)->view();
    QPoint const pressed = marker->mapTo(view, marker->rect().center());
    QPoint const along = pressed + QPoint(static_cast<int>(t.hub->lengthForDuration(kDragTicks, 0)), 0);
    long long const before = rail->firstTOCEntryTime();
    VtEditorCocoaTest::press(view, pressed);
    bool out = true;
    auto const started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Delivered as the window system delivers it; the whole window then repaints, so that every
        // step is drawn (the platform's own paints come with a timer, not with every step).
        VtEditorCocoaTest::move(view, out ? along : pressed);
        view->repaint();
        out = !out;
    }
    report(state, millisecondsPerIteration(started, state));
    VtEditorCocoaTest::move(view, along);
    long long const after = rail->firstTOCEntryTime();
    VtEditorCocoaTest::release(view, along);
    VtEditorCocoaTest::settle();
    rail->deselectAll();
    if (after <= before)
        state.SkipWithError("the marker did not follow the pointer");
    // The drag was one undo step: the next run starts from the same marker.
    t.p.kinds.undo();
}

// One step of a caption boundary drag under the timeline's own caption strip: the boundary moves one
// tick and back through its command, and the window repaints.
void BM_BoundaryDragStepWithWidgets(benchmark::State& state) {
    using namespace VtMediaLib;
    ShownMarkedTimeline& t = shown();
    auto const clip =
        std::dynamic_pointer_cast<CaptionableMedia const>(t.p.unifiedTrack(3)->medias().begin()->second);
    auto const captions = clip->captions();
    QWidget* view = t.window->view();
    static long long from = 6;
    auto const started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        long long const to = from == 6 ? 7 : 6;
        t.p.zu->execute(VtEditor::MoveParameterKeyFrameCmd<LeftParameter<CaptionData>>::create(
            clip, captions, SafeRational(from), SafeRational(to)));
        view->repaint();
        from = to;
    }
    report(state, millisecondsPerIteration(started, state));
}

} // namespace

BENCHMARK(BM_MarkerTimesFromTheModel)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OpenMarkerRailWithWidgets)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenCaptionStripWithWidgets)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MarkerDragStepWithWidgets)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_BoundaryDragStepWithWidgets)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK_MAIN();
