// The drawn clips of a large timeline: joined clips (a movie's sound and pictures) laid end to end on
// five tracks, made by the Qt factory, each with its thumbnail and the waveform of what is in view
// loaded, seen through a window 1,920 wide on Qt's offscreen platform. One step scrolls the tracks
// by 200 pixels and repaints; the other changes the zoom by a tenth, lays the clips out again from
// their times and repaints. The editor's budget: each repaint at most 8 ms, and with 10,000 clips at
// most 1.5 times what it costs with 1,000 (counter "ratio_to_1000" on the 10,000-clip runs). Counter
// "asked" tells how many thumbnails were still waiting for their clips to come into view after opening.
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/waveforms/WaveformDrawQueue.h"
#include "editor/qt/widgets/CocoaMediaWidget.h"
#include "medialib/datatypes/ProjectEditRate.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "qt/support/CocoaTestWidgets.h"
#include "support/EditorProject.h"
#include "support/TestEditorObjectFactory.h"
#include "support/TestMediaController.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace {

using VtEditor::CocoaWidget;
using VtEditor::Rect;
using VtTest::ClipKind;

constexpr int kTracks = 5;
constexpr long long kClipTicks = 30;
constexpr double kPixelsPerTick = 2.0;
constexpr int kViewWidth = 1920;
constexpr int kTrackHeight = 54;
constexpr int kScrollStep = 200;
// Steps the scroll walks before it starts over; both sizes have clips all along.
constexpr int kScrollSteps = 40;

QWidget* viewOf(VtEditor::Widget* widget) {
    return dynamic_cast<CocoaWidget*>(widget)->view();
}

struct DrawnTimeline {
    explicit DrawnTimeline(int clips) {
        VtEditorCocoaTest::qtApplication();
        VtEditor::MediaWidget::disableAnimations();
        width = static_cast<double>((clips + kTracks - 1) / kTracks) * kClipTicks * kPixelsPerTick;
        window = new VtEditorCocoaTest::RecordingWidget(Rect(0, 0, kViewWidth, kTracks * kTrackHeight),
                                                        nullptr, Qt::black);
        window->takesPresses = false;
        VtEditorCocoaTest::showAndExpose(*window);
        content = new VtEditorCocoaTest::RecordingWidget(Rect(0, 0, width, kTracks * kTrackHeight), window,
                                                         Qt::black);
        content->takesPresses = false;
        content->view()->show();

        auto& factory = VtEditor::CocoaWidgetFactory::instance();
        std::map<VtMediaLib::Track const*, VtEditor::TrackWidget*> trackWidgets;
        p.addUnifiedMixer(kTracks);
        for (int t = 0; t < kTracks; ++t) {
            auto const track = p.unifiedTrack(t);
            VtEditor::TrackWidget* widget =
                factory.createTrackWidget(Rect(0, t * kTrackHeight, width, kTrackHeight), content, nullptr);
            widget->setTrack(track);
            controller.showTrack(track, widget);
            viewOf(widget)->show();
            trackWidgets[track.get()] = widget;
        }
        QImage thumbnail(266, 200, QImage::Format_ARGB32);
        thumbnail.fill(QColor(200, 200, 200));
        auto const editRate = std::dynamic_pointer_cast<VtMediaLib::ProjectEditRate const>(p.kinds.project);
        Rect const place(0, 2, 10, kTrackHeight - 4);
        for (int i = 0; i < clips; ++i) {
            int const t = i % kTracks;
            long long const start = (i / kTracks) * kClipTicks;
            auto const clip = std::dynamic_pointer_cast<VtMediaLib::UnifiedMedia const>(
                p.placeOnUnified(ClipKind::Unified, t, start, kClipTicks));
            VtEditor::TrackWidget* track = trackWidgets.at(clip->parentTrack().lock().get());
            auto* widget = dynamic_cast<VtEditor::CocoaUnifiedMediaWidget*>(
                factory.createUnifiedMediaWidget(place, track, clip, editRate, &controller, true));
            widget->init();
            widget->observerUpdate();
            viewOf(widget)->show();
            widget->mediaView()->setThumbnail(thumbnail);
            widgets.push_back(widget);
        }
        QApplication::processEvents();
        for (auto* widget : widgets)
            waiting += widget->thumbnailer().isWaitingForView() ? 1 : 0;
        settleWaveforms();
    }
    ~DrawnTimeline() {
        VtEditor::Widget::deleteWidget(window);
        VtEditorCocoaTest::settle();
    }
    DrawnTimeline(DrawnTimeline const&) = delete;
    DrawnTimeline& operator=(DrawnTimeline const&) = delete;

    // The waveforms of what is in view are drawn before a step is timed.
    void settleWaveforms() {
        for (int round = 0; round < 5; ++round) {
            VtEditor::WaveformDrawQueue::instance().drain();
            QApplication::processEvents();
        }
    }
    // A scroll tells the clips their part in view changed, as the editor's scroll does through its
    // media controller, whose place the test controller takes here: a clip that comes into view
    // loads the waveform of the part now in view. Not timed: the repaint is what the step measures.
    void scrollTo(int x) {
        content->move(-static_cast<double>(x), 0);
        for (auto* widget : widgets)
            widget->visibleRectChanged();
    }
    // A zoom lays every clip out again from its times at the new scale, as the clip controller does.
    void layOut() {
        for (auto* widget : widgets) {
            auto const range = widget->media()->trackRange();
            widget->setPositionAndLength(controller.lengthForDuration(range.start(), 0),
                                         controller.lengthForDuration(range.duration(), 0));
        }
    }

    VtEditorTest::InstalledTestFactory services;
    VtEditorTest::EditorProject p;
    VtEditorTest::TestMediaController controller{p, kPixelsPerTick};
    VtEditorCocoaTest::RecordingWidget* window = nullptr;
    VtEditorCocoaTest::RecordingWidget* content = nullptr;
    std::vector<VtEditor::CocoaUnifiedMediaWidget*> widgets;
    double width = 0;
    int waiting = 0;
};

// One timeline at a time: the editor-object factory is the process's. It goes before the Qt
// application does, at the end of main.
std::unique_ptr<DrawnTimeline> timeline;

DrawnTimeline& drawnTimeline(int clips) {
    static int shownClips = 0;
    if (!timeline || shownClips != clips) {
        timeline.reset();
        timeline = std::make_unique<DrawnTimeline>(clips);
        shownClips = clips;
    }
    return *timeline;
}

// The 1,000-clip runs' times per repaint, which the 10,000-clip runs are compared with.
std::map<std::string, double> millisecondsAt1000;

void report(benchmark::State& state, std::string const& name, int clips, double milliseconds) {
    state.counters["clips"] = clips;
    state.counters["ms_per_repaint"] = milliseconds;
    if (clips == 1000)
        millisecondsAt1000[name] = milliseconds;
    else if (millisecondsAt1000[name] > 0.0)
        state.counters["ratio_to_1000"] = milliseconds / millisecondsAt1000[name];
}

void BM_ScrollStepRepaint(benchmark::State& state) {
    int const clips = static_cast<int>(state.range(0));
    DrawnTimeline& timeline = drawnTimeline(clips);
    QWidget* window = timeline.window->view();
    int step = 0;
    double spentMs = 0.0;
    for (auto _ : state) {
        step = (step + 1) % kScrollSteps;
        state.PauseTiming();
        timeline.scrollTo(step * kScrollStep);
        state.ResumeTiming();
        auto const started = std::chrono::steady_clock::now();
        window->repaint();
        spentMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        state.PauseTiming();
        timeline.settleWaveforms();
        state.ResumeTiming();
    }
    state.counters["asked_at_open"] = clips - timeline.waiting;
    report(state, "scroll", clips,
           spentMs / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)));
}

void BM_ZoomStepRepaint(benchmark::State& state) {
    int const clips = static_cast<int>(state.range(0));
    DrawnTimeline& timeline = drawnTimeline(clips);
    QWidget* window = timeline.window->view();
    timeline.scrollTo(0);
    bool zoomedIn = false;
    double spentMs = 0.0;
    double layoutMs = 0.0;
    for (auto _ : state) {
        zoomedIn = !zoomedIn;
        timeline.controller.pixelsPerTick = zoomedIn ? kPixelsPerTick * 1.1 : kPixelsPerTick;
        auto const laidOut = std::chrono::steady_clock::now();
        timeline.layOut();
        auto const started = std::chrono::steady_clock::now();
        window->repaint();
        auto const done = std::chrono::steady_clock::now();
        layoutMs += std::chrono::duration<double, std::milli>(started - laidOut).count();
        spentMs += std::chrono::duration<double, std::milli>(done - started).count();
        state.PauseTiming();
        timeline.settleWaveforms();
        state.ResumeTiming();
    }
    auto const iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["ms_layout"] = layoutMs / iterations;
    report(state, "zoom", clips, spentMs / iterations);
}

} // namespace

BENCHMARK(BM_ScrollStepRepaint)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomStepRepaint)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    timeline.reset();
    benchmark::Shutdown();
    return 0;
}
