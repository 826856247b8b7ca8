// Delete in the project window, as a user presses it: the real Qt window under a private Xvfb with
// its timeline of 1,000 and 10,000 real picture clips on five tracks, one clip in the middle selected.
// Each iteration presses Delete on the window and repaints it; the undo that gives the clip back is
// not timed, and neither is the wait for the preview to show it: a user's Delete does not follow an
// undo within microseconds, so the timed Delete must not wait for the preview's render of the
// bench's own undo and selection (the render reads the project, the Delete writes it). The editor's
// budget: from the key press to the repainted timeline within 16 ms (counter "ms_per_delete").
#include "MainWindowDisplay.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
#include "editor/qt/widgets/CocoaOpenGLPreviewView.h"
#include "editor/qt/widgets/CocoaPreviewWidget.h"
#include "qt/support/CocoaTestWidgets.h"
#include "qt/support/QtEditorServices.h"
#include "support/EditorProject.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

constexpr int kTracks = 5;
constexpr long long kClipTicks = 30;

struct ShownWindow {
    explicit ShownWindow(int clips) {
        VtEditor::MediaWidget::disableAnimations();
        VtEditor::EditorObjectFactory::setInstance(&services);
        project.addUnifiedMixer(kTracks);
        for (int i = 0; i < clips; ++i) {
            auto const clip = project.placeOnUnified(VtTest::ClipKind::Image, i % kTracks,
                                                     (i / kTracks) * kClipTicks, kClipTicks);
            if (i == clips / 2)
                middle = clip;
        }
        qtWindow = std::make_unique<VtEditor::VeltranoZuMainEditorWindow>();
        qtWindow->resize(1280, 800);
        window = new VtEditor::CocoaMainEditorWindow(qtWindow.get());
        window->configure(project.zu);
        qtWindow->show();
        QTest::qWaitForWindowExposed(qtWindow.get());
        QApplication::setActiveWindow(qtWindow.get());
        VtEditorCocoaTest::settle();
    }
    ~ShownWindow() {
        VtEditor::Widget::deleteWidget(window);
        qtWindow.reset();
        VtEditorCocoaTest::settle();
        VtEditor::EditorObjectFactory::setInstance(nullptr);
    }
    ShownWindow(ShownWindow const&) = delete;
    ShownWindow& operator=(ShownWindow const&) = delete;

    VtEditorCocoaTest::QtEditorServices services;
    VtEditorTest::EditorProject project;
    std::shared_ptr<VtMediaLib::Media> middle;
    std::unique_ptr<VtEditor::VeltranoZuMainEditorWindow> qtWindow;
    VtEditor::CocoaMainEditorWindow* window = nullptr;
};

// Asks the preview for one more frame and waits until the window painted it: every change made
// before the ask has been rendered by then, and the render thread has nothing left to do. False when
// the window shows no preview or no frame came.
bool waitForIdlePreview(ShownWindow const& shown) {
    auto* const canvas = dynamic_cast<VtEditor::CocoaPreviewWidget*>(shown.window->previewWidget());
    VtEditor::CocoaOpenGLPreviewView* const view = canvas ? canvas->previewView() : nullptr;
    if (!view)
        return false;
    long long const painted = view->paintedFrames();
    view->updateDirtyTender();
    return QTest::qWaitFor([&] { return view->paintedFrames() > painted; }, 5000);
}

void BM_DeleteOneSelectedClip(benchmark::State& state) {
    if (!VtEditorCocoaTest::mainWindowDisplayReady()) {
        state.SkipWithError(("no display: " + VtEditorCocoaTest::mainWindowDisplayWhy()).c_str());
        return;
    }
    int const clips = static_cast<int>(state.range(0));
    ShownWindow shown(clips);
    double spent = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        shown.window->selection()->selectMedia(shown.middle);
        VtEditorCocoaTest::settle();
        if (!waitForIdlePreview(shown)) {
            state.SkipWithError("the preview painted no frame");
            break;
        }
        VtEditorCocoaTest::settle();
        state.ResumeTiming();
        auto const from = std::chrono::steady_clock::now();
        QTest::keyClick(shown.qtWindow.get(), Qt::Key_Delete);
        shown.qtWindow->repaint();
        spent += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
        state.PauseTiming();
        shown.project.zu->undo();
        VtEditorCocoaTest::settle();
        state.ResumeTiming();
    }
    state.counters["clips"] = clips;
    state.counters["ms_per_delete"] =
        spent / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_DeleteOneSelectedClip)->Arg(1000)->Arg(10000)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
