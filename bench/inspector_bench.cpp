// The inspector over 500 selected clips that carry effects: 500 picture clips end to end on five
// unified tracks, each with a drop shadow and a glow added through the project's commands, all
// selected through the window's selection. The real inspector (the process's properties controller
// and its panel container in a 307-pixel column) is shown on Qt's offscreen platform and ticked by
// hand, as its timer ticks it. Goals: a tick that shows the general panel and the two effect panels
// after a playhead move within 8 ms; a selection change (nothing selected to all 500) until those
// panels are shown within 16 ms; one edit over all 500 (a position typed into position X and
// confirmed with Return, to the tick that shows it) within 50 ms.
//
// BM_ReadFromTheModel: the baseline in the same run, the clips' "translation0" at the playhead read
// straight from the model, one read of each of the 500 ("ms").
// BM_Tick, BM_SelectionChange, BM_EditAll: the figures above ("ms", "ratio_to_model"); BM_IdleTick
// is a tick with nothing changed since the last, for comparison.
#include "RunFigures.h"
#include "editor/qt/properties/Effects/EffectController.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Media.h"
#include "qt/properties/InspectorFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTracks = 5;
constexpr int kClipsPerTrack = 100;
constexpr long long kClipTicks = 100;

using VtBench::millisecondsSince;

struct SelectedEffectClips {
    SelectedEffectClips() {
        auto& p = inspector.p;
        p.addUnifiedMixer(kTracks);
        for (int track = 0; track < kTracks; ++track)
            for (int i = 0; i < kClipsPerTrack; ++i) {
                auto const clip =
                    p.placeOnUnified(VtTest::ClipKind::Image, track, i * kClipTicks, kClipTicks);
                p.addEffect(clip, VtMediaLib::EffectDef::dropShadowEffectName);
                p.addEffect(clip, VtMediaLib::EffectDef::glowEffectName);
                clips.push_back(clip);
            }
        selectAll();
        if (!showsAllPanels())
            throw std::runtime_error("the inspector does not show the general panel and both effect panels");
    }

    void selectAll() {
        inspector.p.selection->selectMedias(clips);
        inspector.tick();
    }
    bool showsAllPanels() const {
        auto const* view = inspector.inspector();
        auto const shown = view->panelsOnCanvas();
        auto const onCanvas = [&shown](QWidget* panel) {
            return panel && std::find(shown.begin(), shown.end(), panel) != shown.end();
        };
        return onCanvas(view->panelNamed("GeneralPropertiesPanel")) &&
               onCanvas(view->effectPanel(VtMediaLib::EffectDef::dropShadowEffectName)) &&
               onCanvas(view->effectPanel(VtMediaLib::EffectDef::glowEffectName));
    }

    VtEditorCocoaTest::Inspector inspector;
    std::vector<std::shared_ptr<VtMediaLib::Media const>> clips;
};

SelectedEffectClips& project() {
    static SelectedEffectClips shared;
    return shared;
}

double modelMilliseconds = 0.0;

void report(benchmark::State& state, double total) {
    double const milliseconds = total / double(state.iterations());
    state.counters["ms"] = milliseconds;
    if (modelMilliseconds > 0)
        state.counters["ratio_to_model"] = milliseconds / modelMilliseconds;
}

void BM_ReadFromTheModel(benchmark::State& state) {
    SelectedEffectClips& t = project();
    long long const time = t.inspector.playhead->playheadTime();
    double total = 0.0;
    for (auto _ : state) {
        auto const started = Clock::now();
        double sum = 0.0;
        for (auto const& clip : t.clips) {
            auto const x = std::dynamic_pointer_cast<VtMediaLib::Parameter<double> const>(
                clip->paramWithName("translation0"));
            sum += clip->parameterValueAtTime(x, clip->fromGlobalToParametricTime(time));
        }
        benchmark::DoNotOptimize(sum);
        total += millisecondsSince(started);
    }
    modelMilliseconds = total / double(state.iterations());
    state.counters["ms"] = modelMilliseconds;
}

// A playhead move, then the tick that refreshes the three panels' values.
void BM_Tick(benchmark::State& state) {
    SelectedEffectClips& t = project();
    long long time = 0;
    double total = 0.0;
    for (auto _ : state) {
        t.inspector.playhead->setPlayheadTime(++time % kClipTicks);
        auto const started = Clock::now();
        t.inspector.tick();
        total += millisecondsSince(started);
    }
    report(state, total);
    if (!t.showsAllPanels())
        state.SkipWithError("the panels went away");
}

// A tick with nothing changed since the last one.
void BM_IdleTick(benchmark::State& state) {
    SelectedEffectClips& t = project();
    t.inspector.tick();
    double total = 0.0;
    for (auto _ : state) {
        auto const started = Clock::now();
        t.inspector.tick();
        total += millisecondsSince(started);
    }
    report(state, total);
}

// From nothing selected to all 500 with their panels shown; the deselection and its tick are untimed.
void BM_SelectionChange(benchmark::State& state) {
    SelectedEffectClips& t = project();
    double total = 0.0;
    for (auto _ : state) {
        t.inspector.p.selection->deselectAll();
        t.inspector.tick();
        auto const started = Clock::now();
        t.selectAll();
        total += millisecondsSince(started);
        if (!t.showsAllPanels()) {
            state.SkipWithError("the panels are not shown");
            break;
        }
    }
    report(state, total);
}

// A position typed (untimed), then Return and the tick that shows it; undone untimed, so every run
// edits the same project.
void BM_EditAll(benchmark::State& state) {
    SelectedEffectClips& t = project();
    auto* field = t.inspector.control<QLineEdit>("positionXProperty");
    if (!field) {
        state.SkipWithError("no position X field");
        return;
    }
    long long const time = t.inspector.playhead->playheadTime();
    int const undoEntries = t.inspector.p.undoEntries();
    double total = 0.0;
    int value = 10;
    for (auto _ : state) {
        ++value;
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::number(value));
        auto const started = Clock::now();
        QTest::keyClick(field, Qt::Key_Return);
        t.inspector.tick();
        total += millisecondsSince(started);
        bool const all = t.inspector.valueOf(t.clips.front(), "translation0", time) == value &&
                         t.inspector.valueOf(t.clips.back(), "translation0", time) == value;
        while (t.inspector.p.undoEntries() > undoEntries)
            t.inspector.p.zu->undo();
        t.inspector.tick();
        if (!all) {
            state.SkipWithError("the edit did not reach every clip");
            break;
        }
    }
    report(state, total);
}

} // namespace

BENCHMARK(BM_ReadFromTheModel)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_Tick)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_IdleTick)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_SelectionChange)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_EditAll)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_MAIN();
