// Edits of a project window's timeline, headless, on the real timeline controller: 10,000 real clips
// (three picture and two sound tracks of the unified mixer, 2,000 clips each, end to end) and the
// widgets its clip controller keeps in step with them. The editor's budgets: a cut at the playhead and
// one step of a trim drag within 12 ms including the view model's updates; select all within 10 ms.
// Each run undoes its edit outside the timing, so every run cuts or trims the same clip.
// Scrolling a page and a zoom step run at 1,000 and at 10,000 clips over the same view (the first
// pages, where both timelines have clips): the 10,000-clip step may cost at most 1.5 times the other
// (counter "ratio_to_1000"). A paste of 1,000 clips is timed with its widgets made and selected.
#include "ClipTimeline.h"
#include "actionlib/ZuProject.h"
#include "medialib/clipbin/Clipping.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kTracks = 5;
constexpr int kClipsPerTrack = 2000;
constexpr int kViewedClipsPerTrack = 200;
constexpr long long kClipTicks = 30;

struct EditedTimeline {
    explicit EditedTimeline(int clipsPerTrack = kClipsPerTrack)
        : perTrack(clipsPerTrack), window(placed(p, perTrack)) {
        // A clip in the middle of the second picture track, selected, the playhead inside it.
        middle = clipAt(1, perTrack / 2);
        p.selection->selectMedia(middle);
        window.playhead->setPlayheadTime(middle->trackRange().start() + kClipTicks / 2);
    }

    static VtEditorTest::EditorProject& placed(VtEditorTest::EditorProject& project, int clipsPerTrack) {
        project.addUnifiedMixer(kTracks);
        for (int track = 0; track < kTracks; ++track)
            for (int i = 0; i < clipsPerTrack; ++i)
                project.placeOnUnified(track < 3 ? VtTest::ClipKind::Video : VtTest::ClipKind::Audio, track,
                                       i * kClipTicks, kClipTicks);
        return project;
    }

    std::shared_ptr<VtMediaLib::Media const> clipAt(int track, int index) const {
        auto const& clips = p.unifiedTrack(track)->medias();
        auto it = clips.begin();
        std::advance(it, index);
        return it->second;
    }

    VtEditorTest::InstalledTestFactory services;
    int perTrack;
    VtEditorTest::EditorProject p;
    VtEditorTest::TimelineWindow window;
    std::shared_ptr<VtMediaLib::Media const> middle;
    // Zoom steps taken so far: even when at the first zoom.
    long zoomSteps = 0;
};

// One timeline at a time: each installs the process's editor-object factory.
EditedTimeline& timeline(int clipsPerTrack = kClipsPerTrack) {
    static std::unique_ptr<EditedTimeline> shown;
    if (!shown || shown->perTrack != clipsPerTrack) {
        shown.reset();
        shown = std::make_unique<EditedTimeline>(clipsPerTrack);
    }
    return *shown;
}

void BM_CutAtPlayhead(benchmark::State& state) {
    EditedTimeline& t = timeline();
    for (auto _ : state) {
        t.window.hub->splitSelectedMediaAtPlayhead();
        state.PauseTiming();
        t.p.zu->undo();
        t.p.selection->setSelectedMedia({t.middle});
        state.ResumeTiming();
    }
    state.counters["clips"] = kTracks * kClipsPerTrack;
}
BENCHMARK(BM_CutAtPlayhead)->Unit(benchmark::kMillisecond);

void BM_TrimDragStep(benchmark::State& state) {
    EditedTimeline& t = timeline();
    auto* const widget = t.window.hub->mediaController()->mediaWidgetForMedia(t.middle);
    double const handle = widget->width() - 2;
    double const y = widget->contentRect().y() + 2;
    VtEditor::MouseEvent press(handle, y, 0, 0.0, 1, 1);
    widget->mouseDown(&press);
    double const pressX = widget->mapToParent(VtEditor::Point(handle, y)).x();
    int step = 0;
    for (auto _ : state) {
        // Alternately 10 and 20 pixels left of the press point: every step really trims.
        double const trackX = pressX - (step++ % 2 == 0 ? 10.0 : 20.0);
        VtEditor::MouseEvent move(trackX - widget->geometry().x(), y, 0, 0.0, 1, 1);
        widget->mouseDragged(&move);
    }
    VtEditor::MouseEvent release(0, y, 0, 0.0, 1, 1);
    widget->mouseUp(&release);
    t.p.zu->undo();
    t.p.selection->setSelectedMedia({t.middle});
    state.counters["clips"] = kTracks * kClipsPerTrack;
}
BENCHMARK(BM_TrimDragStep)->Unit(benchmark::kMillisecond);

void BM_SelectAll(benchmark::State& state) {
    EditedTimeline& t = timeline();
    for (auto _ : state) {
        t.window.hub->selectAll();
        state.PauseTiming();
        t.p.selection->setSelectedMedia({t.middle});
        state.ResumeTiming();
    }
    state.counters["clips"] = kTracks * kClipsPerTrack;
}
BENCHMARK(BM_SelectAll)->Unit(benchmark::kMillisecond);

// The 1,000-clip run's milliseconds per step of each kind, which the 10,000-clip run is compared with.
std::map<std::string, double> millisecondsAt1000;

// Runs one step per iteration on a timeline of `state.range(0)` clips per track and reports its
// milliseconds, and at 10,000 clips the ratio to the 1,000-clip figure.
template <class Step> void timeSteps(benchmark::State& state, std::string const& kind, Step step) {
    EditedTimeline& t = timeline(static_cast<int>(state.range(0)));
    int done = 0;
    auto const started = std::chrono::steady_clock::now();
    for (auto _ : state)
        step(t, done++);
    std::chrono::duration<double, std::milli> const spent = std::chrono::steady_clock::now() - started;
    double const milliseconds = spent.count() / static_cast<double>(std::max(done, 1));
    int const clips = kTracks * t.perTrack;
    state.counters["clips"] = clips;
    state.counters["ms_per_step"] = milliseconds;
    if (t.perTrack == kViewedClipsPerTrack)
        millisecondsAt1000[kind] = milliseconds;
    else if (millisecondsAt1000.count(kind))
        state.counters["ratio_to_1000"] = milliseconds / millisecondsAt1000[kind];
}

// The scroll bar moved a page of 1,000 pixels right and back, alternately, from the timeline's start.
void BM_ScrollPage(benchmark::State& state) {
    timeSteps(state, "scroll", [](EditedTimeline& t, int step) {
        constexpr int kPage = 1000;
        t.window.hub->setScrollBarPosition(step % 2 == 0 ? kPage : 0);
    });
}
BENCHMARK(BM_ScrollPage)->Arg(kViewedClipsPerTrack)->Arg(kClipsPerTrack)->Unit(benchmark::kMillisecond);

// One zoom step in and out again, alternately, the playhead held in place.
void BM_ZoomStep(benchmark::State& state) {
    // Counted over every run of the timeline: a run of an odd number of steps would leave the next
    // one zooming from the other scale, and runs at different scales are not comparable.
    timeSteps(state, "zoom", [](EditedTimeline& t, int) {
        if (t.zoomSteps++ % 2 == 0)
            t.window.hub->zoomIn();
        else
            t.window.hub->zoomOut();
    });
}
BENCHMARK(BM_ZoomStep)->Arg(kViewedClipsPerTrack)->Arg(kClipsPerTrack)->Unit(benchmark::kMillisecond);

// 1,000 clips (200 of each track) pasted at the end of the 10,000-clip timeline, one undo step with
// their widgets made and selected; undone outside the timing.
void BM_PasteThousandClips(benchmark::State& state) {
    EditedTimeline& t = timeline();
    VtMediaLib::Clipping::MediaVector copied;
    for (int track = 0; track < kTracks; ++track)
        for (int i = 0; i < kViewedClipsPerTrack; ++i)
            copied.push_back(t.clipAt(track, i));
    auto const clipping = std::make_shared<VtMediaLib::Clipping>(t.p.zu->timeline(), copied, "copy");
    t.window.playhead->setPlayheadTime(kClipsPerTrack * kClipTicks);
    for (auto _ : state) {
        t.window.hub->pasteClipping(clipping, false);
        state.PauseTiming();
        t.p.zu->undo();
        t.p.selection->setSelectedMedia({t.middle});
        state.ResumeTiming();
    }
    state.counters["clips"] = kTracks * kClipsPerTrack;
    state.counters["pasted"] = static_cast<double>(copied.size());
}
BENCHMARK(BM_PasteThousandClips)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
