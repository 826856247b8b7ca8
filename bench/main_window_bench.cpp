// The project window's own costs on a timeline of 1,000 and 10,000 real clips, headless: a window
// made and configured for the project (its whole widget tree, the timeline controller and a widget
// per clip; the editor's budget with painting is 2 s), and the window's answer to one executed
// command (document marked edited, transport state checked; budget 0.1 ms).
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/widgets/MainEditorWindow.h"
#include "editor/core/widgets/MediaWidget.h"
#include "medialib/commands/CommandHistory.h"
#include "support/EditorProject.h"
#include "support/HeadlessMainEditorWindow.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kTracks = 5;
constexpr long long kClipTicks = 30;

struct BenchProject {
    explicit BenchProject(int clips) : count(clips) {
        VtEditor::MediaWidget::disableAnimations();
        p.addUnifiedMixer(kTracks);
        for (int i = 0; i < clips; ++i)
            p.placeOnUnified(VtTest::ClipKind::Video, i % kTracks, (i / kTracks) * kClipTicks, kClipTicks);
    }
    int count;
    VtEditorTest::EditorProject p;
};

// One project at a time; the factory stays installed for the whole run.
BenchProject& benchProject(int clips) {
    static VtEditorTest::InstalledWindowFactory services;
    static std::unique_ptr<BenchProject> project;
    if (!project || project->count != clips) {
        project.reset();
        project = std::make_unique<BenchProject>(clips);
    }
    return *project;
}

VtEditorTest::HeadlessMainEditorWindow::Owned newWindow() {
    return VtEditorTest::HeadlessMainEditorWindow::Owned(VtEditorTest::HeadlessMainEditorWindow::create(
        VtEditor::EditorObjectFactory::instance(), VtEditor::Rect(0, 0, 1280, 800)));
}

void BM_ConfigureWindow(benchmark::State& state) {
    BenchProject& project = benchProject(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto window = newWindow();
        state.ResumeTiming();
        window->configure(project.p.zu);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["clips"] = project.count;
}
BENCHMARK(BM_ConfigureWindow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CommandExecuted(benchmark::State& state) {
    BenchProject& project = benchProject(static_cast<int>(state.range(0)));
    auto window = newWindow();
    window->configure(project.p.zu);
    auto const history = project.p.zu->commandHistory();
    for (auto _ : state)
        window->commandExecuted(history);
    state.counters["clips"] = project.count;
}
// The headless window records each call, so the runs are kept to a fixed length.
BENCHMARK(BM_CommandExecuted)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Iterations(100000);

} // namespace

BENCHMARK_MAIN();
