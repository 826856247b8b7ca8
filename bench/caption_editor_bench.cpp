// The caption editor on a project of 5,000 captions: 50 caption clips end to end on the unified mixer,
// each with 100 captions three seconds apart, set through the project's keyframe commands as the
// editor sets them. The real editor is opened on a caption in the middle over a project window with
// the program's menu bar, its window shown on Qt's offscreen platform. Goal: a reconfigure (the editor
// showing its caption again: text, buttons, the duration slider's limits) within 16 ms, and a step to
// the next caption (the road of the Tab key and the next button, nothing typed: the index moved, the
// caption selected and played, which reconfigures) within 16 ms.
//
// BM_CaptionListFromTheModel: the baseline in the same run, one read of the caption list the editor
// names its captions by, straight from the caption range finder ("ms").
// BM_Reconfigure: reconfigureUI on the middle caption ("ms", "ratio_to_list"); "paint_ms" is the
// window's repaint after it, timed apart.
// BM_StepToNextCaption: nextCaption from the middle on; past the last caption the editor goes back to
// the middle untimed ("ms", "ratio_to_list").
#include "RunFigures.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/qt/application/VeltranoZuMenuBar.h"
#include "editor/qt/properties/Caption/CaptionEditorController.h"
#include "engine/graph/ActiveMediaCaptionRangeFinder.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "qt/support/CocoaTestWidgets.h"
#include "qt/support/QtTestApplication.h"
#include "support/CaptionClips.h"
#include "support/EditorProject.h"
#include "support/TestEditorObjectFactory.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kClips = 50;
constexpr int kCaptionsPerClip = 100;
constexpr long long kCaptionTicks = 90;

using VtBench::millisecondsSince;

struct CaptionedProject {
    CaptionedProject() {
        VtEditorCocoaTest::qtApplication();
        p.addUnifiedMixer(3);
        std::shared_ptr<VtMediaLib::Media const> middle;
        for (int c = 0; c < kClips; ++c) {
            long long const length = kCaptionsPerClip * kCaptionTicks;
            auto const clip = p.placeOnUnified(VtTest::ClipKind::Caption, 2, c * length, length);
            std::vector<VtEditorTest::TimedCaption> captions;
            for (int i = 0; i < kCaptionsPerClip; ++i)
                captions.push_back(
                    {i * kCaptionTicks, "{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helvetica;}\\f0 Caption {\\b " +
                                            std::to_string(c * kCaptionsPerClip + i) + "}}"});
            VtEditorTest::setCaptions(p, clip, captions);
            if (c == kClips / 2)
                middle = clip;
        }
        window = std::make_unique<QMainWindow>();
        window->resize(900, 600);
        menus = new VtEditor::VeltranoZuMenuBar(*window, nullptr, nullptr);
        window->show();
        QTest::qWaitForWindowExposed(window.get());
        finder = std::make_shared<VtMediaLib::ActiveMediaCaptionRangeFinder>(
            p.unifiedMixer(), VtMediaLib::ActiveMediaCaptionRangeFinder::GroupHook());
        p.selection->selectCaption(VtEditorTest::captionAt(middle, 0), VtEditorTest::captionable(middle));
        finder->update();
        if (int(finder->allActiveMediaCaptionKeyFrames()->size()) != kClips * kCaptionsPerClip)
            throw std::runtime_error("the project does not hold its 5,000 captions");
        editor = new VtEditor::CaptionEditorController(p.zu, window.get(), nullptr, playhead, p.selection,
                                                       playState, finder, QPoint(450, 400), preview, false);
        // Shown as a user sees it; the project window keeps the keyboard, so nothing closes it.
        editor->window()->show();
        VtEditorCocoaTest::settle();
        middleIndex = editor->captionIndex();
    }

    ~CaptionedProject() {
        delete editor.data();
        window.reset();
    }

    VtEditor::CaptionEditorController& open() {
        if (!editor)
            throw std::runtime_error("the caption editor closed");
        return *editor;
    }

    VtEditorTest::InstalledTestFactory services;
    VtEditorTest::EditorProject p;
    std::unique_ptr<QMainWindow> window;
    VtEditor::VeltranoZuMenuBar* menus = nullptr;
    std::shared_ptr<VtMediaLib::ActiveMediaCaptionRangeFinder> finder;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead =
        std::make_shared<VtRenderLib::SharedPlayheadData>();
    std::shared_ptr<VtRenderLib::SharedPlayState> playState =
        std::make_shared<VtRenderLib::SharedPlayState>();
    std::shared_ptr<VtEditor::SharedValue<bool>> preview =
        std::make_shared<VtEditor::SharedValue<bool>>(true);
    QPointer<VtEditor::CaptionEditorController> editor;
    int middleIndex = 0;
};

CaptionedProject& project() {
    static CaptionedProject shared;
    return shared;
}

double listMilliseconds = 0.0;

void report(benchmark::State& state, double milliseconds) {
    state.counters["ms"] = milliseconds;
    if (listMilliseconds > 0)
        state.counters["ratio_to_list"] = milliseconds / listMilliseconds;
}

void BM_CaptionListFromTheModel(benchmark::State& state) {
    CaptionedProject& t = project();
    auto const started = Clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(t.finder->allActiveMediaCaptionKeyFrames()->size());
    listMilliseconds = millisecondsSince(started) / double(state.iterations());
    state.counters["ms"] = listMilliseconds;
}

void BM_Reconfigure(benchmark::State& state) {
    CaptionedProject& t = project();
    VtEditor::CaptionEditorController& editor = t.open();
    editor.setCaptionIndex(t.middleIndex);
    double total = 0.0;
    double painting = 0.0;
    for (auto _ : state) {
        auto const started = Clock::now();
        editor.reconfigureUI();
        total += millisecondsSince(started);
        auto const painted = Clock::now();
        editor.window()->repaint();
        painting += millisecondsSince(painted);
    }
    report(state, total / double(state.iterations()));
    state.counters["paint_ms"] = painting / double(state.iterations());
}

void BM_StepToNextCaption(benchmark::State& state) {
    CaptionedProject& t = project();
    VtEditor::CaptionEditorController& editor = t.open();
    editor.setCaptionIndex(t.middleIndex);
    int const last = kClips * kCaptionsPerClip - 1;
    double total = 0.0;
    for (auto _ : state) {
        if (editor.captionIndex() == last) {
            state.PauseTiming();
            editor.setCaptionIndex(t.middleIndex);
            state.ResumeTiming();
        }
        auto const started = Clock::now();
        editor.nextCaption();
        total += millisecondsSince(started);
    }
    report(state, total / double(state.iterations()));
    VtEditorCocoaTest::settle();
}

} // namespace

BENCHMARK(BM_CaptionListFromTheModel)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_Reconfigure)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_StepToNextCaption)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK_MAIN();
