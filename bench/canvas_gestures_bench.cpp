// The canvas's gestures on a real project of 10,000 clips on 5 tracks (movies of 10 ticks end to end)
// through a real preview on a window-less context at zoom 1, snapping on:
// - "DragStep/<state>/<selected>": one drag event of a move, a stretch or a rotation, from the event
//   to the executed command merged into the gesture's step, with 1 or 100 clips selected (budgets
//   2 ms and 16 ms);
// - "PressHitTest/<renderer>": the topmost clip under a press over 20 stacked clips, by their window
//   quads alone (budget 2 ms) and with the renderer's opacity reads;
// - "RubberBandStep": one drag event of a rubber band over 1,000 clips at the playhead (budget 4 ms).
// Counter "ratio" is each against the baseline in the same run: one bare parameter command executed
// by the project ("OneCommand"), or one clip's window quad ("OneWindowQuad").
#include "actionlib/commands/ZuChangeParameterCmd.h"
#include "core/preview/states/CanvasScene.h"
#include "editor/core/preview/PreviewMedia.h"
#include "editor/core/preview/PreviewUtil.h"
#include "editor/core/preview/states/MultiSelectState.h"
#include "editor/core/preview/states/RotationState.h"
#include "editor/core/preview/states/SelectedState.h"
#include "editor/core/preview/states/StretchState.h"
#include "editor/core/preview/states/TranslateState.h"
#include "medialib/parameters/ParametricHolder.h"
#include "medialib/timeline/Track.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <map>

namespace {

using namespace VtEditor;
using VtTest::ClipKind;

constexpr int kTracks = 5;
constexpr int kClipsPerTrack = 2000;
constexpr long long kClipTicks = 10;

// Baselines measured first in the run, by name, in milliseconds.
std::map<std::string, double>& baselines() {
    static std::map<std::string, double> values;
    return values;
}

QCoreApplication& application() {
    static int argc = 1;
    static char arg0[8] = "vtbench";
    static char* argv[2] = {arg0, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// 10,000 movies laid out once for the whole program; the playhead at tick 5, where the first clip
// of each track shows.
VtEditorTest::CanvasScene& bigScene() {
    application();
    static VtEditorTest::CanvasScene* const scene = [] {
        auto* made = new VtEditorTest::CanvasScene(640, 480, kTracks);
        if (!made->ready())
            return made;
        for (int track = 0; track < kTracks; ++track)
            for (int i = 0; i < kClipsPerTrack; ++i)
                made->project.placeOnUnified(ClipKind::Video, track, i * kClipTicks, kClipTicks);
        made->setTime(5);
        made->snapping->value = true;
        return made;
    }();
    return *scene;
}

// The first `count` clips of the tracks, taken track by track from the start.
std::vector<std::shared_ptr<VtMediaLib::Media>> clipsToSelect(VtEditorTest::CanvasScene& scene, int count) {
    std::vector<std::shared_ptr<VtMediaLib::Media>> clips;
    for (int track = 0; track < kTracks && static_cast<int>(clips.size()) < count; ++track) {
        auto const t = scene.project.unifiedTrack(track);
        for (long long start = 0;
             start < kClipsPerTrack * kClipTicks && static_cast<int>(clips.size()) < count;
             start += kClipTicks)
            clips.push_back(std::const_pointer_cast<VtMediaLib::Media>(t->mediaAtTime(start).second));
    }
    return clips;
}

// Times the iterations by hand and, at the end, sets "ratio": the mean against the baseline.
class Timing {
public:
    Timing(benchmark::State& state, char const* baseline) : m_state(state), m_baseline(baseline) {}
    ~Timing() {
        auto const found = baselines().find(m_baseline);
        if (found != baselines().end() && found->second > 0 && m_count > 0)
            m_state.counters["ratio"] = (m_total / m_count) / found->second;
    }
    template <class Step> void operator()(Step const& step) {
        auto const start = std::chrono::steady_clock::now();
        step();
        double const ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        m_state.SetIterationTime(ms / 1000.0);
        m_total += ms;
        ++m_count;
    }

private:
    benchmark::State& m_state;
    std::string m_baseline;
    double m_total = 0;
    int m_count = 0;
};

template <class Step> double timed(Step const& step) {
    auto const start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void OneCommand(benchmark::State& state) {
    auto& scene = bigScene();
    if (!scene.ready()) {
        state.SkipWithError("no OpenGL context on this machine");
        return;
    }
    auto const clip =
        std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clipsToSelect(scene, 1).front());
    double total = 0;
    double value = 0;
    for (auto _ : state) {
        double const ms = timed([&] {
            PreviewUtil::executeZuChangeParameterAbsoluteWithProject(
                scene.project.zu, false, VtMediaLib::ParametricHolder(clip), clip->translation()->at(0),
                scene.project.zu->actionBin(), 5, VtMediaLib::SafeRational(5), value += 1);
        });
        total += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    baselines()["OneCommand"] = total / static_cast<double>(state.iterations());
}

enum class Drag { Translate, Stretch, Rotate };

void DragStep(benchmark::State& state, Drag kind) {
    auto& scene = bigScene();
    if (!scene.ready()) {
        state.SkipWithError("no OpenGL context on this machine");
        return;
    }
    auto const selected = clipsToSelect(scene, static_cast<int>(state.range(0)));
    // The grabbed clip is the first selected one, the 64 x 48 movie at the canvas's centre.
    auto const grabbed = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(selected.front());
    scene.project.selection->setSelectedMedia({selected.begin(), selected.end()});
    int const history = scene.project.undoEntries();
    auto const takeBack = [&] {
        scene.state.reset();
        scene.gesture.reset();
        while (scene.project.undoEntries() > history)
            scene.project.zu->undo();
    };
    Point const corner = PreviewUtil::getControlPoint(grabbed, 5, scene.info->timeline(),
                                                      scene.info->viewport(), 1, 0, 0, PreviewUtil::TopRight);
    int step = 0;
    auto const begin = [&] {
        scene.gesture = std::make_unique<VtEditorTest::GestureStep>(scene.project.zu);
        double const x = kind == Drag::Rotate ? 370 : kind == Drag::Stretch ? corner.x() : 320;
        MouseEvent const press(x, kind == Drag::Stretch ? corner.y() : 240, 0, 0, 1, 1);
        switch (kind) {
        case Drag::Translate:
            scene.state.reset(TranslateState::create(scene.info, &press));
            break;
        case Drag::Stretch:
            scene.state.reset(StretchState::create(scene.info, &press, grabbed, PreviewUtil::TopRight));
            break;
        case Drag::Rotate:
            scene.state.reset(RotationState::create(scene.info, &press, grabbed));
            break;
        }
    };
    begin();
    Timing timing(state, "OneCommand");
    for (auto _ : state) {
        // A new gesture now and then, so that the one undo step does not grow without end.
        if (++step % 200 == 0) {
            state.PauseTiming();
            takeBack();
            begin();
            state.ResumeTiming();
        }
        double const offset = (step % 2) ? 7 : 13;
        MouseEvent drag(kind == Drag::Rotate ? 320 + 50 * std::cos(offset / 20) : corner.x() + offset,
                        kind == Drag::Rotate ? 240 + 50 * std::sin(offset / 20) : corner.y() + offset, 0, 0,
                        1, 1);
        timing([&] { scene.state->mouseDragEvent(&drag); });
    }
    takeBack();
    scene.project.selection->deselectAll();
}

// 20 movies stacked at the canvas's centre, the press on them.
VtEditorTest::CanvasScene& stackedScene() {
    application();
    static VtEditorTest::CanvasScene* const scene = [] {
        auto* made = new VtEditorTest::CanvasScene(640, 480, 20);
        if (!made->ready())
            return made;
        for (int track = 0; track < 20; ++track)
            made->project.placeOnUnified(ClipKind::Video, track, 0, 60);
        made->setTime(10);
        made->refresh();
        return made;
    }();
    return *scene;
}

void OneWindowQuad(benchmark::State& state) {
    auto& scene = stackedScene();
    if (!scene.ready()) {
        state.SkipWithError("no OpenGL context on this machine");
        return;
    }
    auto const media =
        scene.factory.createPreviewMedia(scene.project.unifiedTrack(0)->mediaAtTime(10).second);
    double total = 0;
    for (auto _ : state) {
        double const ms = timed([&] {
            benchmark::DoNotOptimize(PreviewUtil::windowQuadFromPreviewMedia(
                scene.info->timeline(), media, 10, scene.info->viewport(), 1, 0, 0, nullptr));
        });
        total += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    baselines()["OneWindowQuad"] = total / static_cast<double>(state.iterations());
}

void PressHitTest(benchmark::State& state, bool opacity) {
    auto& scene = stackedScene();
    if (!scene.ready()) {
        state.SkipWithError("no OpenGL context on this machine");
        return;
    }
    auto const renderer = scene.canvas.renderer;
    auto const mixer = PreviewUtil::mixerForProject(scene.project.zu);
    Timing timing(state, "OneWindowQuad");
    for (auto _ : state)
        timing([&] {
            benchmark::DoNotOptimize(PreviewUtil::topMostPreviewMediaAtWindowPt(
                &scene.factory, Point(330, 250), scene.info->timeline(), mixer, 10, scene.info->viewport(), 1,
                0, 0, opacity ? renderer.get() : nullptr));
        });
}

// 1,000 movies side by side at the playhead, one per track, the band growing over them.
void RubberBandStep(benchmark::State& state) {
    application();
    static VtEditorTest::CanvasScene* const scene = [] {
        auto* made = new VtEditorTest::CanvasScene(640, 480, 1000);
        if (!made->ready())
            return made;
        for (int track = 0; track < 1000; ++track)
            made->clipAt(ClipKind::Video, track, (track % 40) * 15 - 300, (track / 40) * 18 - 220);
        made->setTime(10);
        return made;
    }();
    if (!scene->ready()) {
        state.SkipWithError("no OpenGL context on this machine");
        return;
    }
    MouseEvent const press(5, 5, 0, 0, 1, 1);
    scene->state.reset(MultiSelectState::create(scene->info, &press));
    int step = 0;
    Timing timing(state, "OneWindowQuad");
    for (auto _ : state) {
        ++step;
        MouseEvent drag(5 + (step % 600), 5 + (step % 470), 0, 0, 1, 1);
        timing([&] { scene->state->mouseDragEvent(&drag); });
    }
    scene->state.reset();
}

BENCHMARK(OneCommand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK_CAPTURE(DragStep, Translate, Drag::Translate)
    ->Arg(1)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);
BENCHMARK_CAPTURE(DragStep, Stretch, Drag::Stretch)
    ->Arg(1)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);
BENCHMARK_CAPTURE(DragStep, Rotate, Drag::Rotate)
    ->Arg(1)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);
BENCHMARK(OneWindowQuad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK_CAPTURE(PressHitTest, Quads, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(PressHitTest, Opacity, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);
BENCHMARK(RubberBandStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

BENCHMARK_MAIN();
