// Select all on a project window of 10,000 real movie clips on five tracks: the whole set in one
// change of the selection, told to its observers once. The editor's budget for it is 10 ms.
#include "editor/core/selection/SelectUtil.h"
#include "support/EditorProject.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kClips = 10000;
constexpr int kTracks = 5;
constexpr long long kClipTicks = 30;

// Three picture tracks and two sound tracks, 2,000 clips each, laid end to end.
struct FilledWindow {
    FilledWindow() {
        for (int i = 0; i < kClips; ++i) {
            int const track = i % kTracks;
            long long const start = (i / kTracks) * kClipTicks;
            if (track < 3)
                project.kinds.place(VtTest::ClipKind::Video, track, start, kClipTicks);
            else
                project.kinds.place(VtTest::ClipKind::Audio, track - 3, start, kClipTicks);
        }
    }

    VtEditorTest::EditorProject project;
};

void BM_SelectAll(benchmark::State& state) {
    static FilledWindow window;
    VtEditorTest::EditorProject& p = window.project;
    VtEditorTest::NotificationCount told(*p.selection);
    for (auto _ : state) {
        state.PauseTiming();
        p.selection->deselectAll();
        told.count = 0;
        state.ResumeTiming();
        VtEditor::SelectUtil::selectAllMedia(p.selection, p.zu);
    }
    state.counters["selected"] = p.selection->numSelectedObjects();
    // Per run of select all, from an empty selection.
    state.counters["notifications"] = told.count;
}

} // namespace

BENCHMARK(BM_SelectAll)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
