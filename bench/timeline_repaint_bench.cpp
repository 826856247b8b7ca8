// A Qt repaint of the timeline after a scroll: a real project's clips laid end to end on three picture
// tracks and two sound tracks, made by the Qt factory at 2 pixels per tick as the on-screen tests
// make them, seen through a fixed window 1280 wide on Qt's offscreen platform. Each iteration
// scrolls the tracks by one page (the window's width) and repaints the window at once; the scroll
// walks the same eight pages at 1,000 and at 10,000 clips, so both paint the same clips. The
// editor's budget: with 10,000 clips a repaint costs at most 1.5 times what it costs with 1,000
// (counter "ratio_to_1000" on the 10,000-clip run).
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "medialib/datatypes/ProjectEditRate.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"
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
using VtTest::TrackFamily;

constexpr int kPictureTracks = 3;
constexpr int kTracks = 5;
constexpr long long kClipTicks = 30;
constexpr double kPixelsPerTick = 2.0;
constexpr int kViewWidth = 1280;
constexpr int kTrackHeight = 54;
// Pages the scroll walks; the 1,000-clip timeline is 12,000 pixels wide, so every page holds clips.
constexpr int kPages = 8;

QWidget* viewOf(VtEditor::Widget* widget) {
    return dynamic_cast<CocoaWidget*>(widget)->view();
}

// How long the last timeline took to close: its widgets deleted and their Qt halves freed.
double closingMilliseconds = 0.0;

struct ShownTimeline {
    explicit ShownTimeline(int clips) {
        VtEditorCocoaTest::qtApplication();
        VtEditor::MediaWidget::disableAnimations();
        double const width =
            static_cast<double>((clips + kTracks - 1) / kTracks) * kClipTicks * kPixelsPerTick;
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
        for (int t = 0; t < kTracks; ++t) {
            auto const track = t < kPictureTracks ? p.kinds.track(TrackFamily::Visual, t)
                                                  : p.kinds.track(TrackFamily::Audio, t - kPictureTracks);
            VtEditor::TrackWidget* widget =
                factory.createTrackWidget(Rect(0, t * kTrackHeight, width, kTrackHeight), content, nullptr);
            widget->setTrack(track);
            controller.showTrack(track, widget);
            viewOf(widget)->show();
            trackWidgets[track.get()] = widget;
        }

        auto const editRate = std::dynamic_pointer_cast<VtMediaLib::ProjectEditRate const>(p.kinds.project);
        std::vector<std::shared_ptr<VtMediaLib::Media const>> placed;
        placed.reserve(static_cast<std::size_t>(clips));
        for (int i = 0; i < clips; ++i) {
            int const t = i % kTracks;
            long long const start = (i / kTracks) * kClipTicks;
            placed.push_back(t < kPictureTracks
                                 ? p.kinds.place(ClipKind::Video, t, start, kClipTicks)
                                 : p.kinds.place(ClipKind::Audio, t - kPictureTracks, start, kClipTicks));
        }

        // The clip widgets with their Qt halves, as the timeline makes them when a project opens:
        // made empty, then laid out from the clip's times.
        Rect const place(0, 0, 0, 0);
        auto const madeFrom = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < placed.size(); ++i) {
            auto const& clip = placed[i];
            bool const picture = static_cast<int>(i % kTracks) < kPictureTracks;
            VtEditor::TrackWidget* track = trackWidgets.at(clip->parentTrack().lock().get());
            VtEditor::MediaWidget* widget =
                picture ? factory.createVideoMediaWidget(place, track, clip, editRate, &controller, true)
                        : factory.createAudioMediaWidget(
                              place, track, std::dynamic_pointer_cast<VtMediaLib::AudioMedia const>(clip),
                              &controller, true);
            widget->init();
            widget->observerUpdate();
            viewOf(widget)->show();
        }
        QApplication::processEvents();
        makingMilliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - madeFrom).count();
    }
    ~ShownTimeline() {
        auto const closedFrom = std::chrono::steady_clock::now();
        VtEditor::Widget::deleteWidget(window);
        VtEditorCocoaTest::settle();
        closingMilliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - closedFrom).count();
    }
    ShownTimeline(ShownTimeline const&) = delete;
    ShownTimeline& operator=(ShownTimeline const&) = delete;

    VtEditorTest::InstalledTestFactory services;
    VtEditorTest::EditorProject p;
    VtEditorTest::TestMediaController controller{p, kPixelsPerTick};
    VtEditorCocoaTest::RecordingWidget* window = nullptr;
    VtEditorCocoaTest::RecordingWidget* content = nullptr;
    // Making every clip widget, its Qt half included, shown and laid out.
    double makingMilliseconds = 0.0;
};

// One timeline at a time: the editor-object factory is the process's.
std::unique_ptr<ShownTimeline> currentTimeline;
int currentClips = 0;

ShownTimeline& shownTimeline(int clips) {
    if (!currentTimeline || currentClips != clips) {
        currentTimeline.reset();
        currentTimeline = std::make_unique<ShownTimeline>(clips);
        currentClips = clips;
    }
    return *currentTimeline;
}

// The 1,000-clip run's time per repaint, which the 10,000-clip run is compared with.
double millisecondsAt1000 = 0.0;

void BM_RepaintAfterScroll(benchmark::State& state) {
    int const clips = static_cast<int>(state.range(0));
    ShownTimeline& timeline = shownTimeline(clips);
    QWidget* window = timeline.window->view();
    int page = 0;
    auto const started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        page = (page + 1) % kPages;
        timeline.content->move(-static_cast<double>(page * kViewWidth), 0);
        window->repaint();
    }
    std::chrono::duration<double, std::milli> const spent = std::chrono::steady_clock::now() - started;
    double const milliseconds =
        spent.count() / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["clips"] = clips;
    state.counters["ms_per_repaint"] = milliseconds;
    if (clips == 1000)
        millisecondsAt1000 = milliseconds;
    else if (millisecondsAt1000 > 0.0)
        state.counters["ratio_to_1000"] = milliseconds / millisecondsAt1000;
}

// Making the clip widgets of a whole timeline, each with its Qt half, as opening a project does.
// The editor's budget: 10,000 clips in at most 0.5 s (counter "ms_to_make").
void BM_MakeClipWidgets(benchmark::State& state) {
    int const clips = static_cast<int>(state.range(0));
    currentTimeline.reset();
    double total = 0.0;
    double closing = 0.0;
    for (auto _ : state) {
        std::unique_ptr<ShownTimeline> timeline = std::make_unique<ShownTimeline>(clips);
        total += timeline->makingMilliseconds;
        state.SetIterationTime(timeline->makingMilliseconds / 1000.0);
        state.PauseTiming();
        timeline.reset();
        closing += closingMilliseconds;
        state.ResumeTiming();
    }
    double const iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["clips"] = clips;
    state.counters["ms_to_make"] = total / iterations;
    // Closing the timeline again, its widgets with their Qt halves (not timed against a budget).
    state.counters["ms_to_close"] = closing / iterations;
}

} // namespace

BENCHMARK(BM_RepaintAfterScroll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeClipWidgets)->Arg(10000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
