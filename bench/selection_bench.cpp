// The selection on a project window of 10,000 real movie clips on five tracks. Select all: the whole
// set in one change of the selection, told to its observers once; the editor's budget is 10 ms. Split
// at the playhead with 1 and with 100 clips selected: 4 ms and 16 ms (the cut budget). The deletable,
// copiable and splitable testers the menus run at every opening, over 500 selected clips: 1 ms each.
#include "editor/core/operations/SelectedObjectCopier.h"
#include "editor/core/operations/SelectedObjectDeletor.h"
#include "editor/core/operations/SelectedObjectSplitter.h"
#include "editor/core/selection/SelectUtil.h"
#include "medialib/datatypes/Pair.h"
#include "medialib/timeline/Track.h"
#include "support/EditorProject.h"
#include "support/TestEditorObjectFactory.h"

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

FilledWindow& filledWindow() {
    static FilledWindow window;
    return window;
}

void BM_SelectAll(benchmark::State& state) {
    VtEditorTest::EditorProject& p = filledWindow().project;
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

// The first `count` clips of the first picture track, the playhead in the middle of the first.
std::vector<VtEditor::SelectedObject> firstClips(VtEditorTest::EditorProject& p, int count) {
    std::vector<VtEditor::SelectedObject> clips;
    auto const track = p.kinds.track(VtTest::TrackFamily::Visual, 0);
    for (int i = 0; i < count; ++i)
        clips.emplace_back(
            std::shared_ptr<VtMediaLib::Media const>(track->mediaAtTime(i * kClipTicks).second));
    return clips;
}

// Each run splits, then (untimed) undoes the split.
void BM_SplitAtPlayhead(benchmark::State& state) {
    VtEditorTest::InstalledTestFactory installed;
    VtEditorTest::EditorProject& p = filledWindow().project;
    p.selection->deselectAll();
    p.selection->selectObjects(firstClips(p, static_cast<int>(state.range(0))));
    for (auto _ : state) {
        VtEditor::SelectedObjectSplitter splitter(p.zu, kClipTicks / 2, p.selection);
        p.selection->applyOperatorToSelectedObjects(splitter);
        state.PauseTiming();
        p.zu->undo();
        state.ResumeTiming();
    }
    state.counters["selected"] = p.selection->numSelectedObjects();
}

template <class Tester> void runTester(benchmark::State& state, Tester& tester) {
    VtEditorTest::EditorProject& p = filledWindow().project;
    p.selection->deselectAll();
    p.selection->selectObjects(firstClips(p, 500));
    bool valid = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(valid = p.selection->testSelectedObjects(tester));
    state.counters["valid"] = valid;
}

void BM_DeletableTester(benchmark::State& state) {
    VtEditor::SelectedObjectDeletableTester tester(filledWindow().project.zu, false);
    runTester(state, tester);
}

void BM_CopiableTester(benchmark::State& state) {
    VtEditor::SelectedObjectCopiableTester tester(filledWindow().project.zu);
    runTester(state, tester);
}

void BM_SplitableTester(benchmark::State& state) {
    long long const playhead = kClipTicks / 2;
    VtEditor::SelectedObjectSplitableTester tester(filledWindow().project.zu, playhead);
    runTester(state, tester);
}

} // namespace

BENCHMARK(BM_SelectAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitAtPlayhead)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeletableTester)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopiableTester)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SplitableTester)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
