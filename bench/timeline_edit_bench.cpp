// Edits of a project window's timeline, headless, on the real timeline controller: 10,000 real clips
// (three picture and two sound tracks of the unified mixer, 2,000 clips each, end to end) and the
// widgets its clip controller keeps in step with them. The editor's budgets: a cut at the playhead and
// one step of a trim drag within 12 ms including the view model's updates; select all within 10 ms.
// Each run undoes its edit outside the timing, so every run cuts or trims the same clip.
#include "ClipTimeline.h"
#include "actionlib/ZuProject.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kTracks = 5;
constexpr int kClipsPerTrack = 2000;
constexpr long long kClipTicks = 30;

struct EditedTimeline {
    EditedTimeline() : window(placed(p)) {
        // A clip in the middle of the second picture track, selected, the playhead inside it.
        middle = clipAt(1, kClipsPerTrack / 2);
        p.selection->selectMedia(middle);
        window.playhead->setPlayheadTime(middle->trackRange().start() + kClipTicks / 2);
    }

    static VtEditorTest::EditorProject& placed(VtEditorTest::EditorProject& project) {
        project.addUnifiedMixer(kTracks);
        for (int track = 0; track < kTracks; ++track)
            for (int i = 0; i < kClipsPerTrack; ++i)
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
    VtEditorTest::EditorProject p;
    VtEditorTest::TimelineWindow window;
    std::shared_ptr<VtMediaLib::Media const> middle;
};

EditedTimeline& timeline() {
    static EditedTimeline shown;
    return shown;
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

} // namespace

BENCHMARK_MAIN();
