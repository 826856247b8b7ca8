// The canvas's rendering while nothing happens, on a real 640 x 480 project of a movie through a real
// preview on a window-less context, refreshed by hand as its display link does, with the editor's
// dirty tender. Each iteration is one second of display refreshes (60). Counter "frames" is the
// frames the preview rendered in that second:
// - "BeforeFirstCommand": a window just opened, no command yet: after its first frame the tender
//   answers no, so the preview renders nothing while the window rests (it rendered at the display
//   rate until the first command before);
// - "IdleAfterACommand": after one command, and the one frame it asks for, an idle window renders
//   no frame at all (the budget is none).
#include "actionlib/InternalZuProject.h"
#include "core/preview/RealCanvas.h"
#include "editor/core/preview/ReactiveDirtyTender.h"
#include "editor/core/widgets/SharedValue.h"
#include "engine/playback/PostRenderer.h"
#include "support/EditorProject.h"

#include <QCoreApplication>
#include <atomic>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRefreshesPerSecond = 60;

// Counts the frames the preview renders: its post-renderers run once per rendered frame.
struct FrameCounter : VtRenderLib::PostRenderer {
    void render(long long, VtRenderLib::ProjectRenderInfo const&) override { ++frames; }
    std::atomic<int> frames{0};
};

void idleCanvas(benchmark::State& state, bool afterCommand) {
    int argc = 1;
    char arg0[8] = "vtbench";
    char* argv[2] = {arg0, nullptr};
    QCoreApplication app(argc, argv);
    VtEditorTest::EditorProject project;
    auto const movie = project.movie(0, 0, 60);
    std::shared_ptr<VtEditor::ReactiveDirtyTender> const tender(
        VtEditor::ReactiveDirtyTender::create(nullptr, nullptr, project.zu, nullptr, project.selection,
                                              std::make_shared<VtEditor::SharedValue<double>>(1.0),
                                              std::make_shared<VtEditor::SharedValue<bool>>(false)));
    VtEditorTest::RealCanvas canvas(project.kinds.project, 640, 480, tender);
    if (!canvas.renderer) {
        state.SkipWithError("no OpenGL context on this machine");
        return;
    }
    canvas.renderer->setViewport(VtMediaLib::Rect<int>(0, 0, 640, 480));
    auto const counter = std::make_shared<FrameCounter>();
    canvas.renderer->addPostRenderer(counter);
    if (afterCommand) {
        project.addEffect(movie, "Glow");
        canvas.renderer->renderVideo(nullptr);
    }
    int seconds = 0;
    counter->frames = 0;
    for (auto _ : state) {
        for (int refresh = 0; refresh < kRefreshesPerSecond; ++refresh)
            canvas.renderer->renderVideo(nullptr);
        ++seconds;
    }
    state.counters["frames"] = seconds > 0 ? double(counter->frames) / seconds : 0.0;
    canvas.renderer->removePostRenderer(counter);
}

void BeforeFirstCommand(benchmark::State& state) {
    idleCanvas(state, false);
}
void IdleAfterACommand(benchmark::State& state) {
    idleCanvas(state, true);
}

BENCHMARK(BeforeFirstCommand)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(IdleAfterACommand)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
